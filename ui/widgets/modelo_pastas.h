#pragma once
// The computer's folders (and, for the file dialog, their files) as a tree that never asks the system
// on the window's thread and is never waited for. A folder on a mount that does not answer (a share
// gone, a stuck drive, a pen drive pulled without unmounting) holds whoever lists it or asks for
// what it holds, and nothing ends that wait: Qt's file-system model asks on a thread of its own and
// waits for that thread when it goes, so the window that showed the folder could not close. Here
// each folder is listed on a helper thread that may be left behind, after the bounded question of
// sondagem_pasta.h; the window's thread only receives what the helper found, sorted there, and takes
// it in one step. A listing that does not come within the bound shows the folder as not answering
// (and it is remembered so), and whatever the helper brings later still lands. Names and kinds come
// from the listing alone (the folder's own entries), so that a mount point inside a folder is never
// asked for until it is itself opened; a file's size and date come after, from the same helper.
//
// The computer (the invisible root) holds the drives as the shell listed them: "/", the user's home
// folder and each removable volume mounted now (Unidades::DoComputador, asked on a helper too). A
// folder is reached under the drive that holds it most closely; what one of its listings brings
// reaches it under every drive it shows under.
//
// A name that is not in the system's encoding (a Latin-1 name from an old FAT drive or archive) is
// shown as Latin-1 reads it and kept as the system spells it, so that it is listed and entered.

#include "ui/widgets/leitura_pasta.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct UnidadeDoComputador;

class ModeloPastas : public QAbstractItemModel
{
  public:
    enum class Conteudo { SoPastas, PastasEArquivos };
    using Situacao = SituacaoDaPasta;
    enum Coluna { ColunaNome, ColunaTamanho, ColunaTipo, ColunaData, kColunas };
    // The entry's whole path (a folder's without a trailing slash; "/" for the root folder).
    static constexpr int PapelCaminho = Qt::UserRole + 1;

    explicit ModeloPastas(Conteudo conteudo, QObject* dono = nullptr);
    ~ModeloPastas() override;

    static inline const QString kRaiz = QStringLiteral("/");

    // The entry at `caminho` (absolute), under the drive that holds it most closely, made of the
    // path's names where they were not listed yet: nothing is asked. An empty path is the computer.
    QModelIndex Indice(const QString& caminho);
    // The entry at `caminho` when the model holds it already; nothing made.
    QModelIndex IndiceExistente(const QString& caminho) const;
    QString Caminho(const QModelIndex& indice) const;
    // The name as listed (a drive's as the computer names it).
    QString Nome(const QModelIndex& indice) const;
    bool EhPasta(const QModelIndex& indice) const;
    // One of the computer's drives.
    bool EhUnidade(const QModelIndex& indice) const;
    Situacao SituacaoDe(const QModelIndex& indice) const;
    // Why a folder refused this user, whose it is and what helps.
    QString Motivo(const QModelIndex& indice) const;
    // Whether the file's size and date are known, and they.
    bool Detalhado(const QModelIndex& indice) const;
    qint64 Tamanho(const QModelIndex& indice) const;
    QDateTime Data(const QModelIndex& indice) const;
    QString TipoExibido(const QModelIndex& indice) const;
    // Whether the entry's path holds a name that is not in the system's encoding: the rest of the
    // program, which spells paths in it, could not reach what is there.
    bool ForaDaCodificacao(const QModelIndex& indice) const;

    // Lists the folder anew on a helper; what it holds comes later. `escolhida`: the user opened it,
    // so that it is asked again even when remembered as not answering. The computer (an invalid
    // index) asks for its drives again.
    void Listar(const QModelIndex& pasta, bool escolhida);
    // Each answer of a folder (its listing, or its bound run out), on the window's thread; the
    // computer's, with an empty path.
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

    // What a helper found in a folder (leitura_pasta.h).
    using Tipo = TipoDeEntrada;
    using Entrada = EntradaDaPasta;
    struct Canal;
    struct Resposta;

  private:
    struct No;

    No* NoDe(const QModelIndex& indice) const;
    QModelIndex IndiceDe(const No* no, int coluna = 0) const;
    std::vector<No*> Nos(const QString& caminho) const;
    No* UnidadeDe(const QString& caminho) const;
    QString CaminhoDe(const No* no) const;
    QByteArray CaminhoNoSistema(const No* no) const;
    bool Mostra(Tipo tipo) const;
    No* Achar(No* pai, const QString& nome, bool pasta) const;
    void InserirOrdenados(No* pai, std::vector<std::unique_ptr<No>> novos);
    void RemoverLinhas(No* pai, std::vector<int> linhas);
    void Renumerar(No* pai, std::size_t desde);
    void Atualizar(No* no, const std::vector<Entrada>& entradas);
    static void ListarNoAjudante(const std::shared_ptr<Canal>& canal, const QString& caminho,
                                 const QByteArray& noSistema, quint64 numero, bool escolhida,
                                 bool comArquivos);
    void ListarComputador();
    void ComputadorRespondeu(const std::vector<UnidadeDoComputador>& unidades);
    void Respondeu(const Resposta& resposta);
    void Detalhou(const QString& caminho, const std::vector<Entrada>& detalhes);
    void Detalhar(No* no, const std::vector<Entrada>& detalhes);
    void PrazoAcabou(const QString& caminho, quint64 numero);
    void Mudou(No* no);
    void Avisar(const QString& caminho, Situacao situacao);

    Conteudo conteudo_;
    std::unique_ptr<No> raiz_;
    std::shared_ptr<Canal> canal_;
    // The folders whose helper has not come back yet, with the number of their listing.
    QHash<QString, quint64> emCurso_;
    quint64 listagens_ = 0;
    std::function<void(const QString&, Situacao)> aoResponder_;
    std::function<QString(const QString&, bool)> tipos_;
    QIcon iconePasta_, iconeArquivo_, iconeDisco_, iconePessoal_;
};
