// A look at any ficha of the tree writes nothing: each ficha shown and left twice with nothing
// typed, in the real main window, on a data folder where every write fails, leaves every file of
// the run as it was (its bytes, its inode, its time of change) and shows no message. So for a
// declaration just created and for one stored with data in every section and read by a later run.

#include "ui/principal/principal.h"

#include <QDir>
#include <QDirIterator>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "model/conjuge.h"
#include "model/identificacao_ar.h"
#include "model/ini.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "ui/principal/arvore_fichas.h"

namespace
{

const QString& CpfOlhado = preenchida::Cpf;
const QString Identificacao = QStringLiteral("Identificação do Contribuinte");

// A file as the disk holds it: what it says and which file it is.
struct ArquivoNoDisco {
    QByteArray bytes;
    ino_t inode = 0;
    timespec alteracao{};

    bool operator==(const ArquivoNoDisco& outro) const
    {
        return bytes == outro.bytes && inode == outro.inode && alteracao.tv_sec == outro.alteracao.tv_sec &&
               alteracao.tv_nsec == outro.alteracao.tv_nsec;
    }
};

std::map<QString, ArquivoNoDisco> ArquivosDoDisco(const QString& pasta)
{
    std::map<QString, ArquivoNoDisco> arquivos;
    QDirIterator percurso(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (percurso.hasNext()) {
        const QString caminho = percurso.next();
        ArquivoNoDisco arquivo;
        QFile leitura(caminho);
        if (leitura.open(QIODevice::ReadOnly))
            arquivo.bytes = leitura.readAll();
        struct stat info {
        };
        if (::stat(QFile::encodeName(caminho).constData(), &info) == 0) {
            arquivo.inode = info.st_ino;
            arquivo.alteracao = info.st_mtim;
        }
        arquivos[QDir(pasta).relativeFilePath(caminho)] = arquivo;
    }
    return arquivos;
}

// What of the files changed, for the failure's message.
QString Diferencas(const std::map<QString, ArquivoNoDisco>& antes,
                   const std::map<QString, ArquivoNoDisco>& depois)
{
    QStringList mudados;
    for (const auto& [caminho, arquivo] : antes) {
        const auto agora = depois.find(caminho);
        if (agora == depois.end())
            mudados << caminho + QStringLiteral(" (removido)");
        else if (!(agora->second == arquivo))
            mudados << caminho + QStringLiteral(" (%1 -> %2 bytes)")
                                     .arg(arquivo.bytes.size())
                                     .arg(agora->second.bytes.size());
    }
    for (const auto& [caminho, arquivo] : depois)
        if (!antes.count(caminho))
            mudados << caminho + QStringLiteral(" (criado)");
    return mudados.join(QStringLiteral(", "));
}

// One ficha node of the tree, in the model that shows it, on a new or on a stored declaration.
struct OlharFicha {
    std::size_t indice; // in ArvoreFichas()
    bool completa;
    bool guardada;
};

std::vector<OlharFicha> TodosOsOlhares()
{
    std::vector<OlharFicha> olhares;
    const auto arvore = ArvoreFichas();
    for (const bool guardada : {false, true})
        for (std::size_t indice = 0; indice < arvore.size(); ++indice)
            if (arvore[indice].criar)
                olhares.push_back({indice, arvore[indice].modelo != ModeloNo::Simplificada, guardada});
    return olhares;
}

std::string NomeDoOlhar(const testing::TestParamInfo<OlharFicha>& info)
{
    std::string nome = (info.param.guardada ? "Guardada" : "Nova") + std::to_string(info.param.indice);
    for (const QChar letra : ArvoreFichas()[info.param.indice].Texto())
        if (letra.isLetterOrNumber() && letra.unicode() < 128)
            nome += static_cast<char>(letra.unicode());
    return nome;
}

class OlharFichasTest : public JanelaPrincipalTeste, public testing::WithParamInterface<OlharFicha>
{
  protected:
    // The node of the definition, in the tree the window built for the declaration's model.
    QTreeWidgetItem* NoDaDefinicao(std::size_t indice) const
    {
        const auto arvore = ArvoreFichas();
        QTreeWidgetItemIterator no(janela->TreeView());
        for (std::size_t i = 0; i < arvore.size(); ++i) {
            if (!arvore[i].PertenceAoModelo(GetParam().completa))
                continue;
            if (!*no)
                return nullptr;
            if (i == indice)
                return *no;
            ++no;
        }
        return nullptr;
    }

    // What the fichas ask before they keep the rest, answered as the user answers it: the spouse's
    // questions before the spouse's figures, an activity of the table for each rural property.
    void CompletarComoOUsuario(const IdDeclaracao& id)
    {
        IFachadaVesk& fachada = *execucao->Fachada();
        Conjuge* conjuge = fachada.RecuperarConjuge(id);
        conjuge->SetBensComunsInformados(SimNaoSim);
        conjuge->SetEhSimplificada(SimNaoNao);
        fachada.SalvarConjuge(id);
        for (const bool exterior : {false, true}) {
            auto imoveis = fachada.RecuperarIdentificacaoAR(id, exterior, OrdemInsercao);
            for (int i = 0; i < imoveis->Quantidade(); ++i)
                imoveis->Obter(i)->SetCodigo(QStringLiteral("10"));
            fachada.SalvarIdentificacaoAR(id, exterior);
        }
    }

    // A click on the node, as the user makes it; what escapes it (a failed save) fails the test.
    void Clicar(QTreeWidgetItem* no)
    {
        QTreeWidget* arvore = janela->TreeView();
        arvore->scrollToItem(no);
        try {
            QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(no).center());
            QApplication::processEvents();
        } catch (const std::exception& erro) {
            ADD_FAILURE() << "leaving for " << no->text(0).toStdString() << ": " << erro.what();
        }
    }

    void Fechar()
    {
        try {
            janela->tbtFecharClick();
        } catch (const std::exception& erro) {
            ADD_FAILURE() << "closing the declaration: " << erro.what();
        }
    }

    EscopoMsgGravador mensagens;
    // The rural and currency fichas offer an import as they open: the offer is declined.
    OfertaImportacaoTeste ofertas;
};

TEST_P(OlharFichasTest, ShownAndLeftTwiceWithNothingTypedTheFichaWritesNothing)
{
    const OlharFicha olhar = GetParam();
    const DefinicaoNoFicha& definicao = ArvoreFichas()[olhar.indice];
    // The fichas' opening notices are the user's to turn off; they say nothing of a save.
    TIni::Create()->SetMostraTelasMensagens(false);
    auto id = ArmazenarNova(CpfOlhado, olhar.completa);
    ASSERT_NE(id, nullptr);
    if (olhar.guardada) {
        preenchida::Preencher(*execucao->Fachada(), *id, olhar.completa);
        CompletarComoOUsuario(*id);
        execucao->Reiniciar();
        id = execucao->Fachada()->RecuperarIdDeclaracao(CpfOlhado);
        ASSERT_NE(id, nullptr);
    }
    const auto antes = ArquivosDoDisco(pasta.path());
    mensagens->Limpar();
    VigiaGravacao falha(VigiaGravacao::Falhar, 1);
    janela->SetDeclaracao(id);
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    QTreeWidgetItem* no = NoDaDefinicao(olhar.indice);
    ASSERT_NE(no, nullptr);
    ASSERT_EQ(no->text(0), definicao.Texto());
    // Left for another ficha: the identification, or the assets when the identification is looked at.
    QTreeWidgetItem* outro = janela->LocalizarNoPorTexto(
        definicao.Texto() == Identificacao ? QStringLiteral("Bens e Direitos") : Identificacao);
    ASSERT_NE(outro, nullptr);
    for (int vez = 0; vez < 2; ++vez) {
        Clicar(no);
        Clicar(outro);
    }
    Clicar(no);
    Fechar();
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    EXPECT_EQ(falha.Total(), 0) << falha.Caminhos().join(QStringLiteral(" | ")).toStdString();
    const auto depois = ArquivosDoDisco(pasta.path());
    EXPECT_TRUE(depois == antes) << Diferencas(antes, depois).toStdString();
    EXPECT_TRUE(mensagens->Textos().isEmpty())
        << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(CadaFichaDaArvore, OlharFichasTest, testing::ValuesIn(TodosOsOlhares()),
                         NomeDoOlhar);

} // namespace
