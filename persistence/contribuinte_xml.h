#pragma once
// The taxpayer's identification in the declaration document: element "Contribuinte" with its
// occupations, its "Endereco" and its "Conjuge". The spouse's repository works through the
// taxpayer's, since the spouse element lives inside the taxpayer element.

#include "model/conjuge.h"
#include "model/contribuinte.h"
#include "model/endereco.h"
#include "persistence/registro_unico_xml.h"

#include <memory>

// Each writer fills the element it is given (nothing for a null record); each reader returns
// a new record (the model's empty record for a null element).
class FabricaEndereco
{
  public:
    FabricaEndereco() = delete;
    static void CriarElemento(const Endereco* endereco, NoXML elemento);
    static std::unique_ptr<Endereco> CriarObjeto(NoXML elemento);
};

class FabricaConjuge
{
  public:
    FabricaConjuge() = delete;
    // The CPF is left out when empty.
    static void CriarElemento(const Conjuge* conjuge, NoXML elemento);
    static std::unique_ptr<Conjuge> CriarObjeto(NoXML elemento);
};

struct FabricaContribuinte {
    static constexpr const char* Secao = "Contribuinte";
    static constexpr const char* Predecessor = "IdDeclaracao";
    static constexpr int CodigoCache = 2;
    static MensagensRegistroUnicoXML Mensagens();

    static void CriarElemento(const Contribuinte& contribuinte, NoXML elemento);
    static std::unique_ptr<Contribuinte> CriarObjeto(NoXML elemento);
};

class RepositorioContribuinteXML
    : public RepositorioRegistroUnicoXML<IRepositorioContribuinte, FabricaContribuinte>
{
  public:
    using RepositorioRegistroUnicoXML::RepositorioRegistroUnicoXML;
};

class RepositorioConjugeXML : public IRepositorioConjuge
{
  public:
    RepositorioConjugeXML(std::shared_ptr<IRepositorioVeskXML> central,
                          std::shared_ptr<IRepositorioContribuinte> contribuintes);

    // The spouse of the cached taxpayer record.
    Conjuge* Recuperar(const IdDeclaracao& id) override;
    // Writes the whole taxpayer element.
    void Salvar(const IdDeclaracao& id) override;
    bool CarregarDeclaracao(const IdDeclaracao& id) override;

  private:
    std::shared_ptr<IRepositorioVeskXML> central_;
    std::shared_ptr<IRepositorioContribuinte> contribuintes_;
};

// The spouse ficha's controller; the registry is borrowed from whoever owns it.
class ControladorConjuge
{
  public:
    explicit ControladorConjuge(CadastroConjuges& cadastro) : cadastro_(cadastro) {}

    Conjuge* Recuperar(const IdDeclaracao& id) { return cadastro_.Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { cadastro_.Salvar(id); }
    double CalcularRendimentos(const IdDeclaracao& id);

  private:
    CadastroConjuges& cadastro_;
};
