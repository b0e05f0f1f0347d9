// Copies kept outside the store and brought back: the delivered pair copied out of TRANSMITIDAS
// without overwriting, a backup copy and a delivered file restored into an empty store, the
// receipt that refuses a restore, the question before a stored declaration is replaced, the
// store put back when a restore fails half-way, and last year's files with or without their
// receipt.

#include "delivery/copia_seguranca.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/importador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/trasvo_adaptor.h"
#include "model/formatador.h"
#include "tests/delivery/arquivos_teste.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/delivery/sementes_fuzz.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

using namespace preenchida;

namespace
{

class CopiaTest : public DeclaracaoEntregueTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        copias = Subpasta(QStringLiteral("copias"));
    }

    // Closes everything and starts again over an empty data folder and program folders.
    void EsvaziarDados()
    {
        DeclaracaoPreenchidaTest::EsvaziarDados(
            {EntregaDeclaracao::PastaTransmitidas(), EntregaDeclaracao::PastaGravadas()});
    }

    void Restaurar(const QString& arquivo)
    {
        ImportadorTXT importador;
        RecuperarCopia::RestaurarArquivo(arquivo, importador);
    }

    static void Adulterar(const QString& caminho, int linha, int coluna)
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        QList<QByteArray> linhas = arquivo.readAll().split('\n');
        linhas[linha][coluna] = linhas[linha][coluna] == '1' ? '2' : '1';
        arquivo.resize(0);
        arquivo.seek(0);
        arquivo.write(linhas.join('\n'));
    }

    QString copias;
};

std::string Mensagem(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const EVeskBase& e) {
        return e.Mensagem().toStdString();
    }
    return "<nenhum erro>";
}

} // namespace

TEST_F(CopiaTest, CopiaDaEntregueNuncaSobrescreveENaoTentaOReciboAposFalhar)
{
    auto id = Criar(true);
    Entregar(id);
    const QString base = EntregaDeclaracao::NomeBase(*id);
    EXPECT_FALSE(CopiaSeguranca::CopiarTransmitida(*id, copias).Houve());
    for (const char* extensao : {".DEC", ".REC"})
        EXPECT_EQ(Ler(QDir(copias).filePath(base + extensao)),
                  Ler(EntregaDeclaracao::PastaTransmitidas() + base + extensao));
    // Again into the same folder: the declaration file is there, so nothing is replaced.
    const QString origem = EntregaDeclaracao::PastaTransmitidas() + base + ".DEC";
    EXPECT_EQ(CopiaSeguranca::CopiarTransmitida(*id, copias).origem, origem);
    QFile::remove(QDir(copias).filePath(base + ".REC"));
    const FalhaCopia falha = CopiaSeguranca::CopiarTransmitida(*id, copias);
    EXPECT_EQ(falha.origem, origem);
    EXPECT_TRUE(falha.motivo.startsWith(QStringLiteral("já existe um arquivo com esse nome")))
        << falha.motivo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(copias).filePath(base + ".REC"))) << "the receipt is not tried";
    EXPECT_TRUE(QFileInfo::exists(QDir(copias).filePath(base + ".DEC"))) << "a file that was there stays";
}

// The receipt that cannot follow its declaration file takes back the file copied before it: a
// declaration file never stands in the folder without its receipt because of the copy.
TEST_F(CopiaTest, CopiaDaEntregueQueFalhaNoReciboNaoDeixaADeclaracaoSozinha)
{
    auto id = Criar(true);
    Entregar(id);
    const QString base = EntregaDeclaracao::NomeBase(*id);
    const QString semEspaco = MotivoDoSistema(ENOSPC);
    int total = 0;
    {
        VigiaGravacao contagem;
        ASSERT_FALSE(CopiaSeguranca::CopiarTransmitida(*id, copias).Houve());
        total = contagem.Total();
    }
    ASSERT_EQ(total, 2);
    for (int n = 1; n <= total; ++n) {
        QDir(copias).removeRecursively();
        QDir().mkpath(copias);
        FalhaCopia falha;
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            falha = CopiaSeguranca::CopiarTransmitida(*id, copias);
        }
        EXPECT_EQ(falha.origem, EntregaDeclaracao::PastaTransmitidas() + base + (n == 1 ? ".DEC" : ".REC"));
        EXPECT_TRUE(falha.motivo.contains(semEspaco)) << falha.motivo.toStdString();
        EXPECT_TRUE(ArquivosDaPasta(copias).empty()) << "write " << n;
    }

    // A receipt of the same name already in the folder: it stays, and the declaration file goes.
    QDir(copias).removeRecursively();
    QDir().mkpath(copias);
    Gravar(QDir(copias).filePath(base + ".REC"), "ANTERIOR");
    const FalhaCopia falha = CopiaSeguranca::CopiarTransmitida(*id, copias);
    EXPECT_EQ(falha.origem, EntregaDeclaracao::PastaTransmitidas() + base + ".REC");
    EXPECT_EQ(ArquivosDaPasta(copias), (std::map<QString, QByteArray>{{base + ".REC", "ANTERIOR"}}));
}

