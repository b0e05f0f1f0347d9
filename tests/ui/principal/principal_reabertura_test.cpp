// An import that fails and is undone, reached from each ficha that offers one (on opening an empty
// ficha, or from its import button): the facade forgot the open declaration, so the window opens
// it again as it is stored, on the ficha it showed, and nothing the failed import wrote comes back
// when that ficha is saved or the declaration closed.

#include "ui/principal/principal.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/id_declaracao.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pf_exterior.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "ui/entrega/oferta_importacao.h"
#include "ui/fichas/base/frame_generico.h"

namespace
{

const QString CpfReabertura = QStringLiteral("11144477735");
// What the failed import had written before it failed: the holder's income of May.
constexpr double Escrito = 777.77;

// Where the import is offered: the node of the ficha, the import offered, and the button the user
// presses (none: the ficha offers it on opening, when the section it fills is empty).
struct CaminhoReaberto {
    const char* nome;
    const char* no;
    TipoImportacao tipo;
    const char* botao;
};

class PrincipalReaberturaTest : public JanelaPrincipalTeste,
                                public ::testing::WithParamInterface<CaminhoReaberto>
{
  protected:
    void SetUp() override
    {
        JanelaPrincipalTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(Preparar());
    }
    void TearDown() override
    {
        janela->DescartarDeclaracao();
        oferta.reset();
        JanelaPrincipalTeste::TearDown();
    }

    IFachadaVesk& F() const { return *execucao->Fachada(); }
    QString Dados() const { return pasta.path() + QStringLiteral("/Dados"); }

    // A complete declaration; the holder's months and the receipts in Brazil filled only when the
    // import is the button's (an empty section offers it on opening). Stored as a new run finds it.
    void Preparar()
    {
        auto id = ArmazenarNova(CpfReabertura, true);
        ASSERT_NE(id, nullptr);
        if (GetParam().botao) {
            F().RecuperarRendimentosPF(*id, false)->ObterPorMes(3)->SetRendPF(1000);
            F().SalvarRendimentosPF(*id, false);
            F().RecuperarReceitasDespesasAR(*id)->ObterPorMes(1)->SetReceitaBrutaMensal(5000);
            F().SalvarReceitasDespesasAR(*id);
        }
        // What the window writes on opening the declaration (the identification's defaults).
        oferta.emplace(); // never imports
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfReabertura));
        janela->SetDeclaracao(nullptr);
        execucao->Reiniciar();
        armazenada = ArquivosDaPasta(Dados());
        oferta.emplace([this](TipoImportacao tipo, const IdDeclaracao& id, OpcoesImportacao) {
            return Oferecer(tipo, id);
        });
    }

    // While armed, the import offered fails as one on a full disk does: its change of the store
    // had written something, is undone, and the facade forgets the open declaration.
    ResultadoImportacao Oferecer(TipoImportacao tipo, const IdDeclaracao& id)
    {
        if (!armada)
            return ResultadoImportacao::Nenhuma;
        armada = false;
        ofertas.push_back(tipo);
        mostrada = janela->FichaAtual();
        titulo = janela->TituloPainel();
        try {
            F().AlterarDeclaracoes({id.GetIDDeclaracao()}, [&] {
                F().RecuperarRendimentosPF(id, false)->ObterPorMes(5)->SetRendPF(Escrito);
                F().SalvarRendimentosPF(id, false);
                throw std::runtime_error("No space left on device");
            });
        } catch (const std::runtime_error&) {
            return ResultadoImportacao::Desfeita;
        }
        ADD_FAILURE() << "the change did not fail";
        return ResultadoImportacao::Nenhuma;
    }

    // The holder's income of May as the next run reads it.
    double MaioArmazenado()
    {
        execucao->Reiniciar();
        auto id = F().RecuperarIdDeclaracao(CpfReabertura);
        EXPECT_NE(id, nullptr);
        return id ? F().RecuperarRendimentosPF(*id, false)->ObterPorMes(5)->GetRendPF() : -1;
    }

    std::optional<OfertaImportacaoTeste> oferta;
    bool armada = false;
    std::vector<TipoImportacao> ofertas;
    QPointer<TFrameGenerico> mostrada;
    QString titulo;
    std::map<QString, QByteArray> armazenada;
    EscopoMsgGravador mensagens;
};

TEST_P(PrincipalReaberturaTest, AnImportUndoneOpensTheDeclarationAgainOnTheFichaShown)
{
    janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfReabertura));
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    if (GetParam().botao) {
        janela->SelecionarFicha(QString::fromUtf8(GetParam().no));
        ASSERT_NE(janela->FichaAtual(), nullptr);
        QPushButton* botao =
            janela->FichaAtual()->findChild<QPushButton*>(QString::fromLatin1(GetParam().botao));
        ASSERT_NE(botao, nullptr) << GetParam().botao;
        armada = true;
        QTest::mouseClick(botao, Qt::LeftButton);
    } else {
        armada = true;
        janela->SelecionarFicha(QString::fromUtf8(GetParam().no));
    }
    ASSERT_EQ(ofertas, std::vector<TipoImportacao>{GetParam().tipo});
    ASSERT_FALSE(titulo.isEmpty());

    // Every ficha of before gone, the declaration open again on the ficha shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mostrada.isNull(); }, prazo::kEventoMs))
        << "the declaration was not opened again";
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    ASSERT_NE(janela->FichaAtual(), nullptr);
    EXPECT_EQ(janela->TituloPainel(), titulo);
    EXPECT_EQ(ArquivosDaPasta(Dados()), armazenada) << "the stored files as they were";
    EXPECT_EQ(F().RecuperarRendimentosPF(*janela->GetDeclaracao(), false)->ObterPorMes(5)->GetRendPF(), 0);

    janela->FichaAtual()->Gravar();
    janela->SetDeclaracao(nullptr);
    EXPECT_EQ(MaioArmazenado(), 0) << "what the failed import wrote came back";
}

INSTANTIATE_TEST_SUITE_P(
    Caminhos, PrincipalReaberturaTest,
    ::testing::Values(CaminhoReaberto{"ficha_pf_ao_abrir", "Rend. Trib. Receb. de PF/Exterior",
                                      TipoImportacao::CarneLeao, nullptr},
                      CaminhoReaberto{"ficha_rural_brasil_ao_abrir", "Receitas e Despesas - Brasil",
                                      TipoImportacao::AtividadeRural, nullptr},
                      CaminhoReaberto{"ficha_rural_brasil_botao", "Receitas e Despesas - Brasil",
                                      TipoImportacao::AtividadeRural, "Button1"},
                      CaminhoReaberto{"ficha_rural_exterior_ao_abrir", "Receitas e Despesas - Exterior",
                                      TipoImportacao::AtividadeRural, nullptr},
                      CaminhoReaberto{"ficha_ganhos_capital_botao", "Ganhos de Capital - Bens Imóveis",
                                      TipoImportacao::GanhosCapital, "btnImportar"},
                      CaminhoReaberto{"ficha_moeda_estrangeira_botao", "Rend. Auferidos em Reais",
                                      TipoImportacao::MoedaEstrangeira, "btnImportar"}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
