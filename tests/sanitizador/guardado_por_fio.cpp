// A library loaded at run time with a thread-local of its own, as a Qt plugin or what it loads
// (libgnutls, libp11-kit) has: each thread's block of it is made by __tls_get_addr on the heap.
extern "C" __attribute__((visibility("default"))) void* EnderecoDoGuardado()
{
    static thread_local void* guardado = nullptr;
    return &guardado;
}
