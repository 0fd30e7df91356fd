/*
 * Turns a compiler's mangled type name into readable text with "." in place of "::".
 */
#include "util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

std::string DemangleTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // Falls back to the mangled text when demangling fails. The view borrows the demangled buffer,
  // which must live until the loop ends.
  const std::string_view full = status == 0 && demangled ? demangled.get() : mangled;
  std::string name;
  name.reserve(full.size());
  for (size_t i = 0; i < full.size(); ++i) {
    if (full.compare(i, 2, "::") == 0) {
      name.push_back('.');
      ++i;
    } else {
      name.push_back(full[i]);
    }
  }
  return name;
}
