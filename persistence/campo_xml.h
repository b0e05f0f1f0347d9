#pragma once
// Attribute tables of the imported sections (capital gains, currency variation). Their records
// hold dozens of values, each stored in an attribute named after its field; one table per
// record lists them in the order they are written, and the same table reads them back, so the
// order and the encodings are stated once.
//
//     using R = ReformaImovelGanhoCapital;
//     static const TabelaCampos<R> campos{VESK_CAMPO(Texto, Ano), VESK_CAMPO(Numero, Parcela)};

#include "model/validador.h"
#include "persistence/xml_base.h"

#include <QDate>
#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

template <class R> struct CampoXML {
    const char* nome;
    std::function<void(const R&, NoXML)> escrever;
    // Never fails: a value that does not convert leaves the field as it is.
    std::function<void(R&, NoXML)> ler;
};

template <class R> using TabelaCampos = std::vector<CampoXML<R>>;

// The encodings of the attribute kinds. Getters and setters are member functions of R or of a
// base of R, taking and returning the value or a const reference to it.
class CampoDe
{
  public:
    CampoDe() = delete;

    template <class R, class G, class S> static CampoXML<R> Texto(const char* nome, G get, S set)
    {
        return {nome, [=](const R& r, NoXML e) { AtributoXML::EscreverTexto(e, nome, (r.*get)()); },
                [=](R& r, NoXML e) { (r.*set)(AtributoXML::Texto(e, nome)); }};
    }

    // Written only when not empty; read as Texto.
    template <class R, class G, class S> static CampoXML<R> TextoPreenchido(const char* nome, G get, S set)
    {
        return {nome,
                [=](const R& r, NoXML e) {
                    const QString& valor = (r.*get)();
                    if (!valor.isEmpty())
                        AtributoXML::EscreverTexto(e, nome, valor);
                },
                [=](R& r, NoXML e) { (r.*set)(AtributoXML::Texto(e, nome)); }};
    }

    template <class R, class G, class S> static CampoXML<R> Numero(const char* nome, G get, S set)
    {
        return {nome, [=](const R& r, NoXML e) { AtributoXML::EscreverDinheiro(e, nome, (r.*get)()); },
                [=](R& r, NoXML e) {
                    if (const auto valor = AtributoXML::Dinheiro(e, nome))
                        (r.*set)(*valor);
                }};
    }

    // An extended value written through the same general float text.
    template <class R, class G, class S> static CampoXML<R> NumeroEstendido(const char* nome, G get, S set)
    {
        return {nome,
                [=](const R& r, NoXML e) {
                    AtributoXML::EscreverDinheiro(e, nome, static_cast<double>((r.*get)()));
                },
                [=](R& r, NoXML e) {
                    if (const auto valor = AtributoXML::Dinheiro(e, nome))
                        (r.*set)(static_cast<long double>(*valor));
                }};
    }

    template <class R, class G, class S> static CampoXML<R> Inteiro(const char* nome, G get, S set)
    {
        return {nome, [=](const R& r, NoXML e) { AtributoXML::EscreverInteiro(e, nome, (r.*get)()); },
                [=](R& r, NoXML e) {
                    if (const auto valor = AtributoXML::Inteiro(e, nome))
                        (r.*set)(*valor);
                }};
    }

    template <class R, class G, class S> static CampoXML<R> Flag(const char* nome, G get, S set)
    {
        return {nome, [=](const R& r, NoXML e) { AtributoXML::EscreverBooleano(e, nome, (r.*get)()); },
                [=](R& r, NoXML e) { (r.*set)(AtributoXML::Booleano(e, nome)); }};
    }

    template <class R, class G, class S> static CampoXML<R> SimNao(const char* nome, G get, S set)
    {
        return {nome, [=](const R& r, NoXML e) { AtributoXML::EscreverSimNao(e, nome, (r.*get)()); },
                [=](R& r, NoXML e) { (r.*set)(AtributoXML::SimNao(e, nome)); }};
    }

    // Written only when filled in, so an unset date leaves no attribute.
    template <class R, class G, class S> static CampoXML<R> Data(const char* nome, G get, S set)
    {
        return {nome,
                [=](const R& r, NoXML e) {
                    const QDate data = (r.*get)();
                    if (Validador::EhDataPreenchida(data))
                        AtributoXML::EscreverData(e, nome, data);
                },
                [=](R& r, NoXML e) {
                    if (const auto data = AtributoXML::Data(e, nome))
                        (r.*set)(*data);
                }};
    }
};

