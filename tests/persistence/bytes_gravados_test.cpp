// A declaration written by the program with every section filled in (the end-to-end scenario's
// output, in entrada/) is read back through the facade and written again section by section;
// the three documents must come out byte for byte as the program wrote them when this test was
// made (esperada/). The stored bytes are the contract: faster reading and writing must not move
// a single one. A deliberate change of the stored form regenerates esperada/ with
// VESK_GRAVAR_ESPERADO=<folder>, which writes the documents there instead of comparing.

#include "model/bem.h"
#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/rend_discriminado.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

// Puts the stored documents of one declaration through a full read and save, then checks what lies
// on disk. The fixture writes a configuration file and copies the input documents to the paths
// that Dec, Gc and Vc give for this CPF. The test body works on those copies through a single
// facade, and afterwards reads the same paths again to compare them with the expected bytes. The
// set-up has to be complete before the facade is first obtained.
const QString CpfBytesGravados = QStringLiteral("11144477735");

// Where two byte strings first differ, with some bytes of context from each.
std::string PrimeiraDiferenca(const QByteArray& gravado, const QByteArray& original)
{
    // Stops at the first mismatch, or at the shorter length when one string is the start of the
    // other; for equal strings that is their common length.
    qsizetype i = 0;
    while (i < gravado.size() && i < original.size() && gravado[i] == original[i])
        ++i;
    // Both excerpts start up to 80 bytes before the difference and run for 160, so it falls
    // mid-excerpt: a difference at byte 200 shows bytes 120 to 279, while one at byte 30 is
    // clamped to start at 0.
    const qsizetype inicio = std::max<qsizetype>(0, i - 80);
    return "first difference at byte " + std::to_string(i) +
           "\n written: " + gravado.mid(inicio, 160).toStdString() +
           "\n original: " + original.mid(inicio, 160).toStdString();
}

class BytesGravadosTest : public PastaDadosTest
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use its folder.
        PastaDadosTest::SetUp();
        QFile ini(pasta.path() + "/VESK2006.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
        // Closing flushes the buffered text, so the INI is complete on disk before TIni is pointed
        // at its folder.
        ini.close();
        TIni::DefinirPastaInicial(pasta.path());
        for (const QString& caminho : {Dec(CpfBytesGravados), Gc(CpfBytesGravados), Vc(CpfBytesGravados)})
            Gravar(caminho, Entrada(caminho));
    }
    void TearDown() override
    {
        // The facade is released before the base fixture's teardown, the reverse of the order in
        // which they came into use.
        FabricaVesk::LiberarFachada();
        PastaDadosTest::TearDown();
    }
    static QByteArray Entrada(const QString& caminho) { return Dado("entrada/", caminho); }
    static QByteArray Esperada(const QString& caminho) { return Dado("esperada/", caminho); }
    static QByteArray Dado(const char* parte, const QString& caminho)
    {
        // Only the file name of the path is kept, so one path names both the working document and
        // its counterpart in either data folder.
        return Ler(QStringLiteral(VESK_TEST_DATA_DIR "/persistence/declaracao_gravada/") + parte +
                   QFileInfo(caminho).fileName());
    }
};

