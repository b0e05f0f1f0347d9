/*
 * Tests that check how capital gains records travel between objects and XML, and how the
 * repository keeps them in memory and on disk. The first half feeds the factories with elements
 * generated from attribute layouts and compares the text written back, so both the values and the
 * attribute order count. The second half runs the repository over a central repository holding the
 * open documents, where an inclusion or deletion changes the state in memory and the file changes
 * only at a save, a reopen or the repository's release. Most checks therefore compare the open
 * document, the cached lists and the file separately. Declaration `id` is stored as file "1" and
 * `outra` as file "2".
 */
#include "persistence/ganho_capital_xml.h"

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

const Layout LayoutImovel{
    {"CustoPermuta", 'N'},
    {"FatorReducao60", 'N'},
    {"ValorReducao60", 'N'},
    {"ValorResultadoAposReduc60", 'N'},
    {"FatorReducao35", 'N'},
    {"ValorReducao35", 'N'},
    {"ValorResultadoAposReduc35", 'N'},
    {"ValorAplicado", 'N'},
    {"PercentualAplicado", 'N'},
    {"ValorGanhoAposValorAplicado", 'N'},
    {"ValorImpostoDevidoAposReAplicado", 'N'},
    {"TotalReducaoDiferida", 'N'},
    {"EnderecoLogradouro", 'T'},
    {"EnderecoNumero", 'T'},
    {"EnderecoComplemento", 'T'},
    {"EnderecoBairro", 'T'},
    {"EnderecoCEP", 'T'},
    {"EnderecoMunicipio", 'T'},
    {"EnderecoUF", 'T'},
    {"IndRedAmpliacaoReforma", 'F'},
    {"IndRedAquisParcelada", 'F'},
    {"IndPropriedadeOutroImov", 'F'},
    {"IndOutraAlienacao", 'F'},
    {"IndUnicoImovel", 'F'},
    {"IndFichaReducao", 'F'},
    {"IndReducaoUnica", 'F'},
    {"Resultado3", 'N'},
    {"DataAquisicao", 'D'},
    {"DescricaoOperacao", 'T'},
    {"CPFContribuinte", 'T'},
    {"CGCCPFAdquirente", 'T'},
    {"NomeAdquirente", 'T'},
    {"IndFichaIdentif", 'F'},
    {"IndFichaCalculo", 'F'},
    {"IndFichaPrazo", 'F'},
    {"IndFichaApuracao", 'F'},
    {"IndConjuntoBensBaixoVlr", 'F'},
    {"IndAlienacaoPrazo", 'F'},
    {"IndReforma", 'T'},
    {"IndMP252", 'T'},
    {"IndBemIsentoPeqValor", 'F'},
    {"DataAlienacao", 'D'},
    {"Alienacao", 'N'},
    {"Custo", 'N'},
    {"Resultado1", 'N'},
    {"GanhoCapital", 'N'},
    {"ImpostoDevido", 'N'},
    {"Isento", 'N'},
    {"Exclusivo", 'N'},
    {"ImpostoPago", 'N'},
    {"TotalRecebidoPrazo", 'N'},
    {"DescricaoBem", 'T'},
    {"NumeroItem", 'I'},
    {"Resultado2", 'N'},
};

// The columns shared with LayoutImovel, in the same relative order, without IndReforma and
// IndMP252 in the middle. There is no ImpostoRendaFonte here, which is why the encoding test
// expects that value to be left out for this kind.
const Layout LayoutMovel{
    {"DataAquisicao", 'D'},
    {"DescricaoOperacao", 'T'},
    {"CPFContribuinte", 'T'},
    {"CGCCPFAdquirente", 'T'},
    {"NomeAdquirente", 'T'},
    {"IndFichaIdentif", 'F'},
    {"IndFichaCalculo", 'F'},
    {"IndFichaPrazo", 'F'},
    {"IndFichaApuracao", 'F'},
    {"IndConjuntoBensBaixoVlr", 'F'},
    {"IndAlienacaoPrazo", 'F'},
    {"IndBemIsentoPeqValor", 'F'},
    {"DataAlienacao", 'D'},
    {"Alienacao", 'N'},
    {"Custo", 'N'},
    {"Resultado1", 'N'},
    {"GanhoCapital", 'N'},
    {"ImpostoDevido", 'N'},
    {"Isento", 'N'},
    {"Exclusivo", 'N'},
    {"ImpostoPago", 'N'},
    {"TotalRecebidoPrazo", 'N'},
    {"DescricaoBem", 'T'},
    {"NumeroItem", 'I'},
    {"Resultado2", 'N'},
};

// Unlike the two asset layouts, this one has no DataAquisicao or DescricaoOperacao: acquisition
// dates sit on the PAC lines instead. ImpostoRendaFonte and ImpostoAposComp come between
// ImpostoDevido and Isento, and the round trip fails if the writer puts them elsewhere.
const Layout LayoutParticipacao{
    {"CNPJSociedade", 'T'},
    {"NomeSociedade", 'T'},
    {"CidadeSociedade", 'T'},
    {"SiglaUF", 'T'},
    {"IndFichaCusto", 'F'},
    {"Especie", 'T'},
    {"CPFContribuinte", 'T'},
    {"CGCCPFAdquirente", 'T'},
    {"NomeAdquirente", 'T'},
    {"IndFichaIdentif", 'F'},
    {"IndFichaCalculo", 'F'},
    {"IndFichaPrazo", 'F'},
    {"IndFichaApuracao", 'F'},
    {"IndConjuntoBensBaixoVlr", 'F'},
    {"IndAlienacaoPrazo", 'F'},
    {"IndBemIsentoPeqValor", 'F'},
    {"DataAlienacao", 'D'},
    {"Alienacao", 'N'},
    {"Custo", 'N'},
    {"Resultado1", 'N'},
    {"GanhoCapital", 'N'},
    {"ImpostoDevido", 'N'},
    {"ImpostoRendaFonte", 'N'},
    {"ImpostoAposComp", 'N'},
    {"Isento", 'N'},
    {"Exclusivo", 'N'},
    {"ImpostoPago", 'N'},
    {"TotalRecebidoPrazo", 'N'},
    {"DescricaoBem", 'T'},
    {"NumeroItem", 'I'},
    {"Resultado2", 'N'},
};

