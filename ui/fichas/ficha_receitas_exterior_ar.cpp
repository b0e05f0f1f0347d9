/*
 * Edits a declaration's rural receipts and expenses abroad, one record per country, on top of the
 * record list kept by TFichaLista. Loading fills the country table, fetches the records through
 * the facade and shows the current one, atual_, in the fields. Edits go straight into that record:
 * amounts through MudarValor, the country through MudarPais, EscolherPais or SairPais, depending
 * on whether it is typed, picked or settled on leaving. Writing comes later, when a changed field
 * is left or before an import. The country table has to be filled before a record is shown, since
 * its code is looked up there.
 */
#include "ui/fichas/ficha_receitas_exterior_ar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/excecoes.h"
#include "model/formatador.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/fichas/ficha_receitas_despesas_ar.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"

namespace
{

const QString kPaisInvalidoReceitasExterior = QStringLiteral("Código de pais inválido");

// Records hold the country as a number while the table and the field hold text, so codes are
// compared in this form.
QString TresDigitosReceitasExterior(int codigo)
{
    // 13 gives "013" and 0 gives "000"; a number of three digits or more is left as it is.
    return QString::number(codigo).rightJustified(3, QLatin1Char('0'));
}

} // namespace

TFMReceitasDespesasExteriorAR::TFMReceitasDespesasExteriorAR() : TFichaLista(kTitulo, pendente_)
{
    setProperty("helpContext", ContextoAjuda);
    // The controls come first: LigarEventos connects to the pointers set here.
    CriarControles();
    LigarEventos();
}

// ---------------------------------------------------------------------------------------
// The form

void TFMReceitasDespesasExteriorAR::CriarControles()
{
    QWidget* p = this;
    QLabel* lDados = NovoRotulo(p, QStringLiteral("lDadosRDExt"),
                                QStringLiteral("Dados de receita e despesa no país n° "), 8, 8);
    lRDExt_ = NovoRotulo(p, QStringLiteral("lRDExt"), QString(), lDados->geometry().right() + 1, 8);
    // The label is created with no text, so it is given a width of its own for the number shown
    // later.
    lRDExt_->resize(60, lRDExt_->height());
    pesquisa_.lNumero = lRDExt_;

    gbPaisesExt_ = NovaLista(p, QStringLiteral("gbPaisesExt"), QStringLiteral("País"), {8, 56, 50, 21}, 3);
    bvPaisExt_ = NovoBevel(p, QStringLiteral("bvPaisExt"), {64, 54, 546, 24});
    eReceitaBruta_ = NovoValor(p, QStringLiteral("eReceitaBruta"),
                               QStringLiteral("Receita bruta anual - moeda original"), {8, 112, 140, 21});
    eDespesasCusteio_ =
        NovoValor(p, QStringLiteral("eDespesasCusteio"),
                  QStringLiteral("Despesas de custeio/investimento - moeda original"), {300, 112, 140, 21});
    eResultadoME_ = NovoValor(p, QStringLiteral("eResultadoME"),
                              QStringLiteral("Resultado I - moeda original"), {8, 160, 140, 21});
    eResultadoME_->SetPermiteNegativo(true);
    // Not typed by the user: ExibirAtual and MostrarTotais fill it from the record, and
    // LigarEventos connects no handler to it.
    eResultadoME_->setEnabled(false);
    eResultadoDolar_ = NovoValor(p, QStringLiteral("eResultadoDolar"), QStringLiteral("Resultado I - US$"),
                                 {300, 160, 140, 21});
    // A loss abroad: the dollar result may be negative.
    eResultadoDolar_->SetPermiteNegativo(true);
    NovoRotulo(p, QStringLiteral("lTotal"), QStringLiteral("Total"), 252, 200);
    bvlTotalResultadoDolar_ =
        NovoBevel(p, QStringLiteral("bvlTotalResultadoDolar"), {300, 196, 140, 24}, true);

    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), 8, 236);
    CriarNavegador(p,
                   {QStringLiteral("Primeiro país"), QStringLiteral("País anterior"),
                    QStringLiteral("Próximo país"), QStringLiteral("Último país"),
                    QStringLiteral("Novo país"), QStringLiteral("Excluir país")},
                   QStringLiteral("VESKNavigatorExt"))
        ->move(8, 252);
    button1_ = new QPushButton(QStringLiteral("&Importar"), p);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(300, 252, 90, 25);

    setTabOrder(eReceitaBruta_, eDespesasCusteio_);
    setTabOrder(eDespesasCusteio_, eResultadoME_);
    setTabOrder(eResultadoME_, eResultadoDolar_);
    setTabOrder(eResultadoDolar_, gbPaisesExt_);
    setTabOrder(gbPaisesExt_, navegador_);
    setTabOrder(navegador_, button1_);
    setMinimumSize(620, 290);
}

