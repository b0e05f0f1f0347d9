#include "ui/fichas/ficha_dependentes.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "model/classe_str.h"
#include "model/formatador.h"
#include "model/validador.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/observador_entrada.h"

namespace
{

const QString kCodigoInvalidoDependente = QStringLiteral("Código de dependente em branco ou inválido");
const QString kDataVaziaDependente = QStringLiteral("__/__/____");

// The relation's description also shows as the label's hint, as it may not fit.
void MostrarDescricao(TBevelLabel* bevel, const QString& texto)
{
    MostrarBevel(bevel, texto);
    bevel->setToolTip(texto);
}

QString TextoDataDependente(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFMDependentes::TFMDependentes() : TFichaLista(QStringLiteral("Dependentes"), pendente_)
{
    setProperty("helpContext", 6501);
    CriarControles();
    LigarEventos();
}

void TFMDependentes::CriarControles()
{
    QWidget* p = this;
    QLabel* lDadosDep =
        NovoRotulo(p, QStringLiteral("lDadosDep"), QStringLiteral("Dados do dependente n°"), 8, 8);
    lNroDep_ = NovoRotulo(p, QStringLiteral("lNroDep"), QString(), lDadosDep->geometry().right() + 4, 8);
    lNroDep_->resize(60, lNroDep_->height());
    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), 370, 4);
    CriarNavegador(p, {QStringLiteral("Primeiro dependente"), QStringLiteral("Dependente anterior"),
                       QStringLiteral("Próximo dependente"), QStringLiteral("Último dependente"),
                       QStringLiteral("Novo dependente"), QStringLiteral("Excluir dependente")})
        ->move(370, 20);
    navegador_->setToolTip(QStringLiteral("Navegador"));

    gbTipoDep_ = NovaLista(p, QStringLiteral("gbTipoDep"), QStringLiteral("Código"), {8, 72, 50, 21}, 2);
    gbTipoDep_->SetColWidths(0, 30);
    gbTipoDep_->SetColWidths(1, 600);
    bvlTipoDep_ = NovoBevel(p, QStringLiteral("bvlTipoDep"), {64, 70, 546, 24});
    edNome_ = NovoEdit(p, QStringLiteral("edNome"), QStringLiteral("Nome"), {8, 120, 400, 21});
    edNome_->setMaxLength(60);
    meCPF_ = NovoEdit(p, QStringLiteral("meCPF"), QStringLiteral("CPF  (se houver)"), {8, 168, 120, 21});
    Mascarar(meCPF_, QStringLiteral("!999.999.999-99;1;_"));
    meData_ =
        NovoEdit(p, QStringLiteral("meData"), QStringLiteral("Data de nascimento"), {160, 168, 100, 21});
    Mascarar(meData_, QStringLiteral("!99/99/9999;1;_"));

    separador_ = new QFrame(p);
    separador_->setObjectName(QStringLiteral("separador"));
    separador_->setFrameShape(QFrame::HLine);
    separador_->setGeometry(8, 206, 602, 4);
    lTotal_ =
        NovoRotulo(p, QStringLiteral("lTotal"), QStringLiteral("Total de dedução com dependentes:"), 8, 218);
    lbTotal_ = NovoRotulo(p, QStringLiteral("lbTotal"), QString(), 260, 218);
    lbTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTotal_->resize(120, lbTotal_->height());
    lbAviso_ = NovoRotulo(p, QStringLiteral("lbAviso"), AvisoSimplificada, 8, 218);
    lbAviso_->setWordWrap(true);
    lbAviso_->resize(602, 40);

    setTabOrder(navegador_, gbTipoDep_);
    setTabOrder(gbTipoDep_, edNome_);
    setTabOrder(edNome_, meCPF_);
    setTabOrder(meCPF_, meData_);
    setMinimumSize(620, 270);
}

void TFMDependentes::LigarEventos()
{
    gbTipoDep_->OnChange = [this](TGridBox*) { Tratar([this] { MudarCodigo(); }); };
    AoSair(gbTipoDep_, [this] { SairCodigo(); });
    gbTipoDep_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherCodigo(linha); });
    };
    QObject::connect(edNome_, &QLineEdit::textChanged, this, [this] { Tratar([this] { MudarNome(); }); });
    AoSair(edNome_, [this] { SairNome(); });
    for (QLineEdit* campo : {meCPF_, meData_})
        new TObservadorEntrada(campo, [this] { tab_ = false; });
    AoSair(meCPF_, [this] { SairCPF(); });
    QObject::connect(meData_, &QLineEdit::textEdited, this,
                     [this] { Tratar([this] { SetModificado(true); }); });
    AoSair(meData_, [this] { SairData(); });
    RegistrarRecusa(gbTipoDep_, [this] { return RecusaDoCodigo(); });
    RegistrarRecusa(meData_, [this] { return RecusaDaData(); });
}

