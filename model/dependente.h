#pragma once
// Dependants: the record, its numbered list, storage interface and registry with the
// deduction; removing one also unlinks its education payments and its capital-gain records.

#include <QDate>
#include <QString>
#include <memory>

#include "model/cadastro.h"
#include "model/colecao.h"
#include "model/pendencia.h"
#include "model/validador.h"

class CadastroGanhosCapital;
class CadastroPagamentos;

class Dependente
{
  public:
    int GetChaveBeneficiario() const { return chaveBeneficiario_; }
    void SetChaveBeneficiario(int v) { chaveBeneficiario_ = v; }
    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    const QString& GetCPF() const { return cpf_; }
    void SetCPF(const QString& v) { cpf_ = v; }
    const QString& GetNome() const { return nome_; }
    void SetNome(const QString& v) { nome_ = v; }
    const QDate& GetDataNascimento() const { return dataNascimento_; }
    void SetDataNascimento(const QDate& v) { dataNascimento_ = v; }

    static void ValidarCodigo(const QString& codigo);
    static void ValidarCPF(const QString& cpf);
    static void ValidarDataNascimento(const QString& texto);
    static void ValidarNome(const QString& nome);
    void ObterPendencias(ListaPendencias& lista, int item) const;

  private:
    int chaveBeneficiario_ = 0;
    QString codigo_;
    QString cpf_;
    QString nome_;
    QDate dataNascimento_ = DataNula;
};

class IIteratorDependentes : public IIteradorNumerado<Dependente>
{
};

class ColecaoDependentes : public ColecaoNumerada<Dependente, IIteratorDependentes>
{
  public:
    using ColecaoNumerada::ColecaoNumerada;

  protected:
    int NroOrdemDe(const Dependente& dependente) const override { return dependente.GetChaveBeneficiario(); }
};

class IRepositorioDependente : public IRepositorioLista<Dependente, IIteratorDependentes>
{
};

class CadastroDependentes : public CadastroLista<IRepositorioDependente>
{
  public:
    static constexpr double kDeducaoPorDependente = 1404.00;

    // The two registries are borrowed; either may be null where a caller has none.
    CadastroDependentes(std::shared_ptr<IRepositorioDependente> repositorio,
                        CadastroGanhosCapital* cadastroGanhosCapital, CadastroPagamentos* cadastroPagamentos);

    // Unlinks the person's education payments, removes the capital-gain records of the
    // person's CPF root, then the dependant itself (freed: do not use it afterwards).
    void Excluir(const IdDeclaracao& id, Dependente* dependente);
    double CalcularDeducao(const IdDeclaracao& id);
    Dependente* ObterPorChave(const IdDeclaracao& id, int chave);

  private:
    CadastroGanhosCapital* cadastroGanhosCapital_;
    CadastroPagamentos* cadastroPagamentos_;
};
