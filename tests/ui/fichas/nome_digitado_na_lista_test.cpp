// A name typed into a choice-only list of the identification (the street's type, the municipality),
// in the program's main window over its real tables, picks the row it names, and that row is what
// the declaration keeps, on a declaration the program made and on one another program left. The keys
// reach the program as the window system hands them over, each with the time it was pressed: a
// user's pace, a fast typist and a pause are told apart by those times, never by the clock of a
// busy test machine.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <qpa/qwindowsysteminterface.h>
#include <string>
#include <tuple>
#include <vector>

#include "model/contribuinte.h"
#include "model/endereco.h"
#include "model/id_declaracao.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/origem_declaracao_teste.h"
#include "ui/widgets/grid_box.h"

namespace
{

const char* const Tipo = "gbTipoLogradouros";
const char* const Municipio = "gbMunicipio";

// Milliseconds between two keys.
enum class Ritmo : unsigned long { DoUsuario = 150, Rapido = 20 };

// The keyboard of the window system: each key goes to the window with the time it was pressed.
class Teclado
{
  public:
    explicit Teclado(QWindow& janela) : janela_(janela) {}

    // One key per character, `ritmo` apart; a capital with Shift held around it, as a keyboard sends it.
    void Digitar(const QString& texto, Ritmo ritmo)
    {
        for (const QChar c : texto) {
            const bool maiuscula = c.isUpper();
            if (maiuscula)
                Enviar(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, {});
            const Qt::KeyboardModifiers mods = maiuscula ? Qt::ShiftModifier : Qt::NoModifier;
            Tecla(c.toUpper().unicode(), mods, QString(c));
            if (maiuscula)
                Enviar(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, {});
            instante_ += static_cast<unsigned long>(ritmo);
        }
    }

    void Tecla(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& texto = {})
    {
        Enviar(QEvent::KeyPress, tecla, mods, texto);
        Enviar(QEvent::KeyRelease, tecla, mods, texto);
    }

    // Longer than the platform's interval between the keys of one word.
    void Pausar() { instante_ += static_cast<unsigned long>(QApplication::keyboardInputInterval()) + 1; }

  private:
    void Enviar(QEvent::Type tipo, int tecla, Qt::KeyboardModifiers mods, const QString& texto)
    {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            &janela_, instante_, tipo, tecla, mods, texto);
        QApplication::processEvents();
    }

    QWindow& janela_;
    unsigned long instante_ = 1'000'000;
};

class NomeDigitadoTest : public JanelaPrincipalTeste
{
  protected:
    void SetUp() override
    {
        JanelaPrincipalTeste::SetUp();
        ASSERT_GT(QApplication::keyboardInputInterval(), static_cast<int>(Ritmo::DoUsuario))
            << "the platform's interval is shorter than a user's pace";
        teclado = std::make_unique<Teclado>(*janela->windowHandle());
    }

    // The declaration of that origin open on its identification.
    void Abrir(Origem origem)
    {
        if (origem == Origem::DoPrograma) {
            id = ArmazenarNova(CpfDoPrograma, true);
        } else {
            execucao->Reiniciar(
                [this] { GravarDeclaracaoDeOutroPrograma(pasta.path() + QStringLiteral("/Dados")); });
            id = execucao->Fachada()->RecuperarIdDeclaracao(CpfDeOutroPrograma);
        }
        ASSERT_NE(id, nullptr);
        janela->SetDeclaracao(id);
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ASSERT_NE(Lista(Tipo), nullptr) << "the identification is not shown";
    }

    // Into the list, as Tab brings the user there; the municipalities of São Paulo first, its state
    // typed into the UF and left by Tab.
    void EntrarNaLista(const char* nome)
    {
        if (QString::fromLatin1(nome) == QLatin1String(Municipio)) {
            Focar(Lista("GBuf"));
            teclado->Digitar(QStringLiteral("SP"), Ritmo::DoUsuario);
            teclado->Tecla(Qt::Key_Tab);
            ASSERT_EQ(End().GetUF()->GetCodigo().toStdString(), "SP");
        } else {
            Focar(Lista(nome));
        }
        ASSERT_EQ(QApplication::focusWidget(), Lista(nome));
    }

