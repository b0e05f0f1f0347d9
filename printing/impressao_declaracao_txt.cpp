// The declaration in text mode: the entry, the order of the parts, the line forms and the
// personal sections (identification, dependants, payments, assets, debts, spouse, estate).

#include "printing/impressao_declaracao_txt.h"

#include "model/alimentando.h"
#include "model/bem.h"
#include "model/conjuge.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/endereco.h"
#include "model/formatador.h"
#include "model/inventariante.h"
#include "model/pagamento.h"
#include "model/tabelas.h"
#include "persistence/fabrica_vesk.h"
#include "printing/formatos_impressao.h"
#include "printing/imp_texto.h"
#include "printing/sr_visible.h"

namespace
{

// A missing table element gives an empty text, so callers can pass a null pointer straight from a
// getter. With descricao true the element's description is taken, otherwise its code.
QString DescricaoOuCodigo(const ElementoTabela* elemento, bool descricao)
{
    return elemento ? (descricao ? elemento->GetDescricao() : elemento->GetCodigo()) : QString();
}

} // namespace

// The object keeps references to the facade and the engine, so both must outlive it; the
// identifier is shared. Nothing is written here.
ImpressaoDeclaracaoTXT::ImpressaoDeclaracaoTXT(IFachadaVesk& fachada, ImpTexto& impressora,
                                               const std::shared_ptr<IdDeclaracao>& declaracao)
    : f_(fachada), t_(impressora), id_(declaracao)
{
}

void ImpressaoDeclaracaoTXT::Imprimir(const std::shared_ptr<IdDeclaracao>& declaracao,
                                      const SrVisible* selecao, const QString& /*porta*/,
                                      const QString& acento, ExecucaoImpressao* execucao)
{
    // The port argument is dropped and the factory's facade is put in its place; the other
    // overload does the printing.
    Imprimir(FabricaVesk::ObterFachada(), declaracao, selecao, acento, execucao);
}

void ImpressaoDeclaracaoTXT::Imprimir(const std::shared_ptr<IFachadaVesk>& fachada,
                                      const std::shared_ptr<IdDeclaracao>& declaracao,
                                      const SrVisible* selecao, const QString& acento,
                                      ExecucaoImpressao* execucao)
{
    // The engine is declared before the object that refers to it, so it is destroyed after it.
    // Constructing it can raise EErroImpressao, in which case nothing has been written yet.
    ImpTexto impressora;
    // The accent mode is static in ImpTexto and stays set after this print, so it is set here for
    // each print before the first line is written.
    ImpTexto::SetAcento(acento);
    ImpressaoDeclaracaoTXT impressao(*fachada, impressora, declaracao);
    // The header lines must be known before the first part is written, because the engine repeats
    // them whenever it breaks a page.
    impressao.ImprimirCabecalho();
    impressao.ImprimirPartes(selecao);
    // Up to this point the lines are only in the engine's work file; this call sends them to the
    // port, or to the current printer through the run.
    impressora.Imprimir(execucao);
}

