/*
 * Prints the delivery receipt of a declaration as lines of plain text. Ler finds the two files,
 * loads both and checks that they belong together; the result travels in a Lido, the only state
 * passed between the steps, to the printing step. ImprimirRecibo takes one record from each file,
 * writes the lines into an ImpTexto and hands the finished text over with its last call. The
 * three-step order matters: the printing code reads the repositories without loading them itself.
 */
#include "printing/impressao_recibo_txt.h"

#include "delivery/repositorio_declaracao.h"
#include "model/formatador.h"
#include "model/msg_erro.h"
#include "printing/arquivos_entrega.h"
#include "printing/destino_impressao.h"
#include "printing/formatos_impressao.h"
#include "printing/imp_texto.h"

namespace
{

QString Campo(const TRegistroTXT& registro, const char* nome)
{
    return registro.GetCampo(QString::fromLatin1(nome)).GetConteudo();
}

// Goes through the decimal value of the field, not its text, so the amount is printed in the
// program's money format and not as the file stores it.
QString QuantiaDoRegistroTxt(const TRegistroTXT& registro, const char* nome)
{
    return Formatador::FormatarValor(registro.GetCampo(QString::fromLatin1(nome)).GetComoDecimal());
}

// Gives the caller ownership of the first record of a type and ignores further ones. `caminho` is
// used only in the message of the exception thrown when the file has no such record, so a caller
// never gets a null pointer for a missing one.
std::unique_ptr<TRegistroTXT> Primeiro(RepositorioDeclaracaoCentralTXT& repositorio, const QString& tipo,
                                       const QString& caminho)
{
    ListaRegistros registros = repositorio.ObterRegistros(tipo);
    if (registros.empty())
        throw EErroImpressao(QStringLiteral("O arquivo %1 não tem o registro %2; o recibo não será impresso.")
                                 .arg(caminho, tipo));
    // The move is needed because the element belongs to the local list and a unique_ptr cannot be
    // copied; the record then outlives the list.
    return std::move(registros.front());
}

} // namespace

// Pads on the right up to `largura` and never cuts: "IMPOSTO DEVIDO:" has 15 characters, so a
// width of 45 adds 30 blanks. A text already that long comes back unchanged, and whatever is
// appended follows it with no gap.
QString ImpressaoReciboTXT::CompletarBrancos(int largura, const QString& texto)
{
    return texto.size() >= largura ? texto : texto.leftJustified(largura, QLatin1Char(' '));
}

QString ImpressaoReciboTXT::CaminhoBase(const QString& pasta, const QString& arquivo)
{
    return LocalizadorEntrega::CaminhoBase(pasta, arquivo);
}

// Defined here while the header only declares it, so callers can hold and pass on the shared_ptr
// but not look inside. The constructor only ties each repository to its path; the records are
// there after Carregar, which Ler calls.
struct ImpressaoReciboTXT::Lido {
    explicit Lido(const ArquivosEntrega& lidos)
        : arquivos(lidos), recibo(DocRecibo, lidos.recibo), declaracao(DocDeclaracao, lidos.declaracao)
    {
    }
    ArquivosEntrega arquivos;
    RepositorioDeclaracaoCentralTXT recibo;
    RepositorioDeclaracaoCentralTXT declaracao;
};

void ImpressaoReciboTXT::Imprimir(const QString& /*cpf*/, const QString& pasta, const QString& arquivo,
                                  const QString& acento, ExecucaoImpressao* execucao)
{
    // The shared_ptr returned by Ler is a temporary that lives until the end of this statement, so
    // the reference stays valid for the whole print.
    Imprimir(*Ler(pasta, arquivo), acento, execucao);
}

std::shared_ptr<ImpressaoReciboTXT::Lido> ImpressaoReciboTXT::Ler(const QString& pasta,
                                                                  const QString& arquivo)
{
    // The receipt is looked for as the print dialog lists it and the report mode prints it: under
    // the declaration's name or under its first eight characters. None found: the loading of the
    // full name says which file is missing.
    ArquivosEntrega arquivos = LocalizadorEntrega::Localizar(pasta, arquivo);
    if (!arquivos.TemRecibo())
        arquivos.recibo = CaminhoBase(pasta, arquivo) + ".REC";
    auto lido = std::make_shared<Lido>(arquivos);
    lido->recibo.Carregar();
    lido->declaracao.Carregar();
    // A receipt left beside a file recorded again, or one of another file sharing the short
    // name, would print a reception that never was: refused here as the report refuses it.
    LocalizadorEntrega::ConferirEntrega(lido->declaracao, &lido->recibo);
    return lido;
}

