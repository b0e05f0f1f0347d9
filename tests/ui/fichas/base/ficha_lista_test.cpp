// The list-ficha protocol on its own: a bare ficha over the real assets list, one text field
// for the description, driven through its navigator as a user would.

#include "ui/fichas/base/ficha_lista.h"

#include <QLineEdit>

#include "model/bem.h"
#include "tests/ui/apoio/ficha_lista_teste.h"

namespace
{

// The smallest usable list ficha: the overrides below give the base its assets through the facade,
// and atual_ is the record on show in campo.
class TFichaTeste : public TFichaLista<Bem>
{
  public:
    TFichaTeste() : TFichaLista(QStringLiteral("Teste"), pendente)
    {
        CriarNavegador(this, {});
        campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("campo"));
        campo->move(0, 40);
        outro = new QLineEdit(this);
        outro->move(0, 70);
        // Runs when campo is left. An unchanged text is not written, so passing through the field
        // neither marks the ficha modified nor gives content to a new record.
        AoSair(campo, [this] {
            if (atual_ && atual_->GetDiscriminacao() != campo->text()) {
                atual_->SetDiscriminacao(campo->text());
                FachadaExigida().AtualizarBem(Id(), atual_);
                SetModificado(true);
            }
        });
        // Tab on outro, the last field, is taken as a move to the next record, where campo gets
        // the focus.
        DefinirTab({outro}, campo);
    }

    // The id is kept first, since RecuperarItens asks the facade with Id(). An empty list starts a
    // new record, so that there is one to show.
    void Carregar(IdDeclaracao& id) override
    {
        GuardarId(id);
        Recuperar();
        if (Quantidade() == 0)
            Clicar(nbInsert);
        ExibirAtual();
    }

    void ExibirAtual() override
    {
        const TPreenchimento preenchendo(*this);
        ++exibicoes;
        campo->setText(atual_ ? atual_->GetDiscriminacao() : QString());
    }

    using TFichaLista::HaNovoDescartavel;
    using TFichaLista::IrParaItem;
    using TFichaLista::SelecionarPosicao;

    // Static, so that it exists before the base constructor receives it; it therefore keeps its
    // value from one test to the next, and SetUp clears it.
    static inline bool pendente = false;
    QLineEdit* campo;
    QLineEdit* outro;
    int exibicoes = 0;

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override
    {
        return FachadaExigida().RecuperarBens(Id(), OrdemAtual);
    }
    std::unique_ptr<Bem> CriarItem() override { return std::make_unique<Bem>(); }
    // Ownership goes to the facade; the base continues with the plain pointer that the facade
    // returns.
    Bem* IncluirItem(std::unique_ptr<Bem> item) override
    {
        return FachadaExigida().IncluirBem(Id(), std::move(item));
    }
    void ExcluirItem(Bem* item) override { FachadaExigida().ExcluirBem(Id(), item); }
    void AtualizarItem(Bem* item) override { FachadaExigida().AtualizarBem(Id(), item); }
    void SalvarItens() override { FachadaExigida().SalvarBens(Id()); }
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir este bem?"); }
};

class FichaListaTest : public FichaListaTeste<TFichaTeste>
{
  protected:
    void SetUp() override
    {
        TFichaTeste::pendente = false;
        FichaListaTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(AbrirDeclaracao());
    }

    // Assets stored beforehand, as if typed in an earlier session.
    void Guardar(std::initializer_list<const char*> descricoes)
    {
        for (const char* descricao : descricoes) {
            auto bem = std::make_unique<Bem>();
            bem->SetDiscriminacao(QString::fromUtf8(descricao));
            Fachada()->IncluirBem(*id, std::move(bem));
        }
        Fachada()->SalvarBens(*id);
    }

    // What the data folder holds, read by another run of the program.
    QStringList Gravados()
    {
        Reiniciar();
        QStringList descricoes;
        auto bens = Fachada()->RecuperarBens(*id, OrdemInsercao);
        for (int i = 0; i < bens->Quantidade(); ++i)
            descricoes << bens->Obter(i)->GetDiscriminacao();
        return descricoes;
    }

