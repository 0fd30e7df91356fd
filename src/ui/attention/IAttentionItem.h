#pragma once

#include <optional>

#include "util/Guid.h"

// Something that may deserve the player's attention, and the group it
// belongs to (the group whose ID equals its GroupID).
class IAttentionItem {
 public:
  virtual ~IAttentionItem() = default;
  virtual std::optional<Guid> ID() const = 0;
  virtual std::optional<Guid> GroupID() const = 0;
  virtual bool HasAttention() const = 0;
};
