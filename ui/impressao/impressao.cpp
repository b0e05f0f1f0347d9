// The print dialog: its entries and its layout. What its buttons do is in impressao_acoes.cpp.

#include "ui/impressao/impressao.h"

#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/widgets/lista_declaracoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

// Shown by Executar before the bar-code Darf dialog opens. The "%l" is passed to MostrarAviso as
// it stands; no code here replaces it.
const QString kAvisoCodigoBarras = QStringLiteral(
    "O Darf com código de barras somente poderá ser impresso para pagamento da primeira quota "
    "ou quota única. Este Darf somente poderá ser utilizado para pagamento dentro do prazo legal."
    "%lATENÇÃO : Para a impressão do Darf é necessário que o \"driver\" de impressão configurado "
    "seja EXATAMENTE o da impressora em uso.");

QPushButton* BotaoImpressao(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

// An empty nome is accepted: the part boxes are made that way and told apart by the flag stored
// beside them. Only the complete model's Espólio box gets a name later.
QCheckBox* Caixa(const QString& legenda, const QString& nome, QWidget* dono)
{
    auto* caixa = new QCheckBox(legenda, dono);
    caixa->setObjectName(nome);
    return caixa;
}

// "Marcar/desmarcar": checked, it checks every enabled box of its group (itself included);
// unchecked, it unchecks every box of the group.
void LigarMarcarTodos(QCheckBox* todos, QGroupBox* grupo)
{
    // clicked is sent for a user's click but not for setChecked, so changing the other boxes from
    // here sets off no further handler of this kind. findChildren runs at each click and takes in
    // boxes added to the group later. With A enabled and B disabled, checking sets A and leaves B
    // alone, while unchecking clears both, so a disabled box cannot stay checked.
    QObject::connect(todos, &QCheckBox::clicked, grupo, [todos, grupo](bool marcado) {
        for (QCheckBox* caixa : grupo->findChildren<QCheckBox*>())
            if (caixa != todos && (!marcado || caixa->isEnabled()))
                caixa->setChecked(marcado);
    });
}

// One part box: the text shown, stored as UTF-8, and the flag that stands for the part.
// MontarPaginaPartes turns each row into a check box paired with its flag.
struct Quadro {
    const char* legenda;
    SrVisible::Quadro flag;
};

// The part boxes of each model, in the order shown.
const Quadro kQuadrosCompleta[] = {
    {"Identificação do contribuinte", SrVisible::Identificacao},
    {"Rend. receb. de pes. jurídicas pelo titular", SrVisible::RendJuridica},
    {"Rend. receb. de pes. jur. pelos dependentes", SrVisible::RendJuridicaDep},
    {"Rend. receb. de pes. físicas pelo titular", SrVisible::RendFisica},
    {"Rend. receb. de pes. fís. pelos dependentes ", SrVisible::RendFisicaDep},
    {"Rendimentos isentos e não-tributáveis", SrVisible::Isentos},
    {"Rend. sujeitos à tribut. exclusiva/definitiva", SrVisible::Exclusiva},
    {"Imposto pago", SrVisible::ImpostoPago},
    {"Dependentes", SrVisible::Dependentes},
    {"Pagamentos e doações efetuados", SrVisible::Pagamentos},
    {"Declaração de bens e direitos", SrVisible::Bens},
    {"Dívidas e ônus reais", SrVisible::Dividas},
    {"Informações do cônjuge", SrVisible::ConjugeComp},
    {"Espólio", SrVisible::Espolio},
};

// Six flags here, such as Identificacao, Bens and Espolio, also stand in the complete model's
// table, while the other five belong to this one. A flag alone therefore does not tell which model
// is being printed.
const Quadro kQuadrosSimplificada[] = {
    {"Identificação do contribuinte", SrVisible::Identificacao},
    {"Rend. receb. de pes. jurídicas pelo titular", SrVisible::RendJuridicaSimpl},
    {"Rend. receb. de pes. jur. pelos dependentes", SrVisible::RendJuridicaDepSimpl},
    {"Demais rendim. e imposto pago do titular", SrVisible::RendImpPagoSimplTit},
    {"Demais rend. e imp. pago dos dependentes", SrVisible::RendImpPagoSimplDep},
    {"Transportes", SrVisible::TransportesSimpl},
    {"Dependentes", SrVisible::Dependentes},
    {"Declaração de bens e direitos", SrVisible::Bens},
    {"Dívidas e ônus reais", SrVisible::Dividas},
    {"Informações do cônjuge", SrVisible::ConjugeComp},
    {"Espólio", SrVisible::Espolio},
};

} // namespace

