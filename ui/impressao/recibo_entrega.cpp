#include "ui/impressao/recibo_entrega.h"

#include "delivery/pasta_gravacao.h"
#include "printing/relatorio_recibo.h"
#include "ui/comum/cursor_espera.h"

void ImprimirReciboEntrega(const QString& cpfFormatado, const QString& pasta, const QString& nomeArquivo)
{
    // The folder answered the delivery, but a share may stop answering while the user reads its box:
    // the two files are checked and read on a helper under the bound the folder's question starts, the
    // window drawn meanwhile, and only the report is made here.
    const auto lidos = std::make_shared<std::shared_ptr<const TfrImpressaoReciboRB::Dados>>();
    {
        TCursorEspera espera;
        UsarPastaEscolhidaSemListar(
            pasta,
            [cpfFormatado, pasta, nomeArquivo, lidos](bool) {
                *lidos = TfrImpressaoReciboRB::LerConferido(cpfFormatado, pasta, nomeArquivo);
            },
            EsperaDaJanela::Desenhando);
    }
    ImprimirRelatorio(TfrImpressaoReciboRB::Montar(**lidos));
}
