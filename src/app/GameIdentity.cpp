/*
 * Fills in the engine's identity record for this game and sets it in one call.
 */
#include "app/GameIdentity.h"

#include "platform/core/AppIdentity.h"

#ifndef QUENBY_DEFAULT_CONTENT_DIR
// A build may define this macro itself; the value here is only the fallback.
#define QUENBY_DEFAULT_CONTENT_DIR "data"
#endif

void ApplyGameIdentity() {
  platform::AppIdentity identity;
  identity.name = "Quenby";
  identity.dataFolderName = "quenby";
  identity.logPrefix = "quenby";
  identity.contentFolder = QUENBY_DEFAULT_CONTENT_DIR;
  identity.contentFolderVariable = "QUENBY_CONTENT_DIR";
  identity.fontFolderVariable = "QUENBY_FONT_DIR";
  platform::AppIdentity::Set(std::move(identity));
}
