#pragma once
// The print dialog's fixture: a real facade on a data folder of its own, declarations stored with
// the tax to pay asked for, the dialog acted on as a user would; every document goes to a PDF read
// back with pdftotext.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QProcess>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/impressao/impressao.h"

namespace
{
// Tax due of 60.000,00 of income from one company, complete model, nothing deducted.
constexpr double kImpostoDevido = 10915.80;

class ImpressaoDialogoTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        pdf = pasta.filePath("impresso.pdf");
        qputenv("VESK_GUIA_PDF", pdf.toUtf8());
    }
    void TearDown() override
    {
        dialogo.reset();
        execucao.reset();
        qunsetenv("VESK_GUIA_PDF");
    }

    IFachadaVesk& F() { return *execucao->Fachada(); }

    // A stored declaration whose balance of tax to pay is `saldo`, with `quotas` chosen.
    std::shared_ptr<IdDeclaracao> Declaracao(const QString& cpf, double saldo, int quotas,
                                             bool completa = true,
                                             const QString& nome = QStringLiteral("JOSÉ DA SILVA"))
    {
        auto id = std::make_shared<IdDeclaracao>(cpf);
        id->SetCPF(cpf);
        id->SetNome(nome);
        id->SetCompleta(completa);
        ::Declaracao* d = F().RecuperarDeclaracao(id);
        EXPECT_NE(d, nullptr);
        auto linha = std::make_unique<RendPJ>(cpf);
        linha->SetCGCCPF("60701190000104");
        linha->SetNomeFontePagadora("EMPRESA SA");
        linha->SetRedimentoPJ(60000);
        linha->SetImpostoRetidoFonte(kImpostoDevido - saldo);
        F().IncluirRendPJ(*id, std::move(linha), false);
        F().SalvarRendPJ(*id, false);
        d->SetNumeroQuotas(quotas);
        F().SalvarDeclaracao(*id);
        return id;
    }

    void Abrir(TfrImpressao::Modo modo)
    {
        dialogo = std::make_unique<TfrImpressao>(modo);
        dialogo->show();
        QApplication::processEvents();
    }

    template <class T = QWidget> T* Filho(const char* nome)
    {
        T* filho = dialogo->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(filho, nullptr) << nome;
        return filho;
    }

    void Clicar(QAbstractButton* botao)
    {
        // A page just shown is laid out before it takes the click.
        QApplication::processEvents();
        ASSERT_TRUE(botao->isVisible())
            << botao->objectName().toStdString() << " " << botao->text().toStdString();
        // Boxes and radios take a click on their indicator, at their left.
        const bool indicador = qobject_cast<QCheckBox*>(botao) || qobject_cast<QRadioButton*>(botao);
        QTest::mouseClick(botao, Qt::LeftButton, {}, indicador ? QPoint(6, botao->height() / 2) : QPoint());
        QApplication::processEvents();
    }
    void Clicar(const char* nome) { Clicar(Filho<QAbstractButton>(nome)); }

    QCheckBox* Caixa(const char* grupo, const QString& legenda)
    {
        for (QCheckBox* caixa : Filho<QGroupBox>(grupo)->findChildren<QCheckBox*>())
            if (caixa->text() == legenda)
                return caixa;
        ADD_FAILURE() << "no box " << legenda.toStdString();
        return nullptr;
    }

    QString Pagina()
    {
        return Filho<QStackedWidget>("pcPaginasFormImpressao")->currentWidget()->objectName();
    }

    // The end of a print that wrote `arquivos` where the settings name the PDF.
    static QString FimEm(const QStringList& arquivos)
    {
        return "Fim da impressão.\nO que foi impresso foi gravado em:\n" + arquivos.join('\n');
    }

    QString TextoPdf() const { return TextoPdf(pdf); }
    static QString TextoPdf(const QString& arquivo)
    {
        QProcess processo;
        processo.start("pdftotext", {"-layout", arquivo, "-"});
        processo.waitForFinished(60000);
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    EscopoMsgGravador msgs;
    std::unique_ptr<TfrImpressao> dialogo;
    QString pdf;
};

} // namespace
