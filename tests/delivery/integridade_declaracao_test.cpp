// A declaration file checked whole before it is trusted: every file the program writes (recorded
// for delivery, delivered with its receipt number, its copy in TRANSMITIDAS, the backup copy)
// passes; a copy damaged as a careless or a deliberate edit leaves it (a line deleted, an amount
// edited with its line control made again, the receipt part gone, the trailer's counts changed)
// is refused naming the file and the record or line, and a restore of it changes nothing stored
// and tells the file's own damage, not the receipt's.

#include "delivery/copia_seguranca.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/importador_txt.h"
#include "delivery/integridade_declaracao.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/trasvo_adaptor.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/support/msg_gravador.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace preenchida;

namespace
{

// Builds on the delivered-declaration fixture to make damaged copies and ask for the verdict on
// them. A test takes a delivered file or a backup copy, Danificar writes a changed version of it
// into a separate folder, and Recusa turns the check into a string: the refusal's message, or a
// marker when the file passes. The tests compare that string with a message built by NaLinha or
// NoArquivo, or with what a restore of the same file reports. The originals are only read, so one
// delivery serves all the damage cases of a test.
class IntegridadeDeclaracaoTest : public DeclaracaoEntregueTest
{
  protected:
    // The base SetUp has to be called here, since gtest runs only the overriding one.
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        danificados = Subpasta(QStringLiteral("danificados"));
    }

    // The path is put together from the base name and the extension because GravarCopiaSeguranca
    // does not hand it back; its result is only expected to be false.
    QString CopiaDeSeguranca(const std::shared_ptr<IdDeclaracao>& id)
    {
        EXPECT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, saida));
        return QDir(saida).filePath(EntregaDeclaracao::NomeBase(*id) + QStringLiteral(".DBK"));
    }

    // Reads through the same document class that Danificar writes with, so untouched lines go back
    // as they were read.
    static QStringList Linhas(const QString& caminho)
    {
        DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
        documento.Carregar();
        return documento.Linhas();
    }

    // A copy of `original` under the same name in `danificados` (the header's control is bound
    // to the name), its lines changed by `danificar`; its receipt goes along when it has one.
    QString Danificar(const QString& original, const std::function<void(QStringList&)>& danificar)
    {
        // Cases made from the same original share this path, each one replacing the copy before
        // it.
        const QString copia = QDir(danificados).filePath(QFileInfo(original).fileName());
        // The original is read afresh on each call, so the damage of one case never adds to that
        // of the next.
        QStringList linhas = Linhas(original);
        danificar(linhas);
        DocumentoAjusteTXT documento(DocDeclaracao, {}, copia);
        documento.AdicionarLinhas(linhas);
        documento.DesligarBackup();
        documento.Gravar();
        const QString recibo = EntregaDeclaracao::CaminhoRecibo(original);
        const QString reciboCopia = EntregaDeclaracao::CaminhoRecibo(copia);
        // A receipt left by an earlier case has to go first: QFile::copy does not overwrite and
        // would return false. It also keeps an original without a receipt from being paired with
        // an old one.
        QFile::remove(reciboCopia);
        if (QFileInfo::exists(recibo)) {
            EXPECT_TRUE(QFile::copy(recibo, reciboCopia));
        }
        return copia;
    }

    // Only EVeskBase counts as a refusal. Any other exception leaves this function and fails the
    // test instead of passing for a message.
    static std::string RecusaDe(const std::function<void()>& verificar)
    {
        try {
            verificar();
        } catch (const EVeskBase& e) {
            return e.Mensagem().toStdString();
        }
        // A marker in place of an empty string, so that acceptance cannot be mistaken for a
        // refusal with no text.
        return "<aceito>";
    }

    // The check of the whole file read; the check made as the file is read (a chosen file before its
    // transmission) answers alike.
    static std::string Recusa(const QString& caminho)
    {
        const std::string inteiro = RecusaDe(
            [&caminho] { RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).ValidarArquivo(); });
        // Both ways of checking must give the same text, not merely both refuse. The expectation
        // is not fatal, so the caller still gets the answer of the first one to compare.
        EXPECT_EQ(RecusaDe([&caminho] { IntegridadeDeclaracao::VerificarArquivo(caminho); }), inteiro)
            << "read as it is checked: " << caminho.toStdString();
        return inteiro;
    }

    // Holds the latest damaged copy under each file name, apart from the intact files in the
    // output folder.
    QString danificados;
};

