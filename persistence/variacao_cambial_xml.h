#pragma once
// The currency-variation document of a declaration (root "VariacaoCambial"): the transport
// totals under "TransportesVC" and one group per kind of item, "REAIS", "ESTRANGEIRAS",
// "MISTAS" and "ESPECIES", each holding "Variacao" elements; its factories, its repository
// (no cache: every retrieval reads the document, every change goes into it at once) and the
// facade's controller.

#include "model/variacao_cambial.h"
#include "persistence/campo_xml.h"
#include "persistence/transportes_xml.h"
#include "persistence/xml_base.h"

#include <memory>

// ---------------------------------------------------------------------------------------
// Factories of the parts of an item

class FabricaIdentificacaoVC : public FabricaCamposXML<FabricaIdentificacaoVC, IdentificacaoVC>
{
  public:
    static constexpr const char* Elemento = "IdentificacaoVC";
    static const TabelaCampos<IdentificacaoVC>& Campos();
};

// One instalment; the three dollar columns only for a row in foreign currency.
class FabricaPrazoVC
{
  public:
    static constexpr const char* Item = "PRAZOVC";
    static void CriarElemento(const PrazoVC& prazo, NoXML elemento);
    static std::unique_ptr<PrazoVC> CriarObjeto(NoXML elemento, bool estrangeira);
};

class FabricaColecaoPrazoVC
{
  public:
    static constexpr const char* ElementoReal = "ColecaoPrazoVCReal";
    static constexpr const char* ElementoEstrangeira = "ColecaoPrazoVCE";
    // No collection writes an empty element.
    static void CriarElemento(const ColecaoPrazoVCReal* colecao, NoXML elemento);
    static void CriarElemento(const ColecaoPrazoVCEstrangeira* colecao, NoXML elemento);
    static std::unique_ptr<ColecaoPrazoVCReal> CriarListaReal(NoXML elemento);
    static std::unique_ptr<ColecaoPrazoVCEstrangeira> CriarListaEstrangeira(NoXML elemento);
};

class FabricaImpostoConsolidadoMistoVC
    : public FabricaCamposXML<FabricaImpostoConsolidadoMistoVC, ImpostoConsolidadoMistoVC>
{
  public:
    static constexpr const char* Item = "ICMVC";
    static const TabelaCampos<ImpostoConsolidadoMistoVC>& Campos();
};

class FabricaColecaoImpostoConsolidadoMistoVC : public FabricaColecaoXML<FabricaImpostoConsolidadoMistoVC>
{
  public:
    static constexpr const char* Elemento = "ColecaoICM";
};

class FabricaCustoAlienacaoEspecie
    : public FabricaCamposXML<FabricaCustoAlienacaoEspecie, CustoAlienacaoEspecie>
{
  public:
    static constexpr const char* Item = "CustoAlienacao";
    static const TabelaCampos<CustoAlienacaoEspecie>& Campos();
};

class FabricaColecaoCustoAlienacaoEspecie : public FabricaColecaoXML<FabricaCustoAlienacaoEspecie>
{
  public:
    static constexpr const char* Elemento = "ColecaoCAE";
};

// The computation sheets: the item's number and CPF, the thirteen common values, then the
// values of the sheet in reais or in foreign currency with its instalments.
class FabricaApuracaoVC
{
  public:
    static constexpr const char* ElementoReal = "ApuracaoReal";
    static constexpr const char* ElementoEstrangeira = "ApuracaoEstrangeira";
    enum Tipo { Real = 1, Estrangeira = 2 };

    static void CriarElemento(const ApuracaoVC& apuracao, NoXML elemento);
    // 1 a sheet in reais, 2 in foreign currency, any other number the common sheet alone.
    static std::unique_ptr<ApuracaoVC> CriarObjeto(NoXML elemento, int tipo);

    // Each kind's attributes and parts, read into a record of that kind or a derived one.
    static void LerApuracao(ApuracaoVC& apuracao, NoXML elemento);
    static void LerApuracaoReal(ApuracaoVCReal& apuracao, NoXML elemento);
    static void LerApuracaoEstrangeira(ApuracaoVCEstrangeira& apuracao, NoXML elemento);
};

// ---------------------------------------------------------------------------------------
// Items, groups and transports

class FabricaVariacaoCambial
{
  public:
    static constexpr const char* Item = "Variacao";
    // The shape follows the item's class; anything that is not a sheet or a mixed item is
    // written as cash in foreign currency.
    static void CriarElemento(const VariacaoCambial& item, NoXML elemento);
    // 0 in reais, 1 in foreign currency, 2 mixed, any other number cash.
    static std::unique_ptr<VariacaoCambial> CriarObjeto(NoXML elemento, int tipo);
};

class FabricaColecaoVariacaoCambial
{
  public:
    static void CriarElemento(const ListaVariacaoCambial& lista, NoXML elemento);
    static ListaVariacaoCambial CriarLista(NoXML elemento, int tipo);
};

class FabricaTransportesVariacaoCambial
    : public FabricaCamposXML<FabricaTransportesVariacaoCambial, TransportesVariacaoCambial>
{
  public:
    static constexpr const char* Item = "ItemTransporte";
    static const TabelaCampos<TransportesVariacaoCambial>& Campos();
    // The five totals summed over every child, whatever its name; a missing or unreadable
    // value adds nothing; the element's own attributes are not read.
    static TransportesVariacaoCambial SomarItens(NoXML elemento);
};

