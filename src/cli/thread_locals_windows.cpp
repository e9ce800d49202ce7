// The destructors of thread_local objects are not run when a thread of zelba-cli.exe ends.
// With MinGW-w64's GCC 12 (posix threads, emulated TLS), libstdc++'s running of them from
// winpthreads' key destructors at a thread's end corrupts the heap: a batch's workers,
// each ending with a raster, a deflater and a font face of its own, crashed the program in
// free() as they ended, and so did a program of eight threads with one thread_local vector
// each, linked statically or not. Taking the registrations here leaves what
// those objects hold to the end of the process instead: a few buffers for each of a run's
// threads, which end with it.
extern "C" int __cxa_thread_atexit(void (*)(void*), void*, void*) {
    return 0;
}
