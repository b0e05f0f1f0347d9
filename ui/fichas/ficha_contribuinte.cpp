/*
 * Shows a taxpayer's identification and address, turns stored codes into descriptions, and saves
 * the identification together with the declaration's index entry. Carregar sets id before all
 * else, because model access goes through it, then fills the lookup tables before searching them
 * for the stored codes. The lists depend on each other: the UF fills the municipalities, and the
 * municipality fills the CEP ranges. The address type sets masks and panels, so it is applied
 * before the address text goes in. Gravar reports missing answers but saves all the same, and does
 * nothing while id is null.
 */
#include "ui/fichas/ficha_contribuinte.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <map>

#include "model/classe_str.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/excecoes.h"
#include "model/pendencia.h"
#include "model/tabelas.h"
#include "model/validador.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/cursor_espera.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/fichas/ficha_contribuinte_impl.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/gui_tools.h"

namespace
{

const QString kTituloContribuinte = QStringLiteral("Identificação do Contribuinte");
const QString kCodigoInvalidoContribuinte = QStringLiteral("Código Inválido");
// With this code CarregarOcupacao closes the main occupation field and its button.
const QString kNaturezaEspolio = QStringLiteral("81");
const QString kPerguntasSemResposta = QStringLiteral(
    "As perguntas \"Esta declaração é retificadora?\" e \"O endereço atual é diferente do constante na "
    "última declaração?\" devem ser respondidas.");
const QString kCEPForaDoMunicipio = QStringLiteral("O CEP não pertence ao município.");
// Compared whole with the pendency's field name in CarregarPendencia and used as a key in
// ControleDoCampo, so it has to match that text to the letter.
const QString kCampoDeclaracaoConjunta = QStringLiteral("Pergunta \"Esta declaração é em conjunto\"");

} // namespace

// ---------------------------------------------------------------------------------------
// Model access

IFachadaVesk& TFMContribuinte::Impl::Fachada() const
{
    // The base frame's facade goes first; the factory is asked only when the frame has none.
    std::shared_ptr<IFachadaVesk> fachada = f.TFrameGenerico::Fachada();
    if (!fachada)
        fachada = FabricaVesk::ObterFachada();
    if (!fachada)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    // The facade lives for the whole run; the base frame or the factory keeps it.
    return *fachada;
}

Contribuinte& TFMContribuinte::Impl::Contrib() const
{
    // A missing record becomes an exception here, so callers use the reference without a null
    // test; id itself must already be set.
    Contribuinte* contribuinte = Fachada().RecuperarContribuinte(*id);
    if (!contribuinte)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *contribuinte;
}

// The stored identity is the open declaration's own; the caller's object is kept in step
// so that the main window shows what was typed.
void TFMContribuinte::Impl::SetNome(const QString& nome) const
{
    id->SetNome(nome);
    Decl().GetIdDeclaracao().SetNome(nome);
}

void TFMContribuinte::Impl::SetRetificadora(TSimNao resposta) const
{
    // Both copies matter: CarregarPerguntas shows the answer held by id, while Gravar validates
    // the declaration's.
    id->SetRetificadora(resposta);
    Decl().GetIdDeclaracao().SetRetificadora(resposta);
}

void TFMContribuinte::Impl::AtualizarPendencias() const
{
    f.AtualizarPendenciasDaJanela();
}

// ---------------------------------------------------------------------------------------
// Load

void TFMContribuinte::Impl::CarregarPerguntas()
{
    MostrarReciboAnterior(false);
    Declaracao& declaracao = Decl();
    RGDeclaracaoRetificadora->SetItemIndex(TClasseStr::ConverterSimNaoParaIndice(id->GetRetificadora()));
    RGDeclaracaoEmConjunto->SetItemIndex(
        TClasseStr::ConverterSimNaoParaIndice(declaracao.GetDeclaracaoConjunta()));
    RGEnderecoDiferente->SetItemIndex(TClasseStr::ConverterSimNaoParaIndice(declaracao.GetMudancaEndereco()));
    MENumeroReciboDeclaracaoAnter->setText(declaracao.GetNumeroReciboDeclaracaoAnterior());
    MENumeroReciboUltimaDeclaracao->setText(declaracao.GetNumeroReciboUltimaDeclaracao());
    MENumeroReciboUltimaDeclaracao->setEnabled(true);
    // The two receipt fields exclude each other: a rectifying declaration shows the previous
    // declaration's receipt and has the last declaration's one emptied and closed.
    if (id->GetRetificadora() == SimNaoSim) {
        MostrarReciboAnterior(true);
        MENumeroReciboDeclaracaoAnter->setText(declaracao.GetNumeroReciboDeclaracaoAnterior());
        MENumeroReciboUltimaDeclaracao->setEnabled(false);
        MENumeroReciboUltimaDeclaracao->clear();
    }
}

