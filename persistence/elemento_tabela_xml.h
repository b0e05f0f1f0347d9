#pragma once
// A reference-table element embedded in an XML section (the address's state and
// municipality, the taxpayer's occupation and others): written as an element carrying the
// attributes "Codigo" and "Descricao".

#include "model/tabelas.h"

#include <memory>
#include <pugixml.hpp>

class FabricaElementoTabela
{
  public:
    FabricaElementoTabela() = delete;

    // Appends an element of that name to the parent. An empty code or description is left
    // out; a missing element gives a bare element.
    static pugi::xml_node CriarElemento(const ElementoTabela* elemento, const char* nome, pugi::xml_node pai);
    // A new element read from the node; absent attributes (or no node) give empty texts.
    static std::unique_ptr<ElementoTabela> CriarObjeto(pugi::xml_node no);
};
