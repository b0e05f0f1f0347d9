// The bridge between the program and the slip-printing library: the program loads it by name
// and calls its DarfPreto with a true/false answer; it forwards to the library's DarfPreto,
// loaded from this bridge's own folder.

#include "slip/guiabarx.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <type_traits>

namespace
{

using DarfPretoBiblioteca = int (*)(const char*, const char*, const char*, const char*, const char*,
                                    const char*, const char*, const char*, const char*, const char*,
                                    const char*, const char*, const char*, const char*, const char*,
                                    const char*, const char*);

std::string PastaDaPonte()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PastaDaPonte), &info) == 0 || !info.dli_fname)
        return ".";
    const std::string caminho = info.dli_fname;
    const auto barra = caminho.rfind('/');
    return barra == std::string::npos ? std::string(".") : caminho.substr(0, barra);
}

// The library is loaded by its full path: looking the entry up by name in the global scope
// would find this bridge's own DarfPreto. It stays loaded, as Qt libraries must.
DarfPretoBiblioteca EntradaDaBiblioteca()
{
    static DarfPretoBiblioteca entrada = nullptr;
    if (entrada)
        return entrada;
    const std::string caminho = PastaDaPonte() + "/libguiabar.so";
    void* biblioteca = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        std::fprintf(stderr, "guiabarx: %s\n", dlerror());
        return nullptr;
    }
    entrada = reinterpret_cast<DarfPretoBiblioteca>(dlsym(biblioteca, kEntradaDarfPreto));
    if (!entrada)
        std::fprintf(stderr, "guiabarx: %s\n", dlerror());
    return entrada;
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool
DarfPreto(const char* nome, const char* telefone, const char* periodo, const char* cpfCnpj,
          const char* codigoReceita, const char* numeroReferencia, const char* vencimento,
          const char* principal, const char* multa, const char* juros, const char* total,
          const char* linhaLivre, const char* textoLivre, const char* validoAte, const char* linhaSegundaVia,
          const char* domicilio, const char* tipo)
{
    const DarfPretoBiblioteca entrada = EntradaDaBiblioteca();
    if (!entrada)
        return false;
    return entrada(nome, telefone, periodo, cpfCnpj, codigoReceita, numeroReferencia, vencimento, principal,
                   multa, juros, total, linhaLivre, textoLivre, validoAte, linhaSegundaVia, domicilio,
                   tipo) != 0;
}

// The program's type for the entry must match this definition.
static_assert(std::is_same_v<DarfPretoPonte, decltype(&DarfPreto)>);
