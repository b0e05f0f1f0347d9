/*
 * Normalises and checks what identifies a declaration: its CPF and name, the marks of its
 * recordings and its receipt number. The field checks leave the rules to Validador and change only
 * the type of the exception. The collection fills two lists together, plain pointers for its base
 * class and shared references for ownership.
 */
#include "model/id_declaracao.h"

#include "model/excecoes.h"
#include "model/pendencia.h"
#include "model/validador.h"

#include <algorithm>

namespace
{

constexpr int TamanhoCPF = 11;
constexpr int TamanhoMaximoCorpoRecibo = 10;
const QString PesosReciboAntigo = QStringLiteral("86423597");
constexpr int ModoDigitoZero = 2;  // a check digit above 9 becomes 0
constexpr int ModoDigitoCinco = 3; // 10 becomes 0, 11 becomes 5

bool SoDigitos(const QString& texto)
{
    // An empty text passes, because all_of is true over nothing, so both callers test for
    // emptiness first.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool DigitoConfere(const QString& numero, const QString& pesos, int modo)
{
    return Validador::ConferirDigito(numero, pesos, modo);
}

QString AcrescentarDigito(const QString& numero)
{
    return numero + QString::number(Validador::CalcularDigitoModulo11(numero, QString(), ModoDigitoZero));
}

} // namespace

void IdDeclaracao::SetCPF(const QString& cpf)
{
    // Punctuation goes before the cut: cutting "123.456.789-09" to 11 characters first would leave
    // only nine digits.
    cpf_ = TClasseStr::RetirarPontuacao(cpf).left(TamanhoCPF);
}

void IdDeclaracao::RegistrarGravacao(const GravacaoArquivo& gravacao)
{
    const auto mesmoArquivo = [&](const GravacaoArquivo& g) { return g.arquivo == gravacao.arquivo; };
    // The new mark replaces the whole earlier one; nothing of it, such as resumoEntregue, carries
    // over.
    if (auto anterior = std::find_if(gravacoes_.begin(), gravacoes_.end(), mesmoArquivo);
        anterior != gravacoes_.end())
        *anterior = gravacao;
    else
        gravacoes_.push_back(gravacao);
}

QString IdDeclaracao::GetCPFFormatado() const
{
    return cpf_.size() == TamanhoCPF ? TClasseStr::PontuarCPFCNPJ(cpf_) : cpf_;
}

void IdDeclaracao::ValidarCPF(const QString& cpf)
{
    RelancarComo<EErroVesk, ECpfInvalido>([&] { Validador::ValidarCPF(cpf); });
}

void IdDeclaracao::ValidarNome(const QString& nome)
{
    RelancarComo<EErroVesk, ENomeInvalido>([&] { Validador::ValidarNome(nome); });
}

ColecaoIdDeclaracoes::ColecaoIdDeclaracoes(std::vector<std::shared_ptr<IdDeclaracao>> ids)
{
    for (auto& id : ids)
        Adicionar(std::move(id));
}

void ColecaoIdDeclaracoes::Adicionar(std::shared_ptr<IdDeclaracao> id)
{
    if (!id)
        return;
    // The plain pointer is taken first, since the move below leaves id null.
    GetLista().push_back(id.get());
    ids_.push_back(std::move(id));
}

std::shared_ptr<IdDeclaracao> ColecaoIdDeclaracoes::ObterCompartilhado(const IdDeclaracao* id) const
{
    // Matches by address, so an equal identity from another listing gives null.
    const auto posicao =
        std::find_if(ids_.begin(), ids_.end(), [id](const auto& proprio) { return proprio.get() == id; });
    return posicao == ids_.end() ? nullptr : *posicao;
}

void ClasseNumeroRecibo::Validar(const QString& numero)
{
    if (numero.isEmpty())
        throw ENumeroReciboInvalido(QStringLiteral("Número de Recibo em branco"));
    const ENumeroReciboInvalido invalido(QStringLiteral("Número de Recibo Inválido"));
    if (!SoDigitos(numero) || (numero.size() != 12 && numero.size() != 9))
        throw invalido;
    // Of twelve digits, the first eleven are checked before the whole, because the last check
    // digit also covers the one before it.
    const bool valido = numero.size() == 12 ? DigitoConfere(numero.left(11), QString(), ModoDigitoZero) &&
                                                  DigitoConfere(numero, QString(), ModoDigitoZero)
                                            : DigitoConfere(numero, PesosReciboAntigo, ModoDigitoCinco);
    if (!valido)
        throw invalido;
}

QString ClasseNumeroRecibo::AcrescentarDigitos(const QString& numero)
{
    if (numero.isEmpty() || numero.trimmed().size() > TamanhoMaximoCorpoRecibo || !SoDigitos(numero))
        return numero;
    // The inner call appends the first digit and the outer one computes the second over the
    // lengthened number, so ten digits become twelve.
    return AcrescentarDigito(AcrescentarDigito(numero));
}
