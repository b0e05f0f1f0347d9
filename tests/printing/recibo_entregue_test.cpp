// The documents printed from a delivered declaration: the receipt in text mode and the slip
// of the late-delivery fine, from declaration and receipt files built through the toolkit.

#include "printing/darf.h"
#include "printing/formatos_impressao.h"
#include "printing/imp_texto.h"
#include "printing/impressao_recibo_txt.h"
#include "tests/printing/entrega_fixture.h"
#include "tests/support/msg_gravador.h"

#include "model/id_declaracao.h"
#include "model/ini.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Both rules are the three-space margin plus 74 characters, 77 columns in all. The expected lines
// are compared byte for byte, so changing the margin here means changing it in Linha as well.
const QByteArray kSeparador = "   " + QByteArray(74, '_');
const QByteArray kTracejado = "   " + QByteArray(74, '-');

// Carries no line ending: the test of the whole layout joins its lines with CR LF, and the tests
// that search a print add it themselves.
QByteArray Linha(const QByteArray& texto)
{
    return "   " + texto;
}

// The caption is padded to 45 characters, so with the margin the value starts after 48. "NUMERO DE
// QUOTAS:" has 17 characters and gets 28 spaces before its "2". A longer caption would not be cut
// but would push the value right, and an empty value leaves the padding as trailing spaces that
// still count in the comparison.
QByteArray Preenchida(const QByteArray& legenda, const QByteArray& valor)
{
    return Linha(legenda.leftJustified(45, ' ') + valor);
}

// Each test gets two temporary folders: `pasta_` holds the settings and, by default, the delivered
// files, while `dispositivos_` stands for the device folder, so that a text print ends up in an
// ordinary file that can be read back.
class ReciboEntregueTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal assertion here leaves SetUp at once and the test body is not run, but TearDown
        // still is; it only resets settings, so it copes with a SetUp that stopped halfway.
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(dispositivos_.isValid());
        QFile ini(pasta_.filePath("VESK2006.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Sites]\r\nDTX=www.fiscoria.zb\r\n");
        ini.close();
        TIni::DefinirPastaInicial(pasta_.path());
        ImpTexto::DefinirPastaDispositivos(dispositivos_.path());
        // The device is answered as a parallel port named lp0. With the device folder redirected
        // above, the bytes go to the lp0 inside `dispositivos_`, the same name ImprimirRecibo
        // creates and reads.
        ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("parallel:/dev/lp0"); });
    }
    // These settings are static and outlive the fixture. They are put back before the members are
    // destroyed, because the temporary folders disappear with them and the next test would
    // otherwise inherit paths that no longer exist.
    void TearDown() override
    {
        ImpTexto::DefinirConsultaDispositivo(nullptr);
        ImpTexto::DefinirPastaDispositivos(QString());
        TIni::DefinirPastaInicial(QString());
    }

    // Empties the device, prints and answers the bytes that arrived. An exception from the print
    // passes through to the test, so the device is then not read here. An empty answer means that
    // nothing was printed or that the device could not be opened.
    QByteArray ImprimirRecibo(const QString& pasta)
    {
        // Opening for writing alone truncates the file, and the temporary object closes it at the
        // end of the statement. A second print in one test therefore never shows text left by the
        // first.
        QFile(dispositivos_.filePath("lp0")).open(QIODevice::WriteOnly); // the device, empty
        ImpressaoReciboTXT::Imprimir(entrega::Cpf, pasta, entrega::NomeArquivo, "S/ACENTO");
        QFile porta(dispositivos_.filePath("lp0"));
        return porta.open(QIODevice::ReadOnly) ? porta.readAll() : QByteArray();
    }

    QTemporaryDir pasta_;
    QTemporaryDir dispositivos_;
};

// A delivered pair in `pasta`: the declaration file and its receipt, signed for it as a
// transmission signs it. Answers the declaration's number.
QString Entregar(const QString& pasta, const entrega::Declaracao& d = {}, entrega::Recibo r = {})
{
    // The CPF and the hash in `r` are overwritten, so a caller sets only the other fields, such as
    // the fine or the signer. The declaration has to be written first, since its hash is what the
    // receipt is signed for.
    r.cpf = d.cpf;
    r.hash = entrega::GravarDeclaracao(pasta, d);
    entrega::GravarRecibo(pasta, r);
    return r.hash;
}

