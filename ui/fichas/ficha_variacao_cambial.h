#pragma once
// The four foreign-currency fichas: gains on assets, rights and financial investments acquired
// in reais, in foreign currency or with both, and on foreign cash, as the companion
// foreign-currency program computed them and the user imported them. They read like the
// capital-gain fichas: a list, and one item on read-only pages behind a tab set.

#include <memory>

#include "ui/fichas/base/aviso_abertura.h"
#include "ui/fichas/base/ficha_importada.h"

class ApuracaoVC;
class ApuracaoVCEstrangeira;
class ApuracaoVCReal;
class ColecaoCustoAlienacaoEspecie;
class CustoAlienacaoEspecie;
class IdentificacaoVC;
class IIteratorVariacaoCambial;
class PrazoVC;
class PrazoVCEstrangeira;
class QGridLayout;
class TGrupoOpcoes;
class TVeskNavigator;
class VariacaoCambial;

// The instalment grids: headings, one instalment a row, the "TOTAL" row in the last row.
void CabecalhoParcelasReais(TGradeValores& grade);
void CabecalhoParcelasEstrangeira(TGradeValores& grade);
// `limpar`: the instalment settled on the adjustment sheet; only its date, amount received and
// cost are shown.
void PreencherParcelaReais(TGradeValores& grade, const PrazoVC& parcela, int linha, bool limpar);
void PreencherParcelaEstrangeira(TGradeValores& grade, const PrazoVCEstrangeira& parcela, int linha);
void PreencherTotalParcelasReais(TGradeValores& grade, const ApuracaoVCReal& apuracao);
void PreencherTotalParcelasEstrangeira(TGradeValores& grade, const ApuracaoVCEstrangeira& apuracao);

class TFichaVariacaoCambial : public TFichaImportada
{
  public:
    static constexpr int kContextoAjuda = 85;
    static const QString kTituloBens;

  protected:
    TFichaVariacaoCambial(const QString& titulo, const QString& legendaLista);

    virtual std::shared_ptr<IIteratorVariacaoCambial> RecuperarItens() = 0;
    virtual QString NumeroNaLista(int numero) const;
    virtual QString DescricaoNaLista(const VariacaoCambial& item) const;
    virtual void ExibirVariacao(VariacaoCambial& item) = 0;

    void PreencherLista() override;
    void ExibirItem(int numero) override;

    // An apuração page: the lines of a sale paid at once, or the instalment grid.
    struct PaginaApuracao {
        QWidget* pagina = nullptr;
        QWidget* aVista = nullptr;
        QWidget* prazo = nullptr;
        TGradeValores* grade = nullptr;
        QString prefixo;
    };

    // The identification page up to the sale's values, which `grade` takes next.
    QWidget* MontarIdentificacao(const QString& perguntaPrazo, QGridLayout*& grade, int& linha);
    void ExibirIdentificacao(const IdentificacaoVC* identificacao);
    PaginaApuracao MontarApuracaoReais(const QString& prefixo, const QString& nomeGrade, bool mista);
    PaginaApuracao MontarApuracaoEstrangeira(const QString& prefixo, const QString& nomeGrade, bool mista);
    QWidget* MontarAjuste(const QString& prefixo, bool mista);
    // `mista`: the mixed ficha's grid keeps its heading row alone when there is no instalment.
    void ExibirApuracaoReais(PaginaApuracao& pagina, const ApuracaoVCReal& apuracao, bool prestacao,
                             bool mista);
    void ExibirApuracaoEstrangeira(PaginaApuracao& pagina, const ApuracaoVCEstrangeira& apuracao,
                                   bool prestacao, bool mista);
    void ExibirAjuste(const QString& prefixo, const ApuracaoVCReal& apuracao);

    TGrupoOpcoes* radioGrPrazo_ = nullptr;

  private:
    std::shared_ptr<IIteratorVariacaoCambial> iterador_;
};

class TfmVarCambialAlienacaoReais : public TFichaVariacaoCambial
{
  public:
    TfmVarCambialAlienacaoReais();

    static const TTextoAviso& Aviso();

  protected:
    void AvisarAoCarregar() override;
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarItens() override;
    void ExibirVariacao(VariacaoCambial& item) override;

  private:
    PaginaApuracao apuracao_;
};

class TfmVarCambialAlienacaoMoedaEstrangeira : public TFichaVariacaoCambial
{
  public:
    TfmVarCambialAlienacaoMoedaEstrangeira();

  protected:
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarItens() override;
    void ExibirVariacao(VariacaoCambial& item) override;

  private:
    PaginaApuracao apuracao_;
};

class TfmVarCambialAmbasMoedas : public TFichaVariacaoCambial
{
  public:
    TfmVarCambialAmbasMoedas();

  protected:
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarItens() override;
    void ExibirVariacao(VariacaoCambial& item) override;

  private:
    QWidget* MontarConsolidado();

    PaginaApuracao apuracaoReais_;
    PaginaApuracao apuracaoEstrangeira_;
    QWidget* pnConsolidadoAVista_ = nullptr;
    QWidget* pnConsolidadoPrazo_ = nullptr;
    TGradeValores* sgImpConsolidado_ = nullptr;
};

class TfmVarCambialAlienacaoEspecie : public TFichaVariacaoCambial
{
  public:
    TfmVarCambialAlienacaoEspecie();

    TVeskNavigator* Navegador() const { return navegador_; }
    // The sale line shown; null when the item has none.
    const CustoAlienacaoEspecie* LinhaAtual() const { return linhaAtual_; }

  protected:
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarItens() override;
    QString NumeroNaLista(int numero) const override;
    QString DescricaoNaLista(const VariacaoCambial& item) const override;
    // A new list brings new items: the sale lines of the item shown before are gone.
    void PreencherLista() override;
    void ExibirVariacao(VariacaoCambial& item) override;

  private:
    void IrPara(CustoAlienacaoEspecie* linha);
    void ExibirCustoAlienacao();

    TVeskNavigator* navegador_ = nullptr;
    const ColecaoCustoAlienacaoEspecie* linhas_ = nullptr;
    CustoAlienacaoEspecie* linhaAtual_ = nullptr;
};
