#include "ui/widgets/letra_escolhe_linha.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <algorithm>

#include "model/formatador.h"
#include "ui/widgets/grid_box.h"

namespace
{

// Keys that type nothing by themselves: Shift for a capital, a lock, the accent waiting for its
// letter. They leave the name being typed as it is.
bool SoModifica(int tecla)
{
    switch (tecla) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Multi_key:
        return true;
    default:
        return tecla >= Qt::Key_Dead_Grave && tecla <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

// What the key writes, when it writes something a name can hold; a command (with Ctrl, Alt or
// Meta) writes nothing.
QString Escrito(const QKeyEvent& tecla)
{
    if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString texto = tecla.text();
    const bool imprimivel = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isPrint(); });
    return imprimivel ? texto : QString();
}

} // namespace

TLetraEscolheLinha::TLetraEscolheLinha(TGridBox* caixa)
    : QObject(caixa), caixa_(caixa), dropDown_(caixa->Grade()->window())
{
    caixa->installEventFilter(this);
    // The drop-down is a window of its own: while it is open, the keys go there.
    dropDown_->installEventFilter(this);
}

bool TLetraEscolheLinha::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (Teclar(*static_cast<QKeyEvent*>(evento)))
            return true;
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Show:
    case QEvent::Hide:
        Esquecer();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

bool TLetraEscolheLinha::Teclar(const QKeyEvent& tecla)
{
    if (SoModifica(tecla.key()))
        return false;
    if (tecla.key() == Qt::Key_Backspace && tecla.modifiers() == Qt::NoModifier) {
        TirarUltima(tecla);
        return true;
    }
    const QString escrito = Escrito(tecla);
    if (escrito.isEmpty()) {
        Esquecer();
        return false;
    }
    if (!Continua(tecla))
        digitado_.clear();
    digitado_ += Formatador::NormalizarTextoEntrega(escrito);
    instante_ = tecla.timestamp();
    MostrarPrimeiraLinha();
    return true;
}

// The row goes back to the one the name had before its last letter; after a pause there is no
// name left to take a letter from.
void TLetraEscolheLinha::TirarUltima(const QKeyEvent& tecla)
{
    if (!Continua(tecla) || digitado_.isEmpty()) {
        Esquecer();
        return;
    }
    digitado_.chop(1);
    instante_ = tecla.timestamp();
    if (!digitado_.isEmpty())
        MostrarPrimeiraLinha();
}

// The key's own time, given by the window system as it was pressed: a busy program that reads
// the keys late neither joins two words typed apart nor splits one typed at once.
bool TLetraEscolheLinha::Continua(const QKeyEvent& tecla) const
{
    if (!instante_ || tecla.timestamp() < *instante_)
        return false;
    return tecla.timestamp() - *instante_ <=
           static_cast<unsigned long>(QApplication::keyboardInputInterval());
}

void TLetraEscolheLinha::Esquecer()
{
    digitado_.clear();
    instante_.reset();
}

void TLetraEscolheLinha::MostrarPrimeiraLinha()
{
    const int linha = PrimeiraLinha();
    if (linha < 0)
        return;
    if (!caixa_->DropDownAberto()) {
        caixa_->SetItemIndex(linha);
        return;
    }
    QTableWidget& grade = *caixa_->Grade();
    grade.setCurrentCell(linha, 0);
    grade.scrollToItem(grade.item(linha, 0));
}

int TLetraEscolheLinha::PrimeiraLinha() const
{
    for (int i = 0; i < caixa_->Items().Count(); ++i) {
        if (Formatador::NormalizarTextoEntrega(caixa_->GetCells(i, 0)).startsWith(digitado_))
            return i;
    }
    return -1;
}
