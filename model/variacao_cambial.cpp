/*
 * Keeps retrieved currency-variation items together with a walkable view of them, and passes the
 * section's operations on to its storage. CadastroVariacaoCambial holds no items itself: it adds
 * the kind that goes with each retrieval or inclusion and hands the call to the shared repository.
 * For operations on one person it stops an empty key before storage is reached.
 * ColecaoVariacaoCambial owns its items while its base class walks plain pointers to them.
 */
#include "model/variacao_cambial.h"

namespace
{

// The view does not own the items, so it is usable only while the unique pointers in `itens` or
// their later owner live. The order of the list is kept.
std::shared_ptr<ListaVisao<VariacaoCambial>> VisaoDe(const ListaVariacaoCambial& itens)
{
    auto visao = std::make_shared<ListaVisao<VariacaoCambial>>();
    for (const auto& item : itens)
        visao->push_back(item.get());
    return visao;
}

} // namespace

// The base is initialized before `itens_`, so the view is built while `lista` is still full.
// Moving the vector afterwards transfers ownership without moving the items, and the pointers in
// the view stay valid.
ColecaoVariacaoCambial::ColecaoVariacaoCambial(ListaVariacaoCambial lista)
    : ColecaoLista(VisaoDe(lista)), itens_(std::move(lista))
{
}

VariacaoCambial* ColecaoVariacaoCambial::ObterPorNumeroItem(int numero) const
{
    // An empty list simply has no such number.
    for (VariacaoCambial* item : GetLista()) {
        // This compares the item's own number, not its position: with items numbered 3 and 5,
        // asking for 5 gives the second and asking for 2 gives null. The collection still owns the
        // item returned.
        if (item->GetNumeroItem() == numero)
            return item;
    }
    return nullptr;
}

// The repository must not be null, as the methods below call through it without a test.
CadastroVariacaoCambial::CadastroVariacaoCambial(std::shared_ptr<IRepositorioVariacaoCambial> repositorio)
    : repositorio_(std::move(repositorio))
{
}

std::shared_ptr<IIteratorVariacaoCambial> CadastroVariacaoCambial::RecuperarReais(const IdDeclaracao& id)
{
    return repositorio_->Recuperar(id, tvcReais);
}

std::shared_ptr<IIteratorVariacaoCambial>
CadastroVariacaoCambial::RecuperarMEstrangeira(const IdDeclaracao& id)
{
    return repositorio_->Recuperar(id, tvcMEstrangeira);
}

std::shared_ptr<IIteratorVariacaoCambial> CadastroVariacaoCambial::RecuperarMistas(const IdDeclaracao& id)
{
    return repositorio_->Recuperar(id, tvcMista);
}

std::shared_ptr<IIteratorVariacaoCambial> CadastroVariacaoCambial::RecuperarEspecies(const IdDeclaracao& id)
{
    return repositorio_->Recuperar(id, tvcEspecie);
}

// The typed parameter keeps the class and its tag in step. The repository accepts any
// VariacaoCambial, so a mismatched pair would compile there.
void CadastroVariacaoCambial::IncluirReais(const IdDeclaracao& id, const VariacaoCambialReais& item)
{
    repositorio_->Incluir(id, tvcReais, item);
}

void CadastroVariacaoCambial::IncluirMEstrangeira(const IdDeclaracao& id,
                                                  const VariacaoCambialMEstrangeira& item)
{
    repositorio_->Incluir(id, tvcMEstrangeira, item);
}

void CadastroVariacaoCambial::IncluirMista(const IdDeclaracao& id, const VariacaoCambialMista& item)
{
    repositorio_->Incluir(id, tvcMista, item);
}

void CadastroVariacaoCambial::IncluirEspecie(const IdDeclaracao& id, const Especie& item)
{
    repositorio_->Incluir(id, tvcEspecie, item);
}

bool CadastroVariacaoCambial::ExisteVariacaoCambial(const IdDeclaracao& id)
{
    return repositorio_->ExisteVariacaoCambial(id);
}

bool CadastroVariacaoCambial::ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& chave)
{
    // The empty test comes first, so an empty key answers false without querying the repository.
    return !chave.isEmpty() && repositorio_->ExisteVariacaoCambialCPF(id, chave);
}

ListaTransportesVariacaoCambial CadastroVariacaoCambial::RecuperarItensTransporte(const IdDeclaracao& id)
{
    return repositorio_->RecuperarItensTransporte(id);
}

TransportesVariacaoCambial CadastroVariacaoCambial::RecuperarTransportes(const IdDeclaracao& id)
{
    return repositorio_->RecuperarTransportes(id);
}

// RecuperarTransportes returns its record by value, so changes made to that record reach storage
// only when passed back through a call such as this one.
void CadastroVariacaoCambial::AtualizarTransportes(const IdDeclaracao& id,
                                                   const TransportesVariacaoCambial& t)
{
    repositorio_->AtualizarTransportes(id, t);
}

void CadastroVariacaoCambial::IncluirTransportes(const IdDeclaracao& id, const TransportesVariacaoCambial& t)
{
    repositorio_->IncluirTransportes(id, t);
}

void CadastroVariacaoCambial::Salvar(const IdDeclaracao& id)
{
    repositorio_->Salvar(id);
}

void CadastroVariacaoCambial::ExcluirRepositorio(const IdDeclaracao& id)
{
    repositorio_->ExcluirRepositorio(id);
}

void CadastroVariacaoCambial::ExcluirItensDoCPF(const IdDeclaracao& id, const QString& chave)
{
    // A person without a CPF has no items here; an empty key would match everybody's.
    if (chave.isEmpty())
        return;
    repositorio_->ExcluirItensDoCPF(id, chave);
}
