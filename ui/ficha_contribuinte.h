#pragma once
// The taxpayer's identification ficha: name, birth date, voter title, occupation, the postal
// address in Brazil or abroad with telephone, and the declaration-level questions with the
// receipt numbers that go with them. With it come its two pick dialogs: the tree of main
// occupations and the table of foreign representations.

#include <QDialog>
#include <QString>
#include <memory>

#include "ui/frame_generico.h"

class Contribuinte;
class Declaracao;
class IFachadaVesk;
class IdDeclaracao;
class Pendencia;
class QTreeWidget;
class QTreeWidgetItem;

class TFMContribuinte : public TFrameGenerico
{
  public:
    TFMContribuinte();
    ~TFMContribuinte() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

    static constexpr int ContextoAjuda = 3001;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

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
