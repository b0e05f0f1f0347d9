#include "ui/fichas/resumo_completa.h"

#include <QGridLayout>
#include <QLabel>

#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/resumo_comum.h"
#include "ui/widgets/bevel_label.h"

namespace
{

using Completa = CalculosResumoCompleta;
using Linha = LinhaResumo<Completa>;

void EscreverLinha(TBevelLabel* rotulo, double valor)
{
    EscreverValor(rotulo, valor);
}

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
    tabela_.Montar(
        montador,
        std::vector<Linha>{
            {"blResumoRendPessoaJuridicaTitular",
             QStringLiteral("Recebidos de Pessoas Jurídicas pelo titular"), &Completa::GetRendPJTitular},
            {"blResumoRendPessoaJuridicaDependentes",
             QStringLiteral("Recebidos de Pessoas Jurídicas pelos dependentes"),
             &Completa::GetRendPJDependentes},
            {"blResumoRendPessoaFisicaTitular", QStringLiteral("Recebidos de Pessoas Físicas pelo titular"),
             &Completa::GetRendPFTitular},
            {"blResumoRendPessoaFisicaDependente",
             QStringLiteral("Recebidos de Pessoas Físicas pelos dependentes"),
             &Completa::GetRendPFDependentes},
            {"blResumoRendExterior", QStringLiteral("Recebidos do exterior"),
             [](const Completa& r) { return r.GetRendExteriorTitular() + r.GetRendExteriorDependentes(); }},
            {"blResumoResultAtivRural", QStringLiteral("Resultado tributável da Atividade Rural"),
             &Completa::GetResultadoAR},
            {"blResumoTotalRendimentos", QStringLiteral("TOTAL"), &Completa::GetRendimentosTributaveis},
        });
    montador.Espaco();
    montador.Secao(QStringLiteral("DEDUÇÕES"));
    tabela_.Montar(
        montador,
        std::vector<Linha>{
            {"blResumoDeduPrevOficial", QStringLiteral("Contribuição à previdência oficial"),
             &Completa::GetPrevidenciaOficial},
            {"blResumoDeduPrevPrivada", QStringLiteral("Contribuição à previdência privada e FAPI"),
             &Completa::GetPrevidenciaPrivadaFAPI},
            {"blResumoDeduDependentes", QStringLiteral("Dependentes"), &Completa::GetDeducaoDependentes},
            {"blResumoDeduInstrucao", QStringLiteral("Despesas com instrução"),
             &Completa::GetDespesasInstrucao},
            {"blResumoDeduMedicas", QStringLiteral("Despesas Médicas"), &Completa::GetDespesasMedicas},
            {"blResumoDeduPensao", QStringLiteral("Pensão alimentícia judicial"),
             &Completa::GetPensaoAlimenticia},
            {"blResumnoDeduLivroCaixa", QStringLiteral("Livro Caixa"), &Completa::GetLivroCaixa},
            {"blREsumoTotalDeducoes", QStringLiteral("TOTAL"), &Completa::GetTotalDeducoes},
        });
    grade->setRowStretch(montador.Linhas(), 1);
}

void TfmResumoCompleta::Carregar(IdDeclaracao& declaracao)
{
    SetModificado(false);
    id_ = declaracao;
    Completa resumo(&*id_);
    FachadaExigida(*this).CalcularResumoCompleta(resumo);
    tabela_.Escrever(resumo, EscreverLinha);
}

// ---------------------------------------------------------------------------------------------

TfmResumoOutras::TfmResumoOutras() : TFrameGenerico(QStringLiteral("Outras informações"))
{
    setProperty("helpContext", ContextoAjuda);
    QGridLayout* grade = NovaGrade(this);
    TMontadorResumo montador(this, grade);
    montador.Secao(QStringLiteral("EVOLUÇÃO PATRIMONIAL"));
    tabela_.Montar(
        montador,
        std::vector<Linha>{
            {"blResumoBensAnterior", QString(), &Completa::GetBensAnoAnterior, "lResumoBensAnterior"},
            {"blResumoBensAtual", QString(), &Completa::GetBensAnoAtual, "lResumoBensAtual"},
            {"blResumoDividasAnterior", QString(), &Completa::GetDividasAnoAnterior,
             "lResumoDividasAnterior"},
            {"blResumoDividasAtual", QString(), &Completa::GetDividasAnoAtual, "lResumoDividasAtual"},
        });
    montador.Espaco();
    montador.Secao(QStringLiteral("OUTRAS INFORMAÇÕES"));
    tabela_.Montar(montador, std::vector<Linha>{
                                 {"blResumoConjuge", QStringLiteral("Informações do cônjuge"),
                                  &Completa::GetTotalConjuge, "lResumoConjuge"},
                             });
    lResumoConjuge_ = montador.UltimaLegenda();
    blResumoConjuge_ = lResumoConjuge_->buddy();
    lResumoConjuge_->hide();
    blResumoConjuge_->hide();
    tabela_.Montar(
        montador,
        std::vector<Linha>{
            {"blResumoIsentos", QStringLiteral("Rendimentos isentos e não-tributáveis"),
             &Completa::GetRendimentosIsentos},
            {"blResumoExclusiva", QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
             &Completa::GetRendimentosTributacaoExclusiva},
            {"blResumoImpostoGanhos", QStringLiteral("Imposto Pago sobre Ganhos de Capital"),
             &Completa::GetImpostoGanhoCapital},
            {"blResumoImpostoMoeda",
             QStringLiteral("Imposto Pago  Moeda Estrangeira - bens, dir. e aplic. fin. "),
             &Completa::GetImpostoPagoMoedaEstrangeira},
            {"blResumoImpostoRendaVariavel", QStringLiteral("Imposto pago sobre renda variável"),
             &Completa::GetImpostoRendaVariavel},
            {"blResumoImpostoRendaRetidoConformeDados",
             QStringLiteral("Total do imposto retido na fonte  (Lei nº 11.033/2004), conforme \n"
                            "dados informados pelo contribuinte"),
             &Completa::GetTotalIRFonteLei11033},
        });
    grade->setRowStretch(montador.Linhas(), 1);
    lResumoBensAnterior_ = findChild<QLabel*>(QStringLiteral("lResumoBensAnterior"));
    lResumoBensAtual_ = findChild<QLabel*>(QStringLiteral("lResumoBensAtual"));
    lResumoDividasAnterior_ = findChild<QLabel*>(QStringLiteral("lResumoDividasAnterior"));
    lResumoDividasAtual_ = findChild<QLabel*>(QStringLiteral("lResumoDividasAtual"));
}

void TfmResumoOutras::Carregar(IdDeclaracao& declaracao)
{
    SetModificado(false);
    id_ = declaracao;
    lResumoBensAnterior_->setText(QStringLiteral("Bens e Direitos em 31/12/2004"));
    lResumoBensAtual_->setText(QStringLiteral("Bens e Direitos em 31/12/2005"));
    lResumoDividasAnterior_->setText(QStringLiteral("Dívidas e Ônus Reais em 31/12/2004"));
    lResumoDividasAtual_->setText(QStringLiteral("Dívidas e Ônus Reais em 31/12/2005"));
    Completa resumo(&*id_);
    FachadaExigida(*this).CalcularResumoCompleta(resumo);
    tabela_.Escrever(resumo, EscreverLinha);
    lResumoConjuge_->show();
    blResumoConjuge_->show();
}
