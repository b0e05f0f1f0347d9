/*
 * Validates single payments and adds up a declaration's payments by code, by person and by
 * beneficiary. The Validar methods throw EErroVesk for errors and EAvisoVesk for warnings, and
 * Pagamento::ObterPendencias turns what they throw into list entries. In the registry, the sums
 * over groups of codes go through SomarLiquido, which uses per-code totals kept for the
 * computation in progress, or scans the list when one person is asked for. Net amounts subtract
 * GetValorDedutivel, which despite its name holds the part that is reimbursed or not deductible.
 */
#include "model/pagamento.h"

#include <algorithm>
#include <vector>

#include "model/classe_str.h"
#include "model/tabelas.h"
#include "model/validador.h"

static const QString kFichaPagamento = QStringLiteral("Pagamentos e Doações Efetuados");
static const QString kMensagemCodigoPagamento =
    QStringLiteral("Código de pagamentos e doações em branco ou inválido");
static const QString kCampoNomeBeneficiario = QStringLiteral("Nome do Beneficiário");
static const QString kCampoValorPago = QStringLiteral("Valor do Pagamento ou Doação");
static const QString kCampoValorDedutivel = QStringLiteral("Valor da parcela não dedutível ou reemboldada");

void Pagamento::SetNIBeneficiario(const QString& v)
{
    // Later comparisons are plain string equality, against the declarant's CPF and between
    // beneficiaries of medical payments, so one number typed with or without punctuation must be
    // stored alike.
    niBeneficiario_ = TClasseStr::RetirarPontuacao(v);
}

void Pagamento::ValidarCodigo(const QString& codigo)
{
    try {
        auto cadastro = CadastroTabelas::Instancia();
        cadastro->VerificarElemento(ElementoTabela(codigo, {}), *cadastro->ObterTipoPagamentos());
    } catch (const ElementoTabelaInvalidoException&) {
        // Only the table's own exception is translated; a failure of another type passes through
        // unchanged.
        throw EErroVesk(kMensagemCodigoPagamento);
    }
}

// The stored code decides how the NI is checked. Odd codes from 1 to 11 and codes above 11 give a
// warning when it is invalid, while even codes from 2 to 10 skip that test: "07" is tested, "08"
// is not, "12" is tested with the shorter message. With no code, only the comparison with the
// declarant's CPF remains.
void Pagamento::ValidarNIBeneficiario(const QString& ni) const
{
    if (!codigo_.isEmpty()) {
        bool numerico = false;
        const int valor = codigo_.toInt(&numerico);
        // A code that is not a number names no payment kind; report it instead of failing.
        if (!numerico)
            throw EErroVesk(kMensagemCodigoPagamento);
        const bool exigeNIDespesaNoBrasil = valor <= 11 && valor % 2 == 1 && valor >= 1;
        if (exigeNIDespesaNoBrasil)
            RelancarComo<EAvisoVesk, ENIInvalido>(
                [&] { Validador::ValidarNI(ni); },
                QStringLiteral("Número de inscrição no CNPJ/CPF do beneficiário em branco ou inválido. "
                               "A ausência ou a informação incorreta do CPF/CNPJ do beneficiário de "
                               "despesas efetuadas no Brasil pode reter sua declaração em malha."));
        else if (valor > 11)
            RelancarComo<EAvisoVesk, ENIInvalido>(
                [&] { Validador::ValidarNI(ni); },
                QStringLiteral("Número de inscrição no CNPJ/CPF do beneficiário em branco ou inválido."));
    }
    // Applies whatever the numeric code, as an error. The empty test keeps a blank NI from
    // matching a declarant whose CPF was not given.
    if (!ni.isEmpty() && ni == cpfDeclarante_)
        throw EErroVesk(
            QStringLiteral("Numero de inscrição no CPF do beneficiário não pode ser o mesmo do declarante"));
}

// A filled name is enough. Without one the NI must identify the beneficiary, so a failure of
// ValidarNIBeneficiario, even one raised as a warning, is replaced by this single error.
void Pagamento::ValidarNomeOuNI() const
{
    if (!nome_.isEmpty())
        return;
    const EErroVesk semBeneficiario(
        QStringLiteral("Nome do beneficiário não preenchido  e CNPJ/CPF inválido."));
    if (niBeneficiario_.isEmpty())
        throw semBeneficiario;
    try {
        ValidarNIBeneficiario(niBeneficiario_);
    } catch (const std::exception&) {
        throw semBeneficiario;
    }
}