// 99.99.99.99.99-99 from the ten digits of the declaration's hash and its two check digits.
QByteArray NumeroRecibo(const QString& hash)
{
    // With the check digits appended there are twelve digits, cut into five pairs and a final one:
    // "123456789012" would become 12.34.56.78.90-12.
    const QString n = ClasseNumeroRecibo::AcrescentarDigitos(hash);
    return (n.mid(0, 2) + "." + n.mid(2, 2) + "." + n.mid(4, 2) + "." + n.mid(6, 2) + "." + n.mid(8, 2) +
            "-" + n.mid(10, 2))
        .toLatin1();
}

TEST_F(ReciboEntregueTest, TheReceiptInTextFollowsTheLayout)
{
    const QString hash = Entregar(pasta_.path());
    // The whole print in order, with trailing spaces and blank lines included. The quota line
    // fixes how half a cent is treated: 4.072,11 in 2 quotas is 2.036,055, and 2.036,05 is
    // expected, not 2.036,06.
    const QList<QByteArray> esperadas = {
        kSeparador,
        kSeparador, // the page header of a print without header lines: two separators
        kSeparador,
        Linha("MINISTERIO DA ZELBRAN                   IMPOSTO DE RENDA - PESSOA FISICA "),
        Linha("SECRETARIA DA FISCORIA                  EXERCICIO 2006"),
        Linha(QByteArray(40, ' ') + "Ano-Calendario 2005"),
        kSeparador,
        Linha(QByteArray(42, ' ')),
        Linha("       RECIBO DE ENTREGA DA DECLARACAO DE AJUSTE ANUAL COMPLETA"),
        kSeparador,
        Linha(QByteArray(42, ' ')),
        Linha("IDENTIFICACAO DO DECLARANTE" + QByteArray(33, ' ')),
        Linha(" "),
        Linha("CPF:111.444.777-35 NOME:JOSE DA SILVA"),
        Linha("ENDERECO: RUA DAS FLORES"),
        Linha("NUMERO:   120   COMPLEMENTO:AP 1"),
        Linha("BAIRRO:   CENTRO    CEP:01.001-000"),
        Linha("MUNICIPIO:SAO PAULO  UF:SP"),
        Linha("DDD/TELEFONE:61 33334444"),
        Linha("DECLARACAO E REFITICADORA? NAO"),
        Linha(" "),
        kSeparador,
        Preenchida("TOTAL RENDIMENTOS TRIBUTAVEIS:", "60.000,00"),
        Preenchida("IMPOSTO DEVIDO:", "9.072,11"),
        Preenchida("IMPOSTO A RESTITUIR:", "0,00"),
        Preenchida("SALDO DO IMPOSTO A PAGAR:", "4.072,11"),
        Preenchida("IMPOSTO A PAGAR", ""),
        Preenchida("GANHO DE CAPITAL - MOEDA EM ESPECIE:", "0,00"),
        Linha("PARCELAMENTO  (Vencimento da 1. quota em 28/04/2006)"),
        Preenchida("NUMERO DE QUOTAS:", "2"),
        Preenchida("VALOR DA QUOTA", "2.036,05"),
        Linha(" "),
        Linha(" "),
        Linha(" "),
        kTracejado,
        Linha("    Declaracao recebida via Internet "),
        Linha("     pelo Agente Receptor Norval"),
        Linha("       em 28/04/2006 as 23:59:07"),
        Linha(QByteArray(18, ' ') + entrega::Assinatura(entrega::Cpf, hash).toLatin1()),
        Linha(" "),
        Linha(" "),
        Linha(" "),
        kTracejado,
        Linha(" "),
        Linha("   NUMERO DO RECIBO: " + NumeroRecibo(hash)),
        Linha("Esse numero deve ser utilizado para retificar esta declaracao e para"),
        Linha("acompanhar o processamento de sua declaracao, na pagina da DTX na "),
        Linha("Internet no endereco <www.fiscoria.zb>."),
        "\x0c",
    };
    // The line ending follows the last entry too, so the form feed is itself followed by CR LF.
    EXPECT_EQ(ImprimirRecibo(pasta_.path()), esperadas.join("\r\n") + "\r\n");
}

