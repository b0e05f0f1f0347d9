#pragma once
// What a record was read from, kept while the record reads as it did. A list's writer leaves out
// a blank record and a reader may drop what it cannot hold (a capital-gains property's months that
// cannot be read as twelve); what another program or an earlier version stored that way is still
// the file's. While the record the user sees is as it was read, a write stores that element as the
// file holds it; once the record changes, it is written as every record is.
//
// The records are known by their address: a list forgets a record before it frees it.

#include "persistence/xml_base.h"

#include <cstddef>
#include <map>
#include <memory>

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
    // Of a list read from `lista`, one record per child named `item` in order: each record
    // `emBranco` tells the writer leaves out.
    template <class Lista, class EmBranco>
    void LembrarEmBranco(const Lista& registros, NoXML lista, const char* item, EmBranco&& emBranco,
                         Escrever escrever)
    {
        std::size_t indice = 0;
        for (NoXML filho : lista.children(item)) {
            if (indice >= registros.size())
                return;
            const Registro& registro = *registros[indice++];
            if (emBranco(registro))
                Lembrar(registro, filho, escrever);
        }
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
