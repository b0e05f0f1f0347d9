#pragma once
// Printing documents of declarations already delivered: the declaration files of a unit or
// folder whose receipt lies beside them. The receipt dialog prints the delivery receipt (the
// report or plain text); the fine-slip dialog prints the payment slip of the late-delivery fine
// for the receipts that carry a fine notice. Both list the delivered declarations of the chosen
// place, check the receipt's signature when one is selected, and print every selected item.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "delivery/transmissor_txt.h"

class ExecucaoImpressao;
class IdDeclaracao;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
struct ReciboJulgado;

// What the two dialogs share: the places, the list, the selected declaration's labels and the
// signature check.
class TfrImpressaoEntregue : public QDialog
{
  public:
    ~TfrImpressaoEntregue() override;

    // The place buttons: the removable volumes, the program folder's GRAVADAS, and "Pastas".
    void EscolherLocal(QAbstractButton* botao);
    // Lists the delivered declarations of a unit or folder, as a place button does once its
    // folder is known.
    void ListarLocal(const QString& pasta);
    // The selected file's labels and checks; true when its receipt's signature holds. A receipt gone
    // since the listing is told, and the place listed again.
    bool SelecionarDeclaracao(int indiceArquivo);
    void btImprimirClick();

    QListWidget* Lista() const { return lbImprimir_; }
    QPushButton* BotaoImprimir() const { return btImprimir_; }
    QAbstractButton* BotaoDiscoRigido() const { return sbDriveC_; }
    QAbstractButton* BotaoPastas() const { return sbPastas_; }
    QLabel* LabelCPF() const { return labelCPF_; }
    QLabel* LabelNome() const { return labelNome_; }
    QLabel* LabelRetifica() const { return labelRetifica_; }
    const QString& Pasta() const { return pasta_; }
    // The position in the folder's file list of a row of the list.
    static int IndiceArquivo(const QListWidgetItem* item);
    // The declaration file's name of a row.
    static QString NomeArquivo(const QListWidgetItem* item);

    // A row whose receipt is no longer beside its file: the file's name, the place.
    static inline const QString kReciboAusente =
        QStringLiteral("O recibo do arquivo %1 não está mais na pasta %2.");

  protected:
    struct Item {
        QString texto;
        int indiceArquivo;
        QString arquivo; // the declaration file's name in the place
    };

    TfrImpressaoEntregue(QWidget* dono, const QString& titulo, const QString& instrucao, int contextoAjuda);

    // Whether the dialog offers a declaration file of the place by its receipt, read and judged:
    // offered where the receipt is the file's own (or would be, were it read its own), and its
    // documents printed from it. A function of the receipt alone, since the listing's helper runs
    // it and may outlive the dialog.
    using Qualificacao = bool (*)(const ReciboJulgado& recibo);
    virtual Qualificacao Criterio() const = 0;
    virtual QString MensagemSemItens() const = 0;
    // Whether "Pastas" asks for the folder on this click.
    virtual bool PerguntarPasta() const = 0;
    // The rows in the list's order.
    virtual std::vector<Item> Ordenar(std::vector<Item> itens) const { return itens; }
    // The print controls a selection turns on or off (the print button at least).
    virtual void HabilitarImpressao(bool habilitar);
    virtual void Imprimir(const std::vector<QListWidgetItem*>& selecionados) = 0;

    // What sends a checked file's document with a run, on the window's thread; made by a Leitura on the
    // helper that read the file (the formatted CPF, the place, the file's name), where the folder may stop
    // answering. A Leitura must own everything it touches: the helper may outlive the dialog.
    using Impressao = std::function<void(ExecucaoImpressao& execucao)>;
    using Leitura =
        std::function<Impressao(const QString& cpf, const QString& pasta, const QString& arquivo)>;
    // Prints the selected rows: each file checked as a selection checks it and read by `ler`, all on one
    // helper under the bound the place's question started, the window drawn meanwhile; then, in the
    // list's order, a row refused is told and stays selected, the others print (and are deselected
    // unless `manterSelecao`). A read that fails is told and ends the print there.
    void ImprimirSelecionados(const std::vector<QListWidgetItem*>& selecionados, const Leitura& ler,
                              bool manterSelecao);

    // Adds the dialog's own controls above the print buttons.
    void AdicionarOpcoes(QHBoxLayout* opcoes);
    QAbstractButton* UltimoLocal() const { return ultimoLocal_; }
    // Runs a step with the list's selection handler off (printing deselects rows).
    void SemSelecao(const std::function<void()>& passo);

    static QString Mensagem(const std::exception& erro);
    // Sends what a click collected and, once it went out, deselects the printed rows; a
    // failure is told and leaves them selected.
    static void Concluir(ExecucaoImpressao& execucao, const std::vector<QListWidgetItem*>& impressos);