// With [Sites] DTX empty (as installed) the note ends at "Internet" instead of naming an
// empty address.
TEST_F(ReciboEntregueTest, WithoutASiteTheNoteEndsAtInternet)
{
    // Replaces the settings SetUp wrote. The test relies on DTX being read no earlier than the
    // print, as the initial folder is not set again.
    QFile ini(pasta_.filePath("VESK2006.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Sites]\r\nDTX=\r\n");
    ini.close();
    Entregar(pasta_.path());
    const QByteArray impresso = ImprimirRecibo(pasta_.path());
    EXPECT_TRUE(impresso.contains("na pagina da DTX na \r\n" + Linha("Internet.") + "\r\n"))
        << impresso.toStdString();
    // The search is case-sensitive: the declarant's "ENDERECO:" line is still printed and does not
    // match, so only the wording of the note is tested.
    EXPECT_FALSE(impresso.contains("endereco")) << impresso.toStdString();
}

// One receipt and the two lines it should lead to. The expected texts are written without margin
// or trailing spaces, because the test trims what it reads; `nome` only labels a failure.
struct CasoRecepcao {
    const char* nome;
    entrega::Recibo recibo;
    QByteArray primeira;   // the stamp's first line; empty for none
    QByteArray assinatura; // the signer's line; empty for none
};

class RecepcaoTest : public ReciboEntregueTest, public ::testing::WithParamInterface<CasoRecepcao>
{
};

TEST_P(RecepcaoTest, TheStampAndTheSignerFollowTheReceipt)
{
    const QString hash = Entregar(pasta_.path(), {}, GetParam().recibo);
    const QList<QByteArray> linhas = ImprimirRecibo(pasta_.path()).split('\n');
    // Answers the line after the first one that starts with the marker, trimmed, which also drops
    // the CR that splitting at LF leaves behind. A missing marker gives "<ausente>", so it cannot
    // be mistaken for a blank line, which gives an empty text.
    const auto depois = [&](const QByteArray& marca) {
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
            if (linhas[i].startsWith(marca))
                return linhas[i + 1].trimmed();
        return QByteArray("<ausente>");
    };
    // The layout has two dashed rules and the first opens the stamp. When the stamp's first line
    // is left out, the agent's line moves up directly under the rule, which is why it is the text
    // expected for an empty `primeira`.
    const QByteArray primeira = depois(kTracejado);
    EXPECT_EQ(primeira,
              GetParam().primeira.isEmpty() ? QByteArray("pelo Agente Receptor Norval") : GetParam().primeira)
        << GetParam().nome;
    // After the stamp's signature comes the signer's line, or at once the blank lines.
    const QByteArray assinatura =
        depois("   " + QByteArray(18, ' ') + entrega::Assinatura(entrega::Cpf, hash).toLatin1());
    EXPECT_EQ(assinatura, GetParam().assinatura) << GetParam().nome;
}

// Sets only the four fields that vary between the cases; the CPF and the hash are filled in later
// by Entregar.
entrega::Recibo Recepcao(const char* aplicacao, const char* transmissao, const char* agente,
                         const char* signatario)
{
    entrega::Recibo r;
    r.aplicacao = QString::fromLatin1(aplicacao);
    r.transmissao = QString::fromLatin1(transmissao);
    r.agente = QString::fromLatin1(agente);
    r.signatario = QString::fromLatin1(signatario);
    return r;
}

// Program "1" prints the plain line even with the other fields filled. Program "2" appends the
// transmission and the agent, "AB" and "123" giving "AB123", but agent 999 is dropped, and so is
// the agent when the transmission is blank. Program "3" prints no first line. A signer of 11
// digits gets the CPF mask, one of 14 the CNPJ mask, and one of 4 no line.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecepcaoTest,
    ::testing::Values(
        CasoRecepcao{"program 1", Recepcao("1", "AB", "123", ""), "Declaracao recebida via Internet", ""},
        CasoRecepcao{"blank program", Recepcao("2", "", "123", ""), "Declaracao recebida via Internet", ""},
        CasoRecepcao{"agent 999", Recepcao("2", "AB", "999", ""), "Declaracao recebida via Internet AB", ""},
        CasoRecepcao{"another agent", Recepcao("2", "AB", "123", ""),
                     "Declaracao recebida via Internet AB123", ""},
        CasoRecepcao{"no stamp line", Recepcao("3", "AB", "123", ""), "", ""},
        CasoRecepcao{"a CPF signs", Recepcao("1", "", "", "52998224725"), "Declaracao recebida via Internet",
                     "ESTA DECLARACAO FOI ASSINADA COM O CERTIFICADO DIGITAL DO NI 529.982.247-25"},
        CasoRecepcao{"a CNPJ signs", Recepcao("1", "", "", "11222333000181"),
                     "Declaracao recebida via Internet",
                     // 79 characters: the printer's wrap breaks it after the last full stop before column 74.
                     "ESTA DECLARACAO FOI ASSINADA COM O CERTIFICADO DIGITAL DO NI 11.222."},
        CasoRecepcao{"another length", Recepcao("1", "", "", "1234"), "Declaracao recebida via Internet",
                     ""}));

