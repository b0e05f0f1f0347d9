// What the user reads when a file or folder of the data folder refuses him: the system's reason in
// Portuguese, whose the file or folder is and what this user can do about it (ask its owner, or
// mend the permissions), never the system's English nor advice the permissions forbid him.

#include "model/declaracao.h"
#include "model/excecoes.h"
#include "persistence/transacao_armazem.h"
#include "persistence/xml_base.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/usuario_comum.h"
#include "tests/support/vigia_gravacao.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QString Cpf = QStringLiteral("12345678909");
const QString Outro = QStringLiteral("52998224725");

// The facade (with the build's reference tables) for the roads that reach the store through it.
class RecusaOutroUsuarioTest : public FachadaArmazemTest
{
  protected:
    static bool DarAoRoot(const QString& caminho)
    {
        return ::lchown(QFile::encodeName(caminho).constData(), 0, 0) == 0;
    }
    static bool Modo(const QString& caminho, mode_t modo)
    {
        return ::chmod(QFile::encodeName(caminho).constData(), modo) == 0;
    }
    static QString SemBarra(QString pasta)
    {
        if (pasta.endsWith(u'/'))
            pasta.chop(1);
        return pasta;
    }
    // What `acao` says, run by the unprivileged user (usuario_comum.h).
    static QString DitoPeloUsuarioComum(const std::function<QString()>& acao)
    {
        const auto resposta = usuario_comum::Executar([&acao] { return acao().toUtf8(); });
        EXPECT_TRUE(resposta.has_value()) << "the unprivileged user's process did not end well";
        return resposta ? QString::fromUtf8(*resposta) : QString();
    }
    // What a start as this user tells, the declarations it lists and the files it changes.
    static QString Partida()
    {
        return DitoPeloUsuarioComum([] {
            (void)RepositorioVeskXML::TomarAvisoDaAbertura();
            const VigiaGravacao alteracoes;
            RepositorioVeskXML repositorio;
            return QStringLiteral("%1 listadas; alterados: %2\n%3")
                .arg(repositorio.RecuperarIdDeclaracoes()->Quantidade())
                .arg(alteracoes.Caminhos().join(QStringLiteral(", ")),
                     RepositorioVeskXML::TomarAvisoDaAbertura());
        });
    }
    // What a road through a facade of this run hears of the stored declaration Cpf.
    static QString DitoPelaFachada(const std::function<void(IFachadaVesk&, const IdDeclaracao&)>& caminho)
    {
        auto fachada = FabricaVesk::ObterFachada();
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        if (!id)
            return QStringLiteral("<a declaração não está no índice>");
        try {
            caminho(*fachada, *id);
        } catch (const EVeskBase& erro) {
            return erro.Mensagem();
        }
        return QString();
    }
};

} // namespace

