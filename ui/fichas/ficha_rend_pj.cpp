/*
 * Edits the sources that paid income to the holder or to the dependants, one source on screen at a
 * time, with the totals of the whole list beside it. The base TFichaLista works the list through
 * the hooks defined here, which pass every read, insertion, removal and save to the facade, with
 * dependentes_ choosing the list. What the user types goes from the field into atual_ and is
 * marked with SetModificado, and the totals are then asked of the facade again. Code that fills
 * fields holds a TPreenchimento, because textChanged fires for setText as well as for typing. The
 * dependants' class adds the beneficiary's CPF to the same flow.
 */
#include "ui/fichas/ficha_rend_pj.h"

#include <QLabel>
#include <QLineEdit>

#include "model/classe_str.h"
#include "model/formatador.h"
#include "model/ini.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/campo_cnpj_cpf.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/observador_entrada.h"

namespace
{

const QString kTituloTitular = QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelo Titular");
// The right-hand column: the payer's number, the navigator and the main source.
constexpr int kDireita = 414;

const QString kTituloDependentes =
    QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelos Dependentes");

} // namespace

// The holder's ficha. The dependants' class goes through the same second constructor with its own
// title and true.
TFMRendPJ::TFMRendPJ() : TFMRendPJ(kTituloTitular, false) {}

TFMRendPJ::TFMRendPJ(const QString& titulo, bool dependentes)
    : TFichaLista(titulo, pendente_), dependentes_(dependentes)
{
    confirmado_ = false;
    // The controls must exist before LigarEventos connects them.
    CriarControles();
    LigarEventos();
    // During construction this runs the version of this class, even for the dependants' ficha,
    // whose own constructor therefore calls it again.
    DefinirAjudaCompleta();
}