TEST_F(CopiaTest, CopiaDeSegurancaEParEntregueRestauramNumaBaseVazia)
{
    auto id = Criar(true);
    const auto original = FotografarDeclaracao(*fachada, id);
    const QString entregue = Entregar(id);
    const QString hash = GatewayAdaptor::ObterNumeroRecibo(entregue);
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
    const QString copia = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
    id.reset();
    GuardarSemente("corpus_importar_declaracao", "copia_seguranca", {BytesDoArquivo(copia)});
    GuardarSemente("corpus_importar_declaracao", "entregue_e_recibo",
                   {BytesDoArquivo(entregue), BytesDoArquivo(EntregaDeclaracao::CaminhoRecibo(entregue))});

    // The copy of a delivered declaration holds no receipt part, but its header keeps the number
    // the declaration was delivered under: restored, the declaration shows that number again.
    EXPECT_FALSE(BytesDoArquivo(copia).contains("\nHR"));
    EsvaziarDados();
    Restaurar(copia);
    auto lida = fachada->RecuperarIdDeclaracao(Cpf);
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->GetRecibo(), hash);
    EXPECT_EQ(FotografarDeclaracao(*fachada, lida), original);
    EXPECT_FALSE(QFileInfo::exists(EntregaDeclaracao::PastaTransmitidas() + QFileInfo(entregue).fileName()))
        << "a backup copy puts nothing back in TRANSMITIDAS";

    EsvaziarDados();
    Restaurar(entregue);
    lida = fachada->RecuperarIdDeclaracao(Cpf);
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->GetRecibo(), hash);
    EXPECT_TRUE(lida->GetGerada());
    auto esperada = original;
    esperada["bem1"] = Formatador::NormalizarTextoEntrega(esperada["bem1"]);
    EXPECT_EQ(FotografarDeclaracao(*fachada, lida), esperada);
    for (const QString& destino :
         {EntregaDeclaracao::PastaTransmitidas(), EntregaDeclaracao::PastaGravadas()})
        for (const QString& arquivo : {entregue, EntregaDeclaracao::CaminhoRecibo(entregue)})
            EXPECT_EQ(Ler(destino + QFileInfo(arquivo).fileName()), Ler(arquivo)) << destino.toStdString();
}

