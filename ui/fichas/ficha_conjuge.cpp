/*
 * Runs the ficha for a spouse's CPF, two answers and five money figures, kept in the Conjuge
 * record of the open declaration. Loading puts the record into the controls; clicks and fields
 * being left put the controls back, and the result is calculated from the record. The joint answer
 * and the CPF decide whether the rest opens or is closed and zeroed. Gravar stores the record only
 * when it differs from the copy in guardado. An import reads the spouse's own stored declaration,
 * so this one has to be opened again before its record is touched.
 */
#include "ui/fichas/ficha_conjuge.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "model/classe_str.h"
#include "model/conjuge.h"
#include "model/declaracao.h"
#include "model/declaracao_simplificada.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/fichas/base/controles_ficha.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/saida_campo.h"

namespace
{

// These are positions in the "Sim", "Não" lists that MontarTela gives both groups, so the values
// and the label order have to change together; -1 is a group with nothing chosen.
constexpr int kSim = 0;
constexpr int kNao = 1;
constexpr int kSemResposta = -1;

// One value for the whole program, not one per ficha: ClicarBens runs AtualizarPorBens only while
// it is "x" and puts "x" back afterwards, so a "y" holds for a single click.
QString reavaliarBens = QStringLiteral("x");

int IndiceDaResposta(TSimNao resposta)
{
    return resposta == SimNaoSim ? kSim : resposta == SimNaoNao ? kNao : kSemResposta;
}

// The inverse of IndiceDaResposta: 0 gives SimNaoSim, 1 gives SimNaoNao, and whatever else, such
// as the -1 of an empty group, is stored as unanswered.
TSimNao RespostaDoIndice(int indice)
{
    return indice == kSim ? SimNaoSim : indice == kNao ? SimNaoNao : SimNaoNaoRespondido;
}

// A figure of the spouse: its field, the panel and caption that go with it.
struct FiguraConjuge {
    TEditValor* campo = nullptr;
    QWidget* painel = nullptr;
    QLabel* legenda = nullptr;
};

// The spouse's figures read from a stored declaration.
struct FigurasImportadas {
    // Held by value, so that the figures outlast the spouse's declaration, which is no longer the
    // open one when they are used.
    TSimNao ehSimplificada = SimNaoNaoRespondido;
    double baseCalculo = 0;
    double impostoRetidoFonte = 0;
    double carneLeao = 0;
    double rendIsentos = 0;
    double rendTribExclusiva = 0;
};

} // namespace

// State and controls of the ficha. The controls are Qt children of the ficha, so the pointers here
// own nothing; they are null until MontarTela has run.
struct TfmConjuge::Impl {
    explicit Impl(TfmConjuge& ficha) : f(ficha) {}

    TfmConjuge& f;
    QLineEdit* MEcpfConjuge = nullptr;
    QLabel* lAviso = nullptr;
    QLabel* lPerguntaBens = nullptr;
    TGrupoOpcoes* rgPerguntaBens = nullptr;
    QLabel* lPerguntaModelo = nullptr;
    TGrupoOpcoes* rgPerguntaModelo = nullptr;
    FiguraConjuge base, imposto, carneLeao, isentos, exclusiva;
    QLabel* lResultado = nullptr;
    TBevelLabel* blResultado = nullptr;
    // A copy of the caller's identification, empty before the first load and again once the
    // destructor starts; the handlers attached in the constructor test it first.
    std::optional<IdDeclaracao> id;
    // The record as loaded or last saved: the ficha saves only what changed since, so that a look
    // writes nothing of what the identification filled in as it showed (the same document holds
    // both).
    Conjuge guardado;
    // Nothing sets this back to false, so a second load on the same object runs with the click
    // handlers live from the start.
    bool eventosLigados = false;
    // The verdict of the last SairCPF on a number that was typed. An empty number leaves it true
    // and is caught there by a separate isEmpty test.
    bool cpfValido = true;

    std::vector<FiguraConjuge*> Figuras() { return {&base, &imposto, &carneLeao, &isentos, &exclusiva}; }
    IFachadaVesk& Fachada() const { return FachadaExigida(f); }
    // Asks the facade again on each call instead of keeping the pointer, since a look at the
    // spouse's declaration closes this one in between. It throws rather than return null, so
    // callers use the reference unchecked; id must be set.
    Conjuge& RegistroConjuge() const
    {
        Conjuge* conjuge = Fachada().RecuperarConjuge(*id);
        if (!conjuge)
            throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
        return *conjuge;
    }
    // Opening is its side effect: the import code calls it and drops the result, just to make this
    // declaration the open one again.
    Declaracao& DeclaracaoAtual() { return DeclaracaoAberta(*id); }

