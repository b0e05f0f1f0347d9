/*
 * Checks the validation of a rural property's identification and the registry that keeps such
 * properties for a declaration. Single-field checks run through Verificar, and the outcome and
 * message it returns are compared with a table of cases; the whole-property check fills a
 * ListaPendencias, whose order matters as much as its content. Several validators depend on state
 * set earlier on the object, so the activity code, the participation and the country are set
 * before the check that reads them. The registry tests use an in-memory repository and keep two
 * lists per declaration, Brazil and abroad, chosen by a boolean.
 */
#include <gtest/gtest.h>

#include "tests/support/atividade_rural_memoria.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

// The sheet name in a pendency follows the property's country, so these two strings must match the
// model's text exactly.
const QString FichaIdentificacaoBrasil = "Dados e Identificação do Imóvel Explorado - Brasil";
const QString FichaIdentificacaoExterior = "Dados e Identificação do Imóvel Explorado - Exterior";

// --- Registration number: eight digits, check digit 11 - (S mod 11), 10 and 11 as 0 -------

struct CasoDTX {
    // The seven leading digits weigh 8 down to 2. For 1234567 that is 8 + 14 + 18 + 20 + 20 + 18 +
    // 14 = 112, which leaves 9 as the check digit.
    const char* numero;
    bool valido;
};

class NumeroDTX : public ::testing::TestWithParam<CasoDTX>
{
};

