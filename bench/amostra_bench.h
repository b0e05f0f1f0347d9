/*
 * Builds synthetic declarations and stores them through the facade, so that the facade and a bare
 * XML parser can be timed on the same files. AmostraDe is the way in: the first request for a size
 * sets up the data folder, derives a CPF from the size, fills and saves the sections, and keeps
 * the id and file paths for later requests. Folder and samples are function-local statics shared
 * by the whole process, so a benchmark that changes a sample has to put it back for the next one.
 */
#pragma once
// The stored declarations the benchmarks work on: a data folder in a temporary folder over this
// build's reference tables, and one declaration of a given size (every list that many lines long,
// every other section filled), stored once per size.

#include "model/declaracao.h"
#include "model/ini.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace amostra_bench
{

// One stored declaration of a given size.
struct Amostra {
    // Shared with the facade, which is handed this same pointer; a const Amostra still lets a
    // caller change the declaration's id through it.
    std::shared_ptr<IdDeclaracao> id;
    QString dec, gc, vc;
};

// VESK_BENCH_ITERACOES=n fixes the iterations of every run (for instruction counts under
// callgrind: two runs with different counts give the cost of one iteration exactly).
inline benchmark::internal::Benchmark* Configurar(benchmark::internal::Benchmark* registro)
{
    registro->Unit(benchmark::kMillisecond);
    // Unset, non-numeric or zero gives 0 here, and the library then picks the iteration count
    // itself.
    if (const int iteracoes = qEnvironmentVariableIntValue("VESK_BENCH_ITERACOES"); iteracoes > 0)
        registro->Iterations(iteracoes);
    return registro;
}

inline QTemporaryDir& Pasta()
{
    // Created on the first call and removed with its contents when the statics are destroyed at
    // exit.
    static QTemporaryDir pasta;
    return pasta;
}

// The data folder lives in a temporary folder; the reference tables are this build's.
inline void PrepararPasta()
{
    static bool pronta = false;
    if (pronta)
        return;
    QFile ini(Pasta().path() + "/VESK2006.INI");
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
    // Closed before the folder is handed to TIni, so that the text is out of the buffer by then.
    ini.close();
    QDir().mkpath(Pasta().path() + "/Dados");
    TIni::DefinirPastaInicial(Pasta().path());
    pronta = true;
}

// A valid CPF (its two check digits computed) of nine digits made from `semente`: a restore
// and an import refuse a declaration whose CPF does not check.
inline QString CpfValido(long long semente)
{
    // For a seed of zero or more this stays within 100000000 to 999999999, so there are always
    // nine digits and no leading zero.
    QString cpf = QStringLiteral("%1").arg(100000000LL + semente % 900000000LL, 9, 10, QChar('0'));
    // The second pass also covers the check digit appended by the first: weights run from 10 down
    // to 2, then from 11 down to 2.
    for (int digitos = 9; digitos <= 10; ++digitos) {
        int soma = 0;
        for (int i = 0; i < digitos; ++i)
            soma += cpf[i].digitValue() * (digitos + 1 - i);
        // The remainder can be 10, which the last step turns into 0. For size 1000 the base is
        // 107919000: the sums 180 and 221 leave 7 and 10, so the digits are 7 and 0.
        cpf += QString::number(soma * 10 % 11 % 10);
    }
    return cpf;
}

inline QString Cpf(int tamanho)
{
    // The long long factor keeps the product from overflowing int, which it would from size 271182
    // on. Different sizes below 900 million get different CPFs, and so separate folders.
    return CpfValido(tamanho * 7919LL);
}

inline void PreencherListas(IFachadaVesk& f, const IdDeclaracao& id, int itens)
{
    for (int i = 0; i < itens; ++i) {
        auto bem = std::make_unique<Bem>();
        // Codes cycle from 11 to 90: i = 79 gives 90 and i = 80 gives 11 again.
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
        // One line in four goes to the second list: of 1000 lines, 750 are added with false and
        // 250 with true, which is why both lists are saved below.
        f.IncluirRendPJ(id, std::move(linha), i % 4 == 3);

        auto divida = std::make_unique<Divida>();
        divida->SetCodigo("11");
        divida->SetDiscriminacao(QStringLiteral("EMPRESTIMO %1").arg(i));
        divida->SetValorAnoAtual(300 + i);
        f.IncluirDivida(id, std::move(divida));
    }
    // Saved once after the loop rather than per record, so that preparing a large sample does not
    // rewrite a growing document for each line.
    f.SalvarBens(id);
    f.SalvarPagamentos(id);
    f.SalvarRendPJ(id, false);
    f.SalvarRendPJ(id, true);
    f.SalvarDividas(id);
}

inline void PreencherDemais(IFachadaVesk& f, const IdDeclaracao& id, int itens)
{
    for (int mes = 1; mes <= 12; ++mes) {
        f.RecuperarRendimentosPF(id, false)->ObterPorMes(mes)->SetRendPF(1000 + mes);
        // Months 3, 6, 9 and 12 carry a loss, so the monthly results mix both signs.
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
    // A tenth of the list size, rounded down: 50 gives 5 of each record, and a size below 10 gives
    // none.
    for (int i = 0; i < itens / 10; ++i) {
        auto imovel = std::make_unique<BemImovelGanhoCapital>();
        imovel->SetCPFContribuinte(id.GetCPF());
        imovel->SetAlienacao(90000 + i);
        f.IncluirBemImovel(id, std::move(imovel));
        VariacaoCambialReais item;
        item.SetCPFContribuinte(id.GetCPF());
        item.SetNumeroItem(i + 1);
        f.IncluirVariacaoCambialReais(id, item);
    }
    f.SalvarBensImoveis(id);
    f.SalvarVariacaoCambial(id);
}

inline const Amostra& AmostraDe(int itens)
{
    static std::map<int, Amostra> amostras;
    // References handed out earlier stay valid as more sizes are added, because std::map does not
    // move its elements.
    if (const auto achada = amostras.find(itens); achada != amostras.end())
        return achada->second;
    // Comes before the first use of the facade here, so that the sample is stored under the
    // temporary folder.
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
    // Drops what filling left in memory, so that later readers start from the stored documents.
    f.LimparCache();
    // The paths are composed here, not asked of the facade, so they must follow its layout on
    // disk: a folder per CPF, with the CPF repeated in each file name.
    const QString pasta = Pasta().path() + "/Dados/" + Cpf(itens) + "/";
    amostra.dec = pasta + "DEC" + Cpf(itens) + ".xml";
    amostra.gc = pasta + "GC" + Cpf(itens) + ".xml";
    amostra.vc = pasta + "VC" + Cpf(itens) + ".xml";
    return amostras.emplace(itens, amostra).first->second;
}

inline void ContarItens(benchmark::State& estado, int itens)
{
    estado.counters["itens"] = itens;
}

} // namespace amostra_bench
