// The declaration in text mode: income from companies, from individuals and abroad, exempt and
// exclusively taxed income, tax paid, and the simplified model's other income and transports.

#include "printing/impressao_declaracao_txt.h"

#include "model/declaracao_completa.h"
#include "model/formatador.h"
#include "model/outros_rendimentos.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/rend_pj.h"
#include "model/resumo.h"
#include "persistence/i_fachada_vesk.h"
#include "printing/formatos_impressao.h"

// The holder's list, or the dependants' with the dependant of each source and a dashed line
// after it.
void ImpressaoDeclaracaoTXT::ImprimirRendJuridica(bool completa, bool dependentes)
{
    // The flag selects the holder's or the dependants' sources, and the same flag must go to the
    // query for the main source below, or the two would speak of different people.
    const auto lista = f_.RecuperarRendPJ(*id_, dependentes);
    // With no sources nothing is written, not even the heading.
    if (lista->Quantidade() < 1)
        return;
    Separador();
    Texto(dependentes
              ? QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS PELOS DEPENDENTES")
              : QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS PELO TITULAR"));
    Separador();
    // The main source is found by the facade over the whole list and printed once, ahead of the
    // individual sources.
    Preenchida(dependentes ? QStringLiteral("CNPJ/CPF da principal fonte pagadora")
                           : QStringLiteral("CNPJ/CPF DA PRINCIPAL FONTE PAGADORA"),
               Formatador::FormatarCPFCNPJ(f_.ObterMaiorFontePagadoraRendPJ(*id_, dependentes)));
    Separador();
    // A holder's source takes six logical lines in the complete model and four in the simplified
    // one. A dependant's source takes two more, for the dependant's CPF and the closing dashed
    // line: eight and six.
    for (int i = 0; i < lista->Quantidade(); ++i) {
        const RendPJ& r = *lista->Obter(i);
        Juntar(QStringLiteral("Nome da fonte pagadora: "), r.GetNomeFontePagadora());
        if (dependentes)
            Preenchida(QStringLiteral("CPF do dependente"),
                       Formatador::FormatarCPFCNPJ(r.GetCpfBeneficiario()));
        Preenchida(QStringLiteral("CNPJ/CPF"), r.GetCGCCPFFormatado());
        Quantia(QStringLiteral("Rend. recebidos de pes. jurídica"), r.GetRedimentoPJ());
        // The official social security contribution, like the 13th salary below, is printed in the
        // complete model only.
        if (completa)
            Quantia(QStringLiteral("Contr. previd. oficial"), r.GetPrevidenciaOficial());
        Quantia(QStringLiteral("Imposto na fonte"), r.GetImpostoRetidoFonte());
        if (completa)
            Quantia(QStringLiteral("13º salário"), r.GetDecimoTerceiro());
        if (dependentes)
            Tracejado();
    }
}

void ImpressaoDeclaracaoTXT::ImprimirRendFisica(bool dependentes)
{
    const ColecaoRendimentosPF* meses = f_.RecuperarRendimentosPF(*id_, dependentes);
    // The order of these seven captions is the order of both arrays below, which are read with the
    // same index. A caption added, removed or moved here needs the same change in valores and in
    // totais; a caption without its value would read past the end of the array.
    const QStringList legendas = {QStringLiteral("Pessoa física"),       QStringLiteral("Exterior"),
                                  QStringLiteral("Previdência oficial"), QStringLiteral("Dependentes"),
                                  QStringLiteral("Pensão alimentícia"),  QStringLiteral("Livro caixa"),
                                  QStringLiteral("Carnê-Leão")};
    // Both a missing collection and an empty one skip the monthly part. The totals further down
    // are outside this test and are printed in either case.
    if (meses && meses->Quantidade() > 0) {
        Separador();
        Texto(dependentes
                  ? QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOA FÍSICA PELOS DEPENDENTES")
                  : QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOA FÍSICA"));
        Separador();
        // Months are counted from 1, as ObterPorMes and SiglaMes are called with the month number
        // and not with an index. Each month takes nine lines: its name, seven amounts and a blank.
        // Twelve months make 108 lines, more than two pages of 51.
        for (int m = 1; m <= meses->Quantidade(); ++m) {
            Texto((dependentes ? QStringLiteral("MÊS: ") : QStringLiteral("Mês: ")) + SiglaMes(m));
            const RendimentoPFExterior* r = meses->ObterPorMes(m);
            // Stands in for a month without a record, so that the month still prints its seven
            // lines. It must live as long as the reference below, which may be bound to it.
            const RendimentoPFExterior vazio;
            const RendimentoPFExterior& mes = r ? *r : vazio;
            const double valores[] = {mes.GetRendPF(),
                                      mes.GetRendExterior(),
                                      mes.GetPrevidenciaOficial(),
                                      mes.GetDeducaoDependentes(),
                                      mes.GetPensaoAlimenticia(),
                                      mes.GetLivroCaixa(),
                                      mes.GetCarneLeao()};
            for (int i = 0; i < legendas.size(); ++i)
                Quantia(legendas[i], valores[i]);
            Branco();
        }
    }
    Separador();
    Texto(QStringLiteral("TOTAIS"));
    const IdDeclaracao& id = *id_;
    // The totals come from the facade, one query for each caption and in the same order as
    // legendas. They are not summed from the months printed above.
    const double totais[] = {f_.ObterTotalRendPF(id, dependentes),
                             f_.ObterTotalRendExterior(id, dependentes),
                             f_.ObterTotalPrevidenciaOficialRendPF(id, dependentes),
                             f_.ObterTotalDeducaoDependentesRendPF(id, dependentes),
                             f_.ObterTotalPensaoAlimenticiaRendPF(id, dependentes),
                             f_.ObterTotalLivroCaixa(id, dependentes),
                             f_.ObterTotalCarneLeao(id, dependentes)};
    for (int i = 0; i < legendas.size(); ++i)
        Quantia(legendas[i], totais[i]);
}

void ImpressaoDeclaracaoTXT::ImprimirIsentos()
{
    const RendIsentosNaoTributaveis* r = f_.RecuperarRendIsentosNaoTributaveis(*id_);
    Separador();
    Texto(QStringLiteral("RENDIMENTOS ISENTOS E NÃO-TRIBUTÁVEIS"));
    Separador();
    // The heading has been written by now, so a missing record leaves a titled section with no
    // lines.
    if (!r)
        return;
    // Captions too long for the 55 columns are split by hand. The amount goes on the last piece:
    // here the first two lines are plain text and "de serviço" is padded and followed by the
    // value.
    Quantias({QStringLiteral("Bolsa de estudo e pesquisa, desde que não represente"),
              QStringLiteral("vantagem ao doador e não caracterize contraprestação"),
              QStringLiteral("de serviço")},
             r->GetIsentoBolsa());
    Quantias({QStringLiteral("Capital das apólices de seguro ou pecúlio pago por"),
              QStringLiteral("morte do segurado, prêmio de seguro restituído em"),
              QStringLiteral("qualquer caso e Pecúlio recebido de entidades de"),
              QStringLiteral("previdência privada em decorrência de morte ou"),
              QStringLiteral("invalidez permanente")},
             r->GetIsentoPeculio());
    Quantias({QStringLiteral("Indenizações por rescisão de contrato de trabalho,"),
              QStringLiteral("inclusive a título de PDV, e por acidente de"),
              QStringLiteral("trabalho e FGTS")},
             r->GetIsentoIndenizacao());
    // This amount is calculated by the record when asked for, unlike the plain getters around it.
    Quantias({QStringLiteral("Lucro na alienação de bens e/ou direitos de pequeno"),
              QStringLiteral("valor ou do único imóvel e redução do ganho de "), QStringLiteral("capital")},
             r->CalcularGanhoCapitalIsento());
    Quantia(QStringLiteral("Lucros e dividendos recebidos"), r->GetIsentoLucros());
    Quantia(QStringLiteral("Parcela isenta correspondente à atividade rural"), r->ObterIsentoRural());
    Quantias({QStringLiteral("Parcela isenta de proventos de aposentadoria, reserva"),
              QStringLiteral("remunerada, reforma e pensão de declarantes com"),
              QStringLiteral("65 anos ou mais")},
             r->GetIsentoAposentadoria());
    Quantias({QStringLiteral("Pensão, proventos de aposentadoria ou reforma por"),
              QStringLiteral("moléstia grave ou aposentadoria ou reforma por"),
              QStringLiteral("acidente em serviço")},
             r->GetIsentoPensao());
    Quantias(
        {QStringLiteral("Rendimentos de cadernetas de poupança e letras "), QStringLiteral("hipotecárias")},
        r->GetIsentoPoupanca());
    Quantias({QStringLiteral("Rendimento de sócio ou titular de microempresa ou "),
              QStringLiteral("empresa de pequeno porte optante pelo simples, exceto"),
              QStringLiteral("pro labore,Aluguéis e Serviços Prestados")},
             r->GetIsentoSocio());
    Quantias({QStringLiteral("Transferências patrimoniais - doações, heranças,"),
              QStringLiteral("meações e dissolução da sociedade conjugal ou unidade"),
              QStringLiteral("familiar")},
             r->GetIsentoPatrimonio());
    // The taxpayer's own description takes the place of the caption when there is one. Its length
    // is not limited here: over 55 characters the amount follows it directly, and the engine wraps
    // the line if the whole passes 74.
    Quantia(r->GetIsentoDescricao().isEmpty() ? QStringLiteral("Outros") : r->GetIsentoDescricao(),
            r->GetIsentoOutros());
    // At 53 characters this caption still fits the column, with two blanks before the amount. A
    // longer wording would have to be split with Quantias to keep the amounts aligned.
    Quantia(QStringLiteral("Rendimentos isentos e não-tributáveis dos dependentes"),
            r->ObterRendDependentes());
    Branco();
    // The record calculates the total itself, so adding or removing a line above does not change
    // it.
    Quantia(QStringLiteral("TOTAL"), r->CalcularTotal());
}

void ImpressaoDeclaracaoTXT::ImprimirExclusiva()
{
    const RendTribExclusiva* r = f_.RecuperarRendTribExclusiva(*id_);
    Separador();
    Texto(QStringLiteral("RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA / DEFINITIVA"));
    Separador();
    if (!r)
        return;
    // The 13th salary comes from the company income through the facade, not from this record. The
    // false asks for the holder's part; the dependants' part has its own line further down.
    Quantia(QStringLiteral("13º salário"), f_.ObterTotalDecimoTerceiroRendPJ(*id_, false));
    Quantia(QStringLiteral("Ganhos de capital na alienação de bens e/ou direitos"), r->ObterGanhoCapital());
    Quantias({QStringLiteral("Ganhos de capital na alienação de bens, direitos e"),
              QStringLiteral("aplicações financeiras adquiridos em moeda estrangeira")},
             r->ObterGanhoCapitalBensMoedaEstrangeira());
    Quantias(
        {QStringLiteral("Ganhos de capital na alienação de moeda"), QStringLiteral("estrangeira em espécie")},
        r->ObterGanhoCapitalAlienacaoMoedaEstrangeira());
    Quantias({QStringLiteral("Ganhos líquidos em renda variável (bolsas de valores,"),
              QStringLiteral("de mercadorias, de futuros e assemelhadas)")},
             r->ObterRendaVariavel());
    Quantia(QStringLiteral("Rendimentos de aplicações financeiras"), r->GetRendAplicacoesFinanceiras());
    // As with the exempt income, the record's description replaces the default caption when it is
    // not empty.
    Quantia(r->GetDescricaoOutros().isEmpty() ? QStringLiteral("Outros:") : r->GetDescricaoOutros(),
            r->GetOutros());
    Quantia(QStringLiteral("13º salário recebido pelos dependentes"), r->ObterDecimoTerceiroDependentes());
    Quantias({QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
              QStringLiteral("dos dependentes, exceto 13º salário")},
             r->ObterRendDependentes());
    Quantia(QStringLiteral("TOTAL"), r->CalcularTotal());
}

void ImpressaoDeclaracaoTXT::ImprimirImpostoPago()
{
    // The cast gives null both when there is no declaration and when it is not of the complete
    // model, so one test covers the two cases and leaves the heading alone on the page.
    const auto* d = dynamic_cast<const DeclaracaoCompleta*>(f_.RecuperarDeclaracao(id_));
    Separador();
    Texto(QStringLiteral("IMPOSTO PAGO"));
    Separador();
    if (!d)
        return;
    Quantia(QStringLiteral("Imposto complementar"), d->GetImpostoComplementar());
    Quantia(QStringLiteral("Imposto pago no exterior"), d->GetImpostoPagoExterior());
    // The split caption keeps the amount in the same column as the two single-line items above.
    Quantias({QStringLiteral("Imposto de renda na fonte (Operações"),
              QStringLiteral("em bolsa - Lei 11.033/2004)")},
             d->GetImpostoRendaFontaLei());
}

void ImpressaoDeclaracaoTXT::ImprimirRendImpPago(bool dependentes)
{
    // One record holds the amounts of the holder and of the dependants; the flag only chooses
    // which set of getters is read.
    const RendImpostoPago* r = f_.RecuperarRendImpostoPago(*id_);
    Separador();
    // The title is padded to 74, the full width of the engine's line. The dependants' title has 68
    // characters and gets six blanks.
    Texto(CompletarBrancos(
        74, dependentes
                ? QStringLiteral("DEMAIS RENDIMENTOS E IMPOSTO PAGO DOS DEPENDENTES (Valores em reais)")
                : QStringLiteral("DEMAIS RENDIMENTOS E IMPOSTO PAGO DO TITULAR (Valores em reais)")));
    Separador();
    Branco();
    if (!r)
        return;
    // Every caption line is padded, also those that carry no amount.
    const auto item = [this](const QStringList& legendas, double valor) {
        // The loop stops before the last caption, which Quantia pads by itself. The list must
        // therefore have at least one caption, as in Quantias.
        for (int i = 0; i + 1 < legendas.size(); ++i)
            Texto(CompletarBrancos(55, legendas[i]));
        Quantia(legendas.last(), valor);
    };
    // The two branches print the same six items in the same order, with the getters of the
    // dependants or of the holder. An item added to one normally belongs in the other too.
    if (dependentes) {
        item({QStringLiteral("Total dos rendimentos tributáveis recebidos "),
              QStringLiteral("de pessoa física/exterior")},
             r->GetRendTribPFImpPagoDependentes());
        item({QStringLiteral("Carnê-leão e imposto complementar")},
             r->GetImpComplementarPFImpPagoDependentes());
        item({QStringLiteral("Rendimentos isentos e não-tributáveis")}, r->GetRendTribIsenNTribDependentes());
        // The blank at the end of the first caption does not show: the text has 54 characters with
        // it and 53 without, and the padding brings both to 55.
        item({QStringLiteral("13º salário recebido (rendimento sujeito à tributação "),
              QStringLiteral("exclusiva/definitiva)")},
             r->GetRendTribExcl13Dependentes());
        item({QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
              QStringLiteral("exceto 13º salário")},
             r->GetRendTribExclDependentes());
        item({QStringLiteral("Imposto de renda na fonte (Operações em"),
              QStringLiteral("bolsa - Lei nº 11.033/2004)")},
             r->GetImpRendFonteDep());
        // Only the dependants' list closes with a blank line; the holder's ends with its last
        // amount.
        Branco();
    } else {
        item({QStringLiteral("Total dos rendimentos tributáveis recebidos"),
              QStringLiteral("de pessoa física/exterior")},
             r->GetRendTribPFImpPago());
        item({QStringLiteral("Carnê-leão e imposto complementar")}, r->GetImpComplementarPFImpPago());
        item({QStringLiteral("Rendimentos isentos e não-tributáveis")}, r->GetRendTribIsenNTribPFImpPago());
        item({QStringLiteral("13º salário recebido (rendimento sujeito à tributação"),
              QStringLiteral(" exclusiva/definitiva)")},
             r->GetRendTribExcl13Titular());
        item({QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
              QStringLiteral("exceto 13º salário")},
             r->GetRendTribExclPFImpPago());
        item({QStringLiteral("Imposto de renda na fonte (Operações em "),
              QStringLiteral("bolsa - Lei nº 11.033/2004)")},
             r->GetImpRendFonteTit());
    }
}

void ImpressaoDeclaracaoTXT::ImprimirTransportes()
{
    Separador();
    Texto(QStringLiteral("TRANSPORTES (Valores em reais)"));
    Separador();
    Branco();
    // The calculation object is given the bare pointer of the identifier. The shared pointer kept
    // in id_ holds the identifier alive for as long as this local object is in use.
    CalculosTransporte t(id_.get());
    // The facade fills the object, so this call must come before any of the getters below is read.
    f_.CalcularTransporte(t);
    // Pads a line without an amount to the caption width. It serves both for the group titles and
    // for the first half of captions split in two.
    const auto titulo = [this](const QString& texto) { Texto(CompletarBrancos(55, texto)); };
    titulo(QStringLiteral("RENDIMENTO TRIBUTÁVEL"));
    // This section uses QuantiaResumo, the form of the summaries, so its amounts go through
    // Formatador::FormatarValor and not FormatarQuantia.
    QuantiaResumo(QStringLiteral("Resultado tributável da atividade rural"), t.GetResultadoTributavelAR());
    Branco();
    titulo(QStringLiteral("RENDIMENTOS ISENTOS E NÃO-TRIBUTÁVEIS"));
    QuantiaResumo(QStringLiteral("Parcela isenta correspondente à atividade rural"), t.GetParcelaIsentaAR());
    QuantiaResumo(QStringLiteral("Parcela isenta proveniente de ganhos de capital"),
                  t.GetParcelaIsentaGanhoCapital());
    // First half of a split caption, not a group title: the amount belongs to this line and the
    // next one together.
    titulo(QStringLiteral("Parcela isenta proveniente de "));
    QuantiaResumo(QStringLiteral("ganhos de capital moeda estrangeira"),
                  t.GetParcelaIsentaGanhoCapitalMoedaEstrangeira());
    // The subtotal is read from the filled object like the other amounts; nothing is added up
    // here.
    QuantiaResumo(QStringLiteral("Subtotal"), t.GetSubtotalIsento());
    Branco();
    titulo(QStringLiteral("RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA/DEFINITIVA"));
    QuantiaResumo(QStringLiteral("Ganhos de capital na alienação de bens e/ou direitos"),
                  t.GetGanhoCapital());
    titulo(QStringLiteral("Ganhos de capital na alienação de bens, direitos e "));
    // The second half of this caption has 54 characters, which leaves a single blank before the
    // amount. Two more characters would push the amount out of its column.
    QuantiaResumo(QStringLiteral("aplicações financeiras adquiridos em moeda estrangeira"),
                  t.GetGanhoCapitalMoedaEstrangeira());
    titulo(QStringLiteral("Ganhos de capital na alienação de moeda"));
    QuantiaResumo(QStringLiteral("estrangeira em espécie"), t.GetGanhoMoedaEspecie());
    QuantiaResumo(QStringLiteral("Ganhos líquidos em renda variável"), t.GetGanhoLiquidoRendaVariavel());
    // This subtotal closes the exclusively taxed group and is separate from the one of the exempt
    // group above, although both carry the same caption.
    QuantiaResumo(QStringLiteral("Subtotal"), t.GetSubtotalExclusivo());
}
