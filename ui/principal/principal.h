#pragma once
// The program's main window: the tree of fichas of the open declaration, the one ficha shown
// at a time, the moves between fichas, the pendency panel, and every command of the menus and
// toolbars with the checks made before a declaration is closed.
//
// Where to extend it: a ficha goes on the tree through its line in ui/principal/arvore_fichas.cpp; a
// command's handler goes into its own line in ui/principal/principal_menus.cpp; fichas reach the window
// only through IJanelaPrincipal (ui/principal/janela_principal.h).

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/entrega/oferta_importacao.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/janela_principal.h"
#include "ui/principal/pendencias.h"

class IFachadaVesk;
class IdDeclaracao;
class Pendencia;
class TIni;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct DefinicaoNoFicha;

class TFMPrincipal : public QMainWindow, public IJanelaPrincipal
{
  public:
    explicit TFMPrincipal(QWidget* parent = nullptr);
    ~TFMPrincipal() override;

    // Opens `declaracao`, or closes the open one when null (the shown ficha saves itself).
    void SetDeclaracao(std::shared_ptr<IdDeclaracao> declaracao);
    // The program's close of the open declaration (the shown ficha saves itself): false, the
    // failure told, when it could not be saved. ECampoRecusado, the declaration open, where a field
    // refused what was typed and the user may yet correct it (TRespostaSemUsuario).
    bool GravarAoFechar();
    // Closes the open declaration without saving what is shown: its storage just failed and
    // what is cached can no longer be trusted.
    void DescartarDeclaracao();
    // Closes the open declaration without saving it and opens it again from storage, on the node
    // that was shown: after a change of it failed and was undone, what the fichas hold is stale.
    void ReabrirDeclaracao();
    std::shared_ptr<IdDeclaracao> GetDeclaracao() const { return declaracaoAtual_; }

    void MontarArvoreFichas();
    void AtualizarEstadoDeclaracao();
    // The window's title: the open declaration's CPF and taxpayer's name.
    void AtualizarTituloJanela();
    void AtualizarEstadoRepositorio();
    void AjustarMenusExercicio();

    // The node of the ficha a pendency names: the one that answers to that caption.
    QTreeWidgetItem* LocalizarNoFicha(const QString& legenda) const;
    QTreeWidgetItem* LocalizarNoPorTexto(const QString& texto) const;
    // Shows the first ficha at or below the first node with that text.
    void SelecionarFicha(const QString& texto);
    void SetTitulo(const QString& texto);
    // Width < 0 hides, 0 shows with the current width, > 0 shows with that width.
    void MostrarRelacaoFichas(int largura);
    void MostrarPainelPendencias(int largura);

