/*
 * Checks the taxpayer's identification data and keeps its owned parts from ever being null. Each
 * static Validar method turns a validator's or table's exception into EErroVesk or EAvisoVesk with
 * a message for the user. ObterPendencias runs these checks over the stored fields and gathers the
 * failures in a list, then lets the address add its own. CadastroContribuintes only finds the
 * record by id and passes the list on.
 */
#include "model/contribuinte.h"

#include <QStringList>

static const QString kFichaContribuinte = QStringLiteral("Identificação do Contribuinte");
static const QString kMensagemEspolio =
    QStringLiteral("Código de Ocupação Principal não é permitido quando a natureza da ocupação é Espólio "
                   "(código 81 )");
static const QString kNaturezaEspolio = QStringLiteral("81");

// Creates all four owned parts at once, because ObterPendencias and the getters' callers
// dereference them without a null check.
Contribuinte::Contribuinte()
    : naturezaOcupacao_(std::make_unique<ElementoTabela>()),
      ocupacaoPrincipal_(std::make_unique<ElementoTabela>()), endereco_(std::make_unique<Endereco>()),
      conjuge_(std::make_unique<Conjuge>())
{
}

void Contribuinte::SetNaturezaOcupacao(std::unique_ptr<ElementoTabela> v)
{
    // Null means "clear": a blank element takes its place, so the pointer stays valid. The
    // previous element is destroyed here, and pointers taken earlier from the getter dangle.
    naturezaOcupacao_ = v ? std::move(v) : std::make_unique<ElementoTabela>();
}

void Contribuinte::SetOcupacaoPrincipal(std::unique_ptr<ElementoTabela> v)
{
    ocupacaoPrincipal_ = v ? std::move(v) : std::make_unique<ElementoTabela>();
}

void Contribuinte::SetEndereco(std::unique_ptr<Endereco> v)
{
    endereco_ = v ? std::move(v) : std::make_unique<Endereco>();
}

void Contribuinte::SetConjuge(std::unique_ptr<Conjuge> v)
{
    conjuge_ = v ? std::move(v) : std::make_unique<Conjuge>();
}

void Contribuinte::ValidarDataNascimento(const QString& texto)
{
    try {
        Validador::ValidarData(texto);
    } catch (const EDataInvalida& e) {
        throw EErroVesk(e.Mensagem());
    }
}

void Contribuinte::ValidarTituloEleitoral(const QString& texto)
{
    // An invalid voter number is raised as EAvisoVesk, whereas the other checks of this class
    // raise EErroVesk.
    try {
        Validador::ValidarTituloEleitoral(texto);
    } catch (const ETituloEleitorInvalido& e) {
        throw EAvisoVesk(e.Mensagem());
    }
}

void Contribuinte::ValidarNaturezaOcupacao(const QString& codigo)
{
    // Must come before the table lookup, so that "81" raises its own exception type and not the
    // blank-or-invalid error.
    if (codigo == kNaturezaEspolio)
        throw ENaturezaOcupacaoEspolio(kMensagemEspolio);
    try {
        Validador::ValidarNaturezaOcupacao(codigo);
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(QStringLiteral("Código de Natureza da Ocupação em branco ou inválido"));
    }
}

void Contribuinte::ValidarOcupacaoPrincipal(const QString& ocupacao, const QString& natureza)
{
    // With these codes the main occupation is not examined at all: blank, valid and unknown codes
    // pass alike.
    static const QStringList naturezasSemOcupacao{"13", "61", "62", "71", "72"};
    // An estate must have no occupation: natureza "81" with an empty code passes, with any code it
    // fails.
    if (natureza == kNaturezaEspolio) {
        if (!ocupacao.isEmpty())
            throw EErroVesk(kMensagemEspolio);
        return;
    }
    if (naturezasSemOcupacao.contains(natureza))
        return;
    try {
        Validador::ValidarOcupacaoPrincipal(ocupacao);
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(QStringLiteral("Código de Ocupação Principal em branco ou inválido"));
    }
}

void Contribuinte::ValidarCodigoPais(const QString& codigo)
{
    // Pads with zeros on the left to three characters before the lookup: "63" becomes "063" and an
    // empty code becomes "000". Longer codes are left as they are.
    const QString completo = codigo.rightJustified(3, QLatin1Char('0'));
    try {
        auto cadastro = CadastroTabelas::Instancia();
        cadastro->VerificarElemento(ElementoTabela(completo, {}), *cadastro->ObterPaises());
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(QStringLiteral("Endereço inválido. Código do país em branco ou inválido"));
    }
}

// Runs a check whose failures other than pendencies are of no interest to the list.
template <class Verificacao>
static void VerificarIgnorandoOutras(ListaPendencias& lista, const QString& campo, Verificacao verificacao)
{
    // ValidarNaturezaOcupacao relies on this: its estate exception gets past VerificarPendencia
    // and ends here, so the remaining checks still run.
    try {
        VerificarPendencia(lista, 0, campo, kFichaContribuinte, verificacao);
    } catch (const std::exception&) {
    }
}

void Contribuinte::ObterPendencias(ListaPendencias& lista) const
{
    VerificarPendencia(lista, 0, QStringLiteral("Data de Nascimento"), kFichaContribuinte, [&] {
        // The blank date is caught first to give it its own message; a filled one is turned into
        // text because the validator takes text.
        if (!Validador::EhDataPreenchida(dataNascimento_))
            throw EErroVesk(QStringLiteral("Data de nascimento em branco"));
        ValidarDataNascimento(dataNascimento_.toString(QStringLiteral("dd/MM/yyyy")));
    });
    VerificarPendencia(lista, 0, QStringLiteral("Código de Ocupação Principal"), kFichaContribuinte, [&] {
        ValidarOcupacaoPrincipal(ocupacaoPrincipal_->GetCodigo(), naturezaOcupacao_->GetCodigo());
    });
    VerificarPendencia(lista, 0, QStringLiteral("Título Eleitoral"), kFichaContribuinte,
                       [&] { ValidarTituloEleitoral(tituloEleitoral_); });
    // The country code matters only for an address abroad; for other address types it is not
    // looked at.
    if (endereco_->GetTipoEndereco() == Endereco::kExterior)
        VerificarIgnorandoOutras(lista, QStringLiteral("Código do País"),
                                 [&] { ValidarCodigoPais(endereco_->GetCodigoPais()); });
    VerificarIgnorandoOutras(lista, QStringLiteral("Código de Natureza da Ocupação"),
                             [&] { ValidarNaturezaOcupacao(naturezaOcupacao_->GetCodigo()); });
    VerificarPendencia(lista, 0, QStringLiteral("CPF do Cônjuge"), QStringLiteral("Informações do Cônjuge"),
                       [&] { Conjuge::ValidarCPF(conjuge_->GetCPF()); });
    endereco_->ObterPendencias(lista);
}

void CadastroContribuintes::ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    // An id without a record adds nothing to the list and is not an error.
    if (Contribuinte* contribuinte = repositorio_->Recuperar(id))
        contribuinte->ObterPendencias(lista);
}