// --- Entries -----------------------------------------------------------------------------------------

void TfrImpressao::Executar(Modo modo, const std::shared_ptr<IdDeclaracao>& declaracao, QWidget* dono)
{
    // Taken outside the try so the cleanup below can use it. An ECancelamento ends the print
    // quietly and still reaches that cleanup; another exception leaves the method and skips it.
    const auto fachada = FabricaVesk::ObterFachada();
    try {
        if (modo == Modo::DarfCodigoBarras)
            TMsgErro::MostrarAviso(kAvisoCodigoBarras);
        TfrImpressao dialogo(modo, dono);
        // When the open declaration cannot be started, the dialog is not shown. Returning here
        // skips no cleanup, since the cache is cleared only when no declaration was given.
        if (declaracao && !dialogo.IniciarComDeclaracao(declaracao))
            return;
        dialogo.exec();
    } catch (const ECancelamento&) {
    }
    // Declarations printed from the list were opened only for the print: none stays open
    // behind the main window's back.
    if (!declaracao && fachada)
        fachada->LimparCache();
}

// The three entries without a declaration pass nullptr, which lets the dialog open on its list
// page and makes Executar clear the facade's cache afterwards.
void TfrImpressao::ImprimirDeclaracao(QWidget* dono)
{
    Executar(Modo::Declaracao, nullptr, dono);
}

void TfrImpressao::ImprimirDarf(QWidget* dono)
{
    Executar(Modo::Darf, nullptr, dono);
}

void TfrImpressao::ImprimirDarfCodigoBarras(QWidget* dono)
{
    Executar(Modo::DarfCodigoBarras, nullptr, dono);
}

// The three entries for an open declaration have it handed to IniciarComDeclaracao before the
// dialog shows, and Executar then leaves the cache alone, so the declaration being worked on is
// not dropped with it.
void TfrImpressao::ImprimirDeclaracaoAberta(const std::shared_ptr<IdDeclaracao>& declaracao, QWidget* dono)
{
    Executar(Modo::Declaracao, declaracao, dono);
}

void TfrImpressao::ImprimirDarfDeclaracaoAberta(const std::shared_ptr<IdDeclaracao>& declaracao,
                                                QWidget* dono)
{
    Executar(Modo::Darf, declaracao, dono);
}

void TfrImpressao::ImprimirDarfCodigoBarrasDeclaracaoAberta(const std::shared_ptr<IdDeclaracao>& declaracao,
                                                            QWidget* dono)
{
    Executar(Modo::DarfCodigoBarras, declaracao, dono);
}

// --- Layout ------------------------------------------------------------------------------------------

TfrImpressao::TfrImpressao(Modo modo, QWidget* dono)
    : QDialog(dono ? dono : QApplication::activeWindow()), fachada_(FabricaVesk::ObterFachada()), modo_(modo),
      lista_(std::make_unique<TfrListaIdDeclaracoes>())
{
    // Must come first: it creates pFundo_, where the list is placed, and gbModoImpressao_, which
    // is hidden below for both Darf modes.
    MontarTela();
    lista_->SetMultiSelect(true);
    lista_->Ativar(pFundo_);
    setProperty("helpContext", modo == Modo::Declaracao ? 15513 : 15522);
    // The mode of the print (Normal or Texto) is offered only for the declaration.
    gbModoImpressao_->setVisible(modo == Modo::Declaracao);
}