    // The declaration closed as the program closes it, the program started again, the declaration
    // read back from its file.
    void FecharEReabrir()
    {
        ASSERT_TRUE(janela->GravarAoFechar());
        execucao->Reiniciar();
        const QString cpf = id->GetCPF();
        id = execucao->Fachada()->RecuperarIdDeclaracao(cpf);
        ASSERT_NE(id, nullptr);
    }

    TGridBox* Lista(const char* nome) const
    {
        return janela->findChild<TGridBox*>(QString::fromLatin1(nome));
    }
    Endereco& End() const { return *execucao->Fachada()->RecuperarContribuinte(*id)->GetEndereco(); }
    // What the declaration keeps of the list: the street's type, or the municipality's code.
    QString Guardado(const char* nome) const
    {
        return QString::fromLatin1(nome) == QLatin1String(Tipo) ? End().GetTipoLogradouro()
                                                                : End().GetMunicipio()->GetCodigo();
    }

    EscopoMsgGravador msgs; // the CEP another program stored is not in the municipality chosen
    std::unique_ptr<Teclado> teclado;
    std::shared_ptr<IdDeclaracao> id;
};

// ---------------------------------------------------------------------------------------
// Whole names, at a user's pace and fast.

struct CasoNome {
    const char* lista;
    const char* digitado;
    const char* mostrado; // the row's name, as the list shows it
    const char* guardado; // the street's type, or the municipality's code
};

const CasoNome kNomes[] = {
    {Tipo, "Rua", "RUA", "RUA"},
    {Tipo, "rua", "RUA", "RUA"},
    {Tipo, "RUA", "RUA", "RUA"},
    {Tipo, "R", "RECANTO", "RECANTO"},
    // RO finds RODOVIA; no type begins with ROT.
    {Tipo, "Rota", "RODOVIA", "RODOVIA"},
    {Municipio, "Campinas", "Campinas", "6291"},
    {Municipio, "sao paulo", "São Paulo", "7107"},
    // Aguaí comes before them, under AGUA.
    {Municipio, "Aguas", "Águas da Prata", "6107"},
    {Municipio, "C", "Cabrália Paulista", "6267"},
    // CAMPIN finds the first Campina; none begins with CAMPINH.
    {Municipio, "Campinha", "Campina do Monte Alegre", "2999"},
    // No municipality of São Paulo begins with an X: none is chosen.
    {Municipio, "Xavantina", "", ""},
};

using ParametroNome = std::tuple<CasoNome, Ritmo, Origem>;

void PrintTo(const ParametroNome& parametro, std::ostream* saida)
{
    const auto& [caso, ritmo, origem] = parametro;
    *saida << caso.lista << " \"" << caso.digitado << "\", " << static_cast<unsigned long>(ritmo) << " ms, "
           << NomeDaOrigem(origem);
}

class NomeNaListaTest : public NomeDigitadoTest, public ::testing::WithParamInterface<ParametroNome>
{
};

TEST_P(NomeNaListaTest, TheRowTypedIsShownAndKeptInTheDeclaration)
{
    const auto& [caso, ritmo, origem] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir(origem));
    ASSERT_NO_FATAL_FAILURE(EntrarNaLista(caso.lista));
    teclado->Digitar(QString::fromUtf8(caso.digitado), ritmo);
    EXPECT_EQ(Lista(caso.lista)->text().toStdString(), caso.mostrado);
    teclado->Tecla(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), Lista(caso.lista));

    ASSERT_NO_FATAL_FAILURE(FecharEReabrir());
    EXPECT_EQ(Guardado(caso.lista).toStdString(), caso.guardado);
    janela->SetDeclaracao(id);
    ASSERT_NE(Lista(caso.lista), nullptr);
    EXPECT_EQ(Lista(caso.lista)->text().toStdString(), caso.mostrado) << "after a restart";
}

std::string NomeDoParametro(const ::testing::TestParamInfo<ParametroNome>& info)
{
    const auto& [caso, ritmo, origem] = info.param;
    std::string nome = std::to_string(info.index) + "_";
    for (const char* c = caso.digitado; *c; ++c)
        nome += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    nome += ritmo == Ritmo::DoUsuario ? "_Usuario" : "_Rapido";
    nome += origem == Origem::DoPrograma ? "_DoPrograma" : "_DeOutroPrograma";
    return nome;
}

