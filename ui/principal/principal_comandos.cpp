// The main window's commands (new, open, delete, close with its checks, help, options) and
// the keys the window sees before its controls.

#include "ui/principal/principal.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/cursor_espera.h"
#include "ui/dialogos/abrir_declaracao.h"
#include "ui/dialogos/conversao.h"
#include "ui/dialogos/excluir_declaracao.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/fichas/base/frame_generico.h"

namespace
{

constexpr int kTopicoAjudaPadrao = 501;

// A grid's cell editor belongs to its grid: Enter there is the grid's own key.
bool DentroDeGrade(const QWidget* alvo)
{
    for (const QWidget* w = alvo; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QTableView*>(w))
            return true;
    return false;
}

} // namespace

void TFMPrincipal::miMostrarTreeViewClick(bool peloBotao)
{
    QAction* item = Acao("miMostrarTreeView");
    QToolButton* botao = Botao("tbTreeView");
    const bool mostrada = peloBotao ? item->isChecked() : botao->isChecked();
    if (mostrada && TMsgErro::ConfirmarOkCancelar(kEsconderArvore) != TResultadoModal::Ok) {
        botao->setChecked(true);
        item->setChecked(true);
        return;
    }
    MostrarRelacaoFichas(mostrada ? -1 : 0);
}

void TFMPrincipal::miMostrarAnimacaoAberturaClick()
{
    QAction* item = Acao("miMostrarAnimacaoAbertura");
    // The item already shows its new tick: that is the preference asked for.
    ini_->SetMostraAnimacaoAbertura(item->isChecked());
    item->setChecked(ini_->GetMostraAnimacaoAbertura());
}

// ---------------------------------------------------------------------------------------------
// Commands

bool TFMPrincipal::FecharParaContinuar(const QString& proposito)
{
    if (!declaracaoAtual_)
        return true;
    if (!FichaPodeSerDeixada())
        return false;
    if (TMsgErro::Confirmar(kPerguntaFechar, {proposito}) != TResultadoModal::Sim)
        return false;
    return FecharDeclaracaoPara(proposito);
}

bool TFMPrincipal::FecharOuVoltarAoCampo()
{
    try {
        SetDeclaracao(nullptr);
    } catch (const ECampoRecusado&) {
        // The field told what it refused and has the keyboard back, its text as typed: the user
        // corrects it there, and asks again.
        return false;
    }
    return true;
}

bool TFMPrincipal::FecharDeclaracaoPara(const QString& proposito)
{
    try {
        if (!FecharOuVoltarAoCampo())
            return false;
    } catch (...) {
        // The user hears why the declaration could not be saved, then that what he asked for was
        // not done: it would meet the same disk, and he may want to look first.
        TratarFalhaForaDeEvento(std::current_exception());
        TMsgErro::MostrarAviso(kNaoProsseguiu, {proposito.left(1).toLower() + proposito.mid(1)});
        return false;
    }
    return true;
}

void TFMPrincipal::tbtNovaClick()
{
    if (!FecharParaContinuar(QStringLiteral("criar uma nova declaração")))
        return;
    SetDeclaracao(TfmNovaDeclaracao::Executar(this));
    FormActivate();
}

void TFMPrincipal::tbtAbrirClick()
{
    if (!FecharParaContinuar(QStringLiteral("abrir uma declaração")))
        return;
    SetDeclaracao(TfmAbrirDeclaracao::Executar(this));
    confirmarImpostoAoFechar_ = true;
    confirmarDeducoesAoFechar_ = true;
}

void TFMPrincipal::miExcluirClick()
{
    if (!FecharParaContinuar(QStringLiteral("excluir uma declaração")))
        return;
    TfrExcluir::Mostrar(this);
    DescartarPendenciasSemDeclaracao();
    FormActivate();
}

// The shown ficha saves itself as the declaration closes, so nothing typed is lost; the
// declaration comes back in its new model (or unchanged, when the user cancelled).
void TFMPrincipal::miConverterClick()
{
    if (!declaracaoAtual_ || !FichaPodeSerDeixada() || !Conversao::PodeConverter(declaracaoAtual_))
        return;
    ConverterDeclaracaoAberta();
}

