/*
 * Converts a declaration's identity, bank details and data to XML and back. The identity is read
 * first, since every declaration object is built around one; the caller then gives the model,
 * which decides the class created and which model element is read. Common fields go through shared
 * tables, while the complete and departure models add their own child. Data saved over an older
 * element keeps that element's "Completa" child if the new model wrote none, and the comparison at
 * the end repeats the same read and write steps.
 */
#include "persistence/declaracao_xml.h"

#include "model/declaracao_completa.h"
#include "model/declaracao_saida.h"
#include "model/declaracao_simplificada.h"
#include "model/validador.h"
#include "persistence/campo_xml.h"

namespace
{

// Not part of the original layout: the complete model's last order number, kept so that
// numbers handed out after a reload never repeat. Written only once a number was handed out.
constexpr const char* AtributoUltimoNroOrdem = "UltimoNroOrdem";
// An order number beyond this is taken for damage, not for use.
constexpr int MaiorNroOrdemPlausivel = 1000000;

// Asks at compile time whether a type has a setter that accepts an int; nothing is called, and the
// 1 is just a sample argument.
template <class T>
concept TemSetUltimoNroOrdem = requires(T& declaracao)
{
    declaracao.SetUltimoNroOrdem(1);
};

// Brings the counter back either by the setter or, for a type without one, by drawing numbers
// until it gets there. If each draw adds one, a stored 5 on a fresh record takes five draws. The
// cost grows with the stored value, so callers must limit it first, as LerCompleta does.
template <class T> void RestaurarUltimoNroOrdem(T& declaracao, int ultimo)
{
    // The branch not chosen is dropped only because T is a template parameter; in an ordinary
    // function both branches would have to compile.
    if constexpr (TemSetUltimoNroOrdem<T>)
        declaracao.SetUltimoNroOrdem(ultimo);
    else
        while (declaracao.GetUltimoNroOrdem() < ultimo)
            declaracao.ObterProximoNroOrdem();
}

// Not part of the original layout: the mark of each recording of the declaration, one element
// per file, inside the identity.
constexpr const char* ElementoGravacao = "Gravacao";
// What a mark keeps for a recording that found no receipt beside the earlier file.
constexpr const char* SemRecibo = "nenhum";

// After "IDDeclaracao", which names the record.
const TabelaCampos<IdDeclaracao>& CamposIdDeclaracao()
{
    using R = IdDeclaracao;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, CPF),           VESK_CAMPO(Texto, Nome),    VESK_CAMPO(Flag, Gerada),
        VESK_CAMPO(SimNao, Retificadora), VESK_CAMPO(Flag, Completa), VESK_CAMPO(Texto, Recibo),
    };
    return campos;
}

// A blank bank field leaves no attribute.
const TabelaCampos<InformacoesBancarias>& CamposInformacoesBancarias()
{
    using R = InformacoesBancarias;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(TextoPreenchido, CodigoBanco),     VESK_CAMPO(TextoPreenchido, CodigoAgencia),
        VESK_CAMPO(TextoPreenchido, DVAgencia),       VESK_CAMPO(TextoPreenchido, ContaCorrente),
        VESK_CAMPO(TextoPreenchido, DVContaCorrente),
    };
    return campos;
}

// Before the bank details and the model's own element.
const TabelaCampos<Declaracao>& CamposDadosDeclaracao()
{
    using R = Declaracao;
    // Common to the three models, so a declaration changed from one model to another keeps these
    // fields under the same names.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(SimNao, DeclaracaoConjunta),
        VESK_CAMPO(SimNao, MudancaEndereco),
        VESK_CAMPO(Inteiro, NumeroQuotas),
        VESK_CAMPO(Texto, NumeroReciboDeclaracaoAnterior),
        VESK_CAMPO(Texto, NumeroReciboUltimaDeclaracao),
    };
    return campos;
}

void EscreverCompleta(const DeclaracaoCompleta& completa, NoXML elemento)
{
    // The attribute names are repeated in LerCompleta and must match letter for letter: a name
    // changed in one place is no longer found by the other.
    AtributoXML::EscreverDinheiro(elemento, "ImpostoPagoExterior", completa.GetImpostoPagoExterior());
    AtributoXML::EscreverDinheiro(elemento, "ImpostoRendaFontaLei", completa.GetImpostoRendaFontaLei());
    AtributoXML::EscreverDinheiro(elemento, "ImpostoComplementar", completa.GetImpostoComplementar());
    if (completa.GetUltimoNroOrdem() > 0)
        AtributoXML::EscreverInteiro(elemento, AtributoUltimoNroOrdem, completa.GetUltimoNroOrdem());
}

