// What a failed save of the identification says of typing, through the program's main window and its
// own application object, on a data folder that is full: the declaration is stored answering "Sim" to
// the joint declaration, which the identification answers "Não" as it shows, so its first look stores
// what the program fills in, closing it writes, and the write fails. The failure speaks of typing
// exactly when the user left a value changed, by whatever road (keys, a paste, a pick list's popup by
// the keyboard or by the mouse, a radio button); moving between fields (Tab, Shift+Tab, Enter, a
// click) is not typing, nor a value changed and brought back (erased, undone, picked again, a radio
// button clicked away and back), and the user hears that his declaration stays as it was stored.
// Closing the program there, the user hears that it was not closed.

#include "ui/principal/aplicacao_principal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "model/classe_str.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "persistence/arquivos.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/janela_com_aplicacao_teste.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/widgets/grid_box.h"

namespace
{

const QString CpfDigitacao = QStringLiteral("52998224725");
const QString Digitacao = QStringLiteral("o que foi digitado");
const QString ComoEstava =
    QStringLiteral("Nada desta gravação ficou gravado. A declaração continua como estava gravada.");

using ArquivosDoArmazem = std::map<QString, QByteArray>;

class DigitacaoTest;

// An act of the user on the identification shown, and whether it leaves a value changed; on the
// declaration in Campinas when it needs a choice in every list.
struct Ato {
    const char* nome;
    void (DigitacaoTest::*fazer)();
    bool digitado;
    bool emCampinas = false;
};

void PrintTo(const Ato& ato, std::ostream* saida)
{
    *saida << ato.nome;
}

class DigitacaoTest : public JanelaComAplicacaoTeste
{
  public:
    void Digitar() { Redigitar(Campo("LBLEDTEndereco"), QStringLiteral("RUA NOVA")); }

    // At the end of the street: a character typed, then erased by Backspace.
    void DigitarEApagar() { DigitarETirar(Qt::Key_Backspace); }
    // At the end of the street: a character typed, then undone by Ctrl+Z.
    void DigitarEDesfazer() { DigitarETirar(Qt::Key_Z, Qt::ControlModifier); }

    // At the end of the street: a character typed, erased, and another typed in its place.
    void DigitarApagarEDigitarOutro()
    {
        DigitarEApagar();
        auto* rua = static_cast<QLineEdit*>(Campo("LBLEDTEndereco"));
        QTest::keyClick(rua, Qt::Key_Y);
        EXPECT_TRUE(rua->text().endsWith(QLatin1Char('y'))) << rua->text().toStdString();
    }

