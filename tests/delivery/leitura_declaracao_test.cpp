// A declaration file read back into an emptied data folder gives the declaration that was
// written; a damaged file is refused with its file and line and changes nothing.

#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "model/formatador.h"
#include "model/ganho_capital.h"
#include "model/rebanho_ar.h"
#include "model/rend_pf_exterior.h"
#include "model/variacao_cambial.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/leitura_teste.h"

#include <gtest/gtest.h>

using namespace preenchida;

namespace
{

// Writes a prepared declaration to a file, empties the stored data, reads the file back and
// compares what the facade then holds. Reading takes two steps in a fixed order: ObterIdDeclaracao
// gives the id, and ObterDeclaracao, given that id, loads the records. The files lie in a
// temporary folder of the test, which must outlast the emptying of the data. Two tests alter a
// written file and expect the second step to throw and leave the declaration without assets; the
// last one imports a file of the year before into a new declaration.
class LeituraDeclaracaoTest : public DeclaracaoPreenchidaTest
{
  protected:
    std::map<QString, QString> Fotografar(const std::shared_ptr<IdDeclaracao>& id)
    {
        // The taxpayer's name too: a backup copy keeps its accents.
        auto foto = FotografarDeclaracao(*fachada, id);
        foto["nome"] = fachada->RecuperarDeclaracao(id)->GetNome();
        return foto;
    }

    // Holds the written files apart from the stored data, since EsvaziarDados runs between writing
    // and reading; Qt removes the folder when the fixture is destroyed.
    QTemporaryDir saida;
};

TEST_F(LeituraDeclaracaoTest, CompletaESimplificadaVoltamIguais)
{
    for (bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        auto id = Criar(completa);
        // The snapshot is taken before anything is emptied; it is the expected value for both
        // files read below.
        auto escrita = Fotografar(id);
        GeradorTXT gerador;
        // The backup copy keeps case and accents; the delivered file is in the delivery set.
        gerador.GravarCopiaSeguranca(id, saida.path());
        const QString entregue = gerador.GravarDeclaracao(id, saida.path());
        id.reset();
        // Both files share one name except for the extension, so the backup's path comes from the
        // delivered one's. The backup must be read first, because the expected texts are
        // normalized at the end of the first pass.
        for (const QString& caminho :
             {QString(entregue).replace(QStringLiteral(".DEC"), QStringLiteral(".DBK")), entregue}) {
            // Emptied before each reading, so the values compared can come only from the file and
            // not from the declaration written or from the previous pass.
            EsvaziarDados();
            RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
            std::shared_ptr<IdDeclaracao> lida = repositorio.ObterIdDeclaracao();
            EXPECT_EQ(lida->GetCPF(), Cpf);
            EXPECT_EQ(lida->GetCompleta(), completa);
            ASSERT_NE(repositorio.ObterDeclaracao(lida), nullptr);
            EXPECT_EQ(Fotografar(lida), escrita) << caminho.toStdString();
            // From here on the snapshot expects the delivered file's texts: description and name
            // are normalized for the second pass, while totals and counts must match unchanged.
            escrita["bem1"] = Formatador::NormalizarTextoEntrega(escrita["bem1"]);
            escrita["nome"] = Formatador::NormalizarTextoEntrega(escrita["nome"]);
        }
        EsvaziarDados();
    }
}

TEST_F(LeituraDeclaracaoTest, OsRebanhosLidosGuardamOLadoPeloNome)
{
    auto id = Criar(true);
    const QString entregue = GeradorTXT().GravarDeclaracao(id, saida.path());
    id.reset();
    EsvaziarDados();
    RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, entregue);
    std::shared_ptr<IdDeclaracao> lida = repositorio.ObterIdDeclaracao();
    ASSERT_NE(repositorio.ObterDeclaracao(lida), nullptr);
    // Both sides use the same species code, so a herd read into the wrong side shows up in the
    // stock: 40 in Brazil, 80 abroad.
    for (const bool exterior : {false, true}) {
        const RebanhoAR& bovinos = *fachada->RecuperarRebanhoAR(*lida, exterior)->ObterPorCodigo(1);
        EXPECT_DOUBLE_EQ(bovinos.GetEstoqueInicial(), exterior ? 80 : 40);
        EXPECT_EQ(bovinos.GetPais(), exterior ? QStringLiteral("Exterior") : QStringLiteral("Brasil"));
    }
}

