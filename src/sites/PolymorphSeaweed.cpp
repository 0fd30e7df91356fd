/*
 * Takes over the field list of PolymorphPlant unchanged.
 */
#include "sites/PolymorphSeaweed.h"

#include "platform/data/Fields.h"

void PolymorphSeaweed::Describe(platform::Fields<PolymorphSeaweed>& f) { f.Base<PolymorphPlant>(); }
