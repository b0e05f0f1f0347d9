// A value a field refuses, typed and not left, stops the close as a failed save does: the program's
// (Alt+F4, its menu item) and each command's that closes the declaration first. The field tells what it
// refused; the program and the declaration stay open on that ficha, the keyboard back in the field
// with the text as typed, nothing more said and nothing written. Corrected, the close goes on and
// stores it. So does a move to another ficha of the list of fichas, and a line of the pendency list
// followed, also one of the ficha shown. So on a declaration made by the program and on one another
// program left.

#include "ui/principal/aplicacao_principal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "model/colecao.h"
#include "model/contribuinte.h"
#include "model/dependente.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/outros_rendimentos.h"
#include "model/pendencia.h"
#include "model/rend_pj.h"
#include "model/renda_variavel.h"
#include "persistence/arquivos.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/janela_com_aplicacao_teste.h"
#include "ui/principal/principal.h"

namespace
{

using ArquivosRecusa = std::map<QString, QByteArray>;

// Who stored the declaration: the program's own roads, or another program, whose files of a
// declaration (written by hand) the program reads for the first time.
enum class QuemGravou { Programa, OutroPrograma };

const QString CpfRecusaDoPrograma = QStringLiteral("52998224725");
const QString CpfRecusaDeOutro = QStringLiteral("11144477735");

QString CpfDeQuem(QuemGravou quem)
{
    return quem == QuemGravou::Programa ? CpfRecusaDoPrograma : CpfRecusaDeOutro;
}

// The other program's declaration put into the data folder `dados`, with no run of the program on it,
// of that model; as the program's own, a gain on the stock market in January, which leaves a tax
// due against which the Law 11.033 withholding is typed.
void GravarComoOutroPrograma(const QString& dados, bool completa)
{
    const QString destino = dados + QLatin1Char('/') + CpfRecusaDeOutro;
    ASSERT_TRUE(QDir().mkpath(destino));
    const QString origem = QStringLiteral(VESK_TEST_DATA_DIR "/persistence/declaracao_gravada/entrada/");
    for (const char* prefixo : {"GC", "VC"}) {
        const QString nome = QString::fromLatin1(prefixo) + CpfRecusaDeOutro + QStringLiteral(".xml");
        ASSERT_TRUE(QFile::copy(origem + nome, destino + QLatin1Char('/') + nome));
    }
    const QString nome = QStringLiteral("DEC") + CpfRecusaDeOutro + QStringLiteral(".xml");
    QFile entrada(origem + nome);
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    QByteArray texto = entrada.readAll();
    const QByteArray janeiro = R"(<GCComuns MercVistaAcoes="0")";
    const qsizetype ganho = texto.indexOf(janeiro);
    ASSERT_GE(ganho, 0);
    texto.replace(ganho, janeiro.size(), R"(<GCComuns MercVistaAcoes="10000")");
    if (!completa)
        texto.replace(R"(Completa="true")", R"(Completa="false")");
    QFile saida(destino + QLatin1Char('/') + nome);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    ASSERT_EQ(saida.write(texto), texto.size());
}

// A field that refuses a value typed into it, on its ficha; the value it refuses, what it says (or
// asks, answered with its default), a value it takes, and that value as the declaration stores it; a
// pendency of that ficha, by the ficha's and the field's captions; the model of the declaration.
struct CampoQueRecusa {
    const char* nome;
    const char* no;
    const char* campo;
    const char* recusado;
    const char* mensagem;
    const char* corrigido;
    const char* gravado;
    QString (*lerGravado)(IFachadaVesk& fachada, const QString& cpf);
    const char* fichaPendente;
    const char* campoPendente;
    bool completa = true;
};

void PrintTo(const CampoQueRecusa& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

QString NomeDoContribuinteGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return id ? id->GetNome() : QStringLiteral("<sem declaração>");
}

QString NascimentoGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const Contribuinte* contribuinte = id ? fachada.RecuperarContribuinte(*id) : nullptr;
    return contribuinte ? contribuinte->GetDataNascimento().toString(QStringLiteral("dd/MM/yyyy"))
                        : QStringLiteral("<sem declaração>");
}

