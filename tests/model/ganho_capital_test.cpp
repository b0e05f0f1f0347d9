/*
 * Checks the capital-gain records, the lists that hold them and the registry that files them by
 * declaration. The tests climb from single assets and rows, through the table of twelve months, to
 * CadastroGanhosCapital, which works on an in-memory repository that also notes the saves and the
 * deletions by CPF. Rows are handed to their lists through unique_ptr, and navigation goes by
 * object identity, not by content. People are told apart by a key made from the start of the CPF.
 */
#include "model/ganho_capital.h"
#include "tests/support/ganho_capital_memoria.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using Lista = ColecaoCalculoPrazoGanhoCapital::Lista;

// The amount serves as a marker: it tells the tests which row ended up in which month.
std::unique_ptr<CalculoPrazoGanhoCapital> Mes(int mes, double recebido)
{
    auto linha = std::make_unique<CalculoPrazoGanhoCapital>();
    linha->SetMesRecebimento(mes);
    linha->SetRecebido(recebido);
    return linha;
}

// An initializer list would have to copy its elements, which unique_ptr forbids, so the rows
// arrive by value and are moved in. The comma fold runs from left to right, and the test where the
// last row of a month wins depends on that order.
template <class... Linhas> Lista ListaDe(Linhas... linhas)
{
    Lista lista;
    (lista.push_back(std::move(linhas)), ...);
    return lista;
}

// A month without data still has a row, with its own number and a zero amount, so callers can read
// Obter(1) to Obter(12) without a null check.
void EsperarMesesVazios(const ColecaoCalculoPrazoGanhoCapital& meses)
{
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(meses.Obter(mes)->GetMesRecebimento(), mes);
        EXPECT_EQ(meses.Obter(mes)->GetRecebido(), 0.0);
    }
}

TEST(BensGanhoCapital, NovosTemDatasNulasEListasVaziasConformeOTipo)
{
    BemImovelGanhoCapital imovel;
    EXPECT_EQ(imovel.GetDataAlienacao(), DataNula);
    EXPECT_EQ(imovel.GetDataAquisicao(), DataNula);
    // ASSERT stops the test here, because the next lines dereference these pointers.
    ASSERT_NE(imovel.GetColecaoReforma(), nullptr);
    ASSERT_NE(imovel.GetColecaoReducao(), nullptr);
    EXPECT_EQ(imovel.GetColecaoReforma()->Quantidade(), 0);
    EXPECT_EQ(imovel.GetColecaoReducao()->Quantidade(), 0);
    // Unlike the two lists above, the monthly table starts as null, so code reading it from a new
    // asset has to check first.
    EXPECT_EQ(imovel.GetColecaoCPGC(), nullptr);
    EXPECT_EQ(imovel.GetGanhoCapital(), 0.0);
    EXPECT_FALSE(imovel.GetIndUnicoImovel());
    EXPECT_TRUE(imovel.GetEnderecoCEP().isEmpty());

    BemMovelGanhoCapital movel;
    EXPECT_EQ(movel.GetDataAlienacao(), DataNula);
    EXPECT_EQ(movel.GetDataAquisicao(), DataNula);
    EXPECT_EQ(movel.GetColecaoCPGC(), nullptr);

    BemParticipacaoSocietariaGanhoCapital participacao;
    EXPECT_EQ(participacao.GetDataAlienacao(), DataNula);
    ASSERT_NE(participacao.GetColecaoPACGC(), nullptr);
    ASSERT_NE(participacao.GetColecaoCAGC(), nullptr);
    EXPECT_EQ(participacao.GetColecaoPACGC()->Quantidade(), 0);
    EXPECT_EQ(participacao.GetColecaoCAGC()->Quantidade(), 0);
}