// The delivered pair put back in TRANSMITIDAS and GRAVADAS after a restore: with the disk filling
// up at any write, each folder holds both files or neither, and each folder left without them is
// answered with the file and the reason; a restore that fails leaves the store and the folders
// as they were.
TEST_F(CopiaTest, RestauracaoDaEntregueEmDiscoCheioDizOQueNaoFoiCopiado)
{
    auto id = Criar(true);
    const QString entregue = Entregar(id);
    const QString recibo = EntregaDeclaracao::CaminhoRecibo(entregue);
    id.reset();
    const auto restaurar = [&](std::vector<FalhaCopia>& naoCopiados) {
        ImportadorTXT importador;
        return RecuperarCopia::RestaurarArquivo(entregue, importador, &naoCopiados);
    };
    int total = 0;
    {
        EsvaziarDados();
        VigiaGravacao contagem;
        std::vector<FalhaCopia> naoCopiados;
        ASSERT_TRUE(restaurar(naoCopiados));
        EXPECT_TRUE(naoCopiados.empty());
        total = contagem.Total();
    }
    const QString semEspaco = MotivoDoSistema(ENOSPC);
    int comFalha = 0;
    for (int n = 1; n <= total; ++n) {
        EsvaziarDados();
        std::vector<FalhaCopia> naoCopiados;
        bool restaurou = false;
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            try {
                restaurou = restaurar(naoCopiados);
            } catch (const EVeskBase&) {
            }
        }
        if (!restaurou) {
            EXPECT_EQ(fachada->RecuperarIdDeclaracao(Cpf), nullptr) << "write " << n;
            EXPECT_TRUE(naoCopiados.empty()) << "write " << n;
            continue;
        }
        EXPECT_NE(fachada->RecuperarIdDeclaracao(Cpf), nullptr) << "write " << n;
        for (const QString& destino :
             {EntregaDeclaracao::PastaTransmitidas(), EntregaDeclaracao::PastaGravadas()}) {
            const auto falha = std::find_if(naoCopiados.begin(), naoCopiados.end(),
                                            [&](const FalhaCopia& f) { return f.pasta == destino; });
            const QString dec = destino + QFileInfo(entregue).fileName();
            const QString rec = destino + QFileInfo(recibo).fileName();
            if (falha == naoCopiados.end()) {
                EXPECT_EQ(Ler(dec), Ler(entregue)) << "write " << n;
                EXPECT_EQ(Ler(rec), Ler(recibo)) << "write " << n;
                continue;
            }
            ++comFalha;
            EXPECT_TRUE(falha->origem == entregue || falha->origem == recibo) << falha->origem.toStdString();
            EXPECT_TRUE(falha->motivo.contains(semEspaco)) << falha->motivo.toStdString();
            EXPECT_FALSE(QFileInfo::exists(dec)) << "write " << n;
            EXPECT_FALSE(QFileInfo::exists(rec)) << "write " << n;
        }
    }
    EXPECT_GT(comFalha, 2);
}

TEST_F(CopiaTest, ReciboAdulteradoRecusaARestauracaoSemCopiarNada)
{
    auto id = Criar(false);
    const QString entregue = Entregar(id);
    id.reset();
    EsvaziarDados();
    Adulterar(EntregaDeclaracao::CaminhoRecibo(entregue), 1, 60); // a digit of the signature
    EXPECT_EQ(Mensagem([&] { Restaurar(entregue); }), RecuperarCopia::kReciboCorrompido.toStdString());
    EXPECT_EQ(fachada->RecuperarIdDeclaracao(Cpf), nullptr);
    EXPECT_FALSE(QDir(EntregaDeclaracao::PastaTransmitidas()).exists());
    EXPECT_FALSE(QDir(EntregaDeclaracao::PastaGravadas()).exists());
}

TEST_F(CopiaTest, DeclaracaoArmazenadaSoESubstituidaComOSim)
{
    auto id = Criar(true);
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
    const QString copia = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
    auto bem = std::make_unique<Bem>();
    bem->SetCodigo(QStringLiteral("11"));
    bem->SetDiscriminacao(QStringLiteral("DEPOIS DA COPIA"));
    fachada->IncluirBem(*id, std::move(bem));
    fachada->SalvarBens(*id);
    const auto depois = FotografarDeclaracao(*fachada, id);
    const qsizetype bens = fachada->RecuperarBens(*id, OrdemInsercao)->Quantidade();

    mensagens->Responder(TResultadoModal::Nao);
    ImportadorTXT importador;
    EXPECT_FALSE(RecuperarCopia::RestaurarArquivo(copia, importador));
    EXPECT_EQ(mensagens->Textos(),
              QStringList{TMsgErro::FmtMsgErr(RecuperarCopia::kJaExiste, {id->GetCPFFormatado()})});
    EXPECT_EQ(FotografarDeclaracao(*fachada, id), depois);

    mensagens->Responder(TResultadoModal::Sim);
    EXPECT_TRUE(RecuperarCopia::RestaurarArquivo(copia, importador));
    auto lida = fachada->RecuperarIdDeclaracao(Cpf);
    EXPECT_EQ(fachada->RecuperarBens(*lida, OrdemInsercao)->Quantidade(), bens - 1);
}

