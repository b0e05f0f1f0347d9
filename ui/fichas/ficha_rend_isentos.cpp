#include "ui/fichas/ficha_rend_isentos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "model/rend_discriminado.h"
#include "model/rend_isentos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/controles_ficha.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/fichas/base/quadro_auxiliar.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/calculadora.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/observador_entrada.h"
#include "ui/widgets/saida_campo.h"

namespace
{

constexpr int kTamanhoDescricaoIsentos = 60;
constexpr int kContextoLinha07 = 5506;
// Just the start of the sentence: AvisarLimiteLinha07 appends the formatted limit and the full
// stop.
const QString kFormatoLinha07 = QStringLiteral("O valor da linha 7 não pode ser superior a R$");

using RIsentos = RendIsentosNaoTributaveis;

// A typed line: its field, model amount, pendency caption and auxiliary table.
struct LinhaIsenta {
    const char* numero;
    QString legenda;
    const char* campo;
    int ajuda;
    double (RIsentos::*obter)() const;
    void (RIsentos::*guardar)(double);
    // ControleDoCampo compares this with the pendency's caption character by character, so its
    // capitals, double spaces and trailing spaces count and must not be tidied on one side alone.
    QString pendencia;
    // Null for a line without an auxiliary table. It is filled together with botao: the button
    // name decides whether a button is created, and ClicarQuadro refuses a line whose tipo is
    // null.
    const QString* tipo = nullptr;
    const char* botao = nullptr;
};

namespace T = TiposRendEspecificacao;

// Line 04 (carried, with its dialog) and line 06 (carried) sit between these, by number.
const std::vector<LinhaIsenta>& Linhas()
{
    // Built on the first call and kept for the life of the program, so references into it stay
    // valid. The order here is the order on screen and the order of Impl::campos; an entry added
    // in the middle shifts both together.
    static const std::vector<LinhaIsenta> linhas = {
        {"01.",
         QStringLiteral("Bolsa de estudo e pesquisa, desde que não represente vanta-\ngem ao doador e não "
                        "caracterize contraprestação de serviço"),
         "ceIsentoBolsa", 5501, &RIsentos::GetIsentoBolsa, &RIsentos::SetIsentoBolsa,
         QStringLiteral("Bolsa de Estudo e Pesquisa, desde que Não Represente Vantagem ao Doador e não "
                        "Caracterize Contraprestação de Serviço")},
        {"02.",
         QStringLiteral(
             "Capital das apólices de seguro ou pecúlio pago por morte do segurado, prêmio de seguro "
             "restituído em qualquer caso e pecúlio recebido de entidades de previdência privada em "
             "decorrência de morte ou invalidez permanente"),
         "ceIsentoPeculio", 5502, &RIsentos::GetIsentoPeculio, &RIsentos::SetIsentoPeculio,
         QStringLiteral("Pecúlio Recebido de Entidades de Previdência Privada em Decorrência de Morte ou "
                        "Invalidez Permanente")},
        {"03.",
         QStringLiteral("Indenizações por rescisão de contrato de trabalho, inclusive a título de PDV, e por "
                        "acidente de trabalho; e FGTS "),
         "ceIsentoIndenizacao", 5505, &RIsentos::GetIsentoIndenizacao, &RIsentos::SetIsentoIndenizacao,
         QStringLiteral("Indenizações por Rescisão de Contrato de Trabalho, Inclusive a Título de PDV, e por "
                        "Acidente de Trabalho; e FGTS ")},
        {"05.", QStringLiteral("Lucros e dividendos recebidos"), "ceIsentoLucros", 5504,
         &RIsentos::GetIsentoLucros, &RIsentos::SetIsentoLucros,
         QStringLiteral("Lucros e Dividendos Recebidos"), &T::RendIsenLucros, "BtQuadroAuxiliarLucros"},
        {"07.",
         QStringLiteral(
             "Parcela isenta de proventos de aposentadoria, reserva remu-\nnerada, reforma e pensão de "
             "declarante com 65 anos ou mais"),
         "ceIsentoAposentadoria", 5506, &RIsentos::GetIsentoAposentadoria, &RIsentos::SetIsentoAposentadoria,
         QStringLiteral(
             "Parcela  Isenta de Proventos de Aposentadoria, Reserva Remunerada, Reforma e Pensão de "
             "Declarante com 65 Anos ou mais")},
        {"08.",
         QStringLiteral("Pensão, proventos de aposentadoria ou reforma por moléstia grave e aposentadoria ou "
                        "reforma por acidente em serviço"),
         "ceIsentoPensao", 5508, &RIsentos::GetIsentoPensao, &RIsentos::SetIsentoPensao,
         QStringLiteral("Pensão, Proventos de Aposentadoria ou Reforma por Moléstia Grave e Aposentadoria ou "
                        "Reforma por Acidente em Serviço")},
        {"09.", QStringLiteral("Rendimentos de cadernetas de poupança e letras hipotecárias"),
         "ceIsentoPoupanca", 5509, &RIsentos::GetIsentoPoupanca, &RIsentos::SetIsentoPoupanca,
         QStringLiteral("Rendimentos de Cadernetas de Poupança e Letras Hipotecárias"), &T::RendIsenPoupan,
         "BtQuadroAuxiliarPoupanca"},
        {"10.",
         QStringLiteral(
             "Rendimento de sócio ou titular de microempresa ou empresa de pequeno porte optante pelo "
             "Simples, exceto pro labore, aluguéis e serviços prestados"),
         "ceIsentoSocio", 5510, &RIsentos::GetIsentoSocio, &RIsentos::SetIsentoSocio,
         QStringLiteral(
             "Rendimento de Sócio ou Titular de Microempresa ou Empresa de Pequeno Porte Optante pelo "
             "Simples, exceto Pro Labore, Aluguéis e Serviços Prestados")},
        {"11.",
         QStringLiteral("Transferências patrimoniais - doações, heranças, meações, e dissolução da sociedade "
                        "conjugal ou da unidade familiar"),
         "ceIsentoPatrimonio", 5513, &RIsentos::GetIsentoPatrimonio, &RIsentos::SetIsentoPatrimonio,
         QStringLiteral("Transferências Patrimoniais - Doações, Heranças, Meações, e Dissolução da Sociedade "
                        "Conjugal ou da Unidade Familiar")},
        {"12.", QStringLiteral("Outros (especifique)"), "ceIsentoOutros", 5511, &RIsentos::GetIsentoOutros,
         &RIsentos::SetIsentoOutros, QStringLiteral("Outros - Especifique"), &T::RendIsenOutros,
         "BtQuadroAuxiliarOutros"},
        {"13.", QStringLiteral("Rendimentos isentos e não-trib. dos dependentes"),
         "ceIsentosLucrosDependentes", 4502, &RIsentos::GetRendDependentes, &RIsentos::SetRendDependentes,
         QStringLiteral("Rendimento Isento Recebidos pelos Dependentes"), &T::RendIsenDepend,
         "BtQuadroAuxiliarDepend"},
    };
    return linhas;
}

const QString kCamposGanhoCapital[] = {
    QStringLiteral("Único Imóvel"), QStringLiteral("Moeda Estrangeira em Espécie"),
    QStringLiteral("Bens de Pequeno Valor"), QStringLiteral("Outros Bens Imóveis (Valor da Redução)")};

} // namespace

