// A receipt is printed only for the file it was issued for, in the report and in text alike: a
// receipt found under the short name that an original and a rectifying declaration of one
// taxpayer share, or left beside a file recorded again, prints for neither mode and is refused
// with the one text. And every receipt of one print reaches the PDF the settings name, in order.

#include "printing/arquivos_entrega.h"
#include "printing/destino_impressao.h"
#include "printing/imp_texto.h"
#include "printing/impressao_recibo_txt.h"
#include "printing/relatorio_recibo.h"
#include "tests/printing/aplicacao_gui.h"
#include "tests/printing/entrega_fixture.h"
#include "tests/support/msg_gravador.h"

#include "delivery/repositorio_declaracao.h"
#include "model/ini.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <variant>

namespace
{

const QString kNaoCorresponde =
    QStringLiteral("As informações do recibo de entrega/darf de multa não correspondem à declaração "
                   "selecionada.\rO recibo/darf não será impresso.");

enum class Lugar {
    NomeProprio,         // the receipt under the file's own name
    NomeCurtoCompartido, // under the short name, the original's, beside the rectifying declaration
    AntigoAoLado,        // under the file's name, left from before the file was recorded again
};
enum class Modo { Relatorio, Texto };

class ReciboProprioTest : public ComAplicacaoGui<::testing::Test>,
                          public ::testing::WithParamInterface<std::tuple<Lugar, Modo>>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        TIni::DefinirPastaInicial(pasta_.path());
        // No printer port: the text goes the way of every report, into the run.
        ImpTexto::DefinirConsultaDispositivo([] { return QString(); });
    }
    void TearDown() override
    {
        ImpTexto::DefinirConsultaDispositivo(nullptr);
        TIni::DefinirPastaInicial(QString());
    }

    // The file of the declaration `d`, recorded into the folder; its receipt, when `recibo`, signed
    // for it and named as `nomeRecibo` (the file's own name when empty). Answers the file's name.
    QString Gravar(const entrega::Declaracao& d, bool recibo, const QString& nomeRecibo = {})
    {
        entrega::Recibo r;
        r.cpf = d.cpf;
        r.hash = entrega::GravarDeclaracao(pasta_.path(), d);
        const QString arquivo = entrega::NomeDoArquivo(d.cpf, d.retificadora);
        r.nomeArquivo = nomeRecibo.isEmpty() ? arquivo : nomeRecibo;
        if (recibo)
            entrega::GravarRecibo(pasta_.path(), r);
        return arquivo;
    }

    // The documents the mode sends for the file, or the refusal's text.
    static std::variant<std::size_t, QString> Imprimir(Modo modo, const QString& pasta,
                                                       const QString& arquivo)
    {
        EscopoMsgGravador mensagens;
        ExecucaoImpressao execucao;
        try {
            if (modo == Modo::Relatorio)
                TfrImpressaoReciboRB::Imprimir("111.444.777-35", pasta, arquivo, &execucao);
            else
                ImpressaoReciboTXT::Imprimir("111.444.777-35", pasta, arquivo, "S/ACENTO", &execucao);
        } catch (const EVeskBase& erro) {
            return erro.Mensagem();
        }
        EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join('|').toStdString();
        return execucao.Documentos().size();
    }

    QTemporaryDir pasta_;
};