// Defaulted here, where the full type behind lista_ is known, as unique_ptr needs it to delete the
// list. Members are destroyed before the QDialog base, so the list goes while pFundo_ still
// exists.
TfrImpressao::~TfrImpressao() = default;

// Builds all five pages at once, whatever the mode, so the pointers to their controls are set
// before the constructor goes on. Pages are then switched by widget pointer rather than by index,
// so their order in the stack carries no meaning here.
void TfrImpressao::MontarTela()
{
    setWindowTitle(QStringLiteral("VESK 2006 Impressão"));
    paginas_ = new QStackedWidget(this);
    paginas_->setObjectName(QStringLiteral("pcPaginasFormImpressao"));
    tsListaDeclaracoes_ = MontarPaginaLista();
    tsTodaOuPartes_ = MontarPaginaTodaOuPartes();
    tsPartesDeclaracao_ = MontarPaginaPartes();
    tsQuotasDarf_ = MontarPaginaQuotas();
    tsGauge_ = MontarPaginaProgresso();
    for (QWidget* pagina :
         {tsListaDeclaracoes_, tsTodaOuPartes_, tsPartesDeclaracao_, tsQuotasDarf_, tsGauge_})
        paginas_->addWidget(pagina);
    paginas_->setCurrentWidget(tsListaDeclaracoes_);

    lSelecione_ = new QLabel(QStringLiteral("Selecione os contribuintes cujos dados deseja imprimir."), this);
    lSelecione_->setObjectName(QStringLiteral("lSelecione"));
    lCpf_ = new QLabel(QStringLiteral("CPF selecionado: "), this);
    lCpf_->setObjectName(QStringLiteral("lCpf"));
    eCpf_ = new QLineEdit(this);
    eCpf_->setObjectName(QStringLiteral("eCpf"));
    eCpf_->setReadOnly(true);
    lCpf_->hide();
    eCpf_->hide();

    bOK_ = BotaoImpressao(QStringLiteral("&OK"), "bOK", this);
    bOK_->setDefault(true);
    // bImprimir_ shares the row with bOK_, the default button, and starts hidden, so the dialog
    // opens with one way forward.
    bImprimir_ = BotaoImpressao(QStringLiteral("&Imprimir"), "bImprimir", this);
    bImprimir_->hide();
    auto* cancelar = BotaoImpressao(QStringLiteral("&Cancelar"), "BitBtn2", this);
    auto* ajuda = BotaoImpressao(QStringLiteral("&Ajuda"), "BitBtn3", this);
    connect(bOK_, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bImprimir_, &QPushButton::clicked, this, [this] { bImprimirClick(); });
    // reject ends the exec() in Executar, which then clears the cache if the print had started
    // from the list.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The help contexts stay as numbers: no help viewer exists.
    Q_UNUSED(ajuda);

    auto* topo = new QHBoxLayout;
    topo->addWidget(lSelecione_);
    topo->addWidget(lCpf_);
    topo->addWidget(eCpf_);
    topo->addStretch(1);
    auto* centro = new QHBoxLayout;
    centro->addWidget(paginas_, 1);
    // The panel stands outside the stack, so turning a page does not take the paper and mode
    // choices out of view.
    centro->addWidget(MontarPainelLateral());
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* botao : {bOK_, bImprimir_, cancelar, ajuda})
        botoes->addWidget(botao);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(centro, 1);
    layout->addLayout(botoes);
    resize(760, 520);
}