    // Replaces the text but does not leave the field, so the value reaches the record only when
    // something later ends the edit.
    void Digitar(const QString& texto)
    {
        Focar(ficha->campo);
        ficha->campo->selectAll();
        QTest::keyClicks(ficha->campo, texto);
    }

    QString Mostrado() const { return ficha->campo->text(); }
};

// In this list the new record counts from the start, so an empty declaration opens on 1 of 1.
// Leaving drops it, and the folder stays empty.
TEST_F(FichaListaTest, AnUntouchedNewRecordNeverReachesTheFile)
{
    Abrir();
    EXPECT_EQ(ficha->Quantidade(), 1);
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(ficha->Posicao(), 1);
    EXPECT_TRUE(Gravados().isEmpty());
    EXPECT_FALSE(ficha->NovoPendente());
}

TEST_F(FichaListaTest, WhatIsTypedIntoANewRecordIsKeptByTheNextMove)
{
    Abrir();
    Digitar(QStringLiteral("Casa"));
    // The field is never left: the navigator finishes its edit.
    Clique(nbInsert);
    EXPECT_EQ(ficha->Quantidade(), 2);
    EXPECT_EQ(Mostrado(), QString());
    Digitar(QStringLiteral("Carro"));
    Clique(nbFirst);
    EXPECT_EQ(Mostrado(), QStringLiteral("Casa"));
    // The move to First has already saved Carro, so nothing is left modified.
    EXPECT_FALSE(ficha->GetModificado());
    EXPECT_EQ(Gravados(), (QStringList{QStringLiteral("Casa"), QStringLiteral("Carro")}));
}

// Two stored records and a new one make 3; Prior or First from the untouched new one brings the
// count back to 2.
TEST_F(FichaListaTest, MovingBackFromAnUntouchedNewRecordDropsIt)
{
    Guardar({"Casa", "Carro"});
    Abrir();
    Clique(nbInsert);
    EXPECT_EQ(ficha->Quantidade(), 3);
    // A second Insert shows the same new record.
    Clique(nbInsert);
    EXPECT_EQ(ficha->Quantidade(), 3);
    Clique(nbPrior);
    EXPECT_EQ(ficha->Quantidade(), 2);
    EXPECT_EQ(Mostrado(), QStringLiteral("Carro"));
    EXPECT_FALSE(ficha->NovoPendente());

    Clique(nbInsert);
    Clique(nbFirst);
    EXPECT_EQ(ficha->Quantidade(), 2);
    EXPECT_EQ(Mostrado(), QStringLiteral("Casa"));
    // Next and Last keep it: only leaving it untouched for good drops it.
    Clique(nbInsert);
    Clique(nbFirst);
    Clique(nbLast);
    EXPECT_EQ(ficha->Quantidade(), 2);
    Clique(nbInsert);
    // SelecionarPosicao counts from 0 and moves to Casa without dropping the new record, so the
    // count is still 3 after Next.
    ficha->SelecionarPosicao(0);
    Clique(nbNext);
    EXPECT_EQ(ficha->Quantidade(), 3);
    EXPECT_EQ(Gravados(), (QStringList{QStringLiteral("Casa"), QStringLiteral("Carro")}));
}

// The pending record is the one dropped, never the record the user moved to meanwhile.
TEST_F(FichaListaTest, LeavingAfterASearchDropsOnlyThePendingRecord)
{
    Guardar({"Casa", "Carro", "Barco"});
    Abrir();
    Clique(nbInsert);
    // Position 1 is Carro, while the new record waits at the end; HaNovoDescartavel answers for
    // that one and not for the record on show.
    ficha->SelecionarPosicao(1);
    EXPECT_EQ(Mostrado(), QStringLiteral("Carro"));
    EXPECT_TRUE(ficha->HaNovoDescartavel());
    EXPECT_EQ(Gravados(),
              (QStringList{QStringLiteral("Casa"), QStringLiteral("Carro"), QStringLiteral("Barco")}));
}

