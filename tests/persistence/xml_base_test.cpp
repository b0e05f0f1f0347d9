#include "persistence/xml_base.h"

#include "model/validador.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

TEST(AtributoXMLTest, DinheiroEscritoComVirgulaNaFormaGeral)
{
    const std::pair<double, const char*> casos[] = {{0, "0"},
                                                    {-0.0, "0"},
                                                    {1234.5, "1234,5"},
                                                    {1500.75, "1500,75"},
                                                    {-3.2, "-3,2"},
                                                    {0.1, "0,1"},
                                                    {100, "100"},
                                                    {12345678.91, "12345678,91"},
                                                    {1e20, "1E20"},
                                                    {1.5e-7, "1,5E-7"},
                                                    {std::numeric_limits<double>::quiet_NaN(), "0"}};
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(AtributoXML::FormatarDinheiro(valor), QString(texto)) << texto;
}

TEST(AtributoXMLTest, DinheiroLidoSoQuandoConverte)
{
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"1234,5", 1234.5},    {"1500,75", 1500.75},  {" 7 ", 7.0},
        {"1.5", 1.5},          {"1E20", 1e20},        {"-0,01", -0.01},
        {"abc", std::nullopt}, {"", std::nullopt},    {"1.234,5", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1,5x", std::nullopt}};
    for (const auto& [texto, valor] : casos)
        EXPECT_EQ(AtributoXML::ConverterDinheiro(texto), valor) << texto;
    for (double valor : {0.1, 0.07, 1234.56, 99999999.99})
        EXPECT_EQ(AtributoXML::ConverterDinheiro(AtributoXML::FormatarDinheiro(valor)), valor);
}

TEST(AtributoXMLTest, DemaisCodificacoes)
{
    pugi::xml_document documento;
    pugi::xml_node no = documento.append_child("No");
    no.append_attribute("Maiusculo") = "True";
    no.append_attribute("Verdadeiro") = "true";
    no.append_attribute("s") = "s";
    no.append_attribute("F") = "F";
    no.append_attribute("x") = "x";
    no.append_attribute("DataRuim") = "32/13/2005";
    no.append_attribute("DataVazia") = "";
    no.append_attribute("Inteiro") = " 12 ";
    no.append_attribute("NaoInteiro") = "1,5";
    EXPECT_FALSE(AtributoXML::Booleano(no, "Maiusculo"));
    EXPECT_TRUE(AtributoXML::Booleano(no, "Verdadeiro"));
    EXPECT_EQ(AtributoXML::SimNao(no, "s"), SimNaoSim);
    EXPECT_EQ(AtributoXML::SimNao(no, "F"), SimNaoNao);
    EXPECT_EQ(AtributoXML::SimNao(no, "x"), SimNaoNaoRespondido);
    EXPECT_EQ(AtributoXML::SimNao(no, "ausente"), SimNaoNaoRespondido);
    EXPECT_EQ(AtributoXML::Data(no, "DataRuim"), DataNula);
    EXPECT_EQ(AtributoXML::Data(no, "DataVazia"), std::nullopt);
    EXPECT_EQ(AtributoXML::Data(no, "ausente"), std::nullopt);
    EXPECT_EQ(AtributoXML::Inteiro(no, "Inteiro"), 12);
    EXPECT_EQ(AtributoXML::Inteiro(no, "NaoInteiro"), std::nullopt);
    EXPECT_EQ(AtributoXML::Texto(no, "ausente"), QString());

    AtributoXML::EscreverSimNao(no, "Resposta", SimNaoNaoRespondido);
    AtributoXML::EscreverData(no, "Data", QDate(2005, 3, 7));
    AtributoXML::EscreverData(no, "Nula", QDate());
    AtributoXML::EscreverTexto(no, "Acento", QStringLiteral("Conceição"));
    EXPECT_STREQ(no.attribute("Resposta").value(), " ");
    EXPECT_STREQ(no.attribute("Data").value(), "07/03/2005");
    EXPECT_STREQ(no.attribute("Nula").value(), "31/12/1870");
    EXPECT_EQ(AtributoXML::Texto(no, "Acento"), QStringLiteral("Conceição"));
}

TEST(ElementoXMLTest, InsereAposOPredecessorOuNoFim)
{
    pugi::xml_document documento;
    pugi::xml_node raiz = IniciarDocumentoXML(documento, "Declaracao", NamespaceVesk);
    raiz.append_child("Pagamentos");
    raiz.append_child("Inventariante");
    ElementoXML::ObterOuCriar(raiz, "Bens", "Pagamentos");
    ElementoXML::ObterOuCriar(raiz, "Bens", "Pagamentos"); // found, not doubled
    ElementoXML::ObterOuCriar(raiz, "ATIVIDADERURAL_BRASIL", "RendImpostoPago");
    pugi::xml_document rascunho;
    pugi::xml_node novo = rascunho.append_child("Bens");
    novo.append_child("Bem");
    ElementoXML::Substituir(raiz, novo, "Pagamentos");
    EXPECT_EQ(QString::fromUtf8(SerializarDocumentoXML(documento)),
              R"(<?xml version="1.0" encoding="UTF-8"?><Declaracao xmlns="urn:vesk2006:declaracao">)"
              R"(<Pagamentos/><Bens><Bem/></Bens><Inventariante/><ATIVIDADERURAL_BRASIL/></Declaracao>)");
}

} // namespace
