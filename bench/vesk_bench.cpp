// How the storage scales: one large declaration (thousands of assets, payments and income
// lines, every section filled) opened, saved and computed through the facade, beside
// pugixml alone parsing and writing the same three documents.
//
//   build/bin/vesk_bench                          sizes 1000 and 10000 lines per list
//   VESK_BENCH_ITENS=50,500 build/bin/vesk_bench  other sizes (comma-separated)

#include "delivery/documento_ajuste.h"
#include "delivery/repositorio_declaracao.h"
#include "model/declaracao.h"
#include "model/ini.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/resumo.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// One stored declaration of a given size.
struct Amostra {
    std::shared_ptr<IdDeclaracao> id;
    QString dec, gc, vc;
};

QTemporaryDir& Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

// The data folder lives in a temporary folder; the reference tables are this build's.
void PrepararPasta()
{
    static bool pronta = false;
    if (pronta)
        return;
    QFile ini(Pasta().path() + "/VESK2006.INI");
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
    ini.close();
    QDir().mkpath(Pasta().path() + "/Dados");
    TIni::DefinirPastaInicial(Pasta().path());
    pronta = true;
}

QString Cpf(int tamanho)
{
    return QStringLiteral("%1").arg(10000000000LL + tamanho * 7919LL, 11, 10, QChar('0'));
}

void PreencherListas(IFachadaVesk& f, const IdDeclaracao& id, int itens)
{
    for (int i = 0; i < itens; ++i) {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QString::number(11 + i % 80));
        bem->SetDiscriminacao(QStringLiteral("IMOVEL RESIDENCIAL NUMERO %1 NA RUA DAS FLORES").arg(i));
        bem->SetCodigoPais(105);
        bem->SetValorAnoAnterior(1000.5 + i);
        bem->SetValorAnoAtual(1100.25 + i);
        f.IncluirBem(id, std::move(bem));

        auto pagamento = std::make_unique<Pagamento>();
        pagamento->SetCodigo(QStringLiteral("%1").arg(10 + i % 8, 2, 10, QChar('0')));
        pagamento->SetNome(QStringLiteral("PRESTADOR %1").arg(i));
        pagamento->SetNIBeneficiario("11222333000181");
        pagamento->SetValorPago(150.75 + i);
        pagamento->SetValorDedutivel(150.75 + i);
        f.IncluirPagamento(id, std::move(pagamento));

        auto linha = std::make_unique<RendPJ>(id.GetCPF());
        linha->SetCGCCPF("60701190000104");
        linha->SetNomeFontePagadora(QStringLiteral("EMPRESA %1 SA").arg(i));
        linha->SetRedimentoPJ(2500 + i);
        linha->SetImpostoRetidoFonte(120.3);
        linha->SetDecimoTerceiro(210);
        linha->SetPrevidenciaOficial(275);
        f.IncluirRendPJ(id, std::move(linha), i % 4 == 3);

        auto divida = std::make_unique<Divida>();
        divida->SetCodigo("11");
        divida->SetDiscriminacao(QStringLiteral("EMPRESTIMO %1").arg(i));
        divida->SetValorAnoAtual(300 + i);
        f.IncluirDivida(id, std::move(divida));
    }
    f.SalvarBens(id);
    f.SalvarPagamentos(id);
    f.SalvarRendPJ(id, false);
    f.SalvarRendPJ(id, true);
    f.SalvarDividas(id);
}

void PreencherDemais(IFachadaVesk& f, const IdDeclaracao& id, int itens)
{
    for (int mes = 1; mes <= 12; ++mes) {
        f.RecuperarRendimentosPF(id, false)->ObterPorMes(mes)->SetRendPF(1000 + mes);
        f.RecuperarRendaVariavel(id)->ObterPorMes(mes)->GetGCComuns().SetMercVistaAcoes(mes % 3 == 0 ? -500
                                                                                                     : 800);
        f.RecuperarReceitasDespesasAR(id)->ObterPorMes(mes)->SetReceitaBrutaMensal(3000);
    }
    f.SalvarRendimentosPF(id, false);
    f.SalvarRendaVariavel(id);
    f.SalvarReceitasDespesasAR(id);
    f.RecuperarRendIsentosNaoTributaveis(id)->SetIsentoPoupanca(321.45);
    f.SalvarRendIsentosNaoTributaveis(id);
    f.RecuperarRendTribExclusiva(id)->SetRendAplicacoesFinanceiras(812.5);
    f.SalvarRendTribExclusiva(id);
    for (const bool exterior : {false, true}) {
        auto bem = std::make_unique<BemAR>();
        bem->SetPais(exterior ? "Exterior" : "Brasil");
        bem->SetCodigo("01");
        bem->SetDiscriminacao("TRATOR");
        bem->SetValorAnoAtual(45000);
        f.IncluirBemAR(id, std::move(bem), exterior);
        f.SalvarBensAR(id, exterior);
    }
    for (int i = 0; i < itens / 10; ++i) {
        auto imovel = std::make_unique<BemImovelGanhoCapital>();
        imovel->SetCPFContribuinte(id.GetCPF());
        imovel->SetAlienacao(90000 + i);
        f.IncluirBemImovel(id, std::move(imovel));
        VariacaoCambialReais item;
        item.SetCPFContribuinte(id.GetCPF());
        // The declaration file numbers items with two digits.
        item.SetNumeroItem(i % 99 + 1);
        f.IncluirVariacaoCambialReais(id, item);
    }
    f.SalvarBensImoveis(id);
    f.SalvarVariacaoCambial(id);
}