// The recording and the backup copy share their base name in one folder: writing the copy again
// over an earlier one, answering "Sim", replaces that copy whole and leaves the recording's pair,
// its .BAK included, as it was.
TEST_F(CopiaTest, CopiaDeNovoNaPastaDaGravacaoSoSubstituiACopiaAnterior)
{
    auto id = Criar(true);
    const QString dec = GeradorTXT().GravarDeclaracao(id, saida);
    const QByteArray r1 = Ler(dec);
    Declaracao* declaracao = fachada->RecuperarDeclaracao(id);
    declaracao->SetNumeroQuotas(2);
    fachada->SalvarDeclaracao(*id);
    GeradorTXT().GravarDeclaracao(id, saida);
    const QString base = EntregaDeclaracao::NomeBase(*id);
    const auto gravadas = ArquivosDaPasta(saida);
    ASSERT_EQ(gravadas.at(base + ".BAK"), r1);
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, saida));
    auto esperadas = ArquivosDaPasta(saida);
    ASSERT_EQ(esperadas.size(), 3u);

    declaracao = fachada->RecuperarDeclaracao(id);
    declaracao->SetNumeroQuotas(3);
    fachada->SalvarDeclaracao(*id);
    // The copy of the declaration as it is now, written where nothing stood before it.
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
    esperadas[base + ".DBK"] = Ler(QDir(copias).filePath(base + ".DBK"));
    ASSERT_NE(esperadas.at(base + ".DBK"), ArquivosDaPasta(saida).at(base + ".DBK"));

    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    EXPECT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, saida));
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_TRUE(mensagens->Textos().first().startsWith(QStringLiteral("Já existe uma cópia de segurança")));
    EXPECT_EQ(ArquivosDaPasta(saida), esperadas);
    EXPECT_EQ(ArquivosDaPasta(saida).at(base + ".BAK"), r1);
}

namespace
{
// Reads like the real importer but fails once the store is being changed.
class ImportadorQueFalha : public ImportadorTXT
{
  public:
    void ImportarDeclaracao(const QString& arquivo, std::shared_ptr<IdDeclaracao> id) override
    {
        ImportadorTXT::ImportarDeclaracao(arquivo, id);
        throw EErroVesk(QStringLiteral("disco cheio"));
    }
};
} // namespace

TEST_F(CopiaTest, FalhaNoMeioDaRestauracaoDevolveADeclaracaoQueEstava)
{
    auto id = Criar(true);
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
    const QString copia = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
    fachada->RecuperarBens(*id, OrdemInsercao)->Obter(0)->SetValorAnoAtual(1.23);
    fachada->SalvarBens(*id);
    const auto antes = FotografarDeclaracao(*fachada, id);

    mensagens->Responder(TResultadoModal::Sim);
    ImportadorQueFalha importador;
    EXPECT_EQ(Mensagem([&] { RecuperarCopia::RestaurarArquivo(copia, importador); }), "disco cheio");
    fachada.reset();
    FabricaVesk::LiberarFachada();
    fachada = FabricaVesk::ObterFachada();
    auto armazenada = fachada->RecuperarIdDeclaracao(Cpf);
    ASSERT_NE(armazenada, nullptr) << "still listed";
    EXPECT_EQ(FotografarDeclaracao(*fachada, armazenada), antes);

    // With nothing stored before, a failed restore leaves nothing behind.
    EsvaziarDados();
    EXPECT_ANY_THROW(RecuperarCopia::RestaurarArquivo(copia, importador));
    EXPECT_EQ(fachada->RecuperarIdDeclaracao(Cpf), nullptr);
    EXPECT_FALSE(QDir(Dados() + Cpf).exists());
}

TEST_F(CopiaTest, CopiaDeSegurancaComReciboAoLadoRestauraSemOConferir)
{
    auto id = Criar(true);
    const QString entregue = Entregar(id);
    GeradorTXT().GravarCopiaSeguranca(id, saida);
    id.reset();
    EsvaziarDados();
    // The delivered pair and the backup copy side by side, as both copies into one folder leave them.
    Restaurar(QString(entregue).replace(QStringLiteral(".DEC"), QStringLiteral(".DBK")));
    EXPECT_NE(fachada->RecuperarIdDeclaracao(Cpf), nullptr);
}

