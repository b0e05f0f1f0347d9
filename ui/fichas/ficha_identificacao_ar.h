#pragma once
// The rural properties exploited by the taxpayer, in Brazil or abroad, one at a time: the
// activity code, the property's name, location and area, the participation, the condition of
// exploitation and, in Brazil, its registration number with the agency. One object serves both
// groups of the tree; the rural-activity notice shows at its first load and at every second one.

#include "model/identificacao_ar.h"
#include "ui/fichas/base/ficha_lista_ar.h"

class QLabel;
class QLineEdit;
class TBevelLabel;
class TEditValor;
class TGridBox;

class TfmIdentificacaoAR : public TFichaListaAR<IdentificacaoAR>
{
  public:
    TfmIdentificacaoAR();

    static constexpr int ContextoAjuda = 17501;
    static inline const QString kTituloRural = QStringLiteral("Dados e Identificação do Imóvel Explorado");

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

    // The rural-activity notice of a load for `grupo`.
    static QString TextoAviso(const QString& grupo);

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<IdentificacaoAR> CriarItem() override { return std::make_unique<IdentificacaoAR>(); }
    IdentificacaoAR* IncluirItem(std::unique_ptr<IdentificacaoAR> item) override;
    void ExcluirItem(IdentificacaoAR* item) override;
    void AtualizarItem(IdentificacaoAR* item) override;
    void SalvarItens() override;
    void ExibirAtual() override;
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir este Imovel?"); }
    void AoIncluirNovo(IdentificacaoAR& imovel) override;
    void MudarOrdenacao(TOrdenacao ordenacao) override;
    bool Vazio(const IdentificacaoAR& imovel) const override;
    bool Guardado(const IdentificacaoAR& imovel) const override;

  private:
    void CriarControles();
    void LigarEventos();
    void PreencherTabelas();
    void AplicarLayoutDoGrupo();
    void OferecerAviso();

    void MudarCodigo();
    void EscolherCodigo(int linha);
    void SairCodigo();
    // What the ficha's rule asks of the code.
    TRecusa RecusaDoCodigo() const;
    void SairNome();
    void SairLocalizacao();
    void SairArea();
    void SairParticipacao();
    void SairNumeroDTX();
    void MudarCondicao();
    void EscolherCondicao(int linha);
    void SairCondicao();
    void PesquisarLinha(int linha);
    // Shows a refused field's message; the value stays in the record.
    template <class Validacao> void ValidarEGravar(Validacao&& validacao, const QString& mensagemErro);

    // The pending-new flag and the closing flag of the class.
    static inline bool pendente_ = false;
    static inline bool encerrando_ = false;
    // Loads since the ficha was created; the notice shows at the first and at every second one.
    int avisoTag_ = 0;
    int linhaPesquisada_ = -1;

    QLabel* lDados_ = nullptr;
    QLabel* lNroImovel_ = nullptr;
    TGridBox* gbCodImovel_ = nullptr;
    TBevelLabel* bvlCodImovel_ = nullptr;
    QLineEdit* eNomeImovel_ = nullptr;
    QLineEdit* eLocalizacao_ = nullptr;
    QLabel* lNumeroDTX_ = nullptr;
    QLineEdit* eNumeroDTX_ = nullptr;
    QLabel* lArea_ = nullptr;
    TEditValor* meArea_ = nullptr;
    TEditValor* meParticipacao_ = nullptr;
    TGridBox* gbCondExploracao_ = nullptr;
    TBevelLabel* bvlCondExploracao_ = nullptr;
};