// Where in `linhas` the first line of a record type is.
qsizetype Primeira(const QStringList& linhas, const char* tipo)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith(QLatin1String(tipo)))
            return i;
    // A missing record type fails the test here; the 0 only lets the caller carry on with an index
    // that exists in any list that is not empty.
    ADD_FAILURE() << "no record " << tipo;
    return 0;
}

// The line of that record type with one field changed and its control made again, as a
// deliberate edit leaves it.
void Reescrever(QStringList& linhas, const char* tipo, const std::function<void(TRegistroVeskTXT&)>& mudar)
{
    // Only the first line of the type is rewritten. The control is calculated after the change, as
    // otherwise the line itself would be refused and the later checks never reached. The hash in
    // the header is left as it was, which is why an amount changed this way is refused for the
    // hash and not for its line.
    const qsizetype i = Primeira(linhas, tipo);
    TRegistroVeskTXT registro(DocDeclaracao, QString::fromLatin1(tipo));
    registro.LerLinha(linhas[i]);
    mudar(registro);
    registro.CalcularControle();
    linhas[i] = registro.GerarLinha();
}

void MudarValor(QStringList& linhas, const char* tipo, const char* campo, double valor)
{
    Reescrever(linhas, tipo,
               [&](TRegistroVeskTXT& r) { r.GetCampo(QString::fromLatin1(campo)).SetComoDecimal(valor); });
}

// The index counts from zero as in the list, the message from one: index 4 reads "linha 5". The
// number goes in with a second arg call because the first one takes strings only.
QString NaLinha(const QString& arquivo, const QString& tipo, qsizetype indice)
{
    return QStringLiteral("%1, no registro %2.\nArquivo %3, linha %4.")
        .arg(IntegridadeDeclaracao::kCorrompida, tipo, arquivo)
        .arg(indice + 1);
}

// A negative index stands for a refusal that belongs to no single line, such as a missing record
// or a hash that differs; the text then ends after the file name. With index 4 it ends in ", linha
// 5."
QString NoArquivo(const QString& arquivo, const QString& motivo, qsizetype indice = -1)
{
    return QStringLiteral("%1: %2.\nArquivo %3").arg(IntegridadeDeclaracao::kCorrompida, motivo, arquivo) +
           (indice < 0 ? QStringLiteral(".") : QStringLiteral(", linha %1.").arg(indice + 1));
}

} // namespace

TEST_F(IntegridadeDeclaracaoTest, TodoArquivoQueOProgramaGravaEAceito)
{
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        auto id = Criar(completa);
        // The returned path is that of the file just recorded, before Entregar runs, so the check
        // sees it without a receipt number.
        const QString gravada = GeradorTXT().GravarDeclaracao(id, saida);
        // Recorded and not yet delivered: the hash and the receipt part are there already.
        EXPECT_EQ(Recusa(gravada), "<aceito>");
        const QString entregue = Entregar(id);
        // Without a receipt number, or without R9 as the last line, the acceptances below would
        // say nothing about a delivered file, so the test stops here.
        ASSERT_FALSE(id->GetRecibo().trimmed().isEmpty());
        ASSERT_TRUE(Linhas(entregue).constLast().startsWith(QLatin1String("R9")));
        const QStringList linhas = Linhas(entregue);
        ASSERT_TRUE(linhas[Primeira(linhas, "DR")].contains(QStringLiteral("JOSÉ"))) << "DR is kept as built";
        EXPECT_EQ(Recusa(entregue), "<aceito>") << "with the receipt number in its header";
        EXPECT_EQ(Recusa(EntregaDeclaracao::PastaTransmitidas() + QFileInfo(entregue).fileName()),
                  "<aceito>");
        EXPECT_EQ(Recusa(CopiaDeSeguranca(id)), "<aceito>") << "ten zeros for hash, no receipt part";
        // Taken out of the store so that the next round creates its declaration anew.
        fachada->ExcluirDeclaracao(*id);
    }
}