    // Setting an answer from code runs its click handler, as a click would, when the answer
    // changes and the handlers are attached.
    void Responder(TGrupoOpcoes* grupo, int indice)
    {
        // An answer already shown runs no handler, so callers that need the update regardless call
        // AtualizarPorBens or AtualizarPorModelo themselves.
        if (grupo->ItemIndex() == indice)
            return;
        grupo->SetItemIndex(indice);
        if (eventosLigados && indice >= 0 && grupo->OnClick)
            grupo->OnClick(indice);
    }

    // Clears the fields and the result on screen only; the record keeps its figures until
    // GravarValores copies the zeros into it.
    void ZerarValores()
    {
        for (FiguraConjuge* figura : Figuras())
            figura->campo->SetValor(0);
        MostrarBevel(blResultado, QStringLiteral("0,00"));
    }
    void LimparPerguntas()
    {
        rgPerguntaBens->SetItemIndex(kSemResposta);
        rgPerguntaModelo->SetItemIndex(kSemResposta);
    }
    void LimparFicha()
    {
        ZerarValores();
        LimparPerguntas();
    }
    void HabilitarFiguras(bool habilitar)
    {
        // Treats the five figures alike, the carnê-leão included, which is why MostrarQuadro
        // corrects that one after calling HabilitarValores.
        for (FiguraConjuge* figura : Figuras()) {
            figura->campo->setEnabled(habilitar);
            figura->campo->setReadOnly(!habilitar);
            figura->campo->setFocusPolicy(habilitar ? Qt::StrongFocus : Qt::NoFocus);
            figura->painel->setEnabled(habilitar);
        }
        lResultado->setEnabled(habilitar);
        blResultado->setEnabled(habilitar);
    }
    void DesabilitarValores() { HabilitarFiguras(false); }
    void HabilitarValores() { HabilitarFiguras(true); }
    void DesabilitarPerguntas()
    {
        rgPerguntaBens->setEnabled(false);
        rgPerguntaModelo->setEnabled(false);
    }
    void LigarEventos() { eventosLigados = true; }

    // Goes by the answer on screen, not by the record, so the group has to be set before
    // CarregarValores chooses which tax to show.
    bool LayoutCompleto() const { return rgPerguntaModelo->ItemIndex() == kNao; }

    void CarregarValores()
    {
        const Conjuge& conjuge = RegistroConjuge();
        base.campo->SetValor(conjuge.GetBaseCalculo());
        // The complete layout shows no carnê-leão field, so its tax field takes both amounts: 100
        // withheld and 30 carnê-leão show as 130. Once GravarValores has stored 130 and 0, loading
        // again still gives 130 + 0 = 130.
        imposto.campo->SetValor(LayoutCompleto() ? conjuge.CalcularImpostoPago()
                                                 : conjuge.GetImpostoRetidoFonte());
        carneLeao.campo->SetValor(conjuge.GetCarneLeao());
        isentos.campo->SetValor(conjuge.GetRendIsentos());
        exclusiva.campo->SetValor(conjuge.GetRendTribExclusiva());
        blResultado->setEnabled(true);
    }

    void MostrarQuadro(bool simplificada)
    {
        base.legenda->setText(simplificada ? QStringLiteral("Base de cálculo do imposto devido")
                                           : QStringLiteral("Base de cálculo"));
        imposto.legenda->setText(simplificada ? QStringLiteral("Imposto retido na fonte")
                                              : QStringLiteral("Total do imposto pago"));
        isentos.legenda->setText(simplificada ? QStringLiteral("Rendimentos isentos e não-tributáveis")
                                              : QStringLiteral("Rendimentos isentos e não-Tributáveis"));
        exclusiva.legenda->setText(
            simplificada
                ? QStringLiteral("Rendimentos sujeitos à tributação exclusiva (inclusive 13° salário)")
                : QStringLiteral("Rendimentos sujeitos à tributação exclusiva"));
        CarregarValores();
        HabilitarValores();
        // Has to follow HabilitarValores, which has just enabled this panel and its focus along
        // with the rest.
        carneLeao.painel->setVisible(simplificada);
        carneLeao.painel->setEnabled(simplificada);
        carneLeao.campo->setFocusPolicy(simplificada ? Qt::StrongFocus : Qt::NoFocus);
    }

