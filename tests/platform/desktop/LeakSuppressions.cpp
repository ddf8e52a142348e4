// The video drivers SDL loads (EGL, Mesa) keep allocations until the process ends; they are not
// ours to free. Only stacks that pass through SDL are excused. The drivers are built without frame
// pointers, so allocation stacks are taken the slow way or they would stop inside the driver.
// GLib's type system and its shared D-Bus connection (through libsecret) live until the end too.
// The dynamic thread-locals stay unscanned as in every test program (tests/support/SanitizerDefaults.cpp).
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL2\nleak:libsecret-1\nleak:libgio-2.0\nleak:libgobject-2.0\nleak:libglib-2.0\n";
}
