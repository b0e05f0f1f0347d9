#pragma once
// The fichas of the taxable income received from paying sources (companies, or individuals
// registered as payers): the holder's, and the dependants', which adds the CPF of the
// dependant who received it. One source at a time with its payer, income, official
// social-security contribution, withheld tax and 13th salary, the totals and the main paying
// source. The two are no singletons: each tree of fichas gets its own.

#include "model/rend_pj.h"
#include "ui/fichas/base/ficha_lista.h"

class TFMRendPJ : public TFichaLista<RendPJ>
{
  public:
    TFMRendPJ();

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Encerrar() override;
    void TratarTab() override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    virtual QWidget* ControleDoCampo(const QString& campo) const;

    bool Dependentes() const { return dependentes_; }

    static inline const QString AvisoComprovantes =
        QStringLiteral("Os dados dos comprovantes de rendimentos podem ser informados diretamente nas "
                       "respectivas fichas OU por "
                       "meio de \"Preencher via assistente Comprovante de Rendimentos\" do menu "
                       "Preenchimento. Se utilizar esta "
                       "última opção, os valores são digitados nos quadros e transportados para as fichas "
                       "pelo próprio programa.");
    static inline const QString PerguntaImpostoSemRendimento = QStringLiteral(
        "Foi informado Imposto Retido na Fonte sem valor de Rendimento Tributável.Confirma a informação ?");

  protected:
    // For the dependants' ficha.
    TFMRendPJ(const QString& titulo, bool dependentes);

    virtual void MostrarFonte();
    // The pendency's field becomes the control to focus; an unknown caption raises.
    void SelecionarCampoPendente(const QString& campo);
    virtual void DefinirAjudaCompleta();
    virtual void DefinirAjudaSimplificada();

    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<RendPJ> CriarItem() override;
    RendPJ* IncluirItem(std::unique_ptr<RendPJ> item) override;
    void ExcluirItem(RendPJ* item) override;
    void SalvarItens() override;
    void ExibirAtual() override { MostrarFonte(); }
    void MostrarTotais() override;
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir este rendimento?"); }
    bool PodeNavegar() override;
    bool UltimoEsperaNovo() const override { return true; }
    QWidget* PrimeiroCampo() const override;

    QLineEdit* leNomeFonte_ = nullptr;
    QLineEdit* leNIFonte_ = nullptr;
    QLabel* lTituloFonte_ = nullptr;
    // The row the dependants' ficha puts its CPF field in.
    static constexpr int TopoFonte = 56;

  private:
    void CriarControles();
    void LigarEventos();
    void AplicarModelo();

    void MudarNome();
    void EntrarNI();
    void MudarNI();
    void SairNI();
    void MudarValor(TEditValor* campo);

    // The pending-new flag, one for both fichas.
    static inline bool pendente_ = false;
    // Withheld tax without income confirmed: shared by both fichas, asked again only after the
    // fichas are built anew.
    static inline bool confirmado_ = false;

    bool dependentes_;
    bool avisoPendente_ = true;
    bool tab_ = false;

    TEditValor* eRendimentos_ = nullptr;
    TEditValor* ePrevidenciaOficial_ = nullptr;
    TEditValor* eImpostoFonte_ = nullptr;
    TEditValor* eDecimoTerceiro_ = nullptr;
    TBevelLabel* bvlPrincipalFonte_ = nullptr;
    TBevelLabel* bvlTotalRendimentos_ = nullptr;
    TBevelLabel* bvlTotalPrevidenciaOficial_ = nullptr;
    TBevelLabel* bvlTotalFonte_ = nullptr;
    TBevelLabel* bvlTotalDecimoTerceiro_ = nullptr;
};

class TFMRendPjDependentes : public TFMRendPJ
{
  public:
    TFMRendPjDependentes();

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override;
    QWidget* ControleDoCampo(const QString& campo) const override;

  protected:
    void MostrarFonte() override;
    void DefinirAjudaCompleta() override;
    void DefinirAjudaSimplificada() override;
    // The dependant's CPF comes first in the dependants' ficha.
    QWidget* PrimeiroCampo() const override;

  private:
    void MudarCpf();
    void SairCpf();

    QLineEdit* leCpfDependente_ = nullptr;
};
