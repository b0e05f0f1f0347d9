// Arbitrary bytes as a declaration file and the receipt beside it (cut at the first byte 0x01),
// read into an empty store on both roads that do it: the restore of a backup copy (.DBK, when the
// input has no receipt part) or of a delivered file with its receipt checked first (.DEC), and
// the import of last year's file with its receipt. What the store then holds is read back. File,
// storage and model errors are expected; anything else, or a crash, is a finding.

#include "ambiente_entrega.h"

#include "delivery/copia_seguranca.h"
#include "delivery/importador_txt.h"

#include <cstddef>
#include <cstdint>

using namespace ambiente_entrega;

namespace
{

void Importar(const QString& nomeBase, const QString& extensao, const QList<QByteArray>& partes,
              const std::function<void(const QString&, IImportacao&)>& importar)
{
    if (!Preparar())
        return;
    const QString arquivo = Colocar(nomeBase + extensao, partes[0]);
    if (partes.size() > 1)
        Colocar(nomeBase + QStringLiteral(".REC"), partes[1]);
    Tolerar([&] {
        ImportadorTXT importador;
        importar(arquivo, importador);
    });
    LerArmazenadas();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QList<QByteArray> partes = Partes(dados, tamanho, 2);
    Importar(Cpf + QStringLiteral("-VESK-2006-2005-ORIGI"),
             partes.size() > 1 ? QStringLiteral(".DEC") : QStringLiteral(".DBK"), partes,
             [](const QString& arquivo, IImportacao& importador) {
                 RecuperarCopia::RestaurarArquivo(arquivo, importador);
             });
    Importar(Cpf + QStringLiteral("-VESK-2005-2004-ORIGI"), QStringLiteral(".DEC"), partes,
             [](const QString& arquivo, IImportacao& importador) {
                 ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador);
             });
    FabricaVesk::LiberarFachada();
    return 0;
}
