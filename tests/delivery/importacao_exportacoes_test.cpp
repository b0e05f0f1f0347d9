// The companion programs' exports imported through the facade: the expected rows appear, and a
// damaged file is refused with its message and leaves the declaration as it was.

#include "delivery/importacao_exportacoes.h"
#include "delivery/versao_exportacao.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "model/receitas_despesas_ar.h"
#include "model/resultado_ar.h"
#include "model/variacao_cambial.h"
#include "persistence/transacao_armazem.h"
#include "tests/delivery/arquivos_teste.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/linhas_exportacao.h"
#include "tests/delivery/sementes_fuzz.h"
#include "tests/support/ordem_sincronizacoes.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace preenchida;
using namespace linhas_exportacao;

namespace
{

// Each test starts from the filled declaration that Criar(true) stores, writes an export into the
// test folder with Arquivo, runs one importer on it and reads the outcome back through the facade.
// Refusals are compared as text through Recusa, so the exact wording of the importers' messages is
// part of what these tests hold fixed.
class ImportacaoTest : public DeclaracaoPreenchidaTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoPreenchidaTest::SetUp();
        id = Criar(true);
    }
    // The VersaoExportacao flags are static, so they outlive the fixture. An import can leave one
    // set, as the foreign currency test checks, and without this reset the next test would start
    // with it on.
    void TearDown() override
    {
        VersaoExportacao::SetGanhoCapital(false);
        VersaoExportacao::SetMoedaEstrangeira(false);
        DeclaracaoPreenchidaTest::TearDown();
    }
    QString Arquivo(const QString& nome, const QStringList& linhas)
    {
        const QString caminho = pasta.filePath(nome);
        Gravar(caminho, BytesExportacao(linhas));
        return caminho;
    }
    // The end of a run and the start of the next one, over exactly those stored files.
    void Repor(const std::map<QString, QByteArray>& arquivos)
    {
        // Both the fixture's pointer and the factory's facade go before the files are replaced, so
        // that no facade keeps rows read from the old files. The one obtained afterwards starts
        // from the given bytes. Pointers to collections taken from the facade before this call
        // must not be used after it.
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(Dados(), arquivos);
        fachada = FabricaVesk::ObterFachada();
    }
    // Answers the message of an EVeskBase, or "(aceito)" when nothing was thrown. An exception of
    // another type is not caught and fails the test. The disk-full walk compares against
    // "(aceito)", so that text must not change on one side only.
    template <class Acao> QString Recusa(Acao&& acao)
    {
        try {
            acao();
        } catch (const EVeskBase& e) {
            return e.Mensagem();
        }
        return QStringLiteral("(aceito)");
    }
    // Held by the fixture and not taken from the facade again, so it still names the declaration
    // after Repor has replaced the facade.
    std::shared_ptr<IdDeclaracao> id;
};

// ---------------------------------------------------------------------------------------------
// Monthly tax

TEST_F(ImportacaoTest, CarneLeaoPreencheOsMesesDoTitular)
{
    // Month 3 expects 2000.10 + 100.50 = 2100.60: the second 0201 line replaces the 1000 of the
    // first, and the 0202 line is added whatever its place in the file. In "1.234,56" the comma is
    // dropped and the point is the decimal mark, which gives 1.23456. The month 13 line and the
    // short 0209 line must not make the import fail.
    const QString caminho = Arquivo(
        "12345678.le5", {LinhaCarneLeao("0202", "3", "100.50"), LinhaCarneLeao("0201", "3", "1000"),
                         LinhaCarneLeao("0201", "3", "2000.10"), LinhaCarneLeao("0211", "3", "1.234,56"),
                         LinhaCarneLeao("0204", "13", "999"), QStringLiteral("0209 linha curta ignorada")});
    ImportadorCarneLeao::Importar(*id, caminho);
    // Reached only when the import did not throw, so the bytes handed over as a corpus entry are
    // those of a file the importer accepts.
    GuardarSemente("corpus_importar_exportacoes", "carne_leao", {BytesDoArquivo(caminho)});
    ColecaoRendimentosPF* meses = fachada->RecuperarRendimentosPF(*id, false);
    EXPECT_DOUBLE_EQ(meses->ObterPorMes(3)->GetRendPF(), 2100.60) << "the later 0201 wins, then 0202 adds";
    EXPECT_DOUBLE_EQ(meses->ObterPorMes(3)->GetCarneLeao(), 1.23456);
    EXPECT_DOUBLE_EQ(meses->ObterPorMes(1)->GetRendPF(), 2000)
        << "months the file does not name keep their values";
}

