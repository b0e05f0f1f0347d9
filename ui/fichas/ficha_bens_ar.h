#pragma once
// The assets used in the rural activity, in Brazil or abroad, one at a time: the asset type,
// its description, its value at the end of 2005 and, abroad, its country. One object serves
// both groups of the tree; every load drops the group's empty assets.

#include "model/bens_ar.h"
#include "ui/fichas/base/ficha_lista_ar.h"
#include "ui/widgets/gui_tools.h"

class QLabel;
class TBevelLabel;
class TEditValor;
class TGridBox;
class TMemo;

class TfmBensAR : public TFichaListaAR<BemAR>
{
  public:
    TfmBensAR();

    static constexpr int ContextoAjuda = 9506;
    static inline const QString kTituloRural = QStringLiteral("Bens da Atividade Rural");

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<BemAR> CriarItem() override { return std::make_unique<BemAR>(); }
    BemAR* IncluirItem(std::unique_ptr<BemAR> item) override;
    void ExcluirItem(BemAR* item) override;
    void AtualizarItem(BemAR* item) override;
    void SalvarItens() override;
    void ExibirAtual() override;
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir este bem?"); }
    void AoIncluirNovo(BemAR& bem) override;
    void MudarOrdenacao(TOrdenacao ordenacao) override;
    bool Vazio(const BemAR& bem) const override;
    bool Guardado(const BemAR& bem) const override;

  private:
    void CriarControles();
    void LigarEventos();
    // The type lists, and for "Exterior" the countries with their box shown.
    void PrepararGrupo(const LargurasColunas& largurasTipo);
    QWidget* PrimeiroCampo() const override;

    void MudarTipo();
    void SairTipo();
    void EscolherTipo(int linha);
    void EscolherPais(int linha);
    void SairPais();
    // What the ficha's rule asks of the code and of the country.
    TRecusa RecusaDoTipo() const;
    TRecusa RecusaDoPais() const;
    void MudarDiscriminacao();
    void SairDiscriminacao();
    void MudarValor();

    // The pending-new flag and the closing flag of the class.
    static inline bool pendente_ = false;
    static inline bool encerrando_ = false;

    QLabel* lDadosbem_ = nullptr;
    QLabel* lNrobem_ = nullptr;
    QLabel* lPais_ = nullptr;
    TGridBox* gbPaises_ = nullptr;
    TBevelLabel* bvPais_ = nullptr;
    TGridBox* gbTipobemAR_ = nullptr;
    TBevelLabel* bvlTipobem_ = nullptr;
    TMemo* meDiscriminacao_ = nullptr;
    TEditValor* ceValor_ = nullptr;
};
