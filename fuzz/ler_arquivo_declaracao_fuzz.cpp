// Arbitrary bytes as a declaration file and its delivery receipt (cut at the first byte 0x01),
// then everything that reading them does: loading, the whole-file and header checks, reading
// every record type with its control, the receipt's chained controls and signature, and the
// same lines as last year's file, as currency-variation records and as every companion program's
// export. File errors are expected; anything else, or a crash, is a finding.

#include "escrita_simples.h"

#include "delivery/documento_ajuste.h"
#include "delivery/importacao_exportacoes.h"
#include "delivery/versao_exportacao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "persistence/arquivos.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace
{

QTemporaryDir& Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

template <class Acao> void Tolerar(Acao&& acao)
{
    try {
        acao();
    } catch (const EVeskBase&) {
    }
}

const char* const Tipos[] = {"VE", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27",
                             "28", "29", "30", "31", "32", "35", "36", "40", "41", "50", "51", "52", "53",
                             "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "68", "70",
                             "71", "72", "73", "74", "75", "76", "77", "78", "T9", "HR", "DR", "R9", "99"};

void LerRegistros(DocumentoAjusteTXT& documento)
{
    for (const char* tipo : Tipos)
        Tolerar([&] {
            for (const auto& registro : documento.ObterRegistros(QString::fromLatin1(tipo)))
                for (const TCampoReg& campo : registro->Campos()) {
                    Tolerar([&] { campo.GetCampo().GetComoDecimal(); });
                    Tolerar([&] { campo.GetCampo().GetComoData(); });
                    Tolerar([&] { campo.GetCampo().GetComoBooleano(); });
                }
        });
}

void Exercitar(const QString& declaracao, const QString& recibo)
{
    IdDeclaracao id(QStringLiteral("12345678909"));
    id.SetCPF(QStringLiteral("12345678909"));
    for (int tipoDocumento : {DocDeclaracao, DocExercicioAnterior}) {
        DocumentoAjusteTXT documento(tipoDocumento, {}, declaracao);
        Tolerar([&] { documento.Carregar(); });
        Tolerar([&] { documento.ValidarControles(); });
        Tolerar([&] { documento.ValidarHeader(id); });
        Tolerar([&] { documento.ValidarHeaderExercicioAnterior(id, false); });
        Tolerar([&] { documento.CalcularHash(); });
        LerRegistros(documento);
    }
    // The same bytes as each companion program's export.
    Tolerar([&] { ImportadorCarneLeao::Verificar(declaracao); });
    Tolerar([&] { ImportadorAtividadeRural::Verificar(declaracao); });
    Tolerar([&] { ImportadorGanhoCapital::Verificar(declaracao); });
    Tolerar([&] { ImportadorVariacaoCambial::Verificar(declaracao); });
    DocumentoAjusteTXT documentoRecibo(DocRecibo, {}, recibo);
    Tolerar([&] { documentoRecibo.Carregar(); });
    Tolerar([&] { documentoRecibo.ValidarRecibo(id); });
    Tolerar([&] {
        for (const auto& rc : documentoRecibo.ObterRegistros(QStringLiteral("RC")))
            static_cast<TRegistroVeskTXT&>(*rc).ValidarAssinaturaRecibo(QStringLiteral("1234567890"));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (!Pasta().isValid())
        return 0;
    const QByteArray entrada(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    const qsizetype corte = entrada.indexOf('\x01');
    const QString declaracao = Pasta().filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC"));
    const QString recibo = Pasta().filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.REC"));
    EscreverSimples(declaracao, corte < 0 ? entrada : entrada.left(corte));
    EscreverSimples(recibo, corte < 0 ? QByteArray() : entrada.mid(corte + 1));
    VersaoExportacao::SetMoedaEstrangeira(tamanho % 2 == 0);
    Exercitar(declaracao, recibo);
    return 0;
}