    void GravarValores()
    {
        Conjuge& conjuge = RegistroConjuge();
        conjuge.SetBaseCalculo(base.campo->Valor());
        conjuge.SetImpostoRetidoFonte(imposto.campo->Valor());
        // Tests the record's answer, not the group's, so a new answer must be in the record before
        // this runs; ClicarModelo sees to that. The 0 keeps an amount already inside the tax field
        // from being counted twice.
        conjuge.SetCarneLeao(conjuge.GetEhSimplificada() == SimNaoNao ? 0.0 : carneLeao.campo->Valor());
        conjuge.SetRendIsentos(isentos.campo->Valor());
        conjuge.SetRendTribExclusiva(exclusiva.campo->Valor());
    }
    void GravarRespostas()
    {
        Conjuge& conjuge = RegistroConjuge();
        conjuge.SetBensComunsInformados(RespostaDoIndice(rgPerguntaBens->ItemIndex()));
        conjuge.SetEhSimplificada(RespostaDoIndice(rgPerguntaModelo->ItemIndex()));
    }
    void ColetarFicha()
    {
        GravarValores();
        GravarRespostas();
    }

    void ExibirResultado()
    {
        // Calculated by the facade from the record, not from the fields, so what is on screen has
        // to be stored first, as ColetarFicha or the setter in SairFigura does.
        MostrarBevel(blResultado, Formatador::FormatarValor(Fachada().CalcularRendimentosConjuge(*id)));
        blResultado->setEnabled(rgPerguntaBens->ItemIndex() == kSim);
    }

    // Joint or unanswered: everything but the CPF off, zeroed and stored unanswered.
    void FecharFicha(bool conjunta)
    {
        DesabilitarValores();
        for (QWidget* controle : {static_cast<QWidget*>(lAviso), static_cast<QWidget*>(lPerguntaBens),
                                  static_cast<QWidget*>(lPerguntaModelo),
                                  static_cast<QWidget*>(rgPerguntaBens), static_cast<QWidget*>(blResultado)})
            controle->setEnabled(false);
        // Zeros the fields and clears both answers; the writes below carry that into the record.
        LimparFicha();
        if (!conjunta) {
            LimparPerguntas();
            GravarValores();
            GravarRespostas();
            DesabilitarPerguntas();
            // Writes only if the closing changed something: a record loaded already zeroed and
            // unanswered equals guardado and is not stored again.
            f.Gravar();
            DesabilitarValores();
            return;
        }
        GravarValores();
        DesabilitarPerguntas();
        ColetarFicha();
        f.Gravar();
        // The handlers are attached although the ficha is closed, so the next Responder call, such
        // as the one in SairCPF after a corrected CPF, acts like a click.
        LigarEventos();
        DesabilitarValores();
    }

    void AbrirPerguntas()
    {
        // The handlers come first: the Responder calls that follow in Carregar and SairCPF then
        // run ClicarBens and ClicarModelo instead of only moving the mark.
        LigarEventos();
        HabilitarValores();
        lAviso->setEnabled(true);
        lPerguntaBens->setEnabled(true);
        rgPerguntaBens->setEnabled(true);
    }

    void Carregar();
    void SairCPF();
    void ClicarBens(int indice);
    void AtualizarPorBens();
    void ClicarModelo(int indice);
    void AtualizarPorModelo();
    void SairFigura(void (Conjuge::*guardar)(double), TEditValor* campo);
    void VerificarDeclaracaoConjuge();
    void ImportarDeclaracaoConjuge(IdDeclaracao& conjuge);
    void MontarTela();
};

// ---------------------------------------------------------------------------------------------
// Layout

