/*
 * Keeps two replaceable functions for the whole process and forwards the screens' requests to
 * them. Until Definir installs them, ObterFachada answers null and RecuperarDeclaracao throws.
 */
#include "ui/acesso_fachada.h"

#include "model/excecoes.h"

namespace
{

TAcessoFachada::ObterFachadaFn& ObterFachadaInstalado()
{
    // Built on the first call, so even code that runs during static initialisation finds it
    // constructed and empty.
    static TAcessoFachada::ObterFachadaFn fn;
    return fn;
}

TAcessoFachada::RecuperarDeclaracaoFn& RecuperarDeclaracaoInstalado()
{
    static TAcessoFachada::RecuperarDeclaracaoFn fn;
    return fn;
}

} // namespace

void TAcessoFachada::Definir(ObterFachadaFn obterFachada, RecuperarDeclaracaoFn recuperarDeclaracao)
{
    ObterFachadaInstalado() = std::move(obterFachada);
    RecuperarDeclaracaoInstalado() = std::move(recuperarDeclaracao);
}

std::shared_ptr<IFachadaVesk> TAcessoFachada::ObterFachada()
{
    const auto& fn = ObterFachadaInstalado();
    return fn ? fn() : nullptr;
}

Declaracao& TAcessoFachada::RecuperarDeclaracao(IdDeclaracao& id)
{
    const auto& fn = RecuperarDeclaracaoInstalado();
    if (!fn)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return fn(id);
}
