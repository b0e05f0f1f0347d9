// The identification ficha's controls, laid out at the form's coordinates, and the wiring of
// their events to the handlers.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "ui/comum/pagina_web.h"
#include "ui/fichas/ficha_contribuinte_impl.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/letra_escolhe_linha.h"
#include "ui/widgets/observador_entrada.h"
#include "ui/widgets/saida_campo.h"

namespace
{

// The ficha fits beside the list of fichas in an 800-pixel window.
constexpr int kLarguraFicha = 600;

// The postal service's CEP lookup page: its host is the setting [Sites] CEP.
const QString kSiteCEP = QStringLiteral("CEP");
const QString kCaminhoCEP = QStringLiteral("/servicos/cep/cep_default.cfm");
const QString kDicaEndereco = QStringLiteral("Endereço completo para entrega de correspondência");
// Shared by the two lists set to gsDropDownList, gbTipoLogradouros and gbMunicipio. The lists left
// in the default style, such as GBuf and gbPaises, get a maximum length instead.
const QString kDicaSoSelecao = QStringLiteral(
    "Esse campo não é editável. Só pode ser preenchido por meio de seleção na seta à direita.");
// The paragraphs are joined with %l, not with a newline, and the result goes to
// TMsgFicha::InformacaoFormatada when MENumeroReciboUltimaDeclaracao is entered. join puts the
// marker between entries and none after the last, so a new paragraph is simply another list entry.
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

} // namespace

// The topic is kept as a dynamic property on the widget itself. CriarControles looks for the same
// property name to find widgets still without a topic, so the two spellings must stay equal.
void Ajuda(QWidget* controle, int contexto)
{
    controle->setProperty("helpContext", contexto);
}

// No layout manages the form, so the label takes its size here from its text and font. Encadear
// and the size computation in CriarControles read that geometry later; a label whose text changes
// afterwards keeps the old size until adjustSize is called again.
QLabel* TFMContribuinte::Impl::Rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->move(x, y);
    rotulo->adjustSize();
    return rotulo;
}

// Builds an edit and, when a caption is given, a label 16 pixels above it: a field at y 24 gets
// its caption at y 8. The label is named after the field plus "Label", and Encadear and
// CriarOcultos find it by that name, since no pointer to it is returned.
QLineEdit* TFMContribuinte::Impl::Edit(QWidget* pai, const QString& nome, const QString& rotulo, QRect area,
                                       int ajuda)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setGeometry(area);
    Ajuda(campo, ajuda);
    // The test is for a null string, not an empty one: QString() means no caption, while a
    // non-null empty text would still create a label. Callers that keep the label in a member pass
    // QString() and call Rotulo themselves.
    if (!rotulo.isNull())
        Rotulo(pai, nome + QStringLiteral("Label"), rotulo, area.x(), area.y() - 16)->setBuddy(campo);
    return campo;
}

// The same contract as Edit, for a drop-down list that selects whole rows: a null caption creates
// no label, any other goes 16 pixels above under the field's name plus "Label".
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

// The order of the calls matters twice. Qt's default tab order follows the order in which widgets
// are created, so the steps run from the top of the form to the bottom; and the sweep and the size
// computation at the end need the controls to exist, with the hidden ones already hidden.
void TFMContribuinte::Impl::CriarControles()
{
    CriarIdentificacao();
    CriarEndereco();
    CriarPerguntas();
    CriarOcultos();
    // findChildren goes down through the panels too, so whatever was not tagged on creation, such
    // as btCEP, BtCodigoExterior and the labels, gets the general topic 3003. Topics set earlier,
    // like 1004 on BtOcupacao, are kept because their property is already valid.
    for (QWidget* controle : f.findChildren<QWidget*>()) {
        if (!controle->property("helpContext").isValid())
            Ajuda(controle, 3003);
    }
    // Room for what is shown, fields widened to this platform's font included.
    const QRect ocupado = f.childrenRect();
    // childrenRect leaves out hidden children, so the controls from CriarOcultos add no height. At
    // the coordinates as written the panels end at 8 + 584 - 1 = 591 and the last receipt field at
    // 544 + 21 - 1 = 564; adding 8 gives 599 and 572, and the minimums 600 and 580 win. Larger
    // values count only when a font or a mask has made something grow.
    f.setMinimumSize(std::max(kLarguraFicha, ocupado.right() + 8), std::max(580, ocupado.bottom() + 8));
}