// pFundo_ is an empty holder here: the constructor puts the list into it with Ativar once the
// pages exist. It gets the page's stretch, and the help button below keeps its own height at the
// left.
QWidget* TfrImpressao::MontarPaginaLista()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("tsListaDeclaracoes"));
    pFundo_ = new QWidget(pagina);
    pFundo_->setObjectName(QStringLiteral("pFundo"));
    auto* dificuldade =
        BotaoImpressao(QStringLiteral("Caso haja dificuldade na impressão, clique aqui."), "BitBtn1", pagina);
    dificuldade->setProperty("helpContext", 17010);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(pFundo_, 1);
    layout->addWidget(dificuldade, 0, Qt::AlignLeft);
    return pagina;
}

// Both radio buttons have grupo as parent, which makes them exclusive without a button group. On
// this page only rbPartes_ has a handler, and it listens to clicked, so a setChecked from code
// does not run rbPartesClick.
QWidget* TfrImpressao::MontarPaginaTodaOuPartes()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("tsTodaOuPartes"));
    auto* grupo = new QGroupBox(QStringLiteral("SELEÇÃO DE IMPRESSÃO"), pagina);
    rbToda_ = new QRadioButton(QStringLiteral("Toda a declaração"), grupo);
    rbToda_->setObjectName(QStringLiteral("rbToda"));
    rbToda_->setChecked(true);
    rbPartes_ = new QRadioButton(QStringLiteral("Partes da declaração"), grupo);
    rbPartes_->setObjectName(QStringLiteral("rbPartes"));
    connect(rbPartes_, &QRadioButton::clicked, this, [this] { rbPartesClick(); });
    auto* nota =
        new QLabel(QStringLiteral("Atenção: A impressão dos Demonstrativos de Ganho de Capital e de Moeda "
                                  "Estrangeira pode ser obtida nos respectivos programas"),
                   grupo);
    nota->setWordWrap(true);
    auto* layoutGrupo = new QVBoxLayout(grupo);
    layoutGrupo->addWidget(new QLabel(QStringLiteral("Selecione o que você deseja imprimir:"), grupo));
    layoutGrupo->addWidget(rbToda_);
    layoutGrupo->addWidget(rbPartes_);
    layoutGrupo->addWidget(nota);
    layoutGrupo->addStretch(1);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grupo);
    return pagina;
}

