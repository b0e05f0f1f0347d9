/*
 * Lets the user enter the rural properties of a declaration one at a time, for Brazil or for
 * abroad, on a single form that moves through the list kept behind the facade. Carregar and
 * CarregarPendencia fill the tables, fetch the list and show the current property, `atual_`, which
 * ExibirAtual copies into the fields. Typing goes back into that record at once through the change
 * handlers, while leaving a field validates it and, if accepted, calls Gravar. The controls must
 * exist before the events are wired, and ExibirAtual does nothing while there is no current
 * property.
 */
#include "ui/fichas/ficha_identificacao_ar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

#include "model/excecoes.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/aviso_abertura.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"

namespace
{

const QString kCodigoInvalidoIdentificacaoAR = QStringLiteral("Código da Atividade Rural inválido.");
const QString kCondicaoInvalida = QStringLiteral("Condição da Exploração inválida.");
// The codes that require a name, searched as a substring by SairNome. The asterisks keep
// neighbouring codes from joining into false matches: without them "10" and "11" would also
// contain "01".
const QString kCodigosObrigatorios = QStringLiteral("10*11*12");
const QString kNomeObrigatorio =
    QStringLiteral("Para códigos 10,11 ou 12, é obrigatória a informação do nome do imóvel.");
const QString kLocalizacaoObrigatoria =
    QStringLiteral("Para códigos 10,11 ou 12, é obrigatória a informação de localização do imóvel.");
const QString kAreaObrigatoria =
    QStringLiteral("Para códigos 10,11 ou 12, é obrigatória a informação da área do imóvel.");

// The registration number sits at the left of the area's line; abroad, where it has no place,
// the area takes its position.
constexpr int kLinhaArea = 232;
constexpr int kRotuloNumeroX = 8;
constexpr int kNumeroX = 136;
constexpr int kRotuloAreaX = 235;
constexpr int kAreaX = 305;

// A "-" or "," typed where the field refuses it: it never reaches the field.
class TFiltroTeclas : public QObject
{
  public:
    // The field is the filter's parent, so Qt deletes the filter together with it; that is why the
    // caller creates one with new and keeps no pointer.
    TFiltroTeclas(QWidget* campo, QString recusadas) : QObject(campo), recusadas_(std::move(recusadas))
    {
        campo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(evento)->text();
            // Keys such as Shift or the arrows give an empty text and pass on. Returning true
            // tells Qt the event is finished, so the field never sees the key.
            if (texto.size() == 1 && recusadas_.contains(texto))
                return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    QString recusadas_;
};

} // namespace

TfmIdentificacaoAR::TfmIdentificacaoAR() : TFichaListaAR(kTituloRural, pendente_, encerrando_)
{
    setProperty("helpContext", ContextoAjuda);
    // The controls come first: LigarEventos connects to the fields and to the search controls
    // created here, and would find null pointers otherwise.
    CriarControles();
    LigarEventos();
}

// ---------------------------------------------------------------------------------------
// The form

void TfmIdentificacaoAR::CriarControles()
{
    QWidget* p = this;
    lDados_ = NovoRotulo(p, QStringLiteral("lDadosImovel"), QStringLiteral("Dados do imóvel de n° "), 8, 8);
    // QRect::right() is the last pixel inside the rectangle, so one more places the number
    // directly after the caption, whatever width the font gives it.
    lNroImovel_ = NovoRotulo(p, QStringLiteral("lNroImovel"), QString(), lDados_->geometry().right() + 1, 8);
    // The label is created without text, so it is given a fixed width to have room for the number
    // written later.
    lNroImovel_->resize(60, lNroImovel_->height());
    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), 370, 4);
    CriarNavegador(p, {QStringLiteral("Primeiro imóvel"), QStringLiteral("Imóvel anterior"),
                       QStringLiteral("Próximo imóvel"), QStringLiteral("Último imóvel"),
                       QStringLiteral("Novo imóvel"), QStringLiteral("Excluir imóvel")})
        ->move(370, 20);

    gbCodImovel_ = NovaLista(p, QStringLiteral("gbCodImovel"), QStringLiteral("Código"), {8, 72, 50, 21}, 2);
    bvlCodImovel_ = NovoBevel(p, QStringLiteral("bvlCodImovel"), {64, 70, 546, 24});
    eNomeImovel_ =
        NovoEdit(p, QStringLiteral("eNomeImovel"), QStringLiteral("Nome do imóvel"), {8, 120, 602, 21});
    eNomeImovel_->setMaxLength(60);
    eLocalizacao_ = NovoEdit(p, QStringLiteral("eLocalizacao"), QStringLiteral("Localização do imóvel"),
                             {8, 168, 602, 21});
    eLocalizacao_->setMaxLength(55);

    lNumeroDTX_ = NovoRotulo(p, QStringLiteral("lNumeroDTX"), QStringLiteral("N° do imóvel na DTX"),
                             kRotuloNumeroX, kLinhaArea + 3);
    eNumeroDTX_ = new QLineEdit(p);
    eNumeroDTX_->setObjectName(QStringLiteral("eNumeroDTX"));
    eNumeroDTX_->setGeometry(kNumeroX, kLinhaArea, 90, 21);
    Mascarar(eNumeroDTX_, QStringLiteral("99999999;1; "));
    lNumeroDTX_->setBuddy(eNumeroDTX_);
    lArea_ =
        NovoRotulo(p, QStringLiteral("lArea"), QStringLiteral("Área (ha)"), kRotuloAreaX, kLinhaArea + 3);
    meArea_ = NovoValor(p, QStringLiteral("meArea"), QString(), {kAreaX, kLinhaArea, 110, 21});
    lArea_->setBuddy(meArea_);
    // The first argument is the count of digits before the comma, so the decimals are taken off
    // the field's total size.
    meArea_->SetDigitos(TamanhoAreaImovel - DecimaisAreaImovel, DecimaisAreaImovel);
    NovoRotulo(p, QStringLiteral("lParticipacao"), QStringLiteral("Participação (%)"), 430, kLinhaArea + 3);
    meParticipacao_ = NovoValor(p, QStringLiteral("meParticipacao"), QString(), {530, kLinhaArea, 80, 21});
    // Six characters are just enough for "100,00", the comma included; the digits set below limit
    // the two sides of the comma.
    meParticipacao_->setMaxLength(6);
    // The percentage's field of the declaration file holds 5 digits, 2 after the comma.
    meParticipacao_->SetDigitos(3, 2);

    gbCondExploracao_ = NovaLista(p, QStringLiteral("gbCondExploracao"),
                                  QStringLiteral("Condição exploração"), {8, 284, 50, 21}, 2);
    bvlCondExploracao_ = NovoBevel(p, QStringLiteral("bvlCondExploracao"), {64, 282, 546, 24});

    TControlesPesquisa& pesquisa = CriarPesquisa(
        p, QStringLiteral("rbCodImovel"), QStringLiteral("Código do imóvel"), QStringLiteral("  N° do Item:"),
        QStringLiteral("código do imóvel:"), QStringLiteral("gbPesquisaIdAR"));
    // The search controls also keep the two labels of the form's heading, which are created above
    // and not by CriarPesquisa.
    pesquisa.lDados = lDados_;
    pesquisa.lNumero = lNroImovel_;
    pesquisa.lOrdenarPor->move(8, 320);
    pesquisa.rbNroitem->setObjectName(QStringLiteral("rbNroItem"));
    pesquisa.rbNroitem->setGeometry(8, 336, 100, 20);
    pesquisa.rbCodigo->setGeometry(110, 336, 140, 20);
    pesquisa.lPesquisarPor->move(370, 320);
    pesquisa.lPesquisar->setGeometry(370, 338, 110, 16);
    // The search field and the search list take the same rectangle, so moving one means moving the
    // other.
    pesquisa.ePesquisar->setGeometry(484, 336, 60, 21);
    pesquisa.gbPesquisa->setGeometry(484, 336, 60, 21);

    // Each call links a pair, and the second control of one is the first of the next, which makes
    // a single chain. A control put in the middle needs both links around it changed.
    setTabOrder(navegador_, gbCodImovel_);
    setTabOrder(gbCodImovel_, eNomeImovel_);
    setTabOrder(eNomeImovel_, eLocalizacao_);
    setTabOrder(eLocalizacao_, eNumeroDTX_);
    setTabOrder(eNumeroDTX_, meArea_);
    setTabOrder(meArea_, meParticipacao_);
    setTabOrder(meParticipacao_, gbCondExploracao_);
    setTabOrder(gbCondExploracao_, pesquisa.rbNroitem);
    setTabOrder(pesquisa.rbNroitem, pesquisa.rbCodigo);
    setTabOrder(pesquisa.rbCodigo, pesquisa.gbPesquisa);
    setTabOrder(pesquisa.gbPesquisa, pesquisa.ePesquisar);
    setMinimumSize(620, 370);
}

