// The new declaration typed from the keyboard alone, as a user types it: every key goes where the
// keyboard is, message boxes are the program's own (a box that shows takes the keys typed while it
// is up), and what was created is read back from the data folder after a restart.

#include <QLineEdit>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/ui/apoio/aplicacao_programa_teste.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/digitacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/comum/exibidor_dialogo_qt.h"
#include "ui/dialogos/nova_declaracao.h"

// Named: the unity build joins this file with others that have names of their own alike.
namespace nova_declaracao_digitada
{

const QString CpfLivre = QStringLiteral("11144477735");
const QString CpfDeclarado = QStringLiteral("12345678909");
const char* const NomeEmBranco = "Nome em branco.";
const char* const CpfInvalido = "Número de inscrição no CPF inválido.";
const char* const JaExiste =
    "Já existe Declaração para este CPF.\nUtilize a opção Abrir no Menu Declaração ou corrija o CPF.";

// The program's boxes, each text noted as it shows.
class CaixasVistas : public ExibidorDialogoQt
{
  public:
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override
    {
        textos << pedido.texto;
        return ExibidorDialogoQt::Exibir(pedido);
    }
    QStringList textos;
};

struct CasoDigitado {
    const char* nome;
    // After "Não" to last year's question, typed into "Nova declaração" and the boxes it shows.
    const char* roteiro;
    std::vector<const char*> caixas; // the texts of the boxes shown, in order
    // The name the declaration was created with; null: the dialog is still open at the end, the
    // keyboard in `foco` and `nomeNoCampo` in the name field.
    const char* criada;
    const char* foco = nullptr;
    const char* nomeNoCampo = nullptr;
};

void PrintTo(const CasoDigitado& caso, std::ostream* saida)
{
    *saida << caso.roteiro;
}

class NovaDeclaracaoDigitadaTest : public ComAplicacaoDoPrograma<TesteComAplicacao, TAplicacaoVesk>,
                                   public ::testing::WithParamInterface<CasoDigitado>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        auto id = std::make_shared<IdDeclaracao>(CpfDeclarado);
        id->SetCPF(CpfDeclarado);
        id->SetNome(QStringLiteral("JOSE JA DECLARADO"));
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        Fachada().SalvarDeclaracao(*id);
        Fachada().LimparCache();
        exibidorAnterior = TMsgErro::Exibidor();
        TMsgErro::InstalarExibidor(caixas);
    }
    void TearDown() override
    {
        TMsgErro::InstalarExibidor(exibidorAnterior);
        execucao.reset();
    }

    IFachadaVesk& Fachada() const { return *execucao->Fachada(); }

    // The names listed, in order, joined by "|".
    std::string Armazenadas() const
    {
        QStringList nomes;
        auto indice = Fachada().RecuperarIdDeclaracoes();
        for (int i = 0; i < indice->Quantidade(); ++i)
            nomes << indice->Obter(i)->GetNome();
        nomes.sort();
        return nomes.join(QLatin1Char('|')).toStdString();
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<CaixasVistas> caixas = std::make_shared<CaixasVistas>();
    std::shared_ptr<IExibidorDialogo> exibidorAnterior;

  private:
};

// What is left on screen at the end of a script that does not close the dialog.
struct AoFim {
    QString janela;
    QString foco;
    QString nome;
};