void TFMRendPJ::CriarControles()
{
    QWidget* p = this;
    // Every position is counted from TopoFonte, and the dependants' ficha places its CPF field
    // just above it. The entry rows follow every 48: y + 36, 84, 132, 180 and 228.
    const int y = TopoFonte;
    lTituloFonte_ = NovoRotulo(p, QStringLiteral("lTituloFonte"), QString(), 8, y);
    lTituloFonte_->resize(300, lTituloFonte_->height());
    leNomeFonte_ = NovoEdit(p, QStringLiteral("leNomeFonte"), QStringLiteral("Nome da fonte pagadora"),
                            {8, y + 36, 400, 21});
    leNomeFonte_->setMaxLength(60);
    leNIFonte_ = NovoEdit(p, QStringLiteral("leNIFonte"), QStringLiteral("CNPJ/CPF da fonte pagadora"),
                          {kDireita, y + 36, 150, 21});
    SoDigitosCnpjCpf(leNIFonte_);
    eRendimentos_ =
        NovoValor(p, QStringLiteral("eRendimentos"),
                  QStringLiteral("Rendimentos recebidos de pessoa jurídica"), {8, y + 84, 140, 21});
    ePrevidenciaOficial_ =
        NovoValor(p, QStringLiteral("ePrevidenciaOficial"),
                  QStringLiteral("Contribuição previdenciária oficial"), {8, y + 132, 140, 21});
    eImpostoFonte_ = NovoValor(p, QStringLiteral("eImpostoFonte"), QStringLiteral("Imposto retido na fonte"),
                               {8, y + 180, 140, 21});
    eDecimoTerceiro_ =
        NovoValor(p, QStringLiteral("eDecimoTerceiro"), QStringLiteral("13º salário"), {8, y + 228, 140, 21});

    // The totals stand clear of the income's long caption; the navigator and the main source
    // keep inside the width of the ficha panel of an 800 x 600 window.
    constexpr int totais = 280;
    // Each total sits beside the field it sums, 2 higher and 3 taller: the income field covers y +
    // 84 to 105 and its total y + 82 to 106, so both are centred on one line.
    NovoRotulo(p, QStringLiteral("lTotais"), QStringLiteral("Totais"), totais, y + 68);
    bvlTotalRendimentos_ =
        NovoBevel(p, QStringLiteral("bvlTotalRendimentos"), {totais, y + 82, 124, 24}, true);
    bvlTotalPrevidenciaOficial_ =
        NovoBevel(p, QStringLiteral("bvlTotalPrevidenciaOficial"), {totais, y + 130, 124, 24}, true);
    bvlTotalFonte_ = NovoBevel(p, QStringLiteral("bvlTotalFonte"), {totais, y + 178, 124, 24}, true);
    bvlTotalDecimoTerceiro_ =
        NovoBevel(p, QStringLiteral("bvlTotalDecimoTerceiro"), {totais, y + 226, 124, 24}, true);

    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), kDireita, y + 68);
    // The six hints follow the order of the buttons: first, previous, next, last, new, delete.
    CriarNavegador(p, {QStringLiteral("Primeira fonte pagadora"), QStringLiteral("Fonte pagadora anterior"),
                       QStringLiteral("Próxima fonte pagadora"), QStringLiteral("Última fonte pagadora"),
                       QStringLiteral("Nova fonte pagadora"), QStringLiteral("Excluir fonte pagadora")})
        ->setGeometry(kDireita, y + 84, 192, TVeskNavigator::AlturaInicial);
    QLabel* principal = NovoRotulo(p, QStringLiteral("lPrincipalFonte"),
                                   QStringLiteral("CNPJ/CPF da principal fonte pagadora"), kDireita, y + 118);
    principal->setWordWrap(true);
    // The caption has 30 of height for two wrapped lines and is aligned to the bottom, so it stays
    // close to the box at y + 150 even if it fits on one line.
    principal->setGeometry(kDireita, y + 118, 196, 30);
    principal->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    bvlPrincipalFonte_ = NovoBevel(p, QStringLiteral("bvlPrincipalFonte"), {kDireita, y + 150, 196, 24});

    // The order ends at the 13th salary, and the Tab handling in LigarEventos depends on that:
    // leaving the last field is what asks for the next source.
    setTabOrder(leNomeFonte_, leNIFonte_);
    setTabOrder(leNIFonte_, eRendimentos_);
    setTabOrder(eRendimentos_, ePrevidenciaOficial_);
    setTabOrder(ePrevidenciaOficial_, eImpostoFonte_);
    setTabOrder(eImpostoFonte_, eDecimoTerceiro_);
    // The widest controls end at 414 + 196 = 610 and the lowest at y + 250, so this minimum shows
    // them all.
    setMinimumSize(620, y + 270);
}

void TFMRendPJ::LigarEventos()
{
    QObject::connect(leNomeFonte_, &QLineEdit::textChanged, this,
                     [this] { Tratar([this] { MudarNome(); }); });
    // The text handlers set the modified mark while the user types; leaving the field is the
    // moment the change is put into effect.
    AoSair(leNomeFonte_, [this] { EfetivarSeModificado(); });
    for (TEditValor* campo : {eRendimentos_, ePrevidenciaOficial_, eImpostoFonte_})
        AoSair(campo, [this] { EfetivarSeModificado(); });
    // Tab out of the last field moves on to the next source: the 13th salary, or the withheld
    // tax where the simplified model hides the 13th salary.
    AoSairPorTab(eImpostoFonte_, [this] {
        if (!Id().GetCompleta())
            tab_ = true;
    });
    // The flag just records that Tab was used. TratarTab makes the move later, and loading a
    // declaration or entering the payer's number drops a flag still set.
    AoSairPorTab(eDecimoTerceiro_, [this] { tab_ = true; });
    // On entry the number loses its punctuation for typing, and on leaving SairNI formats it
    // again. The two work as a pair.
    new TObservadorEntrada(leNIFonte_, [this] { Tratar([this] { EntrarNI(); }); });
    QObject::connect(leNIFonte_, &QLineEdit::textChanged, this, [this] { Tratar([this] { MudarNI(); }); });
    AoSair(leNIFonte_, [this] { SairNI(); });
    // One handler serves the four amounts. The pointer is captured by value, since the loop
    // variable is gone by the time the signal fires.
    for (TEditValor* campo : {eRendimentos_, ePrevidenciaOficial_, eImpostoFonte_, eDecimoTerceiro_})
        QObject::connect(campo, &QLineEdit::textChanged, this,
                         [this, campo] { Tratar([this, campo] { MudarValor(campo); }); });
}

