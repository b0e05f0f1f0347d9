#include "ui/widgets/colagem_valor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <algorithm>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/validador.h"

namespace ColagemValor
{

namespace
{

// Digits with thousands points only between groups of three, one decimal comma.
bool ComPontosDeMilhar(const QString& numero)
{
    static const QRegularExpression forma(QStringLiteral(R"(^(\d*|\d{1,3}(\.\d{3})+)(,\d*)?$)"));
    return forma.match(numero).hasMatch();
}

bool ComPontoDecimal(const QString& numero)
{
    static const QRegularExpression forma(QStringLiteral(R"(^\d*\.\d+$)"));
    return forma.match(numero).hasMatch();
}

} // namespace

QString Recusa(const QString& texto, Regras regras)
{
    QString numero = texto.trimmed();
    if (numero.isEmpty())
        return {};
    const bool negativo = numero.startsWith(QLatin1Char('-'));
    if (negativo)
        numero.remove(0, 1);
    if (regras.pontoSozinhoEhVirgula && !ComPontosDeMilhar(numero) && ComPontoDecimal(numero))
        numero.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!ComPontosDeMilhar(numero) || !numero.contains(QRegularExpression(QStringLiteral("\\d"))))
        return kValorInvalido;
    const QString semPontos = QString(numero).remove(QLatin1Char('.'));
    const QString inteiro = semPontos.section(QLatin1Char(','), 0, 0);
    const QString decimais = semPontos.section(QLatin1Char(','), 1);
    double valor = TClasseStr::ConverterTextoEmValor(semPontos, QLatin1Char(','));
    if (negativo)
        valor = -valor;
    try {
        // The sign alone is refused too ("-0"): the field shows no sign it cannot hold.
        if (negativo && !regras.permiteNegativo)
            Validador::ValidarValorNaoNegativo(std::min(valor, -0.01));
        Validador::ValidarValorMonetario(valor);
        // Zeros in front or behind count too: the field holds no more digits than that.
        if (inteiro.size() > 11)
            Validador::ValidarValorMonetario(1e11);
        if (decimais.size() > 2)
            Validador::ValidarValorMonetario(0.001);
    } catch (const EValorMonetarioInvalido& e) {
        return e.Mensagem();
    }
    return {};
}

} // namespace ColagemValor

TColagemValor::TColagemValor(QLineEdit* campo, Regras regras, Mostrar mostrar)
    : QObject(campo), campo_(campo), regras_(std::move(regras)), mostrar_(std::move(mostrar))
{
    campo->installEventFilter(this);
}

bool TColagemValor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != campo_)
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)) {
            Colar(QClipboard::Clipboard);
            return true;
        }
        break;
    case QEvent::ContextMenu:
        MostrarMenu(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            campo_->deselect();
            Colar(QClipboard::Selection);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void TColagemValor::Colar(QClipboard::Mode modo)
{
    if (campo_->isReadOnly() || !campo_->isEnabled())
        return;
    // A value copied from a spreadsheet or a text comes with blanks and a line end around it.
    const QString colado = QGuiApplication::clipboard()->text(modo).trimmed();
    if (colado.isEmpty() && !campo_->hasSelectedText())
        return;
    QString resultado = campo_->text();
    qsizetype posicao = campo_->cursorPosition();
    if (campo_->hasSelectedText()) {
        posicao = campo_->selectionStart();
        resultado.remove(posicao, campo_->selectedText().size());
    }
    resultado.insert(posicao, colado);
    const QString recusa = ColagemValor::Recusa(resultado, regras_());
    if (!recusa.isEmpty()) {
        mostrar_(recusa);
        return;
    }
    campo_->insert(colado);
}

// The field's own menu, its "Colar" going through the same check.
void TColagemValor::MostrarMenu(const QPoint& global)
{
    QMenu* menu = campo_->createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* colar = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        QObject::disconnect(colar, &QAction::triggered, nullptr, nullptr);
        QObject::connect(colar, &QAction::triggered, this, [this] { Colar(QClipboard::Clipboard); });
    }
    menu->popup(global);
}
