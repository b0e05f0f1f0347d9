/*
 * Validates the executor of an estate and gathers what is wrong with it into a pending list.
 * ObterPendencias hands the checks that throw to VerificarPendencia as lambdas, and
 * CadastroInventariantes runs it on the record fetched for a declaration.
 */
#include "model/inventariante.h"

#include "model/classe_str.h"
#include "model/validador.h"

static const QString kFichaEspolio = QStringLiteral("Espólio");

void Inventariante::SetCPFInventariante(const QString& v)
{
    cpf_ = TClasseStr::RetirarPontuacao(v);
}

void Inventariante::ValidarCPF(const QString& cpf)
{
    try {
        Validador::ValidarCPF(cpf);
    } catch (const ECpfInvalido& e) {
        // Rethrown as EErroVesk, so both checks here report an invalid value with one exception
        // type.
        throw EErroVesk(e.Mensagem());
    }
}

void Inventariante::ValidarNomeInventariante(const QString& nome) const
{
    // Without a CPF any name passes, even an empty one.
    if (cpf_.trimmed().isEmpty())
        return;
    if (nome.trimmed().isEmpty())
        throw EErroVesk(QStringLiteral("Falta nome do inventariante"));
    try {
        Validador::ValidarNome(nome);
    } catch (const ENomeInvalido& e) {
        throw EErroVesk(e.Mensagem());
    }
}

void Inventariante::ObterPendencias(ListaPendencias& lista) const
{
    // An ordinary declaration has no executor at all.
    if (cpf_.isEmpty() && nome_.isEmpty() && endereco_.isEmpty())
        return;
    // With a name but no CPF, only this check can object.
    VerificarPendencia(lista, 0, QStringLiteral("N.º do CPF do Inventariante"), kFichaEspolio,
                       [&] { ValidarCPF(cpf_); });
    VerificarPendencia(lista, 0, QStringLiteral("Nome do Inventariante"), kFichaEspolio,
                       [&] { ValidarNomeInventariante(nome_); });
}

void CadastroInventariantes::ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    // A null record adds nothing to the list.
    if (Inventariante* inventariante = repositorio_->Recuperar(id))
        inventariante->ObterPendencias(lista);
}