// The order of the tests is the order of the parts on paper. The model of the declaration decides
// first and the selection second: a selection that asks for Pagamentos prints nothing for a
// simplified declaration, because that part also needs completa.
void ImpressaoDeclaracaoTXT::ImprimirPartes(const SrVisible* s)
{
    const bool completa = id_->GetCompleta();
    // A null selection is passed on to the static Imprime, so this test needs no check of its own,
    // unlike the spouse test further down, which reads the selection directly.
    const auto parte = [s](SrVisible::Quadro quadro) { return SrVisible::Imprime(s, quadro); };
    if (parte(SrVisible::Identificacao))
        ImprimirIdentificacao();
    if (completa) {
        if (parte(SrVisible::RendJuridica))
            ImprimirRendJuridica(true, false);
        if (parte(SrVisible::RendJuridicaDep))
            ImprimirRendJuridica(true, true);
        if (parte(SrVisible::RendFisica))
            ImprimirRendFisica(false);
        if (parte(SrVisible::RendFisicaDep))
            ImprimirRendFisica(true);
        if (parte(SrVisible::Isentos))
            ImprimirIsentos();
        if (parte(SrVisible::Exclusiva))
            ImprimirExclusiva();
        if (parte(SrVisible::ImpostoPago))
            ImprimirImpostoPago();
    } else {
        // The simplified model has its own selection flags for company income. The same routine
        // serves both models, and its first argument leaves out the amounts that belong to the
        // complete one.
        if (parte(SrVisible::RendJuridicaSimpl))
            ImprimirRendJuridica(false, false);
        if (parte(SrVisible::RendJuridicaDepSimpl))
            ImprimirRendJuridica(false, true);
        if (parte(SrVisible::RendImpPagoSimplTit))
            ImprimirRendImpPago(false);
        if (parte(SrVisible::RendImpPagoSimplDep))
            ImprimirRendImpPago(true);
        if (parte(SrVisible::TransportesSimpl))
            ImprimirTransportes();
    }
    if (parte(SrVisible::Dependentes))
        ImprimirDependentes();
    if (completa && parte(SrVisible::Pagamentos))
        ImprimirPagamentos();
    if (parte(SrVisible::Bens))
        ImprimirBens();
    if (parte(SrVisible::Dividas))
        ImprimirDividas();
    // The spouse part has one flag for each model, and either of them is enough whatever the model
    // of this declaration. The null test must come first, since the getters are called on the
    // selection itself.
    if (!s || s->GetConjugeComp() || s->GetConjugeSimp())
        ImprimirConjuge();
    if (parte(SrVisible::Espolio))
        ImprimirEspolio();
    if (completa && parte(SrVisible::Resumo))
        ImprimirResumoCompleta();
    if (!completa && parte(SrVisible::ResumoSimpl))
        ImprimirResumoSimplificada();
    if (parte(SrVisible::AtividadeRuralBrasil))
        ImprimirAtividadeRural(false);
    if (parte(SrVisible::AtividadeRuralExterior))
        ImprimirAtividadeRural(true);
    if (parte(SrVisible::RendaVariavel))
        ImprimirRendaVariavel();
}

// --- Shared routines and line forms ----------------------------------------------------------------

QString ImpressaoDeclaracaoTXT::CompletarBrancos(int largura, const QString& texto)
{
    // A text already at or over the width comes back whole and is not cut. With a width of 55,
    // "CPF" gets 52 blanks, while a caption of 60 characters stays at 60.
    return texto.size() >= largura ? texto : texto.leftJustified(largura, QLatin1Char(' '));
}

QString ImpressaoDeclaracaoTXT::FormatarCEP(const QString& cep)
{
    // The leading :: selects the global function. Without it the name would find this member again
    // and the call would recurse without end.
    return ::FormatarCEP(cep);
}

QString ImpressaoDeclaracaoTXT::ObterNomePais(int codigo)
{
    // The global function needs the facade to look up the country, which is why this member is not
    // static like FormatarCEP.
    return ::ObterNomePais(f_, codigo);
}

void ImpressaoDeclaracaoTXT::Texto(const QString& texto)
{
    // The caption forms below all end in this call, so the engine's margin, wrap, accent
    // conversion and page count apply to them alike.
    t_.ImprimirLinha(texto);
}

void ImpressaoDeclaracaoTXT::Branco()
{
    t_.ImprimirLinha(QStringLiteral(" "));
}

void ImpressaoDeclaracaoTXT::Separador()
{
    t_.ImprimirSeparador();
}

void ImpressaoDeclaracaoTXT::Tracejado()
{
    t_.ImprimirTracejado();
}

// The value starts at column 56 when the caption has at most 55 characters, which leaves 74 - 55 =
// 19 columns before the engine wraps the line. A longer caption is followed by the value at once,
// with no blank between them.
void ImpressaoDeclaracaoTXT::Preenchida(const QString& legenda, const QString& valor, int largura)
{
    Texto(CompletarBrancos(largura, legenda) + valor);
}

void ImpressaoDeclaracaoTXT::Quantia(const QString& legenda, double valor, int largura)
{
    Preenchida(legenda, FormatarQuantia(valor), largura);
}

