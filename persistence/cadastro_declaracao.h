#pragma once
// Whole declarations: the storage interface over the data folder and its index, the registry
// the facade reaches it through, and the facade's controller.

#include "model/id_declaracao.h"

#include <QString>
#include <memory>

class Declaracao;
class CadastroAlimentandos;
class CadastroBens;
class CadastroBensAR;
class CadastroConjuges;
class CadastroContribuintes;
class CadastroDependentes;
class CadastroDividas;
class CadastroDividasAR;
class CadastroGanhosCapital;
class CadastroIdentificacaoAR;
class CadastroInventariantes;
class CadastroPagamentos;
class CadastroRebanhoAR;
class CadastroReceitasDespesasAR;
class CadastroReceitasDespesasExteriorAR;
class CadastroRendEspecificacoes;
class CadastroRendImpostoPago;
class CadastroRendIsentosNaoTributaveis;
class CadastroRendPJ;
class CadastroRendTribExclusiva;
class CadastroRendaVariavel;
class CadastroRendimentosPFExterior;
class CadastroResultadoAR;
class CadastroVariacaoCambial;

// The stored declarations. Identities: an identity handed to RecuperarDeclaracao is shared
// with the repository, which keeps it as the open identity until the declaration is closed;
// the open Declaracao borrows it. Lists hand out new identity objects on every call.
class IRepositorioDeclaracao
{
  public:
    virtual ~IRepositorioDeclaracao() = default;

    // Writes "DadosDeclaracao" and "IdDeclaracao" into the declaration document, the
    // document to its file, and the identity's index entry.
    virtual void SalvarDeclaracao(const IdDeclaracao& id) = 0;
    // True when the three documents can be opened; leaves nothing open.
    virtual bool VerificarDeclaracao(const IdDeclaracao& id) = 0;
    // The open declaration, opening it (or creating it on disk) as needed. Valid until the
    // declaration is closed.
    virtual Declaracao* RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id) = 0;
    virtual std::shared_ptr<IIteratorIdDeclaracao> RecuperarIdDeclaracoes() = 0;
    // The first indexed identity with that identifier; null when none.
    virtual std::shared_ptr<IdDeclaracao> RecuperarIdDeclaracao(const QString& texto) = 0;
    virtual void CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino) = 0;
    // Forgets the open identity and every section's cache owner; frees nothing.
    virtual void LimparCache() = 0;
    virtual void ExcluirDeclaracao(const IdDeclaracao& id) = 0;

    // The registries linked into every declaration handed out (borrowed).
    virtual void SetCadastroContribuintes(CadastroContribuintes* c) = 0;
    virtual void SetCadastroConjuges(CadastroConjuges* c) = 0;
    virtual void SetCadastroRendPJ(CadastroRendPJ* c) = 0;
    virtual void SetCadastroDependentes(CadastroDependentes* c) = 0;
    virtual void SetCadastroAlimentandos(CadastroAlimentandos* c) = 0;
    virtual void SetCadastroBens(CadastroBens* c) = 0;
    virtual void SetCadastroDividas(CadastroDividas* c) = 0;
    virtual void SetCadastroRendimentosPFExterior(CadastroRendimentosPFExterior* c) = 0;
    virtual void SetCadastroRendImpostoPago(CadastroRendImpostoPago* c) = 0;
    virtual void SetCadastroPagamentos(CadastroPagamentos* c) = 0;
    // Kept for the composition root's sake; nothing reads them.
    virtual void SetCadastroRendEspecificacoes(int tipo, CadastroRendEspecificacoes* c) = 0;
    virtual void SetCadastroRendaVariavel(CadastroRendaVariavel* c) = 0;
    virtual void SetCadastroGanhosCapital(CadastroGanhosCapital* c) = 0;
    virtual void SetCadastroVariacaoCambial(CadastroVariacaoCambial* c) = 0;
    virtual void SetCadastroRendIsentosNaoTributaveis(CadastroRendIsentosNaoTributaveis* c) = 0;
    virtual void SetCadastroRendTribExclusiva(CadastroRendTribExclusiva* c) = 0;
    virtual void SetCadastroIdentificacaoAR(CadastroIdentificacaoAR* c) = 0;
    virtual void SetCadastroReceitasDespesasAR(CadastroReceitasDespesasAR* c) = 0;
    virtual void SetCadastroReceitasDespesasExteriorAR(CadastroReceitasDespesasExteriorAR* c) = 0;
    virtual void SetCadastroRebanhoAR(CadastroRebanhoAR* c) = 0;
    virtual void SetCadastroBensAR(CadastroBensAR* c) = 0;
    virtual void SetCadastroDividasAR(CadastroDividasAR* c) = 0;
    virtual void SetCadastroResultadoAR(CadastroResultadoAR* c) = 0;
    virtual void SetCadastroInventariantes(CadastroInventariantes* c) = 0;
};

class CadastroDeclaracoes
{
  public:
    explicit CadastroDeclaracoes(std::shared_ptr<IRepositorioDeclaracao> repositorio);

    std::shared_ptr<IIteratorIdDeclaracao> RecuperarIdDeclaracoes();
    std::shared_ptr<IdDeclaracao> RecuperarIdDeclaracao(const QString& texto);
    Declaracao* RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id);
    // For callers holding only a reference: the open declaration when it is id's; otherwise
    // the repository opens a copy of id.
    Declaracao* RecuperarDeclaracao(const IdDeclaracao& id);
    void SalvarDeclaracao(const IdDeclaracao& id);
    bool VerificarDeclaracao(const IdDeclaracao& id);
    void ExcluirDeclaracao(const IdDeclaracao& id);
    void LimparCache();
    void CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino);
    // Distinct beneficiaries of education payments; 0 for a simplified declaration.
    int ContarDependentesBeneficiarios(const IdDeclaracao& id);
    int ContarAlimentandosBeneficiarios(const IdDeclaracao& id);
    // The complete declaration's next order number, stored at once. Evesk for a simplified one.
    int RecuperarProximoNumeroOrdem(const IdDeclaracao& id);

  private:
    std::shared_ptr<IRepositorioDeclaracao> repositorio_;
};

class ControladorDeclaracao
{
  public:
    explicit ControladorDeclaracao(CadastroDeclaracoes& cadastro) : cadastro_(cadastro) {}

    std::shared_ptr<IIteratorIdDeclaracao> RecuperarIdDeclaracoes()
    {
        return cadastro_.RecuperarIdDeclaracoes();
    }
    std::shared_ptr<IdDeclaracao> RecuperarIdDeclaracao(const QString& texto)
    {
        return cadastro_.RecuperarIdDeclaracao(texto);
    }
    Declaracao* RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id)
    {
        return cadastro_.RecuperarDeclaracao(std::move(id));
    }
    Declaracao* RecuperarDeclaracao(const IdDeclaracao& id) { return cadastro_.RecuperarDeclaracao(id); }
    void SalvarDeclaracao(const IdDeclaracao& id) { cadastro_.SalvarDeclaracao(id); }
    bool VerificarDeclaracao(const IdDeclaracao& id) { return cadastro_.VerificarDeclaracao(id); }
    void ExcluirDeclaracao(const IdDeclaracao& id) { cadastro_.ExcluirDeclaracao(id); }
    void LimparCache() { cadastro_.LimparCache(); }
    int RecuperarProximoNumeroOrdem(const IdDeclaracao& id)
    {
        return cadastro_.RecuperarProximoNumeroOrdem(id);
    }
    void CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino)
    {
        cadastro_.CopiarDeclaracao(origem, destino);
    }

  private:
    CadastroDeclaracoes& cadastro_;
};
