#pragma once
// Recording a stored declaration for delivery: the user picks the declaration and the unit
// (the program folder's GRAVADAS, a removable volume or any folder); the dialog checks the unit
// and the pendencies, offers the simplified model, asks for the quotas or the refund account,
// writes the declaration file and, with the transmission program installed, offers to transmit
// it at once and keeps what the delivery returns.

#include <QDialog>
#include <memory>
#include <vector>

#include "delivery/unidades.h"

class IdDeclaracao;
class IFachadaVesk;
class IGravacao;
class IMostraCampos;
class QPushButton;
class QTreeWidgetItem;
class TfrListaIdDeclaracoes;
class TGrupoOpcoes;

class TfmGravarDeclaracao : public QDialog
{
  public:
    // `mostraCampos`: opens a pendency's field (the main window) when the user asks to correct.
    static void Mostrar(QWidget* dono, IMostraCampos* mostraCampos);

    TfmGravarDeclaracao(QWidget* dono, IMostraCampos* mostraCampos);
    ~TfmGravarDeclaracao() override;

    void rbPastaClick(int indice);
    void bGravarClick();

    TfrListaIdDeclaracoes* Lista() const { return lista_.get(); }
    TGrupoOpcoes* Unidades() const { return rgGravar_; }
    QPushButton* BotaoGravar() const { return bGravar_; }
    int IndicePasta() const { return static_cast<int>(unidades_.size()); }
    // The folder of the chosen unit; empty when none is chosen.
    QString PastaDaUnidade() const;
    // The folder chosen through "Pasta", kept for the rest of the run.
    static QString PastaEscolhida();
    static void DefinirPastaEscolhida(const QString& pasta);

    static constexpr int ContextoAjuda = 15516;
    static inline const QString kSemUnidade =
        QStringLiteral("Para gravar uma declaração, é necessário informar a unidade.");
    static inline const QString kUnidadeVaziaOuProtegida =
        QStringLiteral("A unidade selecionada está vazia ou o disquete protegido contra gravação.");
    static inline const QString kDisqueteComArquivos = QStringLiteral(
        "O disquete contém arquivos ou não está formatado. Utilize um disquete formatado e vazio "
        "para gravar a declaração.");
    static inline const QString kGravarNovamente =
        QStringLiteral("Esta declaração já foi gravada. Deseja gravar novamente?");
    static inline const QString kErrosImpeditivos = QStringLiteral(
        "A declaração não será gravada por existirem erros impeditivos. Deseja abrir a lista de "
        "pendências para verificação?");
    static inline const QString kSeraGravadaNaPasta = QStringLiteral("A declaração será gravada na pasta %s");
    // After what a recording cut short left beside this declaration's file, when this program
    // cannot finish it.
    static inline const QString kSeraSubstituida = QStringLiteral(
        "\nSe a declaração for gravada agora nesta pasta, o arquivo gravado substituirá o que a "
        "gravação interrompida deixou.");
    static inline const QString kJaEntregueOriginal =
        QStringLiteral("Já existe declaração gravada e entregue para este CPF. Se desejar entregar uma "
                       "retificadora, assinale "
                       "essa opção na ficha \"Identificação do Contribuinte\".");
    static inline const QString kJaEntregueRetificadora = QStringLiteral(
        "Já existe declaração gravada e entregue para este CPF. Caso prossiga, as informações da "
        "declaração anterior serão sobrepostas. Deseja continuar?");
    static inline const QString kSemTrasvolino = QStringLiteral(
        "Gravação concluída com sucesso. Sua declaração não pode ser entregue agora, pois não está instalado "
        "o "
        "programa Trasvolino Windows, disponível na página da DTX na internet.%lPara entregar a declaração "
        "no "
        "prazo, utilize a opção \"Transmitir via internet\", se o Trasvolino Windows estiver instalado, ou "
        "compareça com o disquete-declaração a um Banco autorizado. Após o prazo, a declaração somente "
        "poderá "
        "ser entregue via internet ou na unidade da Fiscoria e estará sujeita à multa por atraso na entrega. "
        "O "
        "recibo será gravado no disco rígido, no disquete ou no pen drive.");
    static inline const QString kTransmitirAgora = QStringLiteral(
        "Gravação concluída com sucesso na pasta %1 . Você possui instalado o Trasvolino que é usado para "
        "entregar a declaração via internet. Deseja transmitir a declaração agora?");
    static inline const QString kTransmitirDepois = QStringLiteral(
        "Para entregar a declaração no prazo, utilize a opção \"Transmitir via internet\" ou compareça com o "
        "disquete-declaração a um Banco autorizado. Após o prazo, a declaração somente poderá ser entregue "
        "via "
        "internet ou na unidade da Fiscoria e estará sujeita à multa por atraso na entrega. O recibo será "
        "gravado no disco rígido, no disquete ou no pen drive.");
    static inline const QString kEntregue =
        QStringLiteral("Esta declaração foi transmitida com sucesso. É fundamental a impressão do recibo "
                       "como prova da entrega "
                       "da declaração. Imprima-o, acionando o botão abaixo \"Imprimir Recibo\" ou por meio "
                       "do menu Declaração "
                       "opção Imprimir Recibo.%lNº do Recibo: %s");
    static inline const QString kEntregueComAtraso = QStringLiteral(
        "Esta declaração (CPF %s) foi transmitida com sucesso; no entanto, foi entregue fora do prazo e "
        "ensejou "
        "aplicação de multa. É fundamental a impressão do recibo/notificação como prova da entrega da "
        "declaração. Imprima-o, acionando o botão abaixo \"Imprimir Recibo\" ou por meio do menu Declaração "
        "opção Imprimir Recibo.%lNº do Recibo: %s");

  private:
    void MontarTela();
    void SelecaoMudou();
    // A delivered declaration of that taxpayer in the unit's folder: an original is not recorded
    // over it, a rectifying one only when the user agrees.
    void ConferirEntregue(const std::shared_ptr<IdDeclaracao>& id);
    QTreeWidgetItem* ItemSelecionado() const;
    void AtualizarItem(const std::shared_ptr<IdDeclaracao>& id);
    bool UnidadePronta();
    // Steps before writing; false stops the recording (the dialog may already be closing).
    bool Preparar(const std::shared_ptr<IdDeclaracao>& id);
    bool ConferirPendencias(const std::shared_ptr<IdDeclaracao>& id);
    void AbrirPendencias(const std::shared_ptr<IdDeclaracao>& id, int resultado);
    // The file's path; empty when writing failed (and was told).
    QString GravarArquivo(const std::shared_ptr<IdDeclaracao>& id, const QString& pasta);
    void OferecerTransmissao(const std::shared_ptr<IdDeclaracao>& id, const QString& pasta,
                             const QString& caminho);
    void Transmitir(const std::shared_ptr<IdDeclaracao>& id, const QString& pasta, const QString& caminho,
                    int modo);

    std::shared_ptr<IFachadaVesk> fachada_;
    std::shared_ptr<IGravacao> gravacao_;
    std::unique_ptr<TfrListaIdDeclaracoes> lista_;
    std::vector<UnidadeGravacao> unidades_; // every unit but "Pasta", in the group's order
    IMostraCampos* mostraCampos_;
    QWidget* panel1_ = nullptr;
    TGrupoOpcoes* rgGravar_ = nullptr;
    QPushButton* bGravar_ = nullptr;
    std::shared_ptr<IdDeclaracao> selecionada_;
};
