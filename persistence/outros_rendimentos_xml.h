#pragma once
// Other income and tax paid in the declaration document: element "RendImpostoPago" after
// "Procurador", its twelve amounts as attributes.

#include "model/outros_rendimentos.h"
#include "persistence/registro_unico_xml.h"

#include <memory>

struct FabricaRendImpostoPago {
    static constexpr const char* Secao = "RendImpostoPago";
    static constexpr const char* Predecessor = "Procurador";
    static constexpr int CodigoCache = 15;
    static MensagensRegistroUnicoXML Mensagens();

    // The twelve amounts, then an empty "IsentosDependente" that readers ignore.
    static void CriarElemento(const RendImpostoPago& registro, NoXML elemento);
    static std::unique_ptr<RendImpostoPago> CriarObjeto(NoXML elemento);
};

class RepositorioRendImpostoPagoXML
    : public RepositorioRegistroUnicoXML<IRepositorioRendImpostoPago, FabricaRendImpostoPago>
{
  public:
    using RepositorioRegistroUnicoXML::RepositorioRegistroUnicoXML;
};

class ControladorRendImpostoPago
{
  public:
    explicit ControladorRendImpostoPago(std::unique_ptr<CadastroRendImpostoPago> cadastro)
        : cadastro_(std::move(cadastro))
    {
    }

    RendImpostoPago* Recuperar(const IdDeclaracao& id) { return cadastro_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }

  private:
    std::unique_ptr<CadastroRendImpostoPago> cadastro_;
};
