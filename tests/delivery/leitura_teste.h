/*
 * FotografarDeclaracao turns a declaration into a map of texts, so that two states compare with a
 * single equality and a difference shows under its key. ArquivoExercicioAnterior builds a file
 * record by record through DocumentoAjusteTXT and returns its path. The order there matters:
 * header, data records, trailer, then the hash and the receipt that carries it, and the recording
 * last. Its records are chosen in contrasting pairs, such as an open and a paid debt, so that an
 * import shows what it keeps and what it drops.
 */
#pragma once
// What the reading tests compare and read: a snapshot of a stored declaration through the facade
// (totals and records of every family), and last year's file as its layouts give it.

#include "delivery/documento_ajuste.h"
#include "model/declaracao.h"
#include "model/ganho_capital.h"
#include "model/rend_pf_exterior.h"
#include "model/variacao_cambial.h"
#include "tests/delivery/declaracao_preenchida.h"

#include <map>

namespace preenchida
{

// Some totals and records of every family, as the facade computes them.
inline std::map<QString, QString> FotografarDeclaracao(IFachadaVesk& f,
                                                       const std::shared_ptr<IdDeclaracao>& id)
{
    const IdDeclaracao& d = *id;
    // The reference is not checked: the id must belong to a declaration the facade can recover.
    Declaracao& declaracao = *f.RecuperarDeclaracao(id);
    std::map<QString, QString> foto;
    // Two fixed decimals make equal amounts equal texts, 1234.5 giving "1234.50", and hide
    // differences smaller than a cent left by floating-point arithmetic.
    const auto n = [](double v) { return QString::number(v, 'f', 2); };
    foto["bens"] = n(declaracao.ObterTotalBensAnoAnterior()) + "|" + n(declaracao.ObterTotalBensAnoAtual());
    foto["dividas"] = n(declaracao.ObterTotalDividasAnoAtual());
    const auto bens = f.RecuperarBens(d, OrdemInsercao);
    // The first asset is asked for only when there is one; an empty list gives "-", so the
    // snapshot also works for a declaration with no assets.
    foto["bem1"] = bens->Quantidade() ? bens->Obter(0)->GetDiscriminacao() : QStringLiteral("-");
    // The bar keeps the two totals apart, so an amount that moves from the taxpayer to the
    // dependents changes the text even when the sum stays the same.
    foto["rendPJ"] =
        n(declaracao.ObterTotalRendPJTitular()) + "|" + n(declaracao.ObterTotalRendPJDependentes());
    foto["dependentes"] = QString::number(f.RecuperarDependentes(d, OrdemInsercao)->Quantidade());
    foto["nascimento"] = f.RecuperarContribuinte(d)->GetDataNascimento().toString();
    foto["conjuge"] = f.RecuperarConjuge(d)->GetCPF();
    // The number in a key such as this is the month sampled; a change in another month does not
    // show here.
    foto["rendPF.1"] = n(f.RecuperarRendimentosPF(d, false)->ObterPorMes(1)->GetRendPF());
    foto["rv.3"] = n(f.RecuperarRendaVariavel(d)->ObterPorMes(3)->GetGCComuns().GetMercVistaAcoes());
    // Properties in Brazil and abroad are counted separately, so one read into the wrong side
    // changes the text: 1|1 would become 2|0.
    foto["ar"] = QString::number(f.RecuperarIdentificacaoAR(d, false, OrdemInsercao)->Quantidade()) + "|" +
                 QString::number(f.RecuperarIdentificacaoAR(d, true, OrdemInsercao)->Quantidade());
    foto["rural.5"] = n(f.RecuperarReceitasDespesasAR(d)->ObterPorMes(5)->GetReceitaBrutaMensal());
    // A declaration without capital gains (one carried over from last year) has no first one.
    const auto imoveis = f.RecuperarBensImoveis(d);
    foto["gc"] = QString::number(imoveis->Quantidade()) + "|" +
                 (imoveis->Quantidade() ? n(imoveis->Obter(0)->GetAlienacao()) : QStringLiteral("-")) + "|" +
                 QString::number(f.RecuperarItensTransporteGanhosCapital(d).size());
    foto["vc"] = QString::number(f.RecuperarVariacaoCambialReais(d)->Quantidade());
    foto["imposto"] = n(declaracao.CalcularImpostoDevido());
    return foto;
}

// Last year's file as its layouts give it, sealed through the toolkit with our CRC: a delivered
// file (its hash in the header, the receipt part after T9) or, `entregue` false, a backup copy
// (ten zeros for the hash, nothing after T9); of the taxpayer Cpf unless another CPF is given, of the
// complete model unless `completa` is false.
inline QString ArquivoExercicioAnterior(const QString& pasta, bool entregue = true, const QString& cpf = Cpf,
                                        bool completa = true)
{
    // The extension follows the kind of file, so a delivered file and a backup of the same
    // taxpayer can lie in one folder.
    const QString caminho =
        pasta + "/" + cpf + (entregue ? "-VESK-2005-2004-ORIGI.DEC" : "-VESK-2005-2004-ORIGI.DBK");
    DocumentoAjusteTXT documento(DocExercicioAnterior, {}, caminho);
    // Starts a record of the given type with the taxpayer's CPF already in it; the caller fills
    // the other fields before handing it over.
    const auto registro = [&cpf](const char* tipo) {
        auto r = std::make_unique<TRegistroVeskTXT>(DocExercicioAnterior, QString::fromLatin1(tipo));
        r->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(cpf);
        return r;
    };
    // Wraps one record in the list AdicionarRegistros takes. The record is moved in, since a
    // unique_ptr cannot be copied and a braced list would need a copy; the caller's pointer is
    // null afterwards.
    const auto uma = [](std::unique_ptr<TRegistroVeskTXT> r) {
        ListaRegistros lista;
        lista.push_back(std::move(r));
        return lista;
    };
    auto header = registro("VE");
    header->GetCampo(QStringLiteral("SISTEMA")).SetConteudo(QStringLiteral("VESK"));
    header->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(QStringLiteral("JOSE DA SILVA"));
    header->GetCampo(QStringLiteral("IN_COMPLETA"))
        .SetConteudo(completa ? QStringLiteral("S") : QStringLiteral("N"));
    documento.AdicionarRegistros(uma(std::move(header)));
    auto r16 = registro("16");
    r16->GetCampo(QStringLiteral("NM_LOGRA")).SetConteudo(QStringLiteral("RUA VELHA"));
    r16->GetCampo(QStringLiteral("SG_UF")).SetConteudo(QStringLiteral("SP"));
    documento.AdicionarRegistros(uma(std::move(r16)));
    // One asset for each case of the import: a current value of 0, an ordinary one with country
    // 105, and one abroad with country 237. The order counts, since the reading test looks the
    // kept ones up by position.
    const struct {
        const char* texto;
        double atual;
        int exterior, pais;
    } bens[] = {{"VENDIDO", 0, 0, 105}, {"CASA", 1000, 0, 105}, {"CONTA NO EXTERIOR", 500, 1, 237}};
    for (const auto& b : bens) {
        auto r = registro("27");
        r->GetCampo(QStringLiteral("CD_BEM")).SetComoInteiro(11);
        r->GetCampo(QStringLiteral("TX_BEM")).SetConteudo(QString::fromLatin1(b.texto));
        r->GetCampo(QStringLiteral("VR_ATUAL")).SetComoDecimal(b.atual);
        r->GetCampo(QStringLiteral("IN_EXTERIOR")).SetComoInteiro(b.exterior);
        r->GetCampo(QStringLiteral("CD_PAIS")).SetComoInteiro(b.pais);
        documento.AdicionarRegistros(uma(std::move(r)));
    }
    auto divida = registro("28");
    divida->GetCampo(QStringLiteral("TX_DIV")).SetConteudo(QStringLiteral("EMPRESTIMO"));
    divida->GetCampo(QStringLiteral("VR_ATUAL")).SetComoDecimal(250);
    documento.AdicionarRegistros(uma(std::move(divida)));
    for (const char* nome : {"ANA", "BRUNO"}) {
        auto r = registro("25");
        // The same key for both dependents, on purpose a duplicate: a reader that copied keys as
        // they stand would end with two dependents numbered 7.
        r->GetCampo(QStringLiteral("NR_CHAVE")).SetComoInteiro(7);
        r->GetCampo(QStringLiteral("CD_DEPEND")).SetConteudo(QStringLiteral("21"));
        r->GetCampo(QStringLiteral("NM_DEPEND")).SetConteudo(QString::fromLatin1(nome));
        documento.AdicionarRegistros(uma(std::move(r)));
    }
    // The same species on both sides with different final stocks, so a herd put on the wrong side
    // is noticed by its quantity.
    for (const int exterior : {0, 1}) {
        auto rebanho = registro("53");
        rebanho->GetCampo(QStringLiteral("IN_EXTERIOR")).SetComoInteiro(exterior);
        rebanho->GetCampo(QStringLiteral("CD_ESPEC")).SetComoInteiro(1);
        rebanho->GetCampo(QStringLiteral("QT_ESTFINAL")).SetComoDecimal(exterior ? 20 : 10);
        documento.AdicionarRegistros(uma(std::move(rebanho)));
    }
    // The amount paid decides the case: 100 of 800 leaves the debt open, 800 of 800 settles it.
    for (const double paga : {100.0, 800.0}) {
        auto r = registro("55");
        r->GetCampo(QStringLiteral("IN_EXTERIOR")).SetComoInteiro(0);
        r->GetCampo(QStringLiteral("TX_DIVIDA"))
            .SetConteudo(paga < 800 ? QStringLiteral("EM ABERTO") : QStringLiteral("PAGA"));
        // The debt stays at 800 in both records, so this field alone does not tell them apart; the
        // amount paid has to be looked at too.
        r->GetCampo(QStringLiteral("VR_DIVATU")).SetComoDecimal(800);
        r->GetCampo(QStringLiteral("VR_DIVPAG")).SetComoDecimal(paga);
        documento.AdicionarRegistros(uma(std::move(r)));
    }
    auto qualquer = registro("40"); // no layout in last year's file: never read
    documento.AdicionarRegistros(uma(std::move(qualquer)));
    // The trailer closes the data records, so a new kind of record has to be added above this
    // line.
    documento.AdicionarTrailer(cpf);
    if (!entregue) {
        documento.GravarHeader(QStringLiteral("0"));
    } else {
        // Calculated once the records and the trailer are in, and before the header receives it.
        // The receipt is given the same value, so header and receipt agree.
        const QString hash = documento.CalcularHash();
        documento.GravarHeader(hash);
        ListaRegistros recibo;
        // The receipt part has its own header, detail and closing records, added in this order
        // after the trailer.
        for (const char* tipo : {"HR", "DR", "R9"})
            recibo.push_back(registro(tipo));
        documento.AdicionarRecibo(std::move(recibo), hash);
    }
    // Recorded before the path is returned, so the caller can open the file at once.
    documento.Gravar();
    return caminho;
}

} // namespace preenchida