// Side by side from the first one's place, each field (with its caption) where the one before
// it ends: a field widened to show its whole mask, or a caption wider than its field, pushes
// the next one along.
void TFMContribuinte::Impl::Encadear(std::initializer_list<QLineEdit*> campos)
{
    // A negative x means there is no field before this one, so the first keeps its place. With the
    // widths as written, the name ends at 8 + 340 - 1 = 347 and the birth date moves to 356, not
    // 404; it ends at 455 and the voter title moves to 464, unless a caption reaches further. Only
    // x changes; y stays as created.
    int x = -1;
    for (QLineEdit* campo : campos) {
        // Found through the name Edit gives to captions. A field created without one yields null
        // here and is placed by its own edge alone.
        auto* rotulo = f.findChild<QLabel*>(campo->objectName() + QStringLiteral("Label"));
        if (x >= 0) {
            campo->move(x, campo->y());
            if (rotulo)
                rotulo->move(x, rotulo->y());
        }
        // right() is the last pixel inside the field, so adding 9 leaves a gap of 8 pixels.
        x = campo->geometry().right() + 9;
        if (rotulo)
            x = std::max(x, rotulo->geometry().right() + 9);
    }
}

void TFMContribuinte::Impl::CriarIdentificacao()
{
    QWidget* p = &f;
    LBLEDTContribuinte =
        Edit(p, QStringLiteral("LBLEDTContribuinte"), QStringLiteral("Nome"), {8, 24, 340, h}, 3002);
    LBLEDTContribuinte->setMaxLength(60);
    LBLEDTDataNascimento = Edit(p, QStringLiteral("LBLEDTDataNascimento"),
                                QStringLiteral("Data de nascimento"), {404, 24, 100, h}, 3005);
    Mascarar(LBLEDTDataNascimento, QStringLiteral("!99/99/9999;1;_"));
    LBLEDTDataNascimento->setToolTip(
        QStringLiteral("Informe a data de nascimento com dois dígitos para dia , mês e quatro para ano"));
    LBLEDTTituloEleitoral = Edit(p, QStringLiteral("LBLEDTTituloEleitoral"),
                                 QStringLiteral("Título eleitoral"), {530, 24, 100, h}, 3100);
    Mascarar(LBLEDTTituloEleitoral, QStringLiteral("!9999999999999;1;_"));
    // Must come after the Mascarar calls, because those can widen a field and the positions are
    // taken from the final widths. The x values given to Edit for the second and third fields are
    // therefore provisional.
    Encadear({LBLEDTContribuinte, LBLEDTDataNascimento, LBLEDTTituloEleitoral});

    CBCodigoNaturezaOcupacao = Lista(p, QStringLiteral("CBCodigoNaturezaOcupacao"),
                                     QStringLiteral("Natureza da ocupação"), {8, 72, 50, h}, 3004);
    CBCodigoNaturezaOcupacao->setMaxLength(2);
    LBLEDTNaturezaOcupacao = new TBevelLabel(p);
    LBLEDTNaturezaOcupacao->setObjectName(QStringLiteral("LBLEDTNaturezaOcupacao"));
    // The width is what remains up to 8 pixels before the ficha's nominal edge: 600 - 8 - 64 =
    // 528, so the description ends at 591, level with the address panels.
    LBLEDTNaturezaOcupacao->setGeometry(64, 70, kLarguraFicha - 8 - 64, 24);

    LBLDescricaoOcupacaoPrincipal = Edit(p, QStringLiteral("LBLDescricaoOcupacaoPrincipal"),
                                         QStringLiteral("Ocupação principal"), {8, 120, 50, h}, 3004);
    Mascarar(LBLDescricaoOcupacaoPrincipal, QStringLiteral("!999;0;_"));
    // A small button like the program's other "..." pick buttons; the code field is widened to
    // show its whole mask, so the button and the description follow it.
    BtOcupacao = new QToolButton(p);
    BtOcupacao->setText(QStringLiteral("..."));
    BtOcupacao->setObjectName(QStringLiteral("BtOcupacao"));
    // The field's geometry is read after its mask was applied. If it is still 50 wide it ends at
    // 57, the button starts at 62 and, when 24 wide, ends at 85; the description then starts at 92
    // and is 600 - 8 - 92 = 500 wide. A wider field or button moves the description right and
    // shrinks it by the same amount.
    BtOcupacao->setGeometry(LBLDescricaoOcupacaoPrincipal->geometry().right() + 5, 120,
                            std::max(24, BtOcupacao->sizeHint().width()), h);
    // Tab passes over the button, but a click still takes the focus. The field being edited thus
    // loses focus on the mouse press, before clicked is emitted on release.
    BtOcupacao->setFocusPolicy(Qt::ClickFocus);
    BtOcupacao->setToolTip(QStringLiteral("Lista tabela de ocupação principal"));
    Ajuda(BtOcupacao, 1004);
    BOcupacaoPrincipal = new TBevelLabel(p);
    BOcupacaoPrincipal->setObjectName(QStringLiteral("BOcupacaoPrincipal"));
    const int xDescricao = BtOcupacao->geometry().right() + 7;
    BOcupacaoPrincipal->setGeometry(xDescricao, 118, kLarguraFicha - 8 - xDescricao, 24);
}

