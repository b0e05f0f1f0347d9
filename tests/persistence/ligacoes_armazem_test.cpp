// A link where a file or a folder of the store should be (a declaration's document, its folder, the
// index, the journal): nothing is ever written through it, on any road that saves or changes the
// declarations, the start included. The user hears it as a refusal, never as a failed write: what
// stands there, where it leads at the end of a chain of links, and what helps, which never asks him
// to move what lies inside the data folder (another declaration's folder).

#include "model/bem.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "persistence/transacao_armazem.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/vigia_gravacao.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

const QString CpfA = QStringLiteral("11144477735");
const QString CpfB = QStringLiteral("52998224725");

using Arquivos = std::map<QString, QByteArray>;

class LigacoesArmazemTest : public FachadaArmazemTest
{
  protected:
    QString Fora() const { return pasta.path() + QStringLiteral("/fora"); }

    // The two declarations stored as an earlier run left them, and nothing outside the data folder.
    void Armazenar()
    {
        Encerrar();
        QDir(Dados()).removeRecursively();
        QDir(Fora()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Dados()));
        ASSERT_TRUE(QDir().mkpath(Fora()));
        for (const QString& cpf : {CpfA, CpfB}) {
            const auto id = NovoId(cpf);
            ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
            Fachada().RecuperarContribuinte(*id);
            Fachada().SalvarDeUmaVez(*id, [&] {
                Fachada().SalvarContribuinte(*id);
                Fachada().SalvarDeclaracao(*id);
            });
        }
        Encerrar();
    }

    static void Ligar(const QString& alvo, const QString& ligacao)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(ligacao).constData()), 0)
            << ligacao.toStdString();
    }
    static void Mover(const QString& de, const QString& para)
    {
        ASSERT_TRUE(QDir().rename(de, para)) << de.toStdString() << " -> " << para.toStdString();
    }

    // What differs between two pictures of the folders: the paths whose bytes differ or that one lacks.
    static QStringList Diferencas(const Arquivos& antes, const Arquivos& depois)
    {
        QStringList diferentes;
        for (const auto& [caminho, bytes] : antes)
            if (!depois.count(caminho) || depois.at(caminho) != bytes)
                diferentes << caminho;
        for (const auto& [caminho, bytes] : depois)
            if (!antes.count(caminho))
                diferentes << caminho + QStringLiteral(" (nova)");
        return diferentes;
    }

    // What a picture holds outside the data folder.
    static Arquivos DeFora(Arquivos todos)
    {
        std::erase_if(todos,
                      [](const auto& arquivo) { return !arquivo.first.startsWith(QLatin1String("fora/")); });
        return todos;
    }
    // What the start, or the reading of the index after a refused save, says of A leaving the list.
    static QString SaidaDeA(const QString& porque)
    {
        return QStringLiteral(
                   "A declaração de JOSÉ DA SILVA (CPF 111.444.777-35) saiu da lista das declarações: ") +
               porque;
    }

    Arquivos Todos() const
    {
        Arquivos todos = ArquivosDaPasta(Dados());
        for (const auto& [relativo, bytes] : ArquivosDaPasta(Fora()))
            todos[QStringLiteral("fora/") + relativo] = bytes;
        return todos;
    }
};

// How a road of the program saves or changes the declaration A: `abrir` opens it and changes it in
// memory, as its ficha does while the user types; `gravar` is what leaving the ficha, or the
// command, then writes.
struct Estrada {
    const char* nome;
    enum Tipo { Salvar, Alterar } tipo;
    bool alteraIndice;
    std::function<void(IFachadaVesk&, const std::shared_ptr<IdDeclaracao>&)> abrir;
    std::function<void(IFachadaVesk&, const IdDeclaracao&)> gravar;
};

void MudarRua(IFachadaVesk& fachada, const std::shared_ptr<IdDeclaracao>& id)
{
    ASSERT_NE(fachada.RecuperarDeclaracao(id), nullptr);
    fachada.RecuperarContribuinte(*id)->GetEndereco()->SetLogradouro(QStringLiteral("RUA NOVA"));
}

void SalvarIdentificacao(IFachadaVesk& fachada, const IdDeclaracao& id)
{
    fachada.SalvarDeUmaVez(id, [&] {
        fachada.SalvarContribuinte(id);
        fachada.SalvarDeclaracao(id);
    });
}

