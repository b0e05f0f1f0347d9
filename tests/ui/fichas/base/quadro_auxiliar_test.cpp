#include "ui/fichas/base/quadro_auxiliar.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <optional>
#include <ostream>
#include <qpa/qwindowsysteminterface.h>
#include <tuple>
#include <utility>
#include <vector>

#include "model/id_declaracao.h"
#include "model/rend_discriminado.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/grupos_parciais.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/numeros_no_arquivo.h"
#include "tests/support/prazo.h"
#include "tests/support/texto_impresso.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/digitacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/gerenciador_lento_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "ui/fichas/ficha_rend_isentos.h"
#include "ui/widgets/edit_valor.h"

namespace
{

const QString Tipo = TiposRendEspecificacao::RendIsenLucros;

class QuadroAuxiliarTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        AbrirDeclaracao();
    }
    void TearDown() override
    {
        dialogo.reset();
        execucao.reset();
    }

    void AbrirDeclaracao()
    {
        id = std::make_shared<IdDeclaracao>(QStringLiteral("11144477735"));
        id->SetCPF(QStringLiteral("11144477735"));
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        ASSERT_NE(execucao->Fachada()->RecuperarDeclaracao(id), nullptr);
    }

    TfmAuxiliarRendimentosTribExclusiva& Dialogo()
    {
        if (!dialogo) {
            dialogo.emplace(*id, Tipo);
            dialogo->CarregarItens();
        }
        return *dialogo;
    }

    void Adicionar(const QString& nome, double valor)
    {
        AoAbrirModal([nome, valor](QDialog& entrada) { PreencherEntrada(entrada, nome, valor); });
        Dialogo().btAdicionarClick();
    }

    // "Adicionar" clicked on a table with no key left, which holds one entry of 10,00: it tells the
    // table's numbering and asks for no entry; the table keeps its entry and the file the bytes it
    // held before (`antes`).
    void AdicionarSemNumero(const QByteArray& antes)
    {
        mensagens->Limpar();
        {
            const DialogoProibido<QDialog> entrada;
            Dialogo().btAdicionarClick();
            EXPECT_EQ(entrada.Abertos(), 0);
        }
        EXPECT_EQ(mensagens->Textos(), QStringList{PalavrasSemNumero});
        EXPECT_EQ(Dialogo().Grade()->rowCount(), 1);
        EXPECT_EQ(Dialogo().PainelTotal()->text().trimmed(), QStringLiteral("10,00"));
        EXPECT_EQ(Bytes(), antes);
    }

    QStringList Nomes()
    {
        QStringList nomes;
        const auto entradas = execucao->Fachada()->RecuperarRendEspecificacoes(*id, Tipo);
        for (int i = 0; i < entradas->Quantidade(); ++i)
            nomes << entradas->Obter(i)->GetNome();
        return nomes;
    }

    // The entries stored, each with its amount.
    std::vector<std::pair<QString, double>> Entradas()
    {
        std::vector<std::pair<QString, double>> lidas;
        const auto entradas = execucao->Fachada()->RecuperarRendEspecificacoes(*id, Tipo);
        for (int i = 0; i < entradas->Quantidade(); ++i)
            lidas.emplace_back(entradas->Obter(i)->GetNome(), entradas->Obter(i)->GetValor());
        return lidas;
    }

    QString Arquivo() const
    {
        return QStringLiteral("%1/Dados/%2/DEC%2.xml").arg(pasta.path(), id->GetCPF());
    }
    QByteArray Bytes() const
    {
        QFile arquivo(Arquivo());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
    }
    // The table's keys as the next run reads them, with its last key.
    std::pair<int, std::vector<int>> Chaves()
    {
        dialogo.reset();
        execucao->Reiniciar();
        AbrirDeclaracao();
        const auto entradas = execucao->Fachada()->RecuperarRendEspecificacoes(*id, Tipo);
        std::vector<int> chaves;
        for (int i = 0; i < entradas->Quantidade(); ++i)
            chaves.push_back(entradas->Obter(i)->GetChave());
        return {entradas->GetUltimoNroOrdem(), chaves};
    }

    QPushButton* Botao(const char* nome)
    {
        return Dialogo().findChild<QPushButton*>(QString::fromLatin1(nome));
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    std::optional<TfmAuxiliarRendimentosTribExclusiva> dialogo;
    EscopoMsgGravador mensagens;
};

