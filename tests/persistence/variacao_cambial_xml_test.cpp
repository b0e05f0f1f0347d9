/*
 * Checks Variacao and transport records on their way from XML to objects and back, through the
 * factories alone and then through the repository that keeps them in a declaration's files. The
 * layouts list attributes in stored order, and the Gerar helpers turn them into elements whose
 * values come from attribute position plus a seed. Factory tests compare the text written back
 * with the original, so a lost or misplaced attribute shows. Repository tests look at both the
 * document in memory and the bytes on disk. Expected numbers follow from layout positions, so
 * inserting or moving an attribute changes them.
 */
#include "persistence/variacao_cambial_xml.h"

#include "persistence/repositorio_vesk_xml.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/layout_xml.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

// ---------------------------------------------------------------------------------------
// Layouts as stored.

Layout Juntar(std::initializer_list<Layout> partes)
{
    // The order of the parts becomes the attribute order of the generated element, so swapping two
    // parts changes both the text and the position-based values the tests expect.
    Layout todos;
    for (const Layout& parte : partes)
        todos.insert(todos.end(), parte.begin(), parte.end());
    return todos;
}

const Layout LayoutIdentidade{{"NumeroItem", 'I'}, {"CPFContribuinte", 'T'}};
// Thirteen attributes placed after the two of LayoutIdentidade, so they hold positions 2 to 14.
// TotalImpostoDevido is at position 9, which with seed 0 gives "10,75".
const Layout LayoutApuracao{
    {"Aquisicao", 'N'},          {"Alienacao", 'N'},          {"TotalRecebidoParcelas", 'N'},
    {"TotalCustoParcelas", 'N'}, {"GanhoCapital1", 'N'},      {"TotalReducao", 'N'},
    {"GanhoCapital2", 'N'},      {"TotalImpostoDevido", 'N'}, {"TotalImpostoPago", 'N'},
    {"GanhoCapital3", 'N'},      {"Reducao7713", 'N'},        {"ReducaoMP252", 'N'},
    {"CompensacaoMP252", 'N'},
};
// Starts at position 15 once joined after identity and apuração. DataUltimaParcela is then at 16,
// which with seed 0 gives the 17th of November that a test expects.
const Layout LayoutReal{
    {"IndUltimaParcela", 'F'},  {"DataUltimaParcela", 'D'}, {"ReducaoAjuste", 'N'},
    {"GanhoCapital4", 'N'},     {"ImpostoAjuste", 'N'},     {"SaldoImpostoAjuste", 'N'},
    {"ImpostoPagoAjuste", 'N'}, {"ReducaoAjusteMP", 'N'},   {"CompensacaoAjusteMP", 'N'},
    {"GanhoCapital5", 'N'},     {"GanhoCapital6", 'N'},     {"IndFichaAjuste", 'F'},
};
// Takes the place LayoutReal has in the other kind: CotacaoVista is at position 15, and seed 7 in
// the mixed item makes it "23,75".
const Layout LayoutEstrangeira{{"CotacaoVista", 'N'}, {"GanhoCapital1Reais", 'N'}};
const Layout LayoutPrazo{
    {"DataRecebimentoParcela", 'D'},  {"NumeroOrdem", 'I'},
    {"RecebidoParcela", 'N'},         {"CustoParcela", 'N'},
    {"GanhoCapital1Parcela", 'N'},    {"ReducaoParcela", 'N'},
    {"GanhoCapital2Parcela", 'N'},    {"ImpostoDevidoParcela", 'N'},
    {"ImpostoPagoParcela", 'N'},      {"ReducaoParcelaMP252", 'N'},
    {"CompensacaoParcelaMP252", 'N'}, {"GanhoCapital3Parcela", 'N'},
};
// Built from LayoutPrazo while the program starts, so it must stay below it: objects in one source
// file are initialised in the order they are defined, and placed higher this would copy a layout
// not yet filled. CotacaoDolar lands at position 12.
const Layout LayoutPrazoEstrangeira =
    Juntar({LayoutPrazo, {{"CotacaoDolar", 'N'}, {"GanhoCapital1Real", 'N'}, {"TotalReducaoParcela", 'N'}}});
