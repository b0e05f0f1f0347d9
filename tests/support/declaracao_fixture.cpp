/*
 * Builds the fixture in steps that need one another in order: the repositories, then the
 * registries constructed over them, then a declaration of the chosen model, which is handed
 * pointers to those registries. What a test adds goes straight into a repository, with no registry
 * taking part in the call. Some repositories also point back at registries, because their records
 * are given the registries of other fichas; those pointers are plain and own nothing. The exempt
 * and exclusively taxed income records get theirs again at each Recuperar, while the rural result
 * repository writes them into its two records as soon as they are set.
 */
#include "tests/support/declaracao_fixture.h"

namespace
{

// The two check digits hold, so code that verifies a CPF accepts it: the weighted sum of the first
// nine digits is 295, and 2950 mod 11 gives 2; with that digit included the sum is 347, and 3470
// mod 11 gives 5.
const QString kCpfTitular = QStringLiteral("52998224725");

} // namespace

// ---------------------------------------------------------------------------------------
// In-memory repositories

std::shared_ptr<IIteratorRendPJ> RepositorioRendPJMemoria::Recuperar(const IdDeclaracao& id, bool dependente)
{
    // This interface has no order parameter, unlike the list underneath, so OrdemAtual fills the
    // place.
    return Lado(dependente).Recuperar(id, OrdemAtual);
}

void RepositorioRendPJMemoria::Incluir(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente)
{
    // The list takes ownership of the row. The side passed here decides where the row lives, and
    // later calls have to name the same side to reach it.
    Lado(dependente).Incluir(id, std::move(linha));
}

void RepositorioRendPJMemoria::Excluir(const IdDeclaracao& id, RendPJ* linha, bool dependente)
{
    // The side must be the one the row was added to: the two lists share nothing, so a holder's
    // row is not in the dependants' list.
    Lado(dependente).Excluir(id, linha);
}

void RepositorioRendPJMemoria::Salvar(const IdDeclaracao& id, bool dependente)
{
    // Reaches one side only; a test that changed both needs a call for each.
    Lado(dependente).Salvar(id);
}

RepositorioRendaVariavelMemoria::RepositorioRendaVariavelMemoria()
{
    // Each record takes its month in its constructor, so the months run from 1 to 12, not from 0.
    for (int mes = 1; mes <= 12; ++mes)
        colecao.GetLista().push_back(std::make_unique<RendaVariavel>(mes));
}

RendIsentosNaoTributaveis* RepositorioRendIsentosMemoria::Recuperar(const IdDeclaracao& id)
{
    // The same record goes out at every call, brought up to date with the id and registries known
    // now. A pointer kept from an earlier call therefore sees the id of the latest one.
    registro.SetIdDeclaracao(id);
    // Null until CriarCadastros has handed the registries to this repository; a registry set later
    // reaches the record only at the next Recuperar.
    registro.SetCadastroResultadoAR(resultadoAR_);
    registro.SetCadastroGanhosCapital(ganhosCapital_);
    registro.SetCadastroVariacaoCambial(variacaoCambial_);
    return &registro;
}

RendTribExclusiva* RepositorioRendTribExclusivaMemoria::Recuperar(const IdDeclaracao& id)
{
    // Works as in the exempt income repository: one lasting record, given its id and its
    // registries again each time it is asked for.
    registro.SetIdDeclaracao(id);
    registro.SetCadastroRendPJ(rendPJ_);
    registro.SetCadastroRendaVariavel(rendaVariavel_);
    registro.SetCadastroGanhosCapital(ganhosCapital_);
    registro.SetCadastroVariacaoCambial(variacaoCambial_);
    return &registro;
}

// ---------------------------------------------------------------------------------------
// The declaration

DeclaracaoMemoria::DeclaracaoMemoria(Modelo modelo) : id(kCpfTitular)
{
    // The id is filled in before the switch, because the declaration is constructed from it.
    id.SetCPF(kCpfTitular);
    id.SetNome(QStringLiteral("JOSE DA SILVA"));
    // Only the simplified model clears the flag: both Completa and Saida set it to true.
    id.SetCompleta(modelo != Modelo::Simplificada);
    // Must come before CriarCadastros, whose registries are constructed from these pointers and
    // would otherwise be given null ones.
    CriarRepositorios();
    CriarCadastros();
    switch (modelo) {
    case Modelo::Simplificada:
        declaracao = std::make_unique<DeclaracaoSimplificada>(id);
        break;
    case Modelo::Completa:
        declaracao = std::make_unique<DeclaracaoCompleta>(id);
        break;
    case Modelo::Saida:
        declaracao = std::make_unique<DeclaracaoSaida>(id);
        break;
    }
    // Has to be last: it dereferences the declaration made by the switch and hands out registries
    // made by CriarCadastros.
    LigarCadastros();
}

