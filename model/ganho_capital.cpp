/*
 * Keeps the twelve instalment months of a sale, gives new assets their empty line lists, finds an
 * asset by item number, and passes the section's storage calls on to a repository. The month slots
 * are filled from the given lines first and then completed, so a freshly built collection has a
 * line in each slot. The registry holds no records itself: its one state is the shared repository,
 * and what it adds is the guard against an empty CPF root and the joint save of the three asset
 * lists.
 */
#include "model/ganho_capital.h"

#include <stdexcept>

namespace
{

// Guards each use of mes - 1 as an index into the slots. A line whose month was never set still
// has 0 and is refused here.
bool MesValido(int mes)
{
    return mes >= 1 && mes <= ColecaoCalculoPrazoGanhoCapital::kMeses;
}

} // namespace

ColecaoCalculoPrazoGanhoCapital::ColecaoCalculoPrazoGanhoCapital(Lista lista)
{
    // The lines given take their months first: an empty line is made only for a month left without
    // one (an asset read has its twelve, which would otherwise be made only to be replaced).
    Carregar(lista);
    for (int mes = 1; mes <= kMeses; ++mes) {
        if (meses_[mes - 1])
            continue;
        auto vazio = std::make_unique<CalculoPrazoGanhoCapital>();
        // A new line starts with month 0, so it has to be told which slot it stands for.
        vazio->SetMesRecebimento(mes);
        meses_[mes - 1] = std::move(vazio);
    }
}

void ColecaoCalculoPrazoGanhoCapital::Carregar(Lista& lista)
{
    // The size test rejects the list whole: with 13 lines not even the first 12 are placed.
    if (lista.empty() || lista.size() > static_cast<std::size_t>(kMeses))
        return;
    for (auto& registro : lista) {
        // A null entry is skipped before its month is read. A line of month 3 lands in slot 2;
        // placed entries turn null in the caller's list, while skipped ones stay there. std::move
        // is only a cast, so the month is still readable when the index is computed.
        if (registro && MesValido(registro->GetMesRecebimento()))
            meses_[registro->GetMesRecebimento() - 1] = std::move(registro);
    }
}

CalculoPrazoGanhoCapital* ColecaoCalculoPrazoGanhoCapital::Obter(int mes) const
{
    // Checked before indexing, because month 0 would otherwise read slot -1.
    if (!MesValido(mes))
        throw std::out_of_range("mes fora de 1 a 12");
    return meses_[mes - 1].get();
}

void ColecaoCalculoPrazoGanhoCapital::Alterar(int mes, std::unique_ptr<CalculoPrazoGanhoCapital> registro)
{
    // The slot follows mes, not the month stored in the line. A null line empties the slot, and
    // Obter then returns null for that month.
    if (MesValido(mes))
        meses_[mes - 1] = std::move(registro);
}

// Both line lists exist from the start, so lines can be added without creating a list first. The
// instalment months are not created here and stay null until set.
BemImovelGanhoCapital::BemImovelGanhoCapital()
{
    SetColecaoReducao(std::make_unique<ColecaoReducaoImovelGanhoCapital>());
    SetColecaoReforma(std::make_unique<ColecaoReformaImovelGanhoCapital>());
}

BemParticipacaoSocietariaGanhoCapital::BemParticipacaoSocietariaGanhoCapital()
{
    SetColecaoPACGC(std::make_unique<ColecaoPlanilhaApuracaoCustoGanhoCapital>());
    SetColecaoCAGC(std::make_unique<ColecaoCustoAquisicaoGanhoCapital>());
}

BemGanhoCapital* ColecaoBemGanhoCapital::ObterPorNumeroItem(int numero) const
{
    // An empty list simply has no such number.
    for (BemGanhoCapital* bem : GetLista()) {
        // With duplicate numbers the earliest in the list wins. Entries are dereferenced untested,
        // so the list must hold no nulls.
        if (bem->GetNumeroItem() == numero)
            return bem;
    }
    return nullptr;
}

// The repository must not be null, as the methods below call it without a test.
CadastroGanhosCapital::CadastroGanhosCapital(std::shared_ptr<IRepositorioGanhosCapital> repositorio)
    : repositorio_(std::move(repositorio))
{
}

void CadastroGanhosCapital::ExcluirRepositorio(const IdDeclaracao& id)
{
    repositorio_->ExcluirRepositorio(id);
}

