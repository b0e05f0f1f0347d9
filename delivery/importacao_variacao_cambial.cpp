// The foreign-currency export (me5), and the currency-variation part of a declaration file,
// read into the declaration's currency-variation items.

#include "delivery/importacao_exportacoes.h"
#include "delivery/registro_vesk.h"
#include "delivery/versao_exportacao.h"

#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/variacao_cambial.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <algorithm>
#include <map>

namespace
{

// The other readers here go through this lookup, so a field is named by the same string the record
// layout uses. The name is taken as Latin-1, which suits the plain ASCII literals passed in.
const TCampoTXT& RegistroCampoVC(const TRegistroTXT& r, const char* nome)
{
    return r.GetCampo(QLatin1String(nome));
}

double ValorRegistroVC(const TRegistroTXT& r, const char* nome)
{
    return RegistroCampoVC(r, nome).GetComoDecimal();
}

qint64 InteiroRegistroVC(const TRegistroTXT& r, const char* nome)
{
    return RegistroCampoVC(r, nome).GetComoInteiro();
}

// Only the exact content "S" counts as true; an empty field, "N" or a lowercase "s" all give
// false.
bool B(const TRegistroTXT& r, const char* nome)
{
    return RegistroCampoVC(r, nome).GetConteudo() == QLatin1String("S");
}

// An item number identifies an item only together with its origin: item 1 of origin 1 and item 1
// of origin 3 are different items, so both fields have to match before a line is attached to one.
bool Mesmo(const TRegistroTXT& r, qint64 item, qint64 origem)
{
    return InteiroRegistroVC(r, "NR_ITEM") == item && InteiroRegistroVC(r, "CD_ORIGEM") == origem;
}

// Every line read and checked before anything of the declaration changes.
struct ArquivoVC {
    // Parsed lines grouped by their two-character type, in file order within each type. Types 71
    // and 73 hold the real and foreign-currency calculations, 72 and 74 their instalments, 70 the
    // identification, 75 the consolidated tax of mixed items, 76 and 77 the cash disposals and
    // cash items, and 78 the transports.
    std::map<QString, std::vector<std::unique_ptr<TRegistroVCTXT>>> registros;

    // An export always opens with its header; only a declaration file is read without one.
    explicit ArquivoVC(const QString& caminho, bool exportacao = false)
    {
        // Only the loading of lines is wanted from the document class, so the two overrides that
        // would produce or parse records return nothing. The records are built further down, after
        // the checks have passed.
        struct Leitor : DocumentoTXT {
            using DocumentoTXT::DocumentoTXT;
            QStringList GerarLinhas(ListaRegistros) override { return {}; }
            ListaRegistros CriarRegistros(const QStringList&, int, const QString&) override { return {}; }
        } leitor(DocVariacaoCambial, {}, caminho);
        leitor.Carregar();
        const QStringList& linhas = leitor.Linhas();
        // Built once because two different checks throw it: an export without any header line, and
        // a header that names another system.
        const EInvalido naoGerado(QStringLiteral("Arquivo não foi gerado pelo Programa Zivozo ve Vidivir "
                                                 "Iravi Voredevirud 2005.\rOperação cancelada."));
        // An empty or header-less file chosen as an export would otherwise erase the person's
        // statement and be reported as imported.
        if (exportacao && std::none_of(linhas.begin(), linhas.end(), [](const QString& linha) {
                // On an empty list none_of is true, so a file with no lines is refused by this
                // same test.
                return linha.startsWith(QLatin1String("TO"));
            }))
            throw naoGerado;
        // Only the first TO line is examined, wherever it stands. If a declaration file has none,
        // the loop changes nothing and the layout flag keeps the value it had before this call.
        for (const QString& linha : linhas)
            if (linha.startsWith(QLatin1String("TO"))) {
                TRegistroVCTXT header(DocVariacaoCambial, QStringLiteral("TO"));
                header.LerLinha(linha);
                if (RegistroCampoVC(header, "SISTEMA").GetConteudo() != QLatin1String("TOVR2005"))
                    throw naoGerado;
                // This flag is shared static state, not part of this object. Version "200" turns
                // it on and any other content turns it off; LerReais and LerEstrangeira consult it
                // later to choose between the long and the short layout, so it has to be set
                // before they run.
                VersaoExportacao::SetMoedaEstrangeira(RegistroCampoVC(header, "NR_VERSAO").GetConteudo() ==
                                                      QLatin1String("200"));
                break;
            }
        // The loop starts at the second line, so the first is not compared here. In the others the
        // last 10 characters are the control value of everything before them: in a line of 50
        // characters, the first 40 are normalised, hashed and compared with the final 10. A
        // mismatch in a line of any type stops the reading before a single 7x record has been
        // parsed.
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QString& linha = linhas[i];
            // The length test comes first so that a line shorter than the control value is
            // rejected without being cut or hashed.
            if (linha.size() < 10 || HashAdaptor::CalcularControle(Formatador::NormalizarTextoEntrega(
                                         linha.chopped(10))) != linha.right(10))
                throw EInvalido(
                    QStringLiteral("As informações da declaração foram corrompidas após sua gravação, "
                                   "no registro %1.")
                        .arg(linha.left(2)));
        }
        for (const QString& linha : linhas) {
            // Types "70" to "78" pass; "79", "TO" and a line of a single character are skipped.
            // The size is tested before the two characters are indexed.
            const QString tipo = linha.left(2);
            if (tipo.size() != 2 || tipo[0] != u'7' || tipo[1] < u'0' || tipo[1] > u'8')
                continue;
            auto registro = std::make_unique<TRegistroVCTXT>(DocVariacaoCambial, tipo);
            registro->LerLinha(linha);
            registros[tipo].push_back(std::move(registro));
        }
    }

