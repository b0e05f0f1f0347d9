/*
 * Checks the identification ficha of the taxpayer: loading, what each field does when it is left,
 * the lists of states and municipalities, the dialogs, saving, and the way from a pendency to its
 * control. The fixture starts a run of the program on a temporary data folder, opens one
 * declaration and puts the ficha on a panel, beside a plain field that serves as somewhere else to
 * go. A test changes the model, calls Abrir, acts through helpers such as Preencher, Escolher and
 * Clicar, and compares the controls, the model and the recorded messages. The checks of a field
 * run when the focus leaves it, so the helpers end with a focus change and let the pending events
 * run. Saving happens in Desativar, and a test that wants the stored values empties the cache of
 * the facade before reading.
 */
#include "ui/fichas/ficha_contribuinte.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <ostream>
#include <set>

#include "model/classe_str.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/layouts_tabelas.h"
#include "model/pendencia.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/repositorio_tabelas.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/fichas/escolhas_contribuinte.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/grid_box.h"

namespace
{

const QString CpfDaFichaContribuinte = QStringLiteral("11144477735");
// The title of the ficha, and also the name by which its pendencies refer to it.
const QString Ficha = QStringLiteral("Identificação do Contribuinte");
// Buritirana (MA) is given a single CEP in the tables of these tests.
const QString MunicipioCepUnico = QStringLiteral("0136");
// Stored without punctuation; the field shows it through its mask as 65935-959.
const QString CepUnico = QStringLiteral("65935959");

// The tables this build generated, with one change: a municipality whose only range is a
// single CEP, which the real tables lack.
QString PastaTabelas()
{
    // Both are static: the tables are copied for the first test that asks and shared by the
    // others, and the folder lives until the program ends.
    static QTemporaryDir pasta;
    static bool pronta = false;
    if (!pronta) {
        const QDir origem(QStringLiteral(VESK_TABLES_BUILD_DIR));
        for (const QString& nome : origem.entryList({QStringLiteral("*.txt")}, QDir::Files))
            QFile::copy(origem.filePath(nome), QDir(pasta.path()).filePath(nome));
        const QString ceps = RepositorioTabelasArquivo::CaminhoTabela(pasta.path(), TDefRepositorios::Ceps);
        RepositorioTabelasArquivo::Registros registros;
        RepositorioTabelasArquivo::LerArquivo(registros, ceps, TDefRepositorios::Ceps);
        // The ranges the municipality already has are removed before the new one is added. In the
        // other order the new one would be removed with them.
        registros.removeIf([](const QStringList& r) { return r.value(0).trimmed() == MunicipioCepUnico; });
        // A range is a municipality with its first and last CEP. With both ends equal the range
        // holds exactly one CEP.
        registros.append({MunicipioCepUnico, CepUnico, CepUnico});
        RepositorioTabelasArquivo::GravarArquivo(registros, TDefRepositorios::Ceps, ceps);
        pronta = true;
    }
    return pasta.path();
}

// Each test gets its own data folder, run, window and ficha; only the folder of tables is shared.
// The ficha is built last, when the declaration is open and the panel stands in an active window.
class FichaContribuinteTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The run is created here and not with the other members because it needs the path of the
        // folder, which is known to be valid only after the check above.
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path(), PastaTabelas()));
        id = std::make_shared<IdDeclaracao>(CpfDaFichaContribuinte);
        id->SetCPF(CpfDaFichaContribuinte);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(true);
        // Opens the declaration for this id, so that the accessors below have something to read.
        ASSERT_NE(Fachada()->RecuperarDeclaracao(id), nullptr);

        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(painel);
        layout->addWidget(fora);
        janela.resize(700, 720);
        Ativar(janela);
        ficha = std::make_unique<TFMContribuinte>();
    }

    // The ficha goes before the run it works with. The temporary folder, declared first among the
    // members, is removed after both.
    void TearDown() override
    {
        ficha.reset();
        execucao.reset();
    }

    const std::shared_ptr<IFachadaVesk>& Fachada() const { return execucao->Fachada(); }

    // Messages given while the ficha opens are dropped, so a test sees only those its own steps
    // cause. Set up the model before this call, since the ficha loads it here.
    void Abrir()
    {
        ficha->Ativar(painel, *id);
        QApplication::processEvents();
        msgs->Limpar();
    }

    // These ask the facade at each use, so they still give the right object after its cache is
    // emptied. A reference kept across that point would not.
    Contribuinte& Contrib() { return *Fachada()->RecuperarContribuinte(*id); }
    Endereco& End() { return *Contrib().GetEndereco(); }
    Declaracao& Decl() { return *Fachada()->RecuperarDeclaracao(id); }

    // Finds a control by type and object name. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    template <class T = QLineEdit> T* Campo(const QString& nome)
    {
        T* campo = ficha->findChild<T*>(nome);
        EXPECT_NE(campo, nullptr) << nome.toStdString();
        return campo;
    }
    TGridBox* Lista(const QString& nome) { return Campo<TGridBox>(nome); }
    QString Rotulo(const QString& nome) { return Campo<TBevelLabel>(nome)->BLabel()->text(); }
    QRadioButton* Opcao(const QString& grupo, int indice)
    {
        // The buttons of a group carry its name and their index: "RGTipoEndereco" and 1 give
        // "RGTipoEndereco1".
        return Campo<QRadioButton>(grupo + QString::number(indice));
    }

    // As a user: into the field, old text away, the new one typed, then out of the field.
    void Preencher(QLineEdit* campo, const QString& texto)
    {
        Focar(campo);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        // In a masked field the cursor may stand after the blank positions, so it is brought to
        // the start before typing.
        campo->home(false);
        QTest::keyClicks(campo, texto);
        Sair();
    }
    // On the round mark, where a radio button takes a click.
    static void Clicar(QRadioButton* botao)
    {
        QTest::mouseClick(botao, Qt::LeftButton, Qt::NoModifier, QPoint(6, botao->height() / 2));
        QApplication::processEvents();
    }
    void Sair()
    {
        Focar(fora);
        // The exit from a field may leave work in the event queue, such as sending the focus back
        // after a refused value, and it has to run before the test looks.
        QApplication::processEvents();
    }
    // Opens a pick-list's drop-down and clicks the row.
    void Escolher(TGridBox* caixa, int linha)
    {
        // A code that is not in the list gives no valid row. The test then fails here instead of
        // clicking nowhere.
        ASSERT_GE(linha, 0);
        Focar(caixa);
        caixa->AbrirDropDown();
        QTableWidget* grade = caixa->Grade();
        // The row is scrolled into view first, or its rectangle could lie outside the part of the
        // table that receives the click.
        grade->scrollToItem(grade->item(linha, 0));
        const QPoint ponto = grade->visualRect(grade->model()->index(linha, 0)).center();
        const QPoint global = grade->viewport()->mapToGlobal(ponto);
        // The press and the release are built by hand and sent to the viewport of the list. As Qt
        // expects, the press has the left button among those held down and the release has none.
        QMouseEvent press(QEvent::MouseButtonPress, ponto, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grade->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, ponto, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(grade->viewport(), &release);
        QApplication::processEvents();
        EXPECT_FALSE(caixa->DropDownAberto());
        // The closed pop-up hands the activation back, as the window system would.
        Ativar(janela);
        // The focus ends in the box and not outside it, so a test can look at what the choice
        // alone does and then leave with Sair.
        Focar(caixa);
    }
    void EscolherUF(const QString& uf)
    {
        TGridBox* caixa = Lista(QStringLiteral("GBuf"));
        // Column 0 of the list of states holds the code.
        Escolher(caixa, caixa->IndexOf(0, uf));
    }
    void EscolherMunicipio(const QString& codigo)
    {
        TGridBox* caixa = Lista(QStringLiteral("gbMunicipio"));
        // The list of municipalities has the name in column 0 and the code in column 1, so the
        // search is in the second. It needs the state chosen before, as the list is filled for one
        // state.
        Escolher(caixa, caixa->IndexOf(1, codigo));
    }

    // Declared first so that it is destroyed last, after whatever still uses the files in it.
    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    EscopoMsgGravador msgs;
    QWidget janela;
    // The panel and the outside field are children of the window, which deletes them.
    QWidget* painel = new QWidget(&janela);
    QLineEdit* fora = new QLineEdit(&janela);
    // Held by pointer, so that TearDown can destroy it early and a test can put a new one in its
    // place.
    std::unique_ptr<TFMContribuinte> ficha;
};

