#pragma once
// The executor named in the declaration of an estate.

#include <QString>
#include <memory>

#include "model/cadastro.h"

class Inventariante
{
  public:
    const QString& GetCPFInventariante() const { return cpf_; }
    // Keeps the digits of a CPF typed with its punctuation.
    void SetCPFInventariante(const QString& v);
    const QString& GetNomeInventariante() const { return nome_; }
    void SetNomeInventariante(const QString& v) { nome_ = v; }
    const QString& GetEndInventariante() const { return endereco_; }
    void SetEndInventariante(const QString& v) { endereco_ = v; }

    static void ValidarCPF(const QString& cpf);
    // The name is only required once a CPF names an executor.
    void ValidarNomeInventariante(const QString& nome) const;
    void ObterPendencias(ListaPendencias& lista) const;

  private:
    QString cpf_;
    QString nome_;
    QString endereco_;
};

class IRepositorioInventariante : public IRepositorioRegistro<Inventariante>
{
};

class CadastroInventariantes
{
  public:
    explicit CadastroInventariantes(std::shared_ptr<IRepositorioInventariante> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    Inventariante* Recuperar(const IdDeclaracao& id) { return repositorio_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    void ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    std::shared_ptr<IRepositorioInventariante> repositorio_;
};
