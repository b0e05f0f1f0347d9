#include "persistence/declaracao_xml.h"

#include "model/declaracao_completa.h"
#include "model/declaracao_saida.h"
#include "model/declaracao_simplificada.h"
#include "model/validador.h"

namespace
{

// Not part of the original layout: the complete model's last order number, kept so that
// numbers handed out after a reload never repeat. Written only once a number was handed out.
constexpr const char* AtributoUltimoNroOrdem = "UltimoNroOrdem";
// An order number beyond this is taken for damage, not for use.
constexpr int MaiorNroOrdemPlausivel = 1000000;

template <class T>
concept TemSetUltimoNroOrdem = requires(T& declaracao)
{
    declaracao.SetUltimoNroOrdem(1);
};

template <class T> void RestaurarUltimoNroOrdem(T& declaracao, int ultimo)
{
    if constexpr (TemSetUltimoNroOrdem<T>)
        declaracao.SetUltimoNroOrdem(ultimo);
    else
        while (declaracao.GetUltimoNroOrdem() < ultimo)
            declaracao.ObterProximoNroOrdem();
}

void EscreverSeNaoVazio(NoXML elemento, const char* nome, const QString& valor)
{
    if (!valor.isEmpty())
        AtributoXML::EscreverTexto(elemento, nome, valor);
}

void EscreverCompleta(const DeclaracaoCompleta& completa, NoXML elemento)
{
    AtributoXML::EscreverDinheiro(elemento, "ImpostoPagoExterior", completa.GetImpostoPagoExterior());
    AtributoXML::EscreverDinheiro(elemento, "ImpostoRendaFontaLei", completa.GetImpostoRendaFontaLei());
    AtributoXML::EscreverDinheiro(elemento, "ImpostoComplementar", completa.GetImpostoComplementar());
    if (completa.GetUltimoNroOrdem() > 0)
        AtributoXML::EscreverInteiro(elemento, AtributoUltimoNroOrdem, completa.GetUltimoNroOrdem());
}

void LerCompleta(NoXML elemento, DeclaracaoCompleta& completa)
{
    if (!elemento)
        return;
    AtributoXML::LerDinheiro(elemento, "ImpostoPagoExterior", completa,
                             &DeclaracaoCompleta::SetImpostoPagoExterior);
    AtributoXML::LerDinheiro(elemento, "ImpostoComplementar", completa,
                             &DeclaracaoCompleta::SetImpostoComplementar);
    AtributoXML::LerDinheiro(elemento, "ImpostoRendaFontaLei", completa,
                             &DeclaracaoCompleta::SetImpostoRendaFontaLei);
    const int ultimo = AtributoXML::Inteiro(elemento, AtributoUltimoNroOrdem).value_or(0);
    if (ultimo > 0 && ultimo <= MaiorNroOrdemPlausivel)
        RestaurarUltimoNroOrdem(completa, ultimo);
}

void EscreverSaida(const DeclaracaoSaida& saida, NoXML elemento)
{
    if (saida.GetDataNaoResidente() > DataNula)
        AtributoXML::EscreverData(elemento, "DataNaoResidente", saida.GetDataNaoResidente());
    if (saida.GetDataResidente() > DataNula)
        AtributoXML::EscreverData(elemento, "DataResidente", saida.GetDataResidente());
}

void LerSaida(NoXML elemento, DeclaracaoSaida& saida)
{
    const auto naoResidente = AtributoXML::Data(elemento, "DataNaoResidente");
    if (naoResidente && *naoResidente > DataNula)
        saida.SetDataNaoResidente(*naoResidente);
    const auto residente = AtributoXML::Data(elemento, "DataResidente");
    if (residente && *residente > DataNula)
        saida.SetDataResidente(*residente);
}

std::unique_ptr<Declaracao> NovaDeclaracao(ModeloDeclaracao modelo, IdDeclaracao& id)
{
    switch (modelo) {
    case ModeloCompleta:
        return std::make_unique<DeclaracaoCompleta>(id);
    case ModeloSaida:
        return std::make_unique<DeclaracaoSaida>(id);
    case ModeloSimplificada:
        break;
    }
    return std::make_unique<DeclaracaoSimplificada>(id);
}

} // namespace

// ---------------------------------------------------------------------------------------

void FabricaIdDeclaracao::CriarElemento(const IdDeclaracao& id, NoXML elemento)
{
    AtributoXML::EscreverTexto(elemento, "IDDeclaracao", id.GetIDDeclaracao());
    AtributoXML::EscreverTexto(elemento, "CPF", id.GetCPF());
    AtributoXML::EscreverTexto(elemento, "Nome", id.GetNome());
    AtributoXML::EscreverBooleano(elemento, "Gerada", id.GetGerada());
    AtributoXML::EscreverSimNao(elemento, "Retificadora", id.GetRetificadora());
    AtributoXML::EscreverBooleano(elemento, "Completa", id.GetCompleta());
    AtributoXML::EscreverTexto(elemento, "Recibo", id.GetRecibo());
}

