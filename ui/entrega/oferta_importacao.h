#pragma once
// The one seam through which a menu command or a ficha offers the import of a companion
// program's export file: it opens that import's introduction dialog, which leads to the
// selection dialog. Fichas call it from their import button or opening offer, then reload, or,
// after an import that was undone, have the main window open the declaration again.

#include <functional>

class IdDeclaracao;

enum class TipoImportacao {
    GanhosCapital,    // ge5 files of the declarant and each dependant
    MoedaEstrangeira, // me5 files, likewise
    CarneLeao,        // the declarant's le5 file: monthly income from individuals and abroad
    AtividadeRural,   // the declarant's ae5 file: rural receipts and expenses
};

struct OpcoesImportacao {
    // Monthly tax: without it the offer shows only while the message-screens preference is on
    // (a ficha's opening offer); the menu command forces it.
    bool forcar = true;
    // Rural activity: 0 from the Brazil ficha, 1 from the abroad ficha (kept, not used).
    int origem = 0;
};

// What an offer did to the open declaration.
enum class ResultadoImportacao {
    Nenhuma,   // nothing imported
    Importada, // a file was imported: the caller reloads what it shows
    // An import failed and was undone: the stored declaration is as it was, and the facade forgot
    // the open declaration and everything it held of it. What any screen holds of it is stale and
    // must be neither used nor saved: the declaration is closed without saving and opened again.
    Desfeita,
};

// The replace questions and the "already filled" question are asked here, from the facade.
ResultadoImportacao OferecerImportacao(TipoImportacao tipo, const IdDeclaracao& id,
                                       OpcoesImportacao opcoes = {});

// Screen tests put a recorder in place of the dialogs (a modal dialog would wait for a user);
// an empty function brings the dialogs back.
using OfertaImportacao =
    std::function<ResultadoImportacao(TipoImportacao, const IdDeclaracao&, OpcoesImportacao)>;
void SubstituirOfertaImportacao(OfertaImportacao oferta);