TEST_F(FichaContribuinteTest, LoadShowsTheStoredIdentification)
{
    // Set in memory and not saved: the ficha reads the same objects from the facade.
    Contribuinte& c = Contrib();
    c.SetDataNascimento(QDate(1960, 5, 17));
    c.SetTituloEleitoral(QStringLiteral("0043567801902"));
    c.GetNaturezaOcupacao()->SetCodigo(QStringLiteral("11"));
    c.GetOcupacaoPrincipal()->SetCodigo(QStringLiteral("101"));
    End().GetUF()->SetCodigo(QStringLiteral("SP"));
    End().GetMunicipio()->SetCodigo(QStringLiteral("6291"));
    // Stored in lower case with a space after it; the list shows "RUA".
    End().SetTipoLogradouro(QStringLiteral("rua "));
    End().SetCEP(QStringLiteral("13010000"));
    End().SetCodigoPais(QStringLiteral("13"));
    End().SetCodigoExterior(QStringLiteral("2"));
    Decl().SetNumeroReciboUltimaDeclaracao(QStringLiteral("123456789012"));
    Decl().SetDeclaracaoConjunta(SimNaoSim);
    Abrir();

    EXPECT_EQ(ficha->GetTitulo(), Ficha);
    // Opening this ficha leaves it marked as modified before the user does anything.
    EXPECT_TRUE(ficha->GetModificado());
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTContribuinte"))->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_TRUE(Campo(QStringLiteral("LBLEDTContribuinte"))->hasFocus());
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTDataNascimento"))->displayText(), QStringLiteral("17/05/1960"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTTituloEleitoral"))->displayText(), QStringLiteral("0043567801902"));
    EXPECT_TRUE(
        Rotulo(QStringLiteral("LBLEDTNaturezaOcupacao")).startsWith(QStringLiteral("Empregado de empresa")));
    EXPECT_TRUE(Rotulo(QStringLiteral("BOcupacaoPrincipal"))
                    .startsWith(QStringLiteral("Membro do poder legislativo")));
    // The description was not set above: loading looked it up by the code and put it in the model
    // as well as on the label.
    EXPECT_EQ(c.GetOcupacaoPrincipal()->GetDescricao(), Rotulo(QStringLiteral("BOcupacaoPrincipal")));
    EXPECT_EQ(Lista(QStringLiteral("gbTipoLogradouros"))->text(), QStringLiteral("RUA"));
    EXPECT_EQ(Lista(QStringLiteral("GBuf"))->text(), QStringLiteral("SP"));
    EXPECT_TRUE(Lista(QStringLiteral("gbMunicipio"))->isEnabled());
    EXPECT_EQ(Lista(QStringLiteral("gbMunicipio"))->text(), QStringLiteral("Campinas"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTCEP"))->displayText(), QStringLiteral("13010-000"));
    // Country 13 is shown as "013", and the code of the representation abroad goes from "2" to
    // "002".
    EXPECT_EQ(Lista(QStringLiteral("gbPaises"))->text(), QStringLiteral("013"));
    EXPECT_EQ(Rotulo(QStringLiteral("BLEnderecoExterior")), QStringLiteral("002"));
    EXPECT_EQ(Campo(QStringLiteral("MENumeroReciboUltimaDeclaracao"))->displayText(),
              QStringLiteral("123456789012"));
    EXPECT_TRUE(Campo(QStringLiteral("MENumeroReciboDeclaracaoAnter"))->isHidden());
    // The Sim stored above has become Não by the time the ficha is open.
    EXPECT_EQ(Decl().GetDeclaracaoConjunta(), SimNaoNao);
    EXPECT_TRUE(msgs->Textos().isEmpty());
}

// The name, birth date and voter card share a line: each caption, as wide as its text, stands
// clear of the others and of the fields, and the line fits an 800 x 600 window.
TEST_F(FichaContribuinteTest, TheCaptionsOfTheNameLineStandApart)
{
    Abrir();
    // Each name adds its caption and then its field, so even places are captions and odd ones
    // fields: 0 and 1 for the name, 2 and 3 for the date, 4 and 5 for the voter card.
    std::vector<QRect> areas;
    for (const char* nome : {"LBLEDTContribuinte", "LBLEDTDataNascimento", "LBLEDTTituloEleitoral"}) {
        const QString campo = QString::fromLatin1(nome);
        auto* rotulo = Campo<QLabel>(campo + QStringLiteral("Label"));
        QRect texto = rotulo->geometry();
        // A label narrower than its text would be cut off, so the width it asks for counts when
        // that is larger.
        texto.setWidth(std::max(texto.width(), rotulo->sizeHint().width()));
        areas.push_back(texto);
        areas.push_back(Campo(campo)->geometry());
    }
    // Starting j after i compares each pair once: six areas make fifteen pairs.
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(areas[i].intersects(areas[j])) << i << " over " << j;
    // The ficha panel of an 800 x 600 main window is about 610 pixels wide.
    EXPECT_LT(std::max(areas[4].right(), areas[5].right()), 600);
}

// The occupation code is widened to show its whole mask: the pick button and the description
// beside it move along instead of covering it, and the line still fits an 800 x 600 window.
TEST_F(FichaContribuinteTest, TheOccupationPickButtonStandsBesideTheCode)
{
    Abrir();
    const QRect codigo = Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal"))->geometry();
    const QRect botao = Campo<QToolButton>(QStringLiteral("BtOcupacao"))->geometry();
    const QRect descricao = Campo<TBevelLabel>(QStringLiteral("BOcupacaoPrincipal"))->geometry();
    EXPECT_FALSE(codigo.intersects(botao));
    EXPECT_FALSE(botao.intersects(descricao));
    // The description must keep a useful width after giving room to the code and the button.
    EXPECT_GT(descricao.width(), 300);
    // The whole of each rectangle has to lie inside, so an item that sticks out on the right fails
    // too.
    const QRect dentro(0, 0, 600, ficha->height());
    for (const QRect& area : {codigo, botao, descricao})
        EXPECT_TRUE(dentro.contains(area)) << area.x() << "," << area.y() << " " << area.width();
}

// Whatever gives a masked field the focus (here the program, as after a message box or on
// opening), typing starts at its first empty position instead of after the mask.
TEST_F(FichaContribuinteTest, TypingAfterTheProgramFocusedAMaskedFieldKeepsTheDigits)
{
    Abrir();
    // The first eight digits read as a date, 01/01/1980, so the date field takes them like the
    // others do and does not refuse them when it is left.
    const QString digitos = QStringLiteral("0101198012345");
    int testados = 0;
    for (QLineEdit* campo : ficha->findChildren<QLineEdit*>()) {
        // Fields without a mask, hidden or closed ones take no part.
        if (campo->inputMask().isEmpty() || !campo->isVisible() || !campo->isEnabled())
            continue;
        SCOPED_TRACE(campo->objectName().toStdString());
        campo->setText(QString());
        // The reason given is neither the mouse nor the Tab key, which is the case where the
        // cursor has to be placed without help from either.
        campo->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(campo->hasFocus());
        QTest::keyClicks(campo, digitos);
        // With the punctuation and the blanks removed, what is left must be the beginning of the
        // digits typed. A field of eight positions keeps "01011980"; if the cursor had started
        // further in, the text would be shorter or empty.
        const QString guardado = TClasseStr::RetirarPontuacao(campo->displayText()).remove(u'_').trimmed();
        EXPECT_FALSE(guardado.isEmpty());
        EXPECT_TRUE(digitos.startsWith(guardado)) << guardado.toStdString();
        ++testados;
    }
    // A lower limit, so that the loop cannot pass by skipping the fields it is meant to try.
    EXPECT_GE(testados, 7);
}

// The CEP lookup opens the page of the setting [Sites] CEP through the desktop's opener (here a
// stand-in on the PATH that answers as told); an empty setting or an opener that fails is told
// in Portuguese, and the opener's own words stay off the terminal.
TEST_F(FichaContribuinteTest, CepLookupOpensTheConfiguredPageOrSaysWhyNot)
{
    QTemporaryDir programas;
    ASSERT_TRUE(programas.isValid());
    const QString chamada = programas.filePath(QStringLiteral("chamada.txt"));
    const QString xdgOpen = programas.filePath(QStringLiteral("xdg-open"));
    const QByteArray caminhoAntes = qgetenv("PATH");
    qputenv("PATH", programas.path().toLocal8Bit() + ':' + caminhoAntes);
    // Puts the path back when the test ends, also when an ASSERT leaves it early, so the tests
    // after it are not affected.
    struct Restaurar {
        QByteArray caminho;
        ~Restaurar() { qputenv("PATH", caminho); }
    } restaurar{caminhoAntes};
    const auto opener = [&](int saida) {
        QFile script(xdgOpen);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The script saves its first argument, writes a complaint to the error output and ends
        // with the code asked for.
        script.write("#!/bin/sh\necho \"$1\" > '" + chamada.toLocal8Bit() +
                     "'\necho 'xdg-open: no method available for opening' >&2\nexit " +
                     QByteArray::number(saida) + "\n");
        script.close();
        // The script must be executable to be started by name.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(chamada);
    };
    Abrir();
    auto* botao = Campo<QPushButton>(QStringLiteral("btCEP"));

    // The opener would succeed, but the settings have no page yet, so the user is told which
    // section lacks it and the opener is not started.
    ASSERT_NO_FATAL_FAILURE(opener(0));
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_EQ(msgs->Mensagens().size(), 1u);
    EXPECT_TRUE(msgs->Ultima().texto.contains(QStringLiteral("não está configurado")))
        << msgs->Ultima().texto.toStdString();
    EXPECT_TRUE(msgs->Ultima().texto.contains(QStringLiteral("[Sites]")));
    EXPECT_FALSE(QFile::exists(chamada));

    QFile ini(pasta.filePath(QStringLiteral("VESK2006.INI")));
    // Appended while the program is running: the next click finds the value, so the setting is
    // read at the click and not only at the start.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // The value has neither the scheme nor the path of the page. The program adds both, as the
    // comparison below shows.
    ini.write("[Sites]\r\nCEP=www.correios.exemplo\r\n");
    ini.close();
    // The message of the first click is cleared, so the check for no messages below speaks of this
    // click alone.
    msgs->Limpar();
    QTest::mouseClick(botao, Qt::LeftButton);
    // The opener runs on its own: its answer is in once the program has handled its end.
    ASSERT_TRUE(EsperarQue(AbridoresAtendidos));
    QFile lida(chamada);
    ASSERT_TRUE(lida.open(QIODevice::ReadOnly));
    EXPECT_EQ(lida.readAll().trimmed(),
              QByteArray("http://www.correios.exemplo/servicos/cep/cep_default.cfm"));
    EXPECT_TRUE(msgs->Mensagens().empty());

    // Now the opener runs but ends with 3. A code other than zero counts as failure and is told in
    // one message with the full address.
    ASSERT_NO_FATAL_FAILURE(opener(3));
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_TRUE(EsperarQue(AbridoresAtendidos));
    ASSERT_EQ(msgs->Mensagens().size(), 1u);
    EXPECT_EQ(msgs->Ultima().texto,
              QStringLiteral(
                  "Não foi possível abrir a página http://www.correios.exemplo/servicos/cep/cep_default.cfm. "
                  "Verifique se há um navegador instalado."));
}

TEST_F(FichaContribuinteTest, StateEXOrBlankLeavesTheStateEmptyAndTheMunicipalityClosed)
{
    // Both cases have a municipality stored, to show that it does not open the list when there is
    // no usable state.
    for (const QString& uf : {QStringLiteral("EX"), QString()}) {
        SCOPED_TRACE(uf.toStdString());
        End().GetUF()->SetCodigo(uf);
        End().GetMunicipio()->SetCodigo(QStringLiteral("6291"));
        Abrir();
        EXPECT_EQ(Lista(QStringLiteral("GBuf"))->text(), QString());
        EXPECT_EQ(Lista(QStringLiteral("GBuf"))->ItemIndex(), -1);
        EXPECT_FALSE(Lista(QStringLiteral("gbMunicipio"))->isEnabled());
        // Closed at the end of each pass, so that the next state is loaded by a new opening.
        ficha->Desativar();
    }
}

TEST_F(FichaContribuinteTest, CepOutsideTheChosenMunicipalityWarnsAndStaysStored)
{
    Abrir();
    EscolherUF(QStringLiteral("SP"));
    // The state is stored by the choice itself; the list of municipalities opens at once, before
    // the field is left.
    EXPECT_EQ(End().GetUF()->GetCodigo(), QStringLiteral("SP"));
    EXPECT_TRUE(Lista(QStringLiteral("gbMunicipio"))->isEnabled());
    EscolherMunicipio(QStringLiteral("6291"));
    Sair();
    EXPECT_EQ(End().GetMunicipio()->GetCodigo(), QStringLiteral("6291"));
    EXPECT_EQ(End().GetMunicipio()->GetDescricao(), QStringLiteral("Campinas"));

    // Eight digits, but outside the ranges of the municipality chosen. It is only a warning: the
    // value is stored all the same.
    Preencher(Campo(QStringLiteral("LBLEDTCEP")), QStringLiteral("01001000"));
    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral("O CEP não pertence ao município.")});
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Aviso);
    EXPECT_EQ(End().GetCEP(), QStringLiteral("01001000"));

    msgs->Limpar();
    Preencher(Campo(QStringLiteral("LBLEDTCEP")), QStringLiteral("13010000"));
    EXPECT_TRUE(msgs->Textos().isEmpty());
    EXPECT_EQ(End().GetCEP(), QStringLiteral("13010000"));

    // With four digits the CEP is incomplete, and that is the one message given: nothing is said
    // about the municipality.
    Preencher(Campo(QStringLiteral("LBLEDTCEP")), QStringLiteral("1301"));
    EXPECT_EQ(msgs->Textos(),
              QStringList{QStringLiteral("CEP inválido. Informe-o com oito dígitos numéricos.")});
}

