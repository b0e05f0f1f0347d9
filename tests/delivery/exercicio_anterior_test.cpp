// Last year's file is imported only whole. A file cut short at a line end, or with a line
// deleted, added or changed (its control made again or not), is refused with a message that
// names the file and the line or record, before any question is asked and before the store
// changes, whether a declaration of that taxpayer is stored or not.

#include "delivery/copia_seguranca.h"
#include "delivery/importador_txt.h"
#include "delivery/registro_vesk.h"
#include "delivery/repositorio_declaracao.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "persistence/arquivos.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/leitura_teste.h"

#include <QDirIterator>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace preenchida;

namespace
{

using Linhas = QList<QByteArray>;

// Lines of the good file, by position (0 is the header): 16; the assets VENDIDO, CASA and
// CONTA NO EXTERIOR; the debt; the dependants ANA and BRUNO; two herds; two rural debts; a
// record 40; T9; and, in the delivered file, HR, DR, R9.
constexpr int kCasa = 3;
constexpr int kAna = 6;
constexpr int kBruno = 7;
// Also the number of lines ahead of T9, so the intact total reads 13. A line removed or inserted
// before it moves T9 to position 12 or 14.
constexpr int kTrailer = 13;
// Exists only in the delivered .DEC. The .DBK ends at position 13, so a case that indexes this
// line must be limited to the delivered file.
constexpr int kR9 = 16;
// Columns (from 1) of T9's counters.
constexpr int kQtTotal = 14;
// The counters follow the six-digit total at column 14 and take five digits each from column 20.
// Type 25 is the tenth of them: 20 + 5 * 9 = 65.
constexpr int kQtR25 = 65;

// Works on raw bytes instead of the program's own reader, so a damaged file can be built at exact
// positions without any check getting in the way.
Linhas LerLinhasAnterior(const QString& caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    // Text ending in a line feed splits into one empty piece too many. It is dropped below, so
    // that last() is a real record and writing the lines back adds no blank one.
    Linhas linhas = arquivo.readAll().split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // The cut is unconditional: it relies on every line ending in CR LF, and would take a real
    // character from one that did not.
    for (QByteArray& linha : linhas)
        linha.chop(1); // the '\r'
    return linhas;
}

// The reverse of LerLinhasAnterior: every line, a truncated one included, gets its CR LF back. It
// returns void because ASSERT_TRUE needs that, and a failed write leaves only this function, not
// the calling test.
void GravarLinhas(const QString& caminho, const Linhas& linhas)
{
    QByteArray bytes;
    for (const QByteArray& linha : linhas)
        bytes += linha + "\r\n";
    ASSERT_TRUE(GravarArquivoSeguro(caminho, bytes)) << caminho.toStdString();
}

// The line's control made again for its new text, as a careful forger would.
void Reselar(QByteArray& linha)
{
    // The control is the last 10 bytes of the line and covers everything before them. The line
    // must therefore still have its full length when it comes here.
    const QByteArray texto = linha.left(linha.size() - 10);
    linha =
        texto + HashAdaptor::CalcularControle(Formatador::NormalizarTextoEntrega(QString::fromLatin1(texto)))
                    .toLatin1();
}

// Overwrites without changing the line's length: column 65 with "00001" replaces bytes 64 to 68.
// The control no longer matches afterwards unless Reselar follows.
void Escrever(QByteArray& linha, int coluna, const QByteArray& valor)
{
    linha.replace(coluna - 1, valor.size(), valor);
}

// Every file of the data folder, byte for byte.
std::map<QString, QByteArray> Conteudo(const QString& pasta)
{
    std::map<QString, QByteArray> conteudo;
    // Hidden and system files count too, so a leftover lock or temporary file shows up as a
    // change. Folders are not recorded, only the files in them.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile arquivo(caminho);
        // An unreadable file gets a marker in place of its bytes, so it stays in the map and a
        // file that turns unreadable counts as changed.
        conteudo[caminho] = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ilegível>");
    }
    return conteudo;
}

// The files of the data folder that are not as they were, each named.
std::string Mudancas(const std::map<QString, QByteArray>& antes, const std::map<QString, QByteArray>& depois)
{
    // An empty result means nothing changed. Comparing the text with "" makes a failing test print
    // the paths concerned.
    std::string mudancas;
    for (const auto& [caminho, bytes] : antes) {
        const auto agora = depois.find(caminho);
        if (agora == depois.end())
            mudancas += " removido " + caminho.toStdString();
        else if (agora->second != bytes)
            mudancas += " mudado " + caminho.toStdString();
    }
    // The first loop walks only the earlier paths, so new files need this second one.
    for (const auto& [caminho, bytes] : depois)
        if (!antes.count(caminho))
            mudancas += " criado " + caminho.toStdString();
    return mudancas;
}