TEST_P(ReciboProprioTest, OnlyTheFilesOwnReceiptIsPrinted)
{
    const auto [lugar, modo] = GetParam();
    // What each file of the folder answers: printed (its receipt is its own) or refused.
    std::vector<std::pair<QString, bool>> arquivos;
    entrega::Declaracao original;
    switch (lugar) {
    case Lugar::NomeProprio:
        arquivos.emplace_back(Gravar(original, true), true);
        break;
    case Lugar::NomeCurtoCompartido: {
        arquivos.emplace_back(Gravar(original, true, entrega::Cpf.left(8) + ".DEC"), true);
        entrega::Declaracao retificadora;
        retificadora.retificadora = true;
        retificadora.telefone = "33335555";
        arquivos.emplace_back(Gravar(retificadora, false), false);
        break;
    }
    case Lugar::AntigoAoLado: {
        Gravar(original, true);
        entrega::Declaracao deNovo;
        deNovo.telefone = "33335555"; // a number changed: another file, another number
        arquivos.emplace_back(Gravar(deNovo, false), false);
        break;
    }
    }
    for (const auto& [arquivo, proprio] : arquivos) {
        SCOPED_TRACE(arquivo.toStdString());
        const auto impresso = Imprimir(modo, pasta_.path(), arquivo);
        if (proprio)
            EXPECT_EQ(impresso, (std::variant<std::size_t, QString>(std::size_t{1})));
        else
            EXPECT_EQ(impresso, (std::variant<std::size_t, QString>(kNaoCorresponde)));

        // The listing's judgement agrees.
        const ReciboJulgado julgado = LocalizadorEntrega::JulgarRecibo(pasta_.path(), arquivo);
        EXPECT_EQ(julgado.situacao,
                  proprio ? ReciboJulgado::Situacao::Proprio : ReciboJulgado::Situacao::Alheio);
    }
}

std::string NomeDoCaso(const ::testing::TestParamInfo<std::tuple<Lugar, Modo>>& info)
{
    static const char* const lugares[] = {"NomeProprio", "NomeCurtoCompartido", "AntigoAoLado"};
    return std::string(lugares[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) == Modo::Texto ? "_Texto" : "_Relatorio");
}

INSTANTIATE_TEST_SUITE_P(Casos, ReciboProprioTest,
                         ::testing::Combine(::testing::Values(Lugar::NomeProprio, Lugar::NomeCurtoCompartido,
                                                              Lugar::AntigoAoLado),
                                            ::testing::Values(Modo::Relatorio, Modo::Texto)),
                         NomeDoCaso);

class ReciboNoPdfTest : public ComAplicacaoGui<::testing::Test>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        TIni::DefinirPastaInicial(pasta_.path());
        ImpTexto::DefinirConsultaDispositivo([] { return QString(); });
        pdf_ = pasta_.filePath("impresso.pdf");
        qputenv("VESK_GUIA_PDF", pdf_.toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("VESK_GUIA_PDF");
        ImpTexto::DefinirConsultaDispositivo(nullptr);
        TIni::DefinirPastaInicial(QString());
    }

    QString TextoPdf() const
    {
        QProcess processo;
        processo.start("pdftotext", {"-layout", pdf_, "-"});
        if (!processo.waitForFinished(60000))
            return {};
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

    QTemporaryDir pasta_;
    QString pdf_;
};

// Two receipts in text, one print, no printer: both in the one file, in the order printed.
TEST_F(ReciboNoPdfTest, EveryTextReceiptOfOnePrintReachesThePdfInOrder)
{
    const entrega::Declaracao jose;
    entrega::Declaracao ana;
    ana.cpf = "12345678909";
    ana.nome = "ANA PAULA";
    for (const entrega::Declaracao& d : {jose, ana}) {
        entrega::Recibo r;
        r.cpf = d.cpf;
        r.nomeArquivo = entrega::NomeDoArquivo(d.cpf);
        r.hash = entrega::GravarDeclaracao(pasta_.path(), d);
        entrega::GravarRecibo(pasta_.path(), r);
    }
    ExecucaoImpressao execucao;
    for (const char* cpf : {"12345678909", "11144477735"})
        ImpressaoReciboTXT::Imprimir({}, pasta_.path(), entrega::NomeDoArquivo(cpf), "S/ACENTO", &execucao);
    EXPECT_FALSE(QFileInfo::exists(pdf_)); // nothing goes before the print ends
    execucao.Concluir();

    EXPECT_EQ(execucao.ArquivosGravados(), QStringList{pdf_});
    const QString texto = TextoPdf();
    const qsizetype anaEm = texto.indexOf("NOME:ANA PAULA");
    const qsizetype joseEm = texto.indexOf("NOME:JOSE DA SILVA");
    EXPECT_GE(anaEm, 0) << texto.toStdString();
    EXPECT_GT(joseEm, anaEm) << texto.toStdString();
    EXPECT_EQ(texto.count("NUMERO DO RECIBO"), 2) << texto.toStdString();
}

} // namespace