struct TfmRendimentoIsento::Impl {
    std::vector<TEditValor*> campos; // in the order of Linhas()
    TEditValor* ceIsentoGanhos = nullptr;
    TBevelLabel* blIsentoRural = nullptr;
    TBevelLabel* blIsentoTotal = nullptr;
    QLineEdit* eIsentoDescricao = nullptr;
    std::optional<IdDeclaracao> id;
    // The capital-gain caption of the pendency that opened the ficha, for line 04's dialog.
    QString campoPendente;

    TEditValor* Campo(const char* nome) const
    {
        for (std::size_t i = 0; i < campos.size(); ++i)
            if (qstrcmp(Linhas()[i].campo, nome) == 0)
                return campos[i];
        return nullptr;
    }
};

TfmRendimentoIsento::TfmRendimentoIsento()
    : TFrameGenerico(QStringLiteral("Rendimentos Isentos e Não-Tributáveis")), d_(std::make_unique<Impl>())
{
    setProperty("helpContext", ContextoAjuda);
    auto* grade = new QGridLayout(this);
    grade->setColumnStretch(1, 1);
    grade->setColumnMinimumWidth(2, 121);
    int linhaGrade = 0;
    auto novoCampo = [this](const char* nome, int ajuda) {
        auto* campo = new TEditValor(this);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setMaxLength(14);
        campo->setProperty("helpContext", ajuda);
        return campo;
    };
    for (std::size_t i = 0; i < Linhas().size(); ++i) {
        const LinhaIsenta& linha = Linhas()[i];
        const QString numero = QString::fromLatin1(linha.numero);
        if (numero == QStringLiteral("05.")) {
            d_->ceIsentoGanhos = novoCampo("ceIsentoGanhos", 5503);
            // The amount is the result of the dialog, so typing is shut off; the field still takes
            // the focus, which is what opens the dialog through the observer set up at the end of
            // the constructor.
            d_->ceIsentoGanhos->setReadOnly(true);
            d_->ceIsentoGanhos->setStyleSheet(QStringLiteral("background-color: #e3e3e3;"));
            LinhaNumerada(
                *grade, linhaGrade++, QStringLiteral("04."),
                QStringLiteral("Lucro na alienação de bens e direitos de pequeno valor e/ou do único "
                               "imóvel; lucro na venda de imóvel residencial para aquisição de outro "
                               "imóvel residencial; redução do ganho de capital "),
                d_->ceIsentoGanhos);
        }
        if (numero == QStringLiteral("07.")) {
            d_->blIsentoRural = NovoBevel(this, QStringLiteral("blIsentoRural"), QRect(0, 0, 121, 21), true);
            // The grid decides the position, so the rectangle given at creation does not hold; the
            // fixed size is what keeps the box as wide as the amount column.
            d_->blIsentoRural->setFixedSize(121, 21);
            d_->blIsentoRural->setProperty("helpContext", 4505);
            LinhaNumerada(*grade, linhaGrade++, QStringLiteral("06."),
                          QStringLiteral("Parcela isenta correspondente à atividade rural"),
                          d_->blIsentoRural);
        }
        TEditValor* campo = novoCampo(linha.campo, linha.ajuda);
        d_->campos.push_back(campo);
        QToolButton* botao = linha.botao ? NovoBotaoQuadro(this, linha.botao) : nullptr;
        if (numero == QStringLiteral("12.")) {
            d_->eIsentoDescricao = new QLineEdit(this);
            d_->eIsentoDescricao->setObjectName(QStringLiteral("eIsentoDescricao"));
            d_->eIsentoDescricao->setMaxLength(kTamanhoDescricaoIsentos);
            d_->eIsentoDescricao->setProperty("helpContext", 5511);
            auto* outros = new QWidget(this);
            auto* linhaOutros = new QHBoxLayout(outros);
            linhaOutros->setContentsMargins(0, 0, 0, 0);
            linhaOutros->addWidget(new QLabel(linha.legenda, outros));
            linhaOutros->addWidget(d_->eIsentoDescricao, 1);
            LinhaNumerada(*grade, linhaGrade++, numero, QString(), campo, botao);
            // Caption and description share column 1 of the row just added. LinhaNumerada was
            // passed linhaGrade++, so the counter already points at the next row and has to be
            // taken back by one.
            grade->addWidget(outros, linhaGrade - 1, 1);
        } else {
            LinhaNumerada(*grade, linhaGrade++, numero, linha.legenda, campo, botao);
        }
        // Order matters here: the amount is stored before AtualizarTotal, which calculates from
        // the record and not from the fields. The index is captured by value, since the loop is
        // over when the handler runs. Without a loaded declaration, or while a message is open,
        // leaving the field stores nothing.
        campo->OnSair = [this, i](TEditValor* valor) {
            if (!d_->id || TMsgFicha::Aberta())
                return;
            const auto guardar = Linhas()[i].guardar;
            if (GuardarSeDiferente(Registro(), Linhas()[i].obter, guardar, valor->Valor()))
                SetModificado(true);
            AtualizarTotal();
            if (guardar == &RIsentos::SetIsentoAposentadoria && valor->Valor() > LimiteLinha07)
                AvisarLimiteLinha07(valor);
        };
        if (botao)
            QObject::connect(botao, &QToolButton::clicked, this, [this, i] { ClicarQuadro(i); });
    }
    d_->blIsentoTotal = NovoBevel(this, QStringLiteral("blIsentoTotal"), QRect(0, 0, 121, 21), true);
    d_->blIsentoTotal->setFixedSize(121, 21);
    LinhaNumerada(*grade, linhaGrade++, QString(), QStringLiteral("TOTAL"), d_->blIsentoTotal);
    grade->setRowStretch(linhaGrade, 1);

    // Line 12 is typed left to right: its description, then its amount.
    TEditValor* outros = d_->Campo("ceIsentoOutros");
    setTabOrder(d_->Campo("ceIsentoPatrimonio"), d_->eIsentoDescricao);
    setTabOrder(d_->eIsentoDescricao, outros);
    setTabOrder(outros, d_->Campo("ceIsentosLucrosDependentes"));
    AoSairDoCampoDescricao();
    new TObservadorEntrada(d_->ceIsentoGanhos, [this] {
        if (!TMsgFicha::Aberta())
            AbrirGanhosCapital();
    });
}

