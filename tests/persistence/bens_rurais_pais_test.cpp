// A rural asset abroad whose country alone was given is kept: stored through the facade or left in
// the file by another program, a new run reads it with its country. The Brazil side, never asked
// for a country, still leaves out an asset typed with nothing else, as a wholly blank one anywhere;
// one the file holds so (another program's) stays as the file holds it.

#include "model/bens_ar.h"
#include "tests/persistence/armazem_fixture.h"

#include <gtest/gtest.h>

#include <string>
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
// In Brazil that asset is blank for the writer, but it is the file's: no write drops it, neither
// while another asset of its list is included nor when the list is written again for a change.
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
    // Another asset on each side, then the one in Brazil changed: its list is written again.
    Fachada().IncluirBemAR(*id, Bem(true, 249, QStringLiteral("GALPÃO")), true);
    Fachada().IncluirBemAR(*id, Bem(false, 0, QStringLiteral("TRATOR")), false);
    Fachada().SalvarBensAR(*id, true);
    Fachada().SalvarBensAR(*id, false);
    BemAR& trator = *Fachada().RecuperarBensAR(*id, false, OrdemInsercao)->Obter(1);
    trator.SetDiscriminacao(QStringLiteral("TRATOR AZUL"));
    Fachada().AtualizarBemAR(*id, &trator, false);
    Fachada().SalvarBensAR(*id, false);
    Encerrar();
    const auto gravado = Documento(Dec(CpfBensRurais));
    const pugi::xml_node brasil =
        gravado->select_node("/Declaracao/ATIVIDADERURAL_BRASIL/BensAR/BemAR[1]").node();
    EXPECT_EQ(Atributos(brasil), std::vector<std::string>{"PaisBem"}) << "as the file held it";
    EXPECT_STREQ(brasil.attribute("PaisBem").value(), "105");

    EXPECT_EQ(LidosNaProximaExecucao(true),
              (std::vector<PaisEDescricao>{{105, QString()}, {249, QStringLiteral("GALPÃO")}}));
    EXPECT_EQ(LidosNaProximaExecucao(false),
              (std::vector<PaisEDescricao>{{105, QString()}, {0, QStringLiteral("TRATOR AZUL")}}));
}

} // namespace