// ---------------------------------------------------------------------------------------
// Loading

void TFMRendPJ::Carregar(IdDeclaracao& declaracao)
{
    // A Tab recorded before this load must not move the user off the source about to be shown.
    tab_ = false;
    // The notice is told once. While messages are switched off the flag stays set, so a later load
    // can still show it.
    if (TIni::Create()->GetMostraTelasMensagens() && avisoPendente_) {
        TMsgFicha::Informacao(AvisoComprovantes);
        avisoPendente_ = false;
    }
    // The id comes first: Recuperar reaches RecuperarItens, which asks the facade for the list of
    // Id().
    GuardarId(declaracao);
    Recuperar();
    SetControleFoco(leNomeFonte_);
    // An empty list gets a first source through the same path as the user's own click on the
    // insert button, so that the fields have an item to write to.
    if (Quantidade() == 0)
        Clicar(nbInsert);
    AplicarModelo();
    MostrarFonte();
    MostrarTotais();
}

// The official contribution and the 13th salary belong to the complete model only.
void TFMRendPJ::AplicarModelo()
{
    const bool completa = Id().GetCompleta();
    for (QWidget* controle : std::initializer_list<QWidget*>{
             ePrevidenciaOficial_, eDecimoTerceiro_, bvlTotalPrevidenciaOficial_, bvlTotalDecimoTerceiro_}) {
        // Fields and totals are disabled as well as hidden. The amounts held in the source are not
        // changed here.
        controle->setEnabled(completa);
        controle->setVisible(completa);
    }
    // The captions are found by object name, the field's name followed by Label. Renaming either
    // field needs the same change here.
    for (const char* rotulo : {"ePrevidenciaOficialLabel", "eDecimoTerceiroLabel"})
        findChild<QLabel*>(QLatin1String(rotulo))->setVisible(completa);
    if (completa)
        DefinirAjudaCompleta();
    else
        DefinirAjudaSimplificada();
}

void TFMRendPJ::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    // The order matters: the list is loaded, the item of the pendency becomes current, its data is
    // shown, and then the field can take the focus.
    TFichaLista::CarregarPendencia(declaracao, pendencia);
    IrParaItem(pendencia.GetItem());
    MostrarFonte();
    SelecionarCampoPendente(pendencia.GetCampo());
}