// ---------------------------------------------------------------------------------------
// Loading

void TFMDependentes::Carregar(IdDeclaracao& declaracao)
{
    GuardarId(declaracao);
    SetModificado(false);
    tab_ = false;
    erroData_ = false;
    LiberarPendente();
    TGUITools::PreencherLista(*gbTipoDep_, *FachadaExigida().ObterTabelaDependencias(), {30, 600});
    Recuperar();
    MostrarTotais();
    SetControleFoco(gbTipoDep_);
    if (Quantidade() == 0)
        Clicar(nbInsert);
    AplicarModelo();
    ExibirAtual();
    MostrarTotais();
}

// The deduction counts in the complete model only; the simplified one says why.
void TFMDependentes::AplicarModelo()
{
    const bool completa = Id().GetCompleta();
    for (QWidget* total : std::initializer_list<QWidget*>{lTotal_, lbTotal_, separador_})
        total->setVisible(completa);
    lbAviso_->setVisible(!completa);
    setProperty("helpContext", completa ? 6501 : 6500);
}

// A caption the ficha does not know leaves the focus on the relation.
void TFMDependentes::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFichaLista::CarregarPendencia(declaracao, pendencia);
    if (Quantidade() > 0) {
        LiberarPendente();
        IrParaItem(pendencia.GetItem());
    }
    ExibirAtual();
    if (QWidget* controle = ControleDoCampo(pendencia.GetCampo()))
        SetControleFoco(controle);
}

