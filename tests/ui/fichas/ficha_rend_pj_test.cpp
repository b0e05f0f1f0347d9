/*
 * Drives the holder's and the dependants' fichas of income from companies through their own
 * controls, then compares the screen, the recorded messages and the saved data. A test opens a
 * declaration first, stores any sources it needs with Guardar() before a ficha is shown, and then
 * types and clicks. Gravadas() closes the loop by starting a new run and reading one side back.
 * Both fichas work on the same declaration, so a flag for the dependants' side accompanies the
 * data wherever it is stored or read.
 */
#include "ui/fichas/ficha_rend_pj.h"

#include <QLabel>

#include "model/ini.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/ficha_lista_teste.h"
#include "ui/widgets/edit_valor.h"

namespace
{

// The last two digits of a CPF or CNPJ are check digits, so changing the final one makes the
// number invalid; the tests below do that with endings 26 and 82.
const QString CpfRendPJ = QStringLiteral("11144477735");
const QString CnpjFonte = QStringLiteral("11222333000181");
const QString OutroCnpj = QStringLiteral("60746948000112");
const QString CpfDependenteRendPJ = QStringLiteral("52998224725");

// A file that cannot be opened gives a marker instead of an empty array, so a missing file and an
// empty one do not compare as equal.
QByteArray LerArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
}

// An aggregate, so a test can write {CnpjFonte, 1000.0} and leave the withheld tax at zero.
struct FonteGuardada {
    QString numero;
    double rendimento;
    double imposto = 0;
};

// One ficha of each side: the holder's is the fixture's own.
class FichaRendPJTest : public FichaListaTeste<TFMRendPJ>
{
  protected:
    // The base goes first: Fichas() hands out dependentes.get(), which would be null for anything
    // asking for it after the reset.
    void TearDown() override
    {
        FichaListaTeste::TearDown();
        dependentes.reset();
    }

    // Built anew at each call, because a test may put another object into titular and an older
    // list would hold a dangling pointer.
    std::vector<TFrameGenerico*> Fichas() override { return {titular.get(), dependentes.get()}; }

    // Adds the sources one by one and saves once at the end. The side is given three times, in the
    // source itself, when it is added and when it is saved, and the three must agree. The payer's
    // name comes from the first two digits: CnpjFonte gives "EMPRESA 11", OutroCnpj "EMPRESA 60".
    void Guardar(bool deDependentes, std::initializer_list<FonteGuardada> fontes)
    {
        for (const FonteGuardada& dado : fontes) {
            auto fonte = std::make_unique<RendPJ>(CpfRendPJ);
            fonte->SetCGCCPF(dado.numero);
            fonte->SetNomeFontePagadora(QStringLiteral("EMPRESA ") + dado.numero.left(2));
            fonte->SetRedimentoPJ(dado.rendimento);
            fonte->SetImpostoRetidoFonte(dado.imposto);
            fonte->SetEhDependente(deDependentes);
            // Ownership of the source goes with this call, so its fields have to be set before it.
            Fachada()->IncluirRendPJ(*id, std::move(fonte), deDependentes);
        }
        Fachada()->SalvarRendPJ(*id, deDependentes);
    }

    // Restarts before reading, so the values come from what was saved. The ficha is used just to
    // tell which side to read, and the sources are returned as copies that do not depend on the
    // list.
    std::vector<RendPJ> Gravadas(TFMRendPJ& uma)
    {
        Reiniciar();
        std::vector<RendPJ> fontes;
        auto lista = Fachada()->RecuperarRendPJ(*id, uma.Dependentes());
        for (int i = 0; i < lista->Quantidade(); ++i)
            fontes.push_back(*lista->Obter(i));
        return fontes;
    }

    // A reference to the base fixture's pointer, not a second ficha: assigning to titular replaces
    // the object the base holds.
    std::unique_ptr<TFMRendPJ>& titular = ficha;
    // Held by the holder's type, so one loop or helper can take either side.
    std::unique_ptr<TFMRendPJ> dependentes = std::make_unique<TFMRendPjDependentes>();
};

