// A ficha's save where another user (root ran the program on this data folder once) left the index of
// declarations (mode 644, or 600: not even readable), the data folder itself, or the declaration's
// document or folder: the user, an ordinary one, hears the one refusal (never a failed write), with whose the
// file or folder is and what helps, and nothing of what the ficha saves is written, then or after the program
// starts again; a save that leaves the index as it is refuses nothing and is written whole.

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "model/bem.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/usuario_comum.h"
#include "tests/ui/apoio/ficha_teste.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/fichas/ficha_bens.h"
#include "ui/fichas/ficha_contribuinte.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/memo.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using Arquivos = std::map<std::string, std::string>;

// Every file under the folder, hidden ones too, by its path inside it, with its bytes.
Arquivos ArquivosDe(const QString& pasta)
{
    Arquivos arquivos;
    const QString base = QDir(pasta).absolutePath() + QLatin1Char('/');
    QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile arquivo(caminho);
        arquivos[caminho.mid(base.size()).toStdString()] =
            arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll().toStdString() : "<ilegível>";
    }
    return arquivos;
}

// Whose is what another user left in the data folder.
enum class Outro { Indice644, Indice600, PastaDeDados, ArquivoDaDeclaracao, PastaDaDeclaracao };
// What the user typed before leaving the ficha.
enum class Digitado { Rua, NomeERua, Bem };

struct Caso {
    const char* nome;
    Outro outro;
    Digitado digitado;
    bool recusado;
};

