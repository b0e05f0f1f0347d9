/*
 * Answers a request to print the delivery receipt with an information message alone; no argument
 * is read.
 */
#include "ui/recibo_entrega.h"

#include "model/msg_erro.h"

void ImprimirReciboEntrega(const QString&, const QString&, const QString&)
{
    TMsgErro::MostrarInformacao(
        QStringLiteral("A impressão do recibo de entrega ainda não está disponível nesta versão do programa. "
                       "O recibo foi gravado ao lado da declaração e na pasta TRANSMITIDAS"));
}
