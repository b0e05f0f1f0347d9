// A value a field refuses, typed and not left, stops the close as a failed save does: the program's
// (Alt+F4, its menu item) and each command's that closes the declaration first. The field tells what it
// refused; the program and the declaration stay open on that ficha, the keyboard back in the field
// with the text as typed, nothing more said and nothing written. Corrected, the close goes on and
// stores it. So does a move to another ficha of the list of fichas, and a line of the pendency list
// followed, also one of the ficha shown. F5 and the toolbar's pendency button stop on it too, the
// pendency list not shown; corrected, F5 shows it. So on a declaration made by the program and on
// one another program left. A refused value the declaration holds already (another program stored
// it) and the user did not change is only told, by Tab out of its field, and holds no road.

#include "tests/ui/principal/recusa_teste.h"

#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "model/classe_str.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "ui/comum/sem_usuario.h"
#include "ui/principal/principal.h"

using namespace recusa_teste;

namespace
{

// Fields that refuse a value whichever way they are left.
const std::vector<CampoQueRecusa> kCamposQueSempreRecusam = {
    {"um número no nome", "Identificação do Contribuinte", "LBLEDTContribuinte", "JOSE 2 SILVA",
     "Nome não pode ter números.", "MARIA DAS DORES", "MARIA DAS DORES", &NomeDoContribuinteGravado,
     "Identificação do Contribuinte", "Data de Nascimento"},
    {"uma data que não existe", "Identificação do Contribuinte", "LBLEDTDataNascimento", "31021960",
     "Data inválida.", "18061961", "18/06/1961", &NascimentoGravado, "Identificação do Contribuinte",
     "Nome do Contribuinte"},
    // A date that exists, its year typed wrong: not the date the declaration holds.
    {"uma data que existe depois do ano-base", "Identificação do Contribuinte", "LBLEDTDataNascimento",
     "17052010", "Data inválida.", "18061961", "18/06/1961", &NascimentoGravado,
     "Identificação do Contribuinte", "Nome do Contribuinte"},
    {"um código que a lista dos dependentes não tem", "Dependentes", "gbTipoDep", "99",
     "Código de dependente em branco ou inválido.", "22", "22", &CodigoDoDependenteGravado, "Dependentes",
     "Nome do Dependente"},
    {"um carnê-leão igual ao imposto retido, não confirmado", "do Titular", "ceCarneLeaoPFImpPago",
     "7.001,13", "Carnê-leão informado é igual ao valor do imposto retido na fonte.\nVocê confirma?",
     "500,00", "500,00", &CarneLeaoGravado, "Demais Rendimentos e Imposto Pago do Titular", "Carnê-leão",
     false},
    {"um imposto da Lei 11.033 maior que o devido", "Renda Variável", "meImpRendaFonteLei", "999.999,00",
     "O imposto na fonte previsto na Lei nº 11.033/2004 não pode ser maior que o imposto devido menos o "
     "imposto na fonte day-trade.",
     "100,00", "100,00", &ImpostoLeiDeJaneiroGravado, "Demonstrativo de Renda Variável",
     "Imp. renda na fonte (Lei nº 11.033/2004)"},
};

// The dependant's birth date, the last field of its list ficha: Tab out of it leaves the ficha.
const CampoQueRecusa kNascimentoDoDependente = {"uma data de nascimento do dependente que não existe",
                                                "Dependentes",
                                                "meData",
                                                "31022001",
                                                "Data inválida.",
                                                "17052001",
                                                "17/05/2001",
                                                &NascimentoDoDependenteGravado,
                                                "Dependentes",
                                                "Nome do Dependente"};

// The case, its field left for another of the ficha with `tecla`.
CampoQueRecusa ParaOutroCampoCom(CampoQueRecusa caso, Qt::Key tecla)
{
    caso.paraOutroCampo = tecla;
    return caso;
}

// Fields that keep a value they refuse, and do not store, only as the ficha is left: a move to
// another of its fields goes on, the refusal told.
const std::vector<CampoQueRecusa> kCamposQueRecusamAoSairDaFicha = {
    {"uma sigla de UF que não existe", "Identificação do Contribuinte", "GBuf", "XX",
     "UF em branco ou sigla inválida.", "SP", "SP", &UFGravada, "Identificação do Contribuinte",
     "Nome do Contribuinte"},
    ParaOutroCampoCom(kNascimentoDoDependente, Qt::Key_Backtab),
    {"um código que a lista dos bens não tem", "Bens e Direitos", "gbTipobem", "98",
     "Código de bem/direito em branco ou inválido.", "12", "12", &CodigoDoBemGravado, "Bens e Direitos",
     "Descricao do bem ou direito"},
    {"um país do bem que não é número", "Bens e Direitos", "gbPaises", "AB", "Código de pais inválido.",
     "160", "160", &PaisDoBemGravado, "Bens e Direitos", "Descricao do bem ou direito"},
    {"um código que a lista das dívidas não tem", "Dívidas e Ônus Reais", "gbTipoDivida", "99",
     "Código de dívida/obrigação em branco ou inválido.", "12", "12", &CodigoDaDividaGravado,
     "Dívidas e Ônus Reais", "Descrição da dívida"},
    {"um código que a lista dos pagamentos não tem", "Pagamentos e Doações Efetuados", "gbTipopagto", "99",
     "Código de pagamentos e doações em branco ou inválido.", "11", "11", &CodigoDoPagamentoGravado,
     "Pagamentos e Doações Efetuados", "Nome do Beneficiário"},
    {"um código de atividade rural que a lista não tem", "Dados e Identificação do Imóvel Explorado - Brasil",
     "gbCodImovel", "98", "Código da Atividade Rural inválido.", "11", "11", &CodigoDoImovelGravado,
     "Dados e Identificação do Imóvel Explorado - Brasil", "Nome do Imóvel"},
    {"um código de bem rural que a lista não tem", "Bens da Atividade Rural - Brasil", "gbTipobemAR", "98",
     "Código de bem inválido.", "02", "02", &CodigoDoBemRuralGravado, "Bens da Atividade Rural - Brasil",
     "Descricao do Bem"},
    {"um país do bem rural que a lista não tem", "Bens da Atividade Rural - Exterior", "gbPaises", "999",
     "Código inválido de país.", "160", "160", &PaisDoBemRuralGravado, "Bens da Atividade Rural - Exterior",
     "Descricao do Bem"},
    {"um país das receitas do exterior que a lista não tem", "Receitas e Despesas - Exterior", "gbPaisesExt",
     "999", "Código de pais inválido.", "160", "160", &PaisDaReceitaExteriorGravado,
     "Receitas e Despesas - Exterior", "Receita bruta anual - moeda estrangeira"},
};

std::vector<CampoQueRecusa> Todos()
{
    std::vector<CampoQueRecusa> todos = kCamposQueSempreRecusam;
    todos.insert(todos.end(), kCamposQueRecusamAoSairDaFicha.begin(), kCamposQueRecusamAoSairDaFicha.end());
    return todos;
}

class CampoRecusadoTest : public RecusaTeste, public ::testing::WithParamInterface<CampoQueRecusa>
{
  protected:
    const CampoQueRecusa& Caso() const override { return GetParam(); }
};

} // namespace

