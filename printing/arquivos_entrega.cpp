#include "printing/arquivos_entrega.h"

#include "delivery/recibo_ao_lado.h"

namespace
{

const QString kDeclaracao = QStringLiteral(".DEC");

} // namespace

QString LocalizadorEntrega::CaminhoBase(const QString& pasta, const QString& arquivo)
{
    return CaminhoSemExtensao(pasta, arquivo);
}

QString LocalizadorEntrega::ArquivoExistente(const QString& caminho)
{
    return ::ArquivoExistente(caminho);
}

// The receipt as the delivery layer finds it, so that a print and the finishing of a recording cut
// short see the same receipt beside a file.
ArquivosEntrega LocalizadorEntrega::Localizar(const QString& pasta, const QString& arquivo)
{
    ArquivosEntrega arquivos;
    arquivos.declaracao = ArquivoExistente(CaminhoBase(pasta, arquivo) + kDeclaracao);
    if (arquivos.declaracao.isEmpty())
        arquivos.declaracao = CaminhoBase(pasta, arquivo) + kDeclaracao;
    arquivos.recibo = ReciboAoLado(pasta, arquivo);
    return arquivos;
}
