#pragma once
// The recorded declaration files of a unit or folder, as the transmission screen and the receipt
// and fine-slip print dialogs list them: one declaration-file repository per file found, the
// identity its header gives, and the checks of a file and of the receipt beside it. A file named
// like a declaration whose header does not read is left out, with why, and never stops the others.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class IdDeclaracao;
class RepositorioDeclaracaoCentralTXT;

struct ArquivoDeclaracaoListado {
    QString texto;   // formatted CPF, "R" or "O" and the name, three blanks apart
    QString caminho; // the declaration file
    std::shared_ptr<RepositorioDeclaracaoCentralTXT> repositorio;
    std::shared_ptr<IdDeclaracao> id; // as the file's header gives it
};
using ListaArquivosDeclaracao = std::vector<ArquivoDeclaracaoListado>;

// A file named like a declaration that a listing left out: the file, and why it could not be read.
struct ArquivoRecusado {
    QString caminho;
    QString motivo;
};

class ITransmissao
{
  public:
    virtual ~ITransmissao() = default;
    // A unit's folder, after checking it can be read; Evesk "Erro de acesso ao drive." otherwise.
    virtual const ListaArquivosDeclaracao& ListarUnidade(const QString& pasta) = 0;
    // Evesk "Unidade não contém declaração." when no file of the folder reads as a declaration.
    virtual const ListaArquivosDeclaracao& ListarPasta(const QString& pasta) = 0;
    // The file's identity once the file passes its checks.
    virtual std::shared_ptr<IdDeclaracao> SelecionarDeclaracao(int indice) = 0;
    // A damaged receipt beside the file raises EInvalido; a valid one, unless accepted, the
    // warning that the declaration was already transmitted.
    virtual void VerificarRecibo(int indice, bool aceitarTransmitida) = 0;
};

class TransmissorTXT : public ITransmissao
{
  public:
    const ListaArquivosDeclaracao& ListarUnidade(const QString& pasta) override;
    const ListaArquivosDeclaracao& ListarPasta(const QString& pasta) override;
    std::shared_ptr<IdDeclaracao> SelecionarDeclaracao(int indice) override;
    void VerificarRecibo(int indice, bool aceitarTransmitida) override;

    // Whether a receipt beside the file proves this very file delivered: the receipt passes its
    // checks and its signature holds for the file's number. A receipt whose signature is for
    // another number (an earlier recording's) answers false; a receipt that fails its own checks
    // raises their EInvalido. The file itself must pass its checks.
    bool JaTransmitida(int indice);

    // What the check of a file before its transmission found: its identity, and whether it was
    // delivered already (JaTransmitida).
    struct Conferencia {
        std::shared_ptr<IdDeclaracao> id;
        bool jaTransmitida = false;
    };
    // That check of the file at `caminho`, touching nothing but its files: a helper makes it while the
    // window waits (a file of hundreds of megabytes takes seconds), telling PastaRespondeu after each
    // block read. The file is checked as it is read, never held whole.
    static Conferencia Conferir(const QString& caminho);
    // The declaration file of a listed index; Evesk kInexistente past the list.
    const QString& Caminho(int indice) { return Arquivo(indice).caminho; }

    const ListaArquivosDeclaracao& Arquivos() const { return arquivos_; }
    // The files the last listing left out, in name order, also when it found no declaration.
    const std::vector<ArquivoRecusado>& Recusados() const { return recusados_; }
    // A file left out as the user reads it: the file and why.
    static QString TextoRecusado(const ArquivoRecusado& recusado);
    // The files listed that must not be offered (an earlier file whose newer recording stood but
    // could not take its place yet) leave the list.
    void Retirar(const QStringList& caminhos);

    static inline const QString kErroAcesso = QStringLiteral("Erro de acesso ao drive.");
    static inline const QString kSemDeclaracao = QStringLiteral("Unidade não contém declaração.");
    static inline const QString kInexistente = QStringLiteral("Declaração selecionada inexistente.");
    static inline const QString kJaTransmitida = QStringLiteral("Esta declaração já foi transmitida.");
    static inline const QString kReciboCorrompido =
        QStringLiteral("As informações do recibo de entrega foram corrompidas após sua gravação\n"
                       "O recibo não será impresso");

  private:
    ArquivoDeclaracaoListado& Arquivo(int indice);

    ListaArquivosDeclaracao arquivos_;
    std::vector<ArquivoRecusado> recusados_;
};