TEST_F(QuadroAuxiliarTest, AddedEntriesAreSavedAndTotalled)
{
    EXPECT_FALSE(Botao("btEditar")->isEnabled());
    EXPECT_FALSE(Botao("btExcluir")->isEnabled());
    Adicionar(QStringLiteral("Banco A"), 1000.00);
    Adicionar(QStringLiteral("Banco B"), 234.56);
    EXPECT_EQ(Dialogo().PainelTotal()->text().trimmed(), QStringLiteral("1.234,56"));
    EXPECT_EQ(Dialogo().Grade()->rowCount(), 2);
    EXPECT_EQ(Dialogo().Grade()->item(1, 2)->text(), QStringLiteral("234,56"));
    EXPECT_EQ(Dialogo().ValorTransportado(0), 1234.56);
    EXPECT_EQ(Dialogo().Descricao(), QStringLiteral("Banco A, Banco B"));
    EXPECT_TRUE(Botao("btEditar")->isEnabled());

    // Another run of the program finds them.
    dialogo.reset();
    execucao->Reiniciar();
    AbrirDeclaracao();
    EXPECT_EQ(Nomes(), (QStringList{QStringLiteral("Banco A"), QStringLiteral("Banco B")}));
    EXPECT_EQ(Dialogo().PainelTotal()->text().trimmed(), QStringLiteral("1.234,56"));
}

TEST_F(QuadroAuxiliarTest, EntriesWithoutNameOrAmountAreDroppedSilently)
{
    Adicionar(QStringLiteral("   "), 10.00);
    Adicionar(QStringLiteral("Sem valor"), 0);
    AoAbrirModal(
        [](QDialog& entrada) { PreencherEntrada(entrada, QStringLiteral("Cancelada"), 5.0, false); });
    Dialogo().btAdicionarClick();
    EXPECT_TRUE(Nomes().isEmpty());
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(Dialogo().Grade()->rowCount(), 1);
    // A row without an entry cannot be edited or deleted.
    EXPECT_FALSE(Botao("btEditar")->isEnabled());
    Dialogo().btExcluirClick();
    EXPECT_EQ(Dialogo().PainelTotal()->text().trimmed(), QStringLiteral("0,00"));
}

TEST_F(QuadroAuxiliarTest, EditingAndDeletingChangeTheStoredEntries)
{
    Adicionar(QStringLiteral("Um"), 10.00);
    Adicionar(QStringLiteral("Dois"), 20.00);
    Dialogo().Grade()->setCurrentCell(0, 1);
    AoAbrirModal([](QDialog& entrada) { PreencherEntrada(entrada, QStringLiteral("Um e meio"), 15.50); });
    Dialogo().btEditarClick();
    EXPECT_EQ(Dialogo().Grade()->item(0, 1)->text(), QStringLiteral("Um e meio"));
    EXPECT_EQ(Dialogo().PainelTotal()->text().trimmed(), QStringLiteral("35,50"));
    Dialogo().btExcluirClick();
    EXPECT_EQ(Nomes(), QStringList{QStringLiteral("Dois")});
    EXPECT_EQ(Dialogo().PainelTotal()->text().trimmed(), QStringLiteral("20,00"));
    Dialogo().Grade()->setCurrentCell(0, 1);
    Dialogo().btExcluirClick();
    EXPECT_TRUE(Nomes().isEmpty());
    EXPECT_EQ(Dialogo().Grade()->rowCount(), 1);
    EXPECT_FALSE(Botao("btExcluir")->isEnabled());
}

TEST_F(QuadroAuxiliarTest, AnEmptiedTableAsksBeforeCarryingZero)
{
    mensagens->Responder(TResultadoModal::Nao);
    EXPECT_EQ(Dialogo().ValorTransportado(150.00), 150.00);
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Deseja que seja transportado valor ZERO?")});
    mensagens->Responder(TResultadoModal::Sim);
    EXPECT_EQ(Dialogo().ValorTransportado(150.00), 0.0);
    mensagens->Limpar();
    EXPECT_EQ(Dialogo().ValorTransportado(0), 0.0);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
}

