// Linked into every test program. The sanitizer runtime of our compiler mistakes some dynamic
// thread-local blocks (those of the GL driver, loaded at run time) for an old C library's layout and
// reads outside them when the leak checker scans threads at exit, which crashes its tracer after a
// passing test. Those blocks are not scanned; static thread-locals, stacks and the heap still are.
// Weak: a program with options of its own (tests/platform/desktop/LeakSuppressions.cpp) gives its
// own, this one included.
extern "C" __attribute__((weak)) const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
