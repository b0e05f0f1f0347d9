// A list element brought up to date over an older one must come out as the very tree a fresh
// build gives (so the stored bytes are the same), and a failure while building must leave the
// document as it was.

#include "persistence/xml_base.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A record with what makes elements differ: a text, an attribute written only when set, a
// number, and a child list of variable length.
struct Registro {
    QString nome;
    std::optional<QString> apelido;
    double valor = 0;
    int itens = 0;
    bool operator==(const Registro&) const = default;
};

// Writes a record the way the factories do; `explodir` throws when that record is written.
void Escrever(const Registro& registro, NoXML elemento, const Registro* explodir = nullptr)
{
    AtributoXML::EscreverTexto(elemento, "Nome", registro.nome);
    if (registro.apelido)
        AtributoXML::EscreverTexto(elemento, "Apelido", *registro.apelido);
    if (explodir && registro == *explodir)
        throw std::runtime_error("falha ao escrever");
    AtributoXML::EscreverDinheiro(elemento, "Valor", registro.valor);
    NoXML itens = ElementoXML::NovoFilho(elemento, "Itens");
    for (int i = 0; i < registro.itens; ++i)
        AtributoXML::EscreverInteiro(ElementoXML::NovoFilho(itens, "Item"), "N", i + 1);
}

struct Lista {
    std::optional<int> ultimo; // the section's own attribute, when it has one
    std::vector<Registro> registros;
};

const char* const Raiz = "<Raiz><Antes/>%1<Depois/></Raiz>";

// The document whose section is `secao` as stored text (empty: no section at all).
std::string Documento(const std::string& secao)
{
    return QString::fromUtf8(Raiz).arg(QString::fromStdString(secao)).toStdString();
}

void Carregar(DocumentoXML& documento, const std::string& texto)
{
    ASSERT_TRUE(documento.load_string(texto.c_str())) << texto;
}

std::string Gravado(const DocumentoXML& documento)
{
    return SerializarDocumentoXML(documento).toStdString();
}

ElementoXML::EscritaSecao EscritaSecaoDe(const Lista& lista)
{
    return [&lista](NoXML secao) {
        if (lista.ultimo)
            AtributoXML::EscreverInteiro(secao, "ultimo", *lista.ultimo);
    };
}

// What writing the list afresh over the document gives.
std::string Reconstruido(const std::string& original, const Lista& lista)
{
    DocumentoXML documento;
    Carregar(documento, original);
    ElementoXML::SubstituirConstruindo(documento.document_element(), "Lista", "Antes", [&](NoXML novo) {
        EscritaSecaoDe(lista)(novo);
        for (const Registro& registro : lista.registros)
            Escrever(registro, novo.append_child("R"));
    });
    return Gravado(documento);
}

// The document after bringing the list up to date over it; `mesmo` gets the verdict.
std::string Atualizado(const std::string& original, const Lista& lista, bool& mesmo)
{
    DocumentoXML documento;
    Carregar(documento, original);
    ElementoXML::AtualizarLista(
        documento.document_element(), "Lista", "Antes", "R", lista.registros.size(), EscritaSecaoDe(lista),
        [&](std::size_t indice, NoXML elemento) { Escrever(lista.registros[indice], elemento); }, &mesmo);
    return Gravado(documento);
}

const Registro A{"ana", std::nullopt, 10.5, 2};
const Registro B{"bruno", QStringLiteral("bê"), 0, 0};
const Registro C{"carla", std::nullopt, -3.25, 3};
const Registro D{"davi", std::nullopt, 1e20, 1};

std::string Armazenado(const Lista& lista)
{
    return Reconstruido(Documento(""), lista);
}

