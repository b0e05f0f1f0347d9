#pragma once
// The store's documents read from their files: what each one is called in its failure messages and
// what its root is named, and the reading of a whole file into a document, which tells a file that
// cannot be opened, and one that is there but damaged, in that document's own words.

#include "persistence/xml_base.h"

#include <QString>

namespace documento_armazem
{

// "Repositório XML - " and the text: how every failure of the store begins.
QString MensagemRepositorioXML(const char* texto);

// What a document is called in its failure messages, and what its root is named.
struct TipoDocumento {
    const char* raiz;
    QString corrompido;
    QString naoAberto;
};

const TipoDocumento& TipoDEC();
const TipoDocumento& TipoGC();
const TipoDocumento& TipoVC();
const TipoDocumento& TipoExportacao();
const TipoDocumento& TipoIndice();

// A stored declaration's document there but damaged (no XML, no UTF-8, another root) is told, when
// it is being opened, with its path and the backup copy's restore that brings it back: nothing else
// in the program can.
enum class AoDanificado { SoAMensagem, ComARestauracao };

// Reads a whole file into the document, which is left empty on any failure (ERepositorioXMLError).
void CarregarArquivo(DocumentoXML& documento, const QString& caminho, const TipoDocumento& tipo,
                     AoDanificado dizer = AoDanificado::SoAMensagem);

} // namespace documento_armazem
