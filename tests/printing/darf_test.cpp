// The quota slips: the number of quotas offered, the minimum value, the report slip, and the
// slip with barcode printed through the built bridge and read back with zbarimg.

#include "printing/darf.h"
#include "slip/darf_codigo.h"
#include "tests/printing/impressao_fixture.h"

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"

namespace
{

// Tax due of an income of 60.000,00 from one company, complete model, nothing deducted.
constexpr double kImpostoDevido = 10915.80;

class DarfTest : public ImpressaoPdfTest
{
  protected:
    // A complete declaration whose balance of tax to pay is `saldo`, with `quotas` chosen.
    std::shared_ptr<IdDeclaracao> ComSaldo(double saldo, int quotas)
    {
        auto id = NovaDeclaracao(true);
        AdicionarRendPJ(*id, false, "60701190000104", "EMPRESA SA", 60000, kImpostoDevido - saldo);
        Contribuinte* c = fachada->RecuperarContribuinte(*id);
        c->GetEndereco()->SetDDDFone("61");
        c->GetEndereco()->SetNumeroFone("33334444");
        Decl(id).SetNumeroQuotas(quotas);
        return id;
    }
};

struct CasoQuotas {
    double saldo;
    int escolhidas;
    int oferecidas;
};

class QuotasTest : public DarfTest, public ::testing::WithParamInterface<CasoQuotas>
{
};

TEST_P(QuotasTest, TheQuotasOfferedFollowTheRule)
{
    auto id = ComSaldo(GetParam().saldo, GetParam().escolhidas);
    EXPECT_EQ(ObterQuantidadeQuotas(Decl(id)), GetParam().oferecidas);
}

INSTANTIATE_TEST_SUITE_P(Saldos, QuotasTest,
                         ::testing::Values(CasoQuotas{99.99, 6, 1}, CasoQuotas{300.00, 6, 6},
                                           CasoQuotas{300.00, 2, 2}, CasoQuotas{300.00, 0, 1},
                                           CasoQuotas{149.99, 3, 2}, CasoQuotas{0, 3, 0},
                                           CasoQuotas{-50, 1, 0}));

TEST_F(DarfTest, AQuotaBelowTenReaisIsRefused)
{
    EXPECT_TRUE(ValidarValorMinimo(Decl(ComSaldo(9.99, 1))));
    fachada->LimparCache();
    EXPECT_FALSE(ValidarValorMinimo(Decl(ComSaldo(10.00, 1))));
}

TEST_F(DarfTest, TheDueDatesOfTheSixQuotas)
{
    const QStringList datas = {"28/04/2006", "31/05/2006", "30/06/2006",
                               "31/07/2006", "31/08/2006", "29/09/2006"};
    for (int quota = 1; quota <= 6; ++quota)
        EXPECT_EQ(VencimentoQuota(quota), datas[quota - 1]);
    EXPECT_EQ(VencimentoQuota(7), "");
}

TEST_F(DarfTest, TheBarcodeSlipCarriesTheSeventeenTextsAndItsCode)
{
    auto id = ComSaldo(1234.56, 1);
    const DarfAdaptor darf = ImpressaoDarf::Preencher(*fachada, 1, id);
    const std::array<QString, 17> esperados = {"JOSÉ DA SILVA",
                                               "61  33334444",
                                               "31/12/2005",
                                               "111.444.777-35",
                                               "0211",
                                               "",
                                               "28/04/2006",
                                               "1.234,56",
                                               "0,00",
                                               "0,00",
                                               "1.234,56",
                                               "VESK 2006",
                                               "Quota 1",
                                               "28/04/2006",
                                               " ",
                                               " ",
                                               "1"};
    EXPECT_EQ(darf.textos, esperados);

    ASSERT_TRUE(darf.Imprimir()) << darf.CaminhoPonte().toStdString();
    ASSERT_TRUE(QFile::exists(pdf_));
    const QString png = pasta.filePath("darf");
    Executar("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf_, png});
    const QStringList lidos =
        Executar("zbarimg", {"--raw", "-q", "-Si25.enable", png + ".png"}).split('\n', Qt::SkipEmptyParts);

    ArgumentosDarfPreto a;
    a.nome = esperados[0];
    a.telefone = esperados[1];
    a.periodo = esperados[2];
    a.cpfCnpj = esperados[3];
    a.codigoReceita = esperados[4];
    a.numeroReferencia = esperados[5];
    a.vencimento = esperados[6];
    a.principal = esperados[7];
    a.multa = esperados[8];
    a.juros = esperados[9];
    a.total = esperados[10];
    a.linhaLivre = esperados[11];
    a.textoLivre = esperados[12];
    a.validoAte = esperados[13];
    a.linhaSegundaVia = esperados[14];
    a.domicilio = esperados[15];
    a.tipo = esperados[16];
    const auto codigo = CodigoBarras(a);
    ASSERT_TRUE(codigo);
    ASSERT_EQ(codigo->size(), 44);
    ASSERT_FALSE(lidos.isEmpty());
    for (const QString& lido : lidos)
        EXPECT_EQ(lido, *codigo);
}

TEST_F(DarfTest, AMissingBridgeAnswersFalseAndPrintsNothing)
{
    DarfAdaptor darf = ImpressaoDarf::Preencher(*fachada, 1, ComSaldo(1234.56, 1));
    EXPECT_EQ(darf.CaminhoPonte(), QCoreApplication::applicationDirPath() + "/libguiabarx.so");
    darf.pastaPonte = pasta.filePath("sem-ponte");
    EXPECT_FALSE(darf.Imprimir());
    EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(DarfTest, TheReportSlipHasTwoCopiesOfTheQuota)
{
    auto id = ComSaldo(1200, 2);
    TfrImpressaoDarfRB slip(fachada);
    const Relatorio unica = slip.Montar(1, true, id);
    EXPECT_EQ(unica.nomeDocumento, "111.444.777-35-Darf-1ª quota-VESK 2006");
    ASSERT_EQ(unica.paginasFixas.size(), 1u);
    const QStringList textos = unica.paginasFixas[0].Textos();
    EXPECT_EQ(textos.count("Quota única do VESK 2006"), 2);
    EXPECT_EQ(textos.count("600,00"), 2);
    EXPECT_EQ(textos.count("0211"), 2);
    EXPECT_EQ(textos.count("31/12/2005"), 2);
    EXPECT_EQ(textos.count("28/04/2006"), 2);
    EXPECT_EQ(textos.count("61  33334444"), 2);
    // A name of 40 characters or less leaves the second name line empty.
    EXPECT_EQ(textos.count("JOSÉ DA SILVA"), 2);

    const QStringList segunda = slip.Montar(2, false, id).paginasFixas[0].Textos();
    EXPECT_EQ(segunda.count("2ª quota do VESK 2006"), 2);
    EXPECT_EQ(segunda.count("31/05/2006"), 2);

    slip.Imprimir(2, false, id);
    const QString texto = Executar("pdftotext", {"-layout", pdf_, "-"});
    EXPECT_EQ(texto.count("MINISTÉRIO DA ZELBRAN"), 2);
    EXPECT_EQ(texto.count("2ª quota do VESK 2006"), 2);
    EXPECT_EQ(texto.count("AUTENTICAÇÃO BANCÁRIA (Somente nas 1ª e 2ª vias)"), 2);
}

TEST_F(DarfTest, ALongNameTakesTwoLines)
{
    auto id = ComSaldo(1200, 1);
    id->SetNome(QString(40, 'A') + QString(45, 'B'));
    const QStringList textos = TfrImpressaoDarfRB(fachada).Montar(1, true, id).paginasFixas[0].Textos();
    EXPECT_EQ(textos.count(QString(40, 'A')), 2);
    EXPECT_EQ(textos.count(QString(40, 'B')), 2);
}

} // namespace
