// A change the user starts (a deletion, a restore, last year's import, a recording, a conversion)
// refused at its first write by a declaration folder or file that another user left in this user's
// data folder (root opened the program on it once): the user hears one refusal, in the command's own
// words (never a failed deletion), that names what refuses, whose it is and what helps; the data folder is
// byte for byte as before and no journal is left behind, so that the next save of another declaration is made
// and the next start says nothing. Run as the unprivileged user (usuario_comum.h).

#include "delivery/copia_seguranca.h"
#include "delivery/gerador_txt.h"
#include "delivery/importador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "model/declaracao.h"
#include "persistence/transacao_armazem.h"
#include "persistence/trava_pasta_dados.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/support/usuario_comum.h"

#include <QDataStream>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace preenchida;

namespace
{

using Arquivos = std::map<QString, QByteArray>;

const QString Outro = QStringLiteral("52998224725");

// The files that differ between two pictures of a folder, by name: what a failure shows.
QStringList Diferentes(const Arquivos& um, const Arquivos& outro)
{
    QStringList nomes;
    for (const auto& [nome, bytes] : um)
        if (!outro.count(nome) || outro.at(nome) != bytes)
            nomes << nome;
    for (const auto& par : outro)
        if (!um.count(par.first))
            nomes << par.first;
    return nomes;
}

// What the unprivileged user's run heard and left: the data folder as his start left it, the
// refusal, the data folder right after it, and the save of another declaration made next (the empty
// text when it was made).
struct Ouvido {
    Arquivos antes;
    QString recusa;
    Arquivos depois;
    QString outraSalva;
};

QByteArray Serializar(const Ouvido& ouvido)
{
    QByteArray bytes;
    QDataStream saida(&bytes, QIODevice::WriteOnly);
    saida << QMap<QString, QByteArray>(ouvido.antes) << ouvido.recusa
          << QMap<QString, QByteArray>(ouvido.depois) << ouvido.outraSalva;
    return bytes;
}

Ouvido Desserializar(const QByteArray& bytes)
{
    QDataStream entrada(bytes);
    Ouvido ouvido;
    QMap<QString, QByteArray> antes;
    QMap<QString, QByteArray> depois;
    entrada >> antes >> ouvido.recusa >> depois >> ouvido.outraSalva;
    ouvido.antes = antes.toStdMap();
    ouvido.depois = depois.toStdMap();
    return ouvido;
}

class AlteracaoRecusadaTest;

struct Alteracao {
    const char* nome;
    std::function<void(AlteracaoRecusadaTest&)> alterar;
    // The refusal's first sentence, in the command's words.
    const char* palavras;
};

class AlteracaoRecusadaTest : public DeclaracaoEntregueTest
{
  public:
    using DeclaracaoEntregueTest::fachada;
    using DeclaracaoEntregueTest::mensagens;
    using DeclaracaoEntregueTest::saida;

    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can leave another user's folder in this user's data folder";
        copias = Subpasta(QStringLiteral("copias"));
        auto id = Criar(true);
        ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
        copia = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
        exercicioAnterior = ArquivoExercicioAnterior(copias);
        auto outra = NovoId(Outro);
        ASSERT_NE(fachada->RecuperarDeclaracao(outra), nullptr);
        fachada->SalvarDeclaracao(*outra);
        fachada.reset();
        FabricaVesk::LiberarFachada();
        TravaPastaDados::Liberar();
        antes = ArquivosDaPasta(Dados());
    }
    // The change, the unprivileged user's run over its own facade; what he heard and left.
    std::optional<Ouvido> AlterarComoUsuarioComum(const Alteracao& alteracao)
    {
        const auto resposta = usuario_comum::Executar([&] {
            fachada = FabricaVesk::ObterFachada();
            Ouvido ouvido;
            ouvido.antes = ArquivosDaPasta(Dados());
            try {
                alteracao.alterar(*this);
            } catch (const EVeskBase& e) {
                ouvido.recusa = e.Mensagem();
            }
            ouvido.depois = ArquivosDaPasta(Dados());
            try {
                auto outra = fachada->RecuperarIdDeclaracao(Outro);
                fachada->RecuperarDeclaracao(outra)->SetNumeroQuotas(4);
                fachada->SalvarDeclaracao(*outra);
                fachada->LimparCache();
            } catch (const EVeskBase& e) {
                ouvido.outraSalva = e.Mensagem();
            }
            fachada.reset();
            FabricaVesk::LiberarFachada();
            return Serializar(ouvido);
        });
        if (!resposta)
            return std::nullopt;
        return Desserializar(*resposta);
    }
    // The next start as the unprivileged user: what its put-back, its opening of the store and its
    // finishing of recordings cut short say, joined.
    static std::optional<QString> IniciarComoUsuarioComum()
    {
        const auto resposta = usuario_comum::Executar([] {
            QStringList dito{TransacaoArmazem::RecuperarInterrompida()};
            auto fachada = FabricaVesk::ObterFachada();
            for (const GravacaoNaoConcluida& falha : ConcluirGravacoesInterrompidas())
                dito << falha.motivo;
            fachada.reset();
            FabricaVesk::LiberarFachada();
            dito.removeAll(QString());
            return dito.join(QChar('\n')).toUtf8();
        });
        if (!resposta)
            return std::nullopt;
        return QString::fromUtf8(*resposta);
    }

