// The central repository's index of stored declarations (Dados/declaracoes.xml): its entries, its
// bringing in line with the data folder (each declaration it leaves out of the list told, which one
// and why, at every reading while its folder stays), and its write, made only when its bytes change
// and refused before anything else is written when this user may not make it.

#include "model/arquivo_regular.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "persistence/declaracao_xml.h"
#include "persistence/ligacoes_armazem.h"
#include "persistence/repositorio_vesk_xml.h"
#include "persistence/transacao_armazem.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace
{

QString MensagemIndice()
{
    return QStringLiteral("Repositório XML - Erro salvando o arquivo de Identificação de Declarações!");
}

} // namespace

RepositorioVeskXML::LeituraDoIndice RepositorioVeskXML::CarregarIndice()
{
    LeituraDoIndice leitura;
    bool emLinha = false;
    bool alterado = true;
    if (QFile::exists(TArqTools::CaminhoIndiceDeclaracoes())) {
        try {
            leitura = SincronizarIndice(&alterado);
            emLinha = true;
        } catch (...) {
        }
    }
    if (!emLinha) {
        QStringList listaveis;
        for (const DecStatus& situacao : MontarIndice()) {
            listaveis << situacao.identificador;
            if (situacao.falhou != 0)
                leitura.foraDaLista << ForaDaLista(situacao.identificador, situacao.erro.value_or(QString()));
        }
        leitura.foraDaLista << PastasForaDaLista(listaveis, {});
    }
    // An index already in line is left as it is: reading the store changes no file.
    try {
        if (alterado)
            SalvarIndice();
    } catch (const ERepositorioXMLError& erro) {
        // The index stays in memory; the next change that writes it is refused or fails alike.
        leitura.gravacao = erro.Mensagem();
    }
    // An entry the list could not drop stays in its file, and is dropped and told again at the next
    // reading: what brings the declaration back, and what ends the notice, depend on that write.
    QStringList saidas;
    for (const Saida& saida : leitura.saidas)
        saidas << SaidaDaLista(saida, leitura.gravacao.isEmpty() ? ligacoes_armazem::Lista::Gravada
                                                                 : ligacoes_armazem::Lista::NaoGravada);
    leitura.foraDaLista = saidas + leitura.foraDaLista;
    // What a change that could not be put back took away comes back with its put-back, which the
    // journal's own words tell: such a declaration never left the list for good.
    if (TransacaoArmazem::Pendente())
        leitura.foraDaLista.clear();
    return leitura;
}

RepositorioVeskXML::LeituraDoIndice RepositorioVeskXML::SincronizarIndice(bool* alterado)
{
    const QStringList pastas = TArqTools::ListarIdDeclaracoes();
    indice_.Esvaziar();
    LerArquivoIndice(indice_.xml);
    indice_.caminho = TArqTools::CaminhoIndiceDeclaracoes();
    indice_.ativo = true;
    NoXML raiz = indice_.xml.document_element();
    QSet<QString> indexadas;
    QSet<QString> saidas;
    LeituraDoIndice leitura;
    *alterado = false;
    for (NoXML entrada = raiz.child("IdDeclaracao"); entrada;) {
        NoXML proxima = entrada.next_sibling("IdDeclaracao");
        const QString identificador = AtributoXML::Texto(entrada, "IDDeclaracao");
        // A second entry for one folder would list the declaration twice.
        if (identificador.isEmpty() || !pastas.contains(identificador) || indexadas.contains(identificador)) {
            if (!identificador.isEmpty() && !pastas.contains(identificador)) {
                leitura.saidas.push_back(QualSaiu(entrada, identificador));
                saidas.insert(identificador);
            }
            raiz.remove_child(entrada);
            *alterado = true;
        } else {
            indexadas.insert(identificador);
        }
        entrada = proxima;
    }
    for (const QString& pasta : pastas) {
        if (indexadas.contains(pasta))
            continue;
        try {
            AcrescentarEntradaIndice(raiz, *LerIdParaALista(pasta));
            *alterado = true;
        } catch (const ERepositorioXMLError& erro) {
            leitura.foraDaLista << ForaDaLista(pasta, erro.Mensagem());
        }
    }
    leitura.foraDaLista << PastasForaDaLista(pastas, saidas);
    return leitura;
}

