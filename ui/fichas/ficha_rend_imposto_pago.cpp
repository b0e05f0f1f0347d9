/*
 * Shows six yearly amounts, with an auxiliary-table button beside each, and writes an amount to
 * the declaration's record as soon as its field is left. One constructor serves holder and
 * dependants: a flag fixed at construction picks one of two parallel tables, which give a line's
 * field name, help number, getter, setter and auxiliary table. Carregar must run first, since it
 * keeps the declaration id without which leaving a field, clicking a table button or saving does
 * nothing. A typed amount goes through SairLinha into the record and on to Gravar, and an amount
 * from an auxiliary table takes that same path.
 */
#include "ui/fichas/ficha_rend_imposto_pago.h"

#include <QLabel>
#include <QToolButton>
#include <array>
#include <cmath>
#include <optional>

#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/outros_rendimentos.h"
#include "model/rend_discriminado.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/controles_ficha.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/fichas/base/quadro_auxiliar.h"
#include "ui/fichas/ficha_imposto_pago.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/observador_entrada.h"

namespace
{

constexpr int kLinhas = 6;
// These count from 1, as the form does, while the loops and arrays count from 0; that is why the
// code compares them with i + 1 or indice + 1.
constexpr int kLinhaCarneLeao = 2;
constexpr int kLinhaLei11033 = 6;
constexpr int kLinhaIsentoTitular = 3;

using Getter = double (RendImpostoPago::*)() const;
using Setter = void (RendImpostoPago::*)(double);

struct DefinicaoLinha {
    const char* campo;
    int ajuda;
    Getter obter;
    Setter guardar;
    // Kept as an address, so building these tables at start-up does not depend on the string
    // having been constructed already; ClicarQuadro dereferences it on a click.
    const QString* tipo;
    const char* botao;
};

const QString kLegendas[kLinhas] = {
    QStringLiteral("01.Total dos rendimentos tributáveis recebidos de \n   Pessoa Física/Exterior"),
    QStringLiteral("02. Carnê-leão e imposto complementar"),
    QStringLiteral("03. Rendimentos isentos e não-tributáveis"),
    QStringLiteral("04. 13º salário recebido (rendimento sujeito à\ntributação exclusiva/definitiva)"),
    QStringLiteral("05. Rendimentos sujeitos à tributação exclusiva/\ndefinitiva exceto 13º salário"),
    QStringLiteral("06. Imposto de renda na fonte (Lei nº 11.033/2004)"),
};

namespace T = TiposRendEspecificacao;
using R = RendImpostoPago;

const std::array<DefinicaoLinha, kLinhas> kLinhasTitular = {{
    {"ceTotRendTribPFImpPago", 8002, &R::GetRendTribPFImpPago, &R::SetRendTribPFImpPago,
     &T::TotRendTribPFImpPago, "BtTotRendTribPFImpPago"},
    {"ceCarneLeaoPFImpPago", 4009, &R::GetImpComplementarPFImpPago, &R::SetImpComplementarPFImpPago,
     &T::CarneLeaoPFImpPago, "BtCarneLeaoPFImpPago"},
    {"ceRendIsentoPFImpPagoTitular", 8007, &R::GetRendTribIsenNTribPFImpPago,
     &R::SetRendTribIsenNTribPFImpPago, &T::RendIsentoPFImpPagoTitular, "BtRendIsentoPFImpPagoTitular"},
    {"ce13Titular", 8012, &R::GetRendTribExcl13Titular, &R::SetRendTribExcl13Titular,
     &T::RendTribExcl13Titular, "BtQuadro13Titular"},
    {"ceRendTribExclusPFImpPagoTitular", 8011, &R::GetRendTribExclPFImpPago, &R::SetRendTribExclPFImpPago,
     &T::RendTribExclusPFImpPagoTitular, "BtRendTribExclusPFImpPagoTitular"},
    {"ceImpRedFonte", 82, &R::GetImpRendFonteTit, &R::SetImpRendFonteTit, &T::ImpRedFonte, "BtImpRedFonte"},
}};

// Must keep the line order of kLinhasTitular: the captions, the special line numbers and the
// campos array are shared, so index 1 has to be the carnê-leão in both.
const std::array<DefinicaoLinha, kLinhas> kLinhasDependentes = {{
    {"ceTotRendTribPFImpPago", 8015, &R::GetRendTribPFImpPagoDependentes, &R::SetRendTribPFImpPagoDependentes,
     &T::RendTribExclusPFImpPagoDependente, "BtTotRendTribPFImpPago"},
    {"ceCarneLeaoPFImpPago", 8014, &R::GetImpComplementarPFImpPagoDependentes,
     &R::SetImpComplementarPFImpPagoDependentes, &T::CarneLeaoPFImpPagoDep, "BtCarneLeaoPFImpPago"},
    {"ceIsentoDependente", 8006, &R::GetRendTribIsenNTribDependentes, &R::SetRendTribIsenNTribDependentes,
     &T::RendIsentoPFImpPagoDependente, "BtRendIsentoPFImpPagoTitular"},
    {"ceRend13Dependentes", 8009, &R::GetRendTribExcl13Dependentes, &R::SetRendTribExcl13Dependentes,
     &T::Rend13Dependentes, "btRend13Dependentes"},
    {"ceRendExc", 8005, &R::GetRendTribExclDependentes, &R::SetRendTribExclDependentes, &T::RendExcDep,
     "btRendExc"},
    {"ceImpRedFonte", 80, &R::GetImpRendFonteDep, &R::SetImpRendFonteDep, &T::ImpRedFonteDep,
     "btImpRedFonte"},
}};

} // namespace