void TfmConjuge::Impl::MontarTela()
{
    auto* layout = new QVBoxLayout(&f);
    auto* lTitulo =
        new QLabel(QStringLiteral("Informe o CPF do cônjuge. Somente informe os demais dados desta ficha "
                                  "se:\na) a declaração não for em conjunto com o cônjuge; E\nb) os bens "
                                  "comuns do casal estiverem informados nesta declaração."),
                   &f);
    lTitulo->setObjectName(QStringLiteral("lTitulo"));
    layout->addWidget(lTitulo);
    MEcpfConjuge = new QLineEdit(&f);
    MEcpfConjuge->setObjectName(QStringLiteral("MEcpfConjuge"));
    Mascarar(MEcpfConjuge, QStringLiteral("!999.999.999-99;1;_"));
    // 14 is the full masked length: 11 digits, two dots and a hyphen.
    MEcpfConjuge->setMaxLength(14);
    MEcpfConjuge->setProperty("helpContext", ContextoAjuda);
    MEcpfConjuge->setMaximumWidth(140);
    auto* legendaCpf = new QLabel(QStringLiteral("Número do CPF do cônjuge"), &f);
    legendaCpf->setBuddy(MEcpfConjuge);
    layout->addWidget(legendaCpf);
    layout->addWidget(MEcpfConjuge);

    // The common-assets question is answered by the ficha itself: it is never on screen.
    lAviso = new QLabel(
        QStringLiteral("Para preencher esta ficha, responda primeiramente à pergunta abaixo:"), &f);
    lAviso->setObjectName(QStringLiteral("lAviso"));
    lPerguntaBens =
        new QLabel(QStringLiteral("Os bens comuns do casal estão informados nesta declaração?"), &f);
    lPerguntaBens->setObjectName(QStringLiteral("lPerguntaBens"));
    // Hidden and kept off the layout, yet still the place the answer is read from, as
    // AtualizarPorBens and ExibirResultado do.
    rgPerguntaBens = new TGrupoOpcoes(QStringLiteral("rgPerguntaBens"), QString(),
                                      {QStringLiteral("Sim"), QStringLiteral("Não")}, &f);
    for (QWidget* oculto : {static_cast<QWidget*>(lAviso), static_cast<QWidget*>(lPerguntaBens),
                            static_cast<QWidget*>(rgPerguntaBens)})
        oculto->hide();

    lPerguntaModelo =
        new QLabel(QStringLiteral("O cônjuge apresentou declaração de ajuste anual simplificada?\n"
                                  "Se dispensado de apresentação, pressione F1."),
                   &f);
    lPerguntaModelo->setObjectName(QStringLiteral("lPerguntaModelo"));
    layout->addWidget(lPerguntaModelo);
    rgPerguntaModelo = new TGrupoOpcoes(QStringLiteral("rgPerguntaModelo"), QString(),
                                        {QStringLiteral("Sim"), QStringLiteral("Não")}, &f);
    rgPerguntaModelo->setMaximumWidth(200);
    layout->addWidget(rgPerguntaModelo);

    // Builds one row and fills in the FiguraConjuge passed by reference. The field's object name
    // is what Figura looks up later; the legend is only a start, as MostrarQuadro sets four of the
    // five again.
    auto novaFigura = [this, layout](FiguraConjuge& figura, const char* campo, const char* painel,
                                     const QString& legenda) {
        figura.painel = new QWidget(&f);
        figura.painel->setObjectName(QString::fromLatin1(painel));
        auto* linha = new QHBoxLayout(figura.painel);
        linha->setContentsMargins(0, 0, 0, 0);
        figura.legenda = new QLabel(legenda, figura.painel);
        figura.campo = new TEditValor(figura.painel);
        figura.campo->setObjectName(QString::fromLatin1(campo));
        figura.campo->setMaxLength(14);
        figura.campo->setFixedWidth(121);
        figura.legenda->setBuddy(figura.campo);
        linha->addWidget(figura.legenda, 1);
        linha->addWidget(figura.campo);
        layout->addWidget(figura.painel);
    };
    novaFigura(base, "ceSimpBaseCalculo", "pBaseCalculo",
               QStringLiteral("Base de cálculo do imposto devido"));
    novaFigura(imposto, "ceSimpImpostoRetido", "pImpostoRetidoFonte",
               QStringLiteral("Imposto retido na fonte"));
    novaFigura(carneLeao, "ceSimpCarneLeao", "pCarneLeao",
               QStringLiteral("Carnê-leão e imposto complementar"));
    novaFigura(isentos, "ceSimpRendIsento", "pRendIsentos",
               QStringLiteral("Rendimentos isentos e não-tributáveis"));
    novaFigura(exclusiva, "ceSimpRendExclusiva", "pRendTribExclusiva",
               QStringLiteral("Rendimentos sujeitos à tributação exclusiva (inclusive 13° salário)"));

    auto* resultado = new QHBoxLayout;
    lResultado = new QLabel(QStringLiteral("RESULTADO"), &f);
    lResultado->setObjectName(QStringLiteral("lResultado"));
    blResultado = NovoBevel(&f, QStringLiteral("blResultado"), QRect(0, 0, 121, 24), true);
    blResultado->setFixedSize(121, 24);
    MostrarBevel(blResultado, QStringLiteral("0,00"));
    resultado->addWidget(lResultado, 1);
    resultado->addWidget(blResultado);
    layout->addLayout(resultado);
    layout->addStretch();
}