// A save refused by a file or folder that another user (root, who opened the program on this
// user's data folder) left there: told as a refusal before anything is written, never as a failed
// write, the message names it (both, when both refuse), its owner and what helps, in Portuguese;
// nothing changes on disk. So does a change of the store whose declaration
// folder this user may not even search (root's, with a private umask): it is refused before anything
// is kept, no journal made. A save that would change the index this user may not write is refused
// before any file is written, with the index's own refusal; a declaration's files he may not read
// are named, on every road that opens them, after the sentence that says which could not be opened.
TEST_F(RecusaOutroUsuarioTest, ASaveRefusedByAnotherUsersFileOrFolderNamesItsOwnerAndWhatHelps)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a file of another user in this user's data folder";
    const QString pastaCpf = Dados() + Cpf;
    const QString pedir =
        QStringLiteral(": peça ao usuário root (ou ao administrador do sistema) que corrija as "
                       "permissões %1 para este usuário");
    const QString recusaIndice =
        QStringLiteral("Repositório XML - O arquivo de Identificação de Declarações não pode ser alterado "
                       "por este usuário! (%1: "
                       "Permissão negada. O arquivo %1 é do usuário root, e este usuário não tem permissão "
                       "para alterá-lo")
            .arg(Indice()) +
        pedir.arg(QStringLiteral("desse arquivo")) + u')';
    // The sentence of the file that could not be opened, then the file, whose it is and what helps:
    // reading it is what he may not do.
    const auto ilegivel = [&pedir](const QString& arquivo, const char* qual) {
        return QStringLiteral("Repositório XML - Erro Fatal, arquivo %1 não pode ser aberto! (%2: Permissão "
                              "negada. O arquivo %2 é do usuário root, e este usuário não tem permissão para "
                              "lê-lo")
                   .arg(QString::fromUtf8(qual), arquivo) +
               pedir.arg(QStringLiteral("desse arquivo")) + u')';
    };
    // A save of the gains or currency document alone (its ficha's), changed in memory: the refusal
    // names the document as the user knows it.
    const auto salvarDocumento = [](DocumentoSecao secao) {
        return [secao] {
            RepositorioVeskXML repositorio;
            auto id = NovoId(Cpf);
            repositorio.RecuperarDeclaracao(id);
            DocumentoDaSecao(repositorio, secao).document_element().append_child("Alterado");
            return MensagemDe([&] { SalvarDocumentoDaSecao(repositorio, secao); });
        };
    };
    const auto recusaDoDocumento = [&pedir](const QString& arquivo, const char* qual) {
        return QStringLiteral(
                   "Repositório XML - O arquivo %1 não pode ser alterado por este usuário! (%2: "
                   "Permissão negada. O arquivo %2 é do usuário root, e este usuário não tem permissão "
                   "para alterá-lo")
                   .arg(QString::fromUtf8(qual), arquivo) +
               pedir.arg(QStringLiteral("desse arquivo")) + u')';
    };
    const struct {
        const char* nome;
        QString doRoot; // made root's, the rest this user's
        std::function<QString()> acao;
        QString dito;
        QStringList tambemDoRoot = {};
        mode_t modo = 0; // of everything made root's, when given
    } casos[] = {
        {"o arquivo da declaração", TArqTools::CaminhoArquivoDeclaracao(IdDeclaracao(Cpf)),
         [] {
             RepositorioVeskXML repositorio;
             auto id = NovoId(Cpf);
             repositorio.RecuperarDeclaracao(id)->SetNumeroQuotas(3);
             return MensagemDe([&] { repositorio.SalvarDeclaracao(*id); });
         },
         QStringLiteral(
             "Repositório XML - O arquivo de Declaração não pode ser alterado por este usuário! (%1: "
             "Permissão negada. O "
             "arquivo %1 é do usuário root, e este usuário não tem permissão para alterá-lo")
                 .arg(Dec(Cpf)) +
             pedir.arg(QStringLiteral("desse arquivo")) + u')'},
        {"a pasta da declaração", pastaCpf,
         [] {
             RepositorioVeskXML repositorio;
             auto id = NovoId(Cpf);
             repositorio.RecuperarDeclaracao(id)->SetNumeroQuotas(3);
             return MensagemDe([&] { repositorio.SalvarDeclaracao(*id); });
         },
         QStringLiteral(
             "Repositório XML - O arquivo de Declaração não pode ser alterado por este usuário! (%1: "
             "Permissão negada. A "
             "pasta %2 é do usuário root, e este usuário não tem permissão para alterar o que ela "
             "contém")
                 .arg(Dec(Cpf), pastaCpf) +
             pedir.arg(QStringLiteral("dessa pasta")) + u')'},
        {"a pasta de dados, para uma declaração nova", SemBarra(Dados()),
         [] {
             QString erro;
             CriarPastas(TArqTools::ObterDirDados() + QStringLiteral("222"), &erro);
             return erro;
         },
         QStringLiteral("Não foi possível criar a pasta %1 (Permissão negada. A pasta %2 é do usuário root, "
                        "e este usuário não tem permissão para alterar o que ela contém")
                 .arg(Dados() + QStringLiteral("222"), SemBarra(Dados())) +
             pedir.arg(QStringLiteral("dessa pasta")) + u')'},
        {"o arquivo de ganhos de capital", Gc(Cpf), salvarDocumento(DocumentoSecao::GanhosCapital),
         recusaDoDocumento(Gc(Cpf), "de Ganhos de Capital")},
        {"o arquivo de variação cambial", Vc(Cpf), salvarDocumento(DocumentoSecao::VariacaoCambial),
         recusaDoDocumento(Vc(Cpf), "de Variação Cambial")},
        // Both refuse: both are named, so that the owner mends both at once.
        {"o arquivo da declaração e a pasta que o guarda",
         TArqTools::CaminhoArquivoDeclaracao(IdDeclaracao(Cpf)),
         [] {
             RepositorioVeskXML repositorio;
             auto id = NovoId(Cpf);
             repositorio.RecuperarDeclaracao(id)->SetNumeroQuotas(3);
             return MensagemDe([&] { repositorio.SalvarDeclaracao(*id); });
         },
         QStringLiteral(
             "Repositório XML - O arquivo de Declaração não pode ser alterado por este usuário! (%1: "
             "Permissão negada. O "
             "arquivo %1 é do usuário root, e este usuário não tem permissão para alterá-lo")
                 .arg(Dec(Cpf)) +
             pedir.arg(QStringLiteral("desse arquivo")) +
             QStringLiteral(
                 ". A pasta %1 é do usuário root, e este usuário não tem permissão para alterar o que "
                 "ela contém")
                 .arg(pastaCpf) +
             pedir.arg(QStringLiteral("dessa pasta")) + u')',
         {pastaCpf}},
        {"a pasta privada da declaração, numa alteração",
         pastaCpf,
         [] { return MensagemDe([] { TransacaoArmazem transacao({Cpf}); }); },
         QStringLiteral("Repositório XML - Erro ao preparar a alteração das declarações armazenadas! (%1: "
                        "Permissão negada. A pasta %2 é do usuário root, e este usuário não tem permissão "
                        "para abri-la")
                 .arg(Dec(Cpf), pastaCpf) +
             pedir.arg(
                 QStringLiteral("dessa pasta e do que está dentro dela no caminho até %1").arg(Dec(Cpf))) +
             u')',
         {},
         0700},
        // A save that would change the index (a new declaration's entry, a deleted one's) where
        // this user may not write the index is refused before any file is written.
        {"o índice, para uma declaração nova", Indice(),
         [] {
             RepositorioVeskXML repositorio;
             return MensagemDe([&] { repositorio.RecuperarDeclaracao(NovoId(Outro)); });
         },
         recusaIndice},
        {"a pasta de dados, para uma declaração nova", SemBarra(Dados()),
         [] {
             RepositorioVeskXML repositorio;
             return MensagemDe([&] { repositorio.RecuperarDeclaracao(NovoId(Outro)); });
         },
         QStringLiteral("Repositório XML - O arquivo de Identificação de Declarações não pode ser alterado "
                        "por este usuário! (%1: "
                        "Permissão negada. A pasta %2 é do usuário root, e este usuário não tem permissão "
                        "para alterar o que ela contém")
                 .arg(Indice(), SemBarra(Dados())) +
             pedir.arg(QStringLiteral("dessa pasta")) + u')'},
        {"o índice, para excluir uma declaração", Indice(),
         [] {
             RepositorioVeskXML repositorio;
             const auto id = repositorio.RecuperarIdDeclaracao(Cpf);
             return MensagemDe([&] { repositorio.ExcluirDeclaracao(*id); });
         },
         recusaIndice},
        // A declaration's files this user may not even read (root's, 600: root ran with a private
        // umask) are named, whose they are and what helps, on every road that opens them.
        {"os arquivos ilegíveis, ao abrir a declaração para editá-la",
         Gc(Cpf),
         [] {
             return DitoPelaFachada([](IFachadaVesk& fachada, const IdDeclaracao& id) {
                 fachada.RecuperarDeclaracao(std::make_shared<IdDeclaracao>(id));
             });
         },
         ilegivel(Gc(Cpf), "de Ganhos de Capital"),
         {Vc(Cpf), Dec(Cpf)},
         0600},
        {"os arquivos ilegíveis, ao salvar a identificação",
         Gc(Cpf),
         [] {
             return DitoPelaFachada([](IFachadaVesk& fachada, const IdDeclaracao& id) {
                 fachada.RecuperarContribuinte(id);
                 fachada.SalvarContribuinte(id);
             });
         },
         ilegivel(Gc(Cpf), "de Ganhos de Capital"),
         {Vc(Cpf), Dec(Cpf)},
         0600},
        {"os arquivos ilegíveis, ao importar o carnê-leão",
         Gc(Cpf),
         [] {
             return DitoPelaFachada([](IFachadaVesk& fachada, const IdDeclaracao& id) {
                 fachada.ExisteRendimentosPF(id, false);
             });
         },
         ilegivel(Gc(Cpf), "de Ganhos de Capital"),
         {Vc(Cpf), Dec(Cpf)},
         0600},
        {"os arquivos ilegíveis, ao converter",
         Gc(Cpf),
         [] {
             return DitoPelaFachada([](IFachadaVesk& fachada, const IdDeclaracao& id) {
                 fachada.ObterPrejuizoACompensarAR(id, false);
             });
         },
         ilegivel(Gc(Cpf), "de Ganhos de Capital"),
         {Vc(Cpf), Dec(Cpf)},
         0600},
        {"o arquivo da declaração ilegível, ao abri-la",
         Dec(Cpf),
         [] {
             return DitoPelaFachada([](IFachadaVesk& fachada, const IdDeclaracao& id) {
                 fachada.RecuperarDeclaracao(std::make_shared<IdDeclaracao>(id));
             });
         },
         ilegivel(Dec(Cpf), "da declaração"),
         {},
         0600},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Dados()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Dados()));
        CriarNoDisco(Cpf);
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        ASSERT_TRUE(DarAoRoot(caso.doRoot));
        for (const QString& tambem : caso.tambemDoRoot) {
            ASSERT_TRUE(DarAoRoot(tambem));
            ASSERT_TRUE(caso.modo == 0 || Modo(tambem, caso.modo));
        }
        ASSERT_TRUE(caso.modo == 0 || Modo(caso.doRoot, caso.modo));
        const auto antes = ArquivosDaPasta(Dados());
        EXPECT_EQ(DitoPeloUsuarioComum(caso.acao).toStdString(), caso.dito.toStdString());
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
    }
}

