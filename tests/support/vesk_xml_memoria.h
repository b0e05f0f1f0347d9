#pragma once
// An in-memory central repository for the section tests: the three documents of the open
// declaration, the owner recorded per cache code (codes 1/46, 6/49, 8/45 and 19/20 share one
// owner record), and a "disk" of written declaration documents keyed by identifier.
// Opening another declaration writes the open DEC document to the disk, clears every owner
// and loads the disk's document, or a bare "Declaracao" root for a declaration never
// written. Opening and writing can each be made to fail.

#include "persistence/xml_base.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>

class VeskXMLMemoria : public IRepositorioVeskXML
{
  public:
    enum Documento { DEC, GC, VC };

    // A whole DEC text whose root holds the given children.
    static QString ArquivoDeclaracao(const QString& filhos = QString())
    {
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Declaracao xmlns=\"%1\">%2</Declaracao>")
            .arg(QString::fromUtf8(NamespaceVesk), filhos);
    }
    static QStringList NomesAtributos(NoXML elemento)
    {
        QStringList nomes;
        for (pugi::xml_attribute atributo : elemento.attributes())
            nomes << QString::fromUtf8(atributo.name());
        return nomes;
    }
    static QStringList NomesFilhos(NoXML elemento)
    {
        QStringList nomes;
        for (NoXML filho : elemento.children())
            if (filho.type() == pugi::node_element)
                nomes << QString::fromUtf8(filho.name());
        return nomes;
    }

    // Puts a DEC text on the "disk" for the identifier.
    void GravarArquivoDeclaracao(const QString& identificador, const QString& texto)
    {
        auto documento = std::make_shared<DocumentoXML>();
        const QByteArray bytes = texto.toUtf8();
        if (!documento->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
            throw std::invalid_argument("documento de teste mal formado");
        disco_[identificador] = std::move(documento);
    }
    // The DEC document last written for the identifier; null when none was.
    std::shared_ptr<DocumentoXML> DocumentoGravado(const QString& identificador) const
    {
        const auto it = disco_.find(identificador);
        return it == disco_.end() ? nullptr : it->second;
    }
    int GetGravacoes(Documento documento) const { return gravacoes_[documento]; }
    void SetFalharAoAbrir(bool falhar) { falharAoAbrir_ = falhar; }
    void SetFalharAoGravar(bool falhar) { falharAoGravar_ = falhar; }
    // As the central repository does when it closes a declaration.
    void LimparCache()
    {
        for (auto& dono : donos_)
            dono.reset();
    }

    bool EhDeclaracaoAberta(const IdDeclaracao& id) const override
    {
        return aberta_ && aberta_->GetIDDeclaracao() == id.GetIDDeclaracao();
    }
    void AbrirDeclaracao(const IdDeclaracao& id) override
    {
        if (falharAoAbrir_)
            throw ERepositorioXMLError(
                QStringLiteral("Repositório XML - Erro Fatal, arquivo não pode ser aberto!"));
        if (EhDeclaracaoAberta(id))
            return;
        if (aberta_)
            GuardarNoDisco();
        LimparCache();
        declaracao_.reset();
        ganhos_.reset();
        variacao_.reset();
        if (const auto gravado = DocumentoGravado(id.GetIDDeclaracao()))
            declaracao_.reset(*gravado);
        else
            GravarEm(declaracao_, ArquivoDeclaracao());
        aberta_ = std::make_shared<IdDeclaracao>(id);
    }
    void ExportarDeclaracao(const IdDeclaracao&, const QString&) override {}
    void ImportarDeclaracao(const IdDeclaracao&) override {}
    std::unique_ptr<IdDeclaracao> ObterIdDeclaracaoExportada(const QString&) override { return nullptr; }
    DocumentoXML& ObterDocumentoDeclaracao() override { return declaracao_; }
    DocumentoXML& ObterDocumentoGanhosCapital() override { return ganhos_; }
    DocumentoXML& ObterDocumentoVariacaoCambial() override { return variacao_; }
    QString ObterNamespace() const override { return QString::fromUtf8(NamespaceVesk); }
    std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoAberta() const override { return aberta_; }
    std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoCache(int codigo) const override
    {
        return Valido(codigo) ? donos_[Registro(codigo)] : nullptr;
    }
    void DefinirIdDeclaracaoCache(std::shared_ptr<IdDeclaracao> id, int codigo) override
    {
        if (Valido(codigo))
            donos_[Registro(codigo)] = std::move(id);
    }
    void SalvarArquivoDeclaracao() override
    {
        Falhar(QStringLiteral("Repositório XML - Erro salvando o arquivo de Declaração!"));
        GuardarNoDisco();
        ++gravacoes_[DEC];
    }
    void SalvarArquivoGanhosCapital() override
    {
        Falhar(QStringLiteral("Repositório XML - Erro salvando o arquivo de Ganhos de Capital!"));
        ++gravacoes_[GC];
    }
    void SalvarArquivoVariacaoCambial() override
    {
        Falhar(QStringLiteral("Repositório XML - Erro salvando o arquivo de Variação Cambial!"));
        ++gravacoes_[VC];
    }

  private:
    static bool Valido(int codigo) { return codigo >= PrimeiroCodigoCache && codigo <= UltimoCodigoCache; }
    // Codes that share one owner record point at the lower code's record.
    static int Registro(int codigo)
    {
        switch (codigo) {
        case 46:
            return 1;
        case 49:
            return 6;
        case 45:
            return 8;
        case 20:
            return 19;
        default:
            return codigo;
        }
    }
    static void GravarEm(DocumentoXML& documento, const QString& texto)
    {
        const QByteArray bytes = texto.toUtf8();
        documento.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    void Falhar(const QString& mensagem) const
    {
        if (falharAoGravar_)
            throw ERepositorioXMLError(mensagem);
    }
    void GuardarNoDisco()
    {
        if (!aberta_)
            return;
        auto copia = std::make_shared<DocumentoXML>();
        copia->reset(declaracao_);
        disco_[aberta_->GetIDDeclaracao()] = std::move(copia);
    }

    DocumentoXML declaracao_;
    DocumentoXML ganhos_;
    DocumentoXML variacao_;
    std::shared_ptr<IdDeclaracao> aberta_;
    std::shared_ptr<IdDeclaracao> donos_[UltimoCodigoCache + 1];
    std::map<QString, std::shared_ptr<DocumentoXML>> disco_;
    int gravacoes_[3] = {0, 0, 0};
    bool falharAoAbrir_ = false;
    bool falharAoGravar_ = false;
};
