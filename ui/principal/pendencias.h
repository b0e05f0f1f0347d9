#pragma once
// The list of a declaration's errors and warnings: each pendency is a link line that opens
// its ficha at the pending field; a bold line heads the pendencies of each ficha.

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "printing/relatorio.h"
#include "ui/principal/mostra_campos.h"

class IdDeclaracao;
class TBevelLabel;
class TPanelLink;
class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
class QResizeEvent;
class QVBoxLayout;

enum TImagemPendencia { ImagemNenhuma = -1, ImagemAviso = 0, ImagemErro = 1 };

// One line of the list: a link when a pendency is attached, a bold header otherwise.
class TLabelLink : public QLabel
{
  public:
    explicit TLabelLink(TPanelLink& painel);

    void SetPendencia(const Pendencia* pendencia);
    const Pendencia* GetPendencia() const { return pendencia_.get(); }
    bool EhLink() const { return pendencia_ != nullptr; }
    int IndiceImagem() const { return imagem_; }
    void SetIndiceImagem(int indice) { imagem_ = indice; }
    bool MouseSobre() const { return mouseSobre_; }

    // The text starts right of the icon.
    static constexpr int MargemTexto = 30;

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

  private:
    TPanelLink& painel_;
    std::unique_ptr<Pendencia> pendencia_; // a copy: the line never depends on the list it came from
    int imagem_ = ImagemNenhuma;
    bool mouseSobre_ = false;
};

class TPanelLink : public QScrollArea
{
  public:
    explicit TPanelLink(QWidget* parent = nullptr);
    ~TPanelLink() override;

    void CarregarPendencias(const ListaPendencias& lista);
    TLabelLink* AdicionarLinha(const QString& texto, int imagem, const Pendencia* pendencia);
    void Limpar();
    void ClicarLink(TLabelLink* linha);
    QPixmap ObterImagem(int indice) const;

    int QuantidadeLinhas() const { return static_cast<int>(linhas_.size()); }
    TLabelLink* Linha(int indice) const { return linhas_.at(indice); }
    QString TextoLinha(int indice) const;
    int QuantidadeErros() const { return erros_; }
    int QuantidadeAvisos() const { return avisos_; }
    int ProximoTopo() const { return proximoTopo_; }

    // 18 pixels per started block of 110 characters; nothing for an empty text. The least
    // height of a line: a line is as tall as its text wrapped at the list's width.
    static int AlturaDaLinha(const QString& texto);
    // The height of `linha` in a list `largura` pixels wide (0: not laid out yet).
    static int AlturaNaLargura(const TLabelLink& linha, int largura);
    static constexpr int TopoInicial = 18;

    std::function<void(TLabelLink*)> OnClickLink;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // Every line as wide as the list and as tall as its wrapped text, one under the other:
    // lines are often added before the list is laid out, and the list is resized with its
    // window, which changes where the text wraps.
    void Dispor();

    QWidget* conteudo_;
    std::vector<TLabelLink*> linhas_; // children of conteudo_
    int erros_ = 0;
    int avisos_ = 0;
    int proximoTopo_ = TopoInicial;
};

// One printed line of the pendency report.
struct TLinhaRelatorioPendencia {
    QString erroAviso; // "ERRO  - ", "AVISO - " or eight blanks
    QString pendencia;
    bool negrito;
};

class TfrImpressaoPendencias
{
  public:
    TfrImpressaoPendencias() = delete;
    static std::vector<TLinhaRelatorioPendencia> MontarLinhas(const TPanelLink& lista);
    static QString NomeTrabalho(const QString& cpf);
    // The report: the header on every page, one row a line of the list, the totals at the end.
    static Relatorio MontarRelatorio(const TPanelLink& lista, const QString& cpf);
    // Sent as every report is (the default printer or the PDF the settings name); raises
    // EErroImpressao when it could not be printed.
    static void Imprimir(const TPanelLink& lista, const QString& cpf);
};

enum TStatusPendencia { SemPendencia = 0, SoAvisos = 1, ComErros = 2 };

class TfmPendencia : public QDialog
{
  public:
    TfmPendencia();
    ~TfmPendencia() override;

