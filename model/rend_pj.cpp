/*
 * Checks the lines of income received from payers, adds up their amounts and ranks payers and
 * dependants. RendPJ holds one line and turns each broken rule into an entry appended to a
 * pendency list. CadastroRendPJ fetches the holder's or the dependants' lines from the repository
 * for each question and keeps only totals, stored while one computation runs. Rankings work on a
 * vector of line pointers, by single line or by payer summed over both lists.
 */
#include "model/rend_pj.h"

#include "model/cadastro.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/validador.h"

namespace
{

const QString kFichaRendPJTitular = QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelo Titular");
const QString kFichaRendPJDependentes =
    QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelos Dependentes");
const QString kCampoFontePagadora = QStringLiteral("CNPJ/CPF da Principal Fonte Pagadora");
const QString kCampoRendimento = QStringLiteral("Rendimento Tributável recebido");
const QString kMensagemFonteInvalida = QStringLiteral("CNPJ/CPF da fonte pagadora em branco ou inválido");
const QString kMensagemMesmoDeclarante =
    QStringLiteral("Número de inscrição no CPF não pode ser o mesmo do declarante");
const QString kNenhumaLinha = QStringLiteral(" ");

struct ValorNaoNegativo {
    double (RendPJ::*valor)() const;
    const char16_t* campo;
};

const std::array<ValorNaoNegativo, 4> kValoresNaoNegativos = {{
    {&RendPJ::GetRedimentoPJ, u"Rendimento Tributável recebido"},
    {&RendPJ::GetImpostoRetidoFonte, u"Imposto Retido na Fonte"},
    {&RendPJ::GetDecimoTerceiro, u"Décimo Terceiro"},
    {&RendPJ::GetPrevidenciaOficial, u"Previdencia Oficial"},
}};

std::vector<RendPJ*> Linhas(const IIteratorRendPJ& iterador)
{
    // The pointers are borrowed. Callers may pass a temporary iterator that is gone by the next
    // statement, so the lines have to be owned elsewhere.
    std::vector<RendPJ*> linhas;
    for (int i = 0; i < iterador.Quantidade(); ++i)
        linhas.push_back(iterador.Obter(i));
    return linhas;
}

// The line with the largest income; the first of equal maxima wins. Null for no lines.
const RendPJ* LinhaMaiorRendimento(const std::vector<RendPJ*>& linhas)
{
    const RendPJ* maior = nullptr;
    for (const RendPJ* linha : linhas) {
        // The first line is taken whatever its income, so a list of zeros still has a top line.
        // Incomes 0, 500, 500 give the second line.
        if (!maior || linha->GetRedimentoPJ() > maior->GetRedimentoPJ())
            maior = linha;
    }
    return maior;
}

// A payer's income over both lists, during one ranking.
struct TFonte {
    QString numero;
    double total = 0;
};

std::vector<TFonte> AgruparPorFonte(const std::vector<RendPJ*>& titular,
                                    const std::vector<RendPJ*>& dependentes)
{
    std::vector<TFonte> fontes;
    // Payers are matched by the exact text of their number, and lines without one fall into a
    // single group. Holder A 300 with dependants A 400 and B 500 gives A 700, B 500, in order of
    // first appearance, which later settles ties.
    for (const auto* lista : {&titular, &dependentes}) {
        for (const RendPJ* linha : *lista) {
            auto fonte = std::find_if(fontes.begin(), fontes.end(),
                                      [&](const TFonte& f) { return f.numero == linha->GetCGCCPF(); });
            if (fonte != fontes.end())
                fonte->total += linha->GetRedimentoPJ();
            else
                fontes.push_back({linha->GetCGCCPF(), linha->GetRedimentoPJ()});
        }
    }
    return fontes;
}

// The payer with the largest positive total, skipping `excluido`; the empty text when none.
QString FonteMaiorTotal(const std::vector<TFonte>& fontes, const QString* excluido)
{
    QString resultado;
    // Starting at 0 with a strict comparison leaves out payers whose total is zero or negative and
    // keeps the earlier of two equal totals.
    double limite = 0;
    for (const TFonte& fonte : fontes) {
        if (excluido && fonte.numero == *excluido)
            continue;
        if (fonte.total > limite) {
            resultado = fonte.numero;
            limite = fonte.total;
        }
    }
    return resultado;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RendPJ

void RendPJ::SetCGCCPF(const QString& valor)
{
    // Stripping comes before the cut: a punctuated CNPJ takes 18 characters, and cutting at 14
    // first would lose its last digits.
    cgcCpf_ = TClasseStr::RetirarPontuacao(valor).left(14);
}

void RendPJ::SetCpfBeneficiario(const QString& valor)
{
    cpfBeneficiario_ = TClasseStr::RetirarPontuacao(valor).left(11);
}

QString RendPJ::GetCGCCPFFormatado() const
{
    if (cgcCpf_.size() == 11)
        return Formatador::FormatarCPF(cgcCpf_);
    if (cgcCpf_.size() == 14)
        return Formatador::FormatarCNPJ(cgcCpf_);
    return cgcCpf_;
}

void RendPJ::ValidarCGCCPF(const QString& cgcCpf)
{
    RelancarComo<EErroVesk, EInvalido>([&] { Validador::ValidarNI(cgcCpf); },
                                       kMensagemFonteInvalida + QLatin1Char('.'));
}

void RendPJ::ValidarCPFDeclarante(const QString& cgcCpf) const
{
    // A line read with no declaration at hand has no declarant to compare with.
    if (cpfDeclarante_.isEmpty())
        return;
    // This is a plain text comparison, so the declarant's CPF must be held without punctuation, as
    // SetCGCCPF leaves the payer's number. A 14-character CNPJ cannot match an 11-digit CPF.
    if (cgcCpf.trimmed() == cpfDeclarante_)
        throw EErroVesk(kMensagemMesmoDeclarante);
}

void RendPJ::ValidarCpfBeneficiario(const QString& cpf)
{
    // Tested first so that an unfilled CPF raises the warning type rather than the error for an
    // invalid number.
    if (cpf.trimmed().isEmpty())
        throw EAvisoVesk(QStringLiteral("Número de inscrição no CPF em branco"));
    RelancarComo<EErroVesk, ECpfInvalido>([&] { Validador::ValidarCPF(cpf); });
}

void RendPJ::ObterPendencias(ListaPendencias& lista, int item, bool completa) const
{
    const QString& ficha = ehDependente_ ? kFichaRendPJDependentes : kFichaRendPJTitular;
    if (ehDependente_) {
        VerificarPendencia(lista, item, QStringLiteral("CPF do dependente"), ficha,
                           [&] { ValidarCpfBeneficiario(cpfBeneficiario_); });
    } else {
        try {
            ValidarCPFDeclarante(cgcCpf_);
        } catch (const Evesk&) {
            lista.push_back(
                Pendencia::Create(true, item, kMensagemMesmoDeclarante, kCampoFontePagadora, ficha));
        }
    }
    VerificarFontePagadora(lista, item, ficha);
    VerificarValoresAusentes(lista, item, completa, ficha);
    for (const ValorNaoNegativo& v : kValoresNaoNegativos) {
        const double valor = (this->*v.valor)();
        VerificarPendencia(lista, item, QString::fromUtf16(v.campo), ficha, [&] {
            RelancarComo<EErroVesk, EValorMonetarioInvalido>(
                [&] { Validador::ValidarValorNaoNegativo(valor); });
        });
    }
}

void RendPJ::VerificarFontePagadora(ListaPendencias& lista, int item, const QString& ficha) const
{
    // With a bad number, withheld tax is looked at first: tax of 120 gives an entry flagged true
    // even if the payer has a name. With no tax, a name lowers the flag to false; with neither,
    // the flag is true again and the message tells of both gaps.
    try {
        ValidarCGCCPF(cgcCpf_);
    } catch (const Evesk&) {
        // How serious a bad payer number is depends on what else identifies the payer.
        if (impostoRetidoFonte_ != 0) {
            lista.push_back(
                Pendencia::Create(true, item, kMensagemFonteInvalida, kCampoFontePagadora, ficha));
        } else if (!nomeFontePagadora_.isEmpty()) {
            lista.push_back(Pendencia::Create(false, item, kMensagemFonteInvalida + QLatin1Char('.'),
                                              kCampoFontePagadora, ficha));
        } else {
            lista.push_back(Pendencia::Create(
                true, item, QStringLiteral("Nome da fonte pagadora ausente e CNPJ/CPF em branco ou inválido"),
                kCampoFontePagadora, ficha));
        }
        // Leaving here keeps a missing name from adding a second entry to a line whose payer
        // number already failed.
        return;
    }
    if (nomeFontePagadora_.isEmpty()) {
        lista.push_back(Pendencia::Create(false, item, QStringLiteral("Nome da Fonte Pagadora ausente"),
                                          QStringLiteral("Nome da Fonte Pagadora"), ficha));
    }
}

void RendPJ::VerificarValoresAusentes(ListaPendencias& lista, int item, bool completa,
                                      const QString& ficha) const
{
    // Amounts are compared with exact zero, so a negative one counts as present and is left to the
    // non-negative check. In the complete model a 13th salary of 500 alone is enough; outside it
    // the same line is reported.
    bool semValores = rendimentoPJ_ == 0 && impostoRetidoFonte_ == 0;
    if (completa)
        semValores = semValores && previdenciaOficial_ == 0 && decimoTerceiro_ == 0;
    if (semValores) {
        lista.push_back(Pendencia::Create(
            true, item, QStringLiteral("Faltam valores na ficha Rend. Tributáveis recebidos de PJ"),
            kCampoRendimento, ficha));
    }
}

// ---------------------------------------------------------------------------------------------
// CadastroRendPJ

double CadastroRendPJ::Somar(const IdDeclaracao& id, bool dependente, double (RendPJ::*campo)() const)
{
    // Number 0 means no computation is running; totals are then neither looked up nor stored, so
    // each call adds up the lines again.
    const unsigned calculo = CalculoEmCurso::Atual();
    if (calculo != 0) {
        // Totals from another computation may predate edits, so they are dropped before the
        // search. Within one computation, a change to the lines after a total was first asked for
        // is not seen in it.
        std::erase_if(totaisGuardados_, [&](const TotalGuardado& t) { return t.calculo != calculo; });
        for (const TotalGuardado& guardado : totaisGuardados_)
            if (guardado.dependente == dependente && guardado.campo == campo &&
                guardado.declaracao == id.GetIDDeclaracao())
                return guardado.total;
    }
    double total = 0;
    const auto linhas = Recuperar(id, dependente);
    for (int i = 0; i < linhas->Quantidade(); ++i)
        total += (linhas->Obter(i)->*campo)();
    if (calculo != 0)
        totaisGuardados_.push_back({calculo, id.GetIDDeclaracao(), dependente, campo, total});
    return total;
}

double CadastroRendPJ::CalcularTotalRendimentos(const IdDeclaracao& id, bool dependente)
{
    return Somar(id, dependente, &RendPJ::GetRedimentoPJ);
}

double CadastroRendPJ::CalcularTotalImpostoRetidoFonte(const IdDeclaracao& id, bool dependente)
{
    return Somar(id, dependente, &RendPJ::GetImpostoRetidoFonte);
}

double CadastroRendPJ::CalcularTotalDecimoTerceiro(const IdDeclaracao& id, bool dependente)
{
    // The test stands here and not in Somar because stored totals are not keyed by the model. The
    // amounts stay on the lines; they are just not counted.
    if (!id.GetCompleta())
        return 0;
    return Somar(id, dependente, &RendPJ::GetDecimoTerceiro);
}

double CadastroRendPJ::CalcularTotalPrevidenciaOficial(const IdDeclaracao& id, bool dependente)
{
    if (!id.GetCompleta())
        return 0;
    return Somar(id, dependente, &RendPJ::GetPrevidenciaOficial);
}

QString CadastroRendPJ::ObterFontePrincipal(const IdDeclaracao& id, bool dependente)
{
    // The ranking is by single line, not by payer: with A on two lines of 600 and B on one of 1000
    // the answer is B, while a ranking by payer total, as in ObterFonteMaiorRendimento, would
    // answer A with 1200.
    const RendPJ* maior = LinhaMaiorRendimento(Linhas(*Recuperar(id, dependente)));
    return maior ? maior->GetCGCCPF() : kNenhumaLinha;
}

QString CadastroRendPJ::ObterDependenteMaiorRendimento(const IdDeclaracao& id)
{
    const RendPJ* maior = LinhaMaiorRendimento(Linhas(*Recuperar(id, true)));
    return maior ? maior->GetCpfBeneficiario() : kNenhumaLinha;
}

QString CadastroRendPJ::ObterDependenteSegundoRendimento(const IdDeclaracao& id)
{
    const std::vector<RendPJ*> linhas = Linhas(*Recuperar(id, true));
    const RendPJ* maior = LinhaMaiorRendimento(linhas);
    if (!maior)
        return kNenhumaLinha;
    // The top line is skipped as an object, not by CPF: two lines of one dependant can take
    // both places.
    const RendPJ* segundo = nullptr;
    // The first line starts in second place unless it is the top one. In that case the limit stays
    // 0 and a later line needs a positive income to enter. Incomes 1000, 300, 700 go from none to
    // 300 and then to 700, whose CPF is returned.
    double limite = 0;
    if (linhas.front() != maior) {
        segundo = linhas.front();
        limite = segundo->GetRedimentoPJ();
    }
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        if (linhas[i] != maior && linhas[i]->GetRedimentoPJ() > limite) {
            segundo = linhas[i];
            limite = segundo->GetRedimentoPJ();
        }
    }
    return segundo ? segundo->GetCpfBeneficiario() : kNenhumaLinha;
}

QString CadastroRendPJ::ObterFonteMaiorRendimento(const IdDeclaracao& id)
{
    const std::vector<TFonte> fontes =
        AgruparPorFonte(Linhas(*Recuperar(id, false)), Linhas(*Recuperar(id, true)));
    return FonteMaiorTotal(fontes, nullptr);
}

QString CadastroRendPJ::ObterFonteSegundoRendimento(const IdDeclaracao& id)
{
    const std::vector<TFonte> fontes =
        AgruparPorFonte(Linhas(*Recuperar(id, false)), Linhas(*Recuperar(id, true)));
    // Here the exclusion is by number, so all lines of the top payer go together. With A 700 and B
    // 500, the first pass gives A and the second B. If no total is positive, both passes give the
    // empty text.
    const QString maior = FonteMaiorTotal(fontes, nullptr);
    return FonteMaiorTotal(fontes, &maior);
}

// A line the file does not keep (a ficha's blank new one) is no pendency; it keeps its number, as
// the ficha counts it.
void CadastroRendPJ::ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    const bool completa = id.GetCompleta();
    for (bool dependente : {false, true}) {
        // Numbering restarts at 1 for each list, the holder's first.
        int item = 0;
        for (const RendPJ* linha : Linhas(*Recuperar(id, dependente))) {
            ++item;
            if (repositorio_->Guarda(id, *linha, dependente))
                linha->ObterPendencias(lista, item, completa);
        }
    }
}