TEST_P(CampoRecusadoTest, ARefusedValueStopsEveryCloseUntilCorrected)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    // No question is answered for the user: over a refused value none may be asked, the command's
    // "é necessário fechar a atual" nor the conversion's.
    const std::vector<Fechamento> fechamentos = {
        {"Alt+F4", [this] { EXPECT_FALSE(janela->close()); }},
        {"F5",
         [this] {
             TeclarF5();
             EXPECT_FALSE(ListaDePendenciasAberta());
         }},
        {"Verificar pendências",
         [this] {
             ClicarPendencias();
             EXPECT_FALSE(ListaDePendenciasAberta());
         }},
        {"Fechar", [this] { Menu("miFechar"); }},
        {"Sair do Programa", [this] { Menu("miSair"); }},
        {"Nova", [this] { Menu("miNova"); }},
        {"Abrir", [this] { Menu("miAbrir"); }},
        {"Excluir", [this] { Menu("miExcluir"); }},
        {"Restaurar", [this] { Menu("miRestaurar"); }},
        {"Gravar para entrega", [this] { Menu("miPreparar"); }},
        {"Cópia de segurança", [this] { Menu("miGravar"); }},
        {"Importar 2005", [this] { Menu("miImportarExercAnterior"); }},
        {"Importar do Preenchimento", [this] { Menu(ImportacaoDoPreenchimento()); }},
        {"Converter", [this] { Menu("miConverter"); }},
    };
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.recusado));
        const QString digitado = Campo()->text();
        for (const Fechamento& fechamento : fechamentos) {
            SCOPED_TRACE(fechamento.nome);
            if (!janela->GetDeclaracao()) {
                // A road before this one closed it (and failed): each road is tried on its own.
                ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(quem));
                ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
                Redigitar(Campo(), QString::fromUtf8(caso.recusado));
            }
            mensagens->Limpar();
            fechamento.fechar();
            FicouNoCampo(digitado, antes);
        }
        if (!janela->GetDeclaracao() || !Campo() || !Campo()->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(quem));
        }
        // Corrected, F5 opens the pendency list.
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        TeclarF5();
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_TRUE(ListaDePendenciasAberta());
        Ativar(*janela);
        CorrigirEFechar(quem);
    }
}