const Layout LayoutIdentificacao{
    {"NomeAdquirente", 'T'}, {"NumeroAdquirente", 'T'},   {"DescricaoBem", 'T'},
    {"EnderecoBem", 'T'},    {"DescricaoOperacao", 'T'},  {"DataAquisicao", 'D'},
    {"DataAlienacao", 'D'},  {"IndicadorPrestacao", 'F'},
};
const Layout LayoutICM{{"Data", 'D'}, {"Imposto1", 'N'}, {"Imposto2", 'N'}, {"ImpostoConsolidado", 'N'}};
const Layout LayoutCustoAlienacao{
    {"NumeroItem", 'I'},    {"NomeAdquirente", 'T'}, {"Adquirente", 'T'},
    {"DataAlienacao", 'D'}, {"Alienacao", 'N'},      {"QuantidadeAlienada", 'N'},
    {"Custo", 'N'},         {"CustoTotal", 'N'},     {"GanhoCapital", 'N'},
};
const Layout LayoutEspecie{{"NomePais", 'T'}, {"NomeMoeda", 'T'}, {"GanhoCapital", 'N'}, {"Imposto", 'N'}};
// CPFContribuinte comes last here, not second as in the Variacao kinds. The transport update test
// spells out this same order for the saved element.
const Layout LayoutTransporteVC{{"IsentoBens", 'N'},     {"ImpostoBens", 'N'},      {"ExclusivoBens", 'N'},
                                {"ImpostoEspecie", 'N'}, {"ExclusivoEspecie", 'N'}, {"CPFContribuinte", 'T'}};

// A distinct, non-initial value for every attribute, so that a field the reader skips or the
// writer misplaces changes the text written back.
std::string ValorVC(char tipo, int i)
{
    // Numbers use i + 1 so that position 0 does not give 0, which is also what an unreadable
    // number reads as. Flags are "true" because an untouched flag is written as "false".
    switch (tipo) {
    case 'N':
        return std::to_string(i + 1) + ",75";
    case 'I':
        return std::to_string(i + 1);
    case 'F':
        return "true";
    case 'D':
        // The day wraps within 1 to 28, so each i gives a date that exists in November. The zero
        // is added while the day has one digit: i = 8 gives "09", i = 9 gives "10", i = 28 gives
        // "01".
        return (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) + "/11/2006";
    default:
        return "variação " + std::to_string(i);
    }
}

NoXML GerarVC(NoXML pai, const char* nome, const Layout& layout, int semente = 0)
{
    // The seed shifts the position passed to ValorVC: the first attribute gets i = semente, the
    // next semente + 1. Different seeds keep sibling elements from carrying the same values.
    return GerarElemento(pai, nome, layout, ValorVC, semente);
}

void GerarPrazos(NoXML pai, const char* colecao, const Layout& layout)
{
    NoXML elemento = pai.append_child(colecao);
    // Seeds 1 and 2 make the two children differ, so reading one in place of the other is noticed:
    // NumeroOrdem, at position 1, is 3 in the first and 4 in the second.
    GerarVC(elemento, "PRAZOVC", layout, 1);
    GerarVC(elemento, "PRAZOVC", layout, 2);
}

// The element name is a parameter because the same shape serves as a whole "Variacao" and as the
// "ApuracaoReal" part inside a mixed one.
NoXML GerarApuracaoReal(NoXML pai, const char* nome, int semente)
{
    NoXML elemento = GerarVC(pai, nome, Juntar({LayoutIdentidade, LayoutApuracao, LayoutReal}), semente);
    GerarPrazos(elemento, "ColecaoPrazoVCReal", LayoutPrazo);
    return elemento;
}

NoXML GerarApuracaoEstrangeira(NoXML pai, const char* nome, int semente)
{
    NoXML elemento =
        GerarVC(pai, nome, Juntar({LayoutIdentidade, LayoutApuracao, LayoutEstrangeira}), semente);
    // The foreign kind has its own collection name and the longer layout, while its children keep
    // the name PRAZOVC. The child's name therefore does not tell the two sorts apart.
    GerarPrazos(elemento, "ColecaoPrazoVCE", LayoutPrazoEstrangeira);
    return elemento;
}

