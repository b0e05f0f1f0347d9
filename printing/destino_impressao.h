#pragma once
// Where printed documents go. One run of prints (one click of a print button) collects its
// documents and sends them at the end:
//  - to the default printer (CUPS), one job per document, named after the document;
//  - to a PDF file when the variable VESK_GUIA_PDF or the setting [Impressao] ArquivoPDF of
//    VESK2006.INI names one: every document of the run goes into that one file;
//  - with no printer and no file named, each document to "<document name>.pdf" in the user's
//    documents folder.
// Pages the slip library draws (the barcode slip) cannot join the run's file: each is a file of
// its own. No file of a run replaces another one of the same run: when a name is taken, the next
// file gets "-2", "-3"... before its extension. Every PDF written is told on standard error.
// A PDF is written whole or not at all: a failed print leaves the previous file untouched. It is
// written on a helper under the bound of its folder's question, the window drawn meanwhile (a PDF
// named on a share that stopped answering never holds the window), the slip library's page first
// into a folder of the program's own; a file that cannot be written, or whose folder does not
// answer, is told with its name and why.

#include "model/excecoes.h"
#include "printing/relatorio.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A print that did not happen; the message says why, in Portuguese.
class EErroImpressao : public Evesk
{
  public:
    using Evesk::Evesk;
};

// The PDF file the settings name: the variable first, then the setting; empty for none.
QString ArquivoPdfConfigurado();

class ExecucaoImpressao
{
  public:
    void Adicionar(Relatorio relatorio);
    // The documents collected by `parte`, a run that sent nothing yet, join this one after its own.
    void Juntar(ExecucaoImpressao&& parte);
    const std::vector<Relatorio>& Documentos() const { return documentos_; }

    // Sends every document collected. Raises EErroImpressao when one could not be printed;
    // the documents before it were sent. When files were written because no printer is
    // installed, tells the user where (once per run).
    void Concluir();

    // A page the slip library prints by itself: `imprimir` calls the library, which writes
    // the PDF file VESK_GUIA_PDF names, or prints on the default printer when none is named.
    // When the page goes to a file (the file the settings name, or with no printer "<document
    // name>.pdf" in the documents folder, numbered when the run or an earlier one already wrote
    // it), the variable names for the call a file of the program's own, restored afterwards, and
    // the page is then written to that file. Answers what `imprimir` answers; raises
    // EErroImpressao when the page cannot be written to its file.
    bool ImprimirExterno(const QString& nomeDocumento, const std::function<bool()>& imprimir);

    // Told once at the end of a run that wrote files because no printer is installed.
    static inline const QString kGravadoSemImpressora =
        QStringLiteral("Não há impressora instalada. O que seria impresso foi gravado em:%l%s");

    // The files the run wrote (PDF output), in order; those of them written where the settings name
    // a file (that file, and the numbered ones beside it).
    const QStringList& ArquivosGravados() const { return gravados_; }
    const QStringList& GravadosNoArquivoConfigurado() const { return noArquivoConfigurado_; }
    // Nothing collected and no page of the slip library printed: the run prints nothing.
    bool Vazia() const { return documentos_.empty() && impressosExternos_ == 0; }

  private:
    // `caminho`, or when the run already wrote it, the first of "<name>-2.<ext>", "<name>-3.<ext>"...
    // it did not. `semSobrescrever` also passes over files already on disk: the documents
    // folder keeps the slips and reports of earlier runs, where a file the user named is theirs
    // to overwrite.
    QString ArquivoLivre(const QString& caminho, bool semSobrescrever) const;
    void Registrar(const QString& caminho, const QString& nomeDocumento, bool semImpressora);
    void ImprimirDocumentos();
    void AvisarGravadosSemImpressora();
    void ImprimirNaImpressora(const Relatorio& relatorio);
    void GravarPdf(const QString& caminho, const std::vector<const Relatorio*>& documentos);

    std::vector<Relatorio> documentos_;
    QStringList gravados_;
    QStringList semImpressora_;
    QStringList noArquivoConfigurado_;
    int impressosExternos_ = 0;
};

// One document, alone in its run.
void ImprimirRelatorio(Relatorio relatorio);