TEST_F(ImportacaoTest, CarneLeaoImportadoDeNovoNaoSomaDuasVezes)
{
    ColecaoRendimentosPF* meses = fachada->RecuperarRendimentosPF(*id, false);
    // The 1000 stored first shows that the import replaces the month instead of adding to it: 300
    // + 200.25 gives 500.25. Adding to the stored value would give 1500.25, and a second import
    // adding to the first would give 1000.50.
    meses->ObterPorMes(4)->SetRendPF(1000);
    fachada->SalvarRendimentosPF(*id, false);
    const QString caminho =
        Arquivo("12345678.le5", {LinhaCarneLeao("0202", "4", "300"), LinhaCarneLeao("0203", "4", "200.25")});
    for (int vez = 1; vez <= 2; ++vez) {
        ImportadorCarneLeao::Importar(*id, caminho);
        EXPECT_DOUBLE_EQ(fachada->RecuperarRendimentosPF(*id, false)->ObterPorMes(4)->GetRendPF(), 500.25)
            << "import " << vez << ": the month's income is the file's";
    }
}

TEST_F(ImportacaoTest, CarneLeaoComLinhaCurtaNaoMudaNada)
{
    QString curta = LinhaCarneLeao("0205", "2", "10");
    curta.chop(1);
    const QString caminho = Arquivo("12345678.le5", {LinhaCarneLeao("0201", "2", "500"), curta});
    EXPECT_EQ(Recusa([&] { ImportadorCarneLeao::Importar(*id, caminho); }),
              QStringLiteral("Tamanho da linha (54) diferente do tamanho do registro 0205 (55)."));
    EXPECT_DOUBLE_EQ(fachada->RecuperarRendimentosPF(*id, false)->ObterPorMes(2)->GetRendPF(), 0);
}

// ---------------------------------------------------------------------------------------------
// Rural activity

TEST_F(ImportacaoTest, AtividadeRuralBrasilEExterior)
{
    // The arguments are country, kind of value, month and amount. Country 105 fills the Brazilian
    // rows and the result totals; the others become foreign rows, one for each country. The kind
    // chooses the target: for 105, kind 1 is gross income, 2 expenses, 3 the advance up to the
    // previous year and 4 the income received for future delivery.
    const QString caminho =
        Arquivo("12345678.ae5", {LinhaRural("105", "1", "2", "3000"), LinhaRural("105", "2", "2", "1200.5"),
                                 LinhaRural("105", "3", "13", "77"), LinhaRural("105", "4", "1", "40"),
                                 LinhaRural("249", "1", "1", "100"), LinhaRural("249", "1", "2", "50"),
                                 LinhaRural("160", "2", "13", "9")});
    ImportadorAtividadeRural::Importar(*id, caminho);
    GuardarSemente("corpus_importar_exportacoes", "atividade_rural", {BytesDoArquivo(caminho)});
    auto meses = fachada->RecuperarReceitasDespesasAR(*id);
    EXPECT_DOUBLE_EQ(meses->ObterPorMes(2)->GetReceitaBrutaMensal(), 3000);
    EXPECT_DOUBLE_EQ(meses->ObterPorMes(2)->GetDespesaCusteioInvestimento(), 1200.5);
    ResultadoAR* resultado = fachada->RecuperarResultadoAR(*id, false);
    EXPECT_DOUBLE_EQ(resultado->GetValorAdiantamentoAteAnoAnterior(), 0) << "month 13 ignored";
    EXPECT_DOUBLE_EQ(resultado->GetReceitaRecebidaAnoAtualVendaEntregaFutura(), 40);
    auto exterior = fachada->RecuperarReceitasDespesasExteriorAR(*id);
    // Country 249 sums its two months, 100 + 50 = 150. Country 160 has only a month 13 line, so
    // its row is there while its expense stays at 0.
    ASSERT_EQ(exterior->Quantidade(), 2);
    EXPECT_DOUBLE_EQ(exterior->ObterPorCodigoPais(249)->GetReceitaBrutaTotal(), 150);
    EXPECT_DOUBLE_EQ(exterior->ObterPorCodigoPais(160)->GetDespesaCusteioInvestimento(), 0);
}