TEST_F(CopiaTest, ExercicioAnteriorLevaOUltimoReciboSoComReciboValido)
{
    const QString arquivo = ArquivoExercicioAnterior(copias);
    RepositorioDeclaracaoCentralTXT anterior(DocExercicioAnterior, arquivo);
    anterior.Carregar();
    const QString hash = anterior.GetNrHash();
    const QString recibo = arquivo.left(arquivo.size() - 4) + ".REC";
    const auto gravarRecibo = [](const QString& caminho, const QString& doHash) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& linha : arquivos_teste::LinhasRecibo(doHash, false))
            f.write(linha.toLatin1() + "\r\n");
    };
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString ultimoRecibo;
    };
    const QString curto = QFileInfo(arquivo).dir().filePath(QFileInfo(arquivo).fileName().left(8) + ".REC");
    const Caso casos[] = {
        {"sem recibo", [] {}, QString()},
        {"recibo válido",
         [&] {
             gravarRecibo(recibo, hash);
             GuardarSemente("corpus_importar_declaracao", "exercicio_anterior_e_recibo",
                            {BytesDoArquivo(arquivo), BytesDoArquivo(recibo)});
         },
         ClasseNumeroRecibo::AcrescentarDigitos(hash)},
        {"recibo de outra declaração", [&] { gravarRecibo(recibo, QStringLiteral("1111111111")); },
         QString()},
        {"recibo pelo nome curto",
         [&] {
             QFile::remove(recibo);
             gravarRecibo(curto, hash);
         },
         ClasseNumeroRecibo::AcrescentarDigitos(hash)},
    };
    for (const Caso& caso : casos) {
        EsvaziarDados();
        caso.preparar();
        ImportadorTXT importador;
        const auto id = ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador);
        ASSERT_NE(id, nullptr) << caso.nome;
        EXPECT_EQ(fachada->RecuperarDeclaracao(id)->GetNumeroReciboUltimaDeclaracao(), caso.ultimoRecibo)
            << caso.nome;
        EXPECT_EQ(fachada->RecuperarBens(*id, OrdemInsercao)->Quantidade(), 2) << caso.nome;
    }
}

TEST_F(CopiaTest, ExercicioAnteriorSobreDeclaracaoDesteAnoPergunta)
{
    auto id = Criar(true);
    const auto antes = FotografarDeclaracao(*fachada, id);
    const QString arquivo = ArquivoExercicioAnterior(copias);
    mensagens->Responder(TResultadoModal::Nao);
    ImportadorTXT importador;
    bool importado = true;
    EXPECT_NE(ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador, &importado), nullptr);
    EXPECT_FALSE(importado);
    ASSERT_EQ(mensagens->Textos().size(), 1);
    EXPECT_EQ(
        mensagens->Textos()[0],
        QStringLiteral("Já existe a declaração do exercício de 2006 para o CPF 12345678909 no seu "
                       "microcomputador. Se importar os dados de 2005, as informações existentes serão "
                       "substituídas.\nDeseja importar os dados da declaração de 2005 e perder os dados já "
                       "digitados ?"));
    EXPECT_EQ(FotografarDeclaracao(*fachada, id), antes);

    mensagens->Responder(TResultadoModal::Sim);
    const auto importada = ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador, &importado);
    ASSERT_NE(importada, nullptr);
    EXPECT_TRUE(importado);
    EXPECT_EQ(fachada->RecuperarBens(*importada, OrdemInsercao)->Obter(0)->GetDiscriminacao(),
              QStringLiteral("CASA"));
}

