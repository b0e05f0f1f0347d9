/*
 * Checks herd quantities per species and totals them for Brazil or abroad. A line's balance is
 * initial stock plus purchases plus births, less consumption, losses and sales, and it may not be
 * negative. The Validar methods for one quantity test a proposed value against the other stored
 * ones, while VerificarPendencias reports on the stored line as a whole. The registry adds up one
 * line per species code, and its own VerificarPendencias visits both herds.
 */
#include "model/rebanho_ar.h"

#include "model/validador.h"

namespace
{

const QString MensagemSaldoNegativo =
    QStringLiteral("O total de consumo/perdas mais vendas não pode ser maior que o estoque inicial mais "
                   "aquisições mais nascimentos");

// For example, 100 + 20 + 10 - (30 + 90) gives 10. A balance of exactly 0 is accepted by
// ExigirSaldoNaoNegativo.
long double Saldo(long double estoqueInicial, long double aquisicoes, long double nascidos,
                  long double consumosPerdas, long double vendas)
{
    return estoqueInicial + aquisicoes + nascidos - (consumosPerdas + vendas);
}

// " de bovinos e bufalinos": the species a quantity belongs to, as the grid names it.
QString NomeEspecie(int codigo)
{
    static const char16_t* const nomes[] = {u"bovinos e bufalinos", u"suínos", u"caprinos e ovinos",
                                            u"asininos, equinos e muares", u"outros"};
    // The code less 1 indexes the five names, so QuantidadeEspecies may grow only together with
    // that table. A code out of range gives an empty suffix, which leaves the description readable
    // without it.
    if (codigo < EspecieBovinos || codigo > QuantidadeEspecies)
        return QString();
    return QStringLiteral(" de ") + QString::fromUtf16(nomes[codigo - 1]);
}

void ExigirSaldoNaoNegativo(long double saldo)
{
    if (saldo < 0)
        throw EErroVesk(MensagemSaldoNegativo);
}

} // namespace

double RebanhoAR::GetEstoqueFinal() const
{
    // The result can be negative: nothing is clipped or thrown here, and ValidarSaldo is what
    // refuses it.
    return estoqueInicial_ + aquisicoes_ + nascidos_ - (consumosPerdas_ + vendas_);
}

bool RebanhoAR::TemValorInformado() const
{
    return estoqueInicial_ > 0 || aquisicoes_ > 0 || nascidos_ > 0 || consumosPerdas_ > 0 || vendas_ > 0;
}

// A quantity pasted or dropped past what the grid lets be typed is refused like a negative
// stock: the declaration file holds 8 integer digits.
static void ExigirQuantidadeNoCampo(double valor, const char16_t* descricao)
{
    Validador::ExigirCabeNoCampo(valor, TamanhoQuantidadeRebanho, DecimaisQuantidadeRebanho,
                                 QString::fromUtf16(descricao));
}

// The proposed value takes the stored one's place in the balance, so this can run before the
// setter, but the other four quantities must already be up to date. With 10 bought, 30 sold and
// nothing else, an initial stock of 20 passes and 19 is refused. The field size is tested first,
// so its message wins when both rules fail. The next four methods work the same way.
void RebanhoAR::ValidarEstoqueInicial(double valor) const
{
    ExigirQuantidadeNoCampo(valor, u"Estoque inicial");
    ExigirSaldoNaoNegativo(Saldo(valor, aquisicoes_, nascidos_, consumosPerdas_, vendas_));
}

void RebanhoAR::ValidarAquisicoes(double valor) const
{
    ExigirQuantidadeNoCampo(valor, u"Aquisições no ano");
    ExigirSaldoNaoNegativo(Saldo(estoqueInicial_, valor, nascidos_, consumosPerdas_, vendas_));
}

void RebanhoAR::ValidarNascidos(double valor) const
{
    ExigirQuantidadeNoCampo(valor, u"Nascidos no ano");
    ExigirSaldoNaoNegativo(Saldo(estoqueInicial_, aquisicoes_, valor, consumosPerdas_, vendas_));
}

void RebanhoAR::ValidarConsumosPerdas(double valor) const
{
    ExigirQuantidadeNoCampo(valor, u"Consumo e perdas");
    ExigirSaldoNaoNegativo(Saldo(estoqueInicial_, aquisicoes_, nascidos_, valor, vendas_));
}

void RebanhoAR::ValidarVendas(double valor) const
{
    ExigirQuantidadeNoCampo(valor, u"Vendas no ano");
    ExigirSaldoNaoNegativo(Saldo(estoqueInicial_, aquisicoes_, nascidos_, consumosPerdas_, valor));
}

void RebanhoAR::ValidarSaldo() const
{
    ExigirSaldoNaoNegativo(Saldo(estoqueInicial_, aquisicoes_, nascidos_, consumosPerdas_, vendas_));
}

