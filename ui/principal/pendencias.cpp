/*
 * Turns a declaration's pendencies into a clickable list, a printed report and the question asked
 * while recording. VerificarPendencias replaces the current window, runs the check and answers a
 * status; MostrarPendencias then shows that window, or lends its list to another, without checking
 * again for the same identity object. A click goes from the line to the list's OnClickLink, then
 * to the window, which hands a copy of the pendency to IMostraCampos. The current window is kept
 * in one function-local static pointer, so a discarded window must leave that pointer before a new
 * one takes it. The report is built from the lines listed, not from the model.
 */
#include "ui/principal/pendencias.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "printing/destino_impressao.h"
#include "printing/montagem_relatorio.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/comum/encaixe_janela.h"
#include "ui/comum/exibidor_dialogo_qt.h"
#include "ui/widgets/bevel_label.h"

// ---------------------------------------------------------------------------------------
// One line

TLabelLink::TLabelLink(TPanelLink& painel) : QLabel(painel.widget()), painel_(painel)
{
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setWordWrap(true);
    resize(width(), 20);
    SetPendencia(nullptr);
}

// A line without a pendency turns bold, and this font is the one the height is measured with, so a
// line gets its pendency before it is measured.
void TLabelLink::SetPendencia(const Pendencia* pendencia)
{
    pendencia_ = pendencia ? std::make_unique<Pendencia>(*pendencia) : nullptr;
    QFont fonte = font();
    fonte.setBold(!pendencia_);
    setFont(fonte);
}

// Paints the whole line without QLabel's own painting. The underline and blue of the hovered link
// go to the painter alone: the label's font stays as it is, so the height measured from it does
// not change under the mouse.
void TLabelLink::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    if (pendencia_ && imagem_ >= 0) {
        const QPixmap icone = painel_.ObterImagem(imagem_);
        // Centres the icon on the whole line, however many rows its text wraps onto: a 16-pixel
        // icon sits 1 pixel down in a line of 18 and 19 down in one of 54.
        pintor.drawPixmap(2, (height() - icone.height()) / 2, icone);
    }
    QFont fonte = font();
    QColor cor = palette().color(QPalette::WindowText);
    if (pendencia_ && mouseSobre_) {
        fonte.setUnderline(true);
        cor = Qt::blue;
    }
    pintor.setFont(fonte);
    pintor.setPen(cor);
    // The flags and the width less MargemTexto match those AlturaNaLargura measures with; if they
    // differed, the text would wrap at other places than the height allows for.
    pintor.drawText(QRect(MargemTexto, 0, qMax(0, width() - MargemTexto), height()),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
}

