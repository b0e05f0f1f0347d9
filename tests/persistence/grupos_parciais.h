#pragma once
// The groups the layout keeps together in a declaration's documents, each left partial in the
// stored file as another program or an earlier version of this one leaves it, and what the file
// must hold of each once the program wrote that document again: the whole group, in order and in
// its place, with what the file kept where the first reader of its name finds it.

#include "model/bens_ar.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_discriminado.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace grupos_parciais
{

using Preencher = std::function<void(IFachadaVesk&, const IdDeclaracao&)>;

// The children the element at `pai` holds once its group is whole: these names, one after another,
// in order, each as often as here; with `numero`, that attribute of each numbered 1, 2, ...
struct Esperado {
    std::string pai;
    std::vector<std::string> filhos;
    const char* numero = nullptr;
};

// One group left partial: the document holding it ("DEC" or "GC"), what is filled first through the
// program (what the file keeps of the group), the parts the file then lacks (XPath), what the file
// must hold once the document is written again, and what it kept (XPath, selecting something).
struct GrupoParcial {
    std::string nome;
    const char* documento;
    Preencher preencher;
    std::vector<std::string> retirar;
    std::vector<Esperado> esperados;
    std::string mantido;
};

inline std::vector<std::string> TiposAuxiliares()
{
    std::vector<std::string> tipos;
    for (const TipoRendEspecificacao& tipo : ObterTiposRendEspecificacao())
        tipos.push_back(tipo.tipo.toStdString());
    return tipos;
}

inline std::unique_ptr<RendEspecificacao> ItemAuxiliar(int chave)
{
    auto item = std::make_unique<RendEspecificacao>();
    item->SetChave(chave);
    item->SetNome(QStringLiteral("APLICAÇÃO"));
    item->SetValor(10);
    return item;
}

inline std::unique_ptr<RendPJ> LinhaRendPJ(const IdDeclaracao& id, bool dependente)
{
    auto linha = std::make_unique<RendPJ>(id.GetCPF());
    linha->SetNomeFontePagadora(QStringLiteral("EMPRESA"));
    linha->SetRedimentoPJ(100);
    if (dependente) {
        linha->SetEhDependente(true);
        linha->SetCpfBeneficiario(QStringLiteral("52998224725"));
    }
    return linha;
}

// An asset sold for 1000, its months held when `meses` (the second one with 500 received).
template <class Bem> std::unique_ptr<Bem> Vendido(bool meses = false)
{
    auto bem = std::make_unique<Bem>();
    bem->SetDescricaoBem(QStringLiteral("TERRENO"));
    bem->SetAlienacao(1000);
    if (meses) {
        bem->SetColecaoCPGC(std::make_unique<ColecaoCalculoPrazoGanhoCapital>());
        bem->GetColecaoCPGC()->Obter(2)->SetRecebido(500);
    }
    return bem;
}

// A rural asset in Brazil, of the table's code 01, saved as its ficha saves it.
inline void IncluirBemRural(IFachadaVesk& f, const IdDeclaracao& id)
{
    f.RecuperarBensAR(id, false, OrdemInsercao);
    auto bem = std::make_unique<BemAR>();
    bem->SetCodigo(QStringLiteral("01"));
    bem->SetValorAnoAtual(500);
    f.IncluirBemAR(id, std::move(bem), false);
    f.SalvarBensAR(id, false);
}

// The auxiliary table of that kind stored alone, holding one item.
inline GrupoParcial TabelaAuxiliarSozinha(const std::string& tipo)
{
    std::vector<std::string> retirar;
    for (const std::string& outro : TiposAuxiliares())
        if (outro != tipo)
            retirar.push_back("/*/" + outro);
    std::vector<std::string> grupo = TiposAuxiliares();
    grupo.insert(grupo.begin(), "RendTribExclusiva");
    return {"the auxiliary table " + tipo + " stored alone",
            "DEC",
            [tipo](IFachadaVesk& f, const IdDeclaracao& id) {
                const QString nome = QString::fromStdString(tipo);
                f.RecuperarRendEspecificacoes(id, nome);
                f.IncluirRendEspecificacao(id, ItemAuxiliar(1), nome);
                f.SalvarRendEspecificacoes(id, nome);
            },
            retirar,
            {{"/Declaracao", grupo}},
            "/Declaracao/" + tipo + "[1]/RendEspecificacao[@Chave='1']"};
}

inline std::vector<Esperado> SecaoRuralInteira(const std::string& secao, bool exterior)
{
    const std::string caminho = "/Declaracao/" + secao;
    return {
        {caminho, {"IdsAR", "RebanhosAR", "BensAR", "DividasAR", "RDsAR", "ResultadoAR"}},
        {caminho + "/RebanhosAR", std::vector<std::string>(QuantidadeEspecies, "RebanhoAR"), "Codigo"},
        {caminho + "/RDsAR", std::vector<std::string>(exterior ? 0 : 12, "RDAR"), "Mes"},
    };
}

inline std::vector<GrupoParcial> GruposParciais()
{
    using F = IFachadaVesk;
    using I = const IdDeclaracao&;
    const std::string brasil = "/*/ATIVIDADERURAL_BRASIL/";
    const std::string exterior = "/*/ATIVIDADERURAL_EXTERIOR/";
    const Esperado mesesDoImovel{"/GanhosCapital/BensImoveis/Bem/ColecaoCPGC",
                                 std::vector<std::string>(12, "CPGC"), "MesRecebimento"};
    return {
        TabelaAuxiliarSozinha("RendIsenLucros"),
        TabelaAuxiliarSozinha("RendIsentoPFImpPagoDependente"),
        {"income from companies stored without the holder's side",
         "DEC",
         [](F& f, I id) {
             f.RecuperarRendPJ(id, true);
             f.IncluirRendPJ(id, LinhaRendPJ(id, true), true);
             f.SalvarRendPJ(id, true);
         },
         {"/*/RendsPJ/Titular"},
         {{"/Declaracao/RendsPJ", {"Titular", "Dependente"}}},
         "/Declaracao/RendsPJ/Dependente/RendPJ"},
        {"income from companies stored without the dependants' side",
         "DEC",
         [](F& f, I id) {
             f.RecuperarRendPJ(id, false);
             f.IncluirRendPJ(id, LinhaRendPJ(id, false), false);
             f.SalvarRendPJ(id, false);
         },
         {"/*/RendsPJ/Dependente"},
         {{"/Declaracao/RendsPJ", {"Titular", "Dependente"}}},
         "/Declaracao/RendsPJ/Titular/RendPJ"},
        {"a rural section in Brazil stored without its debts",
         "DEC",
         IncluirBemRural,
         {brasil + "DividasAR"},
         SecaoRuralInteira("ATIVIDADERURAL_BRASIL", false),
         "/Declaracao/ATIVIDADERURAL_BRASIL/BensAR/BemAR[@Codigo='01']"},
        {"a rural section in Brazil stored without its herds and months",
         "DEC",
         IncluirBemRural,
         {brasil + "RebanhosAR", brasil + "RDsAR"},
         SecaoRuralInteira("ATIVIDADERURAL_BRASIL", false),
         "/Declaracao/ATIVIDADERURAL_BRASIL/BensAR/BemAR[@Codigo='01']"},
        {"a rural section in Brazil stored with some of its herds and months",
         "DEC",
         [](F& f, I id) {
             f.RecuperarRebanhoAR(id, false)->ObterPorCodigo(3)->SetEstoqueInicial(10);
             f.SalvarRebanhoAR(id, false);
             f.RecuperarReceitasDespesasAR(id)->ObterPorMes(8)->SetReceitaBrutaMensal(100);
             f.SalvarReceitasDespesasAR(id);
         },
         {brasil + "RebanhosAR/RebanhoAR[@Codigo='1' or @Codigo='4']",
          brasil + "RDsAR/RDAR[@Mes='1' or @Mes='6' or @Mes='12']"},
         SecaoRuralInteira("ATIVIDADERURAL_BRASIL", false),
         "/Declaracao/ATIVIDADERURAL_BRASIL/RDsAR/RDAR[@Mes='8' and @ReceitaBrutaMensal='100']"},
        {"a rural section abroad stored without its properties and result, with one herd",
         "DEC",
         [](F& f, I id) {
             f.RecuperarRebanhoAR(id, true)->ObterPorCodigo(2)->SetNascidos(7);
             f.SalvarRebanhoAR(id, true);
         },
         {exterior + "IdsAR", exterior + "RebanhosAR/RebanhoAR[@Codigo!='2']", exterior + "ResultadoAR"},
         SecaoRuralInteira("ATIVIDADERURAL_EXTERIOR", true),
         "/Declaracao/ATIVIDADERURAL_EXTERIOR/RebanhosAR/RebanhoAR[@Codigo='2' and @Nascidos='7']"},
        {"a property sold stored with some of its months",
         "GC",
         [](F& f, I id) {
             f.RecuperarBensImoveis(id);
             f.IncluirBemImovel(id, Vendido<BemImovelGanhoCapital>(true));
             f.SalvarBensImoveis(id);
         },
         {"//BensImoveis/Bem/ColecaoCPGC/CPGC[position() > 4]"},
         {mesesDoImovel},
         "//BensImoveis/Bem/ColecaoCPGC/CPGC[@MesRecebimento='2' and @Recebido='500']"},
        {"a share holding sold stored without its months",
         "GC",
         [](F& f, I id) {
             f.RecuperarBensParticipacao(id);
             f.IncluirBemParticipacao(id, Vendido<BemParticipacaoSocietariaGanhoCapital>());
             f.SalvarBensParticipacao(id);
         },
         {"//PS/ColecaoCPGC"},
         {{"/GanhosCapital/BensParticipacao/PS", {"ColecaoPACGC", "ColecaoCAGC", "ColecaoCPGC"}},
          {"/GanhosCapital/BensParticipacao/PS/ColecaoCPGC", std::vector<std::string>(12, "CPGC"),
           "MesRecebimento"}},
         "/GanhosCapital/BensParticipacao/PS[@Alienacao='1000']"},
    };
}

// The element at `esperado.pai` holds its group's names one after another, in order, each as often
// as in the group, numbered as the group numbers them.
inline void EsperarGrupo(const pugi::xml_document& documento, const Esperado& esperado)
{
    SCOPED_TRACE(esperado.pai);
    const pugi::xml_node pai = documento.select_node(esperado.pai.c_str()).node();
    ASSERT_TRUE(pai);
    std::vector<std::string> filhos;
    for (pugi::xml_node filho : pai.children())
        filhos.emplace_back(filho.name());
    if (esperado.filhos.empty())
        EXPECT_EQ(filhos, std::vector<std::string>());
    else
        EXPECT_NE(std::search(filhos.begin(), filhos.end(), esperado.filhos.begin(), esperado.filhos.end()),
                  filhos.end())
            << "the group, in order, one after another";
    for (const std::string& nome : esperado.filhos)
        EXPECT_EQ(std::count(filhos.begin(), filhos.end(), nome),
                  std::count(esperado.filhos.begin(), esperado.filhos.end(), nome))
            << nome << " stands as often as in the group";
    if (!esperado.numero)
        return;
    std::vector<std::string> numeros;
    for (pugi::xml_node filho : pai.children())
        numeros.emplace_back(filho.attribute(esperado.numero).value());
    std::vector<std::string> emOrdem;
    for (std::size_t i = 1; i <= esperado.filhos.size(); ++i)
        emOrdem.push_back(std::to_string(i));
    EXPECT_EQ(numeros, emOrdem) << esperado.numero;
}

// A case of GruposParciais() named by its group: the letters and digits of its name.
inline std::string NomeDoCaso(const testing::TestParamInfo<std::size_t>& info)
{
    const std::string grupo = GruposParciais().at(info.param).nome;
    std::string nome;
    for (const char letra : grupo)
        if (std::isalnum(static_cast<unsigned char>(letra)))
            nome += letra;
    return nome;
}

// The document holds every part of the group, and what it kept.
inline void EsperarInteiro(const pugi::xml_document& documento, const GrupoParcial& grupo)
{
    for (const Esperado& esperado : grupo.esperados)
        EsperarGrupo(documento, esperado);
    EXPECT_TRUE(documento.select_node(grupo.mantido.c_str())) << grupo.mantido;
}

} // namespace grupos_parciais