// Members go in the reverse of their declaration order: the declaration first, then the registries
// it was given pointers to, then this object's shares of the repositories.
DeclaracaoMemoria::~DeclaracaoMemoria() = default;

void DeclaracaoMemoria::CriarRepositorios()
{
    // None of these takes another as an argument, so their order is free. All are built whatever
    // the model, so a test can fill a ficha its declaration is never linked to.
    contribuinte = std::make_shared<RegistroMemoria<IRepositorioContribuinte>>();
    inventariante = std::make_shared<RegistroMemoria<IRepositorioInventariante>>();
    conjuge = std::make_shared<RegistroMemoria<IRepositorioConjuge>>();
    dependentes = std::make_shared<RepositorioMemoria<IRepositorioDependente, ColecaoDependentes>>();
    bens = std::make_shared<RepositorioMemoria<IRepositorioBem, ColecaoBens>>();
    dividas = std::make_shared<RepositorioMemoria<IRepositorioDivida, ColecaoDividas>>();
    rendaVariavel = std::make_shared<RepositorioRendaVariavelMemoria>();
    ganhosCapital = std::make_shared<RepositorioGanhosCapitalMemoria>();
    variacaoCambial = std::make_shared<RepositorioVariacaoCambialMemoria>();
    identificacaoAR = std::make_shared<RepositorioIdentificacaoARMemoria>();
    receitasDespesasAR = std::make_shared<RepositorioReceitasDespesasARMemoria>();
    receitasDespesasExteriorAR = std::make_shared<RepositorioReceitasDespesasExteriorARMemoria>();
    bensAR = std::make_shared<RepositorioBensARMemoria>();
    dividasAR = std::make_shared<RepositorioDividasARMemoria>();
    rebanhoAR = std::make_shared<RepositorioRebanhoARMemoria>();
    resultadoAR = std::make_shared<RepositorioResultadoARMemoria>();
    rendPJ = std::make_shared<RepositorioRendPJMemoria>();
    alimentandos = std::make_shared<RepositorioMemoria<IRepositorioAlimentando, ColecaoAlimentandos>>();
    // One template serves both sides under two interfaces, so each side has its own twelve months
    // and its own count of saves.
    rendPFTitular = std::make_shared<MesesPFMemoria<IRepositorioRendPF>>();
    rendPFDependentes = std::make_shared<MesesPFMemoria<IRepositorioRendPFDependente>>();
    pagamentos = std::make_shared<RepositorioMemoria<IRepositorioPagamento, ColecaoPagamentos>>();
    rendIsentos = std::make_shared<RepositorioRendIsentosMemoria>();
    rendTribExclusiva = std::make_shared<RepositorioRendTribExclusivaMemoria>();
    rendImpostoPago = std::make_shared<RepositorioRendImpostoPagoMemoria>();
    procurador = std::make_shared<RepositorioProcuradorMemoria>();
}