TEST_F(ImportacaoTest, AtividadeRuralComLinhaCurtaNaoMudaNada)
{
    // Three characters less than the 58 of the record. The good line before it would set month 5
    // to 1, so finding the filled declaration's 30000 afterwards shows that it was not applied.
    QString curta = LinhaRural("249", "1", "1", "1");
    curta.chop(3);
    const QString caminho = Arquivo("12345678.ae5", {LinhaRural("105", "1", "5", "1"), curta});
    EXPECT_EQ(Recusa([&] { ImportadorAtividadeRural::Importar(*id, caminho); }),
              QStringLiteral("Tamanho da linha (55) diferente do tamanho do registro 02 (58)."));
    EXPECT_DOUBLE_EQ(fachada->RecuperarReceitasDespesasAR(*id)->ObterPorMes(5)->GetReceitaBrutaMensal(),
                     30000);
}

// ---------------------------------------------------------------------------------------------
// Files that are no export of the monthly-tax or rural program

// What either import could change: the holder's months, the Brazil rows and result totals, and
// the foreign rows.
QString Fotografia(IFachadaVesk& f, const IdDeclaracao& id)
{
    // Joining the values into one text lets a single comparison cover them all. QString::number
    // keeps six significant digits of a double, so the amounts used in these tests must differ
    // within those digits to be told apart.
    QStringList valores;
    ColecaoRendimentosPF* meses = f.RecuperarRendimentosPF(id, false);
    for (int mes = 1; mes <= 12; ++mes)
        valores << QString::number(meses->ObterPorMes(mes)->GetRendPF()) +
                       QString::number(meses->ObterPorMes(mes)->GetCarneLeao());
    // Month 5 stands for the Brazilian rows: the filled declaration has income there, and the
    // rural file of the stored-import tests writes to it.
    valores << QString::number(f.RecuperarReceitasDespesasAR(id)->ObterPorMes(5)->GetReceitaBrutaMensal());
    ResultadoAR* resultado = f.RecuperarResultadoAR(id, false);
    valores << QString::number(resultado->GetValorAdiantamentoAteAnoAnterior())
            << QString::number(resultado->GetReceitaRecebidaAnoAtualVendaEntregaFutura());
    auto exterior = f.RecuperarReceitasDespesasExteriorAR(id);
    for (int i = 0; i < exterior->Quantidade(); ++i)
        valores << QString::number(exterior->Obter(i)->GetCodigoPais()) +
                       QString::number(exterior->Obter(i)->GetReceitaBrutaTotal());
    return valores.join(u'|');
}

TEST_F(ImportacaoTest, ArquivoQueNaoEDoProgramaERecusadoSemMudarNada)
{
    // Values other than zero, and a foreign row, are stored first so that an import which clears
    // before it has checked the file would show in the snapshot. Against empty totals such a
    // clearing would go unnoticed.
    ResultadoAR* resultado = fachada->RecuperarResultadoAR(*id, false);
    resultado->SetValorAdiantamentoAteAnoAnterior(321);
    resultado->SetReceitaRecebidaAnoAtualVendaEntregaFutura(654);
    fachada->SalvarResultadoAR(*id, false);
    auto pais = std::make_unique<ReceitaDespesaExteriorAR>();
    pais->SetCodigoPais(249);
    pais->SetReceitaBrutaTotal(100);
    fachada->IncluirReceitaDespesaExteriorAR(*id, std::move(pais));
    fachada->SalvarReceitasDespesasExteriorAR(*id);
    // Taken once, after the saves above. The cases do not restore the declaration between them, so
    // a change made by any refused file still shows in the checks that follow.
    const QString antes = Fotografia(*fachada, *id);

    // The bytes are the same on every run. The multiplier is odd, so 256 consecutive values of i
    // give every byte value once, including zero, CR and LF. The sequence starts 13, 252, 235.
    QByteArray binario;
    for (int i = 0; i < 3000; ++i)
        binario += static_cast<char>((i * 7919 + 13) % 256);
    const QByteArray outroPrograma = "[Trasvo]\r\nPath=/opt/trasvo\r\nversao=200602\r\n";
    const auto arquivo = [](const QString& linha) { return TClasseStr::ParaWindows1252(linha + "\r\n"); };
    // A null reason selects the general message, which names the file and the program. The last
    // case has lines of the right format with "XX" as the month, so it is recognised as an export
    // and refused for the field instead. The two importers have their own file contents and
    // reasons because their record formats differ.
    const struct {
        const char* nome;
        QByteArray carneLeao, rural;
        const char* motivoCarneLeao; // null: the file is no export of the program
        const char* motivoRural;
    } casos[] = {
        {"binário", binario, binario, nullptr, nullptr},
        {"texto de outro programa", outroPrograma, outroPrograma, nullptr, nullptr},
        {"vazio", QByteArray(), QByteArray(), nullptr, nullptr},
        {"linha do formato com mês que não é número", arquivo(LinhaCarneLeao("0201", "XX", "10")),
         arquivo(LinhaRural("105", "1", "XX", "10")), "Erro acessando campo \"C\" (CL_MES) como inteiro.",
         "Erro acessando campo \"C\" (AR_MES) como inteiro."},
    };
    // %1 takes the bare file name, without its folder, and %2 the program's name.
    const QString naoEDoPrograma =
        QStringLiteral("O arquivo %1 não contém dados exportados pelo programa %2.\rOperação cancelada.");
    for (const auto& caso : casos) {
        const QString carneLeao = pasta.filePath(QStringLiteral("12345678.le5"));
        const QString rural = pasta.filePath(QStringLiteral("12345678.ae5"));
        Gravar(carneLeao, caso.carneLeao);
        Gravar(rural, caso.rural);
        EXPECT_EQ(Recusa([&] { ImportadorCarneLeao::Importar(*id, carneLeao); }).toStdString(),
                  caso.motivoCarneLeao
                      ? std::string(caso.motivoCarneLeao)
                      : naoEDoPrograma.arg(QStringLiteral("12345678.le5"), QStringLiteral("Mirvê-Zoão 2005"))
                            .toStdString())
            << caso.nome;
        EXPECT_EQ(Recusa([&] { ImportadorAtividadeRural::Importar(*id, rural); }).toStdString(),
                  caso.motivoRural ? std::string(caso.motivoRural)
                                   : naoEDoPrograma
                                         .arg(QStringLiteral("12345678.ae5"),
                                              QStringLiteral("Zubro Voixe ve Otuvideve Rozol 2005"))
                                         .toStdString())
            << caso.nome;
        EXPECT_EQ(Fotografia(*fachada, *id).toStdString(), antes.toStdString()) << caso.nome;
    }
}

