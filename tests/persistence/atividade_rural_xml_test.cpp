#include "persistence/atividade_rural_xml.h"

#include "persistence/controladores_atividade_rural.h"
#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

const QString DeclaranteAtividadeRural = QStringLiteral("11111111111");

template <class Acao> QString MensagemDaAtividadeRural(Acao&& acao)
{
    try {
        acao();
    } catch (const ERepositorioXMLError& erro) {
        return erro.Mensagem();
    }
    return QString();
}

NoXML NovoElemento(DocumentoXML& documento, const char* nome)
{
    return documento.append_child(nome);
}

// ---------------------------------------------------------------------------------------
// Sections and factories

TEST(FabricaAtividadeRuralTest, ElementsCarryTheStoredAttributesInOrder)
{
    struct Caso {
        const char* elemento;
        std::function<void(NoXML)> escrever;
        QStringList atributos;
    };
    const Caso casos[] = {
        {"IdAR",
         [](NoXML e) { FabricaIdentificacaoAR::CriarElemento(IdentificacaoAR(), e); },
         {"Pais", "Codigo", "NomeImovel", "LocalizacaoImovel", "Area", "Participacao", "CondicaoExploracao",
          "NumeroDTX"}},
        {"RebanhoAR",
         [](NoXML e) { FabricaRebanhoAR::CriarElemento(RebanhoAR(), e); },
         {"Pais", "Codigo", "EstoqueInicial", "Aquisicoes", "Nascidos", "ConsumosPerdas", "Vendas"}},
        {"BemAR",
         [](NoXML e) { FabricaBemAR::CriarElemento(BemAR(), e); },
         {"Pais", "PaisBem", "Discriminacao", "Codigo", "ValorAnoAtual"}},
        {"DividaAR",
         [](NoXML e) { FabricaDividaAR::CriarElemento(DividaAR(), e); },
         {"Discriminacao", "Pais", "ContraidaAnoAnterior", "ContraidaAnoAtual", "PagaAnoAtual"}},
        {"RDAR",
         [](NoXML e) { FabricaReceitaDespesaAR::CriarElemento(ReceitaDespesaAR(), e); },
         {"Mes", "ReceitaBrutaMensal", "DespesaCusteioInvestimento"}},
        {"RDAR",
         [](NoXML e) { FabricaReceitaDespesaExteriorAR::CriarElemento(ReceitaDespesaExteriorAR(), e); },
         {"CodigoPais", "ReceitaBrutaTotal", "DespesaCusteioInvestimento", "ResultadoDolar"}},
        {"ResultadoAR",
         [](NoXML e) { FabricaResultadoAR::CriarElemento(ResultadoAR(), e); },
         {"OpcaoArbitramento", "PrejuizoExercicioAnterior", "ValorAdiantamentoAteAnoAnterior",
          "ReceitaRecebidaAnoAtualVendaEntregaFutura", "Pais"}},
    };
    for (const Caso& caso : casos) {
        DocumentoXML documento;
        NoXML elemento = NovoElemento(documento, caso.elemento);
        caso.escrever(elemento);
        EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento), caso.atributos) << caso.elemento;
    }
}

TEST(FabricaAtividadeRuralTest, NewSectionsAreBuiltOnceAtTheirPlace)
{
    DocumentoXML documento;
    NoXML raiz = documento.append_child("Declaracao");
    raiz.append_child("Bens");
    NoXML brasil = FabricaAtividadeRural::ObterSecao(documento, false);
    NoXML exterior = FabricaAtividadeRural::ObterSecao(documento, true);
    EXPECT_EQ(FabricaAtividadeRural::ObterSecao(documento, false), brasil);

    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz),
              QStringList({"Bens", "ATIVIDADERURAL_BRASIL", "ATIVIDADERURAL_EXTERIOR"}));
    const QStringList listas = {"IdsAR", "RebanhosAR", "BensAR", "DividasAR", "RDsAR", "ResultadoAR"};
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(brasil), listas);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(exterior), listas);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(brasil.child("RDsAR")).size(), 12);
    EXPECT_TRUE(VeskXMLMemoria::NomesFilhos(exterior.child("RDsAR")).isEmpty());
    const auto rebanhos = FabricaColecaoRebanhoAR::CriarLista(exterior.child("RebanhosAR"));
    ASSERT_EQ(rebanhos.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rebanhos[i]->GetCodigo(), i + 1);
        EXPECT_TRUE(rebanhos[i]->GetPais().isEmpty());
    }
    EXPECT_TRUE(VeskXMLMemoria::NomesAtributos(brasil.child("ResultadoAR")).isEmpty());

    raiz.insert_child_after("RendImpostoPago", raiz.child("Bens"));
    raiz.remove_child(brasil);
    raiz.remove_child(exterior);
    FabricaAtividadeRural::ObterSecao(documento, false);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz),
              QStringList({"Bens", "RendImpostoPago", "ATIVIDADERURAL_BRASIL"}));
}

