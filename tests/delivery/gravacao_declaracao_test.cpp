// The declaration file written from a declaration filled through the facade: its name, every
// line's length and order, the trailer, the file's own checks, fields that catch mapping slips,
// the backup copy and the receipt number stored afterwards.

#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/versao_exportacao.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/layouts_esperados.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/unidade_somente_leitura.h"
#include "tests/support/usuario_comum.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace preenchida;

namespace
{

// The order of the record types in the file, as the catalogue lists them for each model.
QStringList Ordem(bool completa)
{
    // Type 25 belongs to both models. The other types in these two lists belong to one model only,
    // which is how ConferirArquivo notices a record of the wrong model.
    const QStringList modelo = completa ? QStringList{"19", "20", "21", "22", "23", "24", "25", "26"}
                                        : QStringList{"17", "18", "25"};
    return QStringList{"VE", "16"} + modelo +
           QStringList{"27", "28", "29", "30", "31", "32", "35", "36", "40", "41", "50", "51", "52",
                       "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "68",
                       "70", "71", "72", "73", "74", "75", "76", "77", "78", "T9", "HR", "DR", "R9"};
}

// The counters of T9 in their columns.
const QStringList Contadores =
    QStringLiteral("16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 35 36 40 41 50 51 "
                   "52 53 54 55 56 60 61 62 63 64 65 66 67 68 70 71 72 73 74 75 76 77 78")
        .split(u' ');

// Line lengths of the current file, from the catalogue tables; the currency-variation records
// in their long layouts.
std::map<QString, int> Tamanhos()
{
    std::map<QString, int> tamanhos;
    for (const LayoutEsperado& layout : LayoutsEsperados())
        if (layout.tipoDocumento == 1)
            tamanhos[QString::fromLatin1(layout.tipo)] = layout.tamanho;
    // These assignments replace lengths already taken from the tables, so they must come after the
    // loop.
    const std::pair<const char*, int> cambiais[] = {{"70", 660}, {"71", 322}, {"72", 167},
                                                    {"73", 221}, {"74", 206}, {"75", 72},
                                                    {"76", 219}, {"77", 91},  {"78", 88}};
    for (const auto& [tipo, tamanho] : cambiais)
        tamanhos[QString::fromLatin1(tipo)] = tamanho;
    return tamanhos;
}

// Reads through the program's own document class, so lines come back as text without their line
// ends and can be measured against the layout widths.
QStringList LerLinhasGravadas(const QString& caminho)
{
    DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
    documento.Carregar();
    return documento.Linhas();
}

// Keeps the order of the file. Callers take value(0), which is an empty string when the type is
// missing, so the following comparison fails instead of reading out of range.
QStringList DoTipo(const QStringList& linhas, const QString& tipo)
{
    QStringList selecionadas;
    for (const QString& linha : linhas)
        if (linha.startsWith(tipo))
            selecionadas << linha;
    return selecionadas;
}

// A field of a line by its 1-based column and width, as the tables give them.
QString Coluna(const QString& linha, int inicio, int largura)
{
    // Columns past the end give a shorter or empty text, not an error, so a line cut short shows
    // up as a mismatch. Column 14 with width 2 reads indexes 13 and 14.
    return linha.mid(inicio - 1, largura);
}

// Each test records into its own temporary folder, so file names, which are the same from test to
// test, do not collide and a .BAK can only come from the test itself.
class GravacaoDeclaracaoTest : public DeclaracaoPreenchidaTest
{
  protected:
    QString Gravar(const std::shared_ptr<IdDeclaracao>& id)
    {
        return GeradorTXT().GravarDeclaracao(id, saida.path());
    }
    // Walks the lines once, checking length and order while counting types, then holds those
    // counts against the trailer and finally lets the program validate its own file.
    void ConferirArquivo(const QString& caminho, bool completa)
    {
        const QStringList linhas = LerLinhasGravadas(caminho);
        const auto tamanhos = Tamanhos();
        std::map<QString, int> contagem;
        qsizetype ordemAnterior = 0;
        for (const QString& linha : linhas) {
            // The header opens with the program's name instead of a two-digit type, so it is
            // mapped to the "VE" key that Ordem and Tamanhos use.
            const QString tipo =
                linha.startsWith(QLatin1String("VESK")) ? QStringLiteral("VE") : linha.left(2);
            // Fatal because at() on the next line would throw for an unknown type. It leaves only
            // this helper; the calling test goes on.
            ASSERT_TRUE(tamanhos.count(tipo)) << tipo.toStdString();
            EXPECT_EQ(linha.size(), tamanhos.at(tipo)) << tipo.toStdString();
            // A type outside this model's list gives -1, which is below any earlier position, so a
            // record of the other model fails as out of order. Equal positions are allowed, since
            // types repeat.
            const qsizetype ordem = Ordem(completa).indexOf(tipo);
            EXPECT_GE(ordem, ordemAnterior) << tipo.toStdString() << " out of order";
            ordemAnterior = ordem;
            ++contagem[tipo];
        }
        // Type 31 has its place in the order of the complete model too, but the complete
        // declaration used here must produce none.
        const QStringList ausentes = completa
                                         ? QStringList{"17", "18", "31"}
                                         : QStringList{"19", "20", "21", "22", "23", "24", "26", "35", "36"};
        for (const QString& tipo : ausentes)
            EXPECT_EQ(contagem[tipo], 0) << tipo.toStdString();
        // The trailer counts every type and, in QT_TOTAL, every line before it.
        const QString t9 = DoTipo(linhas, QStringLiteral("T9")).value(0);
        // Counters are five digits wide from column 20 in the order of Contadores: type 25 has
        // index 9, so its column is 20 + 45 = 65. Types that never appeared read as 0 on both
        // sides.
        for (qsizetype i = 0; i < Contadores.size(); ++i)
            EXPECT_EQ(Coluna(t9, 20 + 5 * static_cast<int>(i), 5).toInt(), contagem[Contadores[i]])
                << Contadores[i].toStdString();
        // The position of T9 counted from 0 equals the number of lines before it. Without a T9 the
        // sides are 0 and -1, so a missing trailer fails here as well.
        EXPECT_EQ(Coluna(t9, 14, 6).toInt(), linhas.indexOf(t9));
        RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
        EXPECT_NO_THROW(repositorio.ValidarArquivo());
    }