    // Replaces the current window with a new one for `declaracao` and answers its status. The
    // window shares the declaration's identity: it is shown on its own and outlives whoever
    // opened it (the recording dialog frees its copy as it closes).
    static int VerificarPendencias(std::shared_ptr<IdDeclaracao> declaracao);
    // With `embutir`, answers the list for the caller to place; otherwise shows the window
    // (not modal) and answers null.
    static TPanelLink* MostrarPendencias(std::shared_ptr<IdDeclaracao> declaracao,
                                         IMostraCampos* mostraCampos, bool embutir);
    static TfmPendencia* Atual();
    // Frees the current window (at the end of the program or when the declaration closes).
    static void Descartar();
    // Frees the current window when it lists a declaration other than `identificador`: a list
    // left open while another declaration opens would lead its clicks there.
    static void DescartarSeDeOutra(const QString& identificador);

    // Checks the declaration through the facade and shows what it found; answers the status.
    int CarregarPendencias();
    // Shows `lista` (as the model gave it) with its counters and notice; answers the status.
    int ApresentarPendencias(const ListaPendencias& lista);
    void SetDeclaracao(std::shared_ptr<IdDeclaracao> declaracao) { declaracao_ = std::move(declaracao); }
    const std::shared_ptr<IdDeclaracao>& GetDeclaracao() const { return declaracao_; }
    TPanelLink* PainelLink() const { return painelLink_; }
    TBevelLabel* NrErros() const { return lbNrErros_; }
    TBevelLabel* NrAvisos() const { return lbNrAvisos_; }
    QLabel* Notificacao() const { return paNotificacao_; }
    QWidget* Container() const { return paContainer_; }

    // Moves the window, when shown on its own over `areaGlobal` (a field a pendency led to),
    // beside that area: below, above, right or left of it, the first place the screen holds
    // whole; when none does, on the side with the most room, shrunk to it. The window stays
    // whole on the screen, its counters and buttons within reach. Shrunk beside one field, it
    // takes back its size beside the next one, as far as the room there allows.
    void AfastarDe(const QRect& areaGlobal);
    // The same off a field and its captions, which the user reads to correct it.
    void AfastarDoCampo(const QWidget& campo);
    // The shown labels that name the field (their buddy), and the field with them on the screen.
    static QList<QLabel*> LegendasDoCampo(const QWidget& campo);
    static QRect AreaDoCampo(const QWidget& campo);
    // The frame the window manager puts round the window: as it told it or, until it has (the
    // window just shown), a title bar and border as the style draws them.
    QMargins Moldura() const;
    // A test without a window manager stands a frame of its own in for the platform's (none:
    // the platform's again).
    static void DefinirMolduraSubstituta(std::optional<QMargins> moldura);

    static constexpr int ContextoAjuda = 16100;

    // The list keeps room for a few lines however short the window is made.
    static constexpr int AlturaMinimaLista = 4 * 18;

  protected:
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void lstPendenciasClick(TLabelLink* linha);
    void Imprimir();
    void RecolocarLista();
    // Beside a field on a small screen the window may be too short for the notice above the list
    // and the legend below it: they give way, the list, its counters and buttons stay.
    void AjustarTextos();
    int AlturaSemTextos() const;
    int AlturaDosTextos(int largura) const;

    std::shared_ptr<IdDeclaracao> declaracao_;
    // The main window, which discards this window whenever it closes a declaration and as it
    // goes itself: it is never left leading to a window that is gone.
    IMostraCampos* mostraCampos_ = nullptr;
    QLabel* paNotificacao_;
    bool comNotificacao_ = false; // the list has pendencies the notice tells how to correct
    QWidget* paContainer_;
    QVBoxLayout* layoutContainer_;
    TBevelLabel* lbNrErros_;
    TBevelLabel* lbNrAvisos_;
    QLabel* legenda_;
    QHBoxLayout* contadores_;
    QDialogButtonBox* botoes_;
    QPointer<TPanelLink> painelLink_;
    // The size the window was given (by its opening or by the user) before it was shrunk beside
    // a field, and the size it was shrunk to: while it keeps that, it was not resized since.
    QSize tamanhoPretendido_;
    QSize tamanhoAfastado_;
};

// Asked while recording when only warnings remain: Yes to correct, Ignore to record anyway,
// Cancel to stop.
class TMsgPendencia : public QDialog
{
  public:
    explicit TMsgPendencia(QWidget* parent = nullptr);

    // Sim (correct), Ignorar (record) or Cancelar. Goes through the installed message shower,
    // which shows this dialog when it is the program's own.
    static TResultadoModal Perguntar();
    static TPedidoDialogo Pedido();
    // The dialog's own answer for the request's shower.
    TResultadoModal Executar();

    QPushButton* BotaoCorrigir() const { return corrigir_; }
    QPushButton* BotaoGravar() const { return gravar_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }

  private:
    QPushButton* corrigir_;
    QPushButton* gravar_;
    QPushButton* cancelar_;
};
