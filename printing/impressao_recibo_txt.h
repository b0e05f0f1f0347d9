#pragma once
// The delivery receipt in text mode, from the two files of a delivered declaration: the
// declaration file (its receipt part DR and its header give the taxpayer, the amounts and the
// receipt number) and the receipt file the transmission program wrote beside it (its RC
// record gives the reception stamp). A receipt that carries a fine notice is not printed in
// this mode.

#include <QString>

#include <memory>

class ExecucaoImpressao;
class ImpTexto;
class TRegistroTXT;

class ImpressaoReciboTXT
{
  public:
    // Prints the receipt of the declaration file `pasta` + `arquivo`; the CPF text is not
    // used. File and record errors stop the print before anything is sent, as does a receipt
    // that is not the file's own (refused as the report refuses it). With no printer port the
    // pages join the run `execucao`, when there is one.
    static void Imprimir(const QString& cpf, const QString& pasta, const QString& arquivo,
                         const QString& acento, ExecucaoImpressao* execucao = nullptr);
    // The same in two steps: the two files read and checked (where the folder may stop answering, a
    // helper reads them), then printed (the port and the settings are the window's).
    struct Lido;
    static std::shared_ptr<Lido> Ler(const QString& pasta, const QString& arquivo);
    static void Imprimir(Lido& lido, const QString& acento, ExecucaoImpressao* execucao = nullptr);

    static QString CompletarBrancos(int largura, const QString& texto);

    // The folder + the file name without its extension.
    static QString CaminhoBase(const QString& pasta, const QString& arquivo);

  private:
    static void ImprimirRecibo(ImpTexto& impressora, Lido& lido, ExecucaoImpressao* execucao);
};
