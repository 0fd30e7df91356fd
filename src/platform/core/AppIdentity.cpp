#include "platform/core/AppIdentity.h"

namespace platform {
namespace {

AppIdentity& Installed() {
  static AppIdentity identity;
  return identity;
}

}  // namespace

const AppIdentity& AppIdentity::Current() { return Installed(); }

void AppIdentity::Set(AppIdentity identity) { Installed() = std::move(identity); }

}  // namespace platform
