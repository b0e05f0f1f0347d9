/*
 * Checks how income paid by companies is kept in the RendsPJ section, which has a Titular side for
 * the holder and a Dependente side for the dependants. One repository loads both sides together
 * and saves each separately. Including or removing a filled line changes the collection and the
 * open document at once, while an edit made directly on a line reaches the document when its side
 * is saved. A declaration has to be active before Excluir or Salvar, and a Recuperar or an Incluir
 * makes it so.
 */
#include "persistence/rend_pj_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

const QString DeclaranteRendPj = QStringLiteral("11111111111");

// Builds a line for the holder, or for a dependant when a CPF is given. The choice rests on
// isNull, so an empty but non-null string would still make a dependant's line; leaving the
// argument out gives the null default.
std::unique_ptr<RendPJ> NovaLinha(const QString& fonte, double rendimento, double decimo = 0,
                                  const QString& cpfDependente = QString())
{
    auto linha = std::make_unique<RendPJ>(DeclaranteRendPj);
    linha->SetCGCCPF(fonte);
    linha->SetNomeFontePagadora(QStringLiteral("Empresa ") + fonte);
    linha->SetRedimentoPJ(rendimento);
    linha->SetDecimoTerceiro(decimo);
    if (!cpfDependente.isNull()) {
        linha->SetEhDependente(true);
        linha->SetCpfBeneficiario(cpfDependente);
    }
    return linha;
}

// Reduces a side to its CGCCPF values in document order. A side that does not exist gives an empty
// list too, so an empty result alone does not show that the element is there.
QStringList Fontes(NoXML lado)
{
    QStringList fontes;
    for (NoXML linha : lado.children("RendPJ"))
        fontes.append(QString::fromUtf8(linha.attribute("CGCCPF").value()));
    return fontes;
}

class RendPJXMLTest : public ::testing::Test
{
  protected:
    RendPJXMLTest()
    {
        id.SetCPF(DeclaranteRendPj);
        // The thirteenth salary totals are 0 for a declaration that is not complete, so the
        // fixture marks its own as complete.
        id.SetCompleta(true);
    }
    // Reads what was stored and holds the document while the node is in use; EmMemoria looks at
    // the open document instead, which may be ahead of it.
    NoXML Gravado(const char* lado)
    {
        gravado = central->DocumentoGravado(DeclaranteRendPj);
        return gravado->document_element().child("RendsPJ").child(lado);
    }
    NoXML EmMemoria(const char* lado)
    {
        return central->ObterDocumentoDeclaracao().document_element().child("RendsPJ").child(lado);
    }

    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioRendPJXML> repositorio = std::make_shared<RepositorioRendPJXML>(central);
    IdDeclaracao id{DeclaranteRendPj};
    std::shared_ptr<DocumentoXML> gravado;
};

TEST(FabricaRendPJTest, ADependantsLineRoundTripsEveryField)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("RendPJ");
    auto original = NovaLinha("12345678000195", 50000.1, 4000, "22222222222");
    original->SetImpostoRetidoFonte(1234.5);
    original->SetPrevidenciaOficial(800);
    FabricaRendPJ::CriarElemento(*original, elemento);
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento),
              QStringList({"CGCCPF", "NomeFontePagadora", "RedimentoPJ", "ImpostoRetidoFonte",
                           "DecimoTerceiro", "PrevidenciaOficial", "EhDependente", "CpfBeneficiario"}));
    EXPECT_STREQ(elemento.attribute("RedimentoPJ").value(), "50000,1");
    EXPECT_STREQ(elemento.attribute("EhDependente").value(), "true");

    // The line is read for a different declaration: the declarant's CPF comes from the id passed
    // in and not from the element, which has no such attribute.
    IdDeclaracao outra;
    outra.SetCPF(QStringLiteral("33333333333"));
    const auto lida = FabricaRendPJ::CriarObjeto(elemento, outra);
    EXPECT_EQ(lida->GetCpfDeclarante(), QStringLiteral("33333333333"));
    EXPECT_EQ(lida->GetCGCCPF(), original->GetCGCCPF());
    EXPECT_EQ(lida->GetNomeFontePagadora(), original->GetNomeFontePagadora());
    EXPECT_EQ(lida->GetRedimentoPJ(), 50000.1);
    EXPECT_EQ(lida->GetImpostoRetidoFonte(), 1234.5);
    EXPECT_EQ(lida->GetDecimoTerceiro(), 4000);
    EXPECT_EQ(lida->GetPrevidenciaOficial(), 800);
    EXPECT_TRUE(lida->GetEhDependente());
    EXPECT_EQ(lida->GetCpfBeneficiario(), QStringLiteral("22222222222"));
}

