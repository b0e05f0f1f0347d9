// A declaration exported whole (its three documents in one file) and imported again writes its
// documents as every write of the store does: what the layout keeps together stands whole in the
// files, also where the exported file lacks part of a group (another program's export, or an earlier
// version's), and what that file holds stays where every reader finds it. So for the import alone and
// for the import held inside a change of the store, written with the change.

#include "tests/delivery/declaracao_preenchida.h"
#include "tests/persistence/grupos_parciais.h"

#include <QDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace preenchida;

namespace
{

const QString CpfImportado = QStringLiteral("98765432100");

class ImportacaoRepositoriosTest : public DeclaracaoPreenchidaTest
{
  protected:
    // The filled declaration exported by the store into `arquivo`, the run's facade let go first.
    void Exportar(const QString& arquivo)
    {
        const auto id = Criar(true);
        fachada.reset();
        FabricaVesk::LiberarFachada();
        RepositorioVeskXML repositorio;
        repositorio.ExportarDeclaracao(*id, arquivo);
    }
};

TEST_F(ImportacaoRepositoriosTest, TheDeclarationImportedHoldsEveryGroupWhole)
{
    const QString exportado = pasta.filePath(QStringLiteral("exportada.xml"));
    ASSERT_NO_FATAL_FAILURE(Exportar(exportado));
    const QByteArray inteiro = Ler(exportado);
    const struct {
        const char* caso;
        std::string retirar;
    } casos[] = {
        {"the export lacks the dependants' side of the income from companies",
         "/*/Declaracao/RendsPJ/Dependente"},
        {"the export lacks the rural debts in Brazil", "/*/Declaracao/ATIVIDADERURAL_BRASIL/DividasAR"},
    };
    std::vector<grupos_parciais::Esperado> grupos = {{"/Declaracao/RendsPJ", {"Titular", "Dependente"}}};
    for (const bool exterior : {false, true})
        for (grupos_parciais::Esperado& rural : grupos_parciais::SecaoRuralInteira(
                 exterior ? "ATIVIDADERURAL_EXTERIOR" : "ATIVIDADERURAL_BRASIL", exterior))
            grupos.push_back(std::move(rural));
    for (const auto& c : casos) {
        for (const bool retendo : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (retendo ? ", imported inside a change" : ", imported alone"));
            QDir(Dados() + CpfImportado).removeRecursively();
            Gravar(exportado, inteiro);
            RetirarDoDocumento(exportado, {c.retirar});
            {
                RepositorioVeskXML repositorio;
                ASSERT_NE(repositorio.ObterIdDeclaracaoExportada(exportado), nullptr);
                repositorio.ReterGravacoes(retendo);
                repositorio.ImportarDeclaracao(IdDeclaracao(CpfImportado));
                if (retendo) {
                    repositorio.GravarRetidas();
                    repositorio.ReterGravacoes(false);
                }
            }
            const auto importado = Documento(Dec(CpfImportado));
            for (const grupos_parciais::Esperado& grupo : grupos)
                grupos_parciais::EsperarGrupo(*importado, grupo);
            EXPECT_TRUE(importado->select_node(
                "/Declaracao/RendsPJ/Titular/RendPJ[@NomeFontePagadora='EMPRESA SA']"));
            EXPECT_TRUE(importado->select_node("/Declaracao/ATIVIDADERURAL_BRASIL/IdsAR/IdAR"));
        }
    }
}

} // namespace
