#include "ui/entrega/gravacoes_nao_concluidas.h"

#include "model/msg_erro.h"

void MostrarNaoConcluidas(const QStringList& erros, const QStringList& avisos)
{
    const QStringList todas = erros + avisos;
    if (todas.isEmpty())
        return;
    const TTipoDialogo tipo = erros.isEmpty() ? TTipoDialogo::Aviso : TTipoDialogo::Erro;
    if (todas.size() == 1) {
        TMsgErro::MostrarDialogo(TMsgErro::FmtMsgErr(QStringLiteral("%s"), {todas.front()}), QString(), tipo,
                                 BotaoOk);
        return;
    }
    QStringList detalhe;
    for (const QString& texto : todas)
        detalhe << TMsgErro::FmtMsgErr(QStringLiteral("%s"), {texto});
    TMsgErro::MostrarComDetalhe(tipo, kVariasNaoConcluidas.arg(todas.size()),
                                detalhe.join(QStringLiteral("\n\n")));
}
