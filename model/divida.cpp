/*
 * Validates a debt's code, description and two yearly amounts and files what fails as pendencies
 * of the debts form. The validators throw, while ObterPendencias catches each failure separately,
 * so one bad field does not hide the next. Lookup by an unknown code ends in an Evesk.
 */
#include "model/divida.h"

#include "model/tabelas.h"
#include "model/validador.h"

static const QString kFichaDivida = QStringLiteral("Dívidas e Ônus Reais");
static const QString kCampoDividaAnterior = QStringLiteral("Valor da Dívida no ano anterior");
static const QString kCampoDividaAtual = QStringLiteral("Valor da Dívida no ano atual");
static const QString kMensagemCodigoDivida =
    QStringLiteral("Código de dívida/obrigação em branco ou inválido");

void Divida::ValidarCodigo(const QString& codigo)
{
    try {
        auto cadastro = CadastroTabelas::Instancia();
        cadastro->VerificarElemento(ElementoTabela(codigo, {}), *cadastro->ObterTipoDivida());
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(kMensagemCodigoDivida);
    }
}

void Divida::ValidarDiscriminacao(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        throw EErroVesk(QStringLiteral(
            "Preencha o campo de descrição com nome do credor, seu CNPJ ou CPF e a natureza da dívida"));
}

// EValorMonetarioInvalido is no Evesk, so it is caught by its own type; its message becomes the
// pendency text.
static void VerificarValorDivida(ListaPendencias& lista, int item, double valor, const QString& campo)
{
    try {
        Validador::ValidarValorNaoNegativo(valor);
    } catch (const EValorMonetarioInvalido& e) {
        lista.push_back(Pendencia::Create(true, item, e.Mensagem(), campo, kFichaDivida));
    }
}

void Divida::ObterPendencias(ListaPendencias& lista, int item) const
{
    const auto erro = [&](const QString& mensagem, const QString& campo) {
        lista.push_back(Pendencia::Create(true, item, mensagem, campo, kFichaDivida));
    };
    try {
        ValidarCodigo(codigo_);
    } catch (const Evesk&) {
        erro(kMensagemCodigoDivida, QStringLiteral("Código do Dívida"));
    }
    try {
        // The validator's longer message is dropped here in favour of the shorter pendency text.
        ValidarDiscriminacao(discriminacao_);
    } catch (const std::exception&) {
        erro(QStringLiteral("Discriminação da dívida não pode ser omitida"),
             QStringLiteral("Descrição da dívida"));
    }
    // Only two zeros count as not informed: 0 and 500 add nothing here. The entry is created with
    // false, unlike those of erro, and is filed under the previous year's field.
    if (valorAnoAnterior_ == 0 && valorAnoAtual_ == 0)
        lista.push_back(Pendencia::Create(false, item, QStringLiteral("Valor da dívida não informado "),
                                          kCampoDividaAnterior, kFichaDivida));
    VerificarValorDivida(lista, item, valorAnoAnterior_, kCampoDividaAnterior);
    VerificarValorDivida(lista, item, valorAnoAtual_, kCampoDividaAtual);
}

void ColecaoDividas::CodigoNaoEncontrado(const QString& codigo) const
{
    // Raised as plain Evesk, so a handler for EErroVesk alone does not catch it.
    throw Evesk(QStringLiteral("Divida com código ") + codigo + QStringLiteral(" não encontrada."));
}