// One table entry for the field of that name, of the record type R in scope.
#define VESK_CAMPO(Tipo, Nome) CampoDe::Tipo<R>(#Nome, &R::Get##Nome, &R::Set##Nome)

// Runs of fields shared by several records, joined in the order given.
template <class R> TabelaCampos<R> JuntarCampos(std::initializer_list<TabelaCampos<R>> partes)
{
    TabelaCampos<R> campos;
    for (const auto& parte : partes)
        campos.insert(campos.end(), parte.begin(), parte.end());
    return campos;
}

template <class R> void EscreverCampos(const TabelaCampos<R>& campos, const R& registro, NoXML elemento)
{
    for (const auto& campo : campos)
        campo.escrever(registro, elemento);
}

template <class R> void LerCampos(const TabelaCampos<R>& campos, R& registro, NoXML elemento)
{
    for (const auto& campo : campos)
        campo.ler(registro, elemento);
}

// The item factory of a record stored as one element with the attributes of its table.
// Fabrica names the table: static const TabelaCampos<R>& Campos();
template <class Fabrica, class R> class FabricaCamposXML
{
  public:
    using Registro = R;

    static void CriarElemento(const R& registro, NoXML elemento)
    {
        EscreverCampos(Fabrica::Campos(), registro, elemento);
    }
    // No element: the constructor's record.
    static std::unique_ptr<R> CriarObjeto(NoXML elemento)
    {
        auto registro = std::make_unique<R>();
        if (elemento) {
            LeituraElementoXML leitura(elemento);
            LerCampos(Fabrica::Campos(), *registro, elemento);
        }
        return registro;
    }
};

// A collection element holding one item element per record, in list order. FabricaItem names
// the item element (static constexpr const char* Item) and reads and writes one record.
template <class FabricaItem, class R = typename FabricaItem::Registro> class FabricaColecaoXML
{
  public:
    using Lista = std::vector<std::unique_ptr<R>>;

    static void CriarElemento(const Lista& lista, NoXML elemento)
    {
        for (const auto& registro : lista)
            if (registro)
                FabricaItem::CriarElemento(*registro, ElementoXML::NovoFilho(elemento, FabricaItem::Item));
    }
    // Only the children named like the item element, in document order; `reserva`: room made at
    // once for the items a list is known to hold.
    static Lista CriarLista(NoXML elemento, std::size_t reserva = 0)
    {
        Lista lista;
        lista.reserve(reserva);
        for (NoXML filho : elemento.children(FabricaItem::Item)) {
            LeituraElementoXML leitura(filho);
            lista.push_back(FabricaItem::CriarObjeto(filho));
        }
        return lista;
    }
};

// A collection element holding one item element per record kept by value, in list order.
template <class FabricaItem, class R = typename FabricaItem::Registro> class FabricaColecaoValoresXML
{
  public:
    using Lista = std::vector<R>;

    static void CriarElemento(const Lista& lista, NoXML elemento)
    {
        for (const auto& registro : lista)
            FabricaItem::CriarElemento(registro, ElementoXML::NovoFilho(elemento, FabricaItem::Item));
    }
    // Only the children named like the item element, in document order.
    static Lista CriarLista(NoXML elemento)
    {
        Lista lista;
        for (NoXML filho : elemento.children(FabricaItem::Item)) {
            LeituraElementoXML leitura(filho);
            lista.push_back(*FabricaItem::CriarObjeto(filho));
        }
        return lista;
    }
};

// One amount of a totals record that readers add up over the lines of an element.
template <class R> struct TotalXML {
    const char* nome;
    double (R::*get)() const;
    void (R::*set)(double);
};

// The totals summed over every child element, whatever its name; a missing or unreadable
// value adds nothing; the element's own attributes are not read.
template <class R, std::size_t N> R SomarTotais(const TotalXML<R> (&totais)[N], NoXML elemento)
{
    R soma;
    for (NoXML filho : elemento.children()) {
        if (filho.type() != pugi::node_element)
            continue;
        for (const TotalXML<R>& total : totais)
            if (const auto valor = AtributoXML::Dinheiro(filho, total.nome))
                (soma.*total.set)((soma.*total.get)() + *valor);
    }
    return soma;
}

// The child of that name; an empty one is added when missing, so a reader asking for a part
// always finds one.
inline NoXML FilhoGarantido(NoXML pai, const char* nome)
{
    NoXML filho = pai.child(nome);
    return filho ? filho : pai.append_child(nome);
}
