/*
 * Shows and edits the taxpayer's identification: a field writes to the open declaration when the
 * focus leaves it or a choice is clicked, and Gravar has the facade store the result. Carregar
 * borrows the identity object, fills the choice lists and then the fields, with `carregando`
 * raised so that filling them writes nothing back. Handlers that touch the model pass through
 * Tratar, which also needs a loaded identity and no open message box, and they fetch the model
 * anew at each use. The two dialogs at the end let the user pick an occupation or a foreign
 * representation and return its code.
 */
#include "ui/ficha_contribuinte.h"

#include "model/classe_str.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "model/tabelas.h"
#include "model/validador.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/acesso_fachada.h"
#include "ui/bevel_label.h"
#include "ui/grid_box.h"
#include "ui/gui_tools.h"
#include "ui/principal.h"
#include "ui/saida_campo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <utility>

namespace
{

const QString kTitulo = QStringLiteral("Identificação do Contribuinte");
const QString kCodigoInvalido = QStringLiteral("Código Inválido");
// What the date field displays with nothing typed; SairDataNascimento compares against it to tell
// an emptied date from a typed one, so it must follow the date mask and its blank.
const QString kDataVazia = QStringLiteral("__/__/____");
// CarregarOcupacao compares the stored code with this one to disable the occupation. When the user
// leaves the field, the ENaturezaOcupacaoEspolio exception plays that part instead.
const QString kNaturezaEspolio = QStringLiteral("81");
// The codes named in this text and the list in SairNatureza that decides when it is shown must be
// changed together.
const QString kSemOcupacao = QStringLiteral("Códigos 13, 61, 62, 71 e 72 não exigem ocupação principal");
const QString kTrocaModelo = QStringLiteral(
    "Após o prazo previsto para a entrega, não é admitida retificação da declaração de ajuste anual que "
    "tenha por objeto a troca de modelo.");
const QString kPerguntasSemResposta = QStringLiteral(
    "As perguntas \"Esta declaração é retificadora?\" e \"O endereço atual é diferente do constante na "
    "última declaração?\" devem ser respondidas.");
const QString kReciboUltimaInvalido =
    QStringLiteral("Nº do recibo da última declaração entregue do exercício de 2005 inválido.");
const QString kUFInvalida = QStringLiteral("UF em branco ou sigla inválida");
const QString kCEPForaDoMunicipio = QStringLiteral("O CEP não pertence ao município.");
const QString kPaginaCEP = QStringLiteral("http://www.correios.com.br/servicos/cep/cep_default.cfm");
const QString kDicaEndereco = QStringLiteral("Endereço completo para entrega de correspondência");
const QString kDicaSoSelecao = QStringLiteral(
    "Esse campo não é editável. Só pode ser preenchido por meio de seleção na seta à direita.");

// The joined text carries "%l" marks, so it goes to InformacaoFormatada as the format itself.
// Informacao would pass it as an argument, where a percent sign is plain text.
const QString kAjudaReciboUltima =
    QStringList{
        QStringLiteral(
            "O preenchimento do nº do recibo da declaração do exercício de 2005, ano-calendário de 2004, "
            "entregue em meio magnético, é composto de 12 dígitos e pode ser obtido:"),
        QStringLiteral(
            "1)na impressão do recibo da última declaração transmitida do exercício de 2005, na parte "
            "inferior; OU "),
        QStringLiteral(
            "2) no programa VESK2005 instalado no computador da última declaração transmitida do exercício "
            "de 2005, opção Declaração>Abrir."),
        QStringLiteral(
            "Se a última declaração de VESK do exercício de 2005, ano-calendário de 2004, foi entregue em "
            "formulário, o n° do recibo é composto de 9 dígitos."),
        QStringLiteral(
            "Caso tenha havido importação da declaração do exercício de 2005 por meio do arquivo da "
            "declaração transmitida, esse campo é recuperado pelo programa.Não há recuperação se a "
            "importação for realizada por meio de cópia de segurança."),
        QStringLiteral(
            "Esse campo deve ser deixado em branco se não foi entregue declaração de ajuste anual do VESK, "
            "exercício de 2005, ano-calendário de 2004."),
    }
        .join(QStringLiteral("%l"));

// Each entry is one line of the memo in TfrEnderecoExterior, joined there by line feeds, so a long
// sentence is broken by hand across entries.
const QStringList kInstrucoesExterior{
    QStringLiteral("O preenchimento dos campos de endereço de residente no exterior é diferente do"),
    QStringLiteral(
        "preenchimento para residente no país. Se residente no exterior, siga os seguintes passos:"),
    QString(),
    QStringLiteral("1) Selecione, na tabela, a cidade e o país com representação diplomática mais próxima"),
    QStringLiteral("    de sua residência;"),
    QStringLiteral("2) Clique no botão [OK];"),
    QStringLiteral("3) O programa transportará para o campo \"Cód. EX\" o código correspondente à linha"),
    QStringLiteral("    selecionada;"),
    QStringLiteral("4) Preencha os demais campos do endereço com o local da residência, inclusive"),
    QStringLiteral("    selecionando o país por meio do list-box."),
};

// While one of the ficha's message boxes is open, the focus it takes away from a field is no
// exit from that field: no second handler (and no second box) runs under the first.
int mensagensAbertas = 0;

// The counter falls in a destructor, so an exception from `mostrar` cannot leave it raised and
// silence the handlers for good. Being a count and not a flag, it lets boxes nest: when an inner
// one closes, 2 becomes 1 and Tratar still blocks.
template <class Mostrar> void ComMensagem(Mostrar mostrar)
{
    ++mensagensAbertas;
    struct Fim {
        ~Fim() { --mensagensAbertas; }
    } fim;
    mostrar();
}

// Messages reach the user as typed: a "%" inside a model message is not a format.
void Erro(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarErro(QStringLiteral("%s"), {texto}); });
}
void Aviso(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarAviso(QStringLiteral("%s"), {texto}); });
}
void Atencao(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarAtencao(QStringLiteral("%s"), {texto}); });
}
void Informacao(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarInformacao(QStringLiteral("%s"), {texto}); });
}
// A text of the ficha's own, with its "%l" line breaks.
void InformacaoFormatada(const QString& texto)
{
    ComMensagem([&] { TMsgErro::MostrarInformacao(texto); });
}

// The hourglass for as long as the object lives, also when a failure cuts the work short.
class TCursorEspera
{
  public:
    // Qt keeps override cursors on a stack, so nested waits each push one and pop one. Copying is
    // ruled out because a copy would pop a cursor it never pushed.
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;
};

// Raises a flag for as long as the object lives.
class TMarca
{
  public:
    // The flag ends at false, not at its earlier value, so two of these must not nest on the same
    // flag: the inner one would lower it too soon.
    explicit TMarca(bool& marca) : marca_(marca) { marca_ = true; }
    ~TMarca() { marca_ = false; }
    TMarca(const TMarca&) = delete;
    TMarca& operator=(const TMarca&) = delete;

  private:
    bool& marca_;
};

// The masks as the form states them ("!99/99/9999;1;_"): an optional digit is "9" there and
// "0" here, any optional character "c" there and "x" here; the blank shown is "_".
QString MascaraQt(const QString& mascara)
{
    // Only the part before the first semicolon is translated: "!99/99/9999;1;_" becomes
    // "00/00/0000;_". Characters other than "9" and "c" pass as they are, so the "#" of the CPF
    // mask reaches Qt, which reads it as an optional digit or sign.
    QString corpo = mascara.section(QLatin1Char(';'), 0, 0);
    // Qt reads "!" in a mask as a letter-case switch, so it must not be passed on.
    corpo.remove(QLatin1Char('!'));
    for (QChar& c : corpo) {
        if (c == u'9')
            c = u'0';
        else if (c == u'c')
            c = u'x';
    }
    return corpo + QStringLiteral(";_");
}

// A new mask takes the characters already typed, not the old mask's blanks and separators.
void Mascarar(QLineEdit* campo, const QString& mascara)
{
    const QString qt = MascaraQt(mascara);
    // AplicarTipoEndereco comes through here on each load and click; with the mask unchanged the
    // text is left untouched.
    if (campo->inputMask() == qt)
        return;
    // Read before the mask changes, while displayText() still follows the old one: "12345-678" is
    // reduced to "12345678" and the new mask lays it out afresh.
    const QString digitado = TClasseStr::RetirarPontuacao(campo->displayText()).trimmed();
    campo->setInputMask(qt);
    campo->setText(digitado);
}

// What the user typed into a masked field: blanks and punctuation left out.
QString SemPontuacao(const QLineEdit* campo)
{
    return TClasseStr::RetirarPontuacao(campo->displayText()).trimmed();
}

// The text of a masked field without the mask's blanks.
QString Digitado(const QLineEdit* campo)
{
    // Unlike SemPontuacao this removes only the blanks and would keep separators. It serves fields
    // whose masks have none: "123_____" in the telephone field gives "123".
    return QString(campo->displayText()).remove(QLatin1Char('_')).trimmed();
}

// The context is a dynamic property; CriarControles later gives a default to the widgets that
// still lack it.
void Ajuda(QWidget* controle, int contexto)
{
    controle->setProperty("helpContext", contexto);
}

