/*
 * Builds the delivery receipt of a declaration, with the late-delivery fine notice when there is
 * one, from the text files of a delivery. LerArquivos loads the needed records into a Dados, and
 * MontagemRecibo turns that into a report without opening the files again. LerConferido puts the
 * check of the delivery before the reading, and Imprimir goes through it, while the Montar that
 * takes a folder reads without that check. The declaration file is required; the receipt file is
 * optional, and the sections that depend on it are left out when it is absent.
 */
#include "printing/relatorio_recibo.h"

#include "delivery/repositorio_declaracao.h"
#include "delivery/sondagem_pasta.h"
#include "model/classe_str.h"
#include "model/formatador.h"
#include "printing/arquivos_entrega.h"
#include "printing/formatos_impressao.h"
#include "printing/montagem_relatorio.h"

#include <algorithm>

using namespace montagem;

// Owns the records moved out of the repositories, so a report can be built after those are gone.
// LerArquivos fills dr or throws, and it sets nc only after rc, so a fine notice implies a receipt
// record.
struct TfrImpressaoReciboRB::Dados {
    QString cpf;
    std::unique_ptr<TRegistroTXT> dr;
    QString hash;
    std::unique_ptr<TRegistroTXT> rc; // null without a receipt file
    std::unique_ptr<TRegistroTXT> nc; // null without a fine notice
};

namespace
{

using Dados = TfrImpressaoReciboRB::Dados;

// Two pairs fill a row exactly: 2 * (0.22 + 0.28) = 1. Change one width and the other must make up
// for it.
constexpr double kLegenda = 0.22;
constexpr double kValor = 0.28;
// An amount row uses 0.5 + 0.2 = 0.7 of the line and leaves the right-hand 0.3 blank.
constexpr double kLegendaQuantia = 0.5;
constexpr double kQuantia = 0.2;
// The fine is 1% a month, up to 20% of the tax due.
constexpr qint64 kMesesMaximos = 20;

// Printed as text in the instalment heading; no date arithmetic depends on it.
const QString kVencimentoPrimeiraQuota = QStringLiteral("28/04/2006");

QString CampoDoRecibo(const TRegistroTXT& registro, const char* nome)
{
    return registro.GetCampo(QString::fromLatin1(nome)).GetConteudo();
}

double Decimal(const TRegistroTXT& registro, const char* nome)
{
    return registro.GetCampo(QString::fromLatin1(nome)).GetComoDecimal();
}

QString Dinheiro(double valor)
{
    return Formatador::FormatarValor(valor);
}

// Moves the first record of the type out of the fetched list, and the caller becomes its owner.
// Further records of that type are dropped with the list. A file without one raises
// EErroImpressao, naming the path and the record type.
std::unique_ptr<TRegistroTXT> PrimeiroDoRecibo(RepositorioDeclaracaoCentralTXT& repositorio,
                                               const QString& tipo, const QString& caminho)
{
    ListaRegistros registros = repositorio.ObterRegistros(tipo);
    // This must come before front(), which is undefined on an empty list.
    if (registros.empty())
        throw EErroImpressao(QStringLiteral("O arquivo %1 não tem o registro %2; o recibo não será impresso.")
                                 .arg(caminho, tipo));
    return std::move(registros.front());
}

// Label and value, twice to a row.
LinhaRelatorio ParDoRecibo(const QString& legenda1, const QString& valor1, const QString& legenda2 = {},
                           const QString& valor2 = {})
{
    // With the default arguments the second pair still takes up its cells, empty, so a row with
    // one pair lines up with the rows around it.
    return Linha({Negrito(legenda1, kLegenda), Texto(valor1, kValor), Negrito(legenda2, kLegenda),
                  Texto(valor2, kValor)});
}

LinhaRelatorio Valor(const QString& legenda, const QString& valor)
{
    return Linha({Texto(legenda, kLegendaQuantia), Direita(valor, kQuantia)});
}

// Reads the declaration first, since its DR record and hash are needed with or without a receipt.
// Once a receipt file exists its RC record is mandatory, while NC may be absent.
Dados LerArquivos(const QString& cpfFormatado, const QString& pasta, const QString& arquivo)
{
    const ArquivosEntrega arquivos = LocalizadorEntrega::Localizar(pasta, arquivo);
    Dados dados;
    dados.cpf = cpfFormatado;
    RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, arquivos.declaracao);
    declaracao.Carregar();
    dados.dr = PrimeiroDoRecibo(declaracao, QStringLiteral("DR"), arquivos.declaracao);
    dados.hash = declaracao.GetNrHash();
    // Leaves rc and nc null, which is how MontagemRecibo learns that there is no receipt file.
    if (!arquivos.TemRecibo())
        return dados;
    RepositorioDeclaracaoCentralTXT recibo(DocRecibo, arquivos.recibo);
    recibo.Carregar();
    dados.rc = PrimeiroDoRecibo(recibo, QStringLiteral("RC"), arquivos.recibo);
    ListaRegistros notificacoes = recibo.ObterRegistros(QStringLiteral("NC"));
    // No NC record simply means no fine notice to print, so this does not go through
    // PrimeiroDoRecibo, which would throw.
    if (!notificacoes.empty())
        dados.nc = std::move(notificacoes.front());
    return dados;
}

