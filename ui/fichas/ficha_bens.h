#pragma once
// The ficha "Bens e Direitos": the taxpayer's assets and rights one at a time, with their
// type, location (Brazil or abroad with a country), description and value at the end of both
// years, and the totals of both years.

#include "model/bem.h"
#include "ui/fichas/base/ficha_lista.h"

class QPushButton;
class TGrupoOpcoes;

class TfmBens : public TFichaLista<Bem>
{
  public:
    TfmBens();

    static constexpr int ContextoAjuda = 7501;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<Bem> CriarItem() override { return std::make_unique<Bem>(); }
    Bem* IncluirItem(std::unique_ptr<Bem> item) override;
    void ExcluirItem(Bem* item) override;
    void AtualizarItem(Bem* item) override;
    void SalvarItens() override;
    void ExibirAtual() override;
    void MostrarTotais() override;
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir este bem?"); }
    void AoIncluirNovo(Bem&) override;
    void MudarOrdenacao(TOrdenacao ordenacao) override;
    void GravarOrdemPorItem(bool porItem) override;
    void ValidarCodigoPesquisa(const QString& codigo) override;

  private:
    void CriarControles();
    void LigarEventos();
    void CarregarComum(bool pendencia);
    void PreencherTabelas();
    void AplicarPreferenciaOrdem();
    void ExibirLocalizacao();

    void MudarTipo();
    void SairTipo();
    void EscolherTipo(int linha);
    void AplicarRegraLocalizacao(const QString& codigo);
    void ClicarLocalizacao(int indice);
    void EscolherPais(int linha);
    void SairPais();
    // What the ficha's rule asks of the code and of the country.
    TRecusa RecusaDoTipo() const;
    TRecusa RecusaDoPais() const;
    void MudarDiscriminacao();
    void SairDiscriminacao();
    void MudarValor(TEditValor* campo);
    void ClicarRepetir();

    // The pending-new flag of the class.
    static inline bool pendente_ = false;

    QLabel* lDadosbem_ = nullptr;
    QLabel* lNrobem_ = nullptr;
    TGridBox* gbTipobem_ = nullptr;
    TBevelLabel* bvlTipobem_ = nullptr;
    TGrupoOpcoes* rbLocalizacao_ = nullptr;
    TGridBox* gbPaises_ = nullptr;
    TBevelLabel* bvPais_ = nullptr;
    TMemo* meDiscriminacao_ = nullptr;
    QLabel* lSituacaoAnterior_ = nullptr;
    TEditValor* ceValorAnoAnt_ = nullptr;
    QLabel* lSituacaoAtual_ = nullptr;
    TEditValor* ceValorAnoBase_ = nullptr;
    QPushButton* bRepetir_ = nullptr;
    QLabel* lRepetir_ = nullptr;
    TBevelLabel* bvlTotalanoant_ = nullptr;
    TBevelLabel* bvlTotalanobase_ = nullptr;
    QLabel* lDataNaoResidente_ = nullptr;
    QLabel* lRepeteNaoREsidente_ = nullptr;
};