// A declaration folder of another user that this user may not open (root's, mode 700), made by the
// program or by another one, or its document he may not read, keeps the declaration out of the list:
// every start tells it, which one, why and what helps, each notice a whole sentence, and writes nothing
// for it after the start that dropped its entry (or made the list anew); given back to this user, the
// next start lists it.
TEST_F(RecusaOutroUsuarioTest, EveryStartTellsADeclarationInAnotherUsersPrivateFolderUntilItIsGivenBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a folder of another user in this user's data folder";
    const QString pastaCpf = Dados() + Cpf;
    const QString pedir =
        QStringLiteral(": peça ao usuário root (ou ao administrador do sistema) que corrija as permissões %1 "
                       "para este usuário");
    const QString pastaPrivada =
        QStringLiteral("%1: Permissão negada. A pasta %2 é do usuário root, e este usuário não tem permissão "
                       "para abri-la")
            .arg(Dec(Cpf), pastaCpf) +
        pedir.arg(QStringLiteral("dessa pasta e do que está dentro dela no caminho até %1").arg(Dec(Cpf))) +
        u'.';
    const struct {
        const char* nome;
        std::function<void()> fazer; // the declaration, stored before it is made root's
        QString doRoot;
        mode_t modo;
        QString porque;
        bool sai; // the first start drops its entry, naming the taxpayer; else it was never listed
    } casos[] = {
        {"a pasta privada da declaração", [this] { CriarNoDisco(Cpf); }, pastaCpf, 0700, pastaPrivada, true},
        {"a pasta privada feita por outro programa",
         [this] {
             Gravar(Dec(Cpf),
                    "<?xml version=\"1.0\"?>\n<Declaracao><IdDeclaracao IDDeclaracao=\"12345678909\" "
                    "CPF=\"12345678909\" Nome=\"MARIA DE FORA\"/></Declaracao>\n");
         },
         pastaCpf, 0700, pastaPrivada, false},
        {"o documento privado da declaração, com o índice perdido",
         [this] {
             CriarNoDisco(Cpf);
             ASSERT_TRUE(QFile::remove(Indice()));
         },
         Dec(Cpf), 0600,
         QStringLiteral(
             "Repositório XML - Erro Fatal, arquivo da declaração não pode ser aberto! (%1: Permissão "
             "negada. O arquivo %1 é do usuário root, e este usuário não tem permissão para lê-lo")
                 .arg(Dec(Cpf)) +
             pedir.arg(QStringLiteral("desse arquivo")) + QStringLiteral(")."),
         false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Dados()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Dados()));
        CriarNoDisco(Outro);
        ASSERT_NO_FATAL_FAILURE(caso.fazer());
        const bool semIndice = !QFileInfo::exists(Indice());
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        ASSERT_TRUE(DarAoRoot(caso.doRoot));
        ASSERT_TRUE(Modo(caso.doRoot, caso.modo));
        const QString fora =
            QStringLiteral("A declaração da pasta %1 ficou fora da lista das declarações: ").arg(pastaCpf) +
            caso.porque;
        EXPECT_EQ(
            Partida().toStdString(),
            (QStringLiteral("1 listadas; alterados: %1\n").arg(caso.sai || semIndice ? Indice() : QString()) +
             (caso.sai ? QStringLiteral("A declaração de JOSÉ DA SILVA (CPF 123.456.789-09) saiu da lista "
                                        "das declarações: ") +
                             caso.porque
                       : fora))
                .toStdString());
        const auto antes = ArquivosDaPasta(Dados());
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_EQ(Partida().toStdString(),
                      (QStringLiteral("1 listadas; alterados: \n") + fora).toStdString());
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pastaCpf));
        EXPECT_EQ(Partida().toStdString(),
                  QStringLiteral("2 listadas; alterados: %1\n").arg(Indice()).toStdString());
    }
}

