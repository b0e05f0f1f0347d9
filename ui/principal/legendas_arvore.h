#pragma once
// The captions of the list of fichas wrap onto as many lines as the list's width asks, so that
// none is cut where the list is narrower than its longest caption (the smallest screen leaves
// the fichas most of the window). A wider list shows them on one line again.

#include <QStyledItemDelegate>

class QTreeView;

class TLegendasArvore : public QStyledItemDelegate
{
  public:
    // Installs itself as `arvore`'s delegate and lays the rows out again whenever the width of
    // the captions changes.
    explicit TLegendasArvore(QTreeView& arvore);

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

  protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

  private:
    // The room a caption of that node has: the column less the node's indentation.
    int LarguraLegenda(const QModelIndex& indice) const;

    QTreeView& arvore_;
};
