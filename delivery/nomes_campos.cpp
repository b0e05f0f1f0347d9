/*
 * Turns a record type and a technical field name into the words the screens show, for the message
 * raised when a value does not fit its field. Two constant tables hold the words, one by record
 * type and one by type and field, and both are searched from the top at each call.
 * MensagemCampoRecusado joins the two lookups and adds the reason it was given. A type or a field
 * the tables do not know still gives a usable message: the ficha is left out, or the field's own
 * name stands for its caption.
 */
#include "delivery/nomes_campos.h"

#include "delivery/registro_txt.h"
#include "model/excecoes.h"

#include <iterator>

namespace
{

// One row of the table that leads from a record type to its ficha. The type is plain ASCII and is
// compared as Latin-1, while the ficha is a UTF-16 literal because its accents must reach QString
// intact.
struct FichaDoTipo {
    const char* tipo;
    const char16_t* ficha;
    // The rural records carry the side in IN_EXTERIOR: the ficha's name then ends in it.
    bool comLado = false;
};

// Each type has one row, though several types may share a ficha, as 40 and 41 share "Renda
// Variável". A row marked true needs a record whose layout has IN_EXTERIOR, since FichaDoRegistro
// reads that field from it. Rows without the mark leave the flag at its default, false.
const FichaDoTipo kFichas[] = {
    {"VE", u"Identificação do Contribuinte"},
    {"16", u"Identificação do Contribuinte"},
    {"17", u"Demais Rendimentos e Imposto Pago"},
    {"18", u"Resumo da Declaração"},
    {"19", u"Imposto Pago"},
    {"20", u"Resumo da Declaração"},
    {"21", u"Rendimentos Tributáveis Recebidos de PJ pelo Titular"},
    {"22", u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior"},
    {"23", u"Rendimentos Isentos e Não-Tributáveis"},
    {"24", u"Rendimentos Sujeitos à Tributação Exclusiva/Definitiva"},
    {"25", u"Dependentes"},
    {"26", u"Pagamentos e Doações Efetuados"},
    {"27", u"Bens e Direitos"},
    {"28", u"Dívidas e Ônus Reais"},
    {"29", u"Informações do Cônjuge"},
    {"30", u"Espólio"},
    {"31", u"Rendimentos Tributáveis Recebidos de PJ pelo Titular"},
    {"32", u"Rendimentos Tributáveis Recebidos de PJ pelos Dependentes"},
    {"35", u"Pagamentos e Doações Efetuados"},
    {"36", u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior"},
    {"40", u"Renda Variável"},
    {"41", u"Renda Variável"},
    {"50", u"Dados e Identificação do Imóvel Explorado", true},
    {"51", u"Receitas e Despesas - Brasil"},
    {"52", u"Apuração do Resultado", true},
    {"53", u"Movimentação do Rebanho", true},
    {"54", u"Bens da Atividade Rural", true},
    {"55", u"Dívidas Vinculadas à Atividade Rural", true},
    {"56", u"Receitas e Despesas - Exterior"},
    {"60", u"Ganhos de Capital - Bens Imóveis"},
    {"61", u"Ganhos de Capital - Bens Móveis"},
    {"62", u"Ganhos de Capital - Participações Societárias"},
    {"63", u"Ganhos de Capital"},
    {"64", u"Ganhos de Capital - Bens Imóveis"},
    {"65", u"Ganhos de Capital - Participações Societárias"},
    {"66", u"Ganhos de Capital"},
    {"67", u"Ganhos de Capital"},
    {"68", u"Ganhos de Capital - Bens Imóveis"},
    {"70", u"Moeda Estrangeira"},
    {"71", u"Moeda Estrangeira"},
    {"72", u"Moeda Estrangeira"},
    {"73", u"Moeda Estrangeira"},
    {"74", u"Moeda Estrangeira"},
    {"75", u"Moeda Estrangeira"},
    {"76", u"Moeda Estrangeira - Espécie"},
    {"77", u"Moeda Estrangeira - Espécie"},
    {"78", u"Moeda Estrangeira"},
    {"DR", u"Resumo da Declaração"},
};

// Captions of the fields the user types or whose totals the screens show. A name shared by
// several records (VR_ANTER of assets and debts) has one caption for all where it means the
// same; `tipo` empty means any record.
struct Legenda {
    const char* tipo;
    // Compared whole but for case, spaces included: a name that ends in a space is matched only by
    // a row that ends in one too.
    const char* campo;
    const char16_t* legenda;
};

// A row with a type wins over a general row for the same field wherever either stands, so the
// order of the two is free. VR_IMPOSTO shows it: "Carnê-leão" in a record 22, "Imposto retido na
// fonte" in a record 21. The years are written into the captions, so those rows hold for one
// year's declaration alone.
const Legenda kLegendas[] = {
    {"", "NM_NOME", u"Nome"},
    {"", "NM_NOME ", u"Nome"},
    {"", "NM_LOGRA", u"Logradouro"},
    {"", "TIP_LOGRA", u"Tipo de logradouro"},
    {"", "NR_NUMERO", u"Número"},
    {"", "NM_COMPLEM", u"Complemento"},
    {"", "NM_BAIRRO", u"Bairro"},
    {"", "NM_MUNICIP", u"Município/Cidade"},
    {"", "NR_PAGADOR", u"CNPJ/CPF da fonte pagadora"},
    {"", "NM_PAGADOR", u"Nome da fonte pagadora"},
    {"", "VR_RENDTO", u"Rendimentos recebidos"},
    {"", "VR_CONTRIB", u"Contribuição previdenciária oficial"},
    {"", "VR_DECTERC", u"13º salário"},
    {"", "VR_IMPOSTO", u"Imposto retido na fonte"},
    {"22", "VR_EXTER", u"Rendimentos do exterior"},
    {"22", "VR_LIVCIAX", u"Livro caixa"},
    {"22", "VR_ALIMENT", u"Pensão alimentícia"},
    {"22", "VR_DEDUC", u"Dependentes"},
    {"22", "VR_PREVID", u"Previdência oficial"},
    {"22", "VR_BASECALCULO", u"Base de cálculo do mês"},
    {"22", "VR_IMPOSTO", u"Carnê-leão"},
    {"23", "C60", u"Descrição dos outros rendimentos isentos"},
    {"24", "TX_OUTROS", u"Descrição dos outros rendimentos"},
    {"25", "NM_DEPEND", u"Nome do dependente"},
    {"26", "NM_BENEF", u"Nome do beneficiário"},
    {"26", "VR_PAGTO", u"Valor pago"},
    {"26", "VR_REDUC", u"Parcela não dedutível/valor reembolsado"},
    {"27", "TX_BEM", u"Discriminação"},
    {"27", "VR_ANTER", u"Situação em 31/12/2004"},
    {"27", "VR_ATUAL", u"Situação em 31/12/2005"},
    {"28", "TX_DIV", u"Discriminação"},
    {"28", "VR_ANTER", u"Situação em 31/12/2004"},
    {"28", "VR_ATUAL", u"Situação em 31/12/2005"},
    {"29", "VR_BASE", u"Base de cálculo do imposto"},
    {"29", "VR_TOTALCONJ", u"Total"},
    {"30", "NM_INVENT", u"Nome do inventariante"},
    {"30", "END_INVENT", u"Endereço do inventariante"},
    {"35", "ALIMENT_NM_NOME", u"Nome do alimentando"},
    {"50", "NM_IMOVEL", u"Nome do imóvel"},
    {"50", "NM_LOCAL", u"Localização do imóvel"},
    {"50", "QT_AREA", u"Área (ha)"},
    {"50", "PC_PARTIC", u"Participação (%)"},
    {"51", "VR_DESP", u"Despesas de custeio/investimento"},
    {"51", "VR_REC", u"Receita bruta mensal"},
    {"52", "VR_RECTOTAL", u"Total da receita bruta"},
    {"52", "VR_DESPTOTAL", u"Total das despesas de custeio/investimento"},
    {"52", "VR_RES1REAL", u"Resultado I"},
    {"52", "VR_PREJEXERCANT", u"Prejuízo de exercício anterior"},
    {"52", "VR_RESAPOS", u"Resultado após compensação do prejuízo"},
    {"52", "VR_OPCAO", u"Opção pelo arbitramento"},
    {"52", "VR_RESTRIB", u"Resultado tributável"},
    {"52", "VR_PREJUIZO", u"Prejuízo a compensar"},
    {"52", "VR_RESNAOTRIBAR", u"Resultado não-tributável"},
    {"52", "VR_RES1DOLAR", u"Resultado I - US$"},
    {"53", "QT_INIC", u"Estoque inicial"},
    {"53", "QT_COMPRA", u"Aquisições no ano"},
    {"53", "QT_NASCIM ", u"Nascidos no ano"},
    {"53", "QT_PERDA", u"Consumo e perdas"},
    {"53", "QT_VENDA", u"Vendas no ano"},
    {"53", "QT_ESTFINAL", u"Estoque final"},
    {"54", "TX_BEM", u"Discriminação"},
    {"54", "VR_BEM", u"Valor (R$)"},
    {"55", "TX_DIVIDA", u"Discriminação"},
    {"55", "VR_DIVATE", u"Contraídas até 2004"},
    {"55", "VR_DIVATU", u"Contraídas em 2005"},
    {"55", "VR_DIVPAG", u"Efetivamente pagas em 2005"},
    {"56", "RECEITABRUTA", u"Receita bruta anual - moeda original"},
    {"56", "DESPCUSTEIO", u"Despesas de custeio/investimento - moeda original"},
    {"56", "RESORIGINAL", u"Resultado I - moeda original"},
    {"56", "RESDOLAR", u"Resultado I - US$"},
    {"18", "VR_TOTBENSANOBASEANT", u"Total dos bens em 31/12/2004"},
    {"18", "VR_TOTBENSANOBASE", u"Total dos bens em 31/12/2005"},
    {"18", "VR_TOTDIVIDAANOBASEANTERIOR", u"Total das dívidas em 31/12/2004"},
    {"18", "VR_TOTDIVIDAANOBASE", u"Total das dívidas em 31/12/2005"},
    {"20", "VR_BENSANT", u"Total dos bens em 31/12/2004"},
    {"20", "VR_BENSATUAL", u"Total dos bens em 31/12/2005"},
    {"20", "VR_DIVIDAANT", u"Total das dívidas em 31/12/2004"},
    {"20", "VR_DIVIDAATUAL", u"Total das dívidas em 31/12/2005"},
    {"", "VR_RENDJUR", u"Total dos rendimentos recebidos de pessoas jurídicas"},
    {"", "VR_TOTTRIB", u"Total dos rendimentos tributáveis"},
    {"", "VR_RENDTRIB", u"Total dos rendimentos tributáveis"},
};

} // namespace

namespace nomes_campos
{

// Scans kFichas for the record's type and, for the types split by side, completes the name from
// the record's own content. A record 52 with "1" in IN_EXTERIOR gives "Apuração do Resultado -
// Exterior"; a record 51 gives its ficha's name as the table has it.
QString FichaDoRegistro(const TRegistroTXT& registro)
{
    const QString& tipo = registro.GetTipoRegistro();
    for (const FichaDoTipo& f : kFichas) {
        if (tipo != QLatin1String(f.tipo))
            continue;
        QString ficha = QString::fromUtf16(f.ficha);
        if (f.comLado) {
            // Only the exact content "1" means abroad; whatever else the field holds, blank
            // included, counts as Brazil. GetCampo raises EInvalido when the layout lacks the
            // field, which is why it is asked only for the rows marked comLado.
            const bool exterior =
                registro.GetCampo(QStringLiteral("IN_EXTERIOR")).GetConteudo() == QLatin1String("1");
            ficha += exterior ? QStringLiteral(" - Exterior") : QStringLiteral(" - Brasil");
        }
        return ficha;
    }
    // An unlisted type is no error here: MensagemCampoRecusado tests for the empty name and words
    // its sentence without a ficha.
    return {};
}

// Looks for the caption in one pass over kLegendas, preferring the row of this very record type to
// the general one. The type must match exactly, the field's name in any case.
QString LegendaDoCampo(const QString& tipoRegistro, const QString& nomeCampo)
{
    // The general row found on the way is only remembered, since a row of the record's own type
    // may still come further down.
    const Legenda* geral = nullptr;
    for (const Legenda& l : kLegendas) {
        if (nomeCampo.compare(QLatin1String(l.campo), Qt::CaseInsensitive) != 0)
            continue;
        if (tipoRegistro == QLatin1String(l.tipo))
            return QString::fromUtf16(l.legenda);
        // The first general row is kept, so a second one for the same field would have no effect.
        if (!*l.tipo && !geral)
            geral = &l;
    }
    // Spaces are trimmed only from a name shown as it is, after the search has compared it
    // untrimmed.
    return geral ? QString::fromUtf16(geral->legenda) : nomeCampo.trimmed();
}

// Builds the sentence from the inside out: first the place, from the ficha and the caption, then
// the whole message around it. For QT_INIC in a record 53 of Brazil the place reads: do campo
// "Estoque inicial" da ficha "Movimentação do Rebanho - Brasil".
QString MensagemCampoRecusado(const TRegistroTXT& registro, const QString& nomeCampo, const QString& motivo)
{
    const QString ficha = FichaDoRegistro(registro);
    const QString legenda = LegendaDoCampo(registro.GetTipoRegistro(), nomeCampo);
    // Both forms begin with "do campo" because the sentence below puts them right after "o valor".
    const QString onde = ficha.isEmpty()
                             ? QStringLiteral("do campo \"%1\"").arg(legenda)
                             : QStringLiteral("do campo \"%1\" da ficha \"%2\"").arg(legenda, ficha);
    // Both texts go into one call of arg, which fills the two places in a single pass: a "%1" or
    // "%2" inside the reason or the caption stays as text instead of being filled in turn.
    return QStringLiteral("A declaração não pôde ser gravada: o valor %1 não cabe no arquivo da "
                          "declaração. Corrija-o na ficha e grave novamente.\n(%2)")
        .arg(onde, motivo);
}

} // namespace nomes_campos