void TfmIdentificacaoAR::LigarEventos()
{
    // The list of codes answers to three moments: a typed text, a row picked and the exit.
    // RegistrarRecusa also gives the base a way to ask whether the present text would be refused,
    // without a message being shown.
    gbCodImovel_->OnChange = [this](TGridBox*) { Tratar([this] { MudarCodigo(); }); };
    gbCodImovel_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherCodigo(linha); });
    };
    AoSair(gbCodImovel_, [this] { SairCodigo(); });
    RegistrarRecusa(gbCodImovel_, [this] { return RecusaDoCodigo(); });

    // Typing is kept in the record at once; the exits check it and write the list.
    const auto aoMudar = [this](QLineEdit* campo, auto&& guardar) {
        // textChanged is raised by setText as well as by typing. For that reason each `guardar`
        // below compares the field with the record first and returns true only if it stored
        // something new; showing a property must not mark the declaration as changed.
        QObject::connect(campo, &QLineEdit::textChanged, this, [this, guardar] {
            Tratar([this, guardar] {
                if (atual_ && guardar(*atual_))
                    SetModificado(true);
            });
        });
    };
    aoMudar(eNomeImovel_, [this](IdentificacaoAR& i) {
        if (eNomeImovel_->text() == i.GetNomeImovel())
            return false;
        i.SetNomeImovel(eNomeImovel_->text());
        return true;
    });
    aoMudar(eLocalizacao_, [this](IdentificacaoAR& i) {
        if (eLocalizacao_->text() == i.GetLocalizacaoImovel())
            return false;
        i.SetLocalizacaoImovel(eLocalizacao_->text());
        return true;
    });
    aoMudar(eNumeroDTX_, [this](IdentificacaoAR& i) {
        if (eNumeroDTX_->text() == i.GetNumeroDTX())
            return false;
        i.SetNumeroDTX(eNumeroDTX_->text());
        return true;
    });
    aoMudar(meArea_, [this](IdentificacaoAR& i) {
        if (meArea_->Valor() == i.GetArea())
            return false;
        i.SetArea(meArea_->Valor());
        return true;
    });
    aoMudar(meParticipacao_, [this](IdentificacaoAR& i) {
        if (meParticipacao_->Valor() == i.GetParticipacao())
            return false;
        i.SetParticipacao(meParticipacao_->Valor());
        return true;
    });
    AoSair(eNomeImovel_, [this] { SairNome(); });
    AoSair(eLocalizacao_, [this] { SairLocalizacao(); });
    AoSair(meArea_, [this] { SairArea(); });
    AoSair(meParticipacao_, [this] { SairParticipacao(); });
    AoSair(eNumeroDTX_, [this] { SairNumeroDTX(); });
    // These two characters are stopped before the field's own key handling. The filter belongs to
    // the field, so no pointer is kept.
    new TFiltroTeclas(eNumeroDTX_, QStringLiteral(",-"));

    gbCondExploracao_->OnChange = [this](TGridBox*) { Tratar([this] { MudarCondicao(); }); };
    gbCondExploracao_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherCondicao(linha); });
    };
    AoSair(gbCondExploracao_, [this] { SairCondicao(); });

    // A pick by mouse raises both events: the search runs once for it.
    pesquisa_.gbPesquisa->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { PesquisarLinha(linha); });
    };
    pesquisa_.gbPesquisa->OnChange = [this](TGridBox* caixa) {
        Tratar([this, caixa] {
            if (caixa->ItemIndex() != linhaPesquisada_)
                PesquisarLinha(caixa->ItemIndex());
        });
    };
    // Leaving the search with Tab goes back to the first field of the property.
    AoSairPorTab(pesquisa_.ePesquisar, [this] { Refocar(GetControleFoco()); });
    DefinirTab({pesquisa_.rbNroitem}, gbCodImovel_);
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmIdentificacaoAR::Carregar(IdDeclaracao& declaracao)
{
    GuardarId(declaracao);
    SetControleFoco(gbCodImovel_);
    PreencherTabelas();
    LembrarGrupo();
    LerGrupo();
    TrocarDeGrupo();
    // The list must be fetched before Quantidade is tested. An empty one gets a first property
    // through the same path as the navigator's insert button, so the form opens with a record to
    // type into.
    Recuperar();
    AplicarLayoutDoGrupo();
    setProperty("helpContext", ContextoAjuda);
    if (Quantidade() == 0)
        Clicar(nbInsert);
    ExibirAtual();
    OferecerAviso();
    // Clearing the search and its remembered row together lets the first pick after a load run a
    // search, even if it is the row searched last time.
    SelecionarLinha(pesquisa_.gbPesquisa, -1);
    linhaPesquisada_ = -1;
}