TfmRendimentoIsento::~TfmRendimentoIsento()
{
    // With the id cleared first, exit handlers that fire while the controls are discarded return
    // before touching the record. The discarding belongs in this body because d_, which the
    // handlers read, is destroyed right after it.
    d_->id.reset();
    DescartarControles(*this);
}

// Gives the callers a record without a null test, by throwing when there is none. The id must be
// set beforehand, as it is dereferenced unchecked: the handlers test it first and Carregar assigns
// it first.
RendIsentosNaoTributaveis& TfmRendimentoIsento::Registro() const
{
    RendIsentosNaoTributaveis* registro = FachadaExigida(*this).RecuperarRendIsentosNaoTributaveis(*d_->id);
    if (!registro)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *registro;
}

void TfmRendimentoIsento::AoSairDoCampoDescricao()
{
    AoSairDoCampo(d_->eIsentoDescricao, [this] {
        if (d_->id && !TMsgFicha::Aberta())
            GuardarDescricao(d_->eIsentoDescricao->text());
    });
}

// A description that differs from the record's is stored there, and the ficha is then modified.
void TfmRendimentoIsento::GuardarDescricao(const QString& descricao)
{
    if (GuardarSeDiferente(Registro(), &RendIsentosNaoTributaveis::GetIsentoDescricao,
                           &RendIsentosNaoTributaveis::SetIsentoDescricao, descricao))
        SetModificado(true);
}

