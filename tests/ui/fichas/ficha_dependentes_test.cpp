#include "ui/fichas/ficha_dependentes.h"

#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <utility>
#include <vector>

#include "model/ganho_capital_bens.h"
#include "model/variacao_cambial.h"
#include "tests/support/numeros_no_arquivo.h"
#include "tests/ui/apoio/ficha_lista_teste.h"
#include "ui/widgets/grid_box.h"

namespace
{

const QString CpfAntigo = QStringLiteral("52998224725");
const QString CpfNovo = QStringLiteral("39053344705");

class FichaDependentesTest : public FichaListaTeste<TFMDependentes>
{
  protected:
    void Guardar(std::initializer_list<std::pair<const char*, const char*>> dependentes)
    {
        auto lista = Fachada()->RecuperarDependentes(*id, OrdemInsercao);
        for (const auto& [nome, cpf] : dependentes) {
            auto dependente = std::make_unique<Dependente>();
            dependente->SetChaveBeneficiario(dynamic_cast<INumeracaoOrdem&>(*lista).ObterProximoNroOrdem());
            dependente->SetCodigo(QStringLiteral("21"));
            dependente->SetNome(QString::fromUtf8(nome));
            dependente->SetCPF(QString::fromLatin1(cpf));
            dependente->SetDataNascimento(QDate(2000, 5, 17));
            Fachada()->IncluirDependente(*id, std::move(dependente));
        }
        Fachada()->SalvarDependentes(*id);
    }

    QStringList Gravados()
    {
        Reiniciar();
        QStringList nomes;
        auto lista = Fachada()->RecuperarDependentes(*id, OrdemInsercao);
        for (int i = 0; i < lista->Quantidade(); ++i)
            nomes << lista->Obter(i)->GetNome();
        return nomes;
    }

    QLineEdit* Campo(const char* nome) const { return Controle<QLineEdit>(nome); }

    QString Arquivo() const
    {
        return QStringLiteral("%1/Dados/%2/DEC%2.xml").arg(pasta.path(), CpfDeclarante);
    }
    QByteArray Bytes() const
    {
        QFile arquivo(Arquivo());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
    }
    // The list's numbers in the stored file as another program may leave them, put there while
    // no run holds the file; the declaration open again.
    void GuardarNumeros(int ultimo, const std::vector<int>& chaves)
    {
        execucao->Reiniciar([&] {
            ReescreverNumerosDaLista(Arquivo(), QStringLiteral("Dependentes"),
                                     QStringLiteral("ChaveBeneficiario"), ultimo, chaves);
        });
        AbrirDeclaracao();
    }
    // Whether the dependant's fields take what is typed.
    bool CamposAbertos() const
    {
        for (const char* nome : {"gbTipoDep", "edNome", "meCPF", "meData"})
            if (!Controle(nome)->isEnabled())
                return false;
        return true;
    }

    // The list's last key handed out and each dependant's key, as the next run reads them.
    std::pair<int, std::vector<int>> Chaves()
    {
        Reiniciar();
        auto lista = Fachada()->RecuperarDependentes(*id, OrdemInsercao);
        std::vector<int> chaves;
        for (int i = 0; i < lista->Quantidade(); ++i)
            chaves.push_back(lista->Obter(i)->GetChaveBeneficiario());
        return {dynamic_cast<INumeracaoOrdem&>(*lista).GetUltimoNroOrdem(), chaves};
    }

    // Shows the ficha and leaves it, three times, with an untouched new dependant each time.
    void Visitar()
    {
        for (int vez = 0; vez < 3; ++vez) {
            Abrir();
            Clique(nbInsert);
            EXPECT_TRUE(ficha->NovoPendente());
            ficha->Desativar();
        }
    }

    // A new dependant named `nome`, typed and joined to the list by Insert.
    void Incluir(const QString& nome)
    {
        Abrir();
        Clique(nbInsert);
        Focar(Campo("edNome"));
        QTest::keyClicks(Campo("edNome"), nome);
        Clique(nbInsert);
        ficha->Desativar();
    }

    // The first dependant of the list, deleted as the user deletes it.
    void ExcluirPrimeiro()
    {
        Abrir();
        Clique(nbFirst);
        mensagens->Responder(TResultadoModal::Sim);
        Clique(nbDelete);
        ficha->Desativar();
    }