    void Colar()
    {
        QApplication::clipboard()->setText(QStringLiteral("RUA COLADA"));
        auto* rua = static_cast<QLineEdit*>(Campo("LBLEDTEndereco"));
        Focar(rua);
        rua->selectAll();
        QTest::keyClick(rua, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(rua->text(), QStringLiteral("RUA COLADA"));
    }

    // Tab to the state, F4, Down, Enter: the list is a popup window of its own.
    void EscolherPeloTeclado()
    {
        TGridBox* uf = Uf();
        TabAte(uf);
        QTest::keyClick(uf, Qt::Key_F4);
        QWidget* lista = QApplication::activePopupWidget();
        ASSERT_NE(lista, nullptr);
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_FALSE(uf->DropDownAberto());
        EXPECT_NE(uf->text(), QString());
    }

    // The list's button, then a line of its popup, by the mouse.
    void EscolherPeloMouse()
    {
        TGridBox* uf = Uf();
        QTest::mouseClick(uf->findChild<QToolButton*>(), Qt::LeftButton);
        ASSERT_TRUE(uf->DropDownAberto());
        QTableWidget* grade = uf->Grade();
        const QPoint linha = grade->visualItemRect(grade->item(2, 0)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha);
        EXPECT_FALSE(uf->DropDownAberto());
        EXPECT_EQ(uf->text(), uf->GetCells(2, 0));
    }

    // "Sim" to the address being another than last year's, which the declaration stored as "Não".
    void MarcarOpcao()
    {
        ASSERT_FALSE(Opcao("RGEnderecoDiferente0")->isChecked());
        ClicarNaOpcao("RGEnderecoDiferente0");
    }

    // "Sim" to that question, then "Não" again, as it was stored.
    void MarcarOpcaoEVoltar()
    {
        ASSERT_TRUE(Opcao("RGEnderecoDiferente1")->isChecked());
        ClicarNaOpcao("RGEnderecoDiferente0");
        ClicarNaOpcao("RGEnderecoDiferente1");
    }

    // The answer the question holds, "Não", clicked again: nothing changes.
    void MarcarOpcaoJaMarcada()
    {
        ASSERT_TRUE(Opcao("RGEnderecoDiferente1")->isChecked());
        ClicarNaOpcao("RGEnderecoDiferente1");
    }

    // The nature of the occupation, Tab to it: F4, Down, Enter picks the next line; F4, Up, Enter
    // the stored one again.
    void EscolherEVoltar()
    {
        auto* lista = dynamic_cast<TGridBox*>(Campo("CBCodigoNaturezaOcupacao"));
        ASSERT_NE(lista, nullptr);
        const QString antes = lista->text();
        ASSERT_NE(antes, QString());
        ASSERT_NO_FATAL_FAILURE(TabAte(lista));
        for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(lista, Qt::Key_F4);
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr);
            QTest::keyClick(popup, tecla);
            QTest::keyClick(popup, Qt::Key_Return);
            EXPECT_EQ(lista->text() == antes, tecla == Qt::Key_Up) << lista->text().toStdString();
        }
    }