// The accent setting is made on the ImpTexto class, not on the object, and before the first line
// is written.
void ImpressaoReciboTXT::Imprimir(Lido& lido, const QString& acento, ExecucaoImpressao* execucao)
{
    ImpTexto impressora;
    ImpTexto::SetAcento(acento);
    ImprimirRecibo(impressora, lido, execucao);
}

void ImpressaoReciboTXT::ImprimirRecibo(ImpTexto& t, Lido& lido, ExecucaoImpressao* execucao)
{
    RepositorioDeclaracaoCentralTXT& recibo = lido.recibo;
    RepositorioDeclaracaoCentralTXT& declaracao = lido.declaracao;
    const QString& caminhoRecibo = lido.arquivos.recibo;
    const QString& caminhoDeclaracao = lido.arquivos.declaracao;
    // Tested before anything is written. This case shows a message and returns normally, so the
    // caller sees no exception although nothing was printed.
    if (!recibo.ObterRegistros(QStringLiteral("NC")).empty()) {
        TMsgErro::MostrarInformacao(QStringLiteral(
            "Este recibo possui notificação de multa, por isso não será impresso em modo texto."));
        return;
    }
    // Both records are fetched ahead of the first line, so a file without its DR or RC record ends
    // the print by exception while the text is still empty.
    const auto d = Primeiro(declaracao, QStringLiteral("DR"), caminhoDeclaracao);
    const QString hash = declaracao.GetNrHash();
    const auto r = Primeiro(recibo, QStringLiteral("RC"), caminhoRecibo);

    const auto texto = [&t](const QString& linha) { t.ImprimirLinha(linha); };
    const auto branco = [&t] { t.ImprimirLinha(QStringLiteral(" ")); };
    // Legends are padded to 45 characters, so the values line up from column 46.
    const auto preenchida = [&texto](const QString& legenda, const QString& valor) {
        texto(CompletarBrancos(45, legenda) + valor);
    };
    const QString brancos42(42, QLatin1Char(' '));

    t.ImprimirSeparador();
    // The left half takes 40 columns, so the right half starts at column 41; the calendar-year
    // line below reaches the same column with 40 blanks of its own.
    texto(CompletarBrancos(40, QStringLiteral("MINISTÉRIO DA ZELBRAN")) +
          QStringLiteral("IMPOSTO DE RENDA - PESSOA FISICA "));
    texto(CompletarBrancos(40, QStringLiteral("SECRETARIA DA FISCORIA")) + QStringLiteral("EXERCÍCIO 2006"));
    texto(QString(40, QLatin1Char(' ')) + QStringLiteral("Ano-Calendário 2005"));
    t.ImprimirSeparador();
    texto(brancos42);
    texto(QStringLiteral("       RECIBO DE ENTREGA DA DECLARAÇÃO DE AJUSTE ANUAL COMPLETA"));
    t.ImprimirSeparador();
    texto(brancos42);
    texto(QStringLiteral("IDENTIFICAÇÃO DO DECLARANTE") + QString(33, QLatin1Char(' ')));
    branco();

    texto(QStringLiteral("CPF:") + Formatador::FormatarCPF(Campo(*d, "NR_CPF")) + QStringLiteral(" NOME:") +
          Campo(*d, "NM_NOME "));
    texto(QStringLiteral("ENDEREÇO: ") + Campo(*d, "TIP_LOGRA") + " " + Campo(*d, "NM_LOGRA"));
    texto(QStringLiteral("NUMERO:   ") + Campo(*d, "NR_NUMERO") + QStringLiteral("   COMPLEMENTO:") +
          Campo(*d, "NM_COMPLEM"));
    texto(QStringLiteral("BAIRRO:   ") + Campo(*d, "NM_BAIRRO") + QStringLiteral("    CEP:") +
          FormatarCEP(Campo(*d, "NR_CEP")));
    texto(QStringLiteral("MUNICIPIO:") + Campo(*d, "NM_MUNICIP") + QStringLiteral("  UF:") +
          Campo(*d, "SG_UF"));
    texto(QStringLiteral("DDD/TELEFONE:") + Campo(*d, "NR_DDD_TELEFONE") + " " + Campo(*d, "NR_TELEFONE"));
    texto(d->GetCampo(QStringLiteral("IN_RETIFICADORA")).GetComoBooleano()
              ? QStringLiteral("DECLARAÇÃO É REFITICADORA? SIM")
              : QStringLiteral("DECLARAÇÃO É REFITICADORA? NÃO"));
    branco();
    t.ImprimirSeparador();

    preenchida(QStringLiteral("TOTAL RENDIMENTOS TRIBUTÁVEIS:"), QuantiaDoRegistroTxt(*d, "VR_TOTTRIB"));
    preenchida(QStringLiteral("IMPOSTO DEVIDO:"), QuantiaDoRegistroTxt(*d, "VR_IMPDEV"));
    preenchida(QStringLiteral("IMPOSTO A RESTITUIR:"), QuantiaDoRegistroTxt(*d, "VR_IMPREST"));
    preenchida(QStringLiteral("SALDO DO IMPOSTO A PAGAR:"), QuantiaDoRegistroTxt(*d, "VR_IMPPAGAR"));
    texto(CompletarBrancos(45, QStringLiteral("IMPOSTO A PAGAR")));
    preenchida(QStringLiteral("GANHO DE CAPITAL - MOEDA EM ESPÉCIE:"),
               QuantiaDoRegistroTxt(*d, "VR_VCMOEDAEST"));
    // A refund and a payment in quotas exclude each other here, and the refund is asked first.
    // With no refund and fewer than two quotas neither block is printed, only the amounts above.
    if (d->GetCampo(QStringLiteral("VR_IMPREST")).GetComoDecimal() > 0) {
        texto(QStringLiteral("RESTITUIÇÃO"));
        preenchida(QStringLiteral("CÓDIGO DO BANCO: "), Campo(*d, "NR_BANCO"));
        preenchida(QStringLiteral("AGÊNCIA BANCÁRIA"), Campo(*d, "NR_AGENCIA "));
    } else if (d->GetCampo(QStringLiteral("NR_QUOTAS")).GetComoInteiro() >= 2) {
        texto(QStringLiteral("PARCELAMENTO  (Vencimento da 1ª quota em 28/04/2006)"));
        preenchida(QStringLiteral("NÚMERO DE QUOTAS:"), Campo(*d, "NR_QUOTAS"));
        preenchida(QStringLiteral("VALOR DA QUOTA"), QuantiaDoRegistroTxt(*d, "VR_QUOTA"));
    }
    const QString numeroRecibo = PontuarNumeroRecibo(hash);

    branco();
    branco();
    branco();
    t.ImprimirTracejado();
    const QString aplicacao = Campo(*r, "IN_APLIC_TRANSM");
    const QString transmissao = Campo(*r, "APLIC_TRANSMISSAO");
    const QString agente = Campo(*r, "COD_AG_TRANSMISSOR");
    // A blank transmission text selects the plain sentence whatever the code in IN_APLIC_TRANSM.
    // With code "2" the text is added, followed by the agent unless the agent is "999". Any other
    // code with a text prints no line here, and the following lines still appear.
    if (aplicacao == QLatin1String("1") || transmissao.trimmed().isEmpty())
        texto(QStringLiteral("    Declaração recebida via Internet "));
    else if (aplicacao == QLatin1String("2") && agente == QLatin1String("999"))
        texto(QStringLiteral("  Declaração recebida via Internet ") + transmissao);
    else if (aplicacao == QLatin1String("2"))
        texto(QStringLiteral("Declaração recebida via Internet ") + transmissao + agente);
    texto(QStringLiteral("     pelo Agente Receptor Norval"));
    texto(QStringLiteral("       em ") + Campo(*r, "DIAREC") + "/" + Campo(*r, "MESREC") + "/" +
          Campo(*r, "ANOREC") + QStringLiteral(" às ") + Campo(*r, "HORAREC") + ":" + Campo(*r, "MINREC") +
          ":" + Campo(*r, "SEGREC"));
    texto(QString(18, QLatin1Char(' ')) + Campo(*r, "ASSINATURA"));
    const QString signatario = Campo(*r, "NI_ASSINATURA_DECL");
    const QString assinada = QStringLiteral("ESTA DECLARAÇÃO FOI ASSINADA COM O CERTIFICADO DIGITAL DO NI ");
    // The length tells the kind of number: 11 characters are formatted as a CPF, 14 as a CNPJ. Any
    // other length, an empty field included, leaves the signature sentence out.
    if (signatario.size() == 11)
        texto(assinada + Formatador::FormatarCPF(signatario));
    else if (signatario.size() == 14)
        texto(assinada + Formatador::FormatarCNPJ(signatario));

    branco();
    branco();
    branco();
    t.ImprimirTracejado();
    branco();
    texto(QStringLiteral("   NUMERO DO RECIBO: ") + numeroRecibo);
    texto(QStringLiteral("Esse número deve ser utilizado para retificar esta declaração e para"));
    texto(QStringLiteral("acompanhar o processamento de sua declaração, na página da DTX na "));
    // Without a site set up the sentence ends at "Internet": an empty address reads as a fault.
    const QString endereco = EnderecoSiteAgencia();
    texto(
        QStringLiteral("Internet") +
        (endereco.isEmpty() ? QString() : QStringLiteral(" no endereço <") + endereco + QStringLiteral(">")) +
        QStringLiteral("."));
    // Has to stay last: it hands over the lines gathered above, so an exception in any earlier
    // step leaves nothing sent.
    t.Imprimir(execucao);
}