    // Insert clicked on the ficha opened over a list with no key left: it tells the list's numbering
    // and starts no dependant. The ficha is left open.
    void InserirSemNumero()
    {
        mensagens->Limpar();
        Abrir();
        Clique(nbInsert);
        EXPECT_EQ(mensagens->Textos(), QStringList{PalavrasSemNumero});
        EXPECT_FALSE(ficha->NovoPendente());
    }
};

TEST_F(FichaDependentesTest, TheCompleteModelShowsTheDeductionTheSimplifiedItsNotice)
{
    AbrirDeclaracao(true);
    Guardar({{"MARIA", ""}, {"PEDRO", ""}});
    Abrir();
    EXPECT_EQ(ficha->GetTitulo(), QStringLiteral("Dependentes"));
    EXPECT_EQ(ficha->property("helpContext").toInt(), 6501);
    EXPECT_EQ(Controle<QLabel>("lbTotal")->text(), QStringLiteral("2.808,00"));
    EXPECT_TRUE(Controle("lTotal")->isVisible());
    EXPECT_FALSE(Controle("lbAviso")->isVisible());
    EXPECT_EQ(Controle<QLabel>("meCPFLabel")->text(), QStringLiteral("CPF  (se houver)"));
    EXPECT_EQ(ficha->Navegador()->toolTip(), QStringLiteral("Navegador"));
    EXPECT_EQ(Campo("meData")->text(), QStringLiteral("17/05/2000"));
    Gravados();
    id->SetCompleta(false);
    Reiniciar();
    Abrir();
    EXPECT_EQ(ficha->property("helpContext").toInt(), 6500);
    EXPECT_FALSE(Controle("lbTotal")->isVisible());
    EXPECT_TRUE(Controle("lbAviso")->isVisible());
    EXPECT_EQ(Controle<QLabel>("lbAviso")->text(), TFMDependentes::AvisoSimplificada);
}

// Every relation shows whole in the code's drop-down: on one line when the screen is wide
// enough, else wrapped; and the drop-down never leaves the screen.
TEST_F(FichaDependentesTest, TheCodesDropDownShowsEveryDescriptionWholeOnTheScreen)
{
    AbrirDeclaracao(true);
    Abrir();
    auto* codigo = Controle<TGridBox>("gbTipoDep");
    codigo->AbrirDropDown();
    const QTableWidget* grade = codigo->Grade();
    const QFontMetrics metrica(grade->font());
    const int largura = grade->columnWidth(1);
    ASSERT_GT(grade->rowCount(), 10);
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        const QString texto = grade->item(linha, 1)->text();
        const QRect ocupado =
            codigo->ColunaQuebrada() == 1
                ? metrica.boundingRect(QRect(0, 0, largura - 4, 1 << 20), Qt::TextWordWrap, texto)
                : QRect(0, 0, metrica.horizontalAdvance(texto), metrica.height());
        EXPECT_LE(ocupado.width() + 1, largura) << texto.toStdString();
        EXPECT_LE(ocupado.height(), grade->rowHeight(linha)) << texto.toStdString();
    }
    EXPECT_GE(grade->viewport()->width(), grade->columnWidth(0) + largura);
    EXPECT_TRUE(codigo->screen()->availableGeometry().contains(grade->window()->geometry()));
    codigo->FecharDropDown(false);
}

TEST_F(FichaDependentesTest, AnUntouchedNewDependantNeverJoinsTheList)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    Abrir();
    Clique(nbInsert);
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(ficha->Quantidade(), 1);
    // The number it is going to take, as a new item of any list ficha shows.
    EXPECT_EQ(Controle<QLabel>("lNroDep")->text(), QStringLiteral("2"));
    Clique(nbFirst);
    EXPECT_EQ(Controle<QLabel>("lNroDep")->text(), QStringLiteral("1"));
    EXPECT_FALSE(ficha->NovoPendente());
    EXPECT_EQ(Campo("edNome")->text(), QStringLiteral("MARIA"));
    Clique(nbInsert);
    EXPECT_EQ(Gravados(), QStringList{QStringLiteral("MARIA")});
}

