#pragma once
// The ficha "Pagamentos e Doações Efetuados" of the complete model: the deductible payments and
// donations one at a time, with the payment code, the beneficiary, the amount paid, the part
// not deductible or reimbursed and, for education expenses, the dependant or alimony recipient
// they were for; with the legal notices and the limit statements of contributions and
// incentive donations.

#include "model/pagamento.h"
#include "ui/fichas/base/ficha_lista.h"

class Declaracao;

class TfmPagtos : public TFichaLista<Pagamento>
{
  public:
    TfmPagtos();

    static constexpr int ContextoAjuda = 7001;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

    static inline const QString AvisoDoacoes =
        QStringLiteral("Não é permitida dedução de doações efetuadas diretamente às entidades assistenciais. "
                       "Somente aquelas "
                       "contribuições feitas diretamente aos fundos controlados pelos Conselhos Municipais, "
                       "Estaduais e Nacional "
                       "dos Direitos da Criança e do Adolescente poderão ser deduzidas na Declaração de %s, "
                       "observado o limite de "
                       "6%s (para o total das deduções, incluindo também as doações de incentivo à cultura e "
                       "de incentivo às "
                       "atividades audiovisuais, se houver) do imposto apurado");

    // Which codes open the deductible part, and which name a dependant (03, 04) or an alimony
    // recipient (05, 06).
    static bool AceitaParcelaNaoDedutivel(const QString& codigo);
    static bool DeDependente(const QString& codigo);
    static bool DeAlimentando(const QString& codigo);

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<Pagamento> CriarItem() override;
    Pagamento* IncluirItem(std::unique_ptr<Pagamento> item) override;
    void ExcluirItem(Pagamento* item) override;
    void AtualizarItem(Pagamento* item) override;
    void SalvarItens() override;
    void ExibirAtual() override;
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir este pagamento?"); }
    void AntesDeNavegar() override;
    void MudarOrdenacao(TOrdenacao ordenacao) override;
    void GravarOrdemPorItem(bool porItem) override;
    void ValidarCodigoPesquisa(const QString& codigo) override;

  private:
    void CriarControles();
    void LigarEventos();
    void PrepararCarga();
    Declaracao& Decl();

    void AplicarRegraParcela(const QString& codigo);
    void AplicarRegraNome(const QString& codigo);
    void MostrarPessoa();

    void MudarCodigo();
    void SairCodigo();
    // What the ficha's rule asks of the code.
    TRecusa RecusaDoCodigo() const;
    void EscolherCodigo(int linha);
    void EntrarPessoa();
    void MudarNome();
    void SairNome();
    void EntrarNI();
    void MudarNI();
    void SairNI();
    void MudarValorPago();
    void SairValorPago();
    void MudarValorDedutivel();
    void SairValorDedutivel();
    void VerificarPrevidencia();
    void VerificarIncentivo();

    // The pending-new flag of the class.
    static inline bool pendente_ = false;

    QLabel* lDadospagto_ = nullptr;
    QLabel* lNropagto_ = nullptr;
    TGridBox* gbTipopagto_ = nullptr;
    TBevelLabel* bvlTipopagto_ = nullptr;
    QLineEdit* leNomeDependenteAlimentando_ = nullptr;
    QLabel* lNomeDependenteAlimentando_ = nullptr;
    QLineEdit* leNomebenef_ = nullptr;
    QLineEdit* eCnpjcpf_ = nullptr;
    TEditValor* ceValorPago_ = nullptr;
    TEditValor* ceValorDedutivel_ = nullptr;
    QLabel* lValornaodedut_ = nullptr;
};