    QTemporaryDir saida;
};

TEST_F(GravacaoDeclaracaoTest, CompletaComTodasAsSecoes)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    // The name is built from the taxpayer's number, the program, the two years and the kind of
    // declaration.
    EXPECT_TRUE(caminho.endsWith(QLatin1String("/12345678909-VESK-2006-2005-ORIGI.DEC")));
    ConferirArquivo(caminho, true);
    const QStringList linhas = LerLinhasGravadas(caminho);
    EXPECT_EQ(linhas[0].left(39), QStringLiteral("VESK    200620051600012345678909   1100"));
    EXPECT_EQ(Coluna(linhas[0], 123, 1), QStringLiteral("S")) << "generated";
    // Recording has a side effect on the identifier: the flag written in the header is set on the
    // object in memory as well.
    EXPECT_TRUE(id->GetGerada());
    EXPECT_EQ(DoTipo(linhas, "HR").size(), 1);
    // The same street is written twice by different rules: the receipt record keeps the case it
    // was typed in, while record 16 carries the normalised capitals.
    EXPECT_TRUE(DoTipo(linhas, "DR").value(0).contains(QLatin1String("Rua das Flores"))) << "as built";
    EXPECT_TRUE(DoTipo(linhas, "16").value(0).contains(QLatin1String("RUA DAS FLORES"))) << "normalised";
}

