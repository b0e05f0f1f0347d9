/*
 * Checks how a taxpayer record, with its address and spouse, becomes XML, is read back, and is
 * saved through the repositories. The factory tests work on bare XML documents, the repository
 * tests on an in-memory central store that can be told to fail, and the last test on real files.
 * ContribuintePreenchido supplies a filled record and EsperarIguais compares two records field by
 * field. A repository hands out a pointer to its cached record, the caller edits that record in
 * place, and Salvar, given only the id, stores it; Recuperar for the same declaration must
 * therefore come first.
 */
#include "persistence/contribuinte_xml.h"

#include "armazem_fixture.h"

#include "model/validador.h"
#include "persistence/repositorio_vesk_xml.h"
#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

namespace
{

const QString DeclaranteContribuinte = QStringLiteral("11111111111");

// Neighbouring fields get different values, such as 61 and 62 for the two area codes, so that
// swapped attributes show up in a comparison. The address and the spouse are parts the new record
// already holds, so they are edited in place through its getters. No kind of address is set, which
// leaves the initial one in force.
std::unique_ptr<Contribuinte> ContribuintePreenchido()
{
    auto contribuinte = std::make_unique<Contribuinte>();
    contribuinte->SetDataNascimento(QDate(1960, 2, 29));
    contribuinte->SetTituloEleitoral(QStringLiteral("123456789012"));
    contribuinte->SetNaturezaOcupacao(std::make_unique<ElementoTabela>("11", "Empregado"));
    contribuinte->SetOcupacaoPrincipal(std::make_unique<ElementoTabela>("212", "Engenheiro"));
    Endereco& e = *contribuinte->GetEndereco();
    e.SetTipoLogradouro("RUA");
    e.SetLogradouro("das Acácias");
    e.SetNumero("12");
    e.SetComplemento("apto 3");
    e.SetBairro("Centro");
    e.SetCEP("70000000");
    e.SetCidade("Brasília");
    e.SetDDDFone("61");
    e.SetNumeroFone("33334444");
    e.SetDDDFax("62");
    e.SetNumeroFax("55556666");
    e.SetEmail("joao@exemplo.com.br");
    e.SetContactarViaEmail(true);
    e.SetUF(std::make_unique<ElementoTabela>("DF", "Distrito Federal"));
    e.SetMunicipio(std::make_unique<ElementoTabela>("9701", "Brasília"));
    e.SetCodigoExterior("X1");
    e.SetCodigoPais("105");
    Conjuge& c = *contribuinte->GetConjuge();
    c.SetCPF("22222222222");
    c.SetBaseCalculo(1234.56);
    c.SetImpostoRetidoFonte(0.01);
    c.SetCarneLeao(10);
    c.SetRendIsentos(99999.99);
    c.SetRendTribExclusiva(5.5);
    c.SetBensComunsInformados(SimNaoSim);
    c.SetEhSimplificada(SimNaoNao);
    return contribuinte;
}

// Uses EXPECT and not ASSERT, so a wrong code does not hide a wrong description.
void EsperarIguais(const ElementoTabela& a, const ElementoTabela& b)
{
    EXPECT_EQ(a.GetCodigo(), b.GetCodigo());
    EXPECT_EQ(a.GetDescricao(), b.GetDescricao());
}

// Dereferences the table elements, the address and the spouse without a null check, so both
// records must have all of these parts, as the ones made by ContribuintePreenchido and CriarObjeto
// do here.
void EsperarIguais(const Contribuinte& a, const Contribuinte& b)
{
    EXPECT_EQ(a.GetDataNascimento(), b.GetDataNascimento());
    EXPECT_EQ(a.GetTituloEleitoral(), b.GetTituloEleitoral());
    EsperarIguais(*a.GetNaturezaOcupacao(), *b.GetNaturezaOcupacao());
    EsperarIguais(*a.GetOcupacaoPrincipal(), *b.GetOcupacaoPrincipal());
    const Endereco& x = *a.GetEndereco();
    const Endereco& y = *b.GetEndereco();
    EXPECT_EQ(x.GetTipoLogradouro(), y.GetTipoLogradouro());
    EXPECT_EQ(x.GetLogradouro(), y.GetLogradouro());
    EXPECT_EQ(x.GetNumero(), y.GetNumero());
    EXPECT_EQ(x.GetComplemento(), y.GetComplemento());
    EXPECT_EQ(x.GetBairro(), y.GetBairro());
    EXPECT_EQ(x.GetCEP(), y.GetCEP());
    EXPECT_EQ(x.GetCidade(), y.GetCidade());
    EXPECT_EQ(x.GetDDDFone(), y.GetDDDFone());
    EXPECT_EQ(x.GetNumeroFone(), y.GetNumeroFone());
    EXPECT_EQ(x.GetDDDFax(), y.GetDDDFax());
    EXPECT_EQ(x.GetNumeroFax(), y.GetNumeroFax());
    EXPECT_EQ(x.GetEmail(), y.GetEmail());
    EXPECT_EQ(x.GetContactarViaEmail(), y.GetContactarViaEmail());
    EsperarIguais(*x.GetUF(), *y.GetUF());
    EsperarIguais(*x.GetMunicipio(), *y.GetMunicipio());
    EXPECT_EQ(x.GetCodigoExterior(), y.GetCodigoExterior());
    EXPECT_EQ(x.GetCodigoPais(), y.GetCodigoPais());
    EXPECT_EQ(x.GetTipoEndereco(), y.GetTipoEndereco());
    const Conjuge& p = *a.GetConjuge();
    const Conjuge& q = *b.GetConjuge();
    EXPECT_EQ(p.GetCPF(), q.GetCPF());
    // The amounts are compared exactly, without a tolerance: 1234.56 goes out as "1234,56" and
    // must come back as the identical double. The same holds for the small 0.01 and for 99999.99.
    EXPECT_EQ(p.GetBaseCalculo(), q.GetBaseCalculo());
    EXPECT_EQ(p.GetImpostoRetidoFonte(), q.GetImpostoRetidoFonte());
    EXPECT_EQ(p.GetCarneLeao(), q.GetCarneLeao());
    EXPECT_EQ(p.GetRendIsentos(), q.GetRendIsentos());
    EXPECT_EQ(p.GetRendTribExclusiva(), q.GetRendTribExclusiva());
    EXPECT_EQ(p.GetBensComunsInformados(), q.GetBensComunsInformados());
    EXPECT_EQ(p.GetEhSimplificada(), q.GetEhSimplificada());
}

// The store is shared between the test and the repository, so a test can prepare a stored file,
// switch on failures and look at what was written. GoogleTest builds a new fixture for each test,
// so neither cache nor write counts carry over.
class ContribuinteXMLTest : public ::testing::Test
{
  protected:
    // The id member is already built from the same CPF when this body runs; the body only fills in
    // its CPF field.
    ContribuinteXMLTest() { id.SetCPF(DeclaranteContribuinte); }

    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    // Members are initialised in the order of declaration, so central must stay above this one,
    // which uses it.
    std::shared_ptr<RepositorioContribuinteXML> repositorio =
        std::make_shared<RepositorioContribuinteXML>(central);
    IdDeclaracao id{DeclaranteContribuinte};
};

// Names are compared as ordered lists, so moving an attribute or a child element fails this test
// even if reading would still work.
TEST(FabricaContribuinteTest, WritesTheStoredLayout)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Contribuinte");
    FabricaContribuinte::CriarElemento(*ContribuintePreenchido(), elemento);

    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento), QStringList({"DataNascimento", "TituloEleitoral"}));
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(elemento),
              QStringList({"NaturezaOcupacao", "OcupacaoPrincipal", "Endereco", "Conjuge"}));
    // Dates are stored as day, month and year with slashes, here for 29 February 1960.
    EXPECT_STREQ(elemento.attribute("DataNascimento").value(), "29/02/1960");
    EXPECT_STREQ(elemento.child("NaturezaOcupacao").attribute("Codigo").value(), "11");
    EXPECT_STREQ(elemento.child("OcupacaoPrincipal").attribute("Descricao").value(), "Engenheiro");

    NoXML endereco = elemento.child("Endereco");
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(endereco),
              QStringList({"TipoLogradouro", "Logradouro", "Numero", "Complemento", "Bairro", "CEP", "Cidade",
                           "DDDFone", "NumeroFone", "DDDFax", "NumeroFax", "Email", "ContactarViaEmail",
                           "CodigoExterior", "CodigoPais", "TipoEndereco"}));
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(endereco), QStringList({"UF", "Municipio"}));
    EXPECT_STREQ(endereco.attribute("ContactarViaEmail").value(), "true");
    // ContribuintePreenchido never sets the kind, so this is the initial value, written out all
    // the same.
    EXPECT_STREQ(endereco.attribute("TipoEndereco").value(), "0");
    EXPECT_STREQ(endereco.child("UF").attribute("Codigo").value(), "DF");

    NoXML conjuge = elemento.child("Conjuge");
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(conjuge),
              QStringList({"CPF", "BaseCalculo", "ImpostoRetidoFonte", "CarneLeao", "RendIsentos",
                           "RendTribExclusiva", "BensComunsInformados", "EhSimplificada"}));
    // Amounts are stored with a decimal comma and without a thousands separator.
    EXPECT_STREQ(conjuge.attribute("BaseCalculo").value(), "1234,56");
    EXPECT_STREQ(conjuge.attribute("BensComunsInformados").value(), "S");
    EXPECT_STREQ(conjuge.attribute("EhSimplificada").value(), "N");
}