void TfmIdentificacaoAR::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    SetControleFoco(gbCodImovel_);
    pesquisa_.lPesquisar->setText(QStringLiteral("  N° do Item:"));
    GuardarId(declaracao);
    LerGrupo();
    AplicarLayoutDoGrupo();
    PreencherTabelas();
    Recuperar();
    if (Quantidade() == 0)
        Clicar(nbInsert);
    // The item of the pendency becomes the current one before ExibirAtual, which shows whatever
    // `atual_` points to.
    IrParaItem(pendencia.GetItem());
    ExibirAtual();
    // The pendency names its field by text, which ControleDoCampo turns into the control to focus.
    // A name it does not know gives null and is reported through CampoPendenteNaoTratado.
    QWidget* controle = ControleDoCampo(pendencia.GetCampo());
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

void TfmIdentificacaoAR::PreencherTabelas()
{
    IFachadaVesk& fachada = FachadaExigida();
    // The code list and the search list are filled from the same source, so a row means the same
    // code in both. PesquisarLinha depends on it: it takes a row of the search list and reads the
    // code from the other.
    TGUITools::PreencherCodigosImovelAR(*gbCodImovel_, fachada, {20, 500});
    TGUITools::PreencherCodigosImovelAR(*pesquisa_.gbPesquisa, fachada, {20, 400});
    // The conditions are loaded only while the list is empty. If the facade gives no table the
    // list stays empty, and the next load tries again.
    if (gbCondExploracao_->Items().Count() == 0) {
        const auto condicoes = fachada.ObterTabelaCondicoesExploracao();
        if (condicoes)
            TGUITools::PreencherLista(*gbCondExploracao_, *condicoes, {20, 500});
    }
}

