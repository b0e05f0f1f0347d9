#pragma once
// The five pages of the income-statement assistant, one per part of the statement a company
// gives its employees. Each page checks its own fields as they are left; the assistant moves
// between them and reads them into the statement it carries into the fichas.

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TEditValor;
class TGrupoOpcoes;
struct ComprovanteRendimentos;

class TfmGenericoWizardComprovante : public QFrame
{
  public:
    TfmGenericoWizardComprovante(const QString& nome, const QString& titulo, int contextoAjuda, QWidget* pai);

    // The field that takes the focus when the page is shown; none on the first page.
    virtual QWidget* PrimeiroCampo() const { return nullptr; }
    // Copies the page's fields into the statement.
    virtual void Ler(ComprovanteRendimentos& comprovante) const = 0;
    // The complete model opens the deduction and description fields; the simplified one has
    // no place for them.
    virtual void AplicarModelo(bool /*completa*/) {}
    int ContextoAjuda() const { return contextoAjuda_; }

  protected:
    QVBoxLayout* Corpo() const { return corpo_; }
    QLabel* NovoTexto(const QString& nome, const QString& texto, bool negrito = false);
    // An amount with its caption beside it.
    TEditValor* NovoValor(const QString& nome, const QString& rotulo);
    QLineEdit* NovoEdit(const QString& nome, const QString& rotulo, int tamanho);
    // A description typed between an amount's caption and the amount (the last one made).
    QLineEdit* NovaDescricao(const QString& nome, int tamanho, int contextoAjuda);

  private:
    QVBoxLayout* corpo_;
    QHBoxLayout* ultimaLinha_ = nullptr;
    int contextoAjuda_;
};

class TfmWizardComprovanteInicial : public TfmGenericoWizardComprovante
{
  public:
    explicit TfmWizardComprovanteInicial(const QString& cpfDeclarante, QWidget* pai);
    void Ler(ComprovanteRendimentos& comprovante) const override;

    TGrupoOpcoes* rgTipoRendimento;
    QLabel* lCpfDependente;
    QLineEdit* leCpfDependente;

  private:
    void TipoRendimentoClick(int indice);
    void SairCpfDependente();

    QString cpfDeclarante_;
};

class TfmWizardComprovanteDadosFonte : public TfmGenericoWizardComprovante
{
  public:
    explicit TfmWizardComprovanteDadosFonte(QWidget* pai);
    QWidget* PrimeiroCampo() const override;
    void Ler(ComprovanteRendimentos& comprovante) const override;

    QLineEdit* leNomeFonte;
    QLineEdit* leNIFonte;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void SairNIFonte();
};

class TfmWizardComprovanteRendTributaveis : public TfmGenericoWizardComprovante
{
  public:
    explicit TfmWizardComprovanteRendTributaveis(QWidget* pai);
    QWidget* PrimeiroCampo() const override;
    void Ler(ComprovanteRendimentos& comprovante) const override;
    void AplicarModelo(bool completa) override;
    // A private-pension amount with no kind of contribution chosen.
    bool FaltaTipoDeducao() const;

    TEditValor* eTotalRendimentos;
    TEditValor* eContribuicaoPrevidenciaOficial;
    TEditValor* eContribuicaoPrevidenciaPrivada;
    TGrupoOpcoes* rgPrevidenciaPrivFAPI;
    TEditValor* ePensaoAlimenticia;
    TEditValor* eImpostoRetidoFonte;
    QLabel* lAvisoSimplificda;
};

class TfmWizardComprovanteRendIsentos : public TfmGenericoWizardComprovante
{
  public:
    explicit TfmWizardComprovanteRendIsentos(QWidget* pai);
    QWidget* PrimeiroCampo() const override;
    void Ler(ComprovanteRendimentos& comprovante) const override;
    void AplicarModelo(bool completa) override;

    TEditValor* eParcelaIsentaAposentadoria;
    TEditValor* eDiariasAjudaCusto;
    TEditValor* ePensaoPorMolestiaGrave;
    TEditValor* eLucrosDividendoPagoPJ;
    TEditValor* eValoresPagosTitularMicroEmpresa;
    TEditValor* eIndenizacoesRescisaoContrato;
    QLabel* lOutrosRendIsentos;
    QLineEdit* eIsentoDescricao;
    TEditValor* eOutrosRendIsentos;

    static QString MensagemLimiteAposentadoria();

  private:
    void SairParcelaIsenta();
};

class TfmWizardComprovanteRendTribExclus : public TfmGenericoWizardComprovante
{
  public:
    explicit TfmWizardComprovanteRendTribExclus(QWidget* pai);
    QWidget* PrimeiroCampo() const override;
    void Ler(ComprovanteRendimentos& comprovante) const override;
    void AplicarModelo(bool completa) override;

    TEditValor* eDecimoTerceiro;
    QLabel* lOutrosRendTribExclusiva;
    QLineEdit* eDescOutros;
    TEditValor* eOutrosRendTribExclusiva;
};
