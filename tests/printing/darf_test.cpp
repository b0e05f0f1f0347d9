// The quota slips: the number of quotas offered, the minimum value, the report slip, and the
// slip with barcode printed through the built bridge and read back with zbarimg.

#include "printing/darf.h"
#include "slip/darf_codigo.h"
#include "tests/printing/impressao_fixture.h"
#include "tests/support/msg_gravador.h"

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QStandardPaths>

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

    // The codes zbarimg reads on the PDF's page (one or more, all the same on a sound slip).
    QStringList CodigosLidos(const QString& pdf) const
    {
        const QString png = pasta.filePath(QFileInfo(pdf).completeBaseName());
        Executar("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, png});
        QStringList lidos = Executar("zbarimg", {"--raw", "-q", "-Si25.enable", png + ".png"})
                                .split('\n', Qt::SkipEmptyParts);
        lidos.removeDuplicates();
        return lidos;
    }

    static QString CodigoDe(const DarfAdaptor& darf)
    {
        const auto& t = darf.textos;
        ArgumentosDarfPreto a;
        a.nome = t[0];
        a.telefone = t[1];
        a.periodo = t[2];
        a.cpfCnpj = t[3];
        a.codigoReceita = t[4];
        a.numeroReferencia = t[5];
        a.vencimento = t[6];
        a.principal = t[7];
        a.multa = t[8];
        a.juros = t[9];
        a.total = t[10];
        a.linhaLivre = t[11];
        a.textoLivre = t[12];
        a.validoAte = t[13];
        a.linhaSegundaVia = t[14];
        a.domicilio = t[15];
        a.tipo = t[16];
        return CodigoBarras(a).value_or(QString());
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
    const QString codigo = CodigoDe(darf);
    ASSERT_EQ(codigo.size(), 44);
    EXPECT_EQ(CodigosLidos(pdf_), QStringList{codigo});
}

// Several barcode slips in one run with a PDF file named: the library writes one file per slip,
// so each slip after the first takes a numbered name, and the run's own documents, written at its
// end, the next one. Nothing of the run is overwritten; the variable is left as it was.
TEST_F(DarfTest, EachBarcodeSlipOfARunKeepsAFileOfItsOwn)
{
    auto id = ComSaldo(1234.56, 1);
    const DarfAdaptor primeira = ImpressaoDarf::Preencher(*fachada, 1, id);
    DarfAdaptor segunda = primeira;
    segunda.textos[7] = segunda.textos[10] = QStringLiteral("987,65");
    ASSERT_NE(CodigoDe(primeira), CodigoDe(segunda));

    ExecucaoImpressao execucao;
    ASSERT_TRUE(primeira.Imprimir(&execucao));
    ASSERT_TRUE(segunda.Imprimir(&execucao));
    execucao.Adicionar(TfrImpressaoDarfRB(fachada).Montar(1, true, id));
    execucao.Concluir();

    const QStringList arquivos = {pdf_, pasta.filePath("saida-2.pdf"), pasta.filePath("saida-3.pdf")};
    EXPECT_EQ(execucao.ArquivosGravados(), arquivos);
    EXPECT_EQ(CodigosLidos(arquivos[0]), QStringList{CodigoDe(primeira)});
    EXPECT_EQ(CodigosLidos(arquivos[1]), QStringList{CodigoDe(segunda)});
    EXPECT_EQ(Executar("pdftotext", {"-layout", arquivos[2], "-"}).count("Quota única do VESK 2006"), 2);
    EXPECT_EQ(qEnvironmentVariable("VESK_GUIA_PDF"), pdf_);

    // A new run starts again from the named file.
    ExecucaoImpressao outra;
    ASSERT_TRUE(segunda.Imprimir(&outra));
    EXPECT_EQ(outra.ArquivosGravados(), QStringList{pdf_});
    EXPECT_EQ(CodigosLidos(pdf_), QStringList{CodigoDe(segunda)});
}

// The setting names the slip's file for the call only: once it is removed, the next slip no
// longer goes there.
TEST_F(DarfTest, TheSettingNamesTheSlipsFileForTheCallOnly)
{
    qunsetenv("VESK_GUIA_PDF");
    const QString configurado = pasta.filePath("configurado.pdf");
    QFile ini(pasta.filePath("VESK2006.INI"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Impressao]\r\nArquivoPDF=" + configurado.toUtf8() + "\r\n");
    ini.close();
    const DarfAdaptor darf = ImpressaoDarf::Preencher(*fachada, 1, ComSaldo(1234.56, 1));
    ASSERT_TRUE(darf.Imprimir());
    EXPECT_EQ(CodigosLidos(configurado), QStringList{CodigoDe(darf)});
    EXPECT_FALSE(qEnvironmentVariableIsSet("VESK_GUIA_PDF"));
}

// With no printer and no file named, the slips go to the documents folder, each under a name of
// its own: a later run keeps the files of the earlier ones.
TEST_F(DarfTest, WithNoPrinterTheSlipsOfARunGoToNumberedFilesInTheDocumentsFolder)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    qunsetenv("VESK_GUIA_PDF");
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString casa = pasta.filePath("casa");
    ASSERT_TRUE(QDir().mkpath(casa + "/Documents"));
    qputenv("HOME", casa.toUtf8());
    qputenv("XDG_CONFIG_HOME", (casa + "/.config").toUtf8());
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    const DarfAdaptor darf = ImpressaoDarf::Preencher(*fachada, 1, ComSaldo(1234.56, 1));
    ExecucaoImpressao execucao;
    EscopoMsgGravador mensagens;
    const bool impressas = darf.Imprimir(&execucao) && darf.Imprimir(&execucao);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << "told once, when the run ends";
    execucao.Concluir();
    ExecucaoImpressao seguinte;
    const bool outraImpressa = darf.Imprimir(&seguinte);
    qputenv("HOME", home);
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);

    ASSERT_TRUE(impressas && outraImpressa);
    EXPECT_EQ(documentos, casa + "/Documents");
    const QStringList arquivos = {documentos + "/DARF preto.pdf", documentos + "/DARF preto-2.pdf"};
    EXPECT_EQ(execucao.ArquivosGravados(), arquivos);
    EXPECT_EQ(seguinte.ArquivosGravados(), QStringList{documentos + "/DARF preto-3.pdf"});
    for (const QString& arquivo : arquivos)
        EXPECT_EQ(CodigosLidos(arquivo), QStringList{CodigoDe(darf)}) << arquivo.toStdString();
    EXPECT_FALSE(qEnvironmentVariableIsSet("VESK_GUIA_PDF"));
    // The user is told where the slips went, since nothing came out of a printer.
    EXPECT_EQ(
        mensagens->Textos(),
        QStringList{QStringLiteral("Não há impressora instalada. O que seria impresso foi gravado em:\n") +
                    arquivos.join(u'\n') + u'.'})
        << mensagens->Textos().join("|").toStdString();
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
