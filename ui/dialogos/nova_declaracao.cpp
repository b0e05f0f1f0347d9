#include "ui/dialogos/nova_declaracao.h"

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/validador.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/entrega/exercicio_anterior.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/saida_campo.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

const QString kCPFJaDeclarado = QStringLiteral(
    "Já existe Declaração para este CPF.%lUtilize a opção Abrir no Menu Declaração ou corrija o CPF.");
// Typed digits and punctuation of a full CPF, as the field shows it.
constexpr int TamanhoCPFCompleto = 14;

// Told after the failure of a creation, which names only the file that failed.
QString MensagemNaoCriada(const QString& cpf)
{
    return QStringLiteral(
               "A declaração do CPF %1 não foi criada: nada dela ficou gravado. Resolvido o motivo "
               "acima, crie-a de novo.")
        .arg(TClasseStr::PontuarCPFCNPJ(cpf));
}

QString SoDigitos(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

QLabel* Titulo(const QString& texto, QWidget* dono)
{
    auto* titulo = new QLabel(texto, dono);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    return titulo;
}

QPushButton* BotaoNova(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

// Places the dialog over the main window even when the caller gave no owner.
QWidget* DonoOuJanelaAtiva(QWidget* dono)
{
    return dono ? dono : QApplication::activeWindow();
}

} // namespace

// ---------------------------------------------------------------------------------------
// New declaration

TfmNovaDeclaracao::TfmNovaDeclaracao(QWidget* dono)
    : QDialog(dono), declaracao_(std::make_shared<IdDeclaracao>()), fachada_(FabricaVesk::ObterFachada())
{
    MontarTela();
    QObject::connect(eCPF_, &QLineEdit::textEdited, this, [this] { CPFDigitado(); });
    AoSairDoCampo(eCPF_, [this] { SaiuDoCampo(eCPF_, &TfmNovaDeclaracao::VerificarCPF); });
    AoSairDoCampo(eNome_, [this] { SaiuDoCampo(eNome_, &TfmNovaDeclaracao::VerificarNome); });
    eNome_->installEventFilter(this);
    QObject::connect(btOk_, &QPushButton::clicked, this, [this] { OkClicado(); });
    QObject::connect(btCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// The fields go first: once this object is only a QDialog, losing their focus must not call
// back into it.
TfmNovaDeclaracao::~TfmNovaDeclaracao()
{
    delete eNome_;
    delete eCPF_;
}

void TfmNovaDeclaracao::MontarTela()
{
    setWindowTitle(QStringLiteral("Nova declaração"));
    setProperty("helpContext", 11505);

    eCPF_ = new QLineEdit(this);
    eCPF_->setObjectName(QStringLiteral("eCPF"));
    eCPF_->setInputMask(QStringLiteral("999.999.999-99"));
    AjustarCampoMascarado(eCPF_);
    eCPF_->setMaxLength(TamanhoCPFCompleto);
    eNome_ = new QLineEdit(this);
    eNome_->setObjectName(QStringLiteral("eNome"));
    eNome_->setMaxLength(60);
    eNome_->setToolTip(QStringLiteral("O nome deve ser digitado sem abreviações"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("CPF"), eCPF_);
    campos->addRow(QStringLiteral("Nome"), eNome_);

    btOk_ = BotaoNova(QStringLiteral("&OK"), "btOk", this);
    btOk_->setDefault(true);
    btCancelar_ = BotaoNova(QStringLiteral("&Cancelar"), "btCancelar", this);
    auto* btAjuda = BotaoNova(QStringLiteral("&Ajuda"), "btAjuda", this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btOk_);
    botoes->addWidget(btCancelar_);
    botoes->addWidget(btAjuda);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Titulo(QStringLiteral("Contribuinte"), this));
    layout->addLayout(campos);
    layout->addLayout(botoes);
    setTabOrder(eCPF_, eNome_);
    setTabOrder(eNome_, btOk_);
    setTabOrder(btOk_, btCancelar_);
    setTabOrder(btCancelar_, btAjuda);
    eCPF_->setFocus();
}

std::shared_ptr<IdDeclaracao> TfmNovaDeclaracao::Executar(QWidget* dono)
{
    try {
        // Yes to last year's question: the declaration is the one imported, or none.
        if (TfrImpExercAnterior::Perguntar(DonoOuJanelaAtiva(dono)))
            return ImportaExercicioAnterior::Importar(false, dono);
        return CriarNova(dono);
    } catch (const ECancelamento&) {
        return nullptr;
    }
}

std::shared_ptr<IdDeclaracao> TfmNovaDeclaracao::CriarNova(QWidget* dono)
{
    TfmNovaDeclaracao dialogo(DonoOuJanelaAtiva(dono));
    if (dialogo.exec() != QDialog::Accepted)
        throw ECancelamento(QStringLiteral("Operação cancelada"));
    dialogo.Armazenar();
    return dialogo.declaracao_;
}

void TfmNovaDeclaracao::Armazenar()
{
    declaracao_->SetNome(eNome_->text().trimmed());
    declaracao_->SetCPF(SoDigitos(eCPF_->displayText()));
    declaracao_->SetGerada(false);
    declaracao_->SetRetificadora(SimNaoNaoRespondido);
    declaracao_->SetIDDeclaracao(declaracao_->GetCPF());
    if (!fachada_)
        throw EErroVesk(QStringLiteral("Não foi possível criar a declaração"));
    // Created and saved as one change of the store: told as not created, nothing of it is left. The
    // failure names the file that failed; the user must hear what it means to him.
    try {
        fachada_->AlterarDeclaracoes({declaracao_->GetIDDeclaracao()}, [this] {
            fachada_->RecuperarDeclaracao(declaracao_);
            fachada_->SalvarDeclaracao(*declaracao_);
        });
    } catch (const ERepositorioXMLError& falha) {
        throw ERepositorioXMLError(falha.Mensagem() + QLatin1Char('\n') +
                                   MensagemNaoCriada(declaracao_->GetCPF()));
    }
}

void TfmNovaDeclaracao::CPFDigitado()
{
    // The field tells an edit also for a key its mask refuses, the text unchanged: only the digit
    // that completes the CPF moves on, never a stray key typed into a CPF already whole.
    const bool completo = eCPF_->displayText().trimmed().size() == TamanhoCPFCompleto;
    const bool completou = completo && !cpfCompleto_;
    cpfCompleto_ = completo;
    if (!completou)
        return;
    // Set before the move: a CPF refused on the way sends the focus back and clears it.
    nomeAlcancadoSozinho_ = true;
    eNome_->setFocus(Qt::OtherFocusReason);
}

bool TfmNovaDeclaracao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == eNome_ && nomeAlcancadoSozinho_ && TabJaFeito(*evento))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// A user used to leaving a full field with Tab presses it as the last digit takes him to the
// name: that Tab is the move already made, and taken on to OK it would leave an empty name, whose
// box then swallows the first word he types. Anything else he does in the name, or leaving it,
// ends that, so every later Tab, Shift+Tab, Enter or click goes where it always goes.
bool TfmNovaDeclaracao::TabJaFeito(const QEvent& evento)
{
    switch (evento.type()) {
    case QEvent::KeyPress: {
        nomeAlcancadoSozinho_ = false;
        const auto& tecla = static_cast<const QKeyEvent&>(evento);
        return tecla.key() == Qt::Key_Tab && tecla.modifiers() == Qt::NoModifier;
    }
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
        nomeAlcancadoSozinho_ = false;
        return false;
    default:
        return false;
    }
}

// A field is checked only when the user goes on to the other field or to OK: leaving for
// Cancel, help or another window must not nag. Going to OK, the check waits for the press
// to finish, and is dropped when OK ran it itself, so one mistake shows one message.
void TfmNovaDeclaracao::SaiuDoCampo(QWidget* campo, bool (TfmNovaDeclaracao::*verificar)())
{
    QWidget* destino = QApplication::focusWidget();
    if (!destino || destino == focoDevolvido_)
        return;
    if (destino == (campo == eCPF_ ? eNome_ : eCPF_)) {
        (this->*verificar)();
    } else if (destino == btOk_) {
        const int geracao = geracaoOk_;
        QTimer::singleShot(0, this, [this, geracao, verificar] {
            if (geracao == geracaoOk_ && isVisible())
                (this->*verificar)();
        });
    }
}

void TfmNovaDeclaracao::OkClicado()
{
    ++geracaoOk_;
    if (!VerificarCPF() || !VerificarNome())
        return;
    try {
        declaracao_->SetCompleta(TfrOpcaoDeclaracao::Executar(this));
    } catch (const ECancelamento&) {
        return; // back to the dialog
    }
    accept();
}

bool TfmNovaDeclaracao::VerificarCPF()
{
    declaracao_->SetCPF(SoDigitos(eCPF_->displayText()));
    try {
        Validador::ValidarCPF(declaracao_->GetCPF());
    } catch (const EInvalido& e) {
        TMsgErro::MostrarErro(e.Mensagem());
        DevolverFoco(eCPF_);
        return false;
    }
    declaracao_->SetIDDeclaracao(declaracao_->GetCPF());
    // A stored declaration whose files no longer open is still the taxpayer's: creating a new
    // one over it would throw away whatever can be recovered.
    const bool existe = fachada_ && (fachada_->VerificarDeclaracao(*declaracao_) ||
                                     fachada_->RecuperarIdDeclaracao(declaracao_->GetIDDeclaracao()));
    if (existe) {
        TMsgErro::MostrarAtencao(kCPFJaDeclarado);
        DevolverFoco(eCPF_);
        return false;
    }
    return true;
}

bool TfmNovaDeclaracao::VerificarNome()
{
    declaracao_->SetNome(eNome_->text().trimmed());
    try {
        Validador::ValidarNome(declaracao_->GetNome());
    } catch (const ENomeEspolioInvalido& e) {
        TMsgErro::MostrarAtencao(e.Mensagem());
        DevolverFoco(eNome_);
        return false;
    } catch (const EInvalido& e) {
        TMsgErro::MostrarErro(e.Mensagem());
        DevolverFoco(eNome_);
        return false;
    }
    return true;
}

void TfmNovaDeclaracao::DevolverFoco(QWidget* campo)
{
    nomeAlcancadoSozinho_ = false;
    focoDevolvido_ = campo;
    QTimer::singleShot(0, campo, [this, campo] {
        campo->setFocus(Qt::OtherFocusReason);
        focoDevolvido_ = nullptr;
    });
}

// ---------------------------------------------------------------------------------------
// Model choice

TfrOpcaoDeclaracao::TfrOpcaoDeclaracao(QWidget* dono) : QDialog(dono)
{
    MontarTela();
}

void TfrOpcaoDeclaracao::MontarTela()
{
    setWindowTitle(QStringLiteral("VESK 2006"));
    setProperty("helpContext", 1003);

    // Plain text: "<Declaração Completa>" is part of the message, not markup.
    auto texto = [this](const QString& conteudo, const char* nome) {
        auto* rotulo = new QLabel(conteudo, this);
        rotulo->setObjectName(QString::fromLatin1(nome));
        rotulo->setTextFormat(Qt::PlainText);
        rotulo->setWordWrap(true);
        return rotulo;
    };
    auto* regime = Titulo(QStringLiteral("REGIME DE TRIBUTAÇÃO SIMPLIFICADA"), this);
    auto* explicacao = texto(
        QStringLiteral(
            "A opção pela Declaração Simplificada poderá ser feita para qualquer valor de rendimento "
            "tributável, permitido o desconto de 20% dos rendimentos, limitado a R$10.340,00, dispensadas a "
            "comprovação de despesas e a discriminação de suas espécies. Se tiver rendimentos de atividade "
            "rural, clique no botão Ajuda ou pressione a tecla F1."),
        "lExplicacao");
    auto* opcao = Titulo(QStringLiteral("OPÇÃO DE DECLARAÇÃO"), this);
    auto* conselho =
        texto(QStringLiteral(
                  "Se não tiver certeza sobre a melhor opção, escolha <Declaração Completa>. \n"
                  "Ao final, quando for gravar a declaração para entrega à DTX, o programa informará se a "
                  "Declaração Simplificada lhe é mais favorável."),
              "lConselho");

    auto* btCompleta = BotaoNova(QStringLiteral("&Declaração Completa"), "btCompleta", this);
    btCompleta->setDefault(true);
    auto* btSimplificada = BotaoNova(QStringLiteral("Declaração &Simplificada"), "btSimplificada", this);
    auto* btCancelar = BotaoNova(QStringLiteral("&Cancelar"), "btCancelar", this);
    auto* btAjuda = BotaoNova(QStringLiteral("&Ajuda"), "btAjuda", this);
    QObject::connect(btCompleta, &QPushButton::clicked, this, [this] { done(Completa); });
    QObject::connect(btSimplificada, &QPushButton::clicked, this, [this] { done(Simplificada); });
    QObject::connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* botao : {btCompleta, btSimplificada, btCancelar, btAjuda})
        botoes->addWidget(botao);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* parte : std::initializer_list<QWidget*>{regime, explicacao, opcao, conselho})
        layout->addWidget(parte);
    layout->addLayout(botoes);
    setMinimumWidth(520);
    btCompleta->setFocus();
}

bool TfrOpcaoDeclaracao::Executar(QWidget* dono)
{
    TfrOpcaoDeclaracao dialogo(DonoOuJanelaAtiva(dono));
    switch (dialogo.exec()) {
    case Completa:
        return true;
    case Simplificada:
        return false;
    default:
        throw ECancelamento(QStringLiteral("Operação cancelada."));
    }
}