TEST_F(GravacaoDeclaracaoTest, SimplificadaSemOsRegistrosDoModeloCompleto)
{
    auto id = Criar(false);
    // The simplified model must leave out types 19 to 24 and 26, yet still keep the trailer
    // counting every line.
    ConferirArquivo(Gravar(id), false);
}

TEST_F(GravacaoDeclaracaoTest, CamposConferidosComOQueFoiDigitado)
{
    auto id = Criar(true);
    const QStringList linhas = LerLinhasGravadas(Gravar(id));
    const QString bem = DoTipo(linhas, "27").value(0);
    EXPECT_EQ(Coluna(bem, 14, 2), QStringLiteral("11"));
    EXPECT_EQ(Coluna(bem, 20, 14), QStringLiteral("CASA EM ITAUNA"));
    // Two amounts in adjoining columns, 532 to 544 and 545 to 557. They hold different values, so
    // swapping them or shifting by one column is caught.
    EXPECT_EQ(Coluna(bem, 532, 13), QStringLiteral("0000001000010"));
    EXPECT_EQ(Coluna(bem, 545, 13), QStringLiteral("0000001200025"));

    const QStringList pagamentos = DoTipo(linhas, "26");
    // Fatal, because the lines below index both payments. The same guard stands before the other
    // lists that are read by position.
    ASSERT_EQ(pagamentos.size(), 2);
    EXPECT_EQ(Coluna(pagamentos[0], 14, 2), QStringLiteral("01")) << "ascending code order";
    EXPECT_EQ(Coluna(pagamentos[1], 14, 2), QStringLiteral("10"));
    EXPECT_EQ(Coluna(pagamentos[0], 95, 13), QStringLiteral("0000000250035"));

    const QStringList meses = DoTipo(linhas, "22");
    ASSERT_EQ(meses.size(), 12) << "twelve months of the holder, none of the dependants";
    EXPECT_EQ(Coluna(meses[0], 14, 3), QStringLiteral("N01"));
    // Columns 95 and 108 adjoin as well, one holding the base and the other a different amount.
    // The base repeats the value of column 17, so column 108 is what shows a slip between the two.
    EXPECT_EQ(Coluna(meses[0], 17, 13), QStringLiteral("0000000200000"));
    EXPECT_EQ(Coluna(meses[0], 108, 13), QStringLiteral("0000000012045"));
    EXPECT_EQ(Coluna(meses[0], 95, 13), QStringLiteral("0000000200000")) << "base of the month";

    const QStringList rendaVariavel = DoTipo(linhas, "40");
    ASSERT_EQ(rendaVariavel.size(), 1);
    EXPECT_EQ(Coluna(rendaVariavel[0], 14, 2), QStringLiteral("03"));
    EXPECT_EQ(Coluna(rendaVariavel[0], 16, 13), QStringLiteral("0000000500000"));
    EXPECT_EQ(Coluna(rendaVariavel[0], 510, 6), QStringLiteral("015020"));
    EXPECT_EQ(DoTipo(linhas, "41").size(), 1);

    const QStringList imoveis = DoTipo(linhas, "50");
    // One record for each of two properties, told apart by column 14: 0 for the first and 1 for
    // the second.
    ASSERT_EQ(imoveis.size(), 2);
    EXPECT_EQ(Coluna(imoveis[0], 14, 1), QStringLiteral("0"));
    EXPECT_EQ(Coluna(imoveis[0], 23, 14), QStringLiteral("FAZENDA BRASIL"));
    EXPECT_EQ(Coluna(imoveis[0], 138, 10), QStringLiteral("0000001205"));
    EXPECT_EQ(Coluna(imoveis[1], 14, 1), QStringLiteral("1"));
    EXPECT_EQ(DoTipo(linhas, "51").size(), 1) << "only the month with amounts";
    EXPECT_EQ(DoTipo(linhas, "53").size(), 2);

    EXPECT_EQ(DoTipo(linhas, "60").size(), 1);
    const QStringList meses66 = DoTipo(linhas, "66");
    ASSERT_EQ(meses66.size(), 12);
    // The last of the twelve lines, at index 11, ends in 12: the months are written in order and
    // numbered from 1.
    EXPECT_EQ(Coluna(meses66[11], 14, 5), QStringLiteral("10112"));
    const QString transporte = DoTipo(linhas, "67").value(0);
    EXPECT_EQ(Coluna(transporte, 14, 13), QStringLiteral("0000000123450"));
    EXPECT_EQ(Coluna(transporte, 79, 13), QStringLiteral("0000000150000")) << "tax due of every asset";

    const QString cambial = DoTipo(linhas, "70").value(0);
    EXPECT_EQ(Coluna(cambial, 14, 3), QStringLiteral("101"));
    const QString apuracao = DoTipo(linhas, "71").value(0);
    // Record 71 is measured by its long layout in Tamanhos; this reads a field in the middle of
    // it, where a slip in an earlier width would show.
    EXPECT_EQ(Coluna(apuracao, 39, 13), QStringLiteral("0000000432109"));
}

