#pragma once
// The delete command: the user picks the declarations to delete and confirms each one.

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class IdDeclaracao;
class IFachadaVesk;
class TfrListaIdDeclaracoes;

// The question asked before each declaration is deleted.
class TfmConfirmarExcluir : public QDialog
{
  public:
    explicit TfmConfirmarExcluir(QWidget* dono = nullptr);

    // Sim, Nao, Cancelar, or Todos when the user chose to delete every remaining one.
    // Closing the window answers Cancelar.
    enum Resposta { Nenhuma = 0, Sim, Todos, Nao, Cancelar };
    Resposta Perguntar(bool todosPermitido, const QString& nome, const QString& cpf);

  private:
    void MontarTela();

    QLabel* lNome_ = nullptr;
    QLabel* lCPF_ = nullptr;
    QPushButton* btTodos_ = nullptr;
};

class TfrExcluir : public QDialog
{
  public:
    static void Mostrar(QWidget* dono = nullptr);
    // The dialog being shown by Mostrar, if any.
    static TfrExcluir* Instancia();

    explicit TfrExcluir(QWidget* dono = nullptr);
    ~TfrExcluir() override;

    TfrListaIdDeclaracoes* Lista() const { return lista_.get(); }
    // Shows the list in its panel and focuses it.
    void Preparar();
    void Excluir();
    // Deletes one stored declaration as one change of the store, without asking: false, the user
    // told why, when it could not be deleted (nothing of it was then).
    bool ExcluirArmazenada(const IdDeclaracao& declaracao);

    // A declaration whose files could not be deleted: its name, CPF and why. The reason says what
    // refused and what helps (whose folder it is, a full disk...): no advice of its own here, which
    // would send the user to the disk when a folder of another user refused him.
    static inline const QString kNaoExcluida =
        QStringLiteral("A declaração de %s (CPF %s) não foi excluída e continua na lista.%l%s%l"
                       "Resolvido o motivo acima, tente de novo.");

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void MontarTela();
    void AtualizarBotaoExcluir();
    void SelecionarTodas();

    std::shared_ptr<IFachadaVesk> fachada_;
    std::unique_ptr<TfrListaIdDeclaracoes> lista_;
    QWidget* pFundo_ = nullptr;
    QPushButton* btExcluir_ = nullptr;
    // While the rows are walked the dialog still takes clicks: no second walk may start.
    bool excluindo_ = false;
};
