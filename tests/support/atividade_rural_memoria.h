#pragma once
// In-memory rural repositories for the model tests. They keep what the rural registries rely
// on: both sides live together for the declaration's life (asking for one side never frees the
// other's records), each side owns its records in insertion order with a view in the current
// order, and a new section looks like one built from the file: five herd rows and twelve
// months with an empty Pais, result records with every value 0 and an empty Pais.

#include <array>
#include <memory>
#include <utility>

#include "model/bens_ar.h"
#include "model/dividas_ar.h"
#include "model/identificacao_ar.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/resultado_ar.h"
#include "tests/support/repositorio_memoria.h"

// How a check ended, with the message it raised.
enum class Desfecho { Passa, Erro, Aviso };
struct ResultadoCheck {
    Desfecho desfecho = Desfecho::Passa;
    QString mensagem;
};

template <class Verificacao> ResultadoCheck Verificar(Verificacao&& verificacao)
{
    try {
        verificacao();
    } catch (const EErroVesk& e) {
        return {Desfecho::Erro, e.Mensagem()};
    } catch (const EAvisoVesk& e) {
        return {Desfecho::Aviso, e.Mensagem()};
    }
    return {};
}

// Both sides of a list section, each an ordinary in-memory list.
template <class Interface, class Colecao> class RepositorioListaARMemoria : public Interface
{
  public:
    using Item = typename Interface::Item;
    using IteradorItens = typename Interface::IteradorItens;
    using Lado = RepositorioMemoria<IRepositorioLista<Item, IteradorItens>, Colecao>;

    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, bool exterior, TOrdenacao ordem) override
    {
        ultimoLado_ = exterior;
        return DoLado(exterior).Recuperar(id, ordem);
    }
    Item* Incluir(const IdDeclaracao& id, std::unique_ptr<Item> registro, bool exterior) override
    {
        return DoLado(exterior).Incluir(id, std::move(registro));
    }
    void Excluir(const IdDeclaracao& id, Item* registro, bool exterior) override
    {
        DoLado(exterior).Excluir(id, registro);
    }
    void Atualizar(const IdDeclaracao& id, Item*, bool exterior) override { DoLado(exterior).Atualizar(id); }
    void Salvar(const IdDeclaracao& id, bool exterior) override { DoLado(exterior).Salvar(id); }
    TCodigoCache ObterCacheCarregado() override { return 0; }
    // A list in memory keeps every record it holds (but those a test leaves out of the file).
    bool Guarda(const IdDeclaracao& id, const Item& registro, bool exterior) override
    {
        return DoLado(exterior).Guarda(id, registro);
    }
    // Overrides where the family's interface has them.
    void MudarOrdenacao(const IdDeclaracao& id, bool, TOrdenacao ordem)
    {
        brasil_.MudarOrdenacao(id, ordem);
        exterior_.MudarOrdenacao(id, ordem);
    }
    bool CarregarDeclaracao(const IdDeclaracao&) { return true; }

    Lado& DoLado(bool exterior) { return exterior ? exterior_ : brasil_; }
    bool UltimoLadoExterior() const { return ultimoLado_; }

  private:
    Lado brasil_;
    Lado exterior_;
    bool ultimoLado_ = false;
};

using RepositorioIdentificacaoARMemoria =
    RepositorioListaARMemoria<IRepositorioIdentificacaoAR, ColecaoIdentificacaoAR>;
using RepositorioBensARMemoria = RepositorioListaARMemoria<IRepositorioBensAR, ColecaoBensAR>;
using RepositorioDividasARMemoria = RepositorioListaARMemoria<IRepositorioDividasAR, ColecaoDividasAR>;

// Fixed rows of one side, each side with its own collection.
template <class Linha, class Colecao> class LadoFixoMemoria
{
  public:
    explicit LadoFixoMemoria(int quantidade, void (Linha::*numerar)(int))
    {
        for (int numero = 1; numero <= quantidade; ++numero) {
            linhas_.push_back(std::make_unique<Linha>());
            ((*linhas_.back()).*numerar)(numero);
            visao_->push_back(linhas_.back().get());
        }
    }
    std::shared_ptr<Colecao> GetColecao() const { return colecao_; }
    Linha& Linha_(int numero) { return *linhas_.at(static_cast<std::size_t>(numero - 1)); }
    // Drops a row, as a damaged file might.
    void Remover(int numero) { std::erase(*visao_, &Linha_(numero)); }

  private:
    std::vector<std::unique_ptr<Linha>> linhas_;
    std::shared_ptr<ListaVisao<Linha>> visao_ = std::make_shared<ListaVisao<Linha>>();
    std::shared_ptr<Colecao> colecao_ = std::make_shared<Colecao>(visao_);
};

class RepositorioRebanhoARMemoria : public IRepositorioRebanhoAR
{
  public:
    using Lado = LadoFixoMemoria<RebanhoAR, ColecaoRebanhoAR>;

