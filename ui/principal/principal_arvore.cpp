// The main window's tree of fichas: building it from the table of nodes, giving its fichas
// back, finding nodes, and moving between fichas (tree, previous and next, their lists).

#include "ui/principal/principal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "model/id_declaracao.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/arvore_fichas.h"

namespace
{

const QString kTituloRendPF =
    QStringLiteral("Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior");

// The rural fichas and the identification of the income-from-individuals side are found by
// their node text: one ficha object sits under two nodes.
bool LegendaPorTextoDoNo(const QString& legenda)
{
    if (legenda.startsWith(kTituloRendPF))
        return false;
    return legenda.contains(QStringLiteral("Exterior")) || legenda.contains(QStringLiteral("Brasil"));
}

} // namespace

void TFMPrincipal::MontarArvoreFichas()
{
    LiberarFichas();
    const bool completa = declaracaoAtual_ && declaracaoAtual_->GetCompleta();
    std::vector<QTreeWidgetItem*> pais;
    std::map<QString, TFrameGenerico*> criadas;
    QTreeWidgetItem* raizDeclaracao = nullptr;
    QTreeWidgetItem* resumo = nullptr;
    for (const auto& definicao : ArvoreFichas()) {
        if (!definicao.PertenceAoModelo(completa))
            continue;
        AcrescentarNo(definicao, pais, criadas);
        if (definicao.nivel == 0 && !raizDeclaracao)
            raizDeclaracao = pais.back();
        if (definicao.nivel == 0 && !definicao.criar &&
            definicao.Texto() == QStringLiteral("Resumo da Declaração"))
            resumo = pais.back();
    }
    if (resumo)
        resumo->setExpanded(true);
    if (raizDeclaracao) {
        raizDeclaracao->setExpanded(true);
        Selecionar(raizDeclaracao);
    }
}

void TFMPrincipal::AcrescentarNo(const DefinicaoNoFicha& definicao, std::vector<QTreeWidgetItem*>& pais,
                                 std::map<QString, TFrameGenerico*>& criadas)
{
    pais.resize(static_cast<std::size_t>(definicao.nivel));
    auto* no = pais.empty() ? new QTreeWidgetItem(Arvore()) : new QTreeWidgetItem(pais.back());
    no->setText(0, definicao.Texto());
    // A narrow list wraps its captions (TLegendasArvore); the hover shows one on a single line.
    no->setToolTip(0, definicao.Texto());
    pais.push_back(no);
    if (!definicao.criar)
        return;
    TFrameGenerico* ficha = CriarFicha(definicao, criadas);
    fichasDosNos_[no] = ficha;
    criadas[no->text(0)] = ficha;
    const QString legenda = QString::fromUtf16(definicao.legendaPendencia);
    if (!legenda.isEmpty())
        legendasPendencia_[no] = legenda;
}

// The window hands itself to every ficha it obtains, and takes itself back in LiberarFicha.
TFrameGenerico* TFMPrincipal::CriarFicha(const DefinicaoNoFicha& definicao,
                                         std::map<QString, TFrameGenerico*>& criadas)
{
    if (definicao.criar == &FichaCompartilhada)
        return criadas.at(QString::fromUtf16(definicao.titulo));
    TFichaObtida obtida = definicao.criar(definicao);
    obtida.ficha->SetJanelaPrincipal(this);
    liberacoes_[obtida.ficha] = std::move(obtida.liberar);
    return obtida.ficha;
}

// Each ficha is given back once, however many nodes show it: the Exterior rural nodes lose
// their children (the Brasil group's fichas) before the walk reaches them.
void TFMPrincipal::LiberarFichas()
{
    for (std::size_t indice = 0;; ++indice) {
        const auto nos = NosEmOrdem();
        if (indice >= nos.size())
            break;
        QTreeWidgetItem* no = nos[indice];
        if (no->text(0) == QStringLiteral("Exterior") && no->childCount() > 0) {
            LiberarFicha(FichaDoNo(LocalizarNoFicha(QStringLiteral("Receitas e Despesas - Exterior"))));
            for (QTreeWidgetItem* filho : no->takeChildren()) {
                fichasDosNos_.erase(filho);
                legendasPendencia_.erase(filho);
                delete filho;
            }
        } else if (TFrameGenerico* ficha = FichaDoNo(no)) {
            LiberarFicha(ficha);
        }
    }
    // Whatever the walk could not reach (a tree changed by hand) is given back too.
    while (!liberacoes_.empty())
        LiberarFicha(liberacoes_.begin()->first);
    selecionando_ = true;
    if (tvTreeView_)
        tvTreeView_->clear();
    selecionando_ = false;
    fichasDosNos_.clear();
    noFichaAtual_ = nullptr;
    legendasPendencia_.clear();
    noMenuFichas_ = nullptr;
}

