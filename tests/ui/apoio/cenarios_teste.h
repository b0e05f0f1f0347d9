#pragma once
// Declarations whose computation is worked out by hand, filled through the facade as the
// fichas would fill them.

#include <QDate>
#include <memory>

#include "model/alimentando.h"
#include "model/declaracao_completa.h"
#include "model/dependente.h"
#include "model/id_declaracao.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"

// The holder's income from one company.
inline void IncluirRendPJ(IFachadaVesk& f, const IdDeclaracao& id, double rendimento, double retido,
                          double previdencia = 0, double decimoTerceiro = 0)
{
    auto linha = std::make_unique<RendPJ>(id.GetCPF());
    linha->SetCGCCPF(QStringLiteral("11222333000181"));
    linha->SetNomeFontePagadora(QStringLiteral("EMPRESA LTDA"));
    linha->SetRedimentoPJ(rendimento);
    linha->SetImpostoRetidoFonte(retido);
    linha->SetPrevidenciaOficial(previdencia);
    linha->SetDecimoTerceiro(decimoTerceiro);
    f.IncluirRendPJ(id, std::move(linha), false);
    f.SalvarRendPJ(id, false);
}

// Simplified model: 60000,00 from a company; the discount is capped at 10340,00, the base is
// 49660,00 and the tax 8072,30 (49660 x 0,275 - 5584,20). Withholding 7000,00 leaves 1072,30
// to pay, six quotas of 178,71.
inline void CenarioSimplificado(IFachadaVesk& f, const IdDeclaracao& id, double retido = 7000.00)
{
    IncluirRendPJ(f, id, 60000.00, retido);
}

// Complete model with a deduction of every kind:
//   taxable: companies 60000 + individuals 5000 = 65000,00
//   official pension 3000; dependants 2 x 1404 = 2808
//   education: holder 2500 -> 2198; dependant 1: 2000 + 1000 -> 2198; dependant 2: 1500;
//              alimony recipient 1: 2500 -> 2198; total 8094
//   medical 4000 - 500 reimbursed = 3500; alimony 6000; cash book 1000
//   private pension 8000 + FAPI 1000 = 9000, capped at 12% of 65000 = 7800
//   deductions 32202,00, base 32798,00, table 32798 x 0,275 - 5584,20 = 3435,25
//   incentives 500 + 300 = 800, capped at 6% of 3435,25 = 206,11; due 3229,14
//   paid: carnê-leão 200 + withheld 9000 + complementary 100 = 9300; refund 6070,86
inline void CenarioCompleto(IFachadaVesk& f, IdDeclaracao& id)
{
    IncluirRendPJ(f, id, 60000.00, 9000.00, 3000.00, 5000.00);
    ColecaoRendimentosPF* meses = f.RecuperarRendimentosPF(id, false);
    meses->ObterPorMes(3)->SetRendPF(5000.00);
    meses->ObterPorMes(3)->SetCarneLeao(200.00);
    meses->ObterPorMes(3)->SetLivroCaixa(1000.00);
    f.SalvarRendimentosPF(id, false);

    int chaves[2] = {};
    const char* nomes[] = {"FILHO UM", "FILHO DOIS"};
    for (int i = 0; i < 2; ++i) {
        auto dependente = std::make_unique<Dependente>();
        dependente->SetCodigo(QStringLiteral("21"));
        dependente->SetNome(QString::fromLatin1(nomes[i]));
        dependente->SetDataNascimento(QDate(1995 + i, 3, 2));
        dependente->SetChaveBeneficiario(i + 1);
        chaves[i] = f.IncluirDependente(id, std::move(dependente))->GetChaveBeneficiario();
    }
    f.SalvarDependentes(id);
    auto alimentando = std::make_unique<Alimentando>();
    alimentando->SetNome(QStringLiteral("PEDRO DA SILVA"));
    alimentando->SetChave(1);
    const int chaveAlimentando = f.IncluirAlimentando(id, std::move(alimentando))->GetChave();
    f.SalvarAlimentandos(id);

    struct Pago {
        const char* codigo;
        double valor;
        int chave;
        double reembolso;
    };
    const Pago pagos[] = {
        {"01", 2500.00, 0, 0},
        {"03", 2000.00, chaves[0], 0},
        {"03", 1500.00, chaves[1], 0},
        {"04", 1000.00, chaves[0], 0},
        {"05", 2500.00, chaveAlimentando, 0},
        {"10", 4000.00, 0, 500.00},
        {"12", 6000.00, 0, 0},
        {"13", 8000.00, 0, 0},
        {"14", 1000.00, 0, 0},
        {"15", 500.00, 0, 0},
        {"16", 300.00, 0, 0},
    };
    for (const Pago& pago : pagos) {
        auto pagamento = std::make_unique<Pagamento>();
        pagamento->SetCodigo(QString::fromLatin1(pago.codigo));
        pagamento->SetNome(QStringLiteral("BENEFICIARIO"));
        pagamento->SetValorPago(pago.valor);
        pagamento->SetValorDedutivel(pago.reembolso);
        pagamento->SetChaveDependente(pago.chave);
        f.IncluirPagamento(id, std::move(pagamento));
    }
    f.SalvarPagamentos(id);

    auto* completa =
        dynamic_cast<DeclaracaoCompleta*>(f.RecuperarDeclaracao(std::make_shared<IdDeclaracao>(id)));
    completa->SetImpostoComplementar(100.00);
    f.SalvarDeclaracao(id);
    f.RecuperarRendIsentosNaoTributaveis(id)->SetIsentoLucros(30000.00);
    f.SalvarRendIsentosNaoTributaveis(id);
    f.RecuperarRendTribExclusiva(id)->SetRendAplicacoesFinanceiras(1000.00);
    f.SalvarRendTribExclusiva(id);
}
