// Read by the leak checker of sanitizer builds. SDL connects to D-Bus when
// it starts audio or video under a desktop session (or Xvfb), and libdbus
// keeps that memory until the process ends: not ours to free.
// The sanitizer runtime looks these names up; they are reserved for it.
extern "C" const char* __lsan_default_suppressions();   // NOLINT(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libdbus-1.so\n";
}