void TFMContribuinte::Impl::CriarEndereco()
{
    QWidget* p = &f;
    RGTipoEndereco = new TGrupoOpcoes(QStringLiteral("RGTipoEndereco"), QStringLiteral("Endereço"),
                                      {QStringLiteral("No Brasil"), QStringLiteral("No Exterior")}, p);
    RGTipoEndereco->setGeometry(8, 150, 250, 40);
    Ajuda(RGTipoEndereco, 3003);

    // No caption is asked of Lista, because the label is kept in LTipo and has its own object
    // name. The same is done below for LEndereco, LCEP and LDDDTelefone.
    gbTipoLogradouros = Lista(p, QStringLiteral("gbTipoLogradouros"), QString(), {8, 216, 185, h}, 3003);
    LTipo = Rotulo(p, QStringLiteral("LTipo"), QStringLiteral("Tipo"), 8, 200);
    LTipo->setBuddy(gbTipoLogradouros);
    gbTipoLogradouros->SetStyle(gsDropDownList);
    gbTipoLogradouros->setToolTip(kDicaSoSelecao);
    LBLEDTEndereco = Edit(p, QStringLiteral("LBLEDTEndereco"), QString(), {200, 216, 391, h}, 3003);
    LEndereco = Rotulo(p, QStringLiteral("LBLEDTEnderecoLabel"), QStringLiteral("Logradouro"), 200, 200);
    LEndereco->setBuddy(LBLEDTEndereco);
    // setMaxLength also cuts text set by the program, and the exit handler stores what the field
    // shows. Lowering this limit, or those of the number, complement and district, would therefore
    // drop the end of longer stored values once the field is left.
    LBLEDTEndereco->setMaxLength(40);
    LBLEDTNumero = Edit(p, QStringLiteral("LBLEDTNumero"), QStringLiteral("Número"), {8, 264, 60, h}, 3003);
    LBLEDTNumero->setMaxLength(6);
    LBLEDTComplemento =
        Edit(p, QStringLiteral("LBLEDTComplemento"), QStringLiteral("Complemento"), {76, 264, 150, h}, 3003);
    LBLEDTComplemento->setMaxLength(21);
    LBLEDTComplemento->setToolTip(QStringLiteral("Bloco, Apto., Sala, etc"));
    LBLEDTBairro =
        Edit(p, QStringLiteral("LBLEDTBairro"), QStringLiteral("Bairro/Distrito"), {234, 264, 140, h}, 3003);
    LBLEDTBairro->setMaxLength(19);
    for (QLineEdit* campo : {LBLEDTEndereco, LBLEDTNumero, LBLEDTBairro})
        campo->setToolTip(kDicaEndereco);
    LBLEDTCEP = Edit(p, QStringLiteral("LBLEDTCEP"), QString(), {382, 264, 90, h}, 3003);
    LCEP = Rotulo(p, QStringLiteral("LCEP"), QStringLiteral("CEP"), 382, 248);
    LCEP->setBuddy(LBLEDTCEP);
    LBLEDTCEP->setToolTip(QStringLiteral("Informe o CEP com oito dígitos numéricos no formato xxxxx-xxx"));
    btCEP = new QPushButton(QStringLiteral("Consulta CEP"), p);
    btCEP->setObjectName(QStringLiteral("btCEP"));
    btCEP->setGeometry(480, 264, 100, h);
    btCEP->setFocusPolicy(Qt::ClickFocus);
    // Called in the middle of the address so that the state, city and country controls come
    // between the CEP and the telephone in the default tab order, matching their place on the
    // form.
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
    // Both panels take the same rectangle, so one has to be hidden while the other is in use. With
    // both visible, PanelExterior would cover PanelBrasil, since Qt stacks later siblings on top.
    PanelBrasil = new QFrame(p);
    PanelBrasil->setObjectName(QStringLiteral("PanelBrasil"));
    PanelBrasil->setGeometry(8, 292, kLarguraFicha - 16, 48);
    // Coordinates are relative to the panel: y 18 inside it is 292 + 18 = 310 on the form, and the
    // caption goes to y 2, which is 294. Moving a panel moves its contents along.
    GBuf = Lista(PanelBrasil, QStringLiteral("GBuf"), QStringLiteral("UF"), {0, 18, 50, h}, 3003);
    GBuf->setMaxLength(2);
    GBuf->setToolTip(QStringLiteral("Sigla da Unidade da Federação"));
    gbMunicipio = Lista(PanelBrasil, QStringLiteral("gbMunicipio"), QStringLiteral("Município"),
                        {60, 18, 330, h}, 3003);
    gbMunicipio->SetStyle(gsDropDownList);
    gbMunicipio->setToolTip(kDicaSoSelecao);

    PanelExterior = new QFrame(p);
    PanelExterior->setObjectName(QStringLiteral("PanelExterior"));
    PanelExterior->setGeometry(8, 292, kLarguraFicha - 16, 48);
    gbPaises = Lista(PanelExterior, QStringLiteral("gbPaises"), QString(), {0, 18, 50, h}, 3003);
    // Made by hand to keep the pointer; y 2 is the list's 18 less the 16 that Lista itself would
    // subtract.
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
    // The order of the captions matters: the index of the chosen option is turned into an answer
    // by TClasseStr::ConverterIndiceParaSimNao, so swapping them would swap the stored answers.
    // CriarOcultos repeats the same order.
    const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
    RGDeclaracaoRetificadora = new TGrupoOpcoes(QStringLiteral("RGDeclaracaoRetificadora"),
                                                QStringLiteral("Esta declaração é retificadora?"), simNao, p);
    RGDeclaracaoRetificadora->setGeometry(8, 390, kLarguraFicha - 16, 42);
    Ajuda(RGDeclaracaoRetificadora, 55);
    MENumeroReciboDeclaracaoAnter =
        Edit(p, QStringLiteral("MENumeroReciboDeclaracaoAnter"), QString(), {8, 454, 120, h}, 56);
    // The label has its own member because hiding an edit does not hide its buddy; whoever shows
    // or hides the field has to treat the label as well.
    LReciboAnterior =
        Rotulo(p, QStringLiteral("LReciboAnterior"),
               QStringLiteral("Nº do recibo da declaração anterior do exercício de 2006 "), 8, 438);
    LReciboAnterior->setBuddy(MENumeroReciboDeclaracaoAnter);
    Mascarar(MENumeroReciboDeclaracaoAnter, QStringLiteral("!999999999999;1;_"));
    RGEnderecoDiferente = new TGrupoOpcoes(
        QStringLiteral("RGEnderecoDiferente"),
        QStringLiteral("O endereço atual é diferente do constante na última declaração?"), simNao, p);
    RGEnderecoDiferente->setGeometry(8, 480, kLarguraFicha - 16, 42);
    Ajuda(RGEnderecoDiferente, 54);
    MENumeroReciboUltimaDeclaracao =
        Edit(p, QStringLiteral("MENumeroReciboUltimaDeclaracao"),
             QStringLiteral("Nº do recibo da última declaração entregue do exercício de 2005 "),
             {8, 544, 120, h}, 53);
    Mascarar(MENumeroReciboUltimaDeclaracao, QStringLiteral("!999999999999;1;_"));
}