void TFMContribuinte::Impl::MostrarReciboAnterior(bool mostrar)
{
    for (QWidget* controle :
         std::initializer_list<QWidget*>{MENumeroReciboDeclaracaoAnter, LReciboAnterior}) {
        controle->setVisible(mostrar);
        controle->setEnabled(mostrar);
    }
    // Emptied when hidden, so that no number from an earlier answer or declaration comes back with
    // the field.
    if (!mostrar)
        MENumeroReciboDeclaracaoAnter->clear();
}

void TFMContribuinte::Impl::CarregarTipoLogradouro()
{
    gbTipoLogradouros->clear();
    const QString tipo = End().GetTipoLogradouro();
    if (tipo.trimmed().isEmpty())
        return;
    // IndexOf takes the column first, GetCells the row first: the stored type is searched in
    // column 1, in upper case, and column 0 of the row found is shown. A type not in the table
    // leaves the field empty.
    const int linha = gbTipoLogradouros->IndexOf(1, tipo.toUpper().trimmed());
    if (linha >= 0) {
        gbTipoLogradouros->SetItemIndex(linha);
        gbTipoLogradouros->setText(gbTipoLogradouros->GetCells(linha, 0));
    }
}

void TFMContribuinte::Impl::CarregarUFMunicipio()
{
    Endereco& endereco = End();
    const QString uf = endereco.GetUF()->GetCodigo().trimmed();
    // Emptied before the early returns below, so that a declaration without a Brazilian UF does
    // not keep the municipalities and CEPs of the one shown before.
    gbMunicipio->clear();
    gbMunicipio->Items().Clear();
    gbCEP->Items().Clear();
    // "EX" is handled like no UF at all: there are no municipalities to list, so the field is
    // closed.
    if (uf.isEmpty() || uf == QStringLiteral("EX")) {
        GBuf->SetItemIndex(-1);
        GBuf->clear();
        gbMunicipio->setEnabled(false);
        return;
    }
    GBuf->setText(uf);
    const int linhaUF = GBuf->IndexOf(0, uf);
    if (linhaUF >= 0)
        GBuf->SetItemIndex(linhaUF);
    if (GBuf->text().isEmpty()) {
        gbMunicipio->setEnabled(false);
        return;
    }
    gbMunicipio->setEnabled(true);
    // Lives to the end of the method, so it spans the filling of both lists.
    const TCursorEspera espera;
    PreencherMunicipios(uf);
    // Column 1 holds the municipality's code and column 0 the text shown; the same code then picks
    // the CEP ranges. A code not found leaves both the field and the CEP list empty.
    const int linha = gbMunicipio->IndexOf(1, endereco.GetMunicipio()->GetCodigo().trimmed());
    if (linha >= 0) {
        gbMunicipio->SetItemIndex(linha);
        gbMunicipio->setText(gbMunicipio->GetCells(linha, 0));
        PreencherCEPs(gbMunicipio->GetCells(linha, 1));
    }
}

void TFMContribuinte::Impl::CarregarOcupacao()
{
    Contribuinte& contribuinte = Contrib();
    ElementoTabela& natureza = *contribuinte.GetNaturezaOcupacao();
    CBCodigoNaturezaOcupacao->setText(natureza.GetCodigo());
    const QString descricaoNatureza = MostrarNatureza(natureza.GetCodigo());
    // natureza refers to the model's own element, so this writes to the record. Only a blank
    // description is filled, and an unknown code gives an empty one.
    if (natureza.GetDescricao().trimmed().isEmpty())
        natureza.SetDescricao(descricaoNatureza);
    HabilitarOcupacao(natureza.GetCodigo() != kNaturezaEspolio);

    ElementoTabela& ocupacao = *contribuinte.GetOcupacaoPrincipal();
    // Despite its name this field takes the code; the description goes to the label that
    // MostrarOcupacao sets.
    LBLDescricaoOcupacaoPrincipal->setText(ocupacao.GetCodigo());
    const QString descricaoOcupacao = MostrarOcupacao(ocupacao.GetCodigo());
    if (ocupacao.GetDescricao().trimmed().isEmpty())
        ocupacao.SetDescricao(descricaoOcupacao);
}