    // Asking for a type the file lacks inserts an empty list, so callers simply loop zero times;
    // that insertion is why this method is not const. Callers also ask for another type while
    // iterating over one list, as Importar does with 71 while LerReais asks for 72. This works
    // because inserting into a std::map leaves references to its existing elements valid; a
    // container that moves its elements would break those loops.
    const std::vector<std::unique_ptr<TRegistroVCTXT>>& Do(const char* tipo)
    {
        return registros[QString::fromLatin1(tipo)];
    }
};

// The result is never null: without a matching line it is a freshly constructed object. Should
// several 70 lines match, each overwrites the one before, so the last in the file prevails.
std::unique_ptr<IdentificacaoVC> Identificacao(ArquivoVC& arquivo, qint64 item, qint64 origem)
{
    auto id = std::make_unique<IdentificacaoVC>();
    for (const auto& r : arquivo.Do("70"))
        if (Mesmo(*r, item, origem)) {
            id->SetNomeAdquirente(RegistroCampoVC(*r, "NM_ADQUIR").GetConteudo());
            id->SetNumeroAdquirente(RegistroCampoVC(*r, "NR_ADQUIR").GetConteudo());
            id->SetDescricaoBem(RegistroCampoVC(*r, "NM_DESCRICAO").GetConteudo());
            id->SetEnderecoBem(RegistroCampoVC(*r, "NM_ENDERECO").GetConteudo());
            id->SetDescricaoOperacao(RegistroCampoVC(*r, "TX_OPER").GetConteudo());
            id->SetDataAquisicao(RegistroCampoVC(*r, "DT_AQUIS").GetComoData());
            id->SetDataAlienacao(RegistroCampoVC(*r, "DT_ALIEN").GetComoData());
            id->SetIndicadorPrestacao(B(*r, "IN_PRESTACAO"));
        }
    return id;
}

