#include "app/Application.h"
#include "app/GameIdentity.h"
#include "app/LaunchOptions.h"
#include "platform/data/Prefs.h"

// Debug builds run under LeakSanitizer; with a real X display SDL starts the
// system D-Bus library, which keeps one buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  ApplyGameIdentity();
  LaunchOptions options;
  int exitCode = 0;
  if (!ParseCommandLine(argc, argv, options, exitCode)) return exitCode;
  const int status = Application(options).Run();
  // The scenes saved as they unloaded; closing the store waits for those writes.
  platform::Prefs::Install(nullptr);
  return status;
}
