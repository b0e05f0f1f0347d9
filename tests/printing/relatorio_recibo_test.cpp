// The delivery receipt report, from declaration and receipt files built through the record
// toolkit and signed as a transmission signs them: what each part shows, when the refund or
// instalment block, the signer's note and the fine notification appear, where the receipt is
// found, and the PDF read back with pdftotext.

#include "printing/destino_impressao.h"
#include "printing/relatorio_recibo.h"
#include "tests/printing/aplicacao_gui.h"
#include "tests/printing/entrega_fixture.h"

#include "model/id_declaracao.h"
#include "model/ini.h"
#include "tests/support/texto_impresso.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// 99.99.99.99.99-99 from the ten digits of the hash and the two check digits.
QString NumeroDoRecibo(const QString& hash)
{
    // The result must have twelve digits, which are cut in pairs: the ten digits 1234567890
    // followed by check digits dd give 12.34.56.78.90-dd, 17 characters in all.
    const QString n = ClasseNumeroRecibo::AcrescentarDigitos(hash);
    return n.mid(0, 2) + "." + n.mid(2, 2) + "." + n.mid(4, 2) + "." + n.mid(6, 2) + "." + n.mid(8, 2) + "-" +
           n.mid(10, 2);
}

// Each test works in its own temporary folder, which holds the settings file and the delivered
// pair. Entregar writes the files, Montar builds the model from them, and the static helpers read
// it by section and caption.
class RelatorioReciboTest : public ComAplicacaoGui<::testing::Test>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        QFile ini(pasta_.filePath("VESK2006.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Sites]\r\nDTX=www.fiscoria.zb\r\n");
        // Closed before the folder is made known, so that the settings are on disk when the report
        // looks for them.
        ini.close();
        TIni::DefinirPastaInicial(pasta_.path());
    }
    // The folder setting outlives the test object, while the temporary folder is deleted with it.
    // Without the reset later code would look in a folder that is gone.
    void TearDown() override { TIni::DefinirPastaInicial(QString()); }

    // A delivered pair in `pasta`: the declaration, and its receipt signed for the declaration.
    QString Entregar(const entrega::Declaracao& d = {}, entrega::Recibo r = {}, QString pasta = {})
    {
        if (pasta.isEmpty())
            pasta = pasta_.path();
        // The declaration has to be written first, because its hash goes into the receipt before
        // that is written and signed. The hash is returned so that tests can work out the expected
        // receipt number.
        const QString hash = entrega::GravarDeclaracao(pasta, d);
        r.hash = hash;
        entrega::GravarRecibo(pasta, r);
        return hash;
    }

    Relatorio Montar(const QString& pasta = {})
    {
        // The CPF and file name are constant; only the folder varies, with the temporary one as
        // the default.
        return TfrImpressaoReciboRB::Montar("111.444.777-35", pasta.isEmpty() ? pasta_.path() : pasta,
                                            entrega::NomeArquivo);
    }

    static QString Valor(const Relatorio& relatorio, const char* secao, const char* legenda)
    {
        const Secao* s = relatorio.Procurar(QString::fromLatin1(secao));
        // A missing section and a missing caption give different marker texts, so a failed
        // comparison shows which of the two was absent instead of an empty value.
        if (!s)
            return QStringLiteral("<sem %1>").arg(QString::fromLatin1(secao));
        return s->Valor(QString::fromUtf8(legenda)).value_or(QStringLiteral("<ausente>"));
    }

    static QStringList Textos(const Relatorio& relatorio, const char* secao)
    {
        const Secao* s = relatorio.Procurar(QString::fromLatin1(secao));
        // A missing section gives an empty list, just like a section without texts. Tests that
        // care about the difference ask Procurar or NomesSecoes.
        return s ? s->Textos() : QStringList();
    }

    static QString CabecalhoTexto(const Relatorio& relatorio)
    {
        QStringList textos;
        // The header rows are flattened into one string joined by '|', so that a single comparison
        // covers their texts, order and blank cells.
        for (const auto& linha : relatorio.cabecalhoPagina)
            textos << linha.Textos();
        return textos.join('|');
    }

    QTemporaryDir pasta_;
};

