#pragma once
// The new-declaration command: the taxpayer's CPF and name, then the model choice.

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class IdDeclaracao;
class IFachadaVesk;

class TfmNovaDeclaracao : public QDialog
{
  public:
    // Asks first whether to start from last year's declaration: then the declaration imported.
    // Otherwise the new declaration, already created and saved through the facade; null when
    // the user cancelled.
    static std::shared_ptr<IdDeclaracao> Executar(QWidget* dono = nullptr);

    explicit TfmNovaDeclaracao(QWidget* dono = nullptr);
    ~TfmNovaDeclaracao() override;

    // The identity being filled in; completed and stored by Executar after OK.
    const std::shared_ptr<IdDeclaracao>& Declaracao() const { return declaracao_; }
    // Completes the accepted identity and creates its files through the facade.
    void Armazenar();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    static std::shared_ptr<IdDeclaracao> CriarNova(QWidget* dono);
    void MontarTela();
    void CPFDigitado();
    // Whether an event of the name is the Tab that the move from a full CPF already made; any
    // other key, a click or leaving the name ends that.
    bool TabJaFeito(const QEvent& evento);
    void SaiuDoCampo(QWidget* campo, bool (TfmNovaDeclaracao::*verificar)());
    void OkClicado();
    bool VerificarCPF();
    bool VerificarNome();
    // Sends the focus back to a field that failed its check, once the current focus change
    // is over.
    void DevolverFoco(QWidget* campo);

    std::shared_ptr<IdDeclaracao> declaracao_;
    std::shared_ptr<IFachadaVesk> fachada_;
    QLineEdit* eCPF_ = nullptr;
    QLineEdit* eNome_ = nullptr;
    QPushButton* btOk_ = nullptr;
    QPushButton* btCancelar_ = nullptr;
    // The field the focus is being sent back to: leaving another field for it checks nothing.
    QWidget* focoDevolvido_ = nullptr;
    // The dialog moved on from the full CPF to the name, and the user has pressed no key nor
    // clicked there since, nor left it.
    bool nomeAlcancadoSozinho_ = false;
    // The CPF field held every digit at its last edit.
    bool cpfCompleto_ = false;
    // Counts the presses of OK, so a check queued on leaving a field for OK is dropped when
    // OK ran the same checks first.
    int geracaoOk_ = 0;
};

// The choice between the complete and the simplified model.
class TfrOpcaoDeclaracao : public QDialog
{
  public:
    // True for the complete model, false for the simplified one; ECancelamento otherwise.
    static bool Executar(QWidget* dono = nullptr);

    explicit TfrOpcaoDeclaracao(QWidget* dono = nullptr);

    enum Resposta { Cancelada = 0, Completa = 1, Simplificada = 2 };

  private:
    void MontarTela();
};
