// A companion program's export imported over the declaration open in the main window, through
// the real import screens, from the window's menu and from a ficha's import button, while the
// disk fills up at a write the import makes: the failure is told, the window opens the
// declaration again as it is stored, on the ficha it showed, and neither a later save of that
// ficha nor closing the declaration writes anything of the failed import.

#include "ui/principal/principal.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pf_exterior.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "ui/entrega/importacao_telas.h"
#include "ui/fichas/base/frame_generico.h"

namespace
{

const QString CpfImportacao = QStringLiteral("11144477735");

QString LinhaCarneLeao(const char* codigo, int mes, const char* valor)
{
    return QString::fromLatin1(codigo) + QString::number(mes).leftJustified(2) +
           QStringLiteral("DESCRICAO").leftJustified(30) + QString::fromLatin1(valor).leftJustified(14) +
           QStringLiteral("HASH5");
}

QString LinhaRural(const char* pais, int item, int mes, const char* valor)
{
    return QStringLiteral("02") + QString::fromLatin1(pais) + QString::number(item).leftJustified(2) +
           QString::number(mes).leftJustified(2) + QStringLiteral("DESCR").leftJustified(30) +
           QString::fromLatin1(valor).leftJustified(14) + QStringLiteral("HASH5");
}

// The stored files that differ between two readings of the data folder, by name.
std::string Diferentes(const std::map<QString, QByteArray>& lidos,
                       const std::map<QString, QByteArray>& esperados)
{
    QStringList nomes;
    for (const auto& [nome, bytes] : lidos)
        if (!esperados.contains(nome) || esperados.at(nome) != bytes)
            nomes << nome;
    for (const auto& [nome, bytes] : esperados)
        if (!lidos.contains(nome))
            nomes << nome;
    return nomes.join(QStringLiteral(", ")).toStdString();
}

// Where the import starts: the node of the ficha shown, and what the user does there.
struct Caminho {
    const char* nome;
    const char* no;
    std::function<void(TFMPrincipal&)> importar;
};

class PrincipalImportacaoTest : public JanelaPrincipalTeste, public ::testing::WithParamInterface<Caminho>
{
  protected:
    void SetUp() override
    {
        JanelaPrincipalTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(Preparar());
    }

    IFachadaVesk& F() const { return *execucao->Fachada(); }
    QString Dados() const { return pasta.path() + QStringLiteral("/Dados"); }

    // A complete declaration with the holder's months, receipts in Brazil and a country abroad,
    // stored; each program's export of the declarant in the program's unit.
    void Preparar()
    {
        auto id = ArmazenarNova(CpfImportacao, true);
        ASSERT_NE(id, nullptr);
        F().RecuperarRendimentosPF(*id, false)->ObterPorMes(3)->SetRendPF(1000);
        F().SalvarRendimentosPF(*id, false);
        F().RecuperarReceitasDespesasAR(*id)->ObterPorMes(1)->SetReceitaBrutaMensal(5000);
        F().SalvarReceitasDespesasAR(*id);
        auto pais = std::make_unique<ReceitaDespesaExteriorAR>();
        pais->SetCodigoPais(249);
        pais->SetReceitaBrutaTotal(100);
        F().IncluirReceitaDespesaExteriorAR(*id, std::move(pais));
        F().SalvarReceitasDespesasExteriorAR(*id);

        const QDir unidade(QDir(TIni::Create()->GetDirAplicacao()).filePath(QStringLiteral("GRAVADAS")));
        ASSERT_TRUE(unidade.mkpath(QStringLiteral(".")));
        const auto exportar = [&](const QString& extensao, const QStringList& linhas) {
            ASSERT_TRUE(GravarArquivoSeguro(unidade.filePath(CpfImportacao.left(8) + extensao),
                                            linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"));
        };
        exportar(QStringLiteral(".le5"),
                 {LinhaCarneLeao("0201", 3, "2500"), LinhaCarneLeao("0211", 3, "75")});
        exportar(QStringLiteral(".ae5"), {LinhaRural("105", 1, 1, "7000"), LinhaRural("160", 1, 2, "50")});
        // What the window writes when it first opens the declaration on either ficha (the
        // identification's defaults) is stored before the files are taken.
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfImportacao));
        for (const char* no : {"Identificação do Contribuinte", "Receitas e Despesas - Exterior"})
            janela->SelecionarFicha(QString::fromUtf8(no));
        janela->SetDeclaracao(nullptr);
        execucao->Reiniciar();
        armazenada = ArquivosDaPasta(Dados());
    }