TEST_F(RelatorioReciboTest, TheReceiptShowsTheTaxpayerTheAmountsTheStampAndTheNumber)
{
    const QString hash = Entregar();
    const Relatorio r = Montar();

    EXPECT_EQ(r.nomeDocumento, "111.444.777-35-Recibo-VESK 2006");
    EXPECT_EQ(r.papel.largura, Papel::A4().largura);
    // Compared as QString: Qt 6.4 finds a long non-ASCII char literal unequal to the same text.
    EXPECT_EQ(CabecalhoTexto(r),
              QStringLiteral("MINISTÉRIO DA ZELBRAN|IMPOSTO DE RENDA - PESSOA FÍSICA|SECRETARIA DA FISCORIA|"
                             "EXERCÍCIO 2006||Ano-Calendário 2005|"
                             "RECIBO DE ENTREGA DA DECLARAÇÃO DE AJUSTE ANUAL COMPLETA"));
    // The default receipt names no signer and carries no fine, so neither the signer's note nor
    // the notification sections may appear. The instalment block is there because the default
    // declaration has two quotas.
    EXPECT_EQ(r.NomesSecoes(), (QStringList{"srIdentificacao", "srValores", "srRestituicaoParcelamento",
                                            "srCarimbo", "srNumeroRecibo"}));

    const struct {
        const char* legenda;
        const char* valor;
    } identificacao[] = {
        {"CPF do declarante", "111.444.777-35"},
        {"Nome do declarante", "JOSE DA SILVA"},
        {"Endereço", "RUA DAS FLORES"},
        {"Número", "120"},
        {"Complemento", "AP 1"},
        {"Bairro/Distrito", "CENTRO"},
        {"CEP", "01.001-000"},
        {"Município", "SAO PAULO"},
        {"UF", "SP"},
        {"Telefone", "61 33334444"},
        {"Declaração é retificadora?", "NÃO"},
    };
    for (const auto& campo : identificacao)
        EXPECT_EQ(Valor(r, "srIdentificacao", campo.legenda), QString::fromUtf8(campo.valor))
            << campo.legenda;
    EXPECT_EQ(r.Procurar("srIdentificacao")->titulo, "IDENTIFICAÇÃO DO DECLARANTE");

    const struct {
        const char* legenda;
        const char* valor;
    } valores[] = {
        {"TOTAL RENDIMENTOS TRIBUTÁVEIS", "60.000,00"},
        {"IMPOSTO DEVIDO", "9.072,11"},
        {"IMPOSTO A RESTITUIR", "0,00"},
        {"SALDO DO IMPOSTO A PAGAR", "4.072,11"},
        {"GANHO DE CAPITAL - MOEDA EM ESPÉCIE", "0,00"},
    };
    for (const auto& campo : valores)
        EXPECT_EQ(Valor(r, "srValores", campo.legenda), QString::fromUtf8(campo.valor)) << campo.legenda;
    // The flag is part of the model, separate from the amounts, which are printed without a
    // currency sign in this section.
    EXPECT_TRUE(r.Procurar("srValores")->valoresEmReais);
    EXPECT_TRUE(Textos(r, "srValores").contains("IMPOSTO A PAGAR"));

    EXPECT_EQ(r.Procurar("srRestituicaoParcelamento")->titulo,
              "PARCELAMENTO  (Vencimento da 1ª quota em 28/04/2006)");
    EXPECT_EQ(Valor(r, "srRestituicaoParcelamento", "NÚMERO DE QUOTAS"), "2");
    EXPECT_EQ(Valor(r, "srRestituicaoParcelamento", "VALOR DA QUOTA"), "2.036,05");

    // The stamp's four lines, the signature made for this declaration.
    char assinatura[11] = {};
    // The expected signature is computed here from the same inputs a receipt is signed with: the
    // CPF with three zeros before it, the declaration's hash, and the date and time shown in the
    // stamp. Changing one of them changes the signature. The buffer starts zeroed and holds ten
    // characters and a terminator.
    AssinarRecibo(("000" + entrega::Cpf).toLatin1().constData(), hash.toLatin1().constData(), 28, 4, 2006, 23,
                  59, 7, assinatura);
    const QStringList carimbo = Textos(r, "srCarimbo");
    // The leading blanks are part of the expected texts, since each line is matched as a whole
    // element. The signature is preceded by eighteen blanks.
    for (const QString& linha : {QStringLiteral("    Declaração recebida via Internet "),
                                 QStringLiteral("     pelo Agente Receptor Norval"),
                                 QStringLiteral("       em 28/04/2006 às 23:59:07"),
                                 QString(18, ' ') + QString::fromLatin1(assinatura)})
        EXPECT_TRUE(carimbo.contains(linha)) << linha.toStdString();

    const QString numero = NumeroDoRecibo(hash);
    // Checks the helper itself: a shorter number would mean that twelve digits did not come back
    // from the check-digit routine.
    ASSERT_EQ(numero.size(), 17);
    EXPECT_EQ(Valor(r, "srNumeroRecibo", "Número do Recibo:  "), numero);
    // The section also shows the ten-digit form without check digits, as a text of its own.
    const QString semDigitos = hash.mid(0, 2) + "." + hash.mid(2, 2) + "." + hash.mid(4, 2) + "." +
                               hash.mid(6, 2) + "." + hash.mid(8, 2);
    EXPECT_TRUE(Textos(r, "srNumeroRecibo").contains(semDigitos));
    EXPECT_TRUE(Textos(r, "srNumeroRecibo").join(' ').contains("www.fiscoria.zb"));
}

