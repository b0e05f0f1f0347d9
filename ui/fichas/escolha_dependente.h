#pragma once
// The choice of the dependant or alimony recipient an education expense of the payments ficha
// was for. Dependants are only listed (they come from the ficha Dependentes); recipients are
// also added, renamed and deleted here. A person is referred to by its integer key.

#include <QDialog>
#include <memory>

class Alimentando;
class IIteratorAlimentandos;
class IdDeclaracao;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfmDependentesAlimentandos : public QDialog
{
  public:
    explicit TfmDependentesAlimentandos(QWidget* dono = nullptr);

    // The key of the chosen dependant; `chave` when the dialog is cancelled.
    static int SelecionarDependente(IdDeclaracao& id, int chave);
    // The key of the chosen recipient; `chave` when the dialog is cancelled or the chosen row
    // has no key. The recipients added, renamed or deleted are saved in every case.
    static int SelecionarAlimentando(IdDeclaracao& id, int chave);

    QTableWidget* Grade() const { return gridDependentes_; }
    QPushButton* BotaoAdicionar() const { return btAdicionar_; }
    QPushButton* BotaoExcluir() const { return btExcluir_; }
    QPushButton* BotaoEditar() const { return btEditar_; }
    QPushButton* BotaoOk() const { return btOk_; }
    QLabel* Titulo() const { return labelTitulo_; }

  private:
    void Preencher(const QList<std::pair<int, QString>>& pessoas, int chave);
    void MostrarLinha(int linha, int chave, const QString& nome);
    int ChaveDaLinha(int linha) const;
    void HabilitarLista(bool habilitar);
    void Adicionar();
    void Editar();
    void Excluir();

    QLabel* labelTitulo_;
    QTableWidget* gridDependentes_;
    QPushButton* btAdicionar_;
    QPushButton* btExcluir_;
    QPushButton* btEditar_;
    QPushButton* btOk_;
    QPushButton* btCancelar_;
    QPushButton* btAjuda_;
    int linhaSelecionada_ = -1;
    IdDeclaracao* id_ = nullptr;
    std::shared_ptr<IIteratorAlimentandos> alimentandos_;
};

// The small dialog of a recipient's name.
class TFmEditarNomeDependenteAlimentando : public QDialog
{
  public:
    explicit TFmEditarNomeDependenteAlimentando(QWidget* dono = nullptr);

    // A new recipient with that key and the typed name; null when cancelled.
    static std::unique_ptr<Alimentando> Incluir(int chave);
    // Renames the recipient in place.
    static void Editar(Alimentando& alimentando);

    QLineEdit* Nome() const { return eNome_; }
    QPushButton* BotaoOk() const { return btOk_; }
    QPushButton* BotaoCancelar() const { return btCancelar_; }

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    void SairNome();

    QLineEdit* eNome_;
    QLineEdit* eCodigoDependenteAlimentando_;
    QPushButton* btOk_;
    QPushButton* btCancelar_;
};
