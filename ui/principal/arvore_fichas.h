#pragma once
// The tree of fichas of the main window, as a table: one line per node, in tree order, each
// with the function that obtains the node's ficha.
//
// A node's ficha is `FichaUnica<TfmX>` (a counted singleton, the usual case) or `FichaNova<TfmX>`
// (an object of its own per tree: the four income fichas); the ficha brings its own caption and
// help context. The main window hands itself to every ficha it obtains
// (`TFrameGenerico::JanelaPrincipal`) and gives the ficha back through `liberar` when the
// declaration closes.

#include <QString>
#include <functional>
#include <memory>
#include <span>

#include "ui/fichas/base/frame_generico.h"

enum class ModeloNo { Ambos, Completa, Simplificada };

struct DefinicaoNoFicha;

// A ficha placed on the tree and how it is given back.
struct TFichaObtida {
    TFrameGenerico* ficha = nullptr;
    std::function<void()> liberar;
};

using CriadorFicha = TFichaObtida (*)(const DefinicaoNoFicha&);

struct DefinicaoNoFicha {
    int nivel;
    ModeloNo modelo;
    const char16_t* texto;
    // Null for a group node, which carries no ficha.
    CriadorFicha criar = nullptr;
    // FichaCompartilhada: the text of the Brasil node whose ficha object this Exterior node
    // shows.
    const char16_t* titulo = u"";
    // The pendency caption the node answers to, when it is not its ficha's caption.
    const char16_t* legendaPendencia = u"";

    QString Texto() const { return QString::fromUtf16(texto); }
    bool PertenceAoModelo(bool completa) const
    {
        return modelo == ModeloNo::Ambos || (modelo == ModeloNo::Completa) == completa;
    }
};

// Every node of both models, in tree order.
std::span<const DefinicaoNoFicha> ArvoreFichas();

// The one counted instance of T (TFichaUnica).
template <class T> TFichaObtida FichaUnica(const DefinicaoNoFicha&)
{
    return {TFichaUnica<T>::Obter(), [] { TFichaUnica<T>::Liberar(); }};
}

// A new T for this tree, freed with it.
template <class T> TFichaObtida FichaNova(const DefinicaoNoFicha&)
{
    auto ficha = std::make_shared<T>();
    T* obtida = ficha.get();
    return {obtida, [ficha]() mutable { ficha.reset(); }};
}

// Marks an Exterior rural node that shows the ficha object of its Brasil node; never called.
TFichaObtida FichaCompartilhada(const DefinicaoNoFicha& definicao);
