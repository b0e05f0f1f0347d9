/*
 * Checks the record of an explored rural property field by field, reporting each refusal as an
 * exception whose type gives its severity. The fields depend on one another: the activity code
 * decides how serious a missing name, location or area is, and the stored participation decides
 * which exploration conditions are accepted. A change to either can therefore alter the result for
 * fields that were not touched. VerificarPendencias puts the stored values through all these
 * checks to fill the list of pending items.
 */
#include "model/identificacao_ar.h"

#include "model/validador.h"

#include <QStringList>

namespace
{

// Activities whose property data are required (error) or only expected (warning).
const QString AtividadesObrigatorias = QStringLiteral("10*11*12");
const QString AtividadesNomeEsperado = QStringLiteral("13*14*15*99");
// Code 15 is absent here but present in the list above: that activity gets a warning for a missing
// name and nothing for a missing location or area.
const QString AtividadesLocalEsperado = QStringLiteral("13*14*99");

const QString FichaBrasil = QStringLiteral("Dados e Identificação do Imóvel Explorado - Brasil");
const QString FichaExterior = QStringLiteral("Dados e Identificação do Imóvel Explorado - Exterior");

const QString CondicaoProprietarioUnico = QStringLiteral("1");
const QStringList CondicoesCompartilhadas = {QStringLiteral("2"),
                                             QStringLiteral("3")}; // condominium, partnership

bool CodigoNaLista(const QString& codigo, const QString& lista)
{
    // A plain substring search, which relies on two-character codes; the asterisks keep neighbours
    // from forming a false one, as "01" would appear in "1011". The empty code is excluded because
    // every string contains it.
    return !codigo.isEmpty() && lista.contains(codigo);
}

// Refuses a missing value as an error for the activities that require it and as a warning
// for those that only expect it.
void ExigirConformeAtividade(bool faltando, const QString& codigo, const QString& listaAviso,
                             const QString& mensagem)
{
    if (!faltando)
        return;
    // A code in neither list passes in silence, and so does an empty one, which ValidarCodigo
    // reports by itself.
    if (CodigoNaLista(codigo, AtividadesObrigatorias))
        throw EErroVesk(mensagem);
    if (CodigoNaLista(codigo, listaAviso))
        throw EAvisoVesk(mensagem);
}

bool SoDigitosAR(const QString& texto)
{
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

void IdentificacaoAR::ValidarCodigo() const
{
    if (codigo_.isEmpty())
        throw EErroVesk(QStringLiteral("Informe primeiramente o código da atividade."));
    RelancarComo<EErroVesk, ElementoTabelaInvalidoException>(
        [this] { Validador::ValidarTipoAtividadeRural(codigo_); },
        QStringLiteral("Código da Atividade Rural inválido."));
}

void IdentificacaoAR::ValidarNomeImovel(const QString& nome) const
{
    ExigirConformeAtividade(nome.isEmpty(), codigo_, AtividadesNomeEsperado,
                            QStringLiteral("Nome do imóvel não informado."));
}

void IdentificacaoAR::ValidarLocalizacaoImovel(const QString& localizacao) const
{
    ExigirConformeAtividade(localizacao.isEmpty(), codigo_, AtividadesLocalEsperado,
                            QStringLiteral("Localização do imóvel não informada."));
}

void IdentificacaoAR::ValidarArea(double area) const
{
    // Zero, the field's starting value, counts as not informed.
    ExigirConformeAtividade(area == 0, codigo_, AtividadesLocalEsperado,
                            QStringLiteral("Área do imóvel não informada."));
}

void IdentificacaoAR::ValidarTamanhoArea(double area)
{
    Validador::ExigirCabeNoCampo(area, TamanhoAreaImovel, DecimaisAreaImovel,
                                 QStringLiteral("Área do imóvel"));
}

void IdentificacaoAR::ValidarParticipacao(double participacao)
{
    // Both ends are accepted, so the starting value 0 passes here.
    if (participacao < 0 || participacao > 100)
        throw EErroVesk(QStringLiteral("Percentual de participação não pode ser maior que 100,00."));
}

void IdentificacaoAR::ValidarCondicaoExploracao(const QString& condicao) const
{
    RelancarComo<EErroVesk, ElementoTabelaInvalidoException>(
        [&condicao] { Validador::ValidarCondicaoExploracao(condicao); },
        QStringLiteral("Condição da Exploração inválida."));
    // With a participation of 100, condition "1" passes and "2" or "3" is refused; with 50 it is
    // the other way round. Other conditions that the table accepts put no demand on the
    // percentage.
    if (condicao == CondicaoProprietarioUnico) {
        if (participacao_ != 100)
            throw EErroVesk(QStringLiteral(
                "Para proprietário único ou posseiro, o percentual de participação é sempre 100%."));
    } else if (CondicoesCompartilhadas.contains(condicao) && participacao_ >= 100) {
        throw EErroVesk(QStringLiteral(
            "Para condomínio ou parceria, o percentual de participação não pode ser de 100%."));
    }
}

// Eight digits, the last being 11 - (S mod 11) over the first seven weighted 8 down to 2,
// with 10 and 11 written as 0. Blanks anywhere make the number unreadable.
void IdentificacaoAR::ValidarNumeroDTX(const QString& numero)
{
    const EAvisoVesk invalido(QStringLiteral("Número do imóvel na DTX inválido."));
    // The length test protects the indexing up to 7 below, and the digit test ensures that
    // digitValue() gives 0 to 9 and never -1.
    if (numero.size() != 8 || !SoDigitosAR(numero))
        throw invalido;
    int soma = 0;
    for (int i = 0; i < 7; ++i)
        soma += (8 - i) * numero[i].digitValue();
    // For 12345679 the sum is 8+14+18+20+20+18+14 = 112, the remainder 2 and the digit 9, which
    // matches. Remainders 1 and 0 give 10 and 11, hence the step to 0.
    int digito = 11 - soma % 11;
    if (digito >= 10)
        digito = 0;
    if (digito != numero[7].digitValue())
        throw invalido;
}

void IdentificacaoAR::VerificarPendencias(ListaPendencias& lista, int item) const
{
    const QString& ficha = pais_ == PaisBrasil ? FichaBrasil : FichaExterior;
    // Each check goes in as a callable, so that it runs, and throws, inside VerificarPendencia.
    auto verificar = [&](const QString& campo, auto&& verificacao) {
        VerificarPendencia(lista, item, campo, ficha, verificacao);
    };
    verificar(QStringLiteral("Código da Atividade"), [this] { ValidarCodigo(); });
    verificar(QStringLiteral("Nome do Imóvel"), [this] { ValidarNomeImovel(nomeImovel_); });
    verificar(QStringLiteral("Localização do Imóvel"),
              [this] { ValidarLocalizacaoImovel(localizacaoImovel_); });
    verificar(QStringLiteral("Área do Imóvel"), [this] { ValidarArea(area_); });
    verificar(QStringLiteral("Área do Imóvel"), [this] { ValidarTamanhoArea(area_); });
    verificar(QStringLiteral("Percentual de Participação"), [this] { ValidarParticipacao(participacao_); });
    verificar(QStringLiteral("Condição de Exploração"),
              [this] { ValidarCondicaoExploracao(condicaoExploracao_); });
    // Only a property in Brazil has this number checked; left empty there, it fails the length
    // test and raises the warning.
    if (pais_ == PaisBrasil)
        verificar(QStringLiteral("Número do Imóvel na DTX"), [this] { ValidarNumeroDTX(numeroDTX_); });
}

// Has to throw: returning from a [[noreturn]] function is undefined behaviour.
void ColecaoIdentificacaoAR::CodigoNaoEncontrado(const QString& codigo) const
{
    throw EErroVesk(QStringLiteral("Não foi informado imóvel com código ") + codigo);
}