    void MostrarCampo(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void AtualizarPendencias() override;
    QString GrupoSelecionado() const override;
    void AgendarConversao() override;
    void AgendarReabertura() override;
    bool FechandoDeclaracao() const override { return fechando_; }

    TFrameGenerico* FichaAtual() const { return fichaAtual_; }
    TFrameGenerico* FichaDoNo(const QTreeWidgetItem* no) const;
    QTreeWidget* TreeView() { return Arvore(); }
    std::shared_ptr<TIni> Ini() const { return ini_; }
    TPanelLink* PainelLinks() const { return painelLinks_; }
    QString TituloPainel() const;

    // Nodes in absolute order (every node, expanded or not, parents before children).
    std::vector<QTreeWidgetItem*> NosEmOrdem() const;
    int IndiceAbsoluto(const QTreeWidgetItem* no) const;

    // --- Commands --------------------------------------------------------------------------
    void TreeViewChange(QTreeWidgetItem* no);
    void FormActivate();
    void tbtNovaClick();
    void tbtAbrirClick();
    void tbtFecharClick();
    void miExcluirClick();
    // Closes the declaration, converts it to the other model and opens it again.
    void miConverterClick();
    void ConverterDeclaracaoAberta();
    // F5 and the toolbar's button: a value a field of the ficha refuses holds the pendency list
    // back, as it holds every road out of the ficha (FichaPodeSerDeixada).
    void tbtPendenciasClick();
    // The delivery road: recording for delivery, the transmission screen, backup copies and their
    // restore, and last year's import.
    void tbtPrepararClick();
    void tbtInternetClick();
    void miGravarClick();
    void tbtRestoreClick();
    void miImportarExercAnteriorClick();
    void tbMostrarPendenciaClick();
    // `peloBotao`: the check button was used (the item's tick tells the old state), else the item.
    void miMostrarTreeViewClick(bool peloBotao);
    void miMostrarAnimacaoAberturaClick();
    // The income-statement assistant over the open declaration; the shown ficha is left first
    // and shown again afterwards, so it shows what the assistant wrote.
    void miComprovanteClick();
    void miMostrarQuadroAberturaFichaClick();
    void tbAnteriorClick();
    void tbProximoClick();
    void MenuNavegacaoClick(const QString& texto);
    // Fills the navigation drop-down for the previous (true) or next (false) button.
    QMenu* MontarMenuNavegacao(bool anteriores);
    void tbtHelpClick();

    // The help topic of a control: its own help context or its nearest parent's; 501 when none.
    static int TopicoAjuda(const QWidget* controle);
    // Answers a close question for `proposito`; true when nothing is open or the user closed it.
    // False when the declaration stays open (FecharDeclaracaoPara), or when a field of the ficha
    // shown holds a value it refused: then nothing is asked (FichaPodeSerDeixada).
    bool FecharParaContinuar(const QString& proposito);
    // Before a command asks anything about the open declaration: the field being typed in is left
    // as the ficha is left, and a value a field refuses holds the ficha (its words told, the
    // keyboard back in it): false. Otherwise true, the keyboard back where it was.
    bool FichaPodeSerDeixada();
    // A failure where no event handler can pass it on: the program's own handler when it runs,
    // otherwise the message alone.
    static void TratarFalhaForaDeEvento(std::exception_ptr falha);

    bool GetConfirmarImpostoAoFechar() const { return confirmarImpostoAoFechar_; }
    bool GetConfirmarDeducoesAoFechar() const { return confirmarDeducoesAoFechar_; }
    int UltimoTopicoAjuda() const { return ultimoTopicoAjuda_; }

    // The screen rule of the creation, apart so it can be checked for any screen.
    struct RegraTela {
        bool mostrarArvore;
        bool avisar;
        bool maximizar;
    };
    static RegraTela AvaliarTela(int largura, int altura, double pontosPorPolegada);
    // Where the window opens on a screen with that free area (the window's own area, its frame
    // left out).
    static QRect GeometriaInicial(const QRect& areaLivre);

    static inline const QString kTituloSemDeclaracao = QStringLiteral("VESK 2006 ");
    static inline const QString kPendenciaSemDeclaracao =
        QStringLiteral("A declaração desta lista de pendências não existe mais.");
    static inline const QString kPerguntaFechar =
        QStringLiteral("Para %s, é necessário fechar a atual. Deseja fechar?");
    static inline const QString kPropositoFecharPrograma = QStringLiteral("fechar o programa");
    static inline const QString kNaoProsseguiu =
        QStringLiteral("Não foi possível %s, porque a declaração atual não pôde ser gravada ao ser fechada. "
                       "Resolvido o motivo acima, tente de novo.");
    static inline const QString kImpostoAPagar =
        QStringLiteral("De acordo com os dados digitados, o imposto a pagar é %m. Confirma esta informação?");
    static inline const QString kImpostoARestituir = QStringLiteral(
        "De acordo com os dados digitados, o imposto a restituir é %m. Confirma esta informação?");
    static inline const QString kDeducoesAcimaRendimentos = QStringLiteral(
        "De acordo com os dados digitados, a soma dos rendimentos tributáveis, isentos e não-tributáveis e "
        "sujeitos à tributação exclusiva/definitiva é menor que o total das deduções. Verifique se houve "
        "erro "
        "de digitação.");
    static inline const QString kEsconderArvore = QStringLiteral(
        "Essa opção esconde a relação das fichas e a seleção das mesmas é feita%lpor meio dos 4º e 5º ícones "
        "da barra de ferramentas.%l%lPara que as fichas sejam visualizadas à esquerda da tela, selecione o "
        "botão%lCancelar ou, após clicar em OK, selecione no menu Ferramentas a opção%lMostrar relação de "
        "fichas.");
    static inline const QString kAvisoTela = QStringLiteral(
        "Para utilizar o programa %s, é aconselhável que o monitor esteja configurado para 800 x 600 pixels "
        "ou maior e fontes pequenas.  Caso queira preencher a declaração de %s com monitor 640 x 480 pixels, "
        "siga rigorosamente as instruções do botão Ajuda.%lSe desejar alterar a configuração (recomendável), "
        "no Menu Iniciar do Windows, selecione Configurações>Painel de controle>Vídeo. Clique na guia "
        "Configurações e selecione a área da tela para 800 por 600 pixels ou superior e para fontes "
        "pequenas. ");
    static constexpr double kValorConfirmacao = 200000.0;
    static constexpr int kLarguraArvore = 169;
    static constexpr int kLarguraFichas = 620;       // the width the fichas are drawn for
    static constexpr QSize kTamanhoMinimo{800, 600}; // the smallest screen the program supports

  protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void CriarLayout();
    void CriarFundoImagem(QWidget* central);
    void CriarFundoPrincipal(QWidget* central);
    void CriarArvore();
    // The list of fichas is made when first needed: a start with no declaration open never
    // shows it.
    QTreeWidget* Arvore();
    QTreeWidgetItem* NoAtual() const;
    void CriarConteudo();
    void CriarMenus();
    void CriarMenuDeclaracao(QMenuBar* barra);
    void CriarMenuImpressao(QMenu* miDeclaracao);
    void CriarMenuPreenchimento(QMenuBar* barra);
    // The import commands: the shown ficha saved first and reloaded after an import.
    void Importar(TipoImportacao tipo);
    void CriarMenuFerramentas(QMenuBar* barra);
    void CriarMenuAjuda(QMenuBar* barra);
    void CriarBarras();
    QAction* NovaAcao(QMenu* menu, const QString& nome, const QString& legenda, std::function<void()> acao,
                      const QKeySequence& atalho = QKeySequence(), int contextoAjuda = 0);
    QToolButton* NovoBotao(QToolBar* barra, const QString& nome, const QString& dica,
                           std::function<void()> acao, bool marcavel = false);
    void Adiar(QObject* comando);
    void Habilitar(QObject* comando, bool habilitado);
    void AplicarRegraTela();
    void AplicarLarguraArvore();
    // The list of fichas opens wide enough for its longest caption (open or not), up to a
    // third of the window and leaving the fichas their room.
    int LarguraLegendasArvore() const;
    int LarguraMaximaArvore() const;
    void AlargarArvoreAteLegendas();
    QSize TamanhoFichas() const;
    void AlargarAteAsFichas();
    // Every ficha opens at its top left corner, whatever the ficha before it was scrolled to.
    void RolarAoInicio();

    void Selecionar(QTreeWidgetItem* no);
    void TrazerNoAVista(QTreeWidgetItem* no);
    void FecharDeclaracao(bool gravar);
    // Closes the open declaration for `proposito`; false when it stays open: a field refused what
    // was typed (the field told it, and has it back), or the save failed (told, then that
    // `proposito` was not done).
    bool FecharDeclaracaoPara(const QString& proposito);
    // Closes the open declaration; false when a field refused what was typed, and the declaration
    // stays open on it (the field told it). A failed save goes on to the caller.
    bool FecharOuVoltarAoCampo();
    void SetMarcaPendencia(bool marcada);
    // The pendency check and its list, in the panel or in its window, with no question of the
    // ficha: also what the focus moving and the panel's switch refresh.
    void AtualizarListaPendencias();
    QString LegendaDoNo(const QTreeWidgetItem* no) const;
    QAction* Acao(const char* nome) const;
    QToolButton* Botao(const char* nome) const;
    // The window's own commands by name, as created: looking one up by walking the window's
    // children is what most of the command-state updates spent.
    void RegistrarComando(QObject* comando);
    QObject* ComandoRegistrado(const char* nome) const;
    void AtualizarMenuFichas(QTreeWidgetItem* no);
    void AtualizarBotoesNavegacao(QTreeWidgetItem* no);
    void IrParaFicha(const QString& legenda);
    void TrazerAVista(QWidget* campo);
    // Opens the stored declaration a pendency list names; false, told and the list closed,
    // when it is no longer stored.
    bool AbrirDeclaracaoDaPendencia(const QString& identificador);
    // Closes the pendency window of a declaration that is no longer stored (just deleted).
    void DescartarPendenciasSemDeclaracao();
    // Leaves the ficha shown, saved; false when it stays, a field of it having refused what was typed.
    bool DesativarFichaAtual();
    // False when a field of the ficha shown holds a value it refused, which has the keyboard back.
    bool FichaAtualSemRecusa();
    void IrParaNo(QTreeWidgetItem* no);
    void AlinharArvore();
    void LiberarFichas();
    void LiberarFicha(TFrameGenerico* ficha);
    void AcrescentarNo(const DefinicaoNoFicha& definicao, std::vector<QTreeWidgetItem*>& pais,
                       std::map<QString, TFrameGenerico*>& criadas);
    TFrameGenerico* CriarFicha(const DefinicaoNoFicha& definicao,
                               std::map<QString, TFrameGenerico*>& criadas);
    bool ConfirmarValorImposto();
    bool ConfirmarDeducoes();

    void Enganchar();
    void Desenganchar();
    void TratarTecla(QWidget* alvo, QKeyEvent* tecla, bool pressionada, bool& consumida);
    bool AtalhoDoMenuNoCampo(const QObject* alvo, const QKeyEvent& tecla) const;

    std::shared_ptr<IFachadaVesk> Fachada() const;

    QPointer<TFrameGenerico> fichaAtual_;
    QTreeWidgetItem* noFichaAtual_ = nullptr; // the node the shown ficha was reached through
    QTreeWidgetItem* noMenuFichas_ = nullptr;
    std::shared_ptr<IdDeclaracao> declaracaoAtual_;
    QPointer<TPanelLink> painelLinks_;
    bool confirmarImpostoAoFechar_ = false;
    bool confirmarDeducoesAoFechar_ = false;
    std::shared_ptr<TIni> ini_;
    QMetaObject::Connection gancho_;
    int ultimoTopicoAjuda_ = 0;

    // How each ficha on the tree is given back (the window's own, or a counted singleton).
    std::map<TFrameGenerico*, std::function<void()>> liberacoes_;
    std::map<const QTreeWidgetItem*, TFrameGenerico*> fichasDosNos_;
    // The pendency caption each leaf answers to, when it is not its ficha's title.
    std::map<const QTreeWidgetItem*, QString> legendasPendencia_;
    std::vector<QObject*> adiados_;
    std::map<QString, QPointer<QObject>, std::less<>> comandos_; // null: a name given twice

    QWidget* pFundoImagem_;
    QWidget* pFundoPrincipal_;
    QWidget* pSelecaoFichas_;
    QTreeWidget* tvTreeView_ = nullptr;
    QSplitter* splitterPrincipal_;
    QWidget* pFundoLadoConteudo_;
    QLabel* pTitulo_;
    QScrollArea* pFichas_;
    QWidget* painelFichas_;
    QWidget* paPendencias_;
    QSplitter* splitterPendencia_;
    QLabel* image_;
    QMenu* miFichas_ = nullptr;
    QMenu* menuAnterior_ = nullptr;
    QMenu* menuProximo_ = nullptr;
    bool mostrarPendencia_ = false;
    bool selecionando_ = false;
    bool fechando_ = false;               // the shown ficha is being left as the declaration closes
    QSize tamanhoProprio_;                // the size this window last gave itself
    int larguraArvore_ = 0;               // a width asked for the list of fichas, not applied yet
    bool larguraArvoreDoUsuario_ = false; // the user moved the splitter: the list keeps that width
};