TEST_F(GravacaoDeclaracaoTest, TextoForaDaPaginaDeCodigoNaoEstragaOArquivo)
{
    auto id = Criar(true);
    // Neither the emoji nor two of the Polish letters exist in Windows-1252, the code page of the
    // file. One of them, the emoji, also takes two UTF-16 units, which could throw off a
    // fixed-width field.
    fachada->RecuperarContribuinte(*id)->GetEndereco()->SetLogradouro(QStringLiteral("Rua 😀 Łódź"));
    fachada->SalvarContribuinte(*id);
    fachada->RecuperarBens(*id, OrdemInsercao)->Obter(1)->SetDiscriminacao(QStringLiteral("Carro 😀 novo"));
    fachada->SalvarBens(*id);
    const QString caminho = Gravar(id);
    ConferirArquivo(caminho, true);
    // Each character without a place in the code page becomes one space: the two real spaces, the
    // emoji and the first Polish letter make the four before "ód", and the last letter makes the
    // one after it.
    EXPECT_TRUE(DoTipo(LerLinhasGravadas(caminho), "DR").value(0).contains(QStringLiteral("Rua    ód ")))
        << "as built";
    // False means the copy was written; true is the answer when the user declines to replace an
    // existing one.
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, saida.path()));
    EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(
                        DocDeclaracao, saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DBK")))
                        .ValidarArquivo());
}

TEST_F(GravacaoDeclaracaoTest, CopiaDeSegurancaGuardaAcentosSemHashNemRecibo)
{
    auto id = Criar(true);
    GeradorTXT gerador;
    EXPECT_FALSE(gerador.GravarCopiaSeguranca(id, saida.path()));
    const QString caminho = saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DBK"));
    const QStringList linhas = LerLinhasGravadas(caminho);
    // The header's hash field is filled with zeros in a backup copy, and the receipt records after
    // T9 are left out, so T9 must be the last line.
    EXPECT_EQ(Coluna(linhas[0], 102, 10), QStringLiteral("0000000000"));
    // The copy keeps accents and case as typed, where the declaration file has "CASA EM ITAUNA".
    EXPECT_TRUE(DoTipo(linhas, "27").value(0).contains(QStringLiteral("Casa em Itaúna")));
    EXPECT_TRUE(DoTipo(linhas, "HR").isEmpty());
    EXPECT_TRUE(linhas.last().startsWith(QLatin1String("T9")));
    EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).ValidarArquivo());

    // Declining to replace it leaves it as it is.
    EscopoMsgGravador mensagens;
    // The answer is set before the second call, which finds the first copy in place and asks. The
    // comparison below shows the file kept every line.
    mensagens->Responder(TResultadoModal::Nao);
    EXPECT_TRUE(gerador.GravarCopiaSeguranca(id, saida.path()));
    EXPECT_TRUE(mensagens->Ultima().texto.startsWith(QStringLiteral("Já existe uma cópia de segurança")));
    EXPECT_EQ(LerLinhasGravadas(caminho), linhas);
}

