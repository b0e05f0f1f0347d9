/*
 * Keeps one shared registry of reference tables and checks codes against them. The registry holds
 * no tables itself: it forwards each request to the repository it was given, which answers with a
 * cursor. Criar has to run before Instancia, and its result must be kept, because only a weak
 * pointer is stored here. The checks that take a cursor consume it from its current position,
 * while the check of main occupations fetches its own table.
 */
#include "model/tabelas.h"

#include "model/excecoes.h"

namespace
{

// Holders keep the registry alive; the process only remembers where it is.
std::weak_ptr<CadastroTabelas>& InstanciaAtual()
{
    // Being local to the function, it is built on first use, so code running during static
    // initialisation elsewhere can call this too.
    static std::weak_ptr<CadastroTabelas> instancia;
    return instancia;
}

// Stops just past the match, so the cursor is left on the following record. Null records are
// skipped, and running out of records, as with an empty table, raises.
template <class T, class Iterador, class Igual> void Procurar(Iterador& tabela, Igual igual)
{
    while (tabela.TemProximo()) {
        const T* item = tabela.Proximo();
        if (item && igual(*item))
            return;
    }
    throw ElementoTabelaInvalidoException();
}

} // namespace

CadastroTabelas::CadastroTabelas(std::shared_ptr<IRepositorioTabelas> repositorio)
{
    UsarRepositorio(std::move(repositorio));
}

CadastroTabelas::~CadastroTabelas() = default;

// The constructor and Criar both come through here, so a replaced repository also gets its
// checksum check switched on. A null repository is stored as it is, and Instancia then refuses the
// registry.
void CadastroTabelas::UsarRepositorio(std::shared_ptr<IRepositorioTabelas> repositorio)
{
    repositorio_ = std::move(repositorio);
    if (repositorio_)
        repositorio_->SetIgnorarChecksum(false);
}

std::shared_ptr<CadastroTabelas> CadastroTabelas::Criar(std::shared_ptr<IRepositorioTabelas> repositorio)
{
    if (auto viva = InstanciaAtual().lock()) {
        // The swap is seen by everyone holding the living instance, since they share this one
        // object.
        viva->UsarRepositorio(std::move(repositorio));
        return viva;
    }
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<CadastroTabelas> nova(new CadastroTabelas(std::move(repositorio)));
    // Assigning to the weak pointer adds no owner; the returned pointer is the only thing keeping
    // the new registry alive.
    InstanciaAtual() = nova;
    return nova;
}

std::shared_ptr<CadastroTabelas> CadastroTabelas::Instancia()
{
    auto viva = InstanciaAtual().lock();
    if (!viva || !viva->repositorio_)
        throw ECadastroTabelas(QStringLiteral("Singleton do Cadastro de Tabelas não configurado."));
    return viva;
}

void IRepositorioTabelas::ConferirTabelas()
{
    // The cursors are dropped at once: the calls matter only for what they raise, and the first
    // exception leaves the later tables unread.
    ObterNaturezaOcupacao();
    ObterOcupacaoPrincipal();
    ObterRepresentacoes();
    ObterCeps();
    ObterUFs();
    ObterMunicipios();
    ObterPaises();
    ObterTipoLogradouros();
    ObterDependencias();
    ObterTipoBens();
    ObterTipoBensAR();
    ObterTipoDivida();
    ObterTipoPagamentos();
    ObterTipoAtividadesRurais();
    ObterCondicoesExploracao();
    ObterBancos();
}

void CadastroTabelas::ConferirTabelas()
{
    // Needs a repository to be set, as do the forwarding methods below.
    repositorio_->ConferirTabelas();
}

#define VESK_OBTER(Tipo, Nome)                                                                               \
    std::shared_ptr<Tipo> CadastroTabelas::Nome()                                                            \
    {                                                                                                        \
        return repositorio_->Nome();                                                                         \
    }

VESK_OBTER(IIteratorTabela, ObterNaturezaOcupacao)
VESK_OBTER(IIteratorTabela, ObterOcupacaoPrincipal)
VESK_OBTER(IIteratorRepresentacao, ObterRepresentacoes)
VESK_OBTER(IIteratorCEP, ObterCeps)
VESK_OBTER(IIteratorTabela, ObterUFs)
VESK_OBTER(IIteratorTabela, ObterMunicipios)
VESK_OBTER(IIteratorTabela, ObterPaises)
VESK_OBTER(IIteratorTabela, ObterTipoLogradouros)
VESK_OBTER(IIteratorTabela, ObterDependencias)
VESK_OBTER(IIteratorTabela, ObterTipoBens)
VESK_OBTER(IIteratorTabela, ObterTipoBensAR)
VESK_OBTER(IIteratorTabela, ObterTipoDivida)
VESK_OBTER(IIteratorTabela, ObterTipoPagamentos)
VESK_OBTER(IIteratorTabela, ObterTipoAtividadesRurais)
VESK_OBTER(IIteratorTabela, ObterCondicoesExploracao)
VESK_OBTER(IIteratorTabela, ObterBancos)

#undef VESK_OBTER

void CadastroTabelas::VerificarElemento(const ElementoTabela& elemento, IIteratorTabela& tabela) const
{
    Procurar<ElementoTabela>(
        tabela, [&](const ElementoTabela& item) { return item.GetCodigo() == elemento.GetCodigo(); });
}

// Moves the cursor as it searches. With codes 01, 02 and 03, asking for 02 leaves it at 03, and
// asking for 01 next answers false unless SetPosicao(0) comes first.
bool CadastroTabelas::ContemCodigo(const QString& codigo, IIteratorTabela& tabela) const
{
    while (tabela.TemProximo()) {
        const ElementoTabela* item = tabela.Proximo();
        if (item && item->GetCodigo() == codigo)
            return true;
    }
    return false;
}

void CadastroTabelas::VerificarRepresentacao(const Representacao& representacao,
                                             IIteratorRepresentacao& tabela) const
{
    Procurar<Representacao>(
        tabela, [&](const Representacao& item) { return item.GetCodigo() == representacao.GetCodigo(); });
}

void CadastroTabelas::VerificarOcupacaoPrincipal(const ElementoTabela& elemento)
{
    auto arvore = ObterOcupacaoPrincipal();
    // Reads the lists directly instead of calling Proximo. The sub-table cursors belong to the
    // level-1 records, so advancing them would leave them moved for the next user.
    for (const auto& nivel1 : arvore->GetLista()) {
        const auto* grupo = dynamic_cast<const ElementoTabelaComposite*>(nivel1.get());
        if (!grupo || !grupo->GetSubTabela())
            continue;
        for (const auto& nivel2 : grupo->GetSubTabela()->GetLista())
            if (nivel2->GetCodigo() == elemento.GetCodigo())
                return;
    }
    throw ElementoTabelaInvalidoException();
}
