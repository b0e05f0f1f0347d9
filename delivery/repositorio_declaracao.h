#pragma once
// The one way to write, read and check a file of the declaration family (the declaration file,
// its backup copy, last year's file, the delivery receipt): one instance per file.

#include "delivery/documento_ajuste.h"
#include "delivery/leitura_declaracao_comum.h"
#include "model/excecoes.h"

#include <functional>
#include <memory>
#include <optional>

class Declaracao;
class IdDeclaracao;

class IRepositorioDeclaracaoCentral
{
  public:
    virtual ~IRepositorioDeclaracaoCentral() = default;
    virtual std::shared_ptr<IdDeclaracao> ObterIdDeclaracao() = 0;
    virtual void GravarDeclaracao(std::shared_ptr<IdDeclaracao> id) = 0;
    virtual void GravarCopia(Declaracao& declaracao) = 0;
    virtual void ValidarArquivo() = 0;
};

class RepositorioDeclaracaoCentralTXT : public IRepositorioDeclaracaoCentral
{
  public:
    RepositorioDeclaracaoCentralTXT(int tipoDocumento, const QString& caminho);

    // The file's lines, read once.
    void Carregar();
    std::shared_ptr<IdDeclaracao> ObterIdDeclaracao() override;
    // Last year's identity, given only for a file that is whole (IntegridadeDeclaracao).
    std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoExercicioAnterior();
    // This year's file checked whole (IntegridadeDeclaracao) before anything trusts it.
    void ValidarArquivo() override;
    // Last year's file likewise, its header's control required whatever the file's extension.
    void ValidarArquivoExercicioAnterior();
    void ValidarRecibo(const IdDeclaracao& id, const QString& hash);
    ListaRegistros ObterRegistros(const QString& tipoRegistro);
    // The first RC record of a receipt file.
    std::unique_ptr<TRegistroVeskTXT> ObterRegistroRecibo();
    // NR_HASH of the header: the delivery receipt number without its check digits.
    QString GetNrHash();
    const QString& GetNomeArquivo() const { return documento_.GetNomeArquivo(); }
    // False for last year's files saved as ".F2B", whose header carries no name-bound control.
    bool ExigeControleHeader() const;

    // Writing: the delivery file (records, normalisation, hash, header, receipt part; the
    // previous file becomes the .BAK; the generated flag saved), the backup copy (accents and
    // case kept, hash zeros, no receipt part; an earlier copy replaced whole, the .BAK beside it
    // never touched), and the receipt number of a delivered file.
    void GravarDeclaracao(std::shared_ptr<IdDeclaracao> id) override;
    // The same, `marcar` run on the declaration's identity once the file is written and before
    // the declaration is saved: what it sets there is saved with the mark of recorded.
    void GravarDeclaracao(std::shared_ptr<IdDeclaracao> id, const std::function<void(IdDeclaracao&)>& marcar);
    void GravarCopia(Declaracao& declaracao) override;
    void GravarNumeroRecibo(const QString& numero);
    // The file's bytes with the receipt number in its header, as GravarNumeroRecibo writes them.
    QByteArray ComNumeroRecibo(const QString& numero);
    void CopiarParaTransmitidas();
    // Reads this year's file into the stored declaration of its taxpayer (the file checked whole
    // first), and answers the declaration.
    Declaracao* ObterDeclaracao(std::shared_ptr<IdDeclaracao> id);
    // The checks of ObterDeclaracao and ImportarExercicioAnterior made before they change the
    // store, alone: whoever must delete a stored declaration first runs them before deleting.
    void VerificarLeitura(const IdDeclaracao& id);
    void VerificarLeituraExercicioAnterior(const IdDeclaracao& id);
    // Carries last year's file (kind 5) into this year's declaration as its opening data.
    void ImportarExercicioAnterior(std::shared_ptr<IdDeclaracao> id);
    // Replaces the document's lines by the declaration's records, in the file's order.
    void GerarRegistros(Declaracao& declaracao);

    DocumentoAjusteTXT& Documento() { return documento_; }

  private:
    // Last year's file checked against `id`: the header each time, the rest of the file (every
    // line's control, the counts, the hash, the receipt part) once, since the lines read once do
    // not change; a file of 999,999 records takes seconds to check.
    void VerificarExercicioAnterior(const IdDeclaracao& id, bool exigeControleHeader);
    // Last year's records: those the check before the store changes parsed, handed on once, or
    // parsed now.
    leitura_txt::Registros LerExercicioAnterior();

    DocumentoAjusteTXT documento_;
    std::shared_ptr<IdDeclaracao> identidade_;
    bool carregado_ = false;
    bool corpoAnteriorVerificado_ = false;
    std::optional<leitura_txt::Registros> registrosAnterior_;
};

// The identity of this year's declaration file as ObterIdDeclaracao gives it, from nothing but the
// file's first line: a folder of thousands of files is listed at the cost of their headers, and a
// foreign file under a declaration's name, however large, costs no more. A file larger than any
// declaration can be is refused by its size, unread; a file this user may not read, with whose it
// is and what helps; a first line that is no header of this year's layout, as the whole file's
// reading refuses it. Raises EInvalido.
std::shared_ptr<IdDeclaracao> LerIdDeclaracaoDoHeader(const QString& caminho);
// The header of this year's declaration file, read and refused as LerIdDeclaracaoDoHeader reads it.
std::unique_ptr<TRegistroVeskTXT> LerHeaderDoArquivo(const QString& caminho);
// Which year's declaration file a first line begins, by its header's layout (the system's name and
// the header's width): this year's, last year's, or neither.
enum class LayoutDoHeader { DesteExercicio, ExercicioAnterior, Outro };
LayoutDoHeader LayoutDaPrimeiraLinha(const QString& linha);
// The same of the file at `caminho`, from its first line alone; Outro when it cannot be read.
LayoutDoHeader LayoutDoArquivo(const QString& caminho);
// Raised where this year's declaration file is read as last year's: what it is and what takes it
// (TextoArquivoDesteExercicio).
QString TextoArquivoDesteExercicio(const QString& caminho);
class EArquivoDesteExercicio : public EInvalido
{
  public:
    using EInvalido::EInvalido;
};
// Why this user cannot open the file `caminho` for reading, the system having answered `erro`: its
// reason and, where permission refuses, whose the file is and what helps.
QString MotivoDaLeitura(const QString& caminho, int erro);
// No declaration file is larger, in bytes.
qint64 MaiorTamanhoDeclaracao();

// The identity a header describes.
std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoDoHeader(const TRegistroTXT& header);
std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoExercicioAnteriorDoHeader(const TRegistroTXT& header);
