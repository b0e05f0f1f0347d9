/*
 * Builds and runs four small modal dialogs: the number of quotas, the refund account, the question
 * whether to transmit now, and the help on certificates. The quota, refund and help dialogs are
 * created on the stack by a static method that runs them; the transmit question is built by its
 * caller, given a text and then run. The quota and refund dialogs hold a reference to the caller's
 * Declaracao, which must outlive them. The refund form writes to the account while the user is
 * still filling it in, so its Executar keeps a copy to put back on cancel.
 */
#include "ui/entrega/gravar_declaracao_quadros.h"

#include "model/declaracao.h"
#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/pagina_web.h"
#include "ui/fichas/parcelamento_imposto.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/saida_campo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Qt makes the push buttons of a dialog auto-default, so the one with the focus would take Enter.
// Turning that off leaves Enter to the button on which the caller sets setDefault.
QPushButton* BotaoQuadroGravar(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setAutoDefault(false);
    return botao;
}

// Without an owner the dialog hangs on the window active at that moment. That can also be null,
// and the dialog then has no parent.
QWidget* DonoOuJanelaAtivaQuadro(QWidget* dono)
{
    return dono ? dono : QApplication::activeWindow();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Quotas

TfrImpostoPagar::TfrImpostoPagar(Declaracao& declaracao, QWidget* dono)
    : QDialog(DonoOuJanelaAtivaQuadro(dono)), declaracao_(declaracao), pPagamentoImp_(new QWidget(this))
{
    setWindowTitle(QStringLiteral("Quotas do Imposto a Pagar"));
    // Left empty here: Executar activates the quota frame inside this panel, so a dialog built
    // directly shows just the title and OK.
    pPagamentoImp_->setObjectName(QStringLiteral("pPagamentoImp"));
    auto* titulo =
        new QLabel(QStringLiteral("Confirme o número de quotas para pagamento do imposto :"), this);
    titulo->setObjectName(QStringLiteral("lTitulo"));
    auto* ok = BotaoQuadroGravar(QStringLiteral("&OK"), "bOK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(pPagamentoImp_, 1);
    layout->addLayout(botoes);
}

bool TfrImpostoPagar::Executar(Declaracao& declaracao, QWidget* dono)
{
    // The dialog is declared before the quota frame because locals are destroyed in reverse order:
    // the frame goes first, while the panel that hosts it still exists.
    TfrImpostoPagar dialogo(declaracao, dono);
    TParcelamentoEmbutido parcelamento;
    parcelamento->Ativar(dialogo.pPagamentoImp_, declaracao.GetIdDeclaracao());
    parcelamento->HabilitarQuotas(true);
    const bool ok = dialogo.exec() == QDialog::Accepted;
    // Stores the number chosen, and says so when it cannot.
    parcelamento.Liberar();
    // Liberar has run by now whichever way the dialog closed, so false tells the caller that OK
    // was not pressed, not that the number was dropped.
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Refund

TfrImpostoRestituir::TfrImpostoRestituir(Declaracao& declaracao, QWidget* dono)
    : QDialog(DonoOuJanelaAtivaQuadro(dono)), declaracao_(declaracao)
{
    // The order matters: Carregar fills the widgets that MontarTela creates, and several of the
    // pointers have no value before that.
    MontarTela();
    Carregar();
}

// Gives the declaration's bank account, asking for a record first when there is none. The
// dereference relies on the setter leaving a record behind when it is handed null. The result is a
// reference into the declaration, so what is set through it changes the declaration at once.
InformacoesBancarias& TfrImpostoRestituir::Informacoes()
{
    if (!declaracao_.GetInformacoesBancarias())
        declaracao_.SetInformacoesBancarias(nullptr);
    return *declaracao_.GetInformacoesBancarias();
}

void TfrImpostoRestituir::MontarTela()
{
    setWindowTitle(QStringLiteral("Dados da Restituição"));
    setProperty("helpContext", ContextoAjuda);
    gbNumBanco_ = new TGridBox(this);
    gbNumBanco_->setObjectName(QStringLiteral("gbNumBanco"));
    // Three characters is also the length at which TextoMudou starts to complain about an unknown
    // code; the two have to change together.
    gbNumBanco_->setMaxLength(3);
    gbNumBanco_->SetSelectType(stRow);
    bvlNomeBanco_ = new TBevelLabel(this);
    bvlNomeBanco_->setObjectName(QStringLiteral("bvlNomeBanco"));
    const auto campo = [this](const char* nome, int tamanho) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setMaxLength(tamanho);
        return edit;
    };
    eNumAgencia_ = campo("eNumAgencia", 5);
    eDVAgencia_ = campo("eDVAgencia", 1);
    eNumConta_ = campo("eNumConta", 13);
    eDVConta_ = campo("eDVConta", 2);
    bOK_ = BotaoQuadroGravar(QStringLiteral("&OK"), "bOK", this);
    // Stays off until ValidarBanco finds the typed code in the list, so the form cannot be
    // accepted through OK with an unknown bank.
    bOK_->setEnabled(false);
    bOK_->setDefault(true);
    auto* cancelar = BotaoQuadroGravar(QStringLiteral("&Cancelar"), "bCancelar", this);
    auto* ajuda = BotaoQuadroGravar(QStringLiteral("&Ajuda"), "BitBtn1", this);
    ajuda->setProperty("helpKeyword", QStringLiteral("3506"));
    connect(bOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* agenciaTexto = new QLabel(QStringLiteral("Informe o código da agência onde deseja receber sua "
                                                   "restituição."),
                                    this);
    agenciaTexto->setWordWrap(true);
    auto* contaTexto =
        new QLabel(QStringLiteral("Para autorizar o crédito automático na conta bancária, informe "
                                  "o n° da conta para crédito, inclusive o DV, se houver."),
                   this);
    contaTexto->setWordWrap(true);
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Informe o código do banco (3 algarismos)"), this), 0, 0, 1,
                     4);
    grade->addWidget(new QLabel(QStringLiteral("Banco"), this), 1, 0);
    grade->addWidget(gbNumBanco_, 1, 1);
    grade->addWidget(bvlNomeBanco_, 1, 2, 1, 2);
    grade->addWidget(agenciaTexto, 2, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Agência"), this), 3, 0);
    grade->addWidget(eNumAgencia_, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("DV"), this), 3, 2);
    grade->addWidget(eDVAgencia_, 3, 3);
    grade->addWidget(contaTexto, 4, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("N° da Conta"), this), 5, 0);
    grade->addWidget(eNumConta_, 5, 1);
    grade->addWidget(new QLabel(QStringLiteral("DV"), this), 5, 2);
    grade->addWidget(eDVConta_, 5, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(bOK_);
    botoes->addWidget(cancelar);
    botoes->addWidget(ajuda);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addLayout(botoes);

    // Set before Carregar runs, so filling the box can already reach TextoMudou; carregando_ is
    // what keeps that quiet.
    gbNumBanco_->OnChange = [this](TGridBox*) { TextoMudou(); };
    AoSairDoCampo(gbNumBanco_, [this] { SaiuDoBanco(); });
    // These four handlers write to the declaration as soon as a field is left, before OK or Cancel
    // is known. Executar undoes them on cancel, and on OK reads the fields once more.
    AoSairDoCampo(eNumAgencia_, [this] { Informacoes().SetCodigoAgencia(eNumAgencia_->text()); });
    AoSairDoCampo(eDVAgencia_, [this] { Informacoes().SetDVAgencia(eDVAgencia_->text()); });
    AoSairDoCampo(eNumConta_, [this] { Informacoes().SetContaCorrente(eNumConta_->text()); });
    AoSairDoCampo(eDVConta_, [this] { Informacoes().SetDVContaCorrente(eDVConta_->text()); });
}

void TfrImpostoRestituir::Carregar()
{
    // Filling the list and setting the stored code are not typing: with the flag up, TextoMudou
    // returns without checking the code or warning about it.
    carregando_ = true;
    TGUITools::PreencherBancos(*gbNumBanco_, *FabricaVesk::ObterFachada(), {30, 380});
    const InformacoesBancarias& informacoes = Informacoes();
    eNumAgencia_->setText(informacoes.GetCodigoAgencia());
    eDVAgencia_->setText(informacoes.GetDVAgencia());
    eNumConta_->setText(informacoes.GetContaCorrente());
    eDVConta_->setText(informacoes.GetDVContaCorrente());
    gbNumBanco_->setText(informacoes.GetCodigoBanco());
    bvlNomeBanco_->BLabel()->clear();
    // TextoMudou was held back, so the stored code is checked explicitly here. A known code shows
    // the bank's name and enables OK from the start; an unknown or empty one leaves OK off without
    // a message.
    ValidarBanco();
    carregando_ = false;
}

// Looks the typed text up in column 0 of the list and takes the name from column 1 of the same
// row. A match selects the row, stores the code in the declaration and enables OK. Without a match
// the name is cleared and OK disabled, but the code stored earlier stays. It shows no message
// itself; the callers decide whether to warn.
bool TfrImpostoRestituir::ValidarBanco()
{
    const int linha = gbNumBanco_->IndexOf(0, gbNumBanco_->text());
    if (linha < 0) {
        bOK_->setEnabled(false);
        bvlNomeBanco_->BLabel()->clear();
        return false;
    }
    // The earlier value is put back rather than false, because Carregar calls this with the flag
    // already up and still needs it afterwards.
    const bool anterior = carregando_;
    carregando_ = true; // selecting the row is no change of the user's
    if (gbNumBanco_->ItemIndex() != linha)
        gbNumBanco_->SetItemIndex(linha);
    carregando_ = anterior;
    bvlNomeBanco_->BLabel()->setText(gbNumBanco_->GetCells(linha, 1));
    Informacoes().SetCodigoBanco(gbNumBanco_->text());
    bOK_->setEnabled(true);
    return true;
}

void TfrImpostoRestituir::TextoMudou()
{
    if (carregando_)
        return;
    // A code still being typed is refused silently: with "9" or "99" and no such row, OK is just
    // disabled. The warning waits for the third character, for instance "999" when no row has it.
    if (!ValidarBanco() && gbNumBanco_->text().trimmed().size() == 3)
        TMsgErro::MostrarAviso(QStringLiteral("Código de Banco Inválido"));
}

// Catches what TextoMudou let pass, such as a code left at two characters. An empty box gets its
// own message and disables OK. A text equal to the stored code is not checked again, since
// ValidarBanco stores a code when it matches.
void TfrImpostoRestituir::SaiuDoBanco()
{
    const QString texto = gbNumBanco_->text();
    if (texto.trimmed().isEmpty()) {
        TMsgErro::MostrarAtencao(QStringLiteral("O código do banco deve ter 3 dígitos"));
        bOK_->setEnabled(false);
    } else if (texto != Informacoes().GetCodigoBanco() && !ValidarBanco()) {
        TMsgErro::MostrarAviso(QStringLiteral("Código de Banco Inválido"));
    }
}

bool TfrImpostoRestituir::Executar(Declaracao& declaracao, QWidget* dono)
{
    auto fachada = FabricaVesk::ObterFachada();
    const Contribuinte* contribuinte = fachada->RecuperarContribuinte(declaracao.GetIdDeclaracao());
    if (!declaracao.GetInformacoesBancarias())
        declaracao.SetInformacoesBancarias(nullptr);
    InformacoesBancarias& informacoes = *declaracao.GetInformacoesBancarias();
    // A taxpayer that could not be retrieved is treated as living in the country and gets the
    // form.
    if (contribuinte && contribuinte->GetEndereco()->EhExterior()) {
        TMsgErro::MostrarInformacao(kExterior);
        // Limpar comes first so that no account number from an earlier form stays beside the fixed
        // agency. This branch saves the declaration itself; the form below just changes the object
        // in memory.
        informacoes.Limpar();
        informacoes.SetCodigoBanco(QStringLiteral("001"));
        informacoes.SetCodigoAgencia(QStringLiteral("0686"));
        informacoes.SetDVAgencia(QStringLiteral("6"));
        fachada->SalvarDeclaracao(declaracao.GetIdDeclaracao());
        return true;
    }
    // A cancelled form leaves the account as it was.
    const InformacoesBancarias anteriores = informacoes;
    // The copy above has to be taken before this constructor, because Carregar calls ValidarBanco,
    // which may already write the bank code.
    TfrImpostoRestituir dialogo(declaracao, dono);
    if (dialogo.exec() == QDialog::Accepted) {
        // The field being typed in when OK was pressed counts too.
        informacoes.SetCodigoAgencia(dialogo.eNumAgencia_->text());
        informacoes.SetDVAgencia(dialogo.eDVAgencia_->text());
        informacoes.SetContaCorrente(dialogo.eNumConta_->text());
        informacoes.SetDVContaCorrente(dialogo.eDVConta_->text());
        // The bank code is not read again here: OK is enabled when ValidarBanco matches a code,
        // and the same call stores it.
        return true;
    }
    informacoes = anteriores;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Transmit now?

TfrQuadro12_16::TfrQuadro12_16(QWidget* dono)
    : QDialog(DonoOuJanelaAtivaQuadro(dono)), lblMsg_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Confirmação"));
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    auto* sim = BotaoQuadroGravar(QStringLiteral("&Sim"), "bSim", this);
    auto* nao = BotaoQuadroGravar(QStringLiteral("&Não"), "bNao", this);
    auto* certificado =
        BotaoQuadroGravar(QStringLiteral("Sim com &certificação digital"), "bCertificado", this);
    auto* ajuda = BotaoQuadroGravar(QStringLiteral("&Ajuda"), "bAjuda", this);
    // Enter alone answers nothing: the default button is this invisible one.
    auto* nenhum = BotaoQuadroGravar(QString(), "Button2", this);
    // Zero width rather than hidden, because a hidden widget cannot hold the keyboard focus.
    nenhum->setFixedWidth(0);
    nenhum->setFlat(true);
    nenhum->setDefault(true);
    // The answers close the dialog with their own codes, 6, 7 and 10, which stay apart from the 0
    // that QDialog gives when it is dismissed with Esc.
    connect(sim, &QPushButton::clicked, this, [this] { done(Sim); });
    connect(nao, &QPushButton::clicked, this, [this] { done(Nao); });
    connect(certificado, &QPushButton::clicked, this, [this] { done(ComCertificado); });
    // Opens on top of the question without ending it, so the user still has to answer after
    // reading.
    connect(ajuda, &QPushButton::clicked, this, [] { TfrAjudaTransmissao::Mostrar(); });
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(nenhum);
    botoes->addStretch(1);
    for (QPushButton* botao : {sim, nao, certificado, ajuda})
        botoes->addWidget(botao);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg_, 1);
    layout->addLayout(botoes);
    nenhum->setFocus();
}

void TfrQuadro12_16::SetMensagem(const QString& texto)
{
    lblMsg_->setText(texto);
}

TfrQuadro12_16::Resposta TfrQuadro12_16::Executar()
{
    // The focus is set again on every run, as a click may have left it on another button. The
    // lookup goes by object name, so renaming "Button2" in the constructor alone would make this a
    // null pointer.
    findChild<QPushButton*>(QStringLiteral("Button2"))->setFocus();
    const int resposta = exec();
    // Any other result, such as the 0 of Esc or of the window's close button, becomes Nenhuma, so
    // callers can tell a dismissed question from an explicit Nao.
    return resposta == Sim || resposta == Nao || resposta == ComCertificado ? static_cast<Resposta>(resposta)
                                                                            : Nenhuma;
}

// ---------------------------------------------------------------------------------------------
// Help on digital certificates

TfrAjudaTransmissao::TfrAjudaTransmissao() : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    // Has no parent because it is opened from more than one screen; the stay-on-top flag keeps it
    // above the window that asked for it.
    setWindowTitle(QStringLiteral("Ajuda"));
    auto* texto = new QLabel(
        QStringLiteral("O certificado digital é um documento eletrônico que identifica, com segurança, "
                       "o declarante na internet, como uma carteira de identidade. Emitido por uma "
                       "autoridade certificadora, ele fica gravado no computador ou num cartão e permite "
                       "assinar digitalmente a declaração transmitida, garantindo sua autoria e "
                       "integridade. Quem não possui certificado transmite a declaração normalmente, "
                       "pelo botão \"Sim\"."),
        this);
    texto->setWordWrap(true);
    auto* mais = new QLabel(QStringLiteral("Para mais informações, clique "), this);
    auto* aqui = new QLabel(QStringLiteral("<a href=\"#\">aqui.</a>"), this);
    aqui->setObjectName(QStringLiteral("LabLink"));
    aqui->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The "#" target leads nowhere by itself: QLabel emits linkActivated and this handler opens
    // the page under the kChaveSite key.
    connect(aqui, &QLabel::linkActivated, this, [] { AbrirPaginaDoSite(kChaveSite, QString()); });
    auto* ok = BotaoQuadroGravar(QStringLiteral("Ok"), "bOk", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* link = new QHBoxLayout;
    link->addWidget(mais);
    link->addWidget(aqui);
    link->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addLayout(link);
    layout->addLayout(botoes);
    resize(420, 220);
}

void TfrAjudaTransmissao::Mostrar()
{
    TfrAjudaTransmissao ajuda;
    ajuda.exec();
}
