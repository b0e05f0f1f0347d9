/*
 * Turns the taxpayer, the address and the spouse into XML attributes and child elements, and back
 * again. Writer and reader of the address and of the spouse walk the same field tables, so both
 * directions stay in step; the taxpayer's own few fields are named by hand in each. The taxpayer's
 * writer appends the "Endereco" and "Conjuge" children and lets the other two factories fill them,
 * and its reader looks the same children up. The spouse repository has no storage of its own: it
 * goes through the taxpayer's repository and replaces its exceptions with a spouse message.
 */
#include "persistence/contribuinte_xml.h"

#include "persistence/campo_xml.h"
#include "persistence/elemento_tabela_xml.h"

#include <utility>

namespace
{

// Leads the three taxpayer messages and both spouse errors; the separator at its end is part of
// it.
const QString PrefixoMensagem = QStringLiteral("Repositório XML - ");

// The address's texts before its state and city elements.
const TabelaCampos<Endereco>& CamposEndereco()
{
    using R = Endereco;
    // Built on the first call and kept for the life of the program. An entry added here takes part
    // in both writing and reading.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, TipoLogradouro),   VESK_CAMPO(Texto, Logradouro), VESK_CAMPO(Texto, Numero),
        VESK_CAMPO(Texto, Complemento),      VESK_CAMPO(Texto, Bairro),     VESK_CAMPO(Texto, CEP),
        VESK_CAMPO(Texto, Cidade),           VESK_CAMPO(Texto, DDDFone),    VESK_CAMPO(Texto, NumeroFone),
        VESK_CAMPO(Texto, DDDFax),           VESK_CAMPO(Texto, NumeroFax),  VESK_CAMPO(Texto, Email),
        VESK_CAMPO(Flag, ContactarViaEmail),
    };
    return campos;
}

// After the state and city elements, before the kind.
const TabelaCampos<Endereco>& CamposEnderecoExterior()
{
    using R = Endereco;
    static const TabelaCampos<R> campos{VESK_CAMPO(Texto, CodigoExterior), VESK_CAMPO(Texto, CodigoPais)};
    return campos;
}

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
    EscreverCampos(CamposEndereco(), *endereco, elemento);
    FabricaElementoTabela::CriarElemento(endereco->GetUF(), "UF", elemento);
    FabricaElementoTabela::CriarElemento(endereco->GetMunicipio(), "Municipio", elemento);
    EscreverCampos(CamposEnderecoExterior(), *endereco, elemento);
    // Kept as a signed number, which is why the reader has to deal with a negative one.
    AtributoXML::EscreverInteiro(elemento, "TipoEndereco", static_cast<int>(endereco->GetTipoEndereco()));
}

// The kind comes first so that the CEP keeps the length of its kind; the flag comes after
// the e-mail, whose setter may clear it.
std::unique_ptr<Endereco> FabricaEndereco::CriarObjeto(NoXML elemento)
{
    auto endereco = std::make_unique<Endereco>();
    if (!elemento)
        return endereco;
    // With no number to read, the kind set by the constructor stays. A negative one becomes
    // kBrasil, since the cast alone would turn -1 into 4294967295.
    if (const auto tipo = AtributoXML::Inteiro(elemento, "TipoEndereco"))
        endereco->SetTipoEndereco(*tipo < 0 ? Endereco::kBrasil : static_cast<quint32>(*tipo));
    LerCampos(CamposEndereco(), *endereco, elemento);
    endereco->SetUF(FabricaElementoTabela::CriarObjeto(elemento.child("UF")));
    endereco->SetMunicipio(FabricaElementoTabela::CriarObjeto(elemento.child("Municipio")));
    LerCampos(CamposEnderecoExterior(), *endereco, elemento);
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
    // Filled by position: failure to load, save attempted before a load, failure to save. Swapping
    // two lines compiles and reports the wrong error.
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
    // The child is appended before the factory tests the pointer, so a taxpayer without an address
    // still gets an empty "Endereco"; "Conjuge" below works the same way.
    FabricaEndereco::CriarElemento(contribuinte.GetEndereco(), elemento.append_child("Endereco"));
    FabricaConjuge::CriarElemento(contribuinte.GetConjuge(), elemento.append_child("Conjuge"));
}

std::unique_ptr<Contribuinte> FabricaContribuinte::CriarObjeto(NoXML elemento)
{
    auto contribuinte = std::make_unique<Contribuinte>();
    if (!elemento)
        return contribuinte;
    // The date is set only when one was read, so a missing attribute leaves the constructor's
    // date; the setters below run whatever the element holds.
    if (const auto data = AtributoXML::Data(elemento, "DataNascimento"))
        contribuinte->SetDataNascimento(*data);
    contribuinte->SetTituloEleitoral(AtributoXML::Texto(elemento, "TituloEleitoral"));
    contribuinte->SetNaturezaOcupacao(FabricaElementoTabela::CriarObjeto(elemento.child("NaturezaOcupacao")));
    contribuinte->SetOcupacaoPrincipal(
        FabricaElementoTabela::CriarObjeto(elemento.child("OcupacaoPrincipal")));
    // The factory returns a new record even when the child is missing, so a taxpayer read from an
    // element gets an address, and likewise a spouse, that is not null.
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
    // The spouse belongs to the taxpayer record, so the caller must not delete it. Whatever
    // exception the load throws is replaced: callers can catch ERepositorioXMLError but lose the
    // first cause.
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
    // Not wrapped as the two methods above are: an exception from the taxpayer's repository
    // reaches the caller as it is.
    return contribuintes_->CarregarDeclaracao(id);
}

double ControladorConjuge::CalcularRendimentos(const IdDeclaracao& id)
{
    // Worked out from the spouse record at each call and not kept here; the record is fetched
    // through the registry first, so a failure there comes out of this call too.
    return cadastro_.Recuperar(id)->CalcularTotal();
}
