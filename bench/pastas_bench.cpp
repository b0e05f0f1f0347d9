// Entering a folder of many entries in the program's file dialog, as a user does: the dialog open
// (offscreen, drawn), a folder of 1,000, 10,000 or 50,000 entries entered, until each is listed with
// its size and date. Timed is what the window's thread spends on it (that thread's processor time
// while it runs its events), the helper's listing left apart: the window's share, which should grow
// in line with the count (the counter "us_por_entrada" stays flat) and stay well under what a user
// feels. The wall time up to the last detail is reported beside it ("ms_ate_o_fim").
//
//   build-release/bin/vesk_bench_pastas
//   VESK_BENCH_PASTAS=a,b  other sizes (comma-separated)

#include "delivery/sondagem_pasta.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"
#include "ui/widgets/janela_arquivo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace
{

// One folder of `entradas` entries per size, made once: declaration files, one folder in twenty.
QString PastaCom(int entradas)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> pastas;
    auto& pasta = pastas[entradas];
    if (pasta)
        return pasta->path();
    pasta = std::make_unique<QTemporaryDir>();
    const QDir dir(pasta->path());
    for (int i = 0; i < entradas; ++i) {
        if (i % 20 == 0) {
            dir.mkdir(QStringLiteral("pasta-%1").arg(i, 6, 10, QChar(u'0')));
            continue;
        }
        QFile arquivo(
            dir.filePath(QStringLiteral("111444777%1-VESK-2006-2005-ORIGI.DEC").arg(i, 6, 10, QChar(u'0'))));
        if (arquivo.open(QIODevice::WriteOnly))
            arquivo.write("HC");
    }
    return pasta->path();
}

double SegundosDeProcessadorDaThread()
{
    timespec agora{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
    return double(agora.tv_sec) + double(agora.tv_nsec) / 1e9;
}

// Every entry of the folder shown listed, with its size and date.
bool Completa(const TJanelaArquivoVesk& janela, int entradas)
{
    const ModeloPastas& modelo = *janela.Modelo();
    const QModelIndex pasta = modelo.IndiceExistente(janela.PastaAtual());
    if (modelo.rowCount(pasta) != entradas)
        return false;
    for (int i = 0; i < entradas; ++i)
        if (!modelo.Detalhado(modelo.index(i, 0, pasta)))
            return false;
    return true;
}

void EntrarNaPasta(benchmark::State& estado)
{
    const int entradas = int(estado.range(0));
    const QString pasta = PastaCom(entradas);
    const QTemporaryDir vazia;
    double processador = 0, parede = 0;
    for (auto _ : estado) {
        double naJanela = 0;
        qint64 ateOFim = 0;
        TOpenDialogVesk dialogo;
        dialogo.SetFiltro(QStringLiteral("Declarações|*.DEC"));
        dialogo.SetPastaInicial(vazia.path());
        QTimer::singleShot(0, qApp, [&] {
            auto* janela = dynamic_cast<TJanelaArquivoVesk*>(QApplication::activeModalWidget());
            if (!janela)
                return estado.SkipWithError("no file dialog open");
            QApplication::processEvents();
            QElapsedTimer relogio;
            relogio.start();
            double antes = SegundosDeProcessadorDaThread();
            janela->IrPara(pasta);
            naJanela += SegundosDeProcessadorDaThread() - antes;
            while (!Completa(*janela, entradas)) {
                antes = SegundosDeProcessadorDaThread();
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                naJanela += SegundosDeProcessadorDaThread() - antes;
            }
            ateOFim = relogio.elapsed();
            janela->reject();
        });
        dialogo.Executar();
        estado.SetIterationTime(naJanela);
        processador += naJanela;
        parede += double(ateOFim);
    }
    const double vezes = double(estado.iterations());
    estado.counters["us_por_entrada"] = processador / vezes / entradas * 1e6;
    estado.counters["ms_ate_o_fim"] = parede / vezes;
}

std::vector<int64_t> Tamanhos()
{
    const QString pedido = qEnvironmentVariable("VESK_BENCH_PASTAS", QStringLiteral("1000,10000,50000"));
    std::vector<int64_t> tamanhos;
    for (const QString& parte : pedido.split(u',', Qt::SkipEmptyParts))
        if (const int valor = parte.trimmed().toInt(); valor > 0)
            tamanhos.push_back(valor);
    return tamanhos;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacaoVesk aplicacao(argc, argv);
    for (const int64_t tamanho : Tamanhos())
        benchmark::RegisterBenchmark("Dialogo/EntrarNaPasta", EntrarNaPasta)
            ->Arg(tamanho)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A helper thread still running (a folder's listing, a question left behind) must not meet what
    // the destructors of the run's statics free: the program then ends without them.
    if (AjudantesEmCurso() > 0) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