    // The stored files put back and the declaration opened on the ficha of the parameter.
    void Abrir()
    {
        if (janela->GetDeclaracao())
            janela->DescartarDeclaracao();
        execucao->Reiniciar([&] { ReporPasta(Dados(), armazenada); });
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfImportacao));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        janela->SelecionarFicha(QString::fromUtf8(GetParam().no));
        ASSERT_NE(janela->FichaAtual(), nullptr);
        titulo = janela->TituloPainel();
        ASSERT_EQ(Diferentes(ArquivosDaPasta(Dados()), armazenada), std::string())
            << "opening writes nothing";
    }

    // The import of the parameter through its screens: the introduction leads to the selection,
    // where the export in the program's unit is imported while the disk fills up at the n-th
    // write (never for 0), and the selection is closed. Answers how many writes the import made.
    int Importar(int n)
    {
        int gravacoes = 0;
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Sim); // "A ficha já está preenchida..."
        AoAbrirModal([this, n, &gravacoes](QDialog& introducao) {
            // The selection asks its unit before it shows, the window drawn meanwhile: its step waits
            // for it to show.
            AoMostrar<TFMImportacaoTelaSelecaoGenerica>(
                janela.get(), [n, &gravacoes](TFMImportacaoTelaSelecaoGenerica* selecao) {
                    if (selecao->Arquivos()->count() != 1) {
                        ADD_FAILURE() << "the selection does not list the export";
                        selecao->reject();
                        return;
                    }
                    {
                        VigiaGravacao vigia(n > 0 ? VigiaGravacao::Encher : VigiaGravacao::Contar, n);
                        QTest::mouseClick(selecao->BotaoImportar(), Qt::LeftButton);
                        gravacoes = vigia.Total();
                    }
                    // A failed import leaves the selection open.
                    if (selecao->isVisible())
                        selecao->reject();
                });
            Clicar(introducao, "bbSelecao");
        });
        GetParam().importar(*janela);
        return gravacoes;
    }

    std::map<QString, QByteArray> armazenada;
    QString titulo;
    EscopoMsgGravador mensagens;
};

TEST_P(PrincipalImportacaoTest, AFailedImportLeavesTheStoredFilesAsTheyWereWhateverIsSavedAfter)
{
    ASSERT_NO_FATAL_FAILURE(Abrir());
    const int total = Importar(0);
    ASSERT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Informacao) << mensagens->Ultima().texto.toStdString();
    ASSERT_NE(Diferentes(ArquivosDaPasta(Dados()), armazenada), std::string())
        << "the import changes the stored declaration";
    const QString semEspaco = MotivoDoSistema(ENOSPC);
    int falhas = 0;
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(Abrir());
        const QPointer<TFrameGenerico> mostrada = janela->FichaAtual();
        Importar(n);
        if (mensagens->Ultima().tipo != TTipoDialogo::Erro)
            continue; // a last step that needs no room (closing the change)
        ++falhas;
        EXPECT_TRUE(mensagens->Ultima().texto.contains(semEspaco)) << mensagens->Ultima().texto.toStdString();
        // The declaration is opened again, every ficha of before gone, on the ficha shown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return mostrada.isNull(); }, prazo::kEventoMs))
            << "the declaration was not opened again";
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ASSERT_NE(janela->FichaAtual(), nullptr);
        EXPECT_EQ(janela->TituloPainel(), titulo);
        EXPECT_EQ(Diferentes(ArquivosDaPasta(Dados()), armazenada), std::string());
        janela->FichaAtual()->Gravar();
        EXPECT_EQ(Diferentes(ArquivosDaPasta(Dados()), armazenada), std::string())
            << "after the ficha was saved";
        janela->SetDeclaracao(nullptr);
        EXPECT_EQ(Diferentes(ArquivosDaPasta(Dados()), armazenada), std::string())
            << "after the declaration was closed";
    }
    EXPECT_GT(falhas, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Caminhos, PrincipalImportacaoTest,
    ::testing::Values(
        Caminho{"menu_carne_leao", "Identificação do Contribuinte",
                [](TFMPrincipal& janela) {
                    janela.findChild<QAction*>(QStringLiteral("miCarneLeao"))->trigger();
                }},
        Caminho{"ficha_rural_exterior", "Receitas e Despesas - Exterior",
                [](TFMPrincipal& janela) {
                    janela.FichaAtual()->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                }}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
