/*
 * Checks how monthly income from individuals and from abroad is kept in two sections of the
 * declaration, one for the holder and one for the dependants, each with its own repository. A
 * section becomes a collection of months, plus a list of CPFs that is written on the dependants'
 * side alone. The first tests convert a single month to and from an element, the next ones use the
 * in-memory store, and the last one works on disk. Recuperar loads a collection, the test edits it
 * in place, and Salvar writes it.
 */
#include "armazem_fixture.h"

#include "persistence/rend_pf_exterior_xml.h"
#include "persistence/repositorio_vesk_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

const QString DeclaranteRendPfExterior = QStringLiteral("11111111111");

// The expected attributes in the order they are written; the comparison is between ordered lists.
const QStringList AtributosMes = {
    "Mes",        "RendPF",   "RendExterior", "PrevidenciaOficial", "DeducaoDependentes", "PensaoAlimenticia",
    "LivroCaixa", "CarneLeao"};

class RendPFXMLTest : public ::testing::Test
{
  protected:
    // Keeps the stored document in the fixture, because the returned node is a handle into it and
    // would not keep it alive. Another call replaces the document, so finish with a node before
    // asking for the next section.
    NoXML Gravada(const char* secao)
    {
        gravado = central->DocumentoGravado(DeclaranteRendPfExterior);
        return gravado->document_element().child(secao);
    }

    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioRendPFXML> titular = std::make_shared<RepositorioRendPFXML>(central);
    std::shared_ptr<RepositorioRendPFDependenteXML> dependentes =
        std::make_shared<RepositorioRendPFDependenteXML>(central);
    IdDeclaracao id{DeclaranteRendPfExterior};
    std::shared_ptr<DocumentoXML> gravado;
};

TEST(FabricaRendimentoPFExteriorTest, EveryAmountRoundTripsThroughItsOwnAttribute)
{
    // A different value in each field shows when two attributes are swapped. The halves are exact
    // in binary, which allows plain EXPECT_EQ on doubles.
    RendimentoPFExterior mes;
    mes.SetMes(7);
    mes.SetRendPF(1.5);
    mes.SetRendExterior(2.5);
    mes.SetPrevidenciaOficial(3.5);
    mes.SetDeducaoDependentes(117);
    mes.SetPensaoAlimenticia(4.5);
    mes.SetLivroCaixa(5.5);
    mes.SetCarneLeao(6.5);
    DocumentoXML documento;
    NoXML elemento = documento.append_child("RendimentoPFExterior");
    FabricaRendimentoPFExterior::CriarElemento(mes, elemento);
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento), AtributosMes);
    EXPECT_STREQ(elemento.attribute("PensaoAlimenticia").value(), "4,5");

    const auto lido = FabricaRendimentoPFExterior::CriarObjeto(elemento);
    EXPECT_EQ(lido->GetMes(), 7);
    EXPECT_EQ(lido->GetRendPF(), 1.5);
    EXPECT_EQ(lido->GetRendExterior(), 2.5);
    EXPECT_EQ(lido->GetPrevidenciaOficial(), 3.5);
    EXPECT_EQ(lido->GetDeducaoDependentes(), 117);
    EXPECT_EQ(lido->GetPensaoAlimenticia(), 4.5);
    EXPECT_EQ(lido->GetLivroCaixa(), 5.5);
    EXPECT_EQ(lido->GetCarneLeao(), 6.5);
}

TEST(FabricaRendimentoPFExteriorTest, UnreadableAmountsStayZero)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("RendimentoPFExterior");
    elemento.append_attribute("Mes") = "três";
    // A thousands separator makes the whole amount unreadable, so 1.000,00 gives 0 and not 1 or
    // 1000. With a comma alone, 7,25 reads as 7.25.
    elemento.append_attribute("RendPF") = "1.000,00";
    elemento.append_attribute("CarneLeao") = "7,25";
    const auto lido = FabricaRendimentoPFExterior::CriarObjeto(elemento);
    EXPECT_EQ(lido->GetMes(), 0);
    EXPECT_EQ(lido->GetRendPF(), 0);
    EXPECT_EQ(lido->GetCarneLeao(), 7.25);
}

