/*
 * Shows and edits one group's rural result, Brazil or abroad, as eleven numbered lines that share
 * one set of controls. Carregar reads the group from the main window, fetches that group's record,
 * draws the lines and, for a simplified declaration, may ask about moving to the complete model.
 * When a typed field is left, its handler puts the amount in the record, saves it and has Exibir
 * redraw the computed lines. The flag preenchendo_ silences the handlers while the code itself
 * fills the fields. The record pointer belongs to the persistence side and must match the current
 * declaration and group, so the group has to be known before the record is fetched.
 */
#include "ui/fichas/ficha_resultado_ar.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "model/formatador.h"
#include "model/resultado_ar.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/dialogos/conversao.h"
#include "ui/fichas/base/controles_ficha.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/principal/janela_principal.h"
#include "ui/widgets/edit_valor.h"

namespace
{

// One row of the form's table. Rows are reached by the same index as the Linha enumeration and
// linhas_, so a row moved or inserted here must be moved in the enumeration too.
struct TDefinicaoLinha {
    const char* nome;
    const char* numeroBrasil;
    // Captions are UTF-16 because they carry accents and go through fromUtf16; the names and
    // numbers are plain ASCII read as Latin-1.
    const char16_t* legendaBrasil;
    const char* numeroExterior;
    const char16_t* legendaExterior;
    // Help numbers do not follow the order of the lines, so each row carries its own.
    int contextoAjuda;
};

// Line by line: Brazil's number and caption, the abroad ones (the "Resultado I" line has none
// abroad), the help context.
const TDefinicaoLinha kLinhasResultadoAR[TfmResultadoAR::QuantidadeLinhas] = {
    {"ceReceitaBrutaTotal", "01.", u"Receita bruta total", "01.", u"Resultado I - US$", 9002},
    {"ceDespesasCusteioInvestimento", "02.", u"Despesas de custeio e investimento", "02.",
     u"Resultado I - R$ (Linha 01 multiplicada por 2,3399)", 9003},
    {"ceResultadoI", "03.", u"Resultado I", "", u"", 9004},
    {"cePrejuizoExercicioAnterior", "04", u"Prejuízo de exercício anterior", "03",
     u"Prejuízo de exercício anterior - R$", 9015},
    {"ceResultadoAposCompensacaoPrejuizo", "05", u"Resultado após compensação do prejuízo", "04",
     u"Resultado após compensação do prejuízo - R$", 9016},
    {"ceOpcaoPeloArbitramentoReceitaBruta", "06", u"Opção pelo arbitramento sobre a receita bruta", "05",
     u"Opção pelo arbitramento sobre a receita bruta - R$", 9007},
    {"ceResultadoTributavel", "07", u"Resultado tributável", "06", u"Resultado tributável - R$", 9014},
    {"cePrejuizoCompensar", "08", u"Prejuízo a compensar", "07", u"Prejuízo a compensar - R$", 9017},
    {"ceReceitaRecebidaAnoExercicioVenda", "09",
     u"Receita recebida em 2005 por conta de venda para entrega futura", "08",
     u"Receita recebida em 2005 por conta de venda para entrega futura - R$", 9010},
    {"ceAdiantamentoAnoBase", "10",
     u"Valor do adiantamento até 2004 referente a produtos entregues em 2005 (Linha 9 do Demonstrativo de "
     u"Atividade Rural do exercício de 2005)",
     "09",
     u"Valor do adiantamento até 2004 referente a produtos entregues em 2005 (Linha 8 do Demonstrativo de "
     u"Atividade Rural do exercício de 2005) - R$",
     9011},
    {"ceResultadoNaoTributavel", "11", u"Resultado não-tributável", "10", u"Resultado não-tributável - R$",
     9018},
};

// The place of each line on the form (its top), the sections' captions between them.
constexpr int kTopoVaga[TfmResultadoAR::QuantidadeLinhas] = {28,  54,  80,  106, 132, 158,
                                                             184, 236, 262, 328, 380};
// The columns must not overlap: the caption runs from 40 to 460 and the field from 470 to 610,
// which fits the minimum width of 620 set in CriarControles.
constexpr int kNumeroXResultadoAR = 8;
constexpr int kLegendaX = 40;
constexpr int kLarguraLegenda = 420;
constexpr int kCampoX = 470;
constexpr int kLarguraCampo = 140;

// A bold caption in the number column. The label is created with the normal font, so it is
// measured again after the change to bold, or the wider letters could be cut off.
QLabel* NovaSecao(QWidget* pai, const char* nome, const QString& texto, int y)
{
    QLabel* secao = NovoRotulo(pai, QString::fromLatin1(nome), texto, kNumeroXResultadoAR, y);
    QFont fonte = secao->font();
    fonte.setBold(true);
    secao->setFont(fonte);
    secao->adjustSize();
    return secao;
}

// A computed line shows its amount always, "0,00" included.
void MostrarCalculado(TEditValor* campo, double valor)
{
    campo->setText(Formatador::FormatarValor(valor));
}

// What the user may type in and where Tab stops; the computed lines are shown greyed.
void Editavel(TEditValor* campo, bool editavel)
{
    // Read-only keeps the amount from being typed over, and NoFocus takes the field out of the Tab
    // chain and keeps a click from focusing it.
    campo->setReadOnly(!editavel);
    campo->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::NoFocus);
    // Starts from the application's palette, not from the field's current one. The arbitration
    // field changes role with the group, and this is how it loses the grey when it becomes
    // editable again.
    QPalette cores = QApplication::palette(campo);
    if (!editavel)
        cores.setColor(QPalette::Base, cores.color(QPalette::Button));
    campo->setPalette(cores);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The question

TfrConversaoAR::TfrConversaoAR(QWidget* dono) : QDialog(dono ? dono : QApplication::activeWindow())
{
    // Without an owner the active window becomes the parent, so the question stays above the
    // window the user is working in.
    setObjectName(QStringLiteral("TfrConversaoAR"));
    setWindowTitle(QStringLiteral("Vesk 2006"));
    auto* layout = new QVBoxLayout(this);
    auto* texto = new QLabel(Texto(), this);
    texto->setObjectName(QStringLiteral("lTexto"));
    // Plain text keeps the leading spaces and line breaks that lay out Texto; rich text would
    // collapse them.
    texto->setTextFormat(Qt::PlainText);
    texto->setWordWrap(true);
    layout->addWidget(texto);
    auto* botoes = new QHBoxLayout;
    auto* completo = new QPushButton(QStringLiteral("&SIM (Declaração Completa)"), this);
    completo->setObjectName(QStringLiteral("BtCompleto"));
    auto* corrige = new QPushButton(QStringLiteral("&NÃO (Continuar na Simplificada)"), this);
    corrige->setObjectName(QStringLiteral("BtCorrige"));
    // The two buttons answer through the dialog's result, which Perguntar turns into true or
    // false.
    connect(completo, &QPushButton::clicked, this, &QDialog::accept);
    connect(corrige, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addStretch();
    botoes->addWidget(completo);
    botoes->addWidget(corrige);
    botoes->addStretch();
    layout->addLayout(botoes);
    setMinimumWidth(520);
}

QString TfrConversaoAR::Texto()
{
    return QStringLiteral("                                       OPÇÃO DE DECLARAÇÃO\n\n"
                          "          Não poderá optar pela Declaração com Tributação Simplificada o "
                          "contribuinte que, nesta declaração, apresentou resultado negativo na atividade "
                          "rural e deseja compensá-lo com o resultado positivo dos anos posteriores.\n"
                          "          Você deseja compensar o prejuízo com resultados positivos dos anos "
                          "posteriores?");
}

// Escape answers as "&SIM (Declaração Completa)" does; closing the window answers No.
void TfrConversaoAR::keyPressEvent(QKeyEvent* evento)
{
    // QDialog would take Escape as a rejection, so the key is caught before the base class sees
    // it. With a modifier held, as in Shift+Escape, it goes on to the base class.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TfrConversaoAR::Perguntar()
{
    // The dialog lives on the stack and exec blocks until an answer is given, so the caller goes
    // on with the answer in hand.
    TfrConversaoAR pergunta;
    return pergunta.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------
// The ficha

TfmResultadoAR::TfmResultadoAR() : TFrameGenerico(kTituloRural + QStringLiteral(" - ") + PaisBrasil)
{
    // The title starts with Brazil and is set again at each load, once the group is known.
    setProperty("helpContext", ContextoAjuda);
    CriarControles();
    LigarEventos();
}

// Builds the controls once for both groups. Numbers and captions stay empty here, because they
// depend on the group and are filled by MostrarLinhasDoGrupo.
void TfmResultadoAR::CriarControles()
{
    QWidget* p = this;
    NovaSecao(p, "lApuracaoTributavel", QStringLiteral("APURAÇÃO DO RESULTADO TRIBUTÁVEL"), 8);
    NovaSecao(p, "lExercicioSeguinte", QStringLiteral("INFORMAÇÕES PARA O EXERCÍCIO SEGUINTE"), 216);
    NovaSecao(p, "lApuracaoNaoTributavel", QStringLiteral("APURAÇÃO DO RESULTADO NÃO-TRIBUTÁVEL"), 308);
    for (int i = 0; i < QuantidadeLinhas; ++i) {
        TLinha& linha = linhas_[static_cast<std::size_t>(i)];
        const QString nome = QString::fromLatin1(kLinhasResultadoAR[i].nome);
        linha.campo = NovoValor(p, nome, QString(), {kCampoX, 0, kLarguraCampo, 21});
        linha.campo->setProperty("helpContext", kLinhasResultadoAR[i].contextoAjuda);
        // Dropping the first two letters of the field's name gives its labels' names:
        // "ceResultadoI" yields "lNumeroResultadoI" and "lLegendaResultadoI".
        linha.numero =
            NovoRotulo(p, QStringLiteral("lNumero") + nome.mid(2), QString(), kNumeroXResultadoAR, 0);
        linha.legenda = NovoRotulo(p, QStringLiteral("lLegenda") + nome.mid(2), QString(), kLegendaX, 0);
        linha.legenda->setWordWrap(true);
        linha.legenda->setBuddy(linha.campo);
        Posicionar(static_cast<Linha>(i), i);
    }
    // Computed lines may be negative; what is typed never is.
    for (Linha calculada :
         {ReceitaBrutaTotal, DespesasCusteioInvestimento, ResultadoI, ResultadoAposCompensacao,
          OpcaoArbitramento, ResultadoTributavel, PrejuizoCompensar, ResultadoNaoTributavel}) {
        // The arbitration line is the exception among these: abroad it is typed, so it refuses a
        // negative like the other typed fields. Its read-only state set here is the Brazilian one,
        // and Carregar changes it for the group.
        Campo(calculada)->SetPermiteNegativo(calculada != OpcaoArbitramento);
        Editavel(Campo(calculada), false);
    }
    // The chain follows the enumeration through computed lines as well; Tab passes over those
    // because their focus policy is NoFocus.
    for (int i = 1; i < QuantidadeLinhas; ++i)
        setTabOrder(linhas_[static_cast<std::size_t>(i - 1)].campo,
                    linhas_[static_cast<std::size_t>(i)].campo);
    // The last line starts at 380 and is 21 high, so it ends at 401, inside the 410 given here.
    setMinimumSize(620, 410);
}

// Puts a line's three controls at a numbered place of kTopoVaga, which need not be the line's own
// index. Both labels sit 3 pixels lower to level their text with the field's.
void TfmResultadoAR::Posicionar(Linha linha, int vaga)
{
    TLinha& l = linhas_[linha];
    const int y = kTopoVaga[vaga];
    l.campo->move(kCampoX, y);
    l.numero->move(kNumeroXResultadoAR, y + 3);
    // The height comes from the text already in the caption, so the text must be set first. Long
    // captions, such as the one for the advances, wrap over several rows.
    l.legenda->setGeometry(kLegendaX, y + 3, kLarguraLegenda, l.legenda->heightForWidth(kLarguraLegenda));
}

void TfmResultadoAR::LigarEventos()
{
    // Wraps an action so that it runs only with a declaration and a record loaded, outside a fill
    // by code, and with no message open. A message takes the focus from the field, and that exit
    // is not an entry to be stored.
    const auto tratar = [this](auto acao) {
        return [this, acao](TEditValor*) {
            if (id_ && resultado_ && !preenchendo_ && !TMsgFicha::Aberta())
                acao();
        };
    };
    // Qt emits textEdited for the user's typing and not for setText, so typing alone raises the
    // flag here, before the field is left.
    QObject::connect(Campo(PrejuizoExercicioAnterior), &QLineEdit::textEdited, this, [this] {
        if (id_ && !preenchendo_)
            SetModificado(true);
    });
    Campo(PrejuizoExercicioAnterior)->OnSair = tratar([this] { SairPrejuizo(); });
    Campo(OpcaoArbitramento)->OnSair = tratar([this] { SairArbitramento(); });
    // The plain typed fields share one routine and differ in the getter and setter handed to it.
    Campo(ReceitaEntregaFutura)->OnSair = tratar([this] {
        SairValorDigitado(Campo(ReceitaEntregaFutura),
                          &ResultadoAR::GetReceitaRecebidaAnoAtualVendaEntregaFutura,
                          &ResultadoAR::SetReceitaRecebidaAnoAtualVendaEntregaFutura);
    });
    Campo(Adiantamento)->OnSair = tratar([this] {
        SairValorDigitado(Campo(Adiantamento), &ResultadoAR::GetValorAdiantamentoAteAnoAnterior,
                          &ResultadoAR::SetValorAdiantamentoAteAnoAnterior);
    });
}

bool TfmResultadoAR::Exterior() const
{
    return grupo_ == PaisExterior;
}

// Takes the group selected in the main window. A selection that is neither group, or no window at
// all, keeps the previous group, and Brazil is used when there was none, so grupo_ holds one of
// the two names after this call.
void TfmResultadoAR::LerGrupo()
{
    QString grupo;
    if (IJanelaPrincipal* janela = JanelaPrincipal())
        grupo = janela->GrupoSelecionado();
    if (grupo == PaisBrasil || grupo == PaisExterior)
        grupo_ = grupo;
    else if (grupo_.isEmpty())
        grupo_ = PaisBrasil;
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmResultadoAR::Carregar(IdDeclaracao& declaracao)
{
    // Cleared before anything else: Exibir saves when the flag is set, and a flag left from an
    // earlier declaration would cause a save under the new one.
    SetModificado(false);
    id_ = declaracao;
    // Must precede the fetch below, since Exterior() answers from the group read here.
    LerGrupo();
    SetControleFoco(Campo(PrejuizoExercicioAnterior));
    std::shared_ptr<IFachadaVesk> fachada = Fachada() ? Fachada() : FabricaVesk::ObterFachada();
    resultado_ = fachada->RecuperarResultadoAR(Id(), Exterior());
    resultado_->SetPais(grupo_);
    // The loss of previous years can be entered in the complete model only.
    Campo(PrejuizoExercicioAnterior)->setEnabled(Id().GetCompleta());
    Editavel(Campo(OpcaoArbitramento), Exterior());
    MostrarLinhasDoGrupo();
    Exibir();
    // Comes last because a refusal writes zero in a field that Exibir has just filled; the other
    // way round, Exibir would put the computed amount back.
    if (!Id().GetCompleta())
        OferecerConversao();
}

// Dresses the shared controls for the current group and fills the first lines, which no field of
// this ficha changes. Exibir therefore leaves them alone.
void TfmResultadoAR::MostrarLinhasDoGrupo()
{
    const bool exterior = Exterior();
    // Restores the former value when the function returns, by whatever path, so the handlers
    // cannot stay silenced.
    const QScopedValueRollback<bool> preenchendo(preenchendo_, true);
    for (int i = 0; i < QuantidadeLinhas; ++i) {
        const TDefinicaoLinha& definicao = kLinhasResultadoAR[i];
        TLinha& linha = linhas_[static_cast<std::size_t>(i)];
        linha.numero->setText(
            QString::fromLatin1(exterior ? definicao.numeroExterior : definicao.numeroBrasil));
        linha.numero->adjustSize();
        linha.legenda->setText(
            QString::fromUtf16(exterior ? definicao.legendaExterior : definicao.legendaBrasil));
    }
    // Number, caption and field are hidden together, or a stray label would remain in the gap.
    for (QWidget* linha :
         {static_cast<QWidget*>(Campo(ResultadoI)), static_cast<QWidget*>(Numero(ResultadoI)),
          static_cast<QWidget*>(Legenda(ResultadoI))})
        linha->setVisible(!exterior);
    // Abroad the first two lines move down into the place of the hidden "Resultado I".
    Posicionar(ReceitaBrutaTotal, exterior ? 1 : 0);
    // In numbers: abroad the two lines go to places 1 and 2, with tops at 54 and 80, and place 0
    // at 28 stays empty. In Brazil they return to 28 and 54, and "Resultado I" takes 80.
    Posicionar(DespesasCusteioInvestimento, exterior ? 2 : 1);
    for (int i = ResultadoI; i < QuantidadeLinhas; ++i)
        Posicionar(static_cast<Linha>(i), i);
    const IdDeclaracao& id = Id();
    if (exterior) {
        MostrarCalculado(Campo(ReceitaBrutaTotal), resultado_->ObterResultadoIDolar(id, true));
        MostrarCalculado(Campo(DespesasCusteioInvestimento), resultado_->ObterResultadoI(id, true));
    } else {
        MostrarCalculado(Campo(ReceitaBrutaTotal), resultado_->ObterTotalReceitaBruta(id, false));
        MostrarCalculado(Campo(DespesasCusteioInvestimento), resultado_->ObterTotalDespesas(id, false));
        MostrarCalculado(Campo(ResultadoI), resultado_->ObterResultadoI(id, false));
    }
    SetTitulo(kTituloRural + QStringLiteral(" - ") + grupo_);
}

// Lines 04 to 11 from the record; what was typed is written.
void TfmResultadoAR::Exibir()
{
    if (!resultado_ || !id_)
        return;
    const IdDeclaracao& id = Id();
    const bool exterior = Exterior();
    {
        // The block ends the silence before the save below, so it covers the filling and nothing
        // more.
        const QScopedValueRollback<bool> preenchendo(preenchendo_, true);
        Campo(PrejuizoExercicioAnterior)->SetValor(resultado_->GetPrejuizoExercicioAnterior());
        MostrarCalculado(Campo(ResultadoAposCompensacao),
                         resultado_->ObterResultadoAposCompensacao(id, exterior));
        // Abroad the option is typed; in Brazil it is the computed 20% of the receipts.
        if (exterior)
            Campo(OpcaoArbitramento)->SetValor(resultado_->ObterValorArbitramento(id, true));
        else
            MostrarCalculado(Campo(OpcaoArbitramento), resultado_->ObterValorArbitramento(id, false));
        MostrarCalculado(Campo(ResultadoTributavel), resultado_->ObterResultadoTributavel(id, exterior));
        MostrarCalculado(Campo(PrejuizoCompensar), resultado_->ObterPrejuizoACompensar(id, exterior));
        Campo(ReceitaEntregaFutura)->SetValor(resultado_->GetReceitaRecebidaAnoAtualVendaEntregaFutura());
        Campo(Adiantamento)->SetValor(resultado_->GetValorAdiantamentoAteAnoAnterior());
        MostrarCalculado(Campo(ResultadoNaoTributavel),
                         resultado_->ObterResultadoNaoTributavel(id, exterior));
    }
    // This is where amounts stored by SairValorDigitado reach the disk. After SairPrejuizo, which
    // has already saved, the flag is down and nothing happens.
    if (GetModificado())
        Gravar();
}

// The offer of the complete model to a simplified declaration whose rural result is negative.
// The repository holds afterwards the result it held before.
bool TfmResultadoAR::OferecerConversao()
{
    std::shared_ptr<IFachadaVesk> fachada = Fachada() ? Fachada() : FabricaVesk::ObterFachada();
    // Taken before the two results are asked for, as asking for a group may change which one is
    // held. If abroad was held, the last step fetches abroad again.
    const bool exteriorAntes = fachada->ObterCacheCarregadoResultadoAR() == CacheResultadoARExterior;
    const IdDeclaracao& id = Id();
    bool converter = false;
    // One negative group is enough, whichever of the two is on screen.
    if (resultado_->ObterResultadoTributavel(id, false) < 0 ||
        resultado_->ObterResultadoTributavel(id, true) < 0) {
        if (!TfrConversaoAR::Perguntar()) {
            // The same line is numbered 7 abroad and 8 in Brazil, hence two texts.
            TMsgFicha::Informacao(QStringLiteral("\n") + (Exterior() ? kLinha7Zerada : kLinha8Zerada));
            const QScopedValueRollback<bool> preenchendo(preenchendo_, true);
            // Zero is only shown; the record is not touched here.
            MostrarCalculado(Campo(PrejuizoCompensar), 0);
        } else if (JanelaPrincipal() && Conversao::PodeConverter(std::make_shared<IdDeclaracao>(id))) {
            // Only scheduled, because the lines below still use this object and the declaration's
            // identification.
            JanelaPrincipal()->AgendarConversao();
            converter = true;
        }
    }
    fachada->RecuperarResultadoAR(id, exteriorAntes);
    return converter;
}

void TfmResultadoAR::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    // Loads first, because Carregar puts the focus on the loss field and would undo the choice
    // made below.
    Carregar(declaracao);
    update();
    QWidget* controle = ControleDoCampo(pendencia.GetCampo());
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

// Compares whole captions, so a changed text on the pendency's side no longer finds its field. The
// caption for the advances is shorter here than the one on screen, which goes on with a remark in
// brackets.
QWidget* TfmResultadoAR::ControleDoCampo(const QString& campo) const
{
    // Abroad this caption belongs to the second line, whose control is named after the Brazilian
    // expenses.
    if (campo == QStringLiteral("Resultado I - R$ (Linha 01 multiplicada por 2,3399)"))
        return Campo(DespesasCusteioInvestimento);
    if (campo == QStringLiteral("Receita recebida em 2005 por conta de venda para entrega futura"))
        return Campo(ReceitaEntregaFutura);
    if (campo == QStringLiteral("Valor do adiantamento até 2004 referente a produtos entregues em 2005"))
        return Campo(Adiantamento);
    if (campo == QStringLiteral("Prejuízo de exercício anterior"))
        return Campo(PrejuizoExercicioAnterior);
    return nullptr;
}

// Fetches the record again so that resultado_ does not point at an older one. The fields are not
// redrawn here.
void TfmResultadoAR::Atualizar()
{
    TFrameGenerico::Atualizar();
    if (resultado_ && id_) {
        std::shared_ptr<IFachadaVesk> fachada = Fachada() ? Fachada() : FabricaVesk::ObterFachada();
        resultado_ = fachada->RecuperarResultadoAR(Id(), Exterior());
    }
}

// Does nothing without a pending change. The facade gets the declaration and the group but no
// amounts, so the setters must have run before this call.
void TfmResultadoAR::Gravar()
{
    if (!GetModificado() || !id_)
        return;
    std::shared_ptr<IFachadaVesk> fachada = Fachada() ? Fachada() : FabricaVesk::ObterFachada();
    fachada->SalvarResultadoAR(Id(), Exterior());
    SetModificado(false);
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TfmResultadoAR::SairPrejuizo()
{
    // A value dropped from the calculator is no typing: the amount itself tells it changed.
    const double valor = Campo(PrejuizoExercicioAnterior)->Valor();
    // Example: the record holds 0 and 1000 arrives from the calculator. No typing raised the flag,
    // but 1000 differs from 0, so it is raised here.
    if (valor != resultado_->GetPrejuizoExercicioAnterior())
        SetModificado(true);
    if (!GetModificado())
        return;
    // Record, save, redraw, in this order: the computed lines are worked out from the record, so
    // they must be asked for after the new loss is in it.
    resultado_->SetPrejuizoExercicioAnterior(valor);
    Gravar();
    Exibir();
    TEditValor* arbitramento = Campo(OpcaoArbitramento);
    // Abroad the next line that can be typed is the arbitration, so the focus is sent there. In
    // Brazil that line is computed and takes no focus.
    if (Exterior() && arbitramento->isVisible() && arbitramento->isEnabled())
        arbitramento->setFocus(Qt::OtherFocusReason);
}

// Only abroad is the option typed; in Brazil the line is the computed 20% of the receipts.
void TfmResultadoAR::SairArbitramento()
{
    if (!Exterior())
        return;
    SairValorDigitado(Campo(OpcaoArbitramento), &ResultadoAR::GetOpcaoArbitramento,
                      &ResultadoAR::SetOpcaoArbitramento);
}

// Stores an amount through the given setter if it differs from what the given getter returns. The
// save is left to Exibir, which finds the flag raised.
void TfmResultadoAR::SairValorDigitado(TEditValor* campo, double (ResultadoAR::*obter)() const,
                                       void (ResultadoAR::*guardar)(double))
{
    const double valor = campo->Valor();
    if (valor != (resultado_->*obter)()) {
        (resultado_->*guardar)(valor);
        SetModificado(true);
    }
    // While the ficha is being deactivated the redraw is skipped, and with it the save inside
    // Exibir; the flag stays raised.
    if (!GetDesativando())
        Exibir();
}