// One source is stored beforehand and a second is typed, so the totals have to combine data read
// from the declaration with data still on screen.
TEST_F(FichaRendPJTest, TheHoldersSourcesWithTheirTotalsAndTheMainSource)
{
    AbrirDeclaracao();
    Guardar(false, {{CnpjFonte, 1000.0, 100.0}});
    EXPECT_EQ(titular->GetTitulo(), QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelo Titular"));
    Abrir(*titular);
    EXPECT_EQ(titular->property("helpContext").toInt(), 3902);
    EXPECT_EQ(Controle<QLabel>(*titular, "lTituloFonte")->text(),
              QStringLiteral("Dados da fonte pagadora de nº 1"));
    // Kept as 14 bare digits, the number is punctuated for display while the field is not being
    // edited.
    EXPECT_EQ(Controle<QLineEdit>(*titular, "leNIFonte")->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(Bevel(*titular, "bvlPrincipalFonte"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(titular->Navegador()->Botao(nbDelete)->toolTip(), QStringLiteral("Excluir fonte pagadora"));

    Clique(*titular, nbInsert);
    EXPECT_EQ(Controle<QLabel>(*titular, "lTituloFonte")->text(),
              QStringLiteral("Dados da fonte pagadora de nº 2"));
    auto* ni = Controle<QLineEdit>(*titular, "leNIFonte");
    Preencher(Controle<QLineEdit>(*titular, "leNomeFonte"), QStringLiteral("BANCO"), ni);
    Preencher(ni, OutroCnpj, Controle(*titular, "eRendimentos"));
    EXPECT_EQ(ni->text(), QStringLiteral("60.746.948/0001-12"));
    // Letters and punctuation cannot be typed into the number.
    Focar(ni);
    QTest::keyClicks(ni, QStringLiteral("a-."));
    // The bare digits are expected here because the field has been entered again; the punctuation
    // returns on leaving it.
    EXPECT_EQ(ni->text(), OutroCnpj);
    Preencher(Controle<TEditValor>(*titular, "eRendimentos"), QStringLiteral("2500"),
              Controle(*titular, "ePrevidenciaOficial"));
    Preencher(Controle<TEditValor>(*titular, "ePrevidenciaOficial"), QStringLiteral("200"),
              Controle(*titular, "eImpostoFonte"));
    // The minus is refused and the digits stay, so 300 is what reaches the total and the saved
    // source.
    Preencher(Controle<TEditValor>(*titular, "eDecimoTerceiro"), QStringLiteral("-300"), ni);
    // Income adds up both sources, 1000 + 2500 = 3500. The contribution of 200 and the 13th of 300
    // come from the typed source alone, the withheld 100 from the stored one.
    EXPECT_EQ(Bevel(*titular, "bvlTotalRendimentos"), QStringLiteral("3.500,00"));
    EXPECT_EQ(Bevel(*titular, "bvlTotalPrevidenciaOficial"), QStringLiteral("200,00"));
    EXPECT_EQ(Bevel(*titular, "bvlTotalFonte"), QStringLiteral("100,00"));
    EXPECT_EQ(Bevel(*titular, "bvlTotalDecimoTerceiro"), QStringLiteral("300,00"));
    // The payer with the largest income.
    EXPECT_EQ(Bevel(*titular, "bvlPrincipalFonte"), QStringLiteral("60.746.948/0001-12"));

    // Index 1 is the typed source, since an inserted one goes after those already there.
    const auto fontes = Gravadas(*titular);
    ASSERT_EQ(fontes.size(), 2u);
    EXPECT_EQ(fontes[1].GetNomeFontePagadora(), QStringLiteral("BANCO"));
    EXPECT_EQ(fontes[1].GetCGCCPF(), OutroCnpj);
    EXPECT_DOUBLE_EQ(fontes[1].GetRedimentoPJ(), 2500.0);
    EXPECT_DOUBLE_EQ(fontes[1].GetPrevidenciaOficial(), 200.0);
    EXPECT_DOUBLE_EQ(fontes[1].GetDecimoTerceiro(), 300.0);
    EXPECT_FALSE(fontes[1].GetEhDependente());
}

TEST_F(FichaRendPJTest, TheSimplifiedModelHidesTheContributionAndThe13thAndTabMovesOn)
{
    // With false the declaration uses the simplified model, which decides both the visible fields
    // and which of them is the last.
    AbrirDeclaracao(false);
    Guardar(false, {{CnpjFonte, 1000.0}, {OutroCnpj, 500.0}});
    Abrir(*titular);
    EXPECT_EQ(titular->property("helpContext").toInt(), 10502);
    for (const char* oculto : {"ePrevidenciaOficial", "eDecimoTerceiro", "bvlTotalPrevidenciaOficial",
                               "bvlTotalDecimoTerceiro", "eDecimoTerceiroLabel"})
        EXPECT_FALSE(Controle(*titular, oculto)->isVisible()) << oculto;
    auto* imposto = Controle<TEditValor>(*titular, "eImpostoFonte");
    Focar(imposto);
    QTest::keyClick(imposto, Qt::Key_Tab);
    // The key press by itself does not change the source; this call does. It uses up the Tab,
    // which is why a second call without a new key stays at 2.
    titular->TratarTab();
    EXPECT_EQ(titular->Posicao(), 2);
    // Only a Tab out of the last field moves on.
    titular->TratarTab();
    EXPECT_EQ(titular->Posicao(), 2);
    Focar(imposto);
    QTest::keyClick(imposto, Qt::Key_Tab);
    titular->TratarTab();
    // Tab out of the last field of the last source adds another: from 2 of 2 the ficha goes to 3
    // sources.
    EXPECT_EQ(titular->Quantidade(), 3);
}

TEST_F(FichaRendPJTest, WithheldTaxWithoutIncomeIsAskedOnceUntilTheFichasAreBuiltAgain)
{
    AbrirDeclaracao();
    // The first source has 100 withheld on an income of zero, which triggers the question; the
    // second has income and does not.
    Guardar(false, {{CnpjFonte, 0.0, 100.0}, {OutroCnpj, 500.0}});
    Abrir(*titular);
    // The answer is set before the click because the question is put while the click is being
    // handled.
    mensagens->Responder(TResultadoModal::Nao);
    Clique(*titular, nbNext);
    EXPECT_EQ(mensagens->Ultima().texto, TFMRendPJ::PerguntaImpostoSemRendimento);
    EXPECT_EQ(titular->Posicao(), 1);
    // Pending events run before the focus is checked, so a move queued by the refusal has taken
    // place.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Controle(*titular, "eRendimentos"));

    // A yes lets the ficha move on and is remembered: going back to the first source and forward
    // again brings no question.
    mensagens->Responder(TResultadoModal::Sim);
    Clique(*titular, nbNext);
    EXPECT_EQ(titular->Posicao(), 2);
    mensagens->Limpar();
    Clique(*titular, nbFirst);
    Clique(*titular, nbNext);
    EXPECT_TRUE(mensagens->Textos().isEmpty());

    // The remembered answer belongs to the ficha object, so a newly built one asks again over the
    // same data.
    titular->Desativar();
    titular = std::make_unique<TFMRendPJ>();
    Abrir(*titular);
    mensagens->Responder(TResultadoModal::Sim);
    // Jumping to the last source runs the same check as moving to the next.
    Clique(*titular, nbLast);
    EXPECT_EQ(mensagens->Textos().size(), 1);
}

TEST_F(FichaRendPJTest, TheDeclarantIsNoPayerOfHisOwnButMayBeOfADependant)
{
    // With nothing stored the ficha still shows one blank source, so the number can be typed
    // without an insert.
    AbrirDeclaracao();
    Abrir(*titular);
    auto* ni = Controle<QLineEdit>(*titular, "leNIFonte");
    Preencher(ni, CpfRendPJ, Controle(*titular, "eRendimentos"));
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral("Número de inscrição no CPF não pode ser o mesmo do declarante.")});
    // The message does not undo the entry: the number stays in the source and is shown punctuated
    // as a CPF.
    EXPECT_EQ(titular->Atual()->GetCGCCPF(), CpfRendPJ);
    EXPECT_EQ(ni->text(), QStringLiteral("111.444.777-35"));
    titular->Desativar();

    // Cleared so that the empty list expected below speaks for the dependants' ficha alone.
    mensagens->Limpar();
    Abrir(*dependentes);
    Preencher(Controle<QLineEdit>(*dependentes, "leNIFonte"), CpfRendPJ,
              Controle(*dependentes, "eRendimentos"));
    EXPECT_TRUE(mensagens->Textos().isEmpty());
}

// A number copied from a receipt comes punctuated: its digits are taken and checked as if
// typed, and the ficha shows it whole once it is left, on either side.
TEST_F(FichaRendPJTest, APunctuatedNumberPastedIsTakenAsItsDigits)
{
    // What is pasted, the digits the source must hold, the text shown after leaving, and the
    // message expected, null meaning none.
    struct Caso {
        const char* colado;
        QString numero;
        const char* mostrado;
        const char* mensagem;
    };
    // A CNPJ, a CPF, a CNPJ with a leading space, and one with a wrong check digit, which is
    // stored and shown like the others but brings a message.
    const Caso casos[] = {
        {"60.746.948/0001-12", OutroCnpj, "60.746.948/0001-12", nullptr},
        {"529.982.247-25", CpfDependenteRendPJ, "529.982.247-25", nullptr},
        {" 11.222.333/0001-81", CnpjFonte, "11.222.333/0001-81", nullptr},
        {"11.222.333/0001-82", QStringLiteral("11222333000182"), "11.222.333/0001-82",
         "CNPJ/CPF da fonte pagadora em branco ou inválido."},
    };
    AbrirDeclaracao();
    for (TFMRendPJ* uma : {titular.get(), static_cast<TFMRendPJ*>(dependentes.get())}) {
        Abrir(*uma);
        // A blank dependant's CPF can raise a warning of its own; with a good one filled in first,
        // the messages compared below concern the payer's number.
        if (uma == dependentes.get())
            Preencher(Controle<QLineEdit>(*uma, "leCpfDependente"), CpfDependenteRendPJ,
                      Controle(*uma, "leNomeFonte"));
        auto* ni = Controle<QLineEdit>(*uma, "leNIFonte");
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.colado);
            // The last case leaves a message behind, which would otherwise count against the first
            // case of the next ficha.
            mensagens->Limpar();
            Colar(ni, QString::fromUtf8(caso.colado), Controle(*uma, "eRendimentos"));
            EXPECT_EQ(uma->Atual()->GetCGCCPF(), caso.numero);
            EXPECT_EQ(ni->text(), QString::fromUtf8(caso.mostrado));
            EXPECT_EQ(mensagens->Textos(),
                      caso.mensagem ? QStringList{QString::fromUtf8(caso.mensagem)} : QStringList{});
            // Entering again shows the number, whole, to be edited.
            Entrar(ni);
            EXPECT_EQ(ni->text(), caso.numero);
        }
        uma->Desativar();
    }
}

