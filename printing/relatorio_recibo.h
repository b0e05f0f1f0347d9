#pragma once
// The delivery receipt report ("recibo de entrega"), the taxpayer's proof of delivery, from the
// two files of a delivered declaration: the declaration file (its receipt part DR and its
// header give the taxpayer, the amounts and the receipt number) and the receipt file the
// transmission program wrote beside it (the reception stamp and, after a late delivery, the
// notification of the fine with its legal text).

#include "printing/destino_impressao.h"
#include "printing/relatorio.h"

#include <QString>

#include <memory>

class TfrImpressaoReciboRB
{
  public:
    // The document of the declaration file `arquivo` in `pasta`; its receipt is looked for
    // beside it (same name, or the first eight characters of the name, with ".REC"). Without a
    // receipt the report has no stamp and no notification. File and record errors propagate.
    static Relatorio Montar(const QString& cpfFormatado, const QString& pasta, const QString& arquivo);
    // The same in two steps: what the report reads of the two files (where the folder may stop
    // answering, a helper reads them), and the report made of it (it reads the settings).
    struct Dados;
    static std::shared_ptr<const Dados> Ler(const QString& cpfFormatado, const QString& pasta,
                                            const QString& arquivo);
    static Relatorio Montar(const Dados& dados);
    // Conferir, then Ler.
    static std::shared_ptr<const Dados> LerConferido(const QString& cpfFormatado, const QString& pasta,
                                                     const QString& arquivo);
    // Raises EInvalido unless the declaration file is whole and the receipt beside it, when
    // there is one, is its own (of its taxpayer and signed over its number).
    static void Conferir(const QString& pasta, const QString& arquivo);
    // Conferir and Montar, then sends the document with the run, or alone when there is no run.
    static void Imprimir(const QString& cpfFormatado, const QString& pasta, const QString& arquivo,
                         ExecucaoImpressao* execucao = nullptr);

    // The receipt number without its check digits, in groups of two: NN.NN.NN.NN.NN.
    static QString NumeroSemDigitos(const QString& hash);
    // The notification's code: "-" before its 13th character.
    static QString CodigoNotificacao(const QString& distribuicao);
    // The notification's legal text, with the fine as shown ("R$165,74").
    static QString TextoLegalNotificacao(const QString& multa);
};