void TFMContribuinte::Impl::CarregarEndereco()
{
    Endereco& endereco = End();
    LBLEDTEndereco->setText(endereco.GetLogradouro());
    LBLEDTNumero->setText(endereco.GetNumero());
    LBLEDTComplemento->setText(endereco.GetComplemento());
    LBLEDTBairro->setText(endereco.GetBairro());
    LBLEDTCEP->setText(TClasseStr::CompactarEspacos(endereco.GetCEP()));
    LBLEDTCidade->setText(endereco.GetCidade());
    LBLEDTDDDTelefone->setText(endereco.GetDDDFone());
    LBLEDTTelefone->setText(endereco.GetNumeroFone());
    LBLEDTDDDFax->setText(endereco.GetDDDFax());
    LBLEDTFax->setText(endereco.GetNumeroFax());

    const QString pais = endereco.GetCodigoPais().trimmed();
    gbPaises->clear();
    if (!pais.isEmpty()) {
        // The table is searched by three-character codes, so a stored "63" is looked for as "063";
        // longer text is left as it is.
        const QString codigo = pais.rightJustified(3, QLatin1Char('0'));
        const int linha = gbPaises->IndexOf(0, codigo);
        if (linha >= 0)
            gbPaises->SetItemIndex(linha);
        // Set even when no row matched, so that an unknown stored code stays visible.
        gbPaises->setText(codigo);
    }
    const QString exterior = endereco.GetCodigoExterior().trimmed();
    BLEnderecoExterior->BLabel()->setText(
        exterior.isEmpty() ? QString() : TClasseStr::CompletarZeros(exterior, QChar(), 3));
}