TEST_F(LeituraDeclaracaoTest, ONovoDependenteNaoRepeteAChaveDeUmLido)
{
    for (bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        auto id = Criar(completa);
        // A key of 4 on the first dependent cannot be mistaken for its position in the list, so
        // the number expected later has to come from the key read.
        fachada->RecuperarDependentes(*id, OrdemInsercao)->Obter(0)->SetChaveBeneficiario(4);
        fachada->SalvarDependentes(*id);
        ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, saida.path()));
        id.reset();
        EsvaziarDados();
        RepositorioDeclaracaoCentralTXT repositorio(
            DocDeclaracao, saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DBK")));
        auto lida = repositorio.ObterIdDeclaracao();
        repositorio.ObterDeclaracao(lida);
        auto dependentes = fachada->RecuperarDependentes(*lida, OrdemInsercao);
        // The next number follows the key that was read: 4 gives 5. A counter that started again
        // after the reading would hand out a key already in use.
        EXPECT_EQ(dynamic_cast<INumeracaoOrdem&>(*dependentes).ObterProximoNroOrdem(), 5);
        lida.reset();
        EsvaziarDados();
        // Both passes use the same file name, so the complete model's copy is removed before the
        // simplified one is written.
        QFile::remove(saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DBK")));
    }
}

TEST_F(LeituraDeclaracaoTest, ArquivoDanificadoDizArquivoELinhaENaoMudaNada)
{
    auto id = Criar(true);
    const QString caminho = GeradorTXT().GravarDeclaracao(id, saida.path());
    id.reset();
    EsvaziarDados();
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    // Splitting and joining on the same line feed keeps every other byte of the file as it was.
    QList<QByteArray> linhas = arquivo.readAll().split('\n');
    // Index 5 is the sixth line, hence "linha 6" in the message below. One character changes and
    // the control number stays, so the two no longer agree.
    linhas[5][30] = linhas[5][30] == '7' ? '8' : '7';
    // The reading left the position at the end; the file is emptied and rewound so that the
    // altered lines replace the old content from the first byte.
    arquivo.resize(0);
    arquivo.seek(0);
    arquivo.write(linhas.join('\n'));
    arquivo.close();

    RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
    // The id must still come out of the damaged file: the error is expected only from
    // ObterDeclaracao, and the id is needed afterwards to look at what was stored.
    auto lida = repositorio.ObterIdDeclaracao();
    ASSERT_NE(fachada->RecuperarDeclaracao(lida), nullptr);
    try {
        repositorio.ObterDeclaracao(lida);
        FAIL() << "a damaged line was read";
    } catch (const EVeskBase& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Número de controle inválido no registro ")));
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("ORIGI.DEC, linha 6.")))
            << e.Mensagem().toStdString();
    }
    // The refusal must leave no partial load, so neither assets nor dependents may be there after
    // the exception.
    EXPECT_EQ(fachada->RecuperarBens(*lida, OrdemInsercao)->Quantidade(), 0);
    EXPECT_EQ(fachada->RecuperarDependentes(*lida, OrdemInsercao)->Quantidade(), 0);
}

TEST_F(LeituraDeclaracaoTest, IndicadorEmBrancoERecusadoAntesDeMudarQualquerCoisa)
{
    auto id = Criar(true);
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, saida.path()));
    id.reset();
    EsvaziarDados();
    // A record 22 whose indicator is blank, with its control right.
    const QString caminho = saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DBK"));
    DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
    documento.Carregar();
    QStringList linhas = documento.Linhas();
    // The position among all the lines is kept because the altered record goes back to the same
    // place and the message has to name that line.
    const qsizetype indice = linhas.indexOf(documento.ObterLinhas(QStringLiteral("22")).value(0));
    ASSERT_GT(indice, 0);
    TRegistroVeskTXT registro(DocDeclaracao, QStringLiteral("22"));
    registro.LerLinha(linhas[indice]);
    registro.GetCampo(QStringLiteral("E_DEPENDENTE")).SetConteudo(QString());
    // Recalculated after the field is blanked; otherwise the reader could refuse the line for its
    // control number and the blank indicator would never be tested.
    registro.CalcularControle();
    linhas[indice] = registro.GerarLinha();
    // The document still holds the lines it loaded, so it is cleared before the altered set is
    // added.
    documento.Limpar();
    documento.AdicionarLinhas(linhas);
    documento.DesligarBackup();
    documento.Gravar();

    RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
    auto lida = repositorio.ObterIdDeclaracao();
    ASSERT_NE(fachada->RecuperarDeclaracao(lida), nullptr);
    try {
        repositorio.ObterDeclaracao(lida);
        FAIL() << "a blank indicator was read";
    } catch (const EVeskBase& e) {
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("ORIGI.DBK, linha %1.").arg(indice + 1)))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(fachada->RecuperarBens(*lida, OrdemInsercao)->Quantidade(), 0);
}