// The municipalities of every state come with the program, capitals or not.
TEST_F(FichaContribuinteTest, AddressInAnyMunicipalityIsAcceptedWithItsCep)
{
    // The codes are plain ASCII; the names may have accents and are read as UTF-8.
    struct Caso {
        const char* uf;
        const char* codigo;
        const char* nome;
        const char* cep;
    };
    // A capital and another town for each of two states. The states alternate, so each case also
    // has to replace the state and the municipality of the one before.
    const Caso casos[] = {
        {"RJ", "6001", "Rio de Janeiro", "20040020"},
        {"AM", "0255", "Manaus", "69005010"},
        {"RJ", "5865", "Niterói", "24020005"},
        {"AM", "0253", "Manacapuru", "69400001"},
    };
    Abrir();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EscolherUF(QString::fromLatin1(caso.uf));
        EscolherMunicipio(QString::fromLatin1(caso.codigo));
        Sair();
        // An ASSERT, because the CEP below would be checked against the wrong municipality if the
        // choice had failed.
        ASSERT_EQ(End().GetMunicipio()->GetCodigo(), QString::fromLatin1(caso.codigo));
        EXPECT_EQ(End().GetMunicipio()->GetDescricao(), QString::fromUtf8(caso.nome));
        msgs->Limpar(); // the previous case's CEP, told apart from the new municipality's
        Preencher(Campo(QStringLiteral("LBLEDTCEP")), QString::fromLatin1(caso.cep));
        EXPECT_TRUE(msgs->Textos().isEmpty()) << msgs->Textos().join(' ').toStdString();
        EXPECT_EQ(End().GetCEP(), QString::fromLatin1(caso.cep));
    }
}