TEST(FabricaAtividadeRuralTest, ListWritersLeaveOutBlankRecordsOnly)
{
    DocumentoXML documento;
    FabricaColecaoIdentificacaoAR::Lista imoveis;
    imoveis.push_back(std::make_unique<IdentificacaoAR>());
    imoveis.back()->SetPais(PaisBrasil);
    imoveis.back()->SetNomeImovel("   ");
    imoveis.push_back(std::make_unique<IdentificacaoAR>());
    imoveis.back()->SetArea(0.5);
    NoXML ids = NovoElemento(documento, "IdsAR");
    FabricaColecaoIdentificacaoAR::CriarElemento(imoveis, ids, false);
    ASSERT_EQ(VeskXMLMemoria::NomesFilhos(ids).size(), 1);
    EXPECT_STREQ(ids.first_child().attribute("Area").value(), "0,5");

    FabricaColecaoDividasAR::Lista dividas;
    for (const char* discriminacao : {"", "Financiamento", " "}) {
        dividas.push_back(std::make_unique<DividaAR>());
        dividas.back()->SetDiscriminacao(discriminacao);
    }
    NoXML elementoDividas = NovoElemento(documento, "DividasAR");
    FabricaColecaoDividasAR::CriarElemento(dividas, elementoDividas, true);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(elementoDividas).size(), 1);
    EXPECT_EQ(dividas.size(), 3u);

    FabricaColecaoReceitasDespesasExteriorAR::Lista linhas;
    linhas.push_back(std::make_unique<ReceitaDespesaExteriorAR>());
    linhas.push_back(std::make_unique<ReceitaDespesaExteriorAR>());
    linhas.back()->SetResultadoDolar(-10);
    NoXML rds = NovoElemento(documento, "RDsAR");
    FabricaColecaoReceitasDespesasExteriorAR::CriarElemento(linhas, rds, true);
    ASSERT_EQ(VeskXMLMemoria::NomesFilhos(rds).size(), 1);
    EXPECT_FALSE(rds.first_child().attribute("Mes"));
}

// Abroad the user types the asset's country, and that alone is an asset to keep; on the Brazil side
// the field is never asked for, and the code a delivery file carried there (0 or Brazil's) is no
// content.
TEST(FabricaAtividadeRuralTest, AnAssetWithOnlyItsCountryIsWrittenAbroadOnly)
{
    const struct {
        bool exterior;
        int paisBem;
        bool escrito;
    } casos[] = {
        {true, 105, true}, {true, 0, false}, {true, -1, false}, {false, 105, false}, {false, 0, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << (caso.exterior ? "Exterior " : "Brasil ") << caso.paisBem);
        DocumentoXML documento;
        FabricaColecaoBensAR::Lista bens;
        bens.push_back(std::make_unique<BemAR>());
        bens.back()->SetPaisBem(caso.paisBem);
        NoXML elemento = NovoElemento(documento, "BensAR");
        FabricaColecaoBensAR::CriarElemento(bens, elemento, caso.exterior);
        ASSERT_EQ(VeskXMLMemoria::NomesFilhos(elemento).size(), caso.escrito ? 1 : 0);
        if (caso.escrito) {
            EXPECT_STREQ(elemento.first_child().attribute("PaisBem").value(), "105");
        }
    }
}

TEST(FabricaAtividadeRuralTest, ReadingIgnoresStrayChildrenAndUnreadableNumbers)
{
    DocumentoXML documento;
    documento.load_string(
        "<R><BensAR><BemAR Codigo=\"11\" PaisBem=\"br\" ValorAnoAtual=\"1,5\"/><BensAR/><BemAR/></BensAR>"
        "<RDAR Mes=\"março\" ReceitaBrutaMensal=\"7\"/><ResultadoAR/></R>");
    NoXML raiz = documento.document_element();
    const auto bens = FabricaColecaoBensAR::CriarLista(raiz.child("BensAR"));
    ASSERT_EQ(bens.size(), 2u);
    EXPECT_EQ(bens[0]->GetPaisBem(), 0);
    EXPECT_DOUBLE_EQ(bens[0]->GetValorAnoAtual(), 1.5);

    const auto mes = FabricaReceitaDespesaAR::CriarObjeto(raiz.child("RDAR"));
    EXPECT_EQ(mes->GetMes(), 0);
    EXPECT_EQ(mes->GetReceitaBrutaMensal(), 7);

    const auto resultado = FabricaResultadoAR::CriarObjeto(raiz.child("ResultadoAR"));
    EXPECT_EQ(resultado->GetOpcaoArbitramento(), 0);
    EXPECT_EQ(resultado->GetPrejuizoExercicioAnterior(), 0);
    EXPECT_TRUE(resultado->GetPais().isEmpty());
}