class ExercicioAnteriorTest : public DeclaracaoEntregueTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        copias = Subpasta(QStringLiteral("copias"));
    }

    // The message of the refusal, or "<importado>".
    static QString Importar(const QString& arquivo)
    {
        // Only the program's own exceptions become a result. Anything else escapes and fails the
        // test, so a crash in the reading cannot pass for a refusal.
        try {
            ImportadorTXT importador;
            ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador);
        } catch (const EVeskBase& e) {
            return e.Mensagem();
        }
        return QStringLiteral("<importado>");
    }

    QString copias;
};

TEST_F(ExercicioAnteriorTest, ArquivoInteiroEntraEntregueOuCopia)
{
    for (const bool entregue : {true, false}) {
        // The second pass would otherwise find the declaration imported by the first, and the
        // counts below could come from the wrong file.
        EsvaziarDados();
        const QString arquivo = ArquivoExercicioAnterior(copias, entregue);
        ASSERT_EQ(Importar(arquivo), QStringLiteral("<importado>")) << arquivo.toStdString();
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        ASSERT_NE(id, nullptr);
        // The good file has three records 27 but two assets arrive: not every line of last year's
        // file is carried over.
        EXPECT_EQ(fachada->RecuperarBens(*id, OrdemInsercao)->Quantidade(), 2);
        EXPECT_EQ(fachada->RecuperarDividas(*id, OrdemInsercao)->Quantidade(), 1);
        EXPECT_EQ(fachada->RecuperarDependentes(*id, OrdemInsercao)->Quantidade(), 2);
    }
}

TEST_F(ExercicioAnteriorTest, ArquivoDanificadoERecusadoSemMudarABase)
{
    const QString corrompida =
        QStringLiteral("As informações da declaração foram corrompidas após sua gravação");
    // %1 is the file.
    const auto naLinha = [&](const char* tipo, int linha) {
        // The three arguments are filled in one pass, so the literal "%1" put in place of %2
        // survives for the file name. naLinha("25", 7) ends in "no registro 25.\nArquivo %1, linha
        // 7.".
        return corrompida + QStringLiteral(", no registro %1.\nArquivo %2, linha %3.")
                                .arg(QString::fromLatin1(tipo), QStringLiteral("%1"), QString::number(linha));
    };
    const auto noTrailer = [&](const QString& motivo, int linha) {
        return corrompida + QStringLiteral(": %1.\nArquivo %2, linha %3.")
                                .arg(motivo, QStringLiteral("%1"), QString::number(linha));
    };
    const auto noArquivo = [&](const QString& motivo) {
        return corrompida + QStringLiteral(": %1.\nArquivo %2.").arg(motivo, QStringLiteral("%1"));
    };
    struct Caso {
        const char* nome;
        std::function<void(Linhas&)> danificar;
        QString mensagem;
        bool soEntregue; // what only the hash or the receipt part shows
    };
    const Caso casos[] = {
        {"cortado ao fim de uma linha, antes do T9", [](Linhas& l) { l = l.mid(0, kCasa + 1); },
         noArquivo(QStringLiteral("registro T9 não encontrado")), false},
        {"cortado no meio de uma linha",
         [](Linhas& l) {
             // ANA becomes the last line and loses its end, control included. T9 is missing as
             // well, but the broken line is what must be named.
             l = l.mid(0, kAna + 1);
             l.last().truncate(40);
         },
         naLinha("25", kAna + 1), false},
        {"uma linha de dependente apagada", [](Linhas& l) { l.removeAt(kAna); },
         noTrailer(QStringLiteral("o registro T9 conta 2 registro(s) 25, mas o arquivo tem 1"), kTrailer),
         false},
        {"uma linha de bem repetida", [](Linhas& l) { l.insert(kCasa, l[kCasa]); },
         noTrailer(QStringLiteral("o registro T9 conta 3 registro(s) 27, mas o arquivo tem 4"), kTrailer + 2),
         false},
        {"contagem do T9 mudada e selada de novo",
         [](Linhas& l) {
             // The counter says 1 against two dependants. Sealing the line again gets it past the
             // control check, leaving only the count to betray the change.
             Escrever(l[kTrailer], kQtR25, "00001");
             Reselar(l[kTrailer]);
         },
         noTrailer(QStringLiteral("o registro T9 conta 1 registro(s) 25, mas o arquivo tem 2"), kTrailer + 1),
         false},
        {"total do T9 mudado e selado de novo",
         [](Linhas& l) {
             // The per-type counters stay right here, so the refusal has to come from the total:
             // 12 against the 13 lines before T9.
             Escrever(l[kTrailer], kQtTotal, "000012");
             Reselar(l[kTrailer]);
         },
         noTrailer(QStringLiteral("o registro T9 conta 12 linha(s) antes dele, mas o arquivo tem 13"),
                   kTrailer + 1),
         false},
        {"controle de uma linha mudado",
         [](Linhas& l) { l[kBruno][l[kBruno].size() - 1] = l[kBruno].endsWith('1') ? '2' : '1'; },
         naLinha("25", kBruno + 1), false},
        {"contagem do T9 mudada sem selar", [](Linhas& l) { Escrever(l[kTrailer], kQtR25, "00001"); },
         naLinha("T9", kTrailer + 1), false},
        {"dependente apagado e T9 refeito",
         [](Linhas& l) {
             // Without ANA, T9 moves to position 12. Its counter, total and control are all made
             // to agree with the shorter file, so only the hash in the header can still tell.
             l.removeAt(kAna);
             Escrever(l[kTrailer - 1], kQtR25, "00001");
             Escrever(l[kTrailer - 1], kQtTotal, "000012");
             Reselar(l[kTrailer - 1]);
         },
         noArquivo(QStringLiteral("o hash do arquivo não confere com o do Header")), true},
        {"cortado ao fim de uma linha, no recibo", [](Linhas& l) { l.removeAt(kR9); },
         noArquivo(QStringLiteral("registro R9 da entrega não encontrado")), true},
    };
    for (const bool entregue : {true, false}) {
        for (const Caso& caso : casos) {
            // The backup copy has no R9 line to remove and no file hash to disagree, so these
            // cases would prove nothing on it.
            if (caso.soEntregue && !entregue)
                continue;
            for (const bool armazenada : {false, true}) {
                const std::string rotulo = std::string(caso.nome) + (entregue ? " .DEC" : " .DBK") +
                                           (armazenada ? ", sobre a declaração guardada" : ", base vazia");
                EsvaziarDados();
                if (armazenada)
                    Criar(true);
                // Made afresh each round, because the previous round overwrote it with damaged
                // lines.
                const QString arquivo = ArquivoExercicioAnterior(copias, entregue);
                Linhas linhas = LerLinhasAnterior(arquivo);
                caso.danificar(linhas);
                GravarLinhas(arquivo, linhas);
                // Taken after the setup steps, so only what the import does can differ from it.
                const auto antes = Conteudo(Dados());
                // Drops whatever the setup steps recorded, so the check on Textos() sees the
                // import alone.
                mensagens->Limpar();
                // Were the user asked, the answer would give up the stored declaration.
                mensagens->Responder(TResultadoModal::Sim);

                EXPECT_EQ(Importar(arquivo), caso.mensagem.arg(arquivo)) << rotulo;
                EXPECT_TRUE(mensagens->Textos().isEmpty())
                    << rotulo << ": nothing is asked of a damaged file";
                EXPECT_EQ(Mudancas(antes, Conteudo(Dados())), "") << rotulo;
                // Closing the store brings out writes held back until then, so the same snapshot
                // is compared a second time. The facade is obtained again for the next round.
                fachada.reset();
                FabricaVesk::LiberarFachada();
                EXPECT_EQ(Mudancas(antes, Conteudo(Dados())), "") << rotulo << ", after the store is closed";
                fachada = FabricaVesk::ObterFachada();
            }
        }
    }
}