TEST_F(FichaContribuinteTest, MunicipalityWithASingleCepFillsTheCep)
{
    Abrir();
    EscolherUF(QStringLiteral("MA"));
    EscolherMunicipio(MunicipioCepUnico);
    // The CEP is filled in by the choice itself, while the focus is still in the list, and the
    // model has it once the list is left.
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTCEP"))->displayText(), QStringLiteral("65935-959"));
    Sair();
    EXPECT_EQ(End().GetMunicipio()->GetCodigo(), MunicipioCepUnico);
    EXPECT_EQ(End().GetCEP(), CepUnico);
    EXPECT_TRUE(msgs->Textos().isEmpty());
}

TEST_F(FichaContribuinteTest, AnotherStateDropsTheMunicipalityTheSameKeepsItAndAnUnknownOneChangesNothing)
{
    Abrir();
    EscolherUF(QStringLiteral("SP"));
    EscolherMunicipio(QStringLiteral("6291"));
    Sair();

    // The same state typed again is first emptied and then entered letter by letter, and the
    // municipality outlasts those moments in between.
    Preencher(Lista(QStringLiteral("GBuf")), QStringLiteral("SP"));
    EXPECT_EQ(End().GetMunicipio()->GetCodigo(), QStringLiteral("6291"));
    EXPECT_EQ(Lista(QStringLiteral("gbMunicipio"))->text(), QStringLiteral("Campinas"));

    // Lower case is accepted and shown as "DF". The new state drops the municipality of the old
    // one, and the list now has those of the new state, among them code 9701.
    Preencher(Lista(QStringLiteral("GBuf")), QStringLiteral("df"));
    EXPECT_EQ(Lista(QStringLiteral("GBuf"))->text(), QStringLiteral("DF"));
    EXPECT_EQ(End().GetUF()->GetCodigo(), QStringLiteral("DF"));
    EXPECT_EQ(End().GetMunicipio()->GetCodigo(), QString());
    EXPECT_GE(Lista(QStringLiteral("gbMunicipio"))->IndexOf(1, QStringLiteral("9701")), 0);
    EXPECT_TRUE(msgs->Textos().isEmpty());

    EscolherMunicipio(QStringLiteral("9701"));
    Sair();
    // Two letters that are no state: the user is told, and the pair chosen just above stays as it
    // was.
    Preencher(Lista(QStringLiteral("GBuf")), QStringLiteral("XX"));
    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral("UF em branco ou sigla inválida.")});
    // Refused, it changes nothing stored, typed letter by letter nor left: the state and its
    // municipality stay a pair.
    EXPECT_EQ(End().GetUF()->GetCodigo(), QStringLiteral("DF"));
    EXPECT_EQ(End().GetMunicipio()->GetCodigo(), QStringLiteral("9701"));

    // Emptied, the state is stored blank, told, with no municipality of it.
    msgs->Limpar();
    Preencher(Lista(QStringLiteral("GBuf")), QString());
    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral("UF em branco ou sigla inválida.")});
    EXPECT_EQ(End().GetUF()->GetCodigo(), QString());
    EXPECT_EQ(End().GetMunicipio()->GetCodigo(), QString());
    EXPECT_FALSE(Lista(QStringLiteral("gbMunicipio"))->isEnabled());
}

// The municipalities of a state read alphabetically, accents and case aside, and the letter typed
// into the list finds a name that begins with it accented.
TEST_F(FichaContribuinteTest, MunicipalitiesReadAlphabeticallyAndALetterFindsAccentedNames)
{
    Abrir();
    TGridBox* municipio = Lista(QStringLiteral("gbMunicipio"));
    EscolherUF(QStringLiteral("SP"));
    ASSERT_TRUE(municipio->isEnabled());
    // Looks up the row of a name, which is in column 0, so comparing rows compares places in the
    // order shown.
    const auto linha = [municipio](const char* nome) {
        return municipio->IndexOf(0, QString::fromUtf8(nome));
    };
    ASSERT_GE(linha("São Paulo"), 0);
    // By plain character codes "São" would come after "Suzano", because "ã" has a higher code than
    // "u". Only an order that sets accents aside puts it first.
    EXPECT_LT(linha("São Paulo"), linha("Suzano"));
    // Among the A: every name up to it begins with an A, accented or not.
    const int aguas = linha("Águas de São Pedro");
    ASSERT_GE(aguas, 0);
    for (int i = 0; i <= aguas; ++i) {
        // The decomposed form splits "Á" into "A" and a separate accent, so the first character is
        // the bare letter.
        const QString nome = municipio->GetCells(i, 0);
        EXPECT_EQ(nome.normalized(QString::NormalizationForm_D).at(0), u'A') << nome.toStdString();
    }

    struct Caso {
        const char* uf;
        Qt::Key letra;
        const char* escolhido;
    };
    // The letter is typed without an accent and the name expected begins with an accented letter
    // or has one right after it.
    const Caso casos[] = {
        {"AL", Qt::Key_A, "Água Branca"},
        {"RR", Qt::Key_S, "São João da Baliza"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.uf);
        EscolherUF(QString::fromLatin1(caso.uf));
        Focar(municipio);
        // Just one key, with the focus in the closed list: the name found appears in the field at
        // once.
        QTest::keyClick(municipio, caso.letra, Qt::NoModifier);
        EXPECT_EQ(municipio->text(), QString::fromUtf8(caso.escolhido));
    }
    // Leaving the list stores what the last letter found.
    Sair();
    EXPECT_EQ(End().GetMunicipio()->GetDescricao(), QStringLiteral("São João da Baliza"));
}

// One nature of occupation: the code typed, the message and its kind when the field is left, and
// whether the occupation stays open afterwards.
struct CasoNatureza {
    const char* codigo;
    const char* mensagem;
    TTipoDialogo tipo;
    bool ocupacaoHabilitada;
};

// Adds nothing of its own; it joins the fixture with the parameter that TEST_P needs.
class NaturezaTest : public FichaContribuinteTest, public ::testing::WithParamInterface<CasoNatureza>
{
};