TEST(BensGanhoCapital, SetterGuardaOValorSemConferir)
{
    BemMovelGanhoCapital bem;
    // The setters store what they get: a negative amount with four decimals is not rounded, and a
    // date in 1800 is not refused.
    bem.SetGanhoCapital(-1234.5678);
    bem.SetDataAlienacao(QDate(1800, 1, 1));
    EXPECT_EQ(bem.GetGanhoCapital(), -1234.5678);
    EXPECT_EQ(bem.GetDataAlienacao(), QDate(1800, 1, 1));
}

TEST(BensGanhoCapital, TrocarUmaListaLiberaAAnteriorComSuasLinhas)
{
    BemImovelGanhoCapital bem;
    ColecaoReformaImovelGanhoCapital::Lista linhas;
    linhas.push_back(std::make_unique<ReformaImovelGanhoCapital>());
    linhas.back()->SetAno(QStringLiteral("2003"));
    // The setter takes the list over, rows included; the next call replaces it, and the row for
    // 2003 is no longer reachable through the asset.
    bem.SetColecaoReforma(std::make_unique<ColecaoReformaImovelGanhoCapital>(std::move(linhas)));
    bem.SetColecaoReforma(std::make_unique<ColecaoReformaImovelGanhoCapital>());
    bem.SetColecaoCPGC(std::make_unique<ColecaoCalculoPrazoGanhoCapital>(ListaDe(Mes(2, 10))));
    bem.SetColecaoCPGC(std::make_unique<ColecaoCalculoPrazoGanhoCapital>());

    EXPECT_EQ(bem.GetColecaoReforma()->Quantidade(), 0);
    // The second table was created without rows, yet month 2 exists and reads zero instead of the
    // earlier 10.
    EXPECT_EQ(bem.GetColecaoCPGC()->Obter(2)->GetRecebido(), 0.0);
}

TEST(LinhasGanhoCapital, NovasComecamVaziasESoAPlanilhaTemData)
{
    EXPECT_EQ(PlanilhaApuracaoCusto().GetDataAquisicao(), DataNula);
    EXPECT_EQ(PlanilhaApuracaoCusto().GetSaldo(), 0.0);
    EXPECT_EQ(CustoAquisicaoParticipacaoSocietaria().GetValorPonderado(), 0.0L);
    EXPECT_TRUE(ReformaImovelGanhoCapital().GetAno().isEmpty());
    EXPECT_EQ(ReducaoImovelGanhoCapital().GetPassivelReducao(), 0.0);
    // A new row has month 0, which lies outside 1 to 12, so it has no place in the table until its
    // month is set.
    EXPECT_EQ(CalculoPrazoGanhoCapital().GetMesRecebimento(), 0);
}

TEST(LinhasGanhoCapital, ValorPonderadoGuardaPrecisaoEstendida)
{
    // The sum 1 + 2^-60 needs more bits than a double holds. The assertion below makes sure the
    // value really changes when narrowed, since otherwise a setter that went through double would
    // pass unnoticed.
    const long double valor = 1.0L + 1.0L / (1LL << 60);
    ASSERT_NE(static_cast<long double>(static_cast<double>(valor)), valor);
    CustoAquisicaoParticipacaoSocietaria custo;
    custo.SetValorPonderado(valor);
    EXPECT_EQ(custo.GetValorPonderado(), valor);
}

TEST(ListaLinhasGanhoCapital, NavegaPorIdentidade)
{
    ColecaoReducaoImovelGanhoCapital::Lista linhas;
    for (int i = 0; i < 3; ++i)
        linhas.push_back(std::make_unique<ReducaoImovelGanhoCapital>());
    ColecaoReducaoImovelGanhoCapital colecao(std::move(linhas));
    // Built just like the rows in the list but never added to it, so a comparison by content would
    // wrongly find it.
    ReducaoImovelGanhoCapital fora;

    ReducaoImovelGanhoCapital* primeiro = colecao.Primeiro();
    ReducaoImovelGanhoCapital* segundo = colecao.Proximo(primeiro);
    ASSERT_NE(segundo, nullptr);
    EXPECT_TRUE(colecao.TemProximo(segundo));
    // The inner call reaches the third and last row, the outer one runs off the end and gives
    // null.
    EXPECT_EQ(colecao.Proximo(colecao.Proximo(segundo)), nullptr);
    EXPECT_FALSE(colecao.TemProximo(&fora));
    EXPECT_EQ(colecao.Proximo(&fora), nullptr);
    EXPECT_EQ(colecao.Quantidade(), 3);
    // On an empty list Primeiro throws, whereas Proximo answers null at the end; loops have to
    // test Quantidade before asking for the first row.
    EXPECT_THROW(ColecaoReducaoImovelGanhoCapital().Primeiro(), std::out_of_range);
}