TEST_F(LeituraDeclaracaoTest, ExercicioAnteriorPelasSuasRegras)
{
    const QString caminho = ArquivoExercicioAnterior(saida.path());
    RepositorioDeclaracaoCentralTXT repositorio(DocExercicioAnterior, caminho);
    auto anterior = repositorio.ObterIdDeclaracaoExercicioAnterior();
    EXPECT_EQ(anterior->GetNome(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_NO_THROW(repositorio.ValidarArquivoExercicioAnterior());

    auto id = NovoId(Cpf, true);
    // Taken before the import and read after it, so the import has to fill this same object.
    Declaracao* declaracao = fachada->RecuperarDeclaracao(id);
    repositorio.ImportarExercicioAnterior(id);
    // The receipt number comes from the hash of the file read, completed by AcrescentarDigitos.
    EXPECT_EQ(declaracao->GetNumeroReciboUltimaDeclaracao(),
              ClasseNumeroRecibo::AcrescentarDigitos(repositorio.GetNrHash()));
    // The import carries the receipt number but leaves the question of a rectifying declaration
    // unanswered.
    EXPECT_EQ(declaracao->GetRetificadora(), SimNaoNaoRespondido);
    EXPECT_EQ(fachada->RecuperarContribuinte(*id)->GetEndereco()->GetLogradouro(),
              QStringLiteral("RUA VELHA"));
    auto bens = fachada->RecuperarBens(*id, OrdemInsercao);
    // The file has three assets; VENDIDO has a current value of 0 and is dropped, so CASA comes
    // first and CONTA NO EXTERIOR second.
    ASSERT_EQ(bens->Quantidade(), 2) << "an asset worth nothing last year is not carried";
    EXPECT_EQ(bens->Obter(0)->GetDiscriminacao(), QStringLiteral("CASA"));
    // The amounts move one year: the 1000 that was current in the file becomes the previous year's
    // value, and the new current value starts at 0.
    EXPECT_DOUBLE_EQ(bens->Obter(0)->GetValorAnoAnterior(), 1000);
    EXPECT_DOUBLE_EQ(bens->Obter(0)->GetValorAnoAtual(), 0);
    EXPECT_EQ(bens->Obter(0)->GetCodigoPais(), 105);
    EXPECT_EQ(bens->Obter(1)->GetCodigoPais(), 0) << "country 237 is not carried";
    EXPECT_DOUBLE_EQ(fachada->RecuperarDividas(*id, OrdemInsercao)->Obter(0)->GetValorAnoAnterior(), 250);
    auto dependentes = fachada->RecuperarDependentes(*id, OrdemInsercao);
    ASSERT_EQ(dependentes->Quantidade(), 2);
    // Both dependents have key 7 in the file; the import numbers them again as 1 and 2, so the
    // keys are unique.
    EXPECT_EQ(dependentes->Obter(0)->GetChaveBeneficiario(), 1);
    EXPECT_EQ(dependentes->Obter(1)->GetChaveBeneficiario(), 2);
    EXPECT_EQ(dependentes->Obter(0)->GetCodigo(), QString()) << "the complete model takes no code";
    for (const bool exterior : {false, true}) {
        const RebanhoAR& bovinos = *fachada->RecuperarRebanhoAR(*id, exterior)->ObterPorCodigo(1);
        // Last year's final stock opens this year: 10 in Brazil and 20 abroad.
        EXPECT_DOUBLE_EQ(bovinos.GetEstoqueInicial(), exterior ? 20 : 10);
        // The side by its name, as every rural record and the herd's own ficha keep it.
        EXPECT_EQ(bovinos.GetPais(), exterior ? QStringLiteral("Exterior") : QStringLiteral("Brasil"));
    }
    // Of two debts of 800, the one with 100 paid is carried and the one with 800 paid is dropped.
    auto dividasAR = fachada->RecuperarDividasAR(*id, false);
    ASSERT_EQ(dividasAR->Quantidade(), 1) << "a debt paid off is not carried";
    EXPECT_EQ(dividasAR->Obter(0)->GetDiscriminacao(), QStringLiteral("EM ABERTO"));
}

} // namespace