// A declaration's folder gone while the list cannot be written (an index this user may not change):
// the entry stays in the index's file, and every start tells the folder gone again, with what ends it
// and what brings the declaration back (a restore, once the list can be written), then why the list
// cannot be written and what helps. So for an entry the program wrote and for one another program
// wrote for a folder never made. The list mended, the next start drops the entry and tells it once
// more, the last time.
TEST_F(RecusaOutroUsuarioTest, EveryStartTellsAFolderGoneWhileTheListCannotBeWrittenUntilItCanBe)
{
    const QString pastaCpf = Dados() + Cpf;
    const QString saida =
        QStringLiteral(
            "saiu da lista das declarações: a pasta %1 não existe mais. Para devolver a declaração à "
            "lista, ")
            .arg(pastaCpf);
    const QString restaure = QStringLiteral(
        "restaure a declaração de uma cópia de segurança (menu Ferramentas, Cópia de Segurança, Restaurar).");
    const struct {
        const char* nome;
        std::function<void()> fazer;
        QString qual;
    } casos[] = {
        {"a pasta apagada",
         [&] {
             CriarNoDisco(Cpf);
             CriarNoDisco(Outro);
             ASSERT_TRUE(QDir(pastaCpf).removeRecursively());
         },
         QStringLiteral("A declaração de JOSÉ DA SILVA (CPF 123.456.789-09) ")},
        {"a entrada de outro programa, sem pasta",
         [&] {
             CriarNoDisco(Outro);
             QByteArray indice = Ler(Indice());
             indice.replace("</Declaracoes>",
                            "<IdDeclaracao IDDeclaracao=\"12345678909\" CPF=\"12345678909\" "
                            "Nome=\"MARIA DE FORA\"/></Declaracoes>");
             Gravar(Indice(), indice);
         },
         QStringLiteral("A declaração de MARIA DE FORA (CPF 123.456.789-09) ")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Dados()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Dados()));
        ASSERT_NO_FATAL_FAILURE(caso.fazer());
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        ASSERT_TRUE(Modo(Indice(), 0444));
        const QString aviso =
            QStringLiteral("1 listadas; alterados: \n") + caso.qual + saida +
            QStringLiteral(
                "resolva antes o que impede a gravação da lista das declarações (dito abaixo) e então ") +
            restaure +
            QStringLiteral(
                " Enquanto a lista das declarações não puder ser gravada, este aviso se repete sempre "
                "que o programa é aberto.\nRepositório XML - O arquivo de Identificação de Declarações "
                "não pode ser alterado por este usuário! (%1: Permissão negada. O arquivo %1 é deste "
                "mesmo usuário, mas ele não tem permissão para alterá-lo: corrija as permissões desse "
                "arquivo)")
                .arg(Indice());
        const auto antes = ArquivosDaPasta(Dados());
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_EQ(Partida().toStdString(), aviso.toStdString());
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        ASSERT_TRUE(Modo(Indice(), 0644));
        EXPECT_EQ(Partida().toStdString(),
                  (QStringLiteral("1 listadas; alterados: %1\n").arg(Indice()) + caso.qual + saida + restaure)
                      .toStdString());
        EXPECT_EQ(Partida().toStdString(), "1 listadas; alterados: \n");
    }
}