// A delivered file with its receipt, and last year's file with its receipt, read before (as a helper
// reads them where their folder may stop answering) and gone from their folder since: the restore
// and the import take everything from what was read, the pair put back in the program's folders
// too, and never look in that folder again.
TEST_F(CopiaTest, RestauracaoEImportacaoTomamTudoDoQueFoiLidoAntes)
{
    auto id = Criar(true);
    const QString entregue = Entregar(id);
    const QString hash = GatewayAdaptor::ObterNumeroRecibo(entregue);
    const QString recibo = EntregaDeclaracao::CaminhoRecibo(entregue);
    const std::map<QString, QByteArray> par = {{QFileInfo(entregue).fileName(), Ler(entregue)},
                                               {QFileInfo(recibo).fileName(), Ler(recibo)}};
    id.reset();

    const QString anterior = ArquivoExercicioAnterior(copias);
    RepositorioDeclaracaoCentralTXT lido(DocExercicioAnterior, anterior);
    lido.Carregar();
    const QString hashAnterior = lido.GetNrHash();
    {
        QFile f(anterior.left(anterior.size() - 4) + ".REC");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& linha : arquivos_teste::LinhasRecibo(hashAnterior, false))
            f.write(linha.toLatin1() + "\r\n");
    }

    for (const QString& arquivo : {entregue, anterior}) {
        SCOPED_TRACE(arquivo.toStdString());
        const std::vector<ArquivoLido> lidos = CopiaSeguranca::LerComRecibo(arquivo);
        ASSERT_EQ(lidos.size(), 2u);
        ASSERT_TRUE(lidos[1].existe);
        for (const ArquivoLido& lido : lidos)
            ASSERT_TRUE(QFile::remove(lido.caminho));
        EsvaziarDados();
        const ArquivosLidos antecipados(lidos);
        ImportadorTXT importador;
        if (arquivo == entregue) {
            ASSERT_TRUE(RecuperarCopia::RestaurarArquivo(arquivo, importador));
            const auto restaurada = fachada->RecuperarIdDeclaracao(Cpf);
            ASSERT_NE(restaurada, nullptr);
            EXPECT_EQ(restaurada->GetRecibo(), hash);
            EXPECT_TRUE(restaurada->GetGerada());
            for (const QString& pasta :
                 {EntregaDeclaracao::PastaTransmitidas(), EntregaDeclaracao::PastaGravadas()})
                EXPECT_EQ(ArquivosDaPasta(pasta), par) << pasta.toStdString();
        } else {
            const auto importada = ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador);
            ASSERT_NE(importada, nullptr);
            EXPECT_EQ(fachada->RecuperarDeclaracao(importada)->GetNumeroReciboUltimaDeclaracao(),
                      ClasseNumeroRecibo::AcrescentarDigitos(hashAnterior));
            EXPECT_EQ(fachada->RecuperarBens(*importada, OrdemInsercao)->Quantidade(), 2);
        }
    }
}