// MesRecebimento must stay first, since its position decides the generated value that the month
// loops below replace.
const Layout LayoutCPGC{
    {"MesRecebimento", 'I'}, {"Recebido", 'N'},          {"PercentDiferimento", 'N'}, {"GanhoCapital", 'N'},
    {"ImpostoDevido", 'N'},  {"ImpostoRendaFonte", 'N'}, {"ImpostoAposComp", 'N'},    {"ImpostoPago", 'N'},
    {"Aplicado", 'N'},       {"PercentAplica", 'N'},     {"GanhoAposAplica", 'N'},    {"ImpDevAplica", 'N'},
};
// Year and month are text here, not integers, so the generated value for Ano is a phrase such as
// "texto ção 2" and must survive unparsed.
const Layout LayoutReforma{{"Ano", 'T'},
                           {"Mes", 'T'},
                           {"Parcela", 'N'},
                           {"CoeficienteCusto", 'N'},
                           {"PercentualReducaoParcela", 'N'},
                           {"PercentualReducaoFinal", 'N'}};
// The order differs from LayoutReforma although several names repeat: Ano comes third here. The
// position also feeds the expected values, as with Reducao at index 1.
const Layout LayoutReducao{{"PercentualReducao", 'N'}, {"Reducao", 'N'},          {"Ano", 'T'},
                           {"Parcela", 'N'},           {"CoeficienteCusto", 'N'}, {"PassivelReducao", 'N'}};
// Quantities are decimals in this layout, whereas QuantidadeAlienada in LayoutCAPS is an integer.
const Layout LayoutPAC{
    {"NumeroItem", 'I'},
    {"CodigoEspecie", 'I'},
    {"DataAquisicao", 'D'},
    {"CodigoHistorico", 'I'},
    {"QuantidadeEntrada", 'N'},
    {"CustoEntrada", 'N'},
    {"CoeficienteCusto", 'N'},
    {"CustoAtualizado", 'N'},
    {"QuantidadeSaida", 'N'},
    {"CustoSaida", 'N'},
    {"QuantidadeSaldo", 'N'},
    {"Saldo", 'N'},
    {"SaldoCustoMedioPonderado", 'N'},
};
const Layout LayoutCAPS{{"CodigoEspecie", 'I'},
                        {"DescricaoEspecie", 'T'},
                        {"QuantidadeAlienada", 'I'},
                        {"ValorPonderado", 'N'},
                        {"ValorCusto", 'N'}};
// One layout serves both the ItemTransporte lines and the totals on the TransportesPluv element,
// whose attribute names are checked in this same order further down.
const Layout LayoutTransporte{{"TotalExclusivo", 'N'}, {"TotalPequenoValor", 'N'}, {"TotalUnicoImovel", 'N'},
                              {"TotalReducao", 'N'},   {"TotalImpostoPago", 'N'},  {"CPFContribuinte", 'T'}};

// A distinct, non-initial value for every attribute, so that a field the reader skips or the
// writer misplaces changes the text written back.
std::string Valor(char tipo, int i)
{
    // The index i is the attribute's position plus the seed of the element, so neighbouring
    // attributes of the same numeric type get different values and a swap between them shows up.
    switch (tipo) {
    case 'N':
        // Adding 1 keeps index 0 away from the initial zero: it gives "1,25". A quarter is exact
        // in binary, so the number returns to the same text after passing through a double.
        return std::to_string(i + 1) + ",25";
    case 'I':
        return std::to_string(i + 1);
    case 'F':
        // Flags cannot be made distinct, only different from their initial false, so two flags
        // swapped by the writer are caught through the attribute order rather than the value.
        return "true";
    case 'D':
        // Days run from 1 to 28, so each generated date exists, and they are padded to two digits:
        // index 8 gives "09/03/2006", index 9 gives "10/03/2006" and index 28 starts again at
        // "01/03/2006".
        return (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) + "/03/2006";
    default:
        // The accented letters make the round trip cover characters outside ASCII as well.
        return "texto ção " + std::to_string(i);
    }
}

// The seed shifts each index, so records of the same layout differ: NumeroItem sits at position 52
// of LayoutImovel and becomes 53 with seed 0 and 63 with seed 10. NoXML is a handle, so passing
// the parent by value still adds the child to its document.
NoXML Gerar(NoXML pai, const char* nome, const Layout& layout, int semente = 0)
{
    return GerarElemento(pai, nome, layout, Valor, semente);
}

// A real-estate asset as stored: its attributes, two improvements, one reduction, twelve months.
NoXML GerarImovel(NoXML pai, int semente = 0)
{
    // The seed reaches only the asset's own attributes; the dependent lines below use fixed seeds
    // and are the same for each asset generated.
    NoXML bem = Gerar(pai, "Bem", LayoutImovel, semente);
    NoXML reformas = bem.append_child("ColecaoReforma");
    Gerar(reformas, "Reforma", LayoutReforma, 1);
    Gerar(reformas, "Reforma", LayoutReforma, 2);
    Gerar(bem.append_child("ColecaoReducao"), "Reducao", LayoutReducao, 3);
    NoXML meses = bem.append_child("ColecaoCPGC");
    // With the month as seed, MesRecebimento would come out as month + 1, reaching 13 in December,
    // so it is overwritten with the real month. The other values keep the shift: Recebido of month
    // 7 is "9,25".
    for (int mes = 1; mes <= 12; ++mes)
        Gerar(meses, "CPGC", LayoutCPGC, mes).attribute("MesRecebimento").set_value(mes);
    return bem;
}

NoXML GerarMovel(NoXML pai, int semente = 0)
{
    NoXML bem = Gerar(pai, "Bem", LayoutMovel, semente);
    // The months are the only dependent list of this kind; improvements and reductions belong to
    // real estate.
    NoXML meses = bem.append_child("ColecaoCPGC");
    for (int mes = 1; mes <= 12; ++mes)
        Gerar(meses, "CPGC", LayoutCPGC, mes).attribute("MesRecebimento").set_value(mes);
    return bem;
}

NoXML GerarParticipacao(NoXML pai, int semente = 0)
{
    // The element is named PS, not Bem, and Reescrito copies that name so that the texts can
    // match.
    NoXML bem = Gerar(pai, "PS", LayoutParticipacao, semente);
    // The two share lists go before the months because the comparison is made on text, where the
    // order of child elements counts as much as that of the attributes.
    Gerar(bem.append_child("ColecaoPACGC"), "PAC", LayoutPAC, 4);
    Gerar(bem.append_child("ColecaoCAGC"), "CAPS", LayoutCAPS, 5);
    NoXML meses = bem.append_child("ColecaoCPGC");
    for (int mes = 1; mes <= 12; ++mes)
        Gerar(meses, "CPGC", LayoutCPGC, mes).attribute("MesRecebimento").set_value(mes);
    return bem;
}

