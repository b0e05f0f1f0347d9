#include "ui/fichas/ficha_rebanho_ar.h"

#include <cmath>

#include "model/atividade_rural.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "model/rebanho_ar.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/principal/janela_principal.h"
#include "ui/widgets/alvo_calculadora.h"
#include "ui/widgets/grade_ar.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/texto_valor.h"

namespace
{

constexpr int kPrimeiraColuna = 2;
constexpr int kUltimaColuna = 6;
constexpr int kLarguraInicial = 615;
constexpr int kAlturaInicial = 170;
constexpr int kLinhaDeGrade = 1;

const char16_t* const kCabecalhos[] = {u"Cod",
                                       u"Espécie",
                                       u"Estoque inicial",
                                       u"Aquisições no ano",
                                       u"Nascidos no ano",
                                       u"Consumo e perdas",
                                       u"Vendas no ano",
                                       u"Estoque final"};
const char16_t* const kEspecies[] = {u"Bovinos e bufalinos", u"Suínos", u"Caprinos e ovinos",
                                     u"Asininos, equinos e muares", u"Outros"};

// The movement of a row in a value column, its check and its setter.
double Movimento(const RebanhoAR& registro, int coluna)
{
    switch (coluna) {
    case 2:
        return registro.GetEstoqueInicial();
    case 3:
        return registro.GetAquisicoes();
    case 4:
        return registro.GetNascidos();
    case 5:
        return registro.GetConsumosPerdas();
    default:
        return registro.GetVendas();
    }
}

void ValidarEGuardar(RebanhoAR& registro, int coluna, double valor)
{
    switch (coluna) {
    case 2:
        registro.ValidarEstoqueInicial(valor);
        registro.SetEstoqueInicial(valor);
        break;
    case 3:
        registro.ValidarAquisicoes(valor);
        registro.SetAquisicoes(valor);
        break;
    case 4:
        registro.ValidarNascidos(valor);
        registro.SetNascidos(valor);
        break;
    case 5:
        registro.ValidarConsumosPerdas(valor);
        registro.SetConsumosPerdas(valor);
        break;
    default:
        registro.ValidarVendas(valor);
        registro.SetVendas(valor);
        break;
    }
}

const QString kZero = QStringLiteral("0,00");

} // namespace

TfmRebanhoAR::TfmRebanhoAR()
    : TFrameGenerico(kTituloRural + QStringLiteral(" - ") + PaisBrasil),
      sgARRebanho_(new TGradeAR(QStringLiteral("sgARRebanho"), 8, 6,
                                QRect(QPoint(kPrimeiraColuna, 1), QPoint(kUltimaColuna, QuantidadeEspecies)),
                                this))
{
    setProperty("helpContext", ContextoAjuda);
    TGradeAR* grade = sgARRebanho_;
    grade->move(8, 8);
    // Left and Right move inside the cell being typed.
    grade->SetSetasEntreCelulas(false);
    grade->SetDigitosInteiros(TamanhoQuantidadeRebanho - DecimaisQuantidadeRebanho);
    for (int coluna = 0; coluna < grade->columnCount(); ++coluna)
        grade->SetTexto(0, coluna, QString::fromUtf16(kCabecalhos[coluna]));
    for (int especie = 1; especie <= QuantidadeEspecies; ++especie) {
        grade->SetTexto(especie, 0, QString::number(especie));
        grade->SetTexto(especie, 1, QString::fromUtf16(kEspecies[especie - 1]));
    }
    grade->OnEstilo = [grade](int linha, int coluna, bool atual) {
        if (linha == 0)
            return TEstiloCelula{CelulaTitulo, FormatoCentralizado, true, 2};
        if (coluna == 0)
            return TEstiloCelula{CelulaFixa, FormatoCentralizado, false, 1};
        // A species' name wraps rather than be cut.
        if (coluna == 1)
            return TEstiloCelula{CelulaFixa, FormatoEsquerda, false, 2};
        if (coluna == ColunaFinal)
            return TEstiloCelula{CelulaFixa, FormatoDireita, false, 1};
        return TEstiloCelula{atual && grade->Selecionavel(linha, coluna) ? CelulaSelecionada : CelulaNormal,
                             FormatoDireita, false, 1};
    };
    grade->OnGuardar = [this](int linha, int coluna) { return GuardarAoMover(linha, coluna, true); };
    grade->OnClique = [this, grade](int, int) {
        return GuardarAoMover(grade->currentRow(), grade->currentColumn(), false);
    };
    grade->OnRecalcular = [this] { CalcularFinais(); };
    grade->OnCelulaSelecionada = [this] { AtualizarPendenciasDaJanela(); };
    grade->OnSairDaGrade = [this] { GuardarTodas(); };
    grade->OnRedimensionada = [this] { AcompanharGrade(); };

    auto* alvo = new TAlvoGradeCalculadora(grade, kPrimeiraColuna, 1);
    alvo->OnSobre = [this, grade](int linha, int coluna) {
        if (!grade->Selecionavel(linha, coluna))
            return false;
        CalcularFinais();
        return true;
    };
    alvo->OnSoltar = [this, grade](int linha, int coluna) {
        CalcularFinais();
        grade->Reformatar(linha, coluna);
        GuardarTodas();
    };
    Dimensionar();
}

