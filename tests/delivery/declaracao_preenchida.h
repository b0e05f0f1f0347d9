/*
 * Fills one taxpayer's declaration through the facade and gives tests a fixture that runs that
 * facade over a temporary folder. Sections that exist once are fetched, edited in place and saved
 * by id; list sections are built as new items, handed over to the facade and then saved. The
 * fixture writes a settings file, points TIni at its folder and only then asks the factory for the
 * facade. Restarting or emptying the data drops both references to the facade before a new one is
 * obtained.
 */
#pragma once
// A declaration of the taxpayer 123.456.789-09 filled in through a real facade over a data
// folder in a temporary directory: every section, with values the file tests look for.

#include "model/alimentando.h"
#include "model/declaracao.h"
#include "model/outros_rendimentos.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"

namespace preenchida
{

// Tests also build stored paths from this value, such as 12345678909/DEC12345678909.xml under the
// data folder.
inline const QString Cpf = QStringLiteral("12345678909");
// Shared by the dependent and by the income line of the dependents, so the beneficiary named there
// exists in the declaration.
inline const QString CpfDependente = QStringLiteral("52998224725");

// Every section of the declaration filled and stored through the facade `f`.
inline void Preencher(IFachadaVesk& f, const IdDeclaracao& id, bool completa)
{
    // The save call receives only the id, so edits must be made on the object the facade hands
    // out; changing a copy would store nothing.
    Contribuinte* contribuinte = f.RecuperarContribuinte(id);
    contribuinte->SetDataNascimento(QDate(1960, 5, 17));
    Endereco* endereco = contribuinte->GetEndereco();
    endereco->SetLogradouro(QStringLiteral("Rua das Flores"));
    endereco->SetNumero(QStringLiteral("120"));
    endereco->SetBairro(QStringLiteral("Centro"));
    endereco->SetCEP(QStringLiteral("01001000"));
    f.SalvarContribuinte(id);

    Conjuge* conjuge = f.RecuperarConjuge(id);
    conjuge->SetCPF(QStringLiteral("86288366757"));
    conjuge->SetBaseCalculo(30000);
    conjuge->SetImpostoRetidoFonte(1200.5);
    f.SalvarConjuge(id);

    // List items are owned by the caller until std::move gives them to the facade; the local
    // pointer is null afterwards, so every field is set before the inclusion.
    auto dependente = std::make_unique<Dependente>();
    dependente->SetCodigo(QStringLiteral("21"));
    dependente->SetNome(QStringLiteral("MARIA DA SILVA"));
    dependente->SetCPF(CpfDependente);
    dependente->SetDataNascimento(QDate(1995, 3, 2));
    f.IncluirDependente(id, std::move(dependente));
    f.SalvarDependentes(id);

    Inventariante* inventariante = f.RecuperarInventariante(id);
    inventariante->SetEndInventariante(QStringLiteral("RUA A, 1"));
    f.SalvarInventariante(id);

    // Gives codes 11, 11 and 21, with previous values 10000.10, 20000.20 and 30000.30 and current
    // values 12000.25, 24000.50 and 36000.75. Only the first description has an accent, which lets
    // tests see how text is converted.
    for (int i = 1; i <= 3; ++i) {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(i == 3 ? QStringLiteral("21") : QStringLiteral("11"));
        bem->SetDiscriminacao(i == 1 ? QStringLiteral("Casa em Itaúna") : QStringLiteral("BEM %1").arg(i));
        bem->SetCodigoPais(105);
        bem->SetValorAnoAnterior(10000.1 * i);
        bem->SetValorAnoAtual(12000.25 * i);
        f.IncluirBem(id, std::move(bem));
    }
    f.SalvarBens(id);
    auto divida = std::make_unique<Divida>();
    divida->SetCodigo(QStringLiteral("11"));
    divida->SetDiscriminacao(QStringLiteral("FINANCIAMENTO"));
    divida->SetValorAnoAnterior(5000);
    divida->SetValorAnoAtual(3999.99);
    f.IncluirDivida(id, std::move(divida));
    f.SalvarDividas(id);

    // One line for the taxpayer and one for the dependents. The same flag must go to the inclusion
    // and to the save, since it picks the list; only the dependents' line names a beneficiary.
    for (const bool dependentes : {false, true}) {
        auto linha = std::make_unique<RendPJ>(Cpf);
        linha->SetCGCCPF(dependentes ? QStringLiteral("11222333000181") : QStringLiteral("60701190000104"));
        linha->SetNomeFontePagadora(dependentes ? QStringLiteral("FONTE DEP") : QStringLiteral("EMPRESA SA"));
        linha->SetRedimentoPJ(dependentes ? 8000 : 64321.77);
        linha->SetImpostoRetidoFonte(dependentes ? 0 : 7001.13);
        linha->SetDecimoTerceiro(dependentes ? 600 : 5100);
        linha->SetPrevidenciaOficial(dependentes ? 700 : 3300.3);
        if (dependentes)
            linha->SetCpfBeneficiario(CpfDependente);
        f.IncluirRendPJ(id, std::move(linha), dependentes);
        f.SalvarRendPJ(id, dependentes);
    }

    // The two kinds carry different sections: the complete one gets the alimony, payment,
    // individual income, exempt and exclusive income data, the other only the tax paid. A test
    // that looks for payments must therefore pass true.
    if (completa) {
        auto alimentando = std::make_unique<Alimentando>();
        alimentando->SetNome(QStringLiteral("PEDRO DA SILVA"));
        f.IncluirAlimentando(id, std::move(alimentando));
        f.SalvarAlimentandos(id);
        // Code 10 goes in before 01, so insertion order and code order differ and a test can tell
        // them apart.
        for (const char* codigo : {"10", "01"}) {
            auto pagamento = std::make_unique<Pagamento>();
            pagamento->SetCodigo(QString::fromLatin1(codigo));
            pagamento->SetNome(QStringLiteral("PAGAMENTO ") + codigo);
            pagamento->SetNIBeneficiario(QStringLiteral("11222333000181"));
            pagamento->SetValorPago(2500.35);
            pagamento->SetValorDedutivel(2000);
            f.IncluirPagamento(id, std::move(pagamento));
        }
        f.SalvarPagamentos(id);
        // Only months 1 and 7 are given values, in different fields, so a value that lands in the
        // wrong month or column shows up.
        ColecaoRendimentosPF* titular = f.RecuperarRendimentosPF(id, false);
        titular->ObterPorMes(1)->SetRendPF(2000);
        titular->ObterPorMes(1)->SetCarneLeao(120.45);
        titular->ObterPorMes(7)->SetRendExterior(1500);
        f.SalvarRendimentosPF(id, false);
        RendIsentosNaoTributaveis* isentos = f.RecuperarRendIsentosNaoTributaveis(id);
        isentos->SetIsentoPoupanca(321.45);
        isentos->SetIsentoDescricao(QStringLiteral("DOAÇÃO"));
        isentos->SetIsentoOutros(50);
        f.SalvarRendIsentosNaoTributaveis(id);
        RendTribExclusiva* exclusivos = f.RecuperarRendTribExclusiva(id);
        exclusivos->SetRendAplicacoesFinanceiras(812.5);
        f.SalvarRendTribExclusiva(id);
    } else {
        RendImpostoPago* impostoPago = f.RecuperarRendImpostoPago(id);
        impostoPago->SetImpRendFonteTit(77.7);
        impostoPago->SetRendTribPFImpPago(1500);
        f.SalvarRendImpostoPago(id);
    }

    ColecaoRendaVariavel* renda = f.RecuperarRendaVariavel(id);
    renda->ObterPorMes(3)->GetGCComuns().SetMercVistaAcoes(5000);
    f.SalvarRendaVariavel(id);

    // The flag chooses the list and the country text together, so they agree. Areas are 120.5 in
    // Brazil and 241 abroad, opening herds 40 and 80; different values reveal a mix-up between the
    // two lists.
    for (bool exterior : {false, true}) {
        const QString pais = exterior ? QStringLiteral("Exterior") : QStringLiteral("Brasil");
        auto imovel = std::make_unique<IdentificacaoAR>();
        imovel->SetPais(pais);
        imovel->SetCodigo(QStringLiteral("1"));
        imovel->SetNomeImovel(QStringLiteral("FAZENDA ") + pais.toUpper());
        imovel->SetArea(exterior ? 241 : 120.5);
        imovel->SetParticipacao(100);
        imovel->SetCondicaoExploracao(QStringLiteral("1"));
        f.IncluirIdentificacaoAR(id, std::move(imovel), exterior);
        f.SalvarIdentificacaoAR(id, exterior);
        RebanhoAR* bovinos = f.RecuperarRebanhoAR(id, exterior)->ObterPorCodigo(1);
        bovinos->SetEstoqueInicial(exterior ? 80 : 40);
        bovinos->SetNascidos(12);
        f.SalvarRebanhoAR(id, exterior);
    }
    ReceitaDespesaAR* maio = f.RecuperarReceitasDespesasAR(id)->ObterPorMes(5);
    maio->SetReceitaBrutaMensal(30000);
    maio->SetDespesaCusteioInvestimento(12000.4);
    f.SalvarReceitasDespesasAR(id);

    auto imovel = std::make_unique<BemImovelGanhoCapital>();
    imovel->SetCPFContribuinte(Cpf);
    imovel->SetNumeroItem(1);
    imovel->SetDescricaoBem(QStringLiteral("APARTAMENTO"));
    imovel->SetAlienacao(90000);
    imovel->SetImpostoDevido(1500);
    imovel->SetDataAlienacao(QDate(2005, 8, 10));
    imovel->SetIndFichaPrazo(true);
    f.IncluirBemImovel(id, std::move(imovel));
    f.SalvarBensImoveis(id);
    TransportesGanhoCapital transporte;
    transporte.SetCPFContribuinte(Cpf);
    transporte.SetTotalExclusivo(1234.5);
    f.IncluirItemTransporteGanhosCapital(id, transporte);
    f.SalvarTransportesGanhosCapital(id);

    VariacaoCambialReais reais;
    reais.SetCPFContribuinte(Cpf);
    reais.SetNumeroItem(1);
    reais.SetAlienacao(4321.09);
    f.IncluirVariacaoCambialReais(id, reais);
    f.SalvarVariacaoCambial(id);
    f.SalvarDeclaracao(id);
}

class DeclaracaoPreenchidaTest : public PastaDadosTest
{
  protected:
    void SetUp() override
    {
        PastaDadosTest::SetUp();
        QFile ini(pasta.path() + "/VESK2006.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The file is closed before the facade is obtained, so no reader can meet a line still
        // held in QFile's buffer.
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
        ini.close();
        TIni::DefinirPastaInicial(pasta.path());
        fachada = FabricaVesk::ObterFachada();
    }
    void TearDown() override
    {
        // The shared pointer held here would keep the facade alive past the factory's release, so
        // it goes first; the base class ends its own part last.
        fachada.reset();
        FabricaVesk::LiberarFachada();
        PastaDadosTest::TearDown();
    }

    // The end of a run and the start of the next one (the store's start-up recovery).
    void Reiniciar()
    {
        // Neither the data folder nor the settings file is touched, so the new facade starts from
        // what the old one left on disk. Objects fetched from the old facade should be fetched
        // again.
        fachada.reset();
        FabricaVesk::LiberarFachada();
        fachada = FabricaVesk::ObterFachada();
    }

    // Closes everything and starts again over an empty data folder; the other folders given are
    // emptied too.
    void EsvaziarDados(const QStringList& outras = {})
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        // The folders are removed whole and only the data folder is made again below. A test that
        // passes another folder and writes to it directly has to create it first.
        for (const QString& p : QStringList{Dados()} + outras)
            QDir(p).removeRecursively();
        QDir().mkpath(Dados());
        fachada = FabricaVesk::ObterFachada();
    }

    std::shared_ptr<IdDeclaracao> Criar(bool completa)
    {
        // The same flag makes the id and picks the sections filled, so the kind of declaration and
        // its contents match. The retrieval comes before the filling and reports a declaration
        // that could not be obtained.
        auto id = NovoId(Cpf, completa);
        EXPECT_NE(fachada->RecuperarDeclaracao(id), nullptr);
        Preencher(*id, completa);
        return id;
    }

    // The namespace must be spelled out: inside the class the member hides the free function of
    // the same name, and an unqualified call with three arguments would not compile.
    void Preencher(const IdDeclaracao& id, bool completa) { preenchida::Preencher(*fachada, id, completa); }

    std::shared_ptr<IFachadaVesk> fachada;
};

} // namespace preenchida