QString CodigoDoDependenteGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const auto lista = id ? fachada.RecuperarDependentes(*id, OrdemInsercao) : nullptr;
    return lista && lista->Quantidade() > 0 ? lista->Obter(0)->GetCodigo()
                                            : QStringLiteral("<sem dependente>");
}

QString CarneLeaoGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const RendImpostoPago* registro = id ? fachada.RecuperarRendImpostoPago(*id) : nullptr;
    return registro ? Formatador::FormatarValor(registro->GetImpComplementarPFImpPago())
                    : QStringLiteral("<sem declaração>");
}

QString ImpostoLeiDeJaneiroGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const ColecaoRendaVariavel* meses = id ? fachada.RecuperarRendaVariavel(*id) : nullptr;
    const RendaVariavel* janeiro = meses ? meses->ObterPorMes(1) : nullptr;
    return janeiro ? Formatador::FormatarValor(janeiro->GetImpostoRendaFonteLei())
                   : QStringLiteral("<sem declaração>");
}

// The tax the companies withheld from the holder, in both declarations.
constexpr double kRetidoPelasEmpresas = 7001.13;

const std::vector<CampoQueRecusa> kCamposQueRecusam = {
    {"um número no nome", "Identificação do Contribuinte", "LBLEDTContribuinte", "JOSE 2 SILVA",
     "Nome não pode ter números.", "MARIA DAS DORES", "MARIA DAS DORES", &NomeDoContribuinteGravado,
     "Identificação do Contribuinte", "Data de Nascimento"},
    {"uma data que não existe", "Identificação do Contribuinte", "LBLEDTDataNascimento", "31021960",
     "Data inválida.", "18061961", "18/06/1961", &NascimentoGravado, "Identificação do Contribuinte",
     "Nome do Contribuinte"},
    {"um código que a lista dos dependentes não tem", "Dependentes", "gbTipoDep", "9",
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

// A road that closes the declaration (or the program with it), as the user takes it.
struct Fechamento {
    const char* nome;
    std::function<void()> fechar;
};

class CampoRecusadoTest : public JanelaComAplicacaoTeste, public ::testing::WithParamInterface<CampoQueRecusa>
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(JanelaComAplicacaoTeste::SetUp());
        // A dialog of a command that went on (it should not) is noted and closed, so that the
        // test goes on to tell it.
        QObject::connect(&dialogos_, &QTimer::timeout, [this] {
            if (QWidget* dialogo = QApplication::activeModalWidget()) {
                dialogosVistos << QString::fromLatin1(dialogo->metaObject()->className());
                dialogo->close();
            }
        });
        dialogos_.start(10);
    }

    void TearDown() override
    {
        dialogos_.stop();
        JanelaComAplicacaoTeste::TearDown();
    }

    // The window's menu item, as the user picks it; its first question answered `resposta`.
    void Menu(const char* item, std::optional<TResultadoModal> resposta = std::nullopt)
    {
        auto* acao = janela->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(acao && acao->isEnabled()) << item;
        if (resposta)
            mensagens->Responder(*resposta);
        acao->trigger();
    }

    // The declaration stored by `quem`, of the case's model, open on the case's ficha; the program's
    // holds a dependant, as the other's, the tax a company withheld and a gain on the stock market.
    void Abrir(QuemGravou quem)
    {
        Ativar(*janela);
        if (quem == QuemGravou::Programa) {
            ASSERT_NO_FATAL_FAILURE(ArmazenarDoPrograma());
            execucao->Reiniciar();
        } else {
            execucao->Reiniciar([this] {
                GravarComoOutroPrograma(pasta.path() + QStringLiteral("/Dados"), GetParam().completa);
            });
        }
        AbrirNaFicha(quem);
    }

    void ArmazenarDoPrograma()
    {
        const auto id = ArmazenarNova(CpfRecusaDoPrograma, GetParam().completa);
        ASSERT_NE(id, nullptr);
        IFachadaVesk& fachada = *execucao->Fachada();
        auto lista = fachada.RecuperarDependentes(*id, OrdemInsercao);
        auto dependente = std::make_unique<Dependente>();
        dependente->SetChaveBeneficiario(dynamic_cast<INumeracaoOrdem&>(*lista).ObterProximoNroOrdem());
        dependente->SetCodigo(QStringLiteral("21"));
        dependente->SetNome(QStringLiteral("ANA DA SILVA"));
        dependente->SetDataNascimento(QDate(2000, 5, 17));
        fachada.IncluirDependente(*id, std::move(dependente));
        fachada.SalvarDependentes(*id);
        auto fonte = std::make_unique<RendPJ>(CpfRecusaDoPrograma);
        fonte->SetCGCCPF(QStringLiteral("60701190000104"));
        fonte->SetNomeFontePagadora(QStringLiteral("EMPRESA SA"));
        fonte->SetRedimentoPJ(64321.77);
        fonte->SetImpostoRetidoFonte(kRetidoPelasEmpresas);
        fachada.IncluirRendPJ(*id, std::move(fonte), false);
        fachada.SalvarRendPJ(*id, false);
        RendaVariavel* janeiro = fachada.RecuperarRendaVariavel(*id)->ObterPorMes(1);
        ASSERT_NE(janeiro, nullptr);
        janeiro->GetGCComuns().SetValor(GanhosLiquidosPerdas::MercVistaAcoes, 10000.0);
        fachada.SalvarRendaVariavel(*id);
    }

    // The stored declaration open on the case's ficha, in the active window.
    void AbrirNaFicha(QuemGravou quem)
    {
        Ativar(*janela);
        // As the window does when it is activated: the commands see the declaration stored.
        janela->FormActivate();
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfDeQuem(quem)));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ClicarNaArvore(QString::fromUtf8(GetParam().no));
        ASSERT_EQ(janela->TreeView()->currentItem()->text(0), QString::fromUtf8(GetParam().no));
    }

    QLineEdit* Campo() const { return janela->findChild<QLineEdit*>(QString::fromLatin1(GetParam().campo)); }

    // The declaration still open on the case's ficha, the keyboard back in the field with `texto`.
    void ContinuaNoCampo(const QString& texto)
    {
        EXPECT_TRUE(janela->isVisible()) << "the program was closed";
        ASSERT_NE(janela->GetDeclaracao(), nullptr) << "the declaration was closed";
        EXPECT_EQ(janela->TreeView()->currentItem()->text(0), QString::fromUtf8(GetParam().no));
        // The list of fichas shows that ficha's node alone selected, once the click is over.
        EXPECT_TRUE(EsperarQue([this] {
            const auto selecionados = janela->TreeView()->selectedItems();
            return selecionados.size() == 1 &&
                   selecionados.front()->text(0) == QString::fromUtf8(GetParam().no);
        }));
        QLineEdit* campo = Campo();
        ASSERT_TRUE(campo && campo->isVisible()) << "the ficha is not shown";
        // The field takes the keyboard in the window, now when the window is the active one, or
        // as soon as it is again (a box just closed).
        const auto teclado = [this] {
            return QApplication::activeWindow() == janela.get() ? QApplication::focusWidget()
                                                                : janela->focusWidget();
        };
        EXPECT_TRUE(EsperarQue([&] { return teclado() == campo; }))
            << "the keyboard is in " << (teclado() ? teclado()->objectName().toStdString() : "nothing");
        EXPECT_EQ(campo->text(), texto);
    }

    QString Dados() const { return TArqTools::ObterDirDados(); }

    EscopoMsgGravador mensagens;
    QStringList dialogosVistos;

  private:
    QTimer dialogos_;
};

} // namespace

