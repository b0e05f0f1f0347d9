/*
 * Turns a list of declaration pointers into a one-section A4 report and prints it. Montar sets the
 * page heading, then asks ValorCampo for each cell of a row, so the wording of a value is decided
 * in one place. Imprimir hands the finished report to ImprimirRelatorio. The pointers are
 * dereferenced without a check, so none may be null.
 */
#include "printing/relatorio_lista_declaracoes.h"

#include "model/id_declaracao.h"
#include "printing/montagem_relatorio.h"

using namespace montagem;

namespace
{

const QString kSimLista = QStringLiteral("Sim");
const QString kNaoLista = QStringLiteral("Não");

constexpr double kSimNao = 0.13; // room for "TRANSMITIDA?" in bold
constexpr double kRecibo = 0.17;
constexpr double kCpf = 0.13;
// The name takes what the other columns leave: 1 - 3 * 0.13 - 0.17 - 0.13 = 0.31 of the line.
// Widening another column narrows this one.
constexpr double kNome = 1 - 3 * kSimNao - kRecibo - kCpf;

} // namespace

QString TfrImpressaoAbrir::ValorCampo(const IdDeclaracao& declaracao, const QString& campo)
{
    // Upper-casing makes "NrRecibo" match "NRRECIBO", so the literals compared below must stay in
    // capitals.
    const QString nome = campo.toUpper();
    if (nome == QLatin1String("COMPLETA"))
        return declaracao.GetCompleta() ? kSimLista : kNaoLista;
    if (nome == QLatin1String("GRAVADA"))
        return declaracao.GetGerada() ? kSimLista : kNaoLista;
    // Transmission has no flag of its own here: a declaration counts as transmitted once it holds
    // a receipt number.
    if (nome == QLatin1String("TRANSMITIDA"))
        return declaracao.GetRecibo().isEmpty() ? kNaoLista : kSimLista;
    if (nome == QLatin1String("NRRECIBO"))
        return declaracao.GetRecibo().isEmpty() ? QString() : PontuarNumeroRecibo(declaracao.GetRecibo());
    if (nome == QLatin1String("CPF"))
        return declaracao.GetCPFFormatado();
    if (nome == QLatin1String("NOME"))
        return declaracao.GetNome();
    return {};
}

Relatorio TfrImpressaoAbrir::Montar(const std::vector<const IdDeclaracao*>& linhas)
{
    Relatorio relatorio;
    relatorio.nomeDocumento = QStringLiteral("Lista de Declarações") + "-" + "Vesk" + " " + "2006";
    relatorio.papel = Papel::A4();
    relatorio.cabecalhoPagina = {
        Linha({Negrito(QStringLiteral("RELAÇÃO DAS DECLARAÇÕES DO ") + QStringLiteral("Vesk 2006"), 1)}),
        LinhaRelatorio::Regra(),
        Linha({Negrito(QStringLiteral("COMPLETA?"), kSimNao, AlinhamentoTexto::Centro),
               Negrito(QStringLiteral("GRAVADA?"), kSimNao, AlinhamentoTexto::Centro),
               Negrito(QStringLiteral("TRANSMITIDA?"), kSimNao, AlinhamentoTexto::Centro),
               Negrito(QStringLiteral("Nº RECIBO"), kRecibo), Negrito(QStringLiteral("CPF"), kCpf),
               Negrito(QStringLiteral("NOME"), kNome)}),
        LinhaRelatorio::Regra(),
    };
    Secao secao = NovaSecao(QStringLiteral("srListaDeclaracoes"), QString(), false, false);
    for (const IdDeclaracao* id : linhas) {
        const auto campo = [id](const char* nome) { return ValorCampo(*id, QString::fromLatin1(nome)); };
        secao.linhas.push_back(
            Linha({Centro(campo("Completa"), kSimNao), Centro(campo("Gravada"), kSimNao),
                   Centro(campo("Transmitida"), kSimNao), Texto(campo("NrRecibo"), kRecibo),
                   Texto(campo("Cpf"), kCpf), Memo(campo("Nome"), kNome)}));
    }
    // Without rows the page would show headings only, so one full-width line says the list is
    // empty.
    if (linhas.empty())
        secao.linhas.push_back(Linha({Texto(QStringLiteral("Nenhuma declaração na lista."), 1)}));
    relatorio.secoes.push_back(std::move(secao));
    return relatorio;
}

void TfrImpressaoAbrir::Imprimir(const std::vector<const IdDeclaracao*>& linhas)
{
    ImprimirRelatorio(Montar(linhas));
}
