#pragma once
// Every list whose writer leaves a blank record out, each stored by another program (or an
// earlier version of this one) with a blank record beside the program's own: where the list stands
// in the declaration's document, the blank record as that program wrote it, and the list looked at,
// saved, changed, cut and counted through the facade.

#include "model/alimentando.h"
#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/dividas_ar.h"
#include "model/identificacao_ar.h"
#include "model/pagamento.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_discriminado.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brancos_guardados
{

using Acao = std::function<void(IFachadaVesk&, const IdDeclaracao&)>;
using Atributos = std::vector<std::pair<std::string, std::string>>;

struct ListaComBranco {
    std::string nome;
    std::string lista; // the list element in the declaration's document (XPath)
    std::string item;  // its records' element
    Atributos branco;  // the blank record's attributes, as the other program wrote them
    Acao preencher;    // a record of the program's own stored, so that the list stands in the file
    Acao salvar;       // the list read and saved with nothing changed
    std::function<int(IFachadaVesk&, const IdDeclaracao&)> contar;
    // The record at `indice` of the list read (in insertion order) changed, or deleted, and the list
    // saved.
    std::function<void(IFachadaVesk&, const IdDeclaracao&, int indice)> mudar;
    std::function<void(IFachadaVesk&, const IdDeclaracao&, int indice)> excluir;
    // What the list's ficha says of the blank record, shown first, as the code field that holds the
    // keyboard at its load is left: the check of a blank code, which any record the file holds
    // with that code gets (empty: nothing).
    std::string avisoAoSair;
};

// A list's entry from its facade roads: `recuperar(f, id)` the list, `incluir(f, id, registro)`,
// `atualizar(f, id, registro)` (what marks a record changed), `excluir(f, id, registro)`,
// `gravar(f, id)`, `proprio()` the program's record and `mudar(registro)` a change of it.
template <class Recuperar, class Incluir, class Atualizar, class Excluir, class Gravar, class Proprio,
          class Mudar>
ListaComBranco Lista(std::string nome, std::string lista, std::string item, Atributos branco,
                     Recuperar recuperar, Incluir incluir, Atualizar atualizar, Excluir excluir,
                     Gravar gravar, Proprio proprio, Mudar mudar, std::string avisoAoSair = {})
{
    ListaComBranco entrada;
    entrada.nome = std::move(nome);
    entrada.lista = std::move(lista);
    entrada.item = std::move(item);
    entrada.branco = std::move(branco);
    entrada.avisoAoSair = std::move(avisoAoSair);
    entrada.preencher = [=](IFachadaVesk& f, const IdDeclaracao& id) {
        recuperar(f, id);
        incluir(f, id, proprio());
        gravar(f, id);
    };
    entrada.salvar = [=](IFachadaVesk& f, const IdDeclaracao& id) {
        recuperar(f, id);
        gravar(f, id);
    };
    entrada.contar = [=](IFachadaVesk& f, const IdDeclaracao& id) { return recuperar(f, id)->Quantidade(); };
    entrada.mudar = [=](IFachadaVesk& f, const IdDeclaracao& id, int indice) {
        auto* registro = recuperar(f, id)->Obter(indice);
        mudar(*registro);
        atualizar(f, id, registro);
        gravar(f, id);
    };
    entrada.excluir = [=](IFachadaVesk& f, const IdDeclaracao& id, int indice) {
        excluir(f, id, recuperar(f, id)->Obter(indice));
        gravar(f, id);
    };
    return entrada;
}

inline std::vector<ListaComBranco> ListasComBranco()
{
    using F = IFachadaVesk;
    using I = const IdDeclaracao&;
    std::vector<ListaComBranco> listas = {
        Lista(
            "Dependentes", "/Declaracao/Dependentes", "Dependente", {{"ChaveBeneficiario", "7"}},
            [](F& f, I id) { return f.RecuperarDependentes(id, OrdemInsercao); },
            [](F& f, I id, std::unique_ptr<Dependente> r) { f.IncluirDependente(id, std::move(r)); },
            [](F& f, I id, Dependente* r) { f.AtualizarDependente(id, r); },
            [](F& f, I id, Dependente* r) { f.ExcluirDependente(id, r); },
            [](F& f, I id) { f.SalvarDependentes(id); },
            [] {
                auto r = std::make_unique<Dependente>();
                r->SetCodigo(QStringLiteral("21"));
                r->SetNome(QStringLiteral("MARIA DA SILVA"));
                return r;
            },
            [](Dependente& r) { r.SetNome(QStringLiteral("MARIA SOUZA")); }),
        Lista(
            "Alimentandos", "/Declaracao/Alimentandos", "Alimentando", {{"Chave", "0"}},
            [](F& f, I id) { return f.RecuperarAlimentandos(id); },
            [](F& f, I id, std::unique_ptr<Alimentando> r) { f.IncluirAlimentando(id, std::move(r)); },
            [](F& f, I id, Alimentando* r) { f.AtualizarAlimentando(id, r); },
            [](F& f, I id, Alimentando* r) { f.ExcluirAlimentando(id, r); },
            [](F& f, I id) { f.SalvarAlimentandos(id); },
            [] {
                auto r = std::make_unique<Alimentando>();
                r->SetChave(1);
                r->SetNome(QStringLiteral("PEDRO DA SILVA"));
                return r;
            },
            [](Alimentando& r) { r.SetNome(QStringLiteral("PEDRO SOUZA")); }),
        Lista(
            "Bens", "/Declaracao/Bens", "Bem", {},
            [](F& f, I id) { return f.RecuperarBens(id, OrdemInsercao); },
            [](F& f, I id, std::unique_ptr<Bem> r) { f.IncluirBem(id, std::move(r)); },
            [](F& f, I id, Bem* r) { f.AtualizarBem(id, r); },
            [](F& f, I id, Bem* r) { f.ExcluirBem(id, r); }, [](F& f, I id) { f.SalvarBens(id); },
            [] {
                auto r = std::make_unique<Bem>();
                r->SetCodigo(QStringLiteral("11"));
                r->SetDiscriminacao(QStringLiteral("CASA"));
                r->SetValorAnoAtual(1000);
                return r;
            },
            [](Bem& r) { r.SetValorAnoAtual(2000); }, "Código de bem/direito em branco ou inválido"),
        Lista(
            "Dividas", "/Declaracao/Dividas", "Divida", {},
            [](F& f, I id) { return f.RecuperarDividas(id, OrdemInsercao); },
            [](F& f, I id, std::unique_ptr<Divida> r) { f.IncluirDivida(id, std::move(r)); },
            [](F& f, I id, Divida* r) { f.AtualizarDivida(id, r); },
            [](F& f, I id, Divida* r) { f.ExcluirDivida(id, r); }, [](F& f, I id) { f.SalvarDividas(id); },
            [] {
                auto r = std::make_unique<Divida>();
                r->SetCodigo(QStringLiteral("11"));
                r->SetDiscriminacao(QStringLiteral("FINANCIAMENTO"));
                r->SetValorAnoAtual(500);
                return r;
            },
            [](Divida& r) { r.SetValorAnoAtual(400); }),
        Lista(
            "Pagamentos", "/Declaracao/Pagamentos", "Pagamento", {{"ChaveDependente", "0"}},
            [](F& f, I id) { return f.RecuperarPagamentos(id, OrdemInsercao); },
            [](F& f, I id, std::unique_ptr<Pagamento> r) { f.IncluirPagamento(id, std::move(r)); },
            [](F& f, I id, Pagamento* r) { f.AtualizarPagamento(id, r); },
            [](F& f, I id, Pagamento* r) { f.ExcluirPagamento(id, r); },
            [](F& f, I id) { f.SalvarPagamentos(id); },
            [] {
                auto r = std::make_unique<Pagamento>();
                r->SetCodigo(QStringLiteral("10"));
                r->SetNome(QStringLiteral("MEDICO"));
                r->SetNIBeneficiario(QStringLiteral("11222333000181"));
                r->SetValorPago(300);
                return r;
            },
            [](Pagamento& r) { r.SetValorPago(350); }),
        Lista(
            "Quadro auxiliar RendIsenLucros", "/Declaracao/RendIsenLucros", "RendEspecificacao",
            {{"Chave", "0"}},
            [](F& f, I id) { return f.RecuperarRendEspecificacoes(id, QStringLiteral("RendIsenLucros")); },
            [](F& f, I id, std::unique_ptr<RendEspecificacao> r) {
                f.IncluirRendEspecificacao(id, std::move(r), QStringLiteral("RendIsenLucros"));
            },
            [](F& f, I id, RendEspecificacao* r) {
                f.AtualizarRendEspecificacao(id, r, QStringLiteral("RendIsenLucros"));
            },
            [](F& f, I id, RendEspecificacao* r) {
                f.ExcluirRendEspecificacao(id, r, QStringLiteral("RendIsenLucros"));
            },
            [](F& f, I id) { f.SalvarRendEspecificacoes(id, QStringLiteral("RendIsenLucros")); },
            [] {
                auto r = std::make_unique<RendEspecificacao>();
                r->SetChave(1);
                r->SetNome(QStringLiteral("EMPRESA LTDA"));
                r->SetValor(10);
                return r;
            },
            [](RendEspecificacao& r) { r.SetValor(20); }),
        Lista(
            "ReceitasDespesasExteriorAR", "/Declaracao/ATIVIDADERURAL_EXTERIOR/RDsAR", "RDAR", {},
            [](F& f, I id) { return f.RecuperarReceitasDespesasExteriorAR(id); },
            [](F& f, I id, std::unique_ptr<ReceitaDespesaExteriorAR> r) {
                f.IncluirReceitaDespesaExteriorAR(id, std::move(r));
            },
            [](F& f, I id, ReceitaDespesaExteriorAR* r) { f.AtualizarReceitaDespesaExteriorAR(id, r); },
            [](F& f, I id, ReceitaDespesaExteriorAR* r) { f.ExcluirReceitaDespesaExteriorAR(id, r); },
            [](F& f, I id) { f.SalvarReceitasDespesasExteriorAR(id); },
            [] {
                auto r = std::make_unique<ReceitaDespesaExteriorAR>();
                r->SetCodigoPais(249);
                r->SetReceitaBrutaTotal(1000);
                return r;
            },
            [](ReceitaDespesaExteriorAR& r) { r.SetReceitaBrutaTotal(1500); }),
    };
    for (const bool dependente : {false, true}) {
        listas.push_back(Lista(
            dependente ? "RendsPJ Dependente" : "RendsPJ Titular",
            dependente ? "/Declaracao/RendsPJ/Dependente" : "/Declaracao/RendsPJ/Titular", "RendPJ", {},
            [dependente](F& f, I id) { return f.RecuperarRendPJ(id, dependente); },
            [dependente](F& f, I id, std::unique_ptr<RendPJ> r) {
                f.IncluirRendPJ(id, std::move(r), dependente);
            },
            // A line changed in place is found by its side's save.
            [](F&, I, RendPJ*) {},
            [dependente](F& f, I id, RendPJ* r) { f.ExcluirRendPJ(id, r, dependente); },
            [dependente](F& f, I id) { f.SalvarRendPJ(id, dependente); },
            [dependente] {
                auto r = std::make_unique<RendPJ>(QStringLiteral("11144477735"));
                r->SetCGCCPF(QStringLiteral("60701190000104"));
                r->SetNomeFontePagadora(QStringLiteral("EMPRESA SA"));
                r->SetRedimentoPJ(9000);
                if (dependente) {
                    r->SetEhDependente(true);
                    r->SetCpfBeneficiario(QStringLiteral("52998224725"));
                }
                return r;
            },
            [](RendPJ& r) { r.SetRedimentoPJ(9500); }));
    }
    for (const bool exterior : {false, true}) {
        const std::string secao =
            std::string("/Declaracao/") + (exterior ? "ATIVIDADERURAL_EXTERIOR" : "ATIVIDADERURAL_BRASIL");
        const std::string lado = exterior ? " Exterior" : " Brasil";
        const QString pais = exterior ? QStringLiteral("Exterior") : QStringLiteral("Brasil");
        listas.push_back(Lista(
            "IdentificacaoAR" + lado, secao + "/IdsAR", "IdAR", {},
            [exterior](F& f, I id) { return f.RecuperarIdentificacaoAR(id, exterior, OrdemInsercao); },
            [exterior](F& f, I id, std::unique_ptr<IdentificacaoAR> r) {
                f.IncluirIdentificacaoAR(id, std::move(r), exterior);
            },
            [exterior](F& f, I id, IdentificacaoAR* r) { f.AtualizarIdentificacaoAR(id, r, exterior); },
            [exterior](F& f, I id, IdentificacaoAR* r) { f.ExcluirIdentificacaoAR(id, r, exterior); },
            [exterior](F& f, I id) { f.SalvarIdentificacaoAR(id, exterior); },
            [pais] {
                auto r = std::make_unique<IdentificacaoAR>();
                r->SetPais(pais);
                r->SetCodigo(QStringLiteral("10"));
                r->SetNomeImovel(QStringLiteral("FAZENDA"));
                r->SetArea(10);
                return r;
            },
            [](IdentificacaoAR& r) { r.SetArea(12); }));
        // In Brazil, where no country is asked for, an asset with its country alone is blank.
        listas.push_back(Lista(
            "BensAR" + lado, secao + "/BensAR", "BemAR",
            exterior ? Atributos{} : Atributos{{"PaisBem", "105"}},
            [exterior](F& f, I id) { return f.RecuperarBensAR(id, exterior, OrdemInsercao); },
            [exterior](F& f, I id, std::unique_ptr<BemAR> r) { f.IncluirBemAR(id, std::move(r), exterior); },
            [exterior](F& f, I id, BemAR* r) { f.AtualizarBemAR(id, r, exterior); },
            [exterior](F& f, I id, BemAR* r) { f.ExcluirBemAR(id, r, exterior); },
            [exterior](F& f, I id) { f.SalvarBensAR(id, exterior); },
            [pais] {
                auto r = std::make_unique<BemAR>();
                r->SetPais(pais);
                r->SetCodigo(QStringLiteral("01"));
                r->SetDiscriminacao(QStringLiteral("TRATOR"));
                r->SetValorAnoAtual(500);
                return r;
            },
            [](BemAR& r) { r.SetValorAnoAtual(700); }, exterior ? "" : "Código de bem inválido"));
        listas.push_back(Lista(
            "DividasAR" + lado, secao + "/DividasAR", "DividaAR", {},
            [exterior](F& f, I id) { return f.RecuperarDividasAR(id, exterior); },
            [exterior](F& f, I id, std::unique_ptr<DividaAR> r) {
                f.IncluirDividaAR(id, std::move(r), exterior);
            },
            [exterior](F& f, I id, DividaAR* r) { f.AtualizarDividaAR(id, r, exterior); },
            [exterior](F& f, I id, DividaAR* r) { f.ExcluirDividaAR(id, r, exterior); },
            [exterior](F& f, I id) { f.SalvarDividasAR(id, exterior); },
            [pais] {
                auto r = std::make_unique<DividaAR>();
                r->SetPais(pais);
                r->SetDiscriminacao(QStringLiteral("BANCO DO BRASIL, CUSTEIO"));
                r->SetPagaAnoAtual(100);
                return r;
            },
            [](DividaAR& r) { r.SetPagaAnoAtual(150); }));
    }
    return listas;
}

// The blank record put first in its list, as the other program left it; with `apos`, right after
// the list's first record instead.
inline void PorBranco(pugi::xml_document& documento, const ListaComBranco& lista, bool apos = false)
{
    pugi::xml_node elemento = documento.select_node(lista.lista.c_str()).node();
    ASSERT_TRUE(elemento) << lista.lista;
    const pugi::xml_node primeiro = elemento.child(lista.item.c_str());
    ASSERT_TRUE(!apos || primeiro) << lista.lista << " holds no record to put the blank one after";
    pugi::xml_node branco = apos ? elemento.insert_child_after(lista.item.c_str(), primeiro)
                                 : elemento.prepend_child(lista.item.c_str());
    for (const auto& [nome, valor] : lista.branco)
        branco.append_attribute(nome.c_str()) = valor.c_str();
}

// Whether the element is the blank record, as the other program wrote it.
inline bool EhOBranco(const pugi::xml_node elemento, const ListaComBranco& lista)
{
    if (std::string(elemento.name()) != lista.item || elemento.first_child())
        return false;
    Atributos atributos;
    for (const pugi::xml_attribute atributo : elemento.attributes())
        atributos.emplace_back(atributo.name(), atributo.value());
    return atributos == lista.branco;
}

// Whether the list's first record is the blank one, as the other program wrote it.
inline bool TemBranco(const pugi::xml_document& documento, const ListaComBranco& lista)
{
    return EhOBranco(documento.select_node(lista.lista.c_str()).node().first_child(), lista);
}

// The list's children in order, each as a letter: 'B' the blank record as the other program wrote
// it, 'R' another record of the list, '?' anything else.
inline std::string Disposicao(const pugi::xml_document& documento, const ListaComBranco& lista)
{
    std::string letras;
    for (const pugi::xml_node filho : documento.select_node(lista.lista.c_str()).node().children())
        letras += EhOBranco(filho, lista) ? 'B' : (std::string(filho.name()) == lista.item ? 'R' : '?');
    return letras;
}

inline std::string NomeDeTeste(const ListaComBranco& lista)
{
    std::string nome;
    for (const char letra : lista.nome)
        if (std::isalnum(static_cast<unsigned char>(letra)))
            nome += letra;
    return nome;
}

} // namespace brancos_guardados