const std::vector<Estrada>& Estradas()
{
    static const std::vector<Estrada> estradas{
        {"a rua", Estrada::Salvar, false, MudarRua, SalvarIdentificacao},
        {"os bens", Estrada::Salvar, false,
         [](IFachadaVesk& fachada, const std::shared_ptr<IdDeclaracao>& id) {
             ASSERT_NE(fachada.RecuperarDeclaracao(id), nullptr);
             auto bem = std::make_unique<Bem>();
             bem->SetCodigo(QStringLiteral("11"));
             bem->SetDiscriminacao(QStringLiteral("CASA"));
             fachada.IncluirBem(*id, std::move(bem));
         },
         [](IFachadaVesk& fachada, const IdDeclaracao& id) { fachada.SalvarBens(id); }},
        {"as quotas", Estrada::Salvar, false,
         [](IFachadaVesk& fachada, const std::shared_ptr<IdDeclaracao>& id) {
             Declaracao* declaracao = fachada.RecuperarDeclaracao(id);
             ASSERT_NE(declaracao, nullptr);
             declaracao->SetNumeroQuotas(3);
         },
         [](IFachadaVesk& fachada, const IdDeclaracao& id) { fachada.SalvarDeclaracao(id); }},
        {"o nome e a rua", Estrada::Salvar, true,
         [](IFachadaVesk& fachada, const std::shared_ptr<IdDeclaracao>& id) {
             MudarRua(fachada, id);
             fachada.RecuperarDeclaracao(id)->GetIdDeclaracao().SetNome(QStringLiteral("JOSE NOVO"));
         },
         SalvarIdentificacao},
        {"a exclusão", Estrada::Alterar, true,
         [](IFachadaVesk& fachada, const std::shared_ptr<IdDeclaracao>& id) {
             ASSERT_NE(fachada.RecuperarDeclaracao(id), nullptr);
         },
         [](IFachadaVesk& fachada, const IdDeclaracao& id) {
             fachada.AlterarDeclaracoes({id.GetIDDeclaracao()}, [&] { fachada.ExcluirDeclaracao(id); });
         }},
    };
    return estradas;
}

} // namespace

