/*
 * Checks one asset and turns what fails into pendencies carrying the item number, field and ficha.
 * The static checks raise EErroVesk, and ObterPendencias runs them one by one so that a bad field
 * does not hide the next. Amounts take their own path because the validator raises a different
 * exception.
 */
#include "model/bem.h"

#include "model/tabelas.h"
#include "model/validador.h"

static const QString kFichaBem = QStringLiteral("Bens e Direitos");
static const QString kCampoValorAnterior = QStringLiteral("Valor do Bem ou Direito no ano anterior");
static const QString kCampoValorAtual = QStringLiteral("Valor do Bem ou Direito no ano atual");

// Shared by ValidarCodigo and ObterPendencias, so both report an invalid code with the same text.
static const QString kMensagemCodigoInvalido = QStringLiteral("Código de bem/direito em branco ou inválido");

// Answers with a bool so that each caller chooses how to report a missing code: ValidarCodigo
// throws, ObterPendencias builds the pendency itself.
static bool CodigoNaTabela(const QString& codigo)
{
    auto cadastro = CadastroTabelas::Instancia();
    return cadastro->ContemCodigo(codigo, *cadastro->ObterTipoBens());
}

void Bem::ValidarCodigo(const QString& codigo)
{
    if (!CodigoNaTabela(codigo))
        throw EErroVesk(kMensagemCodigoInvalido);
}

void Bem::ValidarDiscriminacao(const QString& texto)
{
    if (texto.isEmpty())
        throw EErroVesk(QStringLiteral("Discriminação do bem não pode ser omitida"));
}

void Bem::ValidarCodigoPais(int codigo)
{
    try {
        auto cadastro = CadastroTabelas::Instancia();
        // The lookup uses text padded to three characters: 63 becomes 063, while 105 stays as it
        // is.
        const QString texto = QString::number(codigo).rightJustified(3, QLatin1Char('0'));
        cadastro->VerificarElemento(ElementoTabela(texto, {}), *cadastro->ObterPaises());
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(QStringLiteral("Código de pais inválido"));
    }
}

// A negative or malformed amount is an error with the validator's own message.
static void VerificarValorBem(ListaPendencias& lista, int item, double valor, const QString& campo,
                              const QString& ficha)
{
    try {
        Validador::ValidarValorNaoNegativo(valor);
    } catch (const EValorMonetarioInvalido& e) {
        lista.push_back(Pendencia::Create(true, item, e.Mensagem(), campo, ficha));
    }
}

void Bem::ObterPendencias(ListaPendencias& lista, int item) const
{
    // A code missing from the table is the common case of a long list: its pendency is made
    // without raising (the same pendency the raised error would give); a failure of the table
    // itself still becomes a pendency through the check.
    const QString campoCodigo = QStringLiteral("Tipo do Bem ou Direito");
    // Starts true because a table failure leaves the lambda before the assignment; the
    // invalid-code pendency is then not added on top of the failure's own.
    bool codigoNaTabela = true;
    VerificarPendencia(lista, item, campoCodigo, kFichaBem, [&] {
        codigoNaTabela = CodigoNaTabela(codigo_);
        // Code 61 is refused abroad and 62 in Brazil. Only codes found in the table get this far,
        // so a record never receives both code pendencies.
        if (codigoNaTabela && ((localizacao_ == kExterior && codigo_ == QLatin1String("61")) ||
                               (localizacao_ == kBrasil && codigo_ == QLatin1String("62"))))
            throw EErroVesk(QStringLiteral("Código do bem incompatível com a localização"));
    });
    if (!codigoNaTabela) {
        const EErroVesk erro(kMensagemCodigoInvalido);
        lista.push_back(Pendencia::CreateExcecao(&erro, item, campoCodigo, kFichaBem));
    }
    if (localizacao_ == kExterior) {
        VerificarPendencia(
            lista, item, QStringLiteral("Código do país onde se localiza o bem"), kFichaBem, [&] {
                // 0 is the unset default, tested before the lookup so that it is reported as
                // missing rather than as an invalid code.
                if (codigoPais_ == 0)
                    throw EErroVesk(QStringLiteral("Falta informar o país de localização do bem"));
                ValidarCodigoPais(codigoPais_);
            });
    }
    VerificarPendencia(lista, item, QStringLiteral("Descricao do bem ou direito"), kFichaBem,
                       [&] { ValidarDiscriminacao(discriminacao_); });
    // Needs both amounts at zero: 0 and 500 add nothing here. Create receives false, unlike the
    // true given for an invalid amount.
    if (valorAnoAnterior_ == 0 && valorAnoAtual_ == 0)
        lista.push_back(Pendencia::Create(false, item, QStringLiteral("Valor do bem  não informado"),
                                          kCampoValorAnterior, kFichaBem));
    VerificarValorBem(lista, item, valorAnoAnterior_, kCampoValorAnterior, kFichaBem);
    VerificarValorBem(lista, item, valorAnoAtual_, kCampoValorAtual, kFichaBem);
}

// Declared [[noreturn]], so it must leave by throwing; returning would be undefined behaviour.
void ColecaoBens::CodigoNaoEncontrado(const QString& codigo) const
{
    throw Evesk(QStringLiteral("Bem com código ") + codigo + QStringLiteral(" não encontrado."));
}