// The grid's size: rows of a seventh of the starting height, the heading three rows high, the
// code column 0.45 of a ninth of the width and the species 2.35; from there every column
// widens to its widest value or heading word (an amount is never cut: the largest count takes
// 99.999.999,99) and the rows grow to the lines of a wrapped species or heading. A value
// column holds no least width of its own, so that with the counts of most herds the grid still
// fits the ficha panel of the smallest screen.
void TfmRebanhoAR::Dimensionar()
{
    TGradeAR* grade = sgARRebanho_;
    const int linhaPadrao = static_cast<int>(std::lround(kAlturaInicial / double(grade->rowCount() + 1)));
    const int colunaPadrao = static_cast<int>(std::lround((kLarguraInicial - 10 * kLinhaDeGrade) / 9.0));
    TGradeAR::TMedidasMinimas minimas;
    minimas.larguras = {static_cast<int>(std::lround(0.45 * colunaPadrao)),
                        static_cast<int>(std::lround(2.35 * colunaPadrao))};
    minimas.alturaCabecalho = 3 * linhaPadrao;
    minimas.alturaLinha = linhaPadrao;
    minimas.folga =
        QSize((grade->columnCount() + 3) * kLinhaDeGrade, (grade->rowCount() + 4) * kLinhaDeGrade);
    grade->AjustarAosTextos(minimas);
}

void TfmRebanhoAR::AcompanharGrade()
{
    const QRect grade = sgARRebanho_->geometry();
    setMinimumSize(grade.right() + 1 + 8, grade.bottom() + 1 + 8);
}

bool TfmRebanhoAR::Exterior() const
{
    return grupo_ == PaisExterior;
}

void TfmRebanhoAR::LerGrupo()
{
    QString grupo;
    if (IJanelaPrincipal* janela = JanelaPrincipal())
        grupo = janela->GrupoSelecionado();
    if (grupo == PaisBrasil || grupo == PaisExterior)
        grupo_ = grupo;
    else if (grupo_.isEmpty())
        grupo_ = PaisBrasil;
}

IFachadaVesk& TfmRebanhoAR::FachadaAtual() const
{
    const std::shared_ptr<IFachadaVesk> fachada = Fachada() ? Fachada() : FabricaVesk::ObterFachada();
    // The facade lives for the whole run.
    return *fachada;
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmRebanhoAR::Carregar(IdDeclaracao& declaracao)
{
    id_ = declaracao;
    if (!grupo_.isEmpty())
        ultimoGrupo_ = grupo_;
    LerGrupo();
    // Back in the group left first, to write its herd, when the node chosen is of the other.
    if (rebanho_ && !ultimoGrupo_.isEmpty() && ultimoGrupo_ != grupo_) {
        grupo_ = ultimoGrupo_;
        rebanho_ = FachadaAtual().RecuperarRebanhoAR(Id(), Exterior());
        Gravar();
        LerGrupo();
    }
    SetTitulo(kTituloRural + QStringLiteral(" - ") + grupo_);
    setProperty("helpContext", ContextoAjuda);
    update();
    rebanho_ = FachadaAtual().RecuperarRebanhoAR(Id(), Exterior());
    Dimensionar();
    Preencher();
    SetControleFoco(sgARRebanho_);
}

void TfmRebanhoAR::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    Carregar(declaracao);
    const QString campo = pendencia.GetCampo();
    int coluna = 0;
    if (campo == QStringLiteral("Estoque Inicial"))
        coluna = 2;
    else if (campo == QStringLiteral("Aquisições no Ano"))
        coluna = 3;
    else if (campo == QStringLiteral("Nascidos no Ano"))
        coluna = 4;
    else if (campo == QStringLiteral("Consumo e Perdas"))
        coluna = 5;
    else if (campo == QStringLiteral("Vendas no Ano"))
        coluna = 6;
    else
        CampoPendenteNaoTratado();
    sgARRebanho_->IrPara(pendencia.GetItem(), coluna);
}