// Fills the calculation from its 71 line and then collects its instalments from the 72 lines. The
// item and origin are the file's own numbers, not the new number given in the declaration, because
// they are what links the lines to each other. Standalone items come with origin 1 and the real
// half of a mixed item with origin 3.
void LerReais(ApuracaoVCReal& a, const TRegistroTXT& r, ArquivoVC& arquivo, qint64 item, qint64 origem)
{
    // The flag was set from the header when the file was read. It has to agree with the file being
    // imported, since it decides which field names are asked for both here and in the instalments
    // below.
    const bool longa = VersaoExportacao::MoedaEstrangeira();
    a.SetIndUltimaParcela(B(r, "IN_PARCELA"));
    a.SetDataUltimaParcela(RegistroCampoVC(r, "DT_ULTPARCELA").GetComoData());
    a.SetAquisicao(ValorRegistroVC(r, "VR_AQUIS_BR"));
    a.SetAlienacao(ValorRegistroVC(r, "VR_ALIEN_BR"));
    a.SetTotalRecebidoParcelas(ValorRegistroVC(r, "VR_RECTOTPARCEL_BR"));
    a.SetTotalCustoParcelas(ValorRegistroVC(r, "VR_CUSTOTPARCEL_BR"));
    a.SetGanhoCapital1(ValorRegistroVC(r, "VR_GANHO1_BR"));
    a.SetTotalReducao(ValorRegistroVC(r, "VR_TOTREDUCAO_BR"));
    a.SetGanhoCapital2(ValorRegistroVC(r, "VR_GANHO2_BR"));
    a.SetTotalImpostoDevido(ValorRegistroVC(r, "VR_TOTIMPDEV_BR"));
    a.SetTotalImpostoPago(ValorRegistroVC(r, "VR_TOTIMPPAGO_BR"));
    a.SetReducaoAjuste(ValorRegistroVC(r, "VR_REDUCAOAJ_BR"));
    a.SetImpostoAjuste(ValorRegistroVC(r, "VR_IMPTOTALAJ_BR"));
    a.SetSaldoImpostoAjuste(ValorRegistroVC(r, "VR_SALDOIMPAJ_BR"));
    a.SetImpostoPagoAjuste(ValorRegistroVC(r, "VR_TOTIMPPGAJ_BR"));
    a.SetIndFichaAjuste(B(r, "IN_AJUSTEHABILITADA"));
    if (longa) {
        a.SetGanhoCapital3(ValorRegistroVC(r, "VR_GANHO3AJ_BR"));
        a.SetGanhoCapital4(ValorRegistroVC(r, "VR_GANHO4AJ_BR"));
        a.SetReducaoMP252(ValorRegistroVC(r, "VR_REDUCAOMP252AP_BR"));
        a.SetReducao7713(ValorRegistroVC(r, "VR_REDUCAOAP_BR"));
        a.SetCompensacaoMP252(ValorRegistroVC(r, "VR_COMPEMP252AP_BR"));
        a.SetCompensacaoAjusteMP(ValorRegistroVC(r, "VR_COMPEMP252AJ_BR"));
        a.SetReducaoAjusteMP(ValorRegistroVC(r, "VR_REDUCAOMP252AJ_BR"));
        a.SetGanhoCapital5(ValorRegistroVC(r, "VR_GANHO5AJ_BR"));
        a.SetGanhoCapital6(ValorRegistroVC(r, "VR_GANHO6AJ_BR"));
    } else {
        // The older layout, without the MP-252 fields.
        a.SetReducao7713(ValorRegistroVC(r, "VR_TOTREDUCAO_BR"));
        // The short layout has fewer gain steps, so its values are spread over the model's six.
        // With VR_GANHO2_BR 1000, VR_GANHO3AJ_BR 900 and VR_GANHO4AJ_BR 800, gains 2 and 3 both
        // become 1000, gain 4 becomes 900, and gains 5 and 6 both become 800. Field names and
        // setter numbers therefore differ by one on purpose here, and should not be aligned with
        // the long branch.
        a.SetGanhoCapital3(ValorRegistroVC(r, "VR_GANHO2_BR"));
        a.SetGanhoCapital4(ValorRegistroVC(r, "VR_GANHO3AJ_BR"));
        a.SetGanhoCapital5(ValorRegistroVC(r, "VR_GANHO4AJ_BR"));
        a.SetGanhoCapital6(ValorRegistroVC(r, "VR_GANHO4AJ_BR"));
    }
    // A collection is attached even when no instalment matches, in which case it is empty.
    // Instalments keep the order of the file; NR_ORDEM is stored but not used for sorting.
    auto prazos = std::make_unique<ColecaoPrazoVCReal>();
    for (const auto& l : arquivo.Do("72"))
        if (Mesmo(*l, item, origem)) {
            auto p = std::make_unique<PrazoVC>();
            p->SetDataRecebimentoParcela(RegistroCampoVC(*l, "DT_RECPARC").GetComoData());
            p->SetNumeroOrdem(static_cast<int>(InteiroRegistroVC(*l, "NR_ORDEM")));
            p->SetRecebidoParcela(ValorRegistroVC(*l, "VR_RECPARC_BR"));
            p->SetCustoParcela(ValorRegistroVC(*l, "VR_CUSTPARC_BR"));
            p->SetGanhoCapital1Parcela(ValorRegistroVC(*l, "VR_GC1PARC_BR"));
            p->SetReducaoParcela(ValorRegistroVC(*l, "VR_REDPARC_BR"));
            p->SetGanhoCapital2Parcela(ValorRegistroVC(*l, "VR_GC2PARC_BR"));
            p->SetImpostoDevidoParcela(ValorRegistroVC(*l, "VR_IMPDEVPARC_BR"));
            p->SetImpostoPagoParcela(ValorRegistroVC(*l, "VR_IMPPAGPARC_BR"));
            if (longa) {
                p->SetReducaoParcelaMP252(ValorRegistroVC(*l, "VR_REDUCAOMP252PARC_BR"));
                p->SetCompensacaoParcelaMP252(ValorRegistroVC(*l, "VR_COMPEMP252PARC_BR"));
                p->SetGanhoCapital3Parcela(ValorRegistroVC(*l, "VR_GC3PARC_BR"));
            } else {
                // The short layout gives no third gain per instalment, so the second is repeated,
                // as is done for the totals above.
                p->SetGanhoCapital3Parcela(ValorRegistroVC(*l, "VR_GC2PARC_BR"));
            }
            prazos->GetLista().push_back(std::move(p));
        }
    a.SetColecaoPrazoVCReal(std::move(prazos));
}

