#pragma once
// Payments and donations in the declaration document: section "Pagamentos" after
// "Alimentandos", one "Pagamento" per payment. The declarant's CPF a payment keeps is not
// stored: it comes from the declaration the section is read for.

#include "model/pagamento.h"
#include "persistence/repositorio_lista_xml.h"

#include <memory>

struct FabricaPagamento {
    static constexpr const char* Secao = "Pagamentos";
    static constexpr const char* Registro = "Pagamento";
    static constexpr const char* Predecessor = "Alimentandos";
    static constexpr int CodigoCache = 10;
    static constexpr DocumentoSecao Documento = DocumentoSecao::Declaracao;
    static constexpr bool ReordenarAoAtualizar = false;
    static constexpr bool Numerada = false;
    static constexpr bool Ordenavel = true;
    static MensagensSecaoXML Mensagens()
    {
        return MensagensSecaoXML::Padrao(QStringLiteral("Pagamentos"), QStringLiteral("Pagamentos"));
    }

    static void CriarElemento(const Pagamento& pagamento, NoXML elemento);
    // A person key that is missing or not an integer raises: a payment must never lose its link.
    static std::unique_ptr<Pagamento> CriarObjeto(NoXML elemento, const IdDeclaracao& aberta);
    // No code, NI or name and both amounts 0.
    static bool EstaEmBranco(const Pagamento& pagamento);
    static QString Codigo(const Pagamento& pagamento) { return pagamento.GetCodigo(); }
};

class RepositorioPagamentoXML
    : public RepositorioListaXML<IRepositorioPagamento, ColecaoPagamentos, FabricaPagamento>
{
  public:
    using RepositorioListaXML::RepositorioListaXML;
};

class ControladorPagamentos
{
  public:
    explicit ControladorPagamentos(std::unique_ptr<CadastroPagamentos> cadastro)
        : cadastro_(std::move(cadastro))
    {
    }

    double ObterTotalValorPago(const IdDeclaracao& id) { return cadastro_->CalcularTotalValorPago(id); }
    std::shared_ptr<IIteratorPagamento> Recuperar(const IdDeclaracao& id, TOrdenacao ordenacao)
    {
        return cadastro_->Recuperar(id, ordenacao);
    }
    Pagamento* Incluir(const IdDeclaracao& id, std::unique_ptr<Pagamento> pagamento)
    {
        return cadastro_->Incluir(id, std::move(pagamento));
    }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }
    void Excluir(const IdDeclaracao& id, Pagamento* pagamento) { cadastro_->Excluir(id, pagamento); }
    bool Atualizar(const IdDeclaracao& id) { return cadastro_->Atualizar(id); }
    void MudarOrdenacao(const IdDeclaracao& id, TOrdenacao ordenacao)
    {
        cadastro_->MudarOrdenacao(id, ordenacao);
    }

    CadastroPagamentos& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<CadastroPagamentos> cadastro_;
};