// Differs from Quantia in the formatter, Formatador::FormatarValor instead of FormatarQuantia, and
// in having no width argument: the default 55 of Preenchida applies.
void ImpressaoDeclaracaoTXT::QuantiaResumo(const QString& legenda, double valor)
{
    Preenchida(legenda, Formatador::FormatarValor(valor));
}

// No padding is added, so the caption must bring its own separator, as "Nome: " does. This suits
// texts of free length, which would have only 19 columns after a padded caption.
void ImpressaoDeclaracaoTXT::Juntar(const QString& legenda, const QString& valor)
{
    Texto(legenda + valor);
}

// The list must hold at least one caption, because last() is not valid on an empty list. With
// three captions the loop writes the first two and the third carries the amount; with one caption
// the loop does not run.
void ImpressaoDeclaracaoTXT::Quantias(const QStringList& legendas, double valor)
{
    for (int i = 0; i + 1 < legendas.size(); ++i)
        Texto(legendas[i]);
    Quantia(legendas.last(), valor);
}

void ImpressaoDeclaracaoTXT::QuantiasResumo(const QStringList& legendas, double valor)
{
    for (int i = 0; i + 1 < legendas.size(); ++i)
        Texto(legendas[i]);
    QuantiaResumo(legendas.last(), valor);
}

// --- Personal sections -------------------------------------------------------------------------------

void ImpressaoDeclaracaoTXT::ImprimirCabecalho()
{
    // The returned record is not used here; the CPF and the name of the header come from the
    // identifier.
    f_.RecuperarContribuinte(*id_);
    // Nothing is printed by this routine: it only replaces the engine's list of header lines,
    // which the engine writes at the top of its pages.
    t_.LimparCabecalho();
    t_.AdicionarCabecalho(QStringLiteral("IMPOSTO DE RENDA - PESSOA FÍSICA"));
    t_.AdicionarCabecalho(QStringLiteral("CPF:") + id_->GetCPFFormatado());
    t_.AdicionarCabecalho(QStringLiteral("NOME:") + id_->GetNome());
    t_.AdicionarCabecalho(QStringLiteral("EXERCÍCIO:2006   ANO BASE:2005"));
}

