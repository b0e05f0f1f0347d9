#pragma once
// Files of a folder the user chose, read whole first on a helper under that folder's bound
// (ExecutarNaPastaEscolhida), where a folder that stops answering (a share gone, a drive pulled) holds
// only the helper: the rest of their use (their checks, their reading into the store, the copies
// made of them) then runs on the window's thread without asking that folder anything again. While an
// ArquivosLidos lives, this thread's reading of a file it holds (a document's lines,
// DocumentoTXT::Carregar; the bytes a copy takes; the receipt found beside it) takes what was read, so
// that the file checked is also the file imported and copied, whatever the folder holds meanwhile.

#include "delivery/sondagem_pasta.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

struct ArquivoLido {
    QString caminho;
    // Whether anything is there under that name.
    bool existe = false;
    // The whole file; none when it could not be read (not there, no regular file, refused).
    std::optional<QByteArray> bytes;
};

// The file at `caminho` read whole on this thread, each block read told to PastaRespondeu: a folder
// that answers slowly but steadily is not taken for one gone.
ArquivoLido LerArquivoInteiro(const QString& caminho);

// What `ler` reads in the folder `pasta` the user chose, on a helper under the bound its question
// started, the window drawn meanwhile; only what was read comes back. Raises EPastaSemResposta when
// the folder does not answer, or stops answering on the way. `ler` must own everything it touches.
std::vector<ArquivoLido> LerNaPastaEscolhida(const QString& pasta,
                                             std::function<std::vector<ArquivoLido>()> ler,
                                             EsperaDaJanela espera = EsperaDaJanela::Desenhando);

class ArquivosLidos
{
  public:
    explicit ArquivosLidos(const std::vector<ArquivoLido>& arquivos);
    ~ArquivosLidos();
    ArquivosLidos(const ArquivosLidos&) = delete;
    ArquivosLidos& operator=(const ArquivosLidos&) = delete;

    // What was read of `caminho`, while an ArquivosLidos of this thread holds it; null otherwise.
    static const ArquivoLido* Lido(const QString& caminho);
    // The names of the files held of the folder `pasta` that were there when read.
    static QStringList NomesPresentes(const QString& pasta);

  private:
    std::map<QString, ArquivoLido> arquivos_;
    const ArquivosLidos* anterior_;
};