TEST_P(NaturezaTest, NatureOfOccupationIsCheckedWhenLeft)
{
    const CasoNatureza caso = GetParam();
    // An occupation is stored beforehand, so that it shows whether the nature chosen keeps it or
    // erases it.
    Contrib().GetOcupacaoPrincipal()->SetCodigo(QStringLiteral("101"));
    Abrir();
    Preencher(Lista(QStringLiteral("CBCodigoNaturezaOcupacao")), QString::fromUtf8(caso.codigo));
    ASSERT_EQ(msgs->Textos(), QStringList{QString::fromUtf8(caso.mensagem)});
    EXPECT_EQ(msgs->Ultima().tipo, caso.tipo);
    // The code is stored in each of the cases, even the one that is told to be invalid.
    EXPECT_EQ(Contrib().GetNaturezaOcupacao()->GetCodigo(), QString::fromUtf8(caso.codigo));
    EXPECT_EQ(Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal"))->isEnabled(), caso.ocupacaoHabilitada);
    EXPECT_EQ(Campo<QToolButton>(QStringLiteral("BtOcupacao"))->isEnabled(), caso.ocupacaoHabilitada);
    // A nature that closes the occupation erases it too, in the model and on the ficha. One that
    // leaves it open keeps 101.
    const QString ocupacao = caso.ocupacaoHabilitada ? QStringLiteral("101") : QString();
    EXPECT_EQ(Contrib().GetOcupacaoPrincipal()->GetCodigo(), ocupacao);
    EXPECT_EQ(Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal"))->text(), ocupacao);
}

// The three outcomes: 13 gives a notice and leaves the occupation open, 81 closes it, and 5 is an
// error that does not touch it. The texts are compared exactly, spacing included.
INSTANTIATE_TEST_SUITE_P(
    Codigos, NaturezaTest,
    ::testing::Values(
        CasoNatureza{"13", "Códigos 13, 61, 62, 71 e 72 não exigem ocupação principal.",
                     TTipoDialogo::Informacao, true},
        CasoNatureza{
            "81",
            "Código de Ocupação Principal não é permitido quando a natureza da ocupação é Espólio (código "
            "81 ).",
            TTipoDialogo::Informacao, false},
        CasoNatureza{"5", "Código de Natureza da Ocupação em branco ou inválido.", TTipoDialogo::Erro,
                     true}));

TEST_F(FichaContribuinteTest, EstateNatureStoredKeepsTheOccupationClosedOnLoad)
{
    // The code is in the model before the ficha opens, so the occupation must be closed by the
    // loading and not by leaving the field.
    Contrib().GetNaturezaOcupacao()->SetCodigo(QStringLiteral("81"));
    Abrir();
    EXPECT_FALSE(Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal"))->isEnabled());
    // Another nature opens the field again, which the next step needs in order to type in it.
    Preencher(Lista(QStringLiteral("CBCodigoNaturezaOcupacao")), QStringLiteral("11"));
    EXPECT_TRUE(Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal"))->isEnabled());
    Preencher(Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal")), QStringLiteral("000"));
    EXPECT_EQ(msgs->Textos(),
              QStringList{QStringLiteral("Código de Ocupação Principal em branco ou inválido.")});
    EXPECT_EQ(Rotulo(QStringLiteral("BOcupacaoPrincipal")), QStringLiteral("Código Inválido"));
    // The code is kept as typed, but no error text is passed off as its description.
    EXPECT_EQ(Contrib().GetOcupacaoPrincipal()->GetCodigo(), QStringLiteral("000"));
    EXPECT_EQ(Contrib().GetOcupacaoPrincipal()->GetDescricao(), QString());
}

TEST_F(FichaContribuinteTest, AddressAbroadRelaysTheFormAndPadsTheCountryCode)
{
    Abrir();
    // Button 1 of the group is the address abroad and button 0 the one in Brazil.
    Clicar(Opcao(QStringLiteral("RGTipoEndereco"), 1));
    EXPECT_EQ(End().GetTipoEndereco(), Endereco::kExterior);
    EXPECT_TRUE(Campo<QWidget>(QStringLiteral("PanelBrasil"))->isHidden());
    EXPECT_FALSE(Campo<QWidget>(QStringLiteral("PanelExterior"))->isHidden());
    EXPECT_TRUE(Lista(QStringLiteral("gbTipoLogradouros"))->isHidden());
    EXPECT_FALSE(Campo<QPushButton>(QStringLiteral("btCEP"))->isEnabled());
    EXPECT_EQ(Campo<QLabel>(QStringLiteral("LCEP"))->text(), QStringLiteral("ZIP"));
    EXPECT_EQ(Campo<QLabel>(QStringLiteral("LDDDTelefone"))->text(), QStringLiteral("DDI 0xx"));
    const QRect endereco = Campo(QStringLiteral("LBLEDTEndereco"))->geometry();
    // The list of street types is hidden abroad, so the address starts further left, at 73 instead
    // of 200, and takes over its room: 73 + 516 puts the end at 589.
    EXPECT_EQ(std::pair(endereco.left(), endereco.width()), std::pair(73, 516));

    // The code is filled up to three digits before it is stored, even when it is none of the list:
    // "5" is told as invalid and kept as "005".
    Preencher(Lista(QStringLiteral("gbPaises")), QStringLiteral("5"));
    EXPECT_EQ(Lista(QStringLiteral("gbPaises"))->text(), QStringLiteral("005"));
    EXPECT_EQ(End().GetCodigoPais(), QStringLiteral("005"));
    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral("Código do país em branco ou inválido.")});

    msgs->Limpar();
    Preencher(Lista(QStringLiteral("gbPaises")), QStringLiteral("13"));
    EXPECT_EQ(End().GetCodigoPais(), QStringLiteral("013"));
    EXPECT_TRUE(msgs->Textos().isEmpty());

    // Abroad the mask has nine free positions without a hyphen, and they accept letters and spaces
    // as well as digits.
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTCEP"))->displayText(), QStringLiteral("_________"));
    Preencher(Campo(QStringLiteral("LBLEDTCEP")), QStringLiteral("SW1A 1AA"));
    EXPECT_EQ(End().GetCEP(), QStringLiteral("SW1A 1AA"));
    EXPECT_TRUE(msgs->Textos().isEmpty());

    // Back to Brazil, the captions, the panel and the place of the address are restored.
    Clicar(Opcao(QStringLiteral("RGTipoEndereco"), 0));
    EXPECT_EQ(Campo<QLabel>(QStringLiteral("LCEP"))->text(), QStringLiteral("CEP"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTEndereco"))->geometry().left(), 200);
    EXPECT_FALSE(Campo<QWidget>(QStringLiteral("PanelBrasil"))->isHidden());
}

// A bad value for one field, the message it brings, the kind of message, and whether the focus
// returns to the field afterwards.
struct CasoCampoContribuinte {
    const char* campo;
    const char* digitado;
    const char* mensagem;
    TTipoDialogo tipo;
    bool focoVolta;
};

// Adds nothing of its own; it joins the fixture with its cases.
class CampoInvalidoTest : public FichaContribuinteTest,
                          public ::testing::WithParamInterface<CasoCampoContribuinte>
{
};

TEST_P(CampoInvalidoTest, BadValueShowsItsMessageWhenTheFieldIsLeft)
{
    const CasoCampoContribuinte caso = GetParam();
    Abrir();
    QLineEdit* campo = Campo(QString::fromUtf8(caso.campo));
    Preencher(campo, QString::fromUtf8(caso.digitado));
    // Only the last one: a field may explain itself when entered.
    ASSERT_FALSE(msgs->Textos().isEmpty());
    EXPECT_EQ(msgs->Textos().last(), QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(msgs->Ultima().tipo, caso.tipo);
    // The return of the focus may still be waiting in the event queue, so the queue is emptied
    // before the check.
    QApplication::processEvents();
    EXPECT_EQ(campo->hasFocus(), caso.focoVolta);
}

// In these cases an error holds the user in the field and a warning lets him go on. The first date
// has a day that February lacks, the second is incomplete.
INSTANTIATE_TEST_SUITE_P(
    Campos, CampoInvalidoTest,
    ::testing::Values(
        CasoCampoContribuinte{"LBLEDTDataNascimento", "31021960", "Data inválida.", TTipoDialogo::Erro, true},
        CasoCampoContribuinte{"LBLEDTDataNascimento", "1705", "Data inválida.", TTipoDialogo::Erro, true},
        CasoCampoContribuinte{"LBLEDTContribuinte", "JOSE 123", "Nome não pode ter números.",
                              TTipoDialogo::Erro, true},
        CasoCampoContribuinte{"LBLEDTTituloEleitoral", "123", "Número do título eleitoral inválido.",
                              TTipoDialogo::Aviso, false},
        CasoCampoContribuinte{"LBLEDTDDDTelefone", "1", "O campo DDD deve ter 2 dígitos.",
                              TTipoDialogo::Aviso, false},
        CasoCampoContribuinte{"MENumeroReciboUltimaDeclaracao", "123",
                              "Nº do recibo da última declaração entregue do exercício de 2005 inválido.",
                              TTipoDialogo::Aviso, false}));

TEST_F(FichaContribuinteTest, FlaggedValuesStayStoredAndGoodOnesPassQuietly)
{
    Abrir();
    // A short number is filled with zeros to 13 digits: "123" becomes ten zeros and 123. It is
    // stored like that even though the user is warned.
    Preencher(Campo(QStringLiteral("LBLEDTTituloEleitoral")), QStringLiteral("123"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTTituloEleitoral"))->displayText(), QStringLiteral("0000000000123"));
    EXPECT_EQ(Contrib().GetTituloEleitoral(), QStringLiteral("0000000000123"));
    // A name with digits is refused: unlike the voter card, it does not replace the stored one.
    Preencher(Campo(QStringLiteral("LBLEDTContribuinte")), QStringLiteral("JOSE 123"));
    EXPECT_EQ(id->GetNome(), QStringLiteral("JOSE DA SILVA"));

    msgs->Limpar();
    // Repeated spaces are reduced to one, on the ficha and in what is stored.
    Preencher(Campo(QStringLiteral("LBLEDTContribuinte")), QStringLiteral("MARIA  DE   SOUZA"));
    // A year of two digits is completed: "170560" is 17/05/1960.
    Preencher(Campo(QStringLiteral("LBLEDTDataNascimento")), QStringLiteral("170560"));
    Preencher(Campo(QStringLiteral("LBLEDTTituloEleitoral")), QStringLiteral("0043567801902"));
    EXPECT_TRUE(msgs->Textos().isEmpty()) << msgs->Textos().join(u'|').toStdString();
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTContribuinte"))->text(), QStringLiteral("MARIA DE SOUZA"));
    EXPECT_EQ(id->GetNome(), QStringLiteral("MARIA DE SOUZA"));
    // The name is kept both in the id of this test and in the one inside the declaration, and the
    // two must agree.
    EXPECT_EQ(Decl().GetIdDeclaracao().GetNome(), QStringLiteral("MARIA DE SOUZA"));
    EXPECT_EQ(Contrib().GetDataNascimento(), QDate(1960, 5, 17));

    // Emptying the date is allowed and stores the null date instead of keeping the old one.
    Preencher(Campo(QStringLiteral("LBLEDTDataNascimento")), QString());
    EXPECT_EQ(Contrib().GetDataNascimento(), DataNula);
}

TEST_F(FichaContribuinteTest, RectifyingAnswerRevealsThePreviousReceiptAndClearsBothClickedAgainKeepsIt)
{
    // Both receipts are filled in beforehand, so that each one seen empty later was emptied by the
    // answer.
    Decl().SetNumeroReciboUltimaDeclaracao(QStringLiteral("123456789012"));
    Decl().SetNumeroReciboDeclaracaoAnterior(QStringLiteral("999"));
    Abrir();
    // Button 0 is Sim. It shows the previous receipt, empty and with the focus, and closes the
    // last receipt, whose field is emptied as well.
    Clicar(Opcao(QStringLiteral("RGDeclaracaoRetificadora"), 0));
    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral(
                                  "Após o prazo previsto para a entrega, não é admitida retificação da "
                                  "declaração de ajuste anual que tenha por objeto a troca de modelo.")});
    EXPECT_EQ(id->GetRetificadora(), SimNaoSim);
    QLineEdit* anterior = Campo(QStringLiteral("MENumeroReciboDeclaracaoAnter"));
    QLineEdit* ultima = Campo(QStringLiteral("MENumeroReciboUltimaDeclaracao"));
    EXPECT_FALSE(anterior->isHidden());
    EXPECT_TRUE(anterior->isEnabled());
    EXPECT_TRUE(anterior->hasFocus());
    EXPECT_EQ(TClasseStr::RetirarPontuacao(anterior->displayText()), QString());
    EXPECT_FALSE(ultima->isEnabled());
    EXPECT_EQ(TClasseStr::RetirarPontuacao(ultima->displayText()), QString());
    EXPECT_EQ(Decl().GetNumeroReciboDeclaracaoAnterior(), QString());

    msgs->Limpar();
    // Five digits are too few: the user is told, and the number is stored as typed, which gives
    // the second click below something to lose.
    Preencher(anterior, QStringLiteral("12345"));
    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral("Nº do recibo da declaração anterior inválido.")});
    EXPECT_EQ(Decl().GetNumeroReciboDeclaracaoAnterior(), QStringLiteral("12345"));

    // The answer given, clicked again, changes nothing: neither the notice nor the receipt typed.
    msgs->Limpar();
    Clicar(Opcao(QStringLiteral("RGDeclaracaoRetificadora"), 0));
    EXPECT_EQ(msgs->Textos(), QStringList());
    EXPECT_EQ(TClasseStr::RetirarPontuacao(anterior->displayText()), QStringLiteral("12345"));
    EXPECT_EQ(Decl().GetNumeroReciboDeclaracaoAnterior(), QStringLiteral("12345"));

    // Button 1 is Não. It hides and erases the previous receipt and gives the last one back with
    // the number it had before the first answer.
    Clicar(Opcao(QStringLiteral("RGDeclaracaoRetificadora"), 1));
    EXPECT_TRUE(anterior->isHidden());
    EXPECT_TRUE(ultima->isEnabled());
    EXPECT_EQ(ultima->displayText(), QStringLiteral("123456789012"));
    EXPECT_EQ(Decl().GetNumeroReciboUltimaDeclaracao(), QStringLiteral("123456789012"));
    EXPECT_EQ(Decl().GetNumeroReciboDeclaracaoAnterior(), QString());
}

TEST_F(FichaContribuinteTest, EnteringTheLastReceiptExplainsItEveryTime)
{
    Abrir();
    // Two visits, each with an exit, must give two explanations: the ficha does not remember that
    // it has already explained the field.
    for (int vez = 0; vez < 2; ++vez) {
        Focar(Campo(QStringLiteral("MENumeroReciboUltimaDeclaracao")));
        Sair();
    }
    ASSERT_EQ(msgs->Textos().size(), 2);
    EXPECT_TRUE(
        msgs->Textos().at(0).startsWith(QStringLiteral("O preenchimento do nº do recibo da declaração do "
                                                       "exercício de 2005")));
    // The line breaks are part of the text, five of them.
    EXPECT_EQ(msgs->Textos().at(0).count(u'\n'), 5);
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Informacao);
}

// A message box takes the keyboard focus away from the field that asked for it.
class ExibidorQueTomaOFoco : public IExibidorDialogo
{
  public:
    // Keeps a reference only, so the recorder must live longer than this object.
    explicit ExibidorQueTomaOFoco(MsgGravador& gravador) : gravador_(gravador) {}
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override
    {
        // There may be no widget with the focus, and then there is nothing to take it from.
        if (QWidget* campo = QApplication::focusWidget())
            campo->clearFocus();
        // The recorder still notes the message and gives the answer, so the test reads msgs as
        // usual.
        return gravador_.Exibir(pedido);
    }

  private:
    MsgGravador& gravador_;
};

TEST_F(FichaContribuinteTest, FocusTakenByAMessageBoxIsNoExitFromTheField)
{
    // The number is too short on purpose. If losing the focus to the box counted as leaving the
    // field, a warning about it would join the explanation.
    Decl().SetNumeroReciboUltimaDeclaracao(QStringLiteral("123"));
    Abrir();
    const auto anterior = TMsgErro::Exibidor();
    // Put in place only around the one focus change, and the former one is installed again before
    // the checks, so that it is there for what comes after.
    TMsgErro::InstalarExibidor(std::make_shared<ExibidorQueTomaOFoco>(*msgs));
    Focar(Campo(QStringLiteral("MENumeroReciboUltimaDeclaracao")));
    TMsgErro::InstalarExibidor(anterior);
    // One message, and it is the explanation: the check that runs on leaving did not take place.
    ASSERT_EQ(msgs->Textos().size(), 1);
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Informacao);
}

TEST_F(FichaContribuinteTest, TabbingIntoAnUnansweredQuestionLeavesItUnanswered)
{
    Decl().SetMudancaEndereco(SimNaoNaoRespondido);
    id->SetRetificadora(SimNaoNaoRespondido);
    Abrir();
    for (const QString& grupo :
         {QStringLiteral("RGEnderecoDiferente"), QStringLiteral("RGDeclaracaoRetificadora")}) {
        SCOPED_TRACE(grupo.toStdString());
        // The focus asked for button 0 ends on button 1, and neither becomes checked: arriving at
        // the question is not an answer.
        Focar(Opcao(grupo, 0));
        EXPECT_TRUE(Opcao(grupo, 1)->hasFocus());
        EXPECT_FALSE(Opcao(grupo, 0)->isChecked());
        EXPECT_FALSE(Opcao(grupo, 1)->isChecked());
        Sair();
    }
    EXPECT_EQ(Decl().GetMudancaEndereco(), SimNaoNaoRespondido);
    EXPECT_EQ(Decl().GetRetificadora(), SimNaoNaoRespondido);

    Clicar(Opcao(QStringLiteral("RGEnderecoDiferente"), 0));
    EXPECT_EQ(Decl().GetMudancaEndereco(), SimNaoSim);
    Sair();
    // Once there is an answer, the focus goes to the checked button whichever one was asked for,
    // and the answer stays.
    Focar(Opcao(QStringLiteral("RGEnderecoDiferente"), 1));
    EXPECT_TRUE(Opcao(QStringLiteral("RGEnderecoDiferente"), 0)->hasFocus());
    EXPECT_EQ(Decl().GetMudancaEndereco(), SimNaoSim);
}

TEST_F(FichaContribuinteTest, SavingWithAnUnansweredQuestionWarnsAndStillSaves)
{
    Decl().SetMudancaEndereco(SimNaoNaoRespondido);
    Abrir();
    // Something has to be typed, because a ficha that was only looked at is not saved and so not
    // checked.
    Preencher(Campo(QStringLiteral("LBLEDTEndereco")), QStringLiteral("RUA DAS FLORES"));
    ficha->Desativar();
    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral(
                                  "As perguntas \"Esta declaração é retificadora?\" e \"O endereço atual é "
                                  "diferente do constante na última declaração?\" devem ser respondidas.")});
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Erro);
    // With the cache emptied, End() has to read the address from the files, which shows that the
    // warning did not stop the save.
    Fachada()->LimparCache();
    EXPECT_EQ(End().GetLogradouro(), QStringLiteral("RUA DAS FLORES"));
}