// Used for focus leaving as well as entering, so a message box neither ends a visit to a field nor
// starts another. Focus set by code with Qt::OtherFocusReason does count as an entry.
bool EntradaDoUsuario(Qt::FocusReason motivo)
{
    // Coming back from a message box or a pop-up is no new entry into the field.
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

// Runs `acao` every time the keyboard focus enters `campo` by the user's doing.
class TObservadorEntrada : public QObject
{
  public:
    // The watched field is also the parent and deletes the observer with itself, so the caller
    // need not keep the pointer.
    TObservadorEntrada(QWidget* campo, std::function<void()> acao) : QObject(campo), acao_(std::move(acao))
    {
        campo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The action runs before the field handles the event, which is then passed on unchanged.
        if (evento->type() == QEvent::FocusIn &&
            EntradaDoUsuario(static_cast<QFocusEvent*>(evento)->reason()))
            acao_();
        return QObject::eventFilter(objeto, evento);
    }

  private:
    std::function<void()> acao_;
};

// A letter typed into a choice-only list picks the first row that begins with it.
class TLetraEscolheLinha : public QObject
{
  public:
    // Owned by the list it watches, like TObservadorEntrada by its field.
    explicit TLetraEscolheLinha(TGridBox* caixa) : QObject(caixa), caixa_(caixa)
    {
        caixa->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return QObject::eventFilter(objeto, evento);
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        // Only a single unaccented letter is handled; arrows, Tab, Enter and digits go on to the
        // list as usual.
        if (texto.size() != 1 || texto[0] > QChar(0x7f) || !texto[0].isLetter())
            return QObject::eventFilter(objeto, evento);
        const QString letra = texto.toUpper();
        // The search starts at the first row on each key, so pressing the same letter again stays
        // on the same row. Only the typed letter is put in upper case; the rows are compared as
        // they stand.
        for (int i = 0; i < caixa_->Items().Count(); ++i) {
            if (caixa_->GetCells(i, 0).startsWith(letra)) {
                caixa_->SetItemIndex(i);
                break;
            }
        }
        // The letter is swallowed even when no row begins with it, so it is never typed into the
        // list's text.
        return true;
    }

  private:
    TGridBox* caixa_;
};

// A radio group of the form: a titled frame with its buttons side by side; no button checked
// is a state of its own (an unanswered question).
class TGrupoOpcoes : public QGroupBox
{
  public:
    // Button ids are positions in `itens`: for the pair "Sim", "Não", 0 is yes, 1 is no, and the
    // -1 that the button group gives with nothing checked means unanswered.
    TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai)
        : QGroupBox(titulo, pai), grupo_(new QButtonGroup(this))
    {
        setObjectName(nome);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 2, 8, 2);
        for (int i = 0; i < itens.size(); ++i) {
            auto* botao = new QRadioButton(itens.at(i), this);
            botao->setObjectName(nome + QString::number(i));
            grupo_->addButton(botao, i);
            layout->addWidget(botao);
            botao->installEventFilter(this);
        }
        // idClicked follows a click and not setChecked(), so filling the group through
        // SetItemIndex does not reach OnClick.
        QObject::connect(grupo_, &QButtonGroup::idClicked, this, [this](int indice) {
            if (OnClick)
                OnClick(indice);
        });
    }

    int ItemIndex() const { return grupo_->checkedId(); }
    void SetItemIndex(int indice)
    {
        // An index without a button falls through and clears the group, just as -1 does.
        if (indice >= 0 && grupo_->button(indice)) {
            grupo_->button(indice)->setChecked(true);
            return;
        }
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the buttons are cleared and then put back.
        grupo_->setExclusive(false);
        for (QAbstractButton* botao : grupo_->buttons())
            botao->setChecked(false);
        grupo_->setExclusive(true);
    }
    QAbstractButton* Botao(int indice) const { return grupo_->button(indice); }

    // Both callbacks are optional and are tested before being called.
    std::function<void(int)> OnClick;
    std::function<void()> OnEnter;

  protected:
    // Entering is the focus coming from outside the group, not moving between its buttons.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (!dentro_ && EntradaDoUsuario(motivo)) {
                // Raised before OnEnter runs: EntrarPergunta moves the focus to another button of
                // the group, and the FocusIn this causes must not count as a second entry.
                dentro_ = true;
                if (OnEnter)
                    OnEnter();
            }
        } else if (evento->type() == QEvent::FocusOut) {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            // When FocusOut arrives, Qt already reports the widget gaining the focus; if that is
            // one of this group's buttons, the user is still inside.
            const QWidget* novo = QApplication::focusWidget();
            const bool aindaDentro = novo && novo->parentWidget() == this;
            // Losing the focus to a message box keeps `dentro_` raised, so closing the box does
            // not call OnEnter again.
            if (!aindaDentro && EntradaDoUsuario(motivo))
                dentro_ = false;
        }
        return QGroupBox::eventFilter(objeto, evento);
    }

  private:
    QButtonGroup* grupo_;
    bool dentro_ = false;
};

} // namespace

// ---------------------------------------------------------------------------------------
// The ficha's state and handlers

struct TFMContribuinte::Impl {
    explicit Impl(TFMContribuinte& ficha) : f(ficha) {}

    TFMContribuinte& f;
    // Null until Carregar and again once the destructor starts; in both states Tratar lets no
    // handler run.
    IdDeclaracao* id = nullptr; // borrowed from whoever loaded the ficha
    // True only while Carregar runs, so that the changes it makes to the controls are not taken
    // for the user's.
    bool carregando = false;
    // Raised while a handler rewrites the state field itself, so the OnChange this sets off does
    // not run MudarUF inside it.
    bool emAlteracaoUF = false;

    // The controls belong to their Qt parents, not to this struct. They stay null until
    // CriarControles has run, which the ficha's constructor sees to before connecting anything.
    QLineEdit* LBLEDTContribuinte = nullptr;
    QLineEdit* LBLEDTDataNascimento = nullptr;
    QLineEdit* LBLEDTTituloEleitoral = nullptr;
    TGridBox* CBCodigoNaturezaOcupacao = nullptr;
    TBevelLabel* LBLEDTNaturezaOcupacao = nullptr;
    QLineEdit* LBLDescricaoOcupacaoPrincipal = nullptr;
    QPushButton* BtOcupacao = nullptr;
    TBevelLabel* BOcupacaoPrincipal = nullptr;
    TGrupoOpcoes* RGTipoEndereco = nullptr;
    QLabel* LTipo = nullptr;
    TGridBox* gbTipoLogradouros = nullptr;
    QLabel* LEndereco = nullptr;
    QLineEdit* LBLEDTEndereco = nullptr;
    QLineEdit* LBLEDTNumero = nullptr;
    QLineEdit* LBLEDTComplemento = nullptr;
    QLineEdit* LBLEDTBairro = nullptr;
    QLabel* LCEP = nullptr;
    QLineEdit* LBLEDTCEP = nullptr;
    QPushButton* btCEP = nullptr;
    QFrame* PanelBrasil = nullptr;
    TGridBox* GBuf = nullptr;
    TGridBox* gbMunicipio = nullptr;
    QFrame* PanelExterior = nullptr;
    QLabel* LPais = nullptr;
    TGridBox* gbPaises = nullptr;
    QPushButton* BtCodigoExterior = nullptr;
    TBevelLabel* BLEnderecoExterior = nullptr;
    QLineEdit* LBLEDTCidade = nullptr;
    QLabel* LDDDTelefone = nullptr;
    QLineEdit* LBLEDTDDDTelefone = nullptr;
    QLineEdit* LBLEDTTelefone = nullptr;
    TGrupoOpcoes* RGDeclaracaoRetificadora = nullptr;
    QLabel* LReciboAnterior = nullptr;
    QLineEdit* MENumeroReciboDeclaracaoAnter = nullptr;
    TGrupoOpcoes* RGEnderecoDiferente = nullptr;
    QLineEdit* MENumeroReciboUltimaDeclaracao = nullptr;
    // On the form, never shown.
    TGrupoOpcoes* RGDeclaracaoEmConjunto = nullptr;
    QLineEdit* LBLEDTCorreioEletronico = nullptr;
    QLabel* LDDDFax = nullptr;
    QLineEdit* LBLEDTDDDFax = nullptr;
    QLineEdit* LBLEDTFax = nullptr;
    QLineEdit* LBLEDTCPFmeeiro = nullptr;
    QLineEdit* LBLEDAnoObito = nullptr;
    // Working data rather than input: its rows are the CEP ranges of the chosen municipality, with
    // the first CEP in column 1 and the last in column 2.
    TGridBox* gbCEP = nullptr;

    // --- Building the form ------------------------------------------------------------------
    static constexpr int h = 21; // the height of an edit
    void CriarControles();
    void CriarIdentificacao();
    void CriarEndereco();
    void CriarPaineis();
    void CriarPerguntas();
    void CriarOcultos();
    QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y);
    QLineEdit* Edit(QWidget* pai, const QString& nome, const QString& rotulo, QRect area, int ajuda);
    TGridBox* Lista(QWidget* pai, const QString& nome, const QString& rotulo, QRect area, int ajuda);
    void LigarEventos();
    void LigarIdentificacao();
    void LigarEndereco();
    void LigarPerguntas();

    // --- Model access: fetched at each use, the facade's cache may have been renewed -------------
    IFachadaVesk& Fachada() const;
    Contribuinte& Contrib() const;
    // Contrib throws when there is no taxpayer, so the address is never reached through a null
    // one.
    Endereco& End() const { return *Contrib().GetEndereco(); }
    Declaracao& Decl() const { return TAcessoFachada::RecuperarDeclaracao(*id); }
    void SetNome(const QString& nome) const;
    void SetRetificadora(TSimNao resposta) const;
    void AtualizarPendencias() const;

    // A handler runs only for a loaded ficha and never while the ficha fills its controls.
    void Tratar(const std::function<void()>& acao) const
    {
        // Each of the three conditions blocks on its own, and a blocked action is dropped, not
        // kept for later.
        if (id && !carregando && mensagensAbertas == 0)
            acao();
    }
    void Refocar(QWidget* campo) const;

    // --- Load ---------------------------------------------------------------------------
    void CarregarPerguntas();
    void CarregarTipoLogradouro();
    void CarregarUFMunicipio();
    void CarregarOcupacao();
    void CarregarEndereco();
    void AplicarTipoEndereco(int tipo);

    // --- Displays ---------------------------------------------------------------------------
    QString MostrarNatureza(const QString& codigo);
    QString MostrarOcupacao(const QString& codigo);
    void HabilitarOcupacao(bool habilitar);
    void PreencherMunicipios(const QString& uf);
    void PreencherCEPs(const QString& codigoMunicipio);
    QString CEPUnico() const;
    void VerificarCEPNoMunicipio(const QString& cep) const;

    // --- Exit and click handlers --------------------------------------------------------------
    void SairNome();
    void SairDataNascimento();
    void SairTituloEleitoral();
    void SairNatureza();
    void EscolherNatureza(int linha);
    void SairOcupacao();
    void ClicarOcupacao();
    void MudarUF();
    void SairUF();
    void EscolherUF(int linha);
    void AplicarUF(int linha);
    void EscolherMunicipio(int linha);
    void SairMunicipio();
    void EscolherTipoLogradouro(int linha, bool mostrar);
    void SairCEP();
    void SairDDDTelefone();
    void SairPais();
    void EscolherPais(int linha);
    void ClicarCodigoExterior();
    void ClicarTipoEndereco(int indice);
    void ClicarRetificadora(int indice);
    void MostrarReciboAnterior(bool mostrar);
    void EntrarPergunta(TGrupoOpcoes* grupo, const std::function<void(TSimNao)>& guardar);
    void SairReciboAnterior();
    void SairReciboUltima();
};

// No layout manages the ficha, so labels are placed by coordinates and sized to their text here.
QLabel* TFMContribuinte::Impl::Rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->move(x, y);
    rotulo->adjustSize();
    return rotulo;
}

QLineEdit* TFMContribuinte::Impl::Edit(QWidget* pai, const QString& nome, const QString& rotulo, QRect area,
                                       int ajuda)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setGeometry(area);
    Ajuda(campo, ajuda);
    // A null caption makes no label; callers that need to keep the label's pointer pass QString()
    // and create it themselves with Rotulo. The caption sits 16 above its field, at 8 for a field
    // at 24, and is named after the field plus "Label", which CriarOcultos relies on.
    if (!rotulo.isNull())
        Rotulo(pai, nome + QStringLiteral("Label"), rotulo, area.x(), area.y() - 16)->setBuddy(campo);
    return campo;
}

// Follows the same caption rule as Edit. The caller then narrows the list, with a maximum length
// where a code is typed or the drop-down style where only a choice is allowed.
TGridBox* TFMContribuinte::Impl::Lista(QWidget* pai, const QString& nome, const QString& rotulo, QRect area,
                                       int ajuda)
{
    auto* caixa = new TGridBox(pai);
    caixa->setObjectName(nome);
    caixa->setGeometry(area);
    caixa->SetSelectType(stRow);
    Ajuda(caixa, ajuda);
    if (!rotulo.isNull())
        Rotulo(pai, nome + QStringLiteral("Label"), rotulo, area.x(), area.y() - 16)->setBuddy(caixa);
    return caixa;
}

void TFMContribuinte::Impl::CriarControles()
{
    CriarIdentificacao();
    CriarEndereco();
    CriarPerguntas();
    CriarOcultos();
    // Runs after all controls exist. The search is recursive, so the contents of the panels and
    // the radio buttons get the default context too, while one set earlier is not replaced.
    for (QWidget* controle : f.findChildren<QWidget*>()) {
        if (!controle->property("helpContext").isValid())
            Ajuda(controle, 3003);
    }
    f.setMinimumSize(640, 580);
}