TEST_F(ReciboEntregueTest, ARefundPrintsTheBankAndNeverTheQuotas)
{
    entrega::Declaracao d;
    d.restituir = 500;
    d.pagar = 0;
    // Three quotas are set on purpose, so that the missing instalment lines come from the refund
    // and not from a low number of quotas.
    d.quotas = 3;
    d.banco = "001";
    d.agencia = "1234";
    Entregar(pasta_.path(), d);
    const QByteArray saida = ImprimirRecibo(pasta_.path());
    EXPECT_TRUE(saida.contains(Linha("RESTITUICAO") + "\r\n" + Preenchida("CODIGO DO BANCO: ", "001") +
                               "\r\n" + Preenchida("AGENCIA BANCARIA", "1234") + "\r\n"));
    EXPECT_FALSE(saida.contains("PARCELAMENTO"));
    // One quota: no instalment lines either.
    entrega::Declaracao unica;
    // The default declaration has tax to pay and two quotas, and prints the instalments; only the
    // number of quotas changes here.
    unica.quotas = 1;
    Entregar(pasta_.path(), unica);
    const QByteArray semQuotas = ImprimirRecibo(pasta_.path());
    EXPECT_FALSE(semQuotas.contains("PARCELAMENTO"));
    EXPECT_FALSE(semQuotas.contains("RESTITUICAO"));
}

TEST_F(ReciboEntregueTest, AReceiptWithAFineNoticeIsNotPrintedInText)
{
    // Has to exist before the print, as it collects the messages shown while it is in scope. The
    // refusal arrives as a message and not as an exception, unlike the missing receipt.
    EscopoMsgGravador gravador;
    entrega::Recibo comMulta;
    comMulta.multa = true;
    Entregar(pasta_.path(), {}, comMulta);
    EXPECT_TRUE(ImprimirRecibo(pasta_.path()).isEmpty());
    EXPECT_EQ(
        gravador->Textos(),
        QStringList{"Este recibo possui notificação de multa, por isso não será impresso em modo texto."});
}

TEST_F(ReciboEntregueTest, AFolderWithAFullStopStillFindsBothFiles)
{
    // The receipt's name comes from the declaration's by changing the extension, and a full stop
    // in the folder must not be taken for the start of that extension.
    const QString pasta = pasta_.filePath("com.ponto");
    ASSERT_TRUE(QDir().mkpath(pasta));
    Entregar(pasta);
    EXPECT_TRUE(ImprimirRecibo(pasta).contains("NUMERO DO RECIBO"));
}

TEST_F(ReciboEntregueTest, AMissingReceiptStopsThePrint)
{
    entrega::GravarDeclaracao(pasta_.path());
    try {
        ImprimirRecibo(pasta_.path());
        ADD_FAILURE() << "printed without a receipt";
    } catch (const EVeskBase& erro) {
        // The full name is the one the message shows.
        EXPECT_TRUE(erro.Mensagem().contains(QString(entrega::NomeArquivo).replace(".DEC", ".REC")))
            << erro.Mensagem().toStdString();
    }
    // The exception left ImprimirRecibo before it read the device, so the file is checked
    // directly: the print must fail before sending anything.
    EXPECT_EQ(QFileInfo(dispositivos_.filePath("lp0")).size(), 0);
}