void TFMContribuinte::Impl::AplicarTipoEndereco(int tipo)
{
    // 0 is Brazil and 1 abroad. Any other value, such as the -1 of no choice, skips this block and
    // gets the Brazilian panels and masks below, as only 1 counts as abroad there.
    if (tipo == 0 || tipo == 1) {
        const bool brasil = tipo == 0;
        btCEP->setEnabled(brasil);
        LTipo->setVisible(brasil);
        gbTipoLogradouros->setVisible(brasil);
        // The street field starts at 200 to leave room for the street type, and at 73 when that is
        // hidden. The right edge hardly moves: 200 + 391 = 591 against 73 + 516 = 589.
        LBLEDTEndereco->setGeometry(brasil ? 200 : 73, LBLEDTEndereco->y(), brasil ? 391 : 516,
                                    LBLEDTEndereco->height());
        LEndereco->move(LBLEDTEndereco->x(), LEndereco->y());
        LPais->setVisible(!brasil);
        gbPaises->setVisible(!brasil);
        gbPaises->setEnabled(!brasil);
    }
    const bool brasil = tipo != 1;
    PanelBrasil->setVisible(brasil);
    PanelBrasil->setEnabled(brasil);
    PanelExterior->setVisible(!brasil);
    PanelExterior->setEnabled(!brasil);
    LCEP->setText(brasil ? QStringLiteral("CEP") : QStringLiteral("ZIP"));
    // Eight digits with a hyphen for a CEP, up to nine free characters for a ZIP. Text set under
    // the wrong mask could be cut or refused, so the type is applied before CarregarEndereco.
    Mascarar(LBLEDTCEP, brasil ? QStringLiteral("!99999-999;0;_") : QStringLiteral("ccccccccc;0;_"));
    for (QLabel* rotulo : {LDDDTelefone, LDDDFax})
        rotulo->setText(brasil ? QStringLiteral("DDD 0xx") : QStringLiteral("DDI 0xx"));
    for (QLineEdit* campo : {LBLEDTDDDTelefone, LBLEDTDDDFax})
        Mascarar(campo, brasil ? QStringLiteral("!99;0;_") : QStringLiteral("!9999;0;_"));
    // Abroad the UF is left out of the Tab order and takes the focus only by a click.
    GBuf->setFocusPolicy(brasil ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---------------------------------------------------------------------------------------
// Displays

QString TFMContribuinte::Impl::MostrarNatureza(const QString& codigo)
{
    QLabel* rotulo = LBLEDTNaturezaOcupacao->BLabel();
    const int linha = CBCodigoNaturezaOcupacao->IndexOf(0, codigo);
    // A blank code shows nothing and an unknown one shows the invalid-code text; both return an
    // empty string, which CarregarOcupacao takes as no description.
    if (linha < 0) {
        rotulo->setText(codigo.trimmed().isEmpty() ? QString() : kCodigoInvalidoContribuinte);
        rotulo->setToolTip(QString());
        return QString();
    }
    CBCodigoNaturezaOcupacao->SetItemIndex(linha);
    const QString descricao = CBCodigoNaturezaOcupacao->GetCells(linha, 1);
    rotulo->setText(descricao);
    rotulo->setToolTip(descricao);
    return descricao;
}

QString TFMContribuinte::Impl::MostrarOcupacao(const QString& codigo)
{
    QLabel* rotulo = BOcupacaoPrincipal->BLabel();
    rotulo->setToolTip(QString());
    if (codigo.trimmed().isEmpty()) {
        rotulo->clear();
        return QString();
    }
    // The table has two levels: groups, each with a sub-table of occupations. Elements without a
    // sub-table are skipped, and the first occupation with exactly this code ends the search.
    if (const auto grupos = Fachada().ObterTabelaOcupacaoPrincipal()) {
        for (const auto& grupo : grupos->GetLista()) {
            const auto* composto = dynamic_cast<const ElementoTabelaComposite*>(grupo.get());
            const auto subTabela = composto ? composto->GetSubTabela() : nullptr;
            if (!subTabela)
                continue;
            for (const auto& ocupacao : subTabela->GetLista()) {
                if (ocupacao->GetCodigo() == codigo) {
                    rotulo->setText(ocupacao->GetDescricao());
                    rotulo->setToolTip(ocupacao->GetDescricao());
                    return ocupacao->GetDescricao();
                }
            }
        }
    }
    // Reached when no group has the code and also when the facade gives no table.
    rotulo->setText(kCodigoInvalidoContribuinte);
    return QString();
}

void TFMContribuinte::Impl::HabilitarOcupacao(bool habilitar)
{
    LBLDescricaoOcupacaoPrincipal->setEnabled(habilitar);
    LBLDescricaoOcupacaoPrincipal->setReadOnly(!habilitar);
    BtOcupacao->setEnabled(habilitar);
}

void TFMContribuinte::Impl::PreencherMunicipios(const QString& uf)
{
    TGUITools::PreencherMunicipios(*gbMunicipio, Fachada(), uf, {420, 0});
}

void TFMContribuinte::Impl::PreencherCEPs(const QString& codigoMunicipio)
{
    TGUITools::PreencherCEP(*gbCEP, Fachada(), codigoMunicipio.trimmed(), {40, 70, 70});
}

// The CEP of a municipality that has exactly one, or empty.
QString TFMContribuinte::Impl::CEPUnico() const
{
    // Columns 1 and 2 are the first and last CEP of a range. One row from 12345000 to 12345000
    // gives that CEP; a row from 12345000 to 12345999, or a second row, gives an empty string.
    if (gbCEP->Items().Count() == 1 && gbCEP->GetCells(0, 1) == gbCEP->GetCells(0, 2))
        return gbCEP->GetCells(0, 1);
    return QString();
}

void TFMContribuinte::Impl::VerificarCEPNoMunicipio(const QString& cep) const
{
    // Needs bare digits: toLongLong gives 0 for text such as "12345-000". Both ends of a range
    // belong to it, and with an empty list the warning is shown.
    const qlonglong valor = cep.toLongLong();
    for (int i = 0; i < gbCEP->Items().Count(); ++i) {
        if (gbCEP->GetCells(i, 1).toLongLong() <= valor && valor <= gbCEP->GetCells(i, 2).toLongLong())
            return;
    }
    TMsgFicha::Aviso(kCEPForaDoMunicipio);
}

// ---------------------------------------------------------------------------------------
// The ficha

TFMContribuinte::TFMContribuinte() : TFrameGenerico(kTituloContribuinte), d_(std::make_unique<Impl>(*this))
{
    setObjectName(QStringLiteral("FMContribuinte"));
    Ajuda(this, ContextoAjuda);
    // The controls have to exist before the handlers are attached and the layout is set; the ficha
    // then starts in the Brazilian layout with no previous receipt.
    d_->CriarControles();
    d_->LigarEventos();
    d_->AplicarTipoEndereco(0);
    d_->MostrarReciboAnterior(false);
}

TFMContribuinte::~TFMContribuinte()
{
    // The controls go while their handlers can still see that the ficha is closing: a field
    // losing the focus on its way out writes nothing.
    d_->id = nullptr;
    // Deleted here because the base class would do it only after d_ is gone. Direct children are
    // enough: each deletes its own children, and a list with those in it would delete them twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TFMContribuinte::Carregar(IdDeclaracao& declaracao)
{
    Impl& d = *d_;
    // Put back by the destructor of fim, so the flag also falls when something in the load throws.
    d.carregando = true;
    struct FimCarga {
        Impl& d;
        ~FimCarga() { d.carregando = false; }
    } fim{d};

    // Keeps the caller's object itself, not a copy, so it has to live as long as the ficha can
    // still save.
    d.id = &declaracao;
    Contribuinte& contribuinte = d.Contrib();
    Endereco& endereco = d.End();
    // The hidden joint-declaration question is answered "Não" below: over a stored "Sim" that is a
    // change to store, over no answer only a fill.
    const bool alterouOGuardado = d.Decl().GetDeclaracaoConjunta() == SimNaoSim;
    d.CarregarPerguntas();

    IFachadaVesk& fachada = d.Fachada();
    // The tables go in before the stored codes are searched in them; with empty lists UF, country,
    // street type and occupation nature would all come out as not found.
    TGUITools::PreencherUF(*d.GBuf, fachada, {30, 100});
    TGUITools::PreencherPaises(*d.gbPaises, fachada, {30, 400});
    TGUITools::PreencherTiposLogradouro(*d.gbTipoLogradouros, fachada, {100, 0});
    TGUITools::PreencherNaturezaOcupacao(*d.CBCodigoNaturezaOcupacao, fachada, {30, 400});

    // A stored type beyond the known ones is put back to Brazil in the record, so that the index
    // set below names an existing option.
    if (endereco.GetTipoEndereco() > Endereco::kExterior)
        endereco.SetTipoEndereco(Endereco::kBrasil);
    d.RGTipoEndereco->SetItemIndex(static_cast<int>(endereco.GetTipoEndereco()));
    d.CarregarTipoLogradouro();
    d.CarregarUFMunicipio();
    d.CarregarOcupacao();

    d.LBLEDTTituloEleitoral->setText(contribuinte.GetTituloEleitoral());
    d.LBLEDTCorreioEletronico->setText(endereco.GetEmail());
    d.LBLEDTContribuinte->setText(declaracao.GetNome());
    // Cleared first, so that a record without a birth date does not show the one loaded before.
    d.LBLEDTDataNascimento->clear();
    if (Validador::EhDataPreenchida(contribuinte.GetDataNascimento()))
        d.LBLEDTDataNascimento->setText(TClasseStr::NormalizarData(
            contribuinte.GetDataNascimento().toString(QStringLiteral("dd/MM/yyyy"))));
    d.AplicarTipoEndereco(d.RGTipoEndereco->ItemIndex());
    d.CarregarEndereco();

    // From here on, a modified field is one the user typed in, not one the load filled.
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        campo->setModified(false);
    // What the loading only filled in (the descriptions of the stored codes, the joint answer where
    // none is stored) is no change to store on a look: it goes with what the user types.
    if (alterouOGuardado)
        SetModificado(true);
    else
        MarcarPreenchidoNaCarga();
    // Set on each load, whatever was stored, so the check of the joint answer in Gravar finds one.
    // A stored "Sim" has already been marked above as a change to save.
    d.Decl().SetDeclaracaoConjunta(SimNaoNao);
    d.RGDeclaracaoEmConjunto->SetItemIndex(TClasseStr::ConverterSimNaoParaIndice(SimNaoNao));
    SetControleFoco(d.LBLEDTContribuinte);
}

void TFMContribuinte::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFrameGenerico::CarregarPendencia(declaracao, pendencia);
    // Shown for its hidden joint question, the ficha settles it with its "Não": stored as the
    // program's change, so that a check of the stored declaration (the recording's) finds it.
    if (pendencia.GetCampo() == kCampoDeclaracaoConjunta)
        SetModificado(true);
    // ControleDoCampo gives nullptr for a field name it does not know, and that is passed on as it
    // is.
    FocarCampoPendente(ControleDoCampo(pendencia.GetCampo()));
}

void TFMContribuinte::Gravar()
{
    if (!d_->id)
        return;
    Declaracao& declaracao = d_->Decl();
    // The first check that throws skips the rest. Neither handler returns, so the save below takes
    // place with the questions still unanswered. The previous receipt is checked only for a
    // rectifying declaration.
    try {
        Declaracao::ValidarRetificadora(declaracao.GetRetificadora());
        Declaracao::ValidarMudancaEndereco(declaracao.GetMudancaEndereco());
        Declaracao::ValidarDeclaracaoConjunta(declaracao.GetDeclaracaoConjunta());
        if (declaracao.GetRetificadora() == SimNaoSim)
            Declaracao::ValidarNumeroReciboDeclaracaoAnterior(declaracao.GetNumeroReciboDeclaracaoAnterior());
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
    } catch (const Evesk&) {
        // Closing the declaration, the box could only be read, not acted on: the questions stay
        // unanswered in what is saved and the pendency list names them.
        if (!FechandoDeclaracao())
            TMsgFicha::Erro(kPerguntasSemResposta);
    }
    // The identification and the declaration's entry in the index are one save: refused, none of
    // it is written.
    IFachadaVesk& fachada = d_->Fachada();
    IdDeclaracao& id = *d_->id;
    fachada.SalvarDeUmaVez(id, [&] {
        fachada.SalvarContribuinte(id);
        fachada.SalvarDeclaracao(id);
    });
}

QWidget* TFMContribuinte::ControleDoCampo(const QString& campo) const
{
    const Impl& d = *d_;
    // The municipality is closed while there is no Brazilian UF, and a closed field cannot take
    // the focus; the UF has to be chosen first.
    if (campo == QStringLiteral("Município"))
        return d.gbMunicipio->isEnabled() ? static_cast<QWidget*>(d.gbMunicipio) : d.GBuf;
    // The keys are compared whole with the pendency's field name, accents and quotes included, so
    // a name changed on one side only no longer finds its control.
    const std::map<QString, QWidget*> controles{
        {QStringLiteral("Data de Nascimento"), d.LBLEDTDataNascimento},
        {QStringLiteral("Nome do Contribuinte"), d.LBLEDTContribuinte},
        {QStringLiteral("CPF do Cônjuge"), d.LBLEDTCPFmeeiro},
        {QStringLiteral("Título Eleitoral"), d.LBLEDTTituloEleitoral},
        {QStringLiteral("Código de Natureza da Ocupação"), d.CBCodigoNaturezaOcupacao},
        {QStringLiteral("Código de Ocupação Principal"), d.LBLDescricaoOcupacaoPrincipal},
        {QStringLiteral("Tipo do Logradouro"), d.gbTipoLogradouros},
        {QStringLiteral("Nome do Logradouro"), d.LBLEDTEndereco},
        {QStringLiteral("Número"), d.LBLEDTNumero},
        {QStringLiteral("Complemento do Logradouro"), d.LBLEDTComplemento},
        {QStringLiteral("Bairro"), d.LBLEDTBairro},
        {QStringLiteral("UF"), d.GBuf},
        {QStringLiteral("CEP"), d.LBLEDTCEP},
        {QStringLiteral("Cidade"), d.LBLEDTCidade},
        {QStringLiteral("Cod. EX"), d.BtCodigoExterior},
        {QStringLiteral("Código do País"), d.gbPaises},
        {QStringLiteral("Correio Eletrônico"), d.LBLEDTCorreioEletronico},
        {QStringLiteral("Pergunta \"Esta declaração é retificadora\""), d.RGDeclaracaoRetificadora},
        {QStringLiteral("Pergunta \"O atual endereço é diferente do constante na última declaração\""),
         d.RGEnderecoDiferente},
        // The model also asks the joint-declaration question; loading answers it, so its
        // pendency only needs a place to land.
        {kCampoDeclaracaoConjunta, d.RGDeclaracaoEmConjunto},
        {QStringLiteral("Nº do recibo da declaração anterior"), d.MENumeroReciboDeclaracaoAnter},
    };
    const auto achado = controles.find(campo);
    return achado == controles.end() ? nullptr : achado->second;
}
