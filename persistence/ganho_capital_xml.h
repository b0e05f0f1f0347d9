#pragma once
// The capital-gains document of a declaration (root "GanhosCapital"): the three lists of assets
// sold, "BensImoveis", "BensMoveis" and "BensParticipacao", and the owners' transport lines
// under "TransportesPluv"; its factories, its repository and the facade's controller.

#include "model/ganho_capital.h"
#include "persistence/campo_xml.h"
#include "persistence/guardados_como_lidos.h"
#include "persistence/transportes_xml.h"
#include "persistence/xml_base.h"

#include <array>
#include <memory>

// ---------------------------------------------------------------------------------------
// Factories of the dependent lines

class FabricaCalculoPrazoGanhoCapital
    : public FabricaCamposXML<FabricaCalculoPrazoGanhoCapital, CalculoPrazoGanhoCapital>
{
  public:
    static constexpr const char* Item = "CPGC";
    static const TabelaCampos<CalculoPrazoGanhoCapital>& Campos();
};

class FabricaReformaImovelGanhoCapital
    : public FabricaCamposXML<FabricaReformaImovelGanhoCapital, ReformaImovelGanhoCapital>
{
  public:
    static constexpr const char* Item = "Reforma";
    static const TabelaCampos<ReformaImovelGanhoCapital>& Campos();
};

class FabricaReducaoImovelGanhoCapital
    : public FabricaCamposXML<FabricaReducaoImovelGanhoCapital, ReducaoImovelGanhoCapital>
{
  public:
    static constexpr const char* Item = "Reducao";
    static const TabelaCampos<ReducaoImovelGanhoCapital>& Campos();
};

class FabricaPlanilhaApuracaoCusto
    : public FabricaCamposXML<FabricaPlanilhaApuracaoCusto, PlanilhaApuracaoCusto>
{
  public:
    static constexpr const char* Item = "PAC";
    static const TabelaCampos<PlanilhaApuracaoCusto>& Campos();
};

class FabricaCustoAquisicaoParticipacaoSocietaria
    : public FabricaCamposXML<FabricaCustoAquisicaoParticipacaoSocietaria,
                              CustoAquisicaoParticipacaoSocietaria>
{
  public:
    static constexpr const char* Item = "CAPS";
    static const TabelaCampos<CustoAquisicaoParticipacaoSocietaria>& Campos();
};

// The twelve months: written in month order, read back placed by month.
class FabricaColecaoCalculoPrazoGanhoCapital : public FabricaColecaoXML<FabricaCalculoPrazoGanhoCapital>
{
  public:
    static constexpr const char* Elemento = "ColecaoCPGC";
    using FabricaColecaoXML::CriarElemento;
    // The twelve months always stand: an asset never given them writes twelve empty ones, as an
    // element without them (an earlier version's) reads.
    static void CriarElemento(const ColecaoCalculoPrazoGanhoCapital* meses, NoXML elemento);
    // No element: twelve empty months. With `ilegiveis`: whether the lines read cannot be placed as
    // twelve months (a line of no month, a month twice), which the collection would not keep whole.
    static std::unique_ptr<ColecaoCalculoPrazoGanhoCapital> CriarColecao(NoXML elemento,
                                                                         bool* ilegiveis = nullptr);
    // Every asset of the root's three lists whose months are not the twelve, in month order, given
    // them whole: its element of months written again, in its place (the asset's last, when it
    // has none), with the lines it holds as they stand and an empty line for each month it lacks;
    // whether any asset was. A list that cannot be read as twelve months (more lines than months, a
    // month twice, a line of no month) stays as it stood: no write drops a value it did not change.
    static bool CompletarGrupo(NoXML raiz);
};

class FabricaColecaoReformaImovelGanhoCapital : public FabricaColecaoXML<FabricaReformaImovelGanhoCapital>
{
  public:
    static constexpr const char* Elemento = "ColecaoReforma";
};

class FabricaColecaoReducaoImovelGanhoCapital : public FabricaColecaoXML<FabricaReducaoImovelGanhoCapital>
{
  public:
    static constexpr const char* Elemento = "ColecaoReducao";
};