TEST_F(FichaDependentesTest, ANameTypedIntoANewDependantKeepsIt)
{
    AbrirDeclaracao();
    Abrir();
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(ficha->Quantidade(), 0);
    EXPECT_EQ(Controle<QLabel>("lNroDep")->text(), QStringLiteral("1"));
    Focar(Campo("edNome"));
    QTest::keyClicks(Campo("edNome"), QStringLiteral("ANA"));
    Clique(nbInsert);
    EXPECT_EQ(ficha->Quantidade(), 1);
    EXPECT_EQ(Controle<QLabel>("lbTotal")->text(), QStringLiteral("1.404,00"));
    EXPECT_EQ(Gravados(), QStringList{QStringLiteral("ANA")});
}

// The capital gains and currency items of the old CPF go before the new one is even checked.
TEST_F(FichaDependentesTest, ChangingTheCpfRemovesWhatWasImportedUnderTheOldOne)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", "52998224725"}});
    auto imovel = std::make_unique<BemImovelGanhoCapital>();
    imovel->SetCPFContribuinte(CpfAntigo);
    Fachada()->IncluirBemImovel(*id, std::move(imovel));
    VariacaoCambialReais item;
    item.SetCPFContribuinte(CpfAntigo);
    Fachada()->IncluirVariacaoCambialReais(*id, item);
    Fachada()->SalvarBensImoveis(*id);
    Fachada()->SalvarVariacaoCambial(*id);
    const QString raiz = CpfAntigo.left(8);
    ASSERT_TRUE(Fachada()->ExisteBemGanhosCapitalDoCPF(*id, raiz));
    ASSERT_TRUE(Fachada()->ExisteVariacaoCambialCPF(*id, raiz));
    Abrir();
    // A new dependant has no old CPF: its first one removes nobody's items.
    Clique(nbInsert);
    Preencher(Campo("meCPF"), CpfNovo, Campo("meData"));
    EXPECT_TRUE(Fachada()->ExisteBemGanhosCapitalDoCPF(*id, raiz));
    EXPECT_TRUE(Fachada()->ExisteVariacaoCambialCPF(*id, raiz));
    Clique(nbFirst);

    Preencher(Campo("meCPF"), QStringLiteral("39053344706"), Campo("meData"));
    EXPECT_EQ(mensagens->Textos().last(), QStringLiteral("Número de inscrição no CPF inválido."));
    EXPECT_EQ(ficha->Atual()->GetCPF(), QStringLiteral("39053344706"));
    EXPECT_FALSE(Fachada()->ExisteBemGanhosCapitalDoCPF(*id, raiz));
    EXPECT_FALSE(Fachada()->ExisteVariacaoCambialCPF(*id, raiz));
    Preencher(Campo("meCPF"), CpfNovo, Campo("meData"));
    Gravados();
    EXPECT_FALSE(Fachada()->ExisteBemGanhosCapitalDoCPF(*id, raiz));
    EXPECT_FALSE(Fachada()->ExisteVariacaoCambialCPF(*id, raiz));
    EXPECT_EQ(Fachada()->RecuperarDependentes(*id, OrdemInsercao)->Obter(0)->GetCPF(), CpfNovo);
}

TEST_F(FichaDependentesTest, ABlankBirthDateIsReportedEachTimeItIsLeft)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    Abrir();
    auto* data = Campo("meData");
    Preencher(data, QString(), Campo("edNome"));
    Focar(data);
    Focar(Campo("edNome"));
    ASSERT_EQ(mensagens->Textos().size(), 2);
    EXPECT_EQ(mensagens->Textos()[0], mensagens->Textos()[1]);
    mensagens->Limpar();
    Preencher(data, QStringLiteral("02031999"), Campo("edNome"));
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(ficha->Atual()->GetDataNascimento(), QDate(1999, 3, 2));
}