// Each link, on each road: refused before anything is written, inside the data folder or out of
// it, in the words of a refusal with what helps; a save also says that what was typed was
// discarded, and what to do once the cause is gone. A road that leaves the index as it is never
// meets a link in the index's place.
TEST_F(LigacoesArmazemTest, ALinkWhereAStoreFileOrFolderShouldBeIsRefusedOnEveryRoadWithWhatHelps)
{
    const QString pastaA = Dados() + CpfA;
    const QString decA = Dec(CpfA);
    const struct Cenario {
        const char* nome;
        // Made before the declaration is opened, and after (a link whose end went away meanwhile).
        std::function<void()> antes;
        std::function<void()> depois;
        bool indice; // the link is the index's: only a road that changes the index meets it
        QStringList dito;
        QStringList naoDito = {};
        // A's files are out of reach: the store, forgetting what the refused save held, reads the
        // index again in line with the data folder, which no longer lists A, and says so after the
        // refusal of a save (`saida`: why, and what brings A back).
        bool semArquivos = false;
        QString saida = {};
        // Only a road that keeps A's files in the journal meets it (one that changes the index): a
        // gains or currency document, which the others leave as it is.
        bool soNoDiario = false;
    } cenarios[] = {
        {"o documento ligado a um arquivo de fora",
         [&] {
             Mover(decA, Fora() + "/DEC.xml");
             Ligar(Fora() + "/DEC.xml", decA);
         },
         {},
         false,
         {QStringLiteral("%1 não é um arquivo comum, mas um atalho (link simbólico) para %2/DEC.xml. O "
                         "programa não grava através de atalhos, que levariam a gravação para fora da pasta "
                         "de dados.")
              .arg(decA, Fora()),
          QStringLiteral("ponha o arquivo no lugar do atalho: apague o atalho %1 e mova o arquivo %2/DEC.xml "
                         "para %1.)")
              .arg(decA, Fora())}},
        {"a pasta ligada a uma pasta de fora",
         [&] {
             Mover(pastaA, Fora() + "/pasta");
             Ligar(Fora() + "/pasta", pastaA);
         },
         {},
         false,
         {QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2/pasta. O programa não "
                         "grava através de atalhos")
              .arg(pastaA, Fora()),
          QStringLiteral(
              "ponha a pasta no lugar do atalho: apague o atalho %1 e mova a pasta %2/pasta para %1.)")
              .arg(pastaA, Fora())}},
        // Following the advice to its first hop, the user would meet the same refusal.
        {"a pasta ligada por uma cadeia de atalhos",
         [&] {
             Mover(pastaA, Fora() + "/pasta");
             Ligar(Fora() + "/pasta", Fora() + "/elo");
             Ligar(Fora() + "/elo", pastaA);
         },
         {},
         false,
         {QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2/pasta.")
              .arg(pastaA, Fora()),
          QStringLiteral("apague o atalho %1 e mova a pasta %2/pasta para %1.)").arg(pastaA, Fora())},
         {QStringLiteral("/elo")}},
        {"a pasta ligada a nada",
         [&] {
             Mover(pastaA, Fora() + "/pasta");
             Ligar(Fora() + "/pasta", pastaA);
         },
         [&] { Mover(Fora() + "/pasta", Fora() + "/sumida"); },
         false,
         {QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2/pasta, que não existe.")
              .arg(pastaA, Fora()),
          QStringLiteral("O atalho não leva a uma pasta: para %3, apague o atalho %1 e restaure a pasta da "
                         "declaração de uma cópia de segurança.)")
              .arg(pastaA)},
         {QStringLiteral("mova a pasta")},
         true,
         SaidaDeA(QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2/pasta, que não "
                                 "existe. O atalho não leva a uma pasta: para devolver a declaração à lista, "
                                 "apague o atalho %1 e restaure a pasta da declaração de uma cópia de "
                                 "segurança.")
                      .arg(pastaA, Fora()))},
        // Moved into A's place, B's folder would leave the list.
        {"a pasta ligada à pasta de outra declaração",
         {},
         [&] {
             Mover(pastaA, Fora() + "/pasta");
             Ligar(Dados() + CpfB, pastaA);
         },
         false,
         {QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2. O programa não grava "
                         "através de atalhos, que levariam a gravação para outro lugar.")
              .arg(pastaA, Dados() + CpfB),
          QStringLiteral(
              "O atalho leva a %2, que está dentro da pasta de dados e deve ficar onde está: para "
              "%3, apague o atalho %1 e restaure a pasta da declaração de uma cópia de segurança.)")
              .arg(pastaA, Dados() + CpfB)},
         {QStringLiteral("mova a pasta")},
         true,
         SaidaDeA(
             QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2. O atalho leva a "
                            "%2, que está dentro da pasta de dados e deve ficar onde está: para devolver "
                            "a declaração à lista, apague o atalho %1 e restaure a pasta da declaração de "
                            "uma cópia de segurança.")
                 .arg(pastaA, Dados() + CpfB))},
        // What the data folder holds but belongs to no declaration may take the link's place.
        {"a pasta ligada a uma pasta da pasta de dados que não é de outra declaração",
         [&] {
             Mover(pastaA, Dados() + "guardada");
             Ligar(Dados() + "guardada", pastaA);
         },
         {},
         false,
         {QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2. O programa não grava "
                         "através de atalhos, que levariam a gravação para outro lugar.")
              .arg(pastaA, Dados() + "guardada"),
          QStringLiteral("ponha a pasta no lugar do atalho: apague o atalho %1 e mova a pasta %2 para %1.)")
              .arg(pastaA, Dados() + "guardada")},
         {QStringLiteral("deve ficar onde está"), QStringLiteral("cópia de segurança")}},
        {"o documento ligado a um arquivo da pasta de dados que não é de outra declaração",
         [&] {
             Mover(decA, Dados() + "guardado.xml");
             Ligar(Dados() + "guardado.xml", decA);
         },
         {},
         false,
         {QStringLiteral("%1 não é um arquivo comum, mas um atalho (link simbólico) para %2. O programa não "
                         "grava através de atalhos, que levariam a gravação para outro lugar.")
              .arg(decA, Dados() + "guardado.xml"),
          QStringLiteral(
              "ponha o arquivo no lugar do atalho: apague o atalho %1 e mova o arquivo %2 para %1.)")
              .arg(decA, Dados() + "guardado.xml")},
         {QStringLiteral("deve ficar onde está"), QStringLiteral("cópia de segurança")}},
        // No file takes a folder's place: the save is refused before anything is written.
        {"uma pasta no lugar do documento",
         {},
         [&] {
             ASSERT_TRUE(QFile::remove(decA));
             ASSERT_TRUE(QDir().mkdir(decA));
         },
         false,
         {QStringLiteral(
              "%1 não é um arquivo comum, mas uma pasta. Para %3, tire o que está em %1 da pasta de "
              "dados e restaure a declaração de uma cópia de segurança.)")
              .arg(decA)},
         {QStringLiteral("atalho"), QStringLiteral("não pôde ser gravado")},
         true,
         SaidaDeA(
             QStringLiteral("%1 não é um arquivo comum, mas uma pasta. Para devolver a declaração à lista, "
                            "tire o que está em %1 da pasta de dados e restaure a declaração de uma cópia "
                            "de segurança.")
                 .arg(decA))},
        // The journal keeps the declaration's three documents: a save that needs it meets a link at
        // any of them, and is refused before anything is written, as a refusal.
        {"o documento de ganhos de capital ligado a um arquivo de fora",
         [&] {
             Mover(Gc(CpfA), Fora() + "/GC.xml");
             Ligar(Fora() + "/GC.xml", Gc(CpfA));
         },
         {},
         false,
         {QStringLiteral("%1 não é um arquivo comum, mas um atalho (link simbólico) para %2/GC.xml. O "
                         "programa não grava através de atalhos")
              .arg(Gc(CpfA), Fora()),
          QStringLiteral("ponha o arquivo no lugar do atalho: apague o atalho %1 e mova o arquivo %2/GC.xml "
                         "para %1.)")
              .arg(Gc(CpfA), Fora())},
         {},
         false,
         {},
         true},
        {"o documento de variação cambial ligado a um arquivo de fora",
         [&] {
             Mover(Vc(CpfA), Fora() + "/VC.xml");
             Ligar(Fora() + "/VC.xml", Vc(CpfA));
         },
         {},
         false,
         {QStringLiteral("%1 não é um arquivo comum, mas um atalho (link simbólico) para %2/VC.xml. O "
                         "programa não grava através de atalhos")
              .arg(Vc(CpfA), Fora()),
          QStringLiteral("ponha o arquivo no lugar do atalho: apague o atalho %1 e mova o arquivo %2/VC.xml "
                         "para %1.)")
              .arg(Vc(CpfA), Fora())},
         {},
         false,
         {},
         true},
        {"o índice ligado a um arquivo de fora",
         [&] {
             Mover(Indice(), Fora() + "/indice.xml");
             Ligar(Fora() + "/indice.xml", Indice());
         },
         {},
         true,
         {QStringLiteral("%1 não é um arquivo comum, mas um atalho (link simbólico) para %2/indice.xml. O "
                         "programa não grava através de atalhos")
              .arg(Indice(), Fora()),
          QStringLiteral("ponha o arquivo no lugar do atalho: apague o atalho %1 e mova o arquivo "
                         "%2/indice.xml para %1.)")
              .arg(Indice(), Fora())},
         {},
         false,
         {},
         true},
        // A stray copy the data folder holds, which is no declaration's, may take the link's place.
        {"o índice ligado a um arquivo da pasta de dados que não é de outra declaração",
         [&] {
             Mover(Indice(), Dados() + "indice-guardado.xml");
             Ligar(Dados() + "indice-guardado.xml", Indice());
         },
         {},
         true,
         {QStringLiteral("%1 não é um arquivo comum, mas um atalho (link simbólico) para %2. O programa não "
                         "grava através de atalhos, que levariam a gravação para outro lugar.")
              .arg(Indice(), Dados() + "indice-guardado.xml"),
          QStringLiteral(
              "ponha o arquivo no lugar do atalho: apague o atalho %1 e mova o arquivo %2 para %1.)")
              .arg(Indice(), Dados() + "indice-guardado.xml")},
         {QStringLiteral("deve ficar onde está"), QStringLiteral("cópia de segurança")},
         false,
         {},
         true},
    };
    for (const Cenario& cenario : cenarios) {
        for (const Estrada& estrada : Estradas()) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QString::fromUtf8(cenario.nome), QString::fromUtf8(estrada.nome))
                             .toStdString());
            ASSERT_NO_FATAL_FAILURE(Armazenar());
            if (cenario.antes) {
                ASSERT_NO_FATAL_FAILURE(cenario.antes());
            }
            const auto id = Fachada().RecuperarIdDeclaracao(CpfA);
            ASSERT_NE(id, nullptr);
            ASSERT_NO_FATAL_FAILURE(estrada.abrir(Fachada(), id));
            if (cenario.depois) {
                ASSERT_NO_FATAL_FAILURE(cenario.depois());
            }
            const Arquivos antes = Todos();
            const QString dito = MensagemDe([&] { estrada.gravar(Fachada(), *id); });
            const std::string texto = dito.toStdString();
            if (cenario.soNoDiario && !estrada.alteraIndice) {
                EXPECT_EQ(dito, QString()) << "a road that keeps nothing in the journal never meets it";
                EXPECT_EQ(DeFora(Todos()), DeFora(antes));
                continue;
            }
            // A save names what it saves; a change, the declarations it changes.
            QString para = QStringLiteral("gravar a declaração");
            QString cabecalho = QStringLiteral("A declaração não pode ser gravada!");
            if (estrada.tipo == Estrada::Alterar) {
                para = QStringLiteral("alterar as declarações");
                cabecalho = QStringLiteral("As declarações armazenadas não podem ser alteradas!");
            } else if (cenario.indice) {
                para = QStringLiteral("gravar a lista das declarações");
                cabecalho = QStringLiteral("O arquivo de Identificação de Declarações não pode ser gravado!");
            }
            cabecalho = QStringLiteral("Repositório XML - %1 (").arg(cabecalho);
            EXPECT_TRUE(dito.startsWith(cabecalho)) << texto;
            for (const QString& parte : cenario.dito)
                EXPECT_TRUE(dito.contains(QString(parte).replace(QStringLiteral("%3"), para)))
                    << parte.toStdString() << "\n"
                    << texto;
            for (const QString& parte : cenario.naoDito)
                EXPECT_FALSE(dito.contains(parte)) << parte.toStdString() << "\n" << texto;
            for (const char* falha : {"Erro ao preparar", "Erro salvando"})
                EXPECT_FALSE(dito.contains(QString::fromUtf8(falha))) << texto;
            if (estrada.tipo == Estrada::Salvar) {
                // A save that made A leave the list says so last, with what brings it back.
                const QString fim =
                    cenario.saida.isEmpty() ? QString() : QStringLiteral("\n") + cenario.saida;
                EXPECT_TRUE(
                    dito.endsWith(QStringLiteral("\nNada desta gravação foi gravado, e o que foi "
                                                 "digitado para ela foi descartado: resolvido o motivo "
                                                 "acima, abra a declaração e digite-o de novo.") +
                                  fim))
                    << texto;
            }
            QStringList mudados = Diferencas(antes, Todos());
            if (cenario.semArquivos)
                mudados.removeAll(QStringLiteral("declaracoes.xml"));
            EXPECT_EQ(mudados, QStringList());
            EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
        }
    }
}