// These controls are created like the others, as children of the ficha, so their pointers are
// valid for the code that wires or fills them. RGDeclaracaoEmConjunto, for one, still gets its
// handlers in LigarPerguntas.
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
    // The list type is spelled out because the members have different pointer types and the
    // compiler could not deduce a common one. Hiding must precede the size computation in
    // CriarControles: a visible edit at y 640 would end at 660 and raise the minimum height to
    // 668.
    for (QWidget* oculto :
         std::initializer_list<QWidget*>{RGDeclaracaoEmConjunto, LBLEDTCorreioEletronico, LBLEDTDDDFax,
                                         LDDDFax, LBLEDTFax, LBLEDTCPFmeeiro, LBLEDAnoObito, gbCEP})
        oculto->hide();
    // These are the captions Edit created, which no member holds. The result of findChild is used
    // without a null check, so each name must match its field's name plus "Label". Another hidden
    // field with a caption needs an entry here; LBLEDAnoObito and gbCEP have none.
    for (const char* rotulo : {"LBLEDTCorreioEletronicoLabel", "LBLEDTFaxLabel", "LBLEDTCPFmeeiroLabel"})
        f.findChild<QLabel*>(QLatin1String(rotulo))->hide();
}

// Needs the controls already created, since the wiring dereferences their pointers. It may run
// before a declaration is loaded: handlers passed through Tratar do nothing while id is null.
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
    // Unlike the exit handlers, the refusal rules are registered without Tratar. They answer
    // whenever the base class asks, and neither loading nor an open message holds them back.
    f.RegistrarRecusa(LBLEDTContribuinte, [this] { return RecusaDoNome(); });
    f.RegistrarRecusa(LBLEDTDataNascimento, [this] { return RecusaDaDataNascimento(); });
    AoSairDoCampo(LBLEDTTituloEleitoral, [this] { Tratar([this] { SairTituloEleitoral(); }); });
    AoSairDoCampo(CBCodigoNaturezaOcupacao, [this] { Tratar([this] { SairNatureza(); }); });
    // The row is copied into the inner lambda, and the column and the bool reference are left
    // unused, so the reference keeps the value the list gave it.
    CBCodigoNaturezaOcupacao->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherNatureza(linha); });
    };
    AoSairDoCampo(LBLDescricaoOcupacaoPrincipal, [this] { Tratar([this] { SairOcupacao(); }); });
    // Passing f as the context object ends the connection when the ficha is destroyed, not just
    // when the button is.
    QObject::connect(BtOcupacao, &QToolButton::clicked, &f, [this] { Tratar([this] { ClicarOcupacao(); }); });
}