// A failing case is named by its row.
void PrintTo(const Caso& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// A declaration of the taxpayer stored by an earlier run, and this run this user's over what root left
// there; what escapes a handler or the leaving of a ficha is told by the program's application object.
class FichaGravacaoRecusadaTest : public FichaComDeclaracaoTest, public ::testing::WithParamInterface<Caso>
{
  protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance())
            aplicacao_ = std::make_unique<TAplicacaoVesk>(Argc(), Argv());
    }
    static void TearDownTestSuite() { aplicacao_.reset(); }

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can leave a file of another user in this user's data folder";
        ASSERT_NE(aplicacao_, nullptr) << "another application object runs";
        // The later run, the ordinary user's, reads the tables: a copy he reaches, wherever the build lies.
        tabelas.emplace(QStringLiteral(VESK_TABLES_BUILD_DIR));
        if (!tabelas->Impossivel().isEmpty())
            GTEST_SKIP() << "this machine cannot give the ordinary user a folder: "
                         << tabelas->Impossivel().toStdString();
        ASSERT_TRUE(tabelas->Falha().isEmpty())
            << "the tables are not given to the ordinary user: " << tabelas->Falha().toStdString();
        pastaTabelas = tabelas->Caminho();
        FichaComDeclaracaoTest::SetUp();
        janela.resize(800, 600);
        // The declaration as the user left it in an earlier run: both questions answered.
        id = NovaId(CpfContribuinte, QStringLiteral("JOSE DA SILVA"), true);
        id->SetRetificadora(SimNaoNao);
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
        D().SetMudancaEndereco(SimNaoNao);
        F().SalvarDeclaracao(*id);
        // Looked at once in that run: what the identification fills in on its first showing is stored.
        Sair(Mostrar<TFMContribuinte>());
        execucao->Reiniciar([this] {
            EXPECT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
            const QByteArray alheio = QFile::encodeName(Alheio());
            EXPECT_EQ(::lchown(alheio.constData(), 0, 0), 0);
            if (GetParam().outro == Outro::Indice600) {
                EXPECT_EQ(::chmod(alheio.constData(), 0600), 0);
            }
            comum.emplace();
            EXPECT_TRUE(comum->Valido());
        });
        ASSERT_FALSE(HasFailure());
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
        mensagens->Limpar();
    }
    void TearDown() override
    {
        ficha.reset();
        FichaComDeclaracaoTest::TearDown();
        comum.reset();
    }

    QString Dados() const { return pasta.path() + QStringLiteral("/Dados"); }
    QString PastaDaDeclaracao() const { return Dados() + QStringLiteral("/") + CpfContribuinte; }
    QString ArquivoDaDeclaracao() const
    {
        return QStringLiteral("%1/DEC%2.xml").arg(PastaDaDeclaracao(), CpfContribuinte);
    }
    // What root left there, as the case says.
    QString Alheio() const
    {
        switch (GetParam().outro) {
        case Outro::PastaDeDados:
            return Dados();
        case Outro::ArquivoDaDeclaracao:
            return ArquivoDaDeclaracao();
        case Outro::PastaDaDeclaracao:
            return PastaDaDeclaracao();
        case Outro::Indice644:
        case Outro::Indice600:
            break;
        }
        return Indice();
    }
    QString Indice() const { return Dados() + QStringLiteral("/declaracoes.xml"); }
    static std::string Dec() { return QStringLiteral("%1/DEC%1.xml").arg(CpfContribuinte).toStdString(); }

    // Activates a new ficha of that kind on the open declaration.
    template <class Ficha> Ficha& Mostrar()
    {
        ficha.reset();
        auto nova = std::make_unique<Ficha>();
        Ficha& mostrada = *nova;
        ficha = std::move(nova);
        ficha->Ativar(painel, *id);
        QApplication::processEvents();
        return mostrada;
    }
    template <class T = QLineEdit> T* Campo(const char* nome) const
    {
        T* campo = ficha->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(campo, nullptr) << nome;
        return campo;
    }
    // The declaration opens on its identification, as the program opens it; the case types there,
    // or leaves it untouched for the assets and adds one, and leaves the ficha. What a handler or
    // the leaving lets escape is told by the application, as in the program.
    void DigitarESair()
    {
        auto& identificacao = Mostrar<TFMContribuinte>();
        if (GetParam().digitado == Digitado::Bem) {
            Sair(identificacao);
            auto& bens = Mostrar<TfmBens>();
            Redigitar(Campo<TGridBox>("gbTipobem"), QStringLiteral("11"));
            Redigitar(Campo<TMemo>("meDiscriminacao"), QStringLiteral("CASA NA PRAIA"));
            Redigitar(Campo<TEditValor>("ceValorAnoAnt"), QStringLiteral("1000"));
            Redigitar(Campo<TEditValor>("ceValorAnoBase"), QStringLiteral("2000"));
            Sair(bens);
            return;
        }
        if (GetParam().digitado == Digitado::NomeERua)
            Redigitar(Campo("LBLEDTContribuinte"), QStringLiteral("JOSE DA SILVA SAURO"));
        Redigitar(Campo("LBLEDTEndereco"), QStringLiteral("RUA DAS FLORES"));
        Sair(identificacao);
    }
    void Sair(TFrameGenerico& deixada)
    {
        try {
            deixada.Desativar();
        } catch (...) {
            aplicacao_->TratarExcecao(std::current_exception());
        }
        ficha.reset();
    }

    // What the next run reads of what the case types: the declaration's name as the index lists
    // it and its street, or its assets.
    QString Armazenado()
    {
        execucao->Reiniciar();
        const auto armazenada = F().RecuperarIdDeclaracao(CpfContribuinte);
        if (!armazenada)
            return QStringLiteral("<ausente>");
        EXPECT_NE(F().RecuperarDeclaracao(armazenada), nullptr);
        if (GetParam().digitado == Digitado::Bem) {
            QStringList bens;
            auto lista = F().RecuperarBens(*armazenada, OrdemInsercao);
            for (int i = 0; i < lista->Quantidade(); ++i)
                bens << lista->Obter(i)->GetDiscriminacao();
            return bens.join(QStringLiteral(", "));
        }
        return armazenada->GetNome() + QStringLiteral(" / ") +
               F().RecuperarContribuinte(*armazenada)->GetEndereco()->GetLogradouro();
    }

    // The refusal the user hears, with whose the index or folder is and what helps, and that what he
    // typed was discarded: refused before anything was written, never told as a failed save.
    QString Recusa() const
    {
        const QString pedir = QStringLiteral(": peça ao usuário root (ou ao administrador do sistema) que "
                                             "corrija as permissões %1 para este usuário");
        const bool pasta =
            GetParam().outro == Outro::PastaDeDados || GetParam().outro == Outro::PastaDaDeclaracao;
        const QString motivo =
            pasta ? QStringLiteral(
                        "A pasta %1 é do usuário root, e este usuário não tem permissão para alterar "
                        "o que ela contém")
                            .arg(Alheio()) +
                        pedir.arg(QStringLiteral("dessa pasta"))
                  : QStringLiteral("O arquivo %1 é do usuário root, e este usuário não tem permissão para "
                                   "alterá-lo")
                            .arg(Alheio()) +
                        pedir.arg(QStringLiteral("desse arquivo"));
        const bool daDeclaracao =
            GetParam().outro == Outro::ArquivoDaDeclaracao || GetParam().outro == Outro::PastaDaDeclaracao;
        return QStringLiteral(
                   "Repositório XML - O arquivo %1 não pode ser alterado por este usuário! (%2: "
                   "Permissão negada. %3)\nNada desta gravação foi gravado, e o que foi digitado para "
                   "ela foi descartado: resolvido o motivo acima, abra a declaração e digite-o de novo.")
            .arg(daDeclaracao ? QStringLiteral("de Declaração")
                              : QStringLiteral("de Identificação de Declarações"),
                 daDeclaracao ? ArquivoDaDeclaracao() : Indice(), motivo);
    }

    static inline std::unique_ptr<TAplicacaoVesk> aplicacao_;
    std::optional<usuario_comum::CopiaAoAlcance> tabelas;
    std::optional<usuario_comum::ComoUsuarioComum> comum;
    std::unique_ptr<TFrameGenerico> ficha;
};

} // namespace

