#pragma once
// The print dialog: the declaration (report layout or plain text, whole or by parts, with the
// rural-activity and variable-income reports) and the payment slips of the tax quotas (report
// slips, or the slip with barcode of the first quota), for the open declaration or for those
// chosen in the list of stored declarations.

#include "printing/sr_visible.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IFachadaVesk;
class IdDeclaracao;
class ERepositorioXMLError;
class ExecucaoImpressao;
class TfrListaIdDeclaracoes;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

class TfrImpressao : public QDialog
{
  public:
    enum class Modo { Declaracao, Darf, DarfCodigoBarras };

    // The six entries of the print menu: each shows the dialog modally and frees it. Without
    // a declaration the dialog starts on the list of stored declarations.
    static void ImprimirDeclaracao(QWidget* dono = nullptr);
    static void ImprimirDarf(QWidget* dono = nullptr);
    static void ImprimirDarfCodigoBarras(QWidget* dono = nullptr);
    static void ImprimirDeclaracaoAberta(const std::shared_ptr<IdDeclaracao>& declaracao,
                                         QWidget* dono = nullptr);
    static void ImprimirDarfDeclaracaoAberta(const std::shared_ptr<IdDeclaracao>& declaracao,
                                             QWidget* dono = nullptr);
    static void ImprimirDarfCodigoBarrasDeclaracaoAberta(const std::shared_ptr<IdDeclaracao>& declaracao,
                                                         QWidget* dono = nullptr);

    TfrImpressao(Modo modo, QWidget* dono = nullptr);
    ~TfrImpressao() override;

    // Starts on the pages of one declaration; false when there is nothing to print (no quota),
    // which was already said.
    bool IniciarComDeclaracao(const std::shared_ptr<IdDeclaracao>& declaracao);

    // The number of quotas offered for the declaration, and whether its quota value is refused.
    int ObterQuantidadeQuotas(const std::shared_ptr<IdDeclaracao>& declaracao);
    bool ValidarValorMinimo(const std::shared_ptr<IdDeclaracao>& declaracao);

    // Prints one declaration as the dialog's choices say (selection null: every part).
    void ExecutarImpressaoDeclaracao(const std::shared_ptr<IdDeclaracao>& declaracao,
                                     const SrVisible* selecao, ExecucaoImpressao& execucao);

    // Handlers, named after their controls.
    void bOKClick();
    void bImprimirClick();
    void rbPartesClick();
    void rbTextoClick();
    void rbNormalClick();

  private:
    static void Executar(Modo modo, const std::shared_ptr<IdDeclaracao>& declaracao, QWidget* dono);

    void MontarTela();
    QWidget* MontarPaginaLista();
    QWidget* MontarPaginaTodaOuPartes();
    QWidget* MontarPaginaPartes();
    QWidget* MontarPaginaQuotas();
    QWidget* MontarPaginaProgresso();
    QWidget* MontarPainelLateral();

    bool PrepararPaginas();
    bool PrepararPaginaQuotas();
    std::unique_ptr<SrVisible> MontarSelecao(int& marcados) const;
    bool AlgumAnexoMarcado() const;
    void ImprimirSelecionadas(const std::vector<std::shared_ptr<IdDeclaracao>>& declaracoes);
    // False when the declaration had nothing to print (slips, and no tax to pay).
    bool ImprimirUmaDasSelecionadas(const std::shared_ptr<IdDeclaracao>& declaracao,
                                    ExecucaoImpressao& execucao);
    // A declaration chosen in the list whose stored file does not read, and that nothing printed.
    static QString NaoImpressa(const IdDeclaracao& declaracao, const ERepositorioXMLError& erro);
    void ImprimirQuotas();
    void ImprimirQuotasDe(const std::shared_ptr<IdDeclaracao>& declaracao, int quotas,
                          ExecucaoImpressao& execucao);
    bool ImprimirCodigoBarras(const std::shared_ptr<IdDeclaracao>& declaracao, ExecucaoImpressao& execucao);
    // Runs a print and, once it went out, finishes; a print that fails is told (with the files it
    // wrote before) and the dialog stays as it was.
    void Imprimindo(const std::function<void(ExecucaoImpressao&)>& imprimir);
    // "Fim da impressão.", with the files written where the settings name a PDF and the declarations
    // whose slips were left out for having no tax to pay, and the dialog closes.
    void Finalizar(const ExecucaoImpressao& execucao);
    void AvisarSelic();

    std::shared_ptr<IFachadaVesk> fachada_;
    Modo modo_;
    std::shared_ptr<IdDeclaracao> declaracao_;
    int quotasOferecidas_ = 0;

    std::unique_ptr<TfrListaIdDeclaracoes> lista_;
    QStackedWidget* paginas_ = nullptr;
    QWidget* tsListaDeclaracoes_ = nullptr;
    QWidget* tsTodaOuPartes_ = nullptr;
    QWidget* tsPartesDeclaracao_ = nullptr;
    QWidget* tsQuotasDarf_ = nullptr;
    QWidget* tsGauge_ = nullptr;
    QWidget* pFundo_ = nullptr;
    QLabel* lSelecione_ = nullptr;
    QLabel* lCpf_ = nullptr;
    QLineEdit* eCpf_ = nullptr;
    QRadioButton* rbToda_ = nullptr;
    QRadioButton* rbPartes_ = nullptr;
    QGroupBox* gbQuadrosBox_ = nullptr;
    QGroupBox* gbQuadrosBoxSimpl_ = nullptr;
    QGroupBox* gbAnexosBox_ = nullptr;
    // The part boxes of each model's group and the flag each clears when unchecked.
    std::vector<std::pair<QCheckBox*, SrVisible::Quadro>> quadrosCompleta_;
    std::vector<std::pair<QCheckBox*, SrVisible::Quadro>> quadrosSimplificada_;
    QCheckBox* cbResumo_ = nullptr;
    QCheckBox* cbEspolioSaida_ = nullptr;
    QCheckBox* cbRendaVariavel_ = nullptr;
    QCheckBox* cbRuralBrasil_ = nullptr;
    QCheckBox* cbRuralExterior_ = nullptr;
    QCheckBox* cbTodasQuotas_ = nullptr;
    std::array<QCheckBox*, 6> cbQuotas_{};
    QGroupBox* gbTipoImpressao_ = nullptr;
    QGroupBox* gbModoImpressao_ = nullptr;
    QRadioButton* rbA4_ = nullptr;
    QRadioButton* rbLetter_ = nullptr;
    QRadioButton* rbNormal_ = nullptr;
    QRadioButton* rbTexto_ = nullptr;
    QComboBox* cbPorta_ = nullptr;
    QComboBox* cbAcentos_ = nullptr;
    QPushButton* bOK_ = nullptr;
    QPushButton* bImprimir_ = nullptr;
    bool selicAvisada_ = false;
    // The declaration was chosen in the dialog's list, not the one open in the program.
    bool daLista_ = false;
    // The declarations of the last print of several that had no slip for having no tax to pay.
    QStringList semImposto_;
};
