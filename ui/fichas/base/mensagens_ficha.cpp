/*
 * Shows the fichas' message boxes and counts those on screen, so that a handler can ask Aberta
 * before it acts. Each box runs inside ComMensagem, which raises the count, shows the box and
 * lowers the count once it closes. PodeNumerarNovo and NumerarNovo use the error box to refuse a
 * new item.
 */
#include "ui/fichas/base/mensagens_ficha.h"

#include "model/colecao.h"
#include "model/excecoes.h"
#include "model/msg_erro.h"

namespace
{

// A count, not a flag: with one box opened inside another, closing the inner one leaves 1 and
// Aberta stays true.
int mensagensAbertas = 0;

template <class Mostrar> void ComMensagem(Mostrar mostrar)
{
    ++mensagensAbertas;
    // The destructor lowers the count even when `mostrar` throws; otherwise Aberta would answer
    // true for good.
    struct Fim {
        ~Fim() { --mensagensAbertas; }
    } fim;
    mostrar();
}

} // namespace

void TMsgFicha::Erro(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarErro(QStringLiteral("%s"), {texto}); });
}

void TMsgFicha::Aviso(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarAviso(QStringLiteral("%s"), {texto}); });
}

void TMsgFicha::Atencao(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarAtencao(QStringLiteral("%s"), {texto}); });
}

void TMsgFicha::AvisoSimples(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarDialogo(texto, QString(), TTipoDialogo::Aviso, BotaoOk); });
}

void TMsgFicha::Informacao(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarInformacao(QStringLiteral("%s"), {texto}); });
}

void TMsgFicha::InformacaoFormatada(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarInformacao(texto); });
}

bool TMsgFicha::Confirmar(const QString& texto)
{
    bool sim = false;
    ComMensagem([&] { sim = TMsgErro::Confirmar(QStringLiteral("%s"), {texto}) == TResultadoModal::Sim; });
    return sim;
}

bool TMsgFicha::Aberta()
{
    return mensagensAbertas > 0;
}

bool PodeNumerarNovo(const INumeracaoOrdem& lista)
{
    if (lista.HaProximoNroOrdem())
        return true;
    TMsgFicha::Erro(ENroOrdemEsgotado().Mensagem());
    return false;
}

std::optional<int> NumerarNovo(INumeracaoOrdem& lista)
{
    if (!PodeNumerarNovo(lista))
        return std::nullopt;
    return lista.ObterProximoNroOrdem();
}