TEST(FabricaRendPJTest, AHoldersLineCarriesNoDependantAttributes)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("RendPJ");
    // No dependant's CPF is given, so both attributes must be absent, not written as false or
    // blank. Their absence is read back as a holder's line.
    FabricaRendPJ::CriarElemento(*NovaLinha("12345678000195", 10), elemento);
    EXPECT_FALSE(elemento.attribute("EhDependente"));
    EXPECT_FALSE(elemento.attribute("CpfBeneficiario"));
    EXPECT_FALSE(FabricaRendPJ::CriarObjeto(elemento, IdDeclaracao())->GetEhDependente());
}

TEST(FabricaRendPJTest, OnlyTheExactTextTrueMakesADependantsLine)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("RendPJ");
    // The document number loses its punctuation and keeps its 14 digits, and muito reads as 0.
    // EhDependente with a capital T does not count, and the beneficiary's CPF is then ignored even
    // though it is present.
    elemento.append_attribute("CGCCPF") = "12.345.678/0001-95";
    elemento.append_attribute("RedimentoPJ") = "muito";
    elemento.append_attribute("EhDependente") = "True";
    elemento.append_attribute("CpfBeneficiario") = "22222222222";
    const auto lida = FabricaRendPJ::CriarObjeto(elemento, IdDeclaracao());
    EXPECT_FALSE(lida->GetEhDependente());
    EXPECT_TRUE(lida->GetCpfBeneficiario().isEmpty());
    EXPECT_EQ(lida->GetCGCCPF(), QStringLiteral("12345678000195"));
    EXPECT_EQ(lida->GetRedimentoPJ(), 0);
}

TEST(FabricaRendPJTest, BlankLines)
{
    // The declarant's CPF does not count as content, and a name of spaces is as good as none. A
    // beneficiary's CPF, or a single amount of 1, is enough for a line not to be blank.
    RendPJ vazia(DeclaranteRendPj);
    vazia.SetNomeFontePagadora("   ");
    EXPECT_TRUE(FabricaRendPJ::EstaEmBranco(vazia));
    RendPJ soCpf(DeclaranteRendPj);
    soCpf.SetCpfBeneficiario("22222222222");
    EXPECT_FALSE(FabricaRendPJ::EstaEmBranco(soCpf));
    RendPJ soPrevidencia(DeclaranteRendPj);
    soPrevidencia.SetPrevidenciaOficial(1);
    EXPECT_FALSE(FabricaRendPJ::EstaEmBranco(soPrevidencia));
}

// A read adds no section; a line included brings the section after the taxpayer with both sides.
TEST_F(RendPJXMLTest, AMissingSectionIsNotAddedByAReadAndComesWithBothSidesAfterTheTaxpayer)
{
    central->GravarArquivoDeclaracao(
        DeclaranteRendPj, VeskXMLMemoria::ArquivoDeclaracao("<IdDeclaracao/><Contribuinte/><RendsPF/>"));
    EXPECT_EQ(repositorio->Recuperar(id, false)->Quantidade(), 0);
    // The handle stays on the open document, so the same raiz shows the section appear after the
    // inclusion below without a Salvar.
    NoXML raiz = central->ObterDocumentoDeclaracao().document_element();
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz), QStringList({"IdDeclaracao", "Contribuinte", "RendsPF"}));

    repositorio->Incluir(id, NovaLinha("1", 10), true);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz),
              QStringList({"IdDeclaracao", "Contribuinte", "RendsPJ", "RendsPF"}));
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz.child("RendsPJ")), QStringList({"Titular", "Dependente"}));
}

