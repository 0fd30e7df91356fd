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