void TFMPrincipal::LiberarFicha(TFrameGenerico* ficha)
{
    const auto liberacao = liberacoes_.find(ficha);
    if (liberacao == liberacoes_.end())
        return;
    const auto liberar = std::move(liberacao->second);
    liberacoes_.erase(liberacao);
    if (fichaAtual_ == ficha)
        fichaAtual_ = nullptr;
    ficha->hide();
    ficha->setParent(nullptr);
    ficha->SetJanelaPrincipal(nullptr);
    liberar();
}

// ---------------------------------------------------------------------------------------------
// Nodes

std::vector<QTreeWidgetItem*> TFMPrincipal::NosEmOrdem() const
{
    std::vector<QTreeWidgetItem*> nos;
    std::function<void(QTreeWidgetItem*)> visitar = [&](QTreeWidgetItem* no) {
        nos.push_back(no);
        for (int i = 0; i < no->childCount(); ++i)
            visitar(no->child(i));
    };
    for (int i = 0; tvTreeView_ && i < tvTreeView_->topLevelItemCount(); ++i)
        visitar(tvTreeView_->topLevelItem(i));
    return nos;
}

int TFMPrincipal::IndiceAbsoluto(const QTreeWidgetItem* no) const
{
    const auto nos = NosEmOrdem();
    const auto posicao = std::find(nos.begin(), nos.end(), no);
    return posicao == nos.end() ? -1 : static_cast<int>(posicao - nos.begin());
}

TFrameGenerico* TFMPrincipal::FichaDoNo(const QTreeWidgetItem* no) const
{
    const auto ficha = fichasDosNos_.find(no);
    return ficha == fichasDosNos_.end() ? nullptr : ficha->second;
}

QString TFMPrincipal::LegendaDoNo(const QTreeWidgetItem* no) const
{
    const auto legenda = legendasPendencia_.find(no);
    if (legenda != legendasPendencia_.end())
        return legenda->second;
    const TFrameGenerico* ficha = FichaDoNo(no);
    return ficha ? ficha->GetTitulo() : QString();
}

QTreeWidgetItem* TFMPrincipal::LocalizarNoPorTexto(const QString& texto) const
{
    for (QTreeWidgetItem* no : NosEmOrdem()) {
        if (no->text(0) == texto)
            return no;
    }
    return nullptr;
}

QTreeWidgetItem* TFMPrincipal::LocalizarNoFicha(const QString& legenda) const
{
    if (LegendaPorTextoDoNo(legenda))
        return LocalizarNoPorTexto(legenda);
    for (QTreeWidgetItem* no : NosEmOrdem()) {
        if (FichaDoNo(no) && LegendaDoNo(no) == legenda)
            return no;
    }
    return nullptr;
}

void TFMPrincipal::Selecionar(QTreeWidgetItem* no)
{
    selecionando_ = true;
    Arvore()->setCurrentItem(no);
    selecionando_ = false;
    if (!no)
        return;
    // Whatever road chose the ficha, its row is whole in sight in the list: now, and once more
    // after the rows whose caption wraps were measured again at the list's width.
    TrazerNoAVista(no);
    QTimer::singleShot(0, this, [this] {
        if (QTreeWidgetItem* atual = NoAtual())
            TrazerNoAVista(atual);
    });
}

// The view scrolls by the rows' heights as it last measured them, which can leave a row whose
// caption wraps a pixel or a line short of the edge: it is then scrolled by what is still cut.
void TFMPrincipal::TrazerNoAVista(QTreeWidgetItem* no)
{
    QTreeWidget* arvore = Arvore();
    arvore->scrollToItem(no);
    const QRect linha = arvore->visualItemRect(no);
    const QRect vista = arvore->viewport()->rect();
    QScrollBar* barra = arvore->verticalScrollBar();
    if (linha.bottom() > vista.bottom())
        barra->setValue(barra->value() + qMin(linha.bottom() - vista.bottom(), linha.top() - vista.top()));
    else if (linha.top() < vista.top())
        barra->setValue(barra->value() - (vista.top() - linha.top()));
}

