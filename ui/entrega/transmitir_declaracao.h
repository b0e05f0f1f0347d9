#pragma once
// Transmitting declaration files recorded earlier: the user picks a unit or folder, the screen
// lists the declaration files found there, and each selected file goes to the transmission
// program, plainly or with a digital certificate. Also the list of declarations filled from
// files rather than from the store, and the notice shown when the transmission program is
// missing.

#include <QDialog>
#include <memory>
#include <vector>

#include "delivery/transmissor_txt.h"
#include "ui/widgets/lista_declaracoes.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;

// A declaration list whose rows come from a given collection instead of the store.
class TfrListaId : public TfrListaIdDeclaracoes
{
  public:
    // Only the icons and the selection mode: the rows come from PreencherLista.
    void Carregar(IdDeclaracao& declaracao) override;
    // One row per declaration, in the collection's order before sorting; each row remembers its
    // position in the collection.
    void PreencherLista(const std::vector<std::shared_ptr<IdDeclaracao>>& colecao);
    // Position in the collection of a row; -1 when the row has none.
    static int Indice(const QTreeWidgetItem* item);
    void AtualizarItem(QTreeWidgetItem* item, std::shared_ptr<IdDeclaracao> declaracao);
    void RecarregarItens();
};

class TfrTransmitirDeclaracao : public QDialog
{
  public:
    static void Mostrar(QWidget* dono = nullptr);

    explicit TfrTransmitirDeclaracao(QWidget* dono = nullptr);
    ~TfrTransmitirDeclaracao() override;

    // Lists a unit or folder as the place buttons do (the folder given instead of asked for).
    void ListarPasta(const QString& pasta);
    // The place buttons: the removable volumes, the program folder's GRAVADAS, and "Pastas".
    void EscolherLocal(QAbstractButton* botao);
    void btTransmitirClick(int modo);

    TfrListaId* Lista() const { return lista_.get(); }
    QPushButton* BotaoTransmitir() const { return btTransmitir_; }
    QPushButton* BotaoTransmitirCertificado() const { return btTransmCert_; }
    QAbstractButton* BotaoDiscoRigido() const { return sbDriveC_; }
    QAbstractButton* BotaoPastas() const { return sbPastas_; }
    QLabel* LabelCPF() const { return labelCPF_; }
    QLabel* LabelNome() const { return labelNome_; }
    QLabel* LabelRetifica() const { return labelRetifica_; }
    QLabel* LabelRecibo() const { return lbRecibo_; }
    const QString& PastaAtual() const { return pastaAtual_; }

    // After what a recording cut short left beside a file, when this program cannot finish it.
    static inline const QString kNaoOferecido =
        QStringLiteral("\nEsse arquivo não será oferecido para transmissão.");
    // After a file that does not read as a declaration, and is not offered.
    static inline const QString kGravarDeNovo =
        QStringLiteral(" Se ele for a declaração de alguém, grave-a de novo nesta pasta.");
    static inline const QString kMensagemEntrega = QStringLiteral(
        "%s É fundamental a impressão do recibo como prova da entrega da declaração. O recibo também "
        "pode ser impresso por meio do Menu Declaração/Imprimir.%lNº do Recibo: %s");

  private:
    void MontarTela();
    void LimparDetalhes();
    void SelecaoMudou();
    // Shows the file's details; false when it may not be transmitted (and says why).
    bool VerificarItem(QTreeWidgetItem* item);
    void TransmitirItem(QTreeWidgetItem* item, int modo);

    TransmissorTXT transmissor_;
    std::unique_ptr<TfrListaId> lista_;
    QString pastaAtual_;
    QButtonGroup* locais_ = nullptr;
    std::vector<QString> pastasRemoviveis_; // by button id
    QAbstractButton* sbDriveC_ = nullptr;
    QAbstractButton* sbPastas_ = nullptr;
    QWidget* pnFundo_ = nullptr;
    QLabel* labelCPF_ = nullptr;
    QLabel* labelNome_ = nullptr;
    QLabel* labelRetifica_ = nullptr;
    QLabel* lbRecibo_ = nullptr;
    QPushButton* btTransmitir_ = nullptr;
    QPushButton* btTransmCert_ = nullptr;
    bool transmitindo_ = false;
};

// "Transmissão via internet": where to get the transmission program.
class TFmNaoExisteTrasvo : public QDialog
{
  public:
    static void Mostrar(QWidget* dono = nullptr);
    explicit TFmNaoExisteTrasvo(QWidget* dono = nullptr);

    static inline const QString kChaveSite = QStringLiteral("DTX");
};