TEST_P(NovaDeclaracaoDigitadaTest, WhatTheUserTypesLandsWhereHeTypedIt)
{
    const CasoDigitado& caso = GetParam();
    AoFim fim;
    std::function<void()> olhar;
    if (!caso.criada)
        olhar = [&fim] {
            QWidget* janela = QApplication::activeModalWidget();
            // The dialogs have no meta-object of their own.
            fim.janela = dynamic_cast<TfmNovaDeclaracao*>(janela)
                             ? QStringLiteral("TfmNovaDeclaracao")
                             : QString::fromLatin1(janela->metaObject()->className());
            if (const QWidget* foco = QApplication::focusWidget())
                fim.foco = foco->objectName();
            if (const auto* eNome = janela->findChild<QLineEdit*>(QStringLiteral("eNome")))
                fim.nome = eNome->text();
            Digitacao::FecharModais();
        };
    const Digitacao digitacao(QStringLiteral("<Return>") + QString::fromLatin1(caso.roteiro), olhar);
    const std::shared_ptr<IdDeclaracao> criada = TfmNovaDeclaracao::Executar();
    EXPECT_TRUE(EsperarQue([&digitacao] { return digitacao.Terminada(); }));

    QStringList esperadas;
    for (const char* texto : caso.caixas)
        esperadas << QString::fromUtf8(texto);
    EXPECT_EQ(caixas->textos.join(QLatin1Char('|')).toStdString(),
              esperadas.join(QLatin1Char('|')).toStdString());
    if (!caso.criada) {
        EXPECT_EQ(criada, nullptr);
        EXPECT_EQ(fim.janela.toStdString(), "TfmNovaDeclaracao") << "a box was left open";
        EXPECT_EQ(fim.foco.toStdString(), caso.foco);
        EXPECT_EQ(fim.nome.toStdString(), caso.nomeNoCampo);
        execucao->Reiniciar();
        EXPECT_EQ(Armazenadas(), "JOSE JA DECLARADO");
        return;
    }
    ASSERT_NE(criada, nullptr);
    execucao->Reiniciar();
    const auto lida = Fachada().RecuperarIdDeclaracao(CpfLivre);
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->GetNome().toStdString(), caso.criada);
    EXPECT_EQ(lida->GetCPF(), CpfLivre);
    EXPECT_EQ(Armazenadas(), std::string("JOSE JA DECLARADO|") + caso.criada);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NovaDeclaracaoDigitadaTest,
    ::testing::Values(
        // The eleventh digit moves on to the name by itself.
        CasoDigitado{"SemTab", "11144477735MARIA DA SILVA<Return><Return>", {}, "MARIA DA SILVA"},
        // The Tab of a user used to leaving a full field is the move to the name already made.
        CasoDigitado{
            "TabDepoisDoCpf", "11144477735<Tab>MARIA DA SILVA<Return><Return>", {}, "MARIA DA SILVA"},
        // Once something was typed into the name, Tab goes on to OK.
        CasoDigitado{"TabDepoisDeParteDoNome", "11144477735MA<Tab>", {}, nullptr, "btOk", "MA"},
        // A second Tab goes on to OK and finds the name empty; typed after the box, the name lands.
        CasoDigitado{"SegundoTab",
                     "11144477735<Tab><Tab><Return>MARIA DA SILVA<Return><Return>",
                     {NomeEmBranco},
                     "MARIA DA SILVA"},
        CasoDigitado{"ShiftTabDepoisDoCpf",
                     "11144477735<S-Tab><Return>MARIA DA SILVA<Return><Return>",
                     {NomeEmBranco},
                     "MARIA DA SILVA"},
        CasoDigitado{"EnterDepoisDoCpf",
                     "11144477735<Return><Return>MARIA DA SILVA<Return><Return>",
                     {NomeEmBranco},
                     "MARIA DA SILVA"},
        // A refused CPF is told at its eleventh digit, the Tab typed then goes to the box, and the
        // keyboard comes back to the CPF.
        CasoDigitado{"CpfInvalidoComTab", "12345678900<Tab><Return>", {CpfInvalido}, nullptr, "eCPF", ""},
        // Back in the CPF after its box, Tab leaves it again and the check runs again.
        CasoDigitado{"TabDepoisDaCaixaDoCpf",
                     "12345678900<Return><Tab><Return>",
                     {CpfInvalido, CpfInvalido},
                     nullptr,
                     "eCPF",
                     ""},
        // A key the mask refuses, typed into the full CPF it came back to, changes nothing: the CPF
        // is not completed again, so it neither moves on nor tells its refusal again.
        CasoDigitado{
            "TeclaRecusadaNoCpfCompleto", "12345678900<Return>x", {CpfInvalido}, nullptr, "eCPF", ""},
        CasoDigitado{"TabDepoisDaCaixaDoCpfDeclarado",
                     "12345678909<Return><Tab><Return>",
                     {JaExiste, JaExiste},
                     nullptr,
                     "eCPF",
                     ""}),
    [](const ::testing::TestParamInfo<CasoDigitado>& info) { return std::string(info.param.nome); });

} // namespace nova_declaracao_digitada
