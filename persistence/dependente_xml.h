#pragma once
// Dependants in the declaration document: section "Dependentes" after "RendTribExclusiva",
// carrying the last key handed out ("ultimoNroOrdem"), one "Dependente" per dependant.

#include "model/dependente.h"
#include "persistence/repositorio_lista_xml.h"

#include <memory>

class CadastroDeclaracoes;

struct FabricaDependente {
    static constexpr const char* Secao = "Dependentes";
    static constexpr const char* Registro = "Dependente";
    static constexpr const char* Predecessor = "RendTribExclusiva";
    static constexpr int CodigoCache = 4;
    static constexpr DocumentoSecao Documento = DocumentoSecao::Declaracao;
    static constexpr bool ReordenarAoAtualizar = false;
    static constexpr bool Numerada = true;
    static constexpr bool Ordenavel = true;
    static MensagensSecaoXML Mensagens()
    {
        return MensagensSecaoXML::Padrao(QStringLiteral("Dependentes"), QStringLiteral("Dependente"));
    }

    // The birth date only when filled in.
    static void CriarElemento(const Dependente& dependente, NoXML elemento);
    // A key that is missing or not an integer raises: a record must never lose its link.
    static std::unique_ptr<Dependente> CriarObjeto(NoXML elemento,
                                                   const IdDeclaracao& aberta = IdDeclaracao());
    // Nothing typed: no code, name or CPF and no birth date.
    static bool EstaEmBranco(const Dependente& dependente);
    static QString Codigo(const Dependente& dependente) { return dependente.GetCodigo(); }
};

class RepositorioDependenteXML
    : public RepositorioListaXML<IRepositorioDependente, ColecaoDependentes, FabricaDependente>
{
  public:
    using RepositorioListaXML::RepositorioListaXML;
};

// The dependants ficha's controller: owns its registry, borrows the declarations' registry
// for the beneficiary counts.
class ControladorDependente
{
  public:
    ControladorDependente(std::unique_ptr<CadastroDependentes> cadastro, CadastroDeclaracoes& declaracoes);

    std::shared_ptr<IIteratorDependentes> Recuperar(const IdDeclaracao& id, TOrdenacao ordenacao)
    {
        return cadastro_->Recuperar(id, ordenacao);
    }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }
    Dependente* Incluir(const IdDeclaracao& id, std::unique_ptr<Dependente> dependente)
    {
        return cadastro_->Incluir(id, std::move(dependente));
    }
    bool Atualizar(const IdDeclaracao& id) { return cadastro_->Atualizar(id); }
    void Excluir(const IdDeclaracao& id, Dependente* dependente) { cadastro_->Excluir(id, dependente); }
    Dependente* Localizar(const IdDeclaracao& id, int chave) { return cadastro_->ObterPorChave(id, chave); }
    double CalcularDeducao(const IdDeclaracao& id) { return cadastro_->CalcularDeducao(id); }
    int ContarBeneficiarios(const IdDeclaracao& id);
    int ContarAlimentandosBeneficiarios(const IdDeclaracao& id);

    CadastroDependentes& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<CadastroDependentes> cadastro_;
    CadastroDeclaracoes& declaracoes_;
};
