// One change of the store (IFachadaVesk::AlterarDeclaracoes) holds what it saves in memory: the
// stored files stay as they were until its work is done, each file it changed is then written
// once, and what it reads in between (a declaration closed and opened again, one it created) is
// what it holds, not what the disk still has.

#include "model/bem.h"
#include "model/declaracao.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/vigia_gravacao.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

namespace
{

const QString CpfRetida = QStringLiteral("11144477735");
const QString OutroRetida = QStringLiteral("52998224725");

using Arquivos = std::map<QString, QByteArray>;

class AlteracaoRetidaTest : public FachadaArmazemTest
{
  protected:
    void IncluirBem(const IdDeclaracao& id, const QString& discriminacao)
    {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetDiscriminacao(discriminacao);
        Fachada().IncluirBem(id, std::move(bem));
        Fachada().SalvarBens(id);
    }
    // The assets a run reads for that declaration, in the order they were typed.
    QStringList Bens(const QString& cpf)
    {
        auto id = Fachada().RecuperarIdDeclaracao(cpf);
        if (!id)
            return {QStringLiteral("<ausente>")};
        QStringList bens;
        auto lista = Fachada().RecuperarBens(*id, OrdemInsercao);
        for (int i = 0; i < lista->Quantidade(); ++i)
            bens << dynamic_cast<Bem&>(*lista->Obter(i)).GetDiscriminacao();
        return bens;
    }
    // How many steps of the watcher touched each file of the data folder, the journal's left out.
    std::map<QString, int> PassosPorArquivo(const VigiaGravacao& vigia) const
    {
        std::map<QString, int> passos;
        for (const QString& caminho : vigia.Caminhos())
            if (caminho.startsWith(Dados()) &&
                !caminho.mid(Dados().size()).startsWith(QLatin1String(".transacao")) &&
                QFileInfo(caminho).suffix() == QLatin1String("xml"))
                ++passos[caminho.mid(Dados().size())];
        return passos;
    }
};

TEST_F(AlteracaoRetidaTest, AChangeReadsWhatItHoldsAndWritesEachChangedFileOnceAtItsEnd)
{
    auto id = NovoId(CpfRetida);
    ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
    IncluirBem(*id, QStringLiteral("CASA"));
    Fachada().SalvarDeclaracao(*id);
    Encerrar();
    const Arquivos antes = ArquivosDaPasta(Dados());

    VigiaGravacao contagem;
    Fachada().AlterarDeclaracoes({CpfRetida}, [&] {
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        IncluirBem(*id, QStringLiteral("CARRO"));
        Fachada().SalvarDeclaracao(*id);
        EXPECT_EQ(ArquivosDaPasta(Dados()).at(CpfRetida + "/DEC" + CpfRetida + ".xml"),
                  antes.at(CpfRetida + "/DEC" + CpfRetida + ".xml"))
            << "nothing written before the change's work is done";
        // Closed and opened again inside the change: what it holds, not what the disk has.
        Fachada().LimparCache();
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        EXPECT_EQ(Bens(CpfRetida), (QStringList{"CASA", "CARRO"}));
        IncluirBem(*id, QStringLiteral("BARCO"));
        Fachada().SalvarDeclaracao(*id);
    });
    // The index lists the declaration as it was: its bytes are the same, and it is not written.
    EXPECT_EQ(PassosPorArquivo(contagem),
              (std::map<QString, int>{{CpfRetida + "/DEC" + CpfRetida + ".xml", 1}}));
    EXPECT_EQ(Ler(Indice()), antes.at("declaracoes.xml"));
    Encerrar();
    EXPECT_EQ(Bens(CpfRetida), (QStringList{"CASA", "CARRO", "BARCO"}));
}

// A declaration the change creates has no file until the change ends; closed and asked for again
// inside it, it is opened from what the change holds instead of being created afresh. One
// created and deleted inside the change leaves nothing.
TEST_F(AlteracaoRetidaTest, ADeclarationCreatedInsideAChangeIsFoundAgainBeforeItsFilesAreWritten)
{
    auto outro = NovoId(OutroRetida);
    auto id = NovoId(CpfRetida);
    Fachada(); // a new store writes its empty index first
    VigiaGravacao contagem;
    Fachada().AlterarDeclaracoes({CpfRetida, OutroRetida}, [&] {
        ASSERT_NE(Fachada().RecuperarDeclaracao(outro), nullptr);
        Fachada().ExcluirDeclaracao(*outro);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        IncluirBem(*id, QStringLiteral("CASA"));
        Fachada().LimparCache();
        EXPECT_FALSE(QFileInfo::exists(Dec(CpfRetida)));
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        EXPECT_EQ(Bens(CpfRetida), QStringList{"CASA"});
        IncluirBem(*id, QStringLiteral("CARRO"));
        Fachada().SalvarDeclaracao(*id);
    });
    EXPECT_EQ(PassosPorArquivo(contagem),
              (std::map<QString, int>{{CpfRetida + "/DEC" + CpfRetida + ".xml", 1},
                                      {CpfRetida + "/GC" + CpfRetida + ".xml", 1},
                                      {CpfRetida + "/VC" + CpfRetida + ".xml", 1},
                                      {"declaracoes.xml", 1}}));
    Encerrar();
    EXPECT_EQ(Bens(CpfRetida), (QStringList{"CASA", "CARRO"}));
    EXPECT_EQ(Bens(OutroRetida), QStringList{"<ausente>"});
    EXPECT_FALSE(QFileInfo::exists(Dados() + OutroRetida));
}

// A deletion inside a change removes each document once and writes the index once.
TEST_F(AlteracaoRetidaTest, ADeletionRemovesEachDocumentOnceAndWritesTheIndexOnce)
{
    auto id = NovoId(CpfRetida);
    ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
    IncluirBem(*id, QStringLiteral("CASA"));
    Encerrar();
    VigiaGravacao contagem;
    Fachada().AlterarDeclaracoes({CpfRetida}, [&] { Fachada().ExcluirDeclaracao(*id); });
    EXPECT_EQ(PassosPorArquivo(contagem),
              (std::map<QString, int>{{CpfRetida + "/DEC" + CpfRetida + ".xml", 1},
                                      {CpfRetida + "/GC" + CpfRetida + ".xml", 1},
                                      {CpfRetida + "/VC" + CpfRetida + ".xml", 1},
                                      {"declaracoes.xml", 1}}));
    Encerrar();
    EXPECT_EQ(Bens(CpfRetida), QStringList{"<ausente>"});
    EXPECT_FALSE(QFileInfo::exists(Dados() + CpfRetida));
}

} // namespace
