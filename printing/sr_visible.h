/*
 * Holds one on/off flag for each part in an array indexed by the Quadro enumerators. Writers
 * change flags through Set or the named setters, which a macro generates as thin calls to Get and
 * Set. Readers can go through Imprime, which takes a pointer and accepts null.
 */
#pragma once
// The parts of a declaration chosen for one print, read by the declaration report and by the
// text-mode declaration. A reader given no selection prints every part of the model.

#include <array>
#include <cstddef>

class SrVisible
{
  public:
    // The values run from 0 without gaps because they serve as array indexes: Identificacao is 0
    // and AtividadeRuralExterior is 24.
    enum Quadro : std::size_t {
        Identificacao,
        RendJuridica,
        RendJuridicaDep,
        RendFisica,
        RendFisicaDep,
        Isentos,
        Exclusiva,
        ImpostoPago,
        Dependentes,
        Pagamentos,
        Bens,
        Dividas,
        ConjugeComp,
        ConjugeSimp,
        Espolio,
        Resumo,
        RendJuridicaSimpl,
        RendJuridicaDepSimpl,
        RendImpPagoSimplTit,
        RendImpPagoSimplDep,
        TransportesSimpl,
        ResumoSimpl,
        RendaVariavel,
        AtividadeRuralBrasil,
        AtividadeRuralExterior,
        // Must stay last: its value, 25, is the number of parts and the size of quadros_. It is
        // not a part itself and must not be passed to Get or Set.
        QuantidadeQuadros
    };

    // Every part on, except the simplified spouse part.
    SrVisible();

    // The index is not range-checked, here or in Set, so only the enumerators of real parts are
    // valid.
    bool Get(Quadro quadro) const { return quadros_[quadro]; }
    void Set(Quadro quadro, bool visivel) { quadros_[quadro] = visivel; }

    // True when the part prints under this selection, or when there is no selection.
    static bool Imprime(const SrVisible* selecao, Quadro quadro) { return !selecao || selecao->Get(quadro); }

// Pastes the name into both method names and uses it as the enumerator, so SR_VISIBLE_QUADRO(Bens)
// yields GetBens and SetBens on Quadro Bens. A name that is no enumerator does not compile.
#define SR_VISIBLE_QUADRO(Nome)                                                                              \
    bool Get##Nome() const                                                                                   \
    {                                                                                                        \
        return Get(Nome);                                                                                    \
    }                                                                                                        \
    void Set##Nome(bool visivel)                                                                             \
    {                                                                                                        \
        Set(Nome, visivel);                                                                                  \
    }
    // A new enumerator gets its named pair only if it is also listed here; Get and Set work
    // without that.
    SR_VISIBLE_QUADRO(Identificacao)
    SR_VISIBLE_QUADRO(RendJuridica)
    SR_VISIBLE_QUADRO(RendJuridicaDep)
    SR_VISIBLE_QUADRO(RendFisica)
    SR_VISIBLE_QUADRO(RendFisicaDep)
    SR_VISIBLE_QUADRO(Isentos)
    SR_VISIBLE_QUADRO(Exclusiva)
    SR_VISIBLE_QUADRO(ImpostoPago)
    SR_VISIBLE_QUADRO(Dependentes)
    SR_VISIBLE_QUADRO(Pagamentos)
    SR_VISIBLE_QUADRO(Bens)
    SR_VISIBLE_QUADRO(Dividas)
    SR_VISIBLE_QUADRO(ConjugeComp)
    SR_VISIBLE_QUADRO(ConjugeSimp)
    SR_VISIBLE_QUADRO(Espolio)
    SR_VISIBLE_QUADRO(Resumo)
    SR_VISIBLE_QUADRO(RendJuridicaSimpl)
    SR_VISIBLE_QUADRO(RendJuridicaDepSimpl)
    SR_VISIBLE_QUADRO(RendImpPagoSimplTit)
    SR_VISIBLE_QUADRO(RendImpPagoSimplDep)
    SR_VISIBLE_QUADRO(TransportesSimpl)
    SR_VISIBLE_QUADRO(ResumoSimpl)
    SR_VISIBLE_QUADRO(RendaVariavel)
    SR_VISIBLE_QUADRO(AtividadeRuralBrasil)
    SR_VISIBLE_QUADRO(AtividadeRuralExterior)
#undef SR_VISIBLE_QUADRO

  private:
    // Has no initializer of its own; the constructor gives the flags their values.
    std::array<bool, QuantidadeQuadros> quadros_;
};