// An index another user's (root ran the program on this data folder once), or a data folder, is no
// hindrance to a save that leaves the index as it is: the save is made and says nothing; the
// declaration's file holds it and nothing else changes, the index byte for byte included.
TEST_F(RecusaOutroUsuarioTest, ASaveThatLeavesTheIndexAsItIsIsMadeWhoeverTheIndexBelongsTo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a file of another user in this user's data folder";
    const struct {
        const char* nome;
        QStringList doRoot;
    } casos[] = {
        {"o índice", {Indice()}},
        {"a pasta de dados", {SemBarra(Dados())}},
        {"o índice e a pasta de dados", {Indice(), SemBarra(Dados())}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Dados()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Dados()));
        CriarNoDisco(Cpf);
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        for (const QString& caminho : caso.doRoot) {
            ASSERT_TRUE(DarAoRoot(caminho));
        }
        auto esperados = ArquivosDaPasta(Dados());
        const QString dito = DitoPeloUsuarioComum([] {
            RepositorioVeskXML repositorio;
            const auto id = repositorio.RecuperarIdDeclaracao(Cpf);
            if (!id)
                return QStringLiteral("<a declaração não está no índice>");
            repositorio.RecuperarDeclaracao(id)->SetNumeroQuotas(3);
            return MensagemDe([&] { repositorio.SalvarDeclaracao(*id); });
        });
        EXPECT_EQ(dito.toStdString(), "");
        const auto depois = ArquivosDaPasta(Dados());
        const QString dec = QStringLiteral("%1/DEC%1.xml").arg(Cpf);
        ASSERT_EQ(depois.count(dec), 1U);
        EXPECT_NE(depois.at(dec), esperados.at(dec)) << "the save did not reach the declaration's file";
        esperados[dec] = depois.at(dec);
        EXPECT_EQ(depois, esperados);
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
    }
}

