// Every list whose items take an order number, stored by another program (or a hand, or a damage)
// with numbers the program would not write: a stored last number that lags behind the numbers the
// items hold, numbers below 1, numbers at the top of the range. The next item takes a number
// above every number held and never below 1, and the items keep theirs; where the highest number
// is already used, no item can be numbered: the new one is refused in words and neither the list
// nor the file changes, also where no item holds that number any more: the words tell the list's
// numbering. A look at such a file writes nothing.

#include "model/alimentando.h"
#include "model/colecao.h"
#include "model/dependente.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/rend_discriminado.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/numeros_no_arquivo.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

const QString CpfNumeracao = QStringLiteral("11144477735");

// One numbered list, reached through the facade as its ficha reaches it.
struct ListaNumerada {
    std::string nome;
    QString secao;  // the list's element in the declaration document
    QString numero; // the attribute of an item's number
    std::function<INumeracaoOrdem&(IFachadaVesk&, const IdDeclaracao&)> numeracao;
    // An item numbered `numero` joins the list, which is saved.
    std::function<void(IFachadaVesk&, const IdDeclaracao&, int numero)> incluir;
    std::function<std::vector<int>(IFachadaVesk&, const IdDeclaracao&)> numeros;
    std::function<void(IFachadaVesk&, const IdDeclaracao&)> salvar;
    // The item numbered `numero` leaves the list, which is saved.
    std::function<void(IFachadaVesk&, const IdDeclaracao&, int numero)> excluir;
};

template <class Iterador, class Item>
std::vector<int> NumerosDe(const std::shared_ptr<Iterador>& itens, int (Item::*numero)() const)
{
    std::vector<int> numeros;
    for (int i = 0; i < itens->Quantidade(); ++i)
        numeros.push_back((itens->Obter(i)->*numero)());
    return numeros;
}

ListaNumerada Dependentes()
{
    return {
        "Dependentes",
        QStringLiteral("Dependentes"),
        QStringLiteral("ChaveBeneficiario"),
        [](IFachadaVesk& f, const IdDeclaracao& id) -> INumeracaoOrdem& {
            return *f.RecuperarDependentes(id, OrdemInsercao);
        },
        [](IFachadaVesk& f, const IdDeclaracao& id, int numero) {
            auto dependente = std::make_unique<Dependente>();
            dependente->SetChaveBeneficiario(numero);
            dependente->SetNome(QStringLiteral("DEPENDENTE %1").arg(numero));
            f.IncluirDependente(id, std::move(dependente));
            f.SalvarDependentes(id);
        },
        [](IFachadaVesk& f, const IdDeclaracao& id) {
            return NumerosDe(f.RecuperarDependentes(id, OrdemInsercao), &Dependente::GetChaveBeneficiario);
        },
        [](IFachadaVesk& f, const IdDeclaracao& id) { f.SalvarDependentes(id); },
        [](IFachadaVesk& f, const IdDeclaracao& id, int numero) {
            const auto dependentes = f.RecuperarDependentes(id, OrdemInsercao);
            for (int i = 0; i < dependentes->Quantidade(); ++i)
                if (dependentes->Obter(i)->GetChaveBeneficiario() == numero) {
                    f.ExcluirDependente(id, dependentes->Obter(i));
                    break;
                }
            f.SalvarDependentes(id);
        },
    };
}

ListaNumerada Alimentandos()
{
    return {
        "Alimentandos",
        QStringLiteral("Alimentandos"),
        QStringLiteral("Chave"),
        [](IFachadaVesk& f, const IdDeclaracao& id) -> INumeracaoOrdem& {
            return *f.RecuperarAlimentandos(id);
        },
        [](IFachadaVesk& f, const IdDeclaracao& id, int numero) {
            auto alimentando = std::make_unique<Alimentando>();
            alimentando->SetChave(numero);
            alimentando->SetNome(QStringLiteral("ALIMENTANDO %1").arg(numero));
            f.IncluirAlimentando(id, std::move(alimentando));
            f.SalvarAlimentandos(id);
        },
        [](IFachadaVesk& f, const IdDeclaracao& id) {
            return NumerosDe(f.RecuperarAlimentandos(id), &Alimentando::GetChave);
        },
        [](IFachadaVesk& f, const IdDeclaracao& id) { f.SalvarAlimentandos(id); },
        [](IFachadaVesk& f, const IdDeclaracao& id, int numero) {
            f.ExcluirAlimentando(id, f.LocalizarAlimentando(id, numero));
            f.SalvarAlimentandos(id);
        },
    };
}