class FabricaColecaoPlanilhaApuracaoCustoGanhoCapital : public FabricaColecaoXML<FabricaPlanilhaApuracaoCusto>
{
  public:
    static constexpr const char* Elemento = "ColecaoPACGC";
};

class FabricaColecaoCustoAquisicaoGanhoCapital
    : public FabricaColecaoXML<FabricaCustoAquisicaoParticipacaoSocietaria>
{
  public:
    static constexpr const char* Elemento = "ColecaoCAGC";
};

// ---------------------------------------------------------------------------------------
// Factories of the assets: the attributes of the asset's table, then its dependent lists.

class FabricaBemImovelGanhoCapital
{
  public:
    using Registro = BemImovelGanhoCapital;
    static constexpr const char* Item = "Bem";
    static const TabelaCampos<BemImovelGanhoCapital>& Campos();
    // `mesesGuardados`: a month list written as it stands instead of the asset's months.
    static void CriarElemento(const BemImovelGanhoCapital& bem, NoXML elemento,
                              NoXML mesesGuardados = NoXML());
    // With `mesesIlegiveis`: the asset's month list when it cannot be read as twelve months, else null.
    static std::unique_ptr<BemImovelGanhoCapital> CriarObjeto(NoXML elemento,
                                                              NoXML* mesesIlegiveis = nullptr);
};

class FabricaBemMovelGanhoCapital
{
  public:
    using Registro = BemMovelGanhoCapital;
    static constexpr const char* Item = "Bem";
    static const TabelaCampos<BemMovelGanhoCapital>& Campos();
    // `mesesGuardados`: a month list written as it stands instead of the asset's months.
    static void CriarElemento(const BemMovelGanhoCapital& bem, NoXML elemento,
                              NoXML mesesGuardados = NoXML());
    // With `mesesIlegiveis`: the asset's month list when it cannot be read as twelve months, else null.
    static std::unique_ptr<BemMovelGanhoCapital> CriarObjeto(NoXML elemento, NoXML* mesesIlegiveis = nullptr);
};

class FabricaBemParticipacaoSocietariaGanhoCapital
{
  public:
    using Registro = BemParticipacaoSocietariaGanhoCapital;
    static constexpr const char* Item = "PS";
    static const TabelaCampos<BemParticipacaoSocietariaGanhoCapital>& Campos();
    // `mesesGuardados`: a month list written as it stands instead of the asset's months.
    static void CriarElemento(const BemParticipacaoSocietariaGanhoCapital& bem, NoXML elemento,
                              NoXML mesesGuardados = NoXML());
    // With `mesesIlegiveis`: the asset's month list when it cannot be read as twelve months, else null.
    static std::unique_ptr<BemParticipacaoSocietariaGanhoCapital>
    CriarObjeto(NoXML elemento, NoXML* mesesIlegiveis = nullptr);
};

class FabricaColecaoBemImovelGanhoCapital : public FabricaColecaoXML<FabricaBemImovelGanhoCapital>
{
  public:
    static constexpr const char* Elemento = "BensImoveis";
};

class FabricaColecaoBemMovelGanhoCapital : public FabricaColecaoXML<FabricaBemMovelGanhoCapital>
{
  public:
    static constexpr const char* Elemento = "BensMoveis";
};

class FabricaColecaoParticipacaoSocietariaGanhoCapital
    : public FabricaColecaoXML<FabricaBemParticipacaoSocietariaGanhoCapital>
{
  public:
    static constexpr const char* Elemento = "BensParticipacao";
};

// ---------------------------------------------------------------------------------------
// Transport lines

class FabricaTransportesGanhoCapital
    : public FabricaCamposXML<FabricaTransportesGanhoCapital, TransportesGanhoCapital>
{
  public:
    static constexpr const char* Item = "ItemTransporte";
    static const TabelaCampos<TransportesGanhoCapital>& Campos();
    // The five totals summed over every child of the element, whatever its name; a missing
    // or unreadable value adds nothing. The CPF stays empty; no element gives zeros.
    static TransportesGanhoCapital SomarItens(NoXML elemento);
};

