// A save compares what it would write with the file first, and writes nothing where the file holds
// those bytes already. Only the very bytes count: a file shorter than the document (emptied, or cut
// by a crash of the machine) is written whole again; and a look, which holds what the files hold,
// writes nothing even where a write would be refused (a declaration folder that is a link). A
// section saved with nothing changed: salvar_sem_mudanca_test.cpp.

#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/dividas_ar.h"
#include "model/endereco.h"
#include "model/ganho_capital_bens.h"
#include "model/identificacao_ar.h"
#include "model/pagamento.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_discriminado.h"
#include "model/rend_pj.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/grupos_parciais.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

const QString CpfIgual = QStringLiteral("11144477735");

using Arquivos = std::map<QString, QByteArray>;

class GravacaoIgualAoArquivoTest : public FachadaArmazemTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        id = NovoId(CpfIgual);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        Fachada().RecuperarContribuinte(*id)->GetEndereco()->SetLogradouro(QStringLiteral("RUA VELHA"));
        SalvarIdentificacao();
        Encerrar();
        antes = ArquivosDaPasta(Dados());
    }

    // The identification and the declaration's entry, saved as the ficha saves them when it is left.
    void SalvarIdentificacao()
    {
        Fachada().SalvarDeUmaVez(*id, [this] {
            Fachada().SalvarContribuinte(*id);
            Fachada().SalvarDeclaracao(*id);
        });
    }
    // The declaration opened and its identification shown, nothing typed.
    void Abrir()
    {
        id = Fachada().RecuperarIdDeclaracao(CpfIgual);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        Fachada().RecuperarContribuinte(*id);
    }

    // Assets enough to take the declaration well past one block of the comparison, each with a
    // description of 200 characters ("BEM 007 AAA…") and an amount of 1000 + its position + 0,25.
    void IncluirBens(int quantidade)
    {
        for (int i = 0; i < quantidade; ++i) {
            auto bem = std::make_unique<Bem>();
            bem->SetCodigo(QStringLiteral("11"));
            bem->SetDiscriminacao(QStringLiteral("BEM %1 ")
                                      .arg(i, 3, 10, QLatin1Char('0'))
                                      .leftJustified(200, QLatin1Char('A')));
            bem->SetValorAnoAtual(1000 + i + 0.25);
            Fachada().IncluirBem(*id, std::move(bem));
        }
        Fachada().SalvarBens(*id);
    }
    // The asset whose description holds the byte of the DEC at `posicao`, and where in it: the
    // description that starts before the byte, lengthened up to it when it ends before.
    std::pair<int, int> BemNoByte(qsizetype posicao)
    {
        static const QByteArray atributo = "Discriminacao=\"";
        QByteArray dec = Ler(Dec(CpfIgual));
        qsizetype inicio = dec.lastIndexOf(atributo, posicao) + atributo.size();
        const int bem = dec.mid(inicio + 4, 3).toInt();
        const qsizetype fim = dec.indexOf('"', inicio);
        if (posicao >= fim) {
            Bem& antes = *Fachada().RecuperarBens(*id, OrdemInsercao)->Obter(bem);
            antes.SetDiscriminacao(antes.GetDiscriminacao() + QString(posicao - fim + 1, QLatin1Char('A')));
            Fachada().AtualizarBem(*id, &antes);
            Fachada().SalvarBens(*id);
        }
        return {bem, static_cast<int>(posicao - inicio)};
    }
    // The positions where two files of one size differ.
    static std::vector<qsizetype> Diferencas(const QByteArray& um, const QByteArray& outro)
    {
        std::vector<qsizetype> posicoes;
        for (qsizetype i = 0; i < std::min(um.size(), outro.size()); ++i)
            if (um[i] != outro[i])
                posicoes.push_back(i);
        return posicoes;
    }

    std::shared_ptr<IdDeclaracao> id;
    Arquivos antes;
};