// Shows only that writer and reader agree with each other. A mistake made the same way in both
// would pass here, which is why the layout test above pins down the literal text.
TEST(FabricaContribuinteTest, EveryFieldSurvivesARoundTrip)
{
    const auto original = ContribuintePreenchido();
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Contribuinte");
    FabricaContribuinte::CriarElemento(*original, elemento);
    EsperarIguais(*original, *FabricaContribuinte::CriarObjeto(elemento));
}

// An untouched record still produces nearly the full layout, and reading that layout must give
// back the empty values rather than the texts that stand for them.
TEST(FabricaContribuinteTest, EmptyRecordWritesEveryAttributeButTheSpouseCPF)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Contribuinte");
    FabricaContribuinte::CriarElemento(Contribuinte(), elemento);

    // The null date has a stored form of its own, and reading this text gives DataNula again
    // further down.
    EXPECT_STREQ(elemento.attribute("DataNascimento").value(), "31/12/1870");
    EXPECT_TRUE(elemento.attribute("TituloEleitoral"));
    // pugixml answers an empty attribute handle for a missing child too, so this holds for an
    // element without attributes as well as for an absent one.
    EXPECT_FALSE(elemento.child("NaturezaOcupacao").first_attribute());
    // The same 16 attributes that the layout test lists by name, so none is left out for being
    // empty.
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento.child("Endereco")).size(), 16);
    EXPECT_FALSE(elemento.child("Conjuge").attribute("CPF"));
    // An unanswered question is stored as a single space, not as an empty text.
    EXPECT_STREQ(elemento.child("Conjuge").attribute("EhSimplificada").value(), " ");

    const auto lido = FabricaContribuinte::CriarObjeto(elemento);
    EXPECT_EQ(lido->GetDataNascimento(), DataNula);
    EXPECT_TRUE(lido->GetConjuge()->GetCPF().isEmpty());
    EXPECT_EQ(lido->GetConjuge()->GetBensComunsInformados(), SimNaoNaoRespondido);
}