TEST_F(FichaContribuinteTest, RectifyingWithoutPreviousReceiptWarnsOnSave)
{
    id->SetRetificadora(SimNaoSim);
    // The other question is answered, so the missing receipt is the only thing left to warn about.
    Decl().SetMudancaEndereco(SimNaoNao);
    Abrir();
    // Something typed: a look saves nothing, so it checks nothing either.
    Preencher(Campo(QStringLiteral("LBLEDTEndereco")), QStringLiteral("RUA DAS FLORES"));
    ficha->Desativar();
    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral("Falta Nº do recibo da declaração anterior.")});
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Aviso);
}

TEST_F(FichaContribuinteTest, TypedValuesSurviveSavingClosingAndLoadingAgain)
{
    // Answered here and not on the ficha; the last group of checks finds it as button 1 of its
    // question.
    Decl().SetMudancaEndereco(SimNaoNao);
    Abrir();
    Preencher(Campo(QStringLiteral("LBLEDTContribuinte")), QStringLiteral("MARIA DE SOUZA"));
    Preencher(Campo(QStringLiteral("LBLEDTDataNascimento")), QStringLiteral("01021970"));
    Preencher(Campo(QStringLiteral("LBLEDTTituloEleitoral")), QStringLiteral("0043567801902"));
    Preencher(Lista(QStringLiteral("CBCodigoNaturezaOcupacao")), QStringLiteral("11"));
    Preencher(Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal")), QStringLiteral("101"));
    TGridBox* tipo = Lista(QStringLiteral("gbTipoLogradouros"));
    // In the list of street types the name is searched in column 1.
    Escolher(tipo, tipo->IndexOf(1, QStringLiteral("PRACA")));
    Preencher(Campo(QStringLiteral("LBLEDTEndereco")), QStringLiteral("DA SE"));
    Preencher(Campo(QStringLiteral("LBLEDTNumero")), QStringLiteral("10"));
    Preencher(Campo(QStringLiteral("LBLEDTComplemento")), QStringLiteral("APTO 5"));
    Preencher(Campo(QStringLiteral("LBLEDTBairro")), QStringLiteral("CENTRO"));
    // The state goes first, because the municipalities are listed for it, and the CEP after both,
    // because it is checked against the municipality.
    EscolherUF(QStringLiteral("DF"));
    EscolherMunicipio(QStringLiteral("9701"));
    Preencher(Campo(QStringLiteral("LBLEDTCEP")), QStringLiteral("70040010"));
    Preencher(Campo(QStringLiteral("LBLEDTDDDTelefone")), QStringLiteral("61"));
    Preencher(Campo(QStringLiteral("LBLEDTTelefone")), QStringLiteral("33334444"));
    // Não before the receipt: with Sim the field of the last receipt would be closed.
    Clicar(Opcao(QStringLiteral("RGDeclaracaoRetificadora"), 1));
    Preencher(Campo(QStringLiteral("MENumeroReciboUltimaDeclaracao")), QStringLiteral("123456789012"));
    ficha->Desativar();

    // From here on the values can come only from the files: the cache is emptied and the
    // declaration opened again.
    Fachada()->LimparCache();
    ASSERT_NE(Fachada()->RecuperarDeclaracao(id), nullptr);
    auto ficha2 = std::make_unique<TFMContribuinte>();
    // The ficha that was typed into is replaced by a new one, so the text left in its controls
    // cannot pass for loaded values.
    ficha.swap(ficha2);
    ficha2.reset();
    Abrir();
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTContribuinte"))->text(), QStringLiteral("MARIA DE SOUZA"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTDataNascimento"))->displayText(), QStringLiteral("01/02/1970"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTTituloEleitoral"))->displayText(), QStringLiteral("0043567801902"));
    EXPECT_EQ(Lista(QStringLiteral("CBCodigoNaturezaOcupacao"))->text(), QStringLiteral("11"));
    EXPECT_EQ(Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal"))->text(), QStringLiteral("101"));
    EXPECT_EQ(Lista(QStringLiteral("gbTipoLogradouros"))->text(), QStringLiteral("PRACA"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTEndereco"))->text(), QStringLiteral("DA SE"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTNumero"))->text(), QStringLiteral("10"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTComplemento"))->text(), QStringLiteral("APTO 5"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTBairro"))->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(Lista(QStringLiteral("GBuf"))->text(), QStringLiteral("DF"));
    EXPECT_EQ(Lista(QStringLiteral("gbMunicipio"))->text(), QStringLiteral("Brasília"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTCEP"))->displayText(), QStringLiteral("70040-010"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTDDDTelefone"))->displayText(), QStringLiteral("61"));
    EXPECT_EQ(Campo(QStringLiteral("LBLEDTTelefone"))->displayText(), QStringLiteral("33334444"));
    EXPECT_TRUE(Opcao(QStringLiteral("RGDeclaracaoRetificadora"), 1)->isChecked());
    EXPECT_TRUE(Opcao(QStringLiteral("RGEnderecoDiferente"), 1)->isChecked());
    EXPECT_EQ(Campo(QStringLiteral("MENumeroReciboUltimaDeclaracao"))->displayText(),
              QStringLiteral("123456789012"));
    // The name is also kept with the id that the facade finds by the CPF alone, so it is checked
    // there too.
    EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(CpfDaFichaContribuinte)->GetNome(),
              QStringLiteral("MARIA DE SOUZA"));
}