void TLabelLink::enterEvent(QEnterEvent* evento)
{
    QLabel::enterEvent(evento);
    mouseSobre_ = true;
    setCursor(pendencia_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void TLabelLink::leaveEvent(QEvent* evento)
{
    QLabel::leaveEvent(evento);
    mouseSobre_ = false;
    setCursor(Qt::ArrowCursor);
    update();
}

void TLabelLink::mouseReleaseEvent(QMouseEvent* evento)
{
    QLabel::mouseReleaseEvent(evento);
    // The widget that took the press also gets the release, so dragging off the line before
    // letting go gives the click up. Headers pass through here too and are turned away by
    // ClicarLink.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        painel_.ClicarLink(this);
}

// ---------------------------------------------------------------------------------------
// The list

TPanelLink::TPanelLink(QWidget* parent) : QScrollArea(parent), conteudo_(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    // The scroll area sets the content's width to its own and stretches its height; only the
    // content's minimum height, kept by the list, makes it taller than the view and so scrollable.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    conteudo_->setAutoFillBackground(true);
    QPalette paleta = conteudo_->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    conteudo_->setPalette(paleta);
    setWidget(conteudo_);
    conteudo_->installEventFilter(this);
}

bool TPanelLink::eventFilter(QObject* objeto, QEvent* evento)
{
    // Show counts as well as Resize: lines added while the content was hidden have just their
    // least height, and showing it at an unchanged size would bring no resize to measure them
    // again.
    if (objeto == conteudo_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        Dispor();
    return QScrollArea::eventFilter(objeto, evento);
}

// An empty text stays at 0 whatever the width. Otherwise the result is the larger of two heights:
// a 250-character text has a least height of 54, kept if it wraps into 40 pixels and raised to 70
// if it needs 70.
int TPanelLink::AlturaNaLargura(const TLabelLink& linha, int largura)
{
    const int minima = AlturaDaLinha(linha.text());
    const int larguraTexto = largura - TLabelLink::MargemTexto;
    if (minima == 0 || larguraTexto <= 0)
        return minima;
    // The rectangle is as good as endless downwards, so the width alone decides the wrapping: a
    // list 500 pixels wide leaves 470 for the text.
    const QRect texto = QFontMetrics(linha.font())
                            .boundingRect(QRect(0, 0, larguraTexto, QWIDGETSIZE_MAX),
                                          Qt::AlignLeft | Qt::TextWordWrap, linha.text());
    return std::max(minima, texto.height());
}

// Places the lines again from the top in the order they were added. It changes geometry only, so
// it can run at every resize without touching counters or pendencies.
void TPanelLink::Dispor()
{
    // Before the list is laid out its width means nothing: the lines keep their least height
    // until it is shown.
    const int largura = conteudo_->isVisible() ? conteudo_->width() : 0;
    proximoTopo_ = TopoInicial;
    for (TLabelLink* linha : linhas_) {
        const int altura = AlturaNaLargura(*linha, largura);
        linha->setGeometry(0, proximoTopo_, conteudo_->width(), altura);
        linha->setVisible(altura > 0);
        proximoTopo_ += altura;
    }
    // Lines of 18 and 54 end at 18 + 18 + 54 = 90, which becomes the least height. If that brings
    // up the scroll bar, the content narrows and the resize event runs this again at the new
    // width.
    conteudo_->setMinimumHeight(linhas_.empty() ? 0 : proximoTopo_);
}

TPanelLink::~TPanelLink()
{
    // The content widget is freed later, by the base class; without the filter, its last events
    // cannot reach a list that is already half destroyed.
    conteudo_->removeEventFilter(this);
    Limpar();
}

int TPanelLink::AlturaDaLinha(const QString& texto)
{
    // The division rounds up: 0 characters give 0 pixels, 1 to 110 give 18, and 111 gives (111 +
    // 109) / 110 = 2 blocks, 36 pixels.
    return static_cast<int>((texto.size() + 109) / 110) * 18;
}

QString TPanelLink::TextoLinha(int indice) const
{
    return linhas_.at(indice)->text();
}

// Appends below the last line without moving the others. The pendency and the text are set before
// the height is taken, since the font and the text decide it. The list keeps the line and frees it
// in Limpar, so a caller must not hold the pointer past that.
TLabelLink* TPanelLink::AdicionarLinha(const QString& texto, int imagem, const Pendencia* pendencia)
{
    auto* linha = new TLabelLink(*this);
    linhas_.push_back(linha);
    linha->SetPendencia(pendencia);
    linha->SetIndiceImagem(imagem);
    linha->setText(texto);
    const int altura = AlturaNaLargura(*linha, conteudo_->isVisible() ? conteudo_->width() : 0);
    linha->setGeometry(0, proximoTopo_, conteudo_->width(), altura);
    // A child added to a parent already on screen stays hidden until shown explicitly; an empty
    // line, with no height, is left hidden.
    linha->setVisible(altura > 0);
    proximoTopo_ += altura;
    conteudo_->setMinimumHeight(proximoTopo_);
    return linha;
}

void TPanelLink::Limpar()
{
    for (TLabelLink* linha : linhas_)
        delete linha;
    // Emptied before the minimum height changes below: that change can resize the content and run
    // Dispor, which must not meet the freed lines.
    linhas_.clear();
    erros_ = 0;
    avisos_ = 0;
    proximoTopo_ = TopoInicial;
    conteudo_->setMinimumHeight(0);
}

// Replaces what is listed and counts errors and warnings on the way. A header is added whenever
// the ficha differs from the previous pendency's, so the list must come grouped: A, A, B gives two
// headers, while A, B, A would give three.
void TPanelLink::CarregarPendencias(const ListaPendencias& lista)
{
    Limpar();
    QString fichaAtual;
    for (const Pendencia& pendencia : lista) {
        if (pendencia.GetFicha() != fichaAtual) {
            fichaAtual = pendencia.GetFicha();
            AdicionarLinha(fichaAtual, ImagemNenhuma, nullptr);
        }
        const int imagem = pendencia.GetErro() ? ImagemErro : ImagemAviso;
        ++(pendencia.GetErro() ? erros_ : avisos_);
        AdicionarLinha(TMsgErro::FmtMsgErr(pendencia.GetMensagem()), imagem, &pendencia);
    }
    conteudo_->update();
}

void TPanelLink::ClicarLink(TLabelLink* linha)
{
    // OnClickLink may be unset, in which case the click does nothing.
    if (linha && linha->EhLink() && OnClickLink)
        OnClickLink(linha);
}

// Every index other than ImagemErro gives the warning icon, ImagemNenhuma included, so the caller
// must leave out lines without an image.
QPixmap TPanelLink::ObterImagem(int indice) const
{
    const auto icone = indice == ImagemErro ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
    return style()->standardIcon(icone).pixmap(16, 16);
}

// ---------------------------------------------------------------------------------------
// The report

std::vector<TLinhaRelatorioPendencia> TfrImpressaoPendencias::MontarLinhas(const TPanelLink& lista)
{
    // Works on the lines as listed, headers and blank ones included. The three prefixes are all
    // eight characters long; a line with neither "ERRO" nor "AVISO" is printed bold, as headers
    // are shown on the screen.
    std::vector<TLinhaRelatorioPendencia> linhas;
    for (int i = 0; i < lista.QuantidadeLinhas(); ++i) {
        const TLabelLink* linha = lista.Linha(i);
        QString erroAviso = QStringLiteral("        ");
        if (linha->EhLink() && linha->IndiceImagem() == ImagemErro)
            erroAviso = QStringLiteral("ERRO  - ");
        else if (linha->EhLink() && linha->IndiceImagem() == ImagemAviso)
            erroAviso = QStringLiteral("AVISO - ");
        const bool negrito =
            erroAviso != QStringLiteral("ERRO  - ") && erroAviso != QStringLiteral("AVISO - ");
        linhas.push_back({erroAviso, linha->text(), negrito});
    }
    return linhas;
}

QString TfrImpressaoPendencias::NomeTrabalho(const QString& cpf)
{
    return cpf + QStringLiteral("-Relação de Pendências-VESK2006");
}

Relatorio TfrImpressaoPendencias::MontarRelatorio(const TPanelLink& lista, const QString& cpf)
{
    using namespace montagem;
    // Share of the row taken by the prefix. The pendency gets the remaining 0.9, so that the two
    // cells add up to the 1 of the single-cell lines.
    constexpr double kErroAviso = 0.1;
    Relatorio relatorio;
    relatorio.nomeDocumento = NomeTrabalho(cpf);
    relatorio.papel = Papel::A4();
    relatorio.cabecalhoPagina = {
        Linha({Negrito(QStringLiteral("RELAÇÃO DAS PENDÊNCIAS DO ") + QStringLiteral("VESK 2006"), 1)}),
        LinhaRelatorio::Regra(),
        Linha({Texto(QStringLiteral("CPF : ") + cpf, 1)}),
        LinhaRelatorio::Regra(),
    };
    Secao pendencias = NovaSecao(QStringLiteral("srPendencias"), QString(), false, false);
    for (const auto& linha : MontarLinhas(lista))
        pendencias.linhas.push_back(Linha(
            {Texto(linha.erroAviso, kErroAviso),
             Celula{linha.pendencia, 1 - kErroAviso, AlinhamentoTexto::Esquerda, linha.negrito, true}}));
    relatorio.secoes.push_back(std::move(pendencias));
    Secao totais = NovaSecao(QStringLiteral("srTotais"), QString(), false, true);
    totais.linhas.push_back(
        Linha({Texto(QStringLiteral("Total de Erros: %1").arg(lista.QuantidadeErros()), 1)}));
    totais.linhas.push_back(
        Linha({Texto(QStringLiteral("Total de Avisos: %1").arg(lista.QuantidadeAvisos()), 1)}));
    relatorio.secoes.push_back(std::move(totais));
    return relatorio;
}

void TfrImpressaoPendencias::Imprimir(const TPanelLink& lista, const QString& cpf)
{
    ImprimirRelatorio(MontarRelatorio(lista, cpf));
}

// ---------------------------------------------------------------------------------------
// The window

namespace
{

// Answers a reference, so that callers can both read and replace the current window.
TfmPendencia*& JanelaAtual()
{
    static TfmPendencia* atual = nullptr;
    return atual;
}

bool& DescarteRegistrado()
{
    static bool registrado = false;
    return registrado;
}

// Windows dropped while they may still be inside one of their own events (a click on a line
// whose ficha failed to save), freed by the event loop or, at the latest, here.
std::vector<QPointer<TfmPendencia>>& Descartadas()
{
    static std::vector<QPointer<TfmPendencia>> descartadas;
    return descartadas;
}

void DescartarNoFim()
{
    // Qt runs this routine once, as the application object is destroyed. With the flag cleared, a
    // later application object in the same process registers it again.
    DescarteRegistrado() = false;
    // The destructor itself sets the current pointer back to null.
    delete JanelaAtual();
    for (const auto& janela : Descartadas())
        delete janela.data();
    Descartadas().clear();
}

// Overwrites the current pointer without freeing what it held. Both callers see to that: one
// discards the old window first, the other creates one only when there is none.
TfmPendencia* CriarJanela()
{
    auto* janela = new TfmPendencia();
    JanelaAtual() = janela;
    if (!DescarteRegistrado()) {
        qAddPostRoutine(&DescartarNoFim);
        DescarteRegistrado() = true;
    }
    return janela;
}

TBevelLabel* Contador(QWidget* pai)
{
    auto* contador = new TBevelLabel(pai);
    contador->setFixedSize(40, 21);
    contador->BLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return contador;
}

} // namespace

// The members are built in the order the class declares them: the container must come before its
// layout and the list, which are both built on it.
TfmPendencia::TfmPendencia()
    : QDialog(nullptr), paNotificacao_(new QLabel(this)), paContainer_(new QWidget(this)),
      layoutContainer_(new QVBoxLayout(paContainer_)), lbNrErros_(Contador(this)),
      lbNrAvisos_(Contador(this)),
      legenda_(
          new QLabel(QStringLiteral("       Os ERROS impedem a gravação da declaração para entrega à DTX, "
                                    "enquanto os AVISOS são apenas ") +
                         QStringLiteral("alertas de pendências que não impedem a gravação da mesma."),
                     this)),
      contadores_(new QHBoxLayout), botoes_(new QDialogButtonBox(this)),
      painelLink_(new TPanelLink(paContainer_))
{
    setWindowTitle(QStringLiteral("Verificação de Pendências"));
    resize(620, 440);
    layoutContainer_->setContentsMargins(0, 0, 0, 0);
    layoutContainer_->addWidget(painelLink_);
    paContainer_->setMinimumHeight(AlturaMinimaLista);
    // The callback holds this window even while the list is embedded in another; it cannot outlive
    // it, because the destructor frees the list wherever it stands.
    painelLink_->OnClickLink = [this](TLabelLink* linha) { lstPendenciasClick(linha); };
    paNotificacao_->setWordWrap(true);
    paNotificacao_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    legenda_->setWordWrap(true);

    contadores_->addWidget(new QLabel(QStringLiteral("Erros:"), this));
    contadores_->addWidget(lbNrErros_);
    contadores_->addSpacing(20);
    contadores_->addWidget(new QLabel(QStringLiteral("Avisos:"), this));
    contadores_->addWidget(lbNrAvisos_);
    contadores_->addStretch();

    auto* ok = botoes_->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    auto* imprimir = botoes_->addButton(QStringLiteral("&Imprimir"), QDialogButtonBox::ActionRole);
    auto* ajuda = botoes_->addButton(QDialogButtonBox::Help);
    ajuda->setProperty("contextoAjuda", ContextoAjuda); // opens nothing until a help system exists
    // OK only hides the window. It stays the current one, and MostrarPendencias can bring it back
    // with the same list.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paNotificacao_);
    layout->addWidget(paContainer_, 1);
    layout->addWidget(legenda_);
    layout->addLayout(contadores_);
    layout->addWidget(botoes_);
    // The least size is the window's without its texts, which give way as it is made shorter: left
    // to the layout, it would be the size with them, too tall to stand beside a field on a small
    // screen.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(layout->minimumSize().width(), AlturaSemTextos());
    // Runs last because it reads the margins and spacing of the installed layout. There is no
    // notice yet, so the legend alone is weighed here.
    AjustarTextos();
}

TfmPendencia::~TfmPendencia()
{
    // A discarded window may be freed after its successor was created, and must not clear the
    // pointer to that one.
    if (JanelaAtual() == this)
        JanelaAtual() = nullptr;
    // An embedded list lives in another window's panel; it goes with the window it belongs to.
    delete painelLink_.data();
}

TfmPendencia* TfmPendencia::Atual()
{
    return JanelaAtual();
}

void TfmPendencia::Descartar()
{
    TfmPendencia* janela = JanelaAtual();
    if (!janela)
        return;
    // Cleared first, so that a new window can be created at once while this one waits to be freed.
    // The list is hidden separately, since it may be embedded in a window that stays open.
    JanelaAtual() = nullptr;
    janela->hide();
    if (janela->painelLink_)
        janela->painelLink_->hide();
    Descartadas().emplace_back(janela);
    janela->deleteLater();
}

void TfmPendencia::DescartarSeDeOutra(const QString& identificador)
{
    const TfmPendencia* janela = JanelaAtual();
    // A window that was not given a declaration yet is left alone.
    if (janela && janela->declaracao_ && janela->declaracao_->GetIDDeclaracao() != identificador)
        Descartar();
}

// Needs a non-null declaration, which is read before it is moved into the window. The new window
// stays hidden and has no IMostraCampos, so its links lead nowhere until MostrarPendencias
// supplies one.
int TfmPendencia::VerificarPendencias(std::shared_ptr<IdDeclaracao> declaracao)
{
    TClasseStr::GravarLog(QStringLiteral("Verificando pendências de ") + declaracao->GetCPF());
    Descartar();
    TfmPendencia* janela = CriarJanela();
    janela->SetDeclaracao(std::move(declaracao));
    return janela->CarregarPendencias();
}

TPanelLink* TfmPendencia::MostrarPendencias(std::shared_ptr<IdDeclaracao> declaracao,
                                            IMostraCampos* mostraCampos, bool embutir)
{
    TfmPendencia* janela = JanelaAtual() ? JanelaAtual() : CriarJanela();
    janela->mostraCampos_ = mostraCampos;
    // Compares the identity objects, not their identifiers: the same shared pointer that was just
    // verified is not checked again, while another object for the same declaration is.
    if (janela->declaracao_ != declaracao) {
        janela->SetDeclaracao(std::move(declaracao));
        janela->CarregarPendencias();
    }
    if (embutir)
        return janela->painelLink_;
    janela->RecolocarLista();
    janela->show();
    return nullptr;
}

// Brings home a list that was embedded elsewhere. Changing a widget's parent hides it, hence the
// explicit show.
void TfmPendencia::RecolocarLista()
{
    if (painelLink_ && painelLink_->parentWidget() != paContainer_) {
        painelLink_->setParent(paContainer_);
        layoutContainer_->addWidget(painelLink_);
        painelLink_->show();
    }
}

int TfmPendencia::CarregarPendencias()
{
    lbNrErros_->BLabel()->setText(QStringLiteral("0"));
    lbNrAvisos_->BLabel()->setText(QStringLiteral("0"));
    paNotificacao_->setText(QStringLiteral("Aguarde. Verificando pendências..."));
    if (!declaracao_)
        throw EErroVesk(QStringLiteral("Nenhuma declaração aberta para verificar pendências"));

    // The list can end with this call, because every link line keeps its own copy of its pendency.
    ListaPendencias lista;
    DeclaracaoAberta(*declaracao_).VerificarPendencias(lista);
    return ApresentarPendencias(lista);
}

// Answers SemPendencia for an empty list, ComErros as soon as there is one error, and SoAvisos
// otherwise: three warnings and no error give SoAvisos. A list that is not empty has one or the
// other, so no errors means at least one warning.
int TfmPendencia::ApresentarPendencias(const ListaPendencias& lista)
{
    lbNrErros_->BLabel()->setText(QStringLiteral("0"));
    lbNrAvisos_->BLabel()->setText(QStringLiteral("0"));
    if (lista.empty()) {
        painelLink_->setEnabled(false);
        painelLink_->Limpar();
        // The two empty lines take no height on the screen, so the message starts at the top, but
        // they count as lines and give the report two rows without text.
        painelLink_->AdicionarLinha(QString(), ImagemNenhuma, nullptr);
        painelLink_->AdicionarLinha(QString(), ImagemNenhuma, nullptr);
        painelLink_->AdicionarLinha(
            QStringLiteral("                    Não há erro nem aviso para esta declaração,"), ImagemNenhuma,
            nullptr);
        painelLink_->AdicionarLinha(
            QStringLiteral("            de acordo com as informações fornecidas até o momento."),
            ImagemNenhuma, nullptr);
        comNotificacao_ = false;
        AjustarTextos();
        return SemPendencia;
    }
    painelLink_->setEnabled(true);
    paNotificacao_->setText(
        QStringLiteral("Para corrigir erro ou aviso, clique na respectiva descrição, que o "
                       "programa mostrará o campo a ser corrigido."));
    // The flag and the notice's text are both set before AjustarTextos, which measures that text
    // to decide whether it fits.
    comNotificacao_ = true;
    AjustarTextos();
    painelLink_->CarregarPendencias(lista);
    // The counters are read after loading, which is what counts them.
    lbNrErros_->BLabel()->setText(QString::number(painelLink_->QuantidadeErros()));
    lbNrAvisos_->BLabel()->setText(QString::number(painelLink_->QuantidadeAvisos()));
    painelLink_->update();
    return painelLink_->QuantidadeErros() == 0 ? SoAvisos : ComErros;
}

void TfmPendencia::AfastarDe(const QRect& areaGlobal)
{
    // A hidden window covers nothing, and one placed inside another is not moved by itself.
    if (!isVisible() || parentWidget())
        return;
    const QMargins moldura = Moldura();
    const QRect janela = geometry().marginsAdded(moldura);
    if (!janela.intersects(areaGlobal))
        return;
    // Opened at 620 x 440 and shrunk to 620 x 300, the window still at 300 asks for 440 again; if
    // the user made it 350 in the meantime, 350 becomes the size to go back to.
    const QSize pretendido =
        tamanhoPretendido_.isValid() && size() == tamanhoAfastado_ ? tamanhoPretendido_ : size();
    const QRect lugar =
        encaixe::AoLadoDoCampo(QRect(janela.topLeft(), pretendido.grownBy(moldura)),
                               minimumSize().grownBy(moldura), areaGlobal, encaixe::AreaDisponivel(this));
    // Placed by its own area inside the frame, the window lands where it was meant to whether or
    // not the window manager has told its frame yet: moved by its frame's corner before then, it
    // would stand one title bar higher, over the field.
    setGeometry(lugar.marginsRemoved(moldura));
    tamanhoPretendido_ = pretendido;
    // Read back after the move rather than taken from the place asked for, since the minimum size
    // can hold the window larger than that; the next call compares against this.
    tamanhoAfastado_ = size();
}

void TfmPendencia::AfastarDoCampo(const QWidget& campo)
{
    AfastarDe(AreaDoCampo(campo));
}

// Searches the whole window of the field, since a caption need not share its direct parent. Hidden
// labels are left out: they would widen the area to keep clear for nothing seen.
QList<QLabel*> TfmPendencia::LegendasDoCampo(const QWidget& campo)
{
    QList<QLabel*> legendas;
    for (QLabel* rotulo : campo.window()->findChildren<QLabel*>())
        if (rotulo->buddy() == &campo && rotulo->isVisible())
            legendas << rotulo;
    return legendas;
}

QRect TfmPendencia::AreaDoCampo(const QWidget& campo)
{
    // Global coordinates let rectangles from different parents be united: a field of 150 x 20 at
    // (200, 100) and a caption of 90 x 20 at (100, 100) give 250 x 20 at (100, 100).
    QRect area(campo.mapToGlobal(QPoint(0, 0)), campo.size());
    for (const QLabel* legenda : LegendasDoCampo(campo))
        area |= QRect(legenda->mapToGlobal(QPoint(0, 0)), legenda->size());
    return area;
}

void TfmPendencia::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    // Showing or hiding the texts does not resize the window, as its layout sets no size
    // constraint, so this does not call itself back.
    AjustarTextos();
}

// Three rows remain, the list, the counters and the buttons, hence two spacings. With margins of
// 9, a spacing of 6, counters of 21 and buttons of 24 it is 9 + 72 + 21 + 24 + 12 + 9 = 147.
int TfmPendencia::AlturaSemTextos() const
{
    const QMargins margens = layout()->contentsMargins();
    return margens.top() + AlturaMinimaLista + contadores_->minimumSize().height() +
           botoes_->minimumSizeHint().height() + 2 * layout()->spacing() + margens.bottom();
}

// Each text brings one more spacing with it. Both wrap, so a narrower window makes them taller and
// may hide them without having lost any height.
int TfmPendencia::AlturaDosTextos(int largura) const
{
    const QMargins margens = layout()->contentsMargins();
    const int livre = largura - margens.left() - margens.right();
    int altura = legenda_->heightForWidth(livre) + layout()->spacing();
    if (comNotificacao_)
        altura += paNotificacao_->heightForWidth(livre) + layout()->spacing();
    return altura;
}

void TfmPendencia::AjustarTextos()
{
    // The heights are worked out whether or not the texts are showing, so hiding them does not
    // change the answer. If 147 is needed without them and 76 for them, they show from 223 up,
    // both or neither.
    const bool cabem = height() >= AlturaSemTextos() + AlturaDosTextos(width());
    legenda_->setVisible(cabem);
    paNotificacao_->setVisible(cabem && comNotificacao_);
}

namespace
{

std::optional<QMargins>& MolduraSubstituta()
{
    static std::optional<QMargins> substituta;
    return substituta;
}

// The title bar counts only at the top: a border of 4 and a title bar of 24 give 28 above and 4 on
// the other sides.
QMargins MolduraDoEstilo(const QStyle& estilo)
{
    const int borda = estilo.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return QMargins(borda, estilo.pixelMetric(QStyle::PM_TitleBarHeight) + borda, borda, borda);
}

} // namespace

void TfmPendencia::DefinirMolduraSubstituta(std::optional<QMargins> moldura)
{
    MolduraSubstituta() = moldura;
}

QMargins TfmPendencia::Moldura() const
{
    if (MolduraSubstituta())
        return *MolduraSubstituta();
    const QRect fora = frameGeometry();
    const QRect dentro = geometry();
    const QMargins informada(dentro.left() - fora.left(), dentro.top() - fora.top(),
                             fora.right() - dentro.right(), fora.bottom() - dentro.bottom());
    // Equal inner and outer rectangles mean that no frame was reported, and the style's measures
    // stand in for it.
    return informada.isNull() ? MolduraDoEstilo(*style()) : informada;
}

void TfmPendencia::lstPendenciasClick(TLabelLink* linha)
{
    // Without an IMostraCampos, as in a window that was verified but not yet shown, the click does
    // nothing.
    if (!linha || !linha->GetPendencia() || !mostraCampos_ || !declaracao_)
        return;
    // The click may close or replace this window (its declaration gone, another list checked):
    // what it leads to is held here until it is done.
    const auto declaracao = declaracao_;
    const Pendencia pendencia = *linha->GetPendencia();
    mostraCampos_->MostrarCampo(*declaracao, pendencia);
}

void TfmPendencia::Imprimir()
{
    if (!painelLink_ || !declaracao_)
        return;
    // Only a printing failure becomes a message; other exceptions go on to the caller.
    try {
        TfrImpressaoPendencias::Imprimir(*painelLink_, declaracao_->GetCPFFormatado());
    } catch (const EErroImpressao& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {erro.Mensagem()});
    }
}

// ---------------------------------------------------------------------------------------
// The question while recording

TMsgPendencia::TMsgPendencia(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      corrigir_(new QPushButton(QStringLiteral("C&orrigir"), this)),
      gravar_(new QPushButton(QStringLiteral("&Gravar"), this)),
      cancelar_(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setWindowTitle(QStringLiteral("Gravação da Declaração"));
    auto* texto = new QLabel(Pedido().texto, this);
    texto->setWordWrap(true);
    texto->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    texto->setMargin(8);
    // Enter records, in line with the default answer that Pedido gives.
    gravar_->setDefault(true);
    // The buttons close the dialog with the TResultadoModal value as its code, which Executar
    // turns back into the answer.
    connect(corrigir_, &QPushButton::clicked, this, [this] { done(static_cast<int>(TResultadoModal::Sim)); });
    connect(gravar_, &QPushButton::clicked, this,
            [this] { done(static_cast<int>(TResultadoModal::Ignorar)); });
    connect(cancelar_, &QPushButton::clicked, this,
            [this] { done(static_cast<int>(TResultadoModal::Cancelar)); });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(corrigir_);
    botoes->addWidget(gravar_);
    botoes->addWidget(cancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addLayout(botoes);
}

// The question as data, for a message shower that does not use this dialog. The dialog takes its
// text from here too, so the wording is the same either way.
TPedidoDialogo TMsgPendencia::Pedido()
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Personalizado;
    pedido.titulo = QStringLiteral("Gravação da Declaração");
    pedido.texto =
        QStringLiteral("A  declaração possui pendências que não impedem a gravação. ") + u'\n' +
        QStringLiteral("Você pode abrir a lista de pendências para verificação, continuar a gravação ou "
                       "cancelar a operação. O que deseja fazer?");
    pedido.botoes = ::BotaoSim | ::BotaoIgnorar | ::BotaoCancelar;
    pedido.focoNoSegundoBotao = true;
    pedido.legendaSim = QStringLiteral("C&orrigir");
    pedido.legendaCancelar = QStringLiteral("&Cancelar");
    pedido.respostaPadrao = TResultadoModal::Ignorar; // "&Gravar", between the other two
    return pedido;
}

TResultadoModal TMsgPendencia::Executar()
{
    const int resposta = exec();
    // Esc closes the dialog without a button and gives Rejected, which counts as Cancelar, so
    // nothing is recorded by leaving the question.
    return resposta == QDialog::Rejected ? TResultadoModal::Cancelar : static_cast<TResultadoModal>(resposta);
}

TResultadoModal TMsgPendencia::Perguntar()
{
    const auto exibidor = TMsgErro::Exibidor();
    // The cast also fails when no shower is installed, so this branch serves two cases: another
    // shower gets the request, and with none the answer comes from RespostaPadrao without this
    // dialog.
    if (!std::dynamic_pointer_cast<ExibidorDialogoQt>(exibidor))
        return exibidor ? exibidor->Exibir(Pedido()) : TMsgErro::RespostaPadrao(Pedido());
    TMsgPendencia dialogo(QApplication::activeWindow());
    return dialogo.Executar();
}
