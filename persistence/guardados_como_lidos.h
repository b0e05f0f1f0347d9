#pragma once
// What a record was read from, kept while the record reads as it did. A list's writer leaves out
// a blank record and a reader may drop what it cannot hold (a capital-gains property's months that
// cannot be read as twelve); what another program or an earlier version stored that way is still
// the file's. While the record the user sees is as it was read, a write stores that element as the
// file holds it; once the record changes, it is written as every record is.
//
// The records are known by their address: a list forgets a record before it frees it.

#include "persistence/xml_base.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

template <class Registro> class GuardadosComoLidos
{
  public:
    // Writes what is kept of the record (the record's element, or a part of it) into an element.
    using Escrever = void (*)(const Registro&, NoXML);

    // Keeps a copy of `guardado`, what the record was just read from, and what `escrever` writes of
    // the record as read.
    void Lembrar(const Registro& registro, NoXML guardado, Escrever escrever)
    {
        if (!documento_)
            documento_ = std::make_unique<DocumentoXML>();
        Esquecer(&registro);
        NoXML entrada = documento_->append_child("entrada");
        NoXML copia = ElementoXML::CopiarPara(entrada, guardado);
        NoXML lido = entrada.append_child(guardado.name());
        escrever(registro, lido);
        entradas_[&registro] = {copia, lido, escrever};
    }
    // The blank records of a list being read, each with the element it was read from, noted in the
    // walk that reads the list (the writer leaves them out) and kept once the list is taken.
    using BrancosLidos = std::vector<std::pair<const Registro*, NoXML>>;
    void LembrarBrancos(const BrancosLidos& brancos, Escrever escrever)
    {
        for (const auto& [registro, guardado] : brancos)
            Lembrar(*registro, guardado, escrever);
    }
    void Esquecer(const Registro* registro)
    {
        const auto entrada = entradas_.find(registro);
        if (entrada == entradas_.end())
            return;
        documento_->remove_child(entrada->second.guardado.parent());
        entradas_.erase(entrada);
    }
    void Limpar()
    {
        entradas_.clear();
        documento_.reset();
    }

    // The element the record was read from, while the record still writes as it did when read; null
    // for a record never kept, or changed since. Never while a ComparacaoElementoXML runs: writing
    // the record would answer it.
    NoXML Guardado(const Registro& registro) const
    {
        const auto entrada = entradas_.find(&registro);
        if (entrada == entradas_.end())
            return NoXML();
        const Entrada& guardada = entrada->second;
        DocumentoXML agora;
        NoXML escrito = agora.append_child(guardada.lido.name());
        guardada.escrever(registro, escrito);
        return ElementoXML::MesmaArvore(escrito, guardada.lido) ? guardada.guardado : NoXML();
    }

  private:
    struct Entrada {
        NoXML guardado;
        NoXML lido;
        Escrever escrever;
    };
    std::unique_ptr<DocumentoXML> documento_;
    std::map<const Registro*, Entrada> entradas_;
};

// The records of a list element, one per child named `item`, in document order, each read by `ler`
// from its element; in the same walk, each record the writer leaves out (`emBranco`) is noted in
// `brancos`, when given, with the element it was read from.
template <class Registro, class Ler, class EmBranco>
std::vector<std::unique_ptr<Registro>>
LerListaNotandoBrancos(NoXML lista, const char* item, Ler&& ler, EmBranco&& emBranco,
                       typename GuardadosComoLidos<Registro>::BrancosLidos* brancos)
{
    std::vector<std::unique_ptr<Registro>> registros;
    for (NoXML filho : lista.children(item)) {
        LeituraElementoXML leitura(filho);
        registros.push_back(ler(filho));
        if (brancos && emBranco(*registros.back()))
            brancos->emplace_back(registros.back().get(), filho);
    }
    return registros;
}
