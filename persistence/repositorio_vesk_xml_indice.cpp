// The central repository's index of stored declarations (Dados/declaracoes.xml): its entries,
// and its write, made only when its bytes change and refused before anything else is written when
// this user may not make it.

#include "model/id_declaracao.h"
#include "persistence/arquivos.h"
#include "persistence/declaracao_xml.h"
#include "persistence/repositorio_vesk_xml.h"

#include <optional>
#include <utility>

namespace
{

QString MensagemIndice()
{
    return QStringLiteral("Repositório XML - Erro salvando o arquivo de Identificação de Declarações!");
}

} // namespace

NoXML RepositorioVeskXML::EntradaIndice(NoXML raiz, const QString& identificador)
{
    for (NoXML entrada : raiz.children("IdDeclaracao"))
        if (AtributoXML::Texto(entrada, "IDDeclaracao") == identificador)
            return entrada;
    return NoXML();
}

void RepositorioVeskXML::AcrescentarEntradaIndice(NoXML raiz, const IdDeclaracao& id)
{
    FabricaIdDeclaracao::CriarElemento(id, raiz.append_child("IdDeclaracao"));
}

// In place of the declaration's entry, or after the last one when it has none.
void RepositorioVeskXML::AtualizarEntradaIndice(NoXML raiz, const IdDeclaracao& id)
{
    DocumentoXML rascunho;
    NoXML nova = rascunho.append_child("IdDeclaracao");
    FabricaIdDeclaracao::CriarElemento(id, nova);
    if (NoXML antiga = EntradaIndice(raiz, id.GetIDDeclaracao())) {
        raiz.insert_copy_after(nova, antiga);
        raiz.remove_child(antiga);
    } else {
        raiz.append_copy(nova);
    }
}

NoXML RepositorioVeskXML::RaizIndice()
{
    if (!indice_.ativo || !indice_.xml.document_element()) {
        IniciarDocumentoXML(indice_.xml, "Declaracoes", ObterNamespace());
        indice_.bytes.reset();
        indice_.caminho = TArqTools::CaminhoIndiceDeclaracoes();
        indice_.ativo = true;
    }
    return indice_.xml.document_element();
}

bool RepositorioVeskXML::IndiceMudou()
{
    return !Comparar(indice_.bytes, indice_.xml, indice_.caminho).isEmpty();
}

QString RepositorioVeskXML::RecusaDoIndice()
{
    if (!indice_.ativo || !IndiceMudou())
        return {};
    return RecusaDoArquivo(indice_.caminho);
}

void RepositorioVeskXML::SalvarIndice()
{
    if (indice_.ativo && IndiceMudou())
        Escrever(indice_, MensagemIndice());
}

void RepositorioVeskXML::AlterarIndice(const std::function<void(NoXML)>& alterar,
                                       const std::function<void()>& gravar)
{
    NoXML raiz = RaizIndice();
    DocumentoXML anterior;
    anterior.reset(indice_.xml);
    std::optional<QByteArray> comparado = std::exchange(indice_.bytes, std::nullopt);
    bool mudou = false;
    try {
        alterar(raiz);
        // Only what the change does to the entries is its part: an index this user may not even
        // read (another user's, private), held as the data folder lists it, is no part of a save that
        // leaves every entry as it was.
        mudou = !ElementoXML::MesmaArvore(indice_.xml, anterior);
        if (!mudou)
            indice_.bytes = std::move(comparado);
        if (mudou)
            if (const QString recusa = RecusaDoIndice(); !recusa.isEmpty())
                throw ERepositorioXMLError(recusa);
        gravar();
    } catch (...) {
        indice_.xml.reset(anterior);
        indice_.bytes.reset();
        throw;
    }
    if (mudou)
        SalvarIndice();
}

std::shared_ptr<IIteratorIdDeclaracao> RepositorioVeskXML::RecuperarIdDeclaracoes()
{
    auto colecao = std::make_shared<ColecaoIdDeclaracoes>();
    for (NoXML entrada : RaizIndice().children("IdDeclaracao"))
        if (auto id = FabricaIdDeclaracao::CriarObjeto(entrada))
            colecao->Adicionar(std::shared_ptr<IdDeclaracao>(std::move(id)));
    return colecao;
}

std::shared_ptr<IdDeclaracao> RepositorioVeskXML::RecuperarIdDeclaracao(const QString& texto)
{
    if (auto id = FabricaIdDeclaracao::CriarObjeto(EntradaIndice(RaizIndice(), texto)))
        return std::shared_ptr<IdDeclaracao>(std::move(id));
    return nullptr;
}