// Builds one report from a Dados that it only refers to, so the Dados must outlive this object.
// The constructor dereferences dr, which therefore must not be null; rc and nc are tested in
// Montar before the methods that need them run.
class MontagemRecibo
{
  public:
    explicit MontagemRecibo(const Dados& dados) : d_(dados), dr_(*dados.dr) {}

    // The order in which sections are pushed is their order in the report. Identification, amounts
    // and receipt number are added in every case; the rest depends on the values and records
    // found.
    Relatorio Montar()
    {
        Relatorio relatorio;
        relatorio.nomeDocumento = d_.cpf + "-" + "Recibo" + "-" + "VESK" + " " + "2006";
        relatorio.papel = Papel::A4();
        relatorio.numerarPaginas = false;
        relatorio.cabecalhoEmMoldura = true;
        relatorio.cabecalhoPagina = Cabecalho();
        relatorio.secoes.push_back(Identificacao());
        relatorio.secoes.push_back(Valores());
        if (auto bloco = RestituicaoOuParcelamento())
            relatorio.secoes.push_back(std::move(*bloco));
        // The signature note and the stamp dereference rc, so they stay inside this test.
        if (d_.rc) {
            if (auto nota = NotaAssinatura())
                relatorio.secoes.push_back(std::move(*nota));
            relatorio.secoes.push_back(Carimbo());
        }
        relatorio.secoes.push_back(NumeroRecibo());
        // Both records are needed: the amounts of the notice come from nc, but it also prints the
        // reception date and time, which come from rc.
        if (d_.rc && d_.nc)
            for (auto& secao : Notificacao())
                relatorio.secoes.push_back(std::move(secao));
        return relatorio;
    }

  private:
    QString Titulo() const
    {
        return dr_.GetCampo(QStringLiteral("IN_COMPLETA")).GetComoBooleano()
                   ? QStringLiteral("AJUSTE ANUAL COMPLETA")
                   : QStringLiteral("AJUSTE ANUAL SIMPLIFICADA");
    }

    std::vector<LinhaRelatorio> Cabecalho() const
    {
        const auto direita = AlinhamentoTexto::Direita;
        return {
            Linha({Negrito(QStringLiteral("MINISTÉRIO DA ZELBRAN"), 0.55),
                   Negrito(QStringLiteral("IMPOSTO DE RENDA - PESSOA FÍSICA"), 0.45, direita)}),
            Linha({Negrito(QStringLiteral("SECRETARIA DA FISCORIA"), 0.55),
                   Negrito(QStringLiteral("EXERCÍCIO 2006"), 0.45, direita)}),
            Linha({Texto({}, 0.55), Texto(QStringLiteral("Ano-Calendário 2005"), 0.45, direita)}),
            Linha({Negrito(QStringLiteral("RECIBO DE ENTREGA DA DECLARAÇÃO DE ") + Titulo(), 1,
                           AlinhamentoTexto::Centro)}),
        };
    }

