#pragma once
// Where printed documents go. One run of prints (one click of a print button) collects its
// documents and sends them at the end:
//  - to the default printer (CUPS), one job per document, named after the document;
//  - to a PDF file when the variable VESK_GUIA_PDF or the setting [Impressao] ArquivoPDF of
//    VESK2006.INI names one: every document of the run goes into that one file (the slip
//    library reads the same variable, so its slip goes there too);
//  - with no printer and no file named, each document to "<document name>.pdf" in the user's
//    documents folder.
// A PDF is written whole or not at all: a failed print leaves the previous file untouched.

#include "model/excecoes.h"
#include "printing/relatorio.h"

#include <QString>
#include <QStringList>

#include <vector>

// A print that did not happen; the message says why, in Portuguese.
class EErroImpressao : public Evesk
{
  public:
    using Evesk::Evesk;
};

// The PDF file the settings name: the variable first, then the setting; empty for none.
QString ArquivoPdfConfigurado();

// Makes the setting's PDF file known to the slip library, which reads only the variable.
void ExportarArquivoPdfParaGuia();

class ExecucaoImpressao
{
  public:
    void Adicionar(Relatorio relatorio);
    const std::vector<Relatorio>& Documentos() const { return documentos_; }

    // Sends every document collected. Raises EErroImpressao when one could not be printed;
    // the documents before it were sent.
    void Concluir();

    // The files the run wrote (PDF output), in order.
    const QStringList& ArquivosGravados() const { return gravados_; }

  private:
    void ImprimirNaImpressora(const Relatorio& relatorio);
    void GravarPdf(const QString& caminho, const std::vector<const Relatorio*>& documentos);

    std::vector<Relatorio> documentos_;
    QStringList gravados_;
};

// One document, alone in its run.
void ImprimirRelatorio(Relatorio relatorio);
