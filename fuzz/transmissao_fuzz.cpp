// Arbitrary bytes as a recorded declaration file, the receipt beside it and the transmission
// program's settings file trasvo.ini (cut at the bytes 0x01; a part the input does not reach is
// no file): what the transmission screen does with them, without its window: the listing of the
// folder, the checks of the chosen file and of its receipt, the receipt number read after a
// delivery, and the settings read before the program is called (no program lies where they
// point, so the call stops there). File and model errors are expected; anything else, or a
// crash, is a finding.

#include "ambiente_entrega.h"

#include "delivery/gerador_txt.h"
#include "delivery/transmissor_txt.h"
#include "delivery/trasvo_adaptor.h"

#include <cstddef>
#include <cstdint>

using namespace ambiente_entrega;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (!Preparar())
        return 0;
    const QList<QByteArray> partes = Partes(dados, tamanho, 3);
    const QString nomeBase = Cpf + QStringLiteral("-VESK-2006-2005-ORIGI");
    const QString arquivo = Colocar(nomeBase + QStringLiteral(".DEC"), partes[0]);
    if (partes.size() > 1)
        Colocar(nomeBase + QStringLiteral(".REC"), partes[1]);
    if (partes.size() > 2)
        EscreverSimples(TrasvoAdaptor::ArquivoConfiguracao(), partes[2]);

    TransmissorTXT transmissor;
    Tolerar([&] { transmissor.ListarUnidade(Entrada()); });
    for (int i = 0; i < static_cast<int>(transmissor.Arquivos().size()); ++i) {
        Tolerar([&] { transmissor.SelecionarDeclaracao(i); });
        Tolerar([&] { transmissor.JaTransmitida(i); });
        Tolerar([&] { transmissor.VerificarRecibo(i, false); });
        Tolerar([&] { transmissor.VerificarRecibo(i, true); });
    }
    Tolerar([&] { GatewayAdaptor::ObterNumeroRecibo(arquivo); });
    Tolerar([&] {
        QString mensagem;
        if (TrasvoAdaptor::ProgramaInstalado())
            TrasvoAdaptor::EnviarDeclaracao(arquivo, mensagem, 0, TrasvoAdaptor::kModoNormal);
    });
    return 0;
}