ListaNumerada QuadroAuxiliar(const QString& tipo)
{
    return {
        "Quadro auxiliar " + tipo.toStdString(),
        tipo,
        QStringLiteral("Chave"),
        [tipo](IFachadaVesk& f, const IdDeclaracao& id) -> INumeracaoOrdem& {
            return *f.RecuperarRendEspecificacoes(id, tipo);
        },
        [tipo](IFachadaVesk& f, const IdDeclaracao& id, int numero) {
            auto item = std::make_unique<RendEspecificacao>();
            item->SetChave(numero);
            item->SetNome(QStringLiteral("RENDIMENTO %1").arg(numero));
            item->SetValor(100.0 * numero);
            f.IncluirRendEspecificacao(id, std::move(item), tipo);
            f.SalvarRendEspecificacoes(id, tipo);
        },
        [tipo](IFachadaVesk& f, const IdDeclaracao& id) {
            return NumerosDe(f.RecuperarRendEspecificacoes(id, tipo), &RendEspecificacao::GetChave);
        },
        [tipo](IFachadaVesk& f, const IdDeclaracao& id) { f.SalvarRendEspecificacoes(id, tipo); },
        [tipo](IFachadaVesk& f, const IdDeclaracao& id, int numero) {
            f.ExcluirRendEspecificacao(id, f.LocalizarRendEspecificacao(id, tipo, numero), tipo);
            f.SalvarRendEspecificacoes(id, tipo);
        },
    };
}

std::vector<ListaNumerada> ListasNumeradas()
{
    std::vector<ListaNumerada> listas{Dependentes(), Alimentandos()};
    for (const TipoRendEspecificacao& tipo : ObterTiposRendEspecificacao())
        listas.push_back(QuadroAuxiliar(tipo.tipo));
    return listas;
}

// A list's element as it was stored: its last number and the numbers of its three items; and what
// the next two new items take, in turn (none: refused).
struct ListaGuardada {
    std::string nome;
    int ultimo;
    std::vector<int> numeros;
    std::vector<std::optional<int>> proximos;
};

std::ostream& operator<<(std::ostream& saida, const ListaGuardada& guardada)
{
    return saida << guardada.nome;
}

class NumeracaoOrdem : public FachadaArmazemTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        Abrir();
    }

    // The next run of the program, with the declaration open.
    void Reiniciar()
    {
        Encerrar();
        Abrir();
    }
    void Abrir()
    {
        id = NovoId(CpfNumeracao);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
    }

    // The list's element in the file rewritten so, while no run holds the file.
    void Reescrever(const ListaNumerada& lista, int ultimo, const std::vector<int>& numeros)
    {
        Encerrar();
        ReescreverNumerosDaLista(Dec(CpfNumeracao), lista.secao, lista.numero, ultimo, numeros);
    }

    // A new item the list has no number for: refused in words, and neither the list in memory nor
    // the file changes, not even by a save of the list.
    void Recusado(const ListaNumerada& lista, const std::vector<int>& numeros, int ultimo)
    {
        const QByteArray antes = Ler(Dec(CpfNumeracao));
        INumeracaoOrdem& numeracao = lista.numeracao(Fachada(), *id);
        EXPECT_FALSE(numeracao.HaProximoNroOrdem());
        try {
            numeracao.ObterProximoNroOrdem();
            ADD_FAILURE() << "a number was given";
        } catch (const ENroOrdemEsgotado& e) {
            EXPECT_EQ(e.Mensagem(), PalavrasSemNumero);
        }
        EXPECT_EQ(numeracao.GetUltimoNroOrdem(), ultimo);
        EXPECT_EQ(lista.numeros(Fachada(), *id), numeros);
        lista.salvar(Fachada(), *id);
        EXPECT_EQ(Ler(Dec(CpfNumeracao)), antes);
    }

    std::shared_ptr<IdDeclaracao> id;
};

class NumeracaoOrdemTest : public NumeracaoOrdem, public ::testing::WithParamInterface<ListaGuardada>
{
};