// The user leaves the ficha for another one of the list, with the list's click or the next ficha's
// button: the ficha stays, its node selected in the list, and so on as a close.
TEST_P(CampoRecusadoTest, ARefusedValueKeepsItsFichaShownUntilCorrected)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const QString outra = OutraFicha();
    const std::vector<Fechamento> saidas = {
        {"um clique na lista de fichas", [&] { ClicarNaArvore(outra); }},
        {"Próxima ficha",
         [this] {
             QTest::mouseClick(janela->findChild<QToolButton*>(QStringLiteral("tbProximo")), Qt::LeftButton);
         }},
    };
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        for (const Fechamento& saida : saidas) {
            SCOPED_TRACE(saida.nome);
            if (janela->TreeView()->currentItem()->text(0) != QString::fromUtf8(caso.no)) {
                // The road before this one left the ficha (and failed): each road is tried on its own.
                ClicarNaArvore(QString::fromUtf8(caso.no));
            }
            ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
            Redigitar(Campo(), QString::fromUtf8(caso.recusado));
            const QString digitado = Campo()->text();
            mensagens->Limpar();
            saida.fechar();
            EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
            EXPECT_EQ(janela->TituloPainel(),
                      janela->FichaDoNo(janela->TreeView()->currentItem())->GetTitulo());
            ContinuaNoCampo(digitado);
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        }
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        ClicarNaArvore(outra);
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_EQ(janela->TreeView()->currentItem()->text(0), outra);
        EXPECT_EQ(janela->TituloPainel(), outra);
        EXPECT_TRUE(janela->close());
        EXPECT_EQ(GravadoAposReinicio(quem), QString::fromUtf8(caso.gravado));
    }
}

// A line of the pendency list followed after the refusal: one of the ficha shown, which would load
// it again over the text typed, and one of another ficha. The ficha stays as a move to another
// ficha leaves it, the field with the keyboard and its text, nothing written; corrected, the
// pendency of the ficha shown is followed and the value stored.
TEST_P(CampoRecusadoTest, ARefusedValueHoldsThePendencyRoad)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const Pendencia daFicha(true, 1, QStringLiteral("x"), QString::fromUtf8(caso.campoPendente),
                            QString::fromUtf8(caso.fichaPendente));
    const bool naIdentificacao = caso.no == std::string_view("Identificação do Contribuinte");
    const Pendencia deOutra(
        true, 1, QStringLiteral("x"),
        naIdentificacao ? QStringLiteral("Nome do Dependente") : QStringLiteral("Nome do Contribuinte"),
        naIdentificacao ? QStringLiteral("Dependentes") : QStringLiteral("Identificação do Contribuinte"));
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        for (const Pendencia* pendencia : {&daFicha, &deOutra}) {
            SCOPED_TRACE(pendencia->GetFicha().toStdString());
            ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
            Redigitar(Campo(), QString::fromUtf8(caso.recusado));
            const QString digitado = Campo()->text();
            mensagens->Limpar();
            janela->MostrarCampo(*janela->GetDeclaracao(), *pendencia);
            EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
            ContinuaNoCampo(digitado);
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        }
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        janela->MostrarCampo(*janela->GetDeclaracao(), daFicha);
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_TRUE(janela->close());
        EXPECT_EQ(GravadoAposReinicio(quem), QString::fromUtf8(caso.gravado));
    }
}

