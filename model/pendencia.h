#pragma once
// One thing the taxpayer still has to fix (error) or confirm (warning) before delivery, the
// list the pendency routines append to, and the protocol every routine follows: each check
// runs on its own so one failure never hides the next.

#include "model/excecoes.h"
#include "model/validador.h"

#include <QString>
#include <exception>
#include <utility>
#include <vector>

class Pendencia
{
  public:
    Pendencia() = default;
    Pendencia(bool erro, int item, const QString& mensagem, const QString& campo, const QString& ficha);

    // Without an exception the pendency is a warning with no message; with one, it is an
    // error exactly when the exception is an EErroVesk.
    static Pendencia CreateExcecao(const std::exception* excecao, int item, const QString& campo,
                                   const QString& ficha);
    static Pendencia Create(bool erro, int item, const QString& mensagem, const QString& campo,
                            const QString& ficha)
    {
        return Pendencia(erro, item, mensagem, campo, ficha);
    }

    bool GetErro() const { return erro_; }
    const QString& GetMensagem() const { return mensagem_; }
    int GetItem() const { return item_; }
    const QString& GetCampo() const { return campo_; }
    const QString& GetFicha() const { return ficha_; }

    void SetErro(bool erro) { erro_ = erro; }
    void SetMensagem(const QString& mensagem) { mensagem_ = mensagem; }
    void SetItem(int item) { item_ = item; }
    void SetCampo(const QString& campo) { campo_ = campo; }
    void SetFicha(const QString& ficha) { ficha_ = ficha; }

    friend bool operator==(const Pendencia&, const Pendencia&) = default;

  private:
    bool erro_ = false;
    QString mensagem_;
    int item_ = 0;
    QString campo_;
    QString ficha_;
};

// The caller creates the list and owns what is appended; routines only append.
using ListaPendencias = std::vector<Pendencia>;

bool TemErros(const ListaPendencias& lista);
bool TemApenasAvisos(const ListaPendencias& lista); // not empty and no error

// Runs one check group. An EErroVesk becomes an error pendency, any other Evesk a warning;
// anything else is a fault of the program, not of the data, and leaves the routine.
template <class Verificacao>
void VerificarPendencia(ListaPendencias& lista, int item, const QString& campo, const QString& ficha,
                        Verificacao&& verificacao)
{
    try {
        std::forward<Verificacao>(verificacao)();
    } catch (const Evesk& e) {
        lista.push_back(Pendencia::CreateExcecao(&e, item, campo, ficha));
    }
}

// A value the declaration file carries in a numeric field (a money field unless told) that the
// field cannot hold: an error naming what the value is, so recording stops before writing.
inline void VerificarTamanhoNoArquivo(ListaPendencias& lista, int item, const QString& campo,
                                      const QString& ficha, const QString& descricao, double valor,
                                      int tamanho = TamanhoCampoValor, int decimais = DecimaisCampoValor)
{
    VerificarPendencia(lista, item, campo, ficha,
                       [&] { Validador::ExigirCabeNoCampo(valor, tamanho, decimais, descricao); });
}

// Re-raises a validator's exception (Origem, e.g. EInvalido or ElementoTabelaInvalidoException)
// as the model's Destino (EErroVesk or EAvisoVesk) with the same message, or with the
// ficha's own message when one is given.
template <class Destino, class Origem, class Verificacao>
void RelancarComo(Verificacao&& verificacao, const QString& mensagem = QString())
{
    try {
        std::forward<Verificacao>(verificacao)();
    } catch (const Origem& e) {
        throw Destino(mensagem.isEmpty() ? e.Mensagem() : mensagem);
    }
}

// The usual case: a field validator's failure is an error with the validator's message.
template <class Verificacao> void ValidarComoErro(Verificacao&& verificacao)
{
    RelancarComo<EErroVesk, EInvalido>(std::forward<Verificacao>(verificacao));
}