    std::shared_ptr<IdDeclaracao> Armazenada() { return fachada->RecuperarIdDeclaracao(Cpf); }

    QString copias;
    QString copia;
    QString exercicioAnterior;
    Arquivos antes;
};

struct Caso {
    Alteracao alteracao;
    // What another user left: the declaration's folder with its files, or its declaration file alone.
    bool soOArquivo = false;
};

class AlteracaoRecusadaCasoTest : public AlteracaoRecusadaTest, public ::testing::WithParamInterface<Caso>
{
};

const Alteracao Exclusao{"exclusao",
                         [](AlteracaoRecusadaTest& t) {
                             // As the deletion dialog deletes a stored declaration.
                             auto id = t.Armazenada();
                             t.fachada->AlterarDeclaracoes({id->GetIDDeclaracao()},
                                                           [&] { t.fachada->ExcluirDeclaracao(*id); });
                         },
                         "Repositório XML - A declaração não pode ser excluída por este usuário! ("};
const Alteracao Restauracao{"restauracao",
                            [](AlteracaoRecusadaTest& t) {
                                t.mensagens->Responder(TResultadoModal::Sim);
                                ImportadorTXT importador;
                                RecuperarCopia::RestaurarArquivo(t.copia, importador);
                            },
                            "A declaração não pode ser restaurada por este usuário! ("};
const Alteracao ExercicioAnterior{"exercicio_anterior",
                                  [](AlteracaoRecusadaTest& t) {
                                      t.mensagens->Responder(TResultadoModal::Sim);
                                      ImportadorTXT importador;
                                      ImportacaoExercicioAnterior::ImportarArquivo(t.exercicioAnterior,
                                                                                   importador);
                                  },
                                  "A declaração não pode ser importada por este usuário! ("};
const Alteracao Gravacao{
    "gravacao", [](AlteracaoRecusadaTest& t) { GeradorTXT().GravarDeclaracao(t.Armazenada(), t.saida); },
    "Repositório XML - O arquivo de Declaração não pode ser alterado por este usuário! ("};
// The conversion between the models (ui/) is one change whose function moves the amounts and
// stores the other model: driven here the same way.
const Alteracao Conversao{
    "conversao",
    [](AlteracaoRecusadaTest& t) {
        auto id = t.Armazenada();
        t.fachada->AlterarDeclaracoes({id->GetIDDeclaracao()}, [&] {
            ASSERT_NE(t.fachada->RecuperarDeclaracao(id), nullptr);
            id->SetCompleta(!id->GetCompleta());
            id->SetGerada(false);
            t.fachada->SalvarDeclaracao(*id);
        });
    },
    "Repositório XML - O arquivo de Declaração não pode ser alterado por este usuário! ("};