// The start brings the index in line with the data folder (a declaration's folder gone, which it says):
// with a link in the index's place, it writes nothing through it, and says so, with what helps, for the
// start to tell. The declarations are listed all the same. The entry stays in the index's file, so
// every start tells the folder gone again, with what ends it and what brings the declaration back (a
// restore, once the list can be written); the index put in the link's place, the next start drops the
// entry and tells it once more, the last time.
TEST_F(LigacoesArmazemTest, TheStartWritesNoIndexThroughALinkAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar());
    QDir(Dados() + CpfB).removeRecursively();
    Mover(Indice(), Fora() + "/indice.xml");
    Ligar(Fora() + "/indice.xml", Indice());
    const Arquivos antes = Todos();
    const QString saida =
        QStringLiteral("A declaração de JOSÉ DA SILVA (CPF 529.982.247-25) saiu da lista das declarações: a "
                       "pasta %1 não existe mais. Para devolver a declaração à lista, ")
            .arg(Dados() + CpfB);
    const QString restaure = QStringLiteral(
        "restaure a declaração de uma cópia de segurança (menu Ferramentas, Cópia de Segurança, Restaurar).");
    const QString aviso =
        saida +
        QStringLiteral(
            "resolva antes o que impede a gravação da lista das declarações (dito abaixo) e então ") +
        restaure +
        QStringLiteral(
            " Enquanto a lista das declarações não puder ser gravada, este aviso se repete sempre que "
            "o programa é aberto.\n") +
        QStringLiteral("Repositório XML - O arquivo de Identificação de Declarações não pode ser "
                       "gravado! (%1 não é um arquivo comum, mas um atalho (link simbólico) para "
                       "%2/indice.xml. O programa não grava através de atalhos, que levariam a "
                       "gravação para fora da pasta de dados. Para gravar a lista das declarações, "
                       "ponha o arquivo no lugar do atalho: apague o atalho %1 e mova o arquivo "
                       "%2/indice.xml para %1.)")
            .arg(Indice(), Fora());
    (void)RepositorioVeskXML::TomarAvisoDaAbertura();
    for (const char* partida : {"a primeira partida", "a segunda partida"}) {
        SCOPED_TRACE(partida);
        std::unique_ptr<RepositorioVeskXML> repositorio;
        ASSERT_NO_THROW(repositorio = std::make_unique<RepositorioVeskXML>());
        EXPECT_EQ(repositorio->RecuperarIdDeclaracoes()->Quantidade(), 1);
        EXPECT_EQ(RepositorioVeskXML::TomarAvisoDaAbertura().toStdString(), aviso.toStdString());
        EXPECT_EQ(RepositorioVeskXML::TomarAvisoDaAbertura(), QString()) << "told once";
        EXPECT_EQ(Todos(), antes);
    }
    ASSERT_TRUE(QFile::remove(Indice()));
    Mover(Fora() + "/indice.xml", Indice());
    for (const QString& dito : {saida + restaure, QString()}) {
        RepositorioVeskXML repositorio;
        EXPECT_EQ(repositorio.RecuperarIdDeclaracoes()->Quantidade(), 1);
        EXPECT_EQ(RepositorioVeskXML::TomarAvisoDaAbertura().toStdString(), dito.toStdString());
    }
}