    QString Cpf() const { return Formatador::FormatarCPF(CampoDoRecibo(dr_, "NR_CPF")); }
    // The blank after NM_NOME is part of the name handed to GetCampo, as it is in "NR_AGENCIA "
    // further down; trimming it would ask for a different name.
    QString Nome() const { return CampoDoRecibo(dr_, "NM_NOME "); }
    QString Municipio() const { return CampoDoRecibo(dr_, "NM_MUNICIP"); }
    // Formatted text for display. Notificacao reads VR_IMPDEV again as a number for its
    // calculation, because this string cannot be used for arithmetic.
    QString ImpostoDevido() const { return Dinheiro(Decimal(dr_, "VR_IMPDEV")); }

    Secao Identificacao() const
    {
        Secao secao = NovaSecao(QStringLiteral("srIdentificacao"),
                                QStringLiteral("IDENTIFICAÇÃO DO DECLARANTE"), false, true);
        // The address and telephone rows join two fields with a blank, which remains even if one
        // of them is empty.
        secao.linhas = {
            ParDoRecibo(QStringLiteral("CPF do declarante"), Cpf(), QStringLiteral("Nome do declarante"),
                        Nome()),
            ParDoRecibo(QStringLiteral("Endereço"),
                        CampoDoRecibo(dr_, "TIP_LOGRA") + " " + CampoDoRecibo(dr_, "NM_LOGRA"),
                        QStringLiteral("Número"), CampoDoRecibo(dr_, "NR_NUMERO")),
            ParDoRecibo(QStringLiteral("Complemento"), CampoDoRecibo(dr_, "NM_COMPLEM"),
                        QStringLiteral("Bairro/Distrito"), CampoDoRecibo(dr_, "NM_BAIRRO")),
            ParDoRecibo(QStringLiteral("CEP"), FormatarCEP(CampoDoRecibo(dr_, "NR_CEP")),
                        QStringLiteral("Município"), Municipio()),
            ParDoRecibo(QStringLiteral("UF"), CampoDoRecibo(dr_, "SG_UF"), QStringLiteral("Telefone"),
                        CampoDoRecibo(dr_, "NR_DDD_TELEFONE") + " " + CampoDoRecibo(dr_, "NR_TELEFONE")),
            ParDoRecibo(QStringLiteral("Declaração é retificadora?"),
                        dr_.GetCampo(QStringLiteral("IN_RETIFICADORA")).GetComoBooleano()
                            ? QStringLiteral("SIM")
                            : QStringLiteral("NÃO")),
        };
        return secao;
    }

    Secao Valores() const
    {
        Secao secao = NovaSecao(QStringLiteral("srValores"), QString(), true, true);
        // Refund and balance are both printed whatever their value, zero included. The bold row
        // without an amount is a subheading for the two rows below it.
        secao.linhas = {
            Valor(QStringLiteral("TOTAL RENDIMENTOS TRIBUTÁVEIS"), Dinheiro(Decimal(dr_, "VR_TOTTRIB"))),
            Valor(QStringLiteral("IMPOSTO DEVIDO"), ImpostoDevido()),
            Valor(QStringLiteral("IMPOSTO A RESTITUIR"), Dinheiro(Decimal(dr_, "VR_IMPREST"))),
            Linha({Negrito(QStringLiteral("IMPOSTO A PAGAR"), kLegendaQuantia)}),
            Valor(QStringLiteral("SALDO DO IMPOSTO A PAGAR"), Dinheiro(Decimal(dr_, "VR_IMPPAGAR"))),
            Valor(QStringLiteral("GANHO DE CAPITAL - MOEDA EM ESPÉCIE"),
                  Dinheiro(Decimal(dr_, "VR_VCMOEDAEST"))),
        };
        return secao;
    }