INSTANTIATE_TEST_SUITE_P(Nomes, NomeNaListaTest,
                         ::testing::Combine(::testing::ValuesIn(kNomes),
                                            ::testing::Values(Ritmo::DoUsuario, Ritmo::Rapido),
                                            ::testing::Values(Origem::DoPrograma, Origem::DeOutroPrograma)),
                         NomeDoParametro);

// ---------------------------------------------------------------------------------------
// What the other keys do to the name being typed.

// One step of the user: a text typed at a user's pace, a key, a pause, or a click on a field.
struct Passo {
    const char* texto = nullptr;
    int tecla = 0;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    bool pausa = false;
    const char* clicado = nullptr;
};

Passo Texto(const char* texto)
{
    return Passo{.texto = texto};
}
Passo Tecla(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return Passo{.tecla = tecla, .mods = mods};
}
Passo Pausa()
{
    return Passo{.pausa = true};
}
Passo Clique(const char* campo)
{
    return Passo{.clicado = campo};
}

struct CasoTeclas {
    const char* nome;
    const char* lista;
    std::vector<Passo> passos;
    const char* mostrado;
};

void PrintTo(const CasoTeclas& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class TeclasNaListaTest : public NomeDigitadoTest, public ::testing::WithParamInterface<CasoTeclas>
{
};

TEST_P(TeclasNaListaTest, OtherKeysEndOrMendTheNameAsTheyShould)
{
    const CasoTeclas& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir(Origem::DoPrograma));
    ASSERT_NO_FATAL_FAILURE(EntrarNaLista(caso.lista));
    TGridBox* lista = Lista(caso.lista);
    for (const Passo& passo : caso.passos) {
        if (passo.pausa)
            teclado->Pausar();
        else if (passo.clicado)
            QTest::mouseClick(janela->findChild<QWidget*>(QString::fromLatin1(passo.clicado)),
                              Qt::LeftButton);
        else if (passo.texto)
            teclado->Digitar(QString::fromUtf8(passo.texto), Ritmo::DoUsuario);
        else
            teclado->Tecla(passo.tecla, passo.mods);
    }
    EXPECT_FALSE(lista->DropDownAberto());
    EXPECT_EQ(lista->text().toStdString(), caso.mostrado);
    // The row shown is the one the ficha takes as the list is left; a closed drop-down hands the
    // activation back, as the window system would.
    Ativar(*janela);
    Focar(lista);
    teclado->Tecla(Qt::Key_Tab);
    const int linha = lista->IndexOf(0, QString::fromUtf8(caso.mostrado));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(Guardado(caso.lista).toStdString(), lista->GetCells(linha, 1).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Teclas, TeclasNaListaTest,
    ::testing::Values(
        CasoTeclas{"APauseStartsANewName", Tipo, {Texto("R"), Pausa(), Texto("P")}, "PARQUE"},
        CasoTeclas{
            "APauseInsideAWordStartsANewName", Municipio, {Texto("Cam"), Pausa(), Texto("Sa")}, "Sabino"},
        CasoTeclas{"ALetterLeadingNowhereKeepsTheRow",
                   Municipio,
                   {Texto("Cam"), Texto("Sa")},
                   "Campina do Monte Alegre"},
        CasoTeclas{"BackspaceTakesBackTheLastLetter",
                   Municipio,
                   {Texto("Campo"), Tecla(Qt::Key_Backspace), Texto("inas")},
                   "Campinas"},
        CasoTeclas{
            "AnArrowEndsTheName", Municipio, {Texto("Cam"), Tecla(Qt::Key_Down), Texto("p")}, "Pacaembu"},
        CasoTeclas{"LeavingTheListEndsTheName",
                   Municipio,
                   {Texto("Cam"), Clique("LBLEDTDDDTelefone"), Tecla(Qt::Key_Backtab, Qt::ShiftModifier),
                    Texto("p")},
                   "Pacaembu"},
        CasoTeclas{"TheOpenDropDownTakesTheNameAndEnterChoosesIt",
                   Municipio,
                   {Tecla(Qt::Key_F4), Texto("Campinas"), Tecla(Qt::Key_Return)},
                   "Campinas"},
        CasoTeclas{"TheDropDownLeftByEscapeKeepsTheRow",
                   Municipio,
                   {Texto("Campinas"), Tecla(Qt::Key_F4), Texto("sao"), Tecla(Qt::Key_Escape)},
                   "Campinas"}),
    [](const ::testing::TestParamInfo<CasoTeclas>& info) { return std::string(info.param.nome); });

} // namespace