// Loading shows the record and changes nothing: only a value the user changes marks the ficha.
void TfmRendimentoIsento::Carregar(IdDeclaracao& declaracao)
{
    // Has to precede the first use of Registro(), which dereferences the id.
    d_->id = declaracao;
    SetControleFoco(d_->campos.front());
    const RendIsentosNaoTributaveis& registro = Registro();
    d_->eIsentoDescricao->setText(registro.GetIsentoDescricao());
    MostrarBevel(d_->blIsentoRural, Formatador::FormatarValor(registro.ObterIsentoRural()));
    d_->ceIsentoGanhos->SetValor(registro.CalcularGanhoCapitalIsento());
    for (std::size_t i = 0; i < d_->campos.size(); ++i) {
        const auto obter = Linhas()[i].obter;
        d_->campos[i]->SetValor((registro.*obter)());
    }
    AtualizarTotal();
}

void TfmRendimentoIsento::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFrameGenerico::CarregarPendencia(declaracao, pendencia);
    if (EhCampoGanhoCapital(pendencia.GetCampo())) {
        // The dialog opens for that row as soon as the ficha takes the focus to line 04.
        d_->campoPendente = pendencia.GetCampo();
        SetControleFoco(d_->ceIsentoGanhos);
        // Returns before the general search: the row in question lives in the dialog, and its
        // caption is kept in campoPendente until AbrirGanhosCapital takes it.
        return;
    }
    FocarCampoPendente(ControleDoCampo(pendencia.GetCampo()));
}

