// Changes of the store from a file, each a whole change as the user starts it: a backup copy
// restored over the stored declaration it came from (4,000 assets and as many lines of each
// list), and last year's delivered file (99,999 assets and 10,000 debts) imported over a stored declaration
// of its taxpayer. Apart from vesk_bench, so that it builds without the screens. Also the finishing
// of recordings cut short over a folder of many declarations recorded by this store (an
// accountant's), at the start and in that folder, beside a bare listing of the folder (a readdir
// and an lstat of every entry) in the same run, with their ratios. And the transmission screen's
// listing of a folder of many declaration files, with other files and one large foreign file under
// a declaration's name, beside a bare listing of that folder. And the check of a chosen declaration
// file before its transmission, of 5 and of 300 MB: its time and its peak memory beside the file's
// size.
//
//   build/bin/vesk_bench_alteracoes --benchmark_repetitions=3
//   VESK_BENCH_RESTAURAR=n, VESK_BENCH_ANTERIOR=n  the size of the copy and of last year's file;
//   VESK_BENCH_GRAVADAS=a,b                        the declarations recorded into the folder;
//   VESK_BENCH_ITENS=a,b                           all at these sizes instead;
//   VESK_BENCH_OUTROS=n                            the other files beside them (20,000);
//   VESK_BENCH_ALHEIO=n                            the foreign file's size in MB (300)
//   VESK_BENCH_VERIFICAR=a,b                       the chosen declaration files' sizes in MB (5,300)

#include "bench/amostra_bench.h"
#include "delivery/copia_seguranca.h"
#include "delivery/documento_ajuste.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/importador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/registro_vesk.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/transmissor_txt.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace amostra_bench;

namespace
{

// Every question of a change answered yes: the stored declaration is replaced each time.
class ExibidorSim : public IExibidorDialogo
{
  public:
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override
    {
        return pedido.tipo == TTipoDialogo::Confirmacao ? TResultadoModal::Sim
                                                        : TMsgErro::RespostaPadrao(pedido);
    }
};

class EscopoExibidorSim
{
  public:
    EscopoExibidorSim() : anterior_(TMsgErro::Exibidor())
    {
        TMsgErro::InstalarExibidor(std::make_shared<ExibidorSim>());
    }
    ~EscopoExibidorSim() { TMsgErro::InstalarExibidor(anterior_); }
    EscopoExibidorSim(const EscopoExibidorSim&) = delete;
    EscopoExibidorSim& operator=(const EscopoExibidorSim&) = delete;

