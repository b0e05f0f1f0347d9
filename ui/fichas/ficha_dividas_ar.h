#pragma once
// The debts tied to the rural activity, in Brazil or abroad, one at a time: the creditor's
// description and the amounts contracted up to 2004, contracted in 2005 and paid in 2005. One
// object serves both groups of the tree.

#include "model/dividas_ar.h"
#include "ui/fichas/base/ficha_lista_ar.h"

class QLabel;
class TEditValor;
class TMemo;

class TfmDividasAR : public TFichaListaAR<DividaAR>
{
  public:
    TfmDividasAR();

    static constexpr int ContextoAjuda = 63;
    static inline const QString kTituloRural = QStringLiteral("Dívidas Vinculadas à Atividade Rural");

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<DividaAR> CriarItem() override { return std::make_unique<DividaAR>(); }
    DividaAR* IncluirItem(std::unique_ptr<DividaAR> item) override;
    void ExcluirItem(DividaAR* item) override;
    void AtualizarItem(DividaAR* item) override;
    void SalvarItens() override;
    void ExibirAtual() override;
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir esta dívida?"); }
    void AoIncluirNovo(DividaAR& divida) override;
    bool Vazio(const DividaAR& divida) const override;
    bool Guardado(const DividaAR& divida) const override;

  private:
    void CriarControles();
    void LigarEventos();
    void MudarDiscriminacao();
    void SairDiscriminacao();
    void MudarValor(TEditValor* campo);

    // The pending-new flag and the closing flag of the class.
    static inline bool pendente_ = false;
    static inline bool encerrando_ = false;

    QLabel* lNroDivida_ = nullptr;
    TMemo* meDiscriminacao_ = nullptr;
    TEditValor* ceContraidasAnoAnt_ = nullptr;
    TEditValor* ceContraidasAnoBase_ = nullptr;
    TEditValor* cePagasAnoBase_ = nullptr;
    QLabel* lDividasAnoAnterior_ = nullptr;
    QLabel* lDividasAnoAtual_ = nullptr;
    QLabel* lDividasPagas_ = nullptr;
};