bool TfmRendimentoIsento::EhCampoGanhoCapital(const QString& campo)
{
    return std::find(std::begin(kCamposGanhoCapital), std::end(kCamposGanhoCapital), campo) !=
           std::end(kCamposGanhoCapital);
}

QWidget* TfmRendimentoIsento::ControleDoCampo(const QString& campo) const
{
    if (EhCampoGanhoCapital(campo))
        return d_->ceIsentoGanhos;
    for (std::size_t i = 0; i < d_->campos.size(); ++i)
        if (Linhas()[i].pendencia == campo)
            return d_->campos[i];
    return nullptr;
}

void TfmRendimentoIsento::Gravar()
{
    // The amounts are already in the record by now, put there by the exit handlers; this passes
    // that record on to storage and does not read the fields.
    if (d_->id)
        FachadaExigida(*this).SalvarRendIsentosNaoTributaveis(*d_->id);
}

void TfmRendimentoIsento::AtualizarTotal()
{
    MostrarBevel(d_->blIsentoTotal, Formatador::FormatarValor(Registro().CalcularTotal()));
}

// The value stays stored (the pendency list reports it too); the user is brought back to it.
void TfmRendimentoIsento::AvisarLimiteLinha07(TEditValor* campo)
{
    TMsgErro::MostrarDialogo(
        TMsgErro::FmtMsgErr(kFormatoLinha07 + Formatador::FormatarValor(LimiteLinha07) + QStringLiteral(".")),
        QString(), TTipoDialogo::Erro, BotaoOk, kContextoLinha07);
    // A guarded pointer, because the field may be destroyed before the timer fires; it then reads
    // as null and the focus call is skipped.
    QPointer<TEditValor> voltar = campo;
    // The warning runs inside the handler for leaving the field, while the focus is still on its
    // way to another control. A zero timer waits until that move is finished; a setFocus made at
    // once could be undone by it. With this as context, the call is dropped if the ficha is
    // destroyed, and isVisible avoids pulling the focus back to a hidden one.
    QTimer::singleShot(0, this, [this, voltar] {
        if (voltar && isVisible())
            voltar->setFocus(Qt::OtherFocusReason);
    });
}

// Line 04: the record is saved first, then the dialog writes its rows straight into it.
void TfmRendimentoIsento::AbrirGanhosCapital()
{
    if (!d_->id)
        return;
    const QString campoPendente = std::exchange(d_->campoPendente, QString());
    // This runs from a focus event, and Qt does not support exceptions passing through its event
    // handling. A failed save or a missing record is therefore shown as a message here.
    try {
        GravarSeModificado();
        bool alterado = false;
        d_->ceIsentoGanhos->SetValor(
            TfrAvisoIsentosGanhos::Executar(*d_->id, campoPendente, this, &alterado));
        if (alterado)
            SetModificado(true);
        AtualizarTotal();
    } catch (const std::exception& e) {
        TMsgErro::MostrarDialogo(QString::fromStdString(e.what()), QString(), TTipoDialogo::Personalizado,
                                 BotaoOk);
    }
}

void TfmRendimentoIsento::ClicarQuadro(std::size_t indice)
{
    // Turns away a click before loading, an index beyond the lines and a line without a table; the
    // last test also protects the dereference of tipo below.
    if (!d_->id || indice >= d_->campos.size() || !Linhas()[indice].tipo)
        return;
    TEditValor* campo = d_->campos[indice];
    const bool outros = Linhas()[indice].guardar == &RIsentos::SetIsentoOutros;
    QString descricao = outros ? d_->eIsentoDescricao->text() : QString();
    campo->SetValor(
        QuadroAuxiliar::Executar(*d_->id, *Linhas()[indice].tipo, descricao, campo->Valor(), this));
    // Runs the exit handler by hand, so an amount coming from the table is stored, totalled and
    // flagged just as a typed one.
    if (campo->OnSair)
        campo->OnSair(campo);
    if (outros) {
        d_->eIsentoDescricao->setText(descricao);
        // Setting the text from code is not leaving the box, so the description has to be stored
        // explicitly or the record would keep the old one.
        GuardarDescricao(descricao);
    }
}

