#include "persistence/inventariante_xml.h"

MensagensRegistroUnicoXML FabricaInventariante::Mensagens()
{
    const QString prefixo = QStringLiteral("Repositório XML - ");
    return {prefixo + QStringLiteral("Erro recuperando cache local de Inventariante!"),
            prefixo + QStringLiteral("Salvar Inventariante antes de Recuperar Inventariante"),
            prefixo + QStringLiteral("Erro salvando Inventariante")};
}

void FabricaInventariante::CriarElemento(const Inventariante& inventariante, NoXML elemento)
{
    AtributoXML::EscreverTexto(elemento, "CPFInventariante", inventariante.GetCPFInventariante());
    AtributoXML::EscreverTexto(elemento, "NomeInventariante", inventariante.GetNomeInventariante());
    AtributoXML::EscreverTexto(elemento, "EndInventariante", inventariante.GetEndInventariante());
}

std::unique_ptr<Inventariante> FabricaInventariante::CriarObjeto(NoXML elemento)
{
    auto inventariante = std::make_unique<Inventariante>();
    if (!elemento)
        return inventariante;
    inventariante->SetCPFInventariante(AtributoXML::Texto(elemento, "CPFInventariante"));
    inventariante->SetNomeInventariante(AtributoXML::Texto(elemento, "NomeInventariante"));
    inventariante->SetEndInventariante(AtributoXML::Texto(elemento, "EndInventariante"));
    return inventariante;
}