TEST_P(NumeroDTX, ConfereDigito)
{
    // The lambda needs no capture: GetParam is static in gtest, and the validator is called on the
    // class, without a property.
    const ResultadoCheck r = Verificar([] { IdentificacaoAR::ValidarNumeroDTX(GetParam().numero); });
    if (GetParam().valido) {
        EXPECT_EQ(r.desfecho, Desfecho::Passa);
    } else {
        // A malformed number and a wrong check digit end alike, in a warning with one and the same
        // message, never in an error.
        EXPECT_EQ(r.desfecho, Desfecho::Aviso);
        EXPECT_EQ(r.mensagem, "Número do imóvel na DTX inválido.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroDTX,
    ::testing::Values(CasoDTX{"10000003", true}, // S = 8, 11 - 8 = 3
                      CasoDTX{"10000004", false},
                      CasoDTX{"12345679", true}, // S = 112, 112 mod 11 = 2, 11 - 2 = 9
                      CasoDTX{"12345678", false}, CasoDTX{"00000000", true}, // S = 0: 11 becomes 0
                      CasoDTX{"10000100", true}, // S = 8 + 3 = 11, mod 11 = 0: 11 becomes 0
                      CasoDTX{"10001000", true}, // S = 8 + 4 = 12, mod 11 = 1: 10 becomes 0
                      CasoDTX{"10001001", false}, CasoDTX{"", false},
                      CasoDTX{"1000003", false},   // seven characters
                      CasoDTX{"100000003", false}, // nine characters
                      CasoDTX{" 1000003", false},  // trims to seven
                      CasoDTX{"1000 003", false},  // blank inside
                      CasoDTX{"10000003 ", false}, // trims to eight, the blank still unreadable
                      CasoDTX{"-1000003", false}, CasoDTX{"1000000A", false}));

// --- Name, location and area: required or expected by kind of activity --------------------

struct CasoAtividade {
    const char* codigo;
    // Outcomes expected when each field is left empty: an error, a warning or nothing at all,
    // depending on the activity code.
    Desfecho nome, localizacao, area;
};

class DadosPorAtividade : public ::testing::TestWithParam<CasoAtividade>
{
};

TEST_P(DadosPorAtividade, VaziosConformeCodigo)
{
    IdentificacaoAR imovel;
    // The code must be set first: the three validators below take the value as an argument but
    // read the activity from the object.
    imovel.SetCodigo(GetParam().codigo);
    const ResultadoCheck nome = Verificar([&] { imovel.ValidarNomeImovel(""); });
    const ResultadoCheck local = Verificar([&] { imovel.ValidarLocalizacaoImovel(""); });
    const ResultadoCheck area = Verificar([&] { imovel.ValidarArea(0); });
    EXPECT_EQ(nome.desfecho, GetParam().nome);
    EXPECT_EQ(local.desfecho, GetParam().localizacao);
    EXPECT_EQ(area.desfecho, GetParam().area);
    // The wording is the same for an error and a warning; only the outcome tells them apart.
    if (nome.desfecho != Desfecho::Passa) {
        EXPECT_EQ(nome.mensagem, "Nome do imóvel não informado.");
    }
    if (local.desfecho != Desfecho::Passa) {
        EXPECT_EQ(local.mensagem, "Localização do imóvel não informada.");
    }
    if (area.desfecho != Desfecho::Passa) {
        EXPECT_EQ(area.mensagem, "Área do imóvel não informada.");
    }

    // Filled values pass whatever the activity.
    EXPECT_EQ(Verificar([&] { imovel.ValidarNomeImovel("Fazenda"); }).desfecho, Desfecho::Passa);
    EXPECT_EQ(Verificar([&] { imovel.ValidarLocalizacaoImovel("Estrada"); }).desfecho, Desfecho::Passa);
    // Half a unit is enough: the area counts as missing at zero, not below one.
    EXPECT_EQ(Verificar([&] { imovel.ValidarArea(0.5); }).desfecho, Desfecho::Passa);
}

// Codes 10 to 12 require all three fields, 13 and 99 only warn, and 15 warns about the name alone.
// With no code nothing is asked here, since the missing code is reported by its own check.
INSTANTIATE_TEST_SUITE_P(
    Casos, DadosPorAtividade,
    ::testing::Values(CasoAtividade{"10", Desfecho::Erro, Desfecho::Erro, Desfecho::Erro},
                      CasoAtividade{"11", Desfecho::Erro, Desfecho::Erro, Desfecho::Erro},
                      CasoAtividade{"12", Desfecho::Erro, Desfecho::Erro, Desfecho::Erro},
                      CasoAtividade{"13", Desfecho::Aviso, Desfecho::Aviso, Desfecho::Aviso},
                      CasoAtividade{"15", Desfecho::Aviso, Desfecho::Passa, Desfecho::Passa},
                      CasoAtividade{"99", Desfecho::Aviso, Desfecho::Aviso, Desfecho::Aviso},
                      CasoAtividade{"", Desfecho::Passa, Desfecho::Passa, Desfecho::Passa}));

// --- Participation and condition -----------------------------------------------------------

struct CasoCondicao {
    const char* condicao;
    double participacao;
    const char* erroParticipacao; // empty: passes
    const char* erroCondicao;
};

// Also the text expected for a negative percentage, as in the case with -1.
const char* const ParticipacaoAcima = "Percentual de participação não pode ser maior que 100,00.";
const char* const SempreCem =
    "Para proprietário único ou posseiro, o percentual de participação é sempre 100%.";
// Expected for conditions 2 and 3 from 100 upwards, so 100.5 gives it too while 99.99 passes.
const char* const NuncaCem =
    "Para condomínio ou parceria, o percentual de participação não pode ser de 100%.";
const char* const CondicaoInvalida = "Condição da Exploração inválida.";

// ComTabelas is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Condicao : public ComTabelas, public ::testing::WithParamInterface<CasoCondicao>
{
};

TEST_P(Condicao, ConfereComParticipacao)
{
    const CasoCondicao& caso = GetParam();
    IdentificacaoAR imovel;
    // The condition is judged against the participation stored in the object, while
    // ValidarParticipacao looks only at its argument.
    imovel.SetParticipacao(caso.participacao);
    const ResultadoCheck participacao =
        Verificar([&] { IdentificacaoAR::ValidarParticipacao(caso.participacao); });
    const ResultadoCheck condicao = Verificar([&] { imovel.ValidarCondicaoExploracao(caso.condicao); });
    // A check that passes leaves the message empty, so one comparison covers both the passing and
    // the failing cases.
    EXPECT_EQ(participacao.mensagem, caso.erroParticipacao);
    EXPECT_EQ(condicao.mensagem, caso.erroCondicao);
    EXPECT_NE(participacao.desfecho, Desfecho::Aviso);
    EXPECT_NE(condicao.desfecho, Desfecho::Aviso);
}

// The two checks are independent: condition 3 with 100.5 fails both, and condition 2 with -1 fails
// only the participation.
INSTANTIATE_TEST_SUITE_P(Casos, Condicao,
                         ::testing::Values(CasoCondicao{"1", 100, "", ""},
                                           CasoCondicao{"1", 50, "", SempreCem},
                                           CasoCondicao{"2", 50, "", ""}, CasoCondicao{"3", 99.99, "", ""},
                                           CasoCondicao{"2", 100, "", NuncaCem},
                                           CasoCondicao{"3", 100.5, ParticipacaoAcima, NuncaCem},
                                           CasoCondicao{"2", -1, ParticipacaoAcima, ""},
                                           CasoCondicao{"0", 100, "", CondicaoInvalida},
                                           CasoCondicao{"", 100, "", CondicaoInvalida}));

// --- Activity code ---------------------------------------------------------------------------

TEST_F(ComTabelas, CodigoDaAtividadeVazioOuForaDaTabela)
{
    IdentificacaoAR imovel;
    // An empty code has its own message, distinct from that of a code the table lacks.
    EXPECT_EQ(Verificar([&] { imovel.ValidarCodigo(); }).mensagem,
              "Informe primeiramente o código da atividade.");
    imovel.SetCodigo("77");
    const ResultadoCheck foraDaTabela = Verificar([&] { imovel.ValidarCodigo(); });
    EXPECT_EQ(foraDaTabela.desfecho, Desfecho::Erro);
    EXPECT_EQ(foraDaTabela.mensagem, "Código da Atividade Rural inválido.");
    // The same object passes once its code is valid: an earlier failure leaves nothing behind.
    imovel.SetCodigo("12");
    EXPECT_EQ(Verificar([&] { imovel.ValidarCodigo(); }).desfecho, Desfecho::Passa);
}

// --- Pendencies --------------------------------------------------------------------------------

TEST_F(ComTabelas, PendenciasDeImovelVazioNoBrasilENoExterior)
{
    IdentificacaoAR imovel;
    imovel.SetPais("Brasil");
    ListaPendencias brasil;
    // The second argument is the item number, repeated in each pendency of this property.
    imovel.VerificarPendencias(brasil, 4);
    // The first field is true for an error and false for a warning. Name, location and area are
    // absent because an empty activity code asks for none of them.
    const ListaPendencias esperadas{
        Pendencia(true, 4, "Informe primeiramente o código da atividade.", "Código da Atividade",
                  FichaIdentificacaoBrasil),
        Pendencia(true, 4, CondicaoInvalida, "Condição de Exploração", FichaIdentificacaoBrasil),
        Pendencia(false, 4, "Número do imóvel na DTX inválido.", "Número do Imóvel na DTX",
                  FichaIdentificacaoBrasil)};
    EXPECT_EQ(brasil, esperadas);

    // Abroad there is no registration number to check.
    imovel.SetPais("Exterior");
    ListaPendencias exterior;
    imovel.VerificarPendencias(exterior, 1);
    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(exterior.size(), 2u);
    EXPECT_EQ(exterior[1].GetCampo(), "Condição de Exploração");
    EXPECT_EQ(exterior[0].GetFicha(), FichaIdentificacaoExterior);
}

TEST_F(ComTabelas, PendenciasNaOrdemDosPassos)
{
    IdentificacaoAR imovel;
    imovel.SetPais("Brasil");
    // Code 99 turns the three empty fields into warnings, and condition 2 with 100% adds an error.
    // The registration number is valid, so it adds nothing.
    imovel.SetCodigo("99");
    imovel.SetParticipacao(100);
    imovel.SetCondicaoExploracao("2");
    imovel.SetNumeroDTX("12345679");
    ListaPendencias lista;
    imovel.VerificarPendencias(lista, 1);
    const ListaPendencias esperadas{
        Pendencia(false, 1, "Nome do imóvel não informado.", "Nome do Imóvel", FichaIdentificacaoBrasil),
        Pendencia(false, 1, "Localização do imóvel não informada.", "Localização do Imóvel",
                  FichaIdentificacaoBrasil),
        Pendencia(false, 1, "Área do imóvel não informada.", "Área do Imóvel", FichaIdentificacaoBrasil),
        Pendencia(true, 1, NuncaCem, "Condição de Exploração", FichaIdentificacaoBrasil)};
    EXPECT_EQ(lista, esperadas);
}

// --- Collection and registry -----------------------------------------------------------------

IdentificacaoAR* NovoImovel(CadastroIdentificacaoAR& cadastro, const QString& codigo, bool exterior)
{
    // Ownership moves to the registry; the pointer returned is only for reaching the stored
    // property.
    auto imovel = std::make_unique<IdentificacaoAR>();
    imovel->SetCodigo(codigo);
    // The country is derived from the same flag that picks the list, so the two cannot disagree.
    imovel->SetPais(PaisDoLado(exterior));
    // Everything is filled with values that pass, so a test that blanks one field gets just that
    // pendency.
    imovel->SetNomeImovel("Fazenda");
    imovel->SetLocalizacaoImovel("Estrada");
    imovel->SetArea(10);
    imovel->SetParticipacao(100);
    imovel->SetCondicaoExploracao("1");
    imovel->SetNumeroDTX("10000003");
    return cadastro.Incluir(IdDeclaracao("1"), std::move(imovel), exterior);
}

class CadastroImoveis : public ComTabelas
{
  protected:
    // Declared before cadastro_, which is built from it: members are initialised in declaration
    // order. Sharing it lets a test look at the repository directly.
    std::shared_ptr<RepositorioIdentificacaoARMemoria> repositorio_ =
        std::make_shared<RepositorioIdentificacaoARMemoria>();
    CadastroIdentificacaoAR cadastro_{repositorio_};
    IdDeclaracao id_{"1"};
};

TEST_F(CadastroImoveis, ObterPorCodigo)
{
    // Taken before anything is added, and still sees the later additions: it is the live list, not
    // a snapshot.
    const auto brasil = cadastro_.Recuperar(id_, false, OrdemInsercao);
    EXPECT_EQ(brasil->ObterPorCodigo("11"), nullptr); // empty list
    IdentificacaoAR* primeiro = NovoImovel(cadastro_, "11", false);
    NovoImovel(cadastro_, "11", false);
    // Of two properties with the same code, the first one added is returned.
    EXPECT_EQ(brasil->ObterPorCodigo("11"), primeiro);
    // An absent code is an error only when the list has properties; the empty list above just gave
    // null.
    const ResultadoCheck ausente = Verificar([&] { brasil->ObterPorCodigo("13"); });
    EXPECT_EQ(ausente.desfecho, Desfecho::Erro);
    EXPECT_EQ(ausente.mensagem, "Não foi informado imóvel com código 13");
}

TEST_F(CadastroImoveis, CadaLadoGuardaOsSeus)
{
    IdentificacaoAR* noBrasil = NovoImovel(cadastro_, "11", false);
    NovoImovel(cadastro_, "12", true);
    EXPECT_EQ(cadastro_.Recuperar(id_, true, OrdemAtual)->Quantidade(), 1);
    const auto brasil = cadastro_.Recuperar(id_, false, OrdemAtual);
    ASSERT_EQ(brasil->Quantidade(), 1);
    EXPECT_EQ(brasil->Primeiro(), noBrasil);

    cadastro_.Excluir(id_, noBrasil, false);
    // The list obtained before the removal reflects it, and the abroad side is untouched.
    EXPECT_EQ(brasil->Quantidade(), 0);
    EXPECT_EQ(cadastro_.Recuperar(id_, true, OrdemAtual)->Quantidade(), 1);
}

TEST_F(CadastroImoveis, PendenciasBrasilPrimeiroNumeradasPorLadoEmOrdemDeInsercao)
{
    // Added in the reverse of code order, 12 before 10, so that insertion order and code order
    // give different results.
    NovoImovel(cadastro_, "12", false)->SetNomeImovel("");
    NovoImovel(cadastro_, "10", false)->SetNomeImovel("");
    NovoImovel(cadastro_, "11", true)->SetNomeImovel("");
    cadastro_.MudarOrdenacao(id_, false, OrdemCodigo);
    // Makes sure the sort by code took effect; otherwise the insertion order seen at the end would
    // prove nothing.
    ASSERT_EQ(cadastro_.Recuperar(id_, false, OrdemAtual)->Primeiro()->GetCodigo(), "10");
    // The new order applies to both sides.
    EXPECT_EQ(repositorio_->DoLado(true).GetOrdenacao(), OrdemCodigo);

    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    ASSERT_EQ(lista.size(), 3u);
    // Numbering runs 1, 2 for Brazil and starts again at 1 abroad.
    EXPECT_EQ(lista[0].GetItem(), 1);
    EXPECT_EQ(lista[1].GetItem(), 2);
    EXPECT_EQ(lista[2].GetItem(), 1);
    EXPECT_EQ(lista[0].GetFicha(), FichaIdentificacaoBrasil);
    EXPECT_EQ(lista[2].GetFicha(), FichaIdentificacaoExterior);
    // Items follow insertion order: the first Brazil property is the one with code 12.
    EXPECT_EQ(cadastro_.Recuperar(id_, false, OrdemAtual)->Primeiro()->GetCodigo(), "12");
}

} // namespace