TEST_P(AlteracaoRecusadaCasoTest, LeavesTheStoreAsItWasToldOnceAndUsable)
{
    const QString recusante = GetParam().soOArquivo ? Dec(Cpf) : Dados() + Cpf;
    ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
    ASSERT_TRUE(usuario_comum::DarAoRoot(recusante));
    const Arquivos saidaAntes = ArquivosDaPasta(saida);

    const auto ouvido = AlterarComoUsuarioComum(GetParam().alteracao);
    ASSERT_TRUE(ouvido.has_value()) << "the unprivileged user's run did not end well";
    const std::string recusa = ouvido->recusa.toStdString();
    // One refusal: what refuses, whose it is and what helps; no change cut short, no disk advice.
    for (const QString& parte :
         {recusante, QStringLiteral("é do usuário root"), QStringLiteral("peça ao usuário root")})
        EXPECT_TRUE(ouvido->recusa.contains(parte)) << parte.toStdString() << ": " << recusa;
    EXPECT_TRUE(ouvido->recusa.startsWith(QString::fromUtf8(GetParam().alteracao.palavras))) << recusa;
    for (const char* parte : {"interrompida", "espaço", "não pôde ser desfeita", "Nada será gravado", "Erro"})
        EXPECT_FALSE(ouvido->recusa.contains(QString::fromUtf8(parte))) << parte << ": " << recusa;
    EXPECT_EQ(Diferentes(ouvido->depois, antes), QStringList()) << recusa;
    EXPECT_EQ(Diferentes(ArquivosDaPasta(saida), saidaAntes), QStringList());
    // The save of another declaration was made, and the next start has nothing to say.
    EXPECT_EQ(ouvido->outraSalva.toStdString(), "");
    EXPECT_EQ(Diferentes(ArquivosDaPasta(Dados()), antes), QStringList{Outro + "/DEC" + Outro + ".xml"});
    const auto inicio = IniciarComoUsuarioComum();
    ASSERT_TRUE(inicio.has_value());
    EXPECT_EQ(inicio->toStdString(), "");
}

// A declaration folder of another user that this user may not even open (root's, mode 700): the list
// leaves it out, so a restore or last year's import of that taxpayer finds no stored declaration to
// ask about, and is refused all the same before anything is written, in the command's own words,
// naming the folder, whose it is and what helps, as a folder he may open but not change is.
TEST_F(AlteracaoRecusadaTest, ARestoreOrImportOverAnotherUsersPrivateFolderIsRefusedInTheCommandsWords)
{
    const QString recusante = Dados() + Cpf;
    ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
    ASSERT_TRUE(usuario_comum::DarAoRoot(recusante));
    ASSERT_EQ(::chmod(QFile::encodeName(recusante).constData(), 0700), 0);
    const Arquivos daPasta = ArquivosDaPasta(recusante);
    for (const Alteracao& alteracao : {Restauracao, ExercicioAnterior}) {
        SCOPED_TRACE(alteracao.nome);
        const auto ouvido = AlterarComoUsuarioComum(alteracao);
        ASSERT_TRUE(ouvido.has_value()) << "the unprivileged user's run did not end well";
        const std::string recusa = ouvido->recusa.toStdString();
        EXPECT_TRUE(ouvido->recusa.startsWith(QString::fromUtf8(alteracao.palavras))) << recusa;
        for (const QString& parte : {QStringLiteral("A pasta %1 é do usuário root").arg(recusante),
                                     QStringLiteral("peça ao usuário root")})
            EXPECT_TRUE(ouvido->recusa.contains(parte)) << parte.toStdString() << ": " << recusa;
        for (const char* parte : {"Erro", "preparar", "interrompida", "Nada será gravado"})
            EXPECT_FALSE(ouvido->recusa.contains(QString::fromUtf8(parte))) << parte << ": " << recusa;
        EXPECT_EQ(Diferentes(ouvido->depois, ouvido->antes), QStringList()) << recusa;
        EXPECT_EQ(ArquivosDaPasta(recusante), daPasta);
        EXPECT_EQ(ouvido->outraSalva.toStdString(), "");
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, AlteracaoRecusadaCasoTest,
                         ::testing::Values(Caso{Exclusao}, Caso{Restauracao}, Caso{ExercicioAnterior},
                                           Caso{Gravacao}, Caso{Conversao}, Caso{Gravacao, true},
                                           Caso{Conversao, true}),
                         [](const auto& info) {
                             return std::string(info.param.alteracao.nome) +
                                    (info.param.soOArquivo ? "_arquivo_do_root" : "_pasta_do_root");
                         });

} // namespace