void DeclaracaoMemoria::CriarCadastros()
{
    cadastroContribuintes = std::make_unique<CadastroContribuintes>(contribuinte);
    cadastroInventariantes = std::make_unique<CadastroInventariantes>(inventariante);
    cadastroConjuges = std::make_unique<CadastroConjuges>(conjuge);
    cadastroGanhosCapital = std::make_unique<CadastroGanhosCapital>(ganhosCapital);
    cadastroVariacaoCambial = std::make_unique<CadastroVariacaoCambial>(variacaoCambial);
    cadastroPagamentos = std::make_unique<CadastroPagamentos>(pagamentos);
    // Takes plain pointers to two other registries, so both must exist by now. Moving this line
    // above either of them would pass null without any compile error. The registry of alimentandos
    // below needs the payments one in the same way.
    cadastroDependentes = std::make_unique<CadastroDependentes>(dependentes, cadastroGanhosCapital.get(),
                                                                cadastroPagamentos.get());
    cadastroAlimentandos = std::make_unique<CadastroAlimentandos>(alimentandos, cadastroPagamentos.get());
    cadastroBens = std::make_unique<CadastroBens>(bens);
    cadastroDividas = std::make_unique<CadastroDividas>(dividas);
    cadastroRendaVariavel = std::make_unique<CadastroRendaVariavel>(rendaVariavel);
    cadastroIdentificacaoAR = std::make_unique<CadastroIdentificacaoAR>(identificacaoAR);
    cadastroReceitasDespesasAR = std::make_unique<CadastroReceitasDespesasAR>(receitasDespesasAR);
    cadastroReceitasDespesasExteriorAR =
        std::make_unique<CadastroReceitasDespesasExteriorAR>(receitasDespesasExteriorAR);
    cadastroBensAR = std::make_unique<CadastroBensAR>(bensAR);
    cadastroDividasAR = std::make_unique<CadastroDividasAR>(dividasAR);
    cadastroRebanhoAR = std::make_unique<CadastroRebanhoAR>(rebanhoAR);
    cadastroResultadoAR = std::make_unique<CadastroResultadoAR>(resultadoAR);
    cadastroRendPJ = std::make_unique<CadastroRendPJ>(rendPJ);
    // The holder's months go first, the dependants' second.
    cadastroRendimentosPFExterior =
        std::make_unique<CadastroRendimentosPFExterior>(rendPFTitular, rendPFDependentes);
    cadastroRendIsentos = std::make_unique<CadastroRendIsentosNaoTributaveis>(rendIsentos);
    cadastroRendTribExclusiva = std::make_unique<CadastroRendTribExclusiva>(rendTribExclusiva);
    cadastroRendImpostoPago = std::make_unique<CadastroRendImpostoPago>(rendImpostoPago);
    cadastroProcuradores = std::make_unique<CadastroProcuradores>(procurador);

    // Done after every registry is built, since get() on one not yet made returns null. The links
    // run both ways here: a registry shares ownership of its repository, while the repository
    // keeps only a plain pointer back, so no ownership cycle keeps them alive.
    resultadoAR->SetCadastroReceitasDespesasAR(cadastroReceitasDespesasAR.get());
    resultadoAR->SetCadastroReceitasDespesasExteriorAR(cadastroReceitasDespesasExteriorAR.get());
    // These calls only store the pointers in the repository; its record receives them at the next
    // Recuperar, not now.
    rendIsentos->SetCadastroResultadoAR(cadastroResultadoAR.get());
    rendIsentos->SetCadastroGanhosCapital(cadastroGanhosCapital.get());
    rendIsentos->SetCadastroVariacaoCambial(cadastroVariacaoCambial.get());
    rendTribExclusiva->SetCadastroRendPJ(cadastroRendPJ.get());
    rendTribExclusiva->SetCadastroRendaVariavel(cadastroRendaVariavel.get());
    rendTribExclusiva->SetCadastroGanhosCapital(cadastroGanhosCapital.get());
    rendTribExclusiva->SetCadastroVariacaoCambial(cadastroVariacaoCambial.get());
}

void DeclaracaoMemoria::LigarCadastros()
{
    // The declaration gets plain pointers and the fixture keeps ownership, so a declaration must
    // not be used after its DeclaracaoMemoria is gone. The registries down to the one for income
    // from companies go to every model; the rest depend on the casts below.
    Declaracao& d = *declaracao;
    d.SetCadastroContribuintes(cadastroContribuintes.get());
    d.SetCadastroInventariantes(cadastroInventariantes.get());
    d.SetCadastroConjuges(cadastroConjuges.get());
    d.SetCadastroDependentes(cadastroDependentes.get());
    d.SetCadastroBens(cadastroBens.get());
    d.SetCadastroDividas(cadastroDividas.get());
    d.SetCadastroRendaVariavel(cadastroRendaVariavel.get());
    d.SetCadastroGanhosCapital(cadastroGanhosCapital.get());
    d.SetCadastroVariacaoCambial(cadastroVariacaoCambial.get());
    d.SetCadastroIdentificacaoAR(cadastroIdentificacaoAR.get());
    d.SetCadastroReceitasDespesasAR(cadastroReceitasDespesasAR.get());
    d.SetCadastroReceitasDespesasExteriorAR(cadastroReceitasDespesasExteriorAR.get());
    d.SetCadastroBensAR(cadastroBensAR.get());
    d.SetCadastroDividasAR(cadastroDividasAR.get());
    d.SetCadastroRebanhoAR(cadastroRebanhoAR.get());
    d.SetCadastroResultadoAR(cadastroResultadoAR.get());
    d.SetCadastroRendPJ(cadastroRendPJ.get());
    // Registries set only where the declaration is a DeclaracaoCompleta. For one that is not,
    // their repositories still exist and can be filled, but this method does not link them.
    if (DeclaracaoCompleta* completa = Completa()) {
        completa->SetCadastroAlimentandos(cadastroAlimentandos.get());
        completa->SetCadastroRendimentosPFExterior(cadastroRendimentosPFExterior.get());
        completa->SetCadastroPagamentos(cadastroPagamentos.get());
        completa->SetCadastroRendIsentosNaoTributaveis(cadastroRendIsentos.get());
        completa->SetCadastroRendTribExclusiva(cadastroRendTribExclusiva.get());
    }
    // These are separate tests, not an else chain, so a declaration that passes more than one cast
    // gets the registries of each.
    if (DeclaracaoSimplificada* simplificada = Simplificada())
        simplificada->SetCadastroRendImpostoPago(cadastroRendImpostoPago.get());
    if (DeclaracaoSaida* saida = Saida())
        saida->SetCadastroProcuradores(cadastroProcuradores.get());
}