struct TfmRendImpPago::Impl {
    explicit Impl(bool dependentes) : dependentes(dependentes) {}

    const std::array<DefinicaoLinha, kLinhas>& Linhas() const
    {
        return dependentes ? kLinhasDependentes : kLinhasTitular;
    }

    bool dependentes;
    std::array<TEditValor*, kLinhas> campos{};
    std::array<QToolButton*, kLinhas> botoes{};
    std::optional<IdDeclaracao> id;
};

TfmRendImpPago::TfmRendImpPago() : TfmRendImpPago(false) {}

TfmRendImpPago::TfmRendImpPago(bool dependentes)
    : TFrameGenerico(dependentes ? QStringLiteral("Demais Rendimentos e Imposto Pago dos Dependentes")
                                 : QStringLiteral("Demais Rendimentos e Imposto Pago do Titular")),
      d_(std::make_unique<Impl>(dependentes))
{
    for (int i = 0; i < kLinhas; ++i) {
        const DefinicaoLinha& linha = d_->Linhas()[static_cast<std::size_t>(i)];
        const int y = 24 + i * 56;
        auto* legenda = new QLabel(kLegendas[i], this);
        legenda->setGeometry(16, y, 330, 34);
        TEditValor* campo =
            NovoValor(this, QString::fromLatin1(linha.campo), QString(), QRect(356, y + 6, 121, 21));
        campo->setMaxLength(14);
        campo->setProperty("helpContext", linha.ajuda);
        legenda->setBuddy(campo);
        // Only the holder's exempt line takes a negative amount.
        campo->SetPermiteNegativo(!dependentes && i + 1 == kLinhaIsentoTitular);
        campo->OnSair = [this, i](TEditValor*) { SairLinha(i); };
        QToolButton* botao = NovoBotaoQuadro(this, linha.botao);
        botao->setGeometry(481, y + 6, 24, 21);
        QObject::connect(botao, &QToolButton::clicked, this, [this, i] { ClicarQuadro(i + 1); });
        d_->campos[static_cast<std::size_t>(i)] = campo;
        d_->botoes[static_cast<std::size_t>(i)] = botao;
    }
    auto* nota = new QLabel(
        QStringLiteral(
            "Informe o valor do imposto de renda retido na fonte de que tratam os §§1º e 2º, II, do art. 2º "
            "da Lei nº 11.033, de 2004, desde que a compensação deste imposto já não tenha sido efetuada. "
            "Veja Ajuda."),
        this);
    nota->setObjectName(QStringLiteral("lNotaLei11033"));
    nota->setWordWrap(true);
    nota->setGeometry(16, 24 + kLinhas * 56, 490, 48);
    setMinimumSize(520, 24 + kLinhas * 56 + 56);
    new TObservadorEntrada(Campo(kLinhaLei11033), [] {
        if (!TMsgFicha::Aberta())
            TMsgFicha::Informacao(TfmImpPago::kAvisoLei11033);
    });
}

