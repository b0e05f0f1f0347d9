// Arbitrary bytes as a delivered declaration file and the receipt beside it (cut at the first
// byte 0x01; without one there is no receipt), read by every document printed from them: the
// receipt report, the receipt in text mode (sent to a port that is a plain file here, so nothing
// reaches a printer) and the slip of the late-delivery fine; then the report again with the
// receipt under the first eight characters of the name, as floppy disks kept it. File, record
// and print errors are expected; anything else, or a crash, is a finding.

#include "ambiente_entrega.h"

#include "printing/darf.h"
#include "printing/imp_texto.h"
#include "printing/impressao_recibo_txt.h"
#include "printing/relatorio_recibo.h"

#include <cstddef>
#include <cstdint>

using namespace ambiente_entrega;

namespace
{

const QString CpfFormatado = QStringLiteral("123.456.789-09");
const QString NomeBase = Cpf + QStringLiteral("-VESK-2006-2005-ORIGI");
const QString Arquivo = NomeBase + QStringLiteral(".DEC");

// LPT1 is a plain file of the work folder.
void PortaDeArquivo()
{
    static const bool pronta = [] {
        const QString pasta = Subpasta("dispositivos");
        QDir().mkpath(pasta);
        EscreverSimples(pasta + QStringLiteral("/lp0"), {});
        ImpTexto::DefinirPastaDispositivos(pasta);
        ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("parallel:/dev/lp0"); });
        return true;
    }();
    (void)pronta;
}

void LerDocumentos()
{
    Tolerar([] { TfrImpressaoReciboRB::Montar(CpfFormatado, Entrada(), Arquivo); });
    Tolerar([] { TfrImpressaoDarfMultaRB::Montar(CpfFormatado, Entrada(), Arquivo); });
    Tolerar(
        [] { ImpressaoReciboTXT::Imprimir(CpfFormatado, Entrada(), Arquivo, QStringLiteral("C/ACENTO")); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (!Preparar())
        return 0;
    PortaDeArquivo();
    const QList<QByteArray> partes = Partes(dados, tamanho, 2);
    Colocar(Arquivo, partes[0]);
    if (partes.size() < 2) {
        LerDocumentos();
        return 0;
    }
    const QString recibo = Colocar(NomeBase + QStringLiteral(".REC"), partes[1]);
    LerDocumentos();
    QFile::rename(recibo, QDir(Entrada()).filePath(Arquivo.left(8) + QStringLiteral(".REC")));
    Tolerar([] { TfrImpressaoReciboRB::Montar(CpfFormatado, Entrada(), Arquivo); });
    return 0;
}
