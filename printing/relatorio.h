#pragma once
// What a printed document says, apart from how it is drawn: the report model every printed
// document of the program is built into (declaration, side reports, list of declarations,
// payment slips, delivery receipt, text-mode pages). Built from the facade or from files,
// checked by tests without a printer, drawn by RenderizadorRelatorio.
//
// A document is one of three kinds of content, drawn in this order when several are given:
//  - flowing sections (a title, column headings, rows of cells, a closing rule) stacked from
//    the top of the first page, split across pages by the renderer, under a page header
//    repeated on every page and a footer with "Página X de Y";
//  - fixed pages: texts, frames and rules placed at given millimetres of the paper;
//  - text pages: lines of a fixed-pitch printer, one list per page.

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "printing/papel.h"

enum class AlinhamentoTexto { Esquerda, Centro, Direita };

// One text of a row. `largura` is the share of the printable width (all cells of a row add
// up to at most 1); a cell that `quebra` grows to as many lines as its text needs.
struct Celula {
    QString texto;
    double largura = 0;
    AlinhamentoTexto alinhamento = AlinhamentoTexto::Esquerda;
    bool negrito = false;
    bool quebra = false;
};

struct LinhaRelatorio {
    enum class Tipo { Celulas, Regra, Espaco };
    Tipo tipo = Tipo::Celulas;
    std::vector<Celula> celulas;

    static LinhaRelatorio Regra() { return {Tipo::Regra, {}}; }
    static LinhaRelatorio Espaco() { return {Tipo::Espaco, {}}; }
    static LinhaRelatorio De(std::vector<Celula> celulas) { return {Tipo::Celulas, std::move(celulas)}; }

    // The texts of the cells, in order.
    QStringList Textos() const;
};

// One part of a flowing document.
struct Secao {
    QString nome;                          // the part's name in the program ("srBens"), for callers and tests
    QString titulo;                        // bold, above everything; empty for none
    bool valoresEmReais = false;           // "(Valores em Reais)" at the right of the title
    std::vector<LinhaRelatorio> cabecalho; // column headings, repeated on a continued page
    std::vector<LinhaRelatorio> linhas;
    bool indivisivel = false; // never split across pages

    // The text of the cell that follows the first cell reading exactly `legenda`; nothing
    // when no cell reads so.
    std::optional<QString> Valor(const QString& legenda) const;
    // Every text of the section (title, headings and rows), in reading order.
    QStringList Textos() const;
};

// A text, frame or rule placed on a fixed page, in millimetres from the top-left paper corner.
struct ElementoFixo {
    enum class Tipo { Texto, Moldura, Reta, Elipse, Imagem };
    Tipo tipo = Tipo::Texto;
    QRectF area; // a rule runs from the top-left to the bottom-right corner of its area
    QString texto;
    double pontos = 8;
    bool negrito = false;
    bool monoespacado = false;
    AlinhamentoTexto alinhamento = AlinhamentoTexto::Esquerda;
    double espessura = 0.2; // millimetres, for frames, rules and ellipses
    QImage imagem;
};

struct PaginaFixa {
    std::vector<ElementoFixo> elementos;

    void Texto(double x, double y, double largura, const QString& texto, double pontos = 8,
               bool negrito = false, AlinhamentoTexto alinhamento = AlinhamentoTexto::Esquerda,
               bool monoespacado = false);
    void Moldura(double x, double y, double largura, double altura, double espessura = 0.2);
    void Reta(double x1, double y1, double x2, double y2, double espessura = 0.2);
    void Elipse(double x, double y, double largura, double altura, double espessura = 0.3);
    // Every text placed on the page, in the order placed.
    QStringList Textos() const;
};

struct Relatorio {
    QString nomeDocumento; // the print job's name
    Papel papel = Papel::A4();
    // Margins on every side, in millimetres (flowing sections and text pages).
    double margem = 6.35;

    // Flowing sections.
    std::vector<LinhaRelatorio> cabecalhoPagina; // repeated at the top of every page
    bool cabecalhoEmMoldura = false;
    bool numerarPaginas = true;
    std::vector<Secao> secoes;

    std::vector<PaginaFixa> paginasFixas;

    std::vector<QStringList> paginasTexto;

    bool Vazio() const { return secoes.empty() && paginasFixas.empty() && paginasTexto.empty(); }
    // The names of the sections, in printing order.
    QStringList NomesSecoes() const;
    // The section of that name; null when the document has none.
    const Secao* Procurar(const QString& nome) const;
};