TEST_F(QuadroAuxiliarTest, CancellingKeepsTheLineButNotTheEntriesUndone)
{
    QString descricao = QStringLiteral("antiga");
    AoAbrirModal([](QDialog& tabela) {
        AoAbrirModal([](QDialog& entrada) { PreencherEntrada(entrada, QStringLiteral("Nova"), 99.00); });
        tabela.findChild<QPushButton*>(QStringLiteral("btAdicionar"))->click();
        Clicar(tabela, "BitBtn3");
    });
    EXPECT_EQ(QuadroAuxiliar::Executar(*id, Tipo, descricao, 12.34), 12.34);
    EXPECT_EQ(descricao, QStringLiteral("antiga"));
    EXPECT_EQ(Nomes(), QStringList{QStringLiteral("Nova")});

    AoAbrirModal([](QDialog& tabela) { Clicar(tabela, "bOk"); });
    EXPECT_EQ(QuadroAuxiliar::Executar(*id, Tipo, descricao, 12.34), 99.00);
    EXPECT_EQ(descricao, QStringLiteral("Nova"));
}

// A file that keeps this table alone of the nineteen (another program's, an earlier version's), on a
// full disk: an entry edited and left as it was, by "OK" or by "Cancelar", writes nothing and tells
// nothing.
TEST_F(QuadroAuxiliarTest, AnEntryLeftAsItWasOverATableStoredAloneWritesNothingOnAFullDisk)
{
    Adicionar(QStringLiteral("Banco A"), 1000.00);
    dialogo.reset();
    execucao->Reiniciar([&] {
        RetirarDoDocumento(Arquivo(), grupos_parciais::TabelaAuxiliarSozinha(Tipo.toStdString()).retirar);
    });
    AbrirDeclaracao();
    const QByteArray antes = Bytes();
    mensagens->Limpar();
    for (const bool confirmar : {true, false}) {
        SCOPED_TRACE(confirmar ? "OK" : "Cancelar");
        VigiaGravacao cheio(VigiaGravacao::Encher, 1);
        Dialogo().Grade()->setCurrentCell(0, 1);
        AoAbrirModal([confirmar](QDialog& entrada) {
            PreencherEntrada(entrada, QStringLiteral("Banco A"), 1000.00, confirmar);
        });
        Dialogo().btEditarClick();
        EXPECT_EQ(Nomes(), QStringList{QStringLiteral("Banco A")});
        EXPECT_TRUE(mensagens->Textos().isEmpty())
            << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(cheio.Total(), 0) << cheio.Caminhos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(Bytes(), antes);
    }
    dialogo.reset();
    execucao->Reiniciar();
    EXPECT_EQ(Bytes(), antes);
}

// A table that holds the highest key (a file another program left) takes no new entry: "Adicionar"
// tells it and asks for none; the table and the file stay as they were.
TEST_F(QuadroAuxiliarTest, ATableHoldingTheHighestKeyAsksForNoEntry)
{
    Adicionar(QStringLiteral("Banco A"), 10.00);
    const std::pair<int, std::vector<int>> guardadas[] = {{3, {MaiorNumero}}, {MaiorNumero, {1}}};
    for (const auto& [ultimo, chaves] : guardadas) {
        SCOPED_TRACE(ultimo);
        dialogo.reset();
        execucao->Reiniciar(
            [&] { ReescreverNumerosDaLista(Arquivo(), Tipo, QStringLiteral("Chave"), ultimo, chaves); });
        AbrirDeclaracao();
        const QByteArray antes = Bytes();
        AdicionarSemNumero(antes);
        EXPECT_EQ(Chaves(), std::make_pair(ultimo, chaves));
        EXPECT_EQ(Bytes(), antes);
    }
}

// The table opens with the keyboard on it. A description, Tab, an amount and Enter typed at once, as
// a user who takes the table for a form types them, make an entry: the first key opens "Adicionar"'s
// entry with it, the rest go on there, and the entry is stored and carried. So again over the table
// that now holds it, its row current.
TEST_F(QuadroAuxiliarTest, WhatIsTypedIntoTheTableAsItOpensBecomesAStoredEntry)
{
    const struct {
        const char* nome;
        const char* valor;
        double total;
    } digitados[] = {{"Aluguel", "1500,00", 1500.00}, {"Condominio", "250,00", 1750.00}};
    QStringList nomes;
    for (const auto& digitado : digitados) {
        SCOPED_TRACE(digitado.nome);
        nomes << QString::fromLatin1(digitado.nome);
        AoAbrirModal([this, &digitado](QDialog& tabela) {
            ASSERT_TRUE(
                EsperarQue([&tabela] { return QGuiApplication::focusWindow() == tabela.windowHandle(); }));
            const Digitacao digitacao(QStringLiteral("%1<Tab>%2<Return>")
                                          .arg(QLatin1String(digitado.nome), QLatin1String(digitado.valor)));
            EXPECT_TRUE(EsperarQue([&digitacao] { return digitacao.Terminada(); }));
            EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join('|').toStdString();
            Clicar(tabela, "bOk");
        });
        QString descricao;
        EXPECT_EQ(QuadroAuxiliar::Executar(*id, Tipo, descricao, 0), digitado.total);
        EXPECT_EQ(descricao, nomes.join(QStringLiteral(", ")));
        execucao->Reiniciar();
        AbrirDeclaracao();
        EXPECT_EQ(Nomes(), nomes);
    }
}

