#pragma once
// The computer's folders (and, for the file dialog, their files) as a tree that never asks the system
// on the window's thread and is never waited for. A folder on a mount that does not answer (a share
// gone, a stuck drive, a pen drive pulled without unmounting) holds whoever lists it or asks for
// what it holds, and nothing ends that wait: Qt's file-system model asks on a thread of its own and
// waits for that thread when it goes, so the window that showed the folder could not close. Here
// each folder is listed on a helper thread that may be left behind, after the bounded question of
// sondagem_pasta.h; the window's thread only receives what the helper found. A listing that does not
// come within the bound shows the folder as not answering (and it is remembered so), and whatever
// the helper brings later still lands. Names and kinds come from the listing alone (the folder's own
// entries), so that a mount point inside a folder is never asked for until it is itself opened; a
// file's size and date come after, from the same helper, one entry at a time.

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ModeloPastas : public QAbstractItemModel
{
  public:
    enum class Conteudo { SoPastas, PastasEArquivos };
    enum class Situacao {
        NaoLida,     // not listed yet
        Lendo,       // its helper is listing it
        Lida,        // listed
        Ausente,     // answered: not there, or no folder
        SemResposta, // no answer within the bound
    };
    enum Coluna { ColunaNome, ColunaTamanho, ColunaTipo, ColunaData, kColunas };
    // The entry's whole path (a folder's without a trailing slash; "/" for the root folder).
    static constexpr int PapelCaminho = Qt::UserRole + 1;

    explicit ModeloPastas(Conteudo conteudo, QObject* dono = nullptr);
    ~ModeloPastas() override;

    // The computer (the invisible root) holds one folder, "/".
    static inline const QString kRaiz = QStringLiteral("/");

    // The entry at `caminho` (absolute), made of the path's names where they were not listed yet:
    // nothing is asked. An empty path is the computer.
    QModelIndex Indice(const QString& caminho);
    QString Caminho(const QModelIndex& indice) const;
    bool EhPasta(const QModelIndex& indice) const;
    Situacao SituacaoDe(const QModelIndex& indice) const;
    // Whether the file's size and date are known.
    bool Detalhado(const QModelIndex& indice) const;

    // Lists the folder anew on a helper; what it holds comes later. `escolhida`: the user opened it,
    // so that it is asked again even when remembered as not answering.
    void Listar(const QModelIndex& pasta, bool escolhida);
    // Each answer of a folder (its listing, or its bound run out), on the window's thread.
    void AoResponder(std::function<void(const QString& pasta, Situacao)> aviso)
    {
        aoResponder_ = std::move(aviso);
    }
    // The kind a file or folder is shown as, from its name alone.
    void DefinirTipos(std::function<QString(const QString& nome, bool pasta)> tipos)
    {
        tipos_ = std::move(tipos);
    }

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    bool hasChildren(const QModelIndex& pai = {}) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // What a helper found in a folder: an entry's kind as the listing tells it, and what asking the
    // entry itself adds.
    enum class Tipo { Pasta, Arquivo, Indefinido, Outro };
    struct Entrada {
        QString nome;
        Tipo tipo = Tipo::Indefinido;
        bool detalhado = false;
        qint64 tamanho = 0;
        QDateTime data;
    };
    struct Canal;

  private:
    struct No;

    No* NoDe(const QModelIndex& indice) const;
    QModelIndex IndiceDe(const No* no, int coluna = 0) const;
    No* Procurar(const QString& caminho) const;
    QString CaminhoDe(const No* no) const;
    bool Mostra(Tipo tipo) const;
    void Inserir(No* pai, std::unique_ptr<No> filho);
    void Remover(No* pai, int linha);
    void Respondeu(const QString& caminho, quint64 numero, Situacao situacao,
                   const std::vector<Entrada>& entradas);
    void Detalhou(const QString& caminho, const std::vector<Entrada>& detalhes);
    void PrazoAcabou(const QString& caminho, quint64 numero);
    void Mudou(No* no);

    Conteudo conteudo_;
    std::unique_ptr<No> raiz_;
    std::shared_ptr<Canal> canal_;
    // The folders whose helper has not come back yet, with the number of their listing.
    QHash<QString, quint64> emCurso_;
    quint64 listagens_ = 0;
    std::function<void(const QString&, Situacao)> aoResponder_;
    std::function<QString(const QString&, bool)> tipos_;
    QIcon iconePasta_, iconeArquivo_, iconeDisco_;
};