std::unique_ptr<IdDeclaracao> FabricaIdDeclaracao::CriarObjeto(NoXML elemento)
{
    const QString identificador = AtributoXML::Texto(elemento, "IDDeclaracao");
    if (!elemento || identificador.isEmpty())
        return nullptr;
    auto id = std::make_unique<IdDeclaracao>(identificador);
    id->SetCPF(AtributoXML::Texto(elemento, "CPF"));
    id->SetNome(AtributoXML::Texto(elemento, "Nome"));
    id->SetGerada(AtributoXML::Booleano(elemento, "Gerada"));
    id->SetRetificadora(AtributoXML::SimNao(elemento, "Retificadora"));
    id->SetCompleta(AtributoXML::Booleano(elemento, "Completa"));
    id->SetRecibo(AtributoXML::Texto(elemento, "Recibo"));
    return id;
}

// ---------------------------------------------------------------------------------------

void FabricaInformacoesBancarias::CriarElemento(const InformacoesBancarias& informacoes, NoXML elemento)
{
    EscreverSeNaoVazio(elemento, "CodigoBanco", informacoes.GetCodigoBanco());
    EscreverSeNaoVazio(elemento, "CodigoAgencia", informacoes.GetCodigoAgencia());
    EscreverSeNaoVazio(elemento, "DVAgencia", informacoes.GetDVAgencia());
    EscreverSeNaoVazio(elemento, "ContaCorrente", informacoes.GetContaCorrente());
    EscreverSeNaoVazio(elemento, "DVContaCorrente", informacoes.GetDVContaCorrente());
}

std::unique_ptr<InformacoesBancarias> FabricaInformacoesBancarias::CriarObjeto(NoXML elemento)
{
    auto informacoes = std::make_unique<InformacoesBancarias>();
    if (!elemento)
        return informacoes;
    informacoes->SetCodigoBanco(AtributoXML::Texto(elemento, "CodigoBanco"));
    informacoes->SetCodigoAgencia(AtributoXML::Texto(elemento, "CodigoAgencia"));
    informacoes->SetDVAgencia(AtributoXML::Texto(elemento, "DVAgencia"));
    informacoes->SetContaCorrente(AtributoXML::Texto(elemento, "ContaCorrente"));
    informacoes->SetDVContaCorrente(AtributoXML::Texto(elemento, "DVContaCorrente"));
    return informacoes;
}

// ---------------------------------------------------------------------------------------

void FabricaDadosDeclaracao::CriarElemento(const Declaracao& declaracao, NoXML elemento)
{
    AtributoXML::EscreverSimNao(elemento, "DeclaracaoConjunta", declaracao.GetDeclaracaoConjunta());
    AtributoXML::EscreverSimNao(elemento, "MudancaEndereco", declaracao.GetMudancaEndereco());
    AtributoXML::EscreverInteiro(elemento, "NumeroQuotas", declaracao.GetNumeroQuotas());
    AtributoXML::EscreverTexto(elemento, "NumeroReciboDeclaracaoAnterior",
                               declaracao.GetNumeroReciboDeclaracaoAnterior());
    AtributoXML::EscreverTexto(elemento, "NumeroReciboUltimaDeclaracao",
                               declaracao.GetNumeroReciboUltimaDeclaracao());
    NoXML bancarias = elemento.append_child("InformacoesBancarias");
    if (const InformacoesBancarias* informacoes = declaracao.GetInformacoesBancarias())
        FabricaInformacoesBancarias::CriarElemento(*informacoes, bancarias);
    if (const auto* completa = dynamic_cast<const DeclaracaoCompleta*>(&declaracao))
        EscreverCompleta(*completa, elemento.append_child("Completa"));
    if (const auto* saida = dynamic_cast<const DeclaracaoSaida*>(&declaracao))
        EscreverSaida(*saida, elemento.append_child("Saida"));
}

std::unique_ptr<Declaracao> FabricaDadosDeclaracao::CriarObjeto(NoXML elemento, ModeloDeclaracao modelo,
                                                                IdDeclaracao& id)
{
    std::unique_ptr<Declaracao> declaracao = NovaDeclaracao(modelo, id);
    if (!elemento)
        return declaracao;
    declaracao->SetDeclaracaoConjunta(AtributoXML::SimNao(elemento, "DeclaracaoConjunta"));
    declaracao->SetMudancaEndereco(AtributoXML::SimNao(elemento, "MudancaEndereco"));
    AtributoXML::LerInteiro(elemento, "NumeroQuotas", *declaracao, &Declaracao::SetNumeroQuotas);
    declaracao->SetNumeroReciboDeclaracaoAnterior(
        AtributoXML::Texto(elemento, "NumeroReciboDeclaracaoAnterior"));
    declaracao->SetNumeroReciboUltimaDeclaracao(AtributoXML::Texto(elemento, "NumeroReciboUltimaDeclaracao"));
    declaracao->SetInformacoesBancarias(
        FabricaInformacoesBancarias::CriarObjeto(elemento.child("InformacoesBancarias")));
    declaracao->SetIdDeclaracao(id);
    if (auto* completa = dynamic_cast<DeclaracaoCompleta*>(declaracao.get()))
        LerCompleta(elemento.child("Completa"), *completa);
    if (auto* saida = dynamic_cast<DeclaracaoSaida*>(declaracao.get()))
        LerSaida(elemento.child("Saida"), *saida);
    return declaracao;
}

std::unique_ptr<Declaracao> FabricaDadosDeclaracao::CriarDeclaracao(IdDeclaracao& id)
{
    return CriarObjeto(NoXML(), id.GetCompleta() ? ModeloCompleta : ModeloSimplificada, id);
}
