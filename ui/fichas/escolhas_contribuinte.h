#pragma once
// The identification ficha's two pick dialogs: the tree of main occupations and the table of
// foreign representations.

#include <QDialog>
#include <QString>

class IFachadaVesk;
class QTreeWidget;
class QTreeWidgetItem;

// The two-level table of main occupations; a click on an occupation chooses it.
class TfrOcupacaoPrincipal : public QDialog
{
  public:
    explicit TfrOcupacaoPrincipal(IFachadaVesk& fachada, QWidget* dono = nullptr);

    // The chosen occupation's code, or "-1" when the dialog was closed without a choice.
    static QString Selecionar(IFachadaVesk& fachada, QWidget* dono = nullptr);

    QTreeWidget* Arvore() const { return tvOcupacaoPrincipal_; }
    const QString& Resultado() const { return resultado_; }

  private:
    void Clicar(QTreeWidgetItem* no);

    QTreeWidget* tvOcupacaoPrincipal_;
    QString resultado_ = QStringLiteral("-1");
};

// The foreign representations (consulates, embassies) whose code an address abroad carries.
class TfrEnderecoExterior : public QDialog
{
  public:
    explicit TfrEnderecoExterior(IFachadaVesk& fachada, QWidget* dono = nullptr);

    // The code of the chosen row; empty when the dialog was closed without "Ok" or with no
    // row selected.
    static QString Selecionar(IFachadaVesk& fachada, QWidget* dono = nullptr);

    QTreeWidget* Lista() const { return listView1_; }
    QString CodigoSelecionado() const;

  private:
    QTreeWidget* listView1_;
};
