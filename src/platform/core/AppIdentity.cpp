/*
 * Keeps one identity in a function-local static, built on first use, so static initialisation
 * order does not matter.
 */
#include "platform/core/AppIdentity.h"

namespace platform {
namespace {

AppIdentity& InstalledIdentity() {
  static AppIdentity identity;
  return identity;
}

}  // namespace

const AppIdentity& AppIdentity::Current() { return InstalledIdentity(); }

void AppIdentity::Set(AppIdentity identity) { InstalledIdentity() = std::move(identity); }

}  // namespace platform