// ---------------------------------------------------------------------------------------------
// Capital gains

int Imoveis(IFachadaVesk& f, const IdDeclaracao& id)
{
    // The number of assets serves as the sign that nothing was deleted: a capital gains import
    // removes the person's own assets before it adds those of the file.
    return f.RecuperarBensImoveis(id)->Quantidade();
}

TEST_F(ImportacaoTest, GanhosDeCapitalDoDependenteNumeradosDepoisDosExistentes)
{
    const QStringList linhas = ArquivoPluv();
    // Checks the test's own data before the import: index 2 is the record 60 line, and at any
    // other length the import would be refused for its size.
    ASSERT_EQ(linhas[2].size(), 560);
    const QString caminho = Arquivo("52998224.ge5", linhas);
    // The person is named by the first eight digits of the CPF, as in the file's name, while the
    // imported asset must come back with the whole CPF.
    ImportadorGanhoCapital::Importar(*id, caminho, CpfDependente.left(8));
    GuardarSemente("corpus_importar_exportacoes", "ganho_capital", {BytesDoArquivo(caminho)});
    auto imoveis = fachada->RecuperarBensImoveis(*id);
    ASSERT_EQ(imoveis->Quantidade(), 2) << "the declarant's asset stays";
    // Index 1 is there only because the count was asserted above. The cast to a reference throws
    // when the item is of another type, which fails the test.
    const auto& novo = dynamic_cast<BemImovelGanhoCapital&>(*imoveis->Obter(1));
    EXPECT_EQ(novo.GetNumeroItem(), 2);
    EXPECT_EQ(novo.GetCPFContribuinte(), CpfDependente);
    EXPECT_EQ(novo.GetDescricaoBem(), QStringLiteral("CASA NA PRAIA"));
    EXPECT_DOUBLE_EQ(novo.GetAlienacao(), 90000);
    EXPECT_DOUBLE_EQ(novo.GetImpostoPago(), 45) << "sale data from record 63";
    EXPECT_EQ(novo.GetDataAlienacao(), QDate(2005, 8, 10));
    // The rows are searched instead of taken by position, so the test does not depend on where the
    // dependant's transport row stands among the others.
    bool transporte = false;
    for (const auto& t : fachada->RecuperarItensTransporteGanhosCapital(*id))
        transporte =
            transporte || (t.GetCPFContribuinte() == CpfDependente && t.GetTotalExclusivo() == 123.45);
    EXPECT_TRUE(transporte);
}

