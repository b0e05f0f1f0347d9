// The facade's two companion documents of a declaration: its capital gains and its currency variation.
#include "persistence/fachada_vesk.h"

#include "persistence/ganho_capital_xml.h"
#include "persistence/variacao_cambial_xml.h"

// ---------------------------------------------------------------------------------------
// Capital gains

void FachadaVesk::ExcluirRepositorioGanhosCapital(const IdDeclaracao& id)
{
    // Acts on the whole capital gains repository of the declaration, where
    // ExcluirBensGanhosCapitalDoCPF narrows the removal to one CPF.
    Exigir(ganhosCapital_).ExcluirRepositorio(id);
}
// The cpf string is forwarded exactly as received, with no trimming and no removal of punctuation.
// ExisteBemGanhosCapitalDoCPF forwards it the same way, so a check and a removal agree when given
// the same string.
void FachadaVesk::ExcluirBensGanhosCapitalDoCPF(const IdDeclaracao& id, const QString& cpf)
{
    Exigir(ganhosCapital_).ExcluirBensDoCPF(id, cpf);
}
// Capital gains have several save methods, one for each part: this one, the transports, and the
// three kinds of asset. The facade does not chain them, so the caller picks the ones that match
// what was changed.
void FachadaVesk::SalvarBensGanhosCapital(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarBens(id); });
}
bool FachadaVesk::ExisteBemGanhosCapital(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).ExisteBem(id);
}
bool FachadaVesk::ExisteBemGanhosCapitalDoCPF(const IdDeclaracao& id, const QString& cpf)
{
    return Exigir(ganhosCapital_).ExisteBemDoCPF(id, cpf);
}
// Returns the list of transport items, while RecuperarTransportesGanhosCapital returns a single
// TransportesGanhoCapital. The facade does not derive one from the other.
ListaTransportesGanhoCapital FachadaVesk::RecuperarItensTransporteGanhosCapital(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarItensTransporte(id);
}
TransportesGanhoCapital FachadaVesk::RecuperarTransportesGanhosCapital(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarTransportes(id);
}
void FachadaVesk::SalvarTransportesGanhosCapital(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarTransportes(id); });
}
// The totals are handed in ready made and are not added up here. This method does not save either;
// SalvarTransportesGanhosCapital is a separate call.
void FachadaVesk::AtualizarTransportesGanhosCapital(const IdDeclaracao& id,
                                                    const TransportesGanhoCapital& totais)
{
    Exigir(ganhosCapital_).AtualizarTransportes(id, totais);
}
// An item has the same type as the totals taken by AtualizarTransportesGanhosCapital, so the
// compiler will not notice if the two calls are swapped. Check the method name when moving such
// calls.
void FachadaVesk::IncluirItemTransporteGanhosCapital(const IdDeclaracao& id,
                                                     const TransportesGanhoCapital& item)
{
    Exigir(ganhosCapital_).IncluirItemTransporte(id, item);
}
// Real estate, movable goods and company holdings all come back as IIteratorGanhoCapital. The type
// does not tell which kind is being walked, so the caller has to remember which method supplied
// it.
std::shared_ptr<IIteratorGanhoCapital> FachadaVesk::RecuperarBensImoveis(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarBensImoveis(id);
}
// Unlike IncluirBem, this returns nothing, and the caller's unique_ptr has been given up. To reach
// the asset again, a caller must keep a pointer taken beforehand or walk RecuperarBensImoveis.
void FachadaVesk::IncluirBemImovel(const IdDeclaracao& id, std::unique_ptr<BemImovelGanhoCapital> bem)
{
    Exigir(ganhosCapital_).IncluirBemImovel(id, std::move(bem));
}
// Inclusion and removal use the concrete asset type, unlike the shared iterator type, so an asset
// of one kind cannot be passed by accident to the removal method of an unrelated kind.
void FachadaVesk::ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem)
{
    Exigir(ganhosCapital_).ExcluirBemImovel(id, bem);
}
void FachadaVesk::SalvarBensImoveis(const IdDeclaracao& id)
{
    // The save is handed to SalvarDeUmaVez as a callable, so that function decides when the write
    // runs. Calling the repository directly would bypass whatever it arranges around a save.
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarBensImoveis(id); });
}
std::shared_ptr<IIteratorGanhoCapital> FachadaVesk::RecuperarBensMoveis(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarBensMoveis(id);
}
void FachadaVesk::SalvarBensMoveis(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarBensMoveis(id); });
}
void FachadaVesk::IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem)
{
    Exigir(ganhosCapital_).IncluirBemMovel(id, std::move(bem));
}
void FachadaVesk::ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem)
{
    Exigir(ganhosCapital_).ExcluirBemMovel(id, bem);
}
std::shared_ptr<IIteratorGanhoCapital> FachadaVesk::RecuperarBensParticipacao(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarBensParticipacao(id);
}
// The new holding is moved on to the repository, so nothing may read bem after this line.
void FachadaVesk::IncluirBemParticipacao(const IdDeclaracao& id,
                                         std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem)
{
    Exigir(ganhosCapital_).IncluirBemParticipacao(id, std::move(bem));
}
void FachadaVesk::ExcluirBemParticipacao(const IdDeclaracao& id, BemParticipacaoSocietariaGanhoCapital* bem)
{
    Exigir(ganhosCapital_).ExcluirBemParticipacao(id, bem);
}
void FachadaVesk::SalvarBensParticipacao(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarBensParticipacao(id); });
}

