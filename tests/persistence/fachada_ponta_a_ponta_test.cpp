// One declaration filled in through the facade alone, every section, stored, closed, read
// back by a new facade and compared value by value and total by total; then converted to
// the other model and compared again. And a damaged document that must not take the other
// declarations down with it.

#include "model/alimentando.h"
#include "model/declaracao.h"
#include "model/outros_rendimentos.h"
#include "model/pagamento.h"
#include "model/rend_discriminado.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/resumo.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>

namespace
{

const QString CpfPontaAPonta = QStringLiteral("11144477735");
// Ties several sections together: the dependant, the dependants' income line and two of the
// imported items all carry this number, so lookups by dependant have something to find.
const QString CpfDependente = QStringLiteral("52998224725");

using Fotografia = std::map<QString, QString>;

// Seventeen significant digits identify a double exactly, so equal texts mean equal values and
// amounts are compared without tolerance. The g format drops trailing zeros: 2000.0 becomes 2000
// and 120.45 stays 120.45, which is what the literal expectations below rely on.
QString TextoDaQuantia(double valor)
{
    return QString::number(valor, 'g', 17);
}

class PontaAPontaTest : public PastaDadosTest
{
  protected:
    // The order counts: the base class prepares the folder, the INI file is written into it, and
    // the start folder is set, all before the facade is obtained. A fatal assertion here keeps the
    // test body from running with a half-prepared folder.
    void SetUp() override
    {
        PastaDadosTest::SetUp();
        // The reference tables this build generated.
        QFile ini(pasta.path() + "/VESK2006.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
        // The file object lives until SetUp ends, so without an explicit close the text could
        // still be sitting in its buffer when the settings are read.
        ini.close();
        TIni::DefinirPastaInicial(pasta.path());
        fachada = FabricaVesk::ObterFachada();
    }
    void TearDown() override
    {
        // The facade goes first, while the folder set up by the base class is still in place.
        Encerrar();
        PastaDadosTest::TearDown();
    }

    // The end of a run: the facade and its whole graph go.
    void Encerrar()
    {
        // Both references have to go: the fixture's own and the one behind the factory. If either
        // stayed, the old instance could survive with its loaded data, and a reopening would
        // compare memory with itself instead of with the files.
        fachada.reset();
        FabricaVesk::LiberarFachada();
    }
    // Starts a new run for a stored declaration and loads it before the caller touches its
    // sections. The checks are non-fatal because a fatal assertion cannot be used in a function
    // that returns a value; the result may therefore be null, and the caller must test it.
    std::shared_ptr<IdDeclaracao> Reabrir(const QString& cpf)
    {
        fachada = FabricaVesk::ObterFachada();
        auto id = fachada->RecuperarIdDeclaracao(cpf);
        EXPECT_NE(id, nullptr);
        if (id) {
            EXPECT_NE(fachada->RecuperarDeclaracao(id), nullptr);
        }
        return id;
    }

    void Preencher(const IdDeclaracao& id);
    void PreencherRural(const IdDeclaracao& id, bool exterior);
    void PreencherImportados(const IdDeclaracao& id);
    // Takes the shared pointer rather than a reference because RecuperarDeclaracao needs it.
    Fotografia Fotografar(const std::shared_ptr<IdDeclaracao>& id);
    void FotografarRural(const IdDeclaracao& id, bool exterior, Fotografia& f);

    std::shared_ptr<IFachadaVesk> fachada;
};

// Sections follow two patterns. Single records and month tables are retrieved and edited in place
// through the returned pointer; list entries are built apart and handed over with Incluir, after
// which the local pointer is empty. In both cases the section is then stored with its own Salvar
// call.
void PontaAPontaTest::Preencher(const IdDeclaracao& id)
{
    IFachadaVesk& f = *fachada;

    Contribuinte* contribuinte = f.RecuperarContribuinte(id);
    contribuinte->SetDataNascimento(QDate(1960, 5, 17));
    contribuinte->SetTituloEleitoral("004356780191");
    // The taxpayer may come without an address. One is created just in that case, and the pointer
    // is fetched afterwards because the taxpayer owns the object.
    if (!contribuinte->GetEndereco())
        contribuinte->SetEndereco(std::make_unique<Endereco>());
    Endereco* endereco = contribuinte->GetEndereco();
    endereco->SetLogradouro("RUA DAS FLORES");
    endereco->SetNumero("120");
    endereco->SetBairro("CENTRO");
    endereco->SetCEP("01001000");
    endereco->SetEmail("jose@exemplo.com.br");
    f.SalvarContribuinte(id);

    Conjuge* conjuge = f.RecuperarConjuge(id);
    conjuge->SetCPF("86288366757");
    conjuge->SetBaseCalculo(30000);
    conjuge->SetImpostoRetidoFonte(1200.5);
    conjuge->SetRendIsentos(300);
    f.SalvarConjuge(id);

    auto dependente = std::make_unique<Dependente>();
    dependente->SetCodigo("21");
    dependente->SetNome("MARIA DA SILVA");
    dependente->SetCPF(CpfDependente);
    dependente->SetDataNascimento(QDate(1995, 3, 2));
    // The key is read from the object that Incluir returns, since the local pointer has been moved
    // away. It is kept because the school payment below refers to the dependant by this number.
    const int chaveDependente = f.IncluirDependente(id, std::move(dependente))->GetChaveBeneficiario();
    f.SalvarDependentes(id);

    auto alimentando = std::make_unique<Alimentando>();
    alimentando->SetNome("PEDRO DA SILVA");
    f.IncluirAlimentando(id, std::move(alimentando));
    f.SalvarAlimentandos(id);

    Inventariante* inventariante = f.RecuperarInventariante(id);
    inventariante->SetCPFInventariante("86288366757");
    inventariante->SetNomeInventariante("ANA DA SILVA");
    f.SalvarInventariante(id);

    auto medico = std::make_unique<Pagamento>();
    medico->SetCodigo("10");
    medico->SetNome("CLINICA SAUDE");
    medico->SetNIBeneficiario("11222333000181");
    medico->SetValorPago(2500.35);
    medico->SetValorDedutivel(2500.35);
    f.IncluirPagamento(id, std::move(medico));
    auto escola = std::make_unique<Pagamento>();
    escola->SetCodigo("01");
    escola->SetNome("ESCOLA ABC");
    escola->SetNIBeneficiario("11222333000181");
    // The link is the dependant's key, not the name or CPF. Fotografar records it, so a key that
    // changed on saving or reloading would show up in the payment's entry.
    escola->SetChaveDependente(chaveDependente);
    escola->SetValorPago(3000);
    escola->SetValorDedutivel(2198);
    f.IncluirPagamento(id, std::move(escola));
    f.SalvarPagamentos(id);

    // Amounts are multiples of the index, so the entries differ from one another: about 10000.1,
    // 20000.2 and 30000.3 for the previous year, and 12000.25, 24000.5 and 36000.75 for the
    // current one. The third also has another code, so a changed order would show in the snapshot.
    for (int i = 1; i <= 3; ++i) {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(i == 3 ? "21" : "11");
        bem->SetDiscriminacao(QStringLiteral("BEM NUMERO %1").arg(i));
        bem->SetCodigoPais(105);
        bem->SetValorAnoAnterior(10000.1 * i);
        bem->SetValorAnoAtual(12000.25 * i);
        f.IncluirBem(id, std::move(bem));
    }
    f.SalvarBens(id);
    auto divida = std::make_unique<Divida>();
    divida->SetCodigo("11");
    divida->SetDiscriminacao("FINANCIAMENTO");
    divida->SetValorAnoAnterior(5000);
    divida->SetValorAnoAtual(3999.99);
    f.IncluirDivida(id, std::move(divida));
    f.SalvarDividas(id);

    // The flag selects between the holder's list and the dependants' list, and must be the same in
    // Incluir and Salvar; otherwise the line would go into one list and the other would be saved.
    // The amounts differ between the two so that mixed-up lists give different totals.
    for (const bool dependentes : {false, true}) {
        auto linha = std::make_unique<RendPJ>(CpfPontaAPonta);
        linha->SetCGCCPF(dependentes ? "11222333000181" : "60701190000104");
        linha->SetNomeFontePagadora(dependentes ? "FONTE DEP" : "EMPRESA SA");
        linha->SetRedimentoPJ(dependentes ? 8000 : 64321.77);
        linha->SetImpostoRetidoFonte(dependentes ? 0 : 7001.13);
        linha->SetDecimoTerceiro(dependentes ? 600 : 5100);
        linha->SetPrevidenciaOficial(dependentes ? 700 : 3300.3);
        // Just the dependants' line names a beneficiary; the holder's line is already identified
        // by the CPF given to its constructor.
        if (dependentes)
            linha->SetCpfBeneficiario(CpfDependente);
        f.IncluirRendPJ(id, std::move(linha), dependentes);
        f.SalvarRendPJ(id, dependentes);
    }

    ColecaoRendimentosPF* titular = f.RecuperarRendimentosPF(id, false);
    // Months are addressed by number and their entries already exist, so nothing is included here.
    // Two different months are filled for the holder to make the yearly totals add across months:
    // income 2000 in January, and 1500 from abroad in July.
    titular->ObterPorMes(1)->SetRendPF(2000);
    titular->ObterPorMes(1)->SetCarneLeao(120.45);
    titular->ObterPorMes(7)->SetRendExterior(1500);
    titular->ObterPorMes(7)->SetLivroCaixa(300);
    f.SalvarRendimentosPF(id, false);
    ColecaoRendimentosPF* dependentesPF = f.RecuperarRendimentosPF(id, true);
    dependentesPF->ObterPorMes(2)->SetRendPF(900);
    dependentesPF->ObterPorMes(2)->SetPrevidenciaOficial(99);
    f.SalvarRendimentosPF(id, true);

    RendIsentosNaoTributaveis* isentos = f.RecuperarRendIsentosNaoTributaveis(id);
    isentos->SetIsentoPoupanca(321.45);
    isentos->SetIsentoLucros(10000);
    isentos->SetIsentoDescricao("DOACAO");
    isentos->SetIsentoOutros(50);
    f.SalvarRendIsentosNaoTributaveis(id);

    RendTribExclusiva* exclusivos = f.RecuperarRendTribExclusiva(id);
    exclusivos->SetRendAplicacoesFinanceiras(812.5);
    exclusivos->SetOutros(100);
    exclusivos->SetDescricaoOutros("PREMIO");
    f.SalvarRendTribExclusiva(id);

    RendImpostoPago* impostoPago = f.RecuperarRendImpostoPago(id);
    impostoPago->SetImpRendFonteTit(77.7);
    f.SalvarRendImpostoPago(id);

    // The string selects the list, so the same one has to be used for retrieving, including and
    // saving, and again in Fotografar. The single detail of 812.5 matches the financial income
    // entered in the exclusive section above.
    f.RecuperarRendEspecificacoes(id, "RendAplicFin");
    auto aplicacao = std::make_unique<RendEspecificacao>();
    aplicacao->SetChave(1);
    aplicacao->SetNome("BANCO DO BRASIL");
    aplicacao->SetValor(812.5);
    f.IncluirRendEspecificacao(id, std::move(aplicacao), "RendAplicFin");
    f.SalvarRendEspecificacoes(id, "RendAplicFin");

    ColecaoRendaVariavel* renda = f.RecuperarRendaVariavel(id);
    renda->ObterPorMes(3)->GetGCComuns().SetMercVistaAcoes(5000);
    // A day-trade loss of 200 in April comes before a gain of 1000 in May, so the later month has
    // a loss to carry forward. Fotografar records both months, including the loss still to be
    // compensated, and so covers a result that depends on an earlier month.
    renda->ObterPorMes(4)->GetGCDayTrade().SetValor(GanhosLiquidosPerdas::MercFuturoIndices, -200);
    renda->ObterPorMes(5)->GetGCDayTrade().SetValor(GanhosLiquidosPerdas::MercFuturoIndices, 1000);
    f.SalvarRendaVariavel(id);

    PreencherRural(id, false);
    PreencherRural(id, true);
    PreencherImportados(id);
}

void PontaAPontaTest::PreencherRural(const IdDeclaracao& id, bool exterior)
{
    IFachadaVesk& f = *fachada;
    const QString pais = exterior ? "Exterior" : "Brasil";
    // Some amounts are doubled abroad so that the two sides can be told apart: the opening herd is
    // 40 in Brazil and 80 abroad. Births and sales are left unscaled, at 12 and 5 on both sides.
    const double escala = exterior ? 2 : 1;

    auto imovel = std::make_unique<IdentificacaoAR>();
    imovel->SetPais(pais);
    imovel->SetCodigo("1");
    imovel->SetNomeImovel("FAZENDA " + pais.toUpper());
    imovel->SetLocalizacaoImovel("ESTRADA 10");
    imovel->SetArea(120.5 * escala);
    imovel->SetParticipacao(100);
    imovel->SetCondicaoExploracao("1");
    f.IncluirIdentificacaoAR(id, std::move(imovel), exterior);
    f.SalvarIdentificacaoAR(id, exterior);

    auto bem = std::make_unique<BemAR>();
    bem->SetPais(pais);
    bem->SetCodigo("01");
    bem->SetDiscriminacao("TRATOR");
    bem->SetPaisBem(exterior ? 249 : 105);
    bem->SetValorAnoAtual(45000 * escala);
    f.IncluirBemAR(id, std::move(bem), exterior);
    f.SalvarBensAR(id, exterior);

    auto divida = std::make_unique<DividaAR>();
    divida->SetPais(pais);
    divida->SetDiscriminacao("CUSTEIO");
    divida->SetContraidaAnoAtual(8000 * escala);
    divida->SetPagaAnoAtual(1000);
    f.IncluirDividaAR(id, std::move(divida), exterior);
    f.SalvarDividasAR(id, exterior);

    // The herd is a set of entries found by code, so it is edited in place and not included. The
    // fatal assertion leaves just this helper; the calling test goes on, with the rest of this
    // side unfilled.
    RebanhoAR* bovinos = f.RecuperarRebanhoAR(id, exterior)->ObterPorCodigo(1);
    ASSERT_NE(bovinos, nullptr);
    bovinos->SetEstoqueInicial(40 * escala);
    bovinos->SetNascidos(12);
    bovinos->SetVendas(5);
    f.SalvarRebanhoAR(id, exterior);

    // The two sides have different shapes. Abroad, a line is added per country with yearly totals
    // and a dollar result; in Brazil the entries exist per month and May is edited.
    if (exterior) {
        auto linha = std::make_unique<ReceitaDespesaExteriorAR>();
        linha->SetCodigoPais(249);
        linha->SetReceitaBrutaTotal(20000);
        linha->SetDespesaCusteioInvestimento(5000);
        linha->SetResultadoDolar(6000);
        f.IncluirReceitaDespesaExteriorAR(id, std::move(linha));
        f.SalvarReceitasDespesasExteriorAR(id);
    } else {
        ReceitaDespesaAR* maio = f.RecuperarReceitasDespesasAR(id)->ObterPorMes(5);
        ASSERT_NE(maio, nullptr);
        maio->SetReceitaBrutaMensal(30000);
        maio->SetDespesaCusteioInvestimento(12000.4);
        f.SalvarReceitasDespesasAR(id);
    }

    // The loss brought forward is 500 in Brazil and 1000 abroad. It feeds the results after
    // compensation that the snapshot takes, and is also recorded by itself.
    ResultadoAR* resultado = f.RecuperarResultadoAR(id, exterior);
    resultado->SetPrejuizoExercicioAnterior(500 * escala);
    resultado->SetReceitaRecebidaAnoAtualVendaEntregaFutura(100);
    f.SalvarResultadoAR(id, exterior);
}

// The capital-gain and currency sections are filled the way the importers fill them.
void PontaAPontaTest::PreencherImportados(const IdDeclaracao& id)
{
    IFachadaVesk& f = *fachada;
    auto imovel = std::make_unique<BemImovelGanhoCapital>();
    imovel->SetCPFContribuinte(CpfPontaAPonta);
    imovel->SetNomeAdquirente("COMPRADOR");
    imovel->SetAlienacao(90000);
    imovel->SetDataAlienacao(QDate(2005, 8, 10));
    f.IncluirBemImovel(id, std::move(imovel));
    f.SalvarBensImoveis(id);
    auto movel = std::make_unique<BemMovelGanhoCapital>();
    // This item belongs to the dependant, whereas the property above belongs to the taxpayer. The
    // snapshot's search by the dependant's CPF relies on it and would otherwise have no matching
    // capital-gain item.
    movel->SetCPFContribuinte(CpfDependente);
    movel->SetAlienacao(15000);
    f.IncluirBemMovel(id, std::move(movel));
    f.SalvarBensMoveis(id);
    // A plain local object, not a unique pointer: the caller hands over no ownership, unlike with
    // the two items above.
    TransportesGanhoCapital transporte;
    transporte.SetTotalExclusivo(1234.5);
    transporte.SetTotalImpostoPago(185.17);
    f.IncluirItemTransporteGanhosCapital(id, transporte);
    f.SalvarTransportesGanhosCapital(id);

    VariacaoCambialReais reais;
    reais.SetCPFContribuinte(CpfPontaAPonta);
    reais.SetNumeroItem(1);
    f.IncluirVariacaoCambialReais(id, reais);
    VariacaoCambialMista mista;
    mista.SetCPFContribuinte(CpfDependente);
    mista.SetNumeroItem(2);
    f.IncluirVariacaoCambialMista(id, mista);
    // One call stores both currency lists, so it comes after the entries in reais and the mixed
    // ones have been included.
    f.SalvarVariacaoCambial(id);
}

void PontaAPontaTest::FotografarRural(const IdDeclaracao& id, bool exterior, Fotografia& r)
{
    IFachadaVesk& f = *fachada;
    // The prefix keeps both sides in one map. Without it the second call would overwrite the
    // entries of the first, and a difference on one side could go unnoticed.
    const QString lado = exterior ? "ext." : "br.";
    auto imoveis = f.RecuperarIdentificacaoAR(id, exterior, OrdemInsercao);
    r[lado + "imoveis"] = QString::number(imoveis->Quantidade());
    // Details are read just when there is an entry. A lost item then appears as a count of 0 and a
    // missing key, which fails the comparison, instead of ending the run on an invalid access.
    if (imoveis->Quantidade() > 0) {
        const IdentificacaoAR* imovel = imoveis->Obter(0);
        r[lado + "imovel"] = imovel->GetNomeImovel() + "|" + imovel->GetLocalizacaoImovel() + "|" +
                             TextoDaQuantia(imovel->GetArea()) + "|" + imovel->GetCondicaoExploracao();
    }
    auto bens = f.RecuperarBensAR(id, exterior, OrdemInsercao);
    r[lado + "bensAR"] = QString::number(bens->Quantidade());
    if (bens->Quantidade() > 0)
        r[lado + "bemAR"] =
            bens->Obter(0)->GetDiscriminacao() + "|" + TextoDaQuantia(bens->Obter(0)->GetValorAnoAtual());
    auto dividas = f.RecuperarDividasAR(id, exterior);
    r[lado + "dividasAR"] = QString::number(dividas->Quantidade());
    if (dividas->Quantidade() > 0)
        r[lado + "dividaAR"] = TextoDaQuantia(dividas->Obter(0)->GetContraidaAnoAtual());
    // These are totals asked of the facade, in the order opening stock, births, sales. Abroad they
    // give 80|12|5.
    r[lado + "rebanho"] = TextoDaQuantia(f.ObterTotalEstoqueInicialRebanhoAR(id, exterior)) + "|" +
                          TextoDaQuantia(f.ObterTotalNascidosRebanhoAR(id, exterior)) + "|" +
                          TextoDaQuantia(f.ObterTotalVendasRebanhoAR(id, exterior));
    // Computed values joined in a fixed order: gross income, expenses, first result, result after
    // compensation, taxable part and non-taxable part. The key ends in resultado, which the
    // conversion test uses to leave both sides out of its comparison.
    r[lado + "resultado"] = TextoDaQuantia(f.ObterTotalReceitaBrutaResultadoAR(id, exterior)) + "|" +
                            TextoDaQuantia(f.ObterTotalDespesasResultadoAR(id, exterior)) + "|" +
                            TextoDaQuantia(f.ObterResultadoIAR(id, exterior)) + "|" +
                            TextoDaQuantia(f.ObterResultadoAposCompensacaoAR(id, exterior)) + "|" +
                            TextoDaQuantia(f.ObterResultadoTributavelAR(id, exterior)) + "|" +
                            TextoDaQuantia(f.ObterResultadoNaoTributavelAR(id, exterior));
    r[lado + "prejuizo"] =
        TextoDaQuantia(f.RecuperarResultadoAR(id, exterior)->GetPrejuizoExercicioAnterior());
}

// Expands to a pair of a text and a getter, for example "Imposto" with the address of GetImposto.
// Both come from the same token, so the label in the snapshot cannot drift from the value it
// describes.
#define RESUMO(Classe, Nome)                                                                                 \
    {                                                                                                        \
#Nome, &Classe::Get##Nome                                                                            \
    }

// Every value typed and every total the facade computes from them.
Fotografia PontaAPontaTest::Fotografar(const std::shared_ptr<IdDeclaracao>& id)
{
    IFachadaVesk& f = *fachada;
    Fotografia r;

    const Contribuinte* contribuinte = f.RecuperarContribuinte(*id);
    r["contribuinte"] =
        contribuinte->GetDataNascimento().toString("dd/MM/yyyy") + "|" + contribuinte->GetTituloEleitoral();
    const Endereco* endereco = contribuinte->GetEndereco();
    // An absent address becomes a marker text, so losing it on reload shows up as a difference and
    // not as a null access.
    r["endereco"] = endereco ? endereco->GetLogradouro() + "|" + endereco->GetNumero() + "|" +
                                   endereco->GetCEP() + "|" + endereco->GetEmail()
                             : QString("<sem endereco>");
    const Conjuge* conjuge = f.RecuperarConjuge(*id);
    r["conjuge"] = conjuge->GetCPF() + "|" + TextoDaQuantia(conjuge->GetBaseCalculo()) + "|" +
                   TextoDaQuantia(conjuge->GetImpostoRetidoFonte());
    r["conjuge.rendimentos"] = TextoDaQuantia(f.CalcularRendimentosConjuge(*id));

    auto dependentes = f.RecuperarDependentes(*id, OrdemInsercao);
    r["dependentes"] = QString::number(dependentes->Quantidade());
    if (dependentes->Quantidade() > 0)
        r["dependente"] = dependentes->Obter(0)->GetNome() + "|" + dependentes->Obter(0)->GetCPF() + "|" +
                          dependentes->Obter(0)->GetDataNascimento().toString("dd/MM/yyyy");
    r["deducaoDependentes"] = TextoDaQuantia(f.CalcularDeducaoDependentes(*id));
    r["alimentandos"] = QString::number(f.RecuperarAlimentandos(*id)->Quantidade());
    r["inventariante"] = f.RecuperarInventariante(*id)->GetNomeInventariante();

    auto pagamentos = f.RecuperarPagamentos(*id, OrdemInsercao);
    r["pagamentos"] = QString::number(pagamentos->Quantidade());
    // The position is part of the key. Retrieval in insertion order keeps it stable across a
    // reload, so entries that changed places are reported as different.
    for (int i = 0; i < pagamentos->Quantidade(); ++i)
        r["pagamento" + QString::number(i)] = pagamentos->Obter(i)->GetCodigo() + "|" +
                                              TextoDaQuantia(pagamentos->Obter(i)->GetValorPago()) + "|" +
                                              QString::number(pagamentos->Obter(i)->GetChaveDependente());
    r["totalPago"] = TextoDaQuantia(f.ObterTotalValorPago(*id));

    auto bens = f.RecuperarBens(*id, OrdemInsercao);
    r["bens"] = QString::number(bens->Quantidade());
    for (int i = 0; i < bens->Quantidade(); ++i)
        r["bem" + QString::number(i)] = bens->Obter(i)->GetCodigo() + "|" +
                                        bens->Obter(i)->GetDiscriminacao() + "|" +
                                        TextoDaQuantia(bens->Obter(i)->GetValorAnoAtual());
    r["totaisBens"] = TextoDaQuantia(f.ObterTotalBensAnoAnterior(*id)) + "|" +
                      TextoDaQuantia(f.ObterTotalBensAnoAtual(*id));
    r["totaisDividas"] = TextoDaQuantia(f.ObterTotalDividasAnoAnterior(*id)) + "|" +
                         TextoDaQuantia(f.ObterTotalDividasAnoAtual(*id));

    // Both the holder's and the dependants' totals are taken, with the side in the key. The
    // position of each figure within the joined text matters, since the test compares some of
    // these texts literally.
    for (const bool dep : {false, true}) {
        const QString lado = dep ? "dep" : "tit";
        r["rendPJ." + lado] = TextoDaQuantia(f.ObterTotalRendimentosRendPJ(*id, dep)) + "|" +
                              TextoDaQuantia(f.ObterTotalImpostoRetidoFonteRendPJ(*id, dep)) + "|" +
                              TextoDaQuantia(f.ObterTotalDecimoTerceiroRendPJ(*id, dep)) + "|" +
                              TextoDaQuantia(f.ObterTotalPrevidenciaOficialRendPJ(*id, dep)) + "|" +
                              f.ObterMaiorFontePagadoraRendPJ(*id, dep);
        r["rendPF." + lado] = TextoDaQuantia(f.ObterTotalRendPF(*id, dep)) + "|" +
                              TextoDaQuantia(f.ObterTotalRendExterior(*id, dep)) + "|" +
                              TextoDaQuantia(f.ObterTotalPrevidenciaOficialRendPF(*id, dep)) + "|" +
                              TextoDaQuantia(f.ObterTotalLivroCaixa(*id, dep)) + "|" +
                              TextoDaQuantia(f.ObterTotalCarneLeao(*id, dep));
    }

    const RendIsentosNaoTributaveis* isentos = f.RecuperarRendIsentosNaoTributaveis(*id);
    r["isentos"] = TextoDaQuantia(isentos->GetIsentoPoupanca()) + "|" +
                   TextoDaQuantia(isentos->GetIsentoLucros()) + "|" + isentos->GetIsentoDescricao();
    const RendTribExclusiva* exclusivos = f.RecuperarRendTribExclusiva(*id);
    r["exclusivos"] =
        TextoDaQuantia(exclusivos->GetRendAplicacoesFinanceiras()) + "|" + exclusivos->GetDescricaoOutros();
    r["exclusivos.total"] = TextoDaQuantia(f.ObterTotalRendTribExclusiva(*id));
    r["impostoPago"] = TextoDaQuantia(f.RecuperarRendImpostoPago(*id)->GetImpRendFonteTit());
    auto aplicacoes = f.RecuperarRendEspecificacoes(*id, "RendAplicFin");
    r["rendEspecificacoes"] = QString::number(aplicacoes->Quantidade());
    if (aplicacoes->Quantidade() > 0)
        r["rendEspecificacao"] =
            aplicacoes->Obter(0)->GetNome() + "|" + TextoDaQuantia(aplicacoes->Obter(0)->GetValor());

    // Covers the three months that were filled. Each text holds the common result, the day-trade
    // result, the tax due and the day-trade loss passed on to the next month.
    for (int mes = 3; mes <= 5; ++mes)
        r["rendaVariavel." + QString::number(mes)] =
            TextoDaQuantia(f.ObterResultadoComuns(*id, mes)) + "|" +
            TextoDaQuantia(f.ObterResultadoDayTrade(*id, mes)) + "|" +
            TextoDaQuantia(f.ObterImpostoDevidoMes(*id, mes)) + "|" +
            TextoDaQuantia(f.ObterPrejuizoACompensarDayTradeProximoMes(*id, mes));
    r["rendaVariavel.ganho"] = TextoDaQuantia(f.ObterGanhoLiquidoTributacaoExclusiva(*id));

    FotografarRural(*id, false, r);
    FotografarRural(*id, true, r);
    r["rural.totais"] = TextoDaQuantia(f.ObterTotalReceitaBrutaAR(*id)) + "|" +
                        TextoDaQuantia(f.ObterTotalDespesaCusteioInvestimentoAR(*id)) + "|" +
                        TextoDaQuantia(f.ObterTotalReceitaBrutaExteriorAR(*id)) + "|" +
                        TextoDaQuantia(f.ObterTotalResultadoDolarExteriorAR(*id));
    r["rural.existe"] = f.ExisteReceitasDespesasAR(*id) ? "S" : "N";

    r["gc.imoveis"] = QString::number(f.RecuperarBensImoveis(*id)->Quantidade());
    r["gc.moveis"] = QString::number(f.RecuperarBensMoveis(*id)->Quantidade());
    // The search is given just the first eight digits of the CPF, 52998224, and not the full
    // number stored in the item.
    r["gc.dependente"] = f.ExisteBemGanhosCapitalDoCPF(*id, CpfDependente.left(8)) ? "S" : "N";
    r["gc.transportes"] = TextoDaQuantia(f.RecuperarTransportesGanhosCapital(*id).GetTotalExclusivo()) + "|" +
                          TextoDaQuantia(f.RecuperarTransportesGanhosCapital(*id).GetTotalImpostoPago());
    r["vc.reais"] = QString::number(f.RecuperarVariacaoCambialReais(*id)->Quantidade());
    r["vc.mistas"] = QString::number(f.RecuperarVariacaoCambialMistas(*id)->Quantidade());

    const Declaracao* declaracao = f.RecuperarDeclaracao(id);
    r["modelo"] = declaracao->GetCompleta() ? "completa" : "simplificada";

    // A table of names and getters, so a further summary value needs one more line here and no
    // other change: the loop below calls each getter through its pointer and files the text under
    // the completa prefix.
    static const std::pair<const char*, double (CalculosResumoCompleta::*)() const> completa[] = {
        RESUMO(CalculosResumoCompleta, RendimentosTributaveis),
        RESUMO(CalculosResumoCompleta, RendPJTitular),
        RESUMO(CalculosResumoCompleta, RendPJDependentes),
        RESUMO(CalculosResumoCompleta, RendPFTitular),
        RESUMO(CalculosResumoCompleta, RendPFDependentes),
        RESUMO(CalculosResumoCompleta, RendExteriorTitular),
        RESUMO(CalculosResumoCompleta, ResultadoAR),
        RESUMO(CalculosResumoCompleta, PrevidenciaOficial),
        RESUMO(CalculosResumoCompleta, DeducaoDependentes),
        RESUMO(CalculosResumoCompleta, DespesasInstrucao),
        RESUMO(CalculosResumoCompleta, DespesasMedicas),
        RESUMO(CalculosResumoCompleta, LivroCaixa),
        RESUMO(CalculosResumoCompleta, TotalDeducoes),
        RESUMO(CalculosResumoCompleta, BaseCalculo),
        RESUMO(CalculosResumoCompleta, Imposto),
        RESUMO(CalculosResumoCompleta, ImpostoDevido),
        RESUMO(CalculosResumoCompleta, ImpostoRetidoTitular),
        RESUMO(CalculosResumoCompleta, CarneLeao),
        RESUMO(CalculosResumoCompleta, TotalImpostoPago),
        RESUMO(CalculosResumoCompleta, ImpostoAPagar),
        RESUMO(CalculosResumoCompleta, ImpostoARestituir),
        RESUMO(CalculosResumoCompleta, RendimentosIsentos),
        RESUMO(CalculosResumoCompleta, RendimentosTributacaoExclusiva),
        RESUMO(CalculosResumoCompleta, BensAnoAtual),
        RESUMO(CalculosResumoCompleta, DividasAnoAtual),
        RESUMO(CalculosResumoCompleta, TotalConjuge),
        RESUMO(CalculosResumoCompleta, ImpostoRendaVariavel),
        RESUMO(CalculosResumoCompleta, ImpostoGanhoCapital)};
    CalculosResumoCompleta resumoCompleta(id.get());
    // The calculation fills the object and must run before the getters are read. It is asked for
    // whatever the model of the declaration is, and so is the simplified one, so that the snapshot
    // can show which of the two was filled.
    f.CalcularResumoCompleta(resumoCompleta);
    for (const auto& [nome, campo] : completa)
        r[QStringLiteral("completa.") + nome] = TextoDaQuantia((resumoCompleta.*campo)());

    static const std::pair<const char*, double (CalculosResumoSimples::*)() const> simples[] = {
        RESUMO(CalculosResumoSimples, RendimentosTributaveis),
        RESUMO(CalculosResumoSimples, DescontoSimplificado),
        RESUMO(CalculosResumoSimples, BaseCalculo),
        RESUMO(CalculosResumoSimples, ImpostoDevido),
        RESUMO(CalculosResumoSimples, ImpostoRetidoTitular),
        RESUMO(CalculosResumoSimples, ImpostoAPagar),
        RESUMO(CalculosResumoSimples, ImpostoARestituir),
        RESUMO(CalculosResumoSimples, RendimentosIsentos),
        RESUMO(CalculosResumoSimples, RendimentosTributacaoExclusiva),
        RESUMO(CalculosResumoSimples, ResultadoTributavelAR)};
    CalculosResumoSimples resumoSimples(id.get());
    // Filed under its own prefix because names such as BaseCalculo and ImpostoDevido occur in both
    // tables and would otherwise overwrite each other.
    f.CalcularResumoSimples(resumoSimples);
    for (const auto& [nome, campo] : simples)
        r[QStringLiteral("simples.") + nome] = TextoDaQuantia((resumoSimples.*campo)());

    ListaPendencias pendencias;
    f.RecuperarDeclaracao(id)->VerificarPendencias(pendencias);
    QStringList mensagens;
    for (const Pendencia& pendencia : pendencias)
        mensagens << pendencia.GetMensagem();
    // The messages are joined in the order in which they were reported, so the comparison covers
    // their sequence as well as their wording.
    r["pendencias"] = mensagens.join("\n");
    return r;
}

// The summary of one model only; the other's stays zero.
bool ResumoPreenchido(const Fotografia& f, const QString& modelo)
{
    // The model name is the key prefix, completa or simples. Both figures must differ from the
    // text 0; a misspelt prefix throws from at() instead of returning false.
    return f.at(modelo + ".RendimentosTributaveis") != "0" && f.at(modelo + ".BaseCalculo") != "0";
}

TEST_F(PontaAPontaTest, EverySectionSurvivesSavingClosingReopeningAndConvertingTheModel)
{
    auto id = NovoId(CpfPontaAPonta, true);
    ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr);
    Preencher(*id);
    // Taken from the first run, after filling, and used as the reference for both later runs.
    const Fotografia preenchida = Fotografar(id);