    // The refund's bank, or the instalments from two quotas on; nothing otherwise.
    std::optional<Secao> RestituicaoOuParcelamento() const
    {
        // Gives both variants the same section name and the same frame, with a rule above, between
        // and below the two rows. The rows are moved in, as each is used once.
        const auto bloco = [](const QString& titulo, LinhaRelatorio primeira, LinhaRelatorio segunda) {
            Secao secao = NovaSecao(QStringLiteral("srRestituicaoParcelamento"), titulo, false, true);
            secao.linhas = {LinhaRelatorio::Regra(), std::move(primeira), LinhaRelatorio::Regra(),
                            std::move(segunda), LinhaRelatorio::Regra()};
            return secao;
        };
        // A refund is tested first and wins: with VR_IMPREST above zero the number of quotas is
        // not looked at.
        if (Decimal(dr_, "VR_IMPREST") > 0)
            return bloco(QStringLiteral("RESTITUIÇÃO"),
                         Valor(QStringLiteral("CÓDIGO DO BANCO"), CampoDoRecibo(dr_, "NR_BANCO")),
                         Valor(QStringLiteral("AGÊNCIA BANCÁRIA"), CampoDoRecibo(dr_, "NR_AGENCIA ")));
        // A tax paid in one quota has no instalments to show: 0 or 1 gives no section, 2 is the
        // first value that does.
        if (dr_.GetCampo(QStringLiteral("NR_QUOTAS")).GetComoInteiro() < 2)
            return std::nullopt;
        return bloco(QStringLiteral("PARCELAMENTO  (Vencimento da 1ª quota em ") + kVencimentoPrimeiraQuota +
                         ")",
                     Valor(QStringLiteral("NÚMERO DE QUOTAS"), CampoDoRecibo(dr_, "NR_QUOTAS")),
                     Valor(QStringLiteral("VALOR DA QUOTA"), Dinheiro(Decimal(dr_, "VR_QUOTA"))));
    }

    // Tells which certificate signed the declaration, or returns nothing when the field is empty.
    // Call it only with a receipt record present.
    std::optional<Secao> NotaAssinatura() const
    {
        const QString signatario = CampoDoRecibo(*d_.rc, "NI_ASSINATURA_DECL");
        if (signatario.isEmpty())
            return std::nullopt;
        const QString frase = QStringLiteral("ESTA DECLARAÇÃO FOI ASSINADA COM O CERTIFICADO DIGITAL DO NI ");
        // The length decides the wording: 11 characters are formatted as a CPF and 14 as a CNPJ,
        // each after the sentence. Any other length prints the field's content alone.
        QString nota = signatario;
        if (signatario.size() == 11)
            nota = frase + Formatador::FormatarCPF(signatario);
        else if (signatario.size() == 14)
            nota = frase + Formatador::FormatarCNPJ(signatario);
        Secao secao = NovaSecao(QStringLiteral("srAssinatura"), QString(), false, true);
        secao.linhas = {Linha({Negrito(nota, 1)})};
        return secao;
    }

    // Joins the day, month and year fields as they come, without padding: "7", "4" and "2006"
    // would give "7/4/2006". Like HoraRecepcao, it needs rc, and it serves both the stamp and the
    // fine notice.
    QString DataRecepcao() const
    {
        const TRegistroTXT& r = *d_.rc;
        return CampoDoRecibo(r, "DIAREC") + "/" + CampoDoRecibo(r, "MESREC") + "/" +
               CampoDoRecibo(r, "ANOREC");
    }
    QString HoraRecepcao() const
    {
        const TRegistroTXT& r = *d_.rc;
        return CampoDoRecibo(r, "HORAREC") + ":" + CampoDoRecibo(r, "MINREC") + ":" +
               CampoDoRecibo(r, "SEGREC");
    }

