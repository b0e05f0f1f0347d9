/*
 * Exercises a register of numbered, named amounts kept in one list per kind, and the fixed table
 * that gives the kinds their order and cache codes. The fixture puts the register on top of an
 * in-memory repository, and the test holds on to both, so it can act through the register and then
 * inspect the list behind it. New items go in through one helper that takes the next number, hands
 * the item over and saves. Numbering, lookup and deletion are checked within a kind, and then
 * between two kinds.
 */
#include "model/rend_discriminado.h"

#include <gtest/gtest.h>

#include <map>

#include "model/id_declaracao.h"
#include "tests/support/repositorio_memoria.h"

namespace
{

using ItensMemoria = RepositorioMemoria<IRepositorioLista<RendEspecificacao, IIteratorRendEspecificacoes>,
                                        ColecaoRendEspecificacoes>;

// Each kind kept apart, one in-memory list each.
class RepositorioRendEspecificacaoMemoria : public IRepositorioRendEspecificacao
{
  public:
    std::shared_ptr<IIteratorRendEspecificacoes> Recuperar(const IdDeclaracao& id,
                                                           const QString& tipo) override
    {
        return Tipo(tipo).Recuperar(id, OrdemAtual);
    }
    void Salvar(const IdDeclaracao& id, const QString& tipo) override { Tipo(tipo).Salvar(id); }
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                 const QString& tipo) override
    {
        Tipo(tipo).Incluir(id, std::move(item));
    }
    void Excluir(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo) override
    {
        Tipo(tipo).Excluir(id, item);
    }
    void Atualizar(const IdDeclaracao& id, RendEspecificacao*, const QString& tipo) override
    {
        Tipo(tipo).Atualizar(id);
    }

    // A kind's list is created the first time the kind is asked for, so reading a kind that was
    // never filled gives an empty list and not a null pointer. Both the overrides above and the
    // tests come through here.
    ItensMemoria& Tipo(const QString& tipo)
    {
        auto& itens = tipos_[tipo];
        if (!itens)
            itens = std::make_unique<ItensMemoria>();
        return *itens;
    }

  private:
    std::map<QString, std::unique_ptr<ItensMemoria>> tipos_;
};

class RendEspecificacaoTest : public ::testing::Test
{
  protected:
    // What the auxiliary table does for a new item: number it, include it, save.
    RendEspecificacao* NovoItem(const QString& tipo, const QString& nome, double valor)
    {
        auto item = std::make_unique<RendEspecificacao>();
        // The number is taken from the list before the item joins it, and it belongs to this kind
        // only.
        item->SetChave(cadastro.Recuperar(id, tipo)->ObterProximoNroOrdem());
        item->SetNome(nome);
        item->SetValor(valor);
        // The plain pointer has to be taken before the move below, which leaves item empty. Tests
        // use it to read and edit the item that the list now owns.
        RendEspecificacao* proprio = item.get();
        cadastro.Incluir(id, std::move(item), tipo);
        cadastro.Salvar(id, tipo);
        return proprio;
    }

    std::shared_ptr<RepositorioRendEspecificacaoMemoria> repositorio =
        std::make_shared<RepositorioRendEspecificacaoMemoria>();
    // Built from repositorio, so it must stay declared after it: members are initialised in
    // declaration order.
    CadastroRendEspecificacoes cadastro{repositorio};
    IdDeclaracao id{QStringLiteral("decl")};
    const QString tipo = TiposRendEspecificacao::RendIsenLucros;
};

TEST_F(RendEspecificacaoTest, EmptyKindHasNoItemsAndHandsOutOne)
{
    const auto itens = cadastro.Recuperar(id, tipo);
    EXPECT_EQ(itens->Quantidade(), 0);
    EXPECT_EQ(cadastro.ObterPorChave(id, tipo, 1), nullptr);
    EXPECT_EQ(itens->ObterProximoNroOrdem(), 1);
}

TEST_F(RendEspecificacaoTest, NumbersAreNotReusedAfterADeletion)
{
    NovoItem(tipo, QStringLiteral("Empresa A"), 10.00);
    NovoItem(tipo, QStringLiteral("Empresa B"), 20.00);
    RendEspecificacao* terceiro = NovoItem(tipo, QStringLiteral("Empresa C"), 30.00);
    EXPECT_EQ(terceiro->GetChave(), 3);
    // Removing the highest number is the telling case. Two items are left, numbered 1 and 2, so a
    // rule of "largest plus one" would give 3 again, while the expected next number is 4.
    cadastro.Excluir(id, cadastro.ObterPorChave(id, tipo, 3), tipo);
    cadastro.Salvar(id, tipo);
    EXPECT_EQ(cadastro.Recuperar(id, tipo)->Quantidade(), 2);
    EXPECT_EQ(NovoItem(tipo, QStringLiteral("Empresa D"), 40.00)->GetChave(), 4);
}

TEST_F(RendEspecificacaoTest, KindsAreKeptApart)
{
    NovoItem(tipo, QStringLiteral("Lucros"), 10.00);
    EXPECT_EQ(cadastro.Recuperar(id, TiposRendEspecificacao::RendAplicFin)->Quantidade(), 0);
    EXPECT_EQ(cadastro.ObterPorChave(id, TiposRendEspecificacao::RendAplicFin, 1), nullptr);
    EXPECT_EQ(NovoItem(TiposRendEspecificacao::RendAplicFin, QStringLiteral("CDB"), 5.00)->GetChave(), 1);
}

TEST_F(RendEspecificacaoTest, KeyLookupReturnsTheFirstMatchAndEditsAreMarked)
{
    RendEspecificacao* primeiro = NovoItem(tipo, QStringLiteral("Primeiro"), 1.00);
    // This item skips the helper in order to force a duplicate key: the helper would have given it
    // number 2. The lookup must still return the item that was included first.
    auto repetido = std::make_unique<RendEspecificacao>();
    repetido->SetChave(1);
    cadastro.Incluir(id, std::move(repetido), tipo);
    EXPECT_EQ(cadastro.ObterPorChave(id, tipo, 1), primeiro);

    primeiro->SetValor(2.50);
    cadastro.Atualizar(id, primeiro, tipo);
    EXPECT_EQ(repositorio->Tipo(tipo).Atualizacoes(), 1);
}

TEST(RendEspecificacaoTiposTest, NineteenKindsInStoredOrderWithTheirCacheCodes)
{
    const auto& tipos = ObterTiposRendEspecificacao();
    ASSERT_EQ(tipos.size(), 19u);
    EXPECT_EQ(tipos.front().tipo, QStringLiteral("RendAplicFin"));
    EXPECT_EQ(tipos[7].tipo, QStringLiteral("RendTribExcl13Titular"));
    EXPECT_EQ(tipos[7].codigoCache, 33);
    EXPECT_EQ(tipos.back().tipo, QStringLiteral("RendIsentoPFImpPagoDependente"));
    // Codes are found by the kind's text, and a text outside the table gives -1.
    EXPECT_EQ(CodigoCacheRendEspecificacao(QStringLiteral("RendIsenPoupan")), 28);
    EXPECT_EQ(CodigoCacheRendEspecificacao(QStringLiteral("RendExcDep")), 43);
    EXPECT_EQ(CodigoCacheRendEspecificacao(QStringLiteral("Outro")), -1);
}

} // namespace