void Pagamento::ValidarNome(const QString& nome)
{
    // Trimming makes a name of blanks count as missing here, although ValidarNomeOuNI takes it as
    // filled.
    if (nome.trimmed().isEmpty())
        throw EAvisoVesk(QStringLiteral("Nome do Beneficiário ausente"));
}

void Pagamento::ValidarValorDedutivel(double valor) const
{
    // Equal amounts pass: with 100 paid, 100 is accepted and 100.01 is refused.
    if (valor > valorPago_)
        throw EErroVesk(QStringLiteral("Valor Reembolsado ou Parcela Não Dedutível maior que valor pago"));
}

static void VerificarValorPagamento(ListaPendencias& lista, int item, double valor, const QString& campo)
{
    try {
        Validador::ValidarValorNaoNegativo(valor);
    } catch (const EValorMonetarioInvalido& e) {
        lista.push_back(Pendencia::Create(true, item, e.Mensagem(), campo, kFichaPagamento));
    }
}

void Pagamento::ObterPendencias(ListaPendencias& lista, int item) const
{
    const auto erro = [&](const QString& mensagem, const QString& campo) {
        lista.push_back(Pendencia::Create(true, item, mensagem, campo, kFichaPagamento));
    };
    try {
        ValidarCodigo(codigo_);
    } catch (const Evesk&) {
        erro(kMensagemCodigoPagamento, QStringLiteral("Código do Pagamento"));
    }

    // Beneficiary: only the first failing check of the three is reported.
    const auto antes = lista.size();
    // The list's size tells whether a check passed, since VerificarPendencia appends an entry on
    // failure. With an empty name and a valid NI, the first check passes, the second adds the
    // warning about the name, and the third is not run.
    VerificarPendencia(lista, item, kCampoNomeBeneficiario, kFichaPagamento, [&] { ValidarNomeOuNI(); });
    if (lista.size() == antes)
        VerificarPendencia(lista, item, kCampoNomeBeneficiario, kFichaPagamento, [&] { ValidarNome(nome_); });
    if (lista.size() == antes)
        VerificarPendencia(lista, item, QStringLiteral("CPF/CNPJ do Beneficiário"), kFichaPagamento,
                           [&] { ValidarNIBeneficiario(niBeneficiario_); });

    // Key 0 means that nobody is linked. These are the codes summed per person, so an unlinked
    // payment would be missing from that person's education total.
    static const QStringList codigosDePessoa{"03", "04", "05", "06"};
    if (codigosDePessoa.contains(codigo_) && chaveDependente_ == 0)
        erro(QStringLiteral("Nome do Dependente/Alimentando ausente"),
             QStringLiteral("Nome do Dependente / Alimentando"));
    if (valorPago_ == 0)
        erro(QStringLiteral("Valor do pagamento/doação não informado"), kCampoValorPago);

    // Reimbursement applies to these codes only; an empty code is in no list.
    static const QString codigosComReembolso = QStringLiteral("01_02_03_04_05_06_07_08_09_10_11_12_16");
    const QString codigo = codigo_.trimmed();
    // The substring test suits two-digit codes because the underscores keep neighbouring digits
    // apart. With 100 paid and 150 not deductible, "07" is reported here, while "13" is not in the
    // list and is passed over.
    if (!codigo.isEmpty() && codigosComReembolso.contains(codigo) && valorPago_ < valorDedutivel_)
        erro(QStringLiteral("Valor Reembolsado ou Parcela Não Dedutível maior que valor pago"),
             kCampoValorDedutivel);

    VerificarValorPagamento(lista, item, valorPago_, kCampoValorPago);
    VerificarValorPagamento(lista, item, valorDedutivel_, kCampoValorDedutivel);
}

void ColecaoPagamentos::CodigoNaoEncontrado(const QString& codigo) const
{
    throw EVeskBase(QStringLiteral("Pagamento com código ") + codigo + QStringLiteral(" não encontrado."));
}

double CadastroPagamentos::CalcularTotalValorPago(const IdDeclaracao& id)
{
    return Somar(id, &Pagamento::GetValorPago);
}