    // Produces the four lines of the reception stamp from the receipt record. The blanks at the
    // start of each text set how far in it begins, so they are part of the layout.
    QStringList LinhasCarimbo() const
    {
        const TRegistroTXT& r = *d_.rc;
        const QString aplicacao = CampoDoRecibo(r, "IN_APLIC_TRANSM");
        const QString transmissao = CampoDoRecibo(r, "APLIC_TRANSMISSAO");
        const QString agente = CampoDoRecibo(r, "COD_AG_TRANSMISSOR");
        QString primeira;
        // The order of the tests matters. A blank APLIC_TRANSMISSAO selects the general wording
        // even when the application code is "2", so the branches below can append that text
        // knowing it is not blank. With code "2" the agent code is appended too, except for "999".
        // Any other code with a text present leaves this first line empty.
        if (aplicacao == QLatin1String("1") || transmissao.trimmed().isEmpty())
            primeira = QStringLiteral("    Declaração recebida via Internet ");
        else if (aplicacao == QLatin1String("2") && agente == QLatin1String("999"))
            primeira = QStringLiteral("  Declaração recebida via Internet ") + transmissao;
        else if (aplicacao == QLatin1String("2"))
            primeira = QStringLiteral("Declaração recebida via Internet ") + transmissao + agente;
        return {primeira, QStringLiteral("     pelo Agente Receptor Norval"),
                QStringLiteral("       em ") + DataRecepcao() + QStringLiteral(" às ") + HoraRecepcao(),
                QString(18, QLatin1Char(' ')) + CampoDoRecibo(r, "ASSINATURA")};
    }

    Secao Carimbo() const
    {
        Secao secao = NovaSecao(QStringLiteral("srCarimbo"), QString(), false, true);
        secao.linhas.push_back(LinhaRelatorio::Espaco());
        // The empty left half pushes the stamp into the right half of the page.
        for (const QString& linha : LinhasCarimbo())
            secao.linhas.push_back(Linha({Texto(QString(), 0.5), Texto(linha, 0.5)}));
        secao.linhas.push_back(LinhaRelatorio::Espaco());
        return secao;
    }

    // Without a site set up the sentence ends at "Internet": an empty address reads as a fault.
    static QString NoEndereco()
    {
        const QString endereco = EnderecoSiteAgencia();
        return endereco.isEmpty() ? QString() : QStringLiteral(" no endereço ") + endereco;
    }

    // Works from the hash of the declaration file, not from the receipt record, so the number is
    // printed even when there is no receipt file.
    Secao NumeroRecibo() const
    {
        Secao secao = NovaSecao(QStringLiteral("srNumeroRecibo"), QString(), false, true);
        // The same hash appears twice in the second row, once through PontuarNumeroRecibo and once
        // through NumeroSemDigitos. Its three cells fill the line: 0.2 + 0.4 + 0.4 = 1.
        secao.linhas = {
            LinhaRelatorio::Regra(),
            Linha({Negrito(QStringLiteral("Número do Recibo:  "), 0.2),
                   Negrito(PontuarNumeroRecibo(d_.hash), 0.4),
                   Direita(TfrImpressaoReciboRB::NumeroSemDigitos(d_.hash), 0.4)}),
            Linha(
                {Texto(QStringLiteral("Esse número deve ser utilizado para retificar esta declaração e para "
                                      "acompanhar o processamento de"),
                       1)}),
            Linha({Texto(QStringLiteral("sua declaração, na página da DTX na Internet") + NoEndereco() + ".",
                         1)}),
            LinhaRelatorio::Regra(),
        };
        return secao;
    }