// The highest key, handed to an entry that is then deleted: no entry holds it, yet no key is left.
// "Adicionar" tells the table's numbering and asks for no entry, in the same run and in the next.
TEST_F(QuadroAuxiliarTest, ATableWhoseHighestKeyWentWithADeletedEntryAsksForNoEntry)
{
    Adicionar(QStringLiteral("Banco A"), 10.00);
    dialogo.reset();
    execucao->Reiniciar(
        [&] { ReescreverNumerosDaLista(Arquivo(), Tipo, QStringLiteral("Chave"), MaiorNumero - 1, {1}); });
    AbrirDeclaracao();
    Adicionar(QStringLiteral("Banco B"), 20.00);
    ASSERT_EQ(Dialogo().Grade()->item(1, 0)->text(), QString::number(MaiorNumero));
    Dialogo().btExcluirClick();
    for (const char* vez : {"na mesma partida", "na partida seguinte"}) {
        SCOPED_TRACE(vez);
        const QByteArray antes = Bytes();
        AdicionarSemNumero(antes);
        EXPECT_EQ(Chaves(), std::make_pair(MaiorNumero, std::vector<int>{1}));
    }
}

// ---------------------------------------------------------------------------------------
// Keys typed into the table before its entry holds the keyboard.

struct EntradaDigitada {
    const char* nome;
    const char* valor;
    double total;
};

const EntradaDigitada kDigitados[] = {{"ALUGUEL SALA", "1500", 1500.00}, {"Juros Gama", "250,00", 250.00}};

using ParametroDigitado = std::tuple<EntradaDigitada, digitacao::Ritmo>;

void PrintTo(const ParametroDigitado& parametro, std::ostream* saida)
{
    const auto& [caso, ritmo] = parametro;
    *saida << '"' << caso.nome << "\", " << digitacao::NomeDoRitmo(ritmo);
}

// Once every key typed is taken (`digitado` holds and the window system has none left), the table
// carries its total; an entry still open then never gets the keys it lacks: what it shows is told
// and it is cancelled.
class FimDaDigitacao
{
  public:
    explicit FimDaDigitacao(std::function<bool()> digitado) : digitado_(std::move(digitado))
    {
        QObject::connect(&relogio_, &QTimer::timeout, [this] { Conferir(); });
        relogio_.start(10);
    }

    // The table carried, or the typing given up.
    bool Encerrada() const { return !relogio_.isActive(); }

  private:
    void Conferir()
    {
        if (prazo_.hasExpired()) {
            ADD_FAILURE() << "as teclas digitadas não chegaram ao fim";
            relogio_.stop();
            Digitacao::FecharModais();
            return;
        }
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !digitado_() || QWindowSystemInterface::windowSystemEventsQueued() > 0)
            return;
        if (auto* entrada = dynamic_cast<TFmEditarEspecificacaoRendimentos*>(modal)) {
            ADD_FAILURE() << "a entrada ficou com \"" << entrada->Nome()->text().toStdString() << "\" e \""
                          << entrada->Valor()->text().toStdString() << '"';
            entrada->reject();
            return;
        }
        relogio_.stop();
        Clicar(*modal, "bOk");
    }

    std::function<bool()> digitado_;
    QTimer relogio_;
    QDeadlineTimer prazo_{prazo::kEventoMs};
};

class DigitadoNaTabelaTest : public QuadroAuxiliarTest,
                             public ::testing::WithParamInterface<ParametroDigitado>
{
};

