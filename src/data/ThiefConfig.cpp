/*
 * Registers the thief's movement speed as its one data field.
 */
#include "data/ThiefConfig.h"

void ThiefConfig::Describe(platform::Fields<ThiefConfig>& f) { f.Add("MovementSpeed", &ThiefConfig::MovementSpeed); }
