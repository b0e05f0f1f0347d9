#pragma once
// Identity of one stored declaration: every registry and repository call takes one; the
// data-folder index keeps one per declaration.

#include "model/classe_str.h"
#include "model/colecao.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The folder a recording went into, as the recording found it, so that its mark counts for that
// folder alone whatever path reaches it later: the folder's device and inode then (the same folder
// while its drive stays mounted), and the volume that holds it with the folder's path within that
// volume (the same folder on a drive mounted again at another path). All empty in a mark stored
// before they were kept; the volume empty where it could not be told.
struct PastaDaGravacao {
    quint64 dispositivo = 0;
    quint64 inode = 0;
    QString volume;          // the file system's UUID
    QString caminhoNoVolume; // the folder's path from the volume's root
    bool Conhecida() const { return inode != 0; }
    friend bool operator==(const PastaDaGravacao&, const PastaDaGravacao&) = default;
};

// One recording of the declaration as the change of the store that marked it recorded saw it:
// where its file goes and what the new file and the copy of the earlier one (the new .BAK) hold.
// Files a recording left waiting beside the earlier pair take their places only when they are
// the ones a stored mark names.
struct GravacaoArquivo {
    QString arquivo;   // the declaration file's absolute path
    QString resumo;    // SHA-256 of the new file, in hex
    QString resumoBak; // of the copy of the earlier file; empty when there was none
    // Of the file once a delivery wrote its receipt number into it, kept by the change of the
    // store that keeps the number: the delivered file is still this recording's. Empty until then.
    QString resumoEntregue = {};
    PastaDaGravacao pasta = {};
    // The receipt beside the earlier file when the recording copied it aside: empty when there was
    // none, else what the recording read of it (its digest). A receipt that appeared or changed since
    // tells that the file was delivered after the recording was cut short, even where the delivery
    // could not write its number into it. None in a mark stored before it was kept.
    std::optional<QString> reciboAnterior = {};
    friend bool operator==(const GravacaoArquivo&, const GravacaoArquivo&) = default;
};

class IdDeclaracao
{
  public:
    explicit IdDeclaracao(const QString& idDeclaracao = QString()) : idDeclaracao_(idDeclaracao) {}

    // Names the declaration's folder and files; a new declaration takes the taxpayer's CPF.
    const QString& GetIDDeclaracao() const { return idDeclaracao_; }
    void SetIDDeclaracao(const QString& idDeclaracao) { idDeclaracao_ = idDeclaracao; }

    const QString& GetCPF() const { return cpf_; }
    // Drops "/", ".", "-" and "_" and keeps at most 11 characters.
    void SetCPF(const QString& cpf);
    // "999.999.999-99" for an 11-character CPF, otherwise as stored.
    QString GetCPFFormatado() const;

    const QString& GetNome() const { return nome_; }
    void SetNome(const QString& nome) { nome_ = nome; }
    bool GetGerada() const { return gerada_; }
    void SetGerada(bool gerada) { gerada_ = gerada; }
    TSimNao GetRetificadora() const { return retificadora_; }
    void SetRetificadora(TSimNao retificadora) { retificadora_ = retificadora; }
    bool GetCompleta() const { return completa_; }
    void SetCompleta(bool completa) { completa_ = completa; }
    const QString& GetRecibo() const { return recibo_; }
    void SetRecibo(const QString& recibo) { recibo_ = recibo; }
    // The last recording into each file the declaration was recorded to.
    const std::vector<GravacaoArquivo>& GetGravacoes() const { return gravacoes_; }
    void SetGravacoes(std::vector<GravacaoArquivo> gravacoes) { gravacoes_ = std::move(gravacoes); }
    // Takes the place of the mark of the same file, if any.
    void RegistrarGravacao(const GravacaoArquivo& gravacao);

    // A failed field check is an error of the declaration (EErroVesk, same message).
    static void ValidarCPF(const QString& cpf);
    static void ValidarNome(const QString& nome);

    friend bool operator==(const IdDeclaracao&, const IdDeclaracao&) = default;

  private:
    QString idDeclaracao_;
    QString cpf_;
    QString nome_;
    bool gerada_ = false;
    TSimNao retificadora_ = SimNaoNao;
    bool completa_ = false;
    QString recibo_;
    std::vector<GravacaoArquivo> gravacoes_;
};

class IIteratorIdDeclaracao : public IIteradorLista<IdDeclaracao>
{
};

// The stored declarations as the central repository lists them. Every listing hands out new
// identity objects; the collection keeps them alive, and whoever needs one beyond the
// collection's life takes a shared reference to it.
class ColecaoIdDeclaracoes : public ColecaoLista<IdDeclaracao, IIteratorIdDeclaracao>
{
  public:
    ColecaoIdDeclaracoes() = default;
    explicit ColecaoIdDeclaracoes(std::vector<std::shared_ptr<IdDeclaracao>> ids);

    void Adicionar(std::shared_ptr<IdDeclaracao> id);
    // Null when the object is not one of this collection's.
    std::shared_ptr<IdDeclaracao> ObterCompartilhado(const IdDeclaracao* id) const;

  private:
    std::vector<std::shared_ptr<IdDeclaracao>> ids_;
};

// Checks and completes the number of a delivery receipt: 12 digits (two modulo-11 check
// digits) or the older 9 digits (one weighted check digit).
class ClasseNumeroRecibo
{
  public:
    ClasseNumeroRecibo() = delete;

    // Raises ENumeroReciboInvalido; the text is never trimmed.
    static void Validar(const QString& numero);
    // Appends both check digits to a body of up to 10 digits; anything else comes back as is.
    static QString AcrescentarDigitos(const QString& numero);
};
