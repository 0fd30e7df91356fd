#include <cstddef>
#include <cstdint>
#include <string_view>

#include "SaveReaderChecks.h"
#include "app/GameComponents.h"
#include "app/GameIdentity.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ApplyGameIdentity();  // the content folder, wherever the fuzzer runs
  platform::Log::SetThreshold(platform::Log::Level::Off);
  RegisterGameComponents();  // records name their prefabs' components
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzzchecks::CheckGameplayDataText(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