double CadastroPagamentos::CalcularTotalPorCodigo(const IdDeclaracao& id, const QString& codigo)
{
    // The kept totals belong to one computation number and one declaration; a change in either
    // refills them in a single pass. Payments edited after that pass are not seen until the next
    // computation. With number 0 no computation is running, and each call scans the list.
    if (const unsigned calculo = CalculoEmCurso::Atual(); calculo != 0) {
        // Each code's total adds its payments in list order, as the scan below does.
        if (totaisPorCodigo_.calculo != calculo || totaisPorCodigo_.declaracao != id.GetIDDeclaracao()) {
            totaisPorCodigo_ = {calculo, id.GetIDDeclaracao(), {}};
            ParaCadaItem(id, OrdemAtual, [&](const Pagamento& pagamento) {
                // A code not seen yet starts at 0.0. Two "07" payments, 100 less 20 and 50 less 0,
                // leave 130 under "07".
                totaisPorCodigo_.totais[pagamento.GetCodigo()] +=
                    pagamento.GetValorPago() - pagamento.GetValorDedutivel();
            });
        }
        return totaisPorCodigo_.totais.value(codigo, 0.0);
    }
    double total = 0;
    ParaCadaItem(id, OrdemAtual, [&](const Pagamento& pagamento) {
        if (pagamento.GetCodigo() == codigo)
            total += pagamento.GetValorPago() - pagamento.GetValorDedutivel();
    });
    return total;
}

double CadastroPagamentos::SomarLiquido(const IdDeclaracao& id, std::initializer_list<const char*> codigos,
                                        int chave)
{
    double total = 0;
    // A negative key, the default, means no filter by person. Key 0 does filter: it picks the
    // payments linked to nobody.
    if (chave < 0) {
        for (const char* codigo : codigos)
            total += CalcularTotalPorCodigo(id, QString::fromLatin1(codigo));
        return total;
    }
    // One person's education is one sum in list order: adding code by code would change the
    // last bit of some sums and so the cents the deduction truncates to.
    const auto ehDaPessoa = [&](const Pagamento& pagamento) {
        return pagamento.GetChaveDependente() == chave &&
               std::any_of(codigos.begin(), codigos.end(), [&](const char* codigo) {
                   return pagamento.GetCodigo() == QLatin1String(codigo);
               });
    };
    ParaCadaItem(id, OrdemAtual, [&](const Pagamento& pagamento) {
        if (ehDaPessoa(pagamento))
            total += pagamento.GetValorPago() - pagamento.GetValorDedutivel();
    });
    return total;
}

double CadastroPagamentos::CalcularInstrucaoTitular(const IdDeclaracao& id)
{
    return SomarLiquido(id, {"01", "02"});
}
double CadastroPagamentos::CalcularDespesasMedicas(const IdDeclaracao& id)
{
    return SomarLiquido(id, {"07", "08", "09", "10", "11"});
}
double CadastroPagamentos::CalcularPensaoAlimenticia(const IdDeclaracao& id)
{
    return SomarLiquido(id, {"12"});
}
double CadastroPagamentos::CalcularPrevidenciaPrivada(const IdDeclaracao& id)
{
    return SomarLiquido(id, {"13"});
}
double CadastroPagamentos::CalcularFAPI(const IdDeclaracao& id)
{
    return SomarLiquido(id, {"14"});
}
double CadastroPagamentos::CalcularEstatutoCrianca(const IdDeclaracao& id)
{
    return SomarLiquido(id, {"15"});
}
double CadastroPagamentos::CalcularIncentivoCultura(const IdDeclaracao& id)
{
    return SomarLiquido(id, {"16"});
}
double CadastroPagamentos::CalcularIncentivoAudiovisual(const IdDeclaracao& id)
{
    return SomarLiquido(id, {"17"});
}

static double NaoNegativo(double valor)
{
    // A net sum falls below 0 when the non-deductible part exceeds the amount paid: 100 less 150
    // is -50 and gives 0. The whole group is clipped at once, so 80 under "01" and -50 under "02"
    // give 30, not 80.
    return valor < 0 ? 0 : valor;
}