QWidget* TFMDependentes::ControleDoCampo(const QString& campo) const
{
    if (campo == QStringLiteral("Código do Dependente"))
        return gbTipoDep_;
    if (campo == QStringLiteral("Nome do Dependente"))
        return edNome_;
    if (campo == QStringLiteral("Data de Nascimento"))
        return meData_;
    if (campo == QStringLiteral("CPF do Dependente"))
        return meCPF_;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TFMDependentes::Iterador> TFMDependentes::RecuperarItens()
{
    return FachadaExigida().RecuperarDependentes(Id(), OrdemAtual);
}

// A new dependant takes no key yet: the form shown empty is no dependant, and a look at the
// ficha must leave the list's numbering as stored.
std::unique_ptr<Dependente> TFMDependentes::CriarItem()
{
    auto dependente = std::make_unique<Dependente>();
    dependente->SetDataNascimento(DataNula);
    return dependente;
}

Dependente* TFMDependentes::IncluirItem(std::unique_ptr<Dependente> item)
{
    return FachadaExigida().IncluirDependente(Id(), std::move(item));
}

INumeracaoOrdem& TFMDependentes::Numeracao() const
{
    return dynamic_cast<INumeracaoOrdem&>(*itens_);
}

void TFMDependentes::ExcluirItem(Dependente* item)
{
    FachadaExigida().ExcluirDependente(Id(), item);
}

void TFMDependentes::SalvarItens()
{
    FachadaExigida().SalvarDependentes(Id());
}

void TFMDependentes::MostrarTotais()
{
    lbTotal_->setText(Formatador::FormatarValor(FachadaExigida().CalcularDeducaoDependentes(Id())));
}

// ---------------------------------------------------------------------------------------
// The pending dependant, storing and leaving

void TFMDependentes::LiberarPendente()
{
    if (atual_ && atual_ == foraDaLista_.get())
        atual_ = nullptr;
    EsquecerNovo(foraDaLista_.get());
    foraDaLista_.reset();
    novoPendente_ = false;
}

// After a field was accepted: nothing unless something changed.
void TFMDependentes::Armazenar()
{
    if (GetModificado())
        EfetivarDependente();
}

// A pending dependant joins the list first; then the list is written.
void TFMDependentes::EfetivarDependente()
{
    if (Pendente() && !IncluirPendente())
        return;
    SalvarItens();
    SetModificado(false);
    novoPendente_ = false;
}

// A dependant takes the list's next key as it joins the list; the key is never handed out again.
// A list left with no key (it took the last one since the dependant was started) refuses it, at
// each attempt to store it: the dependant stays out of the list, which is not written.
bool TFMDependentes::IncluirPendente()
{
    const std::optional<int> chave = NumerarNovo(Numeracao());
    if (!chave) {
        SetModificado(false);
        return false;
    }
    foraDaLista_->SetChaveBeneficiario(*chave);
    atual_ = IncluirItem(std::move(foraDaLista_));
    novoPendente_ = false;
    lNroDep_->setText(QString::number(Posicao()));
    MostrarTotais();
    return true;
}

// The dependant shown goes: a pending one is simply dropped (the last dependant shows, if any:
// on an empty list too, an untouched new dependant never reaches it), one of the list leaves it
// for its neighbour.
void TFMDependentes::DescartarDependente()
{
    if (Pendente()) {
        LiberarPendente();
        atual_ = Quantidade() > 0 ? itens_->Ultimo() : nullptr;
    } else if (Quantidade() == 0) {
        atual_ = nullptr;
        return;
    } else {
        DescartarAtual();
    }
    SetModificado(true);
}

// The new dependant emptied again goes: from the list and the file when a code the table has took
// it there at once (its key is not handed out again), and a new one waits outside the list in its
// place, untouched.
void TFMDependentes::DesistirDoEsvaziado()
{
    if (!NovoEsvaziado())
        return;
    if (Pendente()) {
        LiberarPendente();
    } else {
        DescartarAtual();
        SalvarItens();
    }
    novoPendente_ = true;
    foraDaLista_ = CriarItem();
    atual_ = foraDaLista_.get();
    ExibirAtual();
    MostrarTotais();
    SetModificado(false);
    LembrarNovo();
}

// An untouched new dependant is simply dropped: it holds nothing and took no key, so the list
// has nothing to write.
void TFMDependentes::Gravar()
{
    if (GetModificado())
        EfetivarDependente();
    else if (Pendente())
        DescartarDependente();
    SetModificado(false);
}

void TFMDependentes::Encerrar()
{
    if (Pendente())
        Gravar();
}

// Tab out of the birth date moves to the next dependant or starts a new one, unless the date
// was refused.
void TFMDependentes::TratarTab()
{
    if (!tab_ || !Carregada())
        return;
    if (erroData_) {
        erroData_ = false;
    } else {
        Clicar(AtualTemProximo() ? nbNext : nbInsert);
        gbTipoDep_->setFocus(Qt::TabFocusReason);
    }
    tab_ = false;
}

// ---------------------------------------------------------------------------------------
// Navigator

QWidget* TFMDependentes::PrimeiroCampo() const
{
    return gbTipoDep_;
}

void TFMDependentes::BtnNovo()
{
    Armazenar();
    if (meData_->hasFocus())
        gbTipoDep_->setFocus(Qt::OtherFocusReason);
    if (!Pendente()) {
        // A list with no key left is told so before anything is typed into a new dependant.
        if (!PodeNumerarNovo(Numeracao())) {
            ExibirAtual();
            return;
        }
        novoPendente_ = true;
        foraDaLista_ = CriarItem();
    }
    atual_ = foraDaLista_.get();
    ExibirAtual();
    MostrarTotais();
}

void TFMDependentes::BtnPrimeiro()
{
    Armazenar();
    if (Quantidade() == 0)
        return;
    LiberarPendente();
    atual_ = itens_->Primeiro();
    ExibirAtual();
}

void TFMDependentes::BtnAnterior()
{
    Armazenar();
    if (Quantidade() == 0)
        return;
    if (Pendente()) {
        LiberarPendente();
        atual_ = itens_->Ultimo();
    } else if (atual_ && itens_->TemAnterior(atual_)) {
        atual_ = itens_->Anterior(atual_);
    }
    ExibirAtual();
}

void TFMDependentes::BtnProximo()
{
    Armazenar();
    if (atual_ && itens_->TemProximo(atual_))
        atual_ = itens_->Proximo(atual_);
    ExibirAtual();
}

void TFMDependentes::BtnUltimo()
{
    Armazenar();
    if (Pendente() || Quantidade() == 0)
        return;
    atual_ = itens_->Ultimo();
    ExibirAtual();
}

// The dependant shown goes, whatever its fields show; a new one not yet in the list too.
void TFMDependentes::BtnExcluir()
{
    if ((Quantidade() == 0 && !Pendente()) || !TMsgFicha::Confirmar(PerguntaExclusao()))
        return;
    DescartarDependente();
    MostrarTotais();
    if (!atual_)
        Clicar(nbInsert);
    ExibirAtual();
}

// ---------------------------------------------------------------------------------------
// Display

// A new dependant joins the list at its end when its first field is stored: until then it
// already shows the number it is going to take.
int TFMDependentes::NumeroExibido() const
{
    return Pendente() && atual_ == foraDaLista_.get() ? Quantidade() + 1 : Posicao();
}

// No dependant shown (the list is empty and takes no new one): the fields are blank and take
// nothing, as there is no dependant to keep what would be typed.
void TFMDependentes::ExibirAtual()
{
    for (QWidget* campo : std::initializer_list<QWidget*>{gbTipoDep_, edNome_, meCPF_, meData_})
        campo->setEnabled(atual_ != nullptr);
    if (!atual_) {
        ExibirNenhum();
        return;
    }
    const TPreenchimento preenchendo(*this);
    const QString codigo = atual_->GetCodigo();
    const int linha = gbTipoDep_->IndexOf(0, codigo);
    SelecionarLinha(gbTipoDep_, linha);
    gbTipoDep_->setText(codigo);
    MostrarDescricao(bvlTipoDep_, linha >= 0 ? gbTipoDep_->GetCells(linha, 1) : QString());
    lNroDep_->setText(NumeroExibido() > 0 ? QString::number(NumeroExibido()) : QString());
    edNome_->setText(atual_->GetNome());
    if (Validador::EhDataPreenchida(atual_->GetDataNascimento())) {
        meData_->setText(TClasseStr::NormalizarData(TextoDataDependente(atual_->GetDataNascimento())));
    } else {
        meData_->clear();
        atual_->SetDataNascimento(DataNula);
    }
    meCPF_->setText(atual_->GetCPF());
    for (QLineEdit* campo : {static_cast<QLineEdit*>(gbTipoDep_), edNome_, meCPF_, meData_})
        campo->setModified(false);
}

void TFMDependentes::ExibirNenhum()
{
    const TPreenchimento preenchendo(*this);
    SelecionarLinha(gbTipoDep_, -1);
    MostrarDescricao(bvlTipoDep_, QString());
    lNroDep_->clear();
    for (QLineEdit* campo : {static_cast<QLineEdit*>(gbTipoDep_), edNome_, meCPF_, meData_}) {
        campo->clear();
        campo->setModified(false);
    }
}

// ---------------------------------------------------------------------------------------
// Field handlers

// A code is stored as its second digit is typed, when the table has it: one it lacks is told
// and stays only on screen, for the user to correct, as the ficha's rule holds it.
void TFMDependentes::MudarCodigo()
{
    const QString codigo = gbTipoDep_->text();
    if (codigo.size() != 2 || !atual_)
        return;
    try {
        Dependente::ValidarCodigo(codigo);
    } catch (const std::exception&) {
        MostrarDescricao(bvlTipoDep_, kCodigoInvalidoDependente);
        TMsgFicha::Erro(kCodigoInvalidoDependente);
        return;
    }
    const int linha = gbTipoDep_->IndexOf(0, codigo);
    SelecionarLinha(gbTipoDep_, linha);
    MostrarDescricao(bvlTipoDep_, gbTipoDep_->GetCells(linha, 1));
    SetModificado(true);
    atual_->SetCodigo(codigo);
    Armazenar();
}

void TFMDependentes::SairCodigo()
{
    const QString codigo = gbTipoDep_->text();
    if (!atual_ || codigo == atual_->GetCodigo())
        return;
    if (const TRecusa recusa = RecusaDoCodigo(); recusa.Recusado()) {
        MostrarDescricao(bvlTipoDep_, kCodigoInvalidoDependente);
        TMsgFicha::Erro(recusa.palavras);
        RecusarCampo(gbTipoDep_);
        return;
    }
    SetModificado(true);
    const int linha = gbTipoDep_->IndexOf(0, codigo);
    SelecionarLinha(gbTipoDep_, linha);
    MostrarDescricao(bvlTipoDep_, gbTipoDep_->GetCells(linha, 1));
    atual_->SetCodigo(codigo);
    Armazenar();
}

// A code the table lacks (a blank one too) that the dependant does not hold. A new dependant
// whose code was emptied holds none: it is given up as an untouched one is.
TRecusa TFMDependentes::RecusaDoCodigo() const
{
    const QString codigo = gbTipoDep_->text();
    if (!atual_ || codigo == atual_->GetCodigo())
        return {};
    return RecusaDe<EErroVesk>([&] { Dependente::ValidarCodigo(codigo); });
}

void TFMDependentes::EscolherCodigo(int linha)
{
    MostrarDescricao(bvlTipoDep_, gbTipoDep_->GetCells(linha, 1));
    if (!atual_)
        return;
    atual_->SetCodigo(gbTipoDep_->GetCells(linha, 0));
    SetModificado(true);
    Armazenar();
}

void TFMDependentes::MudarNome()
{
    if (!atual_ || edNome_->text() == atual_->GetNome())
        return;
    atual_->SetNome(edNome_->text());
    SetModificado(true);
}

// An untouched new dependant is not checked (it may still be left behind).
void TFMDependentes::SairNome()
{
    if (!atual_ || (!GetModificado() && Pendente()))
        return;
    try {
        Dependente::ValidarNome(edNome_->text());
        Armazenar();
        MostrarTotais();
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

// A new CPF first removes what was imported under the old one (capital gains and currency
// variation are kept by the first 8 digits of their owner's CPF), then is checked.
void TFMDependentes::SairCPF()
{
    if (!atual_)
        return;
    {
        const TPreenchimento preenchendo(*this);
        const bool digitado = meCPF_->isModified();
        meCPF_->setText(TClasseStr::CompactarEspacos(meCPF_->text()));
        meCPF_->setModified(digitado);
    }
    const QString cpf = SemPontuacao(meCPF_);
    if (cpf != atual_->GetCPF()) {
        const QString raizAntiga = atual_->GetCPF().left(8);
        // Without an old CPF there is nothing of it to remove (and no list to write).
        if (!raizAntiga.isEmpty()) {
            IFachadaVesk& fachada = FachadaExigida();
            fachada.ExcluirBensGanhosCapitalDoCPF(Id(), raizAntiga);
            fachada.SalvarBensGanhosCapital(Id());
            fachada.ExcluirVariacaoCambialDoCPF(Id(), raizAntiga);
            fachada.SalvarVariacaoCambial(Id());
        }
        atual_->SetCPF(cpf);
        SetModificado(true);
        try {
            if (!cpf.isEmpty()) {
                Dependente::ValidarCPF(cpf);
                erroData_ = false;
            }
        } catch (const EErroVesk& e) {
            // Kept as typed: the pendency list reminds the user of it.
            TMsgFicha::Erro(e.Mensagem());
        }
    }
    tab_ = SaiuPorTab();
}

// A blank date is reported each time the date is left: the stored null date is no date. A date
// that does not exist is neither stored nor made to erase the one stored; one the check refuses
// is stored, and told.
void TFMDependentes::SairData()
{
    if (!atual_ || (!GetModificado() && Pendente()))
        return;
    tab_ = SaiuPorTab();
    erroData_ = false;
    const bool vazia = meData_->displayText() == kDataVaziaDependente;
    try {
        if (vazia) {
            if (atual_->GetDataNascimento() != DataNula) {
                atual_->SetDataNascimento(DataNula);
                SetModificado(true);
                Armazenar();
            }
        } else {
            // A date that does not exist is refused here, before anything is stored.
            const QString texto = TClasseStr::NormalizarData(meData_->displayText());
            {
                const TPreenchimento preenchendo(*this);
                meData_->setText(texto);
            }
            const QDate data = TClasseStr::ConverterTextoEmData(texto);
            if (data.isValid() && data != atual_->GetDataNascimento()) {
                atual_->SetDataNascimento(data);
                SetModificado(true);
                Armazenar();
            }
        }
        Dependente::ValidarDataNascimento(TextoDataDependente(atual_->GetDataNascimento()));
    } catch (const EVeskBase& e) {
        erroData_ = true;
        RecusarValor(meData_, RecusaDaData().Recusado(), e.Mensagem());
        tab_ = false;
    }
}

// A date that does not exist, which the dependant cannot hold.
TRecusa TFMDependentes::RecusaDaData() const
{
    const QString texto = meData_->displayText();
    if (!atual_ || texto == kDataVaziaDependente || TClasseStr::ConverterTextoEmData(texto).isValid())
        return {};
    return RecusaDe([&] { Dependente::ValidarDataNascimento(TClasseStr::NormalizarData(texto)); });
}
