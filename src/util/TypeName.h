#pragma once

#include <string>
#include <typeinfo>

// The readable, namespace-qualified name of a type with "." between parts:
// "GameManager", "Tamberlin.Visitor". Used in object names and log lines.
std::string DemangleTypeName(const char* mangled);

template <class T>
const std::string& TypeName() {
  static const std::string name = DemangleTypeName(typeid(T).name());
  return name;
}