TEST_F(RendPJXMLTest, BothSidesLoadTogetherAndEachSavesAlone)
{
    repositorio->Recuperar(id, false);
    repositorio->Incluir(id, NovaLinha("1", 10), false);
    repositorio->Incluir(id, RendPJ::CreateVazio(), false);
    repositorio->Incluir(id, NovaLinha("2", 20, 0, "22222222222"), true);
    // Saves the holder's side, yet the dependants' line is in the file as well: Incluir had
    // already added it to the open document, and the save writes that whole document.
    repositorio->Salvar(id, false);

    EXPECT_EQ(Fontes(Gravado("Titular")), QStringList({"1"})) << "the blank line is left out";
    EXPECT_EQ(Fontes(Gravado("Dependente")), QStringList({"2"})) << "kept as appended by the inclusion";

    // An edit made directly on a line does not touch the document. The holder's save therefore
    // stores the old 20, and 99 appears once the dependants' side is saved.
    repositorio->Recuperar(id, true)->Primeiro()->SetRedimentoPJ(99);
    repositorio->Salvar(id, false);
    EXPECT_STREQ(Gravado("Dependente").child("RendPJ").attribute("RedimentoPJ").value(), "20")
        << "saving the holder's side does not rebuild the dependants'";
    repositorio->Salvar(id, true);
    EXPECT_STREQ(Gravado("Dependente").child("RendPJ").attribute("RedimentoPJ").value(), "99");
}

TEST_F(RendPJXMLTest, TheSameCollectionPerSideAndAReloadForAnotherDeclaration)
{
    central->GravarArquivoDeclaracao(
        DeclaranteRendPj,
        VeskXMLMemoria::ArquivoDeclaracao("<RendsPJ><Titular><RendPJ CGCCPF=\"1\"/><RendPJ CGCCPF=\"2\"/>"
                                          "</Titular><Dependente><RendPJ CGCCPF=\"3\" EhDependente=\"x\"/>"
                                          "</Dependente></RendsPJ>"));
    auto titular = repositorio->Recuperar(id, false);
    auto dependentes = repositorio->Recuperar(id, true);
    EXPECT_EQ(titular->Quantidade(), 2);
    ASSERT_EQ(dependentes->Quantidade(), 1);
    EXPECT_FALSE(dependentes->Primeiro()->GetEhDependente());
    EXPECT_EQ(titular->Primeiro()->GetCpfDeclarante(), DeclaranteRendPj);

    // Loading another declaration refills the same collection objects, so whoever holds one sees
    // the new content. Declaration 2 has no lines, and asking for the holder's side empties the
    // dependants' side as well.
    EXPECT_EQ(repositorio->Recuperar(IdDeclaracao(QStringLiteral("2")), false), titular);
    EXPECT_EQ(titular->Quantidade(), 0);
    EXPECT_EQ(dependentes->Quantidade(), 0);
}

TEST_F(RendPJXMLTest, ARemovedLineCannotBeWrittenBackByAnotherSave)
{
    repositorio->Recuperar(id, false);
    repositorio->Incluir(id, NovaLinha("1", 10), true);
    repositorio->Incluir(id, NovaLinha("2", 20), false);
    // Removal takes the line out of the collection and the open document right away. If it stayed
    // in the document until the dependants' side was saved, the holder's save below would write it
    // back.
    repositorio->Excluir(id, repositorio->Recuperar(id, true)->Primeiro(), true);
    EXPECT_EQ(repositorio->Recuperar(id, true)->Quantidade(), 0);
    EXPECT_EQ(Fontes(EmMemoria("Dependente")), QStringList());

    repositorio->Salvar(id, false);
    EXPECT_EQ(Fontes(Gravado("Dependente")), QStringList());
    EXPECT_EQ(Fontes(Gravado("Titular")), QStringList({"2"}));
}

TEST_F(RendPJXMLTest, AStoredSectionLackingASideGetsItBack)
{
    // The stored section has just the Dependente side, and the missing one must be created in
    // front of it.
    central->GravarArquivoDeclaracao(DeclaranteRendPj,
                                     VeskXMLMemoria::ArquivoDeclaracao("<RendsPJ><Dependente/></RendsPJ>"));
    repositorio->Incluir(id, NovaLinha("1", 10), false);
    repositorio->Salvar(id, false);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Gravado("Titular").parent()),
              QStringList({"Titular", "Dependente"}));
    EXPECT_EQ(Fontes(Gravado("Titular")), QStringList({"1"}));
}

