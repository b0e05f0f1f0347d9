#include "ui/fichas/base/ficha_lista.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/vigia_digitacao.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/saida_campo.h"

namespace
{

// Whether the user typed into the field since it was last filled or left.
bool Digitado(QWidget* campo)
{
    if (auto* edit = qobject_cast<QLineEdit*>(campo))
        return edit->isModified();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(campo))
        return memo->document()->isModified();
    return false;
}

// A text field that shows nothing (a masked one shows its mask's separators, and counts as typed).
bool Esvaziado(QWidget* campo)
{
    if (auto* edit = qobject_cast<QLineEdit*>(campo))
        return edit->text().trimmed().isEmpty();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(campo))
        return memo->toPlainText().trimmed().isEmpty();
    return false;
}

void EsquecerDigitacao(QWidget* campo)
{
    if (auto* edit = qobject_cast<QLineEdit*>(campo))
        edit->setModified(false);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(campo))
        memo->document()->setModified(false);
}

int Digitos(int numero)
{
    return static_cast<int>(QString::number(std::max(numero, 0)).size());
}

} // namespace

TFichaListaBase::TFichaListaBase(const QString& titulo, bool& novoPendente)
    : TFrameGenerico(titulo), novoPendente_(novoPendente)
{
    // A click on a control that takes no keyboard (a navigator button) would give it to the
    // nearest ancestor that takes clicks, the ficha: the field the user is typing into would lose
    // it for no field at all. The ficha takes a click of its own only (mousePressEvent).
    setFocusPolicy(Qt::TabFocus);
}

void TFichaListaBase::mousePressEvent(QMouseEvent* evento)
{
    setFocus(Qt::MouseFocusReason);
    TFrameGenerico::mousePressEvent(evento);
}