    // From the name, where the ficha opens, on through its fields and back: nothing is changed.
    void MoverComTeclas()
    {
        QWidget* nome = Campo("LBLEDTContribuinte");
        Focar(nome);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), nome);
    }

    void Clicar()
    {
        QWidget* rua = Campo("LBLEDTEndereco");
        QTest::mouseClick(rua, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), rua);
    }

  protected:
    // A new declaration stored answering "Sim" to the joint declaration, which the identification
    // answers "Não" as it shows: its first look changes what is stored, and nothing of it is typed.
    std::shared_ptr<IdDeclaracao> ArmazenarEmConjunto()
    {
        auto id = ArmazenarNova(CpfDigitacao, true);
        if (!id)
            return id;
        IFachadaVesk& fachada = *execucao->Fachada();
        fachada.RecuperarDeclaracao(id)->SetDeclaracaoConjunta(SimNaoSim);
        fachada.SalvarDeclaracao(*id);
        return id;
    }

    // That declaration opened on its identification, at its first look.
    void AbrirNova()
    {
        janela->SetDeclaracao(ArmazenarEmConjunto());
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ASSERT_NE(Campo("LBLEDTEndereco"), nullptr);
    }

    // The declaration closed on a full disk: the user hears the failure and that it was closed;
    // nothing is written, then or after a restart. Answers the failure's words.
    QString FecharComDiscoCheio()
    {
        const QString dados = TArqTools::ObterDirDados();
        const ArquivosDoArmazem antes = ArquivosDaPasta(dados);
        mensagens->Limpar();
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, 1);
            Comando(&TFMPrincipal::tbtFecharClick);
            EXPECT_GT(cheio.Total(), 0) << "the first look wrote nothing";
        }
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(ArquivosDaPasta(dados), antes) << "right after";
        execucao->Reiniciar();
        EXPECT_EQ(ArquivosDaPasta(dados), antes) << "after a restart";
        const QStringList ditas = mensagens->Textos();
        EXPECT_EQ(ditas.size(), 2) << ditas.join(QStringLiteral(" | ")).toStdString();
        if (ditas.size() != 2)
            return {};
        EXPECT_TRUE(
            ditas[0].startsWith(QStringLiteral("Repositório XML - Erro salvando o arquivo de Declaração!")))
            << ditas[0].toStdString();
        EXPECT_EQ(ditas[1], TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada));
        return ditas[0];
    }

    // A new declaration whose address is a street in Campinas, SP, opened on its identification, at
    // its first look: every list of the ficha shows a choice.
    void AbrirNovaEmCampinas()
    {
        const auto id = ArmazenarEmConjunto();
        ASSERT_NE(id, nullptr);
        IFachadaVesk& fachada = *execucao->Fachada();
        Contribuinte* contribuinte = fachada.RecuperarContribuinte(*id);
        ASSERT_NE(contribuinte, nullptr);
        Endereco& endereco = *contribuinte->GetEndereco();
        endereco.GetUF()->SetCodigo(QStringLiteral("SP"));
        endereco.GetMunicipio()->SetCodigo(QStringLiteral("6291"));
        endereco.SetTipoLogradouro(QStringLiteral("rua "));
        contribuinte->GetNaturezaOcupacao()->SetCodigo(QStringLiteral("11"));
        fachada.SalvarContribuinte(*id);
        janela->SetDeclaracao(id);
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
    }

    QWidget* Campo(const char* nome) const { return janela->findChild<QWidget*>(QString::fromLatin1(nome)); }
    TGridBox* Uf() const
    {
        auto* uf = dynamic_cast<TGridBox*>(Campo("GBuf"));
        EXPECT_NE(uf, nullptr);
        return uf;
    }
    // At the end of the street, a character typed, then taken back by that key.
    void DigitarETirar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        auto* rua = static_cast<QLineEdit*>(Campo("LBLEDTEndereco"));
        Focar(rua);
        QTest::keyClick(rua, Qt::Key_End);
        const QString antes = rua->text();
        QTest::keyClick(rua, Qt::Key_X);
        EXPECT_EQ(rua->text(), antes + QLatin1Char('x'));
        QTest::keyClick(rua, tecla, modificadores);
        EXPECT_EQ(rua->text(), antes);
    }
    QAbstractButton* Opcao(const char* nome) const
    {
        auto* opcao = janela->findChild<QAbstractButton*>(QString::fromLatin1(nome));
        EXPECT_NE(opcao, nullptr) << nome;
        return opcao;
    }
    // A click on the answer's mark, scrolled into sight: the rest of the button's width takes no
    // click.
    void ClicarNaOpcao(const char* nome)
    {
        QAbstractButton* opcao = Opcao(nome);
        ASSERT_NE(opcao, nullptr);
        for (QScrollArea* area : janela->findChildren<QScrollArea*>())
            if (area->widget() && area->widget()->isAncestorOf(opcao))
                area->ensureWidgetVisible(opcao);
        QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(6, opcao->height() / 2));
        EXPECT_TRUE(opcao->isChecked()) << nome;
    }
    // Tab, from the name, until the field has the focus.
    void TabAte(QWidget* campo)
    {
        Focar(Campo("LBLEDTContribuinte"));
        for (int i = 0; i < 40 && QApplication::focusWidget() != campo; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), campo);
    }

    EscopoMsgGravador mensagens;
};

class DigitacaoAtoTest : public DigitacaoTest, public ::testing::WithParamInterface<Ato>
{
};

} // namespace