TEST_F(ImportacaoTest, GanhosDeCapitalDanificadoNaoApagaNada)
{
    // Counted once and compared after all four refusals, so a deletion made by any of them is
    // caught at the end. They are imported for the declarant, whose asset is the one at risk.
    const int antes = Imoveis(*fachada, *id);
    EXPECT_EQ(
        Recusa(
            [&] { ImportadorGanhoCapital::Importar(*id, Arquivo("a.ge5", ArquivoPluv("XXXX2005")), Cpf); }),
        QStringLiteral("Arquivo não foi gerado pelo Programa Ridizo vu Dovizov 2005.\rOperação cancelada."));
    QStringList alterado = ArquivoPluv();
    // The character is changed without closing the line again through FechaPluv, so the closing no
    // longer agrees with the content and the record counts as corrupted.
    alterado[2][30] = u'Z';
    EXPECT_EQ(
        Recusa([&] { ImportadorGanhoCapital::Importar(*id, Arquivo("b.ge5", alterado), Cpf); }),
        QStringLiteral("As informações da declaração foram corrompidas após sua gravação, no registro 60."));
    QStringList curto = ArquivoPluv();
    // The shortened line is closed again, so that it passes the corruption check and reaches the
    // length check. The closing adds 10 characters: 80 + 10 = 90, where a whole record 63 has 94.
    curto[3] = FechaPluv(curto[3].left(80));
    EXPECT_EQ(Recusa([&] { ImportadorGanhoCapital::Importar(*id, Arquivo("c.ge5", curto), Cpf); }),
              QStringLiteral("Tamanho da linha (90) diferente do tamanho do registro 63 (94)."));
    // A quantity the stored int cannot hold is refused, not wrapped round.
    QStringList grande = ArquivoPluv();
    // 2147483648 is one more than the largest 32-bit int, 2147483647, and just fits the ten digits
    // of its field. The line is closed like the others, so the quantity is the only thing wrong
    // with it.
    grande << FechaPluv(
        QStringLiteral("65") + CpfDependente +
        Linha({{"N2", "07"}, {"N1", "1"}, {"N10", "2147483648"}, {"N13", "0"}, {"N13", "0"}}));
    EXPECT_EQ(Recusa([&] { ImportadorGanhoCapital::Importar(*id, Arquivo("d.ge5", grande), Cpf); }),
              QStringLiteral("Quantidade alienada inválida (2147483648) no registro 65."));
    EXPECT_EQ(Imoveis(*fachada, *id), antes) << "the declarant's assets were not deleted";
}

// ---------------------------------------------------------------------------------------------
// Foreign currency

TEST_F(ImportacaoTest, MoedaEstrangeiraDoDeclarante)
{
    const QStringList linhas = ArquivoMoeda();
    ASSERT_EQ(linhas[3].size(), 322);
    const QString caminho = Arquivo("12345678.me5", linhas);
    ImportadorVariacaoCambial::Importar(*id, caminho, Cpf.left(8));
    GuardarSemente("corpus_importar_exportacoes", "moeda_estrangeira", {BytesDoArquivo(caminho)});
    // The import leaves this flag set for the whole process, which is why TearDown clears it.
    EXPECT_TRUE(VersaoExportacao::MoedaEstrangeira());
    auto reais = fachada->RecuperarVariacaoCambialReais(*id);
    // The filled declaration already holds one currency item of the declarant. A count of 1 with
    // the file's 2500 shows that the old item was removed and the numbering began at 1 again.
    ASSERT_EQ(reais->Quantidade(), 1) << "the declarant's previous item replaced";
    const auto& item = dynamic_cast<VariacaoCambialReais&>(*reais->Obter(0));
    EXPECT_EQ(item.GetNumeroItem(), 1);
    EXPECT_DOUBLE_EQ(item.GetAlienacao(), 2500);
    EXPECT_EQ(item.GetIdentificacaoVC()->GetDescricaoBem(), QStringLiteral("ACOES NO EXTERIOR"));
}

