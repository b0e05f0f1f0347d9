/*
 * Checks which pendencies a taxpayer record reports, and in what order. The fixture builds a
 * record that reports none; each test then changes a few fields and compares the resulting list
 * with the expected one. Pendencies come from the taxpayer's own fields, from the spouse and from
 * the address, and all land in one list. A last test, which needs no tables, covers the clearing
 * of the bank details.
 */
#include "model/contribuinte.h"

#include <gtest/gtest.h>

#include "tests/support/tabelas_fixture.h"

static const QString kFicha = "Identificação do Contribuinte";
static const QString kCampoOcupacao = "Código de Ocupação Principal";
// Compared character by character, so the blank before the closing parenthesis has to stay.
static const QString kMensagemEspolio =
    "Código de Ocupação Principal não é permitido quando a natureza da ocupação é Espólio (código 81 )";

class ContribuinteTest : public ComTabelas
{
  protected:
    // Fills in just enough for a record without pendencies. Tests rely on this: whatever they find
    // in the list must come from their own change.
    ContribuinteTest()
    {
        contribuinte_.SetDataNascimento(QDate(1970, 1, 1));
        contribuinte_.SetTituloEleitoral("1234567890604");
        Ocupacao("011", "11");
        Endereco& endereco = *contribuinte_.GetEndereco();
        endereco.SetTipoLogradouro("RUA");
        endereco.SetLogradouro("Paulista");
        endereco.SetUF(std::make_unique<ElementoTabela>("SP", "São Paulo"));
        endereco.SetMunicipio(std::make_unique<ElementoTabela>("7107", "São Paulo"));
        endereco.SetCEP("01310100");
    }
    // Replaces both codes together, since the rule for the occupation depends on the nature. The
    // descriptions stay empty; the tests here look at the codes.
    void Ocupacao(const QString& ocupacao, const QString& natureza)
    {
        contribuinte_.SetOcupacaoPrincipal(std::make_unique<ElementoTabela>(ocupacao, ""));
        contribuinte_.SetNaturezaOcupacao(std::make_unique<ElementoTabela>(natureza, ""));
    }
    // Starts from a new list on each call, so a test can change the record and ask again without
    // seeing earlier pendencies.
    ListaPendencias Pendencias() const
    {
        ListaPendencias lista;
        contribuinte_.ObterPendencias(lista);
        return lista;
    }

    Contribuinte contribuinte_;
};

TEST_F(ContribuinteTest, CompleteRecordHasNoPendency)
{
    EXPECT_TRUE(Pendencias().empty());
}

TEST_F(ContribuinteTest, OccupationDependsOnNature)
{
    struct Caso {
        const char* ocupacao;
        const char* natureza;
        QString mensagem; // empty: no pendency at all
    };
    // Nature 81 forbids an occupation and accepts a blank one. Nature 61 accepts a blank, and
    // nature 13 accepts 555. Nature 11 demands a valid code, so both the blank and the two-digit
    // 01 are reported.
    const Caso casos[] = {
        {"", "81", ""},
        {"011", "81", kMensagemEspolio},
        {"", "61", ""},
        {"555", "13", ""},
        {"", "11", "Código de Ocupação Principal em branco ou inválido"},
        {"01", "11", "Código de Ocupação Principal em branco ou inválido"},
    };
    for (const Caso& caso : casos) {
        Ocupacao(caso.ocupacao, caso.natureza);
        ListaPendencias esperado;
        if (!caso.mensagem.isEmpty())
            esperado.push_back(Pendencia(true, 0, caso.mensagem, kCampoOcupacao, kFicha));
        // Only the occupation is under test; a nature missing from the table has its own.
        ListaPendencias lista = Pendencias();
        std::erase_if(lista,
                      [](const Pendencia& p) { return p.GetCampo() == "Código de Natureza da Ocupação"; });
        EXPECT_EQ(lista, esperado) << caso.ocupacao << "/" << caso.natureza;
    }
}

