/*
 * Keeps an address consistent while it is filled in and checks it as a whole in ObterPendencias.
 * The kind of address, Brazil or abroad, steers the CEP length, the choice of area-code validator
 * and which fields are required. The validators turn the exceptions of Validador and of the
 * reference tables into EErroVesk, or EAvisoVesk for area codes. Area codes and the country code
 * have validators here that ObterPendencias does not call.
 */
#include "model/endereco.h"

#include "model/classe_str.h"
#include "model/tabelas.h"
#include "model/validador.h"

static const QString kFichaEndereco = QStringLiteral("Identificação do Contribuinte");

Endereco::Endereco() : uf_(std::make_unique<ElementoTabela>()), municipio_(std::make_unique<ElementoTabela>())
{
}

void Endereco::SetCEP(const QString& v)
{
    // Cuts silently instead of failing: for Brazil a hyphenated CEP of nine characters would lose
    // its last digit, so pass digits only.
    cep_ = v.left(EhExterior() ? 9 : 8);
}

void Endereco::SetEmail(const QString& v)
{
    email_ = v;
    // Clearing the address drops the consent too, and setting an address later does not bring it
    // back.
    if (v.isEmpty())
        contactarViaEmail_ = false;
}

void Endereco::SetUF(std::unique_ptr<ElementoTabela> v)
{
    // Null becomes a blank element, which lets ObterPendencias dereference uf_ without a test. The
    // old element is destroyed, so pointers obtained earlier from GetUF dangle.
    uf_ = v ? std::move(v) : std::make_unique<ElementoTabela>();
}

void Endereco::SetMunicipio(std::unique_ptr<ElementoTabela> v)
{
    municipio_ = v ? std::move(v) : std::make_unique<ElementoTabela>();
}

void Endereco::ValidarCEP(const QString& cep) const
{
    try {
        Validador::ValidarCEP(cep);
    } catch (const ECepInvalido& e) {
        throw EErroVesk(e.Mensagem());
    }
}

void Endereco::ValidarCEPMunicipio(const QString& cep, const QString& codigoMunicipio) const
{
    // With no CEP there is nothing to compare with the municipality.
    if (cep.isEmpty())
        return;
    try {
        Validador::ValidarCEPMunicipio(cep, codigoMunicipio);
    } catch (const ECepInvalido& e) {
        throw EErroVesk(e.Mensagem());
    }
}

void Endereco::ValidarDDD(const QString& ddd) const
{
    try {
        if (EhExterior())
            Validador::ValidarDDI(ddd);
        else
            Validador::ValidarDDD(ddd);
    } catch (const EDDDInvalido& e) {
        // A bad area code is a warning, where the other validators here raise errors.
        throw EAvisoVesk(e.Mensagem());
    }
}

void Endereco::ValidarDDDFone(const QString& ddd) const
{
    ValidarDDD(ddd);
}

void Endereco::ValidarDDDFax(const QString& ddd) const
{
    ValidarDDD(ddd);
}

void Endereco::ValidarEmail(const QString& email) const
{
    if (email.isEmpty())
        return;
    try {
        Validador::ValidarEmail(email);
    } catch (const EEmail& e) {
        throw EErroVesk(e.Mensagem());
    }
}

void Endereco::ValidarUF(const QString& sigla) const
{
    try {
        Validador::ValidarUF(sigla);
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(QStringLiteral("UF em branco ou sigla inválida"));
    }
}

void Endereco::ValidarCodigoExterior(const QString& codigo) const
{
    try {
        Validador::ValidarCodigoExterior(codigo);
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(QStringLiteral("Código do exterior em branco/inválido"));
    }
}

void Endereco::ValidarCodigoPais(const QString& codigo) const
{
    // Pads with zeros to three characters, so "63" is looked up as "063" and an empty code as
    // "000". Longer codes are not cut.
    const QString completo = codigo.trimmed().rightJustified(3, QLatin1Char('0'));
    try {
        auto cadastro = CadastroTabelas::Instancia();
        cadastro->VerificarElemento(ElementoTabela(completo, {}), *cadastro->ObterPaises());
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(QStringLiteral("Código do país em branco ou inválido"));
    }
}

