/*
 * Tests the generic list machinery with a tiny record type instead of a real one. A collection is
 * a view over a shared list of pointers, a repository supplies that collection and keeps insertion
 * order beside the current sort, and a register passes calls on to the repository and adds totals
 * and pendencies. The small classes at the top supply the hooks the templates need: how to read a
 * code, what to throw when it is missing, and how to read an order number. The tests then climb
 * from the bare collection to the register.
 */
#include "model/cadastro.h"
#include "model/colecao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "tests/support/repositorio_memoria.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// A minimal record kind wired the way every ficha wires its own.
class Registro
{
  public:
    Registro(const QString& codigo = QString(), double valor = 0) : codigo_(codigo), valor_(valor) {}
    const QString& GetCodigo() const { return codigo_; }
    double GetValor() const { return valor_; }
    // Each check runs in its own VerificarPendencia call, which turns an exception into an entry
    // in the list. The exception type sets the severity: EErroVesk gives an error and EAvisoVesk a
    // warning. A failed first check therefore does not prevent the second.
    void ObterPendencias(ListaPendencias& lista, int item) const
    {
        VerificarPendencia(lista, item, QStringLiteral("Código"), QStringLiteral("Registros"), [this] {
            if (codigo_.isEmpty())
                throw EErroVesk(QStringLiteral("Código em branco"));
        });
        VerificarPendencia(lista, item, QStringLiteral("Valor"), QStringLiteral("Registros"), [this] {
            if (valor_ == 0)
                throw EAvisoVesk(QStringLiteral("Valor zerado"));
        });
    }

  private:
    QString codigo_;
    double valor_;
};

class IIteratorRegistro : public IIteradorComCodigo<Registro>
{
};

class ColecaoRegistros : public ColecaoComCodigo<Registro, IIteratorRegistro>
{
  public:
    using ColecaoComCodigo::ColecaoComCodigo;

  protected:
    QString CodigoDe(const Registro& registro) const override { return registro.GetCodigo(); }
    // The lookup calls this hook when a list with items lacks the code. It throws the base type
    // because a failed lookup is not a pendency.
    void CodigoNaoEncontrado(const QString& codigo) const override
    {
        throw Evesk("Registro com código " + codigo + " não encontrado.");
    }
};

class IRepositorioRegistros : public IRepositorioLista<Registro, IIteratorRegistro>
{
};
using RepositorioRegistrosMemoria = RepositorioMemoria<IRepositorioRegistros, ColecaoRegistros>;

class CadastroRegistros : public CadastroLista<IRepositorioRegistros>
{
  public:
    using CadastroLista::CadastroLista;
    // Adds up one getter over the list; the pointer to member is all a new kind of total needs.
    double CalcularTotal(const IdDeclaracao& id) { return Somar(id, &Registro::GetValor); }
};

class IIteratorNumerado : public IIteradorNumerado<Registro>
{
};
// A record's order number is its code read as a number.
class ColecaoNumeradaRegistros : public ColecaoNumerada<Registro, IIteratorNumerado>
{
  public:
    using ColecaoNumerada::ColecaoNumerada;

  protected:
    // Text that is not a number reads as 0, since toInt returns 0 on failure.
    int NroOrdemDe(const Registro& registro) const override { return registro.GetCodigo().toInt(); }
};

class ColecaoTest : public ::testing::Test
{
  protected:
    // Members are built in declaration order, so visao already exists when colecao receives it.
    // The list is filled afterwards, which works because the collection shares it.
    ColecaoTest() : colecao(visao)
    {
        for (auto& registro : registros)
            visao->push_back(&registro);
    }
    // The view holds addresses of these elements, so the vector must not grow or shrink after the
    // constructor. The repeated "2" lets tests tell lookup by identity from lookup by code.
    std::vector<Registro> registros{Registro("10"), Registro("2"), Registro("2")};
    std::shared_ptr<ListaVisao<Registro>> visao = std::make_shared<ListaVisao<Registro>>();
    ColecaoRegistros colecao;
    Registro estranho{"10"}; // same content as the first, but not in the list
};