// Abroad there is no registration number: the area takes its place.
void TfmIdentificacaoAR::AplicarLayoutDoGrupo()
{
    const bool brasil = !Exterior();
    lNumeroDTX_->setVisible(brasil);
    eNumeroDTX_->setVisible(brasil);
    // Abroad the label moves from x 235 to 8 and the field from 305 to 136, where the number
    // stood; in Brazil they go back. Only x changes, so the line keeps its height on the form.
    lArea_->move(brasil ? kRotuloAreaX : kRotuloNumeroX, lArea_->y());
    meArea_->move(brasil ? kAreaX : kNumeroX, meArea_->y());
    Retitular();
}

// The notice shows at the first load and then at every second one.
void TfmIdentificacaoAR::OferecerAviso()
{
    // The tag alternates between 0 and 2: at 0 the notice shows and leaves 2, and the next load
    // finds 2, puts back 0 and shows nothing.
    if (avisoTag_ != 0) {
        avisoTag_ = 0;
        return;
    }
    avisoTag_ = 2;
    TAvisoAbertura::Mostrar({QStringLiteral("Vesk 2006"),
                             QStringLiteral("DEMONSTRATIVO DA ATIVIDADE RURAL"),
                             TextoAviso(Grupo()),
                             {},
                             0});
}