// A folder flush refused (the folder cannot even be opened to flush it) gives the system's reason
// in Portuguese, with the folder and what helps.
TEST_F(RecusaOutroUsuarioTest, AFolderFlushRefusedIsToldInPortugueseWithWhatHelps)
{
    ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
    // Entered and changed, never listed: a new folder is made in it, and its flush is refused.
    ASSERT_TRUE(Modo(Dados(), 0300));
    const QString dito = DitoPeloUsuarioComum([] {
        QString erro;
        return CriarPastas(TArqTools::ObterDirDados() + QStringLiteral("nova/sub"), &erro) ? QString() : erro;
    });
    ASSERT_TRUE(Modo(Dados(), 0700));
    EXPECT_EQ(
        dito.toStdString(),
        QStringLiteral("Não foi possível criar a pasta %1 (%2: Permissão negada. A pasta %2 é deste mesmo "
                       "usuário, mas ele não tem permissão para abri-la: corrija as permissões dessa pasta)")
            .arg(Dados() + QStringLiteral("nova"), SemBarra(Dados()))
            .toStdString());
}

// A journal that cannot be used, in a data folder this user may not change, cannot be moved aside
// either: the start says whose that folder is and what helps (its owner opening the program, whose
// start moves it aside, or the permissions mended), never to move a folder he may not move; nothing
// changes.
TEST_F(RecusaOutroUsuarioTest, AJournalNeitherUsableNorPutAsideNamesTheDataFoldersOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the data folder to another user than the one who runs";
    const QString diario = Dados() + QStringLiteral(".transacao");
    Gravar(diario + QStringLiteral("/manifesto"), "isto não é a lista de uma alteração\n");
    // The folder's lock file is there already (the user's earlier runs made it): taking the lock
    // changes nothing in the folder.
    Gravar(Dados() + TravaPastaDados::NomeArquivo, QByteArray());
    const QString dados = SemBarra(Dados());
    const struct {
        const char* nome;
        bool doRoot;    // the data folder root's (mode 0755), else this user's, closed (0555)
        QString deQuem; // as the message says whose it is
        QString oQueFazer;
    } casos[] = {
        {"de outro usuário", true, QStringLiteral(", do usuário root"),
         QStringLiteral("peça ao usuário root que abra o programa, ou corrija as permissões da pasta %1 e do "
                        "que ela contém para este usuário")
             .arg(dados)},
        {"do próprio usuário, fechada", false, QStringLiteral(", que é dele mesmo"),
         QStringLiteral("corrija as permissões da pasta %1 e do que ela contém").arg(dados)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        ASSERT_TRUE(caso.doRoot ? DarAoRoot(dados) && Modo(dados, 0755) : Modo(dados, 0555));
        const auto antes = ArquivosDaPasta(pasta.path());
        const QString dito = DitoPeloUsuarioComum([] { return TransacaoArmazem::RecuperarInterrompida(); });
        ASSERT_TRUE(DarAoRoot(dados) && Modo(dados, 0755));
        EXPECT_TRUE(dito.contains(
            QStringLiteral("nem posto de lado: este usuário não tem permissão para alterar a pasta %1%2 "
                           "(Permissão negada).")
                .arg(dados, caso.deQuem)))
            << dito.toStdString();
        EXPECT_TRUE(dito.endsWith(
            QStringLiteral("Para pô-lo de lado, %1; depois abra o programa novamente.").arg(caso.oQueFazer)))
            << dito.toStdString();
        EXPECT_FALSE(dito.contains(QStringLiteral("Mova a pasta"))) << dito.toStdString();
        EXPECT_EQ(ArquivosDaPasta(pasta.path()), antes);
    }
}