// Builds the part boxes of both models, because the constructor is given no declaration and so
// cannot tell which model applies. The simplified group starts hidden.
QWidget* TfrImpressao::MontarPaginaPartes()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("tsPartesDeclaracao"));
    // Generic over the table because the two arrays differ in length, 14 and 11 rows. Each pass
    // appends a pair of box and flag to lista, in table order: the first pair of either model is
    // the taxpayer's identification box with SrVisible::Identificacao.
    const auto grupoQuadros = [&](const char* nome, const auto& quadros, auto& lista) {
        auto* grupo = new QGroupBox(QStringLiteral("DECLARAÇÃO"), pagina);
        grupo->setObjectName(QString::fromLatin1(nome));
        auto* layout = new QVBoxLayout(grupo);
        for (const Quadro& quadro : quadros) {
            auto* caixa = Caixa(QString::fromUtf8(quadro.legenda), QString(), grupo);
            layout->addWidget(caixa);
            lista.emplace_back(caixa, quadro.flag);
        }
        // Not added to lista: this box stands for no part and has no flag, so a walk over the
        // pairs does not meet it.
        auto* todos = Caixa(QStringLiteral("Marcar/desmarcar todos os quadros"), QString(), grupo);
        layout->addWidget(todos);
        LigarMarcarTodos(todos, grupo);
        return grupo;
    };
    gbQuadrosBox_ = grupoQuadros("gbQuadrosBox", kQuadrosCompleta, quadrosCompleta_);
    gbQuadrosBoxSimpl_ = grupoQuadros("gbQuadrosBoxSimpl", kQuadrosSimplificada, quadrosSimplificada_);
    gbQuadrosBoxSimpl_->hide();
    // The box is found by its flag, so the rows of kQuadrosCompleta may be reordered. The table
    // must keep an Espolio row, because cbEspolioSaida_ is dereferenced right after the loop. The
    // simplified model's Espólio box is not the one this pointer holds.
    for (const auto& [caixa, flag] : quadrosCompleta_)
        if (flag == SrVisible::Espolio)
            cbEspolioSaida_ = caixa;
    cbEspolioSaida_->setObjectName(QStringLiteral("cbEspolioSaida"));

    // A group of its own keeps this box out of reach of the mark-all boxes, which change only the
    // boxes inside their group.
    auto* resumoBox = new QGroupBox(pagina);
    resumoBox->setObjectName(QStringLiteral("ResumoBox"));
    cbResumo_ = Caixa(QStringLiteral("RESUMO"), QStringLiteral("cbResumo"), resumoBox);
    (new QVBoxLayout(resumoBox))->addWidget(cbResumo_);

    gbAnexosBox_ = new QGroupBox(QStringLiteral("DEMONSTRATIVOS"), pagina);
    gbAnexosBox_->setObjectName(QStringLiteral("gbAnexosBox"));
    cbRendaVariavel_ =
        Caixa(QStringLiteral("Renda variável"), QStringLiteral("cbRendaVariavel"), gbAnexosBox_);
    cbRuralBrasil_ = Caixa(QStringLiteral("Atividade rural (Brasil)"),
                           QStringLiteral("cbAtividadeRuralBrasil"), gbAnexosBox_);
    cbRuralExterior_ = Caixa(QStringLiteral("Atividade rural (Exterior)"),
                             QStringLiteral("cbAtividadeRuralExterior"), gbAnexosBox_);
    auto* todosAnexos =
        Caixa(QStringLiteral("Marcar/desmarcar todos"), QStringLiteral("cbTodosAnexos"), gbAnexosBox_);
    LigarMarcarTodos(todosAnexos, gbAnexosBox_);
    auto* layoutAnexos = new QVBoxLayout(gbAnexosBox_);
    for (QCheckBox* caixa : {cbRendaVariavel_, cbRuralBrasil_, cbRuralExterior_, todosAnexos})
        layoutAnexos->addWidget(caixa);

    auto* direita = new QVBoxLayout;
    direita->addWidget(resumoBox);
    direita->addWidget(gbAnexosBox_);
    direita->addStretch(1);
    auto* layout = new QHBoxLayout(pagina);
    layout->addWidget(gbQuadrosBox_);
    layout->addWidget(gbQuadrosBoxSimpl_);
    layout->addLayout(direita);
    return pagina;
}

QWidget* TfrImpressao::MontarPaginaQuotas()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("tsQuotasDarf"));
    auto* grupo = new QGroupBox(QStringLiteral("IMPRESSÃO DE DARF"), pagina);
    grupo->setObjectName(QStringLiteral("gbQuotasDarf"));
    auto* layoutGrupo = new QVBoxLayout(grupo);
    layoutGrupo->addWidget(new QLabel(QStringLiteral("Selecione as quotas a serem impressas:"), grupo));
    cbTodasQuotas_ = Caixa(QStringLiteral("Todas as quotas"), QStringLiteral("cbTodasQuotas"), grupo);
    layoutGrupo->addWidget(cbTodasQuotas_);
    const char* legendas[] = {"Primeira quota ou quota única",
                              "Segunda quota",
                              "Terceira quota",
                              "Quarta quota",
                              "Quinta quota",
                              "Sexta quota"};
    // Names count from 1 while the array counts from 0: i = 0 makes cbQuota1, the first or single
    // quota, and i = 5 makes cbQuota6, the sixth. legendas is indexed alongside, so it must have
    // at least cbQuotas_.size() entries.
    for (std::size_t i = 0; i < cbQuotas_.size(); ++i) {
        cbQuotas_[i] = Caixa(QString::fromUtf8(legendas[i]), QStringLiteral("cbQuota%1").arg(i + 1), grupo);
        layoutGrupo->addWidget(cbQuotas_[i]);
    }
    LigarMarcarTodos(cbTodasQuotas_, grupo);
    layoutGrupo->addStretch(1);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grupo);
    return pagina;
}

