#pragma once
// The whole of a declaration file checked before anything trusts it: restoring it into the
// store, importing last year's file, offering it for transmission, or printing its receipt or
// fine slip. A line's own control only shows that the line was not changed by accident; a line
// deleted, or edited with its control made again, is seen only against the file as a whole: the
// counts of the trailer T9, the hash chained over every line up to T9 that the header carries,
// and, in a file recorded for delivery, the receipt part chained on from that hash. A
// declaration silently replaced by a damaged copy is lost data, so every road that reads one
// from outside comes here.

#include <QString>
#include <functional>
#include <memory>

class DocumentoAjusteTXT;
class IdDeclaracao;

// What the check of a declaration file read from disk found: the identity its header gives and the
// header's NR_HASH.
struct ArquivoVerificado {
    std::shared_ptr<IdDeclaracao> id;
    QString hash;
};

class IntegridadeDeclaracao
{
  public:
    IntegridadeDeclaracao() = delete;

    // Every line's control, the header (its CPF, its control bound to the file's name), the T9
    // counts against the records present, the hash against the header's NR_HASH (a backup copy
    // carries ten zeros and no receipt part) and, in a ".DEC", HR, DR and R9 with R9's chain.
    // Raises EInvalido at the first mismatch, naming the file and, where it can be told, the
    // record and the line.
    static void Verificar(const DocumentoAjusteTXT& documento, const IdDeclaracao& id);
    // Last year's file (delivered or a backup copy) by the same rules: its header by its own
    // layout, its control bound to the file's name unless `exigeControleHeader` is false. A file
    // cut short or missing a line would otherwise bring only part of last year's data.
    static void VerificarExercicioAnterior(const DocumentoAjusteTXT& documento, const IdDeclaracao& id,
                                           bool exigeControleHeader);

    // This year's declaration file on disk, checked as Verificar checks it against the identity its own
    // header gives, as it is read: the file is never held whole (a file of 999,999 records is hundreds
    // of megabytes), the memory stays that of a few lines. `aCadaBloco` is told after each block read.
    // Raises EInvalido as the file's reading (DocumentoTXT::Carregar), the header's and Verificar do.
    static ArquivoVerificado VerificarArquivo(const QString& caminho,
                                              const std::function<void()>& aCadaBloco = {});

    // How many files were checked whole (either form above) in this process: a file of 999,999
    // records takes seconds, so each road checks a file once, and its tests count.
    static long VerificacoesInteiras();

    // A ".DBK" (in any case) is a backup copy: recorded without hash and without receipt part.
    static bool EhCopiaSeguranca(const QString& caminho);

    static inline const QString kCorrompida =
        QStringLiteral("As informações da declaração foram corrompidas após sua gravação");
};
