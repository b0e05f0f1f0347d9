#include "ui/principal/legendas_arvore.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

TLegendasArvore::TLegendasArvore(QTreeView& arvore) : QStyledItemDelegate(&arvore), arvore_(arvore)
{
    arvore.setWordWrap(true);
    arvore.setUniformRowHeights(false);
    // Wrapped captions never need the list scrolled sideways.
    arvore.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows of two or three lines among rows of one: scrolled a row at a time, the view counts
    // rows, not pixels, to bring one into sight and leaves a tall row below the edge.
    arvore.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    arvore.setItemDelegate(this);
    // The view keeps each row's height once measured: a new width measures them again, once the
    // resize is over, and the rows grown or shrunk must not push the chosen one out of sight.
    auto* relayout = new QTimer(this);
    relayout->setSingleShot(true);
    relayout->setInterval(0);
    connect(relayout, &QTimer::timeout, &arvore, [&arvore] {
        arvore.doItemsLayout();
        if (arvore.currentIndex().isValid())
            arvore.scrollTo(arvore.currentIndex());
    });
    connect(arvore.header(), &QHeaderView::sectionResized, relayout, [relayout] { relayout->start(); });
}

void TLegendasArvore::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    opcao->features |= QStyleOptionViewItem::WrapText;
}

// The view asks the height of a row with no width of its own: the caption is measured in the
// width it will be drawn in.
QSize TLegendasArvore::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QStyleOptionViewItem medida = opcao;
    medida.rect = QRect(0, 0, qMax(1, LarguraLegenda(indice)), 1);
    return QStyledItemDelegate::sizeHint(medida, indice);
}

int TLegendasArvore::LarguraLegenda(const QModelIndex& indice) const
{
    int nivel = arvore_.rootIsDecorated() ? 1 : 0;
    for (QModelIndex pai = indice.parent(); pai.isValid(); pai = pai.parent())
        ++nivel;
    const int coluna = arvore_.header()->sectionSize(indice.column());
    return (coluna > 0 ? coluna : arvore_.viewport()->width()) - nivel * arvore_.indentation();
}