TEST_F(BytesGravadosTest, EverySectionReadAndWrittenAgainGivesTheSameBytes)
{
    {
        auto fachada = FabricaVesk::ObterFachada();
        IFachadaVesk& f = *fachada;
        auto id = f.RecuperarIdDeclaracao(CpfBytesGravados);
        ASSERT_NE(id, nullptr);
        // A null id or declaration ends the test here, before the calls below dereference the id.
        ASSERT_NE(f.RecuperarDeclaracao(id), nullptr);
        // From here each section is read and then saved with no change in between, so a difference
        // in the bytes comes from the round trip itself.
        f.RecuperarContribuinte(*id);
        f.SalvarContribuinte(*id);
        f.RecuperarDependentes(*id, OrdemInsercao);
        f.SalvarDependentes(*id);
        f.RecuperarAlimentandos(*id);
        f.SalvarAlimentandos(*id);
        for (bool dependente : {false, true}) {
            f.RecuperarRendPJ(*id, dependente);
            f.SalvarRendPJ(*id, dependente);
            f.RecuperarRendimentosPF(*id, dependente);
            f.SalvarRendimentosPF(*id, dependente);
        }
        f.RecuperarRendImpostoPago(*id);
        f.SalvarRendImpostoPago(*id);
        f.RecuperarRendIsentosNaoTributaveis(*id);
        f.SalvarRendIsentosNaoTributaveis(*id);
        f.RecuperarRendTribExclusiva(*id);
        f.SalvarRendTribExclusiva(*id);
        for (const TipoRendEspecificacao& tipo : ObterTiposRendEspecificacao()) {
            f.RecuperarRendEspecificacoes(*id, tipo.tipo);
            f.SalvarRendEspecificacoes(*id, tipo.tipo);
        }
        f.RecuperarBens(*id, OrdemInsercao);
        f.SalvarBens(*id);
        f.RecuperarDividas(*id, OrdemInsercao);
        f.SalvarDividas(*id);
        f.RecuperarPagamentos(*id, OrdemInsercao);
        f.SalvarPagamentos(*id);
        f.RecuperarInventariante(*id);
        f.SalvarInventariante(*id);
        f.RecuperarRendaVariavel(*id);
        f.SalvarRendaVariavel(*id);
        f.RecuperarConjuge(*id);
        f.SalvarConjuge(*id);
        for (bool exterior : {false, true}) {
            f.RecuperarIdentificacaoAR(*id, exterior, OrdemInsercao);
            f.SalvarIdentificacaoAR(*id, exterior);
            f.RecuperarBensAR(*id, exterior, OrdemInsercao);
            f.SalvarBensAR(*id, exterior);
            f.RecuperarDividasAR(*id, exterior);
            f.SalvarDividasAR(*id, exterior);
            f.RecuperarRebanhoAR(*id, exterior);
            f.SalvarRebanhoAR(*id, exterior);
            f.RecuperarResultadoAR(*id, exterior);
            f.SalvarResultadoAR(*id, exterior);
        }
        f.RecuperarReceitasDespesasAR(*id);
        f.SalvarReceitasDespesasAR(*id);
        f.RecuperarReceitasDespesasExteriorAR(*id);
        f.SalvarReceitasDespesasExteriorAR(*id);
        f.RecuperarBensImoveis(*id);
        f.SalvarBensImoveis(*id);
        f.RecuperarBensMoveis(*id);
        f.SalvarBensMoveis(*id);
        f.RecuperarBensParticipacao(*id);
        f.SalvarBensParticipacao(*id);
        f.RecuperarTransportesGanhosCapital(*id);
        f.SalvarTransportesGanhosCapital(*id);
        f.RecuperarVariacaoCambialReais(*id);
        f.SalvarVariacaoCambial(*id);
        f.SalvarDeclaracao(*id);
        f.LimparCache();
    }
    // Unset and empty both mean compare. When a folder is given, each document is written there
    // and the loop moves on, so no comparison is made in that run.
    const QString regenerar = qEnvironmentVariable("VESK_GRAVAR_ESPERADO");
    for (const QString& caminho : {Dec(CpfBytesGravados), Gc(CpfBytesGravados), Vc(CpfBytesGravados)}) {
        SCOPED_TRACE(caminho.toStdString());
        if (!regenerar.isEmpty()) {
            Gravar(QDir(regenerar).filePath(QFileInfo(caminho).fileName()), Ler(caminho));
            continue;
        }
        const QByteArray original = Esperada(caminho);
        // Without this check, two reads that both gave this marker would compare equal and pass.
        ASSERT_NE(original, "<ausente>");
        const QByteArray gravado = Ler(caminho);
        // Comparing inside EXPECT_TRUE keeps whole documents out of the failure output, leaving
        // only the short excerpts, and a mismatch still lets the remaining documents be checked.
        EXPECT_TRUE(gravado == original) << PrimeiraDiferenca(gravado, original);
    }
}

} // namespace