// ---------------------------------------------------------------------------------------------

struct TfrAvisoIsentosGanhos::Impl {
    Impl(IdDeclaracao& id, const QString& campoPendente) : id(id), campoPendente(campoPendente) {}

    // A reference, not a copy: the declaration id must outlive the dialog. Executar meets this by
    // building the dialog on its own stack and returning after it has closed.
    IdDeclaracao& id;
    QString campoPendente;
    // A row typed with another value than the record held.
    bool alterado = false;
    // In the order of kLinhasAviso; CarregarValores uses one index for both.
    std::vector<TEditValor*> informados;
    TBevelLabel* blAvisoPequenoTransportado = nullptr;
    TBevelLabel* blAvisoUnicoTransportado = nullptr;
    TBevelLabel* blAvisoOutrosTransportado = nullptr;
    TBevelLabel* blAvisoTotalInformado = nullptr;
    TBevelLabel* blAvisoTotalTransportado = nullptr;
    TBevelLabel* blAvisoTotalTransporte = nullptr;

    // Looks the record up again on each call instead of keeping a pointer, and throws when there
    // is no façade or no record, so callers get a usable reference or an exception.
    RendIsentosNaoTributaveis& Registro() const
    {
        const auto fachada = FabricaVesk::ObterFachada();
        RendIsentosNaoTributaveis* registro =
            fachada ? fachada->RecuperarRendIsentosNaoTributaveis(id) : nullptr;
        if (!registro)
            throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
        return *registro;
    }
};

namespace
{

struct LinhaAviso {
    const char* campo;
    QString legenda;
    double (RIsentos::*obter)() const;
    void (RIsentos::*guardar)(double);
    QString pendencia;
};

// The order gives the rows A to D on screen and the index into informados. The transportados array
// in the constructor runs parallel to it, so a new or moved row has to be matched there.
const LinhaAviso kLinhasAviso[] = {
    {"ceAvisoPequeno", QStringLiteral("A) Bens de pequeno valor"), &RIsentos::GetAvisoPequeno,
     &RIsentos::SetAvisoPequeno, QStringLiteral("Bens de Pequeno Valor")},
    {"ceAvisoUnico", QStringLiteral("B) Único imóvel"), &RIsentos::GetAvisoUnico, &RIsentos::SetAvisoUnico,
     QStringLiteral("Único Imóvel")},
    {"ceAvisoOutros", QStringLiteral("C) Outros bens imóveis (valor da redução)"), &RIsentos::GetAvisoOutros,
     &RIsentos::SetAvisoOutros, QStringLiteral("Outros Bens Imóveis (Valor da Redução)")},
    {"ceAvisoMoeda", QStringLiteral("D) Moeda estrangeira em espécie"), &RIsentos::GetAvisoMoeda,
     &RIsentos::SetAvisoMoeda, QStringLiteral("Moeda Estrangeira em Espécie")},
};

TBevelLabel* NovoTransportado(QWidget* pai, const char* nome)
{
    TBevelLabel* valor = NovoBevel(pai, QString::fromLatin1(nome), QRect(0, 0, 121, 21), true);
    valor->setFixedSize(121, 21);
    return valor;
}

} // namespace

