#include "util/UniqueGuidRef.h"

UniqueGuidRef UniqueGuidRef::Create(std::string friendlyName) {
  SmallGuid value;
  // Zero means "no identifier"; a fold to zero is one in four billion, so retry.
  while (value.IsEmpty()) value = SmallGuid(Guid::NewGuid());
  return {value, std::move(friendlyName)};
}
