/*
 * Checks the XML form of a declaration's identity and of its general data for the complete,
 * simplified and exit models. Most tests write an object with the factory, look at the attribute
 * names or texts, and read the element back; others feed hand-written XML to see what the reader
 * does with missing or unreadable values. The model is not part of the element, so the caller of
 * FabricaDadosDeclaracao::CriarObjeto passes it in together with the identity. All nodes of a test
 * belong to the fixture's single document.
 */
#include "persistence/declaracao_xml.h"

#include "model/declaracao_completa.h"
#include "model/declaracao_saida.h"
#include "model/declaracao_simplificada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Keeps the document order, so comparing the result with a list checks the order of the attributes
// as well as their names.
std::vector<std::string> Atributos(pugi::xml_node no)
{
    std::vector<std::string> nomes;
    for (pugi::xml_attribute atributo : no.attributes())
        nomes.emplace_back(atributo.name());
    return nomes;
}

class DeclaracaoXMLTest : public ::testing::Test
{
  protected:
    // load_string discards the former contents of the document, so a node from an earlier Elemento
    // or Novo call must not be used after this. The objects made by the factories are unaffected.
    pugi::xml_node Elemento(const char* xml)
    {
        documento.load_string(xml);
        return documento.document_element();
    }
    // Appends without clearing: a second call with the same name adds another sibling, and the
    // returned handle, not a lookup by name, tells them apart.
    pugi::xml_node Novo(const char* nome) { return documento.append_child(nome); }

    pugi::xml_document documento;
};

TEST_F(DeclaracaoXMLTest, IdentidadeIdaEVolta)
{
    IdDeclaracao id(QStringLiteral("12345678909"));
    id.SetCPF(QStringLiteral("123.456.789-09"));
    id.SetNome(QStringLiteral("JOÃO"));
    id.SetGerada(true);
    id.SetRetificadora(SimNaoNaoRespondido);
    id.SetCompleta(true);
    pugi::xml_node elemento = Novo("IdDeclaracao");
    FabricaIdDeclaracao::CriarElemento(id, elemento);
    // Recibo is written although it was never set, and the unanswered Retificadora is written as a
    // space, so the layout does not depend on what is filled in.
    EXPECT_EQ(Atributos(elemento), (std::vector<std::string>{"IDDeclaracao", "CPF", "Nome", "Gerada",
                                                             "Retificadora", "Completa", "Recibo"}));
    EXPECT_STREQ(elemento.attribute("Retificadora").value(), " ");
    EXPECT_STREQ(elemento.attribute("Gerada").value(), "true");
    const auto lido = FabricaIdDeclaracao::CriarObjeto(elemento);
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, id);
}