void TFMContribuinte::Impl::LigarEndereco()
{
    RGTipoEndereco->OnClick = [this](int indice) { Tratar([this, indice] { ClicarTipoEndereco(indice); }); };
    gbTipoLogradouros->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherTipoLogradouro(linha, false); });
    };
    // Leaving the list sends the row current at that moment through the same method as a pick,
    // with mostrar true instead of false. The index is read inside the inner lambda, after Tratar
    // has let the handler run.
    AoSairDoCampo(gbTipoLogradouros, [this] {
        Tratar([this] { EscolherTipoLogradouro(gbTipoLogradouros->ItemIndex(), true); });
    });
    new TLetraEscolheLinha(gbTipoLogradouros);

    // End() is called inside the inner lambda on purpose: it needs the loaded declaration, and
    // Tratar has checked id by then. Fetching the address outside, when the handler is wired,
    // would use id before any load and would hold on to an object that may be replaced.
    AoSairDoCampo(LBLEDTEndereco,
                  [this] { Tratar([this] { End().SetLogradouro(LBLEDTEndereco->text()); }); });
    AoSairDoCampo(LBLEDTNumero, [this] { Tratar([this] { End().SetNumero(LBLEDTNumero->text()); }); });
    AoSairDoCampo(LBLEDTComplemento,
                  [this] { Tratar([this] { End().SetComplemento(LBLEDTComplemento->text()); }); });
    AoSairDoCampo(LBLEDTBairro, [this] { Tratar([this] { End().SetBairro(LBLEDTBairro->text()); }); });
    AoSairDoCampo(LBLEDTCidade, [this] { Tratar([this] { End().SetCidade(LBLEDTCidade->text()); }); });
    // The telephone is read through Digitado, whereas the unmasked fields around it use text()
    // directly; this is the one masked field stored straight from its wiring.
    AoSairDoCampo(LBLEDTTelefone,
                  [this] { Tratar([this] { End().SetNumeroFone(Digitado(LBLEDTTelefone)); }); });
    AoSairDoCampo(LBLEDTCEP, [this] { Tratar([this] { SairCEP(); }); });
    // The one click here that does not pass through Tratar: it opens a web page and touches no
    // declaration, so it works on an unloaded ficha too.
    QObject::connect(btCEP, &QPushButton::clicked, &f, [] { AbrirPaginaDoSite(kSiteCEP, kCaminhoCEP); });

    // The state is handled at three moments: as the box changes, when a row is picked and when the
    // box is left. Changes reported while the ficha fills its controls are dropped by Tratar, so
    // loading is not taken for the user choosing another state.
    GBuf->OnChange = [this](TGridBox*) { Tratar([this] { MudarUF(); }); };
    AoSairDoCampo(GBuf, [this] { Tratar([this] { SairUF(); }); });
    f.RegistrarRecusa(GBuf, [this] { return RecusaDaUF(); });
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
    // Goes to a handler of its own, while the number beside it is stored directly.
    AoSairDoCampo(LBLEDTDDDTelefone, [this] { Tratar([this] { SairDDDTelefone(); }); });
}

