// A record another program (or an earlier version) stored blank, which this program's writer would
// leave out, is the file's: no write drops it unseen. It stays as the file holds it while the list
// is looked at, saved with nothing changed, and written again for a change of another of its
// records; the user's deletion takes it out. Stored after a record of the program's own, it stays
// where it stands whichever other record of its list is saved. So for every list that leaves blank
// records out.

#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/brancos_guardados.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace
{

const QString CpfBranco = QStringLiteral("11144477735");

using brancos_guardados::ListaComBranco;

// A list of the table, by the test's parameter, in a declaration stored with the program's own
// records (`proprios`) and then the blank record put into its list as another program leaves it:
// first, or right after the first record (`apos`).
class ListaComBrancoTest : public FachadaArmazemTest, public testing::WithParamInterface<std::size_t>
{
  protected:
    void GuardarComBranco(int proprios, bool apos)
    {
        auto id = NovoId(CpfBranco);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        for (int i = 0; i < proprios; ++i)
            Lista().preencher(Fachada(), *id);
        Encerrar();
        auto documento = Documento(Dec(CpfBranco));
        ASSERT_NO_FATAL_FAILURE(brancos_guardados::PorBranco(*documento, Lista(), apos));
        ASSERT_NO_FATAL_FAILURE(Gravar(Dec(CpfBranco), SerializarDocumentoXML(*documento)));
        ASSERT_EQ(Contar(), proprios + 1) << "the blank record is read beside the program's own";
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

// The blank record stored first, before the program's own.
class RegistroEmBrancoGuardadoTest : public ListaComBrancoTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(GuardarComBranco(1, false));
    }
};

// Another record of the list changed, and the list written again for it: the blank one stays first,
// as the other program wrote it, and a new run reads both; a save of nothing then writes no byte.
TEST_P(RegistroEmBrancoGuardadoTest, TheBlankRecordStaysAsTheFileHoldsItWhenAnotherOfItsListChanges)
{
    const auto id = Abrir();
    ASSERT_NE(id, nullptr);
    // The program's own record, after the blank one.
    EXPECT_EQ(MensagemDe([&] { Lista().mudar(Fachada(), *id, 1); }), QString());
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
    // The blank record, first.
    EXPECT_EQ(MensagemDe([&] { Lista().excluir(Fachada(), *id, 0); }), QString());
    EXPECT_FALSE(FicouOBranco());
    EXPECT_EQ(Contar(), 1);
}

// The blank record stored between two records of the program's own ("RBR").
class RegistroEmBrancoAposOutroTest : public ListaComBrancoTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(GuardarComBranco(2, true));
        ASSERT_EQ(brancos_guardados::Disposicao(*Documento(Dec(CpfBranco)), Lista()), "RBR");
    }
};

// Another record of the list saved (changed, included, deleted): the blank record keeps its place
// among the others, as the other program wrote it, and a new run reads it there, so that a save of
// nothing then writes no byte.
TEST_P(RegistroEmBrancoAposOutroTest, TheBlankRecordStaysWhereItStandsWhenAnotherOfItsListIsSaved)
{
    using Acao = std::function<void(const ListaComBranco&, IFachadaVesk&, const IdDeclaracao&)>;
    const struct {
        const char* caso;
        Acao acao;
        const char* disposicao; // the list as the file then holds it, as Disposicao gives it
    } acoes[] = {
        {"the record before it changed",
         [](const ListaComBranco& l, IFachadaVesk& f, const IdDeclaracao& id) { l.mudar(f, id, 0); }, "RBR"},
        {"the record after it changed",
         [](const ListaComBranco& l, IFachadaVesk& f, const IdDeclaracao& id) { l.mudar(f, id, 2); }, "RBR"},
        {"another record included",
         [](const ListaComBranco& l, IFachadaVesk& f, const IdDeclaracao& id) { l.preencher(f, id); },
         "RBRR"},
        {"the record before it deleted",
         [](const ListaComBranco& l, IFachadaVesk& f, const IdDeclaracao& id) { l.excluir(f, id, 0); }, "BR"},
    };
    Encerrar();
    const std::map<QString, QByteArray> guardada = ArquivosDaPasta(Dados());
    for (const auto& acao : acoes) {
        SCOPED_TRACE(acao.caso);
        Encerrar();
        ReporPasta(Dados(), guardada);
        const QByteArray antes = Ler(Dec(CpfBranco));
        const auto id = Abrir();
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(MensagemDe([&] { acao.acao(Lista(), Fachada(), *id); }), QString());
        Encerrar();
        const QByteArray gravado = Ler(Dec(CpfBranco));
        EXPECT_NE(gravado, antes) << "the list was written";
        EXPECT_EQ(brancos_guardados::Disposicao(*Documento(Dec(CpfBranco)), Lista()), acao.disposicao);

        const auto aberta = Abrir();
        ASSERT_NE(aberta, nullptr);
        EXPECT_EQ(Lista().contar(Fachada(), *aberta), static_cast<int>(std::string(acao.disposicao).size()));
        EXPECT_EQ(MensagemDe([&] { Lista().salvar(Fachada(), *aberta); }), QString());
        Encerrar();
        EXPECT_EQ(Ler(Dec(CpfBranco)).toStdString(), gravado.toStdString());
    }
}

std::string NomeDaListaGuardada(const testing::TestParamInfo<std::size_t>& info)
{
    return brancos_guardados::NomeDeTeste(brancos_guardados::ListasComBranco().at(info.param));
}

INSTANTIATE_TEST_SUITE_P(CadaLista, RegistroEmBrancoGuardadoTest,
                         testing::Range<std::size_t>(0, brancos_guardados::ListasComBranco().size()),
                         NomeDaListaGuardada);
INSTANTIATE_TEST_SUITE_P(CadaLista, RegistroEmBrancoAposOutroTest,
                         testing::Range<std::size_t>(0, brancos_guardados::ListasComBranco().size()),
                         NomeDaListaGuardada);

} // namespace
