#pragma once
// The complete model's tax computation: the tax due, the taxes paid, the refund with the bank
// account that receives it, and the tax to pay with its quotas (the embedded quota frame).
// The bank fields are saved the moment they are left; leaving the ficha saves the declaration. A
// save writes only what the ficha stores, when it changed (GuardadoDoResumo).

#include <memory>
#include <optional>

#include "model/id_declaracao.h"
#include "model/resumo.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/fichas/base/resumo_comum.h"
#include "ui/fichas/parcelamento_imposto.h"

class InformacoesBancarias;
class QLineEdit;

class TfmResumoCalculo : public TFrameGenerico
{
  public:
    TfmResumoCalculo();
    ~TfmResumoCalculo() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void Encerrar() override;
    void Ativar(QWidget* painel, IdDeclaracao& declaracao) override;
    void Gravar() override;

    void HabilitarDadosBancarios(bool habilitar);
    const TControlesBancarios& ControlesBancarios() const { return bancarios_; }
    // Null while the ficha is not loaded.
    TfrParcelamentoImposto* Parcelamento() const { return parcelamento_ ? &**parcelamento_ : nullptr; }
    bool EnderecoExterior() const { return enderecoExterior_; }

    static constexpr int ContextoAjuda = 7004;

  private:
    InformacoesBancarias& Informacoes();
    void SairCampoBancario(void (InformacoesBancarias::*campo)(const QString&), QLineEdit* controle);
    void ColetarDadosBancarios();

    std::optional<IdDeclaracao> id_;
    std::unique_ptr<CalculosResumoCompleta> resumo_;
    std::unique_ptr<TParcelamentoEmbutido> parcelamento_;
    TTabelaResumo<CalculosResumoCompleta> tabela_;
    TBevelLabel* blGanhoMoedaEstrangeira_ = nullptr;
    QWidget* pPagamentoImp_ = nullptr;
    TControlesBancarios bancarios_;
    bool enderecoExterior_ = false;
    GuardadoDoResumo guardado_;
    QMetaObject::Connection saidaDaFicha_;
};
