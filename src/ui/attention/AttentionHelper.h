#pragma once

#include <string_view>

#include "util/Guid.h"

// The attention group a class stands for, written on the class as
//   static constexpr AttentionIDAttribute AttentionID{"xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"};
struct AttentionIDAttribute {
  std::string_view Value;
};

class AttentionHelper {
 public:
  // The group of T, parsed from its marker; the empty id when it does not parse.
  template <class T>
  static Guid GetGroupIdentifier() {
    return Parse(T::AttentionID.Value);
  }
  static Guid Parse(std::string_view text);
};
