// What the user is told against what stands, for the roads that put a file into the store: the
// restore of a backup copy and last year's import over a stored declaration, and each companion
// program's export imported into it. Each is cut in every way and walked as the store's own roads
// are (tests/persistence/mensagem_e_armazem.h).

#include "delivery/copia_seguranca.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/importacao_exportacoes.h"
#include "delivery/importador_txt.h"
#include "delivery/versao_exportacao.h"
#include "model/bem.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/delivery/linhas_exportacao.h"
#include "tests/persistence/mensagem_e_armazem.h"

#include <gtest/gtest.h>

#include <string>

using namespace preenchida;
using namespace linhas_exportacao;

namespace
{

// Runs one test over six ways of bringing a file into the store. SetUp prepares the file for the
// case, then changes the stored declaration, closes the facade and keeps a snapshot of the data
// folder. The test body hands that snapshot to PercorrerEmTodoCorte, and the overrides supply what
// is particular to this store: the road to walk, the facade, the folder and how to put it back.
// Entrada selects both the file made in SetUp and the importer called in Percorrer, so the two
// switches must agree.
enum class Entrada {
    Restauracao,
    ExercicioAnterior,
    CarneLeao,
    AtividadeRural,
    GanhosCapital,
    MoedaEstrangeira
};

// nome is a bare pointer that the struct does not own, so it must outlive the case, as the string
// literals at the end do.
struct CasoEntrada {
    const char* nome;
    Entrada entrada;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoEntrada; without it a failure would show the parameter as raw bytes.
void PrintTo(const CasoEntrada& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// WithParamInterface adds only GetParam. TestWithParam would bring in a second ::testing::Test
// beside the one the filled declaration's fixture already has.
class MensagemEArmazemEntregaTest : public DeclaracaoPreenchidaTest,
                                    public MensagemEArmazem,
                                    public ::testing::WithParamInterface<CasoEntrada>
{
  protected:
    void SetUp() override
    {
        DeclaracaoPreenchidaTest::SetUp();
        const QString copias = pasta.filePath(QStringLiteral("copias"));
        // A fatal assertion leaves only SetUp: GoogleTest then skips the test body but still calls
        // TearDown, which therefore must not count on arquivo or antes being filled.
        ASSERT_TRUE(QDir().mkpath(copias));
        const auto id = Criar(true);
        ASSERT_NE(fachada->RecuperarDeclaracao(NovoId(Outra)), nullptr);
        switch (GetParam().entrada) {
        case Entrada::Restauracao:
            ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
            // The path is rebuilt from the same id the copy was written for, so it has to follow
            // the name the generator gives its file.
            arquivo = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
            break;
        case Entrada::ExercicioAnterior:
            arquivo = ArquivoExercicioAnterior(copias);
            break;
        case Entrada::CarneLeao:
            arquivo = Exportacao(QStringLiteral("12345678.le5"), {LinhaCarneLeao("0201", "3", "999")});
            break;
        case Entrada::AtividadeRural:
            arquivo = Exportacao(QStringLiteral("12345678.ae5"),
                                 {LinhaRural("105", "1", "5", "777"), LinhaRural("105", "4", "1", "40"),
                                  LinhaRural("160", "1", "2", "50")});
            break;
        case Entrada::GanhosCapital:
            arquivo = Exportacao(QStringLiteral("52998224.ge5"), ArquivoPluv());
            break;
        case Entrada::MoedaEstrangeira:
            arquivo = Exportacao(QStringLiteral("12345678.me5"), ArquivoMoeda());
            break;
        }
        // What is stored differs from the copy from now on.
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetDiscriminacao(QStringLiteral("DEPOIS DA COPIA"));
        bem->SetValorAnoAtual(1234.56);
        // Ownership passes to the call, so the fields are set before it and bem is not used after
        // it.
        fachada->IncluirBem(*id, std::move(bem));
        fachada->SalvarBens(*id);
        // Closed before the snapshot, so that the folder is read with no facade of this fixture
        // open on it.
        FecharFachada();
        antes = ArquivosDaPasta(Dados());
    }

    void Percorrer() override
    {
        switch (GetParam().entrada) {
        case Entrada::Restauracao: {
            ImportadorTXT importador;
            RecuperarCopia::RestaurarArquivo(arquivo, importador);
            return;
        }
        case Entrada::ExercicioAnterior: {
            ImportadorTXT importador;
            ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador);
            return;
        }
        default: { // an export, over the declaration open, as the screens hold it
            // Looked up again because the id in SetUp was local and its facade has since been
            // closed.
            const auto id = FachadaDoArmazem().RecuperarIdDeclaracao(Cpf);
            FachadaDoArmazem().RecuperarDeclaracao(id);
            switch (GetParam().entrada) {
            case Entrada::AtividadeRural:
                ImportadorAtividadeRural::Importar(*id, arquivo);
                return;
            case Entrada::GanhosCapital:
                // The prefix comes from CpfDependente here, but from Cpf in the foreign currency
                // case.
                ImportadorGanhoCapital::Importar(*id, arquivo, CpfDependente.left(8));
                return;
            case Entrada::MoedaEstrangeira:
                ImportadorVariacaoCambial::Importar(*id, arquivo, Cpf.left(8));
                return;
            // Only CarneLeao gets here today; a new Entrada value without its own case would
            // silently run this importer too.
            default:
                ImportadorCarneLeao::Importar(*id, arquivo);
                return;
            }
        }
        }
    }
    void TearDown() override
    {
        // The exports read leave the versions they declared.
        VersaoExportacao::SetGanhoCapital(false);
        // Both settings are static, so they would outlast this fixture and reach the next test in
        // the same process.
        VersaoExportacao::SetMoedaEstrangeira(false);
        DeclaracaoPreenchidaTest::TearDown();
    }
    QString Exportacao(const QString& nome, const QStringList& linhas)
    {
        const QString caminho = pasta.filePath(nome);
        Gravar(caminho, BytesExportacao(linhas));
        return caminho;
    }

    // Opens the facade on first use and again after each FecharFachada, so a reference taken from
    // here must not be kept across a close.
    IFachadaVesk& FachadaDoArmazem() override
    {
        if (!fachada)
            fachada = FabricaVesk::ObterFachada();
        return *fachada;
    }
    void FecharFachada() override
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
    }
    QString PastaDoArmazem() const override { return Dados(); }
    void ReporArmazem() override
    {
        // The facade goes first so that the next access opens over the files put back, not with
        // what it held from the previous walk.
        FecharFachada();
        ReporPasta(Dados(), antes);
    }
    QString FalhaDe(const std::function<void()>& acao) override { return FalhaDeQualquerTipo(acao); }
    // The stored declaration replaced when the road asks.
    void Responder(MsgGravador& mensagens) override { mensagens.Responder(TResultadoModal::Sim); }

    QString arquivo;
    // The store as SetUp left it, with the extra asset already in it.
    Arquivos antes;
};

} // namespace

TEST_P(MensagemEArmazemEntregaTest, WhatTheUserIsToldIsWhatStands)
{
    PercorrerEmTodoCorte(antes);
}

// Each nome becomes the end of a test name, as in
// EstradasDeArquivo/MensagemEArmazemEntregaTest.WhatTheUserIsToldIsWhatStands/carne_leao, so names
// must be unique and hold only ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EstradasDeArquivo, MensagemEArmazemEntregaTest,
                         ::testing::Values(CasoEntrada{"restauracao", Entrada::Restauracao},
                                           CasoEntrada{"exercicio_anterior", Entrada::ExercicioAnterior},
                                           CasoEntrada{"carne_leao", Entrada::CarneLeao},
                                           CasoEntrada{"atividade_rural", Entrada::AtividadeRural},
                                           CasoEntrada{"ganhos_de_capital", Entrada::GanhosCapital},
                                           CasoEntrada{"moeda_estrangeira", Entrada::MoedaEstrangeira}),
                         [](const auto& info) { return std::string(info.param.nome); });