TEST_P(CampoRecusadoTest, ARefusedValueStopsEveryCloseUntilCorrected)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const std::vector<Fechamento> fechamentos = {
        {"Alt+F4", [this] { EXPECT_FALSE(janela->close()); }},
        {"Fechar", [this] { Menu("miFechar"); }},
        {"Sair do Programa", [this] { Menu("miSair"); }},
        {"Nova", [this] { Menu("miNova", TResultadoModal::Sim); }},
        {"Abrir", [this] { Menu("miAbrir", TResultadoModal::Sim); }},
        {"Excluir", [this] { Menu("miExcluir", TResultadoModal::Sim); }},
        {"Restaurar", [this] { Menu("miRestaurar", TResultadoModal::Sim); }},
        {"Importar 2005", [this] { Menu("miImportarExercAnterior", TResultadoModal::Sim); }},
        // "Não" to keeping the rural loss the other program's declaration has, so that it converts.
        {"Converter", [this] { Menu("miConverter", TResultadoModal::Nao); }},
    };
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        Redigitar(Campo(), QString::fromUtf8(caso.recusado));
        const QString digitado = Campo()->text();
        for (const Fechamento& fechamento : fechamentos) {
            SCOPED_TRACE(fechamento.nome);
            if (!janela->GetDeclaracao()) {
                // A road before this one closed it (and failed): each road is tried on its own.
                ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(quem));
                Redigitar(Campo(), QString::fromUtf8(caso.recusado));
            }
            mensagens->Limpar();
            fechamento.fechar();
            const QStringList ditas = mensagens->Textos();
            EXPECT_EQ(ditas.isEmpty() ? QString() : ditas.last(), mensagem)
                << ditas.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(ditas.count(mensagem), 1) << ditas.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(dialogosVistos, QStringList()) << "the command went on";
            dialogosVistos.clear();
            ContinuaNoCampo(digitado);
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        }
        if (!janela->GetDeclaracao() || !Campo() || !Campo()->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(quem));
        }
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        EXPECT_TRUE(janela->close());
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        execucao->Reiniciar();
        EXPECT_EQ(caso.lerGravado(*execucao->Fachada(), CpfDeQuem(quem)), QString::fromUtf8(caso.gravado));
        execucao->Reiniciar([this] { ReporPasta(Dados(), {}); });
    }
}