// The ficha's new line, included blank and dropped before anything was typed, leaves the document
// as its file holds it, even where the file lacks the side; a blank line the file holds and the user
// deleted is gone from the file.
TEST_F(RendPJXMLTest, ABlankLineIncludedAndDroppedChangesNothingButAStoredOneDeletedGoes)
{
    central->GravarArquivoDeclaracao(
        DeclaranteRendPj,
        VeskXMLMemoria::ArquivoDeclaracao("<RendsPJ><Dependente><RendPJ/></Dependente></RendsPJ>"));
    auto nova = std::make_unique<RendPJ>(DeclaranteRendPj);
    // Ownership moves away with std::move, so the address is taken first to name the line in
    // Excluir. It must not be used after that call.
    RendPJ* incluida = nova.get();
    repositorio->Recuperar(id, false);
    repositorio->Incluir(id, std::move(nova), false);
    repositorio->Excluir(id, incluida, false);
    repositorio->Salvar(id, false);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(EmMemoria("Dependente").parent()), QStringList({"Dependente"}));

    // A blank line already in the file is loaded and counts as 1; it leaves the file once it is
    // removed and its side is saved.
    const auto dependentes = repositorio->Recuperar(id, true);
    ASSERT_EQ(dependentes->Quantidade(), 1);
    repositorio->Excluir(id, dependentes->Primeiro(), true);
    repositorio->Salvar(id, true);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Gravado("Dependente")), QStringList());
}

TEST_F(RendPJXMLTest, ChangesWithAnInactiveDeclarationRaise)
{
    RendPJ linha(DeclaranteRendPj);
    const struct {
        std::function<void()> acao;
        const char* mensagem;
    } casos[] = {
        {[&] { repositorio->Excluir(id, &linha, false); },
         "Repositório XML - Erro ao Excluir Rendimento PJ com Declaração inativa"},
        {[&] { repositorio->Salvar(id, true); },
         "Repositório XML - Erro ao Salvar Rendimento PJ com Declaração inativa"},
    };
    for (const auto& caso : casos) {
        try {
            caso.acao();
            // ADD_FAILURE records the problem and lets the loop go on to the next case, where FAIL
            // would leave the test.
            ADD_FAILURE() << "expected: " << caso.mensagem;
        } catch (const ERepositorioXMLError& erro) {
            EXPECT_EQ(erro.Mensagem(), QString::fromUtf8(caso.mensagem));
        }
    }
}

TEST_F(RendPJXMLTest, FailuresCarryTheMessageOfTheSideAsked)
{
    central->SetFalharAoAbrir(true);
    try {
        repositorio->Recuperar(id, true);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_TRUE(erro.Mensagem().startsWith(QStringLiteral("Repositório XML - ")));
    }
    central->SetFalharAoAbrir(false);
    // A declaration has to be loaded first, or Salvar would be refused as inactive and the write
    // failure would not be reached.
    repositorio->Recuperar(id, true);
    central->SetFalharAoGravar(true);
    try {
        repositorio->Salvar(id, true);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_TRUE(erro.Mensagem().startsWith(QStringLiteral("Repositório XML - ")));
    }
    try {
        repositorio->Incluir(id, nullptr, true);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(
            erro.Mensagem(),
            QStringLiteral("Repositório XML - Erro ao Incluir Rendimento PJ Dependente no repositório"));
    }
}

TEST_F(RendPJXMLTest, TheControllerPicksTheSideOfTheThirteenthSalary)
{
    ControladorRendPJ controlador(std::make_unique<CadastroRendPJ>(repositorio));
    // The thirteenth salaries are 100 and 7 and the incomes 10 and 30, so a mixed-up side or field
    // changes the total.
    controlador.Incluir(id, NovaLinha("1", 10, 100), false);
    controlador.Incluir(id, NovaLinha("2", 30, 7, "22222222222"), true);
    EXPECT_EQ(controlador.ObterTotalDecimoTerceiro(id, false), 100);
    EXPECT_EQ(controlador.ObterTotalDecimoTerceiro(id, true), 7);
    EXPECT_EQ(controlador.ObterTotalRendimentos(id, true), 30);
    EXPECT_EQ(controlador.ObterMaiorFontePagadora(id, false), QStringLiteral("1"));

    // A copy of the id that differs in the completeness flag alone. The totals that were 100 and 7
    // become 0 for it.
    IdDeclaracao simplificada = id;
    simplificada.SetCompleta(false);
    EXPECT_EQ(controlador.ObterTotalDecimoTerceiro(simplificada, false), 0);
    EXPECT_EQ(controlador.ObterTotalDecimoTerceiro(simplificada, true), 0);

    controlador.Excluir(id, controlador.Recuperar(id, false)->Primeiro(), false);
    controlador.Salvar(id, false);
    // With no line left, the largest payer is a single space and not an empty string, so isEmpty
    // would not detect this case.
    EXPECT_EQ(controlador.ObterMaiorFontePagadora(id, false), QStringLiteral(" "));
}

} // namespace
