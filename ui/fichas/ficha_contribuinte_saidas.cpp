// The identification ficha's field exits and clicks: each writes what was typed or chosen into
// the model and tells the user what the model refused.

#include <QAbstractButton>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "model/classe_str.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/excecoes.h"
#include "model/tabelas.h"
#include "ui/comum/cursor_espera.h"
#include "ui/fichas/escolhas_contribuinte.h"
#include "ui/fichas/ficha_contribuinte_impl.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/grupo_opcoes.h"

namespace
{

const QString kDataVazia = QStringLiteral("__/__/____");
const QString kSemOcupacao = QStringLiteral("Códigos 13, 61, 62, 71 e 72 não exigem ocupação principal");
const QString kTrocaModelo = QStringLiteral(
    "Após o prazo previsto para a entrega, não é admitida retificação da declaração de ajuste anual que "
    "tenha por objeto a troca de modelo.");
const QString kReciboUltimaInvalido =
    QStringLiteral("Nº do recibo da última declaração entregue do exercício de 2005 inválido.");
const QString kUFInvalida = QStringLiteral("UF em branco ou sigla inválida");

} // namespace

// ---------------------------------------------------------------------------------------
// Exit and click handlers

void TFMContribuinte::Impl::SairNome()
{
    const QString nome = TClasseStr::CompactarEspacos(LBLEDTContribuinte->text());
    LBLEDTContribuinte->setText(nome);
    try {
        IdDeclaracao::ValidarNome(nome);
        SetNome(nome);
    } catch (const EErroVesk& e) {
        RecusarSaida(LBLEDTContribuinte, e.Mensagem(), NomeGuardado(nome));
    }
}

void TFMContribuinte::Impl::SairDataNascimento()
{
    const auto recusar = [this](const QString& palavras) {
        RecusarSaida(LBLEDTDataNascimento, palavras, DataGuardada(LBLEDTDataNascimento->displayText()));
    };
    try {
        const QString data = TClasseStr::NormalizarData(LBLEDTDataNascimento->displayText());
        LBLEDTDataNascimento->setText(data);
        if (LBLEDTDataNascimento->displayText() != kDataVazia) {
            Contribuinte::ValidarDataNascimento(data);
            Contrib().SetDataNascimento(TClasseStr::ConverterTextoEmData(data));
        } else {
            Contrib().SetDataNascimento(DataNula);
        }
    } catch (const EErroVesk& e) {
        recusar(e.Mensagem());
    } catch (const EDataInvalida& e) {
        recusar(e.Mensagem());
    }
}

// What the user typed and the check refuses stays in the field for him to correct, the ficha held
// until he does. What the declaration holds already (another program stored it) loses nothing as
// the field or the ficha is left: told as he moves on to another field, where the keyboard goes,
// and nothing said as the ficha is left.
void TFMContribuinte::Impl::RecusarSaida(QWidget* campo, const QString& palavras, bool guardado)
{
    if (!guardado) {
        TMsgFicha::Erro(palavras);
        f.RecusarCampo(campo);
    } else if (!f.FocoSaindoDaFicha()) {
        TMsgFicha::Erro(palavras);
    }
}

// The field's exit compacts the blanks of what it shows; a name another program stored may hold
// two together, and is the same name.
bool TFMContribuinte::Impl::NomeGuardado(const QString& nome) const
{
    return id && TClasseStr::CompactarEspacos(nome) == TClasseStr::CompactarEspacos(id->GetNome());
}

bool TFMContribuinte::Impl::DataGuardada(const QString& texto) const
{
    if (!id)
        return false;
    const QDate lida = TClasseStr::ConverterTextoEmData(texto);
    return lida.isValid() && lida == Contrib().GetDataNascimento();
}

// A name the check refuses, which the declaration does not hold.
TRecusa TFMContribuinte::Impl::RecusaDoNome() const
{
    const QString nome = TClasseStr::CompactarEspacos(LBLEDTContribuinte->text());
    if (!id || NomeGuardado(nome))
        return {};
    return RecusaDe<EErroVesk>([&] { IdDeclaracao::ValidarNome(nome); });
}

// A date the check refuses (one that does not exist too), which the taxpayer does not hold; a
// blank one is stored.
TRecusa TFMContribuinte::Impl::RecusaDaDataNascimento() const
{
    const QString texto = LBLEDTDataNascimento->displayText();
    if (!id || texto == kDataVazia || DataGuardada(texto))
        return {};
    return RecusaDe([&] { Contribuinte::ValidarDataNascimento(TClasseStr::NormalizarData(texto)); });
}