    // Returns the sections of the fine notice in printing order: code, assessment, calculation,
    // amount owed and signatory. Needs both rc and nc. Several values are prepared once at the top
    // so that each section shows the same text for them.
    std::vector<Secao> Notificacao() const
    {
        const TRegistroTXT& nc = *d_.nc;
        const QString numeroRecibo = PontuarNumeroRecibo(d_.hash);
        const QString codigo = TfrImpressaoReciboRB::CodigoNotificacao(CampoDoRecibo(nc, "NR_DISTRIBUICAO"));
        const qint64 meses = nc.GetCampo(QStringLiteral("QT_MESES")).GetComoInteiro();
        // Caps the percentage, not the delay shown: for 25 months the calculation uses 20, while
        // the row with the number of months still prints 25.
        const qint64 mesesCalculo = std::min(meses, kMesesMaximos);
        const double devido = Decimal(dr_, "VR_IMPDEV");
        // The fine to be paid is the amount stored in the notice; it is not calculated here. The
        // currency sign is added at this point, so the places that use this text must not add
        // another.
        const QString multa = QStringLiteral("R$") + Dinheiro(Decimal(nc, "VR_MULTA"));

        std::vector<Secao> secoes;
        Secao caixa =
            NovaSecao(QStringLiteral("srCodigoNotificacao"),
                      QStringLiteral("CÓDIGO DA NOTIFICAÇÃO DE MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO"),
                      false, true);
        caixa.linhas = {LinhaRelatorio::Regra(), Linha({Negrito(codigo, 1, AlinhamentoTexto::Centro)}),
                        LinhaRelatorio::Regra()};
        secoes.push_back(std::move(caixa));

        Secao lancamento = NovaSecao(QStringLiteral("srNotificacao"),
                                     QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO"), false, true);
        lancamento.linhas = {
            ParDoRecibo(QStringLiteral("Nome do declarante"), Nome(), QStringLiteral("CPF do declarante"),
                        Cpf()),
            ParDoRecibo(QStringLiteral("EXERC"), QStringLiteral("2006"), QStringLiteral("A.-CALEND."),
                        QStringLiteral("2005")),
            ParDoRecibo(QStringLiteral("LOCAL/MUNICÍPIO"), Municipio(),
                        QStringLiteral("DATA/HORA ENTREGA DEC."), DataRecepcao() + " " + HoraRecepcao()),
            ParDoRecibo(QStringLiteral("Nº RECIBO ENTREGA DEC."), numeroRecibo,
                        QStringLiteral("CÓD. NOTIFICAÇÃO"), codigo),
            LinhaRelatorio::Espaco(),
            Linha({Memo(TfrImpressaoReciboRB::TextoLegalNotificacao(multa), 1)}),
        };
        secoes.push_back(std::move(lancamento));

        Secao demonstrativo =
            NovaSecao(QStringLiteral("srDemonstrativoMulta"),
                      QStringLiteral("DEMONSTRATIVO DE APURAÇÃO DA MULTA POR ATRASO NA ENTREGA "
                                     "(ressalvados os valores mínimo e máximo fixado em lei)"),
                      false, true);
        // The "Multa" row spells out the calculation with one percent per month: 3 months on a tax
        // of 1000 give 3 * 1000 / 100 = 30. The product goes through TruncarValor before it is
        // formatted. The last row prints the stored VR_MULTA instead, so the two can differ, for
        // instance where the legal minimum applies.
        demonstrativo.linhas = {
            Valor(QStringLiteral("Data da entrega da Declaração"), DataRecepcao()),
            Valor(QStringLiteral("Quantidade de meses/fração de atraso"), QString::number(meses)),
            Valor(QStringLiteral("Imposto Devido"), QStringLiteral("R$") + ImpostoDevido()),
            Valor(QStringLiteral("Multa"),
                  ImpostoDevido() + " x " + QString::number(mesesCalculo) + QStringLiteral("% = R$") +
                      Dinheiro(TClasseStr::TruncarValor(static_cast<double>(mesesCalculo) * devido / 100))),
            Valor(QStringLiteral("Multa por Atraso na Entrega da Declaração a pagar"), multa),
        };
        secoes.push_back(std::move(demonstrativo));

        Secao credito = NovaSecao(QStringLiteral("srCreditoTributario"),
                                  QStringLiteral("CRÉDITO TRIBUTÁRIO APURADO"), false, true);
        credito.linhas = {
            Linha({Texto({}, kLegendaQuantia),
                   Negrito(QStringLiteral("VALORES EM REAIS"), kQuantia, AlinhamentoTexto::Direita)}),
            Valor(QStringLiteral("Multa por Atraso na Entrega da Declaração"), multa),
        };
        secoes.push_back(std::move(credito));

        Secao delegado = NovaSecao(QStringLiteral("srDelegado"), QString(), false, true);
        // Only "1" selects the auditor's title; every other content, an empty field included,
        // gives the technician's.
        const QString cargo = CampoDoRecibo(nc, "NR_CARGO") == QLatin1String("1")
                                  ? QStringLiteral("AUDITOR FISCAL DA FISCORIA - MATRÍCULA Nº")
                                  : QStringLiteral("TÉCNICO DA FISCORIA - MATRÍCULA Nº");
        // One memo cell holds three lines separated by line breaks: the name, the title with the
        // registration number, and the office type with its unit.
        delegado.linhas = {
            LinhaRelatorio::Espaco(),
            Linha({Memo(CampoDoRecibo(nc, "NM_DELEGADO") + "\n" + cargo +
                            CampoDoRecibo(nc, "NM_MATRIC_DELEGADO") + "\n" +
                            CampoDoRecibo(nc, "TP_DELEGACIA") + " " + CampoDoRecibo(nc, "NM_UA"),
                        1)}),
        };
        secoes.push_back(std::move(delegado));
        return secoes;
    }

    const Dados& d_;
    const TRegistroTXT& dr_;
};

} // namespace

