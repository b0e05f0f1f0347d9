#pragma once
// Moving a declaration between the complete and the simplified models, and the comparison that
// offers the simplified model when it gives less tax to pay or more to refund.
//
// Every operation reads what it needs through the facade at the moment it runs; nothing is
// kept between calls. A caller that shows the declaration closes it before Converter and opens
// it again afterwards (the conversion stores straight into the repository). The rural result
// the repository held before an operation is held again after it.

#include <memory>

class IdDeclaracao;
class QWidget;

class Conversao
{
  public:
    Conversao() = delete;

    // Asks the questions that may stop a conversion (a rectifying declaration; a complete one
    // with a rural loss to compensate); true when the caller may go on.
    static bool PodeConverter(const std::shared_ptr<IdDeclaracao>& id);
    // Asks the final confirmation; on OK converts and forgets every cached section.
    static void Converter(const std::shared_ptr<IdDeclaracao>& id);
    // Converts toward the other model, without questions, as one change of the store, and tells
    // the user once it stands; the declaration then counts as not recorded for delivery. On a
    // failure the stored declaration and `id` are as they were, the facade has forgotten the open
    // declaration, and the failure is raised.
    static void ConverterModelo(const std::shared_ptr<IdDeclaracao>& id);
    // The two directions' steps, each storing on its own (ConverterModelo makes them one change).
    static void ConverterCompletaParaSimplificada(const std::shared_ptr<IdDeclaracao>& id);
    static void ConverterSimplificadaParaCompleta(const std::shared_ptr<IdDeclaracao>& id);

    // The steps of the complete-to-simplified direction, each storing the simplified record.
    static void TransportarRendimentosPF(const std::shared_ptr<IdDeclaracao>& id);
    static void ZerarPrejuizoAR(const std::shared_ptr<IdDeclaracao>& id);
    static void TransportarRendIsentos(const std::shared_ptr<IdDeclaracao>& id);
    static void TransportarTribExclusiva(const std::shared_ptr<IdDeclaracao>& id);
    static void TransportarImpostoPago(const std::shared_ptr<IdDeclaracao>& id);
    // The steps of the simplified-to-complete direction.
    static void TransportarParaTribExclusivaEIsentos(const std::shared_ptr<IdDeclaracao>& id);
    static void TransportarImpostoPagoParaCompleta(const std::shared_ptr<IdDeclaracao>& id);

    // Whether a rural loss, Brazil or abroad, is there to compensate.
    static bool TemPrejuizoAR(const std::shared_ptr<IdDeclaracao>& id);

    // The offer made when a complete declaration that is not rectifying is recorded: true when
    // the user took it and the conversion was asked for (whatever its confirmation's answer).
    static bool SugerirSimplificada(const std::shared_ptr<IdDeclaracao>& id);
    // The balance in each model: positive a refund, negative tax to pay. Both raise
    // ENaoCompletaVesk for a null id or a simplified declaration.
    static double SaldoCompleta(const std::shared_ptr<IdDeclaracao>& id);
    static double SaldoSimplificada(const std::shared_ptr<IdDeclaracao>& id);
    // Shows the comparison when the simplified model is better; true when the user said Yes.
    static bool PerguntarConversao(double simplificadaPagar, double simplificadaRestituir,
                                   double completaPagar, double completaRestituir);

    // The simplified discount: 20% of the income, capped.
    static constexpr double kLimiteDescontoSimplificado = 10340.0;
};