void LerCompleta(NoXML elemento, DeclaracaoCompleta& completa)
{
    // Data saved under another model may have no "Completa" child; the record then stays as
    // constructed.
    if (!elemento)
        return;
    AtributoXML::LerDinheiro(elemento, "ImpostoPagoExterior", completa,
                             &DeclaracaoCompleta::SetImpostoPagoExterior);
    AtributoXML::LerDinheiro(elemento, "ImpostoComplementar", completa,
                             &DeclaracaoCompleta::SetImpostoComplementar);
    AtributoXML::LerDinheiro(elemento, "ImpostoRendaFontaLei", completa,
                             &DeclaracaoCompleta::SetImpostoRendaFontaLei);
    // A missing attribute counts as 0 and is ignored, as are negative values. 1000000 is still
    // accepted and 1000001 is not, which also bounds the loop in RestaurarUltimoNroOrdem. An
    // ignored value leaves the counter as it was.
    const int ultimo = AtributoXML::Inteiro(elemento, AtributoUltimoNroOrdem).value_or(0);
    if (ultimo > 0 && ultimo <= MaiorNroOrdemPlausivel)
        RestaurarUltimoNroOrdem(completa, ultimo);
}

void EscreverSaida(const DeclaracaoSaida& saida, NoXML elemento)
{
    // A date not later than DataNula means none was given, and no attribute is written for it.
    if (saida.GetDataNaoResidente() > DataNula)
        AtributoXML::EscreverData(elemento, "DataNaoResidente", saida.GetDataNaoResidente());
    if (saida.GetDataResidente() > DataNula)
        AtributoXML::EscreverData(elemento, "DataResidente", saida.GetDataResidente());
}

void LerSaida(NoXML elemento, DeclaracaoSaida& saida)
{
    // Applies the writer's limit again, so a null date found in the document is not set either.
    // The optional is tested before it is dereferenced.
    const auto naoResidente = AtributoXML::Data(elemento, "DataNaoResidente");
    if (naoResidente && *naoResidente > DataNula)
        saida.SetDataNaoResidente(*naoResidente);
    const auto residente = AtributoXML::Data(elemento, "DataResidente");
    if (residente && *residente > DataNula)
        saida.SetDataResidente(*residente);
}

// The simplified model leaves the switch for the last return, which also takes any value outside
// the enum, so the result is not null.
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

// The folder a mark was recorded into; unknown (as in a mark written before it was kept) unless its
// device and inode both read as numbers.
PastaDaGravacao LerPastaDaGravacao(NoXML no)
{
    PastaDaGravacao pasta;
    // toULongLong returns 0 for text that is not a number, so these flags are what tells a real 0
    // from an unreadable one. If either fails, the folder is returned as constructed, without its
    // volume or path.
    bool dispositivoLido = false;
    bool inodeLido = false;
    const quint64 dispositivo = AtributoXML::Texto(no, "Dispositivo").toULongLong(&dispositivoLido);
    const quint64 inode = AtributoXML::Texto(no, "Inode").toULongLong(&inodeLido);
    if (!dispositivoLido || !inodeLido)
        return pasta;
    pasta.dispositivo = dispositivo;
    pasta.inode = inode;
    pasta.volume = AtributoXML::Texto(no, "Volume");
    pasta.caminhoNoVolume = AtributoXML::Texto(no, "PastaNoVolume");
    return pasta;
}

// The receipt a mark's recording found beside the earlier file: the word for none, or what it read
// of it; a mark written before it was kept has none.
std::optional<QString> LerReciboAnterior(NoXML no)
{
    // Presence is tested apart from the text, because a missing attribute and a recording without
    // a receipt are different answers. Missing gives nullopt, "nenhum" gives an empty string, and
    // other text is returned as it stands.
    if (!AtributoXML::Atributo(no, "ReciboAnterior"))
        return std::nullopt;
    const QString recibo = AtributoXML::Texto(no, "ReciboAnterior");
    // The empty QString still makes an optional that holds a value; callers must test has_value
    // before looking at the text.
    return recibo == QLatin1String(SemRecibo) ? QString() : recibo;
}

} // namespace

// ---------------------------------------------------------------------------------------