TfrAvisoIsentosGanhos::TfrAvisoIsentosGanhos(IdDeclaracao& id, const QString& campoPendente, QWidget* dono)
    : QDialog(dono), d_(std::make_unique<Impl>(id, campoPendente))
{
    setObjectName(QStringLiteral("frAvisoIsentosGanhos"));
    setWindowTitle(QStringLiteral("Rendimentos Isentos/Não-tributáveis de Ganhos de Capital"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setProperty("helpContext", 5503);
    auto* layout = new QVBoxLayout(this);
    auto* nota = new QLabel(
        QStringLiteral(
            "Caso não tenha preenchido o Demonstrativo de Ganhos de Capital por estar dispensado (veja "
            "Ajuda), e tenha rendimentos isentos e não-tributáveis na alienação de bens e/ou direitos, "
            "preencha abaixo a coluna da esquerda.\n\nInforme também os rendimentos isentos e "
            "não-tributáveis decorrentes de ganhos de capital - moeda estrangeira (veja Ajuda).\n\nA "
            "coluna da direita é preenchida pelo próprio programa com dados transportados do "
            "Demonstrativo de Ganhos de Capital."),
        this);
    nota->setObjectName(QStringLiteral("lNota"));
    nota->setWordWrap(true);
    layout->addWidget(nota);

    auto* grade = new QGridLayout;
    grade->setColumnStretch(0, 1);
    auto* titulo = new QLabel(QStringLiteral("Ganhos de Capital"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    grade->addWidget(titulo, 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Informados pelo Contribuinte"), this), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Transportados pelo Programa"), this), 0, 2);
    // Addresses of the members, so that the loop can fill them by row. The null in fourth place
    // marks row D, which gets no box in the right-hand column.
    TBevelLabel** transportados[] = {&d_->blAvisoPequenoTransportado, &d_->blAvisoUnicoTransportado,
                                     &d_->blAvisoOutrosTransportado, nullptr};
    const char* nomesTransportados[] = {"blAvisoPequenoTransportado", "blAvisoUnicoTransportado",
                                        "blAvisoOutrosTransportado", nullptr};
    int linha = 1;
    for (std::size_t i = 0; i < std::size(kLinhasAviso); ++i, ++linha) {
        auto* campo = new TEditValor(this);
        campo->setObjectName(QString::fromLatin1(kLinhasAviso[i].campo));
        campo->setMaxLength(14);
        auto* legenda = new QLabel(kLinhasAviso[i].legenda, this);
        legenda->setBuddy(campo);
        grade->addWidget(legenda, linha, 0);
        grade->addWidget(campo, linha, 1);
        if (transportados[i]) {
            *transportados[i] = NovoTransportado(this, nomesTransportados[i]);
            grade->addWidget(*transportados[i], linha, 2);
        }
        const auto obter = kLinhasAviso[i].obter;
        const auto guardar = kLinhasAviso[i].guardar;
        // A row goes into the record as soon as it is left, so there is nothing to apply on OK and
        // closing the window another way undoes nothing. The flag is set once and stays set, even
        // if the user types the old amount back.
        campo->OnSair = [this, obter, guardar](TEditValor* valor) {
            if (GuardarSeDiferente(d_->Registro(), obter, guardar, valor->Valor()))
                d_->alterado = true;
            AtualizarTotais();
        };
        d_->informados.push_back(campo);
    }
    grade->addWidget(new QLabel(QStringLiteral("TOTAIS"), this), linha, 0);
    d_->blAvisoTotalInformado = NovoTransportado(this, "blAvisoTotalInformado");
    d_->blAvisoTotalTransportado = NovoTransportado(this, "blAvisoTotalTransportado");
    grade->addWidget(d_->blAvisoTotalInformado, linha, 1);
    grade->addWidget(d_->blAvisoTotalTransportado, linha++, 2);
    grade->addWidget(new QLabel(QStringLiteral("Total a ser transportado para a linha 04"), this), linha, 0,
                     1, 2);
    d_->blAvisoTotalTransporte = NovoTransportado(this, "blAvisoTotalTransporte");
    grade->addWidget(d_->blAvisoTotalTransporte, linha, 2);
    layout->addLayout(grade);

    auto* botoes = new QHBoxLayout;
    auto* calculadora = new QToolButton(this);
    calculadora->setObjectName(QStringLiteral("sbCalculadora"));
    calculadora->setText(QStringLiteral("Calculadora"));
    // Keeps a click on the button from taking the focus, so the amount being typed is not left
    // just because the calculator is called.
    calculadora->setFocusPolicy(Qt::NoFocus);
    QObject::connect(calculadora, &QToolButton::clicked, this, [this] { AbrirCalculadora(); });
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("bbOK"));
    auto* ajuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    ajuda->setObjectName(QStringLiteral("bbAjuda"));
    ajuda->setProperty("helpContext", 5503);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    botoes->addWidget(calculadora);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(ajuda);
    layout->addLayout(botoes);
    resize(560, sizeHint().height());
}

TfrAvisoIsentosGanhos::~TfrAvisoIsentosGanhos()
{
    // The fields are child widgets, which Qt deletes in the base destructor, after d_ is gone.
    // Their handlers read d_, so they are detached while both still exist.
    for (TEditValor* campo : d_->informados)
        campo->OnSair = nullptr;
}

TEditValor* TfrAvisoIsentosGanhos::Campo(const char* nome) const
{
    return findChild<TEditValor*>(QString::fromLatin1(nome));
}

// Executar calls this once before showing the dialog. The transported amounts are set here alone,
// as typing does not change them; leaving a row refreshes just the totals.
void TfrAvisoIsentosGanhos::CarregarValores()
{
    const RendIsentosNaoTributaveis& registro = d_->Registro();
    for (std::size_t i = 0; i < d_->informados.size(); ++i) {
        const auto obter = kLinhasAviso[i].obter;
        d_->informados[i]->SetValor((registro.*obter)());
    }
    MostrarBevel(d_->blAvisoPequenoTransportado,
                 Formatador::FormatarValor(registro.ObterPequenoValorTransportado()));
    MostrarBevel(d_->blAvisoUnicoTransportado,
                 Formatador::FormatarValor(registro.ObterUnicoImovelTransportado()));
    // Row C carries the reduction and the foreign-currency amount together; row D carries none.
    MostrarBevel(d_->blAvisoOutrosTransportado,
                 Formatador::FormatarValor(registro.ObterReducaoTransportado() +
                                           registro.ObterMoedaEstrangeiraTransportado()));
    AtualizarTotais();
    // Row A takes the focus unless a pendency names another row: with "Moeda Estrangeira em
    // Espécie" the loop stops changing foco at index 3, the ceAvisoMoeda field. The dialog is not
    // visible yet, so Qt remembers the choice and applies it when the window becomes active.
    TEditValor* foco = d_->informados.front();
    for (std::size_t i = 0; i < std::size(kLinhasAviso); ++i)
        if (kLinhasAviso[i].pendencia == d_->campoPendente)
            foco = d_->informados[i];
    foco->setFocus(Qt::OtherFocusReason);
}

// Calculates from the record, not from the fields, so a row must be stored before this is called,
// as its exit handler does.
void TfrAvisoIsentosGanhos::AtualizarTotais()
{
    const RendIsentosNaoTributaveis& registro = d_->Registro();
    MostrarBevel(d_->blAvisoTotalInformado,
                 Formatador::FormatarValor(registro.CalcularGanhoCapitalInformado()));
    MostrarBevel(d_->blAvisoTotalTransportado,
                 Formatador::FormatarValor(registro.CalcularGanhoCapitalTransportado()));
    MostrarBevel(d_->blAvisoTotalTransporte,
                 Formatador::FormatarValor(registro.CalcularGanhoCapitalIsento()));
}

// A modal dialog shuts every other window off: the calculator is opened again over this one.
void TfrAvisoIsentosGanhos::AbrirCalculadora()
{
    if (TfrmCalculadora* aberta = TfrmCalculadora::Instancia())
        aberta->close();
    // Having this dialog as parent keeps the calculator usable during the modal loop, and is also
    // how Executar recognises it and closes it at the end.
    TfrmCalculadora::Mostrar(this);
}

double TfrAvisoIsentosGanhos::Executar(IdDeclaracao& id, const QString& campoPendente, QWidget* dono,
                                       bool* alterado)
{
    // The owner's top-level window becomes the parent, so the dialog is placed over the whole
    // window and not over the ficha inside it; a null owner gives a dialog without parent.
    TfrAvisoIsentosGanhos dialogo(id, campoPendente, dono ? dono->window() : nullptr);
    dialogo.CarregarValores();
    dialogo.exec();
    // The field being left when the dialog closed has written its row already.
    if (TfrmCalculadora* aberta = TfrmCalculadora::Instancia(); aberta && aberta->parentWidget() == &dialogo)
        aberta->close();
    // Optional output: a caller that does not need to know about changes passes null.
    if (alterado)
        *alterado = dialogo.d_->alterado;
    // Read from the record after closing, so it includes the last row written.
    return dialogo.d_->Registro().CalcularGanhoCapitalIsento();
}
