#pragma once
// The open command: the user picks one of the stored declarations.

#include <QDialog>
#include <memory>

class QPushButton;
class QTreeWidgetItem;
class IdDeclaracao;
class IFachadaVesk;
class TfrListaIdDeclaracoes;

class TfmAbrirDeclaracao : public QDialog
{
  public:
    // The chosen declaration; null when the dialog was closed otherwise.
    static std::shared_ptr<IdDeclaracao> Executar(QWidget* dono = nullptr);

    explicit TfmAbrirDeclaracao(QWidget* dono = nullptr);
    ~TfmAbrirDeclaracao() override;

    TfrListaIdDeclaracoes* Lista() const { return lista_.get(); }
    std::shared_ptr<IdDeclaracao> Escolhida() const;

  private:
    void MontarTela();
    void SelecaoMudou();
    void OkClicado();
    void ImprimirLista();

    std::shared_ptr<IFachadaVesk> fachada_;
    std::unique_ptr<TfrListaIdDeclaracoes> lista_;
    QWidget* pFundo_ = nullptr;
    QPushButton* btOk_ = nullptr;
};
