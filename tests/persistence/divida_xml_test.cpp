/*
 * Applies the shared list-section behaviour to debts. The fixture tests include debts in a
 * repository, save them, and inspect either the written document or a list read back through a
 * fresh store. Others edit a code in place and ask for the list to be re-sorted, or provoke errors
 * and compare the resulting texts. Changing an object obtained from the list does not move it
 * until Atualizar runs.
 */
#include "armazem_fixture.h"

#include "persistence/divida_xml.h"

namespace
{

std::unique_ptr<Divida> NovaDivida(const QString& codigo, const QString& discriminacao = QString())
{
    auto divida = std::make_unique<Divida>();
    divida->SetCodigo(codigo);
    divida->SetDiscriminacao(discriminacao);
    return divida;
}

using DividaXMLTest = SecaoListaTest<RepositorioDividaXML>;

TEST_F(DividaXMLTest, IdaEVoltaNoLeiauteDaSecao)
{
    auto emprestimo = NovaDivida("11", "Empréstimo");
    emprestimo->SetValorAnoAnterior(1000);
    // A negative fraction covers both the sign and the decimal comma: -0.5 is written as -0,5 and
    // must read back as the same number.
    emprestimo->SetValorAnoAtual(-0.5);
    repositorio->Incluir(*id, std::move(emprestimo));
    repositorio->Incluir(*id, NovaDivida("12"));           // a code alone is stored
    repositorio->Incluir(*id, std::make_unique<Divida>()); // nothing at all is not
    repositorio->Salvar(*id);

    const auto dec = Documento(Dec(Cpf));
    const pugi::xml_node dividas = dec->document_element().child("Dividas");
    EXPECT_STREQ(dividas.previous_sibling().name(), "Bens");
    EXPECT_EQ(Filhos(dividas), (std::vector<std::string>{"Divida", "Divida"}));
    EXPECT_EQ(Atributos(dividas.first_child()),
              (std::vector<std::string>{"Discriminacao", "Codigo", "ValorAnoAnterior", "ValorAnoAtual"}));
    EXPECT_STREQ(dividas.first_child().attribute("ValorAnoAtual").value(), "-0,5");

    // A separate store shares no cache with the one that wrote, so the values come from the saved
    // file.
    auto outroCentral = std::make_shared<RepositorioVeskXML>();
    RepositorioDividaXML outro(outroCentral);
    const auto lidas = outro.Recuperar(IdDeclaracao(Cpf), OrdemInsercao);
    ASSERT_EQ(lidas->Quantidade(), 2);
    EXPECT_EQ(lidas->Obter(0)->GetDiscriminacao(), "Empréstimo");
    EXPECT_EQ(lidas->Obter(0)->GetValorAnoAnterior(), 1000);
    EXPECT_EQ(lidas->Obter(0)->GetValorAnoAtual(), -0.5);
    EXPECT_EQ(lidas->Obter(1)->GetCodigo(), "12");
}

TEST_F(DividaXMLTest, AtualizarLevaADividaAoSeuLugarNaOrdemPorCodigo)
{
    repositorio->Incluir(*id, NovaDivida("11", "a"));
    repositorio->Incluir(*id, NovaDivida("12", "b"));
    auto dividas = repositorio->Recuperar(*id, OrdemCodigo);
    // Codes 11 and 12 become 99 and 12. The edit bypasses the repository, so Atualizar has to
    // restore the order, giving 12, 99; insertion order stays 99, 12.
    dividas->Obter(0)->SetCodigo("99");
    repositorio->Atualizar(*id);
    EXPECT_EQ(Codigos(dividas), QStringList({"12", "99"}));
    repositorio->Salvar(*id);
    EXPECT_EQ(Codigos(repositorio->Recuperar(*id, OrdemInsercao)), QStringList({"99", "12"}));
}

TEST_F(DividaXMLTest, MensagensDaSecao)
{
    Divida* divida = repositorio->Incluir(*id, NovaDivida("11", "a"));
    // This declaration was never retrieved, while id has its list loaded, so the check must be
    // made per declaration.
    const IdDeclaracao outra(QStringLiteral("98765432100"));
    EXPECT_EQ(MensagemDe([&] { repositorio->Excluir(outra, divida); }),
              "Repositório XML - Excluir Dividas antes de Recuperar Dividas");
    EXPECT_EQ(MensagemDe([&] { repositorio->Atualizar(outra); }),
              "Repositório XML - Atualizar Dividas antes de Recuperar Dividas");
    EXPECT_EQ(MensagemDe([&] { repositorio->Salvar(outra); }),
              "Repositório XML - Salvar Dividas antes de Recuperar Dividas");
    EXPECT_EQ(MensagemDe([&] { repositorio->Incluir(*id, nullptr); }),
              "Repositório XML - Erro ao Incluir Divida no repositório");
    EXPECT_EQ(MensagemDe([&] { repositorio->MudarOrdenacao(outra, OrdemCodigo); }),
              "Repositório XML - Erro Fatal, pelo menos um arquivo do repositório não foi encontrado! "
              "(DEC98765432100.xml, GC98765432100.xml, VC98765432100.xml)");
}

TEST(MensagensSecaoXMLTest, FormaRegular)
{
    // These texts use the plural section name, whereas the error on including a null debt above
    // uses the singular.
    const MensagensSecaoXML m = FabricaDivida::Mensagens();
    EXPECT_EQ(m.carregar, "Repositório XML - Erro carregando cache local de Dividas");
    EXPECT_EQ(m.recuperar, "Repositório XML - Erro recuperando cache local de Dividas");
    EXPECT_EQ(m.ordenar, "Repositório XML - Erro ao mudar índice de ordenação de Dividas");
    EXPECT_EQ(m.salvar, "Repositório XML - Erro salvando Dividas");
}

} // namespace