void ImpressaoDeclaracaoTXT::ImprimirIdentificacao()
{
    // The taxpayer, the address and the declaration may each be absent. The pointers are tested
    // one by one, so a missing record leaves blanks or drops its own lines without stopping the
    // others.
    const Contribuinte* c = f_.RecuperarContribuinte(*id_);
    const Endereco* e = c ? c->GetEndereco() : nullptr;
    Declaracao* d = f_.RecuperarDeclaracao(id_);
    Texto(QStringLiteral("IDENTIFICAÇÃO DO CONTRIBUINTE"));
    Separador();
    Preenchida(QStringLiteral("CPF"), id_->GetCPFFormatado());
    Juntar(QStringLiteral("Nome: "), id_->GetNome());
    // An absent taxpayer and a date that formats to an empty text are handled alike: the caption
    // is written alone, without padding.
    if (c && !FormatarData(c->GetDataNascimento()).isEmpty())
        Preenchida(QStringLiteral("Data de nascimento"), FormatarData(c->GetDataNascimento()));
    else
        Texto(QStringLiteral("Data de nascimento"));
    Preenchida(QStringLiteral("Título eleitoral"), c ? c->GetTituloEleitoral() : QString());
    if (e) {
        Juntar(QStringLiteral("Endereço : "),
               CapitalizarPrimeira(e->GetTipoLogradouro()) + " " + e->GetLogradouro());
        Preenchida(QStringLiteral("Número"), e->GetNumero());
        Juntar(QStringLiteral("Complemento : "), e->GetComplemento());
        Juntar(QStringLiteral("Bairro/Distrito: "), e->GetBairro());
        // An address abroad has its own captions and plain codes. Any other address type takes the
        // branch below, where the municipality is printed by description and the state by code.
        if (e->GetTipoEndereco() == Endereco::kExterior) {
            Preenchida(QStringLiteral("Cód. Ext."), e->GetCodigoExterior());
            Preenchida(QStringLiteral("ZIP"), FormatarCEP(e->GetCEP()));
            Preenchida(QStringLiteral("DDI/Telefone"), e->GetDDDFone() + " " + e->GetNumeroFone());
            Preenchida(QStringLiteral("DDI/Fax"), e->GetDDDFax() + " " + e->GetNumeroFax());
            Juntar(QStringLiteral("Cidade :"), e->GetCidade());
            Juntar(QStringLiteral("Estado : "), e->GetCodigoExterior());
            Juntar(QStringLiteral("País : "), e->GetCodigoPais());
        } else {
            Juntar(QStringLiteral("Município :"), DescricaoOuCodigo(e->GetMunicipio(), true));
            Preenchida(QStringLiteral("Estado"), DescricaoOuCodigo(e->GetUF(), false));
            Preenchida(QStringLiteral("CEP"), FormatarCEP(e->GetCEP()));
        }
    }
    // The layout shared by the two occupation tables. With no element both halves are empty and
    // the last line is just " - ", so the block keeps its four lines.
    const auto tabela = [this](const QString& titulo, const ElementoTabela* elemento) {
        Branco();
        Texto(titulo);
        Texto(QStringLiteral("Código - Descrição"));
        Texto(DescricaoOuCodigo(elemento, false) + " - " + DescricaoOuCodigo(elemento, true));
    };
    tabela(QStringLiteral("NATUREZA DA OCUPAÇÃO"), c ? c->GetNaturezaOcupacao() : nullptr);
    tabela(QStringLiteral("OCUPAÇÃO PRINCIPAL"), c ? c->GetOcupacaoPrincipal() : nullptr);
    Branco();
    // Without the declaration the section ends here, after the personal data already written.
    if (!d)
        return;
    // The answer has three cases. Yes prints the receipt number under "exercício de 2006"; no and
    // unanswered both print the last declaration's number under "do exercício de 2005", but an
    // unanswered one has no "Retificadora" line.
    const TSimNao retificadora = d->GetRetificadora();
    if (retificadora == SimNaoSim) {
        Preenchida(QStringLiteral("Retificadora"), QStringLiteral("SIM"));
        Texto(QStringLiteral("Número do recibo da declaração anterior"));
        Preenchida(QStringLiteral("exercício de 2006"), d->GetNumeroReciboDeclaracaoAnterior());
    } else {
        if (retificadora == SimNaoNao)
            Preenchida(QStringLiteral("Retificadora"), QStringLiteral("NÃO"));
        Texto(QStringLiteral("Número do recibo da declaração anterior"));
        Preenchida(QStringLiteral("do exercício de 2005"), d->GetNumeroReciboUltimaDeclaracao());
    }
    // An unanswered question keeps its caption, followed by a colon and not padded, so the reader
    // can tell it from a no.
    const auto simNao = [this](const QString& legenda, TSimNao resposta) {
        if (resposta == SimNaoSim)
            Preenchida(legenda, QStringLiteral("SIM"));
        else if (resposta == SimNaoNao)
            Preenchida(legenda, QStringLiteral("NÃO"));
        else
            Texto(legenda + QStringLiteral(": "));
    };
    simNao(QStringLiteral("Declaração em conjunto"), d->GetDeclaracaoConjunta());
    simNao(QStringLiteral("Endereço diferente"), d->GetMudancaEndereco());
}

void ImpressaoDeclaracaoTXT::ImprimirDependentes()
{
    const auto dependentes = f_.RecuperarDependentes(*id_, OrdemAtual);
    // An empty list drops the whole section, the total included.
    if (dependentes->Quantidade() < 1)
        return;
    Separador();
    Texto(QStringLiteral("DEPENDENTES"));
    Separador();
    for (int i = 0; i < dependentes->Quantidade(); ++i) {
        const Dependente& d = *dependentes->Obter(i);
        Preenchida(QStringLiteral("Código"), d.GetCodigo());
        Juntar(QStringLiteral("Nome: "), d.GetNome());
        if (!FormatarData(d.GetDataNascimento()).isEmpty())
            Preenchida(QStringLiteral("Data Nascimento"), FormatarData(d.GetDataNascimento()));
        else
            Texto(QStringLiteral("Data Nascimento"));
        Preenchida(QStringLiteral("CPF"), Formatador::FormatarCPF(d.GetCPF()));
        // The dashed line closes each dependant, so the last one is also set apart from the total
        // below.
        Tracejado();
    }
    // The total is asked of the facade and not added up in the loop, so a change to the lines
    // above does not alter it.
    Juntar(QStringLiteral("TOTAL DE DEDUÇÃO COM DEPENDENTES:"),
           FormatarQuantia(f_.CalcularDeducaoDependentes(*id_)));
}

