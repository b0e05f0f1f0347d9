#pragma once
// The income-statement assistant: the user copies one paying source's annual income statement
// page by page, and "Finalizar" carries its amounts into the fichas of the open declaration
// (the paying source, exempt and exclusively taxed income, deductible payments), each model
// in its own way.

#include <QDialog>
#include <exception>
#include <memory>

#include "model/id_declaracao.h"

class QPushButton;
class QStackedWidget;
class TfmGenericoWizardComprovante;
class TfmWizardComprovanteInicial;
class TfmWizardComprovanteDadosFonte;
class TfmWizardComprovanteRendTributaveis;
class TfmWizardComprovanteRendIsentos;
class TfmWizardComprovanteRendTribExclus;
struct ComprovanteRendimentos;

class TfrWizardComprovante : public QDialog
{
  public:
    TfrWizardComprovante(const IdDeclaracao& id, QWidget* dono);
    ~TfrWizardComprovante() override;

    // The start of every run: the holder's statement, the first page, the declaration's model.
    void Preparar();
    void MostrarPrimeiraPagina();
    // The complete model opens the deductions and descriptions; the simplified one closes them.
    void AplicarModelo(bool completa);
    int PaginaAtual() const;
    TfmGenericoWizardComprovante* Pagina(int indice) const;
    ComprovanteRendimentos Comprovante() const;
    // A failure of the transport, kept to be raised once the assistant's own loop has ended.
    std::exception_ptr Falha() const { return falha_; }

    TfmWizardComprovanteInicial* tabInicial;
    TfmWizardComprovanteDadosFonte* tabDadosFonte;
    TfmWizardComprovanteRendTributaveis* tabRendimentos;
    TfmWizardComprovanteRendIsentos* tabIsentos;
    TfmWizardComprovanteRendTribExclus* tabTribExclusiva;
    QStackedWidget* pcWizard;
    QPushButton* btVoltar;
    QPushButton* btAvancar;
    QPushButton* btCancelar;
    QPushButton* btAjuda;

    static inline const QString kAvancar = QStringLiteral("Ava&nçar >");
    static inline const QString kFinalizar = QStringLiteral("&Finalizar");
    static inline const QString kTransportados = QStringLiteral("Os dados foram transportados com sucesso.");
    static inline const QString kInformeTipoDeducao = QStringLiteral("Informe o Tipo de Dedução.");

  protected:
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    void CriarBotoes();
    void MostrarPagina(int indice);
    void AvancarClick();
    void VoltarClick();
    void Finalizar();
    void AjudaClick();
    // Leaving the taxable-income page with a private-pension amount and no kind chosen.
    void VerificarSaidaRendimentos(QWidget* antes, QWidget* agora);

    IdDeclaracao id_;
    std::exception_ptr falha_;
    QMetaObject::Connection foco_;
};

namespace WizardComprovante
{

// Runs the assistant modally on the open declaration `id`, centred on `dono`.
void Executar(const std::shared_ptr<IdDeclaracao>& id, QWidget* dono = nullptr);

inline const QString kIdNulo = QStringLiteral("ID com valor nil.");

} // namespace WizardComprovante
