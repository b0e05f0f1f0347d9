#pragma once
// The auxiliary table of an income line ("Quadro auxiliar para transporte de valor"): a list
// of described amounts, stored in the declaration under the line's table kind, whose total is
// carried into the line. Entries added, edited or deleted are saved at once; "Cancelar" only
// leaves the line as it was. The table itself is never typed into: entries come through
// "Adicionar", and a key typed into the table opens that entry with it, every key typed after it
// following it there.

#include <QDialog>
#include <QString>
#include <memory>

class IFachadaVesk;
class IdDeclaracao;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class RendEspecificacao;
class TEditValor;

class QuadroAuxiliar
{
  public:
    QuadroAuxiliar() = delete;

    // Shows the table of `tipo` and answers the value to put into the line: its total on
    // "Transportar" (an emptied table over a filled line asks first), `valorAtual` on
    // "Cancelar". `descricao` becomes the entries' names joined with ", " (60 characters at
    // most) on "Transportar" and stays as it was on "Cancelar". The keys typed after the click that
    // opened the table reach it, also those typed before it holds the keyboard.
    static double Executar(IdDeclaracao& id, const QString& tipo, QString& descricao, double valorAtual,
                           QWidget* dono = nullptr);

    static constexpr int MaximoEntradas = 256;
};

class TfmAuxiliarRendimentosTribExclusiva : public QDialog
{
  public:
    TfmAuxiliarRendimentosTribExclusiva(IdDeclaracao& id, const QString& tipo, QWidget* dono = nullptr);
    ~TfmAuxiliarRendimentosTribExclusiva() override;

    void CarregarItens();
    double Total() const;
    // The entries' names joined with ", ", cut to 60 characters.
    QString Descricao() const;
    // What the line receives on "Transportar", from what it holds now.
    double ValorTransportado(double valorAtual) const;

    void btAdicionarClick();
    void btEditarClick();
    void btExcluirClick();

    QTableWidget* Grade() const { return gridEspecificacao_; }
    QLabel* PainelTotal() const { return panTotal_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    // A new entry through the entry dialog, its description starting with what the user typed.
    void Adicionar(const QString& digitado);
    void AtualizarTotal();
    void EscreverLinha(int linha, const RendEspecificacao& entrada);
    int LinhasComEntrada() const;
    RendEspecificacao* EntradaDaLinha(int linha) const;
    void HabilitarEdicao(bool habilitar);
    IFachadaVesk& Fachada() const;

    IdDeclaracao& id_;
    QString tipo_;
    QTableWidget* gridEspecificacao_;
    QLabel* panTotal_;
    QPushButton* btAdicionar_;
    QPushButton* btExcluir_;
    QPushButton* btEditar_;
    QPushButton* bOk_;
    int linhaSelecionada_ = 0;
};

// The entry dialog of the auxiliary table: a description and an amount.
class TFmEditarEspecificacaoRendimentos : public QDialog
{
  public:
    explicit TFmEditarEspecificacaoRendimentos(QWidget* dono = nullptr);

    // A new entry under `chave`, its description starting with `digitado`, or null when the dialog
    // was cancelled.
    static std::unique_ptr<RendEspecificacao> Incluir(int chave, QWidget* dono = nullptr,
                                                      const QString& digitado = QString());
    // Edits the entry in place; nothing changes on "Cancelar".
    static void Editar(RendEspecificacao& entrada, QWidget* dono = nullptr);

    QLineEdit* Nome() const { return eNome_; }
    TEditValor* Valor() const { return ceValorPago_; }

    void setVisible(bool visivel) override;

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    QString digitado_; // typed into the table, for the description once the dialog shows
    QLineEdit* eCodigoDependenteAlimentando_;
    QLineEdit* eNome_;
    TEditValor* ceValorPago_;
};