QString TfmIdentificacaoAR::TextoAviso(const QString& grupo)
{
    const QString outro =
        grupo == PaisExterior
            ? QStringLiteral("Para informações sobre atividade rural no Brasil, selecione a opção "
                             "Atividade Rural Brasil")
            : QStringLiteral("Para informações sobre atividade rural no Exterior, selecione a "
                             "opção Atividade Rural Exterior");
    // The parts are joined with a line break, so the empty string near the end becomes the blank
    // line before the pointer to the other group.
    return QStringList{
        QStringLiteral(
            "Preencha este demonstrativo, caso se enquadre em qualquer uma das condições a seguir:"),
        QStringLiteral(
            "a) apurou resultado positivo da atividade rural, em qualquer montante, e estiver obrigado a "
            "apresentar a Declaração de Ajuste Anual;"),
        QStringLiteral(
            "b) o montante de sua participação nas receitas brutas das unidades rurais exploradas "
            "individualmente, em parceria ou em condomínio, em 2005, foi superior a R$69.840,00, caso "
            "tenha exclusivamente receitas de atividade rural;"),
        QStringLiteral("c) deseja compensar prejuízo de anos anteriores e/ou do próprio ano de 2005."),
        QString(),
        outro,
    }
        .join(QLatin1Char('\n'));
}

