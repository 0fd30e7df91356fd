// Leak checking of the test binary. Mesa's software GL (the offscreen tests)
// keeps thread-local blocks of libraries it loads and drops; the leak checker
// then crashes reading their stale entries at exit. Our code keeps no
// pointers in thread-local storage, so the checker skips those blocks, and
// the few allocations the system libraries hold only from there are not
// reported as ours.
extern "C" {

const char* __lsan_default_options() { return "use_tls=0"; }

const char* __lsan_default_suppressions() {
  return "leak:libglib-2.0.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:_dl_map_object_deps\n"
         "leak:add_to_global_resize\n"
         "leak:_dl_open\n";
}

}  // extern "C"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENBY_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUENBY_LEAK_CHECKED 1
#endif

#ifdef QUENBY_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>

// What the shared libraries allocate while they start (glib, under the audio
// mixer, keeps one block) is theirs, not ours. Matching such a block against
// the suppressions means starting the symbolizer on this large binary, which
// cost every test process a second or two at exit; so the checker does not
// track allocations made before main's own initialisers run. Pre-init
// functions run before any shared library starts; the constructor runs after
// all of them and before our static objects.
namespace {

void IgnoreLibraryStartAllocations() { __lsan_disable(); }
__attribute__((section(".preinit_array"), used)) void (*const ignoreLibraryStart)() = IgnoreLibraryStartAllocations;

__attribute__((constructor(101))) void TrackOurAllocations() { __lsan_enable(); }

}  // namespace
#endif