// Sets a dot after each of the first four pairs of characters and leaves the rest together. The
// positions count the dots already inserted, so they must be applied in ascending order:
// "123456789012" becomes "12.34.56.78.9012".
QString TfrImpressaoReciboRB::NumeroSemDigitos(const QString& hash)
{
    QString numero = hash;
    for (int posicao : {2, 5, 8, 11})
        if (posicao <= numero.size())
            numero.insert(posicao, QLatin1Char('.'));
    return numero;
}

// Puts a hyphen after the twelfth character: "12345678901234" becomes "123456789012-34".
QString TfrImpressaoReciboRB::CodigoNotificacao(const QString& distribuicao)
{
    QString codigo = distribuicao;
    // The minimum keeps the position inside the text, as insert would otherwise fill the gap with
    // blanks. Shorter input gets the hyphen at its end, and empty input becomes "-".
    codigo.insert(std::min<qsizetype>(12, codigo.size()), QLatin1Char('-'));
    return codigo;
}

// Returns three paragraphs separated by blank lines, for a memo cell. The fine is inserted as
// given and must already carry its currency sign. The minimum and the 20% limit are plain wording
// here; the cap used in the calculation is kMesesMaximos, so a change of the limit has to be made
// in both places.
QString TfrImpressaoReciboRB::TextoLegalNotificacao(const QString& multa)
{
    return QStringLiteral(
               "A entrega da Declaração de Ajuste Anual do Imposto de Renda de Pessoa Física fora do "
               "prazo enseja a aplicação da multa de um por cento ao mês ou fração de atraso, sobre o "
               "imposto de renda devido, ainda que integralmente pago, ressalvados os valores mínimo "
               "(R$") +
           QStringLiteral("165,74") + QStringLiteral(") e máximo (20% do imposto devido), fixados em lei.") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "Fica o contribuinte acima identificado, com base nos arts. 790 e 964 do Decreto nº "
               "3.000, de 26 de março de 1999 (Regulamento do Imposto de Renda - RIR/99), e nos arts. "
               "9º, caput, 11 e 23, caput, III e § 2º, III, do Decreto nº 70.235, de 6 de março de "
               "1972, com as alterações dadas pelos art. 1º da Lei nº 8.748, de 9 de dezembro de "
               "1993, e art. 67 da Lei nº 9532, de 10 de dezembro de 1997, e art. 113 da Lei nº "
               "11.196, de 21 de novembro de 2005, notificado a recolher, no prazo de quarenta e "
               "cinco dias, contado do recebimento desta notificação (data da entrega da "
               "declaração), a importância de ") +
           multa +
           QStringLiteral(", correspondente à multa por atraso na entrega da Declaração de Rendimentos do "
                          "exercício de ") +
           QStringLiteral("2006") + QStringLiteral(", ano-calendário de ") + QStringLiteral("2005") +
           QStringLiteral(".") + QStringLiteral("\n\n") +
           QStringLiteral(
               "Caso o contribuinte não concorde com o presente lançamento, poderá impugná-lo no prazo "
               "de quarenta e cinco dias da data da entrega da declaração, em petição dirigida ao "
               "Delegado da Fiscoria de Julgamento, protocolizada na unidade da Secretaria da "
               "Fiscoria de sua jurisdição (arts. 14 a 16 do Decreto nº 70.235, de 1972, com as "
               "alterações dadas pelos art. 1º da Lei nº 8.748, de 1993, art. 67 da Lei nº 9.532, de "
               "1997, e art. 113 da Lei nº 11.196, de 2005).");
}