void TFMContribuinte::Impl::CriarIdentificacao()
{
    QWidget* p = &f;
    LBLEDTContribuinte =
        Edit(p, QStringLiteral("LBLEDTContribuinte"), QStringLiteral("Nome"), {8, 24, 390, h}, 3002);
    LBLEDTContribuinte->setMaxLength(60);
    LBLEDTDataNascimento = Edit(p, QStringLiteral("LBLEDTDataNascimento"),
                                QStringLiteral("Data de nascimento"), {404, 24, 100, h}, 3005);
    Mascarar(LBLEDTDataNascimento, QStringLiteral("!99/99/9999;1;_"));
    LBLEDTDataNascimento->setToolTip(
        QStringLiteral("Informe a data de nascimento com dois dígitos para dia , mês e quatro para ano"));
    LBLEDTTituloEleitoral = Edit(p, QStringLiteral("LBLEDTTituloEleitoral"),
                                 QStringLiteral("Título eleitoral"), {530, 24, 100, h}, 3100);
    Mascarar(LBLEDTTituloEleitoral, QStringLiteral("!9999999999999;1;_"));

    CBCodigoNaturezaOcupacao = Lista(p, QStringLiteral("CBCodigoNaturezaOcupacao"),
                                     QStringLiteral("Natureza da ocupação"), {8, 72, 50, h}, 3004);
    CBCodigoNaturezaOcupacao->setMaxLength(2);
    LBLEDTNaturezaOcupacao = new TBevelLabel(p);
    LBLEDTNaturezaOcupacao->setObjectName(QStringLiteral("LBLEDTNaturezaOcupacao"));
    LBLEDTNaturezaOcupacao->setGeometry(64, 70, 566, 24);

    LBLDescricaoOcupacaoPrincipal = Edit(p, QStringLiteral("LBLDescricaoOcupacaoPrincipal"),
                                         QStringLiteral("Ocupação principal"), {8, 120, 50, h}, 3004);
    Mascarar(LBLDescricaoOcupacaoPrincipal, QStringLiteral("!999;0;_"));
    BtOcupacao = new QPushButton(QStringLiteral("..."), p);
    BtOcupacao->setObjectName(QStringLiteral("BtOcupacao"));
    BtOcupacao->setGeometry(62, 120, 24, h);
    // Focus by click alone keeps this lookup button out of the Tab order, so Tab goes from the
    // code straight to the next field; the CEP and foreign code buttons do the same.
    BtOcupacao->setFocusPolicy(Qt::ClickFocus);
    BtOcupacao->setToolTip(QStringLiteral("Lista tabela de ocupação principal"));
    Ajuda(BtOcupacao, 1004);
    BOcupacaoPrincipal = new TBevelLabel(p);
    BOcupacaoPrincipal->setObjectName(QStringLiteral("BOcupacaoPrincipal"));
    BOcupacaoPrincipal->setGeometry(92, 118, 538, 24);
}

void TFMContribuinte::Impl::CriarEndereco()
{
    QWidget* p = &f;
    RGTipoEndereco = new TGrupoOpcoes(QStringLiteral("RGTipoEndereco"), QStringLiteral("Endereço"),
                                      {QStringLiteral("No Brasil"), QStringLiteral("No Exterior")}, p);
    RGTipoEndereco->setGeometry(8, 150, 250, 40);
    Ajuda(RGTipoEndereco, 3003);

    gbTipoLogradouros = Lista(p, QStringLiteral("gbTipoLogradouros"), QString(), {8, 216, 185, h}, 3003);
    // Made apart from its field so that the pointer is kept: AplicarTipoEndereco hides this label,
    // moves the street label and changes the caption of the CEP label.
    LTipo = Rotulo(p, QStringLiteral("LTipo"), QStringLiteral("Tipo"), 8, 200);
    LTipo->setBuddy(gbTipoLogradouros);
    // Nothing can be typed here; a row comes from the list or from TLetraEscolheLinha, which picks
    // one by its first letter.
    gbTipoLogradouros->SetStyle(gsDropDownList);
    gbTipoLogradouros->setToolTip(kDicaSoSelecao);
    LBLEDTEndereco = Edit(p, QStringLiteral("LBLEDTEndereco"), QString(), {200, 216, 391, h}, 3003);
    LEndereco = Rotulo(p, QStringLiteral("LBLEDTEnderecoLabel"), QStringLiteral("Logradouro"), 200, 200);
    LEndereco->setBuddy(LBLEDTEndereco);
    LBLEDTEndereco->setMaxLength(40);
    LBLEDTNumero = Edit(p, QStringLiteral("LBLEDTNumero"), QStringLiteral("Número"), {8, 264, 60, h}, 3003);
    LBLEDTNumero->setMaxLength(6);
    LBLEDTComplemento =
        Edit(p, QStringLiteral("LBLEDTComplemento"), QStringLiteral("Complemento"), {76, 264, 160, h}, 3003);
    LBLEDTComplemento->setMaxLength(21);
    LBLEDTComplemento->setToolTip(QStringLiteral("Bloco, Apto., Sala, etc"));
    LBLEDTBairro =
        Edit(p, QStringLiteral("LBLEDTBairro"), QStringLiteral("Bairro/Distrito"), {244, 264, 150, h}, 3003);
    LBLEDTBairro->setMaxLength(19);
    for (QLineEdit* campo : {LBLEDTEndereco, LBLEDTNumero, LBLEDTBairro})
        campo->setToolTip(kDicaEndereco);
    // No mask is set yet: AplicarTipoEndereco chooses between the CEP and ZIP masks, and likewise
    // for the DDD field.
    LBLEDTCEP = Edit(p, QStringLiteral("LBLEDTCEP"), QString(), {402, 264, 90, h}, 3003);
    LCEP = Rotulo(p, QStringLiteral("LCEP"), QStringLiteral("CEP"), 402, 248);
    LCEP->setBuddy(LBLEDTCEP);
    LBLEDTCEP->setToolTip(QStringLiteral("Informe o CEP com oito dígitos numéricos no formato xxxxx-xxx"));
    btCEP = new QPushButton(QStringLiteral("Consulta CEP"), p);
    btCEP->setObjectName(QStringLiteral("btCEP"));
    btCEP->setGeometry(500, 264, 100, h);
    btCEP->setFocusPolicy(Qt::ClickFocus);
    // Qt's default Tab order follows creation, so the panels are made here, between the CEP and
    // the telephone, where they also stand on the form.
    CriarPaineis();
    LBLEDTDDDTelefone = Edit(p, QStringLiteral("LBLEDTDDDTelefone"), QString(), {8, 360, 50, h}, 3003);
    LDDDTelefone = Rotulo(p, QStringLiteral("LDDDTelefone"), QStringLiteral("DDD 0xx"), 8, 344);
    LDDDTelefone->setBuddy(LBLEDTDDDTelefone);
    LBLEDTTelefone =
        Edit(p, QStringLiteral("LBLEDTTelefone"), QStringLiteral("Telefone"), {66, 360, 90, h}, 3003);
    Mascarar(LBLEDTTelefone, QStringLiteral("!99999999;0;_"));
    LBLEDTTelefone->setToolTip(QStringLiteral("Informe nº do  telefone com até 8 dígitos"));
}

// The part of the address that differs between Brazil and abroad, one panel each.
void TFMContribuinte::Impl::CriarPaineis()
{
    QWidget* p = &f;
    PanelBrasil = new QFrame(p);
    PanelBrasil->setObjectName(QStringLiteral("PanelBrasil"));
    PanelBrasil->setGeometry(8, 292, 620, 48);
    GBuf = Lista(PanelBrasil, QStringLiteral("GBuf"), QStringLiteral("UF"), {0, 18, 50, h}, 3003);
    GBuf->setMaxLength(2);
    GBuf->setToolTip(QStringLiteral("Sigla da Unidade da Federação"));
    gbMunicipio = Lista(PanelBrasil, QStringLiteral("gbMunicipio"), QStringLiteral("Município"),
                        {60, 18, 330, h}, 3003);
    gbMunicipio->SetStyle(gsDropDownList);
    gbMunicipio->setToolTip(kDicaSoSelecao);

    PanelExterior = new QFrame(p);
    PanelExterior->setObjectName(QStringLiteral("PanelExterior"));
    // Both panels take the same rectangle; AplicarTipoEndereco shows exactly one of them.
    PanelExterior->setGeometry(8, 292, 620, 48);
    gbPaises = Lista(PanelExterior, QStringLiteral("gbPaises"), QString(), {0, 18, 50, h}, 3003);
    LPais = Rotulo(PanelExterior, QStringLiteral("LPais"), QStringLiteral("País"), 0, 2);
    LPais->setBuddy(gbPaises);
    gbPaises->setMaxLength(3);
    BtCodigoExterior = new QPushButton(QStringLiteral("Cód.EX"), PanelExterior);
    BtCodigoExterior->setObjectName(QStringLiteral("BtCodigoExterior"));
    BtCodigoExterior->setGeometry(60, 18, 50, h);
    BtCodigoExterior->setFocusPolicy(Qt::ClickFocus);
    BLEnderecoExterior = new TBevelLabel(PanelExterior);
    BLEnderecoExterior->setObjectName(QStringLiteral("BLEnderecoExterior"));
    BLEnderecoExterior->setGeometry(114, 16, 40, 24);
    LBLEDTCidade = Edit(PanelExterior, QStringLiteral("LBLEDTCidade"), QStringLiteral("Cidade "),
                        {160, 18, 300, h}, 3003);
    LBLEDTCidade->setMaxLength(40);
    LBLEDTCidade->setToolTip(kDicaEndereco);
}

void TFMContribuinte::Impl::CriarPerguntas()
{
    QWidget* p = &f;
    // This order fixes the indexes the handlers count on: ClicarRetificadora tests for 0 as yes,
    // and EntrarPergunta puts the focus on button 1.
    const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
    RGDeclaracaoRetificadora = new TGrupoOpcoes(QStringLiteral("RGDeclaracaoRetificadora"),
                                                QStringLiteral("Esta declaração é retificadora?"), simNao, p);
    RGDeclaracaoRetificadora->setGeometry(8, 390, 620, 42);
    Ajuda(RGDeclaracaoRetificadora, 55);
    MENumeroReciboDeclaracaoAnter =
        Edit(p, QStringLiteral("MENumeroReciboDeclaracaoAnter"), QString(), {8, 454, 120, h}, 56);
    LReciboAnterior =
        Rotulo(p, QStringLiteral("LReciboAnterior"),
               QStringLiteral("Nº do recibo da declaração anterior do exercício de 2006 "), 8, 438);
    LReciboAnterior->setBuddy(MENumeroReciboDeclaracaoAnter);
    Mascarar(MENumeroReciboDeclaracaoAnter, QStringLiteral("!999999999999;1;_"));
    RGEnderecoDiferente = new TGrupoOpcoes(
        QStringLiteral("RGEnderecoDiferente"),
        QStringLiteral("O endereço atual é diferente do constante na última declaração?"), simNao, p);
    RGEnderecoDiferente->setGeometry(8, 480, 620, 42);
    Ajuda(RGEnderecoDiferente, 54);
    MENumeroReciboUltimaDeclaracao =
        Edit(p, QStringLiteral("MENumeroReciboUltimaDeclaracao"),
             QStringLiteral("Nº do recibo da última declaração entregue do exercício de 2005 "),
             {8, 544, 120, h}, 53);
    // Twelve optional digits, so the nine-digit number that kAjudaReciboUltima mentions can be
    // typed as well.
    Mascarar(MENumeroReciboUltimaDeclaracao, QStringLiteral("!999999999999;1;_"));
}