// The user leaves the ficha for another one of the list, with the list's click or the next ficha's
// button: the ficha stays, its node selected in the list, and so on as a close.
TEST_P(CampoRecusadoTest, ARefusedValueKeepsItsFichaShownUntilCorrected)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const QString outra = QStringLiteral("Bens e Direitos");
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
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        ClicarNaArvore(outra);
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_EQ(janela->TreeView()->currentItem()->text(0), outra);
        EXPECT_EQ(janela->TituloPainel(), outra);
        EXPECT_TRUE(janela->close());
        execucao->Reiniciar();
        EXPECT_EQ(caso.lerGravado(*execucao->Fachada(), CpfDeQuem(quem)), QString::fromUtf8(caso.gravado));
        execucao->Reiniciar([this] { ReporPasta(Dados(), {}); });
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
            Redigitar(Campo(), QString::fromUtf8(caso.recusado));
            const QString digitado = Campo()->text();
            mensagens->Limpar();
            janela->MostrarCampo(*janela->GetDeclaracao(), *pendencia);
            EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
            ContinuaNoCampo(digitado);
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        }
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        janela->MostrarCampo(*janela->GetDeclaracao(), daFicha);
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_TRUE(janela->close());
        execucao->Reiniciar();
        EXPECT_EQ(caso.lerGravado(*execucao->Fachada(), CpfDeQuem(quem)), QString::fromUtf8(caso.gravado));
        execucao->Reiniciar([this] { ReporPasta(Dados(), {}); });
    }
}

INSTANTIATE_TEST_SUITE_P(Campos, CampoRecusadoTest, ::testing::ValuesIn(kCamposQueRecusam));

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