void CadastroGanhosCapital::ExcluirBensDoCPF(const IdDeclaracao& id, const QString& raiz)
{
    // A person without a CPF has no records here; an empty root would match everybody's.
    if (raiz.isEmpty())
        return;
    repositorio_->ExcluirBensDoCPF(id, raiz);
}

// Transport lines are not included and need SalvarTransportes. If one save throws, the lists after
// it are not attempted.
void CadastroGanhosCapital::SalvarBens(const IdDeclaracao& id)
{
    repositorio_->SalvarBensImoveis(id);
    repositorio_->SalvarBensMoveis(id);
    repositorio_->SalvarBensParticipacao(id);
}

bool CadastroGanhosCapital::ExisteBem(const IdDeclaracao& id)
{
    return repositorio_->ExisteBem(id);
}

bool CadastroGanhosCapital::ExisteBemDoCPF(const IdDeclaracao& id, const QString& raiz)
{
    // An empty root answers false without reaching the repository, matching the removal above,
    // which does nothing for it.
    return !raiz.isEmpty() && repositorio_->ExisteBemDoCPF(id, raiz);
}

TransportesGanhoCapital CadastroGanhosCapital::RecuperarTransportes(const IdDeclaracao& id)
{
    return repositorio_->RecuperarTransportes(id);
}

ListaTransportesGanhoCapital CadastroGanhosCapital::RecuperarItensTransporte(const IdDeclaracao& id)
{
    return repositorio_->RecuperarItensTransporte(id);
}

void CadastroGanhosCapital::AtualizarTransportes(const IdDeclaracao& id,
                                                 const TransportesGanhoCapital& totais)
{
    repositorio_->AtualizarTransportes(id, totais);
}

void CadastroGanhosCapital::IncluirItemTransporte(const IdDeclaracao& id,
                                                  const TransportesGanhoCapital& linha)
{
    repositorio_->IncluirItemTransporte(id, linha);
}

void CadastroGanhosCapital::SalvarTransportes(const IdDeclaracao& id)
{
    repositorio_->SalvarTransportes(id);
}

std::shared_ptr<IIteratorGanhoCapital> CadastroGanhosCapital::RecuperarBensImoveis(const IdDeclaracao& id)
{
    return repositorio_->RecuperarBensImoveis(id);
}

void CadastroGanhosCapital::IncluirBemImovel(const IdDeclaracao& id,
                                             std::unique_ptr<BemImovelGanhoCapital> bem)
{
    repositorio_->IncluirBemImovel(id, std::move(bem));
}

void CadastroGanhosCapital::ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem)
{
    // The repository frees the asset, so bem and other pointers to it must not be used afterwards.
    repositorio_->ExcluirBemImovel(id, bem);
}

void CadastroGanhosCapital::SalvarBensImoveis(const IdDeclaracao& id)
{
    repositorio_->SalvarBensImoveis(id);
}

std::shared_ptr<IIteratorGanhoCapital> CadastroGanhosCapital::RecuperarBensMoveis(const IdDeclaracao& id)
{
    return repositorio_->RecuperarBensMoveis(id);
}

void CadastroGanhosCapital::IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem)
{
    repositorio_->IncluirBemMovel(id, std::move(bem));
}

void CadastroGanhosCapital::ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem)
{
    repositorio_->ExcluirBemMovel(id, bem);
}

void CadastroGanhosCapital::SalvarBensMoveis(const IdDeclaracao& id)
{
    repositorio_->SalvarBensMoveis(id);
}

std::shared_ptr<IIteratorGanhoCapital>
CadastroGanhosCapital::RecuperarBensParticipacao(const IdDeclaracao& id)
{
    return repositorio_->RecuperarBensParticipacao(id);
}

void CadastroGanhosCapital::IncluirBemParticipacao(const IdDeclaracao& id,
                                                   std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem)
{
    repositorio_->IncluirBemParticipacao(id, std::move(bem));
}

void CadastroGanhosCapital::ExcluirBemParticipacao(const IdDeclaracao& id,
                                                   BemParticipacaoSocietariaGanhoCapital* bem)
{
    repositorio_->ExcluirBemParticipacao(id, bem);
}

void CadastroGanhosCapital::SalvarBensParticipacao(const IdDeclaracao& id)
{
    repositorio_->SalvarBensParticipacao(id);
}
