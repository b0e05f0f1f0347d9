#pragma once
// The fichas that show what the companion programs computed and the user imported (capital
// gains, foreign currency): nothing on them is typed. A list of the imported items opens one
// item in a detail view of read-only pages, switched by a tab set drawn by the ficha; an import
// button brings the companion program's file in and reloads the list.
//
// Also the pieces these fichas share: the value grids painted with TGUITools::DesenharCelula
// (row 0 is their heading), the captioned bevelled values, and the texts of amounts and dates.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "model/id_declaracao.h"
#include "ui/fichas/base/frame_generico.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TBevelLabel;
class TColunasLista;
class TGrupoOpcoes;

// --- Shared routines -------------------------------------------------------------------------

// List grids: any row can be chosen but the heading.
bool PodeSelecionarLinha(int linha);
// "Jan" to "Dez".
QString AbreviaturaMes(int mes);
// The tab text at 6, 3 from the tab's corner: bold for the current tab, black when it can be
// chosen, the inactive-caption colour when not.
void DesenharAba(QPainter& pintor, const QRect& retangulo, bool habilitada, bool atual, const QString& texto);

// Money with grouped thousands and two decimals; a percentage adds "%"; a date shows only when
// filled.
QString TextoMonetario(double valor);
QString TextoPercentual(double valor);
QString TextoData(const QDate& data);

// --- Controls --------------------------------------------------------------------------------

// The tab set at the foot of the detail view; a tab that cannot be chosen is disabled.
class TAbasFicha : public QTabBar
{
  public:
    explicit TAbasFicha(QWidget* pai = nullptr);

  protected:
    void paintEvent(QPaintEvent* evento) override;
    QSize tabSizeHint(int indice) const override;
};

// A read-only value grid whose row 0 is its heading; cells are painted by DesenharCelula with
// kind 1 (button-face cells, values to the right).
class TGradeValores : public QTableWidget
{
  public:
    // `linhasCabecalho`: lines of the heading texts, for their vertical place. `totais`: the
    // last row is a totals row drawn in the fixed look.
    TGradeValores(const QString& nome, int linhasCabecalho, bool totais, QWidget* pai);

    void SetCabecalho(const QStringList& titulos);
    // Height of the heading row: a multiple of the default row height, less some pixels.
    void SetAlturaCabecalho(int vezes, int menos);
    void SetLarguras(const QList<int>& larguras);
    // Rows below the heading are emptied; the row count becomes `linhas` + 1.
    void Limpar(int linhas);
    void SetTexto(int linha, int coluna, const QString& texto);
    QString Texto(int linha, int coluna) const;

    int LinhasCabecalho() const { return linhasCabecalho_; }
    bool Totais() const { return totais_; }

  private:
    int linhasCabecalho_;
    bool totais_;
};

// --- The frame -------------------------------------------------------------------------------

class TFichaImportada : public TFrameGenerico
{
  public:
    // What the import button asks for.
    enum TipoImportacao { ImportacaoGanhosCapital = 0, ImportacaoMoedaEstrangeira = 1 };

    TFichaImportada(const QString& titulo, int contextoAjuda, const QString& nomeLista,
                    const QString& legendaLista, TipoImportacao tipo);
    ~TFichaImportada() override;

    void Carregar(IdDeclaracao& declaracao) override;
    // Nothing is typed here: there is nothing to save.
    void Gravar() override {}

    // Back to the list; the list as it is.
    void btnSairClick();
    // Opens the item of the selected row.
    void btnAbrirClick();
    void btnImportarClick();

    QTableWidget* Lista() const { return lista_; }
    TAbasFicha* Abas() const { return abas_; }
    bool MostrandoDetalhe() const;
    // The bevelled value of that name; null when the ficha has none.
    TBevelLabel* Valor(const QString& nome) const;

  protected:
    // The notice shown when the ficha loads, if any.
    virtual void AvisarAoCarregar() {}
    // Fills the list: one AdicionarLinha per item, in the list's order.
    virtual void PreencherLista() = 0;
    // Shows item number `numero` on the detail pages.
    virtual void ExibirItem(int numero) = 0;

    const IdDeclaracao& IdAberto() const { return *id_; }
    void AdicionarLinha(int linha, const QString& item, const QString& descricao, const QString& cpf);

    // The detail view: pages in tab order, each with its caption as the tab's text.
    void AdicionarPagina(QWidget* pagina, const QString& legenda);
    // Which tabs can be chosen; the first tab is shown.
    void HabilitarAbas(const std::vector<bool>& habilitadas);

    // A page of the detail, a panel and a titled group, each with the grid layout of its values.
    static QWidget* NovaPagina(const QString& nome, QGridLayout*& grade);
    static QWidget* NovoPainel(const QString& nome, QWidget* pai, QGridLayout*& grade);
    static QGroupBox* NovoGrupo(const QString& titulo, QWidget* pai, QGridLayout*& grade);
    // A captioned value in `grade` at `linha`, registered under `nome`.
    TBevelLabel* NovoValor(QGridLayout* grade, int& linha, const QString& nome, const QString& legenda);
    void Escrever(const QString& nome, const QString& texto);
    // A display radio group: a click puts back the selection the item set.
    TGrupoOpcoes* NovoGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens,
                                  QWidget* pai);
    static void MarcarGrupo(TGrupoOpcoes* grupo, int indice);

  private:
    void MontarRelacao(const QString& nomeLista, const QString& legendaLista);
    void MontarDetalhe();
    void LimparRelacao();
    void LimparDetalhe();

    std::optional<IdDeclaracao> id_;
    TipoImportacao tipoImportacao_;
    QStackedWidget* paginasFicha_ = nullptr;
    QWidget* relacao_ = nullptr;
    QWidget* bem_ = nullptr;
    QTableWidget* lista_ = nullptr;
    TColunasLista* colunasLista_ = nullptr;
    QPushButton* btnAbrir_ = nullptr;
    QStackedWidget* paginasBem_ = nullptr;
    TAbasFicha* abas_ = nullptr;
    QLabel* lNumItem_ = nullptr;
    QLabel* lDescItem_ = nullptr;
    std::map<QString, TBevelLabel*> valores_;
};