double CadastroPagamentos::ObterInstrucaoTitular(const IdDeclaracao& id)
{
    return NaoNegativo(CalcularInstrucaoTitular(id));
}
double CadastroPagamentos::ObterDespesasMedicas(const IdDeclaracao& id)
{
    return NaoNegativo(CalcularDespesasMedicas(id));
}
double CadastroPagamentos::ObterPensaoAlimenticia(const IdDeclaracao& id)
{
    return NaoNegativo(CalcularPensaoAlimenticia(id));
}
double CadastroPagamentos::ObterPrevidenciaPrivada(const IdDeclaracao& id)
{
    return NaoNegativo(CalcularPrevidenciaPrivada(id));
}
double CadastroPagamentos::ObterFAPI(const IdDeclaracao& id)
{
    return NaoNegativo(CalcularFAPI(id));
}
double CadastroPagamentos::ObterEstatutoCrianca(const IdDeclaracao& id)
{
    return NaoNegativo(CalcularEstatutoCrianca(id));
}
double CadastroPagamentos::ObterIncentivoCultura(const IdDeclaracao& id)
{
    return NaoNegativo(CalcularIncentivoCultura(id));
}
double CadastroPagamentos::ObterIncentivoAudiovisual(const IdDeclaracao& id)
{
    return NaoNegativo(CalcularIncentivoAudiovisual(id));
}

double CadastroPagamentos::CalcularInstrucaoDependente(const IdDeclaracao& id, int chave)
{
    // The key must not be negative, or SomarLiquido would add everybody's payments of these codes.
    return SomarLiquido(id, {"03", "04"}, chave);
}

double CadastroPagamentos::CalcularInstrucaoAlimentando(const IdDeclaracao& id, int chave)
{
    return SomarLiquido(id, {"05", "06"}, chave);
}

// The payments stay in the list with their amounts, and those with the same key but another code
// keep their link. Once unlinked, codes "03" to "06" are reported by ObterPendencias as lacking a
// person.
void CadastroPagamentos::DesvincularDependente(const IdDeclaracao& id, int chave, const QString& codigo)
{
    if (const auto itens = Recuperar(id, OrdemAtual)) {
        for (int i = itens->Quantidade() - 1; i >= 0; --i) {
            Pagamento* pagamento = itens->Obter(i);
            if (pagamento->GetChaveDependente() == chave && pagamento->GetCodigo() == codigo)
                pagamento->SetChaveDependente(0);
        }
    }
    Salvar(id);
}

// The first entry strictly above the best so far wins, so ties keep the earlier one.
static const TBenef* Maior(const std::vector<TBenef>& beneficiarios, const QString& exceto = QString(),
                           bool excluir = false)
{
    // Starting from 0 leaves the result null when no amount is positive. The pointer refers into
    // the caller's vector, so it holds only while that vector is unchanged.
    const TBenef* maior = nullptr;
    double melhor = 0;
    for (const TBenef& beneficiario : beneficiarios) {
        // The separate flag is needed because an empty NI can itself be the one to leave out.
        if (excluir && beneficiario.NI == exceto)
            continue;
        if (beneficiario.Valor > melhor) {
            melhor = beneficiario.Valor;
            maior = &beneficiario;
        }
    }
    return maior;
}

QString CadastroPagamentos::ObterBeneficiarioDespesaMedica(const IdDeclaracao& id, bool segundo)
{
    const auto itens = Recuperar(id, OrdemAtual);
    if (!itens || itens->Quantidade() == 0)
        return QStringLiteral(" ");

    static const QStringList codigosMedicos{"07", "09", "11"};
    std::vector<TBenef> beneficiarios;
    for (int i = 0; i < itens->Quantidade(); ++i) {
        const Pagamento& pagamento = *itens->Obter(i);
        if (!codigosMedicos.contains(pagamento.GetCodigo()))
            continue;
        // Amounts are added per NI before any comparison, and gross, without subtracting the
        // non-deductible part. Payments of 300 and 250 to one beneficiary thus outrank a single
        // 500 to another. Payments without an NI share one entry.
        auto existente = std::find_if(beneficiarios.begin(), beneficiarios.end(),
                                      [&](const TBenef& b) { return b.NI == pagamento.GetNIBeneficiario(); });
        if (existente != beneficiarios.end())
            existente->Valor += pagamento.GetValorPago();
        else
            beneficiarios.push_back({pagamento.GetNIBeneficiario(), pagamento.GetValorPago()});
    }

    const TBenef* maior = Maior(beneficiarios);
    if (!segundo)
        return maior ? maior->NI : QString();
    // With no largest, no entry is above 0, so there is no second either.
    if (!maior)
        return QString();
    // Leaving out the NI removes exactly one entry, since the grouping holds each NI once. Two
    // beneficiaries tied at 500 therefore come out as first and second, in list order.
    const TBenef* segundoMaior = Maior(beneficiarios, maior->NI, true);
    return segundoMaior ? segundoMaior->NI : QString();
}