// The index and the DEC emptied or cut in the middle: the start's rebuilt index, and a save of the
// open declaration with nothing typed, write them whole again.
TEST_F(GravacaoIgualAoArquivoTest, AFileShorterThanTheDocumentIsWrittenWholeAgain)
{
    const QString dec = CpfIgual + "/DEC" + CpfIgual + ".xml";
    const struct {
        const char* caso;
        QString arquivo;
        bool metade;
        bool aberta; // the DEC cut under the open declaration, then saved; else the index, then the start
    } casos[] = {
        {"the index emptied", "declaracoes.xml", false, false},
        {"the index cut", "declaracoes.xml", true, false},
        {"the DEC emptied", dec, false, true},
        {"the DEC cut", dec, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Encerrar();
        ReporPasta(Dados(), antes);
        if (c.aberta)
            Abrir();
        const QByteArray inteiro = antes.at(c.arquivo);
        Gravar(Dados() + c.arquivo, c.metade ? inteiro.left(inteiro.size() / 2) : QByteArray());
        if (c.aberta) {
            EXPECT_EQ(MensagemDe([this] { SalvarIdentificacao(); }), QString());
        } else {
            RepositorioVeskXML inicio;
        }
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
    }
}

// The comparison with the file reads it a block at a time: one byte changed, the size kept, is
// written wherever it lies, past the first block or at the last byte of one, and the next run
// reads it.
TEST_F(GravacaoIgualAoArquivoTest, OneByteChangedIsWrittenWhereverItLies)
{
    constexpr qsizetype Bloco = 65536;
    Abrir();
    IncluirBens(400);
    const std::pair<int, int> noByte = BemNoByte(Bloco - 1);
    const int descrito = noByte.first, letra = noByte.second;
    Encerrar();
    const Arquivos feitos = ArquivosDaPasta(Dados());
    const QByteArray dec = Ler(Dec(CpfIgual));
    ASSERT_GT(dec.size(), Bloco + 50000);
    const struct {
        const char* caso;
        int bem;
        std::function<void(Bem&)> mudar;
        qsizetype de, ate; // where the byte that changes lies
    } casos[] = {
        {"a digit of the last asset's amount, past the first block", 399,
         [](Bem& bem) { bem.SetValorAnoAtual(1399.75); }, Bloco, dec.size() - 1},
        {"a letter of a description, at the first block's last byte", descrito,
         [letra](Bem& bem) {
             QString texto = bem.GetDiscriminacao();
             texto[letra] = QLatin1Char('B');
             bem.SetDiscriminacao(texto);
         },
         Bloco - 1, Bloco - 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Encerrar();
        ReporPasta(Dados(), feitos);
        Abrir();
        Bem& bem = *Fachada().RecuperarBens(*id, OrdemInsercao)->Obter(c.bem);
        c.mudar(bem);
        const QString discriminacao = bem.GetDiscriminacao();
        const double valor = bem.GetValorAnoAtual();
        Fachada().AtualizarBem(*id, &bem);
        EXPECT_EQ(MensagemDe([this] { Fachada().SalvarBens(*id); }), QString());
        const QByteArray gravado = Ler(Dec(CpfIgual));
        ASSERT_EQ(gravado.size(), dec.size());
        const std::vector<qsizetype> mudou = Diferencas(dec, gravado);
        EXPECT_EQ(mudou.size(), 1u);
        for (const qsizetype posicao : mudou) {
            EXPECT_GE(posicao, c.de);
            EXPECT_LE(posicao, c.ate);
        }
        Encerrar();
        Abrir();
        const Bem& lido = *Fachada().RecuperarBens(*id, OrdemInsercao)->Obter(c.bem);
        EXPECT_EQ(lido.GetDiscriminacao(), discriminacao);
        EXPECT_EQ(lido.GetValorAnoAtual(), valor);
    }
}

// The declaration's folder moved out of the data folder and a link left in its place: a look at
// it (the identification shown and left, saved typed or as the program set it, the declaration
// closed) holds what its files hold, and is neither written nor refused.
TEST_F(GravacaoIgualAoArquivoTest, ALookAtADeclarationInALinkedFolderWritesAndTellsNothing)
{
    const QString fora = pasta.path() + QStringLiteral("/fora");
    ASSERT_TRUE(QDir().rename(Dados() + CpfIgual, fora));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(fora).constData(), QFile::encodeName(Dados() + CpfIgual).constData()), 0);
    const Arquivos foraAntes = ArquivosDaPasta(fora);
    Abrir();
    EXPECT_EQ(MensagemDe([this] { SalvarIdentificacao(); }), QString());
    EXPECT_EQ(MensagemDe([this] {
                  Fachada().SalvarSemDigitacao([this] {
                      Fachada().SalvarContribuinte(*id);
                      Fachada().SalvarDeclaracao(*id);
                  });
              }),
              QString());
    EXPECT_EQ(MensagemDe([this] { Fachada().LimparCache(); }), QString());
    EXPECT_EQ(ArquivosDaPasta(fora), foraAntes);
    Encerrar();
    EXPECT_EQ(ArquivosDaPasta(fora), foraAntes);
}

} // namespace