class FabricaColecaoTransportesVariacaoCambial
    : public FabricaColecaoValoresXML<FabricaTransportesVariacaoCambial>
{
  public:
    static constexpr const char* Elemento = "TransportesVC";
};

// ---------------------------------------------------------------------------------------
// Repository

// The group element of a kind and the element that precedes it in the import's order.
struct TNOMES_CACHE {
    QString grupo;
    QString anterior;
};

// Items go straight into the document, which is written by Salvar; what was included since
// the last write counts as changed, for the facade to write before the declaration is closed.
class RepositorioVariacaoCambialXML : public IRepositorioVariacaoCambial, public IRepositorioAlteravel
{
  public:
    explicit RepositorioVariacaoCambialXML(std::shared_ptr<IRepositorioVeskXML> central);

    static TNOMES_CACHE ObterNomes(TipoVariacaoCambial tipo);

    std::shared_ptr<IIteratorVariacaoCambial> Recuperar(const IdDeclaracao& id,
                                                        TipoVariacaoCambial tipo) override;
    // Only the items whose CPF has that key.
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarDoCPF(const IdDeclaracao& id, TipoVariacaoCambial tipo,
                                                             const QString& chave);
    bool ExisteVariacaoCambial(const IdDeclaracao& id) override;
    bool ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& chave) override;
    void Incluir(const IdDeclaracao& id, TipoVariacaoCambial tipo, const VariacaoCambial& item) override;
    ListaTransportesVariacaoCambial RecuperarItensTransporte(const IdDeclaracao& id) override;
    TransportesVariacaoCambial RecuperarTransportes(const IdDeclaracao& id) override;
    void AtualizarTransportes(const IdDeclaracao& id, const TransportesVariacaoCambial& transportes) override;
    void IncluirTransportes(const IdDeclaracao& id, const TransportesVariacaoCambial& transportes) override;
    void Salvar(const IdDeclaracao& id) override;
    void ExcluirRepositorio(const IdDeclaracao& id) override;
    void ExcluirItensDoCPF(const IdDeclaracao& id, const QString& chave) override;

    bool TemAlteracoes() const override;
    void SalvarAlteracoes() override;
    void DescartarAlteracoes() override;

  private:
    NoXML Raiz();
    NoXML Grupo(const IdDeclaracao& id, TipoVariacaoCambial tipo);
    NoXML GrupoLido(const IdDeclaracao& id, TipoVariacaoCambial tipo);
    void ExigirAberta(const IdDeclaracao& id, const QString& mensagem) const;

    std::shared_ptr<IRepositorioVeskXML> central_;
    TransportesXML<FabricaTransportesVariacaoCambial, FabricaColecaoTransportesVariacaoCambial> transportes_;
    AlteracaoDocumento alteracao_; // items included since the document was last written
};

// ---------------------------------------------------------------------------------------
// Controller: the facade's door to the section; forwards every call to the registry it owns.

class ControladorVariacaoCambial
{
  public:
    explicit ControladorVariacaoCambial(std::unique_ptr<CadastroVariacaoCambial> cadastro);

    void ExcluirRepositorio(const IdDeclaracao& id) { cadastro_->ExcluirRepositorio(id); }
    void ExcluirItensDoCPF(const IdDeclaracao& id, const QString& chave)
    {
        cadastro_->ExcluirItensDoCPF(id, chave);
    }
    bool ExisteVariacaoCambial(const IdDeclaracao& id) { return cadastro_->ExisteVariacaoCambial(id); }
    bool ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& chave)
    {
        return cadastro_->ExisteVariacaoCambialCPF(id, chave);
    }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarReais(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarReais(id);
    }
    void IncluirReais(const IdDeclaracao& id, const VariacaoCambialReais& item)
    {
        cadastro_->IncluirReais(id, item);
    }
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarMEstrangeira(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarMEstrangeira(id);
    }
    void IncluirMEstrangeira(const IdDeclaracao& id, const VariacaoCambialMEstrangeira& item)
    {
        cadastro_->IncluirMEstrangeira(id, item);
    }
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarMistas(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarMistas(id);
    }
    void IncluirMista(const IdDeclaracao& id, const VariacaoCambialMista& item)
    {
        cadastro_->IncluirMista(id, item);
    }
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarEspecies(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarEspecies(id);
    }
    void IncluirEspecie(const IdDeclaracao& id, const Especie& item) { cadastro_->IncluirEspecie(id, item); }
    TransportesVariacaoCambial RecuperarTransportes(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarTransportes(id);
    }
    ListaTransportesVariacaoCambial RecuperarItensTransporte(const IdDeclaracao& id)
    {
        return cadastro_->RecuperarItensTransporte(id);
    }
    void AtualizarTransportes(const IdDeclaracao& id, const TransportesVariacaoCambial& transportes)
    {
        cadastro_->AtualizarTransportes(id, transportes);
    }
    void IncluirTransportes(const IdDeclaracao& id, const TransportesVariacaoCambial& transportes)
    {
        cadastro_->IncluirTransportes(id, transportes);
    }

    CadastroVariacaoCambial& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<CadastroVariacaoCambial> cadastro_;
};