// From Carro, Prior goes to Casa and removes the pending record that lay after both, so the count
// goes from 3 to 2.
TEST_F(FichaListaTest, PriorFromAnotherRecordSkipsThePendingOne)
{
    Guardar({"Casa", "Carro"});
    Abrir();
    Clique(nbInsert);
    ficha->SelecionarPosicao(1);
    Clique(nbPrior);
    EXPECT_EQ(Mostrado(), QStringLiteral("Casa"));
    EXPECT_EQ(ficha->Quantidade(), 2);
    EXPECT_FALSE(ficha->NovoPendente());
}

TEST_F(FichaListaTest, DeleteAsksAndTheLastOneLeavesANewRecord)
{
    Guardar({"Casa", "Carro"});
    Abrir();
    mensagens->Responder(TResultadoModal::Nao);
    Clique(nbDelete);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Deseja excluir este bem?"));
    EXPECT_EQ(ficha->Quantidade(), 2);

    mensagens->Responder(TResultadoModal::Sim);
    Clique(nbDelete);
    EXPECT_EQ(Mostrado(), QStringLiteral("Carro"));
    // Deleting one of several records only marks the ficha modified; the save comes later, unlike
    // when the list is emptied below.
    EXPECT_TRUE(ficha->GetModificado());
    mensagens->Responder(TResultadoModal::Sim);
    Clique(nbDelete);
    // The emptied list is written before a new record is started.
    EXPECT_EQ(ficha->Quantidade(), 1);
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(Mostrado(), QString());
    EXPECT_TRUE(Gravados().isEmpty());
}

// Deleting Casa leaves Carro and the pending record; the latter is dropped on leaving, so the
// folder holds Carro alone.
TEST_F(FichaListaTest, DeletingAnotherRecordKeepsTheNewOnePending)
{
    Guardar({"Casa", "Carro"});
    Abrir();
    Clique(nbInsert);
    ficha->SelecionarPosicao(0);
    mensagens->Responder(TResultadoModal::Sim);
    Clique(nbDelete);
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(Gravados(), QStringList{QStringLiteral("Carro")});
}

// Tab on outro goes from Casa to Carro, and from Carro, the last, to a new record that makes the
// count 3.
TEST_F(FichaListaTest, TabOnTheLastFieldMovesOnOrStartsANewRecord)
{
    Guardar({"Casa", "Carro"});
    Abrir();
    Focar(ficha->outro);
    ficha->TratarTab();
    EXPECT_EQ(Mostrado(), QStringLiteral("Carro"));
    EXPECT_EQ(QApplication::focusWidget(), ficha->campo);
    // Anywhere else Tab is only a move between fields.
    ficha->TratarTab();
    EXPECT_EQ(Mostrado(), QStringLiteral("Carro"));
    Focar(ficha->outro);
    ficha->TratarTab();
    EXPECT_EQ(ficha->Quantidade(), 3);
    EXPECT_TRUE(ficha->NovoPendente());
}

// Items count from 1, so 2 is Carro. Both 9, past the end, and 0 land on the last record, Barco.
TEST_F(FichaListaTest, APendencyLandsOnItsRecordOrTheLastOne)
{
    Guardar({"Casa", "Carro", "Barco"});
    Abrir();
    // The range takes its type from the first element, the only one that names std::pair; the
    // others convert to it.
    for (auto [item, esperado] :
         {std::pair{2, "Carro"}, {3, "Barco"}, {9, "Barco"}, {0, "Barco"}, {1, "Casa"}}) {
        // IrParaItem chooses the record; ExibirAtual then fills the field that Mostrado reads.
        ficha->IrParaItem(item);
        ficha->ExibirAtual();
        EXPECT_EQ(Mostrado(), QString::fromUtf8(esperado)) << item;
    }
    ficha->SelecionarPosicao(7); // outside the list: ignored
    EXPECT_EQ(Mostrado(), QStringLiteral("Casa"));
}

} // namespace