void TFMPrincipal::SelecionarFicha(const QString& texto)
{
    QTreeWidgetItem* no = LocalizarNoPorTexto(texto);
    if (!no)
        return;
    const auto nos = NosEmOrdem();
    for (int indice = IndiceAbsoluto(no); !FichaDoNo(no); no = nos[static_cast<std::size_t>(indice)]) {
        if (++indice >= static_cast<int>(nos.size()))
            return;
    }
    IrParaNo(no);
}

void TFMPrincipal::TreeViewChange(QTreeWidgetItem* no)
{
    if (!no || !declaracaoAtual_)
        return;
    TFrameGenerico* ficha = FichaDoNo(no);
    if (!ficha) {
        // A group leads to the first ficha below it.
        const auto nos = NosEmOrdem();
        const int proximo = IndiceAbsoluto(no) + 1;
        if (proximo <= 0 || proximo >= static_cast<int>(nos.size()))
            return;
        Selecionar(nos[static_cast<std::size_t>(proximo)]);
        TreeViewChange(NoAtual());
        return;
    }
    // Shown again, the ficha reloads from the declaration: what was typed in it is saved first.
    if (!DesativarFichaAtual())
        return;
    fichaAtual_ = ficha;
    noFichaAtual_ = no;
    AtualizarMenuFichas(no);
    AtualizarBotoesNavegacao(no);
    Arvore()->setProperty("helpContext", ficha->property("helpContext"));
    SetTitulo(ficha->GetTitulo());
    ficha->Ativar(painelFichas_, *declaracaoAtual_);
    SetTitulo(ficha->GetTitulo());
    // Some fichas know their size only once loaded.
    AlargarAteAsFichas();
    RolarAoInicio();
    AlinharArvore();
}

// Once the click that led here is over (a click on a group node selects that row as it ends),
// the list shows the node of the ficha shown, selected and in sight.
void TFMPrincipal::AlinharArvore()
{
    QTimer::singleShot(0, this, [this] {
        if (!tvTreeView_ || !noFichaAtual_ || FichaDoNo(noFichaAtual_) != fichaAtual_)
            return;
        if (NoAtual() != noFichaAtual_ || !noFichaAtual_->isSelected())
            Selecionar(noFichaAtual_);
        tvTreeView_->scrollToItem(noFichaAtual_);
    });
}

void TFMPrincipal::RolarAoInicio()
{
    const auto rolar = [this] {
        pFichas_->horizontalScrollBar()->setValue(0);
        pFichas_->verticalScrollBar()->setValue(0);
        // The field that takes the keyboard stays in sight by its first corner: a field wider
        // than the room (a grid) is not followed to its right edge.
        QWidget* foco = QApplication::focusWidget();
        if (foco && painelFichas_->isAncestorOf(foco)) {
            const QPoint canto = foco->mapTo(painelFichas_, QPoint(0, 0));
            const int meio = qMin(foco->height(), 24) / 2;
            const int margem = 8;
            pFichas_->ensureVisible(canto.x(), canto.y() + meio, margem, meio + margem);
        }
    };
    // Now, for what the ficha's own focus already scrolled, and once the new ficha's size has
    // reached the scroll bars.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    rolar();
    QTimer::singleShot(0, this, rolar);
}

// The ficha shown is left before the list of fichas moves: while its fields tell what they
// refuse, the list still shows the ficha they belong to.
void TFMPrincipal::IrParaNo(QTreeWidgetItem* no)
{
    if (no != noFichaAtual_ || FichaDoNo(no) != fichaAtual_) {
        if (!DesativarFichaAtual())
            return;
        fichaAtual_ = nullptr;
    }
    Selecionar(no);
    TreeViewChange(no);
}