void TFMContribuinte::Impl::LigarPerguntas()
{
    // The raw index is passed on and ClicarRetificadora does the rest; the other two questions
    // convert and store the answer right here.
    RGDeclaracaoRetificadora->OnClick = [this](int indice) {
        Tratar([this, indice] { ClicarRetificadora(indice); });
    };
    RGEnderecoDiferente->OnClick = [this](int indice) {
        Tratar([this, indice] {
            f.SetModificado(true);
            // Stored before AtualizarPendencias, so that the pendencies are worked out from the
            // new answer and not from the previous one. The joint-declaration question below keeps
            // the same order.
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
    // Entering a question is handled apart from clicking it. EntrarPergunta is shared by the three
    // groups and receives the setter to store an answer with; this one goes through
    // SetRetificadora, the others call the declaration's own setters. Decl() is fetched when the
    // setter runs, not when it is handed over.
    RGDeclaracaoRetificadora->OnEnter = [this] {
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

    // textEdited comes from typing and not from setText, so filling the fields does not mark the
    // ficha as modified. The mark is set with the first edit, before the exit handlers below store
    // the number.
    for (QLineEdit* recibo : {MENumeroReciboDeclaracaoAnter, MENumeroReciboUltimaDeclaracao})
        QObject::connect(recibo, &QLineEdit::textEdited, &f,
                         [this] { Tratar([this] { f.SetModificado(true); }); });
    AoSairDoCampo(MENumeroReciboDeclaracaoAnter, [this] { Tratar([this] { SairReciboAnterior(); }); });
    AoSairDoCampo(MENumeroReciboUltimaDeclaracao, [this] { Tratar([this] { SairReciboUltima(); }); });
    // Entering the field opens the explanation. Tratar drops the call if a message is already
    // open, so focus arriving here while another message is up does not stack a second one on it.
    new TObservadorEntrada(MENumeroReciboUltimaDeclaracao,
                           [this] { Tratar([] { TMsgFicha::InformacaoFormatada(kAjudaReciboUltima); }); });
}
