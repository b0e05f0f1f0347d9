#include "ui/fichas/base/vigia_digitacao.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <utility>

#include "ui/widgets/bevel_label.h"
#include "ui/widgets/editor_celula.h"

namespace
{

// The start of an act of the user, whatever window it reaches: the popup of a pick list and the
// dialog a button opens are his as much as the ficha's fields. A menu's shortcut reaches the
// focused field only as its override.
bool InicioDeAto(const QEvent& evento)
{
    switch (evento.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Every cell of a grid the user types into, in order.
QString CelulasDaGrade(const QAbstractItemView& grade)
{
    QString celulas;
    const QAbstractItemModel* modelo = grade.model();
    if (!modelo)
        return celulas;
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
            celulas += modelo->index(linha, coluna).data().toString() + QChar(0x1f);
        celulas += QChar(0x1e);
    }
    return celulas;
}

const QAbstractItemView* GradeDoEditor(const TEditorCelula& editor)
{
    for (const QWidget* acima = editor.parentWidget(); acima; acima = acima->parentWidget()) {
        if (const auto* grade = qobject_cast<const QAbstractItemView*>(acima))
            return grade;
    }
    return nullptr;
}

// What one control holds for the user to change, when it holds any. A grid's
// cell editor only shows the cell it stands over and takes another's text as the current cell
// moves: the grid's cells stand for it. A bevel label shows a code chosen in a dialog.
void LerControle(const QWidget& controle, TVigiaDigitacao::Valores& valores)
{
    if (const auto* editor = dynamic_cast<const TEditorCelula*>(&controle)) {
        if (const QAbstractItemView* grade = GradeDoEditor(*editor))
            valores[grade] = CelulasDaGrade(*grade);
    } else if (const auto* linha = qobject_cast<const QLineEdit*>(&controle)) {
        valores[&controle] = linha->text();
    } else if (const auto* botao = qobject_cast<const QAbstractButton*>(&controle)) {
        if (botao->isCheckable())
            valores[&controle] = botao->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&controle)) {
        valores[&controle] = memo->toPlainText();
    } else if (const auto* texto = qobject_cast<const QTextEdit*>(&controle)) {
        valores[&controle] = texto->toPlainText();
    } else if (const auto* lista = qobject_cast<const QComboBox*>(&controle)) {
        valores[&controle] = lista->currentText();
    } else if (const auto* numero = qobject_cast<const QAbstractSpinBox*>(&controle)) {
        valores[&controle] = numero->text();
    } else if (const auto* rotulo = dynamic_cast<const TBevelLabel*>(&controle)) {
        valores[&controle] = rotulo->BLabel()->text();
    }
}

// A control that came or went between two readings (a grid's editor, a list's new line) changed
// nothing by itself: only the controls read both times are compared.
bool Mudou(const TVigiaDigitacao::Valores& antes, const TVigiaDigitacao::Valores& agora)
{
    for (const auto& [controle, valor] : agora) {
        const auto lido = antes.find(controle);
        if (lido != antes.end() && lido->second != valor)
            return true;
    }
    return false;
}

} // namespace

TVigiaDigitacao::TVigiaDigitacao(QWidget& ficha, std::function<void(const Leitura&)> conferido)
    : ficha_(ficha), conferido_(std::move(conferido)), base_(Ler(ficha)), valores_(base_)
{
    qApp->installEventFilter(this);
}

TVigiaDigitacao::~TVigiaDigitacao() = default;

// Only the controls of the ficha's own window: a pick list's popup and a dialog are windows of
// their own, whose choice lands in a control of the ficha.
TVigiaDigitacao::Valores TVigiaDigitacao::Ler(const QWidget& ficha)
{
    Valores valores;
    const QWidget* janela = ficha.window();
    for (const QWidget* controle : ficha.findChildren<QWidget*>()) {
        if (controle->window() == janela)
            LerControle(*controle, valores);
    }
    return valores;
}

void TVigiaDigitacao::Conferir()
{
    Valores agora = Ler(ficha_);
    const bool atoMudou = Mudou(valores_, agora);
    AcompanharControles(agora);
    valores_ = std::move(agora);
    conferido_({atoMudou, digitadoNoQueSumiu_ || valores_ != base_});
}

void TVigiaDigitacao::AcompanharControles(const Valores& agora)
{
    for (auto base = base_.begin(); base != base_.end();) {
        if (agora.contains(base->first)) {
            ++base;
            continue;
        }
        const auto lido = valores_.find(base->first);
        if (lido != valores_.end() && lido->second != base->second)
            digitadoNoQueSumiu_ = true;
        base = base_.erase(base);
    }
    for (const auto& [controle, valor] : agora)
        base_.try_emplace(controle, valor);
}

void TVigiaDigitacao::TomarComoBase()
{
    base_ = Ler(ficha_);
    valores_ = base_;
    digitadoNoQueSumiu_ = false;
}

bool TVigiaDigitacao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto->isWidgetType() && InicioDeAto(*evento))
        Conferir();
    return QObject::eventFilter(objeto, evento);
}