// A ficha that cannot be left stays: the list of fichas goes back to its node and the keyboard to
// the field the user was in, so the node selected is always the ficha shown. A failed save goes on
// to be told; a value a field refused was told by the field, which takes the keyboard back with
// it: false.
bool TFMPrincipal::DesativarFichaAtual()
{
    if (!fichaAtual_)
        return true;
    QPointer<QWidget> campo = QApplication::focusWidget();
    if (campo && !fichaAtual_->isAncestorOf(campo))
        campo = nullptr;
    const auto ficarNaFicha = [this, &campo] {
        if (noFichaAtual_ && FichaDoNo(noFichaAtual_) == fichaAtual_) {
            Selecionar(noFichaAtual_);
            AtualizarMenuFichas(noFichaAtual_);
            AtualizarBotoesNavegacao(noFichaAtual_);
        }
        if (campo && campo->isVisible() && campo->isEnabled())
            campo->setFocus(Qt::OtherFocusReason);
    };
    try {
        fichaAtual_->Desativar();
    } catch (const ECampoRecusado&) {
        ficarNaFicha();
        // A click on another node goes on after this and selects that node as it ends.
        AlinharArvore();
        return false;
    } catch (...) {
        ficarNaFicha();
        throw;
    }
    AtualizarTituloJanela();
    return true;
}

void TFMPrincipal::AtualizarMenuFichas(QTreeWidgetItem* no)
{
    QTreeWidgetItem* pai = no->parent();
    if (pai == noMenuFichas_ && !miFichas_->isEmpty())
        return;
    noMenuFichas_ = pai;
    miFichas_->clear();
    if (!pai) {
        miFichas_->menuAction()->setVisible(false);
        return;
    }
    for (int i = 0; i < pai->childCount(); ++i) {
        const QString texto = pai->child(i)->text(0);
        // Node texts are shown as they are: an "&" in them is no accelerator.
        auto* item = miFichas_->addAction(QString(texto).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(item, &QAction::triggered, this, [this, texto] { MenuNavegacaoClick(texto); });
    }
    miFichas_->menuAction()->setVisible(true);
}

void TFMPrincipal::AtualizarBotoesNavegacao(QTreeWidgetItem* no)
{
    QToolButton* anterior = Botao("tbAnterior");
    QToolButton* proximo = Botao("tbProximo");
    anterior->setEnabled(true);
    proximo->setEnabled(true);
    const int indice = IndiceAbsoluto(no);
    if (indice == 1)
        anterior->setEnabled(false);
    else if (indice + 1 == static_cast<int>(NosEmOrdem().size()))
        proximo->setEnabled(false);
}

void TFMPrincipal::tbAnteriorClick()
{
    const auto nos = NosEmOrdem();
    int indice = IndiceAbsoluto(NoAtual()) - 1;
    if (indice < 0)
        return;
    while (!FichaDoNo(nos[static_cast<std::size_t>(indice)]) && indice > 0)
        --indice;
    if (indice != 0)
        IrParaNo(nos[static_cast<std::size_t>(indice)]);
}

void TFMPrincipal::tbProximoClick()
{
    const auto nos = NosEmOrdem();
    const int atual = IndiceAbsoluto(NoAtual());
    int indice = atual + 1;
    if (atual < 0 || indice >= static_cast<int>(nos.size()))
        return;
    while (indice + 1 < static_cast<int>(nos.size()) && !FichaDoNo(nos[static_cast<std::size_t>(indice)]))
        ++indice;
    if (FichaDoNo(nos[static_cast<std::size_t>(indice)]))
        IrParaNo(nos[static_cast<std::size_t>(indice)]);
}

QMenu* TFMPrincipal::MontarMenuNavegacao(bool anteriores)
{
    QMenu* menu = anteriores ? menuAnterior_ : menuProximo_;
    menu->clear();
    for (QTreeWidgetItem* no = NoAtual(); no; no = no->parent()) {
        QTreeWidgetItem* pai = no->parent();
        const int posicao = pai ? pai->indexOfChild(no) : tvTreeView_->indexOfTopLevelItem(no);
        const int quantidade = pai ? pai->childCount() : tvTreeView_->topLevelItemCount();
        const int passo = anteriores ? -1 : 1;
        for (int i = posicao + passo; i >= 0 && i < quantidade; i += passo) {
            const QString texto = (pai ? pai->child(i) : tvTreeView_->topLevelItem(i))->text(0);
            auto* item = menu->addAction(QString(texto).replace(QLatin1Char('&'), QStringLiteral("&&")));
            connect(item, &QAction::triggered, this, [this, texto] { MenuNavegacaoClick(texto); });
        }
    }
    return menu;
}

void TFMPrincipal::MenuNavegacaoClick(const QString& texto)
{
    SelecionarFicha(texto);
}

QString TFMPrincipal::GrupoSelecionado() const
{
    const QTreeWidgetItem* no = NoAtual();
    return no && no->parent() ? no->parent()->text(0) : QString();
}