QWidget* TfrImpressao::MontarPaginaProgresso()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("tsGauge"));
    auto* barra = new QProgressBar(pagina);
    // A range of 0 to 0 makes the bar show activity without a percentage, so no count of pages has
    // to be fed to it.
    barra->setRange(0, 0);
    auto* layout = new QVBoxLayout(pagina);
    layout->addStretch(1);
    layout->addWidget(new QLabel(QStringLiteral("Imprimindo..."), pagina), 0, Qt::AlignHCenter);
    layout->addWidget(barra);
    layout->addStretch(1);
    return pagina;
}

// Paper and mode are separate groups, so picking A4 or Carta does not undo the choice between
// Normal and Texto. A4 and Normal are the starting choices.
QWidget* TfrImpressao::MontarPainelLateral()
{
    auto* painel = new QWidget(this);
    gbTipoImpressao_ = new QGroupBox(QStringLiteral("Impressão"), painel);
    gbTipoImpressao_->setObjectName(QStringLiteral("gbTipoImpressao"));
    rbA4_ = new QRadioButton(QStringLiteral("A4"), gbTipoImpressao_);
    rbA4_->setObjectName(QStringLiteral("rbA4"));
    rbA4_->setChecked(true);
    rbLetter_ = new QRadioButton(QStringLiteral("Carta"), gbTipoImpressao_);
    rbLetter_->setObjectName(QStringLiteral("rbLetter"));
    auto* tipo = new QVBoxLayout(gbTipoImpressao_);
    tipo->addWidget(rbA4_);
    tipo->addWidget(rbLetter_);

    gbModoImpressao_ = new QGroupBox(QStringLiteral("Modo"), painel);
    gbModoImpressao_->setObjectName(QStringLiteral("gbModoImpressao"));
    rbNormal_ = new QRadioButton(QStringLiteral("Normal"), gbModoImpressao_);
    rbNormal_->setObjectName(QStringLiteral("rbNormal"));
    rbNormal_->setChecked(true);
    rbTexto_ = new QRadioButton(QStringLiteral("Texto"), gbModoImpressao_);
    rbTexto_->setObjectName(QStringLiteral("rbTexto"));
    cbPorta_ = new QComboBox(gbModoImpressao_);
    cbPorta_->setObjectName(QStringLiteral("cbPorta"));
    cbPorta_->addItems(
        {QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("COM1"), QStringLiteral("COM2")});
    // The port list starts disabled and hidden, the accent list disabled but in view, while Normal
    // is checked. The handlers connected below run on a click and not on setChecked, so this
    // starting state has to be set here by hand.
    cbPorta_->setEnabled(false);
    cbPorta_->hide();
    cbAcentos_ = new QComboBox(gbModoImpressao_);
    cbAcentos_->setObjectName(QStringLiteral("cbAcentos"));
    cbAcentos_->addItems({QStringLiteral("S/ACENTO"), QStringLiteral("C/ACENTO")});
    cbAcentos_->setEnabled(false);
    connect(rbTexto_, &QRadioButton::clicked, this, [this] { rbTextoClick(); });
    connect(rbNormal_, &QRadioButton::clicked, this, [this] { rbNormalClick(); });
    auto* modo = new QVBoxLayout(gbModoImpressao_);
    // The list's type is written out because radio buttons and combo boxes are different pointer
    // types, from which the loop could not deduce a common one.
    for (QWidget* controle : std::initializer_list<QWidget*>{rbNormal_, rbTexto_, cbPorta_, cbAcentos_})
        modo->addWidget(controle);

    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gbTipoImpressao_);
    layout->addWidget(gbModoImpressao_);
    layout->addStretch(1);
    return painel;
}