// Loads the files into repositories of its own and passes them to ConferirEntrega. Nothing is kept
// or returned, so the reading that follows a check loads the files again.
void TfrImpressaoReciboRB::Conferir(const QString& pasta, const QString& arquivo)
{
    const ArquivosEntrega arquivos = LocalizadorEntrega::Localizar(pasta, arquivo);
    RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, arquivos.declaracao);
    declaracao.Carregar();
    if (!arquivos.TemRecibo()) {
        // A null pointer stands for the absent receipt, so the declaration is still checked
        // without it.
        LocalizadorEntrega::ConferirEntrega(declaracao, nullptr);
        return;
    }
    RepositorioDeclaracaoCentralTXT recibo(DocRecibo, arquivos.recibo);
    recibo.Carregar();
    LocalizadorEntrega::ConferirEntrega(declaracao, &recibo);
}

// Reads and builds in one go, without Conferir. The temporary pointer returned by Ler lives until
// the end of the full expression, so the data outlasts the building of the report.
Relatorio TfrImpressaoReciboRB::Montar(const QString& cpfFormatado, const QString& pasta,
                                       const QString& arquivo)
{
    return Montar(*Ler(cpfFormatado, pasta, arquivo));
}

// Dados is defined only in this source file, so other code can hold the result but not look inside
// it. The shared pointer carries its own deleter, which lets such code release it without the
// definition.
std::shared_ptr<const TfrImpressaoReciboRB::Dados>
TfrImpressaoReciboRB::Ler(const QString& cpfFormatado, const QString& pasta, const QString& arquivo)
{
    return std::make_shared<const Dados>(LerArquivos(cpfFormatado, pasta, arquivo));
}

// Opens no files itself, so data read once can be turned into a report more than once.
Relatorio TfrImpressaoReciboRB::Montar(const Dados& dados)
{
    return MontagemRecibo(dados).Montar();
}

// The order matters: an exception from Conferir stops everything before PastaRespondeu is called
// and before the data is read for printing.
std::shared_ptr<const TfrImpressaoReciboRB::Dados>
TfrImpressaoReciboRB::LerConferido(const QString& cpfFormatado, const QString& pasta, const QString& arquivo)
{
    Conferir(pasta, arquivo);
    PastaRespondeu();
    return Ler(cpfFormatado, pasta, arquivo);
}

void TfrImpressaoReciboRB::Imprimir(const QString& cpfFormatado, const QString& pasta, const QString& arquivo,
                                    ExecucaoImpressao* execucao)
{
    // The report is complete before its destination is chosen, so a failure while checking,
    // reading or building adds nothing to the run.
    Relatorio relatorio = Montar(*LerConferido(cpfFormatado, pasta, arquivo));
    // With a run given, the report is added to it and not printed here; a null pointer means it is
    // printed at once on its own.
    if (execucao)
        execucao->Adicionar(std::move(relatorio));
    else
        ImprimirRelatorio(std::move(relatorio));
}