// Each recording's mark goes with the identity, one per file, a later recording into the same file
// taking the earlier one's place, with the delivered file's digest and the folder it was recorded
// into; an identity stored before marks were kept reads without any, and a mark stored before the
// delivered digest and the folder were kept reads without them (its folder unknown).
TEST_F(DeclaracaoXMLTest, MarcasDasGravacoesIdaEVolta)
{
    IdDeclaracao id(QStringLiteral("12345678909"));
    id.RegistrarGravacao({QStringLiteral("/mídia/pen drive/12345678909-VESK-2006-2005-ORIGI.DEC"),
                          QStringLiteral("aa"), QString()});
    // The first number in the folder data is 2^64 - 1, the largest unsigned 64-bit value; passing
    // it through a signed type on the way to or from text would change it.
    id.RegistrarGravacao({QStringLiteral("/home/u/12345678909-VESK-2006-2005-ORIGI.DEC"),
                          QStringLiteral("bb"),
                          QStringLiteral("cc"),
                          QStringLiteral("ee"),
                          {18446744073709551615ULL, 2, QStringLiteral("4A1F-09B2"), QStringLiteral("/u")}});
    id.RegistrarGravacao({QStringLiteral("/mídia/pen drive/12345678909-VESK-2006-2005-ORIGI.DEC"),
                          QStringLiteral("dd"),
                          QStringLiteral("aa"),
                          QString(),
                          {2049, 12, QString(), QString()}});
    // Three calls but only two paths: the third names the same file as the first, so dd replaces
    // aa and stays at the front, with bb behind it.
    ASSERT_EQ(id.GetGravacoes().size(), 2u);
    EXPECT_EQ(id.GetGravacoes().front().resumo, QStringLiteral("dd"));
    pugi::xml_node elemento = Novo("IdDeclaracao");
    FabricaIdDeclaracao::CriarElemento(id, elemento);
    const auto lido = FabricaIdDeclaracao::CriarObjeto(elemento);
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, id);

    // From here on Elemento reloads the document, which is why the written element was read and
    // compared before this.
    const auto antigo = FabricaIdDeclaracao::CriarObjeto(
        Elemento(R"(<IdDeclaracao IDDeclaracao="1" CPF="12345678909" Gerada="true"/>)"));
    ASSERT_TRUE(antigo);
    EXPECT_TRUE(antigo->GetGerada());
    EXPECT_TRUE(antigo->GetGravacoes().empty());
    const auto anterior = FabricaIdDeclaracao::CriarObjeto(Elemento(
        R"(<IdDeclaracao IDDeclaracao="1"><Gravacao Arquivo="/p/a.DEC" Resumo="aa" ResumoBak=""/></IdDeclaracao>)"));
    ASSERT_TRUE(anterior);
    EXPECT_EQ(anterior->GetGravacoes(),
              std::vector<GravacaoArquivo>({{QStringLiteral("/p/a.DEC"), QStringLiteral("aa"), QString()}}));
    EXPECT_FALSE(anterior->GetGravacoes().front().pasta.Conhecida());
    // A mark that names no file is dropped by itself; the identity around it is still read.
    const auto semArquivo = FabricaIdDeclaracao::CriarObjeto(
        Elemento(R"(<IdDeclaracao IDDeclaracao="1"><Gravacao Resumo="aa"/></IdDeclaracao>)"));
    ASSERT_TRUE(semArquivo);
    EXPECT_TRUE(semArquivo->GetGravacoes().empty());
}

TEST_F(DeclaracaoXMLTest, IdentidadeLidaComTolerancia)
{
    // The CPF keeps only its digits, so 111.222.333-44x becomes 11122233344. A lower-case s counts
    // as yes, while "True" is not taken as true.
    const auto minusculo = FabricaIdDeclaracao::CriarObjeto(
        Elemento(R"(<IdDeclaracao IDDeclaracao="1" CPF="111.222.333-44x" Retificadora="s" Gerada="True"/>)"));
    ASSERT_TRUE(minusculo);
    EXPECT_EQ(minusculo->GetRetificadora(), SimNaoSim);
    EXPECT_FALSE(minusculo->GetGerada());
    EXPECT_EQ(minusculo->GetCPF(), "11122233344");
    const auto outro =
        FabricaIdDeclaracao::CriarObjeto(Elemento(R"(<IdDeclaracao IDDeclaracao="1" Retificadora="x"/>)"));
    EXPECT_EQ(outro->GetRetificadora(), SimNaoNaoRespondido);
    // Without an IDDeclaracao there is no identity: an empty attribute, a missing one and an empty
    // node all give null, even where a CPF is present.
    EXPECT_EQ(FabricaIdDeclaracao::CriarObjeto(Elemento(R"(<IdDeclaracao IDDeclaracao="" CPF="1"/>)")),
              nullptr);
    EXPECT_EQ(FabricaIdDeclaracao::CriarObjeto(Elemento(R"(<IdDeclaracao CPF="1"/>)")), nullptr);
    EXPECT_EQ(FabricaIdDeclaracao::CriarObjeto(pugi::xml_node()), nullptr);
}