// Works like LerReais, on a 73 line and its 74 instalments, with origin 2 for standalone items and
// 3 for the foreign half of a mixed one. Gains are also read converted to reais, along with the
// exchange rate, and nothing is recalculated: the amounts are taken as the file states them.
void LerEstrangeira(ApuracaoVCEstrangeira& a, const TRegistroTXT& r, ArquivoVC& arquivo, qint64 item,
                    qint64 origem)
{
    const bool longa = VersaoExportacao::MoedaEstrangeira();
    a.SetAquisicao(ValorRegistroVC(r, "VR_AQUIS_US"));
    a.SetAlienacao(ValorRegistroVC(r, "VR_ALIEN_US"));
    a.SetTotalRecebidoParcelas(ValorRegistroVC(r, "VR_RECTOTPARCEL_US"));
    a.SetTotalCustoParcelas(ValorRegistroVC(r, "VR_CUSTOTPARCEL_US"));
    a.SetGanhoCapital1(ValorRegistroVC(r, "VR_GANHO1_US"));
    a.SetCotacaoVista(ValorRegistroVC(r, "VR_COTACAOVISTA_US"));
    a.SetGanhoCapital1Reais(ValorRegistroVC(r, "VR_GANHO1REAL_US"));
    a.SetGanhoCapital2(ValorRegistroVC(r, "VR_GANHO2_US"));
    a.SetTotalReducao(ValorRegistroVC(r, "VR_TOTREDUCAO_US"));
    a.SetTotalImpostoDevido(ValorRegistroVC(r, "VR_TOTIMPDEV_US"));
    a.SetTotalImpostoPago(ValorRegistroVC(r, "VR_TOTIMPPAGO_US"));
    if (longa) {
        a.SetGanhoCapital3(ValorRegistroVC(r, "VR_GANHO3_US"));
        a.SetReducao7713(ValorRegistroVC(r, "VR_REDUCAO_US"));
        a.SetReducaoMP252(ValorRegistroVC(r, "VR_REDUCAOMP252_US"));
        a.SetCompensacaoMP252(ValorRegistroVC(r, "VR_COMPENSACAOMP252_US"));
    } else {
        // In the short layout the total reduction is also the 7713 reduction, and the third gain
        // equals the second. A VR_TOTREDUCAO_US of 50 and a VR_GANHO2_US of 300 give 50 in both
        // reductions and 300 in both gains. The MP-252 setters are not called, so those values
        // stay as constructed.
        a.SetReducao7713(ValorRegistroVC(r, "VR_TOTREDUCAO_US"));
        a.SetGanhoCapital3(ValorRegistroVC(r, "VR_GANHO2_US"));
    }
    auto prazos = std::make_unique<ColecaoPrazoVCEstrangeira>();
    for (const auto& l : arquivo.Do("74"))
        if (Mesmo(*l, item, origem)) {
            auto p = std::make_unique<PrazoVCEstrangeira>();
            p->SetDataRecebimentoParcela(RegistroCampoVC(*l, "DT_RECPARC").GetComoData());
            p->SetNumeroOrdem(static_cast<int>(InteiroRegistroVC(*l, "NR_ORDEM")));
            p->SetRecebidoParcela(ValorRegistroVC(*l, "VR_RECPARC_US"));
            p->SetCustoParcela(ValorRegistroVC(*l, "VR_CUSTPARC_US"));
            p->SetGanhoCapital1Parcela(ValorRegistroVC(*l, "VR_GC1USPARC_US"));
            p->SetCotacaoDolar(ValorRegistroVC(*l, "VR_COTACAO_US"));
            p->SetGanhoCapital1Real(ValorRegistroVC(*l, "VR_GC1BRPARC_US"));
            p->SetReducaoParcela(ValorRegistroVC(*l, "VR_REDPARC_US"));
            p->SetGanhoCapital2Parcela(ValorRegistroVC(*l, "VR_GC2PARC_US"));
            p->SetImpostoDevidoParcela(ValorRegistroVC(*l, "VR_IMPDEVPARC_US"));
            p->SetImpostoPagoParcela(ValorRegistroVC(*l, "VR_IMPPAGPARC_US"));
            if (longa) {
                // These four fields are asked for only in the long layout; in the short one the
                // instalment's total reduction and MP-252 values are left as constructed.
                p->SetTotalReducaoParcela(ValorRegistroVC(*l, "VR_TOTREDPARC_US"));
                p->SetReducaoParcelaMP252(ValorRegistroVC(*l, "VR_REDMP252PARC_US"));
                p->SetCompensacaoParcelaMP252(ValorRegistroVC(*l, "VR_COMPENSACAOMP252PAR_US"));
                p->SetGanhoCapital3Parcela(ValorRegistroVC(*l, "VR_GC3PARCREAL_US"));
            } else {
                p->SetGanhoCapital3Parcela(ValorRegistroVC(*l, "VR_GC2PARC_US"));
            }
            prazos->GetLista().push_back(std::move(p));
        }
    a.SetColecaoPrazoVCE(std::move(prazos));
}

