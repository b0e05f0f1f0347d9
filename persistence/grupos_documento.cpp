#include "persistence/grupos_documento.h"

#include "persistence/atividade_rural_xml.h"
#include "persistence/ganho_capital_xml.h"
#include "persistence/rend_discriminado_xml.h"
#include "persistence/rend_pj_xml.h"

#include <cstring>

namespace
{

// One group: the root of the document that holds it, and what makes it whole there.
struct GrupoDoDocumento {
    const char* raiz;
    bool (*completar)(NoXML raiz);
};

const GrupoDoDocumento Grupos[] = {
    {"Declaracao", &FabricaColecaoRendPJ::CompletarGrupo},
    {"Declaracao", &FabricaColecaoRendEspecificacoes::CompletarGrupo},
    {"Declaracao", [](NoXML raiz) { return FabricaAtividadeRural::CompletarGrupo(raiz, false); }},
    {"Declaracao", [](NoXML raiz) { return FabricaAtividadeRural::CompletarGrupo(raiz, true); }},
    {"GanhosCapital", &FabricaColecaoCalculoPrazoGanhoCapital::CompletarGrupo},
};

// Each group of the table that the document holds part of made whole; whether it changed.
bool CompletarGrupos(DocumentoXML& documento)
{
    NoXML raiz = documento.document_element();
    bool completado = false;
    for (const GrupoDoDocumento& grupo : Grupos)
        if (std::strcmp(raiz.name(), grupo.raiz) == 0)
            completado = grupo.completar(raiz) || completado;
    return completado;
}

} // namespace

QByteArray BytesDaGravacao(DocumentoXML& documento, const QString& caminho)
{
    QByteArray bytes = SerializarSeDiferenteDoArquivo(documento, caminho);
    if (!bytes.isEmpty() && CompletarGrupos(documento))
        bytes = SerializarSeDiferenteDoArquivo(documento, caminho);
    return bytes;
}