// These controls are never seen but still used: loading fills the e-mail, the fax and the joint
// answer, ControleDoCampo can return some of them, and gbCEP serves the CEP checks. Removing one
// means looking for those uses first.
void TFMContribuinte::Impl::CriarOcultos()
{
    QWidget* p = &f;
    const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
    RGDeclaracaoEmConjunto = new TGrupoOpcoes(QStringLiteral("RGDeclaracaoEmConjunto"),
                                              QStringLiteral("Esta declaração é em conjunto?"), simNao, p);
    Ajuda(RGDeclaracaoEmConjunto, 3008);
    LBLEDTCorreioEletronico = Edit(p, QStringLiteral("LBLEDTCorreioEletronico"),
                                   QStringLiteral("Correio Eletrônico"), {8, 600, 300, h}, 3003);
    LBLEDTCorreioEletronico->setMaxLength(100);
    LBLEDTDDDFax = Edit(p, QStringLiteral("LBLEDTDDDFax"), QString(), {8, 640, 50, h}, 3003);
    LDDDFax = Rotulo(p, QStringLiteral("LDDDFax"), QStringLiteral("DDD 0xx"), 8, 624);
    LBLEDTFax = Edit(p, QStringLiteral("LBLEDTFax"), QStringLiteral("Fax"), {66, 640, 90, h}, 3003);
    Mascarar(LBLEDTFax, QStringLiteral("!99999999;0;_"));
    LBLEDTCPFmeeiro = Edit(p, QStringLiteral("LBLEDTCPFmeeiro"), QStringLiteral("CPF do meeiro"),
                           {170, 640, 110, h}, 11505);
    Mascarar(LBLEDTCPFmeeiro, QStringLiteral("###.###.###-##"));
    LBLEDAnoObito = Edit(p, QStringLiteral("LBLEDAnoObito"), QString(), {290, 640, 50, h}, 3200);
    Mascarar(LBLEDAnoObito, QStringLiteral("!9999;0;_"));
    gbCEP = Lista(p, QStringLiteral("gbCEP"), QString(), {350, 640, 100, h}, 3003);
    for (QWidget* oculto :
         std::initializer_list<QWidget*>{RGDeclaracaoEmConjunto, LBLEDTCorreioEletronico, LBLEDTDDDFax,
                                         LDDDFax, LBLEDTFax, LBLEDTCPFmeeiro, LBLEDAnoObito, gbCEP})
        oculto->hide();
    // Edit made these labels and returned only the fields, so they are found by the name it gave
    // them. If one of these fields gets another object name, this list must follow, as the result
    // is used without a null test.
    for (const char* rotulo : {"LBLEDTCorreioEletronicoLabel", "LBLEDTFaxLabel", "LBLEDTCPFmeeiroLabel"})
        f.findChild<QLabel*>(QLatin1String(rotulo))->hide();
}

// Called once, when the controls exist. The connections last as long as the ficha, and Tratar
// decides at each event whether they act.
void TFMContribuinte::Impl::LigarEventos()
{
    LigarIdentificacao();
    LigarEndereco();
    LigarPerguntas();
}

void TFMContribuinte::Impl::LigarIdentificacao()
{
    AoSairDoCampo(LBLEDTContribuinte, [this] { Tratar([this] { SairNome(); }); });
    AoSairDoCampo(LBLEDTDataNascimento, [this] { Tratar([this] { SairDataNascimento(); }); });
    AoSairDoCampo(LBLEDTTituloEleitoral, [this] { Tratar([this] { SairTituloEleitoral(); }); });
    AoSairDoCampo(CBCodigoNaturezaOcupacao, [this] { Tratar([this] { SairNatureza(); }); });
    CBCodigoNaturezaOcupacao->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherNatureza(linha); });
    };
    AoSairDoCampo(LBLDescricaoOcupacaoPrincipal, [this] { Tratar([this] { SairOcupacao(); }); });
    QObject::connect(BtOcupacao, &QPushButton::clicked, &f, [this] { Tratar([this] { ClicarOcupacao(); }); });
}

void TFMContribuinte::Impl::LigarEndereco()
{
    RGTipoEndereco->OnClick = [this](int indice) { Tratar([this, indice] { ClicarTipoEndereco(indice); }); };
    gbTipoLogradouros->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherTipoLogradouro(linha, false); });
    };
    // Leaving the list stores the current row again and also rewrites the text from it, which a
    // click does not. With no row chosen the index is negative and nothing is stored.
    AoSairDoCampo(gbTipoLogradouros, [this] {
        Tratar([this] { EscolherTipoLogradouro(gbTipoLogradouros->ItemIndex(), true); });
    });
    new TLetraEscolheLinha(gbTipoLogradouros);

    // The plain text fields of the address are stored just as typed; the ones with rules of their
    // own have a Sair method instead.
    AoSairDoCampo(LBLEDTEndereco,
                  [this] { Tratar([this] { End().SetLogradouro(LBLEDTEndereco->text()); }); });
    AoSairDoCampo(LBLEDTNumero, [this] { Tratar([this] { End().SetNumero(LBLEDTNumero->text()); }); });
    AoSairDoCampo(LBLEDTComplemento,
                  [this] { Tratar([this] { End().SetComplemento(LBLEDTComplemento->text()); }); });
    AoSairDoCampo(LBLEDTBairro, [this] { Tratar([this] { End().SetBairro(LBLEDTBairro->text()); }); });
    AoSairDoCampo(LBLEDTCidade, [this] { Tratar([this] { End().SetCidade(LBLEDTCidade->text()); }); });
    AoSairDoCampo(LBLEDTTelefone,
                  [this] { Tratar([this] { End().SetNumeroFone(Digitado(LBLEDTTelefone)); }); });
    AoSairDoCampo(LBLEDTCEP, [this] { Tratar([this] { SairCEP(); }); });
    // Does not go through Tratar: opening the page touches no declaration, so the button works
    // before one is loaded.
    QObject::connect(btCEP, &QPushButton::clicked, &f, [] { QDesktopServices::openUrl(QUrl(kPaginaCEP)); });

    // The state has three ways in: typing, leaving the field and clicking a row. All of them end
    // in AplicarUF, and emAlteracaoUF keeps the changes they make to the control from coming back
    // as typing.
    GBuf->OnChange = [this](TGridBox*) { Tratar([this] { MudarUF(); }); };
    AoSairDoCampo(GBuf, [this] { Tratar([this] { SairUF(); }); });
    GBuf->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherUF(linha); });
    };
    gbMunicipio->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherMunicipio(linha); });
    };
    AoSairDoCampo(gbMunicipio, [this] { Tratar([this] { SairMunicipio(); }); });
    new TLetraEscolheLinha(gbMunicipio);

    AoSairDoCampo(gbPaises, [this] { Tratar([this] { SairPais(); }); });
    gbPaises->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherPais(linha); });
    };
    QObject::connect(BtCodigoExterior, &QPushButton::clicked, &f,
                     [this] { Tratar([this] { ClicarCodigoExterior(); }); });
    AoSairDoCampo(LBLEDTDDDTelefone, [this] { Tratar([this] { SairDDDTelefone(); }); });
}

void TFMContribuinte::Impl::LigarPerguntas()
{
    RGDeclaracaoRetificadora->OnClick = [this](int indice) {
        Tratar([this, indice] { ClicarRetificadora(indice); });
    };
    RGEnderecoDiferente->OnClick = [this](int indice) {
        Tratar([this, indice] {
            f.SetModificado(true);
            // The answer is stored before the pending items are refreshed, so the refresh can see
            // it.
            Decl().SetMudancaEndereco(TClasseStr::ConverterIndiceParaSimNao(indice));
            AtualizarPendencias();
        });
    };
    RGDeclaracaoEmConjunto->OnClick = [this](int indice) {
        Tratar([this, indice] {
            f.SetModificado(true);
            Decl().SetDeclaracaoConjunta(TClasseStr::ConverterIndiceParaSimNao(indice));
            AtualizarPendencias();
        });
    };
    RGDeclaracaoRetificadora->OnEnter = [this] {
        // Each question hands over its own way of storing the answer. This one goes through
        // SetRetificadora because the answer is kept in two objects.
        Tratar(
            [this] { EntrarPergunta(RGDeclaracaoRetificadora, [this](TSimNao r) { SetRetificadora(r); }); });
    };
    RGEnderecoDiferente->OnEnter = [this] {
        Tratar([this] {
            EntrarPergunta(RGEnderecoDiferente, [this](TSimNao r) { Decl().SetMudancaEndereco(r); });
        });
    };
    RGDeclaracaoEmConjunto->OnEnter = [this] {
        Tratar([this] {
            EntrarPergunta(RGDeclaracaoEmConjunto, [this](TSimNao r) { Decl().SetDeclaracaoConjunta(r); });
        });
    };

    // textEdited follows the user's edits and not setText(), so showing a stored number does not
    // mark the ficha as modified. The two exit handlers below store nothing while that mark is
    // down.
    for (QLineEdit* recibo : {MENumeroReciboDeclaracaoAnter, MENumeroReciboUltimaDeclaracao})
        QObject::connect(recibo, &QLineEdit::textEdited, &f,
                         [this] { Tratar([this] { f.SetModificado(true); }); });
    AoSairDoCampo(MENumeroReciboDeclaracaoAnter, [this] { Tratar([this] { SairReciboAnterior(); }); });
    AoSairDoCampo(MENumeroReciboUltimaDeclaracao, [this] { Tratar([this] { SairReciboUltima(); }); });
    // The explanation opens as the user enters the field. Coming back from the box is not a new
    // entry for TObservadorEntrada; without that rule, closing the box would open it again.
    new TObservadorEntrada(MENumeroReciboUltimaDeclaracao,
                           [this] { Tratar([] { InformacaoFormatada(kAjudaReciboUltima); }); });
}

// ---------------------------------------------------------------------------------------
// Model access

IFachadaVesk& TFMContribuinte::Impl::Fachada() const
{
    // The ficha's own facade comes first and the access point is the fallback. With neither, an
    // exception replaces a null result, so callers can use the reference without a test.
    std::shared_ptr<IFachadaVesk> fachada = f.TFrameGenerico::Fachada();
    if (!fachada)
        fachada = TAcessoFachada::ObterFachada();
    if (!fachada)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    // The facade lives for the whole run; the base frame or the access point keeps it.
    return *fachada;
}

// Turns a missing taxpayer into an exception, so the handlers can use the result directly. The
// reference is meant for the handler at hand and not to be kept from one event to the next.
Contribuinte& TFMContribuinte::Impl::Contrib() const
{
    Contribuinte* contribuinte = Fachada().RecuperarContribuinte(*id);
    if (!contribuinte)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *contribuinte;
}

// The stored identity is the open declaration's own; the caller's object is kept in step
// so that the main window shows what was typed.
void TFMContribuinte::Impl::SetNome(const QString& nome) const
{
    id->SetNome(nome);
    Decl().GetIdDeclaracao().SetNome(nome);
}

// Both objects must get the answer: CarregarPerguntas shows the one in the caller's object, while
// Gravar checks the one read from the declaration.
void TFMContribuinte::Impl::SetRetificadora(TSimNao resposta) const
{
    id->SetRetificadora(resposta);
    Decl().GetIdDeclaracao().SetRetificadora(resposta);
}

void TFMContribuinte::Impl::AtualizarPendencias() const
{
    // Without a main window the refresh is simply skipped, so the ficha can also work by itself.
    if (FMPrincipal)
        FMPrincipal->AtualizarPendencias();
}