// Told at every reading, not only when an entry leaves the index: the list no longer holds the
// declaration, but its folder stays, and nothing else would ever say why it is not listed. Nothing
// of the index changes for it, so that a start that changes nothing writes nothing.
QStringList RepositorioVeskXML::PastasForaDaLista(const QStringList& listaveis, const QSet<QString>& ditas)
{
    QStringList avisos;
    for (const QString& pasta : TArqTools::ListarPastasDeclaracoes()) {
        if (listaveis.contains(pasta) || ditas.contains(pasta))
            continue;
        if (const QString porque = ligacoes_armazem::PorQueForaDaLista(pasta); !porque.isEmpty())
            avisos << ForaDaLista(pasta, porque);
    }
    return avisos;
}

std::vector<DecStatus> RepositorioVeskXML::ReconstruirIndice()
{
    std::vector<DecStatus> situacoes = MontarIndice();
    SalvarIndice();
    return situacoes;
}

std::vector<DecStatus> RepositorioVeskXML::MontarIndice()
{
    NoXML raiz = IniciarDocumentoXML(indice_.xml, "Declaracoes", ObterNamespace());
    indice_.caminho = TArqTools::CaminhoIndiceDeclaracoes();
    indice_.ativo = true;
    indice_.bytes.reset();
    std::vector<DecStatus> situacoes;
    for (const QString& pasta : TArqTools::ListarIdDeclaracoes()) {
        try {
            AcrescentarEntradaIndice(raiz, *LerIdParaALista(pasta));
            situacoes.push_back({pasta, std::nullopt, 0});
        } catch (const ERepositorioXMLError& erro) {
            situacoes.push_back({pasta, erro.Mensagem(), 1});
        }
    }
    return situacoes;
}

NoXML RepositorioVeskXML::EntradaIndice(NoXML raiz, const QString& identificador)
{
    for (NoXML entrada : raiz.children("IdDeclaracao"))
        if (AtributoXML::Texto(entrada, "IDDeclaracao") == identificador)
            return entrada;
    return NoXML();
}

// Named as the list of declarations shows it, so that the user knows which one left it.
RepositorioVeskXML::Saida RepositorioVeskXML::QualSaiu(NoXML entrada, const QString& identificador)
{
    const auto id = FabricaIdDeclaracao::CriarObjeto(entrada);
    return {id && !id->GetNome().trimmed().isEmpty()
                ? QStringLiteral("de %1 (CPF %2)").arg(id->GetNome().trimmed(), id->GetCPFFormatado())
                : QStringLiteral("da pasta %1").arg(TArqTools::ObterDirDados() + identificador),
            identificador};
}

QString RepositorioVeskXML::SaidaDaLista(const Saida& saida, ligacoes_armazem::Lista lista)
{
    QString texto = QStringLiteral("A declaração %1 saiu da lista das declarações: %2")
                        .arg(saida.qual, ligacoes_armazem::PorQueForaDaLista(saida.identificador, lista));
    if (lista == ligacoes_armazem::Lista::NaoGravada)
        texto +=
            QStringLiteral(" Enquanto a lista das declarações não puder ser gravada, este aviso se repete "
                           "sempre que o programa é aberto.");
    return texto;
}

QString RepositorioVeskXML::ForaDaLista(const QString& identificador, const QString& erro)
{
    return TMsgErro::ComPontoFinal(QStringLiteral("A declaração da pasta %1 ficou fora da lista das "
                                                  "declarações: %2")
                                       .arg(TArqTools::ObterDirDados() + identificador, erro));
}

std::unique_ptr<IdDeclaracao> RepositorioVeskXML::LerIdParaALista(const QString& pasta)
{
    try {
        return LerIdDaPasta(pasta);
    } catch (const ERepositorioXMLError& erro) {
        // A document the system would not let this user read is told so already, whose it is and what
        // helps; one read holds no declaration the program can read.
        const QString documento = TArqTools::CaminhoArquivoDeclaracao(IdDeclaracao(pasta));
        QFile arquivo(documento);
        if (!AbrirArquivoRegular(arquivo))
            throw;
        throw ERepositorioXMLError(ligacoes_armazem::ComRestauracaoDoDocumento(erro.Mensagem(), documento));
    }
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
