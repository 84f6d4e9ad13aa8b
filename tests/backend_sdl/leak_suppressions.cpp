// Read by the leak checker of sanitizer builds. SDL connects to D-Bus when
// it starts audio or video under a desktop session (or Xvfb), and libdbus
// keeps that memory until the process ends: not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