TEST_F(FichaContribuinteTest, OccupationTreeChoosesOnlyAnOccupationNotAGroup)
{
    Abrir();
    QString vistoNoDialogo;
    // The click further down does not return until the dialog is closed, so the steps inside the
    // dialog are queued before it and run in the event loop of the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialogo = dynamic_cast<TfrOcupacaoPrincipal*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        // Kept outside the queued function: if that never ran, the text would still be empty and
        // the check after the click would fail.
        vistoNoDialogo = dialogo->windowTitle();
        QTreeWidget* arvore = dialogo->Arvore();
        QTreeWidgetItem* grupo = arvore->topLevelItem(0);
        // A click on a group must leave the dialog open, as a group is no occupation.
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, Qt::NoModifier,
                          arvore->visualItemRect(grupo).center());
        EXPECT_TRUE(dialogo->isVisible());
        // Index 1 is the second occupation of the group, code 102. A click on it chooses it and
        // ends the dialog.
        QTreeWidgetItem* ocupacao = grupo->child(1);
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, Qt::NoModifier,
                          arvore->visualItemRect(ocupacao).center());
    });
    QTest::mouseClick(Campo<QToolButton>(QStringLiteral("BtOcupacao")), Qt::LeftButton);
    EXPECT_EQ(vistoNoDialogo, QStringLiteral("Ocupação Principal"));
    EXPECT_EQ(Campo(QStringLiteral("LBLDescricaoOcupacaoPrincipal"))->text(), QStringLiteral("102"));
    EXPECT_EQ(Contrib().GetOcupacaoPrincipal()->GetCodigo(), QStringLiteral("102"));
    EXPECT_EQ(Contrib().GetOcupacaoPrincipal()->GetDescricao(), Rotulo(QStringLiteral("BOcupacaoPrincipal")));
}