// One declaration and what it should print. An empty `titulo` means that the block must be absent,
// and then `textos` is not looked at.
struct CasoBloco {
    const char* nome;
    entrega::Declaracao declaracao;
    const char* titulo; // of the refund/instalments block; empty for none
    QStringList textos; // every text of the block
    // Only the end of the page header is compared, which is where the model's name stands.
    const char* tituloRecibo;
};

// Bank and branch are filled in for each case, so a case without a refund also proves that they
// are then ignored.
entrega::Declaracao Caso(double restituir, int quotas, bool completa = true)
{
    entrega::Declaracao d;
    d.restituir = restituir;
    // Refund and balance to pay exclude each other: a refund clears the amount to pay, otherwise
    // the fixture's default balance stays.
    d.pagar = restituir > 0 ? 0 : d.pagar;
    d.quotas = quotas;
    d.completa = completa;
    d.banco = QStringLiteral("001");
    d.agencia = QStringLiteral("1234");
    return d;
}

class BlocoTest : public RelatorioReciboTest, public ::testing::WithParamInterface<CasoBloco>
{
};

TEST_P(BlocoTest, TheRefundOrInstalmentBlockFollowsTheDeclaration)
{
    const CasoBloco& caso = GetParam();
    entrega::Recibo recibo;
    // A signer is set so that srAssinatura exists and marks what follows the amounts or the block.
    recibo.signatario = QStringLiteral("52998224725");
    Entregar(caso.declaracao, recibo);
    const Relatorio r = Montar();
    const Secao* bloco = r.Procurar("srRestituicaoParcelamento");
    const QStringList nomes = r.NomesSecoes();
    const qsizetype valores = nomes.indexOf("srValores");
    if (QString::fromUtf8(caso.titulo).isEmpty()) {
        EXPECT_EQ(bloco, nullptr) << caso.nome;
        // The signer's note takes the block's place, right under the amounts.
        EXPECT_EQ(nomes.value(valores + 1), "srAssinatura") << caso.nome;
    } else {
        ASSERT_NE(bloco, nullptr) << caso.nome;
        EXPECT_EQ(bloco->titulo, QString::fromUtf8(caso.titulo)) << caso.nome;
        // Drops the block's first text, so the comparison starts with the first caption.
        EXPECT_EQ(bloco->Textos().mid(1), caso.textos) << caso.nome;
        EXPECT_EQ(nomes.value(valores + 1), "srRestituicaoParcelamento") << caso.nome;
        EXPECT_EQ(nomes.value(valores + 2), "srAssinatura") << caso.nome;
    }
    EXPECT_TRUE(CabecalhoTexto(r).endsWith(QString::fromUtf8(caso.tituloRecibo))) << caso.nome;
}

// A refund takes precedence even with three quotas stored. Without one, zero or one quota prints
// no block and three print the instalments. The quota value is the stored one and is not divided
// here: three quotas still show 2.036,05, while 4.072,11 / 3 would be about 1.357,37.
INSTANTIATE_TEST_SUITE_P(Casos, BlocoTest,
                         ::testing::Values(CasoBloco{"refund, quotas ignored",
                                                     Caso(500, 3),
                                                     "RESTITUIÇÃO",
                                                     {"CÓDIGO DO BANCO", "001", "AGÊNCIA BANCÁRIA", "1234"},
                                                     "AJUSTE ANUAL COMPLETA"},
                                           CasoBloco{
                                               "one quota", Caso(0, 1), "", {}, "AJUSTE ANUAL COMPLETA"},
                                           CasoBloco{"no quota", Caso(0, 0), "", {}, "AJUSTE ANUAL COMPLETA"},
                                           CasoBloco{"three quotas, simplified",
                                                     Caso(0, 3, false),
                                                     "PARCELAMENTO  (Vencimento da 1ª quota em 28/04/2006)",
                                                     {"NÚMERO DE QUOTAS", "3", "VALOR DA QUOTA", "2.036,05"},
                                                     "AJUSTE ANUAL SIMPLIFICADA"}));

