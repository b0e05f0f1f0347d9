/*
 * Ties one single-record section to the generic repository in registro_unico_xml.h: the factory
 * struct supplies the section's names, messages and conversions, and the repository class adds
 * only the four registries that a record needs. The controller owns the registry through which
 * callers load, save and total the record.
 */
#pragma once
// Income taxed exclusively at source in the declaration document: one element
// "RendTribExclusiva" after "RendimentosIsento", the typed amounts and description as its
// attributes.

#include "model/rend_exclusivos.h"
#include "persistence/registro_unico_xml.h"

// Passed as a template argument to the base repository, so these member names are part of what the
// template expects and can't be renamed here alone.
struct FabricaRendTribExclusiva {
    static constexpr const char* Secao = "RendTribExclusiva";
    static constexpr const char* Predecessor = "RendimentosIsento";
    static constexpr int CodigoCache = 21;
    static MensagensRegistroUnicoXML Mensagens()
    {
        // Filled by position: failed load, save before load, failed save. Swapping two would still
        // compile and report the wrong error.
        return {
            QStringLiteral("Repositório XML - Erro recuperando cache local de Rendimentos Sujeitos à "
                           "Tributação Exclusiva"),
            QStringLiteral("Repositório XML - Salvar Rendimentos Sujeitos à Tributação Exclusiva antes de "
                           "Recuperar Rendimentos Sujeitos à Tributação Exclusiva"),
            QStringLiteral("Repositório XML - Erro salvando Rendimentos Sujeitos à Tributação Exclusiva")};
    }

    static void CriarElemento(const RendTribExclusiva& registro, NoXML elemento);
    // Amounts are kept as stored (no truncation); the dependants' list always starts empty.
    static std::unique_ptr<RendTribExclusiva> CriarObjeto(NoXML elemento, const IdDeclaracao& id);
};

class RepositorioRendTribExclusivaXML
    : public RepositorioRegistroUnicoXML<IRepositorioRendTribExclusiva, FabricaRendTribExclusiva>
{
  public:
    using RepositorioRegistroUnicoXML::RepositorioRegistroUnicoXML;

    void SetCadastroRendPJ(CadastroRendPJ* cadastro) override { rendPJ_ = cadastro; }
    void SetCadastroRendaVariavel(CadastroRendaVariavel* cadastro) override { rendaVariavel_ = cadastro; }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* cadastro) override { ganhosCapital_ = cadastro; }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* cadastro) override
    {
        variacaoCambial_ = cadastro;
    }

  protected:
    // Hands over the pointers as they are at the moment of the call; a registry set later does not
    // reach a record that was already filled.
    void InjetarCadastros(RendTribExclusiva& registro) const override;

  private:
    // These four are not owned and must outlive their use by the record. Each is null until its
    // setter is called, and null is then what the record receives.
    CadastroRendPJ* rendPJ_ = nullptr;
    CadastroRendaVariavel* rendaVariavel_ = nullptr;
    CadastroGanhosCapital* ganhosCapital_ = nullptr;
    CadastroVariacaoCambial* variacaoCambial_ = nullptr;
};

// The facade's way to the exclusive-taxation registry; owns the registry.
class ControladorRendTribExclusiva
{
  public:
    // Must not be null: the methods below dereference it without a test.
    explicit ControladorRendTribExclusiva(std::unique_ptr<CadastroRendTribExclusiva> cadastro)
        : cadastro_(std::move(cadastro))
    {
    }

    RendTribExclusiva* Recuperar(const IdDeclaracao& id) { return cadastro_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }
    double ObterTotal(const IdDeclaracao& id) { return cadastro_->CalcularTotalAplicacoesOutros(id); }
    CadastroRendTribExclusiva& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<CadastroRendTribExclusiva> cadastro_;
};