TEST_F(FichaContribuinteTest, ForeignRepresentationIsChosenWithOkAndKeptOnEscape)
{
    Abrir();
    Clicar(Opcao(QStringLiteral("RGTipoEndereco"), 1));
    // Queues the steps for the dialog and then opens it. They select the second entry and leave
    // with the OK button or with Escape, so the two calls differ only in the way out.
    auto escolher = [&](bool confirmar) {
        QTimer::singleShot(0, [confirmar] {
            auto* dialogo = dynamic_cast<TfrEnderecoExterior*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Endereço no Exterior"));
            QTreeWidget* lista = dialogo->Lista();
            ASSERT_GE(lista->topLevelItemCount(), 2);
            // The dialog opens with its first entry selected, so choosing the second is a real
            // change.
            EXPECT_EQ(lista->currentItem(), lista->topLevelItem(0));
            lista->setCurrentItem(lista->topLevelItem(1));
            if (confirmar)
                QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
            else
                QTest::keyClick(dialogo, Qt::Key_Escape);
        });
        QTest::mouseClick(Campo<QPushButton>(QStringLiteral("BtCodigoExterior")), Qt::LeftButton);
    };
    escolher(true);
    EXPECT_EQ(Rotulo(QStringLiteral("BLEnderecoExterior")), QStringLiteral("002"));
    EXPECT_EQ(End().GetCodigoExterior(), QStringLiteral("002"));
    // Set back to 001, so that the second entry, if Escape accepted it, would show as 002.
    End().SetCodigoExterior(QStringLiteral("001"));
    escolher(false);
    EXPECT_EQ(End().GetCodigoExterior(), QStringLiteral("001"));
}

// --- Pendencies ---------------------------------------------------------------------------

struct CasoPendencia {
    const char* campo;
    const char* controle;
};

// Adds nothing of its own; it joins the fixture with the pairs below.
class PendenciaTest : public FichaContribuinteTest, public ::testing::WithParamInterface<CasoPendencia>
{
};

TEST_P(PendenciaTest, PendencyCaptionPointsAtItsControl)
{
    Abrir();
    const CasoPendencia caso = GetParam();
    // The ficha has to be open, since the control may depend on what it shows.
    QWidget* controle = ficha->ControleDoCampo(QString::fromUtf8(caso.campo));
    ASSERT_NE(controle, nullptr);
    EXPECT_EQ(controle->objectName(), QString::fromUtf8(caso.controle));
}

// "Município" leads to the list of states here, because no state is chosen and the municipalities
// are closed. A later test chooses a state and gets the other list.
INSTANTIATE_TEST_SUITE_P(
    Legendas, PendenciaTest,
    ::testing::Values(
        CasoPendencia{"Data de Nascimento", "LBLEDTDataNascimento"},
        CasoPendencia{"Nome do Contribuinte", "LBLEDTContribuinte"},
        CasoPendencia{"CPF do Cônjuge", "LBLEDTCPFmeeiro"},
        CasoPendencia{"Título Eleitoral", "LBLEDTTituloEleitoral"},
        CasoPendencia{"Código de Natureza da Ocupação", "CBCodigoNaturezaOcupacao"},
        CasoPendencia{"Código de Ocupação Principal", "LBLDescricaoOcupacaoPrincipal"},
        CasoPendencia{"Tipo do Logradouro", "gbTipoLogradouros"},
        CasoPendencia{"Nome do Logradouro", "LBLEDTEndereco"}, CasoPendencia{"Número", "LBLEDTNumero"},
        CasoPendencia{"Complemento do Logradouro", "LBLEDTComplemento"},
        CasoPendencia{"Bairro", "LBLEDTBairro"}, CasoPendencia{"UF", "GBuf"},
        CasoPendencia{"CEP", "LBLEDTCEP"}, CasoPendencia{"Município", "GBuf"},
        CasoPendencia{"Cidade", "LBLEDTCidade"}, CasoPendencia{"Cod. EX", "BtCodigoExterior"},
        CasoPendencia{"Código do País", "gbPaises"},
        CasoPendencia{"Correio Eletrônico", "LBLEDTCorreioEletronico"},
        CasoPendencia{"Pergunta \"Esta declaração é retificadora\"", "RGDeclaracaoRetificadora"},
        CasoPendencia{"Pergunta \"O atual endereço é diferente do constante na última declaração\"",
                      "RGEnderecoDiferente"},
        CasoPendencia{"Nº do recibo da declaração anterior", "MENumeroReciboDeclaracaoAnter"}));

TEST_F(FichaContribuinteTest, EveryIdentificationPendencyOfTheModelHasAControl)
{
    // Two declarations between them raise every check: one blank in Brazil, one abroad and
    // rectifying with nothing filled in.
    std::set<QString> campos;
    for (const bool exterior : {false, true}) {
        // These values are blank, too short or made of filler, so that the checks of the model
        // object to as many fields as possible.
        End().SetTipoEndereco(exterior ? Endereco::kExterior : Endereco::kBrasil);
        End().SetLogradouro(exterior ? QStringLiteral("AAAA") : QString());
        End().SetComplemento(QStringLiteral("BBBB"));
        End().SetBairro(QStringLiteral("CCCC"));
        End().SetNumero(QStringLiteral("----"));
        End().SetEmail(QStringLiteral("x@"));
        End().SetCEP(QStringLiteral("12"));
        id->SetRetificadora(exterior ? SimNaoSim : SimNaoNaoRespondido);
        // The declaration has an id of its own, and the answer is set in it too, so that the check
        // sees the same one.
        Decl().GetIdDeclaracao().SetRetificadora(id->GetRetificadora());
        Decl().GetIdDeclaracao().SetNome(QString());
        Decl().SetDeclaracaoConjunta(SimNaoNaoRespondido);
        Decl().SetMudancaEndereco(SimNaoNaoRespondido);
        Contrib().GetNaturezaOcupacao()->SetCodigo(QStringLiteral("5"));
        ListaPendencias lista;
        Decl().VerificarPendencias(lista);
        for (const Pendencia& p : lista) {
            // The model reports pendencies of the whole declaration; those of other fichas are
            // left out. The set keeps a caption raised by both declarations once.
            if (p.GetFicha() == Ficha)
                campos.insert(p.GetCampo());
        }
    }
    // A lower limit, so that the loop below cannot pass for lack of captions to look up.
    EXPECT_GE(campos.size(), 18u);
    Abrir();
    for (const QString& campo : campos)
        EXPECT_NE(ficha->ControleDoCampo(campo), nullptr) << campo.toStdString();
}

TEST_F(FichaContribuinteTest, PendencyActivationFocusesItsFieldAndRefusesAnUnknownOne)
{
    Abrir();
    // Closed first, so that the pendency has to open the ficha as well as find the field.
    ficha->Desativar();
    const Pendencia titulo(false, 0, QStringLiteral("Número do título eleitoral inválido"),
                           QStringLiteral("Título Eleitoral"), Ficha);
    ficha->AtivarPendencia(painel, *id, titulo);
    QApplication::processEvents();
    EXPECT_TRUE(Campo(QStringLiteral("LBLEDTTituloEleitoral"))->hasFocus());

    // With a state chosen the list of municipalities is open, so the same caption now leads there.
    End().GetUF()->SetCodigo(QStringLiteral("SP"));
    const Pendencia municipio(true, 0, QStringLiteral("Endereço inválido. Falta nome do município"),
                              QStringLiteral("Município"), Ficha);
    ficha->AtivarPendencia(painel, *id, municipio);
    QApplication::processEvents();
    EXPECT_TRUE(Lista(QStringLiteral("gbMunicipio"))->hasFocus());

    // No control of this ficha has the caption "Valor". The pendency must be refused with an
    // exception that names the ficha, and not be passed over in silence.
    const Pendencia outra(true, 0, QStringLiteral("x"), QStringLiteral("Valor"), Ficha);
    try {
        ficha->AtivarPendencia(painel, *id, outra);
        // Reached only when nothing was thrown, which would otherwise let the test pass without a
        // check.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("O campo pendente especificado não foi tratado pela ficha: Identificação do "
                                 "Contribuinte"));
    }
}

} // namespace
