/*
 * Builds the pages of the income-statement assistant and turns what is typed in them into a
 * ComprovanteRendimentos. The base frame owns one vertical layout that its helpers fill from the
 * top, so the order of calls in a page's constructor is the order on screen. The constructor lays
 * out the fields, AplicarModelo then opens or closes those that depend on the declaration model,
 * and Ler copies the fields out without checking them. Checks run when a field is left and only
 * show a message; they do nothing while TMsgFicha::Aberta() is true, so messages do not pile up.
 */
#include "ui/dialogos/wizard_comprovante_paginas.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/rend_isentos.h"
#include "model/rend_pj.h"
#include "ui/dialogos/comprovante_rendimentos.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/saida_campo.h"

namespace
{

// One width for the amounts NovoValor makes; the caption takes the rest of the row, so they line
// up as a column at the right.
constexpr int kLarguraValor = 130;
// CPF mask given to Mascarar: 11 digits with two points and a dash make 14 characters, the length
// leCpfDependente is created with.
const QString kMascaraCpf = QStringLiteral("!999.999.999-99;1;_");

// A field the complete model opens and the simplified one closes.
void AbrirCampo(QWidget* campo, bool aberto)
{
    // Closing only stops input: the value stays in the widget and Ler still reads it.
    campo->setEnabled(aberto);
    campo->setFocusPolicy(aberto ? Qt::StrongFocus : Qt::NoFocus);
    // Starting from the application's palette, not the field's own, drops the shade left by an
    // earlier closing, so opening needs no separate undo.
    QPalette cores = QApplication::palette(campo);
    if (!aberto) {
        // Closing disables the widget, which then paints from the Disabled group; setting the
        // other two as well keeps one shade whatever the state.
        for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            cores.setColor(grupo, QPalette::Base, cores.color(QPalette::Active, QPalette::Midlight));
    }
    campo->setPalette(cores);
}

// A description is hidden instead of shaded, so it needs no palette work as in AbrirCampo. Its
// text is kept while hidden, and Ler copies it under either model.
void AbrirDescricao(QLineEdit* campo, bool aberta)
{
    campo->setVisible(aberta);
    campo->setEnabled(aberta);
    campo->setFocusPolicy(aberta ? Qt::StrongFocus : Qt::NoFocus);
}

// Puts the focus back on a field once the message box that took it has closed.
void VoltarAoCampo(QWidget* campo)
{
    QPointer<QWidget> alvo(campo);
    // A delay of zero moves the focus on a later turn of the event loop, after the focus change
    // now being handled has finished; set at once, it could be undone by that change. With campo
    // as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, campo, [alvo] {
        // By then the user may have changed page or the field may have been closed, and the focus
        // must not go to a widget out of sight.
        if (alvo && alvo->isVisible() && alvo->isEnabled())
            alvo->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Common frame

TfmGenericoWizardComprovante::TfmGenericoWizardComprovante(const QString& nome, const QString& titulo,
                                                           int contextoAjuda, QWidget* pai)
    : QFrame(pai), corpo_(new QVBoxLayout(this)), contextoAjuda_(contextoAjuda)
{
    setObjectName(nome);
    setProperty("helpContext", contextoAjuda);
    // The initialiser list has already built corpo_, which NovoTexto needs in order to add the
    // title as the first item of the page.
    QLabel* cabecalho = NovoTexto(QStringLiteral("lTitulo"), titulo, true);
    // NovoTexto turns wrapping on; a title breaks only where its own text holds a line break, as
    // the exclusive-taxation one does.
    cabecalho->setWordWrap(false);
}

// Like the widgets of the other helpers, the label has the page as parent: it lives as long as the
// page and the caller need not delete it.
QLabel* TfmGenericoWizardComprovante::NovoTexto(const QString& nome, const QString& texto, bool negrito)
{
    auto* rotulo = new QLabel(texto, this);
    rotulo->setObjectName(nome);
    rotulo->setWordWrap(true);
    if (negrito) {
        QFont fonte = rotulo->font();
        fonte.setBold(true);
        rotulo->setFont(fonte);
    }
    corpo_->addWidget(rotulo);
    return rotulo;
}

// Remembers its row in ultimaLinha_, where NovaDescricao can later slip a description in. The
// caption is named after the field plus a suffix: eOutrosRendIsentos gives
// eOutrosRendIsentosLabel, the name the page constructors look up with findChild.
TEditValor* TfmGenericoWizardComprovante::NovoValor(const QString& nome, const QString& rotulo)
{
    auto* linha = new QHBoxLayout;
    auto* legenda = new QLabel(rotulo, this);
    legenda->setObjectName(nome + QStringLiteral("Label"));
    legenda->setWordWrap(true);
    auto* campo = new TEditValor(this);
    campo->setObjectName(nome);
    campo->setFixedWidth(kLarguraValor);
    legenda->setBuddy(campo);
    linha->addWidget(legenda, 1);
    // No stretch and top alignment keep the amount beside the first line of a caption that wraps
    // over several.
    linha->addWidget(campo, 0, Qt::AlignTop);
    corpo_->addLayout(linha);
    ultimaLinha_ = linha;
    return campo;
}

// Must come after a NovoValor call, since ultimaLinha_ is null until then, and before the next
// one, which would redirect the description to another row.
QLineEdit* TfmGenericoWizardComprovante::NovaDescricao(const QString& nome, int tamanho, int contextoAjuda)
{
    auto* campo = new QLineEdit(this);
    campo->setObjectName(nome);
    campo->setMaxLength(tamanho);
    campo->setProperty("helpContext", contextoAjuda);
    // The caption gives its stretch to the description: the row goes from caption 1, amount 0 to
    // caption 0, description 1, amount 0, and the amount stays at the right edge.
    ultimaLinha_->setStretch(0, 0);
    ultimaLinha_->insertWidget(1, campo, 1, Qt::AlignTop);
    return campo;
}

// Stacks the caption above the field and leaves ultimaLinha_ alone, so it does not change the row
// a later NovaDescricao goes into. The length limit counts punctuation as well as digits.
QLineEdit* TfmGenericoWizardComprovante::NovoEdit(const QString& nome, const QString& rotulo, int tamanho)
{
    auto* legenda = new QLabel(rotulo, this);
    legenda->setObjectName(nome + QStringLiteral("Label"));
    auto* campo = new QLineEdit(this);
    campo->setObjectName(nome);
    campo->setMaxLength(tamanho);
    legenda->setBuddy(campo);
    corpo_->addWidget(legenda);
    corpo_->addWidget(campo);
    return campo;
}

// ---------------------------------------------------------------------------------------------
// Page 0: whose statement it is

TfmWizardComprovanteInicial::TfmWizardComprovanteInicial(const QString& cpfDeclarante, QWidget* pai)
    : TfmGenericoWizardComprovante(QStringLiteral("tabInicial"),
                                   QStringLiteral("COMPROVANTE DE RENDIMENTOS - FONTE PAGADORA"), 14010, pai),
      cpfDeclarante_(cpfDeclarante)
{
    NovoTexto(
        QStringLiteral("lTexto"),
        QStringLiteral("Os dados dos comprovantes de rendimentos podem ser informados diretamente nas "
                       "respectivas fichas OU por meio dos quadros a seguir. Se utilizar esta última "
                       "opção, os valores são digitados nos quadros e transportados para as fichas pelo "
                       "próprio programa."));
    rgTipoRendimento = new TGrupoOpcoes(QStringLiteral("rgTipoRendimento"), QStringLiteral("Rendimentos"),
                                        {QStringLiteral("Titular"), QStringLiteral("Dependente")}, this);
    rgTipoRendimento->setMaximumWidth(300);
    Corpo()->addWidget(rgTipoRendimento);
    leCpfDependente = NovoEdit(QStringLiteral("leCpfDependente"), QStringLiteral("CPF do dependente"), 14);
    // NovoEdit returns only the field, so the caption is fetched by its derived name; renaming the
    // field without changing this string would leave the pointer null.
    lCpfDependente = findChild<QLabel*>(QStringLiteral("leCpfDependenteLabel"));
    Mascarar(leCpfDependente, kMascaraCpf);
    leCpfDependente->setMaximumWidth(160);
    Corpo()->addStretch();
    // Any index other than 1 hides the dependent's CPF, so the page starts without it until that
    // option is clicked.
    TipoRendimentoClick(-1);

    rgTipoRendimento->OnClick = [this](int indice) { TipoRendimentoClick(indice); };
    AoSairDoCampo(leCpfDependente, [this] { SairCpfDependente(); });
}

void TfmWizardComprovanteInicial::TipoRendimentoClick(int indice)
{
    // The index follows the order of the options given in the constructor: 0 is Titular, 1 is
    // Dependente.
    const bool dependente = indice == 1;
    for (QWidget* controle :
         {static_cast<QWidget*>(lCpfDependente), static_cast<QWidget*>(leCpfDependente)}) {
        controle->setVisible(dependente);
        controle->setEnabled(dependente);
    }
    // The test must follow the loop, which shows the field. isVisible also requires the page
    // itself to be on screen, so a choice made while it is hidden moves no focus.
    if (dependente && leCpfDependente->isVisible())
        leCpfDependente->setFocus(Qt::OtherFocusReason);
}

// Told, not stored: the statement takes the CPF as it is when it is carried.
void TfmWizardComprovanteInicial::SairCpfDependente()
{
    // A message takes the focus from the field and could bring control back here; this check stops
    // a second message.
    if (TMsgFicha::Aberta())
        return;
    // The check is a method of RendPJ and needs an instance built with the declarant's CPF; this
    // one is dropped on return.
    RendPJ temporario(cpfDeclarante_);
    try {
        temporario.ValidarCpfBeneficiario(SemPontuacao(leCpfDependente));
    } catch (const EAvisoVesk& e) {
        // The exception type picks the kind of message. In both cases the CPF stays as typed and
        // the focus is not pulled back.
        TMsgFicha::Aviso(e.Mensagem());
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TfmWizardComprovanteInicial::Ler(ComprovanteRendimentos& comprovante) const
{
    // With no option marked the statement counts as the holder's. The CPF is copied whichever
    // option is marked, so it may be filled while dependente is false.
    comprovante.dependente = rgTipoRendimento->ItemIndex() == 1;
    comprovante.cpfDependente = SemPontuacao(leCpfDependente);
}

// ---------------------------------------------------------------------------------------------
// Page 1: the paying source

TfmWizardComprovanteDadosFonte::TfmWizardComprovanteDadosFonte(QWidget* pai)
    : TfmGenericoWizardComprovante(QStringLiteral("tabDadosFonte"),
                                   QStringLiteral("2. DADOS DA FONTE PAGADORA"), 14011, pai)
{
    leNomeFonte = NovoEdit(QStringLiteral("leNomeFonte"), QStringLiteral("01. Nome da Fonte Pagadora"), 60);
    // 18 characters hold a punctuated CNPJ: 14 digits plus two points, a slash and a dash. A
    // punctuated CPF needs only 14.
    leNIFonte = NovoEdit(QStringLiteral("leNIFonte"), QStringLiteral("02. CNPJ/CPF da Fonte Pagadora"), 18);
    leNIFonte->setMaximumWidth(160);
    Corpo()->addStretch();
    // The filter strips the punctuation on entry and SairNIFonte formats the number again on exit,
    // so a change to one must keep the other in step.
    leNIFonte->installEventFilter(this);
    AoSairDoCampo(leNIFonte, [this] { SairNIFonte(); });
}

QWidget* TfmWizardComprovanteDadosFonte::PrimeiroCampo() const
{
    return leNomeFonte;
}

// Entering or clicking the number shows its digits alone, to be typed over.
bool TfmWizardComprovanteDadosFonte::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == leNIFonte &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress) &&
        !TMsgFicha::Aberta()) {
        const QString digitos = TClasseStr::RetirarPontuacao(leNIFonte->text());
        // setText moves the cursor to the end and clears the selection; skipping it when nothing
        // changes lets a click inside an already stripped number keep its place.
        if (digitos != leNIFonte->text())
            leNIFonte->setText(digitos);
    }
    // The event is not consumed here, so the field still handles its own focus and cursor.
    return TfmGenericoWizardComprovante::eventFilter(objeto, evento);
}

void TfmWizardComprovanteDadosFonte::SairNIFonte()
{
    if (TMsgFicha::Aberta())
        return;
    const QString digitos = TClasseStr::RetirarPontuacao(leNIFonte->text()).trimmed();
    try {
        RendPJ::ValidarCGCCPF(digitos);
    } catch (const Evesk&) {
        // One fixed text replaces the exception's own. The method then goes on: a refused number
        // is still passed to the formatter, not cleared, and the user may leave the field.
        TMsgFicha::Aviso(QStringLiteral("Número de inscrição no CNPJ/CPF inválido."));
    }
    leNIFonte->setText(Formatador::FormatarCPFCNPJ(digitos));
}

void TfmWizardComprovanteDadosFonte::Ler(ComprovanteRendimentos& comprovante) const
{
    comprovante.nomeFonte = leNomeFonte->text();
    // Stripped again because the field normally holds the formatted number by the time the page is
    // read.
    comprovante.niFonte = TClasseStr::RetirarPontuacao(leNIFonte->text()).trimmed();
}

// ---------------------------------------------------------------------------------------------
// Page 2: taxable income, deductions and tax withheld

TfmWizardComprovanteRendTributaveis::TfmWizardComprovanteRendTributaveis(QWidget* pai)
    : TfmGenericoWizardComprovante(
          QStringLiteral("tabRendimentos"),
          QStringLiteral("3. RENDIMENTOS TRIBUTÁVEIS, DEDUÇÕES E IMPOSTO RETIDO NA FONTE"), 14012, pai)
{
    NovoTexto(QStringLiteral("lValores"), QStringLiteral("Valores em reais"));
    eTotalRendimentos = NovoValor(QStringLiteral("eTotalRendimentos"),
                                  QStringLiteral("01. Total dos Rendimentos (inclusive férias)"));
    eContribuicaoPrevidenciaOficial = NovoValor(QStringLiteral("eContribuicaoPrevidenciaOficial"),
                                                QStringLiteral("02. Contribuição Previdenciária Oficial"));
    eContribuicaoPrevidenciaPrivada = NovoValor(
        QStringLiteral("eContribuicaoPrevidenciaPrivada"),
        QStringLiteral(
            "03. Contribuição à Previdência Privada e ao Fundo de Aposentadoria Programada Individual "
            "- FAPI (informe o beneficiário na ficha de Pagamentos e Doações)"));
    rgPrevidenciaPrivFAPI =
        new TGrupoOpcoes(QStringLiteral("rgPrevidenciaPrivFAPI"), QStringLiteral("Tipo de Contribuição"),
                         {QStringLiteral("Previd. Priv."), QStringLiteral("FAPI")}, this);
    rgPrevidenciaPrivFAPI->setMaximumWidth(260);
    Corpo()->addWidget(rgPrevidenciaPrivFAPI);
    ePensaoAlimenticia = NovoValor(
        QStringLiteral("ePensaoAlimenticia"),
        QStringLiteral("04. Pensão Alimentícia (informe o beneficiário na ficha de Pagamentos e Doações)"));
    eImpostoRetidoFonte =
        NovoValor(QStringLiteral("eImpostoRetidoFonte"), QStringLiteral("05. Imposto de Renda Retido"));
    lAvisoSimplificda =
        NovoTexto(QStringLiteral("lAvisoSimplificda"),
                  QStringLiteral("Na Declaração Simplificada, as linhas 02, 03 e 04 estão inibidas, porque o "
                                 "desconto simplificado substitui as deduções."),
                  true);
    Corpo()->addStretch();

    // Choosing the kind of contribution leads straight to the amount it qualifies, unless the
    // simplified model has closed that amount.
    rgPrevidenciaPrivFAPI->OnClick = [this](int) {
        if (eContribuicaoPrevidenciaPrivada->isEnabled() && eContribuicaoPrevidenciaPrivada->isVisible())
            eContribuicaoPrevidenciaPrivada->setFocus(Qt::OtherFocusReason);
    };
}

QWidget* TfmWizardComprovanteRendTributaveis::PrimeiroCampo() const
{
    return eTotalRendimentos;
}

// Needed before the page is shown: the constructor leaves the deductions open and the
// simplified-model notice visible at the same time. It can be called again whenever the model
// changes.
void TfmWizardComprovanteRendTributaveis::AplicarModelo(bool completa)
{
    for (QWidget* campo :
         {static_cast<QWidget*>(eContribuicaoPrevidenciaOficial),
          static_cast<QWidget*>(eContribuicaoPrevidenciaPrivada),
          static_cast<QWidget*>(rgPrevidenciaPrivFAPI), static_cast<QWidget*>(ePensaoAlimenticia)})
        AbrirCampo(campo, completa);
    lAvisoSimplificda->setVisible(!completa);
}

// An index below 0 means no option is marked. An amount of 500,00 with nothing marked gives true;
// a zero amount gives false whatever is marked. It only reports, leaving the message to the
// caller.
bool TfmWizardComprovanteRendTributaveis::FaltaTipoDeducao() const
{
    return eContribuicaoPrevidenciaPrivada->Valor() != 0 && rgPrevidenciaPrivFAPI->ItemIndex() < 0;
}

void TfmWizardComprovanteRendTributaveis::Ler(ComprovanteRendimentos& comprovante) const
{
    comprovante.totalRendimentos = eTotalRendimentos->Valor();
    comprovante.previdenciaOficial = eContribuicaoPrevidenciaOficial->Valor();
    comprovante.previdenciaPrivada = eContribuicaoPrevidenciaPrivada->Valor();
    // The cases follow the order of the options in the constructor, so reordering them there
    // changes the code carried. With nothing marked the code is cleared, so one from an earlier
    // reading does not survive.
    switch (rgPrevidenciaPrivFAPI->ItemIndex()) {
    case 0:
        comprovante.codigoPrevidenciaPrivada = TransporteComprovante::kCodigoPrevidenciaPrivada;
        break;
    case 1:
        comprovante.codigoPrevidenciaPrivada = TransporteComprovante::kCodigoFAPI;
        break;
    default:
        comprovante.codigoPrevidenciaPrivada.clear();
        break;
    }
    comprovante.pensaoAlimenticia = ePensaoAlimenticia->Valor();
    comprovante.impostoRetidoFonte = eImpostoRetidoFonte->Valor();
}

// ---------------------------------------------------------------------------------------------
// Page 3: exempt income

TfmWizardComprovanteRendIsentos::TfmWizardComprovanteRendIsentos(QWidget* pai)
    : TfmGenericoWizardComprovante(QStringLiteral("tabIsentos"),
                                   QStringLiteral("4. RENDIMENTOS ISENTOS E NÃO-TRIBUTÁVEIS"), 14013, pai)
{
    NovoTexto(QStringLiteral("lValores"), QStringLiteral("Valores em Reais"));
    // This caption spells out the limit as plain text, while the check and its message use
    // LimiteIsentoAposentadoria; a change of limit has to touch both.
    eParcelaIsentaAposentadoria = NovoValor(
        QStringLiteral("eParcelaIsentaAposentadoria"),
        QStringLiteral(
            "01. Parcela  Isenta de Proventos de Aposentadoria, Reserva, Reforma e Pensão (65 Anos ou "
            "Mais) Atenção: O valor desse campo está limitado a R$15.132,00 para a soma de todas as "
            "fontes pagadoras. Se ultrapassar esse limite ou tiver mais de uma fonte pagadora, clique "
            "no botão Ajuda abaixo."));
    eDiariasAjudaCusto =
        NovoValor(QStringLiteral("eDiariasAjudaCusto"), QStringLiteral("02. Diárias e Ajuda de Custo"));
    ePensaoPorMolestiaGrave = NovoValor(
        QStringLiteral("ePensaoPorMolestiaGrave"),
        QStringLiteral(
            "03. Pensão, Proventos de Aposentadoria ou Reforma por Moléstia Grave e Aposentadoria ou "
            "Reforma por Acidente em Serviço"));
    eLucrosDividendoPagoPJ = NovoValor(
        QStringLiteral("eLucrosDividendoPagoPJ"),
        QStringLiteral(
            "04. Lucros e Dividendos Apurados a Partir de 1996 Pagos por PJ (Lucro Real, Presumido ou "
            "Arbitrado)"));
    eValoresPagosTitularMicroEmpresa = NovoValor(
        QStringLiteral("eValoresPagosTitularMicroEmpresa"),
        QStringLiteral("05. Valores pagos ao Titular ou Sócio de Microempresa ou Empresa de Pequeno Porte, "
                       "exceto Pro Labore, Aluguéis e Serviços Prestados"));
    eIndenizacoesRescisaoContrato = NovoValor(
        QStringLiteral("eIndenizacoesRescisaoContrato"),
        QStringLiteral("06. Indenizações por Rescisão de Contrato de Trabalho, inclusive a Título de PDV e "
                       "Acidente de Trabalho"));
    eOutrosRendIsentos =
        NovoValor(QStringLiteral("eOutrosRendIsentos"), QStringLiteral("07. Outros (Especifique)"));
    lOutrosRendIsentos = findChild<QLabel*>(QStringLiteral("eOutrosRendIsentosLabel"));
    // Goes into the row of eOutrosRendIsentos, the last amount made.
    eIsentoDescricao = NovaDescricao(QStringLiteral("eIsentoDescricao"), 60, 5511);
    Corpo()->addStretch();
    // Qt tabs in order of creation, and the description is created after the amount it precedes on
    // screen; these calls restore the reading order.
    setTabOrder(eIndenizacoesRescisaoContrato, eIsentoDescricao);
    setTabOrder(eIsentoDescricao, eOutrosRendIsentos);

    // TEditValor normalises its text before it runs OnSair, so the check sees the amount as the
    // field will keep it.
    eParcelaIsentaAposentadoria->OnSair = [this](TEditValor*) { SairParcelaIsenta(); };
}

// Formats the same constant SairParcelaIsenta compares with, so the message names the limit really
// applied. Being static, it can be used without a page.
QString TfmWizardComprovanteRendIsentos::MensagemLimiteAposentadoria()
{
    return QStringLiteral("O valor desse campo não pode superior a R$") +
           Formatador::FormatarValor(LimiteIsentoAposentadoria);
}

QWidget* TfmWizardComprovanteRendIsentos::PrimeiroCampo() const
{
    return eParcelaIsentaAposentadoria;
}

// The caption loses its request to specify together with the description field, so both must
// follow the same flag.
void TfmWizardComprovanteRendIsentos::AplicarModelo(bool completa)
{
    AbrirDescricao(eIsentoDescricao, completa);
    lOutrosRendIsentos->setText(completa ? QStringLiteral("07. Outros (Especifique)")
                                         : QStringLiteral("07. Outros"));
}

void TfmWizardComprovanteRendIsentos::SairParcelaIsenta()
{
    // An amount equal to the limit passes. One above it is reported but kept, so leaving the field
    // again repeats the warning until the amount is lowered.
    if (TMsgFicha::Aberta() || eParcelaIsentaAposentadoria->Valor() <= LimiteIsentoAposentadoria)
        return;
    TMsgFicha::Atencao(MensagemLimiteAposentadoria());
    VoltarAoCampo(eParcelaIsentaAposentadoria);
}

void TfmWizardComprovanteRendIsentos::Ler(ComprovanteRendimentos& comprovante) const
{
    comprovante.isentoAposentadoria = eParcelaIsentaAposentadoria->Valor();
    comprovante.diariasAjudaCusto = eDiariasAjudaCusto->Valor();
    comprovante.pensaoMolestiaGrave = ePensaoPorMolestiaGrave->Valor();
    comprovante.lucrosDividendos = eLucrosDividendoPagoPJ->Valor();
    comprovante.valoresMicroEmpresa = eValoresPagosTitularMicroEmpresa->Valor();
    comprovante.indenizacoesRescisao = eIndenizacoesRescisaoContrato->Valor();
    comprovante.outrosIsentos = eOutrosRendIsentos->Valor();
    comprovante.descricaoIsentos = eIsentoDescricao->text();
}

// ---------------------------------------------------------------------------------------------
// Page 4: income taxed exclusively at source

TfmWizardComprovanteRendTribExclus::TfmWizardComprovanteRendTribExclus(QWidget* pai)
    : TfmGenericoWizardComprovante(QStringLiteral("tabTribExclusiva"),
                                   QStringLiteral("5. RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA\n"
                                                  "    (RENDIMENTO LÍQUIDO)"),
                                   14003, pai)
{
    eDecimoTerceiro =
        NovoValor(QStringLiteral("eDecimoTerceiro"), QStringLiteral("01. Décimo terceiro salário"));
    eOutrosRendTribExclusiva =
        NovoValor(QStringLiteral("eOutrosRendTribExclusiva"), QStringLiteral("02. Outros (Especifique)"));
    lOutrosRendTribExclusiva = findChild<QLabel*>(QStringLiteral("eOutrosRendTribExclusivaLabel"));
    eDescOutros = NovaDescricao(QStringLiteral("eDescOutros"), 40, 6001);
    NovoTexto(QStringLiteral("lInformacoes"), QStringLiteral("6. INFORMAÇÕES COMPLEMENTARES"), true);
    NovoTexto(QStringLiteral("lTextoInformacoes"),
              QStringLiteral(
                  "Se, neste campo do comprovante de rendimentos, constar valor, verifique se o mesmo é  "
                  "passível de ser considerado dedução. Se for e se declaração completa, informe o valor "
                  "e outras informações na ficha Pagamentos e Doações Efetuados."));
    Corpo()->addStretch();
    // setTabOrder places its second widget right after its first, so the calls form a chain:
    // thirteenth salary, description, then the amount.
    setTabOrder(eDecimoTerceiro, eDescOutros);
    setTabOrder(eDescOutros, eOutrosRendTribExclusiva);
}

QWidget* TfmWizardComprovanteRendTribExclus::PrimeiroCampo() const
{
    return eDecimoTerceiro;
}

void TfmWizardComprovanteRendTribExclus::AplicarModelo(bool completa)
{
    // Here too the field and its caption change together, and the amount stays open under both
    // models.
    AbrirDescricao(eDescOutros, completa);
    lOutrosRendTribExclusiva->setText(completa ? QStringLiteral("02. Outros (Especifique)")
                                               : QStringLiteral("02. Outros"));
}

void TfmWizardComprovanteRendTribExclus::Ler(ComprovanteRendimentos& comprovante) const
{
    // The amounts are copied as they stand: one may go with an empty description, since this page
    // makes no check of its own.
    comprovante.decimoTerceiro = eDecimoTerceiro->Valor();
    comprovante.outrosExclusivos = eOutrosRendTribExclusiva->Valor();
    comprovante.descricaoExclusivos = eDescOutros->text();
}
