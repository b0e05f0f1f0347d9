#pragma once
// The estate executor in the declaration document: element "Inventariante" after "Dividas".

#include "model/inventariante.h"
#include "persistence/registro_unico_xml.h"

#include <memory>

struct FabricaInventariante {
    static constexpr const char* Secao = "Inventariante";
    static constexpr const char* Predecessor = "Dividas";
    static constexpr int CodigoCache = 9;
    static MensagensRegistroUnicoXML Mensagens();

    static void CriarElemento(const Inventariante& inventariante, NoXML elemento);
    static std::unique_ptr<Inventariante> CriarObjeto(NoXML elemento);
};

class RepositorioInventarianteXML
    : public RepositorioRegistroUnicoXML<IRepositorioInventariante, FabricaInventariante>
{
  public:
    using RepositorioRegistroUnicoXML::RepositorioRegistroUnicoXML;
};

// The registry lives as long as the program; the controller only borrows it.
class ControladorInventariante
{
  public:
    explicit ControladorInventariante(CadastroInventariantes& cadastro) : cadastro_(cadastro) {}

    Inventariante* Recuperar(const IdDeclaracao& id) { return cadastro_.Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { cadastro_.Salvar(id); }

  private:
    CadastroInventariantes& cadastro_;
};
