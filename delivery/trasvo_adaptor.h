#pragma once
// The link to the outside transmission program (the Trasvolino): whether it is installed, and
// the one call that hands it a recorded declaration file. The program is found through
// "trasvo.ini" in the system folder (the setting [DirSistema] Dir of VESK2006.INI, else the
// user's configuration folder); its library, "libkorvel21.so", lies in the folder that file names.

#include <QString>

class TrasvoAdaptor
{
  public:
    TrasvoAdaptor() = delete;

    // Results the callers rely on; anything else is a failure whose message is shown.
    static constexpr int kEntregue = 0;
    static constexpr int kEntregueComAtraso = 2;
    static bool Entregue(int resultado) { return resultado == kEntregue || resultado == kEntregueComAtraso; }

    // Modes of a transmission.
    static constexpr int kModoNormal = 0;
    static constexpr int kModoCertificado = 1;

    static QString PastaSistema();
    static QString ArquivoConfiguracao();
    static bool ProgramaInstalado();

    // Hands the file to the transmission program and answers its result and its message. The
    // call blocks until the program returns. Evesk when the program is missing, cannot be
    // loaded or is too old to deliver this year's declarations.
    static int EnviarDeclaracao(const QString& caminho, QString& mensagem, quintptr janela, int modo);

    static constexpr int kVersaoMinima = 200602;
    static constexpr int kTamanhoCaminho = 260;
    static constexpr int kTamanhoMensagem = 1024;
    static constexpr int kTamanhoReservado = 128;
    static inline const QString kBiblioteca = QStringLiteral("libkorvel21.so");
    static inline const QString kNaoInstalado =
        QStringLiteral("O Trasvolino não está instalado no seu computador. Vá ao site da Fiscoria e faça um "
                       "download do programa e instale-o");
    static inline const QString kVersaoAntiga = QStringLiteral(
        "A versão do Trasvolino instalada em seu computador não transmite declarações de VESK 2006.\n Vá ao "
        "site da Fiscoria e faça um download da nova versão do programa Trasvolino e instale-o.");
    static inline const QString kCaminhoLongo = QStringLiteral(
        "O caminho do arquivo da declaração tem mais de 260 caracteres e não pode ser entregue "
        "ao Trasvolino: %1");
};