void TFMContribuinte::Impl::SairTituloEleitoral()
{
    const QString titulo = TClasseStr::CompletarZeros13(SemPontuacao(LBLEDTTituloEleitoral));
    LBLEDTTituloEleitoral->setText(titulo);
    Contrib().SetTituloEleitoral(titulo);
    try {
        Contribuinte::ValidarTituloEleitoral(titulo);
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
    }
}

void TFMContribuinte::Impl::SairNatureza()
{
    if (!CBCodigoNaturezaOcupacao->isModified())
        return;
    CBCodigoNaturezaOcupacao->setModified(false);
    const QString codigo = TClasseStr::CompactarEspacos(CBCodigoNaturezaOcupacao->text());
    CBCodigoNaturezaOcupacao->setText(codigo);
    const QString descricao = MostrarNatureza(codigo);
    Contribuinte& contribuinte = Contrib();
    contribuinte.GetNaturezaOcupacao()->SetCodigo(codigo);
    contribuinte.GetNaturezaOcupacao()->SetDescricao(descricao);
    try {
        if (!codigo.isEmpty())
            Contribuinte::ValidarNaturezaOcupacao(codigo);
        static const QStringList semOcupacao{"13", "61", "62", "71", "72"};
        if (semOcupacao.contains(codigo))
            TMsgFicha::Informacao(kSemOcupacao);
        HabilitarOcupacao(true);
    } catch (const ENaturezaOcupacaoEspolio& e) {
        HabilitarOcupacao(false);
        LBLDescricaoOcupacaoPrincipal->clear();
        MostrarOcupacao(QString());
        contribuinte.GetOcupacaoPrincipal()->SetCodigo(QString());
        contribuinte.GetOcupacaoPrincipal()->SetDescricao(QString());
        TMsgFicha::Informacao(e.Mensagem());
    } catch (const EErroVesk& e) {
        HabilitarOcupacao(true);
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::EscolherNatureza(int linha)
{
    CBCodigoNaturezaOcupacao->SetItemIndex(linha);
    MostrarNatureza(CBCodigoNaturezaOcupacao->GetCells(linha, 0));
    HabilitarOcupacao(true);
}

void TFMContribuinte::Impl::SairOcupacao()
{
    if (!LBLDescricaoOcupacaoPrincipal->isModified())
        return;
    LBLDescricaoOcupacaoPrincipal->setModified(false);
    const QString codigo = TClasseStr::CompactarEspacos(Digitado(LBLDescricaoOcupacaoPrincipal));
    const QString descricao = MostrarOcupacao(codigo);
    ElementoTabela& ocupacao = *Contrib().GetOcupacaoPrincipal();
    ocupacao.SetCodigo(codigo);
    ocupacao.SetDescricao(descricao);
    try {
        Contribuinte::ValidarOcupacaoPrincipal(codigo, Contrib().GetNaturezaOcupacao()->GetCodigo());
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::ClicarOcupacao()
{
    const QString codigo = TfrOcupacaoPrincipal::Selecionar(Fachada(), &f);
    if (codigo == QStringLiteral("-1"))
        return;
    LBLDescricaoOcupacaoPrincipal->setText(codigo);
    const QString descricao = MostrarOcupacao(codigo);
    ElementoTabela& ocupacao = *Contrib().GetOcupacaoPrincipal();
    ocupacao.SetCodigo(codigo);
    ocupacao.SetDescricao(descricao);
}

// The state typed, letter by letter: a change that finds its row stores it at once. A text the
// table lacks (a first letter, a state refused) changes nothing stored: the state and its
// municipality stay as they are until a state is found, or the field is left blank.
void TFMContribuinte::Impl::MudarUF()
{
    if (emAlteracaoUF || !GBuf->isModified())
        return;
    const QScopedValueRollback<bool> alterando(emAlteracaoUF, true);
    try {
        if (GBuf->text().size() == 2 && GBuf->text() != GBuf->text().toUpper()) {
            const int cursor = GBuf->cursorPosition();
            GBuf->setText(GBuf->text().toUpper());
            GBuf->setCursorPosition(cursor);
            GBuf->setModified(true);
        }
        if (const int linha = GBuf->IndexOf(0, GBuf->text()); linha >= 0)
            AplicarUF(linha);
    } catch (const Evesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::SairUF()
{
    if (!GBuf->isModified())
        return;
    GBuf->setModified(false);
    const QScopedValueRollback<bool> alterando(emAlteracaoUF, true);
    try {
        GBuf->setText(GBuf->text().toUpper());
        const int linha = GBuf->IndexOf(0, GBuf->text());
        if (linha < 0) {
            // A blank state is stored as typed, with no municipality; a state not in the table
            // changes nothing stored.
            const auto contar = [] { TMsgFicha::Erro(kUFInvalida); };
            if (GBuf->text().trimmed().isEmpty()) {
                AplicarUF(linha);
                contar();
            } else if (f.RecusarSaindoDaFicha(GBuf, contar)) {
                // Kept, it is checked again each time it is left.
                GBuf->setModified(true);
            }
        } else if (linha != GBuf->ItemIndex() || End().GetUF()->GetCodigo() != GBuf->GetCells(linha, 0)) {
            const TCursorEspera espera;
            AplicarUF(linha);
        }
    } catch (const Evesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

// A state the table lacks that the address does not hold; a blank one is stored.
TRecusa TFMContribuinte::Impl::RecusaDaUF() const
{
    const QString uf = GBuf->text().trimmed().toUpper();
    if (!id || uf.isEmpty() || GBuf->IndexOf(0, uf) >= 0 || uf == End().GetUF()->GetCodigo().trimmed())
        return {};
    return {kUFInvalida};
}

void TFMContribuinte::Impl::EscolherUF(int linha)
{
    const QScopedValueRollback<bool> alterando(emAlteracaoUF, true);
    AplicarUF(linha);
}

// Stores the state of row `linha` (none when negative) and offers its municipalities. The
// stored municipality stays while it belongs to the state shown, so retyping the same state
// loses nothing; one of another state goes.
void TFMContribuinte::Impl::AplicarUF(int linha)
{
    Endereco& endereco = End();
    if (linha >= 0 && linha != GBuf->ItemIndex())
        GBuf->SetItemIndex(linha);
    const QString codigo = linha < 0 ? QString() : GBuf->GetCells(linha, 0);
    endereco.GetUF()->SetCodigo(codigo);
    endereco.GetUF()->SetDescricao(linha < 0 ? QString() : GBuf->GetCells(linha, 1));
    gbMunicipio->clear();
    gbCEP->Items().Clear();
    ElementoTabela& municipio = *endereco.GetMunicipio();
    if (linha < 0) {
        // No state, no municipality of it.
        municipio.SetCodigo(QString());
        municipio.SetDescricao(QString());
        gbMunicipio->Items().Clear();
        gbMunicipio->setEnabled(false);
        return;
    }
    gbMunicipio->setEnabled(true);
    PreencherMunicipios(codigo);
    const int doEstado = municipio.GetCodigo().trimmed().isEmpty()
                             ? -1
                             : gbMunicipio->IndexOf(1, municipio.GetCodigo().trimmed());
    if (doEstado < 0) {
        municipio.SetCodigo(QString());
        municipio.SetDescricao(QString());
    } else {
        gbMunicipio->SetItemIndex(doEstado);
        PreencherCEPs(municipio.GetCodigo());
    }
    gbMunicipio->setModified(false);
}

void TFMContribuinte::Impl::EscolherMunicipio(int linha)
{
    try {
        gbMunicipio->SetItemIndex(linha);
        ElementoTabela& municipio = *End().GetMunicipio();
        municipio.SetCodigo(gbMunicipio->GetCells(linha, 1));
        municipio.SetDescricao(gbMunicipio->GetCells(linha, 0));
        PreencherCEPs(gbMunicipio->GetCells(linha, 1));
        if (const QString cep = CEPUnico(); !cep.isEmpty())
            LBLEDTCEP->setText(cep);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::SairMunicipio()
{
    if (!gbMunicipio->isModified())
        return;
    gbMunicipio->setModified(false);
    try {
        const int linha = gbMunicipio->IndexOf(0, gbMunicipio->text());
        ElementoTabela& municipio = *End().GetMunicipio();
        if (linha < 0) {
            municipio.SetCodigo(QString());
            municipio.SetDescricao(QString());
            return;
        }
        gbMunicipio->SetItemIndex(linha);
        municipio.SetCodigo(gbMunicipio->GetCells(linha, 1));
        municipio.SetDescricao(gbMunicipio->GetCells(linha, 0));
        gbMunicipio->setText(gbMunicipio->GetCells(linha, 0));
        PreencherCEPs(gbMunicipio->GetCells(linha, 1));
        if (const QString cep = CEPUnico(); !cep.isEmpty()) {
            LBLEDTCEP->setText(cep);
            End().SetCEP(SemPontuacao(LBLEDTCEP));
        }
        if (!SemPontuacao(LBLEDTCEP).isEmpty())
            VerificarCEPNoMunicipio(SemPontuacao(LBLEDTCEP));
    } catch (const Evesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::EscolherTipoLogradouro(int linha, bool mostrar)
{
    if (linha < 0)
        return;
    try {
        End().SetTipoLogradouro(gbTipoLogradouros->GetCells(linha, 1));
        if (mostrar)
            gbTipoLogradouros->setText(gbTipoLogradouros->GetCells(linha, 0));
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::SairCEP()
{
    const QString cep = TClasseStr::CompactarEspacos(SemPontuacao(LBLEDTCEP));
    Endereco& endereco = End();
    endereco.SetCEP(cep);
    if (endereco.EhExterior())
        return;
    try {
        if (!cep.isEmpty())
            endereco.ValidarCEP(cep);
        if (cep.size() == 8 && !gbMunicipio->text().isEmpty())
            VerificarCEPNoMunicipio(cep);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::SairDDDTelefone()
{
    const QString ddd = TClasseStr::CompactarEspacos(SemPontuacao(LBLEDTDDDTelefone));
    Endereco& endereco = End();
    endereco.SetDDDFone(ddd);
    try {
        if (!ddd.isEmpty())
            endereco.ValidarDDDFone(ddd);
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Atencao(e.Mensagem());
    }
}

void TFMContribuinte::Impl::SairPais()
{
    // An empty code stays empty: zeros would only dress a missing country as a code.
    QString codigo = gbPaises->text().trimmed();
    if (!codigo.isEmpty())
        codigo = codigo.rightJustified(3, QLatin1Char('0'));
    const int linha = gbPaises->IndexOf(0, codigo);
    if (linha >= 0 && linha != gbPaises->ItemIndex())
        gbPaises->SetItemIndex(linha);
    gbPaises->setText(codigo);
    Endereco& endereco = End();
    endereco.SetCodigoPais(codigo);
    try {
        endereco.ValidarCodigoPais(codigo);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::EscolherPais(int linha)
{
    try {
        End().SetCodigoPais(gbPaises->GetCells(linha, 0));
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TFMContribuinte::Impl::ClicarCodigoExterior()
{
    const QString codigo = TfrEnderecoExterior::Selecionar(Fachada(), &f);
    // Closing the table without a choice keeps the code the address already has.
    if (codigo.isEmpty())
        return;
    BLEnderecoExterior->BLabel()->setText(codigo);
    End().SetCodigoExterior(codigo);
}

void TFMContribuinte::Impl::ClicarTipoEndereco(int indice)
{
    End().SetTipoEndereco(static_cast<quint32>(indice));
    AplicarTipoEndereco(indice);
}

void TFMContribuinte::Impl::ClicarRetificadora(int indice)
{
    f.SetModificado(true);
    const bool retificadora = indice == 0;
    if (retificadora)
        TMsgFicha::Informacao(kTrocaModelo);
    SetRetificadora(TClasseStr::ConverterIndiceParaSimNao(indice));
    MostrarReciboAnterior(retificadora);
    Declaracao& declaracao = Decl();
    if (retificadora) {
        MENumeroReciboUltimaDeclaracao->setEnabled(false);
        MENumeroReciboUltimaDeclaracao->clear();
        MENumeroReciboDeclaracaoAnter->setFocus(Qt::OtherFocusReason);
    } else {
        // The stored number comes back into view instead of an empty field that would
        // overwrite it when left.
        MENumeroReciboUltimaDeclaracao->setEnabled(true);
        MENumeroReciboUltimaDeclaracao->setText(declaracao.GetNumeroReciboUltimaDeclaracao());
    }
    MENumeroReciboDeclaracaoAnter->clear();
    declaracao.SetNumeroReciboDeclaracaoAnterior(QString());
    AtualizarPendencias();
}

void TFMContribuinte::Impl::EntrarPergunta(TGrupoOpcoes* grupo, const std::function<void(TSimNao)>& guardar)
{
    if (grupo->ItemIndex() >= 0) {
        QAbstractButton* marcado = grupo->Botao(grupo->ItemIndex());
        if (!marcado->hasFocus())
            marcado->setFocus(Qt::OtherFocusReason);
        return;
    }
    grupo->Botao(1)->setFocus(Qt::OtherFocusReason);
    guardar(SimNaoNaoRespondido);
    grupo->SetItemIndex(-1);
}

void TFMContribuinte::Impl::SairReciboAnterior()
{
    if (!f.GetModificado())
        return;
    const QString recibo = SemPontuacao(MENumeroReciboDeclaracaoAnter);
    Declaracao& declaracao = Decl();
    declaracao.SetNumeroReciboDeclaracaoAnterior(recibo);
    try {
        Declaracao::ValidarNumeroReciboDeclaracaoAnterior(recibo);
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
    }
}

void TFMContribuinte::Impl::SairReciboUltima()
{
    if (!f.GetModificado())
        return;
    const QString recibo = SemPontuacao(MENumeroReciboUltimaDeclaracao);
    Declaracao& declaracao = Decl();
    declaracao.SetNumeroReciboUltimaDeclaracao(recibo);
    try {
        Declaracao::ValidarNumeroReciboUltimaDeclaracao(recibo);
    } catch (const EAvisoVesk&) {
        TMsgFicha::Aviso(kReciboUltimaInvalido);
    }
}