TEST_F(DeclaracaoXMLTest, DadosDaCompletaIdaEVolta)
{
    IdDeclaracao id(QStringLiteral("1"));
    id.SetCompleta(true);
    DeclaracaoCompleta completa(id);
    completa.SetImpostoPagoExterior(1500.75);
    completa.SetImpostoComplementar(0.01);
    completa.SetNumeroQuotas(3);
    completa.SetMudancaEndereco(SimNaoNao);
    completa.GetInformacoesBancarias()->SetCodigoBanco(QStringLiteral("001"));
    pugi::xml_node elemento = Novo("DadosDeclaracao");
    FabricaDadosDeclaracao::CriarElemento(completa, elemento);
    EXPECT_EQ(Atributos(elemento),
              (std::vector<std::string>{"DeclaracaoConjunta", "MudancaEndereco", "NumeroQuotas",
                                        "NumeroReciboDeclaracaoAnterior", "NumeroReciboUltimaDeclaracao"}));
    // Only the filled bank field is written, whereas the amounts of the complete model are written
    // even when zero, as the 0 below shows.
    EXPECT_EQ(Atributos(elemento.child("InformacoesBancarias")), std::vector<std::string>{"CodigoBanco"});
    EXPECT_EQ(
        Atributos(elemento.child("Completa")),
        (std::vector<std::string>{"ImpostoPagoExterior", "ImpostoRendaFontaLei", "ImpostoComplementar"}));
    EXPECT_STREQ(elemento.child("Completa").attribute("ImpostoPagoExterior").value(), "1500,75");
    EXPECT_STREQ(elemento.child("Completa").attribute("ImpostoRendaFontaLei").value(), "0");
    EXPECT_STREQ(elemento.attribute("DeclaracaoConjunta").value(), " ");

    // The model argument decides which class is created; the written attributes do not name it.
    const auto lida = FabricaDadosDeclaracao::CriarObjeto(elemento, ModeloCompleta, id);
    const auto* lidaCompleta = dynamic_cast<const DeclaracaoCompleta*>(lida.get());
    ASSERT_NE(lidaCompleta, nullptr);
    EXPECT_EQ(lidaCompleta->GetImpostoPagoExterior(), 1500.75);
    EXPECT_EQ(lidaCompleta->GetImpostoComplementar(), 0.01);
    EXPECT_EQ(lida->GetNumeroQuotas(), 3);
    EXPECT_EQ(lida->GetMudancaEndereco(), SimNaoNao);
    EXPECT_EQ(lida->GetDeclaracaoConjunta(), SimNaoNaoRespondido);
    EXPECT_EQ(lida->GetInformacoesBancarias()->GetCodigoBanco(), "001");
    // Compares addresses: the declaration refers to the caller's identity instead of copying it,
    // so id must outlive lida.
    EXPECT_EQ(&lida->GetIdDeclaracao(), &id);
}

// An unreadable value falls back to the field's initial one, 1 for the number of instalments and 0
// for an amount, without spoiling its neighbours: "2,5" beside the bad amount is still read as
// 2.5.
TEST_F(DeclaracaoXMLTest, ValoresIlegiveisGuardamOPadrao)
{
    IdDeclaracao id(QStringLiteral("1"));
    const auto lida = FabricaDadosDeclaracao::CriarObjeto(
        Elemento(
            R"(<DadosDeclaracao NumeroQuotas="abc" DeclaracaoConjunta="V"><Completa ImpostoPagoExterior="x" )"
            R"(ImpostoRendaFontaLei="2,5"/></DadosDeclaracao>)"),
        ModeloCompleta, id);
    EXPECT_EQ(lida->GetNumeroQuotas(), 1);
    EXPECT_EQ(lida->GetDeclaracaoConjunta(), SimNaoSim);
    const auto& completa = dynamic_cast<const DeclaracaoCompleta&>(*lida);
    EXPECT_EQ(completa.GetImpostoPagoExterior(), 0);
    EXPECT_EQ(completa.GetImpostoRendaFontaLei(), 2.5);
    // Here 3 differs from the initial 1, so the attribute was really read, and for the simplified
    // model too.
    EXPECT_EQ(FabricaDadosDeclaracao::CriarObjeto(Elemento(R"(<DadosDeclaracao NumeroQuotas="3"/>)"),
                                                  ModeloSimplificada, id)
                  ->GetNumeroQuotas(),
              3);
}