TEST_F(FichaRendPJTest, TheDependantsFichaTakesTheDependantsCpf)
{
    AbrirDeclaracao();
    Abrir(*dependentes);
    EXPECT_EQ(dependentes->GetTitulo(),
              QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelos Dependentes"));
    EXPECT_EQ(dependentes->property("helpContext").toInt(), 3901);
    auto* cpf = Controle<QLineEdit>(*dependentes, "leCpfDependente");
    EXPECT_EQ(QApplication::focusWidget(), cpf);
    // The final digit should be 5 for these first nine digits and the 2 after them, so the check
    // fails.
    Preencher(cpf, QStringLiteral("52998224726"), Controle(*dependentes, "leNomeFonte"));
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Número de inscrição no CPF inválido."));
    Preencher(cpf, CpfDependenteRendPJ, Controle(*dependentes, "leNomeFonte"));
    Preencher(Controle<QLineEdit>(*dependentes, "leNomeFonte"), QStringLiteral("ESCOLA"),
              Controle(*dependentes, "leNIFonte"));
    // Emptying a CPF that was already accepted must warn on leaving, with a text different from
    // the one for an invalid number.
    Focar(cpf);
    cpf->selectAll();
    QTest::keyClick(cpf, Qt::Key_Delete);
    mensagens->Limpar();
    Focar(Controle(*dependentes, "leNomeFonte"));
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Número de inscrição no CPF em branco."));
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Aviso);
    // A valid CPF is put back so that the saved source has one to compare.
    Preencher(cpf, CpfDependenteRendPJ, Controle(*dependentes, "leNomeFonte"));

    const auto fontes = Gravadas(*dependentes);
    // The source is kept although its payer's number was never typed.
    ASSERT_EQ(fontes.size(), 1u);
    EXPECT_EQ(fontes[0].GetCpfBeneficiario(), CpfDependenteRendPJ);
    EXPECT_TRUE(fontes[0].GetEhDependente());
}