// The first four strings after the name go into the receipt; `primeira` and `nota` are what the
// report should make of them.
struct CasoRecepcaoRelatorio {
    const char* nome;
    const char* aplicacao;
    const char* transmissao;
    const char* agente;
    const char* signatario;
    QString primeira; // the stamp's first line
    QString nota;     // the signer's note; empty for none
};

class CarimboRecepcaoTest : public RelatorioReciboTest,
                            public ::testing::WithParamInterface<CasoRecepcaoRelatorio>
{
};

TEST_P(CarimboRecepcaoTest, TheStampAndTheSignersNoteFollowTheReceipt)
{
    const CasoRecepcaoRelatorio& caso = GetParam();
    entrega::Recibo recibo;
    recibo.aplicacao = QString::fromLatin1(caso.aplicacao);
    recibo.transmissao = QString::fromLatin1(caso.transmissao);
    recibo.agente = QString::fromLatin1(caso.agente);
    recibo.signatario = QString::fromLatin1(caso.signatario);
    Entregar({}, recibo);
    const Relatorio r = Montar();
    const QStringList carimbo = Textos(r, "srCarimbo");
    // The lines stand at odd indexes because each row begins with a blank cell: 1 is the reception
    // line, 3 the receiving agent. The size is checked first so that these indexes exist.
    ASSERT_EQ(carimbo.size(), 8) << caso.nome; // four rows of a blank column and a line
    EXPECT_EQ(carimbo[1], caso.primeira) << caso.nome;
    EXPECT_EQ(carimbo[3], "     pelo Agente Receptor Norval") << caso.nome;
    if (caso.nota.isEmpty())
        EXPECT_EQ(r.Procurar("srAssinatura"), nullptr) << caso.nome;
    else
        EXPECT_EQ(Textos(r, "srAssinatura"), QStringList{caso.nota}) << caso.nome;
}

// Ends in a blank because the formatted CPF or CNPJ is appended to it.
const QString kAssinada = QStringLiteral("ESTA DECLARAÇÃO FOI ASSINADA COM O CERTIFICADO DIGITAL DO NI ");

// Program 1, or a blank transmission code, gives the plain line. Otherwise agent 999 shows the
// code alone (AB), another agent is joined to it (AB123), and program 3 leaves the first line
// empty. For the signer, 11 digits are formatted as a CPF and 14 as a CNPJ; any other length is
// printed as it stands, without the sentence.
INSTANTIATE_TEST_SUITE_P(
    Casos, CarimboRecepcaoTest,
    ::testing::Values(
        CasoRecepcaoRelatorio{"program 1", "1", "AB", "123", "", "    Declaração recebida via Internet ", {}},
        CasoRecepcaoRelatorio{
            "blank program", "2", "", "123", "", "    Declaração recebida via Internet ", {}},
        CasoRecepcaoRelatorio{"agent 999", "2", "AB", "999", "", "  Declaração recebida via Internet AB", {}},
        CasoRecepcaoRelatorio{
            "another agent", "2", "AB", "123", "", "Declaração recebida via Internet AB123", {}},
        CasoRecepcaoRelatorio{"no first line", "3", "AB", "123", "", "", {}},
        CasoRecepcaoRelatorio{"a CPF signs", "1", "", "", "52998224725",
                              "    Declaração recebida via Internet ", kAssinada + "529.982.247-25"},
        CasoRecepcaoRelatorio{"a CNPJ signs", "1", "", "", "11222333000181",
                              "    Declaração recebida via Internet ", kAssinada + "11.222.333/0001-81"},
        CasoRecepcaoRelatorio{"another length", "1", "", "", "1234", "    Declaração recebida via Internet ",
                              "1234"}));