TfmRendImpPago::~TfmRendImpPago()
{
    // The id goes first, so a field losing focus during the teardown finds SairLinha returning at
    // once instead of saving. The controls are dropped here, while d_ still exists, because their
    // handlers read it.
    d_->id.reset();
    DescartarControles(*this);
}

bool TfmRendImpPago::Dependentes() const
{
    return d_->dependentes;
}

TEditValor* TfmRendImpPago::Campo(int linha) const
{
    return d_->campos.at(static_cast<std::size_t>(linha - 1));
}

void TfmRendImpPago::Carregar(IdDeclaracao& declaracao)
{
    SetControleFoco(Campo(1));
    d_->id = declaracao;
    SetModificado(false);
    const RendImpostoPago* registro = FachadaExigida(*this).RecuperarRendImpostoPago(*d_->id);
    // A null record ends the loop before its first pass and leaves the fields as they are. Getter
    // i belongs to field i because Linhas() and campos share one order.
    for (std::size_t i = 0; registro && i < kLinhas; ++i) {
        const Getter obter = d_->Linhas()[i].obter;
        d_->campos[i]->SetValor((registro->*obter)());
    }
}

void TfmRendImpPago::Gravar()
{
    if (d_->id)
        FachadaExigida(*this).SalvarRendImpostoPago(*d_->id);
}

// Stored and saved at once; a carnê-leão equal to the tax withheld by the companies is asked
// about first, and "Não" keeps the stored amount and brings the user back to the amount typed.
void TfmRendImpPago::SairLinha(int indice)
{
    if (!d_->id || TMsgFicha::Aberta())
        return;
    IFachadaVesk& fachada = FachadaExigida(*this);
    TEditValor* campo = d_->campos[static_cast<std::size_t>(indice)];
    const double valor = campo->Valor();
    if (indice + 1 == kLinhaCarneLeao) {
        const double retido = fachada.ObterTotalImpostoRetidoFonteRendPJ(*d_->id, d_->dependentes);
        // The tolerance stays under one cent to absorb rounding in doubles: with 1500.00 withheld,
        // typing 1500.00 asks, while 1500.01 does not, as the gap of 0.01 exceeds 0.009. With
        // nothing withheld the question is skipped, so a zero amount is not asked about.
        if (retido > 0 && std::fabs(retido - valor) < 0.009) {
            const TResultadoModal resposta = TMsgErro::MostrarDialogo(
                TMsgErro::FmtMsgErr(kCarneLeaoIgualRetido), QStringLiteral("Confirmação"),
                TTipoDialogo::Confirmacao, BotaoSim | BotaoNao, 0, true);
            if (resposta != TResultadoModal::Sim) {
                RecusarCampo(campo);
                return;
            }
        }
    }
    RendImpostoPago* registro = fachada.RecuperarRendImpostoPago(*d_->id);
    if (!registro)
        return;
    const Setter guardar = d_->Linhas()[static_cast<std::size_t>(indice)].guardar;
    (registro->*guardar)(valor);
    Gravar();
}

void TfmRendImpPago::ClicarQuadro(int linha)
{
    if (!d_->id)
        return;
    TEditValor* campo = Campo(linha);
    QString descricao;
    const double valor = QuadroAuxiliar::Executar(
        *d_->id, *d_->Linhas()[static_cast<std::size_t>(linha - 1)].tipo, descricao, campo->Valor(), this);
    campo->SetValor(valor);
    // Runs the exit step by hand, so an amount from the table gets the same carnê-leão question
    // and the same immediate save as a typed one.
    SairLinha(linha - 1);
}

TfmRendImpPagoDependente::TfmRendImpPagoDependente() : TfmRendImpPago(true) {}
