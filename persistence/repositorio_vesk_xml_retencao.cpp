// The central repository inside one change of the store (IFachadaVesk::AlterarDeclaracoes): the
// documents the change saves are held in memory, read from there while it runs, and written once
// each when its work is done.

#include "persistence/arquivos.h"
#include "persistence/repositorio_vesk_xml.h"
#include "persistence/transacao_armazem.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace
{

// The order of a change's writes: a declaration's gains and currency documents before its DEC
// (as a creation writes them), the index after every document it lists.
int OrdemDeGravacao(const QString& caminho)
{
    if (caminho == TArqTools::CaminhoIndiceDeclaracoes())
        return 2;
    return QFileInfo(caminho).fileName().startsWith(QLatin1String("DEC")) ? 1 : 0;
}

} // namespace

// Written now (only when its file does not hold its bytes already), or, inside a change, marked
// for the change's one write: what it holds is the document as the change leaves it.
void RepositorioVeskXML::Escrever(DocumentoAberto& documento, const QString& mensagem)
{
    if (!retendo_) {
        if (const QByteArray& bytes = Comparar(documento.bytes, documento.xml, documento.caminho);
            !bytes.isEmpty()) {
            Gravar(documento.caminho, bytes, mensagem);
            documento.bytes = QByteArray();
        }
        return;
    }
    retidos_.erase(documento.caminho);
    documento.pendente = true;
    documento.mensagem = mensagem;
}

// The document is emptied; one the change saved is kept for its write first.
void RepositorioVeskXML::Soltar(DocumentoAberto& documento)
{
    if (documento.pendente && !documento.caminho.isEmpty())
        retidos_.insert_or_assign(documento.caminho, DocumentoRetido{std::move(documento.xml),
                                                                     documento.mensagem, documento.bytes});
    documento.Esvaziar();
}

bool RepositorioVeskXML::Retido(const QString& caminho) const
{
    if (retidos_.count(caminho) != 0)
        return true;
    for (const DocumentoAberto* documento : {&dec_, &gc_, &vc_})
        if (documento->pendente && documento->caminho == caminho)
            return true;
    return false;
}

// Opens what the change holds for that path in place of the file; false when it holds nothing.
bool RepositorioVeskXML::TomarRetido(DocumentoAberto& documento, const QString& caminho)
{
    const auto retido = retidos_.find(caminho);
    if (retido == retidos_.end())
        return false;
    documento.xml = std::move(retido->second.xml);
    documento.mensagem = retido->second.mensagem;
    documento.bytes = std::move(retido->second.bytes);
    documento.pendente = true;
    retidos_.erase(retido);
    return true;
}

// What the change holds for that path is given up: the file is deleted or replaced.
void RepositorioVeskXML::DescartarRetido(const QString& caminho)
{
    retidos_.erase(caminho);
    for (DocumentoAberto* documento : {&dec_, &gc_, &vc_})
        if (documento->caminho == caminho)
            documento->pendente = false;
}

// A save or a change begins: its documents are compared afresh, once each.
void RepositorioVeskXML::ReterGravacoes(bool reter)
{
    if (reter && !retendo_)
        for (DocumentoAberto* documento : {&gc_, &vc_, &dec_, &indice_})
            documento->bytes.reset();
    retendo_ = reter;
}

void RepositorioVeskXML::DispensarRetidasInalteradas()
{
    for (auto retido = retidos_.begin(); retido != retidos_.end();)
        retido = Comparar(retido->second.bytes, retido->second.xml, retido->first).isEmpty()
                     ? retidos_.erase(retido)
                     : std::next(retido);
    for (DocumentoAberto* documento : {&gc_, &vc_, &dec_, &indice_})
        if (documento->pendente && Comparar(documento->bytes, documento->xml, documento->caminho).isEmpty())
            documento->pendente = false;
}

// What the change left as it was is not written, and an index it changed that this user may not
// write refuses the change before any file is written.
void RepositorioVeskXML::RecusarRetidas()
{
    DispensarRetidasInalteradas();
    if (indice_.pendente)
        if (const QString recusa = RecusaDoIndice(); !recusa.isEmpty())
            throw ERepositorioXMLError(recusa);
    // What every write would refuse (a journal waiting to be put back, a link where a folder or a
    // file of the store should be, a file or folder another user's) is refused here too, before any
    // of them: a refusal, not a write that failed.
    if (ArquivosRetidos() == 0)
        return;
    TransacaoArmazem::RecusarSePendente();
    QStringList caminhos;
    for (const auto& retido : retidos_)
        caminhos << retido.first;
    for (const DocumentoAberto* documento : {&gc_, &vc_, &dec_, &indice_})
        if (documento->pendente)
            caminhos << documento->caminho;
    for (const QString& caminho : caminhos)
        TransacaoArmazem::RecusarLigacoes(caminho);
    for (const QString& caminho : caminhos)
        if (const QString recusa = RecusaDoArquivo(caminho); !recusa.isEmpty())
            throw ERepositorioXMLError(recusa);
}

int RepositorioVeskXML::ArquivosRetidos() const
{
    int arquivos = static_cast<int>(retidos_.size());
    for (const DocumentoAberto* documento : {&gc_, &vc_, &dec_, &indice_})
        if (documento->pendente)
            ++arquivos;
    return arquivos;
}

void RepositorioVeskXML::GravarRetidas(QString* depoisNoLugar)
{
    // The index is asked first.
    RecusarRetidas();
    // Every document held was compared with its file there: its write writes the bytes compared.
    struct Gravacao {
        QString caminho;
        const QByteArray* bytes;
        QString mensagem;
    };
    std::vector<Gravacao> gravacoes;
    for (auto& [caminho, retido] : retidos_)
        gravacoes.push_back({caminho, &Comparar(retido.bytes, retido.xml, caminho), retido.mensagem});
    for (DocumentoAberto* documento : {&gc_, &vc_, &dec_, &indice_})
        if (documento->pendente)
            gravacoes.push_back({documento->caminho,
                                 &Comparar(documento->bytes, documento->xml, documento->caminho),
                                 documento->mensagem});
    std::erase_if(gravacoes, [](const Gravacao& gravacao) { return gravacao.bytes->isEmpty(); });
    std::stable_sort(gravacoes.begin(), gravacoes.end(), [](const Gravacao& a, const Gravacao& b) {
        return OrdemDeGravacao(a.caminho) < OrdemDeGravacao(b.caminho);
    });
    for (const Gravacao& gravacao : gravacoes)
        Gravar(gravacao.caminho, *gravacao.bytes, gravacao.mensagem, depoisNoLugar);
    retidos_.clear();
    for (DocumentoAberto* documento : {&gc_, &vc_, &dec_, &indice_})
        if (std::exchange(documento->pendente, false))
            documento->bytes = QByteArray();
}
