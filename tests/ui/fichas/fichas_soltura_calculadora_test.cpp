// The calculator's value dropped on every amount field of every ficha of the tree, as the user
// drops it with the calculator's window the active one: once the user went to another ficha and
// came back, each field still shows it.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <ostream>

#include "model/id_declaracao.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/grade_valores_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/fichas/ficha_resultado_ar.h"
#include "ui/principal/principal.h"
#include "ui/widgets/calculadora.h"
#include "ui/widgets/edit_valor.h"

namespace
{

const QString CpfSoltura = QStringLiteral("11144477735");

class FichasSolturaCalculadoraTest : public JanelaPrincipalTeste
{
  protected:
    void TearDown() override
    {
        if (TfrmCalculadora* calculadora = TfrmCalculadora::Instancia())
            calculadora->close();
        JanelaPrincipalTeste::TearDown();
    }

    OfertaImportacaoTeste semImportacao;

    IFachadaVesk& F() const { return *execucao->Fachada(); }

    void Abrir(bool completa)
    {
        janela->SetDeclaracao(nullptr);
        auto id = std::make_shared<IdDeclaracao>(CpfSoltura);
        id->SetCPF(CpfSoltura);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(completa);
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
        F().SalvarDeclaracao(*id);
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfSoltura));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
    }

    TFrameGenerico* Mostrar(QTreeWidgetItem* no)
    {
        janela->TreeView()->setCurrentItem(no);
        QApplication::processEvents();
        return janela->FichaAtual();
    }

    // The amount fields of the ficha shown that take the calculator's value.
    QList<TEditValor*> Alvos() const
    {
        QList<TEditValor*> alvos;
        for (QLineEdit* linha : janela->FichaAtual()->findChildren<QLineEdit*>()) {
            auto* campo = dynamic_cast<TEditValor*>(linha);
            if (campo && campo->isVisible() && campo->AceitaValorCalculadora(QPoint()))
                alvos.append(campo);
        }
        return alvos;
    }

    // Every node of the tree with a ficha.
    QList<QTreeWidgetItem*> NosDeFicha() const
    {
        QList<QTreeWidgetItem*> nos;
        for (QTreeWidgetItemIterator it(janela->TreeView()); *it; ++it)
            if (janela->FichaDoNo(*it))
                nos.append(*it);
        return nos;
    }

    EscopoMsgGravador mensagens;
};

TEST_F(FichasSolturaCalculadoraTest, EveryAmountFieldKeepsADroppedValue)
{
    // A window a ficha opens on its own (a warning of its own kind) is closed and named.
    QStringList janelas;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&janelas, this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            janelas << janela->FichaAtual()->GetTitulo() + QStringLiteral(": ") + modal->windowTitle();
            modal->close();
        }
    });
    vigia.start(20);
    int valor = 900;
    QSet<QString> alcancadas;
    for (const bool completa : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(Abrir(completa));
        const QList<QTreeWidgetItem*> nos = NosDeFicha();
        QTreeWidgetItem* outro = janela->LocalizarNoPorTexto(QStringLiteral("Espólio"));
        ASSERT_NE(outro, nullptr);
        for (QTreeWidgetItem* no : nos) {
            // In the simplified model the rural results these amounts give are losses, which offer
            // the complete model at every load of the result fichas; their fields are dropped on
            // in the complete model.
            if (no == outro || (!completa && dynamic_cast<TfmResultadoAR*>(janela->FichaDoNo(no))))
                continue;
            TFrameGenerico* ficha = Mostrar(no);
            ASSERT_NE(ficha, nullptr);
            const QList<TEditValor*> alvos = Alvos();
            QList<std::pair<QPointer<TEditValor>, double>> soltos;
            for (TEditValor* campo : alvos) {
                TfrmCalculadora::Mostrar(janela.get());
                Ativar(*TfrmCalculadora::Instancia());
                ArrastarDaCalculadora(campo, campo->rect().center(),
                                      QString::number(valor).rightJustified(12, QLatin1Char(' ')));
                soltos.append({campo, valor});
                // A value of its own for each field, falling: receipts keep above the expenses
                // typed after them, and no amount equals another one it is checked against.
                --valor;
            }
            if (soltos.isEmpty())
                continue;
            alcancadas.insert(ficha->GetTitulo());
            TfrmCalculadora::Instancia()->close();
            Ativar(*janela);
            Mostrar(outro);
            ASSERT_EQ(Mostrar(no), ficha);
            for (const auto& [campo, esperado] : soltos) {
                ASSERT_FALSE(campo.isNull());
                SCOPED_TRACE(testing::Message() << (completa ? "completa, " : "simplificada, ")
                                                << ficha->GetTitulo().toStdString() << ", "
                                                << campo->objectName().toStdString());
                EXPECT_DOUBLE_EQ(campo->Valor(), esperado);
            }
        }
    }
    // The sweep reached fichas of both models and of the rural activity abroad.
    for (const char* titulo :
         {"Bens e Direitos", "Receitas e Despesas - Exterior", "Bens da Atividade Rural - Exterior",
          "Dívidas Vinculadas à Atividade Rural - Exterior", "Apuração do Resultado - Exterior",
          "Demais Rendimentos e Imposto Pago do Titular"})
        EXPECT_TRUE(alcancadas.contains(QString::fromUtf8(titulo))) << titulo;
    // The complete model's foreign tax above its limit is told in a window of its own.
    EXPECT_EQ(janelas, QStringList{QStringLiteral("Imposto Pago: Limite de imposto pago no exterior")});
}

} // namespace