// ---------------------------------------------------------------------------------------------
// Loading and the answers

void TfmConjuge::Impl::Carregar()
{
    const Conjuge& conjuge = RegistroConjuge();
    MEcpfConjuge->setText(conjuge.GetCPF());
    const TSimNao conjunta = DeclaracaoAtual().GetDeclaracaoConjunta();
    // Without an answer on joint filing the ficha closes whatever the CPF is, and silently;
    // SairCPF meets the same case with a message.
    if (conjunta == SimNaoNaoRespondido) {
        FecharFicha(false);
        return;
    }
    // Emptiness is tested apart from ValidarCPF, so a blank number closes the ficha whatever the
    // validation makes of it.
    bool cpfPreenchidoValido = !conjuge.GetCPF().trimmed().isEmpty();
    try {
        Conjuge::ValidarCPF(conjuge.GetCPF());
    } catch (const EErroVesk&) {
        cpfPreenchidoValido = false;
    }
    if (conjunta == SimNaoSim || !cpfPreenchidoValido) {
        FecharFicha(true);
        return;
    }
    AbrirPerguntas();
    // The answers on screen are this declaration's, never those the ficha showed before.
    const TSimNao bens = RegistroConjuge().GetBensComunsInformados();
    if (bens == SimNaoNaoRespondido)
        rgPerguntaBens->SetItemIndex(kSemResposta);
    else
        Responder(rgPerguntaBens, IndiceDaResposta(bens));
    // Run even after Responder, which does nothing when the group already shows the answer, as on
    // a second load with the same one.
    AtualizarPorBens();
    // Read only now, since AtualizarPorBens may have imported the spouse's declaration and with it
    // a new answer.
    const TSimNao modelo = RegistroConjuge().GetEhSimplificada();
    if (modelo == SimNaoNaoRespondido)
        rgPerguntaModelo->SetItemIndex(kSemResposta);
    else
        Responder(rgPerguntaModelo, IndiceDaResposta(modelo));
    AtualizarPorModelo();
}

void TfmConjuge::Impl::SairCPF()
{
    MEcpfConjuge->setText(TClasseStr::CompactarEspacos(MEcpfConjuge->text()));
    const QString cpf = SemPontuacao(MEcpfConjuge);
    // Goes into the record ahead of the check because the Responder call below can reach
    // VerificarDeclaracaoConjuge, which looks the spouse up by the record's CPF.
    RegistroConjuge().SetCPF(cpf);
    cpfValido = true;
    if (cpf.isEmpty()) {
        TMsgFicha::Erro(kCpfInvalido);
    } else {
        try {
            Conjuge::ValidarCPF(cpf);
        } catch (const EErroVesk&) {
            // Kept as typed: the figures stay closed and the pendency list tells it.
            cpfValido = false;
            TMsgFicha::Erro(kCpfInvalido);
        }
    }
    // With the handlers attached, a change to "Sim" runs ClicarBens, which saves and may offer the
    // import. The joint answer is looked at only afterwards, and FecharFicha clears this answer
    // again if the ficha has to close.
    Responder(rgPerguntaBens, kSim);
    const TSimNao conjunta = DeclaracaoAtual().GetDeclaracaoConjunta();
    if (conjunta == SimNaoNaoRespondido) {
        DesabilitarValores();
        TMsgFicha::Informacao(kPerguntarConjunta);
        FecharFicha(false);
        return;
    }
    if (conjunta == SimNaoSim) {
        TMsgFicha::Informacao(kDeclaracaoConjunta);
        FecharFicha(true);
        return;
    }
    if (!cpfValido || RegistroConjuge().GetCPF().isEmpty()) {
        FecharFicha(true);
        return;
    }
    AbrirPerguntas();
    const TSimNao bens = RegistroConjuge().GetBensComunsInformados();
    if (bens == SimNaoNaoRespondido)
        AtualizarPorBens();
    else
        Responder(rgPerguntaBens, IndiceDaResposta(bens));
    const TSimNao modelo = RegistroConjuge().GetEhSimplificada();
    if (modelo != SimNaoNaoRespondido)
        Responder(rgPerguntaModelo, IndiceDaResposta(modelo));
    AtualizarPorModelo();
}