// One "Variacao" of each kind as the Parts lay it out, children included.
NoXML GerarVariacao(NoXML pai, int tipo, int semente = 0)
{
    // The order in which children are appended is part of what is tested, since the comparison is
    // on the whole text. IdentificacaoVC follows the collection in the real and foreign kinds, but
    // precedes both parts in the mixed one.
    switch (tipo) {
    case tvcReais: {
        NoXML item = GerarApuracaoReal(pai, "Variacao", semente);
        GerarVC(item, "IdentificacaoVC", LayoutIdentificacao, 3);
        return item;
    }
    case tvcMEstrangeira: {
        NoXML item = GerarApuracaoEstrangeira(pai, "Variacao", semente);
        GerarVC(item, "IdentificacaoVC", LayoutIdentificacao, 4);
        return item;
    }
    // The mixed element itself carries just the identity attributes. The amounts sit in its two
    // parts, each with identity attributes of its own: seed 6 gives ApuracaoReal a NumeroItem of
    // 7, whatever the outer item's number is.
    case tvcMista: {
        NoXML item = GerarVC(pai, "Variacao", LayoutIdentidade, semente);
        GerarVC(item, "IdentificacaoVC", LayoutIdentificacao, 5);
        GerarApuracaoReal(item, "ApuracaoReal", 6);
        GerarApuracaoEstrangeira(item, "ApuracaoEstrangeira", 7);
        NoXML icm = item.append_child("ColecaoICM");
        GerarVC(icm, "ICMVC", LayoutICM, 8);
        GerarVC(icm, "ICMVC", LayoutICM, 9);
        return item;
    }
    // Any kind other than the three above becomes the cash shape, which has no IdentificacaoVC and
    // keeps its children in ColecaoCAE.
    default: {
        NoXML item = GerarVC(pai, "Variacao", Juntar({LayoutIdentidade, LayoutEspecie}), semente);
        GerarVC(item.append_child("ColecaoCAE"), "CustoAlienacao", LayoutCustoAlienacao, 10);
        return item;
    }
    }
}

std::string Reescrito(NoXML original, int tipo)
{
    // The object is written into a separate document, so nothing of the original element can leak
    // into the result. The caller creates and names the element; the factory fills in its
    // attributes and children.
    DocumentoXML destino;
    const auto item = FabricaVariacaoCambial::CriarObjeto(original, tipo);
    NoXML elemento = destino.append_child("Variacao");
    FabricaVariacaoCambial::CriarElemento(*item, elemento);
    return Texto(elemento);
}

// ---------------------------------------------------------------------------------------
// Factories

TEST(FabricasVariacaoCambial, EveryKindRoundTripsEveryAttributeAndChildInItsStoredOrder)
{
    DocumentoXML documento;
    NoXML raiz = documento.append_child("VariacaoCambial");
    for (int tipo : {tvcReais, tvcMEstrangeira, tvcMista, tvcEspecie}) {
        // The generated elements are complete, which matters because the reader adds missing parts
        // to the element it reads and would otherwise alter the original being compared.
        const NoXML original = GerarVariacao(raiz, tipo);
        EXPECT_EQ(Reescrito(original, tipo), Texto(original)) << "kind " << tipo;
    }
    const NoXML transporte = GerarVC(raiz, "ItemTransporte", LayoutTransporteVC);
    DocumentoXML destino;
    NoXML escrito = destino.append_child("ItemTransporte");
    FabricaTransportesVariacaoCambial::CriarElemento(
        *FabricaTransportesVariacaoCambial::CriarObjeto(transporte), escrito);
    EXPECT_EQ(Texto(escrito), Texto(transporte));
}