TEST(MesesGanhoCapital, CriadaSemLinhasTemDozeMesesVazios)
{
    ColecaoCalculoPrazoGanhoCapital meses;
    EsperarMesesVazios(meses);
    // Months count from 1, so both 0 and 13 are out of range and throw.
    EXPECT_THROW(meses.Obter(0), std::out_of_range);
    EXPECT_THROW(meses.Obter(13), std::out_of_range);
}

TEST(MesesGanhoCapital, TrezeLinhasNaoColocamNenhuma)
{
    // The months are all valid, 1 to 12 and then 1 again, but thirteen rows exceed the table. The
    // whole list is then ignored, not just the surplus row.
    Lista lista;
    for (int i = 0; i < 13; ++i)
        lista.push_back(Mes(i % 12 + 1, 100 + i));
    ColecaoCalculoPrazoGanhoCapital meses(std::move(lista));
    EsperarMesesVazios(meses);
}

TEST(MesesGanhoCapital, ColocaPorMesAUltimaDoMesVenceEMesInvalidoESaltado)
{
    // The amounts are the positions in this list. Month 5 comes twice, with 2 and then 5, and the
    // later one stays; months 0 and 13 are skipped without an error and do not stop the rows after
    // them.
    ColecaoCalculoPrazoGanhoCapital meses(
        ListaDe(Mes(12, 1), Mes(5, 2), Mes(0, 3), Mes(1, 4), Mes(5, 5), Mes(13, 6), Mes(7, 7)));
    EXPECT_EQ(meses.Obter(1)->GetRecebido(), 4);
    EXPECT_EQ(meses.Obter(5)->GetRecebido(), 5);
    EXPECT_EQ(meses.Obter(7)->GetRecebido(), 7);
    EXPECT_EQ(meses.Obter(12)->GetRecebido(), 1);
    EXPECT_EQ(meses.Obter(2)->GetRecebido(), 0);
    EXPECT_EQ(meses.Obter(2)->GetMesRecebimento(), 2);
}

TEST(MesesGanhoCapital, CarregarMantemOsMesesQueNaoRecebemLinha)
{
    ColecaoCalculoPrazoGanhoCapital meses(ListaDe(Mes(3, 30), Mes(4, 40)));
    Lista nova = ListaDe(Mes(4, 44));
    // Loading overwrites only the months present in the new list: April goes from 40 to 44 and
    // March keeps 30. A caller who wants a clean table needs a new one.
    meses.Carregar(nova);
    EXPECT_EQ(meses.Obter(3)->GetRecebido(), 30);
    EXPECT_EQ(meses.Obter(4)->GetRecebido(), 44);
}

TEST(MesesGanhoCapital, AlterarSoTrocaMesesDeUmADoze)
{
    ColecaoCalculoPrazoGanhoCapital meses;
    meses.Alterar(3, Mes(3, 33));
    // Alterar ignores a month outside the range, where Obter would throw. Months 1 and 12 are
    // checked below to show that the stray rows were not pushed to the nearest end.
    meses.Alterar(13, Mes(13, 99));
    meses.Alterar(0, Mes(0, 99));
    EXPECT_EQ(meses.Obter(3)->GetRecebido(), 33);
    for (int mes : {1, 12})
        EXPECT_EQ(meses.Obter(mes)->GetRecebido(), 0);
}