// ---------------------------------------------------------------------------------------
// Filling the fichas

RendPJ& DeclaracaoMemoria::AdicionarRendPJ(bool dependente, double rendimento, double retido,
                                           double previdencia, double decimoTerceiro)
{
    // The row is created in the side's list first and filled in place, so the reference returned
    // is the live row and a test can go on changing it. Salvar is not called.
    RendPJ* linha = rendPJ->Lado(dependente).Criar(id.GetCPF());
    // Every row gets this same payer number and name; a test that needs distinct payers must
    // change them on the returned row.
    linha->SetCGCCPF(QStringLiteral("11222333000181"));
    linha->SetNomeFontePagadora(QStringLiteral("EMPRESA LTDA"));
    linha->SetRedimentoPJ(rendimento);
    linha->SetImpostoRetidoFonte(retido);
    linha->SetPrevidenciaOficial(previdencia);
    linha->SetDecimoTerceiro(decimoTerceiro);
    // The flag picks the list and also marks the row, so the two agree. Changing the mark later
    // does not move the row to the other side.
    linha->SetEhDependente(dependente);
    return *linha;
}

RendimentoPFExterior& DeclaracaoMemoria::MesPF(bool dependentes, int mes)
{
    // Returns a month that already exists, creating nothing: asking twice for month 3 of one side
    // gives the same record, so a second value set on it replaces the first.
    return dependentes ? rendPFDependentes->Mes(mes) : rendPFTitular->Mes(mes);
}

Pagamento& DeclaracaoMemoria::AdicionarPagamento(const QString& codigo, double valorPago, int chave,
                                                 double reembolso)
{
    // A call with 1000.00, key 2 and 200.00 stores 1000.00 as the value paid, 200.00 through
    // SetValorDedutivel and 2 as the dependant's key. The code is stored as given, with no check
    // here that it exists.
    Pagamento* pagamento = pagamentos->Criar(id.GetCPF());
    pagamento->SetCodigo(codigo);
    pagamento->SetValorPago(valorPago);
    pagamento->SetValorDedutivel(reembolso);
    pagamento->SetChaveDependente(chave);
    pagamento->SetNome(QStringLiteral("BENEFICIARIO"));
    return *pagamento;
}

Dependente& DeclaracaoMemoria::AdicionarDependente(const QString& nome)
{
    // Only the name and the key are set; any other field a test relies on has to be filled through
    // the returned reference.
    Dependente* dependente = dependentes->Criar();
    dependente->SetNome(nome);
    // The key comes from the collection's own next number, so callers need not choose one. It is
    // asked for after Criar; asking before could give another number, as the list would not yet
    // hold this row.
    dependente->SetChaveBeneficiario(dependentes->GetColecao()->ObterProximoNroOrdem());
    return *dependente;
}

Bem& DeclaracaoMemoria::AdicionarBem(double valorAnoAnterior, double valorAnoAtual)
{
    // Adds a new item at each call, all with the same code and description. The earlier year's
    // value comes first: 100000.00 and 120000.00 make an item that grew by 20000.00 in the year.
    Bem* bem = bens->Criar();
    bem->SetCodigo(QStringLiteral("11"));
    bem->SetDiscriminacao(QStringLiteral("CASA"));
    bem->SetValorAnoAnterior(valorAnoAnterior);
    bem->SetValorAnoAtual(valorAnoAtual);
    return *bem;
}