void ImpressaoDeclaracaoTXT::ImprimirPagamentos()
{
    const auto pagamentos = f_.RecuperarPagamentos(*id_, OrdemAtual);
    if (pagamentos->Quantidade() < 1)
        return;
    Separador();
    Texto(QStringLiteral("PAGAMENTOS E DOAÇÕES EFETUADOS"));
    Separador();
    for (int i = 0; i < pagamentos->Quantidade(); ++i) {
        const Pagamento& p = *pagamentos->Obter(i);
        Preenchida(QStringLiteral("Código"), p.GetCodigo());
        Juntar(QStringLiteral("Nome do Beneficiário: "), p.GetNome());
        Preenchida(QStringLiteral("CPF/CNPJ"), Formatador::FormatarCPFCNPJ(p.GetNIBeneficiario()));
        Quantia(QStringLiteral("Valor pago"), p.GetValorPago());
        Quantia(QStringLiteral("Parc. Não dedutível"), p.GetValorDedutivel());
        const QString codigo = p.GetCodigo();
        QString nome;
        // Tells a beneficiary that was found from one that was not. An empty name cannot serve for
        // that, because a found record may have no name and its caption is still printed.
        bool achado = false;
        // The payment code decides in which list the same key is looked up: "05" and "06" among
        // the alimentandos, "03" and "04" among the dependants. Other codes print no name. The
        // comparison is of exact text, so "5" would not match "05".
        if (codigo == QLatin1String("05") || codigo == QLatin1String("06")) {
            if (const Alimentando* a = f_.LocalizarAlimentando(*id_, p.GetChaveDependente())) {
                nome = a->GetNome();
                achado = true;
            }
        } else if (codigo == QLatin1String("03") || codigo == QLatin1String("04")) {
            if (const Dependente* d = f_.LocalizarDependente(*id_, p.GetChaveDependente())) {
                nome = d->GetNome();
                achado = true;
            }
        }
        if (achado)
            Juntar(QStringLiteral("Nome do Dependente/alimentando: "), nome);
        Tracejado();
    }
}

void ImpressaoDeclaracaoTXT::ImprimirBens()
{
    const auto bens = f_.RecuperarBens(*id_, OrdemAtual);
    if (bens->Quantidade() < 1)
        return;
    Separador();
    Texto(QStringLiteral("DECLARAÇÃO DE BENS E DIREITOS"));
    Separador();
    for (int i = 0; i < bens->Quantidade(); ++i) {
        const Bem& b = *bens->Obter(i);
        Preenchida(QStringLiteral("Código"), b.GetCodigo());
        Juntar(QStringLiteral("Discriminação: "), b.GetDiscriminacao());
        Branco();
        // A country code of zero means there is no country to show, and the line with its blank is
        // left out. Otherwise the code and the name looked up for it are printed.
        if (b.GetCodigoPais() != 0) {
            Texto(" " + QString::number(b.GetCodigoPais()) + " " + ObterNomePais(b.GetCodigoPais()));
            Branco();
        }
        Quantia(QStringLiteral("Situação em 31/12/2004"), b.GetValorAnoAnterior());
        Quantia(QStringLiteral("Situação em 31/12/2005"), b.GetValorAnoAtual());
        Tracejado();
    }
    // Reached only when there is at least one asset, because of the early return above.
    Quantia(QStringLiteral("TOTAL EM 31/12/2004"), f_.ObterTotalBensAnoAnterior(*id_));
    Quantia(QStringLiteral("TOTAL EM 31/12/2005"), f_.ObterTotalBensAnoAtual(*id_));
}