    // Spot checks that the computations saw what was typed (in both directions).
    EXPECT_EQ(preenchida.at("bens"), "3");
    // The expected text is built from the same additions in the same order, because it is compared
    // to the last digit: about 60000.6 for the previous year and 72001.5 for the current one.
    EXPECT_EQ(preenchida.at("totaisBens"), TextoDaQuantia(10000.1 + 20000.2 + 30000.3) + "|" +
                                               TextoDaQuantia(12000.25 + 24000.5 + 36000.75));
    // Reads as income from individuals, income from abroad, social security, cash-book expenses
    // and monthly tax. The third is 0 because no contribution was entered for the holder.
    EXPECT_EQ(preenchida.at("rendPF.tit"), "2000|1500|0|300|120.45");
    EXPECT_EQ(preenchida.at("rendaVariavel.3"), "5000|0|750|0"); // 15% of the common gain
    // The first two figures are the Brazilian income and expenses of May; the last two are the
    // foreign income and the dollar result, not the foreign expenses of 5000.
    EXPECT_EQ(preenchida.at("rural.totais"), "30000|12000.4|20000|6000");
    EXPECT_EQ(preenchida.at("ext.rebanho"), "80|12|5");
    EXPECT_EQ(preenchida.at("rural.existe"), "S");
    EXPECT_EQ(preenchida.at("gc.dependente"), "S");
    // The second field of totaisBens is the current year, so the summary and the asset section
    // must agree on that total.
    EXPECT_EQ(preenchida.at("completa.BensAnoAtual"), preenchida.at("totaisBens").section('|', 1));
    EXPECT_TRUE(ResumoPreenchido(preenchida, "completa"));
    EXPECT_EQ(preenchida.at("modelo"), "completa");

