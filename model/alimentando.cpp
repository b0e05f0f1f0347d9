/*
 * Removes alimony recipients along with the links payments hold to them, and finds a recipient by
 * key.
 */
#include "model/alimentando.h"

#include "model/pagamento.h"

CadastroAlimentandos::CadastroAlimentandos(std::shared_ptr<IRepositorioAlimentando> repositorio,
                                           CadastroPagamentos* cadastroPagamentos)
    : CadastroLista(std::move(repositorio)), cadastroPagamentos_(cadastroPagamentos)
{
}

void CadastroAlimentandos::Excluir(const IdDeclaracao& id, Alimentando* alimentando)
{
    if (!alimentando)
        return;
    if (cadastroPagamentos_) {
        // Both calls read the key from the record, so they must come before the removal that frees
        // it.
        cadastroPagamentos_->DesvincularDependente(id, alimentando->GetChave(), QStringLiteral("05"));
        cadastroPagamentos_->DesvincularDependente(id, alimentando->GetChave(), QStringLiteral("06"));
    }
    CadastroLista::Excluir(id, alimentando);
}

Alimentando* CadastroAlimentandos::ObterPorChave(const IdDeclaracao& id, int chave)
{
    Alimentando* encontrado = nullptr;
    ParaCadaItem(id, OrdemInsercao, [&](Alimentando& alimentando) {
        // The visit cannot stop early; testing encontrado first keeps the earliest match.
        if (!encontrado && alimentando.GetChave() == chave)
            encontrado = &alimentando;
    });
    return encontrado;
}
