// Part of every program of a sanitizer build (CMakeLists.txt): the sanitizers' runtime defaults,
// which ASAN_OPTIONS and LSAN_OPTIONS still override.
//
// intercept_tls_get_addr=0: the leak checker, at a program's end, also scans each thread's blocks of
// the thread-locals of libraries loaded at run time (a Qt plugin and what it loads: the print
// support's libcups, libgnutls, libp11-kit). To find them this compiler's runtime watches
// __tls_get_addr, and a block the allocator happened to place 16 bytes past a page's start it takes
// for one laid out as glibc before 2.25 did: it reads the 16 bytes before the block (the allocator's
// own header) as the block's start and size, scans that made-up range at the end, and its tracer
// dies ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error") after every test
// passed. Where the allocator puts the block changes from run to run with the threads' timing, so
// that a program crashed now and then. Unwatched, the blocks are still scanned: they are on the
// heap, reached from the thread's block table, itself reached from the thread's own TLS.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