TEST_F(FichaDependentesTest, TabOutOfTheDateMovesOnUnlessTheDateWasRefused)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}, {"PEDRO", ""}});
    Abrir();
    auto* data = Campo("meData");
    Focar(data);
    QTest::keyClick(data, Qt::Key_Tab);
    ficha->TratarTab();
    EXPECT_EQ(ficha->Posicao(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Controle("gbTipoDep"));
    Focar(data);
    QTest::keyClick(data, Qt::Key_Tab);
    ficha->TratarTab();
    EXPECT_TRUE(ficha->NovoPendente());
    // A refused date keeps the dependant.
    Clique(nbLast);
    Clique(nbFirst);
    Focar(data);
    data->selectAll();
    QTest::keyClick(data, Qt::Key_Delete);
    QTest::keyClicks(data, QStringLiteral("31021999"));
    QTest::keyClick(data, Qt::Key_Tab);
    ficha->TratarTab();
    EXPECT_EQ(ficha->Posicao(), 1);
    EXPECT_FALSE(mensagens->Textos().isEmpty());
    // The date shown is none the dependant holds: the ficha is not left over it.
    EXPECT_THROW(ficha->Desativar(), ECampoRecusado);
    Focar(data);
    data->selectAll();
    QTest::keyClick(data, Qt::Key_Delete);
    QTest::keyClicks(data, QStringLiteral("17051999"));
    EXPECT_NO_THROW(ficha->Desativar());
}

TEST_F(FichaDependentesTest, APendencyLandsOnItsDependantAndFieldOrStaysOnTheRelation)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}, {"PEDRO", ""}});
    VerificarPendencias(
        {
            {"Código do Dependente", "gbTipoDep"},
            {"Nome do Dependente", "edNome"},
            {"Data de Nascimento", "meData"},
            {"CPF do Dependente", "meCPF"},
        },
        "gbTipoDep");
}

TEST_F(FichaDependentesTest, DeleteAsksAndTheLastOneLeavesANewDependant)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    Abrir();
    mensagens->Responder(TResultadoModal::Sim);
    Clique(nbDelete);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Deseja excluir este dependente?"));
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(Controle<QLabel>("lbTotal")->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(Gravados().isEmpty());
}

// An empty new dependant shown is no dependant: visits take no key, on an empty list and on one
// stored with dependants, and the keys stored stay. A dependant typed takes the next key.
TEST_F(FichaDependentesTest, AVisitTakesNoKeyAndADependantTypedTakesTheNext)
{
    AbrirDeclaracao();
    Visitar();
    EXPECT_EQ(Chaves(), std::make_pair(0, std::vector<int>{}));
    Incluir(QStringLiteral("ANA"));
    EXPECT_EQ(Chaves(), std::make_pair(1, std::vector<int>{1}));
    Visitar();
    EXPECT_EQ(Chaves(), std::make_pair(1, std::vector<int>{1}));
    Incluir(QStringLiteral("PEDRO"));
    EXPECT_EQ(Chaves(), std::make_pair(2, std::vector<int>{1, 2}));
    EXPECT_EQ(Gravados(), (QStringList{QStringLiteral("ANA"), QStringLiteral("PEDRO")}));
}

// Within one run: the visits take no key, so none is skipped, and a key once handed out is not
// handed out again after its dependant is deleted.
TEST_F(FichaDependentesTest, WithinOneRunKeysFollowOnAndADeletedOneIsNotGivenAgain)
{
    AbrirDeclaracao();
    Visitar();
    Incluir(QStringLiteral("ANA"));
    Visitar();
    Incluir(QStringLiteral("PEDRO"));
    ExcluirPrimeiro();
    Visitar();
    Incluir(QStringLiteral("MARIA"));
    EXPECT_EQ(Chaves(), std::make_pair(3, std::vector<int>{2, 3}));
    EXPECT_EQ(Gravados(), (QStringList{QStringLiteral("PEDRO"), QStringLiteral("MARIA")}));
}

// A list that holds the highest key (a file another program left) takes no new dependant: Insert
// tells it, starts none and the dependant shown stays; nothing is written.
TEST_F(FichaDependentesTest, AListHoldingTheHighestKeyTakesNoNewDependant)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    const std::pair<int, std::vector<int>> guardadas[] = {{3, {MaiorNumero}}, {MaiorNumero, {1}}};
    for (const auto& [ultimo, chaves] : guardadas) {
        SCOPED_TRACE(ultimo);
        GuardarNumeros(ultimo, chaves);
        const QByteArray antes = Bytes();
        InserirSemNumero();
        EXPECT_EQ(ficha->Quantidade(), 1);
        EXPECT_EQ(Campo("edNome")->text(), QStringLiteral("MARIA"));
        EXPECT_TRUE(CamposAbertos());
        ficha->Desativar();
        EXPECT_EQ(Bytes(), antes);
        EXPECT_EQ(Chaves(), std::make_pair(ultimo, chaves));
        EXPECT_EQ(Bytes(), antes);
    }
}