TEST_F(IntegridadeDeclaracaoTest, ArquivoDanificadoERecusadoDizendoArquivoERegistro)
{
    auto id = Criar(true);
    const QString entregue = Entregar(id);
    const QString copia = CopiaDeSeguranca(id);
    const QStringList dec = Linhas(entregue);
    const QStringList dbk = Linhas(copia);
    // The same folder and file name that Danificar uses, since the expected messages quote the
    // path of the damaged copy, not that of the original.
    const QString decDanificado = QDir(danificados).filePath(QFileInfo(entregue).fileName());
    const QString dbkDanificado = QDir(danificados).filePath(QFileInfo(copia).fileName());
    // Indexes and counts come from the intact file, and the cases shift them by what they do. With
    // T9 at index 20, deleting an asset before it moves T9 to 19 and repeating one moves it to 21,
    // while its own count stays at the old number.
    const qsizetype t9 = Primeira(dec, "T9");
    const qsizetype bem = Primeira(dec, "27");
    // The pattern is anchored because filter matches anywhere in a line, and 27 may well occur
    // inside other records.
    const qsizetype bens = dec.filter(QRegularExpression(QStringLiteral("^27"))).size();

    struct Caso {
        const char* nome;
        bool copiaDeSeguranca;
        std::function<void(QStringList&)> danificar;
        QString mensagem;
    };
    // After T9 come the receipt lines, from HR at t9 + 1 to R9 at t9 + 3. A DR changed with its
    // control remade is therefore refused at R9, and a second R9 is refused at t9 + 4. In a backup
    // copy T9 must be the last line, so the first receipt line added after it is the one named.
    const Caso casos[] = {
        {"um bem apagado", false, [&](QStringList& l) { l.removeAt(bem); },
         NoArquivo(decDanificado,
                   QStringLiteral("o registro T9 conta %1 registro(s) 27, mas o arquivo tem %2")
                       .arg(bens)
                       .arg(bens - 1),
                   t9 - 1)},
        {"um bem apagado da cópia de segurança", true, [&](QStringList& l) { l.removeAt(Primeira(l, "27")); },
         NoArquivo(dbkDanificado,
                   QStringLiteral("o registro T9 conta %1 registro(s) 27, mas o arquivo tem %2")
                       .arg(bens)
                       .arg(bens - 1),
                   Primeira(dbk, "T9") - 1)},
        {"um bem repetido", false, [&](QStringList& l) { l.insert(bem, l[bem]); },
         NoArquivo(decDanificado,
                   QStringLiteral("o registro T9 conta %1 registro(s) 27, mas o arquivo tem %2")
                       .arg(bens)
                       .arg(bens + 1),
                   t9 + 1)},
        {"valor mudado com o controle refeito", false,
         [](QStringList& l) { MudarValor(l, "27", "VR_ATUAL", 999.99); },
         NoArquivo(decDanificado, QStringLiteral("o hash do arquivo não confere com o do Header"))},
        {"valor mudado sem refazer o controle", false,
         [&](QStringList& l) {
             // The character becomes 2 if it was 1 and 1 otherwise, so the line is sure to change
             // while its length stays the same. The control is not remade, and the refusal names
             // this line.
             l[bem].replace(l[bem].size() - 15, 1, l[bem].at(l[bem].size() - 15) == u'1' ? u'2' : u'1');
         },
         NaLinha(decDanificado, QStringLiteral("27"), bem)},
        {"contagem do T9 mudada com o controle refeito", false,
         [](QStringList& l) {
             Reescrever(l, "T9",
                        [](TRegistroVeskTXT& r) { r.GetCampo(QStringLiteral("QT_R28")).SetComoInteiro(7); });
         },
         NoArquivo(decDanificado, QStringLiteral("o registro T9 conta 7 registro(s) 28, mas o arquivo tem 1"),
                   t9)},
        {"total do T9 mudado com o controle refeito", true,
         [](QStringList& l) {
             // The total counts the lines before T9, which equals its index from zero: at index 20
             // there are 20 lines before it. That is why the expected text uses the index as a
             // count.
             Reescrever(l, "T9", [](TRegistroVeskTXT& r) {
                 r.GetCampo(QStringLiteral("QT_TOTAL")).SetComoInteiro(3);
             });
         },
         NoArquivo(dbkDanificado,
                   QStringLiteral("o registro T9 conta 3 linha(s) antes dele, mas o arquivo tem %1")
                       .arg(Primeira(dbk, "T9")),
                   Primeira(dbk, "T9"))},
        {"sem a parte do recibo", false, [&](QStringList& l) { l = l.mid(0, t9 + 1); },
         NoArquivo(decDanificado, QStringLiteral("registro HR da entrega não encontrado"))},
        {"sem o R9", false, [](QStringList& l) { l.removeLast(); },
         NoArquivo(decDanificado, QStringLiteral("registro R9 da entrega não encontrado"))},
        {"DR mudado com o controle refeito", false,
         [](QStringList& l) { MudarValor(l, "DR", "VR_IMPREST", 999.99); },
         NaLinha(decDanificado, QStringLiteral("R9"), t9 + 3)},
        {"linha depois do R9", false, [](QStringList& l) { l << l.constLast(); },
         NaLinha(decDanificado, QStringLiteral("R9"), t9 + 4)},
        {"cópia de segurança com a parte do recibo", true, [&](QStringList& l) { l << dec.mid(t9 + 1); },
         NaLinha(dbkDanificado, QStringLiteral("HR"), Primeira(dbk, "T9") + 1)},
        {"sem o T9", true, [](QStringList& l) { l.removeAt(Primeira(l, "T9")); },
         NoArquivo(dbkDanificado, QStringLiteral("registro T9 não encontrado"))},
        {"um bem de cem mil caracteres", false, [&](QStringList& l) { l[bem] += QString(100'000, u'9'); },
         NaLinha(decDanificado, QStringLiteral("27"), bem)},
    };
    for (const Caso& caso : casos) {
        const QString danificado = Danificar(caso.copiaDeSeguranca ? copia : entregue, caso.danificar);
        // Not fatal, so one wrong message does not hide the results of the remaining cases.
        EXPECT_EQ(Recusa(danificado), caso.mensagem.toStdString()) << caso.nome;
    }
}

TEST_F(IntegridadeDeclaracaoTest, RestauracaoDeArquivoDanificadoNaoMudaNadaEDizODanoDoArquivo)
{
    auto id = Criar(true);
    const QString entregue = Entregar(id);
    const QString copia = CopiaDeSeguranca(id);
    // The store changes after the copies: a restore that went through would show.
    fachada->RecuperarBens(*id, OrdemInsercao)->Obter(0)->SetValorAnoAtual(1.23);
    fachada->SalvarBens(*id);
    // Taken after the change above, so it holds the 1.23 that neither file has.
    const auto antes = FotografarDeclaracao(*fachada, id);
    // Names only: this shows a file added or removed, not one rewritten under the same name.
    const auto transmitidas = QDir(EntregaDeclaracao::PastaTransmitidas()).entryList(QDir::Files);

    struct Caso {
        const char* nome;
        QString original;
        std::function<void(QStringList&)> danificar;
    };
    const Caso casos[] = {
        {"um bem apagado", entregue, [](QStringList& l) { l.removeAt(Primeira(l, "27")); }},
        {"valor mudado com o controle refeito", entregue,
         [](QStringList& l) { MudarValor(l, "27", "VR_ATUAL", 999.99); }},
        {"sem a parte do recibo", entregue, [](QStringList& l) { l = l.mid(0, Primeira(l, "T9") + 1); }},
        {"um bem apagado da cópia de segurança", copia,
         [](QStringList& l) { l.removeAt(Primeira(l, "27")); }},
    };
    // Clears what was recorded so far, so that the empty list expected in the loop speaks of the
    // restores alone.
    mensagens->Limpar();
    for (const Caso& caso : casos) {
        const QString danificado = Danificar(caso.original, caso.danificar);
        // The expected text comes from the check itself, its wording being covered by the test
        // above. The assertion that follows keeps an accepted file from making the comparison
        // meaningless.
        const std::string esperada = Recusa(danificado);
        ASSERT_NE(esperada, "<aceito>") << caso.nome;
        // Were the question asked, the answer would give up the stored declaration.
        mensagens->Responder(TResultadoModal::Sim);
        ImportadorTXT importador;
        // Stays as it is if the restore does not throw, and then differs from any refusal, so a
        // restore that went through fails the comparison.
        std::string mensagem = "<restaurado>";
        try {
            RecuperarCopia::RestaurarArquivo(danificado, importador);
        } catch (const EVeskBase& e) {
            mensagem = e.Mensagem().toStdString();
        }
        // The receipt beside the delivered file is good: what is damaged is the file.
        EXPECT_EQ(mensagem, esperada) << caso.nome;
        EXPECT_TRUE(mensagens->Textos().isEmpty()) << caso.nome << ": no question before the refusal";
        // The identifier is looked up again by Cpf instead of reusing the one in hand, so the
        // comparison is with what the store holds now.
        EXPECT_EQ(FotografarDeclaracao(*fachada, fachada->RecuperarIdDeclaracao(Cpf)), antes) << caso.nome;
        EXPECT_EQ(QDir(EntregaDeclaracao::PastaTransmitidas()).entryList(QDir::Files), transmitidas)
            << caso.nome;
    }
}