void RebanhoAR::VerificarPendencias(ListaPendencias& lista, int item, bool exterior) const
{
    const QString ficha = exterior ? QStringLiteral("Movimentação do Rebanho - Exterior")
                                   : QStringLiteral("Movimentação do Rebanho - Brasil");
    VerificarPendencia(lista, item, QStringLiteral("Estoque Inicial"), ficha, [this] { ValidarSaldo(); });
    // Each quantity, and the final stock the file carries beside them, must fit its field.
    const QString especie = NomeEspecie(codigo_);
    // The final stock needs its own row because each part may fit while the sum does not:
    // 60,000,000 initial plus 60,000,000 bought makes 120,000,000, nine digits. It is filed under
    // "Estoque Inicial", the field that also carries the balance error.
    const struct {
        const char16_t* campo;
        const char16_t* descricao;
        double valor;
    } quantidades[] = {
        {u"Estoque Inicial", u"Estoque inicial", estoqueInicial_},
        {u"Aquisições no Ano", u"Aquisições no ano", aquisicoes_},
        {u"Nascidos no Ano", u"Nascidos no ano", nascidos_},
        {u"Consumo e Perdas", u"Consumo e perdas", consumosPerdas_},
        {u"Vendas no Ano", u"Vendas no ano", vendas_},
        {u"Estoque Inicial", u"Estoque final", GetEstoqueFinal()},
    };
    for (const auto& q : quantidades)
        VerificarPendencia(lista, item, QString::fromUtf16(q.campo), ficha, [&] {
            Validador::ExigirCabeNoCampo(q.valor, TamanhoQuantidadeRebanho, DecimaisQuantidadeRebanho,
                                         QString::fromUtf16(q.descricao) + especie);
        });
}

RebanhoAR* ColecaoRebanhoAR::ObterPorCodigo(int especie) const
{
    return PrimeiroQue(GetLista(),
                       [especie](const RebanhoAR& linha) { return linha.GetCodigo() == especie; });
}

bool ColecaoRebanhoAR::TemValorInformado() const
{
    return AlgumQue(GetLista(), [](const RebanhoAR& linha) { return linha.TemValorInformado(); });
}

RebanhoAR* CadastroRebanhoAR::ObterPorCodigo(const IdDeclaracao& id, int especie, bool exterior)
{
    const auto linhas = Recuperar(id, exterior);
    return linhas ? linhas->ObterPorCodigo(especie) : nullptr;
}

double CadastroRebanhoAR::SomarEspecies(const IdDeclaracao& id, bool exterior,
                                        double (RebanhoAR::*campo)() const)
{
    double total = 0;
    // Going by code adds at most one line per species and passes over species without a line; a
    // missing list gives 0.
    for (int especie = EspecieBovinos; especie <= QuantidadeEspecies; ++especie)
        if (const RebanhoAR* linha = ObterPorCodigo(id, especie, exterior))
            total = (linha->*campo)() + total;
    return total;
}

double CadastroRebanhoAR::ObterTotalEstoqueInicial(const IdDeclaracao& id, bool exterior)
{
    return SomarEspecies(id, exterior, &RebanhoAR::GetEstoqueInicial);
}

double CadastroRebanhoAR::ObterTotalAquisicoes(const IdDeclaracao& id, bool exterior)
{
    return SomarEspecies(id, exterior, &RebanhoAR::GetAquisicoes);
}

double CadastroRebanhoAR::ObterTotalNascidos(const IdDeclaracao& id, bool exterior)
{
    return SomarEspecies(id, exterior, &RebanhoAR::GetNascidos);
}

double CadastroRebanhoAR::ObterTotalConsumosPerdas(const IdDeclaracao& id, bool exterior)
{
    return SomarEspecies(id, exterior, &RebanhoAR::GetConsumosPerdas);
}

double CadastroRebanhoAR::ObterTotalVendas(const IdDeclaracao& id, bool exterior)
{
    return SomarEspecies(id, exterior, &RebanhoAR::GetVendas);
}

void CadastroRebanhoAR::VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    // Asking for a herd can change which one the repository has loaded, so the current one is
    // noted here and asked for again at the end. Anything but the exterior cache is restored as
    // Brazil.
    const bool exteriorAntes = repositorio_->ObterCacheCarregado() == CacheRebanhoARExterior;
    for (const bool exterior : {false, true}) {
        const auto linhas = repositorio_->Recuperar(id, exterior);
        // Item numbers start again at 1 for each herd; the ficha name tells the two apart.
        for (int i = 0; linhas && i < linhas->Quantidade(); ++i)
            linhas->Obter(i)->VerificarPendencias(lista, i + 1, exterior);
    }
    repositorio_->Recuperar(id, exteriorAntes);
}
