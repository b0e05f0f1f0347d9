/*
 * Shows two panels of computed amounts that the user reads but does not edit: income with
 * deductions, and assets with other information. Both work alike: the constructor builds a table
 * that ties each label to a getter of the calculation, and Carregar runs the calculation and lets
 * the table write the values. The result is a local object, so it is worked out anew at every load
 * and nothing is kept but the id. The second panel also sets its dated legends and reveals the
 * spouse line at load time.
 */
#include "ui/fichas/resumo_completa.h"

#include <QGridLayout>
#include <QLabel>

#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/resumo_comum.h"
#include "ui/widgets/bevel_label.h"

namespace
{

using CalculosCompleta = CalculosResumoCompleta;
using LinhaCompleta = LinhaResumo<CalculosCompleta>;

// Passed to Escrever as the writer of each value in both panels, so a change of format here
// reaches all their lines.
void EscreverLinhaCompleta(TBevelLabel* rotulo, double valor)
{
    EscreverValor(rotulo, valor);
}

// Building the grid with the ficha as parent installs it as the ficha's layout, which a widget can
// have only once, so each constructor calls this a single time. Column 0 takes the spare width.
QGridLayout* NovaGrade(QWidget* ficha)
{
    auto* grade = new QGridLayout(ficha);
    grade->setColumnStretch(0, 1);
    return grade;
}

} // namespace

TfmResumoCompleta::TfmResumoCompleta() : TFrameGenerico(QStringLiteral("Rendimentos Tributáveis e Deduções"))
{
    setProperty("helpContext", ContextoAjuda);
    QGridLayout* grade = NovaGrade(this);
    TMontadorResumo montador(this, grade);
    montador.Secao(QStringLiteral("RENDIMENTOS TRIBUTÁVEIS"));
    // Each entry gives the value label's object name, its legend and the function that takes the
    // amount from the result. The order of the entries is the order on screen.
    tabela_.Montar(
        montador,
        std::vector<LinhaCompleta>{
            {"blResumoRendPessoaJuridicaTitular",
             QStringLiteral("Recebidos de Pessoas Jurídicas pelo titular"),
             &CalculosCompleta::GetRendPJTitular},
            {"blResumoRendPessoaJuridicaDependentes",
             QStringLiteral("Recebidos de Pessoas Jurídicas pelos dependentes"),
             &CalculosCompleta::GetRendPJDependentes},
            {"blResumoRendPessoaFisicaTitular", QStringLiteral("Recebidos de Pessoas Físicas pelo titular"),
             &CalculosCompleta::GetRendPFTitular},
            {"blResumoRendPessoaFisicaDependente",
             QStringLiteral("Recebidos de Pessoas Físicas pelos dependentes"),
             &CalculosCompleta::GetRendPFDependentes},
            {"blResumoRendExterior", QStringLiteral("Recebidos do exterior"),
             [](const CalculosCompleta& r) {
                 // Income from abroad has one line for the taxpayer and the dependents together,
                 // unlike the sources above, so the two amounts are added here: 1000 and 250 show
                 // as 1250. The TOTAL line does not depend on this sum; it has its own getter.
                 return r.GetRendExteriorTitular() + r.GetRendExteriorDependentes();
             }},
            {"blResumoResultAtivRural", QStringLiteral("Resultado tributável da Atividade Rural"),
             &CalculosCompleta::GetResultadoAR},
            {"blResumoTotalRendimentos", QStringLiteral("TOTAL"),
             &CalculosCompleta::GetRendimentosTributaveis},
        });
    montador.Espaco();
    montador.Secao(QStringLiteral("DEDUÇÕES"));
    // Added to the same table as the income lines, so one Escrever fills both sections. The total
    // of deductions comes from the calculation and is not summed from the lines shown.
    tabela_.Montar(
        montador,
        std::vector<LinhaCompleta>{
            {"blResumoDeduPrevOficial", QStringLiteral("Contribuição à previdência oficial"),
             &CalculosCompleta::GetPrevidenciaOficial},
            {"blResumoDeduPrevPrivada", QStringLiteral("Contribuição à previdência privada e FAPI"),
             &CalculosCompleta::GetPrevidenciaPrivadaFAPI},
            {"blResumoDeduDependentes", QStringLiteral("Dependentes"),
             &CalculosCompleta::GetDeducaoDependentes},
            {"blResumoDeduInstrucao", QStringLiteral("Despesas com instrução"),
             &CalculosCompleta::GetDespesasInstrucao},
            {"blResumoDeduMedicas", QStringLiteral("Despesas Médicas"),
             &CalculosCompleta::GetDespesasMedicas},
            {"blResumoDeduPensao", QStringLiteral("Pensão alimentícia judicial"),
             &CalculosCompleta::GetPensaoAlimenticia},
            {"blResumnoDeduLivroCaixa", QStringLiteral("Livro Caixa"), &CalculosCompleta::GetLivroCaixa},
            {"blREsumoTotalDeducoes", QStringLiteral("TOTAL"), &CalculosCompleta::GetTotalDeducoes},
        });
    // The row after the last one used takes the spare height, which keeps the lines together at
    // the top.
    grade->setRowStretch(montador.Linhas(), 1);
}

void TfmResumoCompleta::Carregar(IdDeclaracao& declaracao)
{
    // The panel has no field to edit, so loading it leaves nothing to save.
    SetModificado(false);
    id_ = declaracao;
    // Built on the copy in id_, which must therefore be assigned first. The object is empty of
    // results until the facade fills it on the next line, and it is dropped when the load ends.
    CalculosCompleta resumo(&*id_);
    FachadaExigida(*this).CalcularResumoCompleta(resumo);
    tabela_.Escrever(resumo, EscreverLinhaCompleta);
}

