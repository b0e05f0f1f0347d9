/*
 * Checks which pendencies an address reports, in Brazil and abroad, and the rules applied by its
 * setters and field checks. The fixture starts from a complete address in São Paulo, and a test
 * changes a few fields before asking for the list, so whatever shows up comes from that change.
 * MudarParaExterior turns the same object into a complete foreign address.
 */
#include "model/endereco.h"

#include <gtest/gtest.h>

#include "model/classe_str.h"
#include "tests/support/tabelas_fixture.h"

static const QString kFichaEnderecoTeste = "Identificação do Contribuinte";

// Shorthand for an expected error: true marks an error, false a warning. The 0 is the number
// reported when ObterPendencias is called without one.
static Pendencia Erro(const QString& mensagem, const QString& campo)
{
    return Pendencia(true, 0, mensagem, campo, kFichaEnderecoTeste);
}

class EnderecoTest : public ComTabelas
{
  protected:
    // GoogleTest builds a new fixture for each test, so changes to endereco_ do not leak from one
    // test into the next.
    EnderecoTest()
    {
        endereco_.SetTipoLogradouro("RUA");
        endereco_.SetLogradouro("Paulista");
        endereco_.SetNumero("1000");
        endereco_.SetBairro("Bela Vista");
        endereco_.SetUF(std::make_unique<ElementoTabela>("SP", "São Paulo"));
        endereco_.SetMunicipio(std::make_unique<ElementoTabela>("7107", "São Paulo"));
        endereco_.SetCEP("01310100");
    }
    ListaPendencias Pendencias() const
    {
        ListaPendencias lista;
        endereco_.ObterPendencias(lista);
        return lista;
    }
    void MudarParaExterior()
    {
        endereco_.SetTipoEndereco(Endereco::kExterior);
        // The Brazilian fields are emptied rather than left in place, so an empty list afterwards
        // proves that a foreign address needs none of them.
        endereco_.SetTipoLogradouro("");
        endereco_.SetCEP("");
        endereco_.SetUF(nullptr);
        endereco_.SetMunicipio(nullptr);
        endereco_.SetCodigoExterior("001");
        endereco_.SetCidade("Buenos Aires");
    }

    Endereco endereco_;
};

TEST_F(EnderecoTest, CompleteAddressHasNoPendency)
{
    EXPECT_TRUE(Pendencias().empty());
    MudarParaExterior();
    EXPECT_TRUE(Pendencias().empty());
}

TEST_F(EnderecoTest, NewAddressListsItsPendenciesInOrder)
{
    ListaPendencias lista;
    Endereco().ObterPendencias(lista);
    // A blank number and a blank neighbourhood are absent from this list: leaving them out is no
    // pendency. The blank at the start of the first message is part of the compared text.
    const ListaPendencias esperado{
        Erro(" Tipo do logradouro em branco", "Tipo do Logradouro"),
        Erro("Endereço inválido", "Nome do Logradouro"),
        Erro("UF em branco ou sigla inválida", "UF"),
        Erro("CEP inválido. Informe-o com oito dígitos numéricos", "CEP"),
        Erro("Endereço inválido. Falta nome do município", "Município"),
    };
    EXPECT_EQ(lista, esperado);
}

TEST_F(EnderecoTest, RepeatedLettersMakeAFieldInvalid)
{
    struct Caso {
        const char* texto;
        bool repetido;
    };
    // Four equal characters in a row count as repetition, three do not. Without its blank, "Vila
    // Aaaa" has only three small a's after the capital, so case matters, while "Vila aaaa" has
    // five in a row. The digits of "1111" are exempt, but the four Arabic-Indic digits are not.
    const Caso casos[] = {
        {"Vila Aaaa", false}, {"Vila aaaa", true}, {"a a a a", true}, {"aaa", false},
        {"1111", false},      {"", false},         {"x", false},      {"\u0664\u0664\u0664\u0664", true}};
    for (const Caso& caso : casos)
        EXPECT_EQ(Endereco::TemRepeticao(TClasseStr::RetirarEspacos(caso.texto)), caso.repetido)
            << caso.texto;

    // Without blanks this ends in xxxx and is refused; the number 1111 adds no entry of its own.
    endereco_.SetBairro("Jardim  x x x x");
    endereco_.SetNumero("1111");
    EXPECT_EQ(Pendencias(), ListaPendencias{Erro("Bairro inválido", "Bairro")});
}

