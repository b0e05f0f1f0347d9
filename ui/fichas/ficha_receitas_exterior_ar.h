#pragma once
// The rural activity's receipts and expenses abroad: one record per country with the yearly
// gross receipts and expenses in the foreign currency and the result in US dollars, the total
// of the dollar results below. A country appears once. With no rural receipts or expenses yet,
// loading it offers the rural-activity import.

#include "model/receitas_despesas_ar.h"
#include "ui/fichas/base/ficha_lista.h"

class QLabel;
class QPushButton;
class TBevelLabel;
class TEditValor;
class TGridBox;

class TFMReceitasDespesasExteriorAR : public TFichaLista<ReceitaDespesaExteriorAR>
{
  public:
    TFMReceitasDespesasExteriorAR();

    static constexpr int ContextoAjuda = 17503;
    static inline const QString kTitulo = QStringLiteral("Receitas e Despesas - Exterior");
    static inline const QString kPaisRepetido =
        QStringLiteral("Já houve informação para o país selecionado.");

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;
    bool Encerrando() const { return encerrando_; }
    void Button1Click();

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<ReceitaDespesaExteriorAR> CriarItem() override
    {
        return std::make_unique<ReceitaDespesaExteriorAR>();
    }
    ReceitaDespesaExteriorAR* IncluirItem(std::unique_ptr<ReceitaDespesaExteriorAR> item) override;
    void ExcluirItem(ReceitaDespesaExteriorAR* item) override;
    void AtualizarItem(ReceitaDespesaExteriorAR* item) override;
    void SalvarItens() override;
    void ExibirAtual() override;
    void MostrarTotais() override;
    QString PerguntaExclusao() const override
    {
        return QStringLiteral("Deseja excluir os dados deste país?");
    }
    bool ExclusaoEfetiva() const override { return true; }
    void AoEncerrarDescartando() override { encerrando_ = true; }

  private:
    void CriarControles();
    void LigarEventos();
    void PreencherPaises();
    // Whether another record of the list (of two or more) already has that country; when so the
    // box is cleared and the user told.
    bool PaisRepetido(const QString& codigo);
    void MudarPais();
    void EscolherPais(int linha);
    void SairPais();
    // What the ficha's rule asks of the country.
    TRecusa RecusaDoPais() const;
    void MudarValor(TEditValor* campo);

    // The pending-new flag and the closing flag of the class.
    static inline bool pendente_ = false;
    static inline bool encerrando_ = false;

    QLabel* lRDExt_ = nullptr;
    TEditValor* eReceitaBruta_ = nullptr;
    TEditValor* eDespesasCusteio_ = nullptr;
    TEditValor* eResultadoME_ = nullptr;
    TEditValor* eResultadoDolar_ = nullptr;
    TGridBox* gbPaisesExt_ = nullptr;
    TBevelLabel* bvPaisExt_ = nullptr;
    TBevelLabel* bvlTotalResultadoDolar_ = nullptr;
    QPushButton* button1_ = nullptr;
};