TEST_F(ContribuinteTest, NatureChecks)
{
    // Nature 99 is refused, yet occupation 011 beside it adds no second pendency.
    Ocupacao("011", "99");
    EXPECT_EQ(Pendencias(),
              ListaPendencias{Pendencia(true, 0, "Código de Natureza da Ocupação em branco ou inválido",
                                        "Código de Natureza da Ocupação", kFicha)});
    try {
        Contribuinte::ValidarNaturezaOcupacao("81");
        // Reached only when nothing was thrown; an exception of another type would leave the test
        // and fail it too.
        FAIL();
    } catch (const ENaturezaOcupacaoEspolio& e) {
        EXPECT_EQ(e.Mensagem(), kMensagemEspolio);
    }
}

TEST_F(ContribuinteTest, BirthDateTitleAndSpouse)
{
    // Three faults at once fix the order: birth date, voter title, spouse. The title differs from
    // the fixture's in its last digit and is expected with false as the first argument, unlike the
    // other two.
    contribuinte_.SetDataNascimento(DataNula);
    contribuinte_.SetTituloEleitoral("1234567890600");
    contribuinte_.GetConjuge()->SetCPF("11144477736");
    const ListaPendencias esperado{
        Pendencia(true, 0, "Data de nascimento em branco", "Data de Nascimento", kFicha),
        Pendencia(false, 0, "Número do título eleitoral inválido", "Título Eleitoral", kFicha),
        Pendencia(true, 0, "Número de inscrição no CPF inválido", "CPF do Cônjuge", "Informações do Cônjuge"),
    };
    EXPECT_EQ(Pendencias(), esperado);

    // A birth date inside 2006 is refused as invalid rather than blank. The title is restored and
    // the spouse's CPF holds only spaces, which counts as not filled in, so the date stands alone.
    contribuinte_.SetDataNascimento(QDate(2006, 3, 1));
    contribuinte_.SetTituloEleitoral("1234567890604");
    contribuinte_.GetConjuge()->SetCPF("  ");
    EXPECT_EQ(Pendencias(),
              ListaPendencias{Pendencia(true, 0, "Data inválida", "Data de Nascimento", kFicha)});
}

TEST_F(ContribuinteTest, CountryIsCheckedOnlyForAnAddressAbroad)
{
    Endereco& endereco = *contribuinte_.GetEndereco();
    endereco.SetCodigoPais("");
    EXPECT_TRUE(Pendencias().empty());

    // The code abroad and the city are filled in so that the blank country is the only fault left.
    endereco.SetTipoEndereco(Endereco::kExterior);
    endereco.SetCodigoExterior("001");
    endereco.SetCidade("Buenos Aires");
    EXPECT_EQ(Pendencias(),
              ListaPendencias{Pendencia(true, 0, "Endereço inválido. Código do país em branco ou inválido",
                                        "Código do País", kFicha)});
    endereco.SetCodigoPais("63");
    EXPECT_TRUE(Pendencias().empty());
}

TEST_F(ContribuinteTest, AddressPendenciesComeLast)
{
    contribuinte_.SetDataNascimento(DataNula);
    contribuinte_.GetEndereco()->SetBairro("Vila xxxx");
    const ListaPendencias lista = Pendencias();
    // Stops the test here if an entry is missing, before the second one is read by index.
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].GetMensagem(), "Bairro inválido");
}

TEST(InformacoesBancariasTest, LimparEmptiesEveryField)
{
    InformacoesBancarias conta;
    // Each field first gets a value; otherwise the check would pass even if nothing were cleared.
    conta.SetCodigoBanco("001");
    conta.SetCodigoAgencia("1234");
    conta.SetDVAgencia("5");
    conta.SetContaCorrente("998877");
    conta.SetDVContaCorrente("X");
    conta.Limpar();
    for (const QString& campo : {conta.GetCodigoBanco(), conta.GetCodigoAgencia(), conta.GetDVAgencia(),
                                 conta.GetContaCorrente(), conta.GetDVContaCorrente()})
        EXPECT_TRUE(campo.isEmpty());
}
