#pragma once
// Keeping declarations outside the data store and bringing them back: the copy of a delivered
// declaration and its receipt out of TRANSMITIDAS, the restore of a backup copy or a delivered
// file into the store, and last year's files read into this year's store. One file per call;
// the dialogs that choose the files and show the summaries live in ui/.

#include "delivery/arquivos_lidos.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class IdDeclaracao;
class IImportacao;
class RepositorioDeclaracaoCentralTXT;

// A file that could not be copied into a folder, and why; none when `origem` is empty.
struct FalhaCopia {
    QString origem;
    QString pasta;
    QString motivo;
    bool Houve() const { return !origem.isEmpty(); }
};

class CopiaSeguranca
{
  public:
    CopiaSeguranca() = delete;

    // The delivered declaration file and then its receipt, from TRANSMITIDAS/ into `pasta`;
    // an existing target is never replaced and counts as a failure. Both or neither: the receipt
    // is not tried after a failed declaration file, and a declaration file copied now is removed
    // again when its receipt cannot follow it. Answers the first source that could not be copied.
    static FalhaCopia CopiarTransmitida(const IdDeclaracao& id, const QString& pasta);
    // Copies a whole file, or nothing; false, with the reason when asked, when the target exists
    // or the copy failed.
    static bool CopiarSemSobrescrever(const QString& origem, const QString& destino,
                                      QString* motivo = nullptr);
    // Copies `primeiro` and then `segundo` into `pasta` under their own names, both or neither:
    // the second is tried only once the first is there, and a first copied now is removed again
    // when the second cannot follow it. A target is never replaced; with `igualBasta`, one that
    // already holds the same bytes counts as copied.
    static FalhaCopia CopiarPar(const QString& primeiro, const QString& segundo, const QString& pasta,
                                bool igualBasta);
    // The receipt beside a declaration file, as every check of a delivery finds it (recibo_ao_lado.h);
    // empty when there is none. A file held read (ArquivosLidos) is answered from what was read.
    static QString ReciboAoLado(const QString& arquivo);
    // The file and the receipt ReciboAoLado finds beside it (or, when none, the file's own .REC name,
    // read as absent), each read whole on this thread: all that a restore or last year's import
    // reads in the file's folder (see ArquivosLidos).
    static std::vector<ArquivoLido> LerComRecibo(const QString& arquivo);
    // The same of a file the user chose, on a helper under the bound of its folder's question, the
    // window drawn meanwhile (LerNaPastaEscolhida): raises EPastaSemResposta when the folder does not
    // answer, or stops answering on the way.
    static std::vector<ArquivoLido> LerEscolhidoComRecibo(const QString& arquivo);
};

class RecuperarCopia
{
  public:
    RecuperarCopia() = delete;

    // One chosen file (a ".DBK" backup copy or a delivered ".DEC") read back into the store.
    // A ".DEC" with a receipt beside it has the receipt checked first, and after the restore
    // both are put back in TRANSMITIDAS/ and GRAVADAS/ (never over a file there; in each folder
    // both or neither), what could not be put back added to `naoCopiados`. A stored declaration
    // of the same taxpayer is replaced only when the user agrees: false when the user kept it.
    // Raises what made the restore fail; the store is then as it was.
    static bool RestaurarArquivo(const QString& arquivo, IImportacao& importador,
                                 std::vector<FalhaCopia>* naoCopiados = nullptr);

    static inline const QString kReciboCorrompido =
        QStringLiteral("As informações do recibo de entrega foram corrompidas após sua gravação\n"
                       "A declaração não será restaurada.");
    static inline const QString kJaExiste = QStringLiteral(
        "Já existe declaração para o CPF %s em sua base de dados. Estas informações serão apagadas caso se "
        "opte por restaurar a cópia de segurança. Deseja continuar?");
};

class ImportacaoExercicioAnterior
{
  public:
    ImportacaoExercicioAnterior() = delete;

    // One of last year's files into this year's store; answers the identity its header gives.
    // `importado` is false when the user kept this year's declaration of that taxpayer. Last
    // year's receipt number goes along only when the receipt beside the file belongs to it and
    // its signature holds.
    static std::shared_ptr<IdDeclaracao> ImportarArquivo(const QString& arquivo, IImportacao& importador,
                                                         bool* importado = nullptr);
    // Whether the receipt beside last year's file is good for it; the second form over the
    // repository that already holds the file, read and checked.
    static bool ReciboValido(const QString& arquivo);
    static bool ReciboValido(const QString& arquivo, RepositorioDeclaracaoCentralTXT& declaracao);

    static inline const QString kJaExiste = QStringLiteral(
        "Já existe a declaração %s para o CPF %s no seu microcomputador. Se importar os dados %s, "
        "as informações existentes serão substituídas.%lDeseja importar os dados %s e perder os "
        "%sjá digitados ?");
};