    TCodigoCache ObterCacheCarregado() override
    {
        return ultimoExterior_ ? CacheRebanhoARExterior : CacheRebanhoARBrasil;
    }
    std::shared_ptr<IIteratorRebanhoAR> Recuperar(const IdDeclaracao&, bool exterior) override
    {
        ultimoExterior_ = exterior;
        return DoLado(exterior).GetColecao();
    }
    void Salvar(const IdDeclaracao&, bool exterior) override { ++salvamentos_[exterior]; }

    Lado& DoLado(bool exterior) { return exterior ? exterior_ : brasil_; }
    RebanhoAR& Linha(bool exterior, int especie) { return DoLado(exterior).Linha_(especie); }
    int Salvamentos(bool exterior) const { return salvamentos_[exterior]; }

  private:
    Lado brasil_{QuantidadeEspecies, &RebanhoAR::SetCodigo};
    Lado exterior_{QuantidadeEspecies, &RebanhoAR::SetCodigo};
    bool ultimoExterior_ = false;
    std::array<int, 2> salvamentos_{};
};

class RepositorioReceitasDespesasARMemoria : public IRepositorioReceitasDespesasAR
{
  public:
    std::shared_ptr<IIteratorReceitasDespesasAR> Recuperar(const IdDeclaracao&) override
    {
        return meses_.GetColecao();
    }
    void Salvar(const IdDeclaracao&) override { ++salvamentos_; }

    ReceitaDespesaAR& Mes(int mes) { return meses_.Linha_(mes); }
    void RemoverMes(int mes) { meses_.Remover(mes); }
    int Salvamentos() const { return salvamentos_; }

  private:
    LadoFixoMemoria<ReceitaDespesaAR, ColecaoReceitasDespesasAR> meses_{12, &ReceitaDespesaAR::SetMes};
    int salvamentos_ = 0;
};

class RepositorioReceitasDespesasExteriorARMemoria : public IRepositorioReceitasDespesasExteriorAR
{
  public:
    using Lista =
        RepositorioMemoria<IRepositorioLista<ReceitaDespesaExteriorAR, IIteratorReceitasDespesasExteriorAR>,
                           ColecaoReceitasDespesasExteriorAR>;

    std::shared_ptr<IIteratorReceitasDespesasExteriorAR> Recuperar(const IdDeclaracao& id) override
    {
        return lista_.Recuperar(id, OrdemAtual);
    }
    void Salvar(const IdDeclaracao& id) override { lista_.Salvar(id); }
    ReceitaDespesaExteriorAR* Incluir(const IdDeclaracao& id,
                                      std::unique_ptr<ReceitaDespesaExteriorAR> linha) override
    {
        return lista_.Incluir(id, std::move(linha));
    }
    void Excluir(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha) override
    {
        lista_.Excluir(id, linha);
    }
    void Atualizar(const IdDeclaracao& id, ReceitaDespesaExteriorAR*) override { lista_.Atualizar(id); }
    bool Guarda(const IdDeclaracao& id, const ReceitaDespesaExteriorAR& linha) override
    {
        return lista_.Guarda(id, linha);
    }

    // A country row as loaded from the file.
    ReceitaDespesaExteriorAR* Pais(int codigo, double receita, double despesa, double resultadoDolar)
    {
        auto linha = std::make_unique<ReceitaDespesaExteriorAR>();
        linha->SetCodigoPais(codigo);
        linha->SetReceitaBrutaTotal(receita);
        linha->SetDespesaCusteioInvestimento(despesa);
        linha->SetResultadoDolar(resultadoDolar);
        return lista_.Adicionar(std::move(linha));
    }
    Lista& GetLista() { return lista_; }

  private:
    Lista lista_;
};

// Holds both result records; hands each out with the two registries of receipts and expenses.
class RepositorioResultadoARMemoria : public IRepositorioResultadoAR
{
  public:
    TCodigoCache ObterCacheCarregado() override
    {
        return ultimoExterior_ ? CacheResultadoARExterior : CacheResultadoARBrasil;
    }
    ResultadoAR* Recuperar(const IdDeclaracao&, bool exterior) override
    {
        ultimoExterior_ = exterior;
        return &Registro(exterior);
    }
    void Salvar(const IdDeclaracao&, bool exterior) override { ++salvamentos_[exterior]; }
    void SetCadastroReceitasDespesasAR(CadastroReceitasDespesasAR* cadastro) override
    {
        brasil_.SetCadastroReceitasDespesasAR(cadastro);
        exterior_.SetCadastroReceitasDespesasAR(cadastro);
    }
    void SetCadastroReceitasDespesasExteriorAR(CadastroReceitasDespesasExteriorAR* cadastro) override
    {
        brasil_.SetCadastroReceitasDespesasExteriorAR(cadastro);
        exterior_.SetCadastroReceitasDespesasExteriorAR(cadastro);
    }

    ResultadoAR& Registro(bool exterior) { return exterior ? exterior_ : brasil_; }
    int Salvamentos(bool exterior) const { return salvamentos_[exterior]; }

  private:
    ResultadoAR brasil_;
    ResultadoAR exterior_;
    bool ultimoExterior_ = false;
    std::array<int, 2> salvamentos_{};
};
