#pragma once
// Exempt and non-taxable income in the declaration document: one element
// "RendimentosIsento" after "RendsPF", the typed amounts as its attributes.

#include "model/rend_isentos.h"
#include "persistence/registro_unico_xml.h"

#include <memory>
#include <utility>

struct FabricaRendIsentosNaoTributaveis {
    static constexpr const char* Secao = "RendimentosIsento";
    static constexpr const char* Predecessor = "RendsPF";
    static constexpr int CodigoCache = 16;
    static MensagensRegistroUnicoXML Mensagens()
    {
        return {
            QStringLiteral(
                "Repositório XML - Erro recuperando cache local de Rendimentos Isentos e Não Tributáveis"),
            QStringLiteral(
                "Repositório XML - Salvar Rendimentos Isentos e não Tributáveis antes de Recuperar "
                "Rendimentos Isentos e não Tributáveis"),
            QStringLiteral("Repositório XML - Erro salvando Rendimentos Isentos e não Tributáveis")};
    }

    // The description, then the fifteen amounts; the carried lines are never stored.
    static void CriarElemento(const RendIsentosNaoTributaveis& registro, NoXML elemento);
    // Amounts pass through their setters (cut to cents, except the dependants' line); an
    // amount that is missing or does not convert stays 0.
    static std::unique_ptr<RendIsentosNaoTributaveis> CriarObjeto(NoXML elemento, const IdDeclaracao& id);
};

class RepositorioRendIsentosNaoTributaveisXML
    : public RepositorioRegistroUnicoXML<IRepositorioRendIsentosNaoTributaveis,
                                         FabricaRendIsentosNaoTributaveis>
{
  public:
    using RepositorioRegistroUnicoXML::RepositorioRegistroUnicoXML;

    void SetCadastroResultadoAR(CadastroResultadoAR* cadastro) override { resultadoAR_ = cadastro; }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* cadastro) override { ganhosCapital_ = cadastro; }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* cadastro) override
    {
        variacaoCambial_ = cadastro;
    }

  protected:
    void InjetarCadastros(RendIsentosNaoTributaveis& registro) const override;

  private:
    CadastroResultadoAR* resultadoAR_ = nullptr;
    CadastroGanhosCapital* ganhosCapital_ = nullptr;
    CadastroVariacaoCambial* variacaoCambial_ = nullptr;
};

// The facade's way to the exempt-income registry; owns the registry.
class ControladorRendIsentosNaoTributaveis
{
  public:
    explicit ControladorRendIsentosNaoTributaveis(std::unique_ptr<CadastroRendIsentosNaoTributaveis> cadastro)
        : cadastro_(std::move(cadastro))
    {
    }

    RendIsentosNaoTributaveis* Recuperar(const IdDeclaracao& id) { return cadastro_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }
    CadastroRendIsentosNaoTributaveis& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<CadastroRendIsentosNaoTributaveis> cadastro_;
};
