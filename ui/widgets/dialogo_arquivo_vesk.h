#pragma once
// The program's own file and folder dialog: a file dialog with relabelled parts, any of which
// may be hidden, used to choose the recording folder ("Pasta"), the files to restore and last
// year's files to import. Masks compare without regard to case. Its window
// (`TJanelaArquivoVesk`, janela_arquivo.h) lists folders on helpers under the bounded question: a
// folder that does not answer never holds it.

#include <QString>
#include <QStringList>

class TJanelaArquivoVesk;
class QWidget;

class TOpenDialogVesk
{
  public:
    // The parts that may be shown.
    enum Parte : unsigned {
        ParteOk = 1u << 0,
        ParteCancelar = 1u << 1,
        ParteUnidade = 1u << 2,
        ParteNomeArquivo = 1u << 3,
        ParteTipoArquivo = 1u << 4,
        ParteAjuda = 1u << 5,
        TodasAsPartes = 0x3f,
    };

    explicit TOpenDialogVesk(QWidget* dono = nullptr);

    void SetTitulo(const QString& titulo) { titulo_ = titulo; }
    // "Description|mask;mask;...", as the program's filters have always been written.
    void SetFiltro(const QString& filtro) { filtro_ = filtro; }
    void SetPastaInicial(const QString& pasta) { pastaInicial_ = pasta; }
    void SetNomeArquivo(const QString& nome) { nomeArquivo_ = nome; }
    void SetMultiplos(bool multiplos) { multiplos_ = multiplos; }
    // Choosing a folder instead of files.
    void SetSomentePastas(bool somentePastas) { somentePastas_ = somentePastas; }
    void SetLegendaOk(const QString& legenda) { legendaOk_ = legenda; }
    void SetContextoAjuda(int contexto) { contextoAjuda_ = contexto; }
    void SetPartes(unsigned partes) { partes_ = partes; }

    // True when the user chose with OK.
    bool Executar();
    QStringList Arquivos() const { return escolhidos_; }
    QString Arquivo() const { return escolhidos_.value(0); }
    // The folder of the choice (the folder itself when choosing folders).
    QString Pasta() const;

    // Masks whose letters match either case ("*.DEC" finds "x.dec").
    static QStringList MascarasSemCaixa(const QString& filtro);

    static inline const QString kObjeto = QStringLiteral("TOpenDialogVesk");

  private:
    void Preparar(TJanelaArquivoVesk& dialogo) const;

    QWidget* dono_;
    QString titulo_;
    QString filtro_;
    QString pastaInicial_;
    QString nomeArquivo_;
    bool multiplos_ = false;
    bool somentePastas_ = false;
    QString legendaOk_ = QStringLiteral("&Salvar");
    int contextoAjuda_ = 0;
    unsigned partes_ = TodasAsPartes;
    QStringList escolhidos_;
};
