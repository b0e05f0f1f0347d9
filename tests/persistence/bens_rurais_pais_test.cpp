// A rural asset abroad whose country alone was given is kept: stored through the facade or left in
// the file by another program, a new run reads it with its country. The Brazil side, never asked
// for a country, still leaves out an asset holding nothing else, as a wholly blank one anywhere.

#include "model/bens_ar.h"
#include "tests/persistence/armazem_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

const QString CpfBensRurais = QStringLiteral("11144477735");

using PaisEDescricao = std::pair<int, QString>;

class BensRuraisPaisTest : public FachadaArmazemTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        id = NovoId(CpfBensRurais);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
    }

    static std::unique_ptr<BemAR> Bem(bool exterior, int paisBem, const QString& discriminacao = {})
    {
        auto bem = std::make_unique<BemAR>();
        bem->SetPais(exterior ? PaisExterior : PaisBrasil);
        bem->SetPaisBem(paisBem);
        bem->SetDiscriminacao(discriminacao);
        return bem;
    }

    // The assets of a side as a new run reads them, in the order they were typed.
    std::vector<PaisEDescricao> LidosNaProximaExecucao(bool exterior)
    {
        Encerrar();
        auto lido = Fachada().RecuperarIdDeclaracao(CpfBensRurais);
        EXPECT_NE(lido, nullptr);
        std::vector<PaisEDescricao> bens;
        if (!lido)
            return bens;
        const auto lista = Fachada().RecuperarBensAR(*lido, exterior, OrdemInsercao);
        for (int i = 0; i < lista->Quantidade(); ++i)
            bens.emplace_back(lista->Obter(i)->GetPaisBem(), lista->Obter(i)->GetDiscriminacao());
        return bens;
    }

    std::shared_ptr<IdDeclaracao> id;
};

TEST_F(BensRuraisPaisTest, ACountryGivenAloneAbroadIsReadByTheNextRun)
{
    Fachada().RecuperarBensAR(*id, true, OrdemInsercao);
    Fachada().IncluirBemAR(*id, Bem(true, 0), true);
    Fachada().IncluirBemAR(*id, Bem(true, 105), true);
    Fachada().IncluirBemAR(*id, Bem(false, 105), false);
    Fachada().IncluirBemAR(*id, Bem(false, 0, QStringLiteral("TRATOR")), false);
    Fachada().SalvarBensAR(*id, true);
    Fachada().SalvarBensAR(*id, false);

    EXPECT_EQ(LidosNaProximaExecucao(true), (std::vector<PaisEDescricao>{{105, QString()}}));
    EXPECT_EQ(LidosNaProximaExecucao(false), (std::vector<PaisEDescricao>{{0, QStringLiteral("TRATOR")}}));
}

// As another program writes it: a "BemAR" with its country and no other attribute, on each side.
TEST_F(BensRuraisPaisTest, ACountryAloneInAFileEditedByHandIsReadAndWrittenBack)
{
    Encerrar();
    auto documento = Documento(Dec(CpfBensRurais));
    for (const char* secao : {"ATIVIDADERURAL_BRASIL", "ATIVIDADERURAL_EXTERIOR"}) {
        pugi::xml_node lista = documento->document_element().child(secao).child("BensAR");
        ASSERT_TRUE(lista) << secao;
        lista.append_child("BemAR").append_attribute("PaisBem") = "105";
    }
    ASSERT_NO_FATAL_FAILURE(Gravar(Dec(CpfBensRurais), SerializarDocumentoXML(*documento)));

    id = Fachada().RecuperarIdDeclaracao(CpfBensRurais);
    ASSERT_NE(id, nullptr);
    const auto exterior = Fachada().RecuperarBensAR(*id, true, OrdemInsercao);
    ASSERT_EQ(exterior->Quantidade(), 1);
    EXPECT_EQ(exterior->Obter(0)->GetPaisBem(), 105);
    // Another asset on each side: both lists are written afresh.
    Fachada().IncluirBemAR(*id, Bem(true, 249, QStringLiteral("GALPÃO")), true);
    Fachada().IncluirBemAR(*id, Bem(false, 0, QStringLiteral("TRATOR")), false);
    Fachada().SalvarBensAR(*id, true);
    Fachada().SalvarBensAR(*id, false);

    EXPECT_EQ(LidosNaProximaExecucao(true),
              (std::vector<PaisEDescricao>{{105, QString()}, {249, QStringLiteral("GALPÃO")}}));
    EXPECT_EQ(LidosNaProximaExecucao(false), (std::vector<PaisEDescricao>{{0, QStringLiteral("TRATOR")}}));
}

} // namespace