TEST_F(GravacaoDeclaracaoTest, GravarDeNovoDeixaOPrimeiroComoBak)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    const QByteArray primeiro = Ler(caminho);
    // Makes the second file differ from the first. With equal contents the .BAK could hold either
    // one and the test would still pass.
    fachada->RecuperarDeclaracao(id)->SetNumeroQuotas(1);
    Gravar(id);
    EXPECT_EQ(Ler(saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.BAK"))), primeiro);
}

TEST_F(GravacaoDeclaracaoTest, GravacaoQueFalhaNaoMarcaADeclaracaoComoGerada)
{
    auto id = Criar(true);
    ASSERT_FALSE(id->GetGerada());
    // A folder where the file should go: the file cannot be written.
    ASSERT_TRUE(QDir(saida.path()).mkdir(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC")));
    // A folder in the way stops the writing even for root, whom permissions would not stop. The
    // flag must stay off, or a declaration without a file would count as generated.
    EXPECT_THROW(Gravar(id), EVeskBase);
    EXPECT_FALSE(id->GetGerada());
}

TEST_F(GravacaoDeclaracaoTest, NumeroDoReciboMudaSoOCampoEOControleDoHeader)
{
    auto id = Criar(true);
    GeradorTXT gerador;
    const QString caminho = gerador.GravarDeclaracao(id, saida.path());
    const QStringList antes = LerLinhasGravadas(caminho);
    // Any ten characters would do as a receipt number; the file's own hash is at hand and is not
    // what the field held before.
    const QString hash = Coluna(antes[0], 102, 10);
    // Done by the generator that recorded the file, with no declaration given.
    gerador.GravarNumeroRecibo(nullptr, saida.path(), hash);
    const QStringList depois = LerLinhasGravadas(caminho);
    ASSERT_EQ(depois.size(), antes.size());
    EXPECT_EQ(depois.mid(1), antes.mid(1));
    EXPECT_EQ(Coluna(depois[0], 165, 10), hash);
    QString semCampos = depois[0];
    // Puts the old number back at indexes 164 to 173, which are columns 165 to 174. The header
    // must then equal the earlier one except for its last ten characters, the control.
    semCampos.replace(164, 10, Coluna(antes[0], 165, 10));
    EXPECT_EQ(semCampos.chopped(10), antes[0].chopped(10));
    // The control covers the number, so it must have been made again; an unchanged one would make
    // the header invalid.
    EXPECT_NE(depois[0].right(10), antes[0].right(10));
    EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).ValidarArquivo());
    // Storing the number is not a new recording, so it must not leave a previous version behind as
    // GravarDeclaracao does.
    EXPECT_FALSE(QFileInfo::exists(saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.BAK"))));
}

TEST_F(GravacaoDeclaracaoTest, NumeroDoReciboQueNaoSeGravaEAvisado)
{
    auto id = Criar(true);
    GeradorTXT gerador;
    const QString caminho = gerador.GravarDeclaracao(id, saida.path());
    QStringList linhas = LerLinhasGravadas(caminho);
    // Always a different digit: 7 becomes 8 and anything else becomes 7. The fourth line then
    // disagrees with its control while its length stays right.
    linhas[3][20] = linhas[3][20] == u'7' ? u'8' : u'7';
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written back in the file's own code page and line ends, so the changed digit is the only
    // damage.
    for (const QString& linha : linhas)
        arquivo.write(TClasseStr::ParaWindows1252(linha) + "\r\n");
    arquivo.close();
    EscopoMsgGravador mensagens;
    // The declaration is already recorded at this point, so failing to store the number must end
    // in a single warning and not in an exception.
    EXPECT_NO_THROW(gerador.GravarNumeroRecibo(nullptr, saida.path(), QStringLiteral("1234567890")));
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Aviso);
    EXPECT_TRUE(mensagens->Ultima().texto.contains(QStringLiteral("número do recibo não pôde ser gravado")));
}

TEST_F(GravacaoDeclaracaoTest, NomeDoArquivoEPastaRecusada)
{
    auto id = Criar(true);
    const QString comBarra = GeradorTXT::MontarNomeArquivo(*id, false, saida.path() + "/");
    EXPECT_EQ(GeradorTXT::MontarNomeArquivo(*id, false, saida.path()), comBarra);
    // An unanswered amendment question names the file as an original; only an explicit yes gives
    // RETIF.
    id->SetRetificadora(SimNaoNaoRespondido);
    EXPECT_TRUE(GeradorTXT::MontarNomeArquivo(*id, true, saida.path()).endsWith(QLatin1String("ORIGI.DBK")));
    id->SetRetificadora(SimNaoSim);
    EXPECT_TRUE(
        GeradorTXT::MontarNomeArquivo(*id, false, saida.path()).endsWith(QLatin1String("-RETIF.DEC")));
    // Returns the text of the refusal, or an empty string when the folder is accepted, which then
    // fails the comparison.
    const auto mensagem = [&](const QString& pasta) {
        try {
            GeradorTXT::MontarNomeArquivo(*id, false, pasta);
        } catch (const EVeskBase& e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem(saida.filePath("nao-existe")),
              QStringLiteral("Pasta de gravação não encontrada: %1.").arg(saida.filePath("nao-existe")));
    // This folder exists but takes no new files, even from root, so the refusal comes from the
    // attempt to write and carries the system's own reason.
    EXPECT_EQ(
        mensagem(QStringLiteral("/proc/self")),
        QStringLiteral("Meio magnético com defeito ou protegido contra gravação!\nNão foi possível gravar na "
                       "pasta /proc/self (Arquivo ou pasta inexistente)."));
    // The folder is tested by creating a small file in it, which must be gone afterwards.
    EXPECT_FALSE(QFileInfo::exists(saida.filePath(QStringLiteral("TEste.tst"))));
}

// The folder test of the recording and of the backup copy keeps its sentence and says why: the
// folder and the system's reason, which names whose the folder is and what helps. Run by the
// unprivileged user, for whom another user's folder refuses.
TEST_F(GravacaoDeclaracaoTest, UmaPastaQueRecusaOArquivoDeTesteDizPorQueDeQuemEOQueFazer)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a folder of another user";
    auto id = Criar(true);
    // QTemporaryDir makes its folder accessible to its owner alone. Without this the unprivileged
    // user could not even reach the folders inside, and would be refused for the wrong reason.
    ASSERT_EQ(::chmod(QFile::encodeName(saida.path()).constData(), 0755), 0);
    const QString doRoot = saida.filePath(QStringLiteral("do-root"));
    const QString fechada = saida.filePath(QStringLiteral("fechada"));
    for (const QString& pasta : {doRoot, fechada})
        ASSERT_TRUE(QDir().mkpath(pasta));
    // Set explicitly so that the result does not depend on the umask: others may enter and list
    // the folder, but not write in it.
    ASSERT_EQ(::chmod(QFile::encodeName(doRoot).constData(), 0755), 0);
    ASSERT_EQ(
        ::lchown(QFile::encodeName(fechada).constData(), usuario_comum::Ninguem, usuario_comum::Ninguem), 0);
    // The folder now belongs to the unprivileged user but has no write bit, so the refusal has to
    // speak of the user's own folder instead of another's.
    ASSERT_EQ(::chmod(QFile::encodeName(fechada).constData(), 0555), 0);
    // A single arg() fills both places of %1. The parenthesis stays open because each case adds
    // its own ending, which closes it.
    const QString frase =
        QStringLiteral("Meio magnético com defeito ou protegido contra gravação!\nNão foi possível "
                       "gravar na pasta %1 (Permissão negada. A pasta %1 ");
    const struct {
        const char* nome;
        QString pasta;
        bool copia;
        QString dito;
    } casos[] = {
        {"a pasta de outro usuário, para a declaração", doRoot, false,
         frase.arg(doRoot) +
             QStringLiteral(
                 "é do usuário root, e este usuário não tem permissão para alterar o que ela contém: "
                 "peça ao usuário root (ou ao administrador do sistema) que corrija as permissões dessa "
                 "pasta para este usuário).")},
        {"a pasta de outro usuário, para a cópia de segurança", doRoot, true,
         frase.arg(doRoot) +
             QStringLiteral(
                 "é do usuário root, e este usuário não tem permissão para alterar o que ela contém: "
                 "peça ao usuário root (ou ao administrador do sistema) que corrija as permissões dessa "
                 "pasta para este usuário).")},
        {"a pasta do próprio usuário, fechada", fechada, false,
         frase.arg(fechada) +
             QStringLiteral("é deste mesmo usuário, mas ele não tem permissão para alterar o que "
                            "ela contém: corrija as permissões dessa pasta).")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The work runs in another process under the other user, so an exception cannot come back
        // from it. The message is turned into bytes inside and only those are returned.
        const auto dito = usuario_comum::Executar([&] {
            try {
                GeradorTXT::MontarNomeArquivo(*id, caso.copia, caso.pasta);
            } catch (const EVeskBase& e) {
                return e.Mensagem().toUtf8();
            }
            return QByteArray("<a pasta aceitou o arquivo de teste>");
        });
        ASSERT_TRUE(dito.has_value()) << "the unprivileged user's process did not end well";
        EXPECT_EQ(QString::fromUtf8(*dito).toStdString(), caso.dito.toStdString());
        // A refused test must leave nothing behind in the folder.
        EXPECT_TRUE(QDir(caso.pasta).isEmpty());
    }
}

// A pen drive with its lock on, or a drive mounted read-only: told as such, never as damaged, with
// what helps.
TEST_F(GravacaoDeclaracaoTest, UmaUnidadeSomenteLeituraEDitaComoTalENaoComoDefeituosa)
{
    auto id = Criar(true);
    const QString unidade = saida.filePath(QStringLiteral("pendrive"));
    ASSERT_TRUE(QDir().mkpath(unidade));
    // The drive is read-only only for what runs inside this call, again in a child process, so the
    // message travels back as UTF-8 bytes.
    const auto resultado = unidade_somente_leitura::Executar(unidade, [&] {
        try {
            GeradorTXT::MontarNomeArquivo(*id, false, unidade);
        } catch (const EVeskBase& e) {
            return e.Mensagem().toUtf8();
        }
        return QByteArray("<a pasta aceitou o arquivo de teste>");
    });
    // Checked before the answer, because mounting needs rights the machine may not give. That
    // skips the test with the reason, while a child that ended badly is a failure.
    if (!resultado.semUnidade.isEmpty())
        GTEST_SKIP() << "no read-only drive can be mounted here: " << resultado.semUnidade.toStdString();
    ASSERT_TRUE(resultado.resposta.has_value()) << "the child process did not end well";
    EXPECT_EQ(QString::fromUtf8(*resultado.resposta).toStdString(),
              QStringLiteral(
                  "Meio magnético com defeito ou protegido contra gravação!\nA pasta %1 está numa unidade "
                  "montada somente para leitura (Sistema de arquivos somente para leitura): o meio não tem "
                  "defeito, mas não aceita gravação. Se a unidade tiver uma trava contra gravação, "
                  "destrave-a e conecte a unidade de novo; se não tiver, peça ao administrador do sistema "
                  "que a monte para leitura e gravação, ou escolha outra pasta.")
                  .arg(unidade)
                  .toStdString());
}

} // namespace