class FabricaColecaoTransportesGanhoCapital : public FabricaColecaoValoresXML<FabricaTransportesGanhoCapital>
{
  public:
    static constexpr const char* Elemento = "TransportesPluv";
};

// ---------------------------------------------------------------------------------------
// Repository

class RepositorioGanhosCapitalXML : public IRepositorioGanhosCapital, public IRepositorioAlteravel
{
  public:
    enum Lista { Imoveis = 0, Moveis = 1, Participacao = 2 };
    static constexpr int QuantidadeListas = 3;

    explicit RepositorioGanhosCapitalXML(std::shared_ptr<IRepositorioVeskXML> central);
    // Unsaved lists of the open declaration are written first; a failure there cannot leave a
    // destructor and is dropped (the file keeps its last saved state).
    ~RepositorioGanhosCapitalXML() override;
    RepositorioGanhosCapitalXML(const RepositorioGanhosCapitalXML&) = delete;
    RepositorioGanhosCapitalXML& operator=(const RepositorioGanhosCapitalXML&) = delete;

    void ExcluirRepositorio(const IdDeclaracao& id) override;
    void ExcluirBensDoCPF(const IdDeclaracao& id, const QString& raiz) override;
    bool ExisteBem(const IdDeclaracao& id) override;
    bool ExisteBemDoCPF(const IdDeclaracao& id, const QString& raiz) override;

    TransportesGanhoCapital RecuperarTransportes(const IdDeclaracao& id) override;
    ListaTransportesGanhoCapital RecuperarItensTransporte(const IdDeclaracao& id) override;
    void AtualizarTransportes(const IdDeclaracao& id, const TransportesGanhoCapital& totais) override;
    void IncluirItemTransporte(const IdDeclaracao& id, const TransportesGanhoCapital& linha) override;
    void SalvarTransportes(const IdDeclaracao& id) override;

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensImoveis(const IdDeclaracao& id) override;
    void IncluirBemImovel(const IdDeclaracao& id, std::unique_ptr<BemImovelGanhoCapital> bem) override;
    void ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem) override;
    void SalvarBensImoveis(const IdDeclaracao& id) override;

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensMoveis(const IdDeclaracao& id) override;
    void SalvarBensMoveis(const IdDeclaracao& id) override;
    void IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem) override;
    void ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem) override;

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensParticipacao(const IdDeclaracao& id) override;
    void IncluirBemParticipacao(const IdDeclaracao& id,
                                std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem) override;
    void ExcluirBemParticipacao(const IdDeclaracao& id, BemParticipacaoSocietariaGanhoCapital* bem) override;
    void SalvarBensParticipacao(const IdDeclaracao& id) override;

    // A new iterator over the cached assets of one list whose CPF has that root; it owns the
    // selection, never the assets.
    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensDoCPF(const IdDeclaracao& id, Lista lista,
                                                              const QString& raiz);
    bool GetAlterado(Lista lista) const;

    // The lists with assets included or deleted, and the transport lines included or removed.
    bool TemAlteracoes() const override;
    void SalvarAlteracoes() override;
    void DescartarAlteracoes() override;

  private:
    struct Cache {
        std::vector<std::unique_ptr<BemGanhoCapital>> objetos; // insertion order; owns the assets
        // The month lists the file holds that cannot be read as twelve months, each as it holds it.
        GuardadosComoLidos<BemGanhoCapital> meses;
        std::shared_ptr<ListaVisao<BemGanhoCapital>> visao;
        std::shared_ptr<ColecaoBemGanhoCapital> iterador; // the same object for every caller
        bool carregada = false;
        bool alterado = false;
    };

    std::shared_ptr<IIteratorGanhoCapital> Recuperar(const IdDeclaracao& id, Lista lista);
    void Incluir(const IdDeclaracao& id, Lista lista, std::unique_ptr<BemGanhoCapital> bem);
    void Excluir(const IdDeclaracao& id, Lista lista, BemGanhoCapital* bem);
    void Salvar(const IdDeclaracao& id, Lista lista);

    bool CacheDe(const IdDeclaracao& id, Lista lista) const;
    bool ListaAlterada(Lista lista) const;
    void GarantirCache(const IdDeclaracao& id, Lista lista);
    void CarregarCache(const IdDeclaracao& id, Lista lista);
    void Carregar(Lista lista);
    NoXML PrepararDocumento(Lista lista);
    void LiberarObjetos(Lista lista);
    void LiberarTodos();
    // With `mesmoQueOAntigo`: whether the rebuilt element is the same tree as the one replaced.
    void ReconstruirLista(Lista lista, bool* mesmoQueOAntigo = nullptr);
    void ExcluirItensTransporteDoCPF(const IdDeclaracao& id, const QString& raiz);
    NoXML Raiz();

    std::shared_ptr<IRepositorioVeskXML> central_;
    std::array<Cache, QuantidadeListas> caches_;
    TransportesXML<FabricaTransportesGanhoCapital, FabricaColecaoTransportesGanhoCapital> transportes_;
};