TEST_P(FichaGravacaoRecusadaTest, IsToldOnceAndWritesNothingOrIsWrittenWhole)
{
    const QString armazenadoAntes = Armazenado();
    ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    const Arquivos antes = ArquivosDe(Dados());
    mensagens->Limpar();
    DigitarESair();
    const Arquivos depois = ArquivosDe(Dados());
    if (GetParam().recusado) {
        EXPECT_EQ(mensagens->Textos(),
                  (QStringList{Recusa(), TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada)}))
            << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(depois, antes) << "right after";
        EXPECT_EQ(Armazenado(), armazenadoAntes);
        EXPECT_EQ(ArquivosDe(Dados()), antes) << "after a restart";
        return;
    }
    EXPECT_EQ(mensagens->Textos(), QStringList());
    // The declaration's document alone holds what was typed; the index is as it was.
    Arquivos esperados = antes;
    ASSERT_NE(depois.count(Dec()), 0U);
    EXPECT_NE(depois.at(Dec()), antes.at(Dec()));
    esperados[Dec()] = depois.at(Dec());
    EXPECT_EQ(depois, esperados);
    EXPECT_EQ(Armazenado(), GetParam().digitado == Digitado::Bem
                                ? QStringLiteral("CASA NA PRAIA")
                                : QStringLiteral("JOSE DA SILVA / RUA DAS FLORES"));
    EXPECT_EQ(ArquivosDe(Dados()), esperados) << "after a restart";
}

// Only a change of the declaration's entry (its name) is the index's part: an index this user may
// not read is rebuilt from the data folder in memory and asks for nothing else.
INSTANTIATE_TEST_SUITE_P(
    OutroUsuario, FichaGravacaoRecusadaTest,
    ::testing::Values(
        Caso{"indice_644_rua", Outro::Indice644, Digitado::Rua, false},
        Caso{"indice_644_nome_e_rua", Outro::Indice644, Digitado::NomeERua, true},
        Caso{"indice_644_bem", Outro::Indice644, Digitado::Bem, false},
        Caso{"indice_600_rua", Outro::Indice600, Digitado::Rua, false},
        Caso{"indice_600_nome_e_rua", Outro::Indice600, Digitado::NomeERua, true},
        Caso{"indice_600_bem", Outro::Indice600, Digitado::Bem, false},
        Caso{"pasta_de_dados_rua", Outro::PastaDeDados, Digitado::Rua, false},
        Caso{"pasta_de_dados_nome_e_rua", Outro::PastaDeDados, Digitado::NomeERua, true},
        Caso{"pasta_de_dados_bem", Outro::PastaDeDados, Digitado::Bem, false},
        Caso{"arquivo_da_declaracao_rua", Outro::ArquivoDaDeclaracao, Digitado::Rua, true},
        Caso{"arquivo_da_declaracao_nome_e_rua", Outro::ArquivoDaDeclaracao, Digitado::NomeERua, true},
        Caso{"pasta_da_declaracao_rua", Outro::PastaDaDeclaracao, Digitado::Rua, true},
        Caso{"pasta_da_declaracao_nome_e_rua", Outro::PastaDaDeclaracao, Digitado::NomeERua, true}),
    [](const auto& info) { return std::string(info.param.nome); });