// A description, Tab, an amount and Enter typed into the table as it holds the keyboard: all at
// once, queued before the program takes the first (which opens the entry), or at a person's pace
// while the window manager of a busy machine gives the entry the keyboard only once the description
// is typed. Every key lands in the entry, in order: the entry stored and carried is the one typed,
// in this run and the next.
TEST_P(DigitadoNaTabelaTest, EveryKeyTypedBeforeTheEntryHoldsTheKeyboardLandsInIt)
{
    const auto& [caso, ritmo] = GetParam();
    const QString nome = QString::fromLatin1(caso.nome);
    const QString resto = QStringLiteral("<Tab>%1<Return>").arg(QLatin1String(caso.valor));
    std::optional<GerenciadorLento> gerenciador;
    std::optional<DigitacaoNoRitmo> descricao;
    std::optional<DigitacaoNoRitmo> valor;
    bool digitado = false;
    const FimDaDigitacao fim([&digitado] { return digitado; });
    AoAbrirModal([&](QDialog& tabela) {
        ASSERT_TRUE(
            EsperarQue([&tabela] { return QGuiApplication::focusWindow() == tabela.windowHandle(); }));
        if (ritmo == digitacao::Ritmo::DeUmaVez) {
            DigitarDeUmaVez(*tabela.windowHandle(), nome + resto);
            digitado = true;
            return;
        }
        gerenciador.emplace();
        descricao.emplace(nome, digitacao::kPassoDePessoaMs, [&] {
            gerenciador->Liberar();
            valor.emplace(resto, digitacao::kPassoDePessoaMs, [&digitado] { digitado = true; });
        });
    });
    QString descricaoTransportada;
    EXPECT_EQ(QuadroAuxiliar::Executar(*id, Tipo, descricaoTransportada, 0), caso.total);
    EXPECT_EQ(descricaoTransportada, nome);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join('|').toStdString();
    execucao->Reiniciar();
    AbrirDeclaracao();
    EXPECT_EQ(Entradas(), (std::vector<std::pair<QString, double>>{{nome, caso.total}}));
}

// The ficha's table button clicked, then a description, Tab, an amount and Enter typed on before the
// table holds the keyboard: all queued at once behind the click, or at a person's pace while the
// window manager of a busy machine gives the table and its entry the keyboard only once the
// description is typed. The window system hands those keys to the ficha's window, which the table
// and then the entry block. Every key lands in the entry the first one opens, in order: the entry
// stored is the one typed, in this run and the next, and the ficha's line carries it.
TEST_P(DigitadoNaTabelaTest, EveryKeyTypedAfterTheFichasTableButtonLandsInTheEntry)
{
    const auto& [caso, ritmo] = GetParam();
    const QString nome = QString::fromLatin1(caso.nome);
    const QString resto = QStringLiteral("<Tab>%1<Return>").arg(QLatin1String(caso.valor));
    QWidget janela;
    auto* painel = new QWidget(&janela);
    (new QVBoxLayout(&janela))->addWidget(painel);
    janela.resize(900, 700);
    Ativar(janela);
    TfmRendimentoIsento ficha;
    ficha.Ativar(painel, *id);
    QApplication::processEvents();
    auto* botao = ficha.findChild<QToolButton*>(QStringLiteral("BtQuadroAuxiliarLucros"));
    ASSERT_NE(botao, nullptr);
    ASSERT_EQ(janela.childAt(botao->mapTo(&janela, botao->rect().center())), botao);

    std::optional<GerenciadorLento> gerenciador;
    std::optional<DigitacaoNoRitmo> descricao;
    std::optional<DigitacaoNoRitmo> valor;
    bool digitado = false;
    const FimDaDigitacao fim([&digitado] { return digitado; });
    if (ritmo == digitacao::Ritmo::DeUmaVez) {
        EnfileirarClique(*botao);
        DigitarDeUmaVez(*janela.windowHandle(), nome + resto);
        digitado = true;
    } else {
        gerenciador.emplace();
        EnfileirarClique(*botao);
        descricao.emplace(nome, digitacao::kPassoDePessoaMs, [&] {
            gerenciador->Liberar();
            valor.emplace(resto, digitacao::kPassoDePessoaMs, [&digitado] { digitado = true; });
        });
    }
    ASSERT_TRUE(EsperarQue([&fim] { return fim.Encerrada() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(ficha.findChild<TEditValor*>(QStringLiteral("ceIsentoLucros"))->Valor(), caso.total);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join('|').toStdString();
    ficha.Desativar();
    execucao->Reiniciar();
    AbrirDeclaracao();
    EXPECT_EQ(Entradas(), (std::vector<std::pair<QString, double>>{{nome, caso.total}}));
}

INSTANTIATE_TEST_SUITE_P(Digitado, DigitadoNaTabelaTest,
                         ::testing::Combine(::testing::ValuesIn(kDigitados),
                                            ::testing::Values(digitacao::Ritmo::DeUmaVez,
                                                              digitacao::Ritmo::DePessoa)));

} // namespace
