#pragma once
// Draws a report model with QPainter on any paged device (a printer or a PDF writer). The
// device's page must already be the document's paper, with no margins of its own: the
// renderer keeps the document's margins itself, so fixed pages can be placed from the paper
// corner.
//
// Flowing sections are laid out first and drawn afterwards (two passes), so every page knows
// the page count of its footer.

#include <functional>

class QPainter;
struct Relatorio;

class RenderizadorRelatorio
{
  public:
    // `novaPagina` is called before every page but the first one this call draws.
    static void Desenhar(QPainter& painter, const Relatorio& relatorio,
                         const std::function<void()>& novaPagina);
};
