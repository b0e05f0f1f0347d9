#pragma once
// The desk calculator that stays on top while the fichas are filled in: keys, memory, a paper
// tape and a seven-segment display whose value can be dragged (or carried with "Transportar")
// onto amount fields and the cells of the value grids. Its numbers survive closing and
// reopening the window for the whole run.

#include <QPoint>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TLCD;

class TfrmCalculadora : public QWidget
{
  public:
    ~TfrmCalculadora() override;

    // Creates the one window when there is none (owned by `dono`) and shows it.
    static void Mostrar(QWidget* dono = nullptr);
    // The open window, or null.
    static TfrmCalculadora* Instancia();
    static bool CalculadoraAberta() { return Instancia() != nullptr; }
    // Back to the state of a program just started (numbers, memory, pending operation).
    static void LimparEstado();

    // Whether the value may land on the grid cell at `ponto` (viewport coordinates): never on
    // a fixed column or row.
    static bool StringGridDragOver(QTableWidget& grade, const QPoint& ponto, int colunasFixas,
                                   int linhasFixas, bool aceitar = true);
    // Writes `valor` into the cell at `ponto` unchanged and makes that cell the selection.
    static void StringGridDragDrop(QTableWidget& grade, const QPoint& ponto, const QString& valor);

    // Picture formatting: "9" a digit shown as 0 when empty, "Z" a digit shown blank when
    // empty, "." the thousands mark, "," the decimal comma, "-" a sign place.
    static QString FormatarMascara(const QString& mascara, long double valor);
    static inline const QString kMascaraVisor = QStringLiteral("ZZ.ZZZ.ZZZ.ZZ9,999999999");
    // The division-by-zero error as the display can draw it (it has no "/").
    static inline const QString kErroDivisaoPorZero = QStringLiteral("      Erro 0");

    void AtualizarVisor(bool digitando);
    // Applies the pending operation; false after an arithmetic error.
    bool Calcular();

    // A key as the window sees it, before any of its controls.
    void Tecla(int tecla, const QString& texto);
    // A button by its caption ("0" to "9", ",", "/", "x", "--", "+", "=", "AC", "CE", "+/--",
    // "MC", "MR", "M--", "M+").
    void Pressionar(const QString& legenda);

    TLCD* Visor() const { return llDisplay_; }
    QPlainTextEdit* Fita() const { return meFita_; }
    QLabel* IndicadorMemoria() const { return lbMemoria_; }
    long double ValorAtual() const;
    long double ValorMemoria() const;
    // Arms "Transportar": the next click on an amount field or grid cell takes the value.
    void Transportar();
    bool Transportando() const;

  protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    explicit TfrmCalculadora(QWidget* dono);

    void CriarControles();
    QToolButton* NovoBotao(const char* nome, const QString& legenda);
    QLabel* NovoIndicador(QWidget* pai, const char* nome, const QString& texto);
    void AnotarNaFita(const QString& sufixo);
    void MostrarIndicadorOperacao(const QString& operacao);
    void Digito(int digito);
    void Virgula();
    void Operacao(const QString& legenda);
    void Igual();
    void LimparTudo();
    void LimparEntrada();
    void TrocarSinal();
    void Memoria(const QString& legenda);
    void ArrastarVisor();
    void MostrarErro(const QString& texto);

    TLCD* llDisplay_ = nullptr;
    QFrame* paDisplay_ = nullptr;
    QPlainTextEdit* meFita_ = nullptr;
    QLabel* lbMemoria_ = nullptr;
    QLabel* lbSom_ = nullptr;
    QLabel* lbSub_ = nullptr;
    QLabel* lbMult_ = nullptr;
    QLabel* lbDiv_ = nullptr;
    QRadioButton* rbFixa2_ = nullptr;
    QRadioButton* rbFixa4_ = nullptr;
    QRadioButton* rbLivre_ = nullptr;
};