void FabricaIdDeclaracao::CriarElemento(const IdDeclaracao& id, NoXML elemento)
{
    // Written outside the table because the reader needs it before it has an object whose fields
    // the table could fill.
    AtributoXML::EscreverTexto(elemento, "IDDeclaracao", id.GetIDDeclaracao());
    EscreverCampos(CamposIdDeclaracao(), id, elemento);
    for (const GravacaoArquivo& gravacao : id.GetGravacoes()) {
        NoXML no = ElementoXML::NovoFilho(elemento, ElementoGravacao);
        AtributoXML::EscreverTexto(no, "Arquivo", gravacao.arquivo);
        AtributoXML::EscreverTexto(no, "Resumo", gravacao.resumo);
        AtributoXML::EscreverTexto(no, "ResumoBak", gravacao.resumoBak);
        // Left out when empty, as in marks from before it was kept, so rewriting such a mark does
        // not add the attribute.
        if (!gravacao.resumoEntregue.isEmpty())
            AtributoXML::EscreverTexto(no, "ResumoEntregue", gravacao.resumoEntregue);
        // Device and inode go out as decimal text, the form LerPastaDaGravacao parses, so the
        // whole unsigned 64-bit range survives. An unknown folder writes none of the four
        // attributes, and the reader takes their absence as unknown again.
        if (const PastaDaGravacao& pasta = gravacao.pasta; pasta.Conhecida()) {
            AtributoXML::EscreverTexto(no, "Dispositivo", QString::number(pasta.dispositivo));
            AtributoXML::EscreverTexto(no, "Inode", QString::number(pasta.inode));
            AtributoXML::EscreverTexto(no, "Volume", pasta.volume);
            AtributoXML::EscreverTexto(no, "PastaNoVolume", pasta.caminhoNoVolume);
        }
        // Keeps the three states apart: no value writes no attribute, an empty receipt writes
        // "nenhum", and any other is written as it is. Writing the empty text itself would lose
        // the explicit word for none.
        if (gravacao.reciboAnterior)
            AtributoXML::EscreverTexto(no, "ReciboAnterior",
                                       gravacao.reciboAnterior->isEmpty() ? QString::fromLatin1(SemRecibo)
                                                                          : *gravacao.reciboAnterior);
    }
}

// Unlike the other readers here, returns null when the element or its identifier is missing, so
// callers must test the result. Marks are registered in document order, and one without "Arquivo"
// is skipped, since it names no file.
std::unique_ptr<IdDeclaracao> FabricaIdDeclaracao::CriarObjeto(NoXML elemento)
{
    const QString identificador = AtributoXML::Texto(elemento, "IDDeclaracao");
    if (!elemento || identificador.isEmpty())
        return nullptr;
    auto id = std::make_unique<IdDeclaracao>(identificador);
    LerCampos(CamposIdDeclaracao(), *id, elemento);
    // Written since recordings keep their mark; a record from before has none, and a mark from before
    // the delivered file's digest, the folder and the earlier file's receipt were kept has none of them.
    for (NoXML no = elemento.child(ElementoGravacao); no; no = no.next_sibling(ElementoGravacao))
        if (const QString arquivo = AtributoXML::Texto(no, "Arquivo"); !arquivo.isEmpty())
            id->RegistrarGravacao(
                {arquivo, AtributoXML::Texto(no, "Resumo"), AtributoXML::Texto(no, "ResumoBak"),
                 AtributoXML::Texto(no, "ResumoEntregue"), LerPastaDaGravacao(no), LerReciboAnterior(no)});
    return id;
}

// ---------------------------------------------------------------------------------------

void FabricaInformacoesBancarias::CriarElemento(const InformacoesBancarias& informacoes, NoXML elemento)
{
    EscreverCampos(CamposInformacoesBancarias(), informacoes, elemento);
}

std::unique_ptr<InformacoesBancarias> FabricaInformacoesBancarias::CriarObjeto(NoXML elemento)
{
    auto informacoes = std::make_unique<InformacoesBancarias>();
    if (elemento)
        LerCampos(CamposInformacoesBancarias(), *informacoes, elemento);
    return informacoes;
}

// ---------------------------------------------------------------------------------------

