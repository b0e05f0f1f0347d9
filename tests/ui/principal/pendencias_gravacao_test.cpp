// The pendency list the recording opens, shown on its own after the recording dialog is gone:
// it prints and leads to its declaration's fields for as long as that declaration is stored,
// and goes when another declaration is opened or its own is deleted.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "model/classe_str.h"
#include "model/pendencia.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/dialogos/abrir_declaracao.h"
#include "ui/dialogos/excluir_declaracao.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/fichas/ficha_contribuinte.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/lista_declaracoes.h"

namespace
{

const QString CpfPendencias = QStringLiteral("11144477735");
const QString OutroCpfPendencias = QStringLiteral("52998224725");
const QString FichaIdentificacao = QStringLiteral("Identificação do Contribuinte");

// Two stored declarations, neither identified (both have blocking errors); what is printed goes
// to a PDF file of the test's own and every message box is answered "Sim".
class PendenciasGravacaoTest : public JanelaPrincipalTeste
{
  protected:
    void SetUp() override
    {
        JanelaPrincipalTeste::SetUp();
        pdf = pasta.filePath(QStringLiteral("pendencias.pdf"));
        qputenv("VESK_GUIA_PDF", pdf.toUtf8());
        const QString saida = pasta.filePath(QStringLiteral("saida"));
        QDir().mkpath(saida);
        TfmGravarDeclaracao::DefinirPastaEscolhida(saida);
        ArmazenarNova(CpfPendencias, true);
        ArmazenarNova(OutroCpfPendencias, true, QStringLiteral("MARIA DA SILVA"));
        // Activated, the window enables the commands over stored declarations.
        janela->FormActivate();
        mensagens->Responder(TResultadoModal::Sim);
    }

    void TearDown() override
    {
        TfmPendencia::Descartar();
        TfmGravarDeclaracao::DefinirPastaEscolhida(QString());
        qunsetenv("VESK_GUIA_PDF");
        JanelaPrincipalTeste::TearDown();
    }

    QAction* Acao(const char* nome) const { return janela->findChild<QAction*>(QString::fromLatin1(nome)); }

    static void SelecionarCpf(QTreeWidget* linhas, const QString& cpf)
    {
        for (int i = 0; i < linhas->topLevelItemCount(); ++i) {
            QTreeWidgetItem* linha = linhas->topLevelItem(i);
            if (TClasseStr::RetirarPontuacao(linha->text(TfrListaIdDeclaracoes::ColunaCPF)) == cpf) {
                linhas->setCurrentItem(linha);
                linha->setSelected(true);
            }
        }
    }

    // Recorded as the user records it: the command, the row of its CPF, the folder, Gravar, and
    // "Sim" to opening the list of the errors that stop it. The dialog is gone on return.
    QPointer<TfmPendencia> GravarComErros(const QString& cpf)
    {
        AoMostrar<TfmGravarDeclaracao>(janela.get(), [cpf](TfmGravarDeclaracao* dialogo) {
            dialogo->Unidades()->SetItemIndex(dialogo->IndicePasta());
            SelecionarCpf(dialogo->Lista()->ListView(), cpf);
            QTest::mouseClick(dialogo->BotaoGravar(), Qt::LeftButton);
        });
        Acao("miPreparar")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return TfmPendencia::Atual();
    }

    void AbrirComoOComando(const QString& cpf)
    {
        AoMostrar<TfmAbrirDeclaracao>(janela.get(), [cpf](TfmAbrirDeclaracao* dialogo) {
            SelecionarCpf(dialogo->Lista()->ListView(), cpf);
            QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        });
        Acao("miAbrir")->trigger();
    }

    void ExcluirComoOComando(const QString& cpf)
    {
        AoMostrar<TfrExcluir>(janela.get(), [this, cpf](TfrExcluir* dialogo) {
            SelecionarCpf(dialogo->Lista()->ListView(), cpf);
            AoMostrar<TfmConfirmarExcluir>(janela.get(), [](TfmConfirmarExcluir* confirmacao) {
                QTest::mouseClick(confirmacao->findChild<QPushButton*>(QStringLiteral("btSim")),
                                  Qt::LeftButton);
            });
            QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btExcluir")), Qt::LeftButton);
            QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btFechar")), Qt::LeftButton);
        });
        Acao("miExcluir")->trigger();
    }

    static void Imprimir(TfmPendencia& pendencias)
    {
        for (auto* botao : pendencias.findChildren<QPushButton*>())
            if (botao->text() == QStringLiteral("&Imprimir"))
                QTest::mouseClick(botao, Qt::LeftButton);
    }

    QString TextoImpresso() const
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(60000))
            return QStringLiteral("<pdftotext não terminou>");
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    static TLabelLink* LinkDaIdentificacao(const TfmPendencia& pendencias)
    {
        TPanelLink* lista = pendencias.PainelLink();
        for (int i = 0; i < lista->QuantidadeLinhas(); ++i) {
            const Pendencia* pendencia = lista->Linha(i)->GetPendencia();
            if (pendencia && pendencia->GetFicha() == FichaIdentificacao) {
                lista->ensureWidgetVisible(lista->Linha(i));
                return lista->Linha(i);
            }
        }
        return nullptr;
    }