TEST_F(DeclaracaoXMLTest, SimplificadaNaoEscreveCompleta)
{
    IdDeclaracao id(QStringLiteral("1"));
    DeclaracaoSimplificada simplificada(id);
    pugi::xml_node elemento = Novo("DadosDeclaracao");
    FabricaDadosDeclaracao::CriarElemento(simplificada, elemento);
    EXPECT_FALSE(elemento.child("Completa"));
    // With nothing filled in, the bank element carries no attributes.
    EXPECT_TRUE(elemento.child("InformacoesBancarias").first_attribute().empty());
}

// A date left unset is omitted, not written as a null date. The 02/05/2006 is day first, 2 May.
TEST_F(DeclaracaoXMLTest, SaidaEscreveSoAsDatasPreenchidas)
{
    IdDeclaracao id(QStringLiteral("1"));
    DeclaracaoSaida saida(id);
    saida.SetDataNaoResidente(QDate(2006, 5, 2));
    pugi::xml_node elemento = Novo("DadosDeclaracao");
    FabricaDadosDeclaracao::CriarElemento(saida, elemento);
    EXPECT_EQ(Atributos(elemento.child("Saida")), std::vector<std::string>{"DataNaoResidente"});
    EXPECT_STREQ(elemento.child("Saida").attribute("DataNaoResidente").value(), "02/05/2006");
    const auto lida = FabricaDadosDeclaracao::CriarObjeto(elemento, ModeloSaida, id);
    EXPECT_EQ(dynamic_cast<const DeclaracaoSaida&>(*lida).GetDataNaoResidente(), QDate(2006, 5, 2));
}

TEST_F(DeclaracaoXMLTest, UltimoNumeroDeOrdemSobreviveARecarga)
{
    IdDeclaracao id(QStringLiteral("1"));
    DeclaracaoCompleta completa(id);
    pugi::xml_node semNumero = Novo("DadosDeclaracao");
    FabricaDadosDeclaracao::CriarElemento(completa, semNumero);
    EXPECT_FALSE(semNumero.child("Completa").attribute("UltimoNroOrdem")); // the layout of a new one is kept
    // The two calls hand out 1 and 2, so 2 is the number stored and the reloaded declaration must
    // go on with 3.
    completa.ObterProximoNroOrdem();
    completa.ObterProximoNroOrdem();
    pugi::xml_node elemento = Novo("DadosDeclaracao");
    FabricaDadosDeclaracao::CriarElemento(completa, elemento);
    auto lida = FabricaDadosDeclaracao::CriarObjeto(elemento, ModeloCompleta, id);
    EXPECT_EQ(dynamic_cast<DeclaracaoCompleta&>(*lida).ObterProximoNroOrdem(), 3);
    // 2147483647 is the largest 32-bit signed value, with no room left for a next number, and -5
    // can never have been handed out. Both are read as 0, so numbering starts again at 1.
    for (const char* absurdo : {"2147483647", "-5"}) {
        const std::string xml = std::string(R"(<DadosDeclaracao><Completa UltimoNroOrdem=")") + absurdo +
                                R"("/></DadosDeclaracao>)";
        auto lida = FabricaDadosDeclaracao::CriarObjeto(Elemento(xml.c_str()), ModeloCompleta, id);
        // The counter is looked at before the next number is requested, because that request
        // advances it.
        EXPECT_EQ(dynamic_cast<DeclaracaoCompleta&>(*lida).GetUltimoNroOrdem(), 0) << absurdo;
        EXPECT_EQ(dynamic_cast<DeclaracaoCompleta&>(*lida).ObterProximoNroOrdem(), 1) << absurdo;
    }
}

} // namespace