    // Everything is stored, the cache is emptied, and the test's own identification is dropped
    // before the facade is released, so the next snapshot cannot draw on objects of the first run.
    fachada->SalvarDeclaracao(*id);
    fachada->LimparCache();
    id.reset();
    Encerrar();

    id = Reabrir(CpfPontaAPonta);
    ASSERT_NE(id, nullptr);
    // Compares the whole map, including both summaries and the pending messages, so an entry that
    // appears, disappears or changes is a failure.
    EXPECT_EQ(Fotografar(id), preenchida);

    // To the simplified model, as the conversion does it: the model changes, the typed data
    // stay; the complete summary is no longer filled and the simplified one is.
    id->SetCompleta(false);
    // Saving is what carries the changed model into the next run; the identification that was
    // altered is discarded just below.
    fachada->SalvarDeclaracao(*id);
    fachada->LimparCache();
    id.reset();
    Encerrar();
    id = Reabrir(CpfPontaAPonta);
    ASSERT_NE(id, nullptr);
    const Fotografia convertida = Fotografar(id);
    EXPECT_EQ(convertida.at("modelo"), "simplificada");
    EXPECT_TRUE(ResumoPreenchido(convertida, "simples"));
    EXPECT_EQ(convertida.at("completa.BaseCalculo"), "0");
    // Leaves out both summaries, the model, the pending messages, the rural results of both sides
    // and the income totals from companies; every other entry must be unchanged. The loop walks
    // the first snapshot, so an entry that exists just in the converted one is not noticed, while
    // a missing one throws from at().
    for (const auto& [chave, valor] : preenchida)
        if (!chave.startsWith("completa.") && !chave.startsWith("simples.") && chave != "modelo" &&
            chave != "pendencias" && !chave.endsWith("resultado") && !chave.startsWith("rendPJ.")) {
            EXPECT_EQ(convertida.at(chave), valor) << chave.toStdString();
        }
}

TEST_F(PontaAPontaTest, DamagedDocumentGivesItsMessageAndTheOthersStillOpen)
{
    const QString outro = QStringLiteral("52998224725");
    // Both declarations are stored the same way and must open before any damage is done. The CPF
    // in each description later proves that the surviving asset belongs to the right declaration.
    for (const QString& cpf : {CpfPontaAPonta, outro}) {
        auto id = NovoId(cpf);
        ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr);
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo("11");
        bem->SetDiscriminacao("CASA DE " + cpf);
        fachada->IncluirBem(*id, std::move(bem));
        fachada->SalvarBens(*id);
    }
    fachada->LimparCache();
    Encerrar();
    // Written after the facade is gone, so no loaded copy can stand in for the file. The text
    // stops inside the Bem tag and is not well-formed XML.
    Gravar(Dec(CpfPontaAPonta), "<?xml version=\"1.0\"?><declaracao><Bens><Bem");

    fachada = FabricaVesk::ObterFachada();
    auto danificada = NovoId(CpfPontaAPonta);
    const QString mensagem = MensagemDe([&] { fachada->RecuperarDeclaracao(danificada); });
    // Checks just the common prefix of the storage messages, so the test does not depend on which
    // step of the load reports the damage.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Repositório XML - "))) << mensagem.toStdString();

    // The same facade instance is used after the failure, which shows that the failed load did not
    // leave it unusable for other declarations.
    auto id = fachada->RecuperarIdDeclaracao(outro);
    ASSERT_NE(id, nullptr);
    ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr);
    auto bens = fachada->RecuperarBens(*id, OrdemInsercao);
    ASSERT_EQ(bens->Quantidade(), 1);
    EXPECT_EQ(bens->Obter(0)->GetDiscriminacao(), "CASA DE " + outro);
    // Checked last, after the other declaration was opened: the damaged one must still be reported
    // as not valid, through a return value and not an exception.
    EXPECT_FALSE(fachada->VerificarDeclaracao(*danificada));
}

} // namespace