TEST_F(ImportacaoTest, MoedaEstrangeiraDanificadaNaoApagaNada)
{
    EXPECT_EQ(
        Recusa([&] {
            ImportadorVariacaoCambial::Importar(*id, Arquivo("a.me5", ArquivoMoeda("TOXX2005")), Cpf);
        }),
        QStringLiteral("Arquivo não foi gerado pelo Programa Zivozo ve Vidivir Iravi Voredevirud 2005.\r"
                       "Operação cancelada."));
    QStringList alterado = ArquivoMoeda();
    // Changed without closing the line again through FechaVC, so the record 70 fails the
    // corruption check.
    alterado[2][40] = u'Q';
    EXPECT_EQ(
        Recusa([&] { ImportadorVariacaoCambial::Importar(*id, Arquivo("b.me5", alterado), Cpf); }),
        QStringLiteral("As informações da declaração foram corrompidas após sua gravação, no registro 70."));
    QStringList curto = ArquivoMoeda();
    // Closed again after the cut, so that the length is what refuses it: 70 + 10 = 80, where a
    // whole record 78 has 88.
    curto[1] = FechaVC(curto[1].left(70));
    EXPECT_EQ(Recusa([&] { ImportadorVariacaoCambial::Importar(*id, Arquivo("c.me5", curto), Cpf); }),
              QStringLiteral("Tamanho da linha (80) diferente do tamanho do registro 78 (88)."));
    // An empty file (a copy that failed) and an export that lost its header are no exports.
    QStringList semHeader = ArquivoMoeda();
    // The remaining lines are intact and still closed, so only the absence of the first one can
    // cause the refusal.
    semHeader.removeFirst();
    for (const QStringList& linhas : {QStringList(), semHeader})
        EXPECT_EQ(Recusa([&] { ImportadorVariacaoCambial::Importar(*id, Arquivo("d.me5", linhas), Cpf); }),
                  QStringLiteral("Arquivo não foi gerado pelo Programa Zivozo ve Vidivir Iravi Voredevirud "
                                 "2005.\rOperação cancelada."))
            << linhas.size() << " lines";
    // Checked once after all the refusals: 4321.09 is the amount of the item the declaration had
    // from the start, so the item was neither deleted nor replaced.
    auto reais = fachada->RecuperarVariacaoCambialReais(*id);
    ASSERT_EQ(reais->Quantidade(), 1);
    EXPECT_DOUBLE_EQ(dynamic_cast<VariacaoCambialReais&>(*reais->Obter(0)).GetAlienacao(), 4321.09);
}

// ---------------------------------------------------------------------------------------------
// A disk that fills up at any write an import makes

// Everything the four imports change, as the program reads it.
QString TudoQueAsImportacoesMudam(IFachadaVesk& f, const IdDeclaracao& id)
{
    // Reads through the facade and not from the files, so it shows what the program holds in
    // memory. The disk-full test needs both views, since the files can be right while memory still
    // holds half an import.
    QStringList valores{Fotografia(f, id)};
    auto imoveis = f.RecuperarBensImoveis(id);
    for (int i = 0; i < imoveis->Quantidade(); ++i)
        valores << imoveis->Obter(i)->GetCPFContribuinte() +
                       QString::number(imoveis->Obter(i)->GetNumeroItem()) +
                       dynamic_cast<BemImovelGanhoCapital&>(*imoveis->Obter(i)).GetDescricaoBem();
    for (const TransportesGanhoCapital& t : f.RecuperarItensTransporteGanhosCapital(id))
        valores << t.GetCPFContribuinte() + QString::number(t.GetTotalExclusivo());
    auto reais = f.RecuperarVariacaoCambialReais(id);
    for (int i = 0; i < reais->Quantidade(); ++i)
        valores << QString::number(dynamic_cast<VariacaoCambialReais&>(*reais->Obter(i)).GetAlienacao());
    return valores.join(u'|');
}

// The four imports over a declaration that holds something for each to delete first (a foreign
// rural row, the dependant's capital gains, the declarant's currency item and months), stored
// as a new run finds it.
class ImportacaoArmazenadaTest : public ImportacaoTest
{
  protected:
    // The closures capture the fixture, so they read id and the file paths when they run. They
    // stay usable after Repor has replaced the facade.
    struct Caso {
        const char* nome;
        std::function<void()> importar;
    };