TEST(AtualizarListaTest, GivesTheTreeAFreshBuildGivesWhateverChanged)
{
    const Registro AComOutroValor{"ana", std::nullopt, 10.75, 2};
    const Registro AComApelido{"ana", QStringLiteral("aninha"), 10.5, 2};
    const Registro AComMaisItens{"ana", std::nullopt, 10.5, 4};
    const Registro AComMenosItens{"ana", std::nullopt, 10.5, 1};
    const Registro BSemApelido{"bruno", std::nullopt, 0, 0};
    const struct Caso {
        const char* nome;
        Lista antes;
        Lista depois;
    } casos[] = {
        {"unchanged", {1, {A, B, C}}, {1, {A, B, C}}},
        {"empty", {std::nullopt, {}}, {std::nullopt, {}}},
        {"a value changed", {1, {A, B, C}}, {1, {AComOutroValor, B, C}}},
        {"an attribute added", {1, {A, B, C}}, {1, {AComApelido, B, C}}},
        {"an attribute dropped", {1, {A, B, C}}, {1, {A, BSemApelido, C}}},
        {"more children", {1, {A, B, C}}, {1, {AComMaisItens, B, C}}},
        {"fewer children", {1, {A, B, C}}, {1, {AComMenosItens, B, C}}},
        {"appended", {1, {A, B}}, {2, {A, B, C, D}}},
        {"first removed", {1, {A, B, C, D}}, {1, {B, C, D}}},
        {"middle removed", {1, {A, B, C, D}}, {1, {A, C, D}}},
        {"last removed", {1, {A, B, C, D}}, {1, {A, B, C}}},
        {"two in a row removed", {1, {A, B, C, D}}, {1, {A, D}}},
        {"all removed", {1, {A, B, C}}, {1, {}}},
        {"first filled", {1, {}}, {1, {A, B}}},
        {"reordered", {1, {A, B, C, D}}, {1, {D, C, B, A}}},
        {"removed and appended", {1, {A, B, C}}, {1, {B, C, D}}},
        {"duplicates", {1, {A, A, B}}, {1, {A, B, B, A}}},
        {"section attribute changed", {1, {A, B}}, {7, {A, B}}},
        {"section attribute added", {std::nullopt, {A, B}}, {3, {A, B}}},
        {"section attribute dropped", {3, {A, B}}, {std::nullopt, {A, B}}},
    };
    for (const Caso& caso : casos) {
        const std::string original = Armazenado(caso.antes);
        bool mesmo = false;
        EXPECT_EQ(Atualizado(original, caso.depois, mesmo), Reconstruido(original, caso.depois)) << caso.nome;
        EXPECT_EQ(mesmo, Armazenado(caso.antes) == Armazenado(caso.depois)) << caso.nome;
    }
}

// Random pairs of lists drawn from records that differ in every way a record can (a value, an
// optional attribute, the number of children) and that repeat: whatever was stored and whatever
// is written, the update gives the tree a fresh build gives, and says "the same" only when it is.
TEST(AtualizarListaTest, RandomListsGiveTheTreeAFreshBuildGives)
{
    const std::vector<Registro> registros{A,
                                          B,
                                          C,
                                          D,
                                          {"ana", std::nullopt, 10.75, 2},
                                          {"ana", QStringLiteral("aninha"), 10.5, 2},
                                          {"ana", std::nullopt, 10.5, 0},
                                          {"bruno", std::nullopt, 0, 0},
                                          {"carla", std::nullopt, -3.25, 4}};
    std::mt19937 gerador(2006);
    const auto sorteada = [&] {
        Lista lista;
        if (gerador() % 3 != 0)
            lista.ultimo = static_cast<int>(gerador() % 3);
        const std::size_t tamanho = gerador() % 7;
        for (std::size_t i = 0; i < tamanho; ++i)
            lista.registros.push_back(registros[gerador() % registros.size()]);
        return lista;
    };
    for (int caso = 0; caso < 1500; ++caso) {
        const Lista antes = sorteada();
        const Lista depois = sorteada();
        const std::string original = Armazenado(antes);
        bool mesmo = false;
        const std::string atualizado = Atualizado(original, depois, mesmo);
        const std::string reconstruido = Reconstruido(original, depois);
        ASSERT_EQ(atualizado, reconstruido) << "case " << caso << "\nstored: " << original;
        ASSERT_EQ(mesmo, original == reconstruido) << "case " << caso << "\nstored: " << original;
    }
}