TEST_F(ColecaoTest, NavegaPorIdentidadeEAcusaItensDeFora)
{
    Registro* primeiro = &registros[0];
    Registro* meio = &registros[1];
    Registro* ultimo = &registros[2];
    struct Caso {
        const Registro* item;
        Registro* proximo;
        Registro* anterior;
        bool temProximo;
        bool temAnterior;
        int indice;
    };
    // A stranger and null both behave as not found: no neighbours and index -1. The stranger has
    // the same code as the first record, so a comparison by content would wrongly give index 0.
    const Caso casos[] = {
        {primeiro, meio, nullptr, true, false, 0},     {meio, ultimo, primeiro, true, true, 1},
        {ultimo, nullptr, meio, false, true, 2},       {&estranho, nullptr, nullptr, false, false, -1},
        {nullptr, nullptr, nullptr, false, false, -1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.indice);
        EXPECT_EQ(colecao.Proximo(caso.item), caso.proximo);
        EXPECT_EQ(colecao.Anterior(caso.item), caso.anterior);
        EXPECT_EQ(colecao.TemProximo(caso.item), caso.temProximo);
        EXPECT_EQ(colecao.TemAnterior(caso.item), caso.temAnterior);
        EXPECT_EQ(colecao.IndiceDe(caso.item), caso.indice);
    }
    EXPECT_EQ(colecao.Primeiro(), primeiro);
    EXPECT_EQ(colecao.Ultimo(), ultimo);
    EXPECT_EQ(colecao.Obter(1), meio);
    EXPECT_EQ(colecao.Quantidade(), 3);
}

TEST_F(ColecaoTest, MostraSempreOConteudoAtualDaListaCompartilhada)
{
    // The collection keeps no copy or cached size, so dropping the last pointer makes the middle
    // record the last one.
    visao->pop_back();
    EXPECT_EQ(colecao.Quantidade(), 2);
    EXPECT_EQ(colecao.Ultimo(), &registros[1]);
    EXPECT_FALSE(colecao.TemProximo(&registros[1]));
}

TEST(Colecao, PosicoesForaDaListaLevantamEmVezDeLerMemoriaAlheia)
{
    ColecaoRegistros vazia;
    EXPECT_EQ(vazia.Quantidade(), 0);
    EXPECT_THROW(vazia.Primeiro(), std::out_of_range);
    EXPECT_THROW(vazia.Ultimo(), std::out_of_range);
    EXPECT_THROW(vazia.Obter(0), std::out_of_range);
    // Positions throw on an empty list, but a lookup by code returns null there.
    EXPECT_EQ(vazia.ObterPorCodigo("1"), nullptr);
}

TEST_F(ColecaoTest, ObterPorCodigoComparaOTextoExatoEDevolveOPrimeiro)
{
    // Two records have code "2", and the one nearer the front wins.
    EXPECT_EQ(colecao.ObterPorCodigo("2"), &registros[1]);
    EXPECT_EQ(colecao.ObterPorCodigo("10"), &registros[0]);
    try {
        // Codes are compared as text, so "02" does not match "2".
        colecao.ObterPorCodigo("02");
        FAIL() << "código ausente deveria levantar";
    } catch (const EErroVesk&) {
        FAIL() << "a família levanta Evesk, não um erro de pendência";
    } catch (const Evesk& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Registro com código 02 não encontrado."));
    }
}

