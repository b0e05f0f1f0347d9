#include "ui/fichas/ficha_receitas_despesas_ar.h"

#include <QPushButton>
#include <cmath>

#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/pendencia.h"
#include "model/receitas_despesas_ar.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/entrega/oferta_importacao.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/principal/janela_principal.h"
#include "ui/widgets/alvo_calculadora.h"
#include "ui/widgets/grade_ar.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/texto_valor.h"

namespace
{

constexpr int kColunaReceitas = 1;
constexpr int kColunaDespesas = 2;
constexpr int kPrimeiroMes = 1;
constexpr int kUltimoMes = 12;
constexpr int kLarguraInicialReceitas = 505;
constexpr int kAlturaInicialReceitas = 323;
constexpr int kLinhaDeGradeReceitas = 1;

std::shared_ptr<IFachadaVesk> FachadaDe(const TFrameGenerico& ficha)
{
    return ficha.Fachada() ? ficha.Fachada() : FabricaVesk::ObterFachada();
}

} // namespace

ResultadoImportacao OferecerImportacaoRural(const IdDeclaracao& id, bool exterior)
{
    OpcoesImportacao opcoes;
    opcoes.origem = exterior ? 1 : 0;
    return OferecerImportacao(TipoImportacao::AtividadeRural, id, opcoes);
}

TfmReceitasDespesasAR::TfmReceitasDespesasAR()
    : TFrameGenerico(kTitulo),
      sgARRecDesp_(new TGradeAR(
          QStringLiteral("sgARRecDesp"), 3, 14,
          QRect(QPoint(kColunaReceitas, kPrimeiroMes), QPoint(kColunaDespesas, kUltimoMes)), this)),
      button1_(new QPushButton(QStringLiteral("&Importar"), this))
{
    setProperty("helpContext", ContextoAjuda);
    sgARRecDesp_->move(8, 8);
    QFont cabecalho(QStringLiteral("Liberation Sans"), 9);
    cabecalho.setBold(true);
    sgARRecDesp_->SetFonteCabecalho(cabecalho);
    button1_->setObjectName(QStringLiteral("Button1"));
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });

    TGradeAR* grade = sgARRecDesp_;
    grade->OnEstilo = [grade](int linha, int coluna, bool atual) {
        return TGUITools::EstiloCelula(atual && grade->Selecionavel(linha, coluna) ? CelulaSelecionada
                                                                                   : CelulaNormal,
                                       coluna, linha, 2, true);
    };
    // A month's value is always shown as an amount, whatever is being typed into it.
    grade->OnTextoPintado = [grade](int linha, int coluna) {
        const QString texto = grade->Texto(linha, coluna);
        if (!grade->Selecionavel(linha, coluna))
            return texto;
        return Formatador::FormatarValor(TGradeAR::ValorDoTexto(texto));
    };
    grade->OnGuardar = [this](int linha, int) {
        GuardarLinha(linha);
        return true;
    };
    grade->OnRecalcular = [this] { Totalizar(); };
    grade->OnCelulaSelecionada = [this] { AtualizarPendenciasDaJanela(); };
    grade->OnClique = [this](int, int) {
        GuardarTodas();
        Totalizar();
        return true;
    };
    grade->OnSairDaGrade = [this] { GuardarTodas(); };
    connect(grade->Editor(), &QLineEdit::textEdited, this, [this] { Totalizar(); });

    auto* alvo = new TAlvoGradeCalculadora(grade, 1, 1);
    alvo->OnSobre = [grade](int linha, int coluna) { return grade->Selecionavel(linha, coluna); };
    // A value dropped is the month's as a typed one is once its cell is left: stored, so that
    // the ficha left at once writes it.
    alvo->OnSoltar = [this, grade](int linha, int coluna) {
        Totalizar();
        grade->Reformatar(linha, coluna);
        GuardarLinha(linha);
    };
    Dimensionar();
}

