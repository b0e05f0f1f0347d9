#include "persistence/contribuinte_xml.h"

#include "persistence/campo_xml.h"
#include "persistence/elemento_tabela_xml.h"

#include <utility>

namespace
{

const QString PrefixoMensagem = QStringLiteral("Repositório XML - ");

// A blank CPF leaves no attribute.
const TabelaCampos<Conjuge>& CamposConjuge()
{
    using R = Conjuge;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(TextoPreenchido, CPF),         VESK_CAMPO(Numero, BaseCalculo),
        VESK_CAMPO(Numero, ImpostoRetidoFonte),   VESK_CAMPO(Numero, CarneLeao),
        VESK_CAMPO(Numero, RendIsentos),          VESK_CAMPO(Numero, RendTribExclusiva),
        VESK_CAMPO(SimNao, BensComunsInformados), VESK_CAMPO(SimNao, EhSimplificada),
    };
    return campos;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Address

void FabricaEndereco::CriarElemento(const Endereco* endereco, NoXML elemento)
{
    if (!endereco)
        return;
    AtributoXML::EscreverTexto(elemento, "TipoLogradouro", endereco->GetTipoLogradouro());
    AtributoXML::EscreverTexto(elemento, "Logradouro", endereco->GetLogradouro());
    AtributoXML::EscreverTexto(elemento, "Numero", endereco->GetNumero());
    AtributoXML::EscreverTexto(elemento, "Complemento", endereco->GetComplemento());
    AtributoXML::EscreverTexto(elemento, "Bairro", endereco->GetBairro());
    AtributoXML::EscreverTexto(elemento, "CEP", endereco->GetCEP());
    AtributoXML::EscreverTexto(elemento, "Cidade", endereco->GetCidade());
    AtributoXML::EscreverTexto(elemento, "DDDFone", endereco->GetDDDFone());
    AtributoXML::EscreverTexto(elemento, "NumeroFone", endereco->GetNumeroFone());
    AtributoXML::EscreverTexto(elemento, "DDDFax", endereco->GetDDDFax());
    AtributoXML::EscreverTexto(elemento, "NumeroFax", endereco->GetNumeroFax());
    AtributoXML::EscreverTexto(elemento, "Email", endereco->GetEmail());
    AtributoXML::EscreverBooleano(elemento, "ContactarViaEmail", endereco->GetContactarViaEmail());
    FabricaElementoTabela::CriarElemento(endereco->GetUF(), "UF", elemento);
    FabricaElementoTabela::CriarElemento(endereco->GetMunicipio(), "Municipio", elemento);
    AtributoXML::EscreverTexto(elemento, "CodigoExterior", endereco->GetCodigoExterior());
    AtributoXML::EscreverTexto(elemento, "CodigoPais", endereco->GetCodigoPais());
    AtributoXML::EscreverInteiro(elemento, "TipoEndereco", static_cast<int>(endereco->GetTipoEndereco()));
}

// The kind comes first so that the CEP keeps the length of its kind; the flag comes after
// the e-mail, whose setter may clear it.
std::unique_ptr<Endereco> FabricaEndereco::CriarObjeto(NoXML elemento)
{
    auto endereco = std::make_unique<Endereco>();
    if (!elemento)
        return endereco;
    if (const auto tipo = AtributoXML::Inteiro(elemento, "TipoEndereco"))
        endereco->SetTipoEndereco(*tipo < 0 ? Endereco::kBrasil : static_cast<quint32>(*tipo));
    endereco->SetTipoLogradouro(AtributoXML::Texto(elemento, "TipoLogradouro"));
    endereco->SetLogradouro(AtributoXML::Texto(elemento, "Logradouro"));
    endereco->SetNumero(AtributoXML::Texto(elemento, "Numero"));
    endereco->SetComplemento(AtributoXML::Texto(elemento, "Complemento"));
    endereco->SetBairro(AtributoXML::Texto(elemento, "Bairro"));
    endereco->SetCEP(AtributoXML::Texto(elemento, "CEP"));
    endereco->SetCidade(AtributoXML::Texto(elemento, "Cidade"));
    endereco->SetDDDFone(AtributoXML::Texto(elemento, "DDDFone"));
    endereco->SetNumeroFone(AtributoXML::Texto(elemento, "NumeroFone"));
    endereco->SetDDDFax(AtributoXML::Texto(elemento, "DDDFax"));
    endereco->SetNumeroFax(AtributoXML::Texto(elemento, "NumeroFax"));
    endereco->SetEmail(AtributoXML::Texto(elemento, "Email"));
    endereco->SetContactarViaEmail(AtributoXML::Booleano(elemento, "ContactarViaEmail"));
    endereco->SetUF(FabricaElementoTabela::CriarObjeto(elemento.child("UF")));
    endereco->SetMunicipio(FabricaElementoTabela::CriarObjeto(elemento.child("Municipio")));
    endereco->SetCodigoExterior(AtributoXML::Texto(elemento, "CodigoExterior"));
    endereco->SetCodigoPais(AtributoXML::Texto(elemento, "CodigoPais"));
    return endereco;
}

// ---------------------------------------------------------------------------------------
// Spouse

void FabricaConjuge::CriarElemento(const Conjuge* conjuge, NoXML elemento)
{
    if (!conjuge)
        return;
    EscreverCampos(CamposConjuge(), *conjuge, elemento);
}

std::unique_ptr<Conjuge> FabricaConjuge::CriarObjeto(NoXML elemento)
{
    auto conjuge = std::make_unique<Conjuge>();
    if (elemento)
        LerCampos(CamposConjuge(), *conjuge, elemento);
    return conjuge;
}

// ---------------------------------------------------------------------------------------
// Taxpayer

MensagensRegistroUnicoXML FabricaContribuinte::Mensagens()
{
    return {PrefixoMensagem + QStringLiteral("Erro recuperando cache local de Contribuinte"),
            PrefixoMensagem + QStringLiteral("Salvar Contribuinte antes de Recuperar Contribuinte"),
            PrefixoMensagem + QStringLiteral("Erro salvando Contribuinte")};
}

void FabricaContribuinte::CriarElemento(const Contribuinte& contribuinte, NoXML elemento)
{
    AtributoXML::EscreverData(elemento, "DataNascimento", contribuinte.GetDataNascimento());
    AtributoXML::EscreverTexto(elemento, "TituloEleitoral", contribuinte.GetTituloEleitoral());
    FabricaElementoTabela::CriarElemento(contribuinte.GetNaturezaOcupacao(), "NaturezaOcupacao", elemento);
    FabricaElementoTabela::CriarElemento(contribuinte.GetOcupacaoPrincipal(), "OcupacaoPrincipal", elemento);
    FabricaEndereco::CriarElemento(contribuinte.GetEndereco(), elemento.append_child("Endereco"));
    FabricaConjuge::CriarElemento(contribuinte.GetConjuge(), elemento.append_child("Conjuge"));
}

std::unique_ptr<Contribuinte> FabricaContribuinte::CriarObjeto(NoXML elemento)
{
    auto contribuinte = std::make_unique<Contribuinte>();
    if (!elemento)
        return contribuinte;
    if (const auto data = AtributoXML::Data(elemento, "DataNascimento"))
        contribuinte->SetDataNascimento(*data);
    contribuinte->SetTituloEleitoral(AtributoXML::Texto(elemento, "TituloEleitoral"));
    contribuinte->SetNaturezaOcupacao(FabricaElementoTabela::CriarObjeto(elemento.child("NaturezaOcupacao")));
    contribuinte->SetOcupacaoPrincipal(
        FabricaElementoTabela::CriarObjeto(elemento.child("OcupacaoPrincipal")));
    contribuinte->SetEndereco(FabricaEndereco::CriarObjeto(elemento.child("Endereco")));
    contribuinte->SetConjuge(FabricaConjuge::CriarObjeto(elemento.child("Conjuge")));
    return contribuinte;
}

// ---------------------------------------------------------------------------------------
// Spouse repository and controller

RepositorioConjugeXML::RepositorioConjugeXML(std::shared_ptr<IRepositorioVeskXML> central,
                                             std::shared_ptr<IRepositorioContribuinte> contribuintes)
    : central_(std::move(central)), contribuintes_(std::move(contribuintes))
{
}

Conjuge* RepositorioConjugeXML::Recuperar(const IdDeclaracao& id)
{
    try {
        return contribuintes_->Recuperar(id)->GetConjuge();
    } catch (...) {
        throw ERepositorioXMLError(PrefixoMensagem + QStringLiteral("Erro recuperando repositório Conjuge!"));
    }
}

void RepositorioConjugeXML::Salvar(const IdDeclaracao& id)
{
    try {
        contribuintes_->Salvar(id);
    } catch (...) {
        throw ERepositorioXMLError(PrefixoMensagem + QStringLiteral("Erro salvando repositório Conjuge!"));
    }
}

bool RepositorioConjugeXML::CarregarDeclaracao(const IdDeclaracao& id)
{
    return contribuintes_->CarregarDeclaracao(id);
}

double ControladorConjuge::CalcularRendimentos(const IdDeclaracao& id)
{
    return cadastro_.Recuperar(id)->CalcularTotal();
}