// Takes an element through the object and back into a fresh document, then returns its text.
// Whatever the reader does not store in the object cannot reappear, so equality with the original
// proves both directions at once.
template <class Fabrica> std::string Reescrito(NoXML original)
{
    DocumentoXML destino;
    const auto objeto = Fabrica::CriarObjeto(original);
    // The factory fills an element it is given and does not choose its name, so the name is taken
    // from the original.
    NoXML elemento = destino.append_child(original.name());
    Fabrica::CriarElemento(*objeto, elemento);
    return Texto(elemento);
}

// ---------------------------------------------------------------------------------------
// Factories

TEST(FabricasGanhoCapital, EveryRecordKindRoundTripsEveryAttributeInItsStoredOrder)
{
    // All four originals hang from the same root, but each is compared by its own text, so the
    // siblings do not affect the result.
    DocumentoXML documento;
    NoXML raiz = documento.append_child("GanhosCapital");
    const NoXML imovel = GerarImovel(raiz);
    const NoXML movel = GerarMovel(raiz);
    const NoXML participacao = GerarParticipacao(raiz);
    const NoXML transporte = Gerar(raiz, "ItemTransporte", LayoutTransporte);

    EXPECT_EQ(Reescrito<FabricaBemImovelGanhoCapital>(imovel), Texto(imovel));
    EXPECT_EQ(Reescrito<FabricaBemMovelGanhoCapital>(movel), Texto(movel));
    EXPECT_EQ(Reescrito<FabricaBemParticipacaoSocietariaGanhoCapital>(participacao), Texto(participacao));
    EXPECT_EQ(Reescrito<FabricaTransportesGanhoCapital>(transporte), Texto(transporte));
}

// The round trip alone would miss a reader and a writer that both swap the same two fields; this
// test ties stored positions to named getters.
TEST(FabricasGanhoCapital, ReadsValuesIntoTheirFields)
{
    DocumentoXML documento;
    NoXML raiz = documento.append_child("GanhosCapital");
    const auto imovel = FabricaBemImovelGanhoCapital::CriarObjeto(GerarImovel(raiz));
    // Position 0 with seed 0 gives "1,25", which also shows that the decimal comma is parsed.
    EXPECT_DOUBLE_EQ(imovel->GetCustoPermuta(), 1.25);
    EXPECT_EQ(imovel->GetEnderecoLogradouro(), QStringLiteral("texto ção 12"));
    EXPECT_TRUE(imovel->GetIndRedAmpliacaoReforma());
    // DataAquisicao is at position 27, the last day before the cycle restarts: 27 % 28 + 1 = 28.
    EXPECT_EQ(imovel->GetDataAquisicao(), QDate(2006, 3, 28));
    EXPECT_EQ(imovel->GetNumeroItem(), 53);
    ASSERT_EQ(imovel->GetColecaoReforma()->Quantidade(), 2);
    // The second improvement was generated with seed 2 and Ano is at position 0, so this also
    // confirms that the lines keep their order.
    EXPECT_EQ(imovel->GetColecaoReforma()->Ultimo()->GetAno(), QStringLiteral("texto ção 2"));
    // Seed 3 plus position 1 is index 4, hence "5,25".
    EXPECT_DOUBLE_EQ(imovel->GetColecaoReducao()->Primeiro()->GetReducao(), 5.25);
    // Obter takes the month number here, not a zero-based index: month 7 is seed 7, Recebido is at
    // position 1, and index 8 gives "9,25".
    EXPECT_DOUBLE_EQ(imovel->GetColecaoCPGC()->Obter(7)->GetRecebido(), 9.25);

    const auto participacao =
        FabricaBemParticipacaoSocietariaGanhoCapital::CriarObjeto(GerarParticipacao(raiz));
    // ImpostoRendaFonte is at position 22 of LayoutParticipacao, hence 23.25.
    EXPECT_DOUBLE_EQ(participacao->GetImpostoRendaFonte(), 23.25);
    EXPECT_EQ(static_cast<double>(participacao->GetColecaoCAGC()->Primeiro()->GetValorPonderado()), 9.25);
    // Seed 4 plus position 2 is index 6, the seventh day.
    EXPECT_EQ(participacao->GetColecaoPACGC()->Primeiro()->GetDataAquisicao(), QDate(2006, 3, 7));
}

// Pins the exact text of each type, which the round trip cannot do for initial values, because its
// generated attributes never hold zero, false or a null date.
TEST(FabricasGanhoCapital, ValuesAreWrittenInTheStoredEncodings)
{
    struct Caso {
        double valor;
        const char* texto;
    };
    // No trailing zeros, no thousands separator, and a plain "0" for zero; 0.1, which has no exact
    // binary form, must still come out short.
    const Caso casos[] = {{1234.5, "1234,5"}, {0, "0"}, {-0.25, "-0,25"}, {100, "100"}, {0.1, "0,1"}};
    for (const Caso& caso : casos) {
        DocumentoXML documento;
        BemMovelGanhoCapital bem;
        bem.SetAlienacao(caso.valor);
        NoXML elemento = documento.append_child("Bem");
        FabricaBemMovelGanhoCapital::CriarElemento(bem, elemento);
        EXPECT_STREQ(elemento.attribute("Alienacao").value(), caso.texto) << caso.valor;
    }

    DocumentoXML documento;
    BemMovelGanhoCapital bem;
    bem.SetIndFichaCalculo(true);
    // Set on purpose on a kind that does not store it: the value is dropped in writing and is 0
    // again when read back.
    bem.SetImpostoRendaFonte(7);
    bem.SetDataAquisicao(QDate(2005, 1, 2));
    NoXML elemento = documento.append_child("Bem");
    FabricaBemMovelGanhoCapital::CriarElemento(bem, elemento);
    EXPECT_STREQ(elemento.attribute("IndFichaCalculo").value(), "true");
    EXPECT_STREQ(elemento.attribute("IndFichaPrazo").value(), "false");
    // Day comes first: 2 January 2005, with both parts padded. The day and month differ so that a
    // swap would be noticed.
    EXPECT_STREQ(elemento.attribute("DataAquisicao").value(), "02/01/2005");
    EXPECT_FALSE(elemento.attribute("DataAlienacao")) << "a null date leaves no attribute";
    EXPECT_FALSE(elemento.attribute("ImpostoRendaFonte")) << "only share holdings store it";
    EXPECT_EQ(FabricaBemMovelGanhoCapital::CriarObjeto(elemento)->GetImpostoRendaFonte(), 0);
    EXPECT_EQ(FabricaBemMovelGanhoCapital::CriarObjeto(elemento)->GetDataAlienacao(), DataNula);
}

