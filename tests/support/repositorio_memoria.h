#pragma once
// In-memory stand-ins for the section repositories, so registry tests run without files.
// They keep the list protocol of the XML repositories: the repository owns the records in
// insertion order, a view shows them in the current order (0 insertion, 1 keep, 2 by code
// as an integer), saving never depends on the view, and Excluir frees the record. They count
// Recuperar, Salvar and Atualizar so a test can check that a registry saved.
//
// A family's test writes one line:
//     using RepositorioBemMemoria = RepositorioMemoria<IRepositorioBem, ColecaoBens>;
// and, when the record's code is not GetCodigo(), passes the code getter to the constructor.

#include "model/cadastro.h"
#include "model/colecao.h"
#include "model/id_declaracao.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <class Interface,
          class Colecao = ColecaoLista<typename Interface::Item, typename Interface::IteradorItens>>
class RepositorioMemoria : public Interface
{
  public:
    using Item = typename Interface::Item;
    using IteradorItens = typename Interface::IteradorItens;
    using FuncaoCodigo = std::function<QString(const Item&)>;

    explicit RepositorioMemoria(FuncaoCodigo codigo = CodigoPadrao())
        : codigo_(std::move(codigo)), colecao_(std::make_shared<Colecao>(visao_))
    {
    }

    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, TOrdenacao ordenacao) override
    {
        ++recuperacoes_;
        ultimaOrdenacaoPedida_ = ordenacao;
        ultimoId_ = id.GetIDDeclaracao();
        AplicarOrdenacao(ordenacao);
        return colecao_;
    }
    bool CarregarDeclaracao(const IdDeclaracao& id) override
    {
        ultimoId_ = id.GetIDDeclaracao();
        return true;
    }
    Item* Incluir(const IdDeclaracao&, std::unique_ptr<Item> entidade) override
    {
        Item* proprio = Adicionar(std::move(entidade));
        alterado_ = true;
        return proprio;
    }
    void Excluir(const IdDeclaracao&, Item* entidade) override
    {
        const auto posicao = std::find_if(objetos_.begin(), objetos_.end(), [entidade](const auto& proprio) {
            return proprio.get() == entidade;
        });
        if (posicao == objetos_.end())
            throw std::logic_error("RepositorioMemoria: Excluir de um registro que não é do repositório");
        std::erase(*visao_, entidade);
        objetos_.erase(posicao);
        alterado_ = true;
    }
    void Salvar(const IdDeclaracao&) override
    {
        ++salvamentos_;
        alterado_ = false;
    }
    bool Atualizar(const IdDeclaracao&) override
    {
        ++atualizacoes_;
        alterado_ = true;
        return true;
    }
    void MudarOrdenacao(const IdDeclaracao&, TOrdenacao ordenacao) override { AplicarOrdenacao(ordenacao); }
    // A list in memory keeps every record it holds, but those a test leaves out of the file as
    // the list's writer leaves out a blank record.
    bool Guarda(const IdDeclaracao&, const Item& registro) override
    {
        return std::find(visao_->begin(), visao_->end(), &registro) != visao_->end() &&
               std::find(foraDoArquivo_.begin(), foraDoArquivo_.end(), &registro) == foraDoArquivo_.end();
    }
    void DeixarForaDoArquivo(const Item* registro) { foraDoArquivo_.push_back(registro); }

    // Fills the repository as a load from the file would, without counting as a change.
    Item* Adicionar(std::unique_ptr<Item> entidade)
    {
        Item* proprio = entidade.get();
        objetos_.push_back(std::move(entidade));
        visao_->push_back(proprio);
        AplicarOrdenacao(OrdemAtual, true);
        return proprio;
    }
    template <class... Args> Item* Criar(Args&&... args)
    {
        return Adicionar(std::make_unique<Item>(std::forward<Args>(args)...));
    }

    // What a save would write: insertion order, whatever the view shows.
    std::vector<Item*> ItensEmOrdemDeInsercao() const
    {
        std::vector<Item*> itens;
        for (const auto& objeto : objetos_)
            itens.push_back(objeto.get());
        return itens;
    }
    const ListaVisao<Item>& Visao() const { return *visao_; }
    std::shared_ptr<Colecao> GetColecao() const { return colecao_; }

    TOrdenacao GetOrdenacao() const { return ordenacao_; }
    TOrdenacao GetUltimaOrdenacaoPedida() const { return ultimaOrdenacaoPedida_; }
    const QString& GetUltimoId() const { return ultimoId_; }
    int Recuperacoes() const { return recuperacoes_; }
    int Salvamentos() const { return salvamentos_; }
    int Atualizacoes() const { return atualizacoes_; }
    bool Alterado() const { return alterado_; }
    void MarcarSalvo() { alterado_ = false; }

  private:
    static FuncaoCodigo CodigoPadrao()
    {
        if constexpr (requires(const Item& item) { QString(item.GetCodigo()); })
            return [](const Item& item) { return QString(item.GetCodigo()); };
        else
            return {};
    }

    void AplicarOrdenacao(TOrdenacao ordenacao, bool forcar = false)
    {
        if (ordenacao == OrdemAtual)
            ordenacao = ordenacao_;
        if (!forcar && ordenacao == OrdemInsercao && ordenacao_ == OrdemInsercao)
            return;
        ordenacao_ = ordenacao;
        if (ordenacao == OrdemInsercao)
            *visao_ = ItensEmOrdemDeInsercao();
        else if (ordenacao == OrdemCodigo)
            OrdenarPorCodigo();
    }

    void OrdenarPorCodigo()
    {
        if (!codigo_)
            throw std::logic_error("RepositorioMemoria: ordenação por código sem função de código");
        std::stable_sort(visao_->begin(), visao_->end(), [this](const Item* a, const Item* b) {
            return codigo_(*a).toInt() < codigo_(*b).toInt();
        });
    }

    FuncaoCodigo codigo_;
    std::vector<std::unique_ptr<Item>> objetos_;
    std::shared_ptr<ListaVisao<Item>> visao_ = std::make_shared<ListaVisao<Item>>();
    std::shared_ptr<Colecao> colecao_;
    std::vector<const Item*> foraDoArquivo_;
    TOrdenacao ordenacao_ = OrdemInsercao;
    TOrdenacao ultimaOrdenacaoPedida_ = OrdemInsercao;
    QString ultimoId_;
    int recuperacoes_ = 0;
    int salvamentos_ = 0;
    int atualizacoes_ = 0;
    bool alterado_ = false;
};

// A section of one record (taxpayer, spouse, executor...): owns its record and counts saves.
// Interface declares Recuperar(id) -> T*, Salvar(id) and CarregarDeclaracao(id) -> bool.
template <class Interface, class T = typename Interface::Item> class RegistroMemoria : public Interface
{
  public:
    explicit RegistroMemoria(std::unique_ptr<T> registro = std::make_unique<T>())
        : registro_(std::move(registro))
    {
    }

    T* Recuperar(const IdDeclaracao& id) override
    {
        ++recuperacoes_;
        ultimoId_ = id.GetIDDeclaracao();
        return registro_.get();
    }
    void Salvar(const IdDeclaracao&) override { ++salvamentos_; }
    bool CarregarDeclaracao(const IdDeclaracao& id) override
    {
        ultimoId_ = id.GetIDDeclaracao();
        return true;
    }

    T& Registro() const { return *registro_; }
    const QString& GetUltimoId() const { return ultimoId_; }
    int Recuperacoes() const { return recuperacoes_; }
    int Salvamentos() const { return salvamentos_; }

  private:
    std::unique_ptr<T> registro_;
    QString ultimoId_;
    int recuperacoes_ = 0;
    int salvamentos_ = 0;
};
