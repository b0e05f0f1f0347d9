// The folder flushes of one change of the store on each road of this layer that makes one (a
// restore, last year's import, a recording), each in its place among the steps: every folder of
// the journal holding a kept file flushed before the list is written, every folder whose names
// changed flushed before the list is removed (tests/support/ordem_sincronizacoes.h).

#include "delivery/copia_seguranca.h"
#include "delivery/gerador_txt.h"
#include "delivery/importador_txt.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/support/ordem_sincronizacoes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace preenchida;

namespace
{

class SincronizacaoPastasTest : public DeclaracaoEntregueTest
{
  protected:
    // The road's change of the store, the steps it made checked.
    void Conferir(const char* caminho, const std::function<void()>& alterar)
    {
        OrdemSincronizacoes ordem;
        {
            VigiaGravacao vigia;
            alterar();
            ordem = ConferirSincronizacoes(vigia.Passos(), Dados());
        }
        EXPECT_TRUE(ordem.falhas.isEmpty()) << caminho << ":\n" << ordem.falhas.join('\n').toStdString();
        EXPECT_EQ(ordem.listasGravadas, 1) << caminho;
        EXPECT_EQ(ordem.listasRemovidas, 1) << caminho;
    }
};

TEST_F(SincronizacaoPastasTest, ARestoreALastYearImportAndARecordingFlushEveryFolderInItsPlace)
{
    const QString copias = Subpasta(QStringLiteral("copias"));
    auto id = Criar(true);
    Conferir("gravação", [&] { GeradorTXT().GravarDeclaracao(id, saida); });
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
    const QString copia = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
    const QString anterior = ArquivoExercicioAnterior(copias);
    mensagens->Responder(TResultadoModal::Sim); // the stored declaration is replaced
    Conferir("restauração", [&] {
        ImportadorTXT importador;
        ASSERT_TRUE(RecuperarCopia::RestaurarArquivo(copia, importador));
    });
    mensagens->Responder(TResultadoModal::Sim);
    Conferir("exercício anterior", [&] {
        ImportadorTXT importador;
        ImportacaoExercicioAnterior::ImportarArquivo(anterior, importador);
    });
}

} // namespace
