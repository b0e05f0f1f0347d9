#pragma once
// The number of quotas in which the tax to pay is split, with the value of one quota and the
// notice on the SELIC interest of the later quotas. The frame TfrParcelamentoImposto shows it
// inside another screen: the tax computation ficha and the recording dialog embed it.
//
// A host embeds it as:
//     TParcelamentoEmbutido parcelamento;            // obtains the one frame
//     parcelamento->Ativar(painel, id);             // loads it into `painel`
//     parcelamento->HabilitarQuotas(temImpostoAPagar);
// and the holder's end deactivates it (saving the declaration when the count changed) and
// gives it back.

#include <QSpinBox>
#include <functional>
#include <memory>
#include <optional>

#include "model/id_declaracao.h"
#include "ui/fichas/base/frame_generico.h"

class Declaracao;
class TBevelLabel;

// The quota count's spin box: arrows only, no bounds of its own (the count's rules keep it).
class TSpinQuotas : public QSpinBox
{
  public:
    explicit TSpinQuotas(QWidget* parent = nullptr);
};

// The rules of a quota count: between 1 and the declaration's maximum while enabled, stored
// at once, its quota value shown, and the SELIC notice once per control.
class TControleQuotas
{
  public:
    enum EstadoAviso { AvisoNovo, AvisoArmado, AvisoMostrado };

    // `contextoAjuda`: the notice's help context (0: OK button alone). `soComImposto`: the
    // notice waits for a tax to pay.
    TControleQuotas(TSpinQuotas* quotas, TBevelLabel* valorQuota, int contextoAjuda, bool soComImposto);

    // The declaration the count belongs to, fetched at each use.
    std::function<Declaracao&()> ObterDeclaracao;
    // After every change the control saw (the frame marks itself modified).
    std::function<void()> OnAlterado;

    // Shows the stored count, cut to the maximum the declaration allows now.
    void Carregar();
    void Habilitar(bool habilitar);
    EstadoAviso Aviso() const { return aviso_; }

    static inline const QString kAvisoSelic = QStringLiteral(
        "O pagamento da primeira quota ou quota única até a data de vencimento não sofre qualquer acréscimo. "
        "Nas demais quotas, mesmo se recolhidas no prazo legal, serão acrescidos juros SELIC calculados de "
        "01/05/2006 até o mês anterior ao do pagamento e 1% no mês do pagamento.");
    static inline const QString kLimiteQuotas = QStringLiteral(
        "O imposto de valor igual ou superior a R$ 100,00 poderá ser pago em até 6 (seis) quotas, desde que "
        "cada uma não seja inferior a R$ 50,00.");

  private:
    void Mudou(int valor);

    TSpinQuotas* quotas_;
    TBevelLabel* valorQuota_;
    int contextoAjuda_;
    bool soComImposto_;
    EstadoAviso aviso_ = AvisoNovo;
};

class TfrParcelamentoImposto : public TFrameGenerico
{
  public:
    TfrParcelamentoImposto();
    ~TfrParcelamentoImposto() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override;
    void HabilitarQuotas(bool habilitar);

    TSpinQuotas* Quotas() const { return eQuotasCompleta_; }
    TControleQuotas& Controle() { return *controle_; }

  private:
    Declaracao& DeclaracaoAberta();

    std::optional<IdDeclaracao> id_;
    TBevelLabel* blImpostoPagarCompleta_;
    TSpinQuotas* eQuotasCompleta_;
    TBevelLabel* blValorQuotaCompleta_;
    std::unique_ptr<TControleQuotas> controle_;
    // The count as loaded or last saved: only a count changed since is saved.
    int quotasGuardadas_ = 0;
};

// Holds the one quota frame for as long as it lives; on its way out the frame is deactivated
// (saving what it changed) and given back.
class TParcelamentoEmbutido
{
  public:
    TParcelamentoEmbutido();
    ~TParcelamentoEmbutido();
    TParcelamentoEmbutido(const TParcelamentoEmbutido&) = delete;
    TParcelamentoEmbutido& operator=(const TParcelamentoEmbutido&) = delete;

    TfrParcelamentoImposto* operator->() const { return frame_; }
    TfrParcelamentoImposto& operator*() const { return *frame_; }
    // Deactivates and gives the frame back now; a failed save is raised here, not lost.
    void Liberar();

  private:
    TfrParcelamentoImposto* frame_;
};
