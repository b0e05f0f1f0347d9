#pragma once
// The three capital-gain fichas: real estate, movable assets and company shares sold in the
// year, as the companion capital-gains program computed them and the user imported them.
// Nothing on them is typed: each lists its assets and opens one on read-only pages.

#include <memory>

#include "ui/fichas/base/aviso_abertura.h"
#include "ui/fichas/base/ficha_importada.h"

class BemGanhoCapital;
class BemImovelGanhoCapital;
class BemParticipacaoSocietariaGanhoCapital;
class ColecaoCalculoPrazoGanhoCapital;
class IIteratorGanhoCapital;
class QGridLayout;
class QWidget;
class TGrupoOpcoes;

// The monthly instalment grid (month, received, deferral, gain, tax due, tax paid) and its
// "Totais" row; `totalGanho` is the gain the row shows under its column. Nothing without a
// monthly collection.
void PreencherCalculoPrazo(const BemGanhoCapital& bem, const ColecaoCalculoPrazoGanhoCapital* meses,
                           TGradeValores& grade, double totalGanho);
// The same with the withholding of Law 11.033 and the tax after compensation.
void PreencherCalculoPrazoFonte(const BemGanhoCapital& bem, const ColecaoCalculoPrazoGanhoCapital* meses,
                                TGradeValores& grade);

class TFichaGanhoCapital : public TFichaImportada
{
  public:
    static constexpr int kContextoAjuda = 84;

  protected:
    TFichaGanhoCapital(const QString& titulo, const QString& nomeLista, const QString& legendaLista);

    virtual std::shared_ptr<IIteratorGanhoCapital> RecuperarBens() = 0;
    virtual QString DescricaoNaLista(const BemGanhoCapital& bem) const;
    virtual void ExibirBem(BemGanhoCapital& bem) = 0;

    void PreencherLista() override;
    void ExibirItem(int numero) override;

    // The acquirer, the asset's name, the sale, the "sold in instalments?" question.
    void MontarAdquirente(QGridLayout* grade, int& linha);
    void MontarVenda(QGridLayout* grade, int& linha, bool comAquisicao, const QStringList& itensPrazo);
    void ExibirAdquirente(const BemGanhoCapital& bem);
    void ExibirVenda(const BemGanhoCapital& bem);
    // The Apuração page common to the three.
    QWidget* MontarApuracao(QGridLayout*& grade, int& linha);
    void ExibirApuracao(const BemGanhoCapital& bem);
    // Rendimento isento / sujeito à tributação exclusiva lines under an instalment grid.
    void MontarIsentoExclusivo(QGridLayout* grade, int& linha, const QString& sufixo);
    void ExibirIsentoExclusivo(const BemGanhoCapital& bem, const QString& sufixo);
    // The "Cálculo do Imposto" page of movable assets and company shares: the lines of a sale paid
    // at once and the monthly grid of one in instalments, each on its panel. Shares (`comFonte`)
    // add the tax after compensation and the withholding of Law 11.033.
    QWidget* MontarCalculo(bool comFonte, QWidget*& aVista, QWidget*& prazo, TGradeValores*& calculo);

    TGrupoOpcoes* radioGrPrazo_ = nullptr;

  private:
    std::shared_ptr<IIteratorGanhoCapital> iterador_;
};

class TfmBensImoveis : public TFichaGanhoCapital
{
  public:
    TfmBensImoveis();

    static const TTextoAviso& Aviso();

  protected:
    void AvisarAoCarregar() override;
    std::shared_ptr<IIteratorGanhoCapital> RecuperarBens() override;
    void ExibirBem(BemGanhoCapital& bem) override;

  private:
    void MontarIdentificacao();
    void MontarApuracaoImovel();
    void MontarReducao();
    void MontarCalculo();
    void ExibirIdentificacao(const BemImovelGanhoCapital& bem);
    void ExibirApuracaoImovel(const BemImovelGanhoCapital& bem);
    void ExibirReducao(const BemImovelGanhoCapital& bem);
    void ExibirCalculo(const BemImovelGanhoCapital& bem);

    TGrupoOpcoes* radioGrReforma_ = nullptr;
    QWidget* pnApTorna_ = nullptr;
    QWidget* panReforma_ = nullptr;
    TGradeValores* sgReforma_ = nullptr;
    QWidget* panRedUnica_ = nullptr;
    QWidget* panRedDiferida_ = nullptr;
    TGradeValores* sgReducaoDiferida_ = nullptr;
    QWidget* pnAVista_ = nullptr;
    QWidget* pnPrazo_ = nullptr;
    QWidget* pnPrazoMP252_ = nullptr;
    TGradeValores* sgCalculo_ = nullptr;
    TGradeValores* sgCalculoMP252_ = nullptr;
};

class TfmBensMoveis : public TFichaGanhoCapital
{
  public:
    TfmBensMoveis();

  protected:
    std::shared_ptr<IIteratorGanhoCapital> RecuperarBens() override;
    void ExibirBem(BemGanhoCapital& bem) override;

  private:
    QWidget* pnAVista_ = nullptr;
    QWidget* pnPrazo_ = nullptr;
    TGradeValores* sgCalculo_ = nullptr;
};

class TfmBensParticipacoes : public TFichaGanhoCapital
{
  public:
    TfmBensParticipacoes();

  protected:
    std::shared_ptr<IIteratorGanhoCapital> RecuperarBens() override;
    QString DescricaoNaLista(const BemGanhoCapital& bem) const override;
    void ExibirBem(BemGanhoCapital& bem) override;

  private:
    void ExibirCusto(const BemParticipacaoSocietariaGanhoCapital& bem);

    TGrupoOpcoes* radioGrEspecie_ = nullptr;
    TGradeValores* sgCustoAquisicao_ = nullptr;
    QWidget* pnAVista_ = nullptr;
    QWidget* pnPrazo_ = nullptr;
    TGradeValores* sgCalculo_ = nullptr;
};
