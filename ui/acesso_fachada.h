#pragma once
// The screens' one road to the facade. Until the composition root is wired in, the program
// (or a test) installs how the facade and the open declaration are obtained; the screens
// never reach persistence any other way.

#include <functional>
#include <memory>

class IFachadaVesk;
class Declaracao;
class IdDeclaracao;

class TAcessoFachada
{
  public:
    TAcessoFachada() = delete;

    using ObterFachadaFn = std::function<std::shared_ptr<IFachadaVesk>()>;
    using RecuperarDeclaracaoFn = std::function<Declaracao&(IdDeclaracao&)>;

    // Either may be empty: the facade then reads as null and no declaration can be had.
    static void Definir(ObterFachadaFn obterFachada, RecuperarDeclaracaoFn recuperarDeclaracao);

    static std::shared_ptr<IFachadaVesk> ObterFachada();
    // The open declaration of `id`; EErroVesk when no source was installed.
    static Declaracao& RecuperarDeclaracao(IdDeclaracao& id);
};