void TFMPrincipal::AgendarConversao()
{
    const std::weak_ptr<IdDeclaracao> agendada = declaracaoAtual_;
    QTimer::singleShot(0, this, [this, agendada] {
        const auto declaracao = agendada.lock();
        if (declaracao && declaracao == declaracaoAtual_)
            ConverterDeclaracaoAberta();
    });
}

void TFMPrincipal::AgendarReabertura()
{
    const std::weak_ptr<IdDeclaracao> agendada = declaracaoAtual_;
    QTimer::singleShot(0, this, [this, agendada] {
        const auto declaracao = agendada.lock();
        if (declaracao && declaracao == declaracaoAtual_)
            ReabrirDeclaracao();
    });
}

void TFMPrincipal::ConverterDeclaracaoAberta()
{
    if (!declaracaoAtual_)
        return;
    TCursorEspera espera;
    const auto declaracao = declaracaoAtual_;
    if (!FecharOuVoltarAoCampo())
        return;
    try {
        Conversao::Converter(declaracao);
    } catch (...) {
        // Whatever was stored before the failure stays stored: the user gets the declaration
        // back to see it, and the failure is told by the program's handler.
        try {
            SetDeclaracao(declaracao);
        } catch (const std::exception& e) {
            TClasseStr::GravarLog(QStringLiteral("Declaração não reaberta após a conversão: ") +
                                  QString::fromLocal8Bit(e.what()));
        }
        throw;
    }
    SetDeclaracao(declaracao);
}

void TFMPrincipal::tbtFecharClick()
{
    if (declaracaoAtual_ && !FichaPodeSerDeixada())
        return;
    if (!declaracaoAtual_ || (!confirmarImpostoAoFechar_ && !confirmarDeducoesAoFechar_)) {
        FecharOuVoltarAoCampo();
        return;
    }
    bool primeira = true;
    bool segunda = true;
    if (confirmarImpostoAoFechar_)
        primeira = ConfirmarValorImposto();
    if (confirmarDeducoesAoFechar_ && declaracaoAtual_->GetCompleta())
        segunda = ConfirmarDeducoes();
    if (primeira && segunda)
        FecharOuVoltarAoCampo();
}

// A very large tax due or refund is asked once: a typing slip there costs the taxpayer dearly.
bool TFMPrincipal::ConfirmarValorImposto()
{
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(declaracaoAtual_);
    if (!declaracao)
        return true;
    const double saldo = declaracao->CalcularSaldoImposto();
    TResultadoModal resposta = TResultadoModal::Sim;
    if (saldo >= kValorConfirmacao) {
        resposta = TMsgErro::Confirmar(kImpostoAPagar, {saldo});
        confirmarImpostoAoFechar_ = false;
    } else if (saldo <= -kValorConfirmacao) {
        resposta = TMsgErro::Confirmar(kImpostoARestituir, {-saldo});
        confirmarImpostoAoFechar_ = false;
    }
    if (resposta == TResultadoModal::Sim)
        return true;
    IrParaFicha(declaracaoAtual_->GetCompleta() ? QStringLiteral("Cálculo do Imposto")
                                                : QStringLiteral("Resumo da Declaração"));
    return false;
}

bool TFMPrincipal::ConfirmarDeducoes()
{
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(declaracaoAtual_);
    if (!declaracao)
        return true;
    if (TfmPendencia::VerificarPendencias(declaracaoAtual_) == ComErros ||
        declaracao->ObterSaldoRendimentosDeducoes() >= 0)
        return true;
    TMsgErro::MostrarDialogo(TMsgErro::FmtMsgErr(kDeducoesAcimaRendimentos), QStringLiteral("Aviso"),
                             TTipoDialogo::Informacao, BotaoOk);
    confirmarDeducoesAoFechar_ = false;
    IrParaFicha(QStringLiteral("Pagamentos e Doações Efetuados"));
    return false;
}

void TFMPrincipal::IrParaFicha(const QString& legenda)
{
    QTreeWidgetItem* no = LocalizarNoFicha(legenda);
    if (no && FichaDoNo(no)) {
        Selecionar(no);
        TreeViewChange(no);
    }
    Enganchar();
}