// ---------------------------------------------------------------------------------------------

TfmResumoOutras::TfmResumoOutras() : TFrameGenerico(QStringLiteral("Outras informações"))
{
    setProperty("helpContext", ContextoAjuda);
    QGridLayout* grade = NovaGrade(this);
    TMontadorResumo montador(this, grade);
    montador.Secao(QStringLiteral("EVOLUÇÃO PATRIMONIAL"));
    // These four legends carry dates and are left empty here; Carregar writes them. The fourth
    // item of each entry names the legend itself, so that it can be found at the end of this
    // constructor.
    tabela_.Montar(
        montador,
        std::vector<LinhaCompleta>{
            {"blResumoBensAnterior", QString(), &CalculosCompleta::GetBensAnoAnterior, "lResumoBensAnterior"},
            {"blResumoBensAtual", QString(), &CalculosCompleta::GetBensAnoAtual, "lResumoBensAtual"},
            {"blResumoDividasAnterior", QString(), &CalculosCompleta::GetDividasAnoAnterior,
             "lResumoDividasAnterior"},
            {"blResumoDividasAtual", QString(), &CalculosCompleta::GetDividasAnoAtual, "lResumoDividasAtual"},
        });
    montador.Espaco();
    montador.Secao(QStringLiteral("OUTRAS INFORMAÇÕES"));
    // Kept in a call of its own so that the spouse line is the last one built when its legend is
    // asked for next. Joining it to the lines below would make UltimaLegenda return another
    // legend.
    tabela_.Montar(montador, std::vector<LinhaCompleta>{
                                 {"blResumoConjuge", QStringLiteral("Informações do cônjuge"),
                                  &CalculosCompleta::GetTotalConjuge, "lResumoConjuge"},
                             });
    lResumoConjuge_ = montador.UltimaLegenda();
    // The value label is reached as the buddy of its legend, so this relies on the builder having
    // linked the two; without the link the pointer would be null and the hide() below would fail.
    blResumoConjuge_ = lResumoConjuge_->buddy();
    // The legend and its value are hidden together until the first load, when Carregar shows them.
    lResumoConjuge_->hide();
    blResumoConjuge_->hide();
    tabela_.Montar(
        montador,
        std::vector<LinhaCompleta>{
            {"blResumoIsentos", QStringLiteral("Rendimentos isentos e não-tributáveis"),
             &CalculosCompleta::GetRendimentosIsentos},
            {"blResumoExclusiva", QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
             &CalculosCompleta::GetRendimentosTributacaoExclusiva},
            {"blResumoImpostoGanhos", QStringLiteral("Imposto Pago sobre Ganhos de Capital"),
             &CalculosCompleta::GetImpostoGanhoCapital},
            {"blResumoImpostoMoeda",
             QStringLiteral("Imposto Pago  Moeda Estrangeira - bens, dir. e aplic. fin. "),
             &CalculosCompleta::GetImpostoPagoMoedaEstrangeira},
            {"blResumoImpostoRendaVariavel", QStringLiteral("Imposto pago sobre renda variável"),
             &CalculosCompleta::GetImpostoRendaVariavel},
            {"blResumoImpostoRendaRetidoConformeDados",
             QStringLiteral("Total do imposto retido na fonte  (Lei nº 11.033/2004), conforme \n"
                            "dados informados pelo contribuinte"),
             &CalculosCompleta::GetTotalIRFonteLei11033},
        });
    grade->setRowStretch(montador.Linhas(), 1);
    // The names must match the fourth items of the table above letter by letter. A name not found
    // gives null, and Carregar uses these pointers without a test.
    lResumoBensAnterior_ = findChild<QLabel*>(QStringLiteral("lResumoBensAnterior"));
    lResumoBensAtual_ = findChild<QLabel*>(QStringLiteral("lResumoBensAtual"));
    lResumoDividasAnterior_ = findChild<QLabel*>(QStringLiteral("lResumoDividasAnterior"));
    lResumoDividasAtual_ = findChild<QLabel*>(QStringLiteral("lResumoDividasAtual"));
}

void TfmResumoOutras::Carregar(IdDeclaracao& declaracao)
{
    SetModificado(false);
    id_ = declaracao;
    // The dates are fixed text and must agree with the getters of the same lines: the earlier date
    // goes with the previous year's amounts and the later one with the current year's. Another
    // pair of years means changing all four.
    lResumoBensAnterior_->setText(QStringLiteral("Bens e Direitos em 31/12/2004"));
    lResumoBensAtual_->setText(QStringLiteral("Bens e Direitos em 31/12/2005"));
    lResumoDividasAnterior_->setText(QStringLiteral("Dívidas e Ônus Reais em 31/12/2004"));
    lResumoDividasAtual_->setText(QStringLiteral("Dívidas e Ônus Reais em 31/12/2005"));
    CalculosCompleta resumo(&*id_);
    // Must come before Escrever, which reads the amounts from this result through the getters
    // given in the constructor.
    FachadaExigida(*this).CalcularResumoCompleta(resumo);
    tabela_.Escrever(resumo, EscreverLinhaCompleta);
    // Shown after the values are written and whatever the amount is, so a spouse total of zero
    // appears too. No later step hides the line again.
    lResumoConjuge_->show();
    blResumoConjuge_->show();
}