  private:
    std::shared_ptr<IExibidorDialogo> anterior_;
};

// A change refused (a file the program finds wrong) ends the benchmark with the program's message.
template <class Funcao> void Falhando(benchmark::State& estado, Funcao&& funcao)
{
    static std::string motivo;
    try {
        funcao();
    } catch (const EVeskBase& e) {
        motivo = e.Mensagem().toStdString();
        estado.SkipWithError(motivo.c_str());
    }
}

QString PastaArquivos()
{
    const QString pasta = Pasta().path() + "/arquivos";
    QDir().mkpath(pasta);
    return pasta;
}

// The backup copy of a stored declaration with that many assets and as many payments, income
// lines and debts (the declaration file holds at most 99 currency items, so the other sections of
// the larger samples stay empty), written once.
QString CopiaDe(int itens)
{
    static std::map<int, QString> copias;
    if (const auto achada = copias.find(itens); achada != copias.end())
        return achada->second;
    PrepararPasta();
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    auto id = std::make_shared<IdDeclaracao>(CpfValido(300000000LL + itens * 7919LL));
    id->SetCPF(id->GetIDDeclaracao());
    id->SetNome(QStringLiteral("CONTRIBUINTE DE TESTE"));
    id->SetCompleta(true);
    f.RecuperarDeclaracao(id);
    PreencherListas(f, *id, itens);
    f.SalvarDeclaracao(*id);
    GeradorTXT().GravarCopiaSeguranca(id, PastaArquivos());
    const QString arquivo = QDir(PastaArquivos()).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
    return copias.emplace(itens, arquivo).first->second;
}

void Restaurar(benchmark::State& estado)
{
    QString arquivo;
    Falhando(estado, [&] { arquivo = CopiaDe(static_cast<int>(estado.range(0))); });
    if (!QFileInfo::exists(arquivo)) {
        if (!estado.error_occurred())
            estado.SkipWithError("backup copy not written");
        return;
    }
    EscopoExibidorSim sim;
    Falhando(estado, [&] {
        for (auto _ : estado) {
            ImportadorTXT importador;
            benchmark::DoNotOptimize(RecuperarCopia::RestaurarArquivo(arquivo, importador));
        }
    });
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

QString CpfAnterior(int itens)
{
    return CpfValido(500000000LL + itens * 7919LL);
}

std::unique_ptr<TRegistroVeskTXT> RegistroAnterior(const QString& tipo, const QString& cpf)
{
    auto registro = std::make_unique<TRegistroVeskTXT>(DocExercicioAnterior, tipo);
    registro->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(cpf);
    return registro;
}

// Last year's delivered file with that many assets (at most 99,999, what the trailer's counter of
// one record type holds) and a tenth as many debts, its hash and receipt part as delivery writes
// them, and a receipt beside it that does not belong to it: the import then checks the file as it
// checks one with a receipt, and carries no receipt number.
QString ArquivoAnterior(int itens)
{
    static std::map<int, QString> arquivos;
    if (const auto achado = arquivos.find(itens); achado != arquivos.end())
        return achado->second;
    const QString cpf = CpfAnterior(itens);
    const QString caminho = QDir(PastaArquivos()).filePath(cpf + "-VESK-2005-2004-ORIGI.DEC");
    DocumentoAjusteTXT documento(DocExercicioAnterior, {}, caminho);
    const auto uma = [](std::unique_ptr<TRegistroVeskTXT> registro) {
        ListaRegistros lista;
        lista.push_back(std::move(registro));
        return lista;
    };
    auto header = RegistroAnterior(QStringLiteral("VE"), cpf);
    header->GetCampo(QStringLiteral("SISTEMA")).SetConteudo(QStringLiteral("VESK"));
    header->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(QStringLiteral("CONTRIBUINTE DE TESTE"));
    header->GetCampo(QStringLiteral("IN_COMPLETA")).SetConteudo(QStringLiteral("S"));
    documento.AdicionarRegistros(uma(std::move(header)));
    auto r16 = RegistroAnterior(QStringLiteral("16"), cpf);
    r16->GetCampo(QStringLiteral("NM_LOGRA")).SetConteudo(QStringLiteral("RUA DAS FLORES"));
    r16->GetCampo(QStringLiteral("SG_UF")).SetConteudo(QStringLiteral("SP"));
    documento.AdicionarRegistros(uma(std::move(r16)));
    ListaRegistros bens;
    for (int i = 0; i < std::min(itens, 99999); ++i) {
        auto bem = RegistroAnterior(QStringLiteral("27"), cpf);
        bem->GetCampo(QStringLiteral("CD_BEM")).SetComoInteiro(11 + i % 80);
        bem->GetCampo(QStringLiteral("TX_BEM"))
            .SetConteudo(QStringLiteral("IMOVEL RESIDENCIAL NUMERO %1 NA RUA DAS FLORES").arg(i));
        bem->GetCampo(QStringLiteral("VR_ATUAL")).SetComoDecimal(1100.25 + i);
        bem->GetCampo(QStringLiteral("CD_PAIS")).SetComoInteiro(105);
        bens.push_back(std::move(bem));
    }
    documento.AdicionarRegistros(std::move(bens));
    ListaRegistros dividas;
    for (int i = 0; i < itens / 10; ++i) {
        auto divida = RegistroAnterior(QStringLiteral("28"), cpf);
        divida->GetCampo(QStringLiteral("CD_DIV")).SetComoInteiro(11);
        divida->GetCampo(QStringLiteral("TX_DIV")).SetConteudo(QStringLiteral("EMPRESTIMO %1").arg(i));
        divida->GetCampo(QStringLiteral("VR_ATUAL")).SetComoDecimal(300 + i);
        dividas.push_back(std::move(divida));
    }
    documento.AdicionarRegistros(std::move(dividas));
    documento.AdicionarTrailer(cpf);
    const QString hash = documento.CalcularHash();
    documento.GravarHeader(hash);
    ListaRegistros recibo;
    for (const char* tipo : {"HR", "DR", "R9"})
        recibo.push_back(RegistroAnterior(QString::fromLatin1(tipo), cpf));
    documento.AdicionarRecibo(std::move(recibo), hash);
    documento.Gravar();
    QFile alheio(QDir(PastaArquivos()).filePath(cpf + "-VESK-2005-2004-ORIGI.REC"));
    if (alheio.open(QIODevice::WriteOnly))
        alheio.write("HC\r\n");
    return arquivos.emplace(itens, caminho).first->second;
}

void ImportarAnterior(benchmark::State& estado)
{
    PrepararPasta();
    const QString arquivo = ArquivoAnterior(static_cast<int>(estado.range(0)));
    EscopoExibidorSim sim;
    bool importado = false;
    Falhando(estado, [&] {
        // Stored once before the runs: each run replaces it.
        ImportadorTXT importador;
        ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador, &importado);
    });
    if (!importado) {
        if (!estado.error_occurred())
            estado.SkipWithError("last year's file not imported");
        return;
    }
    Falhando(estado, [&] {
        for (auto _ : estado) {
            ImportadorTXT importador;
            benchmark::DoNotOptimize(
                ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador, &importado));
        }
    });
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

// The run's store is the one in `inicio` (its start folder) from here on.
void UsarArmazem(const QString& inicio)
{
    FabricaVesk::LiberarFachada();
    TIni::DefinirPastaInicial(inicio);
}

// A store of its own (in a start folder of its own, so that no other case's marks add folders to
// its start) of `declaracoes` declarations, each recorded by it into one folder (its mark in the
// store, its file there), beside `outros` other files; made once per size and left as the run's
// store. The marks are registered through the store and the files written as a recording leaves
// them, without the recordings themselves: the finishing reads only the marks and the folder.
// Answers the folder.
QString PastaGravadas(int declaracoes, int outros)
{
    static std::map<std::pair<int, int>, QString> pastas;
    const QString inicio = Pasta().path() + QStringLiteral("/gravadas-%1-%2").arg(declaracoes).arg(outros);
    const QString pasta = inicio + QStringLiteral("/pasta");
    if (pastas.contains({declaracoes, outros})) {
        UsarArmazem(inicio);
        return pasta;
    }
    QDir().mkpath(inicio + QStringLiteral("/Dados"));
    QDir().mkpath(pasta);
    QFile ini(inicio + "/VESK2006.INI");
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
    ini.close();
    UsarArmazem(inicio);
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    // What is made here is not measured: its folders need not reach the disk.
    DefinirSincronizacaoPastas(false);
    for (int i = 0; i < declaracoes; ++i) {
        const QString cpf = CpfValido(700000000LL + i * 7919LL);
        auto id = std::make_shared<IdDeclaracao>(cpf);
        id->SetCPF(cpf);
        id->SetNome(QStringLiteral("CONTRIBUINTE %1").arg(i));
        id->SetCompleta(true);
        f.RecuperarDeclaracao(id);
        const QString arquivo = QDir(pasta).filePath(GeradorTXT::NomeArquivo(*id, false));
        const QByteArray bytes = QStringLiteral("declaração %1\r\n").arg(cpf).toLatin1();
        QFile gravado(arquivo);
        if (gravado.open(QIODevice::WriteOnly))
            gravado.write(bytes);
        id->RegistrarGravacao(
            {arquivo,
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
             QString()});
        f.SalvarDeclaracao(*id);
        f.LimparCache();
    }
    DefinirSincronizacaoPastas(true);
    for (int i = 0; i < outros; ++i) {
        QFile outro(QDir(pasta).filePath(QStringLiteral("outro-%1.txt").arg(i)));
        if (outro.open(QIODevice::WriteOnly))
            outro.write("x");
    }
    return pastas.emplace(std::make_pair(declaracoes, outros), pasta).first->second;
}

// A bare listing of the folder: a readdir and an lstat of every entry. Answers the entries.
int ListarNua(const QString& pasta)
{
    const QByteArray caminho = QFile::encodeName(pasta);
    DIR* dir = ::opendir(caminho.constData());
    if (!dir)
        return 0;
    int entradas = 0;
    while (const dirent* entrada = ::readdir(dir)) {
        struct stat info = {};
        const QByteArray completo = caminho + '/' + entrada->d_name;
        entradas += ::lstat(completo.constData(), &info) == 0;
    }
    ::closedir(dir);
    return entradas;
}

double Segundos(const std::function<void()>& acao)
{
    const auto inicio = std::chrono::steady_clock::now();
    acao();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// Each iteration times the bare listing, the start's finishing and the folder's, one after the
// other on the same folder; the counters give each one's time and the ratios to the listing.
void ConcluirGravadas(benchmark::State& estado)
{
    const int declaracoes = static_cast<int>(estado.range(0));
    const int outros = static_cast<int>(estado.range(1));
    QString pasta;
    Falhando(estado, [&] { pasta = PastaGravadas(declaracoes, outros); });
    // The store's first reading of its list of declarations belongs to its opening (vesk_bench times
    // the start-up), not to the finishing.
    ConcluirGravacoesInterrompidas();
    double listagem = 0;
    double partida = 0;
    double naPasta = 0;
    Falhando(estado, [&] {
        for (auto _ : estado) {
            listagem += Segundos([&] { benchmark::DoNotOptimize(ListarNua(pasta)); });
            partida += Segundos([] { benchmark::DoNotOptimize(ConcluirGravacoesInterrompidas()); });
            naPasta += Segundos([&] { benchmark::DoNotOptimize(ConcluirGravacoesInterrompidas(pasta)); });
        }
    });
    const double vezes = std::max<double>(1, static_cast<double>(estado.iterations()));
    estado.counters["listagem_ms"] = listagem / vezes * 1000;
    estado.counters["partida_ms"] = partida / vezes * 1000;
    estado.counters["pasta_ms"] = naPasta / vezes * 1000;
    estado.counters["partida/listagem"] = listagem > 0 ? partida / listagem : 0;
    estado.counters["pasta/listagem"] = listagem > 0 ? naPasta / listagem : 0;
    // The marks the store holds, read back: the finishing had them all to go through.
    int marcas = 0;
    const auto ids = FabricaVesk::ObterFachada()->RecuperarIdDeclaracoes();
    for (int i = 0; ids && i < ids->Quantidade(); ++i)
        marcas += static_cast<int>(ids->Obter(i)->GetGravacoes().size());
    estado.counters["marcas"] = marcas;
    estado.counters["declaracoes"] = declaracoes;
    estado.counters["outros"] = outros;
    PrepararPasta();
    UsarArmazem(Pasta().path());
}

// A declaration recorded for delivery (twenty lines of each list), the bytes of its file: what every
// declaration file of the transmission folder holds.
QByteArray DeclaracaoGravada()
{
    static QByteArray bytes;
    if (!bytes.isEmpty())
        return bytes;
    PrepararPasta();
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    auto id = std::make_shared<IdDeclaracao>(CpfValido(900000000LL));
    id->SetCPF(id->GetIDDeclaracao());
    id->SetNome(QStringLiteral("CONTRIBUINTE DE TESTE"));
    id->SetCompleta(true);
    f.RecuperarDeclaracao(id);
    PreencherListas(f, *id, 20);
    f.SalvarDeclaracao(*id);
    QFile arquivo(GeradorTXT().GravarDeclaracao(id, PastaArquivos()));
    if (arquivo.open(QIODevice::ReadOnly))
        bytes = arquivo.readAll();
    return bytes;
}

// A folder of `declaracoes` declaration files, `outros` other files and one foreign file of
// `alheioMb` MB under a declaration's name (sparse: it takes no disk), made once per size. Answers
// the folder.
QString PastaDeTransmissao(int declaracoes, int outros, int alheioMb)
{
    static std::map<std::tuple<int, int, int>, QString> pastas;
    if (const auto feita = pastas.find({declaracoes, outros, alheioMb}); feita != pastas.end())
        return feita->second;
    const QByteArray declaracao = DeclaracaoGravada();
    if (declaracao.isEmpty())
        throw EVeskBase(QStringLiteral("a declaração não foi gravada"));
    const QString pasta =
        Pasta().path() + QStringLiteral("/transmissao-%1-%2-%3").arg(declaracoes).arg(outros).arg(alheioMb);
    QDir().mkpath(pasta);
    for (int i = 0; i < declaracoes; ++i) {
        QFile arquivo(
            QDir(pasta).filePath(CpfValido(800000000LL + i * 7919LL) + "-VESK-2006-2005-ORIGI.DEC"));
        if (arquivo.open(QIODevice::WriteOnly))
            arquivo.write(declaracao);
    }
    for (int i = 0; i < outros; ++i) {
        QFile outro(QDir(pasta).filePath(QStringLiteral("outro-%1.txt").arg(i)));
        if (outro.open(QIODevice::WriteOnly))
            outro.write("x");
    }
    const QByteArray alheio =
        QFile::encodeName(QDir(pasta).filePath(CpfValido(800000000LL) + "-VESK-2006-2005-RETIF.DEC"));
    const int descritor = ::open(alheio.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool feito = descritor >= 0 && ::ftruncate(descritor, qint64{alheioMb} * 1024 * 1024) == 0;
    if (descritor >= 0)
        ::close(descritor);
    if (!feito)
        throw EVeskBase(QStringLiteral("o arquivo alheio não foi criado"));
    return pastas.emplace(std::make_tuple(declaracoes, outros, alheioMb), pasta).first->second;
}

// Each iteration times the bare listing and the transmission screen's listing of the same folder;
// the counters give each one's time, their ratio, and what the listing offered and left out.
void ListarTransmissao(benchmark::State& estado)
{
    const int declaracoes = static_cast<int>(estado.range(0));
    const int outros = static_cast<int>(estado.range(1));
    const int alheioMb = static_cast<int>(estado.range(2));
    QString pasta;
    Falhando(estado, [&] { pasta = PastaDeTransmissao(declaracoes, outros, alheioMb); });
    if (pasta.isEmpty())
        return;
    double nua = 0;
    double listagem = 0;
    std::size_t oferecidos = 0;
    std::size_t recusados = 0;
    Falhando(estado, [&] {
        for (auto _ : estado) {
            nua += Segundos([&] { benchmark::DoNotOptimize(ListarNua(pasta)); });
            listagem += Segundos([&] {
                TransmissorTXT transmissor;
                oferecidos = transmissor.ListarUnidade(pasta).size();
                recusados = transmissor.Recusados().size();
            });
        }
    });
    const double vezes = std::max<double>(1, static_cast<double>(estado.iterations()));
    estado.counters["nua_ms"] = nua / vezes * 1000;
    estado.counters["listagem_ms"] = listagem / vezes * 1000;
    estado.counters["listagem/nua"] = nua > 0 ? listagem / nua : 0;
    estado.counters["oferecidos"] = static_cast<double>(oferecidos);
    estado.counters["recusados"] = static_cast<double>(recusados);
    estado.counters["outros"] = outros;
    estado.counters["alheio_mb"] = alheioMb;
}

// A valid declaration file of about `megas` MB, grown from the recorded one: its widest records
// copied (each with its own control, at most as many of a type as the trailer counts) before the
// trailer, which counts them, the hash chained over them into the header and the receipt part. Written
// as it is made, so that making it leaves the process small; made once per size. Answers its path.
QString DeclaracaoGrande(int megas)
{
    static std::map<int, QString> feitas;
    if (const auto feita = feitas.find(megas); feita != feitas.end())
        return feita->second;
    const QStringList linhas =
        TClasseStr::DeWindows1252(DeclaracaoGravada()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const auto doTrailer = std::find_if(linhas.begin(), linhas.end(), [](const QString& linha) {
        return linha.startsWith(QLatin1String("T9"));
    });
    const qsizetype trailer = doTrailer == linhas.end() ? -1 : doTrailer - linhas.begin();
    if (linhas.isEmpty() || trailer < 1 || linhas.size() != trailer + 4)
        throw EVeskBase(QStringLiteral("a declaração gravada não tem a forma esperada"));
    TRegistroVeskTXT contagem(DocDeclaracao, QStringLiteral("T9"));
    contagem.LerLinha(linhas[trailer]);
    // The records to copy, widest first, one line of each type the trailer counts.
    std::map<QString, QString> porTipo;
    for (qsizetype i = 1; i < trailer; ++i)
        if (contagem.ProcurarCampo(QStringLiteral("QT_R") + linhas[i].left(2)) &&
            linhas[i].size() > porTipo[linhas[i].left(2)].size())
            porTipo[linhas[i].left(2)] = linhas[i];
    std::vector<QString> copiadas;
    for (const auto& [tipo, linha] : porTipo)
        copiadas.push_back(linha);
    std::sort(copiadas.begin(), copiadas.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QString caminho = QDir(PastaArquivos()).filePath(QStringLiteral("%1MB").arg(megas));
    QDir().mkpath(caminho);
    // The recorded declaration's own name (its taxpayer's), in a folder of its size.
    const QString arquivo = QDir(caminho).filePath(CpfValido(900000000LL) + "-VESK-2006-2005-ORIGI.DEC");
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EVeskBase(QStringLiteral("o arquivo grande não foi criado"));
    const auto escrever = [&saida](const QString& linha) {
        saida.write(TClasseStr::ParaWindows1252(linha) + "\r\n");
    };
    QString hash = QStringLiteral("0000000000");
    const auto escreverNaCadeia = [&](const QString& linha) {
        escrever(linha);
        DocumentoAjusteTXT::CalcularCRCEncadeado(linha, hash);
    };
    escrever(linhas[0]); // its hash and control are written last, in place
    for (qsizetype i = 1; i < trailer; ++i)
        escreverNaCadeia(linhas[i]);
    const qint64 alvo = qint64{megas} * 1024 * 1024;
    qint64 total = contagem.GetCampo(QStringLiteral("QT_TOTAL")).GetComoInteiro();
    for (const QString& linha : copiadas) {
        TCampoTXT& doTipo = contagem.GetCampo(QStringLiteral("QT_R") + linha.left(2));
        while (saida.size() < alvo && doTipo.GetComoInteiro() < 99'999 && total < 999'999) {
            escreverNaCadeia(linha);
            doTipo.SetComoInteiro(doTipo.GetComoInteiro() + 1);
            contagem.GetCampo(QStringLiteral("QT_TOTAL")).SetComoInteiro(++total);
        }
    }
    contagem.CalcularControle();
    escreverNaCadeia(contagem.GerarLinha());
    DocumentoAjusteTXT documento(DocDeclaracao, {}, arquivo);
    ListaRegistros recibo;
    for (qsizetype i = trailer + 1; i < linhas.size(); ++i) {
        auto registro = std::make_unique<TRegistroVeskTXT>(DocDeclaracao, linhas[i].left(2));
        registro->LerLinha(linhas[i]);
        recibo.push_back(std::move(registro));
    }
    documento.AdicionarLinhas({linhas[0]});
    documento.AdicionarRecibo(std::move(recibo), hash);
    for (qsizetype i = 1; i < documento.Linhas().size(); ++i)
        escrever(documento.Linhas()[i]);
    documento.GravarHeader(hash);
    if (!saida.seek(0))
        throw EVeskBase(QStringLiteral("o header do arquivo grande não foi escrito"));
    escrever(documento.Linhas()[0]);
    saida.close();
    return feitas.emplace(megas, arquivo).first->second;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when unknown.
double KbDoStatus(const char* campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(static_cast<int>(std::strlen(campo)) + 1)
                .trimmed()
                .split(' ')
                .value(0)
                .toDouble();
    return 0;
}

// The peak memory of `acao` beyond what the process held before it, in MB: what was freed before is
// given back to the system and the high-water mark brought down to the memory in use
// (/proc/self/clear_refs), so that neither what ran before nor memory freed and kept counts.
double PicoMb(const std::function<void()>& acao)
{
    ::malloc_trim(0);
    QFile limpar(QStringLiteral("/proc/self/clear_refs"));
    if (limpar.open(QIODevice::WriteOnly))
        limpar.write("5");
    limpar.close();
    const double antes = KbDoStatus("VmRSS:");
    acao();
    return std::max(0.0, KbDoStatus("VmHWM:") - antes) / 1024;
}

// The check of a chosen declaration file before its transmission, as the transmission screen makes
// it (TransmissorTXT::Conferir): its time and its peak memory beside the file's size.
void VerificarEscolhido(benchmark::State& estado)
{
    QString arquivo;
    Falhando(estado, [&] { arquivo = DeclaracaoGrande(static_cast<int>(estado.range(0))); });
    if (arquivo.isEmpty())
        return;
    double segundos = 0;
    double pico = 0;
    bool valido = true;
    for (auto _ : estado) {
        pico = std::max(pico, PicoMb([&] {
                            segundos += Segundos([&] {
                                try {
                                    benchmark::DoNotOptimize(TransmissorTXT::Conferir(arquivo));
                                } catch (const EVeskBase&) {
                                    valido = false;
                                }
                            });
                        }));
    }
    const double megas = static_cast<double>(QFileInfo(arquivo).size()) / (1024 * 1024);
    estado.counters["arquivo_mb"] = megas;
    estado.counters["verificacao_ms"] =
        segundos / std::max<double>(1, static_cast<double>(estado.iterations())) * 1000;
    estado.counters["pico_mb"] = pico;
    estado.counters["pico/arquivo"] = megas > 0 ? pico / megas : 0;
    estado.counters["valido"] = valido ? 1 : 0;
}

std::vector<int64_t> TamanhosDe(const char* variavel, const QString& padrao)
{
    const QString pedido = qEnvironmentVariable(variavel, padrao);
    std::vector<int64_t> tamanhos;
    for (const QString& parte : pedido.split(',', Qt::SkipEmptyParts))
        if (const int valor = parte.trimmed().toInt(); valor > 0)
            tamanhos.push_back(valor);
    return tamanhos;
}

// A change at its own size, or at the sizes asked of all the benchmarks.
std::vector<int64_t> TamanhosDaAlteracao(const char* variavel, const char* padrao)
{
    if (qEnvironmentVariableIsEmpty(variavel) && !qEnvironmentVariableIsEmpty("VESK_BENCH_ITENS"))
        return TamanhosDe("VESK_BENCH_ITENS", QString());
    return TamanhosDe(variavel, QString::fromLatin1(padrao));
}

void Registrar()
{
    for (const int64_t tamanho : TamanhosDaAlteracao("VESK_BENCH_RESTAURAR", "4000"))
        Configurar(benchmark::RegisterBenchmark("Alterar/RestaurarCopia", Restaurar)->Arg(tamanho));
    for (const int64_t tamanho : TamanhosDaAlteracao("VESK_BENCH_ANTERIOR", "100000"))
        Configurar(benchmark::RegisterBenchmark("Alterar/ImportarExercicioAnterior", ImportarAnterior)
                       ->Arg(tamanho));
    const int64_t outros = qEnvironmentVariableIsEmpty("VESK_BENCH_OUTROS")
                               ? 20000
                               : qEnvironmentVariableIntValue("VESK_BENCH_OUTROS");
    for (const int64_t tamanho : TamanhosDaAlteracao("VESK_BENCH_GRAVADAS", "1000,5000"))
        for (const int64_t aoLado : outros > 0 ? std::vector<int64_t>{0, outros} : std::vector<int64_t>{0})
            Configurar(benchmark::RegisterBenchmark("Concluir/GravacoesNaPasta", ConcluirGravadas)
                           ->Args({tamanho, aoLado}));
    const int64_t alheioMb = qEnvironmentVariableIsEmpty("VESK_BENCH_ALHEIO")
                                 ? 300
                                 : qEnvironmentVariableIntValue("VESK_BENCH_ALHEIO");
    for (const int64_t tamanho : TamanhosDaAlteracao("VESK_BENCH_GRAVADAS", "1000,5000"))
        Configurar(benchmark::RegisterBenchmark("Listar/PastaDeTransmissao", ListarTransmissao)
                       ->Args({tamanho, outros, alheioMb}));
    // In MB, whatever VESK_BENCH_ITENS asks of the others.
    for (const int64_t megas : TamanhosDe("VESK_BENCH_VERIFICAR", QStringLiteral("5,300")))
        Configurar(
            benchmark::RegisterBenchmark("Verificar/ArquivoEscolhido", VerificarEscolhido)->Arg(megas));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacao(argc, argv);
    Registrar();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FabricaVesk::LiberarFachada();
    TIni::DefinirPastaInicial(QString());
    // A helper thread still running (a folder's listing, a question left behind) must not meet what
    // the destructors of the run's statics free: the program then ends without them.
    if (AjudantesEmCurso() > 0) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