TFichaListaBase::~TFichaListaBase()
{
    // The fields go while the ficha can still tell them it is closing: a field losing the focus
    // on its way out writes nothing.
    id_.reset();
    saidas_.clear();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// ---------------------------------------------------------------------------------------
// Navigator

TVeskNavigator* TFichaListaBase::CriarNavegador(QWidget* pai, const QStringList& dicas, const QString& nome)
{
    navegador_ = new TVeskNavigator(pai);
    navegador_->setObjectName(nome);
    navegador_->SetVisibleButtons(BotoesLista);
    navegador_->SetHints(dicas);
    for (TNavigateBtn botao : {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete})
        navegador_->SetBefore(botao, [this, botao](TVeskNavigator*) { Navegar(botao); });
    // A click on "−" takes the keyboard itself: the field it leaves knows the record it shows is
    // about to be deleted, and checks nothing of it (ExcluindoPeloNavegador).
    navegador_->Botao(nbDelete)->setFocusPolicy(Qt::ClickFocus);
    return navegador_;
}

void TFichaListaBase::Clicar(TNavigateBtn botao)
{
    if (navegador_)
        navegador_->BtnClick(botao);
}

void TFichaListaBase::Navegar(TNavigateBtn botao)
{
    if (!Carregada())
        return;
    if (!navegando_) {
        const QScopedValueRollback<bool> navegando(navegando_, true);
        const QScopedValueRollback<bool> inseriu(inseriu_, false);
        AntesDeNavegar();
        // The record "−" deletes goes whatever its fields show: what is typed into it is not
        // checked first (its question answered "Não", the field keeps it and checks it when left).
        // Any other move leaves the visit's new record emptied again as it leaves an untouched one.
        if (botao != nbDelete) {
            DesistirDoEsvaziado();
            ConcluirEdicao();
        }
        Navegar(botao);
        if (inseriu_)
            FocarNovo();
        else if (botao == nbDelete)
            DevolverTecladoDepoisDeExcluir();
        else
            ManterTecladoAoMover();
        if (NovoIntocado())
            LembrarNovo();
        return;
    }
    switch (botao) {
    case nbFirst:
        BtnPrimeiro();
        break;
    case nbPrior:
        BtnAnterior();
        break;
    case nbNext:
        BtnProximo();
        break;
    case nbLast:
        BtnUltimo();
        break;
    case nbInsert:
        BtnNovo();
        inseriu_ = true;
        break;
    case nbDelete:
        BtnExcluir();
        break;
    default:
        break;
    }
}

// A navigator button does not take the focus: the field being typed into is finished here, as
// leaving the ficha would, before the record it belongs to is left; the field keeps the keyboard.
void TFichaListaBase::ConcluirEdicao()
{
    QWidget* campo = QApplication::focusWidget();
    if (!campo || !isAncestorOf(campo) || !Digitado(campo))
        return;
    const auto saida = saidas_.find(campo);
    if (saida == saidas_.end())
        return;
    motivoSaida_ = Qt::OtherFocusReason;
    const QScopedValueRollback<bool> concluindo(concluindoEdicao_, true);
    ExecutarSaidaDeCampo(saida->second);
}

// A click on "−" takes the keyboard itself, and its question the window's: answered either way,
// the first field of the record now shown has it, as after "+". Under a window manager the
// window is given the keyboard back some time after the box has gone: the field is the window's
// focus by then, and takes the keyboard as the window does.
void TFichaListaBase::DevolverTecladoDepoisDeExcluir()
{
    if (navegador_ && !CampoComTeclado())
        FocarPrimeiroCampo();
}

// The field that had the keyboard keeps it, showing the record moved to; where none of the ficha
// had it (the ficha itself, the list of fichas, the navigator), the first field of the record
// shown takes it.
void TFichaListaBase::ManterTecladoAoMover()
{
    if (!CampoComTeclado())
        FocarPrimeiroCampo();
}

// Read from the window, not the application: under a window manager the window may not have the
// keyboard back yet after a box.
bool TFichaListaBase::CampoComTeclado() const
{
    const QWidget* teclado = window()->focusWidget();
    const bool noNavegador =
        teclado && navegador_ && (teclado == navegador_ || navegador_->isAncestorOf(teclado));
    return teclado && teclado != this && isAncestorOf(teclado) && !noNavegador;
}

void TFichaListaBase::FocarPrimeiroCampo()
{
    QWidget* campo = PrimeiroCampo();
    if (!isVisible())
        return;
    const TPreenchimento preenchendo(*this);
    if (campo && campo->isVisible() && campo->isEnabled())
        campo->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool TFichaListaBase::ExcluindoPeloNavegador() const
{
    return navegador_ && QApplication::focusWidget() == navegador_->Botao(nbDelete);
}

// The keyboard goes to the new record's first field, wherever it was: on the ficha itself, on
// the navigator, or in a field. The field it leaves already shows the new record, and what was
// typed into it was finished before the record changed: its exit has nothing left to do.
void TFichaListaBase::FocarNovo()
{
    QWidget* campo = PrimeiroCampo();
    if (!NovoExibido() || !campo || campo->hasFocus() || !isVisible() || !campo->isVisible() ||
        !campo->isEnabled())
        return;
    const TPreenchimento preenchendo(*this);
    campo->setFocus(Qt::OtherFocusReason);
}

TFichaListaBase::Campos TFichaListaBase::LerCampos() const
{
    Campos campos = TVigiaDigitacao::Ler(*this);
    const TControlesPesquisa& p = pesquisa_;
    const QList<const QWidget*> pesquisa = {p.rbNroitem, p.rbCodigo, p.ePesquisar, p.gbPesquisa};
    std::erase_if(campos, [&](const auto& campo) {
        const QWidget* controle = campo.first;
        return dynamic_cast<const TBevelLabel*>(controle) || pesquisa.contains(controle) ||
               (navegador_ && navegador_->isAncestorOf(controle));
    });
    return campos;
}

void TFichaListaBase::Ativar(QWidget* painel, IdDeclaracao& declaracao)
{
    TFrameGenerico::Ativar(painel, declaracao);
    if (NovoIntocado())
        LembrarNovo();
}

void TFichaListaBase::AtivarPendencia(QWidget* painel, IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFrameGenerico::AtivarPendencia(painel, declaracao, pendencia);
    if (NovoIntocado())
        LembrarNovo();
}

// ---------------------------------------------------------------------------------------
// Declaration, facade, handlers

const IdDeclaracao& TFichaListaBase::Id() const
{
    if (!id_)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *id_;
}

IdDeclaracao& TFichaListaBase::Id()
{
    if (!id_)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *id_;
}

IFachadaVesk& TFichaListaBase::FachadaExigida() const
{
    std::shared_ptr<IFachadaVesk> fachada = Fachada();
    if (!fachada)
        fachada = FabricaVesk::ObterFachada();
    if (!fachada)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    // The facade lives for the whole run.
    return *fachada;
}

void TFichaListaBase::Tratar(const std::function<void()>& acao)
{
    if (Carregada() && !preenchendo_ && !TMsgFicha::Aberta())
        acao();
}

namespace
{

// Keeps the reason of a field's last loss of focus where its exit can read it.
class TMotivoSaida : public QObject
{
  public:
    TMotivoSaida(QWidget* campo, Qt::FocusReason& motivo) : QObject(campo), motivo_(motivo)
    {
        campo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut)
            motivo_ = static_cast<QFocusEvent*>(evento)->reason();
        return QObject::eventFilter(objeto, evento);
    }

  private:
    Qt::FocusReason& motivo_;
};

class TSaidaPorTab : public QObject
{
  public:
    TSaidaPorTab(QWidget* campo, std::function<void()> acao) : QObject(campo), acao_(std::move(acao))
    {
        campo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(evento)->reason() == Qt::TabFocusReason)
            acao_();
        return QObject::eventFilter(objeto, evento);
    }

  private:
    std::function<void()> acao_;
};

} // namespace

