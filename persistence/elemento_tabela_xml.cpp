/*
 * Turns a reference-table element into a child node and back, through two small helpers that treat
 * an empty text and an absent attribute as the same thing.
 */
#include "persistence/elemento_tabela_xml.h"

namespace
{

void GravarSeNaoVazio(pugi::xml_node no, const char* atributo, const QString& valor)
{
    if (!valor.isEmpty())
        no.append_attribute(atributo).set_value(valor.toUtf8().constData());
}

QString LerAtributo(pugi::xml_node no, const char* atributo)
{
    // pugixml gives an empty string, not null, for a missing attribute, so no check is needed.
    return QString::fromUtf8(no.attribute(atributo).value());
}

} // namespace

pugi::xml_node FabricaElementoTabela::CriarElemento(const ElementoTabela* elemento, const char* nome,
                                                    pugi::xml_node pai)
{
    // Appends without looking for a child of that name: a second call gives a second child.
    auto no = pai.append_child(nome);
    if (elemento) {
        GravarSeNaoVazio(no, "Codigo", elemento->GetCodigo());
        GravarSeNaoVazio(no, "Descricao", elemento->GetDescricao());
    }
    return no;
}

std::unique_ptr<ElementoTabela> FabricaElementoTabela::CriarObjeto(pugi::xml_node no)
{
    if (!no)
        return std::make_unique<ElementoTabela>();
    return std::make_unique<ElementoTabela>(LerAtributo(no, "Codigo"), LerAtributo(no, "Descricao"));
}