TEST_F(RendPFXMLTest, AMissingSectionGivesTwelveEmptyMonthsAndReachesTheFileOnSave)
{
    central->GravarArquivoDeclaracao(DeclaranteRendPfExterior,
                                     VeskXMLMemoria::ArquivoDeclaracao("<RendsPJ/><RendimentosIsento/>"));
    // Months are numbered from 1 while the list is indexed from 0, so index 11 holds month 12.
    // They exist in memory alone until Salvar, which the check on the stored document confirms.
    ColecaoRendimentosPF* meses = titular->Recuperar(id);
    ASSERT_EQ(meses->Quantidade(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(meses->GetLista()[static_cast<std::size_t>(i)]->GetMes(), i + 1);
        EXPECT_FALSE(meses->GetLista()[static_cast<std::size_t>(i)]->TemValorInformado());
    }
    EXPECT_FALSE(central->DocumentoGravado(DeclaranteRendPfExterior)->document_element().child("RendsPF"));

    meses->ObterPorMes(3)->SetRendPF(1000);
    titular->Salvar(id);
    NoXML secao = Gravada("RendsPF");
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(secao.parent()),
              QStringList({"RendsPJ", "RendsPF", "RendimentosIsento"}));
    ASSERT_EQ(VeskXMLMemoria::NomesFilhos(secao).size(), 12) << "a month of zeros is still written";
    EXPECT_STREQ(
        secao.find_child_by_attribute("RendimentoPFExterior", "Mes", "3").attribute("RendPF").value(),
        "1000");
}

TEST_F(RendPFXMLTest, TheDependantsSectionWritesItsMonthsThenTheirCPFs)
{
    // The CPF stands between the two months here to show that saving regroups the children, months
    // first and CPFs after. Unlike a missing section, a stored one is not filled up to twelve
    // months.
    central->GravarArquivoDeclaracao(
        DeclaranteRendPfExterior,
        VeskXMLMemoria::ArquivoDeclaracao("<RendsPF/><RendsPFDependente><RendimentoPFExterior Mes=\"1\"/>"
                                          "<CPFDependente CPF=\"22222222222\"/><RendimentoPFExterior "
                                          "Mes=\"2\"/></RendsPFDependente>"));
    ColecaoRendimentosPF* meses = dependentes->Recuperar(id);
    EXPECT_EQ(meses->Quantidade(), 2) << "a stored section keeps the months it holds";
    EXPECT_EQ(meses->GetCPFDependentes(), QStringList({"22222222222"}));

    // The list is edited through the reference the collection returns. The blank CPF is dropped on
    // saving, which leaves two of the three.
    meses->GetCPFDependentes() << QString() << QStringLiteral("33333333333");
    dependentes->Salvar(id);
    NoXML secao = Gravada("RendsPFDependente");
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(secao), QStringList({"RendimentoPFExterior", "RendimentoPFExterior",
                                                               "CPFDependente", "CPFDependente"}));
    EXPECT_EQ(FabricaColecaoRendimentosPF::CriarListaCPF(secao), QStringList({"22222222222", "33333333333"}));
}

TEST_F(RendPFXMLTest, TheHoldersSectionNeverStoresCPFs)
{
    ColecaoRendimentosPF* meses = titular->Recuperar(id);
    // Both sides use the same collection type, so it accepts a CPF here; it is the holder's save
    // that leaves it out.
    meses->GetCPFDependentes() << QStringLiteral("22222222222");
    titular->Salvar(id);
    EXPECT_FALSE(Gravada("RendsPF").child("CPFDependente"));
}

TEST_F(RendPFXMLTest, BothSidesAreCachedApartForTheirDeclaration)
{
    ColecaoRendimentosPF* deTitular = titular->Recuperar(id);
    ColecaoRendimentosPF* deDependentes = dependentes->Recuperar(id);
    deTitular->ObterPorMes(1)->SetCarneLeao(5);
    EXPECT_EQ(deDependentes->ObterPorMes(1)->GetCarneLeao(), 0);
    EXPECT_EQ(titular->Recuperar(id)->ObterPorMes(1)->GetCarneLeao(), 5) << "the cache is kept";

    // The 5 above was not saved and belongs to the first declaration, so reading another one has
    // to replace it.
    const IdDeclaracao outra(QStringLiteral("22222222222"));
    EXPECT_EQ(titular->Recuperar(outra)->ObterPorMes(1)->GetCarneLeao(), 0);
}

