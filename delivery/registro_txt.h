#pragma once
// Fixed-width records and the text files made of them. Every file of the declaration family
// and every companion program's export is read and written through these classes: a record
// class per format declares its layouts, a document class per format turns records into lines
// and back.

#include "delivery/campo_txt.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The family of layouts a document or record uses.
enum TipoDocumento : int {
    DocDeclaracao = 1,        // this year's declaration file (DEC) and its backup copy (DBK)
    DocCarneLeao = 2,         // monthly-tax export (le5)
    DocGanhoCapital = 4,      // capital-gains export (ge5)
    DocExercicioAnterior = 5, // last year's declaration file
    DocRecibo = 6,            // delivery receipt (REC)
    DocVariacaoCambial = 7,   // foreign-currency capital-gains export (me5)
    DocAtividadeRural = 8,    // rural-activity export (ae5)
    DocLayoutAvulso9 = 9,     // layouts declared but used by no document
    DocLayoutAvulso10 = 10,
};

class TRegistroTXT
{
  public:
    virtual ~TRegistroTXT() = default;
    TRegistroTXT(const TRegistroTXT&) = delete;
    TRegistroTXT& operator=(const TRegistroTXT&) = delete;

    // Fields are appended in line order from column 0.
    void AdicionarCampo(const QString& nome, const QString& spec);
    void AdicionarCampoChave(const QString& nome, const QString& spec, bool chave);

    // Names compare without regard to case, trailing blanks included; a name declared twice
    // always reaches the first field.
    TCampoTXT& GetCampo(const QString& nome);
    const TCampoTXT& GetCampo(const QString& nome) const;
    // Null when the record has no such field.
    TCampoTXT* ProcurarCampo(const QString& nome);

    QString GerarLinha() const;
    // The line must be exactly the record's width; every field then takes its slice through
    // SetConteudo, with every check that applies there.
    void LerLinha(const QString& linha);
    int GetTamanho() const { return larguraCorrente_; }
    const QString& GetTipoRegistro() const { return tipoRegistro_; }
    bool TemConteudo() const;
    bool EhOpcional() const { return opcional_; }
    void SetOpcional(bool opcional) { opcional_ = opcional; }

    const std::vector<TCampoReg>& Campos() const { return campos_; }

  protected:
    TRegistroTXT() = default;
    // The layout of one record type within a document kind: resets the width, keeps the type
    // and declares the fields in order. Every record class calls it from its constructor.
    virtual void DefinirLayout(int tipoDocumento, const QString& tipoRegistro) = 0;
    void IniciarLayout(const QString& tipoRegistro);
    // The fields of a model record of the same layout, built once and copied for every record.
    void CopiarCampos(const TRegistroTXT& modelo);

  private:
    std::vector<TCampoReg> campos_;
    QString tipoRegistro_;
    int larguraCorrente_ = 0;
    bool opcional_ = false;
};

using ListaRegistros = std::vector<std::unique_ptr<TRegistroTXT>>;

class DocumentoTXT
{
  public:
    using Progresso = std::function<void()>;

    DocumentoTXT(int tipoDocumento, Progresso progresso, const QString& caminho);
    virtual ~DocumentoTXT() = default;

    // Records into lines (the records are consumed) and lines into records of one type.
    virtual QStringList GerarLinhas(ListaRegistros registros) = 0;
    virtual ListaRegistros CriarRegistros(const QStringList& linhas, int tipoDocumento,
                                          const QString& tipoRegistro) = 0;

    // Appends every line of the file (Windows-1252, CR LF; a lone LF also ends a line). Only a
    // regular file is read: anything else under that name is refused like an unreadable file.
    void Carregar();
    // Writes every line, ended by CR LF, in Windows-1252; the whole file or nothing. With the
    // backup flag on, the file that was there becomes the .BAK once the new one is complete.
    // A symbolic link at the path (or at the .BAK's) is replaced, never written through, and
    // the temporaries an interrupted write of these files left are removed first.
    void Gravar();
    // The bytes Gravar writes.
    QByteArray Bytes() const;
    QStringList ObterLinhas(const QString& prefixo) const;
    ListaRegistros ObterRegistros(const QString& tipoRegistro);
    void AdicionarLinhas(const QStringList& novas);
    // Every line in the delivery character set (upper case, no accents) or, for a backup copy,
    // only the characters outside the allowed set blanked.
    void NormalizarLinhas();
    void NormalizarLinhasCopia();
    void MarcarAlterado() { alterado_ = true; }
    void DesligarBackup() { backup_ = false; }
    // The lines, made for this file's name (its header's control is bound to it), are written
    // under another name, without a backup: a recording that puts the file in its place later.
    void GravarEm(const QString& destino)
    {
        destino_ = destino;
        backup_ = false;
    }
    // Gravar hands the file's target, bytes and backup flag to `escritor` in place of writing them
    // (GravarArquivoDoDocumento): a screen whose folder may stop answering writes them on a helper.
    using Escritor = std::function<void(const QString& alvo, const QByteArray& bytes, bool backup)>;
    void EscreverCom(Escritor escritor) { escritor_ = std::move(escritor); }
    void Limpar();
    const QString& GetNomeArquivo() const { return caminho_; }
    // A copy of the lines into the application folder's TRANSMITIDAS/, under the same name.
    void GravarEmTransmitidas();

    const QStringList& Linhas() const { return linhas_; }
    int GetTipoDocumento() const { return tipoDocumento_; }

  protected:
    QStringList& LinhasMutaveis() { return linhas_; }
    void Progredir() const;

  private:
    QByteArray LerBytes() const;

    QStringList linhas_;
    int tipoDocumento_;
    bool alterado_ = true;
    bool backup_ = true;
    QString caminho_;
    QString destino_; // where Gravar writes, when not at caminho_
    Escritor escritor_;
    Progresso progresso_;
};

// A document's bytes written as its file at `alvo`, as DocumentoTXT::Gravar writes them: a link at
// that name (or at its .BAK's, with `backup`) replaced, never written through; the temporaries of
// killed writes of these files removed; the whole file or nothing; with `backup`, the file there
// becomes the .BAK once the new one is whole. Touches nothing but those files: a helper may run it.
void GravarArquivoDoDocumento(const QString& alvo, const QByteArray& bytes, bool backup);