QWidget* TfmIdentificacaoAR::ControleDoCampo(const QString& campo) const
{
    // The names are compared exactly, accents and case included, so they must stay equal to the
    // field names that the pendencies carry.
    if (campo == QStringLiteral("Código da Atividade"))
        return gbCodImovel_;
    if (campo == QStringLiteral("Nome do Imóvel"))
        return eNomeImovel_;
    if (campo == QStringLiteral("Localização do Imóvel"))
        return eLocalizacao_;
    if (campo == QStringLiteral("Área do Imóvel"))
        return meArea_;
    if (campo == QStringLiteral("Número do Imóvel na DTX"))
        return eNumeroDTX_;
    if (campo == QStringLiteral("Percentual de Participação"))
        return meParticipacao_;
    if (campo == QStringLiteral("Condição de Exploração"))
        return gbCondExploracao_;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TfmIdentificacaoAR::Iterador> TfmIdentificacaoAR::RecuperarItens()
{
    return FachadaExigida().RecuperarIdentificacaoAR(Id(), Exterior(), OrdemInsercao);
}

IdentificacaoAR* TfmIdentificacaoAR::IncluirItem(std::unique_ptr<IdentificacaoAR> item)
{
    return FachadaExigida().IncluirIdentificacaoAR(Id(), std::move(item), Exterior());
}

void TfmIdentificacaoAR::ExcluirItem(IdentificacaoAR* item)
{
    FachadaExigida().ExcluirIdentificacaoAR(Id(), item, Exterior());
}

void TfmIdentificacaoAR::AtualizarItem(IdentificacaoAR* item)
{
    FachadaExigida().AtualizarIdentificacaoAR(Id(), item, Exterior());
}

void TfmIdentificacaoAR::SalvarItens()
{
    FachadaExigida().SalvarIdentificacaoAR(Id(), Exterior());
}

void TfmIdentificacaoAR::MudarOrdenacao(TOrdenacao ordenacao)
{
    FachadaExigida().MudarOrdenacaoIdentificacaoAR(Id(), Exterior(), ordenacao);
}

void TfmIdentificacaoAR::AoIncluirNovo(IdentificacaoAR& imovel)
{
    // A new property takes the country of the group on screen. Vazio does not look at the country,
    // so this alone does not make a new property count as filled.
    imovel.SetPais(Grupo());
}

bool TfmIdentificacaoAR::Vazio(const IdentificacaoAR& i) const
{
    // Blanks count as empty in the texts. The numbers are tested as "not greater than zero", so
    // zero and a negative value count as not filled.
    return i.GetNomeImovel().trimmed().isEmpty() && i.GetCodigo().trimmed().isEmpty() &&
           i.GetLocalizacaoImovel().trimmed().isEmpty() && i.GetCondicaoExploracao().trimmed().isEmpty() &&
           i.GetNumeroDTX().trimmed().isEmpty() && !(i.GetArea() > 0) && !(i.GetParticipacao() > 0);
}

bool TfmIdentificacaoAR::Guardado(const IdentificacaoAR& imovel) const
{
    return FachadaExigida().GuardaIdentificacaoAR(Id(), imovel, Exterior());
}

// ---------------------------------------------------------------------------------------
// Display

void TfmIdentificacaoAR::ExibirAtual()
{
    if (!atual_)
        return;
    // Lives until the method ends, covering the changes below: setting a text raises textChanged
    // and would otherwise reach the handlers as if the user had typed.
    const TPreenchimento preenchendo(*this);
    const QString codigo = atual_->GetCodigo();
    const int linha = gbCodImovel_->IndexOf(0, codigo);
    SelecionarLinha(gbCodImovel_, linha);
    // The text is set after the row is selected, so a stored code that the list lacks still
    // appears as it is, with no description beside it.
    gbCodImovel_->setText(codigo);
    MostrarBevel(bvlCodImovel_, linha >= 0 ? gbCodImovel_->GetCells(linha, 1) : QString());
    MostrarPosicaoAtual();
    eNomeImovel_->setText(atual_->GetNomeImovel());
    eLocalizacao_->setText(atual_->GetLocalizacaoImovel());
    eNumeroDTX_->setText(atual_->GetNumeroDTX().trimmed());
    meArea_->SetValor(atual_->GetArea());
    meParticipacao_->SetValor(atual_->GetParticipacao());
    const QString condicao = atual_->GetCondicaoExploracao();
    const int linhaCondicao = gbCondExploracao_->IndexOf(0, condicao);
    SelecionarLinha(gbCondExploracao_, linhaCondicao);
    gbCondExploracao_->setText(condicao);
    MostrarBevel(bvlCondExploracao_,
                 linhaCondicao >= 0 ? gbCondExploracao_->GetCells(linhaCondicao, 1) : QString());
    // Once filled, the fields count as untouched, so what the screen wrote is not taken for
    // typing. The casts give the list one element type, which the braces need.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(gbCodImovel_), eNomeImovel_, eLocalizacao_, eNumeroDTX_,
                             static_cast<QLineEdit*>(meArea_), static_cast<QLineEdit*>(meParticipacao_),
                             static_cast<QLineEdit*>(gbCondExploracao_)})
        campo->setModified(false);
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TfmIdentificacaoAR::MudarCodigo()
{
    const QString texto = gbCodImovel_->text();
    // A code has two characters, so a first digit alone is not yet judged: "1" does nothing, and
    // "10" is looked up. A shorter text is left for SairCodigo.
    if (texto.size() != 2)
        return;
    const int linha = gbCodImovel_->IndexOf(0, texto);
    SelecionarLinha(gbCodImovel_, linha);
    if (linha < 0) {
        MostrarBevel(bvlCodImovel_, kCodigoInvalidoIdentificacaoAR);
        return;
    }
    MostrarBevel(bvlCodImovel_, gbCodImovel_->GetCells(linha, 1));
    if (!atual_ || texto == atual_->GetCodigo())
        return;
    try {
        atual_->SetCodigo(gbCodImovel_->GetCells(linha, 0));
        // The check takes no argument and reads the code from the record, so the code has to be
        // set before it. When it throws, neither the update nor the changed mark is reached.
        atual_->ValidarCodigo();
        AtualizarItem(atual_);
        SetModificado(true);
    } catch (const std::exception&) {
        MostrarBevel(bvlCodImovel_, kCodigoInvalidoIdentificacaoAR);
        TMsgFicha::Erro(kCodigoInvalidoIdentificacaoAR);
    }
}