// Nobody there to correct it (the session ends with the program open): the close goes on without
// the value refused, and the record keeps what it held. The value the field takes is stored first
// (the ficha left and shown again), so that a refusal that erased it, blanked it or zeroed it would
// show in the file as surely as one that stored what was refused.
TEST_P(CampoRecusadoTest, NobodyThereTheCloseGoesOnAndTheRecordKeepsWhatItHeld)
{
    const CampoQueRecusa caso = GetParam();
    const QString outra = OutraFicha();
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        ClicarNaArvore(outra);
        ClicarNaArvore(QString::fromUtf8(caso.no));
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.recusado));
        {
            const TRespostaSemUsuario ninguem(false);
            EXPECT_TRUE(janela->close());
        }
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(GravadoAposReinicio(quem), QString::fromUtf8(caso.gravado));
    }
}

INSTANTIATE_TEST_SUITE_P(Campos, CampoRecusadoTest, ::testing::ValuesIn(Todos()));

// The close comes while another window is the active one (the close box of a window in the
// background, or a box of the command that has just closed, as a window manager gives the window
// the keyboard back only later): no focus moves in the window, and no exit runs. The refusal the
// field made as the window lost the keyboard still stands, and the close stops.
TEST_P(CampoRecusadoTest, ARefusedValueStopsACloseThatComesWhileAnotherWindowIsActive)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const std::vector<Fechamento> fechamentos = {
        {"Alt+F4", [this] { EXPECT_FALSE(janela->close()); }},
        {"Fechar", [this] { Menu("miFechar"); }},
        {"Nova", [this] { Menu("miNova", TResultadoModal::Sim); }},
    };
    ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
    const ArquivosRecusa antes = ArquivosDaPasta(Dados());
    QWidget outra;
    for (const Fechamento& fechamento : fechamentos) {
        SCOPED_TRACE(fechamento.nome);
        if (!janela->GetDeclaracao()) {
            ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(QuemGravou::Programa));
        }
        Ativar(*janela);
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.recusado));
        const QString digitado = Campo()->text();
        mensagens->Limpar();
        Ativar(outra);
        EXPECT_EQ(mensagens->Textos(), QStringList{mensagem}) << "the field was not left with the window";
        // Whatever the field does once the window lost the keyboard is over.
        QCoreApplication::processEvents();
        mensagens->Limpar();
        fechamento.fechar();
        EXPECT_FALSE(mensagens->Textos().contains(
            TMsgErro::FmtMsgErr(TFMPrincipal::kNaoProsseguiu, {TFMPrincipal::kPropositoFecharPrograma})));
        EXPECT_EQ(dialogosVistos, QStringList()) << "the command went on";
        dialogosVistos.clear();
        ContinuaNoCampo(digitado);
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
    }
}

namespace
{

class CampoRecusadoAoSairDaFichaTest : public CampoRecusadoTest
{
};

} // namespace

// Tab out of the field, to another field of the ficha (Shift+Tab out of the ficha's last field,
// whose Tab leaves the ficha): the refusal is told once and the keyboard goes on where the user
// sent it. The field still shows what its record does not hold: a close, another ficha and a
// command that closes the declaration each stop on it, its words told once, the keyboard back in
// it with its text, nothing written. Corrected, the ficha is left and the value stored.
TEST_P(CampoRecusadoAoSairDaFichaTest, TabWithinTheFichaGoesOnAndTheFichaHoldsTheRefusedValue)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const QString outra = OutraFicha();
    const std::vector<Fechamento> saidas = {
        {"Alt+F4", [this] { EXPECT_FALSE(janela->close()); }},
        {"outra ficha", [&] { ClicarNaArvore(outra); }},
        {"Nova", [this] { Menu("miNova"); }},
    };
    const auto sairPorTab = [&] {
        QTest::keyClick(Campo(), caso.paraOutroCampo,
                        caso.paraOutroCampo == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // What the field's exit left to do once the focus change is over, done.
        QApplication::processEvents();
    };
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        ASSERT_NE(Campo(), nullptr);
        Redigitar(Campo(), QString::fromUtf8(caso.recusado));
        const QString digitado = Campo()->text();
        mensagens->Limpar();
        sairPorTab();
        EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
        QWidget* teclado = QApplication::focusWidget();
        EXPECT_NE(teclado, Campo());
        EXPECT_TRUE(teclado && janela->FichaAtual()->isAncestorOf(teclado))
            << "the keyboard is in " << (teclado ? teclado->objectName().toStdString() : "nothing");
        for (const Fechamento& saida : saidas) {
            SCOPED_TRACE(saida.nome);
            mensagens->Limpar();
            saida.fechar();
            FicouNoCampo(digitado, antes);
            // The next road is taken from elsewhere in the ficha, the refusal told again on the way.
            sairPorTab();
        }
        CorrigirEFechar(quem);
    }
}