// The grid's size: rows of a seventeenth of the starting height, a heading three rows high,
// the month column a fifth of the width and each value column twice that.
void TfmReceitasDespesasAR::Dimensionar()
{
    TGradeAR* grade = sgARRecDesp_;
    const int linhaPadrao =
        static_cast<int>(std::lround(kAlturaInicialReceitas / double(grade->rowCount() + 3)));
    const int coluna0 = kLarguraInicialReceitas / 5;
    grade->setColumnWidth(0, coluna0);
    grade->setColumnWidth(1, 2 * coluna0);
    grade->setColumnWidth(2, 2 * coluna0);
    for (int linha = 1; linha < grade->rowCount(); ++linha)
        grade->setRowHeight(linha, linhaPadrao);
    grade->setRowHeight(0, 3 * linhaPadrao);
    const int largura = coluna0 * 5 + 10 * kLinhaDeGradeReceitas;
    const int altura = 3 * linhaPadrao + 13 * linhaPadrao + (grade->rowCount() + 4) * kLinhaDeGradeReceitas;
    grade->setFixedSize(largura, altura);
    // Under the grid, not beside it: beside it the ficha would be wider than the panel of an
    // 800 x 600 window and the button would have to be scrolled to.
    button1_->setGeometry(grade->x(), grade->y() + altura + 8, 90, 25);
    setMinimumSize(grade->x() + largura + 8, button1_->geometry().bottom() + 8);
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmReceitasDespesasAR::Carregar(IdDeclaracao& declaracao)
{
    id_ = declaracao;
    SetTitulo(kTitulo);
    const std::shared_ptr<IFachadaVesk> fachada = FachadaDe(*this);
    // The rows an import may change are not held while its screens show.
    meses_.reset();
    TGradeAR* grade = sgARRecDesp_;
    grade->SetTexto(0, 0, QStringLiteral("Mês"));
    grade->SetTexto(0, 1, QStringLiteral("Receita bruta mensal"));
    grade->SetTexto(0, 2, QStringLiteral("Despesas de custeio/investimento"));
    TGUITools::PreencherMeses(*grade, 0, kPrimeiroMes);
    grade->SetTexto(LinhaTotal, 0, QStringLiteral("Total"));
    Dimensionar();
    // What the import brings in is shown; an import undone leaves the window to open the
    // declaration again.
    if (!fachada->ExisteReceitasDespesasAR(Id()) &&
        OferecerImportacaoRural(Id(), false) == ResultadoImportacao::Desfeita && PedirReabertura())
        return;
    meses_ = fachada->RecuperarReceitasDespesasAR(Id());
    Preencher();
    SetControleFoco(grade);
}

void TfmReceitasDespesasAR::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    Carregar(declaracao);
    const QString campo = pendencia.GetCampo();
    if (campo == QStringLiteral("Mês"))
        throw std::runtime_error(
            (QStringLiteral("Mês inválido. Dados podem estar corrompidos em ") + GetTitulo()).toStdString());
    int coluna = 0;
    if (campo == QStringLiteral("Receitas"))
        coluna = kColunaReceitas;
    else if (campo == QStringLiteral("Despesas"))
        coluna = kColunaDespesas;
    else
        CampoPendenteNaoTratado();
    sgARRecDesp_->IrPara(pendencia.GetItem(), coluna);
}

void TfmReceitasDespesasAR::Preencher()
{
    for (int mes = kPrimeiroMes; mes <= kUltimoMes; ++mes)
        MostrarMes(mes);
    Totalizar();
}

void TfmReceitasDespesasAR::MostrarMes(int mes)
{
    TGradeAR* grade = sgARRecDesp_;
    const ReceitaDespesaAR* linha = meses_ ? meses_->ObterPorMes(mes) : nullptr;
    grade->SetTexto(mes, kColunaReceitas,
                    Formatador::FormatarNumero(linha ? linha->GetReceitaBrutaMensal() : 0.0, 2, true));
    grade->SetTexto(
        mes, kColunaDespesas,
        Formatador::FormatarNumero(linha ? linha->GetDespesaCusteioInvestimento() : 0.0, 2, true));
}

// The sums of the cells' texts, also of what is not stored yet.
void TfmReceitasDespesasAR::Totalizar()
{
    TGradeAR* grade = sgARRecDesp_;
    for (int coluna : {kColunaReceitas, kColunaDespesas}) {
        long double soma = 0;
        for (int mes = kPrimeiroMes; mes <= kUltimoMes; ++mes)
            soma += TGradeAR::ValorDoTexto(grade->Texto(mes, coluna));
        grade->SetTexto(LinhaTotal, coluna, Formatador::FormatarNumero(static_cast<double>(soma), 2, true));
    }
}

// ---------------------------------------------------------------------------------------
// Storing

void TfmReceitasDespesasAR::GuardarLinha(int mes)
{
    if (!id_ || !meses_ || mes < kPrimeiroMes || mes > kUltimoMes)
        return;
    ReceitaDespesaAR* linha = meses_->ObterPorMes(mes);
    if (!linha)
        return;
    const QString textoReceitas = sgARRecDesp_->Texto(mes, kColunaReceitas);
    const QString textoDespesas = sgARRecDesp_->Texto(mes, kColunaDespesas);
    const double receitas = TGradeAR::ValorDoTexto(textoReceitas);
    const double despesas = TGradeAR::ValorDoTexto(textoDespesas);
    try {
        if (!TGradeAR::Legivel(textoReceitas) || !TGradeAR::Legivel(textoDespesas))
            throw EErroVesk(TextoValor::kValorInvalido);
        ReceitaDespesaAR::ValidarMes(mes);
        ReceitaDespesaAR::ValidarValor(receitas);
        ReceitaDespesaAR::ValidarValor(despesas);
    } catch (const Evesk& e) {
        TMsgFicha::Erro(e.Mensagem());
        // The month shows again what it holds: a refused amount left on screen would pass for
        // a stored one.
        MostrarMes(mes);
        Totalizar();
        return;
    }
    if (linha->GetMes() == mes && linha->GetReceitaBrutaMensal() == receitas &&
        linha->GetDespesaCusteioInvestimento() == despesas)
        return;
    linha->SetMes(mes);
    linha->SetReceitaBrutaMensal(receitas);
    linha->SetDespesaCusteioInvestimento(despesas);
    SetModificado(true);
}

void TfmReceitasDespesasAR::GuardarTodas()
{
    for (int mes = kPrimeiroMes; mes <= kUltimoMes; ++mes)
        GuardarLinha(mes);
}

void TfmReceitasDespesasAR::Gravar()
{
    if (id_)
        FachadaDe(*this)->SalvarReceitasDespesasAR(Id());
}

void TfmReceitasDespesasAR::Button1Click()
{
    if (!id_)
        return;
    GuardarTodas();
    // The rows the import changes are not held while its screens show.
    meses_.reset();
    if (OferecerImportacaoRural(Id(), false) == ResultadoImportacao::Desfeita && PedirReabertura())
        return;
    meses_ = FachadaDe(*this)->RecuperarReceitasDespesasAR(Id());
    Preencher();
}
