/*
 * Checks a dependant's fields, files each failed check as a pendency of the Dependentes form, and
 * finds, counts and removes dependants through their registry. The static validators report
 * failure as EErroVesk, and ObterPendencias runs them inside VerificarPendencia. Removal works
 * through the payment and capital-gain registries before the dependant's own list, because the key
 * and the CPF that link them are read from the object being removed.
 */
#include "model/dependente.h"

#include "model/ganho_capital.h"
#include "model/pagamento.h"
#include "model/tabelas.h"

static const QString kFichaDependente = QStringLiteral("Dependentes");
// The capital-gain records name their owner by the first digits of a CPF.
static constexpr int kTamanhoRaizCPF = 8;

void Dependente::ValidarCodigo(const QString& codigo)
{
    try {
        auto cadastro = CadastroTabelas::Instancia();
        // The lookup element carries just the code, with an empty description.
        cadastro->VerificarElemento(ElementoTabela(codigo, {}), *cadastro->ObterDependencias());
    } catch (const ElementoTabelaInvalidoException&) {
        throw EErroVesk(QStringLiteral("Código de dependente em branco ou inválido"));
    }
}

void Dependente::ValidarCPF(const QString& cpf)
{
    // ECpfInvalido belongs to the EInvalido branch, so a handler for Evesk would miss it without
    // this translation.
    RelancarComo<EErroVesk, ECpfInvalido>([&] { Validador::ValidarCPF(cpf); });
}

void Dependente::ValidarDataNascimento(const QString& texto)
{
    RelancarComo<EErroVesk, EDataInvalida>([&] { Validador::ValidarData(texto); });
}

void Dependente::ValidarNome(const QString& nome)
{
    RelancarComo<EErroVesk, ENomeInvalido>([&] { Validador::ValidarNome(nome); });
}

void Dependente::ObterPendencias(ListaPendencias& lista, int item) const
{
    VerificarPendencia(lista, item, QStringLiteral("Código do Dependente"), kFichaDependente,
                       [&] { ValidarCodigo(codigo_); });
    VerificarPendencia(lista, item, QStringLiteral("Nome do Dependente"), kFichaDependente, [&] {
        if (nome_.isEmpty())
            throw EErroVesk(QStringLiteral("Falta nome do dependente"));
        ValidarNome(nome_);
    });
    VerificarPendencia(lista, item, QStringLiteral("Data de Nascimento"), kFichaDependente, [&] {
        // A null date passes only while name and code are both empty; once either is filled in,
        // the date is due.
        if (dataNascimento_ != DataNula)
            ValidarDataNascimento(dataNascimento_.toString(QStringLiteral("dd/MM/yyyy")));
        else if (!nome_.isEmpty() || !codigo_.isEmpty())
            throw EErroVesk(QStringLiteral("Data deve ser informada"));
    });
    // The CPF is optional here: an empty one adds no pendency.
    if (!cpf_.isEmpty())
        VerificarPendencia(lista, item, QStringLiteral("CPF do Dependente"), kFichaDependente,
                           [&] { ValidarCPF(cpf_); });
}

CadastroDependentes::CadastroDependentes(std::shared_ptr<IRepositorioDependente> repositorio,
                                         CadastroGanhosCapital* cadastroGanhosCapital,
                                         CadastroPagamentos* cadastroPagamentos)
    : CadastroLista(std::move(repositorio)), cadastroGanhosCapital_(cadastroGanhosCapital),
      cadastroPagamentos_(cadastroPagamentos)
{
}

void CadastroDependentes::Excluir(const IdDeclaracao& id, Dependente* dependente)
{
    if (!dependente)
        return;
    if (cadastroPagamentos_) {
        // The key must be read before the base Excluir below frees the object. Payments are
        // unlinked one code at a time, 03 and then 04.
        cadastroPagamentos_->DesvincularDependente(id, dependente->GetChaveBeneficiario(),
                                                   QStringLiteral("03"));
        cadastroPagamentos_->DesvincularDependente(id, dependente->GetChaveBeneficiario(),
                                                   QStringLiteral("04"));
    }
    // Without a whole root the dependant cannot own capital-gain records, and a shorter
    // prefix would take other people's records along.
    const QString raiz = dependente->GetCPF().left(kTamanhoRaizCPF);
    if (cadastroGanhosCapital_ && raiz.size() == kTamanhoRaizCPF) {
        cadastroGanhosCapital_->ExcluirBensDoCPF(id, raiz);
        cadastroGanhosCapital_->SalvarBens(id);
    }
    CadastroLista::Excluir(id, dependente);
}

double CadastroDependentes::CalcularDeducao(const IdDeclaracao& id)
{
    const auto itens = Recuperar(id, OrdemAtual);
    // Three dependants give 3 * 1404.00 = 4212.00; without a list the deduction is 0.
    return itens ? itens->Quantidade() * kDeducaoPorDependente : 0;
}

Dependente* CadastroDependentes::ObterPorChave(const IdDeclaracao& id, int chave)
{
    Dependente* encontrado = nullptr;
    ParaCadaItem(id, OrdemInsercao, [&](Dependente& dependente) {
        // The callback cannot stop the walk, so the test on encontrado keeps the first match if a
        // key repeats. With no match the result stays null.
        if (!encontrado && dependente.GetChaveBeneficiario() == chave)
            encontrado = &dependente;
    });
    return encontrado;
}