    void SetUp() override
    {
        // Runs first because the additions below need the facade and the id it creates.
        ImportacaoTest::SetUp();
        auto pais = std::make_unique<ReceitaDespesaExteriorAR>();
        pais->SetCodigoPais(249);
        pais->SetReceitaBrutaTotal(100);
        fachada->IncluirReceitaDespesaExteriorAR(*id, std::move(pais));
        fachada->SalvarReceitasDespesasExteriorAR(*id);
        // The dependant's own asset, which importing the dependant's file has to delete before it
        // adds the new one. The declarant's asset is not part of that import.
        auto terreno = std::make_unique<BemImovelGanhoCapital>();
        terreno->SetCPFContribuinte(CpfDependente);
        terreno->SetNumeroItem(2);
        terreno->SetDescricaoBem(QStringLiteral("TERRENO"));
        fachada->IncluirBemImovel(*id, std::move(terreno));
        fachada->SalvarBensImoveis(*id);
        ganhos = Arquivo("52998224.ge5", ArquivoPluv());
        rural =
            Arquivo("12345678.ae5", {LinhaRural("105", "1", "5", "777"), LinhaRural("105", "4", "1", "40"),
                                     LinhaRural("160", "1", "2", "50")});
        moeda = Arquivo("12345678.me5", ArquivoMoeda());
        carneLeao = Arquivo("12345678.le5", {LinhaCarneLeao("0201", "1", "999")});
        casos = {
            {"atividade rural", [this] { ImportadorAtividadeRural::Importar(*id, rural); }},
            {"ganhos de capital",
             [this] { ImportadorGanhoCapital::Importar(*id, ganhos, CpfDependente.left(8)); }},
            {"moeda estrangeira", [this] { ImportadorVariacaoCambial::Importar(*id, moeda, Cpf.left(8)); }},
            {"carnê-leão", [this] { ImportadorCarneLeao::Importar(*id, carneLeao); }},
        };
        // The argument is read before the facade is released, so whatever closing it writes is
        // replaced by the files as they were. The baseline is then taken with the new facade
        // already open, so that anything the opening itself writes belongs to it.
        Repor(ArquivosDaPasta(Dados()));
        antes = ArquivosDaPasta(Dados());
        armazenada = TudoQueAsImportacoesMudam(*fachada, *id);
    }

    QString ganhos, rural, moeda, carneLeao;
    std::vector<Caso> casos;
    // Relative path to content, for every file of the data folder: the state each case and each
    // step returns to.
    std::map<QString, QByteArray> antes;
    // unused
    QString armazenada;
};

// Each import's change of the store flushes every folder in its place among its steps: the
// journal's before its list is written, every folder whose names changed before it is removed.
TEST_F(ImportacaoArmazenadaTest, CadaImportacaoSincronizaAsPastasEmSeuLugar)
{
    for (const Caso& caso : casos) {
        // Each case starts from the same stored files, so the order of the cases does not matter
        // and none builds on the import before it.
        Repor(antes);
        OrdemSincronizacoes ordem;
        {
            // The watcher lives only in this block, so it records the steps of the import and not
            // those of the restart before it. The result is declared outside to be read after the
            // watcher is gone.
            VigiaGravacao vigia;
            caso.importar();
            ordem = ConferirSincronizacoes(vigia.Passos(), Dados());
        }
        EXPECT_TRUE(ordem.falhas.isEmpty()) << caso.nome << ":\n" << ordem.falhas.join('\n').toStdString();
        // One list written and one removed means that all the saves of the import belong to a
        // single change of the store, not to one change for each save.
        EXPECT_EQ(ordem.listasGravadas, 1) << caso.nome;
        EXPECT_EQ(ordem.listasRemovidas, 1) << caso.nome;
    }
}

// Each import saves more than once, the deletions first; inside its change every save is held,
// and each stored file it changes is written once, whole, when its work is done.
TEST_F(ImportacaoArmazenadaTest, CadaImportacaoGravaUmaVezCadaArquivoQueMuda)
{
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Repor(antes);
        ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr); // open, as the screens hold it
        std::map<QString, int> gravacoes;
        {
            VigiaGravacao contagem;
            caso.importar();
            // Only steps on the stored files themselves are counted, by relative path. Those under
            // names that start with ".transacao" belong to the journal and are left out.
            for (const QString& passo : contagem.Caminhos())
                if (passo.startsWith(Dados()) &&
                    !passo.mid(Dados().size()).startsWith(QLatin1String(".transacao")))
                    ++gravacoes[passo.mid(Dados().size())];
        }
        // Clearing the cache writes whatever is still held as changed, and the watcher is already
        // gone. A file the import left for later would therefore appear among the changed files
        // without a counted write, and the comparison below would fail.
        fachada->LimparCache();
        // A file is listed with 1 when it is new or its bytes differ. Equality with the counted
        // writes then rules out a changed file written twice or not at all, and a write that left
        // the bytes as they were.
        std::map<QString, int> mudados;
        for (const auto& [relativo, bytes] : ArquivosDaPasta(Dados()))
            if (antes.count(relativo) == 0 || antes.at(relativo) != bytes)
                mudados[relativo] = 1;
        ASSERT_FALSE(mudados.empty());
        EXPECT_EQ(gravacoes, mudados);
    }
}