void TfmConjuge::Impl::ClicarBens(int indice)
{
    // The record takes the answer first because AtualizarPorBens starts from the record and would
    // turn the group back to "Sim" if an old "Sim" were still there.
    RegistroConjuge().SetBensComunsInformados(RespostaDoIndice(indice));
    f.Gravar();
    if (reavaliarBens == QStringLiteral("x"))
        AtualizarPorBens();
    reavaliarBens = QStringLiteral("x");
    if (indice == kNao)
        TMsgFicha::Informacao(kSemBensComuns);
}

void TfmConjuge::Impl::AtualizarPorBens()
{
    // The record wins over the group only for "Sim"; a stored "Não" or no answer leaves the group
    // as it is.
    if (RegistroConjuge().GetBensComunsInformados() == SimNaoSim)
        rgPerguntaBens->SetItemIndex(kSim);
    switch (rgPerguntaBens->ItemIndex()) {
    case kSim:
        rgPerguntaModelo->setEnabled(true);
        lPerguntaModelo->setEnabled(true);
        // Until the model is answered there is no layout to show, so the figures stay closed.
        if (RegistroConjuge().GetEhSimplificada() == SimNaoNaoRespondido)
            DesabilitarValores();
        VerificarDeclaracaoConjuge();
        break;
    case kNao:
        // The controls are zeroed and cleared before ColetarFicha reads them; the other way round
        // the old figures would stay in the record.
        ZerarValores();
        rgPerguntaModelo->SetItemIndex(kSemResposta);
        rgPerguntaModelo->setEnabled(false);
        lPerguntaModelo->setEnabled(false);
        ColetarFicha();
        DesabilitarValores();
        blResultado->setEnabled(false);
        f.Gravar();
        break;
    default:
        ZerarValores();
        rgPerguntaModelo->SetItemIndex(kSemResposta);
        lPerguntaModelo->setEnabled(false);
        rgPerguntaModelo->setEnabled(false);
        ColetarFicha();
        f.Gravar();
        DesabilitarValores();
        break;
    }
}

void TfmConjuge::Impl::ClicarModelo(int indice)
{
    RegistroConjuge().SetEhSimplificada(RespostaDoIndice(indice));
    // Only the fields are zeroed; for "Sim" and "Não" MostrarQuadro fills them again from the
    // record. Going from "Sim" to "Não" and back turns 100 withheld and 30 carnê-leão into 130 and
    // 0: the sum is kept, the split is not.
    ZerarValores();
    AtualizarPorModelo();
}

// Switching from "Sim" to "Não" keeps the carnê-leão inside the tax paid: the complete layout
// shows withheld + carnê-leão as the tax, and the carnê-leão is then stored as 0.
void TfmConjuge::Impl::AtualizarPorModelo()
{
    switch (rgPerguntaModelo->ItemIndex()) {
    case kSim:
        HabilitarValores();
        MostrarQuadro(true);
        break;
    case kNao:
        LigarEventos();
        HabilitarValores();
        MostrarQuadro(false);
        break;
    default:
        // Without a model the zeros do reach the record, through the ColetarFicha below.
        DesabilitarValores();
        ZerarValores();
        break;
    }
    // In the complete layout this write puts the summed tax and the 0 carnê-leão into the record,
    // and it has to come before the result is calculated from there.
    ColetarFicha();
    ExibirResultado();
}

// Common end of all five figures: guardar is the Conjuge setter tied to the field in the
// constructor, so only that figure is written before the save.
void TfmConjuge::Impl::SairFigura(void (Conjuge::*guardar)(double), TEditValor* campo)
{
    (RegistroConjuge().*guardar)(campo->Valor());
    f.Gravar();
    ExibirResultado();
}

