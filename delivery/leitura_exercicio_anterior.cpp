// Last year's declaration file read into this year's declaration as its opening data: the
// taxpayer, the executor, the spouse's CPF, the assets and debts still held, the dependants and the
// rural properties, assets, debts and herds. The whole file is checked (its trailer's counts, its
// hash, every line's control) and parsed first, so a damaged file, or one cut short, changes
// nothing.

#include "delivery/integridade_declaracao.h"
#include "delivery/leitura_declaracao_comum.h"
#include "delivery/repositorio_declaracao.h"

#include "model/declaracao.h"
#include "model/excecoes.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

using namespace leitura_txt;

// The check can be called again: the file is verified each time, but records already in
// registrosAnterior_ are kept and not parsed a second time.
void RepositorioDeclaracaoCentralTXT::VerificarLeituraExercicioAnterior(const IdDeclaracao& id)
{
    Carregar();
    VerificarExercicioAnterior(id, ExigeControleHeader());
    // Parsed now, so that nothing in the file fails once the store is changing, and kept for the
    // import that follows.
    if (!registrosAnterior_)
        registrosAnterior_ = LerTudo(documento_, DocExercicioAnterior);
}

// Each part goes through the same three steps: it is recovered from the facade, filled from its
// record type and saved before the next one starts. The checks are repeated here, so the import
// does not depend on the verification having been called first.
void RepositorioDeclaracaoCentralTXT::ImportarExercicioAnterior(std::shared_ptr<IdDeclaracao> id)
{
    Carregar();
    VerificarExercicioAnterior(*id, ExigeControleHeader());
    const auto headers = documento_.ObterRegistros(QStringLiteral("VE"));
    // r owns the parsed records for the whole import; r30 and the loop variables below are
    // references into it.
    Registros r = LerExercicioAnterior();

    auto fachada = FabricaVesk::ObterFachada();
    Declaracao* declaracao = fachada->RecuperarDeclaracao(id);
    // d is the same object id points to, so clearing the receipt through id also shows in every
    // later call that takes d.
    const IdDeclaracao& d = *id;
    // "-": last year's receipt was missing or failed its checks.
    if (id->GetRecibo() != QLatin1String("-"))
        declaracao->SetNumeroReciboUltimaDeclaracao(
            ClasseNumeroRecibo::AcrescentarDigitos(C(*headers.front(), "NR_HASH").GetConteudoFormatado()));
    else
        id->SetRecibo(QString());
    // Set whatever last year's file says, so this year's declaration starts with the question
    // unanswered.
    declaracao->SetRetificadora(SimNaoNaoRespondido);
    fachada->SalvarDeclaracao(d);

    Contribuinte& contribuinte = *fachada->RecuperarContribuinte(d);
    // Without a record 16 the taxpayer stays as recovered; with several, only the first counts.
    if (!Do(r, "16").empty())
        LerContribuinte(contribuinte, *Do(r, "16").front());
    Inventariante& inventariante = *fachada->RecuperarInventariante(d);
    if (!Do(r, "30").empty()) {
        const TRegistroTXT& r30 = *Do(r, "30").front();
        // A number field holding zero means no executor, and is stored as an empty CPF rather than
        // as a row of zeros.
        inventariante.SetCPFInventariante(C(r30, "NR_INVENT").GetComoInteiro() ? T(r30, "NR_INVENT")
                                                                               : QString());
        inventariante.SetNomeInventariante(T(r30, "NM_INVENT"));
        inventariante.SetEndInventariante(T(r30, "END_INVENT"));
    }
    fachada->SalvarInventariante(d);
    fachada->SalvarContribuinte(d);
    if (!Do(r, "29").empty()) {
        // The spouse hangs from the taxpayer, so the CPF is kept by saving the taxpayer again.
        contribuinte.GetConjuge()->SetCPF(T(*Do(r, "29").front(), "NR_CONJ"));
        fachada->SalvarContribuinte(d);
    }

    fachada->RecuperarBens(d, OrdemInsercao);
    for (const auto& b : Do(r, "27")) {
        // Last year's closing value becomes this year's opening one: an asset at 150000 enters
        // with 150000 as its previous-year value, while one at 0 is no longer held and is left
        // out.
        if (V(*b, "VR_ATUAL") <= 0)
            continue;
        auto bem = std::make_unique<Bem>();
        bem->SetDiscriminacao(T(*b, "TX_BEM"));
        bem->SetCodigo(C(*b, "CD_BEM").GetConteudoFormatado());
        bem->SetValorAnoAnterior(V(*b, "VR_ATUAL"));
        bem->SetLocalizacao(I(*b, "IN_EXTERIOR"));
        const int pais = I(*b, "CD_PAIS");
        // For these two codes the asset keeps the country a new Bem starts with.
        if (pais != 237 && pais != 263)
            bem->SetCodigoPais(pais);
        fachada->IncluirBem(d, std::move(bem));
    }
    fachada->SalvarBens(d);
    fachada->RecuperarDividas(d, OrdemInsercao);
    for (const auto& v : Do(r, "28")) {
        if (V(*v, "VR_ATUAL") <= 0)
            continue;
        auto divida = std::make_unique<Divida>();
        divida->SetCodigo(C(*v, "CD_DIV").GetConteudoFormatado());
        divida->SetDiscriminacao(T(*v, "TX_DIV"));
        divida->SetValorAnoAnterior(V(*v, "VR_ATUAL"));
        fachada->IncluirDivida(d, std::move(divida));
    }
    fachada->SalvarDividas(d);

    fachada->RecuperarDependentes(d, OrdemInsercao);
    int posicao = 0;
    for (const auto& dep : Do(r, "25")) {
        auto dependente = std::make_unique<Dependente>();
        dependente->SetNome(T(*dep, "NM_DEPEND"));
        dependente->SetDataNascimento(C(*dep, "DT_NASCIM").GetComoData());
        dependente->SetCPF(T(*dep, "NI_DEPEND"));
        // The complete model's codes changed from last year; the simplified one keeps them.
        if (!id->GetCompleta())
            dependente->SetCodigo(T(*dep, "CD_DEPEND"));
        // Keys start at 1 and follow the file's order: three dependants get 1, 2 and 3, and 3 is
        // then recorded as the last number used; with none it is 0.
        dependente->SetChaveBeneficiario(++posicao);
        fachada->IncluirDependente(d, std::move(dependente));
    }
    fachada->RecuperarDependentes(d, OrdemInsercao)->SetUltimoNroOrdem(posicao);
    fachada->SalvarDependentes(d);

    // Brazil first, then abroad. Each pass takes only the records whose IN_EXTERIOR is exactly "0"
    // or "1" for its side.
    for (bool exterior : {false, true}) {
        fachada->RecuperarIdentificacaoAR(d, exterior, OrdemInsercao);
        for (const auto& p : Do(r, "50")) {
            if (!DoLado(*p, exterior))
                continue;
            auto imovel = LerImovelAR(*p, exterior);
            // The property is moved into the collection, so the update must use the returned
            // pointer; imovel is empty from here on.
            IdentificacaoAR* incluido = fachada->IncluirIdentificacaoAR(d, std::move(imovel), exterior);
            fachada->AtualizarIdentificacaoAR(d, incluido, exterior);
        }
        fachada->SalvarIdentificacaoAR(d, exterior);
        fachada->RecuperarBensAR(d, exterior, OrdemInsercao);
        // Unlike the general assets, these are carried whatever their value, and no value is
        // copied.
        for (const auto& p : Do(r, "54"))
            if (DoLado(*p, exterior)) {
                auto bem = std::make_unique<BemAR>();
                bem->SetDiscriminacao(T(*p, "TX_BEM"));
                bem->SetCodigo(C(*p, "CD_BEMAR").GetConteudoFormatado());
                bem->SetPaisBem(I(*p, "CD_PAIS"));
                bem->SetPais(Lado(exterior));
                fachada->IncluirBemAR(d, std::move(bem), exterior);
            }
        fachada->SalvarBensAR(d, exterior);
        fachada->RecuperarDividasAR(d, exterior);
        // Only a debt still partly unpaid is carried: 1000 owed with 400 paid enters, 1000 with
        // 1000 paid does not. The amounts themselves are not copied.
        for (const auto& p : Do(r, "55"))
            if (DoLado(*p, exterior) && V(*p, "VR_DIVATU") > 0 && V(*p, "VR_DIVPAG") < V(*p, "VR_DIVATU")) {
                auto divida = std::make_unique<DividaAR>();
                divida->SetPais(Lado(exterior));
                divida->SetDiscriminacao(T(*p, "TX_DIVIDA"));
                fachada->IncluirDividaAR(d, std::move(divida), exterior);
            }
        fachada->SalvarDividasAR(d, exterior);
        auto rebanhos = fachada->RecuperarRebanhoAR(d, exterior);
        // Herds are not added but looked up by species code among those recovered; a code not
        // found there is skipped. Last year's closing stock becomes the opening stock, and a later
        // record of the same species and side overwrites an earlier one.
        for (const auto& p : Do(r, "53"))
            if (DoLado(*p, exterior) && V(*p, "QT_ESTFINAL") > 0)
                if (RebanhoAR* rebanho = rebanhos->ObterPorCodigo(I(*p, "CD_ESPEC"))) {
                    rebanho->SetPais(Lado(exterior));
                    rebanho->SetEstoqueInicial(V(*p, "QT_ESTFINAL"));
                }
        fachada->SalvarRebanhoAR(d, exterior);
    }
    fachada->SalvarDeclaracao(d);
}