// Each import saves more than once, the deletions first. A full disk at any write it makes
// fails it with the reason, leaves every stored file byte for byte as before, and leaves the
// program holding what is stored: nothing half imported waits in memory for a later save.
TEST_F(ImportacaoArmazenadaTest, UmDiscoCheioEmQualquerGravacaoDeixaADeclaracaoComoEstava)
{
    const QString semEspaco = MotivoDoSistema(ENOSPC);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Repor(antes);
        // A run without failures gives the number of steps, so the walk below covers each of them
        // without a fixed count.
        int total = 0;
        {
            VigiaGravacao contagem;
            caso.importar();
            total = contagem.Total();
        }
        // Without a visible change, the comparisons with the earlier state would hold even for an
        // import that failed to undo its work.
        ASSERT_NE(TudoQueAsImportacoesMudam(*fachada, *id), armazenada) << "the import changes something";
        int falhas = 0;
        for (int n = 1; n <= total; ++n) {
            Repor(antes);
            ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr); // open, as the screens hold it
            QString mensagem;
            {
                // Only the import runs under the failing disk. The checks and the clearing of the
                // cache come after this block, when writing works again, so a change still held in
                // memory would reach the files and be seen.
                VigiaGravacao cheio(VigiaGravacao::Encher, n);
                mensagem = Recusa(caso.importar);
            }
            if (mensagem == QStringLiteral("(aceito)"))
                continue; // a last step that needs no room (closing the change)
            ++falhas;
            EXPECT_TRUE(mensagem.contains(semEspaco)) << "write " << n << ": " << mensagem.toStdString();
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes) << "write " << n << ": " << mensagem.toStdString();
            // Read before the cache is cleared, because afterwards the values would come from the
            // files again and no longer show what the failed import left in memory.
            EXPECT_EQ(TudoQueAsImportacoesMudam(*fachada, *id).toStdString(), armazenada.toStdString())
                << "what the program holds, write " << n;
            fachada->LimparCache(); // writes whatever it still held as changed
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes) << "after a later save, write " << n;
        }
        // Accepted steps are skipped, so this makes sure that the walk did meet failures and did
        // not pass by skipping them all.
        EXPECT_GT(falhas, 2);
    }
}

// Each import stopped at every one of its steps, as a kill there would stop it: the next start
// finds the declaration byte for byte as it was stored, or byte for byte as a run of the same
// import that was not stopped leaves it.
TEST_F(ImportacaoArmazenadaTest, UmaParadaEmQualquerPassoDeixaADeclaracaoArmazenadaOuAInteiraImportada)
{
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Repor(antes);
        ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr);
        int total = 0;
        {
            VigiaGravacao contagem;
            caso.importar();
            total = contagem.Total();
        }
        // The run, stopped at its n-th step (never, past the last one), then the next start,
        // which finishes what the run left; what the data folder holds then.
        const auto executar = [&](int n) {
            // Repor is not used here because the facade has to be opened inside the stopped run.
            // Both references are released first, so the files are replaced with no facade open.
            fachada.reset();
            FabricaVesk::LiberarFachada();
            ReporPasta(Dados(), antes);
            const bool parou = ExecutarInterrompido(n, [&] {
                fachada = FabricaVesk::ObterFachada();
                if (fachada->RecuperarDeclaracao(id)) // open, as the screens hold it
                    caso.importar();
            });
            // The total was counted over the import alone, while this block also opens the facade
            // and the declaration. The check holds only if that opening takes no step, which keeps
            // step n the same one in both.
            EXPECT_EQ(parou, n <= total) << "the stopped run counts the same steps";
            // Opening the facade is the next start: it finishes or undoes what the stopped run
            // left. The journal's folder must be gone before the files are read, or the comparison
            // would see a recovery only half done.
            fachada = FabricaVesk::ObterFachada();
            EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
            return ArquivosDaPasta(Dados());
        };
        // One step past the last, so the run is not stopped. It goes through the same closing and
        // reopening as the stopped runs, which makes its files comparable with theirs byte for
        // byte.
        const std::map<QString, QByteArray> importada = executar(total + 1);
        ASSERT_NE(importada, antes) << "the import changes something";
        bool viuArmazenada = false;
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(total));
            const std::map<QString, QByteArray> lidos = executar(n);
            // Any mixture of old and new files equals neither map and fails. Only the stored
            // outcome is required to occur, since a stop at an early step has to leave the
            // declaration as it was.
            if (lidos == antes) {
                viuArmazenada = true;
            } else {
                EXPECT_EQ(lidos, importada) << "neither as stored nor as the whole import";
            }
            // Leaves the whole test at the first failing step, since each further step would
            // restart the program and probably repeat the same failure.
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(viuArmazenada);
    }
}

} // namespace
