// The tables the build generates for the program: they must load with their checksums
// verified and hold every code the program gives a meaning of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <map>

#include "model/tabelas.h"
#include "model/validador.h"
#include "persistence/repositorio_tabelas.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

// A name as a reader looks it up: accents and case aside.
QString SemAcentos(const QString& nome)
{
    QString letras;
    // Decomposition form D splits an accented letter into its base letter and separate combining
    // marks, so dropping the marks keeps the letter: "Água" becomes "Agua" here and "AGUA" on
    // return.
    for (const QChar c : nome.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            letras += c;
    return letras.toUpper();
}

// Where the names of a list stop being in alphabetical order; empty when they are.
QString ForaDeOrdem(const QStringList& nomes)
{
    // Starting at 1 lets an empty list or a single name pass. Equal names pass too, since only a
    // strictly greater predecessor counts, and the search stops at the first bad pair.
    for (qsizetype i = 1; i < nomes.size(); ++i)
        if (SemAcentos(nomes[i - 1]) > SemAcentos(nomes[i]))
            return nomes[i - 1] + QStringLiteral(" antes de ") + nomes[i];
    return {};
}

// Reads the iterator through to its end, so the caller cannot walk the same one again without
// rewinding it.
QStringList Codigos(IIteratorTabela& tabela)
{
    QStringList codigos;
    while (tabela.TemProximo())
        codigos << tabela.Proximo()->GetCodigo();
    return codigos;
}

// GoogleTest builds a new fixture for each test, so no test depends on tables or iterators another
// one has used.
class TabelasGeradas : public ::testing::Test
{
  protected:
    // A fatal failure here keeps the test body from running, so a missing build folder is reported
    // by its path and not as a series of empty tables.
    void SetUp() override { ASSERT_TRUE(QDir(VESK_TABLES_BUILD_DIR).exists()) << VESK_TABLES_BUILD_DIR; }
    // Members are initialized in declaration order: this one must stay above tabelas_, which is
    // built from it.
    std::shared_ptr<RepositorioTabelasArquivo> repositorio_ =
        std::make_shared<RepositorioTabelasArquivo>(VESK_TABLES_BUILD_DIR);
    TabelasInstaladas tabelas_{repositorio_}; // checksum check on
};

TEST_F(TabelasGeradas, EveryTableLoadsWithItsChecksumVerified)
{
    auto& c = tabelas_.Cadastro();
    // The loads below prove something about the checksums only while the repository is not told to
    // ignore them.
    EXPECT_FALSE(repositorio_->GetIgnorarChecksum());
    // The braced list deduces a single type, so a getter can join it only with the same signature
    // as the others. EXPECT lets the loop go on, and one run reports every empty table.
    for (auto obter : {&CadastroTabelas::ObterNaturezaOcupacao, &CadastroTabelas::ObterOcupacaoPrincipal,
                       &CadastroTabelas::ObterUFs, &CadastroTabelas::ObterMunicipios,
                       &CadastroTabelas::ObterPaises, &CadastroTabelas::ObterTipoLogradouros,
                       &CadastroTabelas::ObterDependencias, &CadastroTabelas::ObterTipoBens,
                       &CadastroTabelas::ObterTipoBensAR, &CadastroTabelas::ObterTipoDivida,
                       &CadastroTabelas::ObterTipoPagamentos, &CadastroTabelas::ObterTipoAtividadesRurais,
                       &CadastroTabelas::ObterCondicoesExploracao, &CadastroTabelas::ObterBancos})
        EXPECT_GT((c.*obter)()->Quantidade(), 0);
    EXPECT_GT(c.ObterRepresentacoes()->Quantidade(), 0);
    EXPECT_GT(c.ObterCeps()->Quantidade(), 0);
}

TEST_F(TabelasGeradas, HoldTheCodesTheProgramGivesAMeaning)
{
    auto& c = tabelas_.Cadastro();
    struct Caso {
        const char* tabela;
        // A pointer to member, called later on the one CadastroTabelas object, so each row names
        // its table without loading it.
        std::shared_ptr<IIteratorTabela> (CadastroTabelas::*obter)();
        QStringList codigos;
    };
    const Caso casos[] = {
        {"TipoPagamentos",
         &CadastroTabelas::ObterTipoPagamentos,
         {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
          "17"}},
        {"TipoAtividadesRurais",
         &CadastroTabelas::ObterTipoAtividadesRurais,
         {"10", "11", "12", "13", "14", "15", "99"}},
        {"CondicoesExploracao", &CadastroTabelas::ObterCondicoesExploracao, {"1", "2", "3"}},
        {"NaturezaOcupacao", &CadastroTabelas::ObterNaturezaOcupacao, {"13", "61", "62", "71", "72", "81"}},
        {"TipoBens", &CadastroTabelas::ObterTipoBens, {"61", "62"}},
        {"Paises", &CadastroTabelas::ObterPaises, {"105"}},
        {"Bancos", &CadastroTabelas::ObterBancos, {"001"}},
        {"UFs", &CadastroTabelas::ObterUFs, {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                             "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                             "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"}},
    };
    for (const Caso& caso : casos) {
        // The codes are copied into a list because the iterator goes forward once, while each
        // expected code needs its own search. Codes beyond the expected ones are accepted here.
        const QStringList presentes = Codigos(*(c.*caso.obter)());
        for (const QString& codigo : caso.codigos)
            EXPECT_TRUE(presentes.contains(codigo)) << caso.tabela << " " << codigo.toStdString();
    }
    // With the 27 codes already looked for above, the exact count also rules out an extra or
    // repeated state.
    EXPECT_EQ(c.ObterUFs()->Quantidade(), 27);
    for (const auto& grupo : c.ObterOcupacaoPrincipal()->GetLista()) {
        // The cast is not checked at run time: it relies on every group of this table being an
        // ElementoTabelaComposite.
        auto filhos = static_cast<ElementoTabelaComposite&>(*grupo).GetSubTabela();
        // Fatal, because the next line takes the first child without asking whether there is one.
        ASSERT_GT(filhos->Quantidade(), 0) << grupo->GetCodigo().toStdString();
        EXPECT_NO_THROW(Validador::ValidarOcupacaoPrincipal(filhos->Proximo()->GetCodigo()));
    }
}

// The longest descriptions the project writes reach the pick lists whole, not cut at the width
// of their column in the table file.
TEST_F(TabelasGeradas, TheLongestDescriptionsAreKeptWhole)
{
    auto& c = tabelas_.Cadastro();
    struct Caso {
        std::shared_ptr<IIteratorTabela> (CadastroTabelas::*obter)();
        const char* codigo;
        // Only the end of the description is compared, as that is the part a cut would lose.
        const char* fim;
    };
    const Caso casos[] = {
        {&CadastroTabelas::ObterDependencias, "42", "até 24 anos, com guarda judicial"},
        {&CadastroTabelas::ObterDependencias, "43", "física e/ou mentalmente"},
        {&CadastroTabelas::ObterTipoPagamentos, "10", "terapeutas ocupacionais - exterior"},
    };
    for (const Caso& caso : casos) {
        auto tabela = (c.*caso.obter)();
        // Stays empty when the code is not in the table, and then the check on the ending fails as
        // well.
        QString descricao;
        while (tabela->TemProximo())
            if (auto elemento = tabela->Proximo(); elemento->GetCodigo() == QLatin1String(caso.codigo))
                descricao = elemento->GetDescricao();
        EXPECT_TRUE(descricao.endsWith(QString::fromUtf8(caso.fim)))
            << caso.codigo << ": " << descricao.toStdString();
    }
    auto representacoes = c.ObterRepresentacoes();
    ASSERT_TRUE(representacoes->TemProximo());
    EXPECT_EQ(representacoes->Proximo()->GetDescricao(),
              QStringLiteral("CONSULADO-GERAL DO BRASIL - BUENOS AIRES"));
}

// The whole public record, not a sample: every municipality of 2005, each with its postal-code
// ranges, and every country of the central bank's table.
TEST_F(TabelasGeradas, HoldEveryMunicipalityPostalRangeAndCountry)
{
    auto& c = tabelas_.Cadastro();
    const QStringList municipios = Codigos(*c.ObterMunicipios());
    // The "0000" rows are state headers, not municipalities. With the 27 headers counted in the
    // next test, the table has 5564 + 27 = 5591 rows.
    EXPECT_EQ(municipios.size() - municipios.count("0000"), 5564);
    EXPECT_EQ(c.ObterCeps()->Quantidade(), 5581);
    EXPECT_EQ(c.ObterPaises()->Quantidade(), 247);
}

// The pick lists split Municipios by header rows whose description is a state code.
TEST_F(TabelasGeradas, MunicipalitiesComeUnderTheHeaderOfTheirState)
{
    auto municipios = tabelas_.Cadastro().ObterMunicipios();
    QStringList cabecalhos;
    // The state of the latest header, which applies to every row after it until the next header.
    QString ufAtual;
    // Set only at the row 7107, so a missing row fails the test just as one under the wrong state
    // does.
    bool saoPauloSobSP = false;
    while (municipios->TemProximo()) {
        const ElementoTabela* m = municipios->Proximo();
        if (m->GetCodigo() == "0000") {
            cabecalhos << m->GetDescricao().trimmed();
            ufAtual = cabecalhos.last();
        } else if (m->GetCodigo() == "7107") {
            saoPauloSobSP = ufAtual == "SP";
        }
    }
    EXPECT_EQ(cabecalhos.size(), 27);
    EXPECT_TRUE(saoPauloSobSP);
    EXPECT_NO_THROW(Validador::ValidarCEPMunicipio("01001000", "7107"));
    // The same postal code is accepted for 9701 and refused for 7107 below, so the refusal comes
    // from the pairing and not from the code itself.
    EXPECT_NO_THROW(Validador::ValidarCEPMunicipio("70040010", "9701"));
    EXPECT_THROW(Validador::ValidarCEPMunicipio("70040010", "7107"), ECepInvalido);
}

// The pick lists show a table in its order, and a user reads names alphabetically: every state's
// municipalities and the countries come in that order, accents and case aside.
TEST_F(TabelasGeradas, EveryStatesMunicipalitiesAndTheCountriesAreInAlphabeticalOrder)
{
    auto municipios = tabelas_.Cadastro().ObterMunicipios();
    std::map<QString, QStringList> porUF;
    QString uf;
    while (municipios->TemProximo()) {
        const ElementoTabela* m = municipios->Proximo();
        if (m->GetCodigo() == "0000")
            uf = m->GetDescricao().trimmed();
        else
            porUF[uf] << m->GetDescricao();
    }
    // The map gains a key only when a municipality is added. A state with a header alone would
    // leave fewer than 27 keys, and rows ahead of the first header would add an empty one.
    EXPECT_EQ(porUF.size(), 27u);
    for (const auto& [estado, nomes] : porUF)
        EXPECT_EQ(ForaDeOrdem(nomes).toStdString(), "") << estado.toStdString();
    const QStringList sp = porUF["SP"];
    // indexOf gives -1 for an absent name, which would satisfy the comparison below, so presence
    // is settled first.
    ASSERT_GE(sp.indexOf(QStringLiteral("São Paulo")), 0);
    // Raw character order would put "São Paulo" after "Suzano", because "ã" has a higher code than
    // "u". This pair tells the two orders apart.
    EXPECT_LT(sp.indexOf(QStringLiteral("São Paulo")), sp.indexOf(QStringLiteral("Suzano")));
    // "Á" sorts after "Z" by raw code, so finding it first shows the accent was set aside.
    // value(0) gives an empty string if the list is empty.
    EXPECT_EQ(porUF["AL"].value(0).toStdString(), "Água Branca");

    QStringList paises;
    auto tabela = tabelas_.Cadastro().ObterPaises();
    while (tabela->TemProximo())
        paises << tabela->Proximo()->GetDescricao();
    // The countries have no header rows, so the whole table is checked as one list.
    EXPECT_EQ(ForaDeOrdem(paises).toStdString(), "");
}

} // namespace