TEST(FabricaContribuinteTest, AnAddressAbroadKeepsItsNineCharacterCEP)
{
    DocumentoXML documento;
    NoXML endereco = documento.append_child("Endereco");
    // The kind is written last but must be read first.
    endereco.append_attribute("CEP") = "123456789";
    endereco.append_attribute("TipoEndereco") = "1";
    // A reader that set the fields in document order would meet the CEP while the address still
    // had its initial Brazilian kind. All nine characters must survive, one more than in the
    // eight-digit CEP of the filled record.
    EXPECT_EQ(FabricaEndereco::CriarObjeto(endereco)->GetCEP(), QStringLiteral("123456789"));
}

// The e-mail comes before the flag in the stored order, and the record must end up with the flag
// as it was stored, whatever setting the e-mail does to it.
TEST(FabricaContribuinteTest, TheStoredContactFlagIsKeptAfterTheEmail)
{
    DocumentoXML documento;
    NoXML endereco = documento.append_child("Endereco");
    endereco.append_attribute("Email") = "a@b.com";
    endereco.append_attribute("ContactarViaEmail") = "true";
    EXPECT_TRUE(FabricaEndereco::CriarObjeto(endereco)->GetContactarViaEmail());
}

// S and V count as yes, N and F as no, and any other text tried here, a space included, as not
// answered. Lower case is tried with s and f.
TEST(FabricaContribuinteTest, AnswersReadInEitherCase)
{
    const struct {
        const char* texto;
        TSimNao esperado;
    } casos[] = {{"S", SimNaoSim}, {"s", SimNaoSim}, {"V", SimNaoSim},           {"N", SimNaoNao},
                 {"F", SimNaoNao}, {"f", SimNaoNao}, {"X", SimNaoNaoRespondido}, {" ", SimNaoNaoRespondido}};
    for (const auto& caso : casos) {
        // A new document for each case, so that the spouse element carries only the attribute
        // under test; the text streamed into the assertion tells which case failed.
        DocumentoXML documento;
        NoXML conjuge = documento.append_child("Conjuge");
        conjuge.append_attribute("BensComunsInformados") = caso.texto;
        EXPECT_EQ(FabricaConjuge::CriarObjeto(conjuge)->GetBensComunsInformados(), caso.esperado)
            << caso.texto;
    }
}