void FabricaDadosDeclaracao::CriarElemento(const Declaracao& declaracao, NoXML elemento)
{
    EscreverCampos(CamposDadosDeclaracao(), declaracao, elemento);
    // Appended even when there are no bank details, which leaves an empty element in the document.
    NoXML bancarias = elemento.append_child("InformacoesBancarias");
    if (const InformacoesBancarias* informacoes = declaracao.GetInformacoesBancarias())
        FabricaInformacoesBancarias::CriarElemento(*informacoes, bancarias);
    // Two separate tests and no else: the class of the object, not a stored code, decides which
    // model elements are written. A declaration that passes neither cast gets none.
    if (const auto* completa = dynamic_cast<const DeclaracaoCompleta*>(&declaracao))
        EscreverCompleta(*completa, elemento.append_child("Completa"));
    if (const auto* saida = dynamic_cast<const DeclaracaoSaida*>(&declaracao))
        EscreverSaida(*saida, elemento.append_child("Saida"));
}

// The class comes from modelo and not from the element: a "Completa" child is ignored when a
// simplified declaration is asked for. The id is taken by reference and handed to the new
// declaration.
std::unique_ptr<Declaracao> FabricaDadosDeclaracao::CriarObjeto(NoXML elemento, ModeloDeclaracao modelo,
                                                                IdDeclaracao& id)
{
    std::unique_ptr<Declaracao> declaracao = NovaDeclaracao(modelo, id);
    // A null element gives a new declaration tied to id with the rest as constructed;
    // CriarDeclaracao relies on this.
    if (!elemento)
        return declaracao;
    LerCampos(CamposDadosDeclaracao(), *declaracao, elemento);
    declaracao->SetInformacoesBancarias(
        FabricaInformacoesBancarias::CriarObjeto(elemento.child("InformacoesBancarias")));
    declaracao->SetIdDeclaracao(id);
    // Mirrors the tests in CriarElemento. The child may be missing, for instance after a change of
    // model, and the model's own fields then keep their initial values.
    if (auto* completa = dynamic_cast<DeclaracaoCompleta*>(declaracao.get()))
        LerCompleta(elemento.child("Completa"), *completa);
    if (auto* saida = dynamic_cast<DeclaracaoSaida*>(declaracao.get()))
        LerSaida(elemento.child("Saida"), *saida);
    return declaracao;
}

std::unique_ptr<Declaracao> FabricaDadosDeclaracao::CriarDeclaracao(IdDeclaracao& id)
{
    // The null element makes CriarObjeto stop right after construction. The flag in the id tells
    // just two models apart, so a departure declaration does not come from here.
    return CriarObjeto(NoXML(), id.GetCompleta() ? ModeloCompleta : ModeloSimplificada, id);
}

// Keeps the complete model's data when another model is saved over it. Take an old element whose
// "Completa" holds an UltimoNroOrdem of 7: a simplified declaration writes no "Completa", so the
// old child is copied, and going back to the complete model finds the 7 again.
void FabricaDadosDeclaracao::CriarElementoSobre(const Declaracao& declaracao, NoXML antigo, NoXML elemento)
{
    CriarElemento(declaracao, elemento);
    // Tested after the writing above, so a "Completa" just written wins and the element does not
    // end up with two.
    if (!elemento.child("Completa") && antigo.child("Completa"))
        elemento.append_copy(antigo.child("Completa"));
}

namespace
{

// The departure test comes first, so an object that passed both casts would count as a departure.
// Whatever passes neither is taken as simplified.
ModeloDeclaracao ModeloDe(const Declaracao& declaracao)
{
    if (dynamic_cast<const DeclaracaoSaida*>(&declaracao))
        return ModeloSaida;
    return dynamic_cast<const DeclaracaoCompleta*>(&declaracao) ? ModeloCompleta : ModeloSimplificada;
}

} // namespace

// Missing, the data read as an empty element: that is how the declaration opened them.
bool FabricaDadosDeclaracao::GuardaOMesmo(NoXML antigo, NoXML elemento, const Declaracao& declaracao,
                                          const IdDeclaracao& id)
{
    // The callback rebuilds the old element the way a save would: it reads the data as the model
    // of the present declaration and writes it into destino.
    return ElementoXML::GuardaOMesmo(antigo, elemento, [&](NoXML lido, NoXML destino) {
        DocumentoXML vazio;
        // A copy, because CriarObjeto wants an id it may change and the caller's is const.
        IdDeclaracao relida(id);
        // An empty element is not the same as a null one here: null would return before the bank
        // details are set, while an empty element goes through every reading step. The document
        // vazio owns that element and so has to outlive the read.
        const auto lida =
            CriarObjeto(lido ? lido : vazio.append_child("DadosDeclaracao"), ModeloDe(declaracao), relida);
        // Passes the old element itself, possibly null, so a "Completa" child that a save would
        // carry over is carried over here as well and does not show up as a difference.
        CriarElementoSobre(*lida, lido, destino);
    });
}