// ---------------------------------------------------------------------------------------
// Controller: the facade's door to the section; forwards every call to the registry it owns.

class ControladorGanhosCapital
{
  public:
    explicit ControladorGanhosCapital(std::unique_ptr<CadastroGanhosCapital> cadastro);

    void ExcluirRepositorio(const IdDeclaracao& id) { cadastro_->ExcluirRepositorio(id); }
    void ExcluirBensDoCPF(const IdDeclaracao& id, const QString& raiz)
    {
        cadastro_->ExcluirBensDoCPF(id, raiz);
    }
    void SalvarBens(const IdDeclaracao& id) { cadastro_->SalvarBens(id); }
    bool ExisteBem(const IdDeclaracao& id) { return cadastro_->ExisteBem(id); }
    bool ExisteBemDoCPF(const IdDeclaracao& id, const QString& raiz)
    {
        return cadastro_->ExisteBemDoCPF(id, raiz);
    }
    ListaTransportesGanhoCapital RecuperarItensTransporte(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarItensTransporte(id);
    }
    TransportesGanhoCapital RecuperarTransportes(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarTransportes(id);
    }
    void SalvarTransportes(const IdDeclaracao& id) { cadastro_->SalvarTransportes(id); }
    void AtualizarTransportes(const IdDeclaracao& id, const TransportesGanhoCapital& totais)
    {
        cadastro_->AtualizarTransportes(id, totais);
    }
    void IncluirItemTransporte(const IdDeclaracao& id, const TransportesGanhoCapital& linha)
    {
        cadastro_->IncluirItemTransporte(id, linha);
    }

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensImoveis(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarBensImoveis(id);
    }
    void IncluirBemImovel(const IdDeclaracao& id, std::unique_ptr<BemImovelGanhoCapital> bem)
    {
        cadastro_->IncluirBemImovel(id, std::move(bem));
    }
    void ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem)
    {
        cadastro_->ExcluirBemImovel(id, bem);
    }
    void SalvarBensImoveis(const IdDeclaracao& id) { cadastro_->SalvarBensImoveis(id); }

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensMoveis(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarBensMoveis(id);
    }
    void SalvarBensMoveis(const IdDeclaracao& id) { cadastro_->SalvarBensMoveis(id); }
    void IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem)
    {
        cadastro_->IncluirBemMovel(id, std::move(bem));
    }
    void ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem)
    {
        cadastro_->ExcluirBemMovel(id, bem);
    }

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensParticipacao(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarBensParticipacao(id);
    }
    void IncluirBemParticipacao(const IdDeclaracao& id,
                                std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem)
    {
        cadastro_->IncluirBemParticipacao(id, std::move(bem));
    }
    void ExcluirBemParticipacao(const IdDeclaracao& id, BemParticipacaoSocietariaGanhoCapital* bem)
    {
        cadastro_->ExcluirBemParticipacao(id, bem);
    }
    void SalvarBensParticipacao(const IdDeclaracao& id) { cadastro_->SalvarBensParticipacao(id); }

    CadastroGanhosCapital& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<CadastroGanhosCapital> cadastro_;
};
