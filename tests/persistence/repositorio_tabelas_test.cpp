/*
 * Checks a repository of lookup tables kept as fixed-width Windows-1252 text files, each closed by
 * a marked line with the sum of the data bytes. The fixtures write raw bytes into a temporary
 * folder, let a repository load, check or save them, and compare records, error messages or the
 * bytes left on disk. A repository remembers what it loaded or failed to load, so tests that need
 * a fresh reading build a new one. The quick checksum check is also compared with a slower
 * line-by-line one written here, on cases worked by hand and on random texts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string_view>
#include <sys/stat.h>

#include "model/excecoes.h"
#include "model/layouts_tabelas.h"
#include "persistence/repositorio_tabelas.h"
#include "tests/support/gravacao_falha.h"
#include "tests/support/sem_esperar.h"

namespace
{

// A line that starts with these two bytes is not data. As the last line it carries the checksum;
// anywhere else it is skipped and left out of the sum.
const QByteArray kMarca("\x10\x0C", 2);

class RepositorioTabelasTest : public ::testing::Test
{
  protected:
    // Has to give the same path the repository builds for a table, since the error messages
    // compared below contain it.
    QString Caminho(const char* tabela) const { return pasta_.filePath(QString(tabela) + ".txt"); }

    // Opening for writing truncates, so each call replaces the whole table. No text mode is asked
    // for, which keeps CR, LF and high bytes exactly as given. A failed ASSERT here leaves only
    // this helper, not the test that called it.
    void Escrever(const char* tabela, const QByteArray& conteudo) const
    {
        QFile arquivo(Caminho(tabela));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }

    // A missing file and an empty one both give an empty array; tests that must tell them apart
    // ask the file system.
    QByteArray Ler(const char* tabela) const
    {
        QFile arquivo(Caminho(tabela));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // Data lines as stored plus the checksum line, the sum taken here, byte by byte.
    static QByteArray ComChecksum(const QList<QByteArray>& linhas)
    {
        QByteArray conteudo;
        quint64 soma = 0;
        for (const QByteArray& linha : linhas) {
            // The cast matters where char is signed: byte 0xC3 has to add 195, not -61.
            for (char c : linha)
                soma += static_cast<unsigned char>(c);
            // The CR LF is appended after the line has been summed, because line ends are no part
            // of the checksum.
            conteudo += linha + "\r\n";
        }
        return conteudo + kMarca + QByteArray::number(soma).rightJustified(10, '0') + "\r\n";
    }

    // Any exception type other than EInOutBasesError is not caught here and fails the test. The
    // detail is joined straight after the full stop, so a caller's text starts with a blank.
    void EsperarErroChecksum(const std::function<void()>& obter, const char* tabela,
                             const QString& detalhe = {}) const
    {
        try {
            obter();
            ADD_FAILURE() << "no error for " << tabela;
        } catch (const EInOutBasesError& e) {
            EXPECT_EQ(e.Mensagem(), "Erro de checksum ao ler o arquivo " + Caminho(tabela) + "." + detalhe);
        }
    }

    // First of the three because the other two are built from its path. Destruction runs in
    // reverse, so the folder is removed after the repository is gone.
    QTemporaryDir temporaria_;
    QDir pasta_{temporaria_.path()};
    RepositorioTabelasArquivo repositorio_{temporaria_.path()};
};

// Worked by hand: "AC" + "ACRE" + 17 blanks = 65+67 + 65+67+82+69 + 17*32 = 959;
// "SP" + "SÃO PAULO" + 12 blanks = 83+80 + 83+195+79+32+80+65+85+76+79 + 12*32 = 1321
// (Ã is the single byte 195 in Windows-1252); 959 + 1321 = 2280.
TEST_F(RepositorioTabelasTest, WritesFixedWidthWindows1252LinesAndTheChecksumLine)
{
    const RepositorioTabelasArquivo::Registros registros{{"AC", "ACRE"}, {"SP", "SÃO PAULO"}};
    ASSERT_EQ(RepositorioTabelasArquivo::GravarArquivo(registros, TDefRepositorios::UFs, Caminho("UFs")), 0);
    const QByteArray esperado = "ACACRE" + QByteArray(17, ' ') + "\r\n" + "SPS\xC3O PAULO" +
                                QByteArray(12, ' ') + "\r\n" + kMarca + "0000002280\r\n";
    EXPECT_EQ(Ler("UFs"), esperado);
    // The line comes without a line end; whoever writes the file adds the CR LF.
    EXPECT_EQ(RepositorioTabelasArquivo::LinhaChecksum(2280), kMarca + "0000002280");
}

TEST_F(RepositorioTabelasTest, ReadsShortLinesWithTheChecksumOfTheLinesAsStored)
{
    // "ACACRE" = 415; "SPS\xC3O PAULO" = 937; the middle marked line is skipped.
    Escrever("UFs", "ACACRE\r\n" + kMarca + "comentario\r\nSPS\xC3O PAULO\r\n" + kMarca + "0000001352\r\n");
    auto ufs = repositorio_.ObterUFs();
    ASSERT_EQ(ufs->Quantidade(), 2);
    EXPECT_EQ(ufs->Proximo()->GetDescricao(), "ACRE");
    // Proximo returns a record and moves on, so the pointer is kept to check two fields of the
    // same record.
    const ElementoTabela* sp = ufs->Proximo();
    EXPECT_EQ(sp->GetCodigo(), "SP");
    EXPECT_EQ(sp->GetDescricao(), "SÃO PAULO");
}

TEST_F(RepositorioTabelasTest, DamagedOrMissingFileRaisesOnceThenStaysEmpty)
{
    const QByteArray dados = "ACACRE\r\n";
    struct Caso {
        const char* descricao;
        QByteArray conteudo; // empty: no file at all
        QString detalhe;
    };
    // The right sum for this data is 415, so the first case is off by one, and in the last two
    // damaged files it is the position or the digit count that is wrong, not the number.
    const Caso casos[] = {
        {"sum one too high", dados + kMarca + "0000000416\r\n", {}},
        {"no checksum line", dados, {}},
        {"checksum line not last", dados + kMarca + "0000000415\r\nXX\r\n", {}},
        {"short sum", dados + kMarca + "415\r\n", {}},
        {"no file", {}, " O arquivo não foi encontrado."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // A new repository for each case, because one that has already failed on a table answers
        // with an empty table and no error.
        RepositorioTabelasArquivo repositorio(temporaria_.path());
        QFile::remove(Caminho("UFs"));
        if (!caso.conteudo.isEmpty())
            Escrever("UFs", caso.conteudo);
        EsperarErroChecksum([&] { repositorio.ObterUFs(); }, "UFs", caso.detalhe);
        EXPECT_EQ(repositorio.ObterUFs()->Quantidade(), 0); // nothing half-loaded, no error
    }
}

// Every table file present and sound, one record each.
class ConferenciaTabelasTest : public RepositorioTabelasTest
{
  protected:
    // The check at start goes through the tables and stops at the first bad one, so every table
    // must be sound before a test damages the one it is about. The same short record is accepted
    // under all the layouts.
    void SetUp() override
    {
        for (int tabela : kTabelas)
            Escrever(Nome(tabela), ComChecksum({"01ITEM"}));
    }
    // Callers keep a bare pointer, so the converted names live in a static map. Map nodes do not
    // move when others are added, and emplace leaves an existing entry alone, so a pointer handed
    // out earlier stays valid.
    static const char* Nome(int tabela)
    {
        static std::map<int, QByteArray> nomes;
        return nomes.emplace(tabela, TDefRepositorios::ObterNomeTabela(tabela).toLatin1())
            .first->second.constData();
    }
    static constexpr int kTabelas[] = {TDefRepositorios::NaturezaOcupacao,
                                       TDefRepositorios::OcupPrincipal1,
                                       TDefRepositorios::OcupPrincipal2,
                                       TDefRepositorios::Representacoes,
                                       TDefRepositorios::Ceps,
                                       TDefRepositorios::UFs,
                                       TDefRepositorios::Municipios,
                                       TDefRepositorios::Paises,
                                       TDefRepositorios::TipoLogradouros,
                                       TDefRepositorios::Dependencias,
                                       TDefRepositorios::TipoBens,
                                       TDefRepositorios::TipoBensAR,
                                       TDefRepositorios::TipoDivida,
                                       TDefRepositorios::TipoPagamentos,
                                       TDefRepositorios::TipoAtividadesRurais,
                                       TDefRepositorios::CondicoesExploracao,
                                       TDefRepositorios::Bancos};
};

// The check at start gives the verdict loading gives, on the same first damaged table, and
// what it checked is what the tables hold afterwards, whatever the disk holds by then.
TEST_F(ConferenciaTabelasTest, CheckAtStartAgreesWithLoadingAndKeepsWhatItChecked)
{
    const QByteArray dados = "ACACRE\r\n";
    const std::pair<const char*, QByteArray> danificadas[] = {
        {"sum one too high", dados + kMarca + "0000000416\r\n"},
        {"no checksum line", dados},
        {"checksum line not last", dados + kMarca + "0000000415\r\nXX\r\n"},
        {"short sum", dados + kMarca + "415\r\n"},
        {"empty file", QByteArray()},
    };
    for (const auto& [descricao, conteudo] : danificadas) {
        SCOPED_TRACE(descricao);
        Escrever("UFs", conteudo);
        Escrever(Nome(TDefRepositorios::Bancos), dados); // a later damaged table is not reached
        RepositorioTabelasArquivo repositorio(temporaria_.path());
        // Two tables are damaged at this point, and the message must name this one, the earlier in
        // the order of checking.
        EsperarErroChecksum([&] { repositorio.ConferirTabelas(); }, "UFs");
        EXPECT_EQ(repositorio.ObterUFs()->Quantidade(), 0);
        // The failure concerns one table only; a sound one still gives its single record from the
        // same repository.
        EXPECT_EQ(repositorio.ObterNaturezaOcupacao()->Quantidade(), 1);
    }
    // The loop left this table without a checksum line, so it is made sound again before the
    // missing file is tried.
    Escrever(Nome(TDefRepositorios::Bancos), ComChecksum({"01ITEM"}));
    QFile::remove(Caminho("UFs"));
    RepositorioTabelasArquivo semArquivo(temporaria_.path());
    EsperarErroChecksum([&] { semArquivo.ConferirTabelas(); }, "UFs", " O arquivo não foi encontrado.");

    // Sound with a bare LF and a marked line in the middle ("ACACRE" 415 + "SPS\xC3O PAULO" 937).
    Escrever("UFs", "ACACRE\n" + kMarca + "comentario\r\nSPS\xC3O PAULO\r\n" + kMarca + "0000001352");
    RepositorioTabelasArquivo repositorio(temporaria_.path());
    repositorio.ConferirTabelas();
    // From here the disk has no valid table, so the two records read below can only come from the
    // content held since the check.
    Escrever("UFs", dados); // damaged after the check
    auto ufs = repositorio.ObterUFs();
    ASSERT_EQ(ufs->Quantidade(), 2);
    EXPECT_EQ(ufs->Proximo()->GetDescricao(), "ACRE");
    EXPECT_EQ(ufs->Proximo()->GetDescricao(), "SÃO PAULO");
    // Both occupation files hold the same line; the count is of the top level alone.
    EXPECT_EQ(repositorio.ObterOcupacaoPrincipal()->Quantidade(), 1);
}

// A FIFO or a folder where a table goes is refused at once as a damaged table, by the check at
// start and by loading alike, instead of holding the program before its window.
TEST_F(ConferenciaTabelasTest, TableThatIsNoRegularFileIsRefusedAtOnce)
{
    const QString caminho = Caminho("UFs");
    // Each entry creates its obstacle and reports success, so a failure to set up is not mistaken
    // for a refusal by the repository.
    const std::pair<const char*, std::function<bool()>> casos[] = {
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(caminho).constData(), 0600) == 0; }},
        {"folder", [&] { return pasta_.mkdir("UFs.txt"); }},
    };
    const std::string esperada = ("Erro de checksum ao ler o arquivo " + caminho +
                                  ". O arquivo não pode ser lido (não é um arquivo comum).")
                                     .toStdString();
    for (const auto& [descricao, criar] : casos) {
        SCOPED_TRACE(descricao);
        // What stands at the path may be the regular file from SetUp, the FIFO of the round
        // before, or a folder. The first call removes files and FIFOs, the second a folder, and
        // the one that does not apply does nothing.
        QFile::remove(caminho);
        pasta_.rmdir("UFs.txt");
        ASSERT_TRUE(criar());
        RepositorioTabelasArquivo repositorio(temporaria_.path());
        // Opening a FIFO for reading normally waits until some process opens it for writing, and
        // none does here. The helper gets the path along with the call so that such a wait ends as
        // a failed test rather than a hung one.
        EXPECT_EQ(sem_esperar::MensagemSemEsperar([&] { repositorio.ConferirTabelas(); }, {caminho}),
                  esperada);
        // The check has already reported this table, so asking the same repository for it raises
        // nothing more.
        EXPECT_EQ(sem_esperar::MensagemSemEsperar([&] { repositorio.ObterUFs(); }, {caminho}),
                  sem_esperar::NenhumErro);
        // Neither call may have put an ordinary file where the FIFO or folder was.
        EXPECT_FALSE(QFileInfo(caminho).isFile());
    }
}

// Line ends read as loading reads them: one CR lost before an LF or at the end (a second one
// counts), a mark inside a line counts, an empty line adds nothing. "AB\r" 144 + "X<mark>Y" 205.
TEST_F(ConferenciaTabelasTest, CheckAtStartReadsLineEndsAsLoadingDoes)
{
    const QByteArray linhas = "AB\r\r\nX" + kMarca + "Y\n\n";
    // With two CRs after 349 only one is dropped, and the last line no longer equals the checksum
    // line. An empty line adds 0, so a lone LF before a zero sum is accepted, while a text with no
    // checksum line at all is not.
    const std::pair<QByteArray, bool> casos[] = {
        {linhas + kMarca + "0000000349\r", true},    {linhas + kMarca + "0000000349\r\n", true},
        {linhas + kMarca + "0000000349\r\r", false}, {linhas + kMarca + "0000000348", false},
        {"\n" + kMarca + "0000000000", true},        {"\r\n", false},
    };
    for (const auto& [conteudo, conferem] : casos) {
        SCOPED_TRACE(conteudo.toPercentEncoding().toStdString());
        Escrever("UFs", conteudo);
        // Loading and checking each get their own repository, so both start from the disk and
        // neither reuses the other's result.
        RepositorioTabelasArquivo carregado(temporaria_.path());
        if (conferem) {
            EXPECT_NO_THROW(carregado.ObterUFs()) << "loading accepts it";
            EXPECT_NO_THROW(RepositorioTabelasArquivo(temporaria_.path()).ConferirTabelas());
        } else {
            EsperarErroChecksum([&] { carregado.ObterUFs(); }, "UFs");
            EsperarErroChecksum([&] { RepositorioTabelasArquivo(temporaria_.path()).ConferirTabelas(); },
                                "UFs");
        }
    }
}

// ---- the checksum check at start ----

// The former check, line by line, kept as the reference the flat one must agree with.
quint64 SomaDosBytes(std::string_view texto)
{
    // Sums eight bytes at a time. The mask splits a word into four 16-bit lanes, even bytes and
    // odd bytes apart, so each word adds at most 2 * 255 = 510 to a lane. After 128 words a lane
    // holds at most 65280, still below 65536; a 129th could reach 65790 and carry into its
    // neighbour.
    constexpr quint64 kBytesPares = 0x00FF00FF00FF00FFull;
    constexpr std::size_t kPalavrasPorVez = 128;
    quint64 soma = 0;
    std::size_t i = 0;
    while (texto.size() - i >= 8) {
        // Ends the block after 128 words or at the last whole word. A text of 1500 bytes gives one
        // block of 1024 bytes, one of 472, and leaves 4 for the loop at the end.
        const std::size_t fim = i + std::min((texto.size() - i) / 8, kPalavrasPorVez) * 8;
        quint64 faixas = 0;
        for (; i < fim; i += 8) {
            quint64 palavra;
            // Copied rather than read through a cast pointer, as the text need not be aligned to
            // eight bytes. The byte order of the machine does not change a sum.
            std::memcpy(&palavra, texto.data() + i, 8);
            faixas += (palavra & kBytesPares) + ((palavra >> 8) & kBytesPares);
        }
        // Empties the four lanes into the 64-bit total before they can overflow.
        soma += (faixas & 0xFFFF) + ((faixas >> 16) & 0xFFFF) + ((faixas >> 32) & 0xFFFF) + (faixas >> 48);
    }
    // The last bytes, at most seven, that do not fill a word.
    for (; i < texto.size(); ++i)
        soma += static_cast<unsigned char>(texto[i]);
    return soma;
}

bool ChecksumConferePorLinhas(const QByteArray& conteudo)
{
    // Starts from the sum of the whole text and takes away what is not data: every LF, one CR at
    // the end of a line, and every marked line. For "A\r\r\n" followed by its checksum line, 65 +
    // 13 = 78 is left, as the second CR counts as data.
    const std::string_view texto(conteudo.constData(), static_cast<std::size_t>(conteudo.size()));
    const std::string_view marca(kMarca.constData(), static_cast<std::size_t>(kMarca.size()));
    if (texto.empty())
        return false;
    quint64 soma = SomaDosBytes(texto);
    const auto marcada = [&marca](std::string_view linha) {
        return linha.size() >= marca.size() && linha[0] == marca[0] && linha.substr(0, marca.size()) == marca;
    };
    // Besides cutting the line it changes the running sum, so it must be called exactly once for
    // each line.
    const auto linhaAte = [&](std::size_t inicio, std::size_t fim) {
        std::string_view linha = texto.substr(inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r') {
            linha.remove_suffix(1);
            soma -= '\r';
        }
        return linha;
    };
    std::string_view ultima;
    std::size_t inicio = 0;
    // Stops when nothing follows the last LF, so a final line end does not make an extra empty
    // line. A second LF does, and the checksum line is then no longer the last.
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos)
            fim = texto.size();
        else
            soma -= '\n';
        ultima = linhaAte(inicio, fim);
        // Taken after the CR was cut off and subtracted; summing the line with its CR would
        // subtract that byte twice.
        if (marcada(ultima))
            soma -= SomaDosBytes(ultima);
        inicio = fim + 1;
    }
    // The whole last line must match, so a missing or an extra digit fails even when the number
    // itself is right.
    return marcada(ultima) && QByteArrayView(ultima) == RepositorioTabelasArquivo::LinhaChecksum(soma);
}

QByteArray Soma(quint64 soma)
{
    // Built here and not with LinhaChecksum, so that a fault in the repository's own formatting
    // cannot agree with itself.
    return kMarca + QByteArray::number(soma).rightJustified(10, '0');
}

// Each case against the reference, against loading the file, and against the verdict worked by
// hand. Blocks of the flat sum end every 240 bytes: a CR LF across that end, and a block of only
// 0xFF bytes, are among the cases.
TEST_F(RepositorioTabelasTest, ChecksumCheckAgreesWithLoadingOnLineEndsAndMarks)
{
    // With 239 bytes in front, the CR is the last byte of the first block and the LF the first of
    // the next, so the check has to look across the boundary to know that the CR belongs to a line
    // end.
    const QByteArray longa(239, 'A');
    // A mark counts only at the start of a line: "A" directly followed by a checksum line is one
    // data line, worth 65 + 28 + 491 = 584 when another checksum line follows, not 65. A lone
    // 0x10, or 0x10 0x10 0x0C, is plain data worth 16 or 44. The last case is the sum that would
    // result if 255000 lost one carry of 65536.
    const std::pair<QByteArray, bool> casos[] = {
        {"", false},
        {"\n", false},
        {"\r\n", false},
        {"\r", false},
        {kMarca, false},
        {Soma(0), true},
        {Soma(0) + "\r\n", true},
        {Soma(0) + "\r", true},
        {Soma(0) + "\r\r", false},
        {Soma(0) + "\n\n", false},
        {Soma(0) + "0", false},
        {kMarca + "000000000", false},
        {"A\n" + Soma(65), true},
        {"A\r\r\n" + Soma(78), true},
        {"A\rB\n" + Soma(144), true},
        {"A" + Soma(65), false},
        {"A" + Soma(65) + "\r\n" + Soma(65), false},
        {kMarca + "x\r\nA\n" + Soma(65), true},
        {"A\n" + Soma(65) + "\n" + Soma(65) + "\r\n", true},
        {"\x10\n" + Soma(16), true},
        {"\x10\x10\x0C\n" + Soma(44), true},
        {"\xFF\xC3\n" + Soma(450) + "\r\n", true},
        {longa + "\r\n" + Soma(239 * 65), true},
        {longa + "A\r\n" + Soma(240 * 65) + "\r\n", true},
        {longa + "\r\r\n" + Soma(239 * 65 + 13), true},
        {longa + "\r\n" + Soma(239 * 65 + 13), false},
        {QByteArray(1000, '\xFF') + "\n" + Soma(255000), true},
        {QByteArray(1000, '\xFF') + "\n" + Soma(255000 - 65536), false},
    };
    for (const auto& [conteudo, confere] : casos) {
        SCOPED_TRACE(conteudo.toPercentEncoding().toStdString());
        EXPECT_EQ(RepositorioTabelasArquivo::ChecksumConfere(conteudo), confere);
        EXPECT_EQ(ChecksumConferePorLinhas(conteudo), confere);
        Escrever("UFs", conteudo);
        RepositorioTabelasArquivo::Registros registros;
        // The same bytes go through the real loader, which returns 0 for a sound table and -1 for
        // a damaged one.
        EXPECT_EQ(RepositorioTabelasArquivo::LerArquivo(registros, Caminho("UFs"), TDefRepositorios::UFs),
                  confere ? 0 : -1);
    }
}

// The data lines' sum of a text whose lines end before its checksum line.
quint64 SomaDasLinhas(const QByteArray& corpo)
{
    // A third way to the same sum, by splitting on LF. A text that ends in LF gives one last empty
    // piece, which adds nothing. One CR is dropped from each piece before the mark is looked for.
    quint64 soma = 0;
    for (QByteArray linha : corpo.split('\n')) {
        if (linha.endsWith('\r'))
            linha.chop(1);
        if (!linha.startsWith(kMarca))
            for (char c : linha)
                soma += static_cast<unsigned char>(c);
    }
    return soma;
}

// Random texts over few bytes, line ends and the mark's bytes frequent, most closed by a
// checksum line that is right, one off, or followed by more: the flat check and the line-by-line
// one give the same verdict on every one.
TEST(ChecksumConfere, AgreesWithTheLineByLineCheckOnRandomTexts)
{
    // CR and LF are listed twice, which doubles their chance to 2 in 12 each. The array is filled
    // from a braced list, so sizeof counts no terminating zero.
    const char alfabeto[] = {'A', 'z', ' ', '0', '\r', '\r', '\n', '\n', '\x10', '\x0C', '\xC3', '\xFF'};
    // The first four endings leave the checksum line as the last one; the other four add a CR, an
    // empty line or more text, and make the text fail.
    const QByteArray finais[] = {"", "\r\n", "\n", "\r", "\r\r", "\n\n", "\r\nX", "\n\r\n"};
    // The seed is fixed, so a failure can be repeated by running the test again.
    std::mt19937 gerador(20061);
    // The limit must be at least 1, since 0 - 1 would wrap to the largest value.
    const auto sorteio = [&gerador](std::size_t limite) {
        return std::uniform_int_distribution<std::size_t>(0, limite - 1)(gerador);
    };
    int conferem = 0;
    constexpr int kTextos = 20000;
    for (int n = 0; n < kTextos; ++n) {
        QByteArray texto;
        // One text in eight may be up to 1499 bytes long, enough to span several blocks of the
        // flat sum; the others stay below 60, where line ends and marks crowd together.
        const std::size_t tamanho = sorteio(8) == 0 ? sorteio(1500) : sorteio(60);
        for (std::size_t i = 0; i < tamanho; ++i)
            texto += alfabeto[sorteio(sizeof alfabeto)];
        if (sorteio(4) != 0) {
            // Some texts are left without a line end on purpose, so the checksum line runs on from
            // the last data line and loses its meaning.
            if (sorteio(4) != 0 && !texto.isEmpty() && !texto.endsWith('\n'))
                texto += sorteio(2) ? "\r\n" : "\n";
            // Taken only after the line end was added, since that can change the data: "A\r" alone
            // sums to 65, but "A\r\r\n" to 78.
            const quint64 certa = SomaDasLinhas(texto);
            // One time in four the sum is off by one. From zero it can only go up, as an unsigned
            // 0 - 1 would wrap.
            const quint64 soma =
                sorteio(4) != 0 ? certa : ((sorteio(2) || certa == 0) ? certa + 1 : certa - 1);
            texto += Soma(soma) + finais[sorteio(std::size(finais))];
        }
        const bool esperado = ChecksumConferePorLinhas(texto);
        conferem += esperado;
        // Stops at the first disagreement and prints the text percent-encoded, because it is full
        // of control bytes.
        ASSERT_EQ(RepositorioTabelasArquivo::ChecksumConfere(texto), esperado)
            << texto.toPercentEncoding().toStdString();
    }
    // Two checks that refused everything would also agree, so more than 2000 of the 20000 texts
    // must be sound.
    EXPECT_GT(conferem, kTextos / 10) << "too few sound texts to compare";
}

TEST_F(RepositorioTabelasTest, IgnoringTheChecksumKeepsWhatWasRead)
{
    Escrever("UFs", "ACACRE\r\n" + kMarca + "0000000001\r\n");
    // Set before the table is first asked for, as the sum is compared while loading. The right sum
    // is 415 and the file says 1, yet the record is kept.
    repositorio_.SetIgnorarChecksum(true);
    EXPECT_TRUE(repositorio_.GetIgnorarChecksum());
    EXPECT_EQ(repositorio_.ObterUFs()->Quantidade(), 1);
}

TEST_F(RepositorioTabelasTest, SavingUfsRewritesLinesOfRecordWidthPlusOne)
{
    Escrever("UFs", ComChecksum({"ACACRE", "DFDISTRITO FEDERAL"}));
    // Loading comes first because saving writes the records held in memory and is refused when
    // there are none loaded.
    repositorio_.ObterUFs();
    repositorio_.SalvarUFs();
    const QList<QByteArray> linhas = Ler("UFs").split('\n');
    ASSERT_EQ(linhas.size(), 4); // two records, the checksum line, the final line end
    // 6 characters and 17 blanks make 23, one more than the 2 + 20 columns of code and
    // description.
    EXPECT_EQ(linhas[0], "ACACRE" + QByteArray(17, ' ') + "\r");
    EXPECT_EQ(linhas[1].size(), 24); // 23 characters and the CR
    EXPECT_TRUE(linhas[2].startsWith(kMarca));
    // A fresh repository checks the sum again, which shows that the saved checksum matches the
    // padded lines and not the short ones first read.
    RepositorioTabelasArquivo outro(temporaria_.path());
    EXPECT_EQ(outro.ObterUFs()->Quantidade(), 2);
}

TEST_F(RepositorioTabelasTest, SavingBeforeLoadingIsRefused)
{
    try {
        repositorio_.SalvarTipoBens();
        ADD_FAILURE() << "saved a table never loaded";
    } catch (const EVeskBase& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Chamada de método ínvalido em repositório "
                                               "(salvarTabelas antes de recuperarTabelas)."));
    }
    // The refusal comes before the file is touched, so not even an empty table is left.
    EXPECT_FALSE(QFile::exists(Caminho("TipoBens")));
}

TEST_F(RepositorioTabelasTest, FailedWriteRaisesAnIoError)
{
    Escrever("UFs", ComChecksum({"ACACRE"}));
    repositorio_.ObterUFs();
    // The records are in memory by now, so swapping the file for a folder disturbs only the write.
    QFile::remove(Caminho("UFs"));
    ASSERT_TRUE(pasta_.mkdir("UFs.txt")); // a folder where the file should go
    EXPECT_THROW(repositorio_.SalvarUFs(), EInOutError);
}

// A full disk in the middle of the save: the error is raised and the old table stays whole,
// no shorter copy of it put in its place.
TEST_F(RepositorioTabelasTest, FailedWriteOnAFullDiskKeepsTheOldFile)
{
    const QByteArray antes = ComChecksum({"ACACRE", "DFDISTRITO FEDERAL", "SPSAO PAULO"});
    Escrever("UFs", antes);
    repositorio_.ObterUFs();
    {
        // Lives in this block only, so writing is back to normal before the folder is examined.
        GravacaoFalha falha;
        EXPECT_THROW(repositorio_.SalvarUFs(), EInOutError);
    }
    // Compared byte by byte with the short, unpadded lines, so even a complete rewrite of the same
    // records would be noticed.
    EXPECT_EQ(Ler("UFs"), antes);
    EXPECT_EQ(pasta_.entryList(QDir::Files), QStringList{"UFs.txt"}) << "no temporary left behind";
}

// Each code/description table read through its own layout: the code fills its column and
// the description starts right after it.
TEST_F(RepositorioTabelasTest, CodeAndDescriptionTablesUseTheirColumnWidths)
{
    struct Caso {
        const char* tabela;
        int larguraCodigo;
        int larguraDescricao;
        // Holds a pointer to a member function; the repository is passed as the first argument of
        // the call.
        std::function<std::shared_ptr<IIteratorTabela>(RepositorioTabelasArquivo&)> obter;
    };
    using R = RepositorioTabelasArquivo;
    const Caso casos[] = {
        {"UFs", 2, 20, &R::ObterUFs},
        {"NaturezaOcupacao", 2, 117, &R::ObterNaturezaOcupacao},
        {"Dependencias", 2, 120, &R::ObterDependencias},
        {"TipoBens", 2, 120, &R::ObterTipoBens},
        {"TipoDivida", 2, 60, &R::ObterTipoDivida},
        {"TipoPagamentos", 2, 90, &R::ObterTipoPagamentos},
        {"TipoAtividadesRurais", 2, 140, &R::ObterTipoAtividadesRurais},
        {"CondicoesExploracao", 1, 60, &R::ObterCondicoesExploracao},
        {"Bancos", 3, 60, &R::ObterBancos},
        {"TipoBensAR", 2, 120, &R::ObterTipoBensAR},
        {"Paises", 3, 42, &R::ObterPaises},
        {"Municipios", 4, 56, &R::ObterMunicipios},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        const QByteArray codigo(caso.larguraCodigo, '7');
        // Fills the column exactly, with letters at both ends so that trimming blanks cannot hide
        // a wrong width. For Bancos the line is 777, then D, 58 times x and Z, then a tail: a
        // column too narrow loses the Z and one too wide picks up the r of the tail.
        const QByteArray descricao = "D" + QByteArray(caso.larguraDescricao - 2, 'x') + "Z";
        Escrever(caso.tabela, ComChecksum({codigo + descricao + "resto"}));
        auto tabela = caso.obter(repositorio_);
        ASSERT_EQ(tabela->Quantidade(), 1);
        const ElementoTabela* elemento = tabela->Proximo();
        EXPECT_EQ(elemento->GetCodigo(), QString(codigo));
        EXPECT_EQ(elemento->GetDescricao(), QString(descricao));
    }
}

TEST_F(RepositorioTabelasTest, StreetKindsAreTheirOwnDescription)
{
    // The X stands behind a run of blanks, past the column of the street kind, and must not show
    // up in the code or the description.
    Escrever("TipoLogradouros", ComChecksum({"AVENIDA", "RUA            X"}));
    auto tipos = repositorio_.ObterTipoLogradouros();
    for (const char* esperado : {"AVENIDA", "RUA"}) {
        const ElementoTabela* tipo = tipos->Proximo();
        EXPECT_EQ(tipo->GetCodigo(), esperado);
        EXPECT_EQ(tipo->GetDescricao(), esperado);
    }
}

TEST_F(RepositorioTabelasTest, RepresentationColumnsAreCodeCityCountryName)
{
    // The code takes 3 bytes and city and country 25 each, so the name starts after 53 bytes and
    // runs to the end of the line. The padding blanks must be gone from the values read.
    Escrever("Representacoes",
             ComChecksum({"014" + QByteArray("LISBOA").leftJustified(25, ' ') +
                          QByteArray("PORTUGAL").leftJustified(25, ' ') + "CONSULADO-GERAL"}));
    Representacao* r = repositorio_.ObterRepresentacoes()->Proximo();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetCodigo(), "014");
    EXPECT_EQ(r->GetCidade(), "LISBOA");
    EXPECT_EQ(r->GetPais(), "PORTUGAL");
    EXPECT_EQ(r->GetDescricao(), "CONSULADO-GERAL");
}

TEST_F(RepositorioTabelasTest, CepColumnsAreMunicipalityFirstAndLast)
{
    // Splits as 4 + 8 + 8 digits: 7107, 01000000 and 05999999. The values are kept as text,
    // otherwise the leading zeros would be lost.
    Escrever("Ceps", ComChecksum({"71070100000005999999"}));
    Cep* cep = repositorio_.ObterCeps()->Proximo();
    ASSERT_NE(cep, nullptr);
    EXPECT_EQ(cep->GetCodigoMunicipio(), "7107");
    EXPECT_EQ(cep->GetCEPInicial(), "01000000");
    EXPECT_EQ(cep->GetCEPFinal(), "05999999");
}

TEST_F(RepositorioTabelasTest, OccupationTreeHangsLevelTwoUnderItsParent)
{
    Escrever("OcupPrincipal1", ComChecksum({"01Dirigentes", "02Profissionais"}));
    // Two digits for the parent, three for the code, then the description. The second child of 01
    // comes after a line of 02 and an orphan, so the parent must be found by its code and not by
    // the order of the lines.
    Escrever("OcupPrincipal2",
             ComChecksum({"01101Legislador", "02201Medico", "99999Orfao", "01102Executivo"}));
    auto arvore = repositorio_.ObterOcupacaoPrincipal();
    ASSERT_EQ(arvore->Quantidade(), 2);
    auto* grupo = dynamic_cast<ElementoTabelaComposite*>(arvore->Proximo());
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->GetDescricao(), "Dirigentes");
    auto filhos = grupo->GetSubTabela();
    ASSERT_EQ(filhos->Quantidade(), 2);
    EXPECT_EQ(filhos->Proximo()->GetCodigo(), "101");
    EXPECT_EQ(filhos->Proximo()->GetDescricao(), "Executivo");

    // A second request gives the same tree with every sub-table cursor back at the start.
    auto deNovo = repositorio_.ObterOcupacaoPrincipal();
    // Compares addresses: both cursors walk the same list, not equal copies.
    EXPECT_EQ(&deNovo->GetLista(), &arvore->GetLista());
    // Both children were read above, so this cursor was at its end; it can go on only because the
    // second request put it back.
    EXPECT_TRUE(filhos->TemProximo());
    int total = 0;
    // Two children under 01 and one under 02.
    for (const auto& g : deNovo->GetLista())
        total += static_cast<ElementoTabelaComposite&>(*g).GetSubTabela()->Quantidade();
    EXPECT_EQ(total, 3); // the orphan "999" hangs nowhere

    repositorio_.SalvarOcupacaoPrincipal();
    // A new repository reads the saved tree from disk, so the sums of the rewritten files have to
    // match as well.
    RepositorioTabelasArquivo outro(temporaria_.path());
    EXPECT_EQ(outro.ObterOcupacaoPrincipal()->Quantidade(), 2);
}

TEST_F(RepositorioTabelasTest, CursorsKeepTheirRecordsAfterTheRepositoryIsGone)
{
    Escrever("Bancos", ComChecksum({"001BANCO DO BRASIL"}));
    // Declared outside the block so that it outlives the repository that made it.
    std::shared_ptr<IIteratorTabela> bancos;
    {
        RepositorioTabelasArquivo repositorio(temporaria_.path());
        bancos = repositorio.ObterBancos();
    }
    // Works only if the cursor shares ownership of the records; a plain reference into the
    // repository would dangle here.
    EXPECT_EQ(bancos->Proximo()->GetDescricao(), "BANCO DO BRASIL");
}

} // namespace