// Whatever the stored list holds that a build would not write goes, and a missing list is put
// in its place.
TEST(AtualizarListaTest, DropsWhatAFreshBuildWouldNotWrite)
{
    const Lista lista{1, {A, B}};
    const std::string guardado = Armazenado(lista);
    const std::string secao =
        guardado.substr(guardado.find("<Lista"), guardado.find("<Depois") - guardado.find("<Lista"));
    const std::string intrusos[] = {
        "",                                                                     // no list element
        "<Lista ultimo=\"1\"/>",                                                // no records
        "<Lista ultimo=\"1\" extra=\"x\">" + secao.substr(secao.find('>') + 1), // an extra attribute
        "<Lista ultimo=\"1\">texto" + secao.substr(secao.find('>') + 1),        // text
        "<Lista ultimo=\"1\"><Outro/>" + secao.substr(secao.find('>') + 1),     // another element
        "<Lista ultimo=\"1\"><R Nome=\"ana\" Valor=\"10,5\" Extra=\"1\"><Itens><Item N=\"1\"/><Item "
        "N=\"2\"/></Itens></R>"
        "<R Nome=\"bruno\" Apelido=\"bê\" Valor=\"0\"><Itens/></R></Lista>", // an extra attribute on a record
        "<Lista ultimo=\"1\"><R Nome=\"ana\" Valor=\"10,5\"><Itens><Item N=\"1\"/><Item "
        "N=\"2\"/></Itens><Mais/></R>"
        "<R Nome=\"bruno\" Apelido=\"bê\" Valor=\"0\"><Itens/></R></Lista>", // an extra child on a record
        "<Lista ultimo=\"1\"><R Valor=\"10,5\" Nome=\"ana\"><Itens><Item N=\"1\"/><Item N=\"2\"/></Itens></R>"
        "<R Nome=\"bruno\" Apelido=\"bê\" Valor=\"0\"><Itens/></R></Lista>", // attributes out of order
    };
    ASSERT_NE(secao.find("<R Nome=\"ana\" Valor=\"10,5\"><Itens><Item N=\"1\"/><Item N=\"2\"/></Itens></R>"),
              std::string::npos)
        << secao;
    for (const std::string& intruso : intrusos) {
        const std::string original = Documento(intruso);
        bool mesmo = true;
        EXPECT_EQ(Atualizado(original, lista, mesmo), guardado) << intruso;
        EXPECT_FALSE(mesmo) << intruso;
    }
}

// What reading a record's element gives: a missing "Valor" reads 0, missing items none.
Registro Ler(NoXML elemento)
{
    Registro registro;
    registro.nome = AtributoXML::Texto(elemento, "Nome");
    if (elemento.attribute("Apelido"))
        registro.apelido = AtributoXML::Texto(elemento, "Apelido");
    registro.valor = AtributoXML::Dinheiro(elemento, "Valor").value_or(0);
    for ([[maybe_unused]] NoXML item : elemento.child("Itens").children("Item"))
        ++registro.itens;
    return registro;
}

