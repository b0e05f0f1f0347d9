#pragma once
// Lines of the companion programs' exports, written field by field as their layouts lay them out.

#include <QString>

#include <initializer_list>
#include <utility>

namespace linhas_exportacao
{

// A field as the layout tables write it: C left-aligned, N right-aligned with zeros, I one letter.
inline QString F(const char* spec, const QString& valor)
{
    const int largura = spec[0] == 'I' ? 1 : QString::fromLatin1(spec + 1).section(u',', 0, 0).toInt();
    return spec[0] == 'N' ? valor.rightJustified(largura, u'0') : valor.leftJustified(largura, u' ');
}

inline QString Linha(std::initializer_list<std::pair<const char*, QString>> campos)
{
    QString linha;
    for (const auto& [spec, valor] : campos)
        linha += F(spec, valor);
    return linha;
}

// A monthly-tax line of the holder.
inline QString LinhaCarneLeao(const char* codigo, const char* mes, const char* valor)
{
    return Linha({{"C4", codigo}, {"C2", mes}, {"C30", "DESCRICAO"}, {"C14", valor}, {"C5", "HASH5"}});
}

} // namespace linhas_exportacao
