// How the program scales, each path beside the bare work it is measured against:
// - one large declaration (thousands of assets, payments and income lines, every section
//   filled) opened, saved (one field changed, and nothing changed) and computed through the
//   facade, beside pugixml alone parsing and writing the same three documents (the compute path
//   is also read against the bare parse);
// - a change kept whole (IFachadaVesk::AlterarDeclaracoes) with and without its folder flushes;
// - start-up: in-process steps (reference tables checked, facade built, main
//   window constructed and shown offscreen) beside a bare QMainWindow, and the whole start of
//   a process up to the main window shown beside a process that only shows a bare window.
//
//   build/bin/vesk_bench                          sizes 1000 and 10000 lines per list
//   VESK_BENCH_ITENS=50,500 build/bin/vesk_bench  other sizes (comma-separated)

#include "bench/amostra_bench.h"
#include "delivery/sondagem_pasta.h"
#include "model/bem.h"
#include "model/declaracao.h"
#include "model/ini.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/resumo.h"
#include "model/tabelas.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/repositorio_tabelas.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/principal/principal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace amostra_bench;

namespace
{

// --- Opening ---------------------------------------------------------------------------------

// Everything read from disk again: documents, declaration, and the large lists.
void AbrirFachada(benchmark::State& estado)
{
    const Amostra& amostra = AmostraDe(static_cast<int>(estado.range(0)));
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    for (auto _ : estado) {
        f.LimparCache();
        benchmark::DoNotOptimize(f.RecuperarDeclaracao(amostra.id));
        benchmark::DoNotOptimize(f.RecuperarBens(*amostra.id, OrdemInsercao)->Quantidade());
        benchmark::DoNotOptimize(f.RecuperarPagamentos(*amostra.id, OrdemInsercao)->Quantidade());
        benchmark::DoNotOptimize(f.RecuperarRendPJ(*amostra.id, false)->Quantidade());
        benchmark::DoNotOptimize(f.RecuperarDividas(*amostra.id, OrdemInsercao)->Quantidade());
        benchmark::DoNotOptimize(f.RecuperarBensImoveis(*amostra.id)->Quantidade());
    }
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

void AbrirPugixml(benchmark::State& estado)
{
    const Amostra& amostra = AmostraDe(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        for (const QString& caminho : {amostra.dec, amostra.gc, amostra.vc}) {
            pugi::xml_document documento;
            benchmark::DoNotOptimize(documento.load_file(caminho.toLocal8Bit().constData()));
        }
    }
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

// --- Saving ----------------------------------------------------------------------------------

// The three documents saved as leaving their fichas saves them: the largest section of the
// declaration document rebuilt from its records, then the capital-gain and currency documents.
// With `mudar`, one field of the last asset is changed first (a discriminação of the same length,
// so that the declaration document is compared with its file up to that asset before it is
// written); the other two documents hold what their files hold and are not written. Without it,
// nothing changed: the save compares the three and writes none.
void Salvar(benchmark::State& estado, bool mudar)
{
    const Amostra& amostra = AmostraDe(static_cast<int>(estado.range(0)));
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    const IdDeclaracao& id = *amostra.id;
    f.RecuperarDeclaracao(amostra.id);
    Bem* ultimo = f.RecuperarBens(id, OrdemInsercao)->Ultimo();
    f.RecuperarBensImoveis(id);
    const QString original = ultimo->GetDiscriminacao();
    bool trocada = false;
    for (auto _ : estado) {
        if (mudar) {
            trocada = !trocada;
            ultimo->SetDiscriminacao(trocada ? QString(original).replace(0, 1, QLatin1Char('#')) : original);
            f.AtualizarBem(id, ultimo);
        }
        f.SalvarBens(id);
        f.SalvarBensImoveis(id);
        f.SalvarVariacaoCambial(id);
    }
    if (trocada) {
        ultimo->SetDiscriminacao(original);
        f.AtualizarBem(id, ultimo);
        f.SalvarBens(id);
    }
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

void SalvarUmCampo(benchmark::State& estado)
{
    Salvar(estado, true);
}

void SalvarNada(benchmark::State& estado)
{
    Salvar(estado, false);
}

// The same three documents serialised and written once each.
void SalvarPugixml(benchmark::State& estado)
{
    const Amostra& amostra = AmostraDe(static_cast<int>(estado.range(0)));
    std::array<pugi::xml_document, 3> documentos;
    const std::array<QString, 3> origens{amostra.dec, amostra.gc, amostra.vc};
    for (std::size_t i = 0; i < documentos.size(); ++i)
        documentos[i].load_file(origens[i].toLocal8Bit().constData());
    const QString destino = Pasta().path() + "/bare";
    QDir().mkpath(destino);
    for (auto _ : estado) {
        for (std::size_t i = 0; i < documentos.size(); ++i) {
            const QByteArray caminho = (destino + "/" + QString::number(i) + ".xml").toLocal8Bit();
            benchmark::DoNotOptimize(documentos[i].save_file(caminho.constData(), "", pugi::format_raw));
        }
    }
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

// --- Computing -------------------------------------------------------------------------------

void CalcularFachada(benchmark::State& estado)
{
    const Amostra& amostra = AmostraDe(static_cast<int>(estado.range(0)));
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    Declaracao* declaracao = f.RecuperarDeclaracao(amostra.id);
    for (auto _ : estado) {
        CalculosResumoCompleta completa(amostra.id.get());
        f.CalcularResumoCompleta(completa);
        CalculosResumoSimples simples(amostra.id.get());
        amostra.id->SetCompleta(false);
        f.CalcularResumoSimples(simples); // the other model over the same data
        amostra.id->SetCompleta(true);
        ListaPendencias pendencias;
        declaracao->VerificarPendencias(pendencias);
        benchmark::DoNotOptimize(completa.GetImpostoDevido());
        benchmark::DoNotOptimize(pendencias.size());
    }
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

// --- Start-up ----------------------------------------------------------------------------------

// Every table checked, as the program does before its window.
void ConferirTabelas()
{
    CadastroTabelas::Criar(std::make_shared<RepositorioTabelasArquivo>(VESK_TABLES_BUILD_DIR))
        ->ConferirTabelas();
}

// Every table loaded and built, as the screens come to ask for them.
void CarregarTabelas()
{
    auto tabelas = CadastroTabelas::Criar(std::make_shared<RepositorioTabelasArquivo>(VESK_TABLES_BUILD_DIR));
    tabelas->ObterNaturezaOcupacao();
    tabelas->ObterOcupacaoPrincipal();
    tabelas->ObterRepresentacoes();
    tabelas->ObterCeps();
    tabelas->ObterUFs();
    tabelas->ObterMunicipios();
    tabelas->ObterPaises();
    tabelas->ObterTipoLogradouros();
    tabelas->ObterDependencias();
    tabelas->ObterTipoBens();
    tabelas->ObterTipoBensAR();
    tabelas->ObterTipoDivida();
    tabelas->ObterTipoPagamentos();
    tabelas->ObterTipoAtividadesRurais();
    tabelas->ObterCondicoesExploracao();
    tabelas->ObterBancos();
}

void IniciarTabelas(benchmark::State& estado)
{
    for (auto _ : estado)
        ConferirTabelas();
}

void CarregarTodasAsTabelas(benchmark::State& estado)
{
    for (auto _ : estado)
        CarregarTabelas();
}

void IniciarFachada(benchmark::State& estado)
{
    PrepararPasta();
    for (auto _ : estado) {
        FabricaVesk::LiberarFachada();
        benchmark::DoNotOptimize(FabricaVesk::ObterFachada().get());
    }
}

template <class Janela> void MostrarJanela()
{
    Janela janela;
    janela.show();
    QCoreApplication::processEvents();
}

void IniciarJanelaPrincipal(benchmark::State& estado)
{
    PrepararPasta();
    FabricaVesk::ObterFachada();
    for (auto _ : estado)
        MostrarJanela<TFMPrincipal>();
}

void IniciarJanelaNua(benchmark::State& estado)
{
    for (auto _ : estado)
        MostrarJanela<QMainWindow>();
}

// A whole process of this program run in one of its start-up modes (see main).
void IniciarProcesso(benchmark::State& estado, const char* modo)
{
    for (auto _ : estado) {
        QProcess processo;
        processo.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(modo)});
        processo.waitForFinished(-1);
        if (processo.exitCode() != 0)
            estado.SkipWithError("start-up process failed");
    }
}

// --- Changes kept whole -----------------------------------------------------------------------

// One asset changed and saved as a change kept whole (journal made, documents written, journal
// closed), with the folders flushed after every new, renamed or removed name, as the program
// always does, or without (only to see what those flushes cost). On a file system that ignores
// flushes (tmpfs) the two are equal: run with TMPDIR on a disk.
void Alterar(benchmark::State& estado, bool sincronizarPastas)
{
    const Amostra& amostra = AmostraDe(static_cast<int>(estado.range(0)));
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    const IdDeclaracao& id = *amostra.id;
    f.LimparCache();
    DefinirSincronizacaoPastas(sincronizarPastas);
    for (auto _ : estado) {
        f.AlterarDeclaracoes({id.GetIDDeclaracao()}, [&] {
            f.RecuperarDeclaracao(amostra.id);
            f.RecuperarBens(id, OrdemInsercao);
            f.AtualizarBem(id, nullptr);
            f.SalvarBens(id);
        });
    }
    DefinirSincronizacaoPastas(true);
    f.LimparCache();
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

void AlterarSincronizandoPastas(benchmark::State& estado)
{
    Alterar(estado, true);
}

void AlterarSemSincronizarPastas(benchmark::State& estado)
{
    Alterar(estado, false);
}

std::vector<int64_t> Tamanhos()
{
    const QString pedido = qEnvironmentVariable("VESK_BENCH_ITENS", QStringLiteral("1000,10000"));
    std::vector<int64_t> tamanhos;
    for (const QString& parte : pedido.split(',', Qt::SkipEmptyParts))
        if (const int valor = parte.trimmed().toInt(); valor > 0)
            tamanhos.push_back(valor);
    return tamanhos;
}

void Registrar()
{
    for (const int64_t tamanho : Tamanhos()) {
        for (const auto& [nome, funcao] : std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
                 {"Abrir/Fachada", AbrirFachada},
                 {"Abrir/Pugixml", AbrirPugixml},
                 {"Salvar/UmCampo", SalvarUmCampo},
                 {"Salvar/Nada", SalvarNada},
                 {"Salvar/Pugixml", SalvarPugixml},
                 {"Calcular/ResumosEPendencias", CalcularFachada},
                 {"Alterar/SincronizandoPastas", AlterarSincronizandoPastas},
                 {"Alterar/SemSincronizarPastas", AlterarSemSincronizarPastas}})
            Configurar(benchmark::RegisterBenchmark(nome, funcao)->Arg(tamanho));
    }
    for (const auto& [nome, funcao] : std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"Iniciar/Tabelas", IniciarTabelas},
             {"Tabelas/TodasCarregadas", CarregarTodasAsTabelas},
             {"Iniciar/Fachada", IniciarFachada},
             {"Iniciar/JanelaPrincipal", IniciarJanelaPrincipal},
             {"Iniciar/JanelaNua", IniciarJanelaNua}})
        Configurar(benchmark::RegisterBenchmark(nome, funcao));
    Configurar(
        benchmark::RegisterBenchmark("Iniciar/ProcessoAteAJanelaPrincipal", IniciarProcesso, "--programa"));
    Configurar(
        benchmark::RegisterBenchmark("Iniciar/ProcessoAteAJanelaNua", IniciarProcesso, "--janela-nua"));
    Configurar(benchmark::RegisterBenchmark("Iniciar/ProcessoAteAJanelaNuaComTexto", IniciarProcesso,
                                            "--janela-nua-com-texto"));
}

// A bare window that shows one line of text: what any window with text pays for Qt's fonts.
class JanelaNuaComTexto : public QMainWindow
{
  public:
    JanelaNuaComTexto() { setCentralWidget(new QLabel(QStringLiteral("VESK 2006"), this)); }
};

// The start-up modes run as child processes: the program's own steps up to its main window
// shown (settings, tables checked, facade, window), or only a bare window.
int ExecutarModoDeInicio(const QString& modo)
{
    if (modo == QLatin1String("--janela-nua")) {
        MostrarJanela<QMainWindow>();
        return 0;
    }
    if (modo == QLatin1String("--janela-nua-com-texto")) {
        MostrarJanela<JanelaNuaComTexto>();
        return 0;
    }
    PrepararPasta();
    const auto tabelas =
        CadastroTabelas::Criar(std::make_shared<RepositorioTabelasArquivo>(VESK_TABLES_BUILD_DIR));
    tabelas->ConferirTabelas();
    FabricaVesk::ObterFachada();
    MostrarJanela<TFMPrincipal>();
    FabricaVesk::LiberarFachada();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, except for the bare window it is measured against.
    const bool nua = argc == 2 && QByteArray(argv[1]).startsWith("--janela-nua");
    const std::unique_ptr<QApplication> aplicacao =
        nua ? std::make_unique<QApplication>(argc, argv) : std::make_unique<TAplicacaoVesk>(argc, argv);
    if (argc == 2 && (QByteArray(argv[1]) == "--programa" || nua))
        return ExecutarModoDeInicio(QString::fromLatin1(argv[1]));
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
