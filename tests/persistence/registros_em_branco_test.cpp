// A record another program (or an earlier version) stored blank, which this program's writer would
// leave out, is the file's: no write drops it unseen. It stays as the file holds it while the list
// is looked at, saved with nothing changed, and written again for a change of another of its
// records; the user's deletion takes it out. So for every list that leaves blank records out.

#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/brancos_guardados.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const QString CpfBranco = QStringLiteral("11144477735");

using brancos_guardados::ListaComBranco;

class RegistroEmBrancoGuardadoTest : public FachadaArmazemTest,
                                     public testing::WithParamInterface<std::size_t>
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        auto id = NovoId(CpfBranco);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        Lista().preencher(Fachada(), *id);
        Encerrar();
        auto documento = Documento(Dec(CpfBranco));
        ASSERT_NO_FATAL_FAILURE(brancos_guardados::PorBranco(*documento, Lista()));
        ASSERT_NO_FATAL_FAILURE(Gravar(Dec(CpfBranco), SerializarDocumentoXML(*documento)));
        ASSERT_EQ(Contar(), 2) << "the blank record is read beside the program's own";
    }

    static const ListaComBranco& Lista()
    {
        static const auto listas = brancos_guardados::ListasComBranco();
        return listas.at(GetParam());
    }

    // The declaration as a new run opens it.
    std::shared_ptr<IdDeclaracao> Abrir()
    {
        Encerrar();
        auto id = Fachada().RecuperarIdDeclaracao(CpfBranco);
        EXPECT_NE(id, nullptr);
        return id;
    }
    // The records a new run reads in the list.
    int Contar()
    {
        const auto id = Abrir();
        return id ? Lista().contar(Fachada(), *id) : -1;
    }
    bool FicouOBranco()
    {
        Encerrar();
        return brancos_guardados::TemBranco(*Documento(Dec(CpfBranco)), Lista());
    }
};

// Another record of the list changed, and the list written again for it: the blank one stays first,
// as the other program wrote it, and a new run reads both; a save of nothing then writes no byte.
TEST_P(RegistroEmBrancoGuardadoTest, TheBlankRecordStaysAsTheFileHoldsItWhenAnotherOfItsListChanges)
{
    const auto id = Abrir();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(MensagemDe([&] { Lista().mudar(Fachada(), *id); }), QString());
    const QByteArray mudado = Ler(Dec(CpfBranco));
    EXPECT_TRUE(FicouOBranco());
    EXPECT_EQ(Contar(), 2);

    const auto aberta = Abrir();
    ASSERT_NE(aberta, nullptr);
    EXPECT_EQ(MensagemDe([&] { Lista().salvar(Fachada(), *aberta); }), QString());
    Encerrar();
    EXPECT_EQ(Ler(Dec(CpfBranco)), mudado);
}

// The blank record deleted by the user leaves the file; the program's own record stays.
TEST_P(RegistroEmBrancoGuardadoTest, TheBlankRecordDeletedByTheUserLeavesTheFile)
{
    const auto id = Abrir();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(MensagemDe([&] { Lista().excluir(Fachada(), *id); }), QString());
    EXPECT_FALSE(FicouOBranco());
    EXPECT_EQ(Contar(), 1);
}

std::string NomeDaListaGuardada(const testing::TestParamInfo<std::size_t>& info)
{
    return brancos_guardados::NomeDeTeste(brancos_guardados::ListasComBranco().at(info.param));
}

INSTANTIATE_TEST_SUITE_P(CadaLista, RegistroEmBrancoGuardadoTest,
                         testing::Range<std::size_t>(0, brancos_guardados::ListasComBranco().size()),
                         NomeDaListaGuardada);

} // namespace