void TFichaListaBase::AoSair(TEditValor* campo, std::function<void()> acao)
{
    auto saida = [this, campo, acao = std::move(acao)] {
        if (ExcluindoPeloNavegador())
            return;
        const bool semEfeito = SaidaSemEfeito(campo);
        // A navigator click finishes the typing here, the field not being left.
        campo->ConcluirDigitacao();
        if (!semEfeito)
            Tratar(acao);
        campo->setModified(false);
    };
    saidas_[campo] = saida;
    campo->OnSair = [saida](TEditValor*) { saida(); };
    RegistrarMotivoSaida(campo);
}

void TFichaListaBase::AoSair(QWidget* campo, std::function<void()> acao)
{
    auto saida = [this, campo, acao = std::move(acao)] {
        // The field loses the keyboard to a box of the ficha (its change handler's telling of a
        // code refused as typed): not left by the user, what he typed stays typing for its exit,
        // which runs when he leaves it, even from the untouched new record. So for the "−" that
        // deletes the record.
        if (TMsgFicha::Aberta() || ExcluindoPeloNavegador())
            return;
        if (!SaidaSemEfeito(campo))
            Tratar(acao);
        // What a field refused and keeps is still typing: leaving the untouched new record, it is
        // checked again.
        if (!Recusado(campo))
            EsquecerDigitacao(campo);
    };
    saidas_[campo] = saida;
    AoSairDoCampo(campo, saida);
    RegistrarMotivoSaida(campo);
}

// The focus already stands where it goes while the field it left hears of it; leaving the
// ficha from its toolbar moves it onto the ficha itself first. A field typed into and emptied again
// holds nothing either: the untouched new record is given up with no word of it.
bool TFichaListaBase::SaidaSemEfeito(QWidget* campo) const
{
    return FocoSaindoDaFicha() &&
           ((NovoIntocado() && (!Digitado(campo) || Esvaziado(campo))) || NovoEsvaziado());
}

// Installed after the exit's own filter, so it runs first (Qt runs the last installed first).
void TFichaListaBase::RegistrarMotivoSaida(QWidget* campo)
{
    new TMotivoSaida(campo, motivoSaida_);
}