INSTANTIATE_TEST_SUITE_P(Campos, CampoRecusadoAoSairDaFichaTest,
                         ::testing::ValuesIn(kCamposQueRecusamAoSairDaFicha));

namespace
{

// A stored property's code erased: the list has no blank code, and the property holds another. Tab
// tells it at once, not only the next close.
const CampoQueRecusa kCodigoDoImovelApagado = {"um código de atividade rural apagado",
                                               "Dados e Identificação do Imóvel Explorado - Brasil",
                                               "gbCodImovel",
                                               "",
                                               "Código da Atividade Rural inválido.",
                                               "11",
                                               "11",
                                               &CodigoDoImovelGravado,
                                               "Dados e Identificação do Imóvel Explorado - Brasil",
                                               "Nome do Imóvel"};

} // namespace

INSTANTIATE_TEST_SUITE_P(Apagados, CampoRecusadoAoSairDaFichaTest, ::testing::Values(kCodigoDoImovelApagado));

namespace
{

class CampoRecusadoNoFimDaFichaTest : public CampoRecusadoTest
{
};

} // namespace

// Tab out of a ficha's last field, which leads on out of the ficha as the window's Tab order goes:
// the user moved on, and is told of the refusal once. The keyboard stays where Tab took it, the
// record shown the same (a refused date keeps its dependant, as the ficha's Tab gives). The field
// still shows what its record does not hold: the close stops on it, told once, the keyboard back in
// it with its text, nothing written; corrected, the close stores it.
TEST_P(CampoRecusadoNoFimDaFichaTest, TabOutOfTheFichasLastFieldGoesOnAndTheCloseHoldsOnTheValue)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        QLineEdit* campo = Campo();
        ASSERT_NE(campo, nullptr);
        // The record shown, by what its other fields show.
        const auto registro = [this, campo] {
            QStringList textos;
            for (const QLineEdit* outro : janela->FichaAtual()->findChildren<QLineEdit*>())
                if (outro != campo && outro->isVisible())
                    textos << outro->objectName() + QLatin1Char('=') + outro->text();
            return textos;
        };
        const QStringList antesDoTab = registro();
        Redigitar(campo, QString::fromUtf8(caso.recusado));
        const QString digitado = campo->text();
        mensagens->Limpar();
        QTest::keyClick(campo, Qt::Key_Tab);
        QWidget* destino = QApplication::focusWidget();
        ASSERT_TRUE(destino && !janela->FichaAtual()->isAncestorOf(destino))
            << "Tab out of the field stays in the ficha, in "
            << (destino ? destino->objectName().toStdString() : "nothing");
        // What the field's exit and the ficha's Tab left to do once the focus change is over, done.
        QApplication::processEvents();
        QWidget* teclado = QApplication::focusWidget();
        EXPECT_EQ(teclado, destino) << "the keyboard is in "
                                    << (teclado ? teclado->objectName().toStdString() : "nothing");
        EXPECT_EQ(registro(), antesDoTab);
        EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
        mensagens->Limpar();
        EXPECT_FALSE(janela->close());
        FicouNoCampo(digitado, antes);
        CorrigirEFechar(quem);
    }
}

INSTANTIATE_TEST_SUITE_P(Campos, CampoRecusadoNoFimDaFichaTest, ::testing::Values(kNascimentoDoDependente));