TEST_F(RelatorioReciboTest, WithoutAFineNoticeThereIsNoNotification)
{
    Entregar();
    const QStringList nomes = Montar().NomesSecoes();
    // Checks each of the five sections by name, so a single one printed without a fine is
    // reported.
    for (const char* secao : {"srCodigoNotificacao", "srNotificacao", "srDemonstrativoMulta",
                              "srCreditoTributario", "srDelegado"})
        EXPECT_FALSE(nomes.contains(secao)) << secao;
}

// The legal text, typed here from its pieces.
QString TextoLegal(const QString& multa)
{
    // `multa` comes already formatted with its currency sign. The first joined amount is a QString
    // because two plain literals cannot be added. The comparison is exact, so blanks, blank lines
    // and the number written as both 9532 and 9.532 have to match the report's text.
    return "A entrega da Declaração de Ajuste Anual do Imposto de Renda de Pessoa Física fora do prazo "
           "enseja a "
           "aplicação da multa de um por cento ao mês ou fração de atraso, sobre o imposto de renda devido, "
           "ainda "
           "que integralmente pago, ressalvados os valores mínimo (R$" +
           QStringLiteral("165,74") + ") e máximo (20% do imposto devido), fixados em lei." + "\n\n" +
           "Fica o contribuinte acima identificado, com base nos arts. 790 e 964 do Decreto nº 3.000, " +
           "de 26 de março de 1999 (Regulamento do Imposto de Renda - RIR/99), e nos arts. 9º, caput, " +
           "11 e 23, caput, III e § 2º, III, do Decreto nº 70.235, de 6 de março de 1972, " +
           "com as alterações dadas pelos art. 1º da Lei nº 8.748, de 9 de dezembro de 1993, e art. " +
           "67 da Lei nº 9532, de 10 de dezembro de 1997, e art. 113 da Lei nº 11.196, de 21 " +
           "de novembro de 2005, notificado a recolher, no prazo de quarenta e cinco dias, contado do " +
           "recebimento desta notificação (data da entrega da declaração), a importância de " + multa +
           ", correspondente à multa por atraso na entrega da Declaração de Rendimentos do exercício de " +
           "2006" + ", ano-calendário de " + "2005" + "." + "\n\n" +
           "Caso o contribuinte não concorde com o presente lançamento, poderá impugná-lo no prazo de " +
           "quarenta e cinco dias da data da entrega da declaração, em petição dirigida ao Delegado da " +
           "Fiscoria de Julgamento, protocolizada na unidade da Secretaria da Fiscoria de " +
           "sua jurisdição (arts. 14 a 16 do Decreto nº 70.235, de 1972, com as alterações dadas pelos " +
           "art. 1º da Lei nº 8.748, de 1993, art. 67 da Lei nº 9.532, de 1997, e art. 113 da " +
           "Lei nº 11.196, de 2005).";
}