void TFichaListaBase::AoSairPorTab(QWidget* campo, std::function<void()> acao)
{
    new TSaidaPorTab(campo, [this, acao = std::move(acao)] { Tratar(acao); });
}

void TFichaListaBase::Refocar(QWidget* campo)
{
    QPointer<QWidget> alvo = campo;
    QMetaObject::invokeMethod(
        this,
        [this, alvo] {
            if (alvo && isVisible() && alvo->isVisible() && alvo->isEnabled())
                alvo->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void TFichaListaBase::RecusarValor(QWidget* campo, bool perdido, const QString& mensagem)
{
    const auto contar = [&mensagem] { TMsgFicha::Erro(mensagem); };
    // Tab goes on wherever it leads, out of the ficha's last field too: the user moved on, told.
    const bool porTab = motivoSaida_ == Qt::TabFocusReason || motivoSaida_ == Qt::BacktabFocusReason;
    if (perdido && !porTab)
        RecusarSaindoDaFicha(campo, contar);
    else
        contar();
}

// ---------------------------------------------------------------------------------------
// Pick-lists

void TFichaListaBase::SelecionarLinha(TGridBox* caixa, int linha)
{
    const TPreenchimento preenchendo(*this);
    if (linha < caixa->Items().Count())
        caixa->SetItemIndex(linha);
}

// ---------------------------------------------------------------------------------------
// Tab

void TFichaListaBase::DefinirTab(QList<QWidget*> controles, QWidget* depois)
{
    controlesTab_.clear();
    for (QWidget* controle : controles)
        controlesTab_.append(controle);
    depoisTab_ = depois;
}

void TFichaListaBase::TratarTab()
{
    QWidget* foco = QApplication::focusWidget();
    if (!Carregada() || !foco || !controlesTab_.contains(foco))
        return;
    Clicar(AtualTemProximo() ? nbNext : nbInsert);
    if (depoisTab_ && depoisTab_->isVisible() && depoisTab_->isEnabled())
        depoisTab_->setFocus(Qt::TabFocusReason);
}

// ---------------------------------------------------------------------------------------
// Search and ordering

TControlesPesquisa& TFichaListaBase::CriarPesquisa(QWidget* pai, const QString& nomeRadioCodigo,
                                                   const QString& legendaRadioCodigo,
                                                   const QString& legendaNumero, const QString& legendaCodigo,
                                                   const QString& nomePesquisa)
{
    TControlesPesquisa& p = pesquisa_;
    p.legendaNumero = legendaNumero;
    p.legendaCodigo = legendaCodigo;
    p.lOrdenarPor = new QLabel(QStringLiteral("Ordenar por:"), pai);
    p.lOrdenarPor->setObjectName(QStringLiteral("lOrdenarPor"));
    p.rbNroitem = new QRadioButton(QStringLiteral("N° do item"), pai);
    p.rbNroitem->setObjectName(QStringLiteral("rbNroitem"));
    p.rbNroitem->setChecked(true);
    p.rbCodigo = new QRadioButton(legendaRadioCodigo, pai);
    p.rbCodigo->setObjectName(nomeRadioCodigo);
    auto* grupo = new QButtonGroup(pai);
    grupo->addButton(p.rbNroitem);
    grupo->addButton(p.rbCodigo);
    p.lPesquisarPor = new QLabel(QStringLiteral("Pesquisar por "), pai);
    p.lPesquisarPor->setObjectName(QStringLiteral("lPesquisarPor"));
    p.lPesquisar = new QLabel(legendaNumero, pai);
    p.lPesquisar->setObjectName(QStringLiteral("lPesquisar"));
    p.ePesquisar = new QLineEdit(QStringLiteral("1"), pai);
    p.ePesquisar->setObjectName(QStringLiteral("ePesquisar"));
    p.gbPesquisa = new TGridBox(pai);
    p.gbPesquisa->setObjectName(nomePesquisa);
    p.gbPesquisa->SetSelectType(stRow);
    p.gbPesquisa->SetStyle(gsDropDownList);
    p.gbPesquisa->setMaxLength(2);
    p.gbPesquisa->hide();

    QObject::connect(p.rbNroitem, &QRadioButton::clicked, this,
                     [this] { Tratar([this] { OrdenarPorNumero(); }); });
    QObject::connect(p.rbCodigo, &QRadioButton::clicked, this,
                     [this] { Tratar([this] { OrdenarPorCodigo(); }); });
    QObject::connect(p.ePesquisar, &QLineEdit::textChanged, this,
                     [this](const QString& texto) { Tratar([this, texto] { PesquisarNumero(texto); }); });
    p.gbPesquisa->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { PesquisarCodigo(linha); });
    };
    return p;
}

void TFichaListaBase::PosicionarPesquisa(int x, int y)
{
    TControlesPesquisa& p = pesquisa_;
    p.lPesquisarPor->move(x, y);
    const QFontMetrics medidas(p.lPesquisar->font());
    const int largura =
        std::max(medidas.horizontalAdvance(p.legendaNumero), medidas.horizontalAdvance(p.legendaCodigo)) + 4;
    p.lPesquisar->setGeometry(x, y + 18, largura, 16);
    const QRect campo(x + largura + 4, y + 16, 60, 21);
    p.ePesquisar->setGeometry(campo);
    p.gbPesquisa->setGeometry(campo);
}

void TFichaListaBase::OrdenarPorNumero()
{
    TControlesPesquisa& p = pesquisa_;
    GravarOrdemPorItem(true);
    p.rbNroitem->setChecked(true);
    MudarOrdenacao(OrdemInsercao);
    for (QWidget* mostrar : std::initializer_list<QWidget*>{p.lDados, p.lNumero, p.ePesquisar})
        if (mostrar)
            mostrar->show();
    p.gbPesquisa->hide();
    MostrarPosicaoAtual();
    p.lPesquisar->setText(p.legendaNumero);
}

void TFichaListaBase::OrdenarPorCodigo()
{
    TControlesPesquisa& p = pesquisa_;
    GravarOrdemPorItem(false);
    p.rbCodigo->setChecked(true);
    MudarOrdenacao(OrdemCodigo);
    for (QWidget* esconder : std::initializer_list<QWidget*>{p.lDados, p.lNumero, p.ePesquisar})
        if (esconder)
            esconder->hide();
    p.gbPesquisa->show();
    p.lPesquisar->setText(p.legendaCodigo);
}

void TFichaListaBase::MostrarPosicao(int posicao, int quantidade)
{
    const TPreenchimento preenchendo(*this);
    const QString texto = posicao > 0 ? QString::number(posicao) : QString();
    if (pesquisa_.ePesquisar) {
        pesquisa_.ePesquisar->setMaxLength(std::max(1, Digitos(quantidade)));
        pesquisa_.ePesquisar->setText(texto);
    }
    if (pesquisa_.lNumero)
        pesquisa_.lNumero->setText(texto);
}

void TFichaListaBase::MudarOrdenacao(TOrdenacao) {}

void TFichaListaBase::GravarOrdemPorItem(bool) {}

void TFichaListaBase::ValidarCodigoPesquisa(const QString&) {}

void TFichaListaBase::PesquisarNumero(const QString& texto)
{
    bool numero = false;
    const int valor = texto.trimmed().toInt(&numero);
    SelecionarPosicao(numero ? valor - 1 : -1);
}

void TFichaListaBase::PesquisarCodigo(int linha)
{
    TGridBox* caixa = pesquisa_.gbPesquisa;
    if (linha < 0 || linha >= caixa->Items().Count())
        return;
    const QString codigo = caixa->GetCells(linha, 0).left(2);
    try {
        SelecionarCodigo(codigo);
    } catch (const EVeskBase& e) {
        TMsgFicha::Atencao(e.Mensagem());
        Refocar(caixa);
    }
}