TEST_P(DigitacaoAtoTest, AFailedSaveSpeaksOfTypingExactlyWhenAValueChanged)
{
    if (GetParam().emCampinas)
        ASSERT_NO_FATAL_FAILURE(AbrirNovaEmCampinas());
    else
        ASSERT_NO_FATAL_FAILURE(AbrirNova());
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().fazer)());
    const QString falha = FecharComDiscoCheio();
    EXPECT_EQ(falha.contains(Digitacao), GetParam().digitado) << falha.toStdString();
    EXPECT_EQ(falha.endsWith(ComoEstava), !GetParam().digitado) << falha.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Atos, DigitacaoAtoTest,
    ::testing::Values(Ato{"digitado", &DigitacaoTest::Digitar, true},
                      Ato{"colado", &DigitacaoTest::Colar, true},
                      Ato{"lista_pelo_teclado", &DigitacaoTest::EscolherPeloTeclado, true},
                      Ato{"lista_pelo_mouse", &DigitacaoTest::EscolherPeloMouse, true},
                      Ato{"botao_de_opcao", &DigitacaoTest::MarcarOpcao, true},
                      Ato{"tab_shift_tab_enter", &DigitacaoTest::MoverComTeclas, false},
                      Ato{"clique", &DigitacaoTest::Clicar, false},
                      Ato{"digitado_e_apagado", &DigitacaoTest::DigitarEApagar, false},
                      Ato{"digitado_e_desfeito", &DigitacaoTest::DigitarEDesfazer, false},
                      Ato{"digitado_apagado_e_outro", &DigitacaoTest::DigitarApagarEDigitarOutro, true},
                      Ato{"lista_mudada_e_de_volta", &DigitacaoTest::EscolherEVoltar, false, true},
                      Ato{"opcao_mudada_e_de_volta", &DigitacaoTest::MarcarOpcaoEVoltar, false},
                      Ato{"opcao_ja_marcada", &DigitacaoTest::MarcarOpcaoJaMarcada, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// The identification shown again from a pendency of its own loads as on its first showing: what it
// fills in is the program's, and its failed save says nothing of typing.
TEST_F(DigitacaoTest, TheIdentificationShownFromAPendencyTellsNoTyping)
{
    ASSERT_NO_FATAL_FAILURE(AbrirNova());
    janela->MostrarCampo(*janela->GetDeclaracao(),
                         Pendencia(true, 0, QStringLiteral("Preencha o nome"),
                                   QStringLiteral("Nome do Contribuinte"),
                                   QStringLiteral("Identificação do Contribuinte")));
    EXPECT_EQ(QApplication::focusWidget(), Campo("LBLEDTContribuinte"));
    const QString falha = FecharComDiscoCheio();
    EXPECT_TRUE(falha.endsWith(ComoEstava)) << falha.toStdString();
}

// A street typed, then a pendency of the identification followed: the ficha loads again over what
// was typed, which its loading finds nothing to add to, and closing still stores the street.
TEST_F(DigitacaoTest, WhatWasTypedBeforeAPendencyOfTheSameFichaIsStillSaved)
{
    janela->SetDeclaracao(ArmazenarNova(CpfDigitacao, true));
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Digitar());
    janela->MostrarCampo(*janela->GetDeclaracao(),
                         Pendencia(true, 0, QStringLiteral("Preencha o nome"),
                                   QStringLiteral("Nome do Contribuinte"),
                                   QStringLiteral("Identificação do Contribuinte")));
    Comando(&TFMPrincipal::tbtFecharClick);
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    execucao->Reiniciar();
    const auto id = execucao->Fachada()->RecuperarIdDeclaracao(CpfDigitacao);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(execucao->Fachada()->RecuperarContribuinte(*id)->GetEndereco()->GetLogradouro(),
              QStringLiteral("RUA NOVA"));
    EXPECT_TRUE(mensagens->Textos().isEmpty())
        << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
}

// Closing the program (Alt+F4, the window's close) where the declaration's save fails: the program
// stays, and the user hears the failure, that the declaration was closed, and that the program was
// not, as a command whose close failed tells it.
TEST_F(DigitacaoTest, AProgramWhoseCloseFailsSaysItWasNotClosed)
{
    ASSERT_NO_FATAL_FAILURE(AbrirNova());
    mensagens->Limpar();
    {
        VigiaGravacao cheio(VigiaGravacao::Encher, 1);
        EXPECT_FALSE(janela->close());
    }
    EXPECT_TRUE(janela->isVisible());
    const QStringList ditas = mensagens->Textos();
    ASSERT_EQ(ditas.size(), 3) << ditas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(ditas[0].startsWith(QStringLiteral("Repositório XML - Erro salvando")) &&
                ditas[0].endsWith(ComoEstava))
        << ditas[0].toStdString();
    EXPECT_EQ(ditas[1], TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada));
    EXPECT_EQ(ditas[2],
              TMsgErro::FmtMsgErr(TFMPrincipal::kNaoProsseguiu, {QStringLiteral("fechar o programa")}));
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
}