void TfmRebanhoAR::Preencher()
{
    TGradeAR* grade = sgARRebanho_;
    for (int especie = 1; especie <= QuantidadeEspecies; ++especie) {
        const RebanhoAR* linha = rebanho_ ? rebanho_->ObterPorCodigo(especie) : nullptr;
        for (int coluna = kPrimeiraColuna; coluna <= kUltimaColuna; ++coluna) {
            const double valor = linha ? Movimento(*linha, coluna) : 0.0;
            grade->SetTexto(especie, coluna, Formatador::FormatarNumero(valor, 2, true));
        }
    }
    CalcularFinais();
}

// Each species' final stock from the texts of its row, also what is not stored yet.
void TfmRebanhoAR::CalcularFinais()
{
    TGradeAR* grade = sgARRebanho_;
    for (int especie = 1; especie <= QuantidadeEspecies; ++especie) {
        const auto valor = [&](int coluna) {
            return static_cast<long double>(TGradeAR::ValorDoTexto(grade->Texto(especie, coluna)));
        };
        const long double final = valor(2) + valor(3) + valor(4) - (valor(5) + valor(6));
        grade->SetTexto(especie, ColunaFinal,
                        Formatador::FormatarNumero(static_cast<double>(final), 2, true));
    }
}

// ---------------------------------------------------------------------------------------
// Storing

void TfmRebanhoAR::GuardarCelula(int linha, int coluna, double valor)
{
    if (!rebanho_ || coluna < kPrimeiraColuna || coluna > kUltimaColuna)
        return;
    RebanhoAR* registro = rebanho_->ObterPorCodigo(linha);
    if (!registro)
        return;
    if (Movimento(*registro, coluna) == valor)
        return;
    ValidarEGuardar(*registro, coluna, valor);
    registro->SetPais(grupo_);
    registro->SetCodigo(linha);
    SetModificado(true);
}

// A refused value puts its cell back at 0,00 and tells why: a key's move in the "Atenção" box,
// a click's in a plain warning. A text that is no amount is told and the cell shows again what
// the species holds.
bool TfmRebanhoAR::GuardarAoMover(int linha, int coluna, bool atencao)
{
    if (!id_ || !sgARRebanho_->Selecionavel(linha, coluna))
        return true;
    if (!TGradeAR::Legivel(sgARRebanho_->Texto(linha, coluna))) {
        const RebanhoAR* registro = rebanho_ ? rebanho_->ObterPorCodigo(linha) : nullptr;
        sgARRebanho_->SetTexto(
            linha, coluna,
            Formatador::FormatarNumero(registro ? Movimento(*registro, coluna) : 0.0, 2, true));
        CalcularFinais();
        TMsgFicha::Erro(TextoValor::kValorInvalido);
        return false;
    }
    try {
        GuardarCelula(linha, coluna, TGradeAR::ValorDoTexto(sgARRebanho_->Texto(linha, coluna)));
        return true;
    } catch (const EErroVesk& e) {
        sgARRebanho_->SetTexto(linha, coluna, kZero);
        CalcularFinais();
        if (atencao)
            TMsgFicha::Atencao(e.Mensagem());
        else
            TMsgFicha::AvisoSimples(e.Mensagem());
        return false;
    }
}

// Leaving the grid stores every cell and writes the herd. A refused cell is told and set back
// to 0,00; the others are still stored and written.
void TfmRebanhoAR::GuardarTodas()
{
    if (!id_ || !rebanho_)
        return;
    for (int especie = 1; especie <= QuantidadeEspecies; ++especie)
        for (int coluna = kPrimeiraColuna; coluna <= kUltimaColuna; ++coluna)
            GuardarAoMover(especie, coluna, true);
    Gravar();
}

void TfmRebanhoAR::Gravar()
{
    if (id_ && rebanho_)
        FachadaAtual().SalvarRebanhoAR(Id(), Exterior());
}

void TfmRebanhoAR::Atualizar()
{
    TFrameGenerico::Atualizar();
    if (!id_ || !rebanho_)
        return;
    // The cell being typed into keeps what the user typed there.
    TGradeAR* grade = sgARRebanho_;
    const int linha = grade->currentRow();
    const int coluna = grade->currentColumn();
    const QString digitado = grade->Texto(linha, coluna);
    rebanho_ = FachadaAtual().RecuperarRebanhoAR(Id(), Exterior());
    Preencher();
    if (grade->Selecionavel(linha, coluna))
        grade->SetTexto(linha, coluna, digitado);
    CalcularFinais();
}
