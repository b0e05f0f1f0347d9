#pragma once
// The ficha "Dependentes": the taxpayer's dependants one at a time, with their relation, name,
// CPF and birth date, and the deduction for dependants. A new dependant joins the list only
// when its first field is stored; in the simplified model the ficha is informative and says
// so. Changing a dependant's CPF removes the capital-gain and currency data imported under the
// old one.

#include "model/dependente.h"
#include "ui/fichas/base/ficha_lista.h"

class QFrame;

class TFMDependentes : public TFichaLista<Dependente>
{
  public:
    TFMDependentes();

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;
    void Encerrar() override;
    void TratarTab() override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

    static inline const QString AvisoSimplificada =
        QStringLiteral("Os dados desta ficha são informativos. O desconto simplificado de 20%, limitado a "
                       "R$10.340,00, substitui "
                       "todas as deduções legais.");

  protected:
    std::shared_ptr<Iterador> RecuperarItens() override;
    std::unique_ptr<Dependente> CriarItem() override;
    Dependente* IncluirItem(std::unique_ptr<Dependente> item) override;
    void ExcluirItem(Dependente* item) override;
    void SalvarItens() override;
    void ExibirAtual() override;
    void MostrarTotais() override;
    QString PerguntaExclusao() const override { return QStringLiteral("Deseja excluir este dependente?"); }

    void BtnPrimeiro() override;
    void BtnAnterior() override;
    void BtnProximo() override;
    void BtnUltimo() override;
    void BtnNovo() override;
    void BtnExcluir() override;
    bool NovoExibido() const override { return Pendente() && atual_ == foraDaLista_.get(); }
    bool NovoIntocado() const override { return NovoExibido() && !GetModificado(); }
    void DesistirDoEsvaziado() override;
    QWidget* PrimeiroCampo() const override;

  private:
    void CriarControles();
    void LigarEventos();
    void AplicarModelo();

    // The new dependant waiting outside the list.
    bool Pendente() const { return novoPendente_ && foraDaLista_; }
    // The number of the dependant shown ("Dados do dependente n°"); 0 for none.
    int NumeroExibido() const;
    void ExibirNenhum();
    void LiberarPendente();
    void Armazenar();
    void EfetivarDependente();
    bool IncluirPendente();
    INumeracaoOrdem& Numeracao() const;
    void DescartarDependente();

    void MudarCodigo();
    void SairCodigo();
    void EscolherCodigo(int linha);
    void MudarNome();
    void SairNome();
    void SairCPF();
    void SairData();
    // What the ficha's rule asks of the code and of the birth date.
    TRecusa RecusaDoCodigo() const;
    TRecusa RecusaDaData() const;

    // The pending-new flag of the class.
    static inline bool pendente_ = false;

    std::unique_ptr<Dependente> foraDaLista_;
    bool tab_ = false;
    bool erroData_ = false;

    QLabel* lNroDep_ = nullptr;
    TGridBox* gbTipoDep_ = nullptr;
    TBevelLabel* bvlTipoDep_ = nullptr;
    QLineEdit* edNome_ = nullptr;
    QLineEdit* meCPF_ = nullptr;
    QLineEdit* meData_ = nullptr;
    QLabel* lTotal_ = nullptr;
    QLabel* lbTotal_ = nullptr;
    QFrame* separador_ = nullptr;
    QLabel* lbAviso_ = nullptr;
};