TEST(ColecaoNumerada, ContinuaDoUltimoNumeroENuncaReaproveita)
{
    RepositorioMemoria<IRepositorioLista<Registro, IIteratorNumerado>, ColecaoNumeradaRegistros> repositorio;
    const IdDeclaracao id("12345678909");
    auto colecao = repositorio.GetColecao();
    EXPECT_EQ(colecao->GetUltimoNroOrdem(), 0);
    // The last number is stored apart from the records, so it can be restored even though no
    // record with number 7 is present yet.
    colecao->SetUltimoNroOrdem(7);
    Registro* setimo = repositorio.Incluir(id, std::make_unique<Registro>("7"));
    repositorio.Excluir(id, setimo);
    // Removing record 7 does not free its number. Each call uses one up, whether or not a record
    // follows: 8, then 9.
    EXPECT_EQ(colecao->ObterProximoNroOrdem(), 8);
    EXPECT_EQ(colecao->ObterProximoNroOrdem(), 9);
    EXPECT_EQ(colecao->GetUltimoNroOrdem(), 9);
}

class CadastroListaTest : public ::testing::Test
{
  protected:
    // Four records chosen so that the two orders differ: inserted as "30", blank, "abc", "4", they
    // sort by code as blank, "abc", "4", "30", with codes compared as numbers.
    CadastroListaTest()
    {
        repositorio->Criar("30", 1.1);
        repositorio->Criar("", 2.2);  // error: blank code
        repositorio->Criar("abc", 0); // warning: no value; sorts as 0
        repositorio->Criar("4", 3.3);
    }
    std::shared_ptr<RepositorioRegistrosMemoria> repositorio =
        std::make_shared<RepositorioRegistrosMemoria>();
    CadastroRegistros cadastro{repositorio};
    IdDeclaracao id{"12345678909"};
};

TEST_F(CadastroListaTest, TotalSomaNaOrdemDoUsuarioSemDesfazerAOrdenacao)
{
    cadastro.MudarOrdenacao(id, OrdemCodigo);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotal(id), 1.1 + 2.2 + 0 + 3.3);
    // The total is requested in the current order, which is what keeps the user's sort from being
    // replaced.
    EXPECT_EQ(repositorio->GetUltimaOrdenacaoPedida(), OrdemAtual);
    EXPECT_EQ(repositorio->GetOrdenacao(), OrdemCodigo);
    auto itens = cadastro.Recuperar(id, OrdemAtual);
    // Blank and "abc" both sort as 0, and the blank one, inserted earlier, stays ahead.
    EXPECT_EQ(itens->Primeiro()->GetCodigo(), QString());
    EXPECT_EQ(itens->Obter(1)->GetCodigo(), QStringLiteral("abc"));
    EXPECT_EQ(itens->Ultimo()->GetCodigo(), QStringLiteral("30"));
}

TEST_F(CadastroListaTest, TotalDeListaVaziaEZero)
{
    CadastroRegistros vazio{std::make_shared<RepositorioRegistrosMemoria>()};
    EXPECT_EQ(vazio.CalcularTotal(id), 0.0);
}

TEST_F(CadastroListaTest, PendenciasVoltamAOrdemDeInsercaoENumeramDeUm)
{
    // Sorting first makes the test meaningful: under code order the two faulty records would be
    // items 1 and 2, but in insertion order they are 2 and 3.
    cadastro.MudarOrdenacao(id, OrdemCodigo);
    ListaPendencias lista;
    cadastro.ObterPendencias(id, lista);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0], Pendencia(true, 2, QStringLiteral("Código em branco"), "Código", "Registros"));
    EXPECT_EQ(lista[1], Pendencia(false, 3, QStringLiteral("Valor zerado"), "Valor", "Registros"));
    // The sort is not restored afterwards, so a screen showing code order has to ask for it again.
    EXPECT_EQ(repositorio->GetOrdenacao(), OrdemInsercao);
    EXPECT_EQ(repositorio->Visao(), repositorio->ItensEmOrdemDeInsercao());
}