TEST_F(RelatorioReciboTest, ALateDeliveryPrintsTheNotificationOfTheFine)
{
    entrega::Recibo recibo;
    // `multa` is what brings in the notification. With three months late the fine is 3% of
    // 9.072,11 = 272,1633, stored as 272,16.
    recibo.multa = true;
    recibo.mesesAtraso = 3;
    recibo.valorMulta = 272.16;
    const QString hash = Entregar({}, recibo);
    const Relatorio r = Montar();

    const QStringList nomes = r.NomesSecoes();
    // Everything after the receipt number is compared, so the five sections must come in this
    // order and be the last of the report.
    EXPECT_EQ(nomes.mid(nomes.indexOf("srNumeroRecibo") + 1),
              (QStringList{"srCodigoNotificacao", "srNotificacao", "srDemonstrativoMulta",
                           "srCreditoTributario", "srDelegado"}));
    EXPECT_EQ(r.Procurar("srCodigoNotificacao")->titulo,
              QStringLiteral("CÓDIGO DA NOTIFICAÇÃO DE MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO"));
    EXPECT_TRUE(Textos(r, "srCodigoNotificacao").contains("200600001234-56"));

    EXPECT_EQ(r.Procurar("srNotificacao")->titulo, "NOTIFICAÇÃO DE LANÇAMENTO");
    const struct {
        const char* legenda;
        QString valor;
    } notificacao[] = {
        {"Nome do declarante", "JOSE DA SILVA"},
        {"CPF do declarante", "111.444.777-35"},
        {"EXERC", "2006"},
        {"A.-CALEND.", "2005"},
        {"LOCAL/MUNICÍPIO", "SAO PAULO"},
        {"DATA/HORA ENTREGA DEC.", "28/04/2006 23:59:07"},
        {"Nº RECIBO ENTREGA DEC.", NumeroDoRecibo(hash)},
        {"CÓD. NOTIFICAÇÃO", "200600001234-56"},
    };
    for (const auto& campo : notificacao)
        EXPECT_EQ(Valor(r, "srNotificacao", campo.legenda), campo.valor) << campo.legenda;
    // The whole legal text is one element of the section, so an altered character anywhere in it
    // fails here.
    EXPECT_TRUE(Textos(r, "srNotificacao").contains(TextoLegal("R$272,16")));

    const struct {
        const char* legenda;
        const char* valor;
    } demonstrativo[] = {
        {"Data da entrega da Declaração", "28/04/2006"},
        {"Quantidade de meses/fração de atraso", "3"},
        {"Imposto Devido", "R$9.072,11"},
        {"Multa", "9.072,11 x 3% = R$272,16"},
        {"Multa por Atraso na Entrega da Declaração a pagar", "R$272,16"},
    };
    // The computation line is built from the tax and the months, while the line after it shows the
    // amount of the fine; in this case both come to 272,16.
    for (const auto& campo : demonstrativo)
        EXPECT_EQ(Valor(r, "srDemonstrativoMulta", campo.legenda), QString::fromUtf8(campo.valor))
            << campo.legenda;
    EXPECT_EQ(
        r.Procurar("srDemonstrativoMulta")->titulo,
        QStringLiteral("DEMONSTRATIVO DE APURAÇÃO DA MULTA POR ATRASO NA ENTREGA (ressalvados os valores "
                       "mínimo e máximo fixado em lei)"));
    EXPECT_EQ(r.Procurar("srCreditoTributario")->titulo, "CRÉDITO TRIBUTÁRIO APURADO");
    EXPECT_TRUE(Textos(r, "srCreditoTributario").contains("VALORES EM REAIS"));
    EXPECT_EQ(Valor(r, "srCreditoTributario", "Multa por Atraso na Entrega da Declaração"), "R$272,16");
    // A single text with line breaks: the name, the post with the registration number, and the
    // unit.
    EXPECT_EQ(Textos(r, "srDelegado"),
              QStringList{"MARIA DELEGADA\nAUDITOR FISCAL DA FISCORIA - MATRÍCULA Nº0012345\nDRF BRASILIA"});
}

TEST_F(RelatorioReciboTest, MoreThanTwentyMonthsComputeTwentyAndATechnicianSigns)
{
    entrega::Recibo recibo;
    recibo.multa = true;
    // The number of months is printed as it is, but the percentage stops at 20: 9.072,11 x 20% =
    // 1.814,422, shown as 1.814,42.
    recibo.mesesAtraso = 25;
    recibo.valorMulta = 1814.42;
    // Post 2 prints the technician's title in place of the auditor's that the default receipt
    // gives.
    recibo.cargo = 2;
    Entregar({}, recibo);
    const Relatorio r = Montar();
    EXPECT_EQ(Valor(r, "srDemonstrativoMulta", "Quantidade de meses/fração de atraso"), "25");
    EXPECT_EQ(Valor(r, "srDemonstrativoMulta", "Multa"), "9.072,11 x 20% = R$1.814,42");
    EXPECT_TRUE(Textos(r, "srDelegado").join(' ').contains("TÉCNICO DA FISCORIA - MATRÍCULA Nº0012345"));
}

TEST_F(RelatorioReciboTest, TheFinesComputationIsCutToTheCent)
{
    entrega::Declaracao d;
    // Chosen to tell cutting from rounding: 272,1651 rounded to cents would print 272,17, cut it
    // prints 272,16. The receipt's own fine amount is left at its default, since this line is
    // computed from the tax and the months.
    d.devido = 9072.17; // x 3% = 272,1651
    entrega::Recibo recibo;
    recibo.multa = true;
    recibo.mesesAtraso = 3;
    Entregar(d, recibo);
    EXPECT_EQ(Valor(Montar(), "srDemonstrativoMulta", "Multa"), "9.072,17 x 3% = R$272,16");
}