// Unreadable values do not make the reader throw; each field keeps what a new record starts with.
TEST(FabricaContribuinteTest, MalformedValuesKeepTheInitialValues)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Contribuinte");
    // Fails as a date twice over: the year has a letter in it, and February has no day 31.
    elemento.append_attribute("DataNascimento") = "31/02/19x0";
    NoXML endereco = elemento.append_child("Endereco");
    endereco.append_attribute("TipoEndereco") = "abc";
    // The flag is matched with regard to case, unlike the yes and no answers: "true" sets it and
    // "True" does not.
    endereco.append_attribute("ContactarViaEmail") = "True";
    endereco.append_attribute("Email") = "a@b.com";
    elemento.append_child("Conjuge").append_attribute("BaseCalculo") = "mil reais";

    const auto lido = FabricaContribuinte::CriarObjeto(elemento);
    EXPECT_EQ(lido->GetDataNascimento(), DataNula);
    EXPECT_EQ(lido->GetEndereco()->GetTipoEndereco(), Endereco::kBrasil);
    EXPECT_FALSE(lido->GetEndereco()->GetContactarViaEmail());
    EXPECT_EQ(lido->GetConjuge()->GetBaseCalculo(), 0);
    // This element is missing from the document altogether, yet the getter gives an object with an
    // empty code and not a null pointer.
    EXPECT_TRUE(lido->GetOcupacaoPrincipal()->GetCodigo().isEmpty());
}

// Not added by the read; saved with a change, it goes after the identity.
TEST_F(ContribuinteXMLTest, AMissingElementReadsEmptyAndIsSavedAfterTheIdentity)
{
    central->GravarArquivoDeclaracao(DeclaranteContribuinte,
                                     VeskXMLMemoria::ArquivoDeclaracao("<IdDeclaracao/><RendsPJ/>"));
    Contribuinte* contribuinte = repositorio->Recuperar(id);

    ASSERT_NE(contribuinte, nullptr);
    EXPECT_EQ(contribuinte->GetDataNascimento(), DataNula);
    EXPECT_EQ(contribuinte->GetConjuge()->GetEhSimplificada(), SimNaoNaoRespondido);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"IdDeclaracao", "RendsPJ"}));
    EXPECT_EQ(repositorio->Recuperar(id), contribuinte) << "the same cached record for the open declaration";
    // The edit goes through the pointer into the repository's cached record; Salvar receives only
    // the id and finds the change there.
    contribuinte->SetTituloEleitoral(QStringLiteral("1"));
    repositorio->Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"IdDeclaracao", "Contribuinte", "RendsPJ"}));
}