void TFMContribuinte::Impl::Refocar(QWidget* campo) const
{
    // Not inside the focus change that is still under way: once it has ended.
    QMetaObject::invokeMethod(
        campo,
        [campo] {
            // Tested when the queued call runs, because the field may have been hidden or disabled
            // since it was asked for. The field is also the context of the call, so deleting it
            // cancels the call.
            if (campo->isVisible() && campo->isEnabled())
                campo->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------
// Load

void TFMContribuinte::Impl::CarregarPerguntas()
{
    // Starts from the layout of an original declaration and changes it at the end if this one
    // rectifies another. Only one of the two receipt numbers is open at a time: the previous
    // declaration's when rectifying, the last year's otherwise.
    MostrarReciboAnterior(false);
    Declaracao& declaracao = Decl();
    RGDeclaracaoRetificadora->SetItemIndex(TClasseStr::ConverterSimNaoParaIndice(id->GetRetificadora()));
    RGDeclaracaoEmConjunto->SetItemIndex(
        TClasseStr::ConverterSimNaoParaIndice(declaracao.GetDeclaracaoConjunta()));
    RGEnderecoDiferente->SetItemIndex(TClasseStr::ConverterSimNaoParaIndice(declaracao.GetMudancaEndereco()));
    MENumeroReciboDeclaracaoAnter->setText(declaracao.GetNumeroReciboDeclaracaoAnterior());
    MENumeroReciboUltimaDeclaracao->setText(declaracao.GetNumeroReciboUltimaDeclaracao());
    MENumeroReciboUltimaDeclaracao->setEnabled(true);
    if (id->GetRetificadora() == SimNaoSim) {
        MostrarReciboAnterior(true);
        MENumeroReciboDeclaracaoAnter->setText(declaracao.GetNumeroReciboDeclaracaoAnterior());
        MENumeroReciboUltimaDeclaracao->setEnabled(false);
        // Only the field is emptied. The stored number stays in the declaration, and
        // ClicarRetificadora shows it again if the answer changes to no.
        MENumeroReciboUltimaDeclaracao->clear();
    }
}

// Hiding also empties the field, though not the stored number, so a caller that wants a number
// shown must set the text after this call, as CarregarPerguntas does.
void TFMContribuinte::Impl::MostrarReciboAnterior(bool mostrar)
{
    for (QWidget* controle :
         std::initializer_list<QWidget*>{MENumeroReciboDeclaracaoAnter, LReciboAnterior}) {
        controle->setVisible(mostrar);
        controle->setEnabled(mostrar);
    }
    if (!mostrar)
        MENumeroReciboDeclaracaoAnter->clear();
}

void TFMContribuinte::Impl::CarregarTipoLogradouro()
{
    gbTipoLogradouros->clear();
    const QString tipo = End().GetTipoLogradouro();
    if (tipo.trimmed().isEmpty())
        return;
    // The stored type is looked for in column 1, trimmed and in upper case, while column 0 is what
    // the user sees. A type the table lacks leaves the list blank and the stored value untouched.
    const int linha = gbTipoLogradouros->IndexOf(1, tipo.toUpper().trimmed());
    if (linha >= 0) {
        gbTipoLogradouros->SetItemIndex(linha);
        gbTipoLogradouros->setText(gbTipoLogradouros->GetCells(linha, 0));
    }
}

// Rebuilds the municipality and CEP lists from the stored state without writing to the address.
// GBuf must have its rows already, since the state is looked up in them.
void TFMContribuinte::Impl::CarregarUFMunicipio()
{
    Endereco& endereco = End();
    const QString uf = endereco.GetUF()->GetCodigo().trimmed();
    gbMunicipio->clear();
    gbMunicipio->Items().Clear();
    gbCEP->Items().Clear();
    // An empty state and "EX" are alike here: no Brazilian state, so the municipality list stays
    // empty and disabled.
    if (uf.isEmpty() || uf == QStringLiteral("EX")) {
        GBuf->SetItemIndex(-1);
        GBuf->clear();
        gbMunicipio->setEnabled(false);
        return;
    }
    GBuf->setText(uf);
    // A stored code that is missing from the table stays visible as text, with no row chosen for
    // it.
    const int linhaUF = GBuf->IndexOf(0, uf);
    if (linhaUF >= 0)
        GBuf->SetItemIndex(linhaUF);
    if (GBuf->text().isEmpty()) {
        gbMunicipio->setEnabled(false);
        return;
    }
    gbMunicipio->setEnabled(true);
    const TCursorEspera espera;
    PreencherMunicipios(uf);
    // Municipality rows hold the name in column 0 and the code in column 1, the reverse of the
    // state list, where the code comes first.
    const int linha = gbMunicipio->IndexOf(1, endereco.GetMunicipio()->GetCodigo().trimmed());
    if (linha >= 0) {
        gbMunicipio->SetItemIndex(linha);
        gbMunicipio->setText(gbMunicipio->GetCells(linha, 0));
        PreencherCEPs(gbMunicipio->GetCells(linha, 1));
    }
}

// Shows the stored codes even when the tables do not know them. A blank stored description is
// completed from the table, so loading may write to the taxpayer here; a description already there
// is kept.
void TFMContribuinte::Impl::CarregarOcupacao()
{
    Contribuinte& contribuinte = Contrib();
    ElementoTabela& natureza = *contribuinte.GetNaturezaOcupacao();
    CBCodigoNaturezaOcupacao->setText(natureza.GetCodigo());
    const QString descricaoNatureza = MostrarNatureza(natureza.GetCodigo());
    if (natureza.GetDescricao().trimmed().isEmpty())
        natureza.SetDescricao(descricaoNatureza);
    HabilitarOcupacao(natureza.GetCodigo() != kNaturezaEspolio);

    ElementoTabela& ocupacao = *contribuinte.GetOcupacaoPrincipal();
    LBLDescricaoOcupacaoPrincipal->setText(ocupacao.GetCodigo());
    const QString descricaoOcupacao = MostrarOcupacao(ocupacao.GetCodigo());
    if (ocupacao.GetDescricao().trimmed().isEmpty())
        ocupacao.SetDescricao(descricaoOcupacao);
}

// Has to run after AplicarTipoEndereco, which sets the masks for the address type: a ZIP of nine
// characters put in under the eight-digit CEP mask would be cut.
void TFMContribuinte::Impl::CarregarEndereco()
{
    Endereco& endereco = End();
    LBLEDTEndereco->setText(endereco.GetLogradouro());
    LBLEDTNumero->setText(endereco.GetNumero());
    LBLEDTComplemento->setText(endereco.GetComplemento());
    LBLEDTBairro->setText(endereco.GetBairro());
    LBLEDTCEP->setText(TClasseStr::CompactarEspacos(endereco.GetCEP()));
    LBLEDTCidade->setText(endereco.GetCidade());
    LBLEDTDDDTelefone->setText(endereco.GetDDDFone());
    LBLEDTTelefone->setText(endereco.GetNumeroFone());
    LBLEDTDDDFax->setText(endereco.GetDDDFax());
    LBLEDTFax->setText(endereco.GetNumeroFax());

    const QString pais = endereco.GetCodigoPais().trimmed();
    gbPaises->clear();
    if (!pais.isEmpty()) {
        // Codes are padded to three digits to match the list: "5" is looked up and shown as "005".
        // SairPais pads in the same way.
        const QString codigo = pais.rightJustified(3, QLatin1Char('0'));
        const int linha = gbPaises->IndexOf(0, codigo);
        if (linha >= 0)
            gbPaises->SetItemIndex(linha);
        // Set after the row is chosen, so the field ends up showing the code whatever the choice
        // of row wrote there, and shows it also when no row matched.
        gbPaises->setText(codigo);
    }
    const QString exterior = endereco.GetCodigoExterior().trimmed();
    BLEnderecoExterior->BLabel()->setText(
        exterior.isEmpty() ? QString() : TClasseStr::CompletarZeros(exterior, QChar(), 3));
}

// Changes only what is shown, for 0 (Brazil) or 1 (abroad). Any other value, such as the -1 of a
// group with nothing checked, skips the first block and is treated as Brazil in the rest.
void TFMContribuinte::Impl::AplicarTipoEndereco(int tipo)
{
    if (tipo == 0 || tipo == 1) {
        const bool brasil = tipo == 0;
        btCEP->setEnabled(brasil);
        LTipo->setVisible(brasil);
        gbTipoLogradouros->setVisible(brasil);
        // Abroad there is no street type, so the field starts at 73 instead of 200 and grows from
        // 391 to 516; its right edge hardly moves, from 591 to 589.
        LBLEDTEndereco->setGeometry(brasil ? 200 : 73, LBLEDTEndereco->y(), brasil ? 391 : 516,
                                    LBLEDTEndereco->height());
        LEndereco->move(LBLEDTEndereco->x(), LEndereco->y());
        LPais->setVisible(!brasil);
        gbPaises->setVisible(!brasil);
        gbPaises->setEnabled(!brasil);
    }
    const bool brasil = tipo != 1;
    PanelBrasil->setVisible(brasil);
    PanelBrasil->setEnabled(brasil);
    PanelExterior->setVisible(!brasil);
    PanelExterior->setEnabled(!brasil);
    LCEP->setText(brasil ? QStringLiteral("CEP") : QStringLiteral("ZIP"));
    // A CEP allows eight digits around a hyphen, while abroad nine characters of any kind are
    // allowed. Mascarar carries over what was typed before the switch.
    Mascarar(LBLEDTCEP, brasil ? QStringLiteral("!99999-999;0;_") : QStringLiteral("ccccccccc;0;_"));
    for (QLabel* rotulo : {LDDDTelefone, LDDDFax})
        rotulo->setText(brasil ? QStringLiteral("DDD 0xx") : QStringLiteral("DDI 0xx"));
    // The same field takes two digits in Brazil and up to four abroad, so the mask changes along
    // with the caption.
    for (QLineEdit* campo : {LBLEDTDDDTelefone, LBLEDTDDDFax})
        Mascarar(campo, brasil ? QStringLiteral("!99;0;_") : QStringLiteral("!9999;0;_"));
    GBuf->setFocusPolicy(brasil ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---------------------------------------------------------------------------------------
// Displays

QString TFMContribuinte::Impl::MostrarNatureza(const QString& codigo)
{
    // Shows the description for the code and returns it for the caller to store. A blank code
    // shows nothing and an unknown one shows kCodigoInvalido, but both return empty text, so that
    // notice is not stored as a description.
    QLabel* rotulo = LBLEDTNaturezaOcupacao->BLabel();
    const int linha = CBCodigoNaturezaOcupacao->IndexOf(0, codigo);
    if (linha < 0) {
        rotulo->setText(codigo.trimmed().isEmpty() ? QString() : kCodigoInvalido);
        rotulo->setToolTip(QString());
        return QString();
    }
    CBCodigoNaturezaOcupacao->SetItemIndex(linha);
    const QString descricao = CBCodigoNaturezaOcupacao->GetCells(linha, 1);
    rotulo->setText(descricao);
    rotulo->setToolTip(descricao);
    return descricao;
}

// The table has two levels, and only the occupations inside the groups are searched, by exact
// code, skipping groups without a sub-table. The first match is shown and returned; when none is
// found, or there is no table, the label says so and empty text goes back.
QString TFMContribuinte::Impl::MostrarOcupacao(const QString& codigo)
{
    QLabel* rotulo = BOcupacaoPrincipal->BLabel();
    rotulo->setToolTip(QString());
    if (codigo.trimmed().isEmpty()) {
        rotulo->clear();
        return QString();
    }
    if (const auto grupos = Fachada().ObterTabelaOcupacaoPrincipal()) {
        for (const auto& grupo : grupos->GetLista()) {
            const auto* composto = dynamic_cast<const ElementoTabelaComposite*>(grupo.get());
            const auto subTabela = composto ? composto->GetSubTabela() : nullptr;
            if (!subTabela)
                continue;
            for (const auto& ocupacao : subTabela->GetLista()) {
                if (ocupacao->GetCodigo() == codigo) {
                    rotulo->setText(ocupacao->GetDescricao());
                    rotulo->setToolTip(ocupacao->GetDescricao());
                    return ocupacao->GetDescricao();
                }
            }
        }
    }
    rotulo->setText(kCodigoInvalido);
    return QString();
}

// Field and button are switched together, so the code cannot be changed through the dialog while
// typing is barred.
void TFMContribuinte::Impl::HabilitarOcupacao(bool habilitar)
{
    LBLDescricaoOcupacaoPrincipal->setEnabled(habilitar);
    LBLDescricaoOcupacaoPrincipal->setReadOnly(!habilitar);
    BtOcupacao->setEnabled(habilitar);
}

void TFMContribuinte::Impl::PreencherMunicipios(const QString& uf)
{
    TGUITools::PreencherMunicipios(*gbMunicipio, Fachada(), uf, {420, 0});
}

// Fills the hidden list that CEPUnico and VerificarCEPNoMunicipio read. It has to be refilled or
// emptied whenever the municipality changes, or a CEP would be compared with the ranges of the
// former one.
void TFMContribuinte::Impl::PreencherCEPs(const QString& codigoMunicipio)
{
    TGUITools::PreencherCEP(*gbCEP, Fachada(), codigoMunicipio.trimmed(), {40, 70, 70});
}

// The CEP of a municipality that has exactly one, or empty.
QString TFMContribuinte::Impl::CEPUnico() const
{
    // It takes a single row whose first and last CEP are equal. One row from 10000000 to 10000999
    // does not count, nor do two rows of one CEP each.
    if (gbCEP->Items().Count() == 1 && gbCEP->GetCells(0, 1) == gbCEP->GetCells(0, 2))
        return gbCEP->GetCells(0, 1);
    return QString();
}

// Compares as numbers, both ends included, and one matching range is enough: with 10000000 to
// 10000999, the CEP 10000999 passes and 10001000 draws the warning. It only warns; the stored CEP
// is not touched, and a list without ranges warns too.
void TFMContribuinte::Impl::VerificarCEPNoMunicipio(const QString& cep) const
{
    const qlonglong valor = cep.toLongLong();
    for (int i = 0; i < gbCEP->Items().Count(); ++i) {
        if (gbCEP->GetCells(i, 1).toLongLong() <= valor && valor <= gbCEP->GetCells(i, 2).toLongLong())
            return;
    }
    Aviso(kCEPForaDoMunicipio);
}

// ---------------------------------------------------------------------------------------
// Exit and click handlers

void TFMContribuinte::Impl::SairNome()
{
    // The spaces are compacted and the field rewritten first, so the user, the check and the
    // declaration all see the same text. A rejected name stays on screen for correction but is not
    // stored.
    const QString nome = TClasseStr::CompactarEspacos(LBLEDTContribuinte->text());
    LBLEDTContribuinte->setText(nome);
    try {
        IdDeclaracao::ValidarNome(nome);
        SetNome(nome);
    } catch (const EErroVesk& e) {
        Erro(e.Mensagem());
        Refocar(LBLEDTContribuinte);
    }
}

// The stored date changes only after the typed one has passed its check; a bad date gets an error
// box and the focus back. Emptying the field is no error and stores DataNula.
void TFMContribuinte::Impl::SairDataNascimento()
{
    try {
        const QString data = TClasseStr::NormalizarData(LBLEDTDataNascimento->displayText());
        LBLEDTDataNascimento->setText(data);
        // Read from the field again after the normalised text was set, so input that normalises to
        // nothing counts as empty.
        if (LBLEDTDataNascimento->displayText() != kDataVazia) {
            Contribuinte::ValidarDataNascimento(data);
            Contrib().SetDataNascimento(TClasseStr::ConverterTextoEmData(data));
        } else {
            Contrib().SetDataNascimento(DataNula);
        }
    } catch (const EErroVesk& e) {
        Erro(e.Mensagem());
        Refocar(LBLEDTDataNascimento);
    } catch (const EDataInvalida& e) {
        Erro(e.Mensagem());
        Refocar(LBLEDTDataNascimento);
    }
}

// The number is stored before it is checked, because a failed check is only a warning here and the
// user may leave it so. Field, declaration and check all use the zero-filled form.
void TFMContribuinte::Impl::SairTituloEleitoral()
{
    const QString titulo = TClasseStr::CompletarZeros13(SemPontuacao(LBLEDTTituloEleitoral));
    LBLEDTTituloEleitoral->setText(titulo);
    Contrib().SetTituloEleitoral(titulo);
    try {
        Contribuinte::ValidarTituloEleitoral(titulo);
    } catch (const EAvisoVesk& e) {
        Aviso(e.Mensagem());
    }
}

// The code and its description, empty for an unknown code, are stored before the check. What the
// check throws then decides about the occupation: nothing thrown or an ordinary error enables it,
// the estate exception disables and empties it.
void TFMContribuinte::Impl::SairNatureza()
{
    // Passing through the field without typing must not repeat the messages below or rewrite the
    // occupation.
    if (!CBCodigoNaturezaOcupacao->isModified())
        return;
    CBCodigoNaturezaOcupacao->setModified(false);
    const QString codigo = TClasseStr::CompactarEspacos(CBCodigoNaturezaOcupacao->text());
    CBCodigoNaturezaOcupacao->setText(codigo);
    const QString descricao = MostrarNatureza(codigo);
    Contribuinte& contribuinte = Contrib();
    contribuinte.GetNaturezaOcupacao()->SetCodigo(codigo);
    contribuinte.GetNaturezaOcupacao()->SetDescricao(descricao);
    try {
        // An empty code is allowed and is not checked.
        if (!codigo.isEmpty())
            Contribuinte::ValidarNaturezaOcupacao(codigo);
        static const QStringList semOcupacao{"13", "61", "62", "71", "72"};
        if (semOcupacao.contains(codigo))
            Informacao(kSemOcupacao);
        HabilitarOcupacao(true);
    } catch (const ENaturezaOcupacaoEspolio& e) {
        // This exception is an answer more than a failure: the occupation is emptied in the field,
        // in the label and in the taxpayer alike, so no earlier code survives unseen, and the user
        // gets information instead of an error.
        HabilitarOcupacao(false);
        LBLDescricaoOcupacaoPrincipal->clear();
        MostrarOcupacao(QString());
        contribuinte.GetOcupacaoPrincipal()->SetCodigo(QString());
        contribuinte.GetOcupacaoPrincipal()->SetDescricao(QString());
        Informacao(e.Mensagem());
    } catch (const EErroVesk& e) {
        HabilitarOcupacao(true);
        Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::EscolherNatureza(int linha)
{
    CBCodigoNaturezaOcupacao->SetItemIndex(linha);
    MostrarNatureza(CBCodigoNaturezaOcupacao->GetCells(linha, 0));
    HabilitarOcupacao(true);
}

// As in SairNatureza, the code is stored first and then checked, here against the nature of the
// occupation. A failed check reports the problem and takes nothing back.
void TFMContribuinte::Impl::SairOcupacao()
{
    if (!LBLDescricaoOcupacaoPrincipal->isModified())
        return;
    LBLDescricaoOcupacaoPrincipal->setModified(false);
    const QString codigo = TClasseStr::CompactarEspacos(Digitado(LBLDescricaoOcupacaoPrincipal));
    const QString descricao = MostrarOcupacao(codigo);
    ElementoTabela& ocupacao = *Contrib().GetOcupacaoPrincipal();
    ocupacao.SetCodigo(codigo);
    ocupacao.SetDescricao(descricao);
    try {
        Contribuinte::ValidarOcupacaoPrincipal(codigo, Contrib().GetNaturezaOcupacao()->GetCodigo());
    } catch (const EErroVesk& e) {
        Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::ClicarOcupacao()
{
    const QString codigo = TfrOcupacaoPrincipal::Selecionar(Fachada(), &f);
    // This result leaves both the field and the taxpayer as they are.
    if (codigo == QStringLiteral("-1"))
        return;
    // setText() lowers the modified flag, so leaving the field afterwards does not run
    // SairOcupacao for this code. No check is needed either: the code comes from the same table
    // that MostrarOcupacao searches.
    LBLDescricaoOcupacaoPrincipal->setText(codigo);
    const QString descricao = MostrarOcupacao(codigo);
    ElementoTabela& ocupacao = *Contrib().GetOcupacaoPrincipal();
    ocupacao.SetCodigo(codigo);
    ocupacao.SetDescricao(descricao);
}

// The state typed, letter by letter: each change finds (or loses) its row at once.
void TFMContribuinte::Impl::MudarUF()
{
    // setText() lowers the modified flag, so texts set by code stop here, and the marker stops the
    // changes this handler makes itself.
    if (emAlteracaoUF || !GBuf->isModified())
        return;
    const TMarca alterando(emAlteracaoUF);
    try {
        // "sp" becomes "SP". Setting the text moves the cursor and lowers the modified flag, so
        // both are put back; without the flag SairUF would take the field for untouched.
        if (GBuf->text().size() == 2 && GBuf->text() != GBuf->text().toUpper()) {
            const int cursor = GBuf->cursorPosition();
            GBuf->setText(GBuf->text().toUpper());
            GBuf->setCursorPosition(cursor);
            GBuf->setModified(true);
        }
        // While the text matches no row, as after a first letter, this passes a negative row: the
        // state is emptied and the municipality list closed until the code is complete. No error
        // is shown for text still being typed.
        AplicarUF(GBuf->IndexOf(0, GBuf->text()));
    } catch (const Evesk& e) {
        Erro(e.Mensagem());
    }
}

// Settles what typing left behind. A state that matches no row is an error only here, when the
// user has finished with the field.
void TFMContribuinte::Impl::SairUF()
{
    if (!GBuf->isModified())
        return;
    GBuf->setModified(false);
    const TMarca alterando(emAlteracaoUF);
    try {
        GBuf->setText(GBuf->text().toUpper());
        const int linha = GBuf->IndexOf(0, GBuf->text());
        if (linha < 0) {
            AplicarUF(linha);
            Erro(kUFInvalida);
        } else if (linha != GBuf->ItemIndex() || End().GetUF()->GetCodigo() != GBuf->GetCells(linha, 0)) {
            // Reached only if the row or the stored code differs from what is shown; a state
            // already applied by MudarUF is not applied again, which spares refilling the
            // municipalities.
            const TCursorEspera espera;
            AplicarUF(linha);
        }
    } catch (const Evesk& e) {
        Erro(e.Mensagem());
    }
}

// The marker is raised because choosing the row changes the control, which must not be taken for
// typing by MudarUF.
void TFMContribuinte::Impl::EscolherUF(int linha)
{
    const TMarca alterando(emAlteracaoUF);
    AplicarUF(linha);
}

// Stores the state of row `linha` (none when negative) and offers its municipalities. The
// stored municipality stays while it belongs to the state shown, so retyping the same state
// loses nothing; one of another state goes.
void TFMContribuinte::Impl::AplicarUF(int linha)
{
    Endereco& endereco = End();
    if (linha >= 0 && linha != GBuf->ItemIndex())
        GBuf->SetItemIndex(linha);
    const QString codigo = linha < 0 ? QString() : GBuf->GetCells(linha, 0);
    endereco.GetUF()->SetCodigo(codigo);
    endereco.GetUF()->SetDescricao(linha < 0 ? QString() : GBuf->GetCells(linha, 1));
    gbMunicipio->clear();
    gbCEP->Items().Clear();
    // Only the lists are emptied here. The municipality's code stays in the address, and that is
    // what lets the same state, once retyped, find it again.
    if (linha < 0) {
        gbMunicipio->Items().Clear();
        gbMunicipio->setEnabled(false);
        return;
    }
    gbMunicipio->setEnabled(true);
    PreencherMunicipios(codigo);
    ElementoTabela& municipio = *endereco.GetMunicipio();
    // A blank code is not looked up but counts as not found at once.
    const int doEstado = municipio.GetCodigo().trimmed().isEmpty()
                             ? -1
                             : gbMunicipio->IndexOf(1, municipio.GetCodigo().trimmed());
    // A municipality of SP is found again when SP is retyped. After a change to RJ its code is not
    // among the new rows, so code and description are cleared together.
    if (doEstado < 0) {
        municipio.SetCodigo(QString());
        municipio.SetDescricao(QString());
    } else {
        gbMunicipio->SetItemIndex(doEstado);
        PreencherCEPs(municipio.GetCodigo());
    }
    // The list was changed by code, so the flag is lowered to keep SairMunicipio from acting on it
    // as if the user had typed.
    gbMunicipio->setModified(false);
}

void TFMContribuinte::Impl::EscolherMunicipio(int linha)
{
    try {
        gbMunicipio->SetItemIndex(linha);
        ElementoTabela& municipio = *End().GetMunicipio();
        municipio.SetCodigo(gbMunicipio->GetCells(linha, 1));
        municipio.SetDescricao(gbMunicipio->GetCells(linha, 0));
        // The ranges have to be those of the new municipality before CEPUnico is asked, as it
        // reads them from gbCEP.
        PreencherCEPs(gbMunicipio->GetCells(linha, 1));
        if (const QString cep = CEPUnico(); !cep.isEmpty())
            LBLEDTCEP->setText(cep);
    } catch (const EErroVesk& e) {
        Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::SairMunicipio()
{
    if (!gbMunicipio->isModified())
        return;
    gbMunicipio->setModified(false);
    try {
        // The text is matched against the names in column 0. One that matches no row clears the
        // stored municipality and leaves before the CEP is looked at.
        const int linha = gbMunicipio->IndexOf(0, gbMunicipio->text());
        ElementoTabela& municipio = *End().GetMunicipio();
        if (linha < 0) {
            municipio.SetCodigo(QString());
            municipio.SetDescricao(QString());
            return;
        }
        gbMunicipio->SetItemIndex(linha);
        municipio.SetCodigo(gbMunicipio->GetCells(linha, 1));
        municipio.SetDescricao(gbMunicipio->GetCells(linha, 0));
        gbMunicipio->setText(gbMunicipio->GetCells(linha, 0));
        PreencherCEPs(gbMunicipio->GetCells(linha, 1));
        // A municipality with a single CEP fills in both the field and the address. The value is
        // read back through SemPontuacao, so it is stored without the mask's hyphen.
        if (const QString cep = CEPUnico(); !cep.isEmpty()) {
            LBLEDTCEP->setText(cep);
            End().SetCEP(SemPontuacao(LBLEDTCEP));
        }
        // A CEP typed before the municipality is compared only now that the ranges are known; an
        // empty one draws no warning.
        if (!SemPontuacao(LBLEDTCEP).isEmpty())
            VerificarCEPNoMunicipio(SemPontuacao(LBLEDTCEP));
    } catch (const Evesk& e) {
        Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::EscolherTipoLogradouro(int linha, bool mostrar)
{
    // No row chosen keeps the type already stored instead of clearing it.
    if (linha < 0)
        return;
    try {
        End().SetTipoLogradouro(gbTipoLogradouros->GetCells(linha, 1));
        if (mostrar)
            gbTipoLogradouros->setText(gbTipoLogradouros->GetCells(linha, 0));
    } catch (const EErroVesk& e) {
        Erro(e.Mensagem());
    }
}

// The CEP is stored first, whatever the checks say, and an address abroad stops there. In Brazil
// an empty CEP is accepted, and only eight digits with a municipality shown are compared with its
// ranges, so an incomplete one gets just the message from ValidarCEP.
void TFMContribuinte::Impl::SairCEP()
{
    const QString cep = TClasseStr::CompactarEspacos(SemPontuacao(LBLEDTCEP));
    Endereco& endereco = End();
    endereco.SetCEP(cep);
    if (endereco.EhExterior())
        return;
    try {
        if (!cep.isEmpty())
            endereco.ValidarCEP(cep);
        if (cep.size() == 8 && !gbMunicipio->text().isEmpty())
            VerificarCEPNoMunicipio(cep);
    } catch (const EErroVesk& e) {
        Erro(e.Mensagem());
    }
}

// Stored before the check and kept when the check objects; an empty code is not checked at all.
void TFMContribuinte::Impl::SairDDDTelefone()
{
    const QString ddd = TClasseStr::CompactarEspacos(SemPontuacao(LBLEDTDDDTelefone));
    Endereco& endereco = End();
    endereco.SetDDDFone(ddd);
    try {
        if (!ddd.isEmpty())
            endereco.ValidarDDDFone(ddd);
    } catch (const EAvisoVesk& e) {
        Atencao(e.Mensagem());
    }
}

// "5" is completed to "005" before the lookup. A code without a row is still shown and stored,
// then judged by ValidarCodigoPais, which also receives an empty one.
void TFMContribuinte::Impl::SairPais()
{
    // An empty code stays empty: zeros would only dress a missing country as a code.
    QString codigo = gbPaises->text().trimmed();
    if (!codigo.isEmpty())
        codigo = codigo.rightJustified(3, QLatin1Char('0'));
    const int linha = gbPaises->IndexOf(0, codigo);
    if (linha >= 0 && linha != gbPaises->ItemIndex())
        gbPaises->SetItemIndex(linha);
    gbPaises->setText(codigo);
    Endereco& endereco = End();
    endereco.SetCodigoPais(codigo);
    try {
        endereco.ValidarCodigoPais(codigo);
    } catch (const EErroVesk& e) {
        Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::EscolherPais(int linha)
{
    try {
        End().SetCodigoPais(gbPaises->GetCells(linha, 0));
    } catch (const EErroVesk& e) {
        Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::ClicarCodigoExterior()
{
    const QString codigo = TfrEnderecoExterior::Selecionar(Fachada(), &f);
    // Closing the table without a choice keeps the code the address already has.
    if (codigo.isEmpty())
        return;
    BLEnderecoExterior->BLabel()->setText(codigo);
    End().SetCodigoExterior(codigo);
}

// The index of the button is stored as the address type itself, 0 for Brazil and 1 for abroad, so
// changing the order of the buttons would change what is stored.
void TFMContribuinte::Impl::ClicarTipoEndereco(int indice)
{
    End().SetTipoEndereco(static_cast<quint32>(indice));
    AplicarTipoEndereco(indice);
}

// Either answer empties the previous receipt number, in the field and in the declaration, so
// answering yes again means typing it again. The last year's number is treated otherwise: yes
// empties only its field, and no shows the stored value again.
void TFMContribuinte::Impl::ClicarRetificadora(int indice)
{
    f.SetModificado(true);
    const bool retificadora = indice == 0;
    if (retificadora)
        Informacao(kTrocaModelo);
    SetRetificadora(TClasseStr::ConverterIndiceParaSimNao(indice));
    MostrarReciboAnterior(retificadora);
    Declaracao& declaracao = Decl();
    if (retificadora) {
        MENumeroReciboUltimaDeclaracao->setEnabled(false);
        MENumeroReciboUltimaDeclaracao->clear();
        // MostrarReciboAnterior must have run before this, since a hidden or disabled field cannot
        // take the focus.
        MENumeroReciboDeclaracaoAnter->setFocus(Qt::OtherFocusReason);
    } else {
        // The stored number comes back into view instead of an empty field that would
        // overwrite it when left.
        MENumeroReciboUltimaDeclaracao->setEnabled(true);
        MENumeroReciboUltimaDeclaracao->setText(declaracao.GetNumeroReciboUltimaDeclaracao());
    }
    MENumeroReciboDeclaracaoAnter->clear();
    declaracao.SetNumeroReciboDeclaracaoAnterior(QString());
    AtualizarPendencias();
}

// Entering an answered question only moves the focus to the checked button and stores nothing. An
// unanswered one is stored as such, through the function its caller handed over.
void TFMContribuinte::Impl::EntrarPergunta(TGrupoOpcoes* grupo, const std::function<void(TSimNao)>& guardar)
{
    if (grupo->ItemIndex() >= 0) {
        QAbstractButton* marcado = grupo->Botao(grupo->ItemIndex());
        if (!marcado->hasFocus())
            marcado->setFocus(Qt::OtherFocusReason);
        return;
    }
    grupo->Botao(1)->setFocus(Qt::OtherFocusReason);
    guardar(SimNaoNaoRespondido);
    // Comes last, so that no button is left checked whatever the change of focus did: having the
    // focus is not an answer.
    grupo->SetItemIndex(-1);
}

// The number is stored before it is checked, and a warning leaves it stored. SemPontuacao drops
// the mask's blanks, so "123_________" is stored as "123".
void TFMContribuinte::Impl::SairReciboAnterior()
{
    if (!f.GetModificado())
        return;
    const QString recibo = SemPontuacao(MENumeroReciboDeclaracaoAnter);
    Declaracao& declaracao = Decl();
    declaracao.SetNumeroReciboDeclaracaoAnterior(recibo);
    try {
        Declaracao::ValidarNumeroReciboDeclaracaoAnterior(recibo);
    } catch (const EAvisoVesk& e) {
        Aviso(e.Mensagem());
    }
}

// Works like SairReciboAnterior, but warns with the ficha's own text, which names the year, in
// place of the exception's.
void TFMContribuinte::Impl::SairReciboUltima()
{
    if (!f.GetModificado())
        return;
    const QString recibo = SemPontuacao(MENumeroReciboUltimaDeclaracao);
    Declaracao& declaracao = Decl();
    declaracao.SetNumeroReciboUltimaDeclaracao(recibo);
    try {
        Declaracao::ValidarNumeroReciboUltimaDeclaracao(recibo);
    } catch (const EAvisoVesk&) {
        Aviso(kReciboUltimaInvalido);
    }
}

// ---------------------------------------------------------------------------------------
// The ficha

TFMContribuinte::TFMContribuinte() : TFrameGenerico(kTitulo), d_(std::make_unique<Impl>(*this))
{
    setObjectName(QStringLiteral("FMContribuinte"));
    Ajuda(this, ContextoAjuda);
    // Each step uses what the one before it made: controls, connections, first layout and masks.
    // Until Carregar sets `id`, Tratar drops the events, so none of this can reach a declaration.
    d_->CriarControles();
    d_->LigarEventos();
    d_->AplicarTipoEndereco(0);
    d_->MostrarReciboAnterior(false);
}

TFMContribuinte::~TFMContribuinte()
{
    // The controls go while their handlers can still see that the ficha is closing: a field
    // losing the focus on its way out writes nothing.
    d_->id = nullptr;
    // Deleted here while d_ still exists. Left to the base class, the children would go after the
    // members, and a focus handler would then reach an Impl already destroyed.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// The steps depend on each other: the identity before the model is reached, the lists before codes
// are looked up in them, the masks before the address texts, and the modified flags after the last
// text is set.
void TFMContribuinte::Carregar(IdDeclaracao& declaracao)
{
    Impl& d = *d_;
    d.carregando = true;
    // Lowered by a destructor, so an exception from the facade halfway through cannot leave
    // `carregando` raised and the ficha deaf to the user.
    struct FimCarga {
        Impl& d;
        ~FimCarga() { d.carregando = false; }
    } fim{d};

    // Only the address is kept, so the caller's object has to live until the next Carregar or the
    // end of the ficha.
    d.id = &declaracao;
    Contribuinte& contribuinte = d.Contrib();
    Endereco& endereco = d.End();
    d.CarregarPerguntas();

    IFachadaVesk& fachada = d.Fachada();
    // The rows must be there before the Carregar methods below search them with IndexOf for the
    // stored codes.
    TGUITools::PreencherUF(*d.GBuf, fachada, {30, 100});
    TGUITools::PreencherPaises(*d.gbPaises, fachada, {30, 400});
    TGUITools::PreencherTiposLogradouro(*d.gbTipoLogradouros, fachada, {100, 0});
    TGUITools::PreencherNaturezaOcupacao(*d.CBCodigoNaturezaOcupacao, fachada, {30, 400});

    // A type beyond the last known one is corrected in the address itself. The group has only
    // buttons 0 and 1, so a 2 would otherwise show no answer at all.
    if (endereco.GetTipoEndereco() > Endereco::kExterior)
        endereco.SetTipoEndereco(Endereco::kBrasil);
    d.RGTipoEndereco->SetItemIndex(static_cast<int>(endereco.GetTipoEndereco()));
    d.CarregarTipoLogradouro();
    d.CarregarUFMunicipio();
    d.CarregarOcupacao();

    d.LBLEDTTituloEleitoral->setText(contribuinte.GetTituloEleitoral());
    d.LBLEDTCorreioEletronico->setText(endereco.GetEmail());
    d.LBLEDTContribuinte->setText(declaracao.GetNome());
    d.LBLEDTDataNascimento->clear();
    // A date not filled in leaves the field at its blanks, which is what SairDataNascimento
    // recognises as empty.
    if (Validador::EhDataPreenchida(contribuinte.GetDataNascimento()))
        d.LBLEDTDataNascimento->setText(TClasseStr::NormalizarData(
            contribuinte.GetDataNascimento().toString(QStringLiteral("dd/MM/yyyy"))));
    d.AplicarTipoEndereco(d.RGTipoEndereco->ItemIndex());
    d.CarregarEndereco();

    // The exit handlers that test isModified() then act only on what the user types after the
    // load.
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        campo->setModified(false);
    // Loading itself writes to the declaration: the joint answer below, and where needed the
    // address type and the descriptions. The ficha therefore counts as modified from here on.
    SetModificado(true);
    // The question is hidden and the user cannot answer it, so each load answers no; Gravar then
    // does not find it unanswered.
    d.Decl().SetDeclaracaoConjunta(SimNaoNao);
    d.RGDeclaracaoEmConjunto->SetItemIndex(TClasseStr::ConverterSimNaoParaIndice(SimNaoNao));
    SetControleFoco(d.LBLEDTContribuinte);
}

void TFMContribuinte::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFrameGenerico::CarregarPendencia(declaracao, pendencia);
    QWidget* controle = ControleDoCampo(pendencia.GetCampo());
    // A field name that ControleDoCampo does not know gives null and is reported through this
    // call.
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

// The checks only inform. Whatever they say, the taxpayer and the declaration are saved
// afterwards, so an unanswered question does not cost the user what was typed. The first check
// that fails ends the others, so at most one message appears.
void TFMContribuinte::Gravar()
{
    if (!d_->id)
        return;
    Declaracao& declaracao = d_->Decl();
    try {
        Declaracao::ValidarRetificadora(declaracao.GetRetificadora());
        Declaracao::ValidarMudancaEndereco(declaracao.GetMudancaEndereco());
        Declaracao::ValidarDeclaracaoConjunta(declaracao.GetDeclaracaoConjunta());
        // The previous receipt number is required only when this declaration rectifies another.
        if (declaracao.GetRetificadora() == SimNaoSim)
            Declaracao::ValidarNumeroReciboDeclaracaoAnterior(declaracao.GetNumeroReciboDeclaracaoAnterior());
    } catch (const EAvisoVesk& e) {
        // A warning speaks with its own text; any other failure of these checks is told as
        // questions left unanswered.
        Aviso(e.Mensagem());
    } catch (const Evesk&) {
        Erro(kPerguntasSemResposta);
    }
    IFachadaVesk& fachada = d_->Fachada();
    fachada.SalvarContribuinte(*d_->id);
    fachada.SalvarDeclaracao(*d_->id);
}

// The keys are the field names carried by pending items and must match them letter by letter,
// accents included. Some of the widgets returned are hidden ones, and an unknown name gives null.
QWidget* TFMContribuinte::ControleDoCampo(const QString& campo) const
{
    const Impl& d = *d_;
    // Without a state the municipality list is disabled and cannot take the focus, so the user is
    // led to the state field, which has to be filled first.
    if (campo == QStringLiteral("Município"))
        return d.gbMunicipio->isEnabled() ? static_cast<QWidget*>(d.gbMunicipio) : d.GBuf;
    // Built at each call because the pointers belong to this ficha; a static map would keep those
    // of the first one created.
    const std::map<QString, QWidget*> controles{
        {QStringLiteral("Data de Nascimento"), d.LBLEDTDataNascimento},
        {QStringLiteral("Nome do Contribuinte"), d.LBLEDTContribuinte},
        {QStringLiteral("CPF do Cônjuge"), d.LBLEDTCPFmeeiro},
        {QStringLiteral("Título Eleitoral"), d.LBLEDTTituloEleitoral},
        {QStringLiteral("Código de Natureza da Ocupação"), d.CBCodigoNaturezaOcupacao},
        {QStringLiteral("Código de Ocupação Principal"), d.LBLDescricaoOcupacaoPrincipal},
        {QStringLiteral("Tipo do Logradouro"), d.gbTipoLogradouros},
        {QStringLiteral("Nome do Logradouro"), d.LBLEDTEndereco},
        {QStringLiteral("Número"), d.LBLEDTNumero},
        {QStringLiteral("Complemento do Logradouro"), d.LBLEDTComplemento},
        {QStringLiteral("Bairro"), d.LBLEDTBairro},
        {QStringLiteral("UF"), d.GBuf},
        {QStringLiteral("CEP"), d.LBLEDTCEP},
        {QStringLiteral("Cidade"), d.LBLEDTCidade},
        {QStringLiteral("Cod. EX"), d.BtCodigoExterior},
        {QStringLiteral("Código do País"), d.gbPaises},
        {QStringLiteral("Correio Eletrônico"), d.LBLEDTCorreioEletronico},
        {QStringLiteral("Pergunta \"Esta declaração é retificadora\""), d.RGDeclaracaoRetificadora},
        {QStringLiteral("Pergunta \"O atual endereço é diferente do constante na última declaração\""),
         d.RGEnderecoDiferente},
        // The model also asks the joint-declaration question; loading answers it, so its
        // pendency only needs a place to land.
        {QStringLiteral("Pergunta \"Esta declaração é em conjunto\""), d.RGDeclaracaoEmConjunto},
        {QStringLiteral("Nº do recibo da declaração anterior"), d.MENumeroReciboDeclaracaoAnter},
    };
    const auto achado = controles.find(campo);
    return achado == controles.end() ? nullptr : achado->second;
}

// ---------------------------------------------------------------------------------------
// Main occupation dialog

TfrOcupacaoPrincipal::TfrOcupacaoPrincipal(IFachadaVesk& fachada, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      tvOcupacaoPrincipal_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frOcupacaoPrincipal"));
    setWindowTitle(QStringLiteral("Ocupação Principal"));
    tvOcupacaoPrincipal_->setObjectName(QStringLiteral("tvOcupacaoPrincipal"));
    tvOcupacaoPrincipal_->setHeaderHidden(true);
    (new QVBoxLayout(this))->addWidget(tvOcupacaoPrincipal_);
    resize(560, 400);
    // Without a table the tree stays empty and the dialog can only be closed.
    if (const auto grupos = fachada.ObterTabelaOcupacaoPrincipal()) {
        for (const auto& grupo : grupos->GetLista()) {
            auto* noGrupo = new QTreeWidgetItem(tvOcupacaoPrincipal_,
                                                {grupo->GetCodigo() + u' ' + grupo->GetDescricao()});
            const auto* composto = dynamic_cast<const ElementoTabelaComposite*>(grupo.get());
            const auto subTabela = composto ? composto->GetSubTabela() : nullptr;
            // A group without a sub-table still appears in the tree, with nothing under it to
            // choose.
            if (!subTabela)
                continue;
            for (const auto& ocupacao : subTabela->GetLista()) {
                auto* no =
                    new QTreeWidgetItem(noGrupo, {ocupacao->GetCodigo() + u' ' + ocupacao->GetDescricao()});
                // The code is kept apart from the shown text, which joins code and description, so
                // that Clicar need not cut it out.
                no->setData(0, Qt::UserRole, ocupacao->GetCodigo());
            }
        }
    }
    tvOcupacaoPrincipal_->expandAll();
    if (tvOcupacaoPrincipal_->topLevelItemCount() > 0)
        tvOcupacaoPrincipal_->setCurrentItem(tvOcupacaoPrincipal_->topLevelItem(0));
    // One click on an occupation chooses it and closes the dialog; there is no confirming button.
    QObject::connect(tvOcupacaoPrincipal_, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem* no) { Clicar(no); });
}

void TfrOcupacaoPrincipal::Clicar(QTreeWidgetItem* no)
{
    // Groups only gather occupations; they are not a choice.
    if (!no || !no->parent())
        return;
    resultado_ = no->data(0, Qt::UserRole).toString();
    accept();
}

// The outcome of exec() is not needed: Clicar sets the result just before it accepts, so a dialog
// closed in another way returns the initial value.
QString TfrOcupacaoPrincipal::Selecionar(IFachadaVesk& fachada, QWidget* dono)
{
    TfrOcupacaoPrincipal dialogo(fachada, dono ? dono->window() : nullptr);
    dialogo.exec();
    return dialogo.Resultado();
}

// ---------------------------------------------------------------------------------------
// Foreign representations dialog

TfrEnderecoExterior::TfrEnderecoExterior(IFachadaVesk& fachada, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      listView1_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frEnderecoExterior"));
    setWindowTitle(QStringLiteral("Endereço no Exterior"));
    auto* layout = new QVBoxLayout(this);
    auto* memo = new QPlainTextEdit(kInstrucoesExterior.join(u'\n'), this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    layout->addWidget(memo);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->setAllColumnsShowFocus(true);
    layout->addWidget(listView1_);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(600, 420);
    // CodigoSelecionado reads column 0, so the representation's code has to stay in the first
    // column.
    TGUITools::PreencherRepresentacoes(*listView1_, fachada, {70, 120, 190, 170});
    listView1_->setFocus();
}

// With no current row the result is empty, which ClicarCodigoExterior treats the same as closing
// without a choice.
QString TfrEnderecoExterior::CodigoSelecionado() const
{
    const QTreeWidgetItem* atual = listView1_->currentItem();
    return atual ? atual->text(0) : QString();
}

// A row can be current without having been confirmed, so its code counts only when the dialog was
// accepted; any other way out gives empty text.
QString TfrEnderecoExterior::Selecionar(IFachadaVesk& fachada, QWidget* dono)
{
    TfrEnderecoExterior dialogo(fachada, dono ? dono->window() : nullptr);
    return dialogo.exec() == QDialog::Accepted ? dialogo.CodigoSelecionado() : QString();
}