TEST_F(RelatorioReciboTest, AReceiptUnderTheEightCharacterNameIsUsedLikeTheFullOne)
{
    entrega::Recibo recibo;
    recibo.multa = true;
    // Only the receipt gets the short name, made of the first eight digits of the CPF; the
    // declaration keeps the full one. The report therefore has to try the short name as well.
    recibo.nomeArquivo = entrega::Cpf.left(8) + ".DEC";
    Entregar({}, recibo);
    // Confirms that the short-named receipt was really written, so that a failure below points to
    // the search and not to the setup.
    ASSERT_TRUE(QFile::exists(pasta_.filePath(entrega::Cpf.left(8) + ".REC")));
    const Relatorio r = Montar();
    EXPECT_TRUE(r.NomesSecoes().contains("srCarimbo"));
    EXPECT_TRUE(r.NomesSecoes().contains("srNotificacao"));
}

TEST_F(RelatorioReciboTest, WithoutAReceiptFileThereIsNoStampAndNoNotification)
{
    // No receipt is written. That is not an error: the stamp and notification are left out, and
    // the number still prints because it is derived from the declaration's hash.
    const QString hash = entrega::GravarDeclaracao(pasta_.path());
    const Relatorio r = Montar();
    EXPECT_EQ(r.NomesSecoes(),
              (QStringList{"srIdentificacao", "srValores", "srRestituicaoParcelamento", "srNumeroRecibo"}));
    EXPECT_EQ(Valor(r, "srNumeroRecibo", "Número do Recibo:  "), NumeroDoRecibo(hash));
}

TEST_F(RelatorioReciboTest, AFolderWhoseNameHoldsAFullStopKeepsItAndTheReceiptsCaseDoesNotMatter)
{
    // Two path parts contain a full stop. Deriving the receipt's name must change the file's
    // extension only; cutting the path at an earlier stop would lead to another folder.
    const QString pasta = pasta_.filePath(".local/share/vesk.2006");
    ASSERT_TRUE(QDir().mkpath(pasta));
    entrega::Recibo recibo;
    recibo.multa = true;
    Entregar({}, recibo, pasta);
    QString rec = QDir(pasta).filePath(entrega::NomeArquivo);
    rec.replace(".DEC", ".REC");
    // Replaces the last four characters to leave the receipt with a lower-case extension, which a
    // case-sensitive file system treats as a different name.
    ASSERT_TRUE(QFile::rename(rec, rec.left(rec.size() - 4) + ".rec"));
    const Relatorio r = Montar(pasta);
    EXPECT_TRUE(r.NomesSecoes().contains("srCarimbo"));
    EXPECT_TRUE(r.NomesSecoes().contains("srNotificacao"));
}

TEST_F(RelatorioReciboTest, AMissingDeclarationFileOrRecordStopsTheReport)
{
    // The folder holds no declaration yet, and without one there is nothing to report.
    EXPECT_THROW(Montar(), EVeskBase);
    // A receipt without its RC record.
    entrega::GravarDeclaracao(pasta_.path());
    QFile rec(pasta_.filePath(QString(entrega::NomeArquivo).replace(".DEC", ".REC")));
    // Opening for writing creates an empty receipt. Unlike an absent one, a receipt that exists
    // but lacks its record stops the report.
    ASSERT_TRUE(rec.open(QIODevice::WriteOnly));
    rec.close();
    EXPECT_THROW(Montar(), EVeskBase);
}

// The receipt number is cut in pairs with no check digits. The notification code gets its hyphen
// after the twelfth character, and a shorter code is kept whole with the hyphen at its end.
TEST(NumerosRecibo, NumberFormsAndTheNotificationCode)
{
    EXPECT_EQ(TfrImpressaoReciboRB::NumeroSemDigitos("1234567890"), "12.34.56.78.90");
    EXPECT_EQ(TfrImpressaoReciboRB::CodigoNotificacao("12345678901234"), "123456789012-34");
    EXPECT_EQ(TfrImpressaoReciboRB::CodigoNotificacao("123"), "123-");
}

class ReciboPdfTest : public RelatorioReciboTest
{
  protected:
    void SetUp() override
    {
        // The base goes first, as it prepares the settings; only then is the PDF path in the same
        // folder passed on through the environment variable.
        RelatorioReciboTest::SetUp();
        pdf_ = pasta_.filePath("recibo.pdf");
        qputenv("VESK_GUIA_PDF", pdf_.toUtf8());
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it is removed before other tests run.
        qunsetenv("VESK_GUIA_PDF");
        RelatorioReciboTest::TearDown();
    }

