#pragma once
// The import offers' dialogs are modal and would wait for a user: for as long as this lives, a
// recorder stands in their place, by default one that never imports anything.

#include <utility>

#include "ui/entrega/oferta_importacao.h"

class OfertaImportacaoTeste
{
  public:
    explicit OfertaImportacaoTeste(OfertaImportacao oferta = [](TipoImportacao, const IdDeclaracao&,
                                                                OpcoesImportacao) {
        return ResultadoImportacao::Nenhuma;
    })
    {
        SubstituirOfertaImportacao(std::move(oferta));
    }
    ~OfertaImportacaoTeste() { SubstituirOfertaImportacao({}); }
    OfertaImportacaoTeste(const OfertaImportacaoTeste&) = delete;
    OfertaImportacaoTeste& operator=(const OfertaImportacaoTeste&) = delete;
};