  private:
    // What the check of a selected file found on the helper, and what prints it when asked.
    struct Conferencia {
        QString arquivo;                  // the declaration file's name in the place
        std::shared_ptr<IdDeclaracao> id; // the file passed its checks
        bool semRecibo = false;           // no receipt beside it any longer
        std::exception_ptr falha;         // the file's or its receipt's refusal
        Impressao imprimir;
        std::exception_ptr falhaLeitura; // the read for the print failed
    };
    // The files of the place at `indices` checked and read as `ler` reads them (none: checked only), on a
    // helper under the bound the place's question started. None when the place stopped answering on the
    // way, which is then told and left unchosen, its list cleared. Raises Evesk past the list.
    std::optional<std::vector<Conferencia>> Conferir(const std::vector<int>& indices, const Leitura& ler);
    static Conferencia ConferirArquivo(const QString& pasta, const QString& caminho, const Leitura& ler);
    // A file's check as the user meets it: its labels, its refusal told, the print controls; whether it
    // may be printed.
    bool MostrarConferencia(const Conferencia& conferencia);
    void MontarTela(const QString& instrucao);
    void Limpar();
    // Puts the place buttons back as they were before a cancelled choice.
    void DesmarcarLocal(QAbstractButton* botao);
    // No place listed and none chosen, as before the first place click.
    void EsquecerLocal();
    // The files the dialog offers, each whose receipt is its own; `naoOferecidos` gets those
    // left out that the user would look for (a receipt that does not read, or not the file's
    // own), each named with why. One file never keeps another from the list.
    static std::vector<Item> ListarRecibos(const TransmissorTXT& transmissor, Qualificacao qualifica,
                                           const QString& pasta, const QString& transmitidas,
                                           QStringList& naoOferecidos);
    // What the listing left out that the dialog would list (its receipt beside it), as the user
    // reads it; `transmitidas` is the folder of the copies of what was delivered.
    static QStringList NaoLidos(const TransmissorTXT& transmissor, Qualificacao qualifica,
                                const QString& pasta, const QString& transmitidas);
    void PreencherLista(const std::vector<Item>& itens);
    void SelecaoMudou();

    TransmissorTXT transmissor_;
    QString pasta_;
    QAbstractButton* ultimoLocal_ = nullptr;
    std::shared_ptr<IdDeclaracao> selecionada_;
    bool selecionando_ = true;

    QButtonGroup* locais_ = nullptr;
    std::vector<QString> pastasRemoviveis_; // by button id
    QAbstractButton* sbDriveC_ = nullptr;
    QAbstractButton* sbPastas_ = nullptr;
    QListWidget* lbImprimir_ = nullptr;
    QLabel* lCompleta_ = nullptr;
    QLabel* lSimplificada_ = nullptr;
    QLabel* labelCPF_ = nullptr;
    QLabel* labelNome_ = nullptr;
    QLabel* labelRetifica_ = nullptr;
    QHBoxLayout* opcoes_ = nullptr;
    QPushButton* btImprimir_ = nullptr;
};

// "Impressão do Recibo": the delivery receipt, as the report (Normal) or as plain text (Texto).
class TfrImpressaoRecibo : public TfrImpressaoEntregue
{
  public:
    static void Mostrar(QWidget* dono = nullptr);
    explicit TfrImpressaoRecibo(QWidget* dono = nullptr);

    // Texts ordered by the name that begins at their 22nd character, with an ordinal
    // comparison; equal names keep their order. Answers the new order as positions of `itens`.
    static std::vector<int> OrdenarPorNome(const QStringList& itens);

    QRadioButton* BotaoCPF() const { return rbCPF_; }
    QRadioButton* BotaoNome() const { return rbNome_; }
    QRadioButton* BotaoNormal() const { return rbNormal_; }
    QRadioButton* BotaoTexto() const { return rbTexto_; }
    QComboBox* Acentos() const { return cbAcentos_; }

    static inline const QString kSemRecibo =
        QStringLiteral("Não existe arquivo com recibo a ser impresso. Para obter o recibo é necessário "
                       "transmitir a declaração via Internet.");

  protected:
    static bool Oferece(const ReciboJulgado& recibo);
    Qualificacao Criterio() const override { return &Oferece; }
    QString MensagemSemItens() const override { return kSemRecibo; }
    bool PerguntarPasta() const override;
    std::vector<Item> Ordenar(std::vector<Item> itens) const override;
    void HabilitarImpressao(bool habilitar) override;
    void Imprimir(const std::vector<QListWidgetItem*>& selecionados) override;

  private:
    void MontarOpcoes();
    void rbCPFClick();

    QRadioButton* rbCPF_ = nullptr;
    QRadioButton* rbNome_ = nullptr;
    QLabel* lbModo_ = nullptr;
    QRadioButton* rbNormal_ = nullptr;
    QRadioButton* rbTexto_ = nullptr;
    QComboBox* cbAcentos_ = nullptr;
};

// "Impressão de Darf de Multa por Atraso na Entrega": the slip of the late-delivery fine.
class TfrImpressaoDarfMulta : public TfrImpressaoEntregue
{
  public:
    static void Mostrar(QWidget* dono = nullptr);
    explicit TfrImpressaoDarfMulta(QWidget* dono = nullptr);

    static inline const QString kSemMulta =
        QStringLiteral("Não existe arquivo com darf de multa por atraso na entrega a ser impresso.");

  protected:
    static bool Oferece(const ReciboJulgado& recibo);
    Qualificacao Criterio() const override { return &Oferece; }
    QString MensagemSemItens() const override { return kSemMulta; }
    bool PerguntarPasta() const override { return true; }
    void Imprimir(const std::vector<QListWidgetItem*>& selecionados) override;
};