// Given how a record is read, a record's element in a shorter form that reads as the record stays
// as it is stored; one that reads otherwise is built afresh, and the others are left as they are.
TEST(AtualizarListaTest, ARecordStoredInAShorterFormThatReadsAsItKeepsThatForm)
{
    const std::string curtoB = "<R Nome=\"bruno\" Apelido=\"bê\"/>";
    const std::string curtoA = "<R Nome=\"ana\"/>";
    const Lista lista{1, {A, B}};
    const std::string guardado = Armazenado(lista);
    const std::string registroA =
        guardado.substr(guardado.find("<R Nome=\"ana\""),
                        guardado.find("<R Nome=\"bruno\"") - guardado.find("<R Nome=\"ana\""));
    const struct {
        const char* caso;
        std::string secao;
        std::string esperado;
        bool mesmo;
    } casos[] = {
        {"reads as the record", "<Lista ultimo=\"1\">" + registroA + curtoB + "</Lista>",
         Documento("<Lista ultimo=\"1\">" + registroA + curtoB + "</Lista>"), true},
        {"reads otherwise", "<Lista ultimo=\"1\">" + curtoA + curtoB + "</Lista>",
         Documento("<Lista ultimo=\"1\">" + registroA + curtoB + "</Lista>"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DocumentoXML documento;
        Carregar(documento, Documento(c.secao));
        bool mesmo = !c.mesmo;
        ElementoXML::AtualizarLista(
            documento.document_element(), "Lista", "Antes", "R", lista.registros.size(),
            EscritaSecaoDe(lista),
            [&](std::size_t indice, NoXML elemento) { Escrever(lista.registros[indice], elemento); }, &mesmo,
            [](NoXML guardadoR, NoXML destino) { Escrever(Ler(guardadoR), destino); });
        DocumentoXML esperado;
        Carregar(esperado, c.esperado);
        EXPECT_EQ(Gravado(documento), Gravado(esperado));
        EXPECT_EQ(mesmo, c.mesmo);
    }
}

// Writing fails at a record (while comparing it, or while building it after other records were
// built and the list's attribute was changed): the document is as it was, and the writers
// write again afterwards.
TEST(AtualizarListaTest, AFailureLeavesTheDocumentAsItWas)
{
    const Registro AComOutroValor{"ana", std::nullopt, 99, 2};
    const std::string original = Armazenado({1, {A, B, C}});
    const struct Caso {
        const char* nome;
        Lista depois;
    } casos[] = {
        {"while comparing", {1, {A, B, C}}},
        {"while building", {2, {AComOutroValor, D, C, B}}},
    };
    for (const Caso& caso : casos) {
        DocumentoXML documento;
        Carregar(documento, original);
        ElementoXML::EscritaRegistro escrever = [&](std::size_t indice, NoXML elemento) {
            Escrever(caso.depois.registros[indice], elemento, &B);
        };
        EXPECT_THROW(ElementoXML::AtualizarLista(documento.document_element(), "Lista", "Antes", "R",
                                                 caso.depois.registros.size(), EscritaSecaoDe(caso.depois),
                                                 escrever),
                     std::runtime_error)
            << caso.nome;
        EXPECT_EQ(Gravado(documento), original) << caso.nome;
        EXPECT_EQ(ComparacaoElementoXML::Ativa(), nullptr) << caso.nome;
        AtributoXML::EscreverTexto(documento.document_element(), "depois", QStringLiteral("sim"));
        EXPECT_STREQ(documento.document_element().attribute("depois").value(), "sim") << caso.nome;
    }
}

TEST(ComparacaoElementoXMLTest, ComparesWithoutChangingAnything)
{
    DocumentoXML documento;
    Carregar(documento, "<R Nome=\"ana\" Valor=\"10,5\"><Itens><Item N=\"1\"/><Item N=\"2\"/></Itens></R>");
    const std::string antes = Gravado(documento);
    const NoXML elemento = documento.document_element();
    const struct Caso {
        const char* nome;
        Registro registro;
        bool igual;
    } casos[] = {
        {"same", A, true},
        {"another text", {"anna", std::nullopt, 10.5, 2}, false},
        {"a longer text", {"ana maria", std::nullopt, 10.5, 2}, false},
        {"a shorter text", {"an", std::nullopt, 10.5, 2}, false},
        {"another number", {"ana", std::nullopt, 10.25, 2}, false},
        {"an attribute more", {"ana", QStringLiteral("a"), 10.5, 2}, false},
        {"a child more", {"ana", std::nullopt, 10.5, 3}, false},
        {"a child less", {"ana", std::nullopt, 10.5, 1}, false},
    };
    for (const Caso& caso : casos) {
        ComparacaoElementoXML comparacao(elemento);
        Escrever(caso.registro, elemento);
        EXPECT_EQ(comparacao.Igual(), caso.igual) << caso.nome;
        EXPECT_EQ(Gravado(documento), antes) << caso.nome;
    }
    // Writing into an element outside the one compared is a difference, and changes nothing.
    DocumentoXML outro;
    NoXML fora = outro.append_child("Fora");
    ComparacaoElementoXML comparacao(elemento);
    Escrever(A, elemento);
    AtributoXML::EscreverTexto(fora, "Nome", QStringLiteral("x"));
    EXPECT_FALSE(comparacao.Igual());
    EXPECT_FALSE(fora.first_attribute());
}

} // namespace