TEST_F(RendPFXMLTest, FailuresCarryTheSectionMessages)
{
    try {
        dependentes->Salvar(id);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(
            erro.Mensagem(),
            QStringLiteral("Repositório XML - Salvar Rendimentos PF antes de Recuperar Rendimentos PF"));
    }
    titular->Recuperar(id);
    // Another CPF is asked for because the one already loaded could be served from the cache
    // without reaching the failing store.
    central->SetFalharAoAbrir(true);
    EXPECT_THROW(titular->Recuperar(IdDeclaracao(QStringLiteral("2"))), ERepositorioXMLError);
    EXPECT_FALSE(central->ObterIdDeclaracaoCache(17));
}

TEST_F(RendPFXMLTest, TheControllerForwardsTheSideAsked)
{
    ControladorRendimentoPFExterior controlador(
        std::make_unique<CadastroRendimentosPFExterior>(titular, dependentes));
    // The flag picks the side: true for the dependants, false for the holder. Different months and
    // fields are filled on the two sides, so a total taken from the wrong one would not match.
    controlador.Recuperar(id, true)->ObterPorMes(2)->SetLivroCaixa(40);
    controlador.Recuperar(id, false)->ObterPorMes(5)->SetRendExterior(10);
    EXPECT_EQ(controlador.ObterTotalLivroCaixa(id, true), 40);
    EXPECT_EQ(controlador.ObterTotalLivroCaixa(id, false), 0);
    EXPECT_EQ(controlador.ObterTotalRendExterior(id, false), 10);
    EXPECT_TRUE(controlador.ExisteRendimentos(id, true));
    controlador.Salvar(id, true);
    EXPECT_STREQ(Gravada("RendsPFDependente")
                     .find_child_by_attribute("RendimentoPFExterior", "Mes", "2")
                     .attribute("LivroCaixa")
                     .value(),
                 "40");
}

class RendPFNoDiscoTest : public PastaDadosTest
{
};

TEST_F(RendPFNoDiscoTest, ANewDeclarationGainsTheDependantsSectionAfterTheHoldersOnSave)
{
    CriarNoDisco(DeclaranteRendPfExterior);
    // Both repositories share one store, so they work on the same open declaration.
    auto central = std::make_shared<RepositorioVeskXML>();
    RepositorioRendPFXML titular(central);
    RepositorioRendPFDependenteXML dependentes(central);
    const auto id = NovoId(DeclaranteRendPfExterior);
    EXPECT_EQ(titular.Recuperar(*id)->Quantidade(), 12);
    ColecaoRendimentosPF* meses = dependentes.Recuperar(*id);
    ASSERT_EQ(meses->Quantidade(), 12);
    meses->ObterPorMes(12)->SetCarneLeao(80.4);
    meses->GetCPFDependentes() << QStringLiteral("22222222222");
    dependentes.Salvar(*id);

    const auto dec = Documento(Dec(DeclaranteRendPfExterior));
    const std::vector<std::string> filhos = Filhos(dec->document_element());
    const auto rendsPF = std::find(filhos.begin(), filhos.end(), "RendsPF");
    // The two ASSERT checks stop the test before an iterator at the end is moved or read.
    ASSERT_NE(rendsPF, filhos.end());
    ASSERT_NE(rendsPF + 1, filhos.end());
    EXPECT_EQ(*(rendsPF + 1), "RendsPFDependente");
    NoXML secao = dec->document_element().child("RendsPFDependente");
    // The last child is the CPF because months are written before CPFs.
    EXPECT_STREQ(secao.last_child().attribute("CPF").value(), "22222222222");
    EXPECT_STREQ(
        secao.find_child_by_attribute("RendimentoPFExterior", "Mes", "12").attribute("CarneLeao").value(),
        "80,4");
}

} // namespace