// ---------------------------------------------------------------------------------------
// Repositories

class AtividadeRuralXMLTest : public ::testing::Test
{
  protected:
    AtividadeRuralXMLTest()
    {
        central->GravarArquivoDeclaracao(DeclaranteAtividadeRural,
                                         VeskXMLMemoria::ArquivoDeclaracao("<RendImpostoPago/>"));
    }
    NoXML Gravada(bool exterior)
    {
        return central->DocumentoGravado(DeclaranteAtividadeRural)
            ->document_element()
            .child(exterior ? "ATIVIDADERURAL_EXTERIOR" : "ATIVIDADERURAL_BRASIL");
    }
    static std::unique_ptr<BemAR> Bem(const QString& codigo, const QString& discriminacao)
    {
        auto bem = std::make_unique<BemAR>();
        bem->SetCodigo(codigo);
        bem->SetDiscriminacao(discriminacao);
        return bem;
    }

    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    IdDeclaracao id{DeclaranteAtividadeRural};
};

TEST_F(AtividadeRuralXMLTest, OneCacheCodeCoversBothSidesOfTheProperties)
{
    auto repositorio = std::make_shared<RepositorioIdentificacaoARXML>(central);
    EXPECT_EQ(repositorio->ObterCacheCarregado(), 8);
    const auto brasil = repositorio->Recuperar(id, false, OrdemInsercao);
    auto imovel = std::make_unique<IdentificacaoAR>();
    imovel->SetNomeImovel("Fazenda");
    repositorio->Incluir(id, std::move(imovel), true);
    const auto exterior = repositorio->Recuperar(id, true, OrdemInsercao);

    EXPECT_NE(brasil, exterior);
    EXPECT_EQ(exterior->Quantidade(), 1) << "the abroad side was not read again";
    EXPECT_EQ(repositorio->ObterCacheCarregado(), 45);
}

TEST_F(AtividadeRuralXMLTest, SortedAssetsTakeTheirPlaceButAreStoredInInsertionOrder)
{
    auto repositorio = std::make_shared<RepositorioBensARXML>(central);
    repositorio->Recuperar(id, false, OrdemInsercao);
    repositorio->Incluir(id, Bem("20", "Trator"), false);
    repositorio->Incluir(id, Bem("30", "Galpão"), false);
    repositorio->MudarOrdenacao(id, false, OrdemCodigo);
    const auto bens = repositorio->Recuperar(id, false, OrdemAtual);
    repositorio->Incluir(id, Bem("x", "Cerca"), false);

    ASSERT_EQ(bens->Quantidade(), 3);
    EXPECT_EQ(bens->Obter(0)->GetDiscriminacao(), QStringLiteral("Cerca"))
        << "a code that is no number counts as 0";
    NoXML lista =
        central->ObterDocumentoDeclaracao().document_element().child("ATIVIDADERURAL_BRASIL").child("BensAR");
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(lista).size(), 3) << "an included asset is in the document at once";

    repositorio->Salvar(id, false);
    NoXML gravados = Gravada(false).child("BensAR");
    QStringList ordem;
    for (NoXML bem : gravados.children("BemAR"))
        ordem << QString::fromUtf8(bem.attribute("Discriminacao").value());
    EXPECT_EQ(ordem, QStringList({"Trator", "Galpão", "Cerca"}));
}

TEST_F(AtividadeRuralXMLTest, ChangesBeforeRetrievalAreRefusedWithTheSidesWords)
{
    auto repositorio = std::make_shared<RepositorioBensARXML>(central);
    BemAR alheio;
    EXPECT_EQ(
        MensagemDaAtividadeRural([&] { repositorio->Excluir(id, &alheio, false); }),
        QStringLiteral("Repositório XML - Excluir Bens Rurais Brasil antes de Recuperar Bens Rurais Brasil"));
    EXPECT_EQ(
        MensagemDaAtividadeRural([&] { repositorio->Atualizar(id, &alheio, true); }),
        QStringLiteral(
            "Repositório XML - Atualizar Bens Rurais Exterior antes de Recuperar Bens Rurais Exterior"));
    auto dividas = std::make_shared<RepositorioDividaARXML>(central);
    EXPECT_EQ(
        MensagemDaAtividadeRural([&] { dividas->Salvar(id, true); }),
        QStringLiteral(
            "Repositório XML - Salvar Dividas Rurais Exterior antes de Recuperar Dividas Rurais Exterior"));
    central->SetFalharAoAbrir(true);
    EXPECT_FALSE(dividas->CarregarDeclaracao(id));
    EXPECT_EQ(central->GetGravacoes(VeskXMLMemoria::DEC), 0);
}

