#pragma once
// The text printer: plain lines for a character printer. Callers hand it one logical line at
// a time; it adds the left margin, wraps at 74 columns, converts accented letters for the
// printer, counts lines, breaks pages with a form feed and a repeated header, and keeps
// everything in a work file. At the end the whole file goes, unchanged, to a printer port
// (LPT1-LPT4 as /dev/lp0-3, COM1-COM4 as /dev/ttyS0-3, written raw) or, with no port, to
// the current printer drawn in a fixed-pitch font (the same route as every report: the
// default printer or the PDF the settings name).
//
// One engine a print: create it, set the accent mode, write, Imprimir, let it go. The accent
// mode and the port stay as last set for the next print.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <functional>
#include <memory>

class ExecucaoImpressao;

class ImpTexto
{
  public:
    static constexpr int kLargura = 74;
    static constexpr int kLinhasPorPagina = 51;
    static inline const QString kMargem = QStringLiteral("   ");
    // The break text of the wrap: CR LF and the margin.
    static inline const QString kQuebra = QStringLiteral("\r\n   ");

    // The work file never grows past this many bytes (about 16,000 printed pages): a print
    // that runs away stops there instead of filling the disk.
    static constexpr qint64 kLimiteTrabalho = qint64(64) * 1024 * 1024;

    // Makes the work file in the temporary folder (raises EErroImpressao when it cannot) and
    // looks up the port. The work file has no name in the folder while it is used, so nothing
    // is left behind whatever way the print ends.
    ImpTexto();
    ~ImpTexto();
    ImpTexto(const ImpTexto&) = delete;
    ImpTexto& operator=(const ImpTexto&) = delete;

    static void SetAcento(const QString& modo);
    static QString Acento();

    void LimparCabecalho();
    void AdicionarCabecalho(const QString& linha);

    void ImprimirLinha(const QString& texto);
    void ImprimirSeparador(); // 74 underscores behind the margin
    void ImprimirTracejado(); // 74 hyphens behind the margin
    void ImprimirCabecalho();
    void NovaPagina();
    // The next line or separator starts a new page, unless nothing was written yet.
    void ForcarNovaPagina();
    void SaltarPagina();

    // Sends the work file, ending it with a form-feed line. A failure of the output is shown
    // ("Falha ao abrir porta ...") and the work file stays until the engine goes. A work file
    // that could not be written whole is not sent: EErroImpressao says so. With no port, the
    // pages join the run `execucao` when there is one (every document of one print reaches the
    // printer or the one PDF together, in order), else go alone.
    void Imprimir(ExecucaoImpressao* execucao = nullptr);

    int Contador() const { return contador_; }
    // Everything written so far, as the output receives it.
    QByteArray ConteudoTrabalho() const;

    // The wrap of a logical line: at `largura` columns, before a blank, tab, hyphen or full
    // stop, never inside quotes, with the break text between the rows.
    static QString Quebrar(const QString& texto, int largura = kLargura, const QString& quebra = kQuebra);
    // The letters of the accent table converted for the printer, in the given mode ("S/ACENTO",
    // "C/ACENTO" or "BASE"; anything else is "S/ACENTO"); the result is the printer's bytes.
    static QByteArray ConverterAcentos(const QString& texto, const QString& modo);
    // Every occurrence of `antigo` replaced by `novo`, searching again from the start after
    // each replacement while that shortens the text; otherwise in one pass from the left.
    static QString SubstituirTexto(QString texto, const QString& antigo, const QString& novo);
    // The printer's bytes back to text, for drawing the current-printer route.
    static QString DecodificarBytes(const QByteArray& bytes, const QString& modo);

    // The printer port of the default printer, by its CUPS device: "parallel:/dev/lpN" is
    // LPT(N+1), "serial:/dev/ttySN" is COM(N+1); empty for any other printer.
    static QString ObterPortaImpressora();
    static QString Porta();

    // How the default printer's device is found (lpstat by default), and the folder where the
    // port devices live ("/dev"): replaced by tests.
    static void DefinirConsultaDispositivo(std::function<QString()> consulta);
    static void DefinirPastaDispositivos(const QString& pasta);
    // The device of a port text ("LPT1" -> /dev/lp0); empty when the text is not a port.
    static QString CaminhoDispositivo(const QString& porta);
    // The size limit of the work file; 0 or less restores kLimiteTrabalho. Replaced by tests.
    static void DefinirLimiteTrabalho(qint64 bytes);

  private:
    // Writes one line of the work file. The first failure (a full disk, the size limit) is shown
    // with `mensagem`; from then on nothing more is written.
    bool Gravar(const QByteArray& linha, const QString& mensagem);
    void ImprimirNaPorta(const QString& porta, const QByteArray& conteudo);
    void ImprimirNaImpressoraAtual(const QByteArray& conteudo, ExecucaoImpressao* execucao);

    mutable QTemporaryFile trabalho_;
    QStringList cabecalho_;
    qint64 tamanho_ = 0;
    bool falhou_ = false;
    int contador_ = 0;
    bool primeiraPagina_ = true;
};