void ImpressaoDeclaracaoTXT::ImprimirDividas()
{
    const auto dividas = f_.RecuperarDividas(*id_, OrdemAtual);
    // The test covers the heading and the items but not the totals: with no debts the two total
    // lines are still written, without a heading.
    if (dividas->Quantidade() > 0) {
        Separador();
        Texto(QStringLiteral("DÍVIDAS E ÔNUS REAIS"));
        Separador();
        for (int i = 0; i < dividas->Quantidade(); ++i) {
            const Divida& d = *dividas->Obter(i);
            Preenchida(QStringLiteral("Código"), d.GetCodigo());
            Juntar(QStringLiteral("Discriminação: "), d.GetDiscriminacao());
            Quantia(QStringLiteral("Situação em 31/12/2004"), d.GetValorAnoAnterior());
            Quantia(QStringLiteral("Situação em 31/12/2005"), d.GetValorAnoAtual());
            Tracejado();
        }
    }
    Quantia(QStringLiteral("TOTAL EM 31/12/2004"), f_.ObterTotalDividasAnoAnterior(*id_));
    Quantia(QStringLiteral("TOTAL EM 31/12/2005"), f_.ObterTotalDividasAnoAtual(*id_));
}

void ImpressaoDeclaracaoTXT::ImprimirConjuge()
{
    // The heading is written before the record is looked up, so a selected part shows its title
    // even when there is no spouse.
    Separador();
    Texto(QStringLiteral("INFORMAÇÕES DO CÔNJUGE"));
    Separador();
    const Conjuge* c = f_.RecuperarConjuge(*id_);
    if (!c)
        return;
    Preenchida(QStringLiteral("CPF do cônjuge"), c->GetCPFFormatado());
    // Only an explicit no takes the first form, which gives the tax paid as one calculated sum. A
    // yes or an unanswered question takes the second, where withheld tax and carnê-leão have
    // separate lines.
    if (c->GetEhSimplificada() == SimNaoNao) {
        Quantia(QStringLiteral("Base de cálculo"), c->GetBaseCalculo());
        Quantia(QStringLiteral("Total do imposto pago"), c->CalcularImpostoPago());
        Quantia(QStringLiteral("Rendimentos isentos e não-tributáveis"), c->GetRendIsentos());
        Quantia(QStringLiteral("Rendimentos sujeitos à tributação exclusiva"), c->GetRendTribExclusiva());
    } else {
        Quantia(QStringLiteral("Base de cálculo do imposto devido"), c->GetBaseCalculo());
        Quantia(QStringLiteral("Imposto retido na fonte"), c->GetImpostoRetidoFonte());
        Quantia(QStringLiteral("Carnê-leão e imposto complementar"), c->GetCarneLeao());
        Quantia(QStringLiteral("Rendimentos isentos e não-tributáveis"), c->GetRendIsentos());
        Quantias({QStringLiteral("Rendimentos sujeitos à tributação"),
                  QStringLiteral("exclusiva(inclusive 13º salário)")},
                 c->GetRendTribExclusiva());
    }
    Branco();
    Quantia(QStringLiteral("RESULTADO"), c->CalcularTotal());
}

void ImpressaoDeclaracaoTXT::ImprimirEspolio()
{
    const Inventariante* i = f_.RecuperarInventariante(*id_);
    Separador();
    Texto(QStringLiteral("INVENTARIANTE"));
    Separador();
    // With no inventariante record the texts are empty, and the section still comes out with its
    // three captions, ready to be read as a blank form.
    const QString cpf = i ? i->GetCPFInventariante() : QString();
    if (!cpf.isEmpty())
        Preenchida(QStringLiteral("CPF do inventariante"), Formatador::FormatarCPF(cpf));
    else
        Texto(QStringLiteral("CPF do inventariante:"));
    Juntar(QStringLiteral("Nome do inventariante: "), i ? i->GetNomeInventariante() : QString());
    Juntar(QStringLiteral("Endereço do inventariante: "), i ? i->GetEndInventariante() : QString());
}