TEST(TransportesGanhoCapital, IsentoSomaSoPequenoValorUnicoImovelEReducao)
{
    // The exempt total is 10 + 20 + 5 = 35. The other three amounts are set only to prove that
    // they stay out of it.
    TransportesGanhoCapital linha;
    EXPECT_EQ(linha.GetTotalIsento(), 0.0);
    linha.SetTotalPequenoValor(10.00);
    linha.SetTotalUnicoImovel(20.00);
    linha.SetTotalReducao(5.00);
    linha.SetTotalExclusivo(1000);
    linha.SetTotalImpostoPago(500);
    linha.SetTotalImpostoDevido(700);
    EXPECT_DOUBLE_EQ(linha.GetTotalIsento(), 35.00);
}

struct CasoChave {
    const char* cpf;
    const char* chave;
    bool pertence;
};

class ChavePessoa : public testing::TestWithParam<CasoChave>
{
};

TEST_P(ChavePessoa, ComparaOsOitoPrimeirosCaracteresComAChaveInteira)
{
    EXPECT_EQ(CPFPertenceAChave(GetParam().cpf, GetParam().chave), GetParam().pertence);
}

// Both "1234567" and "123456789" are beginnings of the CPF, yet neither matches: the key must
// equal exactly the first eight characters. An empty key matches nobody, not even an empty CPF.
INSTANTIATE_TEST_SUITE_P(Casos, ChavePessoa,
                         testing::Values(CasoChave{"12345678909", "12345678", true},
                                         CasoChave{"12345678909", "12345679", false},
                                         CasoChave{"12345678909", "1234567", false},
                                         CasoChave{"12345678909", "123456789", false},
                                         CasoChave{"12345678909", "", false}, CasoChave{"", "", false}));

class ColecaoBens : public testing::Test
{
  protected:
    // The collection stores plain pointers, so bens_ keeps the assets alive. The pointer has to be
    // taken before the move, which leaves bem empty.
    BemGanhoCapital* Incluir(int numero, const char* cpf = "11111111111")
    {
        auto bem = std::make_unique<BemMovelGanhoCapital>();
        bem->SetNumeroItem(numero);
        bem->SetCPFContribuinte(cpf);
        BemGanhoCapital* guardado = bem.get();
        bens_.push_back(std::move(bem));
        colecao.GetLista().push_back(guardado);
        return guardado;
    }

    // Declared before the collection and so destroyed after it: the plain pointers never outlive
    // their assets.
    std::vector<std::unique_ptr<BemGanhoCapital>> bens_;
    ColecaoBemGanhoCapital colecao;
};

TEST_F(ColecaoBens, ObterPorNumeroItemDaOPrimeiroOuNulo)
{
    EXPECT_EQ(colecao.ObterPorNumeroItem(7), nullptr);
    BemGanhoCapital* primeiroSete = Incluir(7);
    Incluir(3);
    Incluir(7);
    // Item numbers may repeat; the search returns the first match in list order.
    EXPECT_EQ(colecao.ObterPorNumeroItem(7), primeiroSete);
    EXPECT_EQ(colecao.ObterPorNumeroItem(8), nullptr);
}

TEST_F(ColecaoBens, BemForaDaListaNaoTemVizinhos)
{
    BemGanhoCapital* primeiro = Incluir(1);
    Incluir(2);
    BemMovelGanhoCapital fora;
    // An asset outside the list gives false, -1 or null instead of an exception.
    EXPECT_FALSE(colecao.TemProximo(&fora));
    EXPECT_FALSE(colecao.TemAnterior(&fora));
    EXPECT_EQ(colecao.IndiceDe(&fora), -1);
    EXPECT_EQ(colecao.Anterior(primeiro), nullptr);
    EXPECT_FALSE(colecao.TemAnterior(primeiro));
    EXPECT_EQ(colecao.Ultimo()->GetNumeroItem(), 2);
}

