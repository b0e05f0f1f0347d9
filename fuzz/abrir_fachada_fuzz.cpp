// Arbitrary bytes as the documents of a declaration folder (DEC, GC, VC and the index, cut at
// each byte 0x01), opened the way the program opens them: the facade is built over the data
// folder, the declaration is opened, every section is read through the facade, both summaries,
// the transport and the pendency list are computed, a list is changed, and the declaration is
// saved and closed. Storage and model errors are expected; anything else, or a crash, is a
// finding. The reference tables come from VESK_FUZZ_TABELAS (the build's TabelasBase); without
// it the sections that need them report a table error.

#include "escrita_simples.h"

#include "model/alimentando.h"
#include "model/atividade_rural.h"
#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/conjuge.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/dividas_ar.h"
#include "model/excecoes.h"
#include "model/ganho_capital.h"
#include "model/id_declaracao.h"
#include "model/identificacao_ar.h"
#include "model/ini.h"
#include "model/inventariante.h"
#include "model/outros_rendimentos.h"
#include "model/pagamento.h"
#include "model/pendencia.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_discriminado.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/rend_pj.h"
#include "model/renda_variavel.h"
#include "model/resultado_ar.h"
#include "model/resumo.h"
#include "model/variacao_cambial.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace
{

// Names both the folder and the documents in it, so what Espalhar writes is what Exercitar opens.
const QString Id = QStringLiteral("12345678909");

// One temporary folder serves the whole process: it is made at the first call and removed when the
// static is destroyed at exit.
QTemporaryDir& Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

// Ends in a slash because the callers append file names to it directly.
QString Dados()
{
    return Pasta().path() + QStringLiteral("/Dados/");
}

// The settings file, written once (nothing fuzzed here writes it) and read anew at every run.
void Configurar()
{
    // The static's initialiser runs the lambda at the first call only. Without VESK_FUZZ_TABELAS
    // the tables' setting points to a Tabelas folder inside the temporary one; with it, a slash is
    // added to the value given.
    static const bool escrita = [] {
        const QByteArray tabelas = qgetenv("VESK_FUZZ_TABELAS");
        QFile ini(Pasta().path() + QStringLiteral("/VESK2006.INI"));
        return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               ini.write("[DirDados]\r\nDir=" + Dados().toUtf8() + "\r\n[DirTabBases]\r\nDir=" +
                         (tabelas.isEmpty() ? (Pasta().path() + "/Tabelas/").toUtf8() : tabelas + "/") +
                         "\r\n") > 0;
    }();
    (void)escrita;
    TIni::DefinirPastaInicial(Pasta().path());
}

void Espalhar(const QByteArray& entrada)
{
    // Whatever the previous input left or saved goes first, so that a finding depends on the
    // present bytes alone.
    QDir(Dados()).removeRecursively();
    // For example "A", 0x01, "B" gives DEC the text "A" and GC the text "B", while VC and the
    // index get empty content. Parts after the fourth are ignored.
    const QList<QByteArray> partes = entrada.split('\x01');
    const QString documentos[] = {Dados() + Id + "/DEC" + Id + ".xml", Dados() + Id + "/GC" + Id + ".xml",
                                  Dados() + Id + "/VC" + Id + ".xml", Dados() + "declaracoes.xml"};
    for (qsizetype i = 0; i < 4; ++i)
        EscreverSimples(documentos[i], i < partes.size() ? partes[i] : QByteArray());
}

// Only EVeskBase and what derives from it is swallowed; any other exception passes through and
// reaches the fuzzer. A throw also skips the rest of the action, so steps that must run regardless
// need a call of their own.
template <class Acao> void Tolerar(Acao&& acao)
{
    try {
        acao();
    } catch (const EVeskBase&) {
    }
}

// Fetches each item and drops it, since the fetching is what is exercised. A null list is passed
// over.
template <class Iterador> void Percorrer(const std::shared_ptr<Iterador>& itens)
{
    if (itens)
        for (int i = 0; i < itens->Quantidade(); ++i)
            itens->Obter(i);
}

// Every section, each on its own so that one failing section does not hide the next.
std::vector<std::function<void(IFachadaVesk&, IdDeclaracao&)>> Leituras()
{
    // Exercitar runs the entries in this order, each inside its own Tolerar. Within one entry, the
    // first error skips the calls that follow it.
    return {
        [](auto& f, auto& id) { f.RecuperarContribuinte(id); },
        [](auto& f, auto& id) { f.RecuperarConjuge(id); },
        [](auto& f, auto& id) { Percorrer(f.RecuperarDependentes(id, OrdemCodigo)); },
        [](auto& f, auto& id) { Percorrer(f.RecuperarAlimentandos(id)); },
        [](auto& f, auto& id) { Percorrer(f.RecuperarRendPJ(id, false)); },
        [](auto& f, auto& id) { Percorrer(f.RecuperarRendPJ(id, true)); },
        [](auto& f, auto& id) { f.ObterMaiorFontePagadoraRendPJ(id, false); },
        [](auto& f, auto& id) { f.RecuperarRendImpostoPago(id); },
        [](auto& f, auto& id) { f.RecuperarRendIsentosNaoTributaveis(id); },
        [](auto& f, auto& id) { f.RecuperarRendTribExclusiva(id); },
        [](auto& f, auto& id) {
            for (const TipoRendEspecificacao& tipo : ObterTiposRendEspecificacao())
                Percorrer(f.RecuperarRendEspecificacoes(id, tipo.tipo));
        },
        [](auto& f, auto& id) { Percorrer(f.RecuperarBens(id, OrdemCodigo)); },
        [](auto& f, auto& id) { Percorrer(f.RecuperarDividas(id, OrdemInsercao)); },
        [](auto& f, auto& id) { Percorrer(f.RecuperarPagamentos(id, OrdemCodigo)); },
        [](auto& f, auto& id) { f.RecuperarInventariante(id); },
        [](auto& f, auto& id) { f.RecuperarProcurador(id); },
        [](auto& f, auto& id) {
            f.RecuperarRendaVariavel(id);
            // Months are numbered from 1 to 12, and each is asked for both the tax due and the
            // loss carried to the next month.
            for (int mes = 1; mes <= 12; ++mes) {
                f.ObterImpostoAPagar(id, mes);
                f.ObterPrejuizoACompensarComunsProximoMes(id, mes);
            }
        },
        [](auto& f, auto& id) {
            for (bool dependente : {false, true}) {
                f.RecuperarRendimentosPF(id, dependente);
                f.ObterTotalCarneLeao(id, dependente);
            }
        },
        [](auto& f, auto& id) {
            Percorrer(f.RecuperarBensImoveis(id));
            Percorrer(f.RecuperarBensMoveis(id));
            Percorrer(f.RecuperarBensParticipacao(id));
            f.RecuperarItensTransporteGanhosCapital(id);
            f.RecuperarTransportesGanhosCapital(id);
        },
        [](auto& f, auto& id) {
            Percorrer(f.RecuperarVariacaoCambialReais(id));
            Percorrer(f.RecuperarVariacaoCambialMEstrangeira(id));
            Percorrer(f.RecuperarVariacaoCambialMistas(id));
            Percorrer(f.RecuperarVariacaoCambialEspecies(id));
            f.RecuperarItensTransporteVariacaoCambial(id);
            f.RecuperarTransportesVariacaoCambial(id);
        },
        [](auto& f, auto& id) {
            // The first pass takes the activity in the country, the second the one abroad; the two
            // readings after the loop have separate calls for each.
            for (bool exterior : {false, true}) {
                Percorrer(f.RecuperarIdentificacaoAR(id, exterior, OrdemCodigo));
                Percorrer(f.RecuperarBensAR(id, exterior, OrdemCodigo));
                Percorrer(f.RecuperarDividasAR(id, exterior));
                Percorrer(f.RecuperarRebanhoAR(id, exterior));
                f.RecuperarResultadoAR(id, exterior);
                f.ObterResultadoNaoTributavelAR(id, exterior);
            }
            Percorrer(f.RecuperarReceitasDespesasAR(id));
            Percorrer(f.RecuperarReceitasDespesasExteriorAR(id));
            f.ExisteReceitasDespesasAR(id);
        },
    };
}

// Each calculation has its own Tolerar, so a failing summary leaves the others to run. The result
// objects are built inside it, which covers their constructors too, and they take the address of
// id, which must outlive them.
void Calcular(IFachadaVesk& f, IdDeclaracao& id, Declaracao& declaracao)
{
    Tolerar([&] {
        CalculosResumoCompleta completa(&id);
        f.CalcularResumoCompleta(completa);
    });
    Tolerar([&] {
        CalculosResumoSimples simples(&id);
        f.CalcularResumoSimples(simples);
    });
    Tolerar([&] {
        CalculosTransporte transporte(&id);
        f.CalcularTransporte(transporte);
    });
    Tolerar([&] {
        ListaPendencias pendencias;
        // Asked of the declaration itself, not of the facade, hence the extra parameter.
        declaracao.VerificarPendencias(pendencias);
    });
}

void Exercitar()
{
    auto fachada = FabricaVesk::ObterFachada();
    IFachadaVesk& f = *fachada;
    // Not wrapped here: an error in listing the index reaches the Tolerar of the entry point and
    // ends the work on this input.
    Percorrer(f.RecuperarIdDeclaracoes());
    std::shared_ptr<IdDeclaracao> id;
    Tolerar([&] { id = f.RecuperarIdDeclaracao(Id); });
    // A damaged index may yield no id; one is made from the fixed number so that the declaration's
    // own documents are still tried.
    if (!id)
        id = std::make_shared<IdDeclaracao>(Id);
    // Stays null when the opening throws or gives nothing, and then there is nothing to read,
    // calculate or save.
    Declaracao* declaracao = nullptr;
    Tolerar([&] { declaracao = f.RecuperarDeclaracao(id); });
    if (declaracao == nullptr)
        return;
    for (const auto& ler : Leituras())
        Tolerar([&] { ler(f, *id); });
    Calcular(f, *id, *declaracao);
    // Comes after the readings and calculations, which therefore see the declaration as the input
    // gave it, and before the save, which then has a change to write. The save is tried even if
    // the inclusion fails.
    Tolerar([&] {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        f.IncluirBem(*id, std::move(bem));
    });
    Tolerar([&] { f.SalvarDeclaracao(*id); });
    // Last, because the declaration's pointer is no longer used from here on, and apart from the
    // save so that it runs even when saving fails.
    Tolerar([&] { f.LimparCache(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    // Without a temporary folder there is nowhere to write, so the input is skipped.
    if (!Pasta().isValid())
        return 0;
    // Settings and documents must be in place before Exercitar obtains the facade, which works
    // over them.
    Configurar();
    Espalhar(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    Tolerar([] { Exercitar(); });
    // A separate call, so the facade is released even when Exercitar ended early; its own shared
    // pointer is gone by then. The next input thus asks for a facade after its own documents are
    // written.
    Tolerar([] { FabricaVesk::LiberarFachada(); });
    return 0;
}