bool Endereco::TemRepeticao(const QString& texto)
{
    // Counts the current run of equal characters: "AAA" passes, while the fourth A in "AAAA" takes
    // the count above 3. The comparison is case-sensitive, and texts of zero or one character
    // never enter the loop.
    int sequencia = 1;
    for (qsizetype i = 1; i < texto.size(); ++i) {
        // Only ASCII digits may repeat (a number such as 1111); QChar::isDigit would also
        // let other scripts' digits through.
        const bool ehDigito = texto[i] >= QLatin1Char('0') && texto[i] <= QLatin1Char('9');
        const bool repete = texto[i] == texto[i - 1] && !ehDigito;
        sequencia = repete ? sequencia + 1 : 1;
        if (sequencia > 3)
            return true;
    }
    return false;
}

void Endereco::ObterPendencias(ListaPendencias& lista) const
{
    const auto erro = [&](const QString& mensagem, const QString& campo) {
        // The item number is 0 because an address is a single record, not a numbered list entry.
        lista.push_back(Pendencia::Create(true, 0, mensagem, campo, kFichaEndereco));
    };
    const auto verificar = [&](const QString& campo, auto&& verificacao) {
        VerificarPendencia(lista, 0, campo, kFichaEndereco, verificacao);
    };
    const auto compacto = [](const QString& texto) { return TClasseStr::RetirarEspacos(texto); };

    if (!EhExterior() && compacto(tipoLogradouro_).isEmpty())
        erro(QStringLiteral(" Tipo do logradouro em branco"), QStringLiteral("Tipo do Logradouro"));
    // Either field is enough: a blank street passes when the complement has text.
    if (compacto(logradouro_).isEmpty() && compacto(complemento_).isEmpty())
        erro(QStringLiteral("Endereço inválido"), QStringLiteral("Nome do Logradouro"));
    if (TemRepeticao(compacto(logradouro_)))
        erro(QStringLiteral("Logradouro inválido"), QStringLiteral("Nome do Logradouro"));
    if (TemRepeticao(compacto(complemento_)))
        erro(QStringLiteral("Complemento inválido"), QStringLiteral("Complemento do Logradouro"));
    if (TemRepeticao(compacto(bairro_)))
        erro(QStringLiteral("Bairro inválido"), QStringLiteral("Bairro"));
    if (TemRepeticao(compacto(numero_)))
        erro(QStringLiteral("Número inválido"), QStringLiteral("Número"));

    if (EhExterior()) {
        verificar(QStringLiteral("Cod. EX"), [&] { ValidarCodigoExterior(codigoExterior_); });
    } else {
        verificar(QStringLiteral("UF"), [&] { ValidarUF(uf_->GetCodigo()); });
        verificar(QStringLiteral("CEP"), [&] { ValidarCEP(cep_); });
        // A CEP outside the municipality is created with false, not as an error, so this check
        // bypasses verificar and uses its own fixed text.
        try {
            ValidarCEPMunicipio(cep_, municipio_->GetCodigo());
        } catch (const Evesk&) {
            lista.push_back(Pendencia::Create(false, 0, QStringLiteral("CEP não pertence ao município."),
                                              QStringLiteral("CEP"), kFichaEndereco));
        }
    }

    // Tests the municipality's description, whereas the CEP check above uses its code.
    if (!EhExterior() && municipio_->GetDescricao().trimmed().isEmpty())
        erro(QStringLiteral("Endereço inválido. Falta nome do município"), QStringLiteral("Município"));
    if (EhExterior() && cidade_.trimmed().isEmpty())
        erro(QStringLiteral("Endereço inválido. Falta nome da cidade"), QStringLiteral("Cidade"));

    verificar(QStringLiteral("Correio Eletrônico"), [&] { ValidarEmail(email_); });
}