    // A click on the first line of the identification lands on that field of `cpf`'s declaration.
    void ClicarLevaAoCampo(TfmPendencia& pendencias, const QString& cpf)
    {
        TLabelLink* link = LinkDaIdentificacao(pendencias);
        ASSERT_NE(link, nullptr) << "uma declaração sem identificação tem erros nela";
        const QString campo = link->GetPendencia()->GetCampo();
        QTest::mouseClick(link, Qt::LeftButton);
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(janela->GetDeclaracao()->GetCPF(), cpf);
        auto* ficha = TFichaUnica<TFMContribuinte>::Instancia();
        ASSERT_EQ(janela->FichaAtual(), ficha);
        QWidget* controle = ficha->ControleDoCampo(campo);
        ASSERT_NE(controle, nullptr) << campo.toStdString();
        // The keyboard comes back to the main window once it is the active one again.
        EXPECT_TRUE(
            QTest::qWaitFor([controle] { return QApplication::focusWidget() == controle; }, kPrazoDialogoMs))
            << campo.toStdString();
    }

    std::string Mostradas() const
    {
        return mensagens->Textos().join(QStringLiteral("\n---\n")).toStdString();
    }

    EscopoMsgGravador mensagens;
    QString pdf;
};

} // namespace

// The declaration was open: the command closes it, the recording stops at its errors and the
// list stays on screen once the dialog has gone. It prints the declaration's CPF every time
// and a click opens that declaration at the field.
TEST_F(PendenciasGravacaoTest, TheListOutlivesTheRecordingDialogPrintsTwiceAndLeadsToTheField)
{
    janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfPendencias));
    QPointer<TfmPendencia> pendencias = GravarComErros(CpfPendencias);
    ASSERT_FALSE(pendencias.isNull()) << Mostradas();
    ASSERT_TRUE(pendencias->isVisible());
    ASSERT_TRUE(mensagens->Textos().join('|').contains(TfmGravarDeclaracao::kErrosImpeditivos.left(40)))
        << Mostradas();
    ASSERT_EQ(janela->GetDeclaracao(), nullptr);

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QFile::remove(pdf);
        mensagens->Limpar();
        Imprimir(*pendencias);
        EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
        EXPECT_TRUE(TextoImpresso().contains(QStringLiteral("CPF : 111.444.777-35")))
            << TextoImpresso().toStdString();
    }

    mensagens->Limpar();
    ASSERT_NO_FATAL_FAILURE(ClicarLevaAoCampo(*pendencias, CpfPendencias));
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    EXPECT_EQ(TfmPendencia::Atual(), pendencias.data());
}

// Opening the declaration the list names keeps the list, which leads on into it; opening
// another one closes the list, whose clicks would otherwise land in the other declaration.
TEST_F(PendenciasGravacaoTest, TheListStaysWithItsDeclarationAndGoesWhenAnotherOneOpens)
{
    const struct {
        QString aberta;
        bool fica;
    } casos[] = {{CpfPendencias, true}, {OutroCpfPendencias, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aberta.toStdString());
        janela->SetDeclaracao(nullptr);
        QPointer<TfmPendencia> pendencias = GravarComErros(CpfPendencias);
        ASSERT_FALSE(pendencias.isNull()) << Mostradas();
        AbrirComoOComando(caso.aberta);
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ASSERT_EQ(janela->GetDeclaracao()->GetCPF(), caso.aberta);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(TfmPendencia::Atual() != nullptr, caso.fica);
        EXPECT_EQ(!pendencias.isNull() && pendencias->isVisible(), caso.fica);
        if (caso.fica) {
            ASSERT_NO_FATAL_FAILURE(ClicarLevaAoCampo(*pendencias, CpfPendencias));
        }
    }
}

// Deleted through the command, the declaration takes its list along. Gone from the store by
// any other road, the list still prints what it holds, and a click says the declaration no
// longer exists and closes the list, opening nothing.
TEST_F(PendenciasGravacaoTest, TheListOfADeletedDeclarationGoesOrSaysItNoLongerExists)
{
    QPointer<TfmPendencia> pendencias = GravarComErros(CpfPendencias);
    ASSERT_FALSE(pendencias.isNull()) << Mostradas();
    ExcluirComoOComando(CpfPendencias);
    ASSERT_EQ(execucao->Fachada()->RecuperarIdDeclaracao(CpfPendencias), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TfmPendencia::Atual(), nullptr);
    EXPECT_TRUE(pendencias.isNull() || !pendencias->isVisible());

    pendencias = GravarComErros(OutroCpfPendencias);
    ASSERT_FALSE(pendencias.isNull()) << Mostradas();
    execucao->Fachada()->ExcluirDeclaracao(*execucao->Fachada()->RecuperarIdDeclaracao(OutroCpfPendencias));
    mensagens->Limpar();
    QFile::remove(pdf);
    Imprimir(*pendencias);
    EXPECT_TRUE(TextoImpresso().contains(QStringLiteral("CPF : 529.982.247-25")));
    TLabelLink* link = LinkDaIdentificacao(*pendencias);
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(mensagens->Textos(), QStringList{TFMPrincipal::kPendenciaSemDeclaracao});
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TfmPendencia::Atual(), nullptr);
    EXPECT_TRUE(pendencias.isNull() || !pendencias->isVisible());
}
