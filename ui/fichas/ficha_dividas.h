#pragma once
// The ficha "Dívidas e Ônus Reais": the taxpayer's debts one at a time, with their type,
// description and value at the end of both years, and the totals of both years.

#include "model/divida.h"
#include "ui/fichas/base/ficha_lista.h"

class TfmDividas : public TFichaLista<Divida>
{
  public:
    TfmDividas();

    static constexpr int ContextoAjuda = 57;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<Divida> CriarItem() override { return std::make_unique<Divida>(); }
    Divida* IncluirItem(std::unique_ptr<Divida> item) override;
    void ExcluirItem(Divida* item) override;
    void AtualizarItem(Divida* item) override;
    void SalvarItens() override;
    void ExibirAtual() override;
    void MostrarTotais() override;
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir esta dívida?"); }
    bool UltimoEsperaNovo() const override { return true; }
    void MudarOrdenacao(TOrdenacao ordenacao) override;
    void GravarOrdemPorItem(bool porItem) override;
    void ValidarCodigoPesquisa(const QString& codigo) override;

  private:
    void CriarControles();
    void LigarEventos();

    void MudarTipo();
    void SairTipo();
    // What the ficha's rule asks of the code.
    TRecusa RecusaDoTipo() const;
    void EscolherTipo(int linha);
    void MudarDiscriminacao();
    void SairDiscriminacao();
    void MudarValor(TEditValor* campo);

    // The pending-new flag of the class.
    static inline bool pendente_ = false;

    QLabel* lDadosDivida_ = nullptr;
    QLabel* lNroDivida_ = nullptr;
    TGridBox* gbTipoDivida_ = nullptr;
    TBevelLabel* bvlTipoDivida_ = nullptr;
    TMemo* meDiscriminacao_ = nullptr;
    TEditValor* ceValorAnoAnt_ = nullptr;
    QLabel* lbC6_ = nullptr;
    TEditValor* ceValorAnoBase_ = nullptr;
    QLabel* lbC7_ = nullptr;
    TBevelLabel* bvlTotalanoant_ = nullptr;
    TBevelLabel* bvlTotalanobase_ = nullptr;
};