TEST(FabricasVariacaoCambial, ReadsEachKindIntoItsClassAndFields)
{
    DocumentoXML documento;
    NoXML raiz = documento.append_child("VariacaoCambial");
    const auto reais = FabricaVariacaoCambial::CriarObjeto(GerarVariacao(raiz, tvcReais), tvcReais);
    const auto* real = dynamic_cast<const VariacaoCambialReais*>(reais.get());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->GetCPFContribuinte(), QStringLiteral("variação 1"));
    EXPECT_DOUBLE_EQ(real->GetTotalImpostoDevido(), 10.75);
    // Position 16 (2 identity, 13 apuração, then the second of LayoutReal) gives day 16 % 28 + 1 =
    // 17.
    EXPECT_EQ(real->GetDataUltimaParcela(), QDate(2006, 11, 17));
    ASSERT_EQ(real->GetColecaoPrazoVCReal()->Quantidade(), 2);
    EXPECT_EQ(real->GetColecaoPrazoVCReal()->Ultimo()->GetNumeroOrdem(), 4);
    EXPECT_EQ(real->GetIdentificacaoVC()->GetNomeAdquirente(), QStringLiteral("variação 3"));

    const auto mista = FabricaVariacaoCambial::CriarObjeto(GerarVariacao(raiz, tvcMista), tvcMista);
    const auto* misto = dynamic_cast<const VariacaoCambialMista*>(mista.get());
    ASSERT_NE(misto, nullptr);
    EXPECT_DOUBLE_EQ(misto->GetApuracaoEstrangeira()->GetCotacaoVista(), 23.75);
    // The first child has seed 1 and CotacaoDolar is at position 12, so i = 13 and the text is
    // "14,75".
    EXPECT_DOUBLE_EQ(misto->GetApuracaoEstrangeira()->GetColecaoPrazoVCE()->Primeiro()->GetCotacaoDolar(),
                     14.75);
    EXPECT_EQ(misto->GetColecaoICM()->Quantidade(), 2);

    // The element has the cash shape but the kind passed is 7, a value outside the four, to
    // exercise the fallback of the factory.
    const auto especie = FabricaVariacaoCambial::CriarObjeto(GerarVariacao(raiz, tvcEspecie), 7);
    ASSERT_NE(dynamic_cast<const Especie*>(especie.get()), nullptr) << "any other kind reads as cash";
    EXPECT_EQ(dynamic_cast<const Especie*>(especie.get())->GetColecaoCAE()->Quantidade(), 1);
}