// The print dialog lists a declaration whose receipt lies under the first eight characters of
// its name; the text mode finds that receipt too.
TEST_F(ReciboEntregueTest, TheReceiptInTextFindsItUnderTheEightCharacterName)
{
    entrega::Recibo curto;
    curto.nomeArquivo = entrega::Cpf.left(8) + ".DEC";
    Entregar(pasta_.path(), {}, curto);
    // Confirms the premise, a receipt stored as 11144477.REC, so that a failure further on points
    // to the search and not to the setup.
    ASSERT_TRUE(QFileInfo::exists(pasta_.filePath(entrega::Cpf.left(8) + ".REC")));
    const QByteArray saida = ImprimirRecibo(pasta_.path());
    EXPECT_TRUE(saida.contains(Linha("       em 28/04/2006 as 23:59:07"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains("NUMERO DO RECIBO"));
}

TEST_F(ReciboEntregueTest, TheFineSlipTakesItsDataFromBothFiles)
{
    entrega::GravarDeclaracao(pasta_.path());
    entrega::Recibo comMulta;
    comMulta.multa = true;
    entrega::GravarRecibo(pasta_.path(), comMulta);
    // Montar only builds the report, so the slip can be examined without a device. The receipt is
    // written here without Entregar, so its CPF and hash stay at the fixture's defaults.
    const Relatorio slip =
        TfrImpressaoDarfMultaRB::Montar("111.444.777-35", pasta_.path(), entrega::NomeArquivo);
    EXPECT_EQ(slip.nomeDocumento, "111.444.777-35-Recibo-VESK 2006");
    ASSERT_EQ(slip.paginasFixas.size(), 1u);
    // The slip is a single page that carries each of these values twice. The count compares whole
    // texts and not fragments, so the two spaces in "61  33334444" matter; the text receipt prints
    // the same telephone with one.
    const QStringList textos = slip.paginasFixas[0].Textos();
    for (const char* texto :
         {"JOSE DA SILVA", "61  33334444", "02/05/2006", "111.444.777-35", "5320", "31/05/2006", "165,74"})
        EXPECT_EQ(textos.count(texto), 2) << texto;
}

TEST_F(ReciboEntregueTest, TheFineSlipFindsAReceiptUnderTheEightCharacterName)
{
    EscopoMsgGravador gravador;
    entrega::GravarDeclaracao(pasta_.path());
    entrega::Recibo comMulta;
    comMulta.multa = true;
    comMulta.nomeArquivo = entrega::Cpf.left(8) + ".DEC";
    entrega::GravarRecibo(pasta_.path(), comMulta);
    const Relatorio slip =
        TfrImpressaoDarfMultaRB::Montar("111.444.777-35", pasta_.path(), entrega::NomeArquivo);
    // A receipt that is not found would leave a message, as the next test shows, so an empty
    // recorder proves that the short name was tried without complaint.
    EXPECT_TRUE(gravador->Textos().isEmpty()) << gravador->Textos().join('|').toStdString();
    EXPECT_EQ(slip.paginasFixas.at(0).Textos().count("31/05/2006"), 2);
}

// Neither file is written. Montar does not throw: it leaves one message naming the .REC file and
// still answers a page, on which 5320 and 02/05/2006 appear twice, so these two values do not
// depend on the files.
TEST_F(ReciboEntregueTest, AFineSlipWhoseFilesFailSaysWhyAndKeepsWhatItHas)
{
    EscopoMsgGravador gravador;
    const Relatorio slip =
        TfrImpressaoDarfMultaRB::Montar("111.444.777-35", pasta_.path(), entrega::NomeArquivo);
    // Fatal on purpose, since front() on an empty list is not allowed.
    ASSERT_EQ(gravador->Textos().size(), 1);
    EXPECT_TRUE(gravador->Textos().front().contains(".REC")) << gravador->Textos().front().toStdString();
    const QStringList textos = slip.paginasFixas.at(0).Textos();
    EXPECT_EQ(textos.count("5320"), 2);
    EXPECT_EQ(textos.count("02/05/2006"), 2);
}

} // namespace
