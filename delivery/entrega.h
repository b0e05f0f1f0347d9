#pragma once
// What the program keeps of a delivery once the transmission program answered that it delivered
// a declaration file: the receipt number in the stored declaration and in the file's header, and
// the delivered file with its receipt copied into the application folder's TRANSMITIDAS/. Both
// roads (recording and the transmission screen) store the number before copying, so the copy
// in TRANSMITIDAS always carries it. Once the number is read, a step that fails (storing it,
// writing it into the file, the copy) is logged and told as a warning and the rest goes on: the
// caller still tells the user the declaration was delivered, with its number. Storing the number
// (reading the stored declaration too) is one change of the store: a failure leaves it as it was.

#include "delivery/sondagem_pasta.h"

#include <QString>
#include <functional>
#include <memory>

class IGravacao;
class IdDeclaracao;

class EntregaDeclaracao
{
  public:
    EntregaDeclaracao() = delete;

    // The recording road: the number read back from the receipt, stored in `id` (saved through
    // the facade), in the file `caminho` the service wrote into `pasta`, then both files copied.
    // Answers the ten-digit number. Both roads read and write the folder on helpers, each step under
    // a bound (the window's thread waiting as `espera` says), and the store on the caller's thread: a
    // folder that stopped answering before the number was read is told as a receipt that could not
    // be read (kReciboIlegivel), and nothing is kept; one that stops after is told as the step it
    // stopped.
    static QString RegistrarGravacao(IGravacao& gravacao, const std::shared_ptr<IdDeclaracao>& id,
                                     const QString& pasta, const QString& caminho,
                                     EsperaDaJanela espera = EsperaDaJanela::Parada);

    // The transmission road, for a file found in any folder: the number is stored in the
    // declaration of the same CPF when the store holds one (answered in `armazenada`, else
    // null), in the file, then both files are copied. Answers the ten-digit number.
    static QString RegistrarTransmissao(const QString& caminho, std::shared_ptr<IdDeclaracao>* armazenada,
                                        EsperaDaJanela espera = EsperaDaJanela::Parada);

    // What could not be kept after a delivery, and what the user should do about it.
    struct FalhaAposEntrega {
        QString oQueFalhou;
        QString oQueFazer;
    };
    static inline const FalhaAposEntrega kNumeroNaoArmazenado{
        QStringLiteral("o número do recibo não pôde ser guardado com a declaração no programa"),
        QStringLiteral("O recibo gravado ao lado do arquivo comprova a entrega. Para que o programa "
                       "guarde o número, restaure esse arquivo (menu Ferramentas, Cópia de Segurança, "
                       "Restaurar).")};
    static inline const FalhaAposEntrega kNumeroNaoGravado{
        QStringLiteral("o número do recibo não pôde ser gravado no arquivo da declaração"),
        QStringLiteral("O recibo gravado ao lado do arquivo comprova a entrega: guarde os dois arquivos "
                       "juntos.")};
    static inline const FalhaAposEntrega kCopiaNaoFeita{
        QStringLiteral("a cópia para a pasta TRANSMITIDAS não pôde ser feita"),
        QStringLiteral("Guarde o arquivo da declaração e o recibo que estão nessa pasta: são a única "
                       "cópia da declaração entregue.")};

    // After a delivery nothing may hide that the declaration was delivered: a step that fails is
    // logged and told as a warning ("A declaração foi entregue, mas <oQueFalhou>", the place, the
    // reason and what to do), and the caller goes on with the steps after it.
    static void AvisarSeFalhar(const FalhaAposEntrega& falha, const QString& local,
                               const std::function<void()>& passo);

    // Writes the number into the header of a delivered file, on a helper under a bound. The
    // declaration was delivered whatever happens here: a number that cannot be written is told and
    // logged.
    static void GravarNumeroRecibo(const QString& caminho, const QString& numero,
                                   EsperaDaJanela espera = EsperaDaJanela::Parada);

    // Copies the declaration file and its receipt into TRANSMITIDAS/: both, or neither (a
    // copy of the declaration file made before the receipt's failed is undone).
    static void CopiarParaTransmitidas(const QString& caminhoDeclaracao);

    // Whether the declaration's delivered file in TRANSMITIDAS/ passes its checks and the
    // receipt beside it belongs to that file.
    static bool TransmitidaValida(const IdDeclaracao& id);
    // The name of a declaration's delivered files without extension:
    // <CPF>-VESK-2006-2005-ORIGI (RETIF when rectifying), as recording names them.
    static QString NomeBase(const IdDeclaracao& id);

    // NN.NN.NN.NN.NN-NN: the ten digits with their two check digits.
    static QString NumeroReciboExibicao(const QString& numero);
    static QString CaminhoRecibo(const QString& caminhoDeclaracao);
    static QString PastaTransmitidas();
    static QString PastaGravadas();
};
