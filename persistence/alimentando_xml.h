#pragma once
// Alimony recipients in the declaration document: section "Alimentandos" after "Dependentes",
// carrying the last key handed out ("ultimoNroOrdem"), one "Alimentando" per recipient. The
// list is always shown in insertion order.

#include "model/alimentando.h"
#include "persistence/repositorio_lista_xml.h"

#include <memory>

class CadastroDeclaracoes;

struct FabricaAlimentando {
    static constexpr const char* Secao = "Alimentandos";
    static constexpr const char* Registro = "Alimentando";
    static constexpr const char* Predecessor = "Dependentes";
    static constexpr int CodigoCache = 5;
    static constexpr DocumentoSecao Documento = DocumentoSecao::Declaracao;
    static constexpr bool ReordenarAoAtualizar = false;
    static constexpr bool Numerada = true;
    static constexpr bool Ordenavel = false;
    static MensagensSecaoXML Mensagens()
    {
        return MensagensSecaoXML::Padrao(QStringLiteral("Alimentandos"), QStringLiteral("Alimentando"));
    }

    static void CriarElemento(const Alimentando& alimentando, NoXML elemento);
    // A key that is missing or not an integer raises: a record must never lose its link.
    static std::unique_ptr<Alimentando> CriarObjeto(NoXML elemento,
                                                    const IdDeclaracao& aberta = IdDeclaracao());
    // No name and no key.
    static bool EstaEmBranco(const Alimentando& alimentando);
};

class RepositorioAlimentandoXML
    : public RepositorioListaXML<IRepositorioAlimentando, ColecaoAlimentandos, FabricaAlimentando>
{
  public:
    using RepositorioListaXML::RepositorioListaXML;
};

// Owns its registry; the declarations' registry is kept for the facade's wiring only.
class ControladorAlimentando
{
  public:
    ControladorAlimentando(std::unique_ptr<CadastroAlimentandos> cadastro, CadastroDeclaracoes& declaracoes)
        : cadastro_(std::move(cadastro)), declaracoes_(declaracoes)
    {
    }

    std::shared_ptr<IIteratorAlimentandos> Recuperar(const IdDeclaracao& id)
    {
        return cadastro_->Recuperar(id);
    }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }
    Alimentando* Incluir(const IdDeclaracao& id, std::unique_ptr<Alimentando> alimentando)
    {
        return cadastro_->Incluir(id, std::move(alimentando));
    }
    bool Atualizar(const IdDeclaracao& id) { return cadastro_->Atualizar(id); }
    void Excluir(const IdDeclaracao& id, Alimentando* alimentando) { cadastro_->Excluir(id, alimentando); }
    Alimentando* Localizar(const IdDeclaracao& id, int chave) { return cadastro_->ObterPorChave(id, chave); }

    CadastroAlimentandos& GetCadastro() const { return *cadastro_; }
    CadastroDeclaracoes& GetCadastroDeclaracoes() const { return declaracoes_; }

  private:
    std::unique_ptr<CadastroAlimentandos> cadastro_;
    CadastroDeclaracoes& declaracoes_;
};
