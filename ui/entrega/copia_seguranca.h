#pragma once
// Backup copies and their restore: the choice of the kind of copy, the copy dialog (which
// declarations, which folder) and the restore of chosen files into the store.

#include <QDialog>
#include <QString>
#include <memory>

class IGravacao;
class ModeloPastas;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class TfrListaIdDeclaracoes;

// "Informação": the two kinds of copy explained, one chosen.
class TfrGravarQuadro_28_2 : public QDialog
{
  public:
    explicit TfrGravarQuadro_28_2(QWidget* dono = nullptr);
    // 0 a copy of the current data, 1 a copy of the last delivered declaration and its receipt;
    // -1 when the user did not press OK.
    static int Perguntar(QWidget* dono = nullptr);

    QRadioButton* CopiaDadosAtuais() const { return rbCopiaDadosAtuais_; }
    QRadioButton* CopiaTransmitida() const { return rbCopiaTransmitida_; }

  private:
    QRadioButton* rbCopiaDadosAtuais_;
    QRadioButton* rbCopiaTransmitida_;
};

class TfmGravarCopia : public QDialog
{
  public:
    explicit TfmGravarCopia(QWidget* dono = nullptr);
    ~TfmGravarCopia() override;

    // "0" a backup copy of the current data, "1" a copy of the delivered files.
    void SetTipoCopia(const QString& tipo);
    QString GetTipoCopia() const;

    void bNavegarClick();
    // A folder chosen in the tree (a click or a double click).
    void ShellTreeView1DblClick();
    void bGravarClick();
    void bCancelarClick();
    // Chooses `pasta` in the tree as a click would.
    void EscolherPasta(const QString& pasta);

    TfrListaIdDeclaracoes* Lista() const { return lista_.get(); }
    QTreeView* Arvore() const { return shellTreeView1_; }
    QPushButton* BotaoNavegar() const { return bNavegar_; }
    QPushButton* BotaoGravar() const { return bGravar_; }
    QPushButton* BotaoCancelar() const { return bCancelar_; }
    QLabel* Titulo() const { return lTitulo_; }
    QLabel* CpfNome() const { return lbCpfNome_; }

    static constexpr int ContextoAjuda = 11515;
    static inline const QString kTituloLista =
        QStringLiteral("Selecione as declaraçoes a serem copiadas e clique no botão avançar:");
    static inline const QString kTituloPasta =
        QStringLiteral("Selecione o destino para a gravação da cópia e clique no botão gravar:");
    // The end of a run that copied everything: the success, then the file written (folder and name),
    // or one line for each.
    static inline const QString kCopiaConcluida =
        QStringLiteral("Gravação concluída com sucesso.%lArquivo gravado: %s^");
    static inline const QString kCopiasConcluidas =
        QStringLiteral("Gravação concluída com sucesso.%lArquivos gravados:%l%s^");
    // The end of a copy of delivered declarations where some could not be copied: how many were
    // copied of how many, then one line for each declaration that was not.
    static inline const QString kCopiaIncompleta =
        QStringLiteral("Gravação concluída com falhas: %s de %s declarações copiadas.%lNão puderam ser "
                       "copiadas:%l%s");

  protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

  private:
    void MontarTela();
    QString PastaEscolhida() const;
    void Copiar(const QString& pasta);

    std::unique_ptr<TfrListaIdDeclaracoes> lista_;
    ModeloPastas* pastas_ = nullptr;
    QTreeView* shellTreeView1_ = nullptr;
    QWidget* pFundo_ = nullptr;
    QWidget* panAviso_ = nullptr;
    QLabel* lTitulo_ = nullptr;
    QLabel* lbCpfNome_ = nullptr;
    QLineEdit* eTipoCopia_ = nullptr;
    QPushButton* bNavegar_ = nullptr;
    QPushButton* bGravar_ = nullptr;
    QPushButton* bCancelar_ = nullptr;
    bool pastaEscolhida_ = false;
    bool iniciado_ = false;
    bool cancelado_ = false;
    bool gravando_ = false;
    bool fecharAoTerminar_ = false;
    bool filtrada_ = false;
};

// The restore command: the user chooses backup copies or delivered files and each is read back
// into the store.
void ExecutarRestauracao(QWidget* dono = nullptr);

// A delivered file restored whose files could not all be put back in the program's folders:
// one line for each (file, folder, reason).
inline const QString kRestauracaoSemCopias = QStringLiteral(
    "A declaração foi restaurada, mas estes arquivos não puderam ser copiados para as pastas do "
    "programa:%l%s%lResolva o problema indicado e restaure o arquivo de novo, para que a declaração "
    "transmitida e o seu recibo fiquem nessas pastas.");