// What every start tells of a declaration left out of the list promises that a restore of its backup
// copy brings it back: over its damaged file, into its emptied folder or one that lost its file, or
// where its folder is gone; where the list cannot be written (a link in its place), only once the
// list is mended. Restored, it is listed whole, and the next start tells nothing.
TEST_F(CopiaTest, ARestoreBringsBackEveryDeclarationTheStartToldAsLeftOutOfTheList)
{
    const QString pastaCpf = Dados() + Cpf;
    const QString fora = Subpasta(QStringLiteral("fora")) + QStringLiteral("/indice.xml");
    const auto ligarIndice = [&] {
        ASSERT_TRUE(QFile::rename(Dados() + "declaracoes.xml", fora));
        ASSERT_TRUE(QFile::link(fora, Dados() + "declaracoes.xml"));
    };
    const struct {
        const char* nome;
        std::function<void()> danificar;
        std::function<void()> consertarALista = {}; // before the restore can be made
    } casos[] = {
        {"o arquivo da declaração danificado, com o índice perdido",
         [&] {
             ASSERT_TRUE(GravarArquivoSeguro(pastaCpf + "/DEC" + Cpf + ".xml", "<Declaracao><IdDeclaracao"));
             ASSERT_TRUE(QFile::remove(Dados() + "declaracoes.xml"));
         }},
        {"a pasta esvaziada",
         [&] {
             for (const QString& nome : QDir(pastaCpf).entryList(QDir::Files | QDir::Hidden))
                 ASSERT_TRUE(QFile::remove(pastaCpf + "/" + nome));
         }},
        {"o arquivo da declaração apagado",
         [&] { ASSERT_TRUE(QFile::remove(pastaCpf + "/DEC" + Cpf + ".xml")); }},
        {"a pasta apagada", [&] { ASSERT_TRUE(QDir(pastaCpf).removeRecursively()); }},
        {"a pasta apagada, com a lista ligada para fora",
         [&] {
             ASSERT_TRUE(QDir(pastaCpf).removeRecursively());
             ligarIndice();
         },
         [&] {
             ASSERT_TRUE(QFile::remove(Dados() + "declaracoes.xml"));
             ASSERT_TRUE(QFile::rename(fora, Dados() + "declaracoes.xml"));
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EsvaziarDados();
        QFile::remove(fora);
        auto id = Criar(true);
        const auto original = FotografarDeclaracao(*fachada, id);
        ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
        const QString copia = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
        id.reset();
        ASSERT_NO_FATAL_FAILURE(caso.danificar());
        Reiniciar();
        EXPECT_NE(FabricaVesk::TomarAvisoDaAbertura(), QString());
        ASSERT_EQ(fachada->RecuperarIdDeclaracao(Cpf), nullptr);
        mensagens->Responder(TResultadoModal::Sim);
        if (caso.consertarALista) {
            EXPECT_EQ(QString::fromStdString(Mensagem([&] { Restaurar(copia); }))
                          .section(QStringLiteral(" ("), 0, 0)
                          .toStdString(),
                      "Repositório XML - As declarações armazenadas não podem ser alteradas!");
            EXPECT_EQ(fachada->RecuperarIdDeclaracao(Cpf), nullptr);
            ASSERT_NO_FATAL_FAILURE(caso.consertarALista());
            Reiniciar();
            EXPECT_NE(FabricaVesk::TomarAvisoDaAbertura(), QString()) << "told once more as it leaves";
        }
        EXPECT_EQ(Mensagem([&] { Restaurar(copia); }), "<nenhum erro>");
        Reiniciar();
        EXPECT_EQ(FabricaVesk::TomarAvisoDaAbertura().toStdString(), "");
        const auto restaurada = fachada->RecuperarIdDeclaracao(Cpf);
        ASSERT_NE(restaurada, nullptr);
        EXPECT_EQ(FotografarDeclaracao(*fachada, restaurada), original);
    }
}

// A listed declaration one of whose documents was cut short (a copy broken off, a disk that failed)
// cannot be opened: the failure names that file and the backup copy's restore, and the restore, made
// as it says, brings the declaration back whole.
TEST_F(CopiaTest, AListedDeclarationWithADamagedDocumentIsBroughtBackByTheRestoreItsOpeningTells)
{
    for (const QString& documento : {QStringLiteral("DEC"), QStringLiteral("GC"), QStringLiteral("VC")}) {
        SCOPED_TRACE(documento.toStdString());
        EsvaziarDados();
        auto id = Criar(true);
        const auto original = FotografarDeclaracao(*fachada, id);
        ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
        const QString copia = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
        id.reset();
        Reiniciar();
        const QString arquivo = Dados() + Cpf + "/" + documento + Cpf + ".xml";
        const QByteArray inteiro = Ler(arquivo);
        ASSERT_TRUE(GravarArquivoSeguro(arquivo, inteiro.left(inteiro.size() / 2)));
        Reiniciar();

        const auto listada = fachada->RecuperarIdDeclaracao(Cpf);
        ASSERT_NE(listada, nullptr);
        const QString dito = QString::fromStdString(Mensagem([&] { fachada->RecuperarDeclaracao(listada); }));
        EXPECT_TRUE(
            dito.endsWith(". Para abrir a declaração, restaure a declaração de uma cópia de segurança "
                          "(menu Ferramentas, Cópia de Segurança, Restaurar): a restauração substitui "
                          "o arquivo " +
                          arquivo + "."))
            << dito.toStdString();
        mensagens->Responder(TResultadoModal::Sim);
        EXPECT_EQ(Mensagem([&] { Restaurar(copia); }), "<nenhum erro>");
        Reiniciar();
        const auto restaurada = fachada->RecuperarIdDeclaracao(Cpf);
        ASSERT_NE(restaurada, nullptr);
        EXPECT_EQ(FotografarDeclaracao(*fachada, restaurada), original);
    }
}