// The roads of the reading layer refuse the damaged file on their own, whoever calls them.
TEST_F(ExercicioAnteriorTest, CadaEntradaDaLeituraRecusaOArquivoCortado)
{
    const QString arquivo = ArquivoExercicioAnterior(copias);
    const Linhas inteiras = LerLinhasAnterior(arquivo);
    // Four lines remain, from the header to CASA. Each is intact, so only the absence of T9 can
    // cause the refusal.
    GravarLinhas(arquivo, inteiras.mid(0, kCasa + 1));
    const auto id = NovoId(Cpf, true);
    ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr);
    fachada->SalvarDeclaracao(*id);
    // The new declaration is saved first, which makes it part of the state that must stay
    // untouched.
    const auto antes = Conteudo(Dados());
    const std::function<void(RepositorioDeclaracaoCentralTXT&)> entradas[] = {
        [](RepositorioDeclaracaoCentralTXT& r) { r.ObterIdDeclaracaoExercicioAnterior(); },
        [](RepositorioDeclaracaoCentralTXT& r) { r.ValidarArquivoExercicioAnterior(); },
        [&](RepositorioDeclaracaoCentralTXT& r) { r.VerificarLeituraExercicioAnterior(*id); },
        [&](RepositorioDeclaracaoCentralTXT& r) { r.ImportarExercicioAnterior(id); },
    };
    for (const auto& entrada : entradas) {
        // A repository per entry, so that none profits from lines loaded or a check made by the
        // one before.
        RepositorioDeclaracaoCentralTXT repositorio(DocExercicioAnterior, arquivo);
        try {
            entrada(repositorio);
            // Not fatal, so the remaining entries are still tried after one takes the file.
            ADD_FAILURE() << "a file without T9 was taken";
        } catch (const EInvalido& e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("registro T9 não encontrado")))
                << e.Mensagem().toStdString();
        }
    }
    // Two asset lines come before the cut, so a reader that copied records before checking for T9
    // would leave assets here.
    EXPECT_EQ(fachada->RecuperarBens(*id, OrdemInsercao)->Quantidade(), 0);
    fachada.reset();
    FabricaVesk::LiberarFachada();
    EXPECT_EQ(Mudancas(antes, Conteudo(Dados())), "");
    fachada = FabricaVesk::ObterFachada();
}

} // namespace