// A journal folder that is a link is never followed: it is moved aside, and the user hears what stood
// there and where it led.
TEST_F(LigacoesArmazemTest, ALinkedJournalIsToldAsALinkWithWhereItLeads)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar());
    const QString diario = Dados() + QStringLiteral(".transacao");
    ASSERT_TRUE(QDir().mkpath(Fora() + "/diario"));
    Ligar(Fora() + "/diario", diario);
    const QString dito = TransacaoArmazem::RecuperarInterrompida();
    EXPECT_TRUE(
        dito.contains(QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2/diario")
                          .arg(diario, Fora())))
        << dito.toStdString();
    EXPECT_TRUE(QFileInfo(Fora() + "/diario").isDir());
    EXPECT_FALSE(QFileInfo(diario).isSymLink());
}

// Whatever keeps a declaration out of the list at the start is told, each notice a whole sentence:
// which one, what stands where its document should be or why it cannot be read (the document's path
// with it), and what brings it back. The start that drops its entry from the index names the
// taxpayer; every start after it names the folder, while the folder stays, and writes nothing for
// it. Mended, the declaration is listed again and nothing is told; a folder gone is told once. A
// folder named as a declaration's that holds no declaration's document is told so: empty, removing
// it ends the notice; holding anything, hidden entries alone included, it is never the program's to
// have removed. Nothing else the data folder holds is told.
TEST_F(LigacoesArmazemTest, EveryStartTellsEveryDeclarationLeftOutOfTheListUntilItIsMended)
{
    const QString pastaA = Dados() + CpfA;
    const QString decA = Dec(CpfA);
    const auto devolverDec = [&] { ASSERT_NO_FATAL_FAILURE(Gravar(decA, Ler(Fora() + "/DEC.xml"))); };
    const auto devolverPasta = [&] {
        ASSERT_TRUE(QFile::remove(pastaA));
        Mover(Fora() + "/pasta", pastaA);
    };
    // What brings a declaration back, and how the program names it, as each help ends.
    const QString restaure = QStringLiteral(
        "restaure a declaração de uma cópia de segurança (menu Ferramentas, Cópia de Segurança, Restaurar)");
    const auto corrompido = [&](const char* posicao, const QString& documento) {
        return QStringLiteral("Repositório XML - Erro Fatal, arquivo da declaração está corrompido. %1. Para "
                              "devolver a declaração à lista, %2: a restauração substitui o arquivo %3.")
            .arg(QString::fromUtf8(posicao), restaure, documento);
    };
    const QString semDocumento = QStringLiteral(
        "a pasta %1 não guarda o arquivo da declaração, %2. Para devolver a declaração à lista, "
        "%3; se não quiser a declaração de volta, mova a pasta, com o que ela guarda, para fora da "
        "pasta de dados, e este aviso não se repete.");
    const QString vazia = QStringLiteral(
        "a pasta %1 está vazia, sem arquivo de declaração. Para que este aviso não se "
        "repita, apague essa pasta vazia. Se ela guardava uma declaração, %2 para devolvê-la à "
        "lista.");
    // Named as a declaration's folder is, made by another program: never a declaration's.
    const QString cpfAlheio = QStringLiteral("98765432100");
    const QString alheia = Dados() + cpfAlheio;
    const struct {
        const char* nome;
        std::function<void()> fazer;
        QString porque; // what stands there and what helps, as every start tells it
        std::function<void()> consertar;
        bool sai = true;       // the first start drops A's entry, naming the taxpayer
        bool pastaFica = true; // the folder stays: told at every start after the first
        QString pasta = {};    // the folder told, when not A's
        int listadas = 1;
        bool volta = true; // mended, A is listed again; else it is gone from the data folder
    } casos[] = {
        {"uma pasta no lugar do documento",
         [&] {
             Mover(decA, Fora() + "/DEC.xml");
             ASSERT_TRUE(QDir().mkdir(decA));
         },
         QStringLiteral(
             "%1 não é um arquivo comum, mas uma pasta. Para devolver a declaração à lista, tire o "
             "que está em %1 da pasta de dados e restaure a declaração de uma cópia de segurança.")
             .arg(decA),
         [&] {
             ASSERT_TRUE(QDir().rmdir(decA));
             devolverDec();
         }},
        {"o documento ligado a nada",
         [&] {
             Mover(decA, Fora() + "/DEC.xml");
             Ligar(Fora() + "/sumido.xml", decA);
         },
         QStringLiteral(
             "%1 não é um arquivo comum, mas um atalho (link simbólico) para %2/sumido.xml, que não "
             "existe. O atalho não leva a um arquivo comum: para devolver a declaração à lista, "
             "apague o atalho %1 e restaure a declaração de uma cópia de segurança.")
             .arg(decA, Fora()),
         [&] {
             ASSERT_TRUE(QFile::remove(decA));
             devolverDec();
         }},
        {"o documento apagado, os de ganhos de capital e variação cambial na pasta",
         [&] { Mover(decA, Fora() + "/DEC.xml"); }, semDocumento.arg(pastaA, decA, restaure), devolverDec},
        {"a pasta esvaziada",
         [&] {
             Mover(pastaA, Fora() + "/pasta");
             ASSERT_TRUE(QDir().mkdir(pastaA));
         },
         vazia.arg(pastaA, restaure),
         [&] { ASSERT_TRUE(QDir().rmdir(pastaA)); },
         true,
         true,
         {},
         1,
         false},
        {"uma pasta vazia de outro programa", [&] { ASSERT_TRUE(QDir().mkdir(alheia)); },
         vazia.arg(alheia, restaure), [&] { ASSERT_TRUE(QDir().rmdir(alheia)); }, false, true, alheia, 2},
        {"uma pasta de outro programa sem o documento",
         [&] { Gravar(alheia + "/notas.txt", "guardadas aqui"); },
         semDocumento.arg(alheia, Dec(cpfAlheio), restaure), [&] { Mover(alheia, Fora() + "/notas"); }, false,
         true, alheia, 2},
        // Hidden entries are something the folder holds, though a listing of its visible ones is empty.
        {"a pasta esvaziada, um arquivo e uma pasta ocultos ficando",
         [&] {
             Mover(pastaA, Fora() + "/pasta");
             Gravar(pastaA + "/.x", "oculto");
             ASSERT_TRUE(QDir().mkpath(pastaA + "/.y"));
         },
         semDocumento.arg(pastaA, decA, restaure),
         [&] {
             ASSERT_TRUE(QDir(pastaA).removeRecursively());
             Mover(Fora() + "/pasta", pastaA);
         }},
        {"uma pasta de outro programa só com um arquivo oculto", [&] { Gravar(alheia + "/.x", "oculto"); },
         semDocumento.arg(alheia, Dec(cpfAlheio), restaure), [&] { Mover(alheia, Fora() + "/oculta"); },
         false, true, alheia, 2},
        {"uma pasta de outro programa só com uma pasta oculta",
         [&] { ASSERT_TRUE(QDir().mkpath(alheia + "/.y")); },
         semDocumento.arg(alheia, Dec(cpfAlheio), restaure),
         [&] {
             ASSERT_TRUE(QFileInfo(alheia + "/.y").isDir()) << "kept through every start";
             Mover(alheia, Fora() + "/oculta");
         },
         false, true, alheia, 2},
        {"a pasta ligada à pasta de outra declaração",
         [&] {
             Mover(pastaA, Fora() + "/pasta");
             Ligar(Dados() + CpfB, pastaA);
         },
         QStringLiteral(
             "%1 não é uma pasta, mas um atalho (link simbólico) para %2. O atalho leva a %2, que está "
             "dentro da pasta de dados e deve ficar onde está: para devolver a declaração à lista, "
             "apague o atalho %1 e restaure a pasta da declaração de uma cópia de segurança.")
             .arg(pastaA, Dados() + CpfB),
         devolverPasta},
        {"a pasta ligada a nada",
         [&] {
             Mover(pastaA, Fora() + "/pasta");
             Ligar(Fora() + "/sumida", pastaA);
         },
         QStringLiteral(
             "%1 não é uma pasta, mas um atalho (link simbólico) para %2/sumida, que não existe. O "
             "atalho não leva a uma pasta: para devolver a declaração à lista, apague o atalho %1 e "
             "restaure a pasta da declaração de uma cópia de segurança.")
             .arg(pastaA, Fora()),
         devolverPasta},
        {"a pasta apagada", [&] { Mover(pastaA, Fora() + "/pasta"); },
         QStringLiteral("a pasta %1 não existe mais. Para devolver a declaração à lista, %2.")
             .arg(pastaA, restaure),
         [&] { Mover(Fora() + "/pasta", pastaA); }, true, false},
        // The list made anew from the folders (the index lost) leaves out what it cannot read.
        {"o documento ilegível, com o índice perdido",
         [&] {
             Mover(decA, Fora() + "/DEC.xml");
             Gravar(decA, "<Declaracao><IdDeclaracao");
             ASSERT_TRUE(QFile::remove(Indice()));
         },
         corrompido("Linha : 1 Coluna : 25", decA), devolverDec, false},
        // Cut short after its first line, as a copy that stopped half-way leaves it.
        {"o documento cortado, com o índice perdido",
         [&] {
             const QByteArray inteiro = Ler(decA);
             Gravar(Fora() + "/DEC.xml", inteiro);
             Gravar(decA, inteiro.left(inteiro.indexOf("?>") + 2) + '\n');
             ASSERT_TRUE(QFile::remove(Indice()));
         },
         corrompido("Linha : 2 Coluna : 1", decA), devolverDec, false},
        {"o documento apagado, com o índice perdido",
         [&] {
             Mover(decA, Fora() + "/DEC.xml");
             ASSERT_TRUE(QFile::remove(Indice()));
         },
         semDocumento.arg(pastaA, decA, restaure), devolverDec, false},
        // A folder copied in, which the list does not hold yet.
        {"o documento ilegível de uma pasta nova",
         [&] { Gravar(Dados() + "nova/DECnova.xml", "<Declaracao><IdDeclaracao"); },
         corrompido("Linha : 1 Coluna : 25", Dados() + "nova/DECnova.xml"),
         [&] { ASSERT_TRUE(QDir(Dados() + "nova").removeRecursively()); }, false, true, Dados() + "nova", 2},
        // Named as no declaration's folder is: an empty folder, too few digits, a file, a hidden folder.
        {"o que não é pasta de declaração",
         [&] {
             for (const char* nome : {"guardada", "1114447773", ".11144477736"})
                 ASSERT_TRUE(QDir().mkdir(Dados() + nome));
             Gravar(Dados() + "11144477736", "não é uma pasta");
         },
         {},
         {},
         false,
         false,
         {},
         2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NO_FATAL_FAILURE(Armazenar());
        ASSERT_NO_FATAL_FAILURE(caso.fazer());
        const QString pasta = caso.pasta.isEmpty() ? pastaA : caso.pasta;
        const QString fora =
            caso.porque.isEmpty()
                ? QString()
                : QStringLiteral("A declaração da pasta %1 ficou fora da lista das declarações: %2")
                      .arg(pasta, caso.porque);
        (void)RepositorioVeskXML::TomarAvisoDaAbertura();
        auto repositorio = std::make_unique<RepositorioVeskXML>();
        EXPECT_EQ(repositorio->RecuperarIdDeclaracoes()->Quantidade(), caso.listadas);
        EXPECT_EQ(RepositorioVeskXML::TomarAvisoDaAbertura().toStdString(),
                  (caso.sai ? SaidaDeA(caso.porque) : fora).toStdString());
        repositorio.reset();
        for (const char* partida : {"a segunda partida", "a terceira partida"}) {
            SCOPED_TRACE(partida);
            const Arquivos antes = Todos();
            VigiaGravacao alteracoes;
            repositorio = std::make_unique<RepositorioVeskXML>();
            EXPECT_EQ(repositorio->RecuperarIdDeclaracoes()->Quantidade(), caso.listadas);
            EXPECT_EQ(RepositorioVeskXML::TomarAvisoDaAbertura().toStdString(),
                      (caso.pastaFica ? fora : QString()).toStdString());
            repositorio.reset();
            EXPECT_EQ(alteracoes.Caminhos(), QStringList()) << "a start that changes nothing writes nothing";
            EXPECT_EQ(Todos(), antes);
        }
        if (!caso.consertar)
            continue;
        ASSERT_NO_FATAL_FAILURE(caso.consertar());
        repositorio = std::make_unique<RepositorioVeskXML>();
        EXPECT_EQ(RepositorioVeskXML::TomarAvisoDaAbertura().toStdString(), "");
        EXPECT_EQ(repositorio->RecuperarIdDeclaracoes()->Quantidade(), caso.volta ? 2 : 1);
        EXPECT_EQ(repositorio->RecuperarIdDeclaracao(CpfA) != nullptr, caso.volta)
            << "mended, it is listed again";
    }
}

// A link leading nowhere, or a folder, where the gains or currency document should be: opening the
// declaration says that this document cannot be opened, what stands there and what helps, never that a
// file of the store was not found; each document so, when both are. Nothing changes.
TEST_F(LigacoesArmazemTest, OpeningADeclarationWhoseDocumentIsALinkToNothingSaysWhatStandsThereAndWhatHelps)
{
    const QString gc =
        QStringLiteral("Repositório XML - Erro Fatal, arquivo de Ganhos de Capital não pode ser aberto!");
    const QString vc =
        QStringLiteral("Repositório XML - Erro Fatal, arquivo de Variação Cambial não pode ser aberto!");
    const auto pasta = [](const QString& documento) {
        return QStringLiteral(
                   "%1 não é um arquivo comum, mas uma pasta. Para abrir a declaração, tire o que está em "
                   "%1 da pasta de dados e restaure a declaração de uma cópia de segurança.")
            .arg(documento);
    };
    const auto ligado = [this](const QString& documento) {
        return QStringLiteral(
                   "%1 não é um arquivo comum, mas um atalho (link simbólico) para %2/sumido.xml, que "
                   "não existe. O atalho não leva a um arquivo comum: para abrir a declaração, apague o "
                   "atalho %1 e restaure a declaração de uma cópia de segurança.")
            .arg(documento, Fora());
    };
    const struct {
        const char* nome;
        QStringList ligados; // links to nothing in their places
        QStringList pastas;  // folders in their places
        QString dito;
    } casos[] = {
        {"ganhos de capital ligado a nada",
         {Gc(CpfA)},
         {},
         QStringLiteral("%1 (%2)").arg(gc, ligado(Gc(CpfA)))},
        {"variação cambial ligado a nada",
         {Vc(CpfA)},
         {},
         QStringLiteral("%1 (%2)").arg(vc, ligado(Vc(CpfA)))},
        {"uma pasta no lugar de ganhos de capital",
         {},
         {Gc(CpfA)},
         QStringLiteral("%1 (%2)").arg(gc, pasta(Gc(CpfA)))},
        {"uma pasta no lugar de variação cambial e ganhos de capital ligado a nada",
         {Gc(CpfA)},
         {Vc(CpfA)},
         QStringLiteral("%1 (%2)\n%3 (%4)").arg(gc, ligado(Gc(CpfA)), vc, pasta(Vc(CpfA)))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NO_FATAL_FAILURE(Armazenar());
        for (const QString& documento : caso.ligados) {
            ASSERT_TRUE(QFile::remove(documento));
            ASSERT_NO_FATAL_FAILURE(Ligar(Fora() + "/sumido.xml", documento));
        }
        for (const QString& documento : caso.pastas) {
            ASSERT_TRUE(QFile::remove(documento));
            ASSERT_TRUE(QDir().mkdir(documento));
        }
        const Arquivos antes = Todos();
        const auto id = Fachada().RecuperarIdDeclaracao(CpfA);
        ASSERT_NE(id, nullptr);
        const QString dito = MensagemDe([&] { Fachada().RecuperarDeclaracao(id); });
        EXPECT_EQ(dito.toStdString(), caso.dito.toStdString());
        EXPECT_EQ(Todos(), antes);
    }
}