// The edits touch three depths: an attribute of the record itself, one of its address and one of
// its spouse. A single Salvar must store them all and leave the element between its two neighbours
// instead of appending it.
TEST_F(ContribuinteXMLTest, SavingWritesTheWholeElementInPlace)
{
    central->GravarArquivoDeclaracao(
        DeclaranteContribuinte,
        VeskXMLMemoria::ArquivoDeclaracao("<IdDeclaracao/><Contribuinte TituloEleitoral=\"1\"/><RendsPJ/>"));
    Contribuinte* contribuinte = repositorio->Recuperar(id);
    const auto preenchido = ContribuintePreenchido();
    contribuinte->SetTituloEleitoral(preenchido->GetTituloEleitoral());
    contribuinte->GetEndereco()->SetLogradouro("Rua Nova");
    contribuinte->GetConjuge()->SetCPF("33333333333");
    repositorio->Salvar(id);

    // Looks at what was written for this CPF and not at the open document, so the test also covers
    // the write itself.
    const auto gravado = central->DocumentoGravado(DeclaranteContribuinte);
    NoXML raiz = gravado->document_element();
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz), QStringList({"IdDeclaracao", "Contribuinte", "RendsPJ"}));
    EXPECT_STREQ(raiz.child("Contribuinte").attribute("TituloEleitoral").value(), "123456789012");
    EXPECT_STREQ(raiz.child("Contribuinte").child("Endereco").attribute("Logradouro").value(), "Rua Nova");
    EXPECT_STREQ(raiz.child("Contribuinte").child("Conjuge").attribute("CPF").value(), "33333333333");
}

// The repository holds the record of one declaration; for any other id nothing has been recovered,
// so saving is refused before the store is reached.
TEST_F(ContribuinteXMLTest, SavingAnotherDeclarationRaisesAndWritesNothing)
{
    repositorio->Recuperar(id);
    try {
        repositorio->Salvar(IdDeclaracao("99999999999"));
        // FAIL returns from the test at once, so the write count below is looked at only after the
        // expected exception.
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Repositório XML - Salvar Contribuinte antes de Recuperar Contribuinte"));
    }
    EXPECT_EQ(central->GetGravacoes(VeskXMLMemoria::DEC), 0);
}

// A load that fails must not leave the cache marked as belonging to this declaration. Otherwise
// the next Recuperar would take the empty record for the stored one and not read again.
TEST_F(ContribuinteXMLTest, AFailedLoadLeavesAnEmptyRecordAndTriesAgain)
{
    central->SetFalharAoAbrir(true);
    EXPECT_THROW(repositorio->Recuperar(id), ERepositorioXMLError);
    // No id is attached to the taxpayer's cache slot after the failure; the second, successful
    // load attaches one.
    EXPECT_FALSE(central->ObterIdDeclaracaoCache(FabricaContribuinte::CodigoCache));

    central->SetFalharAoAbrir(false);
    EXPECT_NE(repositorio->Recuperar(id), nullptr);
    EXPECT_TRUE(central->ObterIdDeclaracaoCache(FabricaContribuinte::CodigoCache));
}

// The spouse has no element or record of its own: its repository goes through the taxpayer's and
// returns the very object inside the taxpayer record. Saving the spouse therefore also stores
// pending edits to the taxpayer, here the 777.
TEST_F(ContribuinteXMLTest, TheSpouseIsTheTaxpayersAndIsSavedWithIt)
{
    // Needs the same taxpayer repository the test uses; with another one the pointers compared
    // below would belong to two different records.
    RepositorioConjugeXML conjuges(central, repositorio);
    Conjuge* conjuge = conjuges.Recuperar(id);
    EXPECT_EQ(conjuge, repositorio->Recuperar(id)->GetConjuge());

    repositorio->Recuperar(id)->SetTituloEleitoral("777");
    conjuge->SetBaseCalculo(100);
    conjuges.Salvar(id);

    NoXML gravado =
        central->DocumentoGravado(DeclaranteContribuinte)->document_element().child("Contribuinte");
    EXPECT_STREQ(gravado.attribute("TituloEleitoral").value(), "777");
    // A whole amount is stored without decimals, as "100" and not "100,00".
    EXPECT_STREQ(gravado.child("Conjuge").attribute("BaseCalculo").value(), "100");
}