// Deleting the last dependant of such a list leaves no new one to type into: the fields are blank
// and closed, at once and whenever the ficha shows the empty list again.
TEST_F(FichaDependentesTest, AnEmptiedListHoldingTheHighestKeyShowsNoDependantToType)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    GuardarNumeros(MaiorNumero, {1});
    Abrir();
    mensagens->Responder(TResultadoModal::Sim);
    Clique(nbDelete);
    EXPECT_EQ(mensagens->Textos(),
              (QStringList{QStringLiteral("Deseja excluir este dependente?"), PalavrasSemNumero}));
    EXPECT_EQ(ficha->Quantidade(), 0);
    EXPECT_FALSE(ficha->NovoPendente());
    EXPECT_TRUE(Campo("edNome")->text().isEmpty());
    EXPECT_FALSE(CamposAbertos());
    ficha->Desativar();
    EXPECT_EQ(Chaves(), std::make_pair(MaiorNumero, std::vector<int>{}));

    const QByteArray antes = Bytes();
    mensagens->Limpar();
    Abrir();
    EXPECT_EQ(mensagens->Textos(), QStringList{PalavrasSemNumero});
    EXPECT_FALSE(ficha->NovoPendente());
    EXPECT_FALSE(CamposAbertos());
    ficha->Desativar();
    EXPECT_EQ(Bytes(), antes);
}

// The highest key, handed to a dependant who is then deleted: no dependant holds it, yet no key is
// left. Insert tells the list's numbering and starts none, in the same run and in the next; nothing
// is written.
TEST_F(FichaDependentesTest, AListWhoseHighestKeyWentWithADeletedDependantTakesNoNewOne)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    GuardarNumeros(MaiorNumero - 1, {1});
    Incluir(QStringLiteral("ANA"));
    EXPECT_EQ(Chaves(), std::make_pair(MaiorNumero, (std::vector<int>{1, MaiorNumero})));
    Abrir();
    Clique(nbLast);
    ASSERT_EQ(Campo("edNome")->text(), QStringLiteral("ANA"));
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    Clique(nbDelete);
    Clique(nbInsert);
    EXPECT_EQ(mensagens->Textos(),
              (QStringList{QStringLiteral("Deseja excluir este dependente?"), PalavrasSemNumero}));
    EXPECT_FALSE(ficha->NovoPendente());
    EXPECT_EQ(Campo("edNome")->text(), QStringLiteral("MARIA"));
    ficha->Desativar();
    EXPECT_EQ(Chaves(), std::make_pair(MaiorNumero, std::vector<int>{1}));

    const QByteArray antes = Bytes();
    InserirSemNumero();
    EXPECT_TRUE(CamposAbertos());
    ficha->Desativar();
    EXPECT_EQ(Bytes(), antes);
}

// A new dependant started while a key was left, whose key is gone when it is stored (another road
// took it meanwhile): refused in words, and the list keeps only what it held.
TEST_F(FichaDependentesTest, ADependantWhoseKeyIsGoneWhenItJoinsIsRefused)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    GuardarNumeros(MaiorNumero - 1, {1});
    const QByteArray antes = Bytes();
    Abrir();
    Clique(nbInsert);
    ASSERT_TRUE(ficha->NovoPendente());
    auto lista = Fachada()->RecuperarDependentes(*id, OrdemInsercao);
    EXPECT_EQ(dynamic_cast<INumeracaoOrdem&>(*lista).ObterProximoNroOrdem(), MaiorNumero);
    Preencher(Campo("edNome"), QStringLiteral("ANA"), Campo("meCPF"));
    EXPECT_EQ(mensagens->Textos(), QStringList{PalavrasSemNumero});
    EXPECT_EQ(ficha->Quantidade(), 1);
    Clique(nbFirst);
    EXPECT_EQ(Campo("edNome")->text(), QStringLiteral("MARIA"));
    ficha->Desativar();
    EXPECT_EQ(Bytes(), antes);
    EXPECT_EQ(Gravados(), QStringList{QStringLiteral("MARIA")});
}

} // namespace
