/*
 * Adds no fields of its own to those of PolymorphPlant.
 */
#include "sites/PolymorphGrass.h"

#include "platform/data/Fields.h"

void PolymorphGrass::Describe(platform::Fields<PolymorphGrass>& f) { f.Base<PolymorphPlant>(); }
