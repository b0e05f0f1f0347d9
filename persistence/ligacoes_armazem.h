#pragma once
// What stands where a folder or a file of the data folder should be and is not what it should be:
// above all a link (a symbolic link, which the user's file manager shows as the folder or the file
// itself), through which a write would change what lies outside the data folder. The program never
// writes through one; it says what stands there, where it leads (to the end of a chain of links),
// and what helps: never to move what lies inside the data folder (another declaration's folder, say),
// which would take it out of its own place.

#include <QString>

#include <optional>
#include <sys/stat.h>

namespace ligacoes_armazem
{

// What should stand there: a folder on the way to a file, or the file itself.
enum class Esperado { Pasta, Arquivo };

// What the refusal stops, for its words: a save of one declaration, a change of the stored
// declarations (a deletion, an import, a recording...), or the write of the list of declarations;
// or what cannot be done while it stands there: opening the declaration, listing it.
enum class Uso { GravarDeclaracao, AlterarDeclaracoes, GravarIndice, AbrirDeclaracao, ListarDeclaracao };

// Something that is not what it should be, found on the way from a folder to a file: its path and
// what lstat(2) told of it. Or, with `erro`, the system refused to tell (lstat's error, not ENOENT).
struct Achado {
    QString caminho;
    struct stat info = {};
    Esperado esperado = Esperado::Pasta;
    int erro = 0;
};

// Every folder on the way from `base` (ending in '/') along `relativo` is a real folder, and the
// file at its end, when there, a real file: nothing. Otherwise the first that is not (a missing one
// holds nothing and ends the walk).
std::optional<Achado> Examinar(const QString& base, const QString& relativo);

// What a write along that way must refuse, of what Examinar finds: a link where a folder or the file
// should be, anything but a folder where a folder should be, or a folder where the file should be (no
// file takes a folder's place). Anything else at the file's own place (a FIFO, say) is the write's to
// replace; what the system would not let be examined, the write's to tell.
std::optional<Achado> ImpedeGravar(const QString& base, const QString& relativo);

// "<caminho> não é uma pasta" (or "um arquivo comum"), then what it is: ", mas uma pasta" (or "um
// arquivo"), or ", mas um atalho (link simbólico) para <where the chain of links ends>" and, when
// nothing is there, ", que não existe".
QString Motivo(const Achado& achado);

// The whole refusal the user hears: what stands there, that the program does not write through
// links, and what helps.
QString Mensagem(const Achado& achado, Uso uso);

// What stands there and what helps, for what cannot be done while it does (`uso`: opening or listing
// the declaration), without a refusal's first sentence: "<Motivo>. <what helps>".
QString MotivoEAjuda(const Achado& achado, Uso uso);

// What stands on the way from the data folder to the store's file at `caminho`, or at its place, with
// what helps for `uso` (MotivoEAjuda), or why the system would not let it be examined; the empty text
// when only real folders and, when there, a real file are found.
QString ImpedimentoNoCaminho(const QString& caminho, Uso uso);

// The message of a declaration's document that is there but cannot be read as one (damaged), ended
// as a sentence, then what brings the declaration back for `uso` (to the list, or to be opened): a
// backup copy's restore, which replaces the document.
QString ComRestauracaoDoDocumento(const QString& mensagem, const QString& documento,
                                  Uso uso = Uso::ListarDeclaracao);

// Whether the list of declarations (the index) was written after the reading that left the
// declaration out of it; while it cannot be, the entry stays in its file.
enum class Lista { Gravada, NaoGravada };

// Why the declaration's document (Dados/<id>/DEC<id>.xml) is no file the store can list, with what
// helps (MotivoEAjuda), as a sentence that ends the notice: something else stands on its way or at
// its place, or nothing does. Then its folder is gone (a backup copy brings it back, once `lista` can
// be written), or empty (removing it ends the notice), or holds something else but not the document
// (a backup copy brings it back; moved out of the data folder, it is no longer told). The empty text
// when it is a file.
QString PorQueForaDaLista(const QString& identificador, Lista lista = Lista::Gravada);

} // namespace ligacoes_armazem
