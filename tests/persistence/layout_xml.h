#pragma once
// Stored layouts written out attribute by attribute, for the round-trip tests of the companion
// documents: every attribute gets a distinct value, so a field the reader skips or the writer
// misplaces changes the text written back.

#include "persistence/xml_base.h"

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Attribute name and kind: N decimal, I integer, F flag, D date, T text.
using Layout = std::vector<std::pair<const char*, char>>;

// The value of the i-th attribute of a kind.
using ValorDeAtributo = std::string (*)(char tipo, int i);

inline NoXML GerarElemento(NoXML pai, const char* nome, const Layout& layout, ValorDeAtributo valor,
                           int semente)
{
    NoXML elemento = pai.append_child(nome);
    for (std::size_t i = 0; i < layout.size(); ++i)
        elemento.append_attribute(layout[i].first)
            .set_value(valor(layout[i].second, static_cast<int>(i) + semente).c_str());
    return elemento;
}

inline std::string Texto(NoXML no)
{
    std::ostringstream saida;
    no.print(saida, "", pugi::format_raw);
    return saida.str();
}