// The three amounts share one handler and differ only in the field passed to it. The country needs
// several, because its code can be typed, picked from the list or left half done.
void TFMReceitasDespesasExteriorAR::LigarEventos()
{
    for (TEditValor* campo : {eReceitaBruta_, eDespesasCusteio_, eResultadoDolar_}) {
        // textChanged also fires when code sets the text, not only on typing; MudarValor therefore
        // compares with the record before it marks a change.
        QObject::connect(campo, &QLineEdit::textChanged, this,
                         [this, campo] { Tratar([this, campo] { MudarValor(campo); }); });
        AoSair(campo, [this] {
            if (GetModificado() && !encerrando_)
                Gravar();
        });
    }
    gbPaisesExt_->OnChange = [this](TGridBox*) { Tratar([this] { MudarPais(); }); };
    gbPaisesExt_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherPais(linha); });
    };
    AoSair(gbPaisesExt_, [this] { SairPais(); });
    RegistrarRecusa(gbPaisesExt_, [this] { return RecusaDoPais(); });
    // From the country the user goes on to the receipts.
    AoSairPorTab(gbPaisesExt_, [this] {
        // With a message open the focus is left alone, so that a country just refused is not
        // abandoned for the receipts.
        if (!encerrando_ && !TMsgFicha::Aberta())
            Refocar(eReceitaBruta_);
    });
    QObject::connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    DefinirTab({gbPaisesExt_}, gbPaisesExt_);
}

// ---------------------------------------------------------------------------------------
// Loading

void TFMReceitasDespesasExteriorAR::Carregar(IdDeclaracao& declaracao)
{
    // Cleared before anything else, because the handlers for leaving a field do nothing while it
    // is set.
    encerrando_ = false;
    SetControleFoco(gbPaisesExt_);
    GuardarId(declaracao);
    PreencherPaises();
    // The records are let go before the import is offered, since it may replace them; Recuperar
    // fetches them afresh afterwards.
    SoltarItens();
    // An import undone leaves the window to open the declaration again.
    if (!FachadaExigida().ExisteReceitasDespesasAR(Id()) &&
        OferecerImportacaoRural(Id(), true) == ResultadoImportacao::Desfeita && PedirReabertura())
        return;
    Recuperar();
    // With no country yet, a new record is started as if the insert button had been pressed,
    // because the field handlers do nothing without a current record.
    if (Quantidade() == 0)
        Clicar(nbInsert);
    ExibirAtual();
    MostrarTotais();
    update();
}

// Unlike Carregar, this offers no import and starts no record: it goes to the item the pendency
// names. IrParaItem needs the fetched list and must come before ExibirAtual, which shows whichever
// record is current.
void TFMReceitasDespesasExteriorAR::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    encerrando_ = false;
    GuardarId(declaracao);
    PreencherPaises();
    Recuperar();
    IrParaItem(pendencia.GetItem());
    ExibirAtual();
    MostrarTotais();
    QWidget* controle = ControleDoCampo(pendencia.GetCampo());
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

void TFMReceitasDespesasExteriorAR::PreencherPaises()
{
    TGUITools::PreencherPaises(*gbPaisesExt_, FachadaExigida(), {30, 400});
}

// The names must match the pendency's text exactly, and they differ from the captions on screen:
// the pendency says "moeda estrangeira" where the form says "moeda original".
QWidget* TFMReceitasDespesasExteriorAR::ControleDoCampo(const QString& campo) const
{
    if (campo == QStringLiteral("Pais"))
        return gbPaisesExt_;
    if (campo == QStringLiteral("Despesas custeio/investimento - moeda estrangeira"))
        return eDespesasCusteio_;
    if (campo == QStringLiteral("Resultado I - US$"))
        return eResultadoDolar_;
    if (campo == QStringLiteral("Receita bruta anual - moeda estrangeira"))
        return eReceitaBruta_;
    return nullptr;
}