TEST_F(AtividadeRuralXMLTest, EachSideKeepsItsOwnChangesAndBothAreSavedOnRelease)
{
    auto repositorio = std::make_shared<RepositorioDividaARXML>(central);
    const auto exterior = repositorio->Recuperar(id, true, OrdemInsercao);
    auto divida = std::make_unique<DividaAR>();
    divida->SetDiscriminacao("Empréstimo no exterior");
    repositorio->Incluir(id, std::move(divida), true);
    repositorio->Salvar(id, false);

    EXPECT_TRUE(repositorio->GetAlterado(true)) << "saving Brazil leaves the abroad change pending";
    EXPECT_FALSE(repositorio->GetAlterado(false));
    repositorio->Recuperar(id, true, OrdemInsercao)->Obter(0)->SetPagaAnoAtual(500);
    repositorio->Atualizar(id, exterior->Obter(0), true);
    repositorio.reset();

    NoXML gravada = Gravada(true).child("DividasAR").child("DividaAR");
    EXPECT_STREQ(gravada.attribute("Discriminacao").value(), "Empréstimo no exterior");
    EXPECT_STREQ(gravada.attribute("PagaAnoAtual").value(), "500");
}

// A ficha's new debt, included blank and dropped before anything was typed, leaves the document as
// its file holds it, even where the file lacks the section; a blank debt the file holds and the user
// deleted is gone from the file.
TEST_F(AtividadeRuralXMLTest, ABlankRecordIncludedAndDroppedChangesNothingButAStoredOneDeletedGoes)
{
    central->GravarArquivoDeclaracao(
        DeclaranteAtividadeRural,
        VeskXMLMemoria::ArquivoDeclaracao("<ATIVIDADERURAL_BRASIL><DividasAR><DividaAR/></DividasAR>"
                                          "</ATIVIDADERURAL_BRASIL>"));
    auto repositorio = std::make_shared<RepositorioDividaARXML>(central);
    repositorio->Recuperar(id, true, OrdemInsercao);
    DividaAR* nova = repositorio->Incluir(id, std::make_unique<DividaAR>(), true);
    repositorio->Excluir(id, nova, true);
    repositorio->Salvar(id, true);
    NoXML raiz = central->ObterDocumentoDeclaracao().document_element();
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz), QStringList({"ATIVIDADERURAL_BRASIL"}));
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz.child("ATIVIDADERURAL_BRASIL")), QStringList({"DividasAR"}));

    const auto brasil = repositorio->Recuperar(id, false, OrdemInsercao);
    ASSERT_EQ(brasil->Quantidade(), 1);
    repositorio->Excluir(id, brasil->Obter(0), false);
    repositorio->Salvar(id, false);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Gravada(false).child("DividasAR")), QStringList());
}

TEST_F(AtividadeRuralXMLTest, HerdRowsOfOneSideSurviveRetrievingTheOther)
{
    auto repositorio = std::make_shared<RepositorioRebanhoARXML>(central);
    const auto brasil = repositorio->Recuperar(id, false);
    RebanhoAR* bovinos = brasil->ObterPorCodigo(EspecieBovinos);
    ASSERT_NE(bovinos, nullptr);
    bovinos->SetEstoqueInicial(120);

    const auto exterior = repositorio->Recuperar(id, true);
    EXPECT_EQ(repositorio->ObterCacheCarregado(), CacheRebanhoARExterior);
    EXPECT_EQ(exterior->Quantidade(), 5);
    EXPECT_EQ(bovinos->GetEstoqueInicial(), 120) << "the Brazil row is still alive with its edit";
    EXPECT_EQ(brasil->Quantidade(), 5);

    repositorio->Salvar(id, false);
    EXPECT_STREQ(Gravada(false).child("RebanhosAR").child("RebanhoAR").attribute("EstoqueInicial").value(),
                 "120");
    EXPECT_EQ(repositorio->Recuperar(id, false)->ObterPorCodigo(EspecieBovinos), bovinos);
    EXPECT_EQ(repositorio->ObterCacheCarregado(), CacheRebanhoARBrasil);
    EXPECT_EQ(
        MensagemDaAtividadeRural([&] { repositorio->Salvar(IdDeclaracao("99"), true); }),
        QStringLiteral("Repositório XML - Salvar Rebanhos Exterior antes de Recuperar Rebanhos Exterior"));
}

