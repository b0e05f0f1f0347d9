#pragma once
// What a ficha may ask of the main window that shows it. The window hands itself to every ficha
// it puts on its tree (`TFrameGenerico::JanelaPrincipal`) and takes itself back when the tree
// is cleared; a ficha shown anywhere else (a dialog, a test) has no window and skips these
// calls. A ficha that needs more of the window adds it here, never a reach into the window.

#include <QString>

#include "ui/principal/mostra_campos.h"

class IJanelaPrincipal : public IMostraCampos
{
  public:
    // Refreshes the window's pendency panel, after a change made outside a field's exit (a
    // click on a question, a move within a grid).
    virtual void AtualizarPendencias() = 0;

    // The group of the selected tree node's parent, "Brasil" or "Exterior", which the fichas
    // shared by the two rural groups serve; for any other node, its parent's text (empty for a
    // root node).
    virtual QString GrupoSelecionado() const = 0;

    // Closes the open declaration, converts it to the other model and opens it again, once the
    // event under way has ended. Closing frees every ficha, the asking one included: a ficha
    // asks from its own handler and returns at once; the close saves what it holds typed.
    virtual void AgendarConversao() = 0;

    // Closes the open declaration without saving anything of it and opens it again from storage,
    // on the ficha shown, once the event under way has ended: a change of the stored declaration
    // failed and was undone (an import), so what every ficha holds of it is stale. A ficha asks
    // from its own handler and returns at once, touching nothing it holds of the declaration.
    virtual void AgendarReabertura() = 0;

    // The open declaration is being closed: the ficha shown is being left for good, not for
    // another ficha of it.
    virtual bool FechandoDeclaracao() const = 0;
};
