#pragma once
// What the layout keeps together in a declaration's documents, stored whole by every write of
// them: the nineteen auxiliary tables once any of them is stored, both sides of the income from
// companies, a rural section's six lists with the five herds and Brazil's twelve months, and each
// capital-gain asset's twelve months. One table of the groups, applied where a document is
// written, so that no road that writes one leaves a group partial. A part a document lacks reads
// as its empty (or new) form, so that the whole group reads as the partial one did.

#include "persistence/xml_base.h"

#include <QByteArray>
#include <QString>

// The bytes a write of the document at `caminho` writes; the empty array when the file holds them
// already. The document is compared with the file as it stands, so that a save of nothing writes
// nothing; only when it is to be written anyway is each group of the table that it holds part of
// given the parts it lacks, at their places (a group it holds no part of stays out), and then the
// bytes are those of the whole document, compared with the file again.
QByteArray BytesDaGravacao(DocumentoXML& documento, const QString& caminho);
