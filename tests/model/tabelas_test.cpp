/*
 * Exercises the code tables from three sides: the cursors and the registry that hands them out,
 * the Validador checks that look codes up through that registry, and the fixed-width layouts that
 * say where each column lies in a table line. The registry is process-wide state: tests on
 * ComTabelas work with one installed through tabelas_, others install their own with
 * TabelasInstaladas, and a few need none to be present. Those last ones depend on each
 * installation being undone when its owner is destroyed. The layout tests call static functions
 * and need no registry.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/excecoes.h"
#include "model/layouts_tabelas.h"
#include "model/tabelas.h"
#include "model/validador.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

// ---- cursors ----

TEST(ColecaoElementosTabela, WalksFromCursorAndStopsAtEnd)
{
    auto lista = std::make_shared<ListaTabela<ElementoTabela>>();
    RepositorioTabelasMemoria::Adicionar(*lista, "A", "a");
    RepositorioTabelasMemoria::Adicionar(*lista, "B", "b");
    ColecaoElementosTabela cursor(lista);

    EXPECT_EQ(cursor.Quantidade(), 2);
    // The cursor refers to the caller's list instead of copying it, so cursors over one table can
    // share its rows.
    EXPECT_EQ(&cursor.GetLista(), lista.get());
    EXPECT_EQ(cursor.Proximo()->GetCodigo(), "A");
    EXPECT_EQ(cursor.Proximo()->GetCodigo(), "B");
    EXPECT_FALSE(cursor.TemProximo());
    EXPECT_EQ(cursor.Proximo(), nullptr); // past the end: no read outside the list
    // The position is the zero-based index of the element that Proximo gives next, so 1 leads to
    // "B". It also rewinds a cursor that has reached its end.
    cursor.SetPosicao(1);
    ASSERT_TRUE(cursor.TemProximo());
    EXPECT_EQ(cursor.Proximo()->GetCodigo(), "B");
    // A negative position counts as having no next element; without that rule Proximo would index
    // in front of the list.
    cursor.SetPosicao(-1);
    EXPECT_FALSE(cursor.TemProximo());
    EXPECT_EQ(cursor.Proximo(), nullptr);
}

// A null list is a legal argument and behaves as a table with no rows.
TEST(ColecaoCEP, WithoutListIsEmpty)
{
    ColecaoCEP cursor(nullptr);
    EXPECT_EQ(cursor.Quantidade(), 0);
    EXPECT_FALSE(cursor.TemProximo());
}

// ---- the registry singleton ----

TEST(CadastroTabelas, InstanciaFailsUntilInstalledAndAfterRemoval)
{
    // True when the call raised the registry's error with exactly this message, false when it
    // returned normally. An exception of another type leaves the lambda and fails the test.
    const auto naoConfigurado = [] {
        try {
            CadastroTabelas::Instancia();
        } catch (const ECadastroTabelas& e) {
            return e.Mensagem() == QStringLiteral("Singleton do Cadastro de Tabelas não configurado.");
        }
        return false;
    };
    EXPECT_TRUE(naoConfigurado());
    {
        // The block sets the lifetime: the registry exists from here to the closing brace, where
        // the destructor removes it, so the check after the block sees the state after removal.
        TabelasInstaladas tabelas;
        EXPECT_EQ(CadastroTabelas::Instancia().get(), &tabelas.Cadastro());
    }
    EXPECT_TRUE(naoConfigurado());
}

TEST(CadastroTabelas, CriarSwitchesChecksumOnAndReusesTheLivingInstance)
{
    auto primeiro = std::make_shared<RepositorioTabelasMemoria>();
    TabelasInstaladas tabelas(primeiro);
    // Installing has turned the checksum on in the repository it was given, read here as the
    // "ignore" flag being false.
    EXPECT_FALSE(primeiro->GetIgnorarChecksum());

    auto segundo = std::make_shared<RepositorioTabelasMemoria>(true);
    // A registry is already alive, so Criar returns that same object and only changes the
    // repository behind it. The count of zero below proves the change, since the first repository
    // would have supplied its UFs.
    auto mesmo = CadastroTabelas::Criar(segundo);
    EXPECT_EQ(mesmo.get(), &tabelas.Cadastro());
    EXPECT_EQ(CadastroTabelas::Instancia()->ObterUFs()->Quantidade(), 0); // now the empty one
}

// Each getter call makes a new cursor with its own position over the same shared list. Advancing a
// therefore leaves b at the first row, "AC", which is what lets two callers walk one table at
// once.
TEST_F(ComTabelas, GettersGiveIndependentCursors)
{
    auto a = tabelas_.Cadastro().ObterUFs();
    auto b = tabelas_.Cadastro().ObterUFs();
    a->Proximo();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(b->Proximo()->GetCodigo(), "AC");
    EXPECT_EQ(&a->GetLista(), &b->GetLista());
}

// The search compares codes as they are, without trimming or folding case, so "SP " and "sp" both
// fail. The empty description given with "SP" does not prevent the match.
TEST_F(ComTabelas, VerificarElementoComparesExactlyFromTheCursor)
{
    auto& cadastro = tabelas_.Cadastro();
    EXPECT_NO_THROW(cadastro.VerificarElemento(ElementoTabela("SP", ""), *cadastro.ObterUFs()));
    EXPECT_THROW(cadastro.VerificarElemento(ElementoTabela("SP ", ""), *cadastro.ObterUFs()),
                 ElementoTabelaInvalidoException);
    EXPECT_THROW(cadastro.VerificarElemento(ElementoTabela("sp", ""), *cadastro.ObterUFs()),
                 ElementoTabelaInvalidoException);
    // The search starts where the cursor stands, not at the top: with the position at 1 the row
    // "AC" is already behind it. Callers must pass a fresh cursor to search the whole table.
    auto jaAndou = cadastro.ObterUFs();
    jaAndou->SetPosicao(1); // past "AC"
    EXPECT_THROW(cadastro.VerificarElemento(ElementoTabela("AC", ""), *jaAndou),
                 ElementoTabelaInvalidoException);
}

// Occupations form two levels. The first two characters of a three-character code name its parent,
// so "021" is looked up under "02", and a parent code by itself is not an acceptable occupation.
TEST_F(ComTabelas, VerificarOcupacaoPrincipalAcceptsOnlyChildrenOfTheTree)
{
    auto& cadastro = tabelas_.Cadastro();
    EXPECT_NO_THROW(cadastro.VerificarOcupacaoPrincipal(ElementoTabela("021", "")));
    EXPECT_THROW(cadastro.VerificarOcupacaoPrincipal(ElementoTabela("01", "")),
                 ElementoTabelaInvalidoException); // level 1
    EXPECT_THROW(cadastro.VerificarOcupacaoPrincipal(ElementoTabela("999", "")),
                 ElementoTabelaInvalidoException); // parent "99" absent
}

TEST_F(ComTabelas, VerificarRepresentacaoMatchesOnCode)
{
    auto& cadastro = tabelas_.Cadastro();
    Representacao r;
    r.SetCodigo("002");
    EXPECT_NO_THROW(cadastro.VerificarRepresentacao(r, *cadastro.ObterRepresentacoes()));
    // Codes are text, not numbers: "2" and "002" are different even though their numeric values
    // agree.
    r.SetCodigo("2");
    EXPECT_THROW(cadastro.VerificarRepresentacao(r, *cadastro.ObterRepresentacoes()),
                 ElementoTabelaInvalidoException);
}

// ---- the table checks of Validador ----

struct CasoCodigo {
    // Used only as a label in the failure output; it does not select the check.
    const char* verificacao;
    // The static check to run. It takes a QString, so the plain text in codigo is converted at the
    // call.
    std::function<void(const QString&)> validar;
    const char* codigo;
    bool valido;
};

// Joining the table fixture with the parameter interface gives every case its own fixture object,
// hence its own installed registry.
class ValidadorTabelas : public ComTabelas, public ::testing::WithParamInterface<CasoCodigo>
{
};

TEST_P(ValidadorTabelas, CodeIsInItsTable)
{
    const CasoCodigo& caso = GetParam();
    // A refusal must be ElementoTabelaInvalidoException. A missing registry raises another class,
    // so it cannot pass for an unknown code.
    if (caso.valido)
        EXPECT_NO_THROW(caso.validar(caso.codigo)) << caso.verificacao << " " << caso.codigo;
    else
        EXPECT_THROW(caso.validar(caso.codigo), ElementoTabelaInvalidoException)
            << caso.verificacao << " " << caso.codigo;
}

// Each check gets at least one code that its table holds and one that it refuses. "02" is refused
// although "021" is valid under it, because it is a first-level occupation, and the empty UF is
// refused like any unknown one.
INSTANTIATE_TEST_SUITE_P(
    Codigos, ValidadorTabelas,
    ::testing::Values(CasoCodigo{"UF", Validador::ValidarUF, "MG", true},
                      CasoCodigo{"UF", Validador::ValidarUF, "", false},
                      CasoCodigo{"UF", Validador::ValidarUF, "XX", false},
                      CasoCodigo{"Natureza", Validador::ValidarNaturezaOcupacao, "81", true},
                      CasoCodigo{"Natureza", Validador::ValidarNaturezaOcupacao, "1", false},
                      CasoCodigo{"Ocupacao", Validador::ValidarOcupacaoPrincipal, "011", true},
                      CasoCodigo{"Ocupacao", Validador::ValidarOcupacaoPrincipal, "02", false},
                      CasoCodigo{"Condicao", Validador::ValidarCondicaoExploracao, "3", true},
                      CasoCodigo{"Condicao", Validador::ValidarCondicaoExploracao, "4", false},
                      CasoCodigo{"Atividade", Validador::ValidarTipoAtividadeRural, "99", true},
                      CasoCodigo{"Atividade", Validador::ValidarTipoAtividadeRural, "16", false},
                      CasoCodigo{"Exterior", Validador::ValidarCodigoExterior, "001", true},
                      CasoCodigo{"Exterior", Validador::ValidarCodigoExterior, "003", false}));

struct CasoCep {
    const char* cep;
    const char* municipio;
    bool valido;
};

class ValidadorCepMunicipio : public ComTabelas, public ::testing::WithParamInterface<CasoCep>
{
};

TEST_P(ValidadorCepMunicipio, CepLiesInARangeOfTheMunicipality)
{
    const CasoCep& caso = GetParam();
    // Accepted cases end here. The refused ones need a try block because the message is compared
    // as well as the type; ADD_FAILURE runs only if nothing was thrown.
    if (caso.valido) {
        EXPECT_NO_THROW(Validador::ValidarCEPMunicipio(caso.cep, caso.municipio));
        return;
    }
    try {
        Validador::ValidarCEPMunicipio(caso.cep, caso.municipio);
        ADD_FAILURE() << caso.cep << " accepted for " << caso.municipio;
    } catch (const ECepInvalido& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("CEP não pertence ao município"));
    }
}

// Both ends of a range belong to it. Municipality 7107 has more than one range, so 08100000 must
// pass after the first range fails to match, while 06000000 falls in the gap between them.
INSTANTIATE_TEST_SUITE_P(
    Faixas, ValidadorCepMunicipio,
    ::testing::Values(CasoCep{"01000000", "7107", true},  // first of the range
                      CasoCep{"05999999", "7107", true},  // last of the range
                      CasoCep{"08100000", "7107", true},  // the municipality's second range
                      CasoCep{"06000000", "7107", false}, // between its ranges
                      CasoCep{"13000001", "7107", false}, // Campinas's range
                      CasoCep{"01000000", "", false},
                      CasoCep{"01000000", "7107 ", false}, // the given code is not trimmed
                      CasoCep{"01000-000", "7107", false}, // not a number: no crash
                      CasoCep{"", "7107", false}));

TEST_F(ComTabelas, CepRowsCompareTheirTrimmedMunicipalityCode)
{
    // The spaces belong to the stored row, which is trimmed before the comparison. This is the
    // opposite of the "7107 " case above, where the spaces are in the caller's code and cause a
    // refusal.
    tabelas_.Repositorio().AdicionarCep(" 1234 ", "99000000", "99000010");
    EXPECT_NO_THROW(Validador::ValidarCEPMunicipio("99000005", "1234"));
}

// Uses a suite name of its own because GoogleTest does not allow plain TEST cases in a suite that
// has a fixture class. With no registry, its error must reach the caller as it is, not turned into
// an invalid code or CEP.
TEST(ValidadorTabelasSemCadastro, RegistryErrorPassesUnchanged)
{
    EXPECT_THROW(Validador::ValidarUF("SP"), ECadastroTabelas);
    EXPECT_THROW(Validador::ValidarCEPMunicipio("01000000", "7107"), ECadastroTabelas);
}

// ---- layouts ----

// The layouts of the tables the program reads, as printed in the table of layouts.
struct LayoutLido {
    int numero;
    const char* nome;
    // Column widths in order, without the table name, which the layouts count as field 1.
    std::vector<int> larguras;
};

const LayoutLido kLayoutsLidos[] = {
    {3, "UFs", {2, 20}},
    {4, "NaturezaOcupacao", {2, 117}},
    {5, "Representacoes", {3, 25, 25, 40}},
    {6, "OcupPrincipal1", {2, 100}},
    {7, "OcupPrincipal2", {2, 3, 140}},
    {9, "Dependencias", {2, 120}},
    {16, "TipoBens", {2, 120}},
    {17, "TipoDivida", {2, 60}},
    {32, "TipoPagamentos", {2, 90}},
    {35, "TipoAtividadesRurais", {2, 140}},
    {36, "CondicoesExploracao", {1, 60}},
    {37, "Bancos", {3, 60}},
    {43, "TipoBensAR", {2, 120}},
    {44, "Paises", {3, 42}},
    {45, "Municipios", {4, 56}},
    {46, "TipoLogradouros", {15, 1}},
    {47, "Ceps", {4, 8, 8}},
};

TEST(TDefRepositorios, LayoutsOfTheReadTables)
{
    for (const LayoutLido& l : kLayoutsLidos) {
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(TDefRepositorios::ObterNomeTabela(l.numero), l.nome);
        // Field 1 is the table name and columns start at field 2, hence the extra one. UFs has two
        // columns and three fields. The assertion is fatal, so a mismatch also skips the layouts
        // that follow.
        ASSERT_EQ(TDefRepositorios::ObterQuantidadeCampos(l.numero), int(l.larguras.size()) + 1);
        EXPECT_EQ(TDefRepositorios::ObterTamanhoCampo(l.numero, 1), 0);
        // Entry 0 stands for the name field, which takes no room in the line. For Ceps, widths 4,
        // 8 and 8 give offsets {0, 0, 4, 12} and a record of 20.
        QList<int> deslocamentos{0};
        int inicio = 0;
        for (std::size_t i = 0; i < l.larguras.size(); ++i) {
            EXPECT_EQ(TDefRepositorios::ObterTamanhoCampo(l.numero, int(i) + 2), l.larguras[i]);
            deslocamentos << inicio;
            inicio += l.larguras[i];
        }
        EXPECT_EQ(TDefRepositorios::ObterTamanhoRegistro(l.numero), inicio);
        EXPECT_EQ(TDefRepositorios::CalcularDeslocamentos(l.numero), deslocamentos);
    }
}

TEST(TDefRepositorios, EveryLayoutHasTheRecordWidthAndColumnCountOfTheCatalogue)
{
    // {columns, record width} of layouts 0 to 47.
    const std::pair<int, int> catalogo[TDefRepositorios::kQuantidadeLayouts] = {
        {4, 156}, {24, 483}, {4, 83},   {2, 22},   {2, 119},  {4, 93},   {2, 102},  {3, 145},
        {6, 142}, {2, 122},  {20, 171}, {20, 136}, {17, 77},  {3, 131},  {3, 131},  {32, 529},
        {2, 122}, {2, 62},   {4, 156},  {8, 98},   {41, 594}, {6, 99},   {7, 78},   {8, 121},
        {5, 110}, {7, 69},   {24, 393}, {7, 160},  {0, 0},    {19, 321}, {26, 403}, {0, 0},
        {2, 92},  {13, 167}, {5, 54},   {2, 142},  {2, 61},   {2, 63},   {5, 128},  {3, 139},
        {5, 173}, {3, 36},   {6, 87},   {2, 122},  {2, 45},   {2, 60},   {2, 16},   {3, 20}};
    // The catalogue is indexed by layout number. A layout added without a row here would be
    // compared with {0, 0}, since C++ fills missing array elements with zeros. Layouts 28 and 31
    // do have no columns.
    for (int n = 0; n < TDefRepositorios::kQuantidadeLayouts; ++n) {
        EXPECT_EQ(TDefRepositorios::ObterQuantidadeColunas(n), catalogo[n].first) << n;
        EXPECT_EQ(TDefRepositorios::ObterTamanhoRegistro(n), catalogo[n].second) << n;
    }
    EXPECT_EQ(TDefRepositorios::ObterNomeTabela(28), "PrazoMovel");
    // Numbers run from 0 to 47, so 48 is the first one out of range.
    EXPECT_THROW(TDefRepositorios::ObterLayout(48), std::out_of_range);
}

// Every layout reads as splitting its text at the commas with QString reads it: the name
// simplified, each field trimmed and taken as a number (0 when it is not one), the offsets and
// record width summed from the column widths.
TEST(TDefRepositorios, EveryLayoutReadsAsTheSplitTextReadsIt)
{
    for (int n = 0; n < TDefRepositorios::kQuantidadeLayouts; ++n) {
        const QStringList campos = TDefRepositorios::ObterLayout(n).split(u',');
        SCOPED_TRACE(campos.first().toStdString());
        EXPECT_EQ(TDefRepositorios::ObterNomeTabela(n), campos.first().simplified());
        ASSERT_EQ(TDefRepositorios::ObterQuantidadeCampos(n), campos.size());
        QList<int> deslocamentos{0};
        int tamanhoRegistro = 0;
        for (int campo = 1; campo <= campos.size(); ++campo) {
            bool ok = false;
            const int esperada = campos[campo - 1].trimmed().toInt(&ok);
            EXPECT_EQ(TDefRepositorios::ObterTamanhoCampo(n, campo), ok ? esperada : 0) << campo;
            // The name in field 1 adds neither an offset nor a width; column offsets are the sum
            // of the widths before them.
            if (campo > 1) {
                deslocamentos << tamanhoRegistro;
                tamanhoRegistro += ok ? esperada : 0;
            }
        }
        EXPECT_EQ(TDefRepositorios::ObterTamanhoRegistro(n), tamanhoRegistro);
        EXPECT_EQ(TDefRepositorios::CalcularDeslocamentos(n), deslocamentos);
        // Field numbers just outside 1 to the field count give width 0 instead of an error.
        EXPECT_EQ(TDefRepositorios::ObterTamanhoCampo(n, 0), 0);
        EXPECT_EQ(TDefRepositorios::ObterTamanhoCampo(n, int(campos.size()) + 1), 0);
    }
}

TEST(TDefRepositorios, LerCampoCutsTrimsAndReadsShortLinesAsBlanks)
{
    const int ceps = TDefRepositorios::Ceps;
    const auto d = TDefRepositorios::CalcularDeslocamentos(ceps);
    const QString linha = "7107 100000001999999";
    // The offsets are {0, 0, 4, 12}: field 3 takes characters 4 to 11, " 1000000", and field 4
    // takes characters 12 to 19.
    EXPECT_EQ(TDefRepositorios::LerCampo(linha, d, 2, 21, ceps), "7107");
    EXPECT_EQ(TDefRepositorios::LerCampo(linha, d, 3, 21, ceps), " 1000000"); // left blank kept
    EXPECT_EQ(TDefRepositorios::LerCampo(linha, d, 4, 21, ceps), "01999999");
    // A line cut short reads as if filled with blanks: field 2 finds two of its four characters,
    // and field 4 starts past the end and comes out empty.
    EXPECT_EQ(TDefRepositorios::LerCampo("71", d, 2, 21, ceps), "71");
    EXPECT_EQ(TDefRepositorios::LerCampo("71", d, 4, 21, ceps), "");
}

TEST(TDefRepositorios, GravarCampoPadsOrCutsToTheColumn)
{
    const int ufs = TDefRepositorios::UFs;
    const auto d = TDefRepositorios::CalcularDeslocamentos(ufs);
    // One character longer than the 22 of the record, so the last blank shows whether a write runs
    // past its column.
    QString linha(23, u' ');
    // GravarCampo returns the changed line instead of altering its argument, so the result must be
    // assigned back. "SPX" loses its third letter to the width of 2.
    linha = TDefRepositorios::GravarCampo(linha, d, "SPX", 2, ufs);
    linha = TDefRepositorios::GravarCampo(linha, d, "SÃO PAULO", 3, ufs);
    // The name has 9 characters, counted as characters and not bytes. Its column gets 11 blanks of
    // padding, and the spare one at the end makes 12.
    EXPECT_EQ(linha, "SPSÃO PAULO" + QString(12, u' '));
    linha = TDefRepositorios::GravarCampo(linha, d, QString(25, u'x'), 3, ufs);
    EXPECT_EQ(linha, "SP" + QString(20, u'x') + " ");
}

} // namespace
