#pragma once
// Alimony recipients: name and key that education payments refer to. No checks of their own.

#include <QString>
#include <memory>

#include "model/cadastro.h"
#include "model/colecao.h"

class CadastroPagamentos;

class Alimentando
{
  public:
    int GetChave() const { return chave_; }
    void SetChave(int v) { chave_ = v; }
    const QString& GetNome() const { return nome_; }
    void SetNome(const QString& v) { nome_ = v; }

  private:
    int chave_ = 0;
    QString nome_;
};

class IIteratorAlimentandos : public IIteradorNumerado<Alimentando>
{
};

class ColecaoAlimentandos : public ColecaoNumerada<Alimentando, IIteratorAlimentandos>
{
  public:
    using ColecaoNumerada::ColecaoNumerada;

  protected:
    int NroOrdemDe(const Alimentando& alimentando) const override { return alimentando.GetChave(); }
};

// The list has no order modes: every ordering argument yields insertion order.
class IRepositorioAlimentando : public IRepositorioLista<Alimentando, IIteratorAlimentandos>
{
};

class CadastroAlimentandos : public CadastroLista<IRepositorioAlimentando>
{
  public:
    // The payment registry is borrowed; it may be null where a caller has none.
    CadastroAlimentandos(std::shared_ptr<IRepositorioAlimentando> repositorio,
                         CadastroPagamentos* cadastroPagamentos);

    using CadastroLista::Recuperar;
    std::shared_ptr<IIteratorAlimentandos> Recuperar(const IdDeclaracao& id)
    {
        return Recuperar(id, OrdemInsercao);
    }
    // Unlinks the recipient's education payments, then removes the recipient (freed).
    void Excluir(const IdDeclaracao& id, Alimentando* alimentando);
    Alimentando* ObterPorChave(const IdDeclaracao& id, int chave);

  private:
    CadastroPagamentos* cadastroPagamentos_;
};