// A command named with a capital (last year's import) is named inside the sentence that tells it was
// not done: "Não foi possível importar…".
TEST_F(DigitacaoTest, ACommandWhoseCloseFailsIsNamedInsideTheSentence)
{
    ASSERT_NO_FATAL_FAILURE(AbrirNova());
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    {
        VigiaGravacao cheio(VigiaGravacao::Encher, 1);
        Comando(&TFMPrincipal::miImportarExercAnteriorClick);
    }
    const QStringList ditas = mensagens->Textos();
    ASSERT_FALSE(ditas.isEmpty());
    EXPECT_EQ(ditas.last(),
              QStringLiteral("Não foi possível importar dados de uma declaração do ano anterior, "
                             "porque a declaração atual não pôde ser gravada ao ser fechada. "
                             "Resolvido o motivo acima, tente de novo."))
        << ditas.join(QStringLiteral(" | ")).toStdString();
}

// A link where the new declaration's document should be refuses the save of its first look before
// anything is written: what the program filled in is refused, and the user hears nothing of typing,
// but that his declaration stays as it was stored.
TEST_F(DigitacaoTest, ARefusedSaveOfWhatTheProgramFilledInTellsNoTyping)
{
    const auto id = ArmazenarEmConjunto();
    ASSERT_NE(id, nullptr);
    const QString dec = QStringLiteral("%1/%2/DEC%2.xml").arg(TArqTools::ObterDirDados(), CpfDigitacao);
    const QString fora = pasta.path() + QStringLiteral("/DEC-fora.xml");
    ASSERT_TRUE(QFile::rename(dec, fora));
    ASSERT_TRUE(QFile::link(fora, dec));
    janela->SetDeclaracao(id);
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    const ArquivosDoArmazem antes = ArquivosDaPasta(TArqTools::ObterDirDados());
    QFile alvo(fora);
    ASSERT_TRUE(alvo.open(QIODevice::ReadOnly));
    const QByteArray guardado = alvo.readAll();
    mensagens->Limpar();
    Comando(&TFMPrincipal::tbtFecharClick);
    const QStringList ditas = mensagens->Textos();
    ASSERT_EQ(ditas.size(), 2) << ditas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(ditas[0].startsWith(QStringLiteral("Repositório XML - A declaração não pode ser gravada!")))
        << ditas[0].toStdString();
    EXPECT_TRUE(ditas[0].endsWith(
        QStringLiteral("\nNada desta gravação foi gravado. A declaração continua como estava gravada.")))
        << ditas[0].toStdString();
    EXPECT_EQ(ditas[1], TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada));
    EXPECT_EQ(ArquivosDaPasta(TArqTools::ObterDirDados()), antes);
    alvo.seek(0);
    EXPECT_EQ(alvo.readAll(), guardado);
}

class DigitacaoListaTest : public DigitacaoTest, public ::testing::WithParamInterface<const char*>
{
};

// Every list of the identification, chosen from by the keyboard alone: Tab to it, F4, Down, Enter.
TEST_P(DigitacaoListaTest, AChoiceInAListByTheKeyboardIsTyping)
{
    ASSERT_NO_FATAL_FAILURE(AbrirNovaEmCampinas());
    auto* lista = dynamic_cast<TGridBox*>(Campo(GetParam()));
    ASSERT_NE(lista, nullptr);
    const QString antes = lista->text();
    EXPECT_NE(antes, QString());
    ASSERT_NO_FATAL_FAILURE(TabAte(lista));
    QTest::keyClick(lista, Qt::Key_F4);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_NE(lista->text(), antes);
    const QString falha = FecharComDiscoCheio();
    EXPECT_TRUE(falha.contains(Digitacao)) << falha.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Listas, DigitacaoListaTest,
                         ::testing::Values("GBuf", "gbMunicipio", "gbTipoLogradouros",
                                           "CBCodigoNaturezaOcupacao"),
                         [](const auto& info) { return std::string(info.param); });