namespace
{

// A value another program stored in the identification, which this program refuses, and where it
// stands in that program's file: what the file of the program's own says there, and what the
// other's says.
struct ValorDeOutro {
    CampoQueRecusa caso;
    std::pair<QByteArray, QByteArray> troca;
    // What Tab out of the field, left as loaded, tells: none where the field's exit acts only on a
    // change.
    QStringList ditoNoTab;
};

void PrintTo(const ValorDeOutro& valor, std::ostream* saida)
{
    *saida << valor.caso.nome;
}

// A name with a digit in it; the same with two blanks together, which the field's exit compacts
// before it checks the name: still the name the declaration holds.
const std::vector<ValorDeOutro> kNomesGravadosPorOutro = {
    {{"um número no nome que outro programa gravou", "Identificação do Contribuinte", "LBLEDTContribuinte",
      "JOSE 2 SILVA", "Nome não pode ter números.", "JOSE 2 SILVA", "JOSE 2 SILVA",
      &NomeDoContribuinteGravado, "Identificação do Contribuinte", "Data de Nascimento"},
     {R"(CPF="11144477735" Nome="JOSÉ DA SILVA")", R"(CPF="11144477735" Nome="JOSE 2 SILVA")"},
     {QStringLiteral("Nome não pode ter números.")}},
    {{"um número no nome com dois brancos juntos que outro programa gravou", "Identificação do Contribuinte",
      "LBLEDTContribuinte", "CONTRIBUINTE  A1", "Nome não pode ter números.", "CONTRIBUINTE  A1",
      "CONTRIBUINTE  A1", &NomeDoContribuinteGravado, "Identificação do Contribuinte", "Data de Nascimento"},
     {R"(CPF="11144477735" Nome="JOSÉ DA SILVA")", R"(CPF="11144477735" Nome="CONTRIBUINTE  A1")"},
     {QStringLiteral("Nome não pode ter números.")}},
};

// A birth date after the base year, and a state the table lacks.
const std::vector<ValorDeOutro> kCamposGravadosPorOutro = {
    {{"uma data de nascimento depois do ano-base que outro programa gravou", "Identificação do Contribuinte",
      "LBLEDTDataNascimento", "17/05/2010", "Data inválida.", "17/05/2010", "17/05/2010", &NascimentoGravado,
      "Identificação do Contribuinte", "Nome do Contribuinte"},
     {R"(DataNascimento="17/05/1960")", R"(DataNascimento="17/05/2010")"},
     {QStringLiteral("Data inválida.")}},
    {{"uma sigla de UF que outro programa gravou e a tabela não tem", "Identificação do Contribuinte", "GBuf",
      "XX", "UF em branco ou sigla inválida.", "XX", "XX", &UFGravada, "Identificação do Contribuinte",
      "Nome do Contribuinte"},
     {"<UF/>", R"(<UF Codigo="XX"/>)"},
     {}},
};

class GravadoPorOutroTeste : public RecusaTeste
{
  protected:
    virtual const ValorDeOutro& Valor() const = 0;
    const CampoQueRecusa& Caso() const override { return Valor().caso; }