TEST_P(NumeracaoOrdemTest, ANewItemTakesANumberAboveEveryNumberTheStoredListHolds)
{
    const ListaGuardada& guardada = GetParam();
    for (const ListaNumerada& lista : ListasNumeradas()) {
        SCOPED_TRACE(lista.nome);
        for (int vez = 0; vez < 3; ++vez)
            lista.incluir(Fachada(), *id, lista.numeracao(Fachada(), *id).ObterProximoNroOrdem());
        ASSERT_EQ(lista.numeros(Fachada(), *id), (std::vector<int>{1, 2, 3}));
        ASSERT_NO_FATAL_FAILURE(Reescrever(lista, guardada.ultimo, guardada.numeros));
        const QByteArray reescrito = Ler(Dec(CpfNumeracao));

        // A look, and a save of the list as read: the stored numbers stay as the file has them.
        Abrir();
        EXPECT_EQ(lista.numeracao(Fachada(), *id).GetUltimoNroOrdem(), guardada.ultimo);
        EXPECT_EQ(lista.numeros(Fachada(), *id), guardada.numeros);
        lista.salvar(Fachada(), *id);
        Reiniciar();
        EXPECT_EQ(Ler(Dec(CpfNumeracao)), reescrito);

        std::vector<int> numeros = guardada.numeros;
        int ultimo = guardada.ultimo;
        QByteArray gravado = reescrito;
        for (const std::optional<int>& proximo : guardada.proximos) {
            if (!proximo) {
                Recusado(lista, numeros, ultimo);
                continue;
            }
            EXPECT_TRUE(lista.numeracao(Fachada(), *id).HaProximoNroOrdem());
            const int numero = lista.numeracao(Fachada(), *id).ObterProximoNroOrdem();
            EXPECT_EQ(numero, *proximo);
            lista.incluir(Fachada(), *id, numero);
            numeros.push_back(numero);
            ultimo = numero;
            gravado = Ler(Dec(CpfNumeracao));
        }
        Reiniciar();
        EXPECT_EQ(Ler(Dec(CpfNumeracao)), gravado);
        EXPECT_EQ(lista.numeros(Fachada(), *id), numeros);
        EXPECT_EQ(lista.numeracao(Fachada(), *id).GetUltimoNroOrdem(), ultimo);
        if (!guardada.proximos.back())
            Recusado(lista, numeros, ultimo);
    }
}

// The item that held the highest number deleted, whether the program handed that number out or
// another program stored it: the number is not given again, nor any other, and the refusal, in the
// same run and in the next, tells the list's numbering, which no item holds any more.
class NumeroMaiorExcluidoTest : public NumeracaoOrdem
{
};

TEST_F(NumeroMaiorExcluidoTest, TheListStillTakesNoNewItem)
{
    const struct {
        const char* nome;
        int ultimo;
        std::vector<int> numeros;
        bool numerarOMaior; // the program hands the highest number to a new item first
    } casos[] = {
        {"numbered by the program", MaiorNumero - 1, {1, 2, 3}, true},
        {"stored by another program", MaiorNumero, {1, MaiorNumero, 3}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const ListaNumerada& lista : ListasNumeradas()) {
            SCOPED_TRACE(lista.nome);
            while (lista.numeros(Fachada(), *id).size() < 3)
                lista.incluir(Fachada(), *id, lista.numeracao(Fachada(), *id).ObterProximoNroOrdem());
            ASSERT_NO_FATAL_FAILURE(Reescrever(lista, caso.ultimo, caso.numeros));
            Abrir();
            if (caso.numerarOMaior) {
                ASSERT_EQ(lista.numeracao(Fachada(), *id).ObterProximoNroOrdem(), MaiorNumero);
                lista.incluir(Fachada(), *id, MaiorNumero);
            }
            lista.excluir(Fachada(), *id, MaiorNumero);
            std::vector<int> restantes = caso.numeros;
            std::erase(restantes, MaiorNumero);
            ASSERT_EQ(lista.numeros(Fachada(), *id), restantes);
            Recusado(lista, restantes, MaiorNumero);
            Reiniciar();
            Recusado(lista, restantes, MaiorNumero);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ListasGuardadas, NumeracaoOrdemTest,
    ::testing::Values(
        ListaGuardada{"TheStoredLastNumberLags", 0, {1, 2, 3}, {4, 5}},
        ListaGuardada{"NumbersBelowOne", -7, {-2, -5, -9}, {1, 2}},
        ListaGuardada{"AnItemHoldsTheOneBeforeTheHighest", 3, {1, MaiorNumero - 1, 3}, {MaiorNumero, {}}},
        ListaGuardada{"TheStoredLastIsTheOneBeforeTheHighest", MaiorNumero - 1, {1, 2, 3}, {MaiorNumero, {}}},
        ListaGuardada{"AnItemHoldsTheHighest", 3, {1, MaiorNumero, 3}, {{}, {}}},
        ListaGuardada{"TheStoredLastIsTheHighest", MaiorNumero, {1, 2, 3}, {{}, {}}}),
    [](const ::testing::TestParamInfo<ListaGuardada>& caso) { return caso.param.nome; });

} // namespace
