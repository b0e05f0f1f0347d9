// The facade's statement of assets and debts, and the payments made.
#include "persistence/fachada_vesk.h"

#include "persistence/bem_xml.h"
#include "persistence/divida_xml.h"
#include "persistence/pagamento_xml.h"

// ---------------------------------------------------------------------------------------
// Assets

double FachadaVesk::ObterTotalBensAnoAnterior(const IdDeclaracao& id)
{
    // No sum is formed here. Exigir yields the object behind bens_, and that object works out the
    // total for the declaration, so a change to the calculation belongs there.
    return Exigir(bens_).ObterTotalAnoAnterior(id);
}
double FachadaVesk::ObterTotalBensAnoAtual(const IdDeclaracao& id)
{
    return Exigir(bens_).ObterTotalAnoAtual(id);
}
// The iterator comes back in a shared_ptr, so it lives as long as a caller keeps a copy. That says
// nothing about how long the Bem objects it reaches will live.
std::shared_ptr<IIteratorBem> FachadaVesk::RecuperarBens(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    return Exigir(bens_).Recuperar(id, ordenacao);
}
// The caller gives up ownership on entry because bem is taken by value. The returned plain pointer
// is the one to use afterwards, for instance as the argument of ExcluirBem.
Bem* FachadaVesk::IncluirBem(const IdDeclaracao& id, std::unique_ptr<Bem> bem)
{
    Bem* incluido = Exigir(bens_).Incluir(id, std::move(bem));
    return incluido;
}
void FachadaVesk::SalvarBens(const IdDeclaracao& id)
{
    // Exigir is evaluated when the lambda runs, not when it is built. The lambda holds id by
    // reference, so it must not be kept beyond this call.
    SalvarDeUmaVez(id, [&] { Exigir(bens_).Salvar(id); });
}
void FachadaVesk::ExcluirBem(const IdDeclaracao& id, Bem* bem)
{
    Exigir(bens_).Excluir(id, bem);
}
// The Bem pointer is unnamed and goes no further, so the repository learns which declaration
// changed but not which asset.
void FachadaVesk::AtualizarBem(const IdDeclaracao& id, Bem*)
{
    Exigir(bens_).Atualizar(id);
}
void FachadaVesk::MudarOrdenacaoBens(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    Exigir(bens_).MudarOrdenacao(id, ordenacao);
}

// ---------------------------------------------------------------------------------------
// Debts

double FachadaVesk::ObterTotalDividasAnoAnterior(const IdDeclaracao& id)
{
    return Exigir(dividas_).ObterTotalAnoAnterior(id);
}
double FachadaVesk::ObterTotalDividasAnoAtual(const IdDeclaracao& id)
{
    return Exigir(dividas_).ObterTotalAnoAtual(id);
}
std::shared_ptr<IIteratorDivida> FachadaVesk::RecuperarDividas(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    return Exigir(dividas_).Recuperar(id, ordenacao);
}
// Follows IncluirBem: ownership passes in with the unique_ptr, and the result is a plain pointer
// that gives the caller nothing to delete.
Divida* FachadaVesk::IncluirDivida(const IdDeclaracao& id, std::unique_ptr<Divida> divida)
{
    Divida* incluida = Exigir(dividas_).Incluir(id, std::move(divida));
    return incluida;
}
void FachadaVesk::SalvarDividas(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(dividas_).Salvar(id); });
}
void FachadaVesk::ExcluirDivida(const IdDeclaracao& id, Divida* divida)
{
    Exigir(dividas_).Excluir(id, divida);
}
void FachadaVesk::AtualizarDivida(const IdDeclaracao& id, Divida*)
{
    Exigir(dividas_).Atualizar(id);
}
// Takes the same TOrdenacao as RecuperarDividas, but returns no iterator. A caller that wants to
// walk the debts must still ask for one.
void FachadaVesk::MudarOrdenacaoDividas(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    Exigir(dividas_).MudarOrdenacao(id, ordenacao);
}

// ---------------------------------------------------------------------------------------
// Payments made

double FachadaVesk::ObterTotalValorPago(const IdDeclaracao& id)
{
    return Exigir(pagamentos_).ObterTotalValorPago(id);
}
std::shared_ptr<IIteratorPagamento> FachadaVesk::RecuperarPagamentos(const IdDeclaracao& id,
                                                                     TOrdenacao ordenacao)
{
    return Exigir(pagamentos_).Recuperar(id, ordenacao);
}
Pagamento* FachadaVesk::IncluirPagamento(const IdDeclaracao& id, std::unique_ptr<Pagamento> pagamento)
{
    Pagamento* incluido = Exigir(pagamentos_).Incluir(id, std::move(pagamento));
    return incluido;
}
// Assets, debts and payments each have their own save, and none of the three calls another. A
// change that touches two sections needs both saves.
void FachadaVesk::SalvarPagamentos(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(pagamentos_).Salvar(id); });
}
void FachadaVesk::ExcluirPagamento(const IdDeclaracao& id, Pagamento* pagamento)
{
    Exigir(pagamentos_).Excluir(id, pagamento);
}
// As with assets and debts, the pointer is ignored and the update is made for the declaration as a
// whole.
void FachadaVesk::AtualizarPagamento(const IdDeclaracao& id, Pagamento*)
{
    Exigir(pagamentos_).Atualizar(id);
}
void FachadaVesk::MudarOrdenacaoPagamentos(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    Exigir(pagamentos_).MudarOrdenacao(id, ordenacao);
}
