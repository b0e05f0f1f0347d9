#include "ui/impressao/recibo_entrega.h"

#include "printing/relatorio_recibo.h"

void ImprimirReciboEntrega(const QString& cpfFormatado, const QString& pasta, const QString& nomeArquivo)
{
    TfrImpressaoReciboRB::Imprimir(cpfFormatado, pasta, nomeArquivo);
}