// Finds the highest item number that will still be in use once the person's items are replaced.
// With item 3 of someone else and item 7 of this person it returns 3, so new items start at 4 and
// may reuse the numbers being freed. It returns 0 for a null iterator, for no remaining items, and
// for an empty raiz, where the whole repository is replaced and numbering restarts at 1.
int MaiorRestante(const std::shared_ptr<IIteratorVariacaoCambial>& itens, const QString& raiz)
{
    int maior = 0;
    for (int i = 0; itens && i < itens->Quantidade(); ++i)
        if (!raiz.isEmpty() && !itens->Obter(i)->GetCPFContribuinte().startsWith(raiz))
            maior = std::max(maior, itens->Obter(i)->GetNumeroItem());
    return maior;
}

} // namespace

// Building the reader performs all the checks, so a file that fails one is reported by an
// exception and the parsed lines are discarded. No declaration is touched, though the shared
// layout flag is still set from the header.
void ImportadorVariacaoCambial::Verificar(const QString& caminho, const QString& chave)
{
    ArquivoVC arquivo(caminho, !chave.isEmpty());
}

// Works in two phases. First the whole file is parsed and turned into five in-memory lists, with
// the store consulted only to number the items; then substituir deletes the old data and adds the
// lists. An exception in the first phase therefore leaves the declaration untouched.
void ImportadorVariacaoCambial::Importar(const IdDeclaracao& id, const QString& caminho, const QString& chave)
{
    // With a person key the file is an export the user chose; without one, a declaration file.
    ArquivoVC arquivo(caminho, !chave.isEmpty());
    auto fachada = FabricaVesk::ObterFachada();
    // Only the first eight characters of the key select the person's items. An empty key yields an
    // empty raiz, which from here on means that everything is replaced rather than one person's
    // share.
    const QString raiz = chave.left(8);

    std::vector<TransportesVariacaoCambial> transportes;
    // Transports carry no item number and depend on no other line type, so each 78 line is
    // complete in itself.
    for (const auto& r : arquivo.Do("78")) {
        TransportesVariacaoCambial t;
        t.SetCPFContribuinte(RegistroCampoVC(*r, "NR_CPF").GetConteudo());
        t.SetIsentoBens(ValorRegistroVC(*r, "VR_BENSISENTO"));
        t.SetImpostoBens(ValorRegistroVC(*r, "VR_BENSIMPOSTO"));
        t.SetExclusivoBens(ValorRegistroVC(*r, "VR_BENSEXCLUSIVO"));
        t.SetImpostoEspecie(ValorRegistroVC(*r, "VR_ESPECIEIMPOSTO"));
        t.SetExclusivoEspecie(ValorRegistroVC(*r, "VR_ESPECIEEXCLUSIVO"));
        transportes.push_back(t);
    }
    std::vector<VariacaoCambialReais> reais;
    // Each of the four numbered lists has its own sequence, so this counter is set again before
    // every one. It holds the last number taken and is incremented before use.
    int proximo = MaiorRestante(fachada->RecuperarVariacaoCambialReais(id), raiz);
    for (const auto& r : arquivo.Do("71")) {
        // Lines of origin 3 are the real half of a mixed item and are picked up in that loop;
        // accepting them here would import them twice.
        if (InteiroRegistroVC(*r, "CD_ORIGEM") != 1)
            continue;
        VariacaoCambialReais item;
        // The file's number serves only to find the item's other lines, while the declaration gets
        // the next free one. If the highest remaining number is 4, file items 1 and 2 become 5 and
        // 6, yet their instalments are still looked up under 1 and 2.
        const qint64 arquivoItem = InteiroRegistroVC(*r, "NR_ITEM");
        item.SetNumeroItem(++proximo);
        item.SetCPFContribuinte(RegistroCampoVC(*r, "NR_CPF").GetConteudo());
        LerReais(item, *r, arquivo, arquivoItem, 1);
        item.SetIdentificacaoVC(Identificacao(arquivo, arquivoItem, 1));
        reais.push_back(std::move(item));
    }
    std::vector<VariacaoCambialMEstrangeira> estrangeiras;
    proximo = MaiorRestante(fachada->RecuperarVariacaoCambialMEstrangeira(id), raiz);
    for (const auto& r : arquivo.Do("73")) {
        // Only origin 2 is a standalone foreign-currency item; origin 3 belongs to the mixed items
        // below.
        if (InteiroRegistroVC(*r, "CD_ORIGEM") != 2)
            continue;
        VariacaoCambialMEstrangeira item;
        const qint64 arquivoItem = InteiroRegistroVC(*r, "NR_ITEM");
        item.SetNumeroItem(++proximo);
        item.SetCPFContribuinte(RegistroCampoVC(*r, "NR_CPF").GetConteudo());
        LerEstrangeira(item, *r, arquivo, arquivoItem, 2);
        item.SetIdentificacaoVC(Identificacao(arquivo, arquivoItem, 2));
        estrangeiras.push_back(std::move(item));
    }
    std::vector<VariacaoCambialMista> mistas;
    proximo = MaiorRestante(fachada->RecuperarVariacaoCambialMistas(id), raiz);
    // A mixed item is driven by its 70 line, since its values are split between a 71 and a 73
    // line. The 70 lines of other origins were already used through Identificacao.
    for (const auto& r : arquivo.Do("70")) {
        if (InteiroRegistroVC(*r, "CD_ORIGEM") != 3)
            continue;
        VariacaoCambialMista item;
        const qint64 arquivoItem = InteiroRegistroVC(*r, "NR_ITEM");
        const int numero = ++proximo;
        item.SetNumeroItem(numero);
        item.SetCPFContribuinte(RegistroCampoVC(*r, "NR_CPF").GetConteudo());
        // Both halves exist from the start, so a mixed item whose 71 or 73 line is absent still
        // gets a constructed calculation instead of a null pointer.
        auto real = std::make_unique<ApuracaoVCReal>();
        auto estrangeira = std::make_unique<ApuracaoVCEstrangeira>();
        for (const auto& a : arquivo.Do("71"))
            if (Mesmo(*a, arquivoItem, 3)) {
                // A fresh object for each match means that a later matching line replaces an
                // earlier one entirely, leaving no values or instalments of the first behind.
                real = std::make_unique<ApuracaoVCReal>();
                real->SetCPFContribuinte(RegistroCampoVC(*a, "NR_CPF").GetConteudo());
                LerReais(*real, *a, arquivo, arquivoItem, 3);
            }
        for (const auto& a : arquivo.Do("73"))
            if (Mesmo(*a, arquivoItem, 3)) {
                estrangeira = std::make_unique<ApuracaoVCEstrangeira>();
                estrangeira->SetCPFContribuinte(RegistroCampoVC(*a, "NR_CPF").GetConteudo());
                LerEstrangeira(*estrangeira, *a, arquivo, arquivoItem, 3);
            }
        // The numbers are set after the two loops because those loops may replace the objects; set
        // earlier, they would be lost. Both halves share the number of the mixed item.
        real->SetNumeroItem(numero);
        estrangeira->SetNumeroItem(numero);
        item.SetApuracaoReal(std::move(real));
        item.SetApuracaoEstrangeira(std::move(estrangeira));
        item.SetIdentificacaoVC(Identificacao(arquivo, arquivoItem, 3));
        auto impostos = std::make_unique<ColecaoImpostoConsolidadoMistoVC>();
        // These lines are linked by item number alone, without CD_ORIGEM, and are read only for
        // mixed items.
        for (const auto& l : arquivo.Do("75"))
            if (InteiroRegistroVC(*l, "NR_ITEM") == arquivoItem) {
                auto imposto = std::make_unique<ImpostoConsolidadoMistoVC>();
                imposto->SetData(RegistroCampoVC(*l, "DT_DATA").GetComoData());
                imposto->SetImposto1(ValorRegistroVC(*l, "VR_IMP_DEVIDO_1"));
                imposto->SetImposto2(ValorRegistroVC(*l, "VR_IMP_DEVIDO_2"));
                imposto->SetImpostoConsolidado(ValorRegistroVC(*l, "VR_IMP_CONSOLID"));
                impostos->GetLista().push_back(std::move(imposto));
            }
        item.SetColecaoICM(std::move(impostos));
        mistas.push_back(std::move(item));
    }
    std::vector<Especie> especies;
    proximo = MaiorRestante(fachada->RecuperarVariacaoCambialEspecies(id), raiz);
    for (const auto& r : arquivo.Do("77")) {
        Especie item;
        const int numero = ++proximo;
        item.SetNumeroItem(numero);
        // Owner and currency must be set before the loop over the 76 lines, which compares each
        // line with the values read back from the item.
        item.SetCPFContribuinte(RegistroCampoVC(*r, "NR_CPF").GetConteudo());
        item.SetNomeMoeda(RegistroCampoVC(*r, "NM_MOEDA").GetConteudo());
        item.SetGanhoCapital(ValorRegistroVC(*r, "VR_GANHOCAPITAL"));
        item.SetImposto(ValorRegistroVC(*r, "VR_IMPOSTO"));
        auto custos = std::make_unique<ColecaoCustoAlienacaoEspecie>();
        // A cash disposal belongs to the item of the same owner and currency.
        for (const auto& l : arquivo.Do("76"))
            if (RegistroCampoVC(*l, "NM_MOEDA").GetConteudo() == item.GetNomeMoeda() &&
                RegistroCampoVC(*l, "NR_CPF").GetConteudo() == item.GetCPFContribuinte()) {
                auto custo = std::make_unique<CustoAlienacaoEspecie>();
                // The disposal takes the new number of its item, not one from the file, so the two
                // stay linked in the declaration.
                custo->SetNumeroItem(numero);
                custo->SetNomeAdquirente(RegistroCampoVC(*l, "NM_ADQUIR").GetConteudo());
                custo->SetAdquirente(RegistroCampoVC(*l, "NR_ADQUIR").GetConteudo());
                custo->SetDataAlienacao(RegistroCampoVC(*l, "DTA_ALIEN").GetComoData());
                custo->SetAlienacao(ValorRegistroVC(*l, "VR_ALIEN"));
                custo->SetQuantidadeAlienada(ValorRegistroVC(*l, "NR_QUANTIDADE"));
                custo->SetCusto(ValorRegistroVC(*l, "VR_CUSTO"));
                custo->SetCustoTotal(ValorRegistroVC(*l, "VR_CUSTOTOTAQUIS"));
                custo->SetGanhoCapital(ValorRegistroVC(*l, "VR_GANHOCAPITAL"));
                // The country is stated on the disposal lines but stored on the item. With several
                // disposals the last one's country remains, and with none the item's country is
                // left as constructed.
                item.SetNomePais(RegistroCampoVC(*l, "PAIS").GetConteudo());
                custos->GetLista().push_back(std::move(custo));
            }
        item.SetColecaoCAE(std::move(custos));
        especies.push_back(std::move(item));
    }

    // The deletion has to come before the additions, because the new numbers were chosen as if the
    // replaced items were already gone. Each group is then fetched again before its items are
    // added, and the fetched result itself is not used.
    const auto substituir = [&] {
        if (raiz.isEmpty())
            fachada->ExcluirRepositorioVariacaoCambial(id);
        else
            fachada->ExcluirVariacaoCambialDoCPF(id, raiz);
        fachada->RecuperarTransportesVariacaoCambial(id);
        for (const auto& t : transportes)
            fachada->IncluirTransportesVariacaoCambial(id, t);
        fachada->RecuperarVariacaoCambialReais(id);
        for (const auto& item : reais)
            fachada->IncluirVariacaoCambialReais(id, item);
        fachada->RecuperarVariacaoCambialMEstrangeira(id);
        for (const auto& item : estrangeiras)
            fachada->IncluirVariacaoCambialMEstrangeira(id, item);
        fachada->RecuperarVariacaoCambialMistas(id);
        for (const auto& item : mistas)
            fachada->IncluirVariacaoCambialMista(id, item);
        fachada->RecuperarVariacaoCambialEspecies(id);
        for (const auto& item : especies)
            fachada->IncluirVariacaoCambialEspecie(id, item);
        // One save follows all five groups, so the new data is saved together rather than list by
        // list.
        fachada->SalvarVariacaoCambial(id);
    };
    // The person's deletion is saved before the new items are: an export's import is one change
    // of the store, so that a failure at either save leaves the stored declaration, and what the
    // program holds, as they were. A declaration file is read inside the change of the restore
    // or import that reads it.
    if (raiz.isEmpty())
        substituir();
    else
        fachada->AlterarDeclaracoes({id.GetIDDeclaracao()}, substituir);
}