// The spouse repository replaces the errors of the taxpayer repository beneath it with its own
// wording, so saving too early does not show the "antes de Recuperar" text here.
TEST_F(ContribuinteXMLTest, SpouseFailuresCarryTheSpouseMessages)
{
    RepositorioConjugeXML conjuges(central, repositorio);
    try {
        conjuges.Salvar(id);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(), QStringLiteral("Repositório XML - Erro salvando repositório Conjuge!"));
    }
    // The declaration has not been recovered up to here, so Recuperar has to open it and runs into
    // the failure.
    central->SetFalharAoAbrir(true);
    try {
        conjuges.Recuperar(id);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(), QStringLiteral("Repositório XML - Erro recuperando repositório Conjuge!"));
    }
    // The same failure is reported by this call as false and not as an exception.
    EXPECT_FALSE(conjuges.CarregarDeclaracao(id));
}

// The tax withheld is taken off the income and the result is cut off at zero: 100 - 300 = -200 is
// answered as 0.
TEST_F(ContribuinteXMLTest, TheSpouseControllerNeverAnswersANegativeTotal)
{
    CadastroConjuges cadastro(std::make_shared<RepositorioConjugeXML>(central, repositorio));
    ControladorConjuge controlador(cadastro);
    Conjuge* conjuge = controlador.Recuperar(id);
    conjuge->SetBaseCalculo(100);
    conjuge->SetImpostoRetidoFonte(300);
    EXPECT_EQ(controlador.CalcularRendimentos(id), 0);
    conjuge->SetRendIsentos(250.5);
    // 100 + 250.5 - 300 = 50.5. The floor applies to the final sum only; cutting off the earlier
    // -200 before adding the exempt income would have given 250.5.
    EXPECT_DOUBLE_EQ(controlador.CalcularRendimentos(id), 50.5);
}

// Adds nothing to its base; it gives the test on real files a suite name of its own.
class ContribuinteNoDiscoTest : public PastaDadosTest
{
};

// A new declaration's taxpayer, as the skeleton stores it, reads back empty; what is saved
// reaches the file and a fresh central repository reads it again.
TEST_F(ContribuinteNoDiscoTest, TheSkeletonReadsEmptyAndASavedRecordComesBack)
{
    CriarNoDisco(DeclaranteContribuinte);
    const auto original = ContribuintePreenchido();
    {
        auto central = std::make_shared<RepositorioVeskXML>();
        RepositorioContribuinteXML repositorio(central);
        Contribuinte* lido = repositorio.Recuperar(*NovoId(DeclaranteContribuinte));
        EXPECT_EQ(lido->GetDataNascimento(), DataNula);
        EXPECT_TRUE(lido->GetNaturezaOcupacao()->GetCodigo().isEmpty());
        EXPECT_TRUE(lido->GetEndereco()->GetLogradouro().isEmpty());
        EXPECT_FALSE(lido->GetEndereco()->EhExterior());
        EXPECT_EQ(lido->GetConjuge()->GetBensComunsInformados(), SimNaoNaoRespondido);
        EXPECT_EQ(lido->GetConjuge()->GetEhSimplificada(), SimNaoNaoRespondido);

        // The values travel through a draft document to get a second filled record, which leaves
        // original untouched for the final comparison.
        DocumentoXML rascunho;
        NoXML elemento = rascunho.append_child("Contribuinte");
        FabricaContribuinte::CriarElemento(*original, elemento);
        *lido = std::move(*FabricaContribuinte::CriarObjeto(elemento));
        // The record was assigned over, not replaced, so the repository still holds the same
        // object and saves the new contents.
        repositorio.Salvar(*NovoId(DeclaranteContribuinte));
    }
    // The first store and its repository are gone with the block above, so the values compared
    // here have to come from the file.
    auto central = std::make_shared<RepositorioVeskXML>();
    RepositorioContribuinteXML repositorio(central);
    EsperarIguais(*original, *repositorio.Recuperar(*NovoId(DeclaranteContribuinte)));
}

} // namespace