TEST_F(FichaRendPJTest, TheOpeningNoticeComesOncePerFicha)
{
    AbrirDeclaracao();
    // Switched on before the ficha is opened, since the notice comes up during the opening.
    TIni::Create()->SetMostraTelasMensagens(true);
    Abrir(*titular);
    EXPECT_EQ(mensagens->Textos(), QStringList{TFMRendPJ::AvisoComprovantes});
    titular->Desativar();
    // Opening the same object again adds nothing, and the dependants' ficha adds its own notice,
    // which makes two.
    Abrir(*titular);
    Abrir(*dependentes);
    EXPECT_EQ(mensagens->Textos().size(), 2);
}

// A file whose income from companies holds one side alone (another program's, an earlier
// version's), on a full disk: each ficha shown and left twice with nothing typed (the one of the
// missing side shows a new source for typing, which goes again) writes nothing and raises nothing,
// and the next run reads the file as it was.
TEST_F(FichaRendPJTest, ALookOverAFileHoldingOneSideAloneWritesNothingOnAFullDisk)
{
    // Both values go into one arg() call, which fills the two places marked %2 and does not
    // reinterpret a percent sign inside the folder's path.
    const QString arquivo = QStringLiteral("%1/Dados/%2/DEC%2.xml").arg(pasta.path(), CpfDeclarante);
    const struct {
        const char* caso;
        bool guardado; // the side the file keeps
    } casos[] = {{"the holder's side alone", false}, {"the dependants' side alone", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        AbrirDeclaracao();
        Guardar(c.guardado, {{CnpjFonte, 1000.0, 100.0}});
        execucao->Reiniciar([&] {
            // Removes the side that was not stored: with the holder's side kept, the Dependente
            // element goes, and the other way round.
            RetirarDoDocumento(arquivo, {c.guardado ? "/*/RendsPJ/Titular" : "/*/RendsPJ/Dependente"});
        });
        AbrirDeclaracao();
        // Read after the declaration is open, so that the comparison covers the fichas and not the
        // opening.
        const QByteArray antes = LerArquivo(arquivo);
        mensagens->Limpar();
        {
            // The inner block limits the full disk to the visits; the guard is gone before the
            // restarts further down.
            VigiaGravacao cheio(VigiaGravacao::Encher, 1);
            for (int vez = 0; vez < 2; ++vez)
                for (TFMRendPJ* uma : {dependentes.get(), titular.get()}) {
                    Abrir(*uma);
                    // One source on both sides: the stored one, or the blank one offered for
                    // typing, which must not survive the leaving.
                    EXPECT_EQ(uma->Quantidade(), 1) << uma->GetTitulo().toStdString();
                    EXPECT_NO_THROW(uma->Desativar()) << uma->GetTitulo().toStdString();
                }
            EXPECT_EQ(cheio.Total(), 0) << cheio.Caminhos().join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_TRUE(mensagens->Textos().isEmpty())
            << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(LerArquivo(arquivo), antes);
        // For the holder's case this expects 1 and 0, for the dependants' case 0 and 1: the blank
        // source was not stored.
        EXPECT_EQ(Gravadas(*titular).size(), c.guardado ? 0u : 1u);
        EXPECT_EQ(Gravadas(*dependentes).size(), c.guardado ? 1u : 0u);
        // Compared again because the two reads above restarted the run, and that must not rewrite
        // the file either.
        EXPECT_EQ(LerArquivo(arquivo), antes);
        // The next case starts from an empty data folder.
        execucao->Reiniciar([&] {
            // Removing the folder takes Dados itself away, so it has to be created again for the
            // next case.
            const QString dados = pasta.path() + QStringLiteral("/Dados");
            ASSERT_TRUE(QDir(dados).removeRecursively() && QDir().mkpath(dados));
        });
    }
}

// A pendency names its field by text, and the ficha turns that text into a control. A text with no
// control on the ficha ends in an exception instead of opening it on some other field.
TEST_F(FichaRendPJTest, APendencyLandsOnItsSourceAndField)
{
    AbrirDeclaracao();
    Guardar(true, {{CnpjFonte, 1000.0}, {OutroCnpj, 500.0}});
    // Pairs of the pendency's field text and the name of the control it must lead to.
    VerificarPendencias(*dependentes, {
                                          {"Nome da Fonte Pagadora", "leNomeFonte"},
                                          {"CNPJ/CPF da Principal Fonte Pagadora", "leNIFonte"},
                                          {"Rendimento Tributável recebido", "eRendimentos"},
                                          {"Previdencia Oficial", "ePrevidenciaOficial"},
                                          {"Imposto Retido na Fonte", "eImpostoFonte"},
                                          {"Décimo Terceiro", "eDecimoTerceiro"},
                                          {"CPF do dependente", "leCpfDependente"},
                                      });
    // The holder's ficha has no dependant's CPF.
    EXPECT_THROW(
        titular->AtivarPendencia(painel, *id,
                                 Pendencia(true, 1, QStringLiteral("x"), QStringLiteral("CPF do dependente"),
                                           titular->GetTitulo())),
        std::runtime_error);
}

} // namespace