// A record the file would not keep (a ficha's blank new record is never stored) is no pendency;
// the records after it keep the numbers the ficha shows them under.
TEST_F(CadastroListaTest, PendenciasDeixamDeForaORegistroQueOArquivoNaoGuarda)
{
    // Position 1 holds the blank code, whose error now disappears, while "abc" is still reported
    // as item 3 and not moved up to 2.
    repositorio->DeixarForaDoArquivo(repositorio->ItensEmOrdemDeInsercao()[1]);
    ListaPendencias lista;
    cadastro.ObterPendencias(id, lista);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], Pendencia(false, 3, QStringLiteral("Valor zerado"), "Valor", "Registros"));
}

TEST_F(CadastroListaTest, RepassaAoRepositorioEExcluirLiberaORegistro)
{
    // No sort has been requested, so the new record lands at the end. The register takes ownership
    // and returns a plain pointer for further use.
    Registro* novo = cadastro.Incluir(id, std::make_unique<Registro>("1", 5));
    EXPECT_EQ(cadastro.Recuperar(id, OrdemAtual)->Ultimo(), novo);
    EXPECT_TRUE(cadastro.Atualizar(id));
    cadastro.Salvar(id);
    EXPECT_EQ(repositorio->Atualizacoes(), 1);
    EXPECT_EQ(repositorio->Salvamentos(), 1);
    EXPECT_FALSE(repositorio->Alterado());

    // After this call novo serves just as an address to search for; it must not be dereferenced.
    cadastro.Excluir(id, novo);
    EXPECT_TRUE(repositorio->Alterado());
    EXPECT_EQ(cadastro.Recuperar(id, OrdemAtual)->IndiceDe(novo), -1);
    EXPECT_EQ(repositorio->ItensEmOrdemDeInsercao().size(), 4u);
    EXPECT_EQ(repositorio->GetUltimoId(), id.GetIDDeclaracao());
}

TEST_F(CadastroListaTest, OrdenarPorCodigoNaoMudaAOrdemQueSeGrava)
{
    // Takes a copy of the pointers in insertion order, to compare with after the sort and the
    // inclusion.
    const auto gravada = repositorio->ItensEmOrdemDeInsercao();
    auto itens = cadastro.Recuperar(id, OrdemCodigo);
    cadastro.Incluir(id, std::make_unique<Registro>("5", 1)); // lands in code order in the view
    // By code the view is now blank, "abc", "4", "5", "30", so "5" is at index 3, while index 3 in
    // insertion order is still "4".
    EXPECT_EQ(itens->Obter(3)->GetCodigo(), QStringLiteral("5"));
    EXPECT_EQ(repositorio->ItensEmOrdemDeInsercao()[3], gravada[3]);
    EXPECT_EQ(cadastro.Recuperar(id, OrdemInsercao)->Obter(3), gravada[3]);
    // The register hands out the repository's own collection, which is why itens, fetched before
    // the inclusion, already shows the new record.
    EXPECT_EQ(itens.get(), repositorio->GetColecao().get());
}

// Families whose records name their routine VerificarPendencias are served the same way.
struct RegistroVerificado {
    // Reports one finding without conditions, so the number of entries equals the number of calls.
    void VerificarPendencias(ListaPendencias& lista, int item) const
    {
        lista.push_back(Pendencia(false, item, "verificado", "", ""));
    }
};

TEST(CadastroLista, AceitaARotinaVerificarPendencias)
{
    using Interface = IRepositorioLista<RegistroVerificado, IIteradorLista<RegistroVerificado>>;
    auto repositorio = std::make_shared<RepositorioMemoria<Interface>>();
    repositorio->Criar();
    repositorio->Criar();
    // The plain template is used here without a derived class, since nothing beyond the shared
    // operations is needed.
    CadastroLista<Interface> cadastro(repositorio);
    ListaPendencias lista;
    cadastro.ObterPendencias(IdDeclaracao("1"), lista);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].GetItem(), 1);
    EXPECT_EQ(lista[1].GetItem(), 2);
}

} // namespace