class CadastroGanhos : public testing::Test
{
  protected:
    template <class Bem> std::unique_ptr<Bem> NovoBem(const QString& cpf, int numero)
    {
        auto bem = std::make_unique<Bem>();
        bem->SetCPFContribuinte(cpf);
        bem->SetNumeroItem(numero);
        return bem;
    }

    // Each row also gets 1 as small-value total, so the exempt sum shows how many rows were added
    // up.
    void IncluirTransporte(const QString& cpf, double exclusivo)
    {
        TransportesGanhoCapital linha;
        linha.SetCPFContribuinte(cpf);
        linha.SetTotalExclusivo(exclusivo);
        linha.SetTotalPequenoValor(1);
        cadastro.IncluirItemTransporte(id, linha);
    }

    static QList<int> Numeros(const IIteratorGanhoCapital& it)
    {
        QList<int> numeros;
        // The cast is unchecked, so this helper may only be given iterators that really are a
        // ColecaoBemGanhoCapital.
        for (const BemGanhoCapital* bem : static_cast<const ColecaoBemGanhoCapital&>(it).GetLista())
            numeros << bem->GetNumeroItem();
        return numeros;
    }

    // The declarant, a dependant whose CPF shares the first seven digits, and one without CPF.
    void IncluirTresPessoas()
    {
        // Numbers run from 1 to 6 across the three lists, so a number alone tells which asset
        // survived a deletion.
        cadastro.IncluirBemImovel(id, NovoBem<BemImovelGanhoCapital>(kTitular, 1));
        cadastro.IncluirBemImovel(id, NovoBem<BemImovelGanhoCapital>(kDependente, 2));
        cadastro.IncluirBemImovel(id, NovoBem<BemImovelGanhoCapital>(kTitular, 3));
        cadastro.IncluirBemMovel(id, NovoBem<BemMovelGanhoCapital>(kDependente, 4));
        cadastro.IncluirBemMovel(id, NovoBem<BemMovelGanhoCapital>(QString(), 5));
        cadastro.IncluirBemParticipacao(id, NovoBem<BemParticipacaoSocietariaGanhoCapital>(kDependente, 6));
        IncluirTransporte(kTitular, 100.00);
        IncluirTransporte(kDependente, 50.00);
    }

    // The keys are 12345678 and 12345670: they differ only in the eighth digit, so a comparison
    // one character shorter would mix the two people.
    const QString kTitular = QStringLiteral("12345678909");
    const QString kDependente = QStringLiteral("12345670001");
    // Must stay above cadastro, because members are initialized in declaration order and the
    // registry is built from this pointer.
    std::shared_ptr<RepositorioGanhosCapitalMemoria> repositorio =
        std::make_shared<RepositorioGanhosCapitalMemoria>();
    CadastroGanhosCapital cadastro{repositorio};
    IdDeclaracao id{QStringLiteral("12345678909")};
};

TEST_F(CadastroGanhos, SemDadosTransportesZeradosENenhumBem)
{
    const TransportesGanhoCapital soma = cadastro.RecuperarTransportes(id);
    EXPECT_EQ(soma.GetTotalExclusivo(), 0.0);
    EXPECT_EQ(soma.GetTotalIsento(), 0.0);
    EXPECT_EQ(soma.GetTotalImpostoPago(), 0.0);
    // The sum belongs to no single person, so it carries no CPF.
    EXPECT_TRUE(soma.GetCPFContribuinte().isEmpty());
    EXPECT_FALSE(cadastro.ExisteBem(id));
}