TEST_F(EnderecoTest, ComplementAloneIsAnAddress)
{
    endereco_.SetLogradouro("");
    endereco_.SetComplemento("Bloco B");
    EXPECT_TRUE(Pendencias().empty());
}

TEST_F(EnderecoTest, CepOutsideTheMunicipalityIsOnlyAWarning)
{
    // Eight digits pass the format rule, so only the comparison with the municipality is left to
    // complain.
    endereco_.SetCEP("20000001");
    EXPECT_EQ(Pendencias(), ListaPendencias{Pendencia(false, 0, "CEP não pertence ao município.", "CEP",
                                                      kFichaEnderecoTeste)});
}

TEST_F(EnderecoTest, AbroadChecksCityAndRepresentationInsteadOfStateAndCep)
{
    MudarParaExterior();
    endereco_.SetCidade(" ");
    endereco_.SetCodigoExterior("999");
    const ListaPendencias esperado{
        Erro("Código do exterior em branco/inválido", "Cod. EX"),
        Erro("Endereço inválido. Falta nome da cidade", "Cidade"),
    };
    EXPECT_EQ(Pendencias(), esperado);
}

TEST_F(EnderecoTest, BadEmailIsAnError)
{
    endereco_.SetEmail("a@@b.com");
    EXPECT_EQ(Pendencias(), ListaPendencias{Erro("Correio eletrônico inválido", "Correio Eletrônico")});
}

TEST_F(EnderecoTest, SettersKeepTheirRules)
{
    Endereco endereco;
    endereco.SetTipoEndereco(2);
    EXPECT_EQ(endereco.GetTipoEndereco(), Endereco::kBrasil);
    // The length limit follows the kind set at that moment, eight characters in Brazil and nine
    // abroad, so the kind has to be set before the CEP.
    endereco.SetCEP("1234567890");
    EXPECT_EQ(endereco.GetCEP(), "12345678");
    endereco.SetTipoEndereco(Endereco::kExterior);
    endereco.SetCEP("1234567890");
    EXPECT_EQ(endereco.GetCEP(), "123456789");

    endereco.SetContactarViaEmail(true);
    endereco.SetEmail("a@b.com");
    EXPECT_TRUE(endereco.GetContactarViaEmail());
    // Emptying the e-mail also switches off the wish to be contacted by it.
    endereco.SetEmail("");
    EXPECT_FALSE(endereco.GetContactarViaEmail());
}

TEST_F(EnderecoTest, CountryCodeIsTrimmedAndPadded)
{
    RepositorioTabelasMemoria::Adicionar(tabelas_.Repositorio().Paises, "076", "Bélgica");
    RepositorioTabelasMemoria::Adicionar(tabelas_.Repositorio().Paises, "005", "Afeganistão");
    // "76" is looked up as "076", and " 5 " is trimmed and then padded to "005". An empty code
    // throws.
    EXPECT_NO_THROW(endereco_.ValidarCodigoPais("76"));
    EXPECT_NO_THROW(endereco_.ValidarCodigoPais(" 5 "));
    EXPECT_THROW(endereco_.ValidarCodigoPais(""), EErroVesk);
}

TEST_F(EnderecoTest, AreaCodeRuleFollowsTheKindAndOnlyWarns)
{
    EXPECT_NO_THROW(endereco_.ValidarDDDFone("11"));
    // Four digits are too many in Brazil but accepted abroad, where five are refused. The
    // exception type is the warning, not the error.
    EXPECT_THROW(endereco_.ValidarDDDFax("1234"), EAvisoVesk);
    endereco_.SetTipoEndereco(Endereco::kExterior);
    EXPECT_NO_THROW(endereco_.ValidarDDDFone("1234"));
    EXPECT_THROW(endereco_.ValidarDDDFone("12345"), EAvisoVesk);
}
