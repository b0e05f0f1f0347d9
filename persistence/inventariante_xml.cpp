/*
 * Converts an Inventariante to and from its XML element, with one shared field table driving both
 * directions, so a field missing from that table is neither written nor read.
 */
#include "persistence/inventariante_xml.h"

#include "persistence/campo_xml.h"

MensagensRegistroUnicoXML FabricaInventariante::Mensagens()
{
    const QString prefixo = QStringLiteral("Repositório XML - ");
    // Filled by position: swapping two of these strings would still compile but show the wrong
    // message.
    return {prefixo + QStringLiteral("Erro recuperando cache local de Inventariante!"),
            prefixo + QStringLiteral("Salvar Inventariante antes de Recuperar Inventariante"),
            prefixo + QStringLiteral("Erro salvando Inventariante")};
}

namespace
{

const TabelaCampos<Inventariante>& CamposInventariante()
{
    using R = Inventariante;
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, CPFInventariante),
        VESK_CAMPO(Texto, NomeInventariante),
        VESK_CAMPO(Texto, EndInventariante),
    };
    return campos;
}

} // namespace

void FabricaInventariante::CriarElemento(const Inventariante& inventariante, NoXML elemento)
{
    EscreverCampos(CamposInventariante(), inventariante, elemento);
}

std::unique_ptr<Inventariante> FabricaInventariante::CriarObjeto(NoXML elemento)
{
    auto inventariante = std::make_unique<Inventariante>();
    // A null element skips the reading, so the caller gets a default-constructed object rather
    // than a null pointer.
    if (elemento)
        LerCampos(CamposInventariante(), *inventariante, elemento);
    return inventariante;
}