TEST_F(CadastroGanhos, TransportesSomamTodosOsDonos)
{
    IncluirTransporte(kTitular, 100.00);
    IncluirTransporte(kDependente, 50.00);
    // Both owners are added, 100 + 50, and the exempt total is 1 + 1. RecuperarItensTransporte
    // still gives the two rows apart.
    EXPECT_DOUBLE_EQ(cadastro.RecuperarTransportes(id).GetTotalExclusivo(), 150.00);
    EXPECT_DOUBLE_EQ(cadastro.RecuperarTransportes(id).GetTotalIsento(), 2.00);
    EXPECT_EQ(cadastro.RecuperarItensTransporte(id).size(), 2u);
}

TEST_F(CadastroGanhos, SalvarBensGravaAsTresListasNaOrdem)
{
    cadastro.SalvarBens(id);
    EXPECT_EQ(repositorio->gravacoes,
              QStringList({"SalvarBensImoveis", "SalvarBensMoveis", "SalvarBensParticipacao"}));
}

TEST_F(CadastroGanhos, ExcluirBensDoCPFSoTiraOsDaquelaPessoa)
{
    IncluirTresPessoas();
    cadastro.ExcluirBensDoCPF(id, ChaveDoCPF(kDependente));

    // The dependant owned 2, 4 and 6 and the transport of 50; all of them go. Number 5, which has
    // no CPF, stays.
    EXPECT_EQ(Numeros(*cadastro.RecuperarBensImoveis(id)), QList<int>({1, 3}));
    EXPECT_EQ(Numeros(*cadastro.RecuperarBensMoveis(id)), QList<int>({5}));
    EXPECT_EQ(cadastro.RecuperarBensParticipacao(id)->Quantidade(), 0);
    EXPECT_DOUBLE_EQ(cadastro.RecuperarTransportes(id).GetTotalExclusivo(), 100.00);
    EXPECT_FALSE(cadastro.ExisteBemDoCPF(id, ChaveDoCPF(kDependente)));
    EXPECT_TRUE(cadastro.ExisteBemDoCPF(id, ChaveDoCPF(kTitular)));
    // Deleting does not save by itself: nothing was written, so the caller has to follow with the
    // save.
    EXPECT_TRUE(repositorio->gravacoes.isEmpty());
}

TEST_F(CadastroGanhos, ChaveVaziaNaoTiraNada)
{
    IncluirTresPessoas();
    cadastro.ExcluirBensDoCPF(id, QString());

    // With an empty key the request does not even reach the repository. Otherwise asset 5, whose
    // CPF is empty, could be taken for a match.
    EXPECT_EQ(repositorio->exclusoesPorCPF, 0);
    EXPECT_EQ(cadastro.RecuperarBensImoveis(id)->Quantidade(), 3);
    EXPECT_EQ(cadastro.RecuperarBensMoveis(id)->Quantidade(), 2);
    EXPECT_EQ(cadastro.RecuperarBensParticipacao(id)->Quantidade(), 1);
    EXPECT_EQ(cadastro.RecuperarItensTransporte(id).size(), 2u);
    EXPECT_FALSE(cadastro.ExisteBemDoCPF(id, QString()));
}

TEST_F(CadastroGanhos, IteradorDaListaMostraOConteudoAtual)
{
    // Taken while the list is still empty. It is the list itself and not a snapshot, so the later
    // insertions and the deletion show through it.
    std::shared_ptr<IIteratorGanhoCapital> imoveis = cadastro.RecuperarBensImoveis(id);
    cadastro.IncluirBemImovel(id, NovoBem<BemImovelGanhoCapital>(kTitular, 1));
    cadastro.IncluirBemImovel(id, NovoBem<BemImovelGanhoCapital>(kTitular, 2));
    cadastro.ExcluirBemImovel(id, static_cast<BemImovelGanhoCapital*>(imoveis->Primeiro()));

    EXPECT_EQ(cadastro.RecuperarBensImoveis(id), imoveis);
    EXPECT_EQ(Numeros(*imoveis), QList<int>({2}));
    EXPECT_TRUE(cadastro.ExisteBem(id));
}

} // namespace
