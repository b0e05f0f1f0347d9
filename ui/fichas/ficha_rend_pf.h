#pragma once
// Taxable income received from individuals and from abroad, month by month, with its
// deductions and the monthly tax paid (carnê-leão): one grid of twelve months for the holder
// ("pelo Titular") and one for all the dependants together ("pelos Dependentes", with the
// dialog of their CPFs). A cell is stored and its month saved as it is left; the totals row
// follows. When the holder's months are all empty the monthly-tax import is offered.

#include <QDialog>
#include <QStringList>
#include <memory>

#include "ui/entrega/oferta_importacao.h"
#include "ui/fichas/base/frame_generico.h"

class IdDeclaracao;
class Pendencia;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfmRendPF : public TFrameGenerico
{
  public:
    TfmRendPF();
    ~TfmRendPF() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;
    void ExcluirLinha() override;
    void IrParaFim() override;
    void IrParaPrimeiraLinha() override;
    void IrParaUltimaLinha() override;

    // Leaving the grid's current cell for (linha, coluna): the cell is stored and saved; false
    // when the move is refused (a dependants' amount that is no multiple of 117,00, a cell
    // outside the months).
    bool SGRendimentosSelectCell(int coluna, int linha);
    // Moves to the cell as a click would: the current cell is left first, then, unless refused,
    // the cell becomes current.
    bool MoverPara(int linha, int coluna);

    QTableWidget* Grade() const;
    // The field over the current cell in which the user types.
    QLineEdit* Editor() const;
    bool Dependentes() const;
    int LinhaAtual() const;

    static constexpr int ContextoAjuda = 4001;
    static inline const QString kTitulo =
        QStringLiteral("Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior");

  protected:
    explicit TfmRendPF(bool dependentes);
    void PrepararCarga(IdDeclaracao& declaracao);
    void PreencherGrade();
    IdDeclaracao& Id() const;
    // Makes the cell current without leaving the one before (a load, a pendency).
    void IrParaCelula(int linha, int coluna);

  private:
    void AtualizarTotais();
    void EscreverCelula(int linha, int coluna, const QString& texto);
    QString TextoCelula(int linha, int coluna) const;
    // The month's stored amount of the column, as a cell shows it.
    QString TextoGuardado(int linha, int coluna) const;
    void PosicionarEditor();
    void PosicionarPaineis();
    void Dispor();
    void TeclaNoEditor(QKeyEvent* tecla, bool& consumida);
    void EnterNoEditor();
    ResultadoImportacao OferecerImportacao(IdDeclaracao& declaracao);

    struct Impl;
    std::unique_ptr<Impl> d_;
};

class TfmRendPFDependente : public TfmRendPF
{
  public:
    TfmRendPFDependente();

    void Carregar(IdDeclaracao& declaracao) override;

    // "Informe CPF dos dependentes": edits the dependants' CPF list in its dialog.
    void btCpfDependenteClick();

    static inline const QString kAviso = QStringLiteral(
        "Nesta ficha, devem ser informados os rendimentos tributáveis recebidos de Pessoas Físicas e/ou do "
        "Exterior de todos os dependentes. Após clicar no botão OK abaixo, selecione o botão \"Informe CPF "
        "dos "
        "dependentes\" na parte superior à direita do quadro. Digite os CPF dos dependentes que tiveram "
        "rendimentos de PF/Exterior. Em seguida, informe mensalmente os rendimentos de PF/Exterior, deduções "
        "e "
        "carnê-leão pago relativos a todos os dependentes.");
};

// The CPFs of the dependants who had income from individuals or abroad.
class TfmRendPFCpfDependentes : public QDialog
{
  public:
    explicit TfmRendPFCpfDependentes(QStringList& lista, QWidget* dono = nullptr);

    // Shows the dialog over `lista` and answers a copy of the list as the dialog left it.
    static QStringList Executar(const QStringList& lista, QWidget* dono = nullptr);

    void btAdicionarClick();
    void btExcluirClick();
    void bOkClick();

    QTableWidget* Grade() const { return gridDependentes_; }
    QLineEdit* Cpf() const { return MEcpf_; }
    QPushButton* BotaoExcluir() const { return btExcluir_; }

    static inline const QString kCpfInvalido = QStringLiteral("CPF do dependente inválido");

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    void PreencherGrade();
    void LimparSelecao();
    QString TextoLinha(int linha) const;

    QStringList& lista_;
    QTableWidget* gridDependentes_;
    QLineEdit* MEcpf_;
    QPushButton* btExcluir_;
    int linhaSelecionada_ = -1;
    bool adicionou_ = true;
};
