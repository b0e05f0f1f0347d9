// What one change of the store from a file costs in readings: the settings file is opened at most
// once however many folders the change asks for, and last year's file, which may hold 999,999
// records, is read, checked whole and parsed once per import, on every road of the import (a
// declaration of the taxpayer stored or not, a receipt beside the file or not). And in writes:
// each stored file the change replaces is written once.

#include "delivery/copia_seguranca.h"
#include "delivery/importador_txt.h"
#include "delivery/integridade_declaracao.h"
#include "delivery/leitura_declaracao_comum.h"
#include "delivery/repositorio_declaracao.h"
#include "tests/delivery/arquivos_teste.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/support/aberturas_arquivo.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

using namespace preenchida;

namespace
{

class CustoAlteracaoTest : public DeclaracaoEntregueTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        copias = Subpasta(QStringLiteral("copias"));
    }

    QString Ini() const { return pasta.filePath(QStringLiteral("VESK2006.INI")); }

    QString copias;
};

TEST_F(CustoAlteracaoTest, RestaurarCopiaAbreOsAjustesNoMaximoUmaVez)
{
    auto id = Criar(true);
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
    const QString arquivo = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
    EsperarRelogioPassarDe(Ini());
    AberturasArquivo aberturas(Ini());
    mensagens->Responder(TResultadoModal::Sim); // the stored declaration is replaced
    ImportadorTXT importador;
    ASSERT_TRUE(RecuperarCopia::RestaurarArquivo(arquivo, importador));
    EXPECT_LE(aberturas.Aberturas(), 1);
    EXPECT_NE(fachada->RecuperarIdDeclaracao(Cpf), nullptr);
}

TEST_F(CustoAlteracaoTest, ExercicioAnteriorLidoVerificadoEAnalisadoUmaVezPorImportacao)
{
    const QString arquivo = ArquivoExercicioAnterior(copias);
    RepositorioDeclaracaoCentralTXT anterior(DocExercicioAnterior, arquivo);
    anterior.Carregar();
    const QString hashArquivo = anterior.GetNrHash();
    const QString recibo = arquivo.left(arquivo.size() - 4) + ".REC";
    const auto gravarRecibo = [&recibo](const QString& doHash) {
        QFile f(recibo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& linha : arquivos_teste::LinhasRecibo(doHash, false))
            f.write(linha.toLatin1() + "\r\n");
    };
    struct Caminho {
        const char* nome;
        bool armazenada;
        const char* recibo; // the hash the receipt beside belongs to; none when empty
    };
    const Caminho caminhos[] = {
        {"nada armazenado, sem recibo", false, ""},
        {"declaração armazenada, sem recibo", true, ""},
        {"nada armazenado, recibo válido", false, "arquivo"},
        {"declaração armazenada, recibo válido", true, "arquivo"},
        {"declaração armazenada, recibo de outra declaração", true, "1111111111"},
    };
    for (const Caminho& caminho : caminhos) {
        SCOPED_TRACE(caminho.nome);
        EsvaziarDados();
        if (caminho.armazenada)
            Criar(true);
        QFile::remove(recibo);
        if (*caminho.recibo)
            gravarRecibo(QLatin1String(caminho.recibo) == QLatin1String("arquivo")
                             ? hashArquivo
                             : QString::fromLatin1(caminho.recibo));
        if (caminho.armazenada)
            mensagens->Responder(TResultadoModal::Sim);
        EsperarRelogioPassarDe(Ini());
        AberturasArquivo aberturasAjustes(Ini());
        AberturasArquivo aberturasArquivo(arquivo);
        const long verificacoes = IntegridadeDeclaracao::VerificacoesInteiras();
        const long leituras = leitura_txt::LeiturasInteiras();
        bool importado = false;
        ImportadorTXT importador;
        ASSERT_NO_THROW(ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador, &importado));
        ASSERT_TRUE(importado);
        EXPECT_EQ(aberturasArquivo.Aberturas(), 1);
        EXPECT_EQ(IntegridadeDeclaracao::VerificacoesInteiras() - verificacoes, 1);
        EXPECT_EQ(leitura_txt::LeiturasInteiras() - leituras, 1);
        EXPECT_LE(aberturasAjustes.Aberturas(), 1);
        // What the import carries is the same as when the file was read at each step.
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(fachada->RecuperarBens(*id, OrdemInsercao)->Quantidade(), 2);
        EXPECT_EQ(fachada->RecuperarDependentes(*id, OrdemInsercao)->Quantidade(), 2);
        const bool comUltimoRecibo = QLatin1String(caminho.recibo) == QLatin1String("arquivo");
        EXPECT_EQ(fachada->RecuperarDeclaracao(id)->GetNumeroReciboUltimaDeclaracao().isEmpty(),
                  !comUltimoRecibo);
    }
}

// A restore and last year's import over the stored declaration: the stored documents are deleted
// (one step each) and the new ones written once each, whole, as is the index where it changes; the
// journal's own steps aside, however many times the import saves the declaration.
TEST_F(CustoAlteracaoTest, RestaurarEImportarGravamCadaArquivoUmaVez)
{
    struct Caminho {
        const char* nome;
        bool exercicioAnterior;
    };
    for (const Caminho caminho : {Caminho{"restauração", false}, Caminho{"exercício anterior", true}}) {
        SCOPED_TRACE(caminho.nome);
        EsvaziarDados({copias});
        QDir().mkpath(copias);
        auto id = Criar(true);
        QString arquivo;
        if (caminho.exercicioAnterior) {
            arquivo = ArquivoExercicioAnterior(copias);
        } else {
            ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
            arquivo = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
        }
        mensagens->Responder(TResultadoModal::Sim); // the stored declaration is replaced
        VigiaGravacao contagem;
        ImportadorTXT importador;
        if (caminho.exercicioAnterior)
            ASSERT_NO_THROW(ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador));
        else
            ASSERT_TRUE(RecuperarCopia::RestaurarArquivo(arquivo, importador));
        std::map<QString, int> passos;
        for (const QString& passo : contagem.Caminhos())
            if (passo.startsWith(Dados()) && QFileInfo(passo).suffix() == QLatin1String("xml") &&
                !passo.mid(Dados().size()).startsWith(QLatin1String(".transacao")))
                ++passos[passo.mid(Dados().size())];
        const auto documento = [](const char* prefixo) { return Cpf + "/" + prefixo + Cpf + ".xml"; };
        std::map<QString, int> esperados{{documento("DEC"), 2}, {documento("GC"), 2}, {documento("VC"), 2}};
        // The copy restored lists the declaration as the index does: the index's bytes stay, and it
        // is not written; last year's declaration lists it anew, in one write.
        if (caminho.exercicioAnterior)
            esperados[QStringLiteral("declaracoes.xml")] = 1;
        EXPECT_EQ(passos, esperados);
        EXPECT_NE(fachada->RecuperarIdDeclaracao(Cpf), nullptr);
    }
}

} // namespace
