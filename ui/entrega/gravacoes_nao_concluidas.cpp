/*
 * Turns up to three lists of ready texts into at most one message box. The calls funnel into
 * MostrarDaListagem, which joins the lists, picks the kind of box and, for two texts or more,
 * takes the short text from Resumo. Nothing is kept between calls. ListarEMostrarNaoLidos wraps a
 * listing around that box and holds back the listing's exception until the box has been shown.
 */
#include "ui/entrega/gravacoes_nao_concluidas.h"

#include "model/msg_erro.h"

#include <exception>

namespace
{

// The short text of a box of several: what it holds of each kind, counted.
QString Resumo(qsizetype naoConcluidas, qsizetype naoLidos)
{
    // The plural-only texts fit here because the caller comes with at least two texts: with one
    // kind at zero, the other is two or more.
    if (naoLidos == 0)
        return kVariasNaoConcluidas.arg(naoConcluidas);
    if (naoConcluidas == 0)
        return kVariosNaoLidos.arg(naoLidos);
    // With both kinds present either count may be 1, so each half has its own singular: 1 and 2
    // give "1 gravação...; 2 arquivos...".
    const QString gravacoes =
        naoConcluidas == 1
            ? QStringLiteral(
                  "1 gravação de declaração foi interrompida e não pôde ser concluída por este programa")
            : QStringLiteral(
                  "%1 gravações de declaração foram interrompidas e não puderam ser concluídas por "
                  "este programa")
                  .arg(naoConcluidas);
    const QString arquivos =
        naoLidos == 1 ? QStringLiteral("1 arquivo com nome de declaração não pôde ser lido como declaração e "
                                       "não será oferecido")
                      : QStringLiteral("%1 arquivos com nome de declaração não puderam ser lidos como "
                                       "declaração e não serão oferecidos")
                            .arg(naoLidos);
    return QStringLiteral("%1; %2. Os detalhes dizem, de cada um, o que houve e o que fazer.")
        .arg(gravacoes, arquivos);
}

} // namespace

void MostrarNaoConcluidas(const QStringList& erros, const QStringList& avisos)
{
    MostrarDaListagem(erros, avisos, {});
}

void MostrarDaListagem(const QStringList& erros, const QStringList& avisos, const QStringList& naoLidos)
{
    const QStringList todas = erros + avisos + naoLidos;
    if (todas.isEmpty())
        return;
    // Only warnings alone give a warning box; one unread file is enough for an error box.
    const TTipoDialogo tipo =
        erros.isEmpty() && naoLidos.isEmpty() ? TTipoDialogo::Aviso : TTipoDialogo::Erro;
    if (todas.size() == 1) {
        TMsgErro::MostrarDialogo(TMsgErro::FmtMsgErr(QStringLiteral("%s"), {todas.front()}), QString(), tipo,
                                 BotaoOk);
        return;
    }
    QStringList detalhe;
    for (const QString& texto : todas)
        detalhe << TMsgErro::FmtMsgErr(QStringLiteral("%s"), {texto});
    TMsgErro::MostrarComDetalhe(tipo, Resumo(erros.size() + avisos.size(), naoLidos.size()),
                                detalhe.join(QStringLiteral("\n\n")));
}

void ListarEMostrarNaoLidos(const std::function<void()>& listar, const std::function<QStringList()>& naoLidos,
                            const QStringList& erros, const QStringList& avisos)
{
    std::exception_ptr falha;
    try {
        listar();
    } catch (const std::exception&) {
        // Only exceptions derived from std::exception wait for the box; another type leaves at
        // once, with no box shown.
        falha = std::current_exception();
    }
    // naoLidos is called only now, after listar has ended or failed, so it can name what that run
    // left out.
    MostrarDaListagem(erros, avisos, naoLidos());
    // Rethrowing the held pointer keeps the exception's own type, so a caller's typed handlers
    // still match.
    if (falha)
        std::rethrow_exception(falha);
}