// ---------------------------------------------------------------------------------------------
// The spouse's own declaration

// Looking a stored declaration over closes the open one in storage: what the ficha holds is
// saved first, and this declaration is opened again right after.
void TfmConjuge::Impl::VerificarDeclaracaoConjuge()
{
    // The declaration's own CPF given as the spouse's would look up this very declaration.
    if (SemPontuacao(MEcpfConjuge) == id->GetCPF())
        return;
    const QString cpfConjuge = RegistroConjuge().GetCPF();
    if (cpfConjuge.trimmed().isEmpty())
        return;
    const std::shared_ptr<IdDeclaracao> declaracaoConjuge = Fachada().RecuperarIdDeclaracao(cpfConjuge);
    if (!declaracaoConjuge)
        return;
    f.Gravar();
    bool legivel = false;
    try {
        legivel = Fachada().VerificarDeclaracao(*declaracaoConjuge);
    } catch (...) {
        // The look may have failed with the other declaration open, so this one is opened again
        // before the error goes on.
        DeclaracaoAtual();
        throw;
    }
    DeclaracaoAtual();
    // Asked after reopening, since the record belongs to this declaration. With the model already
    // answered the import is not offered, which keeps it from writing over figures given earlier.
    if (!legivel || RegistroConjuge().GetEhSimplificada() != SimNaoNaoRespondido)
        return;
    reavaliarBens = QStringLiteral("x");
    if (TfmConjugeDlg::Perguntar(kImportar)) {
        ImportarDeclaracaoConjuge(*declaracaoConjuge);
        return;
    }
    MostrarQuadro(false);
    // With "y", a ClicarBens run by the next line skips AtualizarPorBens, which would lead back
    // here and ask about the import again.
    reavaliarBens = QStringLiteral("y");
    Responder(rgPerguntaBens, kSim);
}

// The spouse's figures are read from the spouse's declaration, opened for the moment; then this
// declaration is open again and only its spouse record takes them.
void TfmConjuge::Impl::ImportarDeclaracaoConjuge(IdDeclaracao& conjuge)
{
    FigurasImportadas lidas;
    try {
        Declaracao& declaracao = DeclaracaoAberta(conjuge);
        lidas.baseCalculo = declaracao.CalcularBaseCalculo();
        lidas.rendIsentos = declaracao.CalcularRendimentosIsentos();
        lidas.rendTribExclusiva = declaracao.CalcularRendimentosTributacaoExclusiva();
        // The class of the declaration tells the model. The simplified one gives withheld tax and
        // carnê-leão apart; otherwise the tax paid comes as one amount and the carnê-leão stays 0,
        // as GravarValores also stores it.
        if (auto* simplificada = dynamic_cast<DeclaracaoSimplificada*>(&declaracao)) {
            lidas.ehSimplificada = SimNaoSim;
            lidas.impostoRetidoFonte = simplificada->CalcularImpostoRetidoFonte();
            lidas.carneLeao = simplificada->CalcularCarneLeao();
        } else {
            lidas.ehSimplificada = SimNaoNao;
            lidas.impostoRetidoFonte = declaracao.CalcularImpostoPago();
        }
    } catch (...) {
        DeclaracaoAtual();
        throw;
    }
    DeclaracaoAtual();
    // Set first because CarregarValores below picks the tax to show by this group's answer. If
    // ClicarModelo runs here it still works on the old figures, which the setters then replace.
    Responder(rgPerguntaModelo, IndiceDaResposta(lidas.ehSimplificada));
    Conjuge& registro = RegistroConjuge();
    registro.SetEhSimplificada(lidas.ehSimplificada);
    registro.SetBaseCalculo(lidas.baseCalculo);
    registro.SetImpostoRetidoFonte(lidas.impostoRetidoFonte);
    registro.SetRendIsentos(lidas.rendIsentos);
    registro.SetRendTribExclusiva(lidas.rendTribExclusiva);
    registro.SetCarneLeao(lidas.carneLeao);
    Responder(rgPerguntaBens, kSim);
    LigarEventos();
    CarregarValores();
    ColetarFicha();
    ExibirResultado();
    f.Gravar();
}

// ---------------------------------------------------------------------------------------------