void TFMReceitasDespesasExteriorAR::Button1Click()
{
    if (!Carregada())
        return;
    // What was typed is written first: the import replaces the countries' records.
    Gravar();
    SoltarItens();
    // A copy, because Carregar takes a non-const reference and stores what it is given as the
    // form's own identifier.
    IdDeclaracao declaracao = Id();
    if (OferecerImportacaoRural(declaracao, true) == ResultadoImportacao::Desfeita && PedirReabertura())
        return;
    Carregar(declaracao);
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TFMReceitasDespesasExteriorAR::Iterador> TFMReceitasDespesasExteriorAR::RecuperarItens()
{
    return FachadaExigida().RecuperarReceitasDespesasExteriorAR(Id());
}

ReceitaDespesaExteriorAR*
TFMReceitasDespesasExteriorAR::IncluirItem(std::unique_ptr<ReceitaDespesaExteriorAR> item)
{
    // Ownership of the new record moves to the facade; the caller goes on with the plain pointer
    // returned.
    return FachadaExigida().IncluirReceitaDespesaExteriorAR(Id(), std::move(item));
}

void TFMReceitasDespesasExteriorAR::ExcluirItem(ReceitaDespesaExteriorAR* item)
{
    FachadaExigida().ExcluirReceitaDespesaExteriorAR(Id(), item);
}

void TFMReceitasDespesasExteriorAR::AtualizarItem(ReceitaDespesaExteriorAR* item)
{
    FachadaExigida().AtualizarReceitaDespesaExteriorAR(Id(), item);
}

void TFMReceitasDespesasExteriorAR::SalvarItens()
{
    FachadaExigida().SalvarReceitasDespesasExteriorAR(Id());
}

// ---------------------------------------------------------------------------------------
// Display

void TFMReceitasDespesasExteriorAR::ExibirAtual()
{
    if (!atual_)
        return;
    // Stays in scope to the end of the method, because filling the fields raises the same signals
    // as typing in them.
    const TPreenchimento preenchendo(*this);
    const QString pais = TresDigitosReceitasExterior(atual_->GetCodigoPais());
    const int linha = gbPaisesExt_->IndexOf(0, pais);
    SelecionarLinha(gbPaisesExt_, linha);
    // A code the table lacks is shown as a blank country with a blank name; the record itself
    // keeps its code.
    gbPaisesExt_->setText(linha >= 0 ? pais : QString());
    MostrarBevel(bvPaisExt_, linha >= 0 ? gbPaisesExt_->GetCells(linha, 1) : QString());
    MostrarPosicaoAtual();
    eReceitaBruta_->SetValor(atual_->GetReceitaBrutaTotal());
    eDespesasCusteio_->SetValor(atual_->GetDespesaCusteioInvestimento());
    eResultadoDolar_->SetValor(atual_->GetResultadoDolar());
    eResultadoME_->SetValor(atual_->GetResultadoMoedaOriginal());
    // Clears the edited marks left by the filling. The casts give the list a single element type,
    // which the loop needs.
    for (QLineEdit* campo :
         {static_cast<QLineEdit*>(gbPaisesExt_), static_cast<QLineEdit*>(eReceitaBruta_),
          static_cast<QLineEdit*>(eDespesasCusteio_), static_cast<QLineEdit*>(eResultadoDolar_)})
        campo->setModified(false);
}

void TFMReceitasDespesasExteriorAR::MostrarTotais()
{
    if (atual_) {
        const TPreenchimento preenchendo(*this);
        // Read again here because MudarValor calls this after changing an amount, and the result
        // on screen must follow the record.
        eResultadoME_->SetValor(atual_->GetResultadoMoedaOriginal());
    }
    MostrarBevel(bvlTotalResultadoDolar_,
                 Formatador::FormatarValor(FachadaExigida().ObterTotalResultadoDolarExteriorAR(Id())));
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TFMReceitasDespesasExteriorAR::MudarValor(TEditValor* campo)
{
    if (!atual_)
        return;
    const double valor = campo->Valor();
    if (campo == eReceitaBruta_) {
        // An edit that leaves the amount equal, such as 5 becoming 5,00, does not mark the form as
        // modified.
        if (valor == atual_->GetReceitaBrutaTotal())
            return;
        atual_->SetReceitaBrutaTotal(valor);
    } else if (campo == eDespesasCusteio_) {
        if (valor == atual_->GetDespesaCusteioInvestimento())
            return;
        atual_->SetDespesaCusteioInvestimento(valor);
    } else {
        // The remaining case is the dollar result, the third field connected in LigarEventos.
        if (valor == atual_->GetResultadoDolar())
            return;
        atual_->SetResultadoDolar(valor);
    }
    SetModificado(true);
    MostrarTotais();
}

// Does more than answer: on a repeat it also blanks the country on screen, tells the user and
// returns the focus. The record keeps the code it had.
bool TFMReceitasDespesasExteriorAR::PaisRepetido(const QString& codigo)
{
    if (Quantidade() < 2)
        return false;
    bool repetido = false;
    // The current record is not skipped, which is why MudarPais and SairPais first rule out the
    // code it already holds. With records 13 and 45 and the second one current, typing "013" finds
    // the first and is refused.
    for (int i = 0; i < Quantidade() && !repetido; ++i)
        repetido = itens_->Obter(i)->GetCodigoPais() == codigo.toInt();
    if (!repetido)
        return false;
    {
        // The inner block ends the filling before the message and the change of focus.
        const TPreenchimento preenchendo(*this);
        MostrarBevel(bvPaisExt_, QString());
        gbPaisesExt_->clear();
        SelecionarLinha(gbPaisesExt_, -1);
    }
    SetModificado(true);
    TMsgFicha::Erro(kPaisRepetido);
    Refocar(gbPaisesExt_);
    return true;
}

void TFMReceitasDespesasExteriorAR::MudarPais()
{
    const QString texto = gbPaisesExt_->text();
    // Runs at each change of the text, so "0" and "01" pass without a word and the lookup waits
    // for "013".
    if (texto.size() != 3)
        return;
    const int linha = gbPaisesExt_->IndexOf(0, texto);
    SelecionarLinha(gbPaisesExt_, linha);
    if (linha < 0) {
        MostrarBevel(bvPaisExt_, kPaisInvalidoReceitasExterior);
        TMsgFicha::Erro(kPaisInvalidoReceitasExterior);
        return;
    }
    MostrarBevel(bvPaisExt_, gbPaisesExt_->GetCells(linha, 1));
    // The order matters: PaisRepetido comes last because it clears the field and shows a message,
    // which must not happen for the code the record already has.
    if (!atual_ || texto == TresDigitosReceitasExterior(atual_->GetCodigoPais()) || PaisRepetido(texto))
        return;
    atual_->SetCodigoPais(texto.toInt());
    AtualizarItem(atual_);
    SetModificado(true);
}

void TFMReceitasDespesasExteriorAR::EscolherPais(int linha)
{
    if (!atual_)
        return;
    const QString codigo = gbPaisesExt_->GetCells(linha, 0);
    if (PaisRepetido(codigo))
        return;
    // The setter may refuse the code by raising EErroVesk; the name and the modified mark come
    // after it, so a refusal leaves both as they were.
    try {
        atual_->SetCodigoPais(codigo.toInt());
        MostrarBevel(bvPaisExt_, gbPaisesExt_->GetCells(linha, 1));
        SetModificado(true);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

// A country the table lacks (a blank one is the table's "000") that the line does not hold.
TRecusa TFMReceitasDespesasExteriorAR::RecusaDoPais() const
{
    const QString texto = gbPaisesExt_->text().isEmpty() ? QStringLiteral("000") : gbPaisesExt_->text();
    // A code equal to the record's is accepted even when the table lacks it, so passing through an
    // unchanged country raises no complaint.
    if (!atual_ || gbPaisesExt_->IndexOf(0, texto) >= 0 ||
        texto == TresDigitosReceitasExterior(atual_->GetCodigoPais()))
        return {};
    return {kPaisInvalidoReceitasExterior};
}

void TFMReceitasDespesasExteriorAR::SairPais()
{
    if (!atual_ || encerrando_)
        return;
    // MudarPais ignores an empty text, so a country the user erased reaches the record only here,
    // as "000".
    const QString texto = gbPaisesExt_->text().isEmpty() ? QStringLiteral("000") : gbPaisesExt_->text();
    // A full code already taken by MudarPais or EscolherPais ends here, with nothing left to
    // store.
    if (texto == TresDigitosReceitasExterior(atual_->GetCodigoPais()))
        return;
    const int linha = gbPaisesExt_->IndexOf(0, texto);
    SelecionarLinha(gbPaisesExt_, linha);
    if (linha < 0) {
        MostrarBevel(bvPaisExt_, kPaisInvalidoReceitasExterior);
        RecusarValor(gbPaisesExt_, RecusaDoPais().Recusado(), kPaisInvalidoReceitasExterior);
        return;
    }
    if (PaisRepetido(texto))
        return;
    MostrarBevel(bvPaisExt_, gbPaisesExt_->GetCells(linha, 1));
    atual_->SetCodigoPais(texto.toInt());
    SetModificado(true);
    // The new country is written at once, without waiting for another field to be left.
    Gravar();
}
