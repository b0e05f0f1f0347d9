#pragma once
// The service through which the recording and backup dialogs name, write, check and update the
// declaration file of one declaration in a chosen folder; and the reading of the receipt number
// after a delivery.

#include "delivery/sondagem_pasta.h"

#include <QString>
#include <QStringList>
#include <memory>

class Declaracao;
class IdDeclaracao;
class LugarDoArquivo;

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

// Every touch of the chosen folder runs on a helper under a bound (ExecutarNaPastaEscolhida): a folder
// that stops answering is told within seconds (EPastaSemResposta) and holds nothing. The window's
// thread, when it waits, waits as `espera` says.
class GeradorTXT : public IGravacao
{
  public:
    explicit GeradorTXT(EsperaDaJanela espera = EsperaDaJanela::Parada);

    QString GravarDeclaracao(std::shared_ptr<IdDeclaracao> id, const QString& pasta) override;
    bool PodeGravar(std::shared_ptr<IdDeclaracao> id, const QString& pasta) override;
    bool GravarCopiaSeguranca(std::shared_ptr<IdDeclaracao> id, const QString& pasta) override;
    void GravarNumeroRecibo(Declaracao* declaracao, const QString& pasta, const QString& numero) override;
    void CopiarParaTransmitidas(std::shared_ptr<IdDeclaracao> id, const QString& pasta) override;

    // What a recording of the declaration into the folder that was cut short (the program killed,
    // a file that could not take its place) left there, as a new recording into it finds it first
    // (`ConcluirGravacaoDoArquivo`). Raises EVeskBase, with what stays where, when it cannot be done.
    static void ConcluirGravacaoInterrompida(const IdDeclaracao& id, const QString& pasta);
    // <folder>/<CPF>-VESK-2006-2005-ORIGI.DEC (RETIF. when rectifying; DBK for the backup copy),
    // after checking that the folder exists and takes a file and that the CPF is valid.
    static QString MontarNomeArquivo(const IdDeclaracao& id, bool copia, const QString& pasta);
    // The file's name alone, checking nothing.
    static QString NomeArquivo(const IdDeclaracao& id, bool copia);

  private:
    // The new files of a recording that failed taken away; for each that stays, which and why.
    QStringList Descartar(const QString& pasta, const std::shared_ptr<LugarDoArquivo>& lugar) const;

    EsperaDaJanela espera_;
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