// ---------------------------------------------------------------------------------------
// Currency variation

void FachadaVesk::ExcluirRepositorioVariacaoCambial(const IdDeclaracao& id)
{
    Exigir(variacaoCambial_).ExcluirRepositorio(id);
}
// ExcluirDependente relies on this method and then calls SalvarVariacaoCambial itself. Other
// callers must do likewise, since no save is made here.
void FachadaVesk::ExcluirVariacaoCambialDoCPF(const IdDeclaracao& id, const QString& cpf)
{
    Exigir(variacaoCambial_).ExcluirItensDoCPF(id, cpf);
}
bool FachadaVesk::ExisteVariacaoCambial(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).ExisteVariacaoCambial(id);
}
bool FachadaVesk::ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& cpf)
{
    return Exigir(variacaoCambial_).ExisteVariacaoCambialCPF(id, cpf);
}
// One save serves the whole currency variation: the four kinds of item and the transports have no
// save of their own in the facade, unlike the parts of the capital gains.
void FachadaVesk::SalvarVariacaoCambial(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(variacaoCambial_).Salvar(id); });
}
std::shared_ptr<IIteratorVariacaoCambial> FachadaVesk::RecuperarVariacaoCambialReais(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarReais(id);
}
// The item is taken by const reference, so the caller keeps its own object. This differs from the
// capital gains assets, whose ownership is handed over.
void FachadaVesk::IncluirVariacaoCambialReais(const IdDeclaracao& id, const VariacaoCambialReais& item)
{
    Exigir(variacaoCambial_).IncluirReais(id, item);
}
// The four retrieval methods share the type IIteratorVariacaoCambial, so code that handles the
// result must know which kind it asked for.
std::shared_ptr<IIteratorVariacaoCambial>
FachadaVesk::RecuperarVariacaoCambialMEstrangeira(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarMEstrangeira(id);
}
void FachadaVesk::IncluirVariacaoCambialMEstrangeira(const IdDeclaracao& id,
                                                     const VariacaoCambialMEstrangeira& item)
{
    Exigir(variacaoCambial_).IncluirMEstrangeira(id, item);
}
std::shared_ptr<IIteratorVariacaoCambial> FachadaVesk::RecuperarVariacaoCambialMistas(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarMistas(id);
}
void FachadaVesk::IncluirVariacaoCambialMista(const IdDeclaracao& id, const VariacaoCambialMista& item)
{
    Exigir(variacaoCambial_).IncluirMista(id, item);
}
std::shared_ptr<IIteratorVariacaoCambial>
FachadaVesk::RecuperarVariacaoCambialEspecies(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarEspecies(id);
}
// The parameter type Especie is what separates this from the other inclusions, each of which takes
// its own item type.
void FachadaVesk::IncluirVariacaoCambialEspecie(const IdDeclaracao& id, const Especie& item)
{
    Exigir(variacaoCambial_).IncluirEspecie(id, item);
}
TransportesVariacaoCambial FachadaVesk::RecuperarTransportesVariacaoCambial(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarTransportes(id);
}
ListaTransportesVariacaoCambial FachadaVesk::RecuperarItensTransporteVariacaoCambial(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarItensTransporte(id);
}
// Has the same parameter types as IncluirTransportesVariacaoCambial, so exchanging the two would
// still compile. They reach different repository methods and are not interchangeable.
void FachadaVesk::AtualizarTransportesVariacaoCambial(const IdDeclaracao& id,
                                                      const TransportesVariacaoCambial& transportes)
{
    Exigir(variacaoCambial_).AtualizarTransportes(id, transportes);
}
void FachadaVesk::IncluirTransportesVariacaoCambial(const IdDeclaracao& id,
                                                    const TransportesVariacaoCambial& transportes)
{
    Exigir(variacaoCambial_).IncluirTransportes(id, transportes);
}
