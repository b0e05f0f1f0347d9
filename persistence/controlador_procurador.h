#pragma once

#include "model/declaracao_saida.h"
#include "model/id_declaracao.h"

#include <memory>

// The procurator of a departure declaration. No declaration the program opens has one, so
// nothing hands this controller to the facade; its operations stay inert without it.
class ControladorProcurador
{
  public:
    explicit ControladorProcurador(std::unique_ptr<CadastroProcuradores> cadastro)
        : cadastro_(std::move(cadastro))
    {
    }
    Procurador* Recuperar(const IdDeclaracao& id) { return cadastro_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }

  private:
    std::unique_ptr<CadastroProcuradores> cadastro_;
};