TfmConjuge::TfmConjuge()
    : TFrameGenerico(QStringLiteral("Informações do Cônjuge")), d_(std::make_unique<Impl>(*this))
{
    setProperty("helpContext", ContextoAjuda);
    d_->MontarTela();
    // Leaving the ficha from the number as it was loaded, nothing typed, checks nothing: the
    // ficha is being left, not the number given.
    AoSairDoCampo(d_->MEcpfConjuge, [this] {
        // A message box taking the focus also makes the field lose it, so nothing is checked while
        // one is open; otherwise SairCPF could start again from inside its own message.
        if (d_->id && !TMsgFicha::Aberta() && (d_->MEcpfConjuge->isModified() || !FocoSaindoDaFicha()))
            d_->SairCPF();
    });
    d_->rgPerguntaBens->OnClick = [this](int indice) {
        if (d_->id && d_->eventosLigados)
            d_->ClicarBens(indice);
    };
    d_->rgPerguntaModelo->OnClick = [this](int indice) {
        if (d_->id && d_->eventosLigados)
            d_->ClicarModelo(indice);
    };
    // Ties each field to the setter of its figure. The tax field writes the withheld tax in both
    // layouts; in the complete one that is the summed tax, with the carnê-leão stored as 0.
    const std::pair<FiguraConjuge*, void (Conjuge::*)(double)> figuras[] = {
        {&d_->base, &Conjuge::SetBaseCalculo},
        {&d_->imposto, &Conjuge::SetImpostoRetidoFonte},
        {&d_->carneLeao, &Conjuge::SetCarneLeao},
        {&d_->isentos, &Conjuge::SetRendIsentos},
        {&d_->exclusiva, &Conjuge::SetRendTribExclusiva},
    };
    for (const auto& [figura, guardar] : figuras) {
        // A plain copy, since a structured binding cannot be captured by a lambda before C++20.
        const auto setter = guardar;
        figura->campo->OnSair = [this, setter](TEditValor* campo) {
            if (d_->id && !TMsgFicha::Aberta())
                d_->SairFigura(setter, campo);
        };
    }
}

TfmConjuge::~TfmConjuge()
{
    // With id empty the handlers do nothing when a field loses the focus on its way out. The
    // controls are discarded here, while d_ still exists for those handlers to look at.
    d_->id.reset();
    DescartarControles(*this);
}

void TfmConjuge::Carregar(IdDeclaracao& declaracao)
{
    reavaliarBens = QStringLiteral("x");
    SetControleFoco(d_->MEcpfConjuge);
    // Marked modified from the start: whether there is anything to store is decided in Gravar by
    // comparison.
    SetModificado(true);
    d_->id = declaracao;
    // Taken before the controls are filled, because filling can already change the record and save
    // it; a copy taken later would hide those changes from Gravar.
    d_->guardado = d_->RegistroConjuge();
    d_->Carregar();
}

void TfmConjuge::Gravar()
{
    if (!d_->id || d_->RegistroConjuge() == d_->guardado)
        return;
    FachadaExigida(*this).SalvarConjuge(*d_->id);
    // Moved forward only after the save has returned: if it throws, the record still differs and
    // the next Gravar tries again.
    d_->guardado = d_->RegistroConjuge();
}

QLineEdit* TfmConjuge::Cpf() const
{
    return d_->MEcpfConjuge;
}

TGrupoOpcoes* TfmConjuge::PerguntaBens() const
{
    return d_->rgPerguntaBens;
}

TGrupoOpcoes* TfmConjuge::PerguntaModelo() const
{
    return d_->rgPerguntaModelo;
}

TEditValor* TfmConjuge::Figura(const char* nome) const
{
    // Searches by the object name set in MontarTela, such as "ceSimpCarneLeao"; a name no field
    // has gives nullptr.
    return findChild<TEditValor*>(QString::fromLatin1(nome));
}

TBevelLabel* TfmConjuge::Resultado() const
{
    return d_->blResultado;
}

QString TfmConjuge::ReavaliarBens()
{
    return reavaliarBens;
}

// ---------------------------------------------------------------------------------------------

bool TfmConjugeDlg::Perguntar(const QString& mensagem)
{
    // Any result but "Sim" counts as a refusal.
    return TMsgErro::MostrarDialogo(mensagem, QStringLiteral("Informação"), TTipoDialogo::Confirmacao,
                                    BotaoSim | BotaoNao, 0, true) == TResultadoModal::Sim;
}
