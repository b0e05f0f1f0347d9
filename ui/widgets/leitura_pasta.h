#pragma once
// What a folder's helper reads of it, away from the window's thread (modelo_pastas.h): the bounded
// question of the folder, then its entries, names and kinds from the listing alone, sorted there in
// the order every listing shows; why it could not be read (not there, refused to this user, no
// answer); then each entry's size and date in batches that grow, so that a folder of thousands costs
// the window a few events. A name that is not in the system's encoding (a Latin-1 name from an old
// FAT drive or archive) is shown as Latin-1 reads it and kept as the system spells it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// An entry's kind as the listing tells it (a link's, or one on a file system that does not say, is
// known once asked).
enum class TipoDeEntrada { Pasta, Arquivo, Indefinido, Outro };

struct EntradaDaPasta {
    QString nome;
    QByteArray bruto; // the name as the system spells it, when not in its encoding
    TipoDeEntrada tipo = TipoDeEntrada::Indefinido;
    bool detalhado = false; // its size and date known
    qint64 tamanho = 0;
    QDateTime data;
};

enum class SituacaoDaPasta {
    NaoLida,     // not listed yet
    Lendo,       // its helper is listing it
    Lida,        // listed
    Ausente,     // answered: not there, or no folder
    Recusada,    // answered: this user may not read it
    SemResposta, // no answer within the bound
};

struct ListagemDaPasta {
    SituacaoDaPasta situacao = SituacaoDaPasta::Ausente;
    std::vector<EntradaDaPasta> entradas; // those shown, in the listing's order
    QString motivo;                       // when refused: whose the folder is and what helps
};

// The order of every listing: folders first, then the names without regard to case.
bool AntesNaListagem(bool pastaA, const QString& nomeA, bool pastaB, const QString& nomeB);
// The folders are shown always, the files only `comArquivos`.
bool EntradaMostrada(TipoDeEntrada tipo, bool comArquivos);

// Reads the folder at `caminho` (spelt `noSistema` by the system) on the calling helper: `listada`
// gets its listing or why there is none, then `detalhada` each batch of details, an entry whose kind
// changed (a link now known, an entry gone) with its new kind. `escolhida`: the user opened it, so
// that it is asked again even when remembered as not answering.
void LerPasta(const QString& caminho, const QByteArray& noSistema, bool escolhida, bool comArquivos,
              const std::function<void(ListagemDaPasta)>& listada,
              const std::function<void(std::vector<EntradaDaPasta>)>& detalhada);