void TfmIdentificacaoAR::EscolherCodigo(int linha)
{
    MostrarBevel(bvlCodImovel_, gbCodImovel_->GetCells(linha, 1));
    if (!atual_)
        return;
    try {
        // The code comes from a row of the list, so it is not looked up again as a typed one is.
        atual_->SetCodigo(gbCodImovel_->GetCells(linha, 0));
        AtualizarItem(atual_);
        SetModificado(true);
    } catch (const Evesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TfmIdentificacaoAR::SairCodigo()
{
    const QString texto = gbCodImovel_->text();
    const int linha = gbCodImovel_->IndexOf(0, texto);
    SelecionarLinha(gbCodImovel_, linha);
    if (linha < 0) {
        // A code emptied is refused as one the list lacks, where the property holds another.
        MostrarBevel(bvlCodImovel_, texto.isEmpty() ? QString() : kCodigoInvalidoIdentificacaoAR);
        // With "10" in the record, an emptied field or "99" is refused. An empty field on a
        // property without a code passes quietly. A text that the list lacks but the record
        // already holds still calls RecusarValor, with false as its second argument.
        if (const TRecusa recusa = RecusaDoCodigo(); recusa.Recusado() || !texto.isEmpty())
            RecusarValor(gbCodImovel_, recusa.Recusado(), kCodigoInvalidoIdentificacaoAR);
        return;
    }
    if (!atual_ || !GetModificado())
        return;
    MostrarBevel(bvlCodImovel_, gbCodImovel_->GetCells(linha, 1));
    atual_->SetCodigo(texto);
    Gravar();
}

// A code the list lacks, a blank one too, that the property does not hold.
TRecusa TfmIdentificacaoAR::RecusaDoCodigo() const
{
    const QString texto = gbCodImovel_->text();
    // There is no refusal without a current property, for a code in the list, or for the code the
    // record already holds; the last lets the user leave a property whose stored code is unknown
    // to the list.
    if (!atual_ || gbCodImovel_->IndexOf(0, texto) >= 0 || texto == atual_->GetCodigo())
        return {};
    return {kCodigoInvalidoIdentificacaoAR};
}

template <class Validacao>
void TfmIdentificacaoAR::ValidarEGravar(Validacao&& validacao, const QString& mensagemErro)
{
    try {
        // An error shows the caller's message, or its own where the caller gives none, and stops
        // before Gravar; a warning falls through and the record is saved. Exceptions of other
        // kinds go on to the caller.
        validacao();
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(mensagemErro.isEmpty() ? e.Mensagem() : mensagemErro);
        return;
    } catch (const EAvisoVesk&) {
        // Only expected for this activity: the pendency list tells it.
    }
    Gravar();
}

void TfmIdentificacaoAR::SairNome()
{
    if (!atual_)
        return;
    // The empty test is needed because QString::contains is true for an empty string, which would
    // make the name mandatory for a property without a code.
    const bool obrigatorio =
        !atual_->GetCodigo().isEmpty() && kCodigosObrigatorios.contains(atual_->GetCodigo());
    // With code 10, 11 or 12 the name is checked at each exit, even if nothing was typed, so a
    // name left blank is noticed. With other codes an unchanged form is not checked.
    if (!obrigatorio && !GetModificado())
        return;
    ValidarEGravar([this] { atual_->ValidarNomeImovel(eNomeImovel_->text()); }, kNomeObrigatorio);
}

void TfmIdentificacaoAR::SairLocalizacao()
{
    if (!atual_ || !GetModificado())
        return;
    ValidarEGravar([this] { atual_->ValidarLocalizacaoImovel(eLocalizacao_->text()); },
                   kLocalizacaoObrigatoria);
}

void TfmIdentificacaoAR::SairArea()
{
    if (!atual_ || !GetModificado())
        return;
    // The value checked is the field's own; the record already received it from the change handler
    // while it was typed.
    ValidarEGravar([this] { atual_->ValidarArea(meArea_->Valor()); }, kAreaObrigatoria);
}

void TfmIdentificacaoAR::SairParticipacao()
{
    if (!atual_ || !GetModificado())
        return;
    try {
        // Here a warning stops the save as an error does, since the catch takes the common base
        // Evesk, unlike ValidarEGravar, which lets warnings through.
        IdentificacaoAR::ValidarParticipacao(meParticipacao_->Valor());
    } catch (const Evesk& e) {
        TMsgFicha::Erro(e.Mensagem());
        return;
    }
    Gravar();
}

// The number's check digit is only a warning.
void TfmIdentificacaoAR::SairNumeroDTX()
{
    if (!atual_ || !GetModificado())
        return;
    try {
        IdentificacaoAR::ValidarNumeroDTX(eNumeroDTX_->text());
    } catch (const Evesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
        return;
    }
    Gravar();
}

void TfmIdentificacaoAR::MudarCondicao()
{
    const QString texto = gbCondExploracao_->text();
    // A condition is a single character, so an emptied field is not handled here: the record keeps
    // its old condition until SairCondicao stores the blank one.
    if (texto.size() != 1)
        return;
    const int linha = gbCondExploracao_->IndexOf(0, texto);
    SelecionarLinha(gbCondExploracao_, linha);
    if (linha < 0) {
        MostrarBevel(bvlCondExploracao_, kCondicaoInvalida);
        return;
    }
    MostrarBevel(bvlCondExploracao_, gbCondExploracao_->GetCells(linha, 1));
    if (!atual_ || texto == atual_->GetCondicaoExploracao())
        return;
    try {
        atual_->SetCondicaoExploracao(gbCondExploracao_->GetCells(linha, 0));
        AtualizarItem(atual_);
        SetModificado(true);
    } catch (const std::exception&) {
        MostrarBevel(bvlCondExploracao_, kCondicaoInvalida);
        TMsgFicha::Erro(kCondicaoInvalida);
    }
}

void TfmIdentificacaoAR::EscolherCondicao(int linha)
{
    MostrarBevel(bvlCondExploracao_, gbCondExploracao_->GetCells(linha, 1));
    if (!atual_)
        return;
    try {
        atual_->SetCondicaoExploracao(gbCondExploracao_->GetCells(linha, 0));
        AtualizarItem(atual_);
        SetModificado(true);
    } catch (const Evesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TfmIdentificacaoAR::SairCondicao()
{
    if (!atual_)
        return;
    const QString texto = gbCondExploracao_->text();
    const int linha = gbCondExploracao_->IndexOf(0, texto);
    SelecionarLinha(gbCondExploracao_, linha);
    if (linha < 0)
        MostrarBevel(bvlCondExploracao_, kCondicaoInvalida);
    // This is the last field of the property, so the remembered focus goes back to the first one.
    SetControleFoco(gbCodImovel_);
    // Catches what MudarCondicao passed over, such as a field emptied after "1". The comparison
    // keeps an unchanged text from marking the declaration as changed.
    if (texto != atual_->GetCondicaoExploracao()) {
        atual_->SetCondicaoExploracao(texto);
        SetModificado(true);
    }
    try {
        // Runs at each exit, with or without a change, unlike the checks of the area and the
        // participation. If it throws, the message is shown and Gravar is not called.
        atual_->ValidarCondicaoExploracao(texto);
    } catch (const Evesk& e) {
        TMsgFicha::Erro(e.Mensagem());
        return;
    }
    Gravar();
}

void TfmIdentificacaoAR::PesquisarLinha(int linha)
{
    // Remembered before the range test, so a cleared selection, row -1, is recorded too and the
    // next pick differs from it.
    linhaPesquisada_ = linha;
    if (linha < 0 || linha >= gbCodImovel_->Items().Count())
        return;
    try {
        // The row indexes the property's own code list, which the test above keeps in range. Only
        // the first two characters, the length of a code, are searched for.
        SelecionarCodigo(gbCodImovel_->GetCells(linha, 0).left(2));
    } catch (const Evesk& e) {
        TMsgFicha::Atencao(e.Mensagem());
    }
}