int TFMPrincipal::TopicoAjuda(const QWidget* controle)
{
    for (const QWidget* w = controle; w; w = w->parentWidget()) {
        const int contexto = w->property("helpContext").toInt();
        if (contexto != 0)
            return contexto;
    }
    return kTopicoAjudaPadrao;
}

void TFMPrincipal::tbtHelpClick()
{
    ultimoTopicoAjuda_ = TopicoAjuda(QApplication::focusWidget());
    TClasseStr::GravarLog(QStringLiteral("Ajuda: tópico ") + QString::number(ultimoTopicoAjuda_));
}

// ---------------------------------------------------------------------------------------------
// Keys: the window sees them before its controls

bool TFMPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == splitterPrincipal_ && evento->type() == QEvent::Resize) {
        AplicarLarguraArvore();
        AlargarArvoreAteLegendas();
    }
    if (objeto == tvTreeView_ && evento->type() == QEvent::FocusIn) {
        const QTreeWidgetItem* no = NoAtual();
        TClasseStr::GravarLog(QStringLiteral("OnEnter do tree-view - Item selecionado: ") +
                              (no ? no->text(0) : QString()));
    }
    if (evento->type() == QEvent::ShortcutOverride &&
        AtalhoDoMenuNoCampo(objeto, *static_cast<QKeyEvent*>(evento))) {
        evento->ignore();
        return true;
    }
    const bool pressionada = evento->type() == QEvent::KeyPress;
    if (!pressionada && evento->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(objeto, evento);
    auto* alvo = qobject_cast<QWidget*>(objeto);
    // A key travels up the parents of its control; it is seen once, where it was aimed.
    QWidget* foco = QApplication::focusWidget();
    if (!alvo || alvo->window() != this || alvo != (foco ? foco : this))
        return QMainWindow::eventFilter(objeto, evento);
    bool consumida = false;
    TratarTecla(alvo, static_cast<QKeyEvent*>(evento), pressionada, consumida);
    return consumida || QMainWindow::eventFilter(objeto, evento);
}

// A text field claims some of the menu's keys for itself (Ctrl+A would select its text, and the
// fichas are nearly always shown with a field focused): in this window the menu's command wins,
// as the key beside its caption promises. A dialog over the window keeps its own keys.
bool TFMPrincipal::AtalhoDoMenuNoCampo(const QObject* alvo, const QKeyEvent& tecla) const
{
    const auto* campo = qobject_cast<const QWidget*>(alvo);
    if (!campo || campo->window() != this || campo != QApplication::focusWidget())
        return false;
    const QKeySequence sequencia(tecla.keyCombination());
    const auto acoes = menuBar()->findChildren<QAction*>();
    return std::any_of(acoes.begin(), acoes.end(), [&sequencia](const QAction* acao) {
        return acao->isEnabled() && acao->isVisible() && acao->shortcut() == sequencia;
    });
}

void TFMPrincipal::TratarTecla(QWidget* alvo, QKeyEvent* tecla, bool pressionada, bool& consumida)
{
    if (!pressionada)
        return;
    const int codigo = tecla->key();
    // The keypad's Enter carries the keypad modifier; it is the same Enter to the user.
    if ((codigo == Qt::Key_Return || codigo == Qt::Key_Enter) && !DentroDeGrade(alvo) &&
        (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        focusNextChild();
        consumida = true;
        return;
    }
    TFrameGenerico* ficha = declaracaoAtual_ ? FichaDoNo(NoAtual()) : nullptr;
    if (!ficha)
        return;
    if (codigo == Qt::Key_Tab || codigo == Qt::Key_Backtab) {
        QPointer<TFrameGenerico> depois(ficha);
        QTimer::singleShot(0, this, [depois] {
            if (depois)
                depois->TratarTab();
        });
        return;
    }
    if (!(tecla->modifiers() & Qt::ControlModifier))
        return;
    switch (codigo) {
    case Qt::Key_Delete:
        ficha->ExcluirLinha();
        break;
    case Qt::Key_Home:
        ficha->IrParaInicio();
        break;
    case Qt::Key_End:
        ficha->IrParaFim();
        break;
    case Qt::Key_Up:
        ficha->IrParaPrimeiraLinha();
        break;
    case Qt::Key_Down:
        ficha->IrParaUltimaLinha();
        break;
    default:
        break;
    }
}