TEST_F(AtividadeRuralXMLTest, ResultRecordsOfBothSidesStayWithTheirValues)
{
    auto repositorio = std::make_shared<RepositorioResultadoARXML>(central);
    CadastroReceitasDespesasAR receitas(std::make_shared<RepositorioReceitasDespesasARXML>(central));
    repositorio->SetCadastroReceitasDespesasAR(&receitas);
    ResultadoAR* brasil = repositorio->Recuperar(id, false);
    EXPECT_EQ(brasil->GetPrejuizoExercicioAnterior(), 0);
    EXPECT_TRUE(brasil->GetPais().isEmpty());
    brasil->SetPrejuizoExercicioAnterior(50);

    ResultadoAR* exterior = repositorio->Recuperar(id, true);
    EXPECT_NE(exterior, brasil);
    EXPECT_EQ(repositorio->ObterCacheCarregado(), CacheResultadoARExterior);
    EXPECT_EQ(repositorio->Recuperar(id, false), brasil);
    EXPECT_EQ(brasil->GetPrejuizoExercicioAnterior(), 50);
    EXPECT_EQ(brasil->GetCadastroReceitasDespesasAR(), &receitas);

    repositorio->Salvar(id, false);
    central->LimparCache();
    brasil->SetPrejuizoExercicioAnterior(0);
    EXPECT_EQ(repositorio->Recuperar(id, false), brasil) << "a reload reads into the same record";
    EXPECT_EQ(brasil->GetPrejuizoExercicioAnterior(), 50);
}

TEST_F(AtividadeRuralXMLTest, ReceiptsAndExpensesOfBothFixedSides)
{
    auto brasil = std::make_shared<RepositorioReceitasDespesasARXML>(central);
    brasil->Recuperar(id)->ObterPorMes(3)->SetReceitaBrutaMensal(900);
    brasil->Salvar(id);
    NoXML meses = Gravada(false).child("RDsAR");
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(meses).size(), 12);
    EXPECT_STREQ(meses.find_child_by_attribute("RDAR", "Mes", "3").attribute("ReceitaBrutaMensal").value(),
                 "900");

    auto exterior = std::make_shared<RepositorioReceitasDespesasExteriorARXML>(central);
    EXPECT_EQ(
        MensagemDaAtividadeRural([&] { exterior->Salvar(id); }),
        QStringLiteral("Repositório XML - Salvar Receitas e Despesas Rurais Exterior antes de Recuperar "
                       "Receitas e Despesas Rurais Exterior"));
    const auto linhas = exterior->Recuperar(id);
    auto linha = std::make_unique<ReceitaDespesaExteriorAR>();
    linha->SetCodigoPais(105);
    linha->SetReceitaBrutaTotal(10);
    exterior->Incluir(id, std::move(linha));
    ReceitaDespesaExteriorAR* vazia = exterior->Incluir(id, std::make_unique<ReceitaDespesaExteriorAR>());
    exterior->Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Gravada(true).child("RDsAR")).size(), 1);

    exterior->Excluir(id, vazia);
    EXPECT_EQ(linhas->Quantidade(), 1);
    EXPECT_EQ(MensagemDaAtividadeRural([&] { exterior->Incluir(id, nullptr); }),
              QStringLiteral(
                  "Repositório XML - Erro ao incluir Receitas e Despesas Rurais Exterior no repositório"));
}

TEST_F(AtividadeRuralXMLTest, ControllersReachTheirRegistries)
{
    auto repositorioBens = std::make_shared<RepositorioBensARXML>(central);
    CadastroBensAR cadastroBens(repositorioBens);
    ControladorBensAR bens(cadastroBens);
    bens.Recuperar(id, true, OrdemInsercao);
    bens.Incluir(id, Bem("11", "Terra"), true);
    bens.Salvar(id, true);
    EXPECT_STREQ(Gravada(true).child("BensAR").child("BemAR").attribute("Codigo").value(), "11");

    ControladorResultadoAR resultado(
        std::make_unique<CadastroResultadoAR>(std::make_shared<RepositorioResultadoARXML>(central)));
    resultado.Recuperar(id, true);
    EXPECT_EQ(resultado.ObterCacheCarregado(), CacheResultadoARExterior);
}

} // namespace
