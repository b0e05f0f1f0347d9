#pragma once
// The service through which the recording and backup dialogs name, write, check and update the
// declaration file of one declaration in a chosen folder; and the reading of the receipt number
// after a delivery.

#include <QString>
#include <memory>
#include <vector>

class Declaracao;
class IdDeclaracao;

// What a recording cut short left beside a declaration file and this program could not finish,
// and why, in the user's terms.
struct GravacaoNaoConcluida {
    QString arquivo; // the declaration file, as the folder spells its name
    QString motivo;
    // The file in `arquivo` must not be offered as the declaration recorded there: the recording
    // that stood could not take its place, what waits beside it is a recording this program holds
    // no mark of and the file is not the one it recorded last into that folder, or a change of the
    // store waits to be put back and what waits cannot be judged yet.
    bool reter = false;
    // What waits is not this program's to finish: a recording it holds no mark of (another
    // installation's sharing the folder, say), which stays for that one to finish, or one of its
    // own whose file in place changed after it (`lugarMudou`); a recording of the declaration into
    // this folder replaces it.
    bool alheia = false;
    // This program's recording stood, but the file in place changed after it was cut short
    // (delivered, recorded elsewhere, copied there): nothing took its place, so that nothing is lost.
    bool lugarMudou = false;
};

class IGravacao
{
  public:
    virtual ~IGravacao() = default;
    // Writes the delivery file into the folder and answers its path; the declaration is marked as
    // recorded in the store with it, or neither.
    virtual QString GravarDeclaracao(std::shared_ptr<IdDeclaracao> id, const QString& pasta) = 0;
    // False when the folder already holds this declaration delivered (file and receipt valid).
    virtual bool PodeGravar(std::shared_ptr<IdDeclaracao> id, const QString& pasta) = 0;
    // Writes the backup copy; true when the user declined to replace an existing one.
    virtual bool GravarCopiaSeguranca(std::shared_ptr<IdDeclaracao> id, const QString& pasta) = 0;
    // Stores the receipt number in the file of the declaration last handled.
    virtual void GravarNumeroRecibo(Declaracao* declaracao, const QString& pasta, const QString& numero) = 0;
    // Copies that file and its receipt into the application folder's TRANSMITIDAS/.
    virtual void CopiarParaTransmitidas(std::shared_ptr<IdDeclaracao> id, const QString& pasta) = 0;
};

class GeradorTXT : public IGravacao
{
  public:
    QString GravarDeclaracao(std::shared_ptr<IdDeclaracao> id, const QString& pasta) override;
    bool PodeGravar(std::shared_ptr<IdDeclaracao> id, const QString& pasta) override;
    bool GravarCopiaSeguranca(std::shared_ptr<IdDeclaracao> id, const QString& pasta) override;
    void GravarNumeroRecibo(Declaracao* declaracao, const QString& pasta, const QString& numero) override;
    void CopiarParaTransmitidas(std::shared_ptr<IdDeclaracao> id, const QString& pasta) override;

    // What a recording of the declaration into the folder that was cut short (the program killed,
    // a file that could not take its place) left there, as a new recording into it finds it first:
    // its new files take their places when a stored mark of the file's name holds their digests
    // (the recording's change of the store stood) and the file in place is the one it copied aside,
    // and go otherwise. Raises EVeskBase, with
    // what stays where, when it cannot be done.
    static void ConcluirGravacaoInterrompida(const IdDeclaracao& id, const QString& pasta);
    // What recordings cut short left, whatever path reaches the folder, each folder read once:
    // finished where a stored mark holds it and the file in place is the one it copied aside, and
    // otherwise left where it is (it may be another installation's, or the file in place changed
    // after it). At the start (no folder), in every folder the stored marks name that is there now,
    // answering only what could not be finished; in `pasta` (before a screen uses it), answering
    // also what it left unfinished beside a file this program did not record last into that folder,
    // or beside none, and a recording whose file in place changed (`alheia`). Both leave everything
    // while a change of the store waits to be put back; `pasta` then answers every file beside
    // something waiting as withheld until the store is put back.
    static std::vector<GravacaoNaoConcluida> ConcluirGravacoesInterrompidas(const QString& pasta = QString());

    // <folder>/<CPF>-VESK-2006-2005-ORIGI.DEC (RETIF. when rectifying; DBK for the backup copy),
    // after checking that the folder exists and takes a file and that the CPF is valid.
    static QString MontarNomeArquivo(const IdDeclaracao& id, bool copia, const QString& pasta);
    // The file's name alone, checking nothing.
    static QString NomeArquivo(const IdDeclaracao& id, bool copia);

  private:
    std::shared_ptr<IdDeclaracao> id_;
};

class GatewayAdaptor
{
  public:
    GatewayAdaptor() = delete;
    // The delivered file's NR_HASH (ten digits, no check digits), once its receipt's RC reads.
    // Called only after the transmission program answered that it delivered: a receipt that
    // cannot be read raises kReciboIlegivel with the receipt's path and the reason.
    static QString ObterNumeroRecibo(const QString& caminhoDeclaracao);

    static inline const QString kReciboIlegivel =
        QStringLiteral("O programa de transmissão informou que a declaração foi entregue, mas o recibo de "
                       "entrega não pôde ser lido.\nArquivo: %1\nMotivo: %2");
};