    // The user enters the field and leaves it as it is, with Tab, then takes a road out of the ficha;
    // or takes that road with the keyboard still in the field. What the field shows is what the
    // declaration holds, refused or not: Tab tells what its exit tells once and the keyboard stays
    // where Tab took it; no road tells it again, and each goes on. The value stays stored as it
    // was: the user never has to change a value he did not type.
    void SairSemMudar()
    {
        const QString gravado = QString::fromUtf8(Caso().gravado);
        const QString mensagem = QString::fromUtf8(Caso().mensagem);
        const QString no = QString::fromUtf8(Caso().no);
        const QString outra = OutraFicha();
        struct Estrada {
            Fechamento fechamento;
            // Taken from the field itself, not after Tab.
            bool doCampo = false;
        };
        const auto fechou = [this] { EXPECT_EQ(janela->GetDeclaracao(), nullptr) << "the close was held"; };
        const std::vector<Estrada> estradas = {
            {{"outra ficha",
              [&] {
                  ClicarNaArvore(outra);
                  EXPECT_EQ(janela->TituloPainel(), outra);
              }}},
            {{"Alt+F4",
              [&] {
                  EXPECT_TRUE(janela->close());
                  fechou();
              }}},
            {{"Esc e outra ficha",
              [&] {
                  Teclar(Qt::Key_Escape);
                  ClicarNaArvore(outra);
                  EXPECT_EQ(janela->TituloPainel(), outra);
              }}},
            {{"Fechar",
              [&] {
                  Menu("miFechar");
                  fechou();
              }}},
            {{"Nova",
              [&] {
                  Menu("miNova", TResultadoModal::Sim);
                  fechou();
              }}},
            {{"Abrir",
              [&] {
                  Menu("miAbrir", TResultadoModal::Sim);
                  fechou();
              }}},
            {{"outra ficha, do campo",
              [&] {
                  ClicarNaArvore(outra);
                  EXPECT_EQ(janela->TituloPainel(), outra);
              }},
             true},
            {{"Fechar, do campo",
              [&] {
                  Menu("miFechar");
                  fechou();
              }},
             true},
        };
        Ativar(*janela);
        execucao->Reiniciar([this] {
            GravarComoOutroPrograma(pasta.path() + QStringLiteral("/Dados"), Caso().completa, Valor().troca);
        });
        for (const Estrada& estrada : estradas) {
            SCOPED_TRACE(estrada.fechamento.nome);
            if (!janela->GetDeclaracao()) {
                ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(QuemGravou::OutroPrograma));
            } else {
                ASSERT_NO_FATAL_FAILURE(ClicarNaArvore(no));
            }
            ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
            // As stored, its blanks compacted where the field's exit ran as the ficha was shown.
            const QString mostrado = Campo()->text();
            ASSERT_TRUE(mostrado == gravado || mostrado == TClasseStr::CompactarEspacos(gravado))
                << mostrado.toStdString();
            Focar(Campo());
            ASSERT_EQ(QApplication::focusWidget(), Campo());
            mensagens->Limpar();
            if (!estrada.doCampo) {
                QTest::keyClick(Campo(), Qt::Key_Tab);
                QWidget* destino = QApplication::focusWidget();
                // What the field's exit left to do once the focus change is over, done.
                QApplication::processEvents();
                EXPECT_EQ(mensagens->Textos(), Valor().ditoNoTab);
                QWidget* teclado = QApplication::focusWidget();
                EXPECT_NE(teclado, Campo()) << "the keyboard went back to the field";
                EXPECT_EQ(teclado, destino)
                    << "the keyboard is in " << (teclado ? teclado->objectName().toStdString() : "nothing");
                mensagens->Limpar();
            }
            estrada.fechamento.fechar();
            EXPECT_FALSE(mensagens->Textos().contains(mensagem))
                << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
            dialogosVistos.clear();
        }
        if (janela->GetDeclaracao()) {
            EXPECT_TRUE(janela->close());
        }
        EXPECT_EQ(GravadoAposReinicio(QuemGravou::OutroPrograma), gravado);
    }
};

class NomeGravadoPorOutroTest : public GravadoPorOutroTeste,
                                public ::testing::WithParamInterface<ValorDeOutro>
{
  protected:
    const ValorDeOutro& Valor() const override { return GetParam(); }
};

class CampoGravadoPorOutroTest : public GravadoPorOutroTeste,
                                 public ::testing::WithParamInterface<ValorDeOutro>
{
  protected:
    const ValorDeOutro& Valor() const override { return GetParam(); }
};

} // namespace

// A name another program stored, which this program refuses (a digit in it), entered and left as
// it is: told once by Tab, the keyboard going on, and no road held by it nor telling it again; so
// also where it holds two blanks together.
TEST_P(NomeGravadoPorOutroTest, ANameTheDeclarationHoldsHoldsNoClose)
{
    SairSemMudar();
}

INSTANTIATE_TEST_SUITE_P(Nomes, NomeGravadoPorOutroTest, ::testing::ValuesIn(kNomesGravadosPorOutro));

// The same of the identification's other fields that refuse what is typed.
TEST_P(CampoGravadoPorOutroTest, AValueTheDeclarationHoldsHoldsNoClose)
{
    SairSemMudar();
}

INSTANTIATE_TEST_SUITE_P(Campos, CampoGravadoPorOutroTest, ::testing::ValuesIn(kCamposGravadosPorOutro));