TEST(FabricasVariacaoCambial, DamagedOrMissingValuesKeepInitialValuesAndMissingPartsAreAddedEmpty)
{
    DocumentoXML documento;
    // Holds one element with another name, one Variacao with an unreadable and a readable number,
    // and one with no attributes. The bare one still counts as an item, which is why two are
    // expected.
    ASSERT_TRUE(documento.load_string(
        R"(<ESTRANGEIRAS><Outro NumeroItem="9"/><Variacao NumeroItem="2" Aquisicao="x" Alienacao="5,5"/>
           <Variacao/></ESTRANGEIRAS>)"));
    NoXML grupo = documento.document_element();
    const auto itens = FabricaColecaoVariacaoCambial::CriarLista(grupo, tvcMEstrangeira);
    ASSERT_EQ(itens.size(), 2u) << "only Variacao children";
    const auto& item = dynamic_cast<const VariacaoCambialMEstrangeira&>(*itens[0]);
    EXPECT_EQ(item.GetNumeroItem(), 2);
    EXPECT_EQ(item.GetAquisicao(), 0);
    EXPECT_DOUBLE_EQ(item.GetAlienacao(), 5.5);
    EXPECT_EQ(item.GetColecaoPrazoVCE()->Quantidade(), 0);
    EXPECT_TRUE(grupo.child("Variacao").child("ColecaoPrazoVCE"))
        << "the missing collection is added in memory";
    EXPECT_EQ(item.GetIdentificacaoVC()->GetDataAquisicao(), DataNula);

    // Loading replaces the tree of the document, so node handles taken from it earlier, such as
    // grupo, must not be used from here on.
    ASSERT_TRUE(documento.load_string(
        R"(<PRAZOVC NumeroOrdem="um" RecebidoParcela="3" DataRecebimentoParcela="aa" CotacaoDolar="2"/>)"));
    // The second argument chooses the class, not the attributes: CotacaoDolar is present, yet
    // false yields an object that is not a PrazoVCEstrangeira.
    const auto prazo = FabricaPrazoVC::CriarObjeto(documento.document_element(), false);
    EXPECT_EQ(prazo->GetNumeroOrdem(), 0);
    EXPECT_EQ(prazo->GetRecebidoParcela(), 3);
    EXPECT_EQ(prazo->GetDataRecebimentoParcela(), DataNula);
    EXPECT_EQ(dynamic_cast<const PrazoVCEstrangeira*>(prazo.get()), nullptr);

    // The flag is case-sensitive: "True" does not read as set, unlike the lowercase "true" that
    // the writer produces.
    ASSERT_TRUE(documento.load_string(R"(<IdentificacaoVC IndicadorPrestacao="True"/>)"));
    EXPECT_FALSE(FabricaIdentificacaoVC::CriarObjeto(documento.document_element())->GetIndicadorPrestacao());
}

TEST(FabricasVariacaoCambial, UnsetDatesAndPartsLeaveNoValue)
{
    VariacaoCambialReais item;
    // Sets the flag but leaves its date unset, to show that the two are written independently: the
    // flag appears as "true" while the date attribute is left out rather than written empty.
    item.SetIndUltimaParcela(true);
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Variacao");
    FabricaVariacaoCambial::CriarElemento(item, elemento);
    EXPECT_FALSE(elemento.attribute("DataUltimaParcela"));
    EXPECT_STREQ(elemento.attribute("IndUltimaParcela").value(), "true");
    EXPECT_STREQ(elemento.attribute("IndFichaAjuste").value(), "false");
    // A part that was never set still gets its element, but with no attributes, not even a "false"
    // for its flag.
    EXPECT_EQ(Texto(elemento.child("IdentificacaoVC")), "<IdentificacaoVC/>");
    const auto lido = FabricaVariacaoCambial::CriarObjeto(elemento, tvcReais);
    EXPECT_EQ(dynamic_cast<const ApuracaoVCReal&>(*lido).GetDataUltimaParcela(), DataNula);
}

TEST(FabricasVariacaoCambial, SummedTransportsAddEveryChildsReadableValues)
{
    DocumentoXML documento;
    // The parent's own 99 must stay out of the sum, which takes the children alone: 10,5 + 2,25
    // and nothing for the empty text gives 12.75. IsentoBens is 1, because it is missing in the
    // second child and unreadable in the third.
    ASSERT_TRUE(documento.load_string(
        R"(<TransportesVC ImpostoBens="99"><ItemTransporte ImpostoBens="10,5" IsentoBens="1"/>
           <ItemTransporte ImpostoBens="2,25"/><ItemTransporte ImpostoBens="" IsentoBens="x"/></TransportesVC>)"));
    const auto soma = FabricaTransportesVariacaoCambial::SomarItens(documento.document_element());
    EXPECT_DOUBLE_EQ(soma.GetImpostoBens(), 12.75);
    EXPECT_DOUBLE_EQ(soma.GetIsentoBens(), 1);
    EXPECT_TRUE(soma.GetCPFContribuinte().isEmpty());
}

// ---------------------------------------------------------------------------------------
// Repository, over the real central repository in a temporary data folder

class RepositorioVariacaoCambialTest : public DocumentoCompanheiroTest<RepositorioVariacaoCambialXML>
{
  protected:
    // Reads the bytes on disk, whereas RaizDocumento gives the document in memory. Comparing the
    // two views is how the tests tell a change that is only held from one already written.
    QByteArray ArquivoVC(const QString& declaracao = QStringLiteral("1")) const
    {
        return Ler(Vc(declaracao));
    }
    // Asks the central repository at each call instead of keeping the node, so a test sees the
    // document that is current at that moment.
    NoXML RaizDocumento() { return central->ObterDocumentoVariacaoCambial().document_element(); }

    static Especie Moeda(const QString& cpf, int numero)
    {
        Especie especie;
        especie.SetCPFContribuinte(cpf);
        especie.SetNumeroItem(numero);
        return especie;
    }
    static TransportesVariacaoCambial Linha(const QString& cpf, double imposto)
    {
        TransportesVariacaoCambial linha;
        linha.SetCPFContribuinte(cpf);
        linha.SetImpostoBens(imposto);
        return linha;
    }
    std::vector<int> Numeros(TipoVariacaoCambial tipo)
    {
        // Recuperar takes the declaration to read as well as the kind, and the numbers come back
        // in iterator order, so callers compare order as well as content.
        const auto iterador = repositorio->Recuperar(id, tipo);
        std::vector<int> numeros;
        for (int i = 0; i < iterador->Quantidade(); ++i)
            numeros.push_back(iterador->Obter(i)->GetNumeroItem());
        return numeros;
    }
};

TEST_F(RepositorioVariacaoCambialTest, ItemsOfEveryKindSurviveASaveAndAReopen)
{
    DocumentoXML origem;
    NoXML raiz = origem.append_child("VariacaoCambial");
    std::vector<NoXML> originais;
    for (TipoVariacaoCambial tipo : {tvcReais, tvcMEstrangeira, tvcMista, tvcEspecie}) {
        // The kind doubles as the seed, so each item has different values and a NumeroItem of kind
        // + 1.
        originais.push_back(GerarVariacao(raiz, tipo, tipo));
        repositorio->Incluir(id, tipo, *FabricaVariacaoCambial::CriarObjeto(originais.back(), tipo));
    }
    // Reading the transports before saving must leave no trace: the list of children checked below
    // has the four groups and no TransportesVC.
    repositorio->RecuperarTransportes(id);
    repositorio->Salvar(id);

    const auto arquivo = Documento(Vc(QStringLiteral("1")));
    NoXML vc = arquivo->document_element();
    EXPECT_EQ(Filhos(vc), (std::vector<std::string>{"REAIS", "ESTRANGEIRAS", "MISTAS", "ESPECIES"}));
    const char* grupos[] = {"REAIS", "ESTRANGEIRAS", "MISTAS", "ESPECIES"};
    // The index serves as kind, as group name and as position in originais, so the three must keep
    // the same order.
    for (int tipo = 0; tipo < 4; ++tipo)
        EXPECT_EQ(Texto(vc.child(grupos[tipo]).child("Variacao")),
                  Texto(originais[static_cast<std::size_t>(tipo)]))
            << grupos[tipo];

    // From here the items can only come from the file. The mixed one was made with seed 2, hence
    // the search for number 3.
    Reabrir();
    const auto mistas = repositorio->Recuperar(id, tvcMista);
    ASSERT_EQ(mistas->Quantidade(), 1);
    EXPECT_NE(dynamic_cast<VariacaoCambialMista*>(mistas->ObterPorNumeroItem(3)), nullptr);
}

// A read leaves the document as its file holds it: a missing group reads empty and is not added.
// What is written goes where it belongs and reaches the file at the next write.
TEST_F(RepositorioVariacaoCambialTest, MissingElementsAreNotAddedByAReadAndGoWhereTheyBelongWhenWritten)
{
    const QByteArray antes = ArquivoVC();
    EXPECT_FALSE(repositorio->ExisteVariacaoCambial(id));
    EXPECT_TRUE(Filhos(RaizDocumento()).empty());
    EXPECT_EQ(ArquivoVC(), antes);

    repositorio->IncluirTransportes(id, Linha(QStringLiteral("1"), 1));
    EXPECT_EQ(Filhos(RaizDocumento()).back(), "TransportesVC") << "an inclusion appends it";

    // Empties the document, so that the reads that follow start again from missing groups and can
    // be shown to add none.
    repositorio->ExcluirRepositorio(id);
    repositorio->Recuperar(id, tvcReais);
    repositorio->RecuperarTransportes(id);
    repositorio->RecuperarItensTransporte(id);
    EXPECT_TRUE(Filhos(RaizDocumento()).empty());
    // Only the group and the transports written to appear in the file; the other three kinds stay
    // absent rather than being saved as empty elements.
    repositorio->Incluir(id, tvcReais, VariacaoCambialReais());
    repositorio->IncluirTransportes(id, Linha(QStringLiteral("1"), 1));
    repositorio->Salvar(id);
    EXPECT_EQ(Filhos(Documento(Vc(QStringLiteral("1")))->document_element()),
              (std::vector<std::string>{"REAIS", "TransportesVC"}));
}

TEST_F(RepositorioVariacaoCambialTest, UpdatedTransportsAreKeptAndReadBackAfterAReopen)
{
    repositorio->IncluirTransportes(id, Linha(QStringLiteral("11111111100"), 10.5));
    repositorio->IncluirTransportes(id, Linha(QStringLiteral("22222222200"), 2.25));
    EXPECT_DOUBLE_EQ(repositorio->RecuperarTransportes(id).GetImpostoBens(), 12.75);

    // The new totals replace the sum of the two lines instead of adding to it: after the reopen
    // the value is 40, not 52.75, and a single item is read back.
    TransportesVariacaoCambial totais = Linha(QString(), 40);
    totais.SetExclusivoEspecie(1.5);
    repositorio->AtualizarTransportes(id, totais);
    // The file is read with no call to Salvar, so the update itself must have written it.
    // CPFContribuinte is among the attributes although the totals carry an empty one.
    const auto arquivo = Documento(Vc(QStringLiteral("1")));
    EXPECT_EQ(Atributos(arquivo->document_element().child("TransportesVC")),
              (std::vector<std::string>{"IsentoBens", "ImpostoBens", "ExclusivoBens", "ImpostoEspecie",
                                        "ExclusivoEspecie", "CPFContribuinte"}));

    Reabrir();
    const auto lidos = repositorio->RecuperarTransportes(id);
    EXPECT_DOUBLE_EQ(lidos.GetImpostoBens(), 40);
    EXPECT_DOUBLE_EQ(lidos.GetExclusivoEspecie(), 1.5);
    EXPECT_EQ(repositorio->RecuperarItensTransporte(id).size(), 1u);
}

TEST_F(RepositorioVariacaoCambialTest, RemovingAPersonKeepsEveryoneElseAndWritesTheFile)
{
    // Items 1 and 3 share their first eight characters and differ in the last two, item 2 belongs
    // to someone else and item 4 has an empty CPFContribuinte. Together they show what the key
    // matches.
    repositorio->Incluir(id, tvcEspecie, Moeda(QStringLiteral("11111111100"), 1));
    repositorio->Incluir(id, tvcEspecie, Moeda(QStringLiteral("22222222200"), 2));
    repositorio->Incluir(id, tvcEspecie, Moeda(QStringLiteral("11111111199"), 3));
    repositorio->Incluir(id, tvcEspecie, Moeda(QString(), 4));
    VariacaoCambialReais reais;
    reais.SetCPFContribuinte(QStringLiteral("11111111100"));
    repositorio->Incluir(id, tvcReais, reais);
    repositorio->IncluirTransportes(id, Linha(QStringLiteral("11111111100"), 10));
    repositorio->IncluirTransportes(id, Linha(QStringLiteral("22222222200"), 5));

    EXPECT_TRUE(repositorio->ExisteVariacaoCambialCPF(id, QStringLiteral("11111111")));
    // Neither call may remove anything. An empty key must not match item 4, nor act as a prefix of
    // them all, and the full eleven characters are not a valid key.
    repositorio->ExcluirItensDoCPF(id, QString());
    repositorio->ExcluirItensDoCPF(id, QStringLiteral("11111111100"));
    EXPECT_EQ(Numeros(tvcEspecie), (std::vector<int>{1, 2, 3, 4})) << "only the exact 8-character key";

    // Eight characters match both 11111111100 and 11111111199, so items 1 and 3 go. The same call
    // reaches the other kinds and the transports, where the 10 is removed and the 5 stays.
    repositorio->ExcluirItensDoCPF(id, QStringLiteral("11111111"));
    EXPECT_EQ(Numeros(tvcEspecie), (std::vector<int>{2, 4}));
    EXPECT_TRUE(Numeros(tvcReais).empty());
    EXPECT_TRUE(RaizDocumento().child("REAIS")) << "an emptied group stays";
    EXPECT_DOUBLE_EQ(repositorio->RecuperarTransportes(id).GetImpostoBens(), 5);
    EXPECT_FALSE(repositorio->ExisteVariacaoCambialCPF(id, QStringLiteral("11111111")));
    EXPECT_EQ(ArquivoVC().indexOf("11111111"), -1) << "the file was written";
    EXPECT_NE(ArquivoVC().indexOf("22222222200"), -1);
}

TEST_F(RepositorioVariacaoCambialTest, OperationsOnADeclarationThatIsNotOpenRaiseTheirMessages)
{
    // Pairs a call with the exact message it must raise. ExcluirItensDoCPF shares the text of
    // ExcluirRepositorio, so the message alone does not tell which of the two failed.
    struct Caso {
        std::function<void()> operacao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[&] { repositorio->Salvar(outra); },
         "Repositório XML - Salvar Variação Cambial antes de Recuperar Variação Cambial"},
        {[&] { repositorio->AtualizarTransportes(outra, {}); },
         "Repositório XML - Atualizar Transportes Variação Cambial antes de Recuperar Transportes Variação "
         "Cambial"},
        {[&] { repositorio->ExcluirRepositorio(outra); },
         "Repositório XML - Excluir Repositório Variação Cambial antes de Recuperar Repositório Variação "
         "Cambial"},
        {[&] { repositorio->ExcluirItensDoCPF(outra, QStringLiteral("11111111")); },
         "Repositório XML - Excluir Repositório Variação Cambial antes de Recuperar Repositório Variação "
         "Cambial"},
    };
    // Opens the first declaration, so that the calls on the other one fail because a different
    // declaration is open, and so that there is an item whose saving can be checked at the end.
    repositorio->Incluir(id, tvcEspecie, Moeda(QStringLiteral("11111111100"), 1));
    const QByteArray antes = ArquivoVC(QStringLiteral("2"));
    for (const Caso& caso : casos)
        EXPECT_EQ(MensagemDe(caso.operacao), QString::fromUtf8(caso.mensagem));
    // A refused operation must neither touch the file of the declaration it names nor close the
    // one that is open.
    EXPECT_EQ(ArquivoVC(QStringLiteral("2")), antes);
    EXPECT_TRUE(central->EhDeclaracaoAberta(id));

    // An inclusion opens the declaration it names.
    repositorio->Incluir(outra, tvcEspecie, Moeda(QStringLiteral("33333333300"), 5));
    EXPECT_TRUE(central->EhDeclaracaoAberta(outra));
    EXPECT_NE(ArquivoVC().indexOf("11111111100"), -1) << "the declaration left was written";
}

TEST_F(RepositorioVariacaoCambialTest, ADamagedDocumentGivesTheLoadersMessageAndLeavesTheFilesUntouched)
{
    // REAIS is never closed, so the text is not well-formed XML and loading it fails.
    const QByteArray danificado("<VariacaoCambial><REAIS></VariacaoCambial>");
    Gravar(Vc(QStringLiteral("2")), danificado);
    // The declaration's other file is kept for comparison too, since a failed opening must leave
    // both as they were.
    const QByteArray gc = Ler(Gc(QStringLiteral("2")));

    const QString mensagem = MensagemDe([&] { repositorio->Recuperar(outra, tvcReais); });
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral(
        "Repositório XML - Erro Fatal, arquivo de Variação Cambial está corrompido. Linha : ")))
        << mensagem.toStdString();
    // The writing operations have to open the document first, so they must fail as the read does.
    // If one started from an empty document instead, it would overwrite the damaged file and lose
    // its content.
    EXPECT_FALSE(MensagemDe([&] { repositorio->Incluir(outra, tvcEspecie, Especie()); }).isEmpty());
    EXPECT_FALSE(MensagemDe([&] { repositorio->IncluirTransportes(outra, {}); }).isEmpty());
    EXPECT_FALSE(MensagemDe([&] { repositorio->ExcluirItensDoCPF(outra, QStringLiteral("1")); }).isEmpty());
    EXPECT_EQ(Ler(Vc(QStringLiteral("2"))), danificado);
    EXPECT_EQ(Ler(Gc(QStringLiteral("2"))), gc);
}

TEST_F(RepositorioVariacaoCambialTest, TheControllerForwardsToTheRegistryAndItsRepository)
{
    // Uses a repository of its own over the same central one, so the declaration and files are
    // those the fixture helpers read. The controller takes ownership of the registry, which shares
    // the repository.
    ControladorVariacaoCambial controlador(
        std::make_unique<CadastroVariacaoCambial>(std::make_shared<RepositorioVariacaoCambialXML>(central)));
    controlador.IncluirMista(id, VariacaoCambialMista());
    controlador.IncluirTransportes(id, Linha(QStringLiteral("44444444400"), 3));
    controlador.Salvar(id);
    EXPECT_TRUE(controlador.ExisteVariacaoCambial(id));
    EXPECT_EQ(controlador.RecuperarMistas(id)->Quantidade(), 1);
    // Nothing was included as real, so an empty result here shows that the mixed item went to its
    // own kind.
    EXPECT_EQ(controlador.RecuperarReais(id)->Quantidade(), 0);
    EXPECT_DOUBLE_EQ(controlador.RecuperarTransportes(id).GetImpostoBens(), 3);
    EXPECT_NE(ArquivoVC().indexOf("44444444400"), -1);
}

} // namespace