void TFMRendPJ::SelecionarCampoPendente(const QString& campo)
{
    // The lookup goes to the dependants' version when that ficha is open, so its extra field is
    // found too.
    QWidget* controle = ControleDoCampo(campo);
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

// Turns a pendency's field name into the control to focus. The match is exact, accents included:
// "Previdencia Oficial" has none while "Décimo Terceiro" does. A name outside the list gives null,
// which the dependants' version passes on after trying its own field.
QWidget* TFMRendPJ::ControleDoCampo(const QString& campo) const
{
    if (campo == QStringLiteral("Nome da Fonte Pagadora"))
        return leNomeFonte_;
    // The main source's box only displays a number, so this pendency leads to the field where a
    // number can be typed.
    if (campo == QStringLiteral("CNPJ/CPF da Principal Fonte Pagadora"))
        return leNIFonte_;
    if (campo == QStringLiteral("Rendimento Tributável recebido"))
        return eRendimentos_;
    if (campo == QStringLiteral("Previdencia Oficial"))
        return ePrevidenciaOficial_;
    if (campo == QStringLiteral("Imposto Retido na Fonte"))
        return eImpostoFonte_;
    if (campo == QStringLiteral("Décimo Terceiro"))
        return eDecimoTerceiro_;
    return nullptr;
}

void TFMRendPJ::DefinirAjudaCompleta()
{
    setProperty("helpContext", 3902);
}

void TFMRendPJ::DefinirAjudaSimplificada()
{
    setProperty("helpContext", 10502);
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TFMRendPJ::Iterador> TFMRendPJ::RecuperarItens()
{
    // dependentes_ is set at construction and goes with each list call, which keeps the holder's
    // sources and the dependants' apart.
    return FachadaExigida().RecuperarRendPJ(Id(), dependentes_);
}

// The declarant's CPF lets the model refuse the taxpayer as his own payer.
std::unique_ptr<RendPJ> TFMRendPJ::CriarItem()
{
    auto fonte = std::make_unique<RendPJ>(Id().GetCPF());
    fonte->SetEhDependente(dependentes_);
    return fonte;
}

RendPJ* TFMRendPJ::IncluirItem(std::unique_ptr<RendPJ> item)
{
    // The pointer is taken before the move, as `item` gives up the source to the facade. What is
    // returned does not own it, and is good for as long as the list keeps that source.
    RendPJ* incluido = item.get();
    FachadaExigida().IncluirRendPJ(Id(), std::move(item), dependentes_);
    return incluido;
}

void TFMRendPJ::ExcluirItem(RendPJ* item)
{
    FachadaExigida().ExcluirRendPJ(Id(), item, dependentes_);
}

void TFMRendPJ::SalvarItens()
{
    FachadaExigida().SalvarRendPJ(Id(), dependentes_);
}

// A source with tax withheld and no income is asked about once; "Não" keeps the user on it.
bool TFMRendPJ::PodeNavegar()
{
    // Tax of 150,00 with income 0 brings the question; tax 0, or any income other than 0, passes
    // without it, as does having no current source. The confirmation belongs to the ficha and not
    // to the source, so one "Sim" also covers the sources visited afterwards.
    if (confirmado_ || !atual_ || atual_->GetImpostoRetidoFonte() <= 0 || atual_->GetRedimentoPJ() != 0)
        return true;
    if (TMsgFicha::Confirmar(PerguntaImpostoSemRendimento)) {
        confirmado_ = true;
        return true;
    }
    // The user is sent to the missing income, and the false result tells the caller to stay on
    // this source.
    Refocar(eRendimentos_);
    return false;
}

void TFMRendPJ::Encerrar()
{
    TFichaLista::Encerrar();
    // The result is not used here, so a "Não" does not hold back the closing.
    PodeNavegar();
}

QWidget* TFMRendPJ::PrimeiroCampo() const
{
    return leNomeFonte_;
}

void TFMRendPJ::TratarTab()
{
    if (!tab_ || !Carregada())
        return;
    // Cleared before the click, which changes the current source and may move the focus; a flag
    // still set could cause a second move.
    tab_ = false;
    // From source 2 of 3, Tab goes to source 3; from source 3 it opens a new one, so a whole list
    // can be typed without the mouse.
    Clicar(AtualTemProximo() ? nbNext : nbInsert);
}

// ---------------------------------------------------------------------------------------
// Display

void TFMRendPJ::MostrarFonte()
{
    if (!atual_)
        return;
    // Held until the method returns, so that it covers every field written below.
    const TPreenchimento preenchendo(*this);
    lTituloFonte_->setText(
        TMsgErro::FmtMsgErr(QStringLiteral("Dados da fonte pagadora de nº %d^"), {Posicao()}));
    leNIFonte_->setText(atual_->GetCGCCPFFormatado());
    leNomeFonte_->setText(atual_->GetNomeFontePagadora());
    eRendimentos_->SetValor(atual_->GetRedimentoPJ());
    ePrevidenciaOficial_->SetValor(atual_->GetPrevidenciaOficial());
    eImpostoFonte_->SetValor(atual_->GetImpostoRetidoFonte());
    eDecimoTerceiro_->SetValor(atual_->GetDecimoTerceiro());
}

// The sums come from the facade rather than from the fields, so a changed amount must be in atual_
// before this is called. With no source the main payer's box is left blank, and the facade is not
// asked for it.
void TFMRendPJ::MostrarTotais()
{
    IFachadaVesk& fachada = FachadaExigida();
    const IdDeclaracao& id = Id();
    MostrarBevel(bvlPrincipalFonte_,
                 Quantidade() > 0
                     ? Formatador::FormatarCPFCNPJ(fachada.ObterMaiorFontePagadoraRendPJ(id, dependentes_))
                     : QString());
    MostrarBevel(bvlTotalRendimentos_,
                 Formatador::FormatarValor(fachada.ObterTotalRendimentosRendPJ(id, dependentes_)));
    MostrarBevel(bvlTotalPrevidenciaOficial_,
                 Formatador::FormatarValor(fachada.ObterTotalPrevidenciaOficialRendPJ(id, dependentes_)));
    MostrarBevel(bvlTotalFonte_,
                 Formatador::FormatarValor(fachada.ObterTotalImpostoRetidoFonteRendPJ(id, dependentes_)));
    MostrarBevel(bvlTotalDecimoTerceiro_,
                 Formatador::FormatarValor(fachada.ObterTotalDecimoTerceiroRendPJ(id, dependentes_)));
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TFMRendPJ::MudarNome()
{
    // Text equal to the stored name is no change, so it does not mark the source as modified.
    if (!atual_ || leNomeFonte_->text() == atual_->GetNomeFontePagadora())
        return;
    atual_->SetNomeFontePagadora(leNomeFonte_->text());
    SetModificado(true);
}

// Shows the bare number for typing: 111.222.333-44 becomes 11122233344.
void TFMRendPJ::EntrarNI()
{
    tab_ = false;
    const TPreenchimento preenchendo(*this);
    // setText resets the field's modified mark. It is saved before and put back after, so that
    // removing the punctuation does not hide that the user had typed.
    const bool digitado = leNIFonte_->isModified();
    leNIFonte_->setText(TClasseStr::RetirarPontuacao(leNIFonte_->text()));
    leNIFonte_->setModified(digitado);
}

void TFMRendPJ::MudarNI()
{
    // This just marks the change. The number is stored by SairNI when the field is left, since a
    // half-typed one would not be valid yet. Both sides are compared without punctuation.
    if (atual_ && TClasseStr::RetirarPontuacao(leNIFonte_->text()) != atual_->GetCGCCPF())
        SetModificado(true);
}

void TFMRendPJ::SairNI()
{
    if (!atual_)
        return;
    const QString numero = TClasseStr::RetirarPontuacao(leNIFonte_->text());
    if (numero != atual_->GetCGCCPF()) {
        // Stored before it is validated, so a refused number still stays in the source; the
        // exception leads to a message and not to an undo.
        atual_->SetCGCCPF(numero);
        try {
            RendPJ::ValidarCGCCPF(numero);
            // The test against the declarant's own CPF is made for the holder's sources and
            // skipped for the dependants'.
            if (!dependentes_)
                atual_->ValidarCPFDeclarante(numero);
        } catch (const EErroVesk& e) {
            // Kept as typed: the pendency list reminds the user of it.
            TMsgFicha::Erro(e.Mensagem());
        }
    }
    // A new number can change which payer is shown as the main one.
    MostrarTotais();
    const TPreenchimento preenchendo(*this);
    // Runs even when the number did not change, because EntrarNI took the punctuation out on
    // entry.
    leNIFonte_->setText(atual_->GetCGCCPFFormatado());
}

void TFMRendPJ::MudarValor(TEditValor* campo)
{
    if (!atual_)
        return;
    RendPJ& fonte = *atual_;
    const double valor = campo->Valor();
    // Starts as the income and is replaced when the field is one of the other three, so each
    // amount is compared with its own stored value.
    double antes = fonte.GetRedimentoPJ();
    if (campo == ePrevidenciaOficial_)
        antes = fonte.GetPrevidenciaOficial();
    else if (campo == eImpostoFonte_)
        antes = fonte.GetImpostoRetidoFonte();
    else if (campo == eDecimoTerceiro_)
        antes = fonte.GetDecimoTerceiro();
    // Showing a source puts the stored amount in the field, which gives equality here and no
    // modified mark.
    if (valor == antes)
        return;
    // The last branch stands for the 13th salary, the fourth of the fields LigarEventos connects.
    // Another amount field would need its own branch here and in the comparison above.
    if (campo == eRendimentos_)
        fonte.SetRedimentoPJ(valor);
    else if (campo == ePrevidenciaOficial_)
        fonte.SetPrevidenciaOficial(valor);
    else if (campo == eImpostoFonte_)
        fonte.SetImpostoRetidoFonte(valor);
    else
        fonte.SetDecimoTerceiro(valor);
    SetModificado(true);
    // Follows the storing, so the totals move with each change the user types.
    MostrarTotais();
}

// ---------------------------------------------------------------------------------------
// The dependants' ficha

TFMRendPjDependentes::TFMRendPjDependentes() : TFMRendPJ(kTituloDependentes, true)
{
    // The base constructor has already built and connected the common controls. This field goes
    // into the space above them, from TopoFonte - 32 to TopoFonte - 11, and comes first in the Tab
    // order.
    leCpfDependente_ = NovoEdit(this, QStringLiteral("leCpfDependente"), QStringLiteral("CPF do dependente"),
                                {8, TopoFonte - 32, 120, 21});
    Mascarar(leCpfDependente_, QStringLiteral("!999.999.999-99;1;_"));
    setTabOrder(leCpfDependente_, leNomeFonte_);
    QObject::connect(leCpfDependente_, &QLineEdit::textChanged, this,
                     [this] { Tratar([this] { MudarCpf(); }); });
    AoSair(leCpfDependente_, [this] { SairCpf(); });
    // Replaces the help number that the base constructor set from its own version of this method.
    DefinirAjudaCompleta();
}

void TFMRendPjDependentes::Carregar(IdDeclaracao& declaracao)
{
    TFMRendPJ::Carregar(declaracao);
    // The base load leaves the focus on the payer's name; this ficha starts one field earlier.
    SetControleFoco(leCpfDependente_);
}

void TFMRendPjDependentes::Gravar()
{
    // The current source is marked as a dependant's before the base saves it.
    if (atual_)
        atual_->SetEhDependente(true);
    TFMRendPJ::Gravar();
}

QWidget* TFMRendPjDependentes::PrimeiroCampo() const
{
    return leCpfDependente_;
}

QWidget* TFMRendPjDependentes::ControleDoCampo(const QString& campo) const
{
    if (campo == QStringLiteral("CPF do dependente"))
        return leCpfDependente_;
    return TFMRendPJ::ControleDoCampo(campo);
}

void TFMRendPjDependentes::MostrarFonte()
{
    TFMRendPJ::MostrarFonte();
    if (!atual_)
        return;
    // The base version's TPreenchimento ended when it returned, so this field needs its own.
    const TPreenchimento preenchendo(*this);
    const QString cpf = atual_->GetCpfBeneficiario();
    // A source with no CPF yet gets an empty field instead of going through the formatter.
    if (cpf.trimmed().isEmpty())
        leCpfDependente_->clear();
    else
        leCpfDependente_->setText(Formatador::FormatarCPF(cpf));
    leCpfDependente_->setModified(false);
}

void TFMRendPjDependentes::DefinirAjudaCompleta()
{
    setProperty("helpContext", 3901);
}

void TFMRendPjDependentes::DefinirAjudaSimplificada()
{
    setProperty("helpContext", 10504);
}

void TFMRendPjDependentes::MudarCpf()
{
    // As with the payer's number, typing just marks the change and SairCpf stores the CPF. The
    // mask's punctuation is removed, since the source is compared without it.
    if (atual_ && SemPontuacao(leCpfDependente_) != atual_->GetCpfBeneficiario())
        SetModificado(true);
}

void TFMRendPjDependentes::SairCpf()
{
    if (!atual_)
        return;
    const QString cpf = SemPontuacao(leCpfDependente_);
    if (cpf == atual_->GetCpfBeneficiario())
        return;
    // The CPF is stored first and validated after, so one that fails stays in the source. The user
    // gets a warning or an error message, depending on which exception the validation throws.
    atual_->SetCpfBeneficiario(cpf);
    try {
        RendPJ::ValidarCpfBeneficiario(cpf);
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}
