#pragma once
// The layout tables of the declaration family and of the currency-variation records, as the
// record classes declare them.

#include <QString>
#include <span>
#include <vector>

struct CampoLayout {
    const char* nome; // trailing blanks belong to the name
    const char* spec;
    bool chave;
};

struct LayoutRegistro {
    const char* tipo;
    std::span<const CampoLayout> campos;
};

std::span<const LayoutRegistro> LayoutsDeclaracao();        // this year's file: header, 16-68, T9, HR, DR, R9
std::span<const LayoutRegistro> LayoutsExercicioAnterior(); // last year's file
std::span<const LayoutRegistro> LayoutsRecibo();            // HC, RC, NC, TC
std::span<const LayoutRegistro> LayoutsAvulso9();           // one layout, whatever the type
std::span<const LayoutRegistro> LayoutsAvulso10();

// Records 70 to 78 and the foreign-currency export header "TO"; some fields exist only in the
// long layouts (the foreign-currency version flag on). Empty for any other type.
std::vector<CampoLayout> LayoutVariacaoCambial(const QString& tipo, bool versaoLonga);
