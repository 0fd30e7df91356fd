#include "app/Application.h"
#include "app/GameIdentity.h"
#include "app/LaunchOptions.h"
#include "platform/data/Prefs.h"

// Debug builds run under LeakSanitizer. The system libraries (D-Bus under SDL
// with a real display, Mesa's software GL, glib under the audio mixer, the
// TLS library of the HTTP client) keep blocks for the life of the process, some
// only from thread-local storage of libraries loaded and dropped again, where
// the checker's scan can crash at exit; our code keeps no pointers there.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libcrypto.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:_dl_map_object_deps\n"
         "leak:add_to_global_resize\n"
         "leak:_dl_open\n";
}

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
