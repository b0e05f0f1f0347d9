// Every list whose items take an order number: a file whose stored last number lags behind the
// numbers its items hold (another program, or a hand, wrote it so) gives the next item a number
// above every number held, and the items keep theirs. A look at such a file writes nothing.

#include "model/alimentando.h"
#include "model/colecao.h"
#include "model/dependente.h"
#include "model/id_declaracao.h"
#include "model/rend_discriminado.h"
#include "tests/persistence/armazem_fixture.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

const QString CpfNumeracao = QStringLiteral("11144477735");

// One numbered list, reached through the facade as its ficha reaches it.
struct ListaNumerada {
    std::string nome;
    QString secao; // the list's element in the declaration document
    std::function<INumeracaoOrdem&(IFachadaVesk&, const IdDeclaracao&)> numeracao;
    // An item numbered `numero` joins the list, which is saved.
    std::function<void(IFachadaVesk&, const IdDeclaracao&, int numero)> incluir;
    std::function<std::vector<int>(IFachadaVesk&, const IdDeclaracao&)> numeros;
    std::function<void(IFachadaVesk&, const IdDeclaracao&)> salvar;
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
    };
}

ListaNumerada Alimentandos()
{
    return {
        "Alimentandos",
        QStringLiteral("Alimentandos"),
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
    };
}

ListaNumerada QuadroAuxiliar(const QString& tipo)
{
    return {
        "Quadro auxiliar " + tipo.toStdString(),
        tipo,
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
    };
}

std::vector<ListaNumerada> ListasNumeradas()
{
    std::vector<ListaNumerada> listas{Dependentes(), Alimentandos()};
    for (const TipoRendEspecificacao& tipo : ObterTiposRendEspecificacao())
        listas.push_back(QuadroAuxiliar(tipo.tipo));
    return listas;
}

class NumeracaoOrdemTest : public FachadaArmazemTest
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

    // The list's element in the file made to say that no number was handed out yet.
    void RebaixarUltimoNroOrdem(const QString& secao, int ultimo)
    {
        QByteArray dec = Ler(Dec(CpfNumeracao));
        const QByteArray antes = QStringLiteral("<%1 ultimoNroOrdem=\"%2\"").arg(secao).arg(ultimo).toUtf8();
        const QByteArray depois = QStringLiteral("<%1 ultimoNroOrdem=\"0\"").arg(secao).toUtf8();
        ASSERT_EQ(dec.count(antes), 1) << dec.toStdString();
        Gravar(Dec(CpfNumeracao), dec.replace(antes, depois));
    }

    std::shared_ptr<IdDeclaracao> id;
};

TEST_F(NumeracaoOrdemTest, ANewItemTakesANumberAboveEveryNumberTheStoredListHolds)
{
    for (const ListaNumerada& lista : ListasNumeradas()) {
        SCOPED_TRACE(lista.nome);
        for (int vez = 0; vez < 3; ++vez)
            lista.incluir(Fachada(), *id, lista.numeracao(Fachada(), *id).ObterProximoNroOrdem());
        ASSERT_EQ(lista.numeros(Fachada(), *id), (std::vector<int>{1, 2, 3}));
        Encerrar();
        RebaixarUltimoNroOrdem(lista.secao, 3);
        const QByteArray rebaixado = Ler(Dec(CpfNumeracao));

        // A look, and a save of the list as read: the stored last number stays as the file has it.
        Abrir();
        EXPECT_EQ(lista.numeracao(Fachada(), *id).GetUltimoNroOrdem(), 0);
        lista.salvar(Fachada(), *id);
        Reiniciar();
        EXPECT_EQ(Ler(Dec(CpfNumeracao)), rebaixado);

        const int numero = lista.numeracao(Fachada(), *id).ObterProximoNroOrdem();
        EXPECT_EQ(numero, 4);
        lista.incluir(Fachada(), *id, numero);
        Reiniciar();
        EXPECT_EQ(lista.numeros(Fachada(), *id), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(lista.numeracao(Fachada(), *id).GetUltimoNroOrdem(), 4);
    }
}

} // namespace