    // The PDF's text with runs of blanks made one.
    QString Imprimir(const QString& pasta)
    {
        // Removes the PDF of an earlier call, so that a print that wrote nothing cannot pass on
        // the old text.
        QFile::remove(pdf_);
        TfrImpressaoReciboRB::Imprimir("111.444.777-35", pasta, entrega::NomeArquivo);
        QProcess processo;
        processo.start("pdftotext", {"-layout", pdf_, "-"});
        // Waits up to 60 seconds; a timeout gives an empty text, in which no expected phrase is
        // found.
        if (!processo.waitForFinished(60000))
            return {};
        // Joins runs of blanks and tabs but keeps line breaks. A caption and its amount set far
        // apart on one line are thus separated by a single blank, but a phrase has to stand on one
        // line to be found.
        return QString::fromUtf8(processo.readAllStandardOutput()).replace(QRegularExpression("[ \t]+"), " ");
    }

    QString pdf_;
};

TEST_F(ReciboPdfTest, ThePdfShowsTheNumberTheStampAndTheNotificationOnlyWhenLate)
{
    entrega::Declaracao d;
    d.completa = false;
    const QString hash = Entregar(d);
    const QString semMulta = Imprimir(pasta_.path());
    EXPECT_TRUE(semMulta.contains("RECIBO DE ENTREGA DA DECLARAÇÃO DE AJUSTE ANUAL SIMPLIFICADA"))
        << semMulta.toStdString();
    EXPECT_TRUE(semMulta.contains(NumeroDoRecibo(hash))) << semMulta.toStdString();
    for (const char* linha :
         {"Declaração recebida via Internet", "pelo Agente Receptor Norval", "em 28/04/2006 às 23:59:07"})
        EXPECT_TRUE(semMulta.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_FALSE(semMulta.contains("NOTIFICAÇÃO DE LANÇAMENTO"));

    // The late delivery gets its own folder, because both pairs use the same file names and the
    // second would overwrite the first.
    const QString tardia = pasta_.filePath("tardia");
    ASSERT_TRUE(QDir().mkpath(tardia));
    entrega::Recibo recibo;
    recibo.multa = true;
    Entregar({}, recibo, tardia);
    const QString comMulta = Imprimir(tardia);
    EXPECT_TRUE(comMulta.contains("RECIBO DE ENTREGA DA DECLARAÇÃO DE AJUSTE ANUAL COMPLETA"));
    EXPECT_TRUE(comMulta.contains("NOTIFICAÇÃO DE LANÇAMENTO")) << comMulta.toStdString();
    EXPECT_TRUE(comMulta.contains("200600001234-56"));
    // No fine amount is set in this test, so the figure is the receipt fixture's default.
    EXPECT_TRUE(comMulta.contains("Multa por Atraso na Entrega da Declaração a pagar R$165,74"))
        << comMulta.toStdString();
}

// The note under the receipt number names the agency's site only when one is set up: with
// [Sites] DTX empty (as installed) the sentence ends at "Internet".
TEST_F(ReciboPdfTest, TheNoteNamesTheSiteOnlyWhenOneIsSetUp)
{
    struct Caso {
        QByteArray ini;
        QString frase;
    };
    // A key with no value and a settings file without the section must both give the shorter
    // sentence. The full stop closing each phrase is part of the check, as it shows that nothing
    // follows.
    const Caso casos[] = {
        {"[Sites]\r\nDTX=www.fiscoria.zb\r\n",
         "sua declaração, na página da DTX na Internet no endereço www.fiscoria.zb."},
        {"[Sites]\r\nDTX=\r\n", "sua declaração, na página da DTX na Internet."},
        {"", "sua declaração, na página da DTX na Internet."},
    };
    // Delivered once: only the settings change between the cases, so a difference in the text
    // comes from them.
    Entregar();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ini.toStdString());
        QFile ini(pasta_.filePath("VESK2006.INI"));
        // Truncating replaces the file written by SetUp, which names a site and would otherwise
        // leave its value behind.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(caso.ini);
        ini.close();
        const QString texto = Imprimir(pasta_.path());
        EXPECT_TRUE(texto.contains(caso.frase)) << texto.toStdString();
        // For the cases without a site, the words that introduce the address must be gone from the
        // entire document.
        if (!caso.frase.contains("www")) {
            EXPECT_FALSE(texto.contains("no endereço")) << texto.toStdString();
        }
    }
}

} // namespace