// Each bad attribute falls back on its own: the valid Custo and CPFContribuinte in the same
// element are still read, and nothing is thrown.
TEST(FabricasGanhoCapital, DamagedOrMissingAttributesKeepInitialValuesAndNeverStopTheReading)
{
    DocumentoXML documento;
    ASSERT_TRUE(documento.load_string(
        R"(<Bem IndFichaIdentif="True" IndFichaCalculo="true" Alienacao="abc" Custo="12,5" NumeroItem="x7"
                DataAlienacao="31/02/2006" DataAquisicao="" CPFContribuinte="12345678901"/>)"));
    const auto bem = FabricaBemImovelGanhoCapital::CriarObjeto(documento.document_element());
    // The flag text is case sensitive: "True" is not "true" and counts as false.
    EXPECT_FALSE(bem->GetIndFichaIdentif());
    EXPECT_TRUE(bem->GetIndFichaCalculo());
    EXPECT_EQ(bem->GetAlienacao(), 0);
    EXPECT_DOUBLE_EQ(bem->GetCusto(), 12.5);
    // "x7" gives 0 as a whole; the digit after the letter is not salvaged.
    EXPECT_EQ(bem->GetNumeroItem(), 0);
    // 31 February has the right form but is no real date, so it ends up the same as the empty
    // DataAquisicao.
    EXPECT_EQ(bem->GetDataAlienacao(), DataNula);
    EXPECT_EQ(bem->GetDataAquisicao(), DataNula);
    EXPECT_TRUE(bem->GetNomeAdquirente().isEmpty());
    EXPECT_EQ(bem->GetCPFContribuinte(), QStringLiteral("12345678901"));
    EXPECT_EQ(bem->GetColecaoReforma()->Quantidade(), 0);
    EXPECT_EQ(bem->GetColecaoCPGC()->Obter(12)->GetMesRecebimento(), 12) << "no months element: twelve empty";
}

// Months are found by their MesRecebimento, not by their position among the children, and the
// writer always gives back twelve lines.
TEST(FabricasGanhoCapital, MonthlyLinesArePlacedByMonth)
{
    DocumentoXML documento;
    ASSERT_TRUE(documento.load_string(R"(<Bem><ColecaoCPGC><Outro MesRecebimento="1" Recebido="9"/>
        <CPGC MesRecebimento="3" Recebido="1"/><CPGC MesRecebimento="3" Recebido="2"/></ColecaoCPGC></Bem>)"));
    const auto bem = FabricaBemMovelGanhoCapital::CriarObjeto(documento.document_element());
    EXPECT_EQ(bem->GetColecaoCPGC()->Obter(3)->GetRecebido(), 2) << "the later line of a month wins";
    EXPECT_EQ(bem->GetColecaoCPGC()->Obter(1)->GetRecebido(), 0) << "only CPGC children are read";

    // The element already has two CPGC lines, so eleven more make thirteen, one above the twelve a
    // year can hold. The Outro child does not count.
    NoXML meses = documento.document_element().child("ColecaoCPGC");
    for (int mes = 1; mes <= 11; ++mes)
        meses.append_child("CPGC").append_attribute("MesRecebimento").set_value(mes);
    const auto treze = FabricaBemMovelGanhoCapital::CriarObjeto(documento.document_element());
    EXPECT_EQ(treze->GetColecaoCPGC()->Obter(3)->GetRecebido(), 0)
        << "thirteen lines leave twelve empty months";

    DocumentoXML escrito;
    NoXML elemento = escrito.append_child("Bem");
    FabricaBemMovelGanhoCapital::CriarElemento(*bem, elemento);
    int mesEsperado = 1;
    for (NoXML linha : elemento.child("ColecaoCPGC").children("CPGC"))
        EXPECT_EQ(linha.attribute("MesRecebimento").as_int(), mesEsperado++);
    EXPECT_EQ(mesEsperado, 13);
}

// Only the ItemTransporte children count: the 1000 on the parent is ignored and TotalExclusivo is
// 1 + 2.25 = 3.25. The unreadable "abc" adds nothing to 10.5, and the CPF of a line is not carried
// into the sum.
TEST(FabricasGanhoCapital, TransportTotalsAreTheSumsOverTheLines)
{
    DocumentoXML documento;
    ASSERT_TRUE(documento.load_string(
        R"(<TransportesPluv TotalExclusivo="1000"><ItemTransporte TotalReducao="10,5" TotalExclusivo="1"/>
           <ItemTransporte TotalReducao="abc" TotalExclusivo="2,25" CPFContribuinte="1"/></TransportesPluv>)"));
    const auto soma = FabricaTransportesGanhoCapital::SomarItens(documento.document_element());
    EXPECT_DOUBLE_EQ(soma.GetTotalReducao(), 10.5);
    EXPECT_DOUBLE_EQ(soma.GetTotalExclusivo(), 3.25);
    EXPECT_TRUE(soma.GetCPFContribuinte().isEmpty());

    // Without lines the sum is 0, even though the parent holds a total of 5.
    DocumentoXML soAtributos;
    ASSERT_TRUE(soAtributos.load_string(R"(<TransportesPluv TotalExclusivo="5"/>)"));
    EXPECT_EQ(FabricaTransportesGanhoCapital::SomarItens(soAtributos.document_element()).GetTotalExclusivo(),
              0);
}

// ---------------------------------------------------------------------------------------
// Repository, over the real central repository in a temporary data folder

class RepositorioGanhosCapitalTest : public DocumentoCompanheiroTest<RepositorioGanhosCapitalXML>
{
  protected:
    // Reads the file on disk. Compare with RaizDocumento, which shows the document open in memory:
    // many tests depend on the two differing until a save.
    std::string ArquivoGC(const QString& declaracao = QStringLiteral("1")) const
    {
        return Ler(Gc(declaracao)).toStdString();
    }
    // Looked up at each call instead of being kept, so that a test sees the current root even
    // after the document was reset or reopened.
    NoXML RaizDocumento() { return central->ObterDocumentoGanhosCapital().document_element(); }

    // An asset with just enough data to be found again: the CPF decides who it belongs to, and the
    // number identifies it in Numeros.
    static std::unique_ptr<BemImovelGanhoCapital> Imovel(const QString& cpf, int numero)
    {
        auto bem = std::make_unique<BemImovelGanhoCapital>();
        bem->SetCPFContribuinte(cpf);
        bem->SetNumeroItem(numero);
        return bem;
    }
    static TransportesGanhoCapital Linha(const QString& cpf, double exclusivo)
    {
        TransportesGanhoCapital linha;
        linha.SetCPFContribuinte(cpf);
        linha.SetTotalExclusivo(exclusivo);
        return linha;
    }
    // The numbers in list order, so one comparison checks which assets are left and also their
    // sequence.
    static std::vector<int> Numeros(const IIteratorGanhoCapital& iterador)
    {
        std::vector<int> numeros;
        for (int i = 0; i < iterador.Quantidade(); ++i)
            numeros.push_back(iterador.Obter(i)->GetNumeroItem());
        return numeros;
    }
};

// The seeds 0, 3 and 5 give the three kinds different values. The file is compared with the
// generated elements, and then a second repository reads the lists after the documents were
// reopened.
TEST_F(RepositorioGanhosCapitalTest, AssetsOfEveryListSurviveASaveAndAReopen)
{
    DocumentoXML origem;
    NoXML raiz = origem.append_child("GanhosCapital");
    const NoXML imovel = GerarImovel(raiz);
    const NoXML movel = GerarMovel(raiz, 3);
    const NoXML participacao = GerarParticipacao(raiz, 5);

    repositorio->IncluirBemImovel(id, FabricaBemImovelGanhoCapital::CriarObjeto(imovel));
    repositorio->IncluirBemMovel(id, FabricaBemMovelGanhoCapital::CriarObjeto(movel));
    repositorio->IncluirBemParticipacao(
        id, FabricaBemParticipacaoSocietariaGanhoCapital::CriarObjeto(participacao));
    // The change mark is set by the inclusion and cleared by the save of that same list.
    EXPECT_TRUE(repositorio->GetAlterado(RepositorioGanhosCapitalXML::Moveis));
    repositorio->SalvarBensImoveis(id);
    repositorio->SalvarBensMoveis(id);
    repositorio->SalvarBensParticipacao(id);
    EXPECT_FALSE(repositorio->GetAlterado(RepositorioGanhosCapitalXML::Moveis));

    const auto arquivo = Documento(Gc(QStringLiteral("1")));
    NoXML gc = arquivo->document_element();
    EXPECT_STREQ(gc.attribute("xmlns").value(), NamespaceVesk);
    EXPECT_EQ(Texto(gc.child("BensImoveis").child("Bem")), Texto(imovel));
    EXPECT_EQ(Texto(gc.child("BensMoveis").child("Bem")), Texto(movel));
    EXPECT_EQ(Texto(gc.child("BensParticipacao").child("PS")), Texto(participacao));

    RepositorioGanhosCapitalXML novo(central);
    Reabrir();
    EXPECT_EQ(novo.RecuperarBensParticipacao(id)->Quantidade(), 1);
    EXPECT_EQ(Numeros(*novo.RecuperarBensImoveis(id)), std::vector<int>{53});
}

// A list element is created by the first inclusion, not by a read. The inclusions run in the order
// shares, real estate, movables, and the document must still hold the lists in their fixed order.
TEST_F(RepositorioGanhosCapitalTest, ListElementsTakeTheirPlacesAndTheSameIteratorIsHandedOut)
{
    const auto primeiro = repositorio->RecuperarBensParticipacao(id);
    repositorio->RecuperarBensImoveis(id);
    repositorio->RecuperarBensMoveis(id);
    EXPECT_TRUE(Filhos(RaizDocumento()).empty()) << "a read adds no list";

    repositorio->IncluirBemParticipacao(id, std::make_unique<BemParticipacaoSocietariaGanhoCapital>());
    repositorio->IncluirBemImovel(id, std::make_unique<BemImovelGanhoCapital>());
    repositorio->IncluirBemMovel(id, std::make_unique<BemMovelGanhoCapital>());
    EXPECT_EQ(Filhos(RaizDocumento()),
              (std::vector<std::string>{"BensImoveis", "BensMoveis", "BensParticipacao"}));
    // Puts the included PS in the document, where the later rereading will find it.
    repositorio->SalvarBensParticipacao(id);
    EXPECT_EQ(repositorio->RecuperarBensParticipacao(id), primeiro);

    // Changed behind the cache: read again only once another declaration took the list.
    RaizDocumento().child("BensParticipacao").append_child("PS");
    EXPECT_EQ(repositorio->RecuperarBensParticipacao(id)->Quantidade(), 1);
    // Asking for the other declaration reuses the same iterator and replaces its contents, so
    // whoever still holds `primeiro` now sees an empty list.
    EXPECT_EQ(repositorio->RecuperarBensParticipacao(outra), primeiro);
    EXPECT_EQ(primeiro->Quantidade(), 0);
    EXPECT_EQ(repositorio->RecuperarBensParticipacao(id), primeiro);
    // The saved PS and the one appended by hand make 2; the list kept in memory had shown only 1.
    EXPECT_EQ(primeiro->Quantidade(), 2);
}

// Each operation needs its list or document retrieved first, and each has its own text. A null
// asset gets that same message, so the check comes before the pointer is used.
TEST_F(RepositorioGanhosCapitalTest, DeletingBeforeRetrievingRaisesTheListsMessage)
{
    struct Caso {
        std::function<void()> operacao;
        const char* mensagem;
    };
    BemMovelGanhoCapital movel;
    const Caso casos[] = {
        {[&] { repositorio->ExcluirBemMovel(id, &movel); },
         "Repositório XML - Excluir Bens Móveis antes de Recuperar Bens Móveis"},
        {[&] { repositorio->ExcluirBemParticipacao(id, nullptr); },
         "Repositório XML - Excluir Bens Participações Societária antes de Recuperar Bens Participações "
         "Societária"},
        {[&] { repositorio->SalvarTransportes(outra); },
         "Repositório XML - Salvar Transportes Ganho de Capital antes de Recuperar Transportes Ganho de "
         "Capital"},
        {[&] { repositorio->AtualizarTransportes(outra, {}); },
         "Repositório XML - Atualizar Transportes Ganho de Capital antes de Recuperar Transportes Ganho de "
         "Capital"},
        {[&] { repositorio->ExcluirRepositorio(outra); },
         "Repositório XML - Excluir Repositório Ganhos de Capital antes de Recuperar Repositório"},
    };
    // Taken before the calls, to show that a refused operation leaves the file alone.
    const std::string antes = ArquivoGC();
    for (const Caso& caso : casos)
        EXPECT_EQ(MensagemDe(caso.operacao), QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(ArquivoGC(), antes);
}

// A list that was never read, or holds nothing new, leaves the document on disk as it is; a
// list changed, or transport lines removed with a person, are written.
TEST_F(RepositorioGanhosCapitalTest, SavingAListNeverReadOrUnchangedWritesNothing)
{
    // Marker content that is not XML: a single write would replace it. The reads below still
    // succeed because they use the document already open in memory.
    const QByteArray intocado("intocado");
    const auto salvarTodas = [&] {
        repositorio->SalvarBensImoveis(id);
        repositorio->SalvarBensMoveis(id);
        repositorio->SalvarBensParticipacao(id);
    };
    Gravar(Gc(QStringLiteral("1")), intocado);
    EXPECT_NO_THROW(salvarTodas());
    EXPECT_EQ(Ler(Gc(QStringLiteral("1"))), intocado) << "never read";

    repositorio->RecuperarBensImoveis(id);
    repositorio->RecuperarBensMoveis(id);
    repositorio->RecuperarBensParticipacao(id);
    salvarTodas();
    EXPECT_EQ(Ler(Gc(QStringLiteral("1"))), intocado) << "read, unchanged";

    repositorio->IncluirBemImovel(id, Imovel(QStringLiteral("33333333300"), 1));
    // The change mark belongs to one list: a pending change in real estate does not make the save
    // of movables write.
    repositorio->SalvarBensMoveis(id);
    EXPECT_EQ(Ler(Gc(QStringLiteral("1"))), intocado) << "another list changed";
    repositorio->SalvarBensImoveis(id);
    EXPECT_NE(ArquivoGC().find("33333333300"), std::string::npos);
    EXPECT_FALSE(repositorio->TemAlteracoes());

    repositorio->IncluirItemTransporte(id, Linha(QStringLiteral("44444444400"), 10));
    repositorio->SalvarTransportes(id);
    // The key is the first 8 digits of the CPF, so "44444444" matches the line of 44444444400.
    // None of the three asset lists changes here, and the save that follows must write all the
    // same because the transport line is gone.
    repositorio->ExcluirBensDoCPF(id, QStringLiteral("44444444"));
    salvarTodas();
    EXPECT_EQ(ArquivoGC().find("44444444400"), std::string::npos) << "the removed line is written";
    EXPECT_NE(ArquivoGC().find("33333333300"), std::string::npos);
}

// A person is identified by the first 8 digits of the CPF, so 11111111100 and 11111111199 both
// belong to key 11111111. Assets 1 and 3 go, while 2 and the one without a CPF stay.
TEST_F(RepositorioGanhosCapitalTest, RemovingAPersonKeepsOthersAndWritesNothingUntilTheListsAreSaved)
{
    repositorio->IncluirBemImovel(id, Imovel(QStringLiteral("11111111100"), 1));
    repositorio->IncluirBemImovel(id, Imovel(QStringLiteral("22222222200"), 2));
    repositorio->IncluirBemImovel(id, Imovel(QStringLiteral("11111111199"), 3));
    repositorio->IncluirBemImovel(id, Imovel(QString(), 4));
    auto movel = std::make_unique<BemMovelGanhoCapital>();
    movel->SetCPFContribuinte(QStringLiteral("1111111")); // shorter than a key: nobody's
    repositorio->IncluirBemMovel(id, std::move(movel));
    repositorio->IncluirItemTransporte(id, Linha(QStringLiteral("11111111100"), 100));
    repositorio->IncluirItemTransporte(id, Linha(QStringLiteral("22222222200"), 50));
    repositorio->SalvarBensImoveis(id);
    repositorio->SalvarBensMoveis(id);
    const std::string salvo = ArquivoGC();

    EXPECT_TRUE(repositorio->ExisteBemDoCPF(id, QStringLiteral("11111111")));
    // Neither call may remove anything: an empty key must not match the asset whose CPF is empty,
    // and a full CPF of 11 digits is not a key.
    repositorio->ExcluirBensDoCPF(id, QString());
    repositorio->ExcluirBensDoCPF(id, QStringLiteral("11111111100"));
    EXPECT_EQ(Numeros(*repositorio->RecuperarBensImoveis(id)), (std::vector<int>{1, 2, 3, 4}))
        << "no exact key";

    repositorio->ExcluirBensDoCPF(id, QStringLiteral("11111111"));
    EXPECT_EQ(Numeros(*repositorio->RecuperarBensImoveis(id)), (std::vector<int>{2, 4}));
    EXPECT_EQ(repositorio->RecuperarBensMoveis(id)->Quantidade(), 1);
    // Of 100 + 50, only the line of the other person is left.
    EXPECT_DOUBLE_EQ(repositorio->RecuperarTransportes(id).GetTotalExclusivo(), 50);
    EXPECT_FALSE(repositorio->ExisteBemDoCPF(id, QStringLiteral("11111111")));
    // The removal is already visible through the repository, while the file still holds everything
    // that was saved.
    EXPECT_EQ(ArquivoGC(), salvo);

    repositorio->SalvarBensImoveis(id);
    EXPECT_EQ(ArquivoGC().find("11111111199"), std::string::npos);
    // This CPF was on asset 1 and also on a transport line, so its absence covers both, although
    // only the real estate list was saved.
    EXPECT_EQ(ArquivoGC().find("11111111100"), std::string::npos);
    EXPECT_NE(ArquivoGC().find("22222222200"), std::string::npos);
}

// Unlike a changed value, a deletion reaches the open document without a save of the list, so
// reopening is enough to carry it to the file.
TEST_F(RepositorioGanhosCapitalTest, ADeletedAssetLeavesTheDocumentAtOnce)
{
    repositorio->IncluirBemImovel(id, Imovel(QStringLiteral("11111111100"), 7));
    repositorio->SalvarBensImoveis(id);
    // The iterator hands out the common base type, while the deletion needs the concrete kind.
    auto* bem = dynamic_cast<BemImovelGanhoCapital*>(repositorio->RecuperarBensImoveis(id)->Primeiro());
    repositorio->ExcluirBemImovel(id, bem);
    EXPECT_TRUE(repositorio->GetAlterado(RepositorioGanhosCapitalXML::Imoveis));

    Reabrir(); // writes the open documents
    EXPECT_EQ(ArquivoGC().find("11111111100"), std::string::npos);
}

// A save over a list written before gives what writing every asset afresh gives, whatever was
// deleted, changed (values and dependent lists) or added since.
TEST_F(RepositorioGanhosCapitalTest, ASaveOverAnOlderListGivesWhatWritingItAfreshGives)
{
    // The four seeds give assets numbered 53, 63, 73 and 83, so each can be told apart in the
    // text.
    DocumentoXML origem;
    NoXML raiz = origem.append_child("GanhosCapital");
    for (int semente : {0, 10, 20, 30})
        repositorio->IncluirBemImovel(id,
                                      FabricaBemImovelGanhoCapital::CriarObjeto(GerarImovel(raiz, semente)));
    repositorio->SalvarBensImoveis(id);

    const auto bens = repositorio->RecuperarBensImoveis(id);
    const auto imovel = [&](int i) { return dynamic_cast<BemImovelGanhoCapital*>(bens->Obter(i)); };
    // The lambda looks up by current position, so after this deletion imovel(0) is the asset of
    // seed 10 and imovel(1) that of seed 20.
    repositorio->ExcluirBemImovel(id, imovel(0));
    // This change and the next go straight to the objects, with no repository call: one shortens a
    // dependent list, the other alters a plain value. The asset of seed 30 stays untouched, and
    // the next inclusion adds a new one at the end.
    imovel(0)->GetColecaoReforma()->GetLista().pop_back();
    imovel(1)->SetNumeroItem(99);
    repositorio->IncluirBemImovel(id, FabricaBemImovelGanhoCapital::CriarObjeto(GerarImovel(raiz, 40)));
    repositorio->SalvarBensImoveis(id);

    // The reference is built from the same objects in an empty document, so remains of the older
    // list, such as the second improvement of the first asset, would make the texts differ.
    DocumentoXML fresco;
    NoXML lista = fresco.append_child("BensImoveis");
    for (int i = 0; i < bens->Quantidade(); ++i)
        FabricaBemImovelGanhoCapital::CriarElemento(*imovel(i), lista.append_child("Bem"));
    ASSERT_EQ(bens->Quantidade(), 4);
    // Compared both in memory and on disk, since the save has to bring both to the same content.
    EXPECT_EQ(Texto(RaizDocumento().child("BensImoveis")), Texto(lista));
    EXPECT_EQ(Texto(Documento(Gc(QStringLiteral("1")))->document_element().child("BensImoveis")),
              Texto(lista));
}

// Reading gives zeros and no lines without creating the element; the first inclusion creates it
// after the lists, and the lines keep their order through a reopen.
TEST_F(RepositorioGanhosCapitalTest, TransportLinesAreReadFromTheDocumentAndPlacedWhereTheyBelong)
{
    repositorio->RecuperarBensImoveis(id);
    const auto vazio = repositorio->RecuperarTransportes(id);
    EXPECT_EQ(vazio.GetTotalExclusivo() + vazio.GetTotalImpostoPago() + vazio.GetTotalIsento(), 0);
    EXPECT_TRUE(repositorio->RecuperarItensTransporte(id).empty());
    EXPECT_TRUE(Filhos(RaizDocumento()).empty()) << "a read adds no totals";

    // Allowed only because the reads above already retrieved this declaration. It leaves three
    // empty lists in the document, so the test can see that the transports go after them.
    repositorio->ExcluirRepositorio(id);
    repositorio->IncluirItemTransporte(id, Linha(QStringLiteral("11111111100"), 100));
    repositorio->IncluirItemTransporte(id, Linha(QStringLiteral("22222222200"), 50.5));
    EXPECT_STREQ(RaizDocumento().last_child().name(), "TransportesPluv") << "an inclusion appends it";
    repositorio->SalvarTransportes(id);

    Reabrir();
    const auto linhas = repositorio->RecuperarItensTransporte(id);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].GetCPFContribuinte(), QStringLiteral("22222222200"));
    // The two lines together: 100 + 50.5.
    EXPECT_DOUBLE_EQ(repositorio->RecuperarTransportes(id).GetTotalExclusivo(), 150.5);
}

// Updated totals are stored as attributes of TransportesPluv and take precedence when read back:
// the result is 70, although the only line holds 100.
TEST_F(RepositorioGanhosCapitalTest, UpdatedTransportsAreKeptAndReadBackAfterAReopen)
{
    repositorio->IncluirItemTransporte(id, Linha(QStringLiteral("11111111100"), 100));
    TransportesGanhoCapital totais = Linha(QString(), 70);
    totais.SetTotalReducao(3.5);
    // Writes the file at once, as the next statement reads it from disk without any save in
    // between.
    repositorio->AtualizarTransportes(id, totais);

    const auto arquivo = Documento(Gc(QStringLiteral("1")));
    NoXML transportes = arquivo->document_element().child("TransportesPluv");
    // CPFContribuinte is there although the totals carry an empty CPF, so empty text still leaves
    // an attribute, unlike a null date.
    EXPECT_EQ(Atributos(transportes),
              (std::vector<std::string>{"TotalExclusivo", "TotalPequenoValor", "TotalUnicoImovel",
                                        "TotalReducao", "TotalImpostoPago", "CPFContribuinte"}));
    EXPECT_STREQ(transportes.attribute("TotalExclusivo").value(), "70");

    Reabrir();
    const auto lidos = repositorio->RecuperarTransportes(id);
    EXPECT_DOUBLE_EQ(lidos.GetTotalExclusivo(), 70);
    // There is no attribute for this total in the list above; it is derived, and here only
    // TotalReducao contributes, with 3.5.
    EXPECT_DOUBLE_EQ(lidos.GetTotalIsento(), 3.5);
    EXPECT_EQ(repositorio->RecuperarItensTransporte(id).size(), 1u);
}

// The reset acts on memory: the iterator already handed out is emptied, the document keeps only
// its three bare lists, the transport line disappears, and the file stays as it was.
TEST_F(RepositorioGanhosCapitalTest, ResettingTheDocumentLeavesThreeEmptyListsAndDropsTheCaches)
{
    repositorio->IncluirBemMovel(id, std::make_unique<BemMovelGanhoCapital>());
    repositorio->IncluirItemTransporte(id, Linha(QStringLiteral("1"), 1));
    const auto iterador = repositorio->RecuperarBensMoveis(id);
    const std::string antes = ArquivoGC();
    repositorio->ExcluirRepositorio(id);
    EXPECT_EQ(iterador->Quantidade(), 0);
    EXPECT_EQ(Texto(RaizDocumento()),
              std::string(R"(<GanhosCapital xmlns=")") + NamespaceVesk +
                  R"("><BensImoveis/><BensMoveis/><BensParticipacao/></GanhosCapital>)");
    EXPECT_EQ(central->ObterIdDeclaracaoCache(31), nullptr);
    EXPECT_EQ(ArquivoGC(), antes);
}

// The asset is found among the movables, so there is no need to load the share holdings, and slot
// 32 stays null.
TEST_F(RepositorioGanhosCapitalTest, ExistenceLoadsOnlyTheListsItNeeds)
{
    repositorio->IncluirBemMovel(id, std::make_unique<BemMovelGanhoCapital>());
    repositorio->SalvarBensMoveis(id);
    // Clears the slot by hand, so that the new repository does not start with slot 31 already
    // marked as loaded.
    central->DefinirIdDeclaracaoCache(nullptr, 31);
    RepositorioGanhosCapitalXML novo(central);
    EXPECT_TRUE(novo.ExisteBem(id));
    EXPECT_NE(central->ObterIdDeclaracaoCache(30), nullptr);
    EXPECT_EQ(central->ObterIdDeclaracaoCache(32), nullptr);
}

// No save is called: destroying the repository has to write what is still pending, or the asset
// would be lost.
TEST_F(RepositorioGanhosCapitalTest, UnsavedListsAreWrittenWhenTheRepositoryIsReleased)
{
    repositorio->IncluirBemImovel(id, Imovel(QStringLiteral("33333333300"), 9));
    repositorio.reset();
    EXPECT_NE(ArquivoGC().find("33333333300"), std::string::npos);
}

// The change mark must survive the failure so that a later save tries again, and the previous file
// must not be left truncated or half written.
TEST_F(RepositorioGanhosCapitalTest, AFailedWriteIsReportedAndTheFileStaysWhole)
{
    repositorio->IncluirBemImovel(id, Imovel(QStringLiteral("33333333300"), 9));
    const std::string antes = ArquivoGC();
    QString mensagem;
    {
        // The failure lasts only as long as this object lives; the block ends it before the file
        // is read again.
        GravacaoFalha falha;
        mensagem = MensagemDe([&] { repositorio->SalvarBensImoveis(id); });
    }
    EXPECT_EQ(mensagem, QStringLiteral("Repositório XML - Erro salvando o arquivo de Ganhos de Capital! (") +
                            Gc(QStringLiteral("1")) + QStringLiteral(": Arquivo grande demais)"));
    EXPECT_TRUE(repositorio->GetAlterado(RepositorioGanhosCapitalXML::Imoveis));
    EXPECT_EQ(ArquivoGC(), antes);
}

// The file of the second declaration is replaced before anything opens it, with Bem and
// BensImoveis left unclosed, so the failure happens at the first read.
TEST_F(RepositorioGanhosCapitalTest, ADamagedDocumentGivesTheLoadersMessageAndLeavesTheFilesUntouched)
{
    const QByteArray danificado("<GanhosCapital><BensImoveis><Bem></GanhosCapital>");
    Gravar(Gc(QStringLiteral("2")), danificado);
    const QByteArray dec = Ler(Dec(QStringLiteral("2")));
    const QByteArray vc = Ler(Vc(QStringLiteral("2")));

    const QString mensagem = MensagemDe([&] { repositorio->RecuperarBensImoveis(outra); });
    // Only the beginning is compared, because the text goes on with the position of the error.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral(
        "Repositório XML - Erro Fatal, arquivo de Ganhos de Capital está corrompido. Linha : ")))
        << mensagem.toStdString();
    // A failed read must not register the declaration as loaded; otherwise the next calls would
    // work on a list that was never filled. The two calls below raise again for that reason.
    EXPECT_EQ(central->ObterIdDeclaracaoCache(30), nullptr);
    EXPECT_FALSE(MensagemDe([&] { repositorio->IncluirBemImovel(outra, Imovel(QString(), 1)); }).isEmpty());
    EXPECT_FALSE(MensagemDe([&] { repositorio->RecuperarTransportes(outra); }).isEmpty());
    EXPECT_NO_THROW(repositorio->SalvarBensImoveis(outra)) << "a list never read has nothing to write";
    EXPECT_EQ(Ler(Gc(QStringLiteral("2"))), danificado);
    EXPECT_EQ(Ler(Dec(QStringLiteral("2"))), dec);
    EXPECT_EQ(Ler(Vc(QStringLiteral("2"))), vc);
}

// Goes through the controller, the registry and a second repository over the same central one, and
// checks the result in the file of declaration 2.
TEST_F(RepositorioGanhosCapitalTest, TheControllerForwardsToTheRegistryAndItsRepository)
{
    ControladorGanhosCapital controlador(
        std::make_unique<CadastroGanhosCapital>(std::make_shared<RepositorioGanhosCapitalXML>(central)));
    EXPECT_FALSE(controlador.ExisteBem(outra));
    auto bem = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
    bem->SetCPFContribuinte(QStringLiteral("98765432100"));
    controlador.IncluirBemParticipacao(outra, std::move(bem));
    controlador.SalvarBens(outra);
    // The first 8 digits of 98765432100 form the key, as in the repository's own search.
    EXPECT_TRUE(controlador.ExisteBemDoCPF(outra, QStringLiteral("98765432")));
    EXPECT_NE(ArquivoGC(QStringLiteral("2")).find("98765432100"), std::string::npos);
}

} // namespace