const Amostra& AmostraDe(int itens)
{
    static std::map<int, Amostra> amostras;
    if (const auto achada = amostras.find(itens); achada != amostras.end())
        return achada->second;
    PrepararPasta();
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    Amostra amostra;
    amostra.id = std::make_shared<IdDeclaracao>(Cpf(itens));
    amostra.id->SetCPF(Cpf(itens));
    amostra.id->SetNome(QStringLiteral("CONTRIBUINTE DE TESTE"));
    amostra.id->SetCompleta(true);
    f.RecuperarDeclaracao(amostra.id);
    PreencherListas(f, *amostra.id, itens);
    PreencherDemais(f, *amostra.id, itens);
    f.SalvarDeclaracao(*amostra.id);
    f.LimparCache();
    const QString pasta = Pasta().path() + "/Dados/" + Cpf(itens) + "/";
    amostra.dec = pasta + "DEC" + Cpf(itens) + ".xml";
    amostra.gc = pasta + "GC" + Cpf(itens) + ".xml";
    amostra.vc = pasta + "VC" + Cpf(itens) + ".xml";
    return amostras.emplace(itens, amostra).first->second;
}

void ContarItens(benchmark::State& estado, int itens)
{
    estado.counters["itens"] = itens;
}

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

// Each of the three documents written once: the largest section of the declaration document
// rebuilt from its records and written, then the capital-gain and currency documents.
void SalvarFachada(benchmark::State& estado)
{
    const Amostra& amostra = AmostraDe(static_cast<int>(estado.range(0)));
    IFachadaVesk& f = *FabricaVesk::ObterFachada();
    const IdDeclaracao& id = *amostra.id;
    f.RecuperarDeclaracao(amostra.id);
    f.RecuperarBens(id, OrdemInsercao);
    f.RecuperarBensImoveis(id);
    for (auto _ : estado) {
        f.AtualizarBem(id, nullptr);
        f.SalvarBens(id);
        f.SalvarBensImoveis(id);
        f.SalvarVariacaoCambial(id);
    }
    ContarItens(estado, static_cast<int>(estado.range(0)));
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

// --- The declaration file -------------------------------------------------------------------

QString ArquivoEntrega(int itens)
{
    return Pasta().path() + "/entrega/" + Cpf(itens) + "-VESK-2006-2005-ORIGI.DEC";
}

// Every record built from the model through the facade, sealed and written.
void GravarArquivoFachada(benchmark::State& estado)
{
    const Amostra& amostra = AmostraDe(static_cast<int>(estado.range(0)));
    QDir().mkpath(Pasta().path() + "/entrega");
    FabricaVesk::ObterFachada()->RecuperarDeclaracao(amostra.id);
    for (auto _ : estado)
        RepositorioDeclaracaoCentralTXT(DocDeclaracao, ArquivoEntrega(static_cast<int>(estado.range(0))))
            .GravarDeclaracao(amostra.id);
    ContarItens(estado, static_cast<int>(estado.range(0)));
}

// The same records filled from ready texts, with no model behind them: formatted, controlled,
// hashed and written.
void GravarArquivoSemModelo(benchmark::State& estado)
{
    const int itens = static_cast<int>(estado.range(0));
    const Amostra& amostra = AmostraDe(itens);
    QDir().mkpath(Pasta().path() + "/entrega");
    RepositorioDeclaracaoCentralTXT(DocDeclaracao, ArquivoEntrega(itens)).GravarDeclaracao(amostra.id);
    DocumentoAjusteTXT lido(DocDeclaracao, {}, ArquivoEntrega(itens));
    lido.Carregar();
    struct Pronto {
        QString tipo;
        std::vector<QString> valores;
    };
    std::vector<Pronto> prontos;
    for (const QString& linha : lido.Linhas()) {
        const QString tipo = linha.startsWith(QLatin1String("VESK")) ? QStringLiteral("VE") : linha.left(2);
        if (tipo == QLatin1String("T9") || tipo == QLatin1String("HR"))
            break;
        TRegistroVeskTXT registro(DocDeclaracao, tipo);
        registro.LerLinha(linha);
        Pronto pronto{tipo, {}};
        for (const TCampoReg& campo : registro.Campos())
            pronto.valores.push_back(campo.GetCampo().GetConteudo());
        prontos.push_back(std::move(pronto));
    }
    const QString destino = Pasta().path() + "/entrega/bare.DEC";
    for (auto _ : estado) {
        DocumentoAjusteTXT documento(DocDeclaracao, {}, destino);
        documento.DesligarBackup();
        for (const Pronto& pronto : prontos) {
            ListaRegistros registros;
            auto registro = std::make_unique<TRegistroVeskTXT>(DocDeclaracao, pronto.tipo);
            for (std::size_t i = 0; i < pronto.valores.size(); ++i)
                registro->GetCampo(registro->Campos()[i].GetCampo().GetNome()).SetConteudo(pronto.valores[i]);
            registros.push_back(std::move(registro));
            documento.AdicionarRegistros(std::move(registros));
        }
        documento.AdicionarTrailer(Cpf(itens));
        documento.NormalizarLinhas();
        documento.GravarHeader(documento.CalcularHash());
        documento.Gravar();
    }
    ContarItens(estado, itens);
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
                 {"Salvar/Fachada", SalvarFachada},
                 {"Salvar/Pugixml", SalvarPugixml},
                 {"Calcular/ResumosEPendencias", CalcularFachada},
                 {"ArquivoEntrega/Fachada", GravarArquivoFachada},
                 {"ArquivoEntrega/SemModelo", GravarArquivoSemModelo}})
            benchmark::RegisterBenchmark(nome, funcao)->Arg(tamanho)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Registrar();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FabricaVesk::LiberarFachada();
    TIni::DefinirPastaInicial(QString());
    return 0;
}
