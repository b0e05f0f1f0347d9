#pragma once
// What recordings cut short left and this program could not finish, told in one box however many
// there are: a folder may hold hundreds of them (another installation's, sharing a pen drive), and
// one box each would hold the user for as many clicks. A folder's listing tells in the same box the
// files named like declarations it could not read (or whose receipt it could not trust), and left out.

#include <QString>
#include <QStringList>
#include <functional>

// The texts to tell: `erros` (a recording that stood and could not be finished) and `avisos` (what
// this program cannot finish). Nothing when both are empty; one text alone in its box as it is;
// several in one box (an error box when any is an error), the whole of each beneath a short text
// that counts them.
void MostrarNaoConcluidas(const QStringList& erros, const QStringList& avisos);
// The same, with `naoLidos` (each file a listing left out, an error) after them; the short text
// counts both kinds.
void MostrarDaListagem(const QStringList& erros, const QStringList& avisos, const QStringList& naoLidos);
// A folder listed by `listar`, then that box, with the files `naoLidos` names of those the listing
// left out, shown before an error of the listing itself ("Unidade não contém declaração."), which
// is raised again after it: the user hears first why files he expected are not there.
void ListarEMostrarNaoLidos(const std::function<void()>& listar, const std::function<QStringList()>& naoLidos,
                            const QStringList& erros = {}, const QStringList& avisos = {});

// The short text of a box of several.
inline const QString kVariasNaoConcluidas =
    QStringLiteral("%1 gravações de declaração foram interrompidas e não puderam ser concluídas por este "
                   "programa. Os detalhes dizem, de cada uma, o que ficou onde e o que fazer.");
// The files a listing left out: named like a declaration and not read as one, or, in the print
// dialogs of a delivered declaration, with a receipt that does not read or is not their own.
inline const QString kVariosNaoLidos =
    QStringLiteral("%1 arquivos com nome de declaração não serão oferecidos: não puderam ser lidos, ou o "
                   "recibo ao lado deles não pôde ser lido ou não é o deles. Os detalhes dizem, de cada um, "
                   "por quê e o que fazer.");
