#pragma once
// A section repository that keeps changes of the open declaration in memory until they are
// written: its own Incluir, Excluir and Atualizar mark them, its Salvar writes them. The
// facade asks every such repository to write what is changed before the declaration is
// closed, copied, checked or another one is opened, and at the end of the run; it keeps no
// account of its own. Single-record sections are not among them: their fichas save them.

#include <exception>
#include <utility>

class IRepositorioAlteravel
{
  public:
    virtual ~IRepositorioAlteravel() = default;

    // Whether the open declaration has changes here that its files do not hold yet.
    virtual bool TemAlteracoes() const = 0;
    // Writes every changed part of the section for the open declaration; a part that was
    // never loaded or is unchanged is not written. Every part is tried; the first failure
    // leaves afterwards and keeps its part changed.
    virtual void SalvarAlteracoes() = 0;
    // Forgets the changes: the declaration they belong to is closed or deleted.
    virtual void DescartarAlteracoes() = 0;
};

// Runs several writes, each even after an earlier one failed, and raises the first failure
// at the end.
class PrimeiraFalha
{
  public:
    template <class Acao> void Tentar(Acao&& acao)
    {
        try {
            std::forward<Acao>(acao)();
        } catch (...) {
            if (!falha_)
                falha_ = std::current_exception();
        }
    }
    void Relancar() const
    {
        if (falha_)
            std::rethrow_exception(falha_);
    }

  private:
    std::exception_ptr falha_;
};
