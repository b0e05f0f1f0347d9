#pragma once
// The totals a companion document (capital gains, currency variation) carries into the rest of
// the declaration: one element of the document's root (its first child when the totals were
// updated, its last when a line came first), with one line per owner; readers add the lines up.
// Both documents keep them the same way, with the same messages (built from the name the
// messages give them), so the operations live here once.

#include "persistence/campo_xml.h"
#include "persistence/xml_base.h"

#include <QString>
#include <memory>
#include <utility>

template <class Fabrica, class FabricaColecao> class TransportesXML
{
  public:
    using Registro = typename Fabrica::Registro;
    using Lista = typename FabricaColecao::Lista;

    // nome: how the messages call the totals ("Transportes Ganho de Capital").
    TransportesXML(std::shared_ptr<IRepositorioVeskXML> central, DocumentoSecao documento, QString nome)
        : central_(std::move(central)), documento_(documento), nome_(std::move(nome))
    {
    }

    // The lines added up; zeros when the document has no totals yet.
    Registro Recuperar(const IdDeclaracao& id)
    {
        return ComMensagemRepositorio(Mensagem("Erro recuperando %1"), [&] {
            NoXML transportes = Lido(id);
            return transportes ? Fabrica::SomarItens(transportes) : Registro();
        });
    }

    Lista RecuperarItens(const IdDeclaracao& id)
    {
        return ComMensagemRepositorio(Mensagem("Erro recuperando %1"), [&] {
            NoXML transportes = Lido(id);
            return transportes ? FabricaColecao::CriarLista(transportes) : Lista();
        });
    }

    // Replaces every line by the totals and writes the document. The totals are kept as the
    // element's own attributes and also as its one line, since every reader sums the lines:
    // written as attributes alone they would read back as zeros.
    void Atualizar(const IdDeclaracao& id, const Registro& totais)
    {
        ExigirAberta(id, Mensagem("Atualizar %1 antes de Recuperar %1"));
        ComMensagemRepositorio(Mensagem("Erro salvando %1"), [&] {
            DocumentoXML rascunho;
            NoXML novo = rascunho.append_child(FabricaColecao::Elemento);
            Fabrica::CriarElemento(totais, novo);
            FabricaColecao::CriarElemento({totais}, novo);
            ElementoXML::SubstituirOuPrimeiro(Raiz(), novo);
            SalvarDocumentoDaSecao(*central_, documento_);
        });
        alteracao_.Limpar();
    }

    // One more line, in memory; the element is appended to the root when missing.
    void IncluirItem(const IdDeclaracao& id, const Registro& linha)
    {
        ComMensagemRepositorio(Mensagem("Erro ao Incluir %1 no repositório"), [&] {
            central_->AbrirDeclaracao(id);
            NoXML raiz = Raiz();
            NoXML transportes = raiz.child(FabricaColecao::Elemento);
            if (!transportes)
                transportes = raiz.append_child(FabricaColecao::Elemento);
            Fabrica::CriarElemento(linha, transportes.append_child(Fabrica::Item));
        });
        alteracao_.Marcar(*central_);
    }

    void Salvar(const IdDeclaracao& id)
    {
        ExigirAberta(id, Mensagem("Salvar %1 antes de Recuperar %1"));
        SalvarDocumentoDaSecao(*central_, documento_);
        alteracao_.Limpar();
    }

    // Lines included or removed in the open declaration's document and not written yet.
    bool Alterados() const { return alteracao_.Pendente(*central_); }
    void MarcarAlterados() { alteracao_.Marcar(*central_); }
    // The document was written, or its lines were dropped with it.
    void EsquecerAlteracoes() { alteracao_.Limpar(); }

  private:
    QString Mensagem(const char* modelo) const
    {
        return QStringLiteral("Repositório XML - ") + QString::fromUtf8(modelo).arg(nome_);
    }
    void ExigirAberta(const IdDeclaracao& id, const QString& mensagem) const
    {
        if (!central_->EhDeclaracaoAberta(id))
            throw ERepositorioXMLError(mensagem);
    }
    NoXML Raiz() { return ElementoXML::Raiz(DocumentoDaSecao(*central_, documento_)); }
    // The element to read; null when the document has none, which a read does not add: a look
    // leaves the document as its file holds it.
    NoXML Lido(const IdDeclaracao& id)
    {
        central_->AbrirDeclaracao(id);
        return Raiz().child(FabricaColecao::Elemento);
    }

    std::shared_ptr<IRepositorioVeskXML> central_;
    DocumentoSecao documento_;
    QString nome_;
    AlteracaoDocumento alteracao_;
};
