/*
 * Keeps a tree of nodes that the window reads through Qt's model calls, while detached helper
 * threads do the reading of the disk. Listar starts one helper for a folder and a timer beside it.
 * The helper posts the names first, taken in by Respondeu, then batches of sizes and dates, taken
 * in by Detalhou; PrazoAcabou marks the folder if the timer runs out first. Helpers hold no node,
 * only the folder's path and a shared Canal, so each answer looks its folder up again and is
 * dropped if the folder left the tree. Nodes are touched on the window's thread alone.
 */
#include "ui/entrega/modelo_pastas.h"

#include "delivery/sondagem_pasta.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>

// A folder or file in the tree. A parent owns its children through filhos, while pai only points
// back. Model indexes carry the address of a No, which stays the same when filhos grows or shifts,
// because the vector moves the pointers and not the nodes.
struct ModeloPastas::No {
    QString nome;
    No* pai = nullptr;
    // Position in pai->filhos, which IndiceDe relies on; Inserir and Remover renumber the later
    // siblings, so rows must not be changed by other means.
    int linha = 0;
    bool pasta = true;
    // Made from a path given, not from a listing: kept though a listing does not name it, since the
    // screen may have it chosen.
    bool peloCaminho = false;
    // Its detalhado stays false until Detalhou brings an answer for this entry. A new listing that
    // keeps the node leaves the earlier size and date in place until newer ones come.
    Entrada detalhe;
    Situacao situacao = Situacao::NaoLida;
    std::vector<std::unique_ptr<No>> filhos;
};

// The way from a helper to the model: while the model lives, what the helper found is posted to it
// on the window's thread; once it went, the helper's answer goes nowhere.
struct ModeloPastas::Canal {
    // Guards dono between the helpers, which read it before posting, and the destructor, which
    // clears it.
    std::mutex trava;
    ModeloPastas* dono = nullptr;

    template <typename Acao> void Entregar(Acao acao)
    {
        // Held over both the test and the post, so that the model cannot finish going between
        // them. It is a short hold, since the action is only queued here and runs later.
        const std::lock_guard<std::mutex> guarda(trava);
        if (dono)
            QMetaObject::invokeMethod(dono, std::move(acao), Qt::QueuedConnection);
    }
};

namespace
{

using Entrada = ModeloPastas::Entrada;
using Tipo = ModeloPastas::Tipo;

// How long the window waits for a folder's listing: the question of the folder, then its listing,
// each within the bounded wait.
constexpr auto kPrazoListagem = 2 * kEsperaSondagem;
// Sizes and dates reach the window in batches, not one event per file.
constexpr std::size_t kLote = 64;

Tipo TipoDaListagem(unsigned char tipo)
{
    switch (tipo) {
    case DT_DIR:
        return Tipo::Pasta;
    case DT_REG:
        return Tipo::Arquivo;
    // A link says nothing of what it points to, and some file systems do not tell kinds at all.
    // Both stay Indefinido, and so unseen, until Detalhar has asked the entry itself.
    case DT_LNK:
    case DT_UNKNOWN:
        return Tipo::Indefinido;
    default:
        return Tipo::Outro;
    }
}

Tipo TipoDoModo(mode_t modo)
{
    if (S_ISDIR(modo))
        return Tipo::Pasta;
    return S_ISREG(modo) ? Tipo::Arquivo : Tipo::Outro;
}

// Names and kinds as the folder's own entries tell them; hidden names are not shown.
std::vector<Entrada> LerEntradas(DIR* dir)
{
    std::vector<Entrada> entradas;
    while (const dirent* entrada = ::readdir(dir)) {
        // The leading dot also drops "." and "..", which would otherwise appear as folders inside
        // each folder.
        if (entrada->d_name[0] == '.')
            continue;
        Entrada lida;
        // Copied out at once, since the next readdir may overwrite the entry.
        lida.nome = QFile::decodeName(entrada->d_name);
        lida.tipo = TipoDaListagem(entrada->d_type);
        entradas.push_back(std::move(lida));
    }
    return entradas;
}

// Which entries the helper asks for one by one: files first (their size and date), then those whose
// kind the listing did not tell, then folders (their date), since a mount point among the folders may
// hold the rest.
int OrdemDoDetalhe(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Arquivo:
        return 0;
    case Tipo::Indefinido:
        return 1;
    default:
        return 2;
    }
}

// Asks each entry in turn through the open folder's descriptor and hands the answers over in
// batches of kLote. With 150 entries, entregar is called with 64, 64 and 22. An entry that holds
// the call keeps back the ones after it and the batch not yet full, which is why the order
// matters.
void Detalhar(const std::function<void(std::vector<Entrada>)>& entregar, int descritor,
              std::vector<Entrada> pedidas)
{
    std::stable_sort(pedidas.begin(), pedidas.end(), [](const Entrada& a, const Entrada& b) {
        return OrdemDoDetalhe(a.tipo) < OrdemDoDetalhe(b.tipo);
    });
    std::vector<Entrada> lote;
    for (Entrada& entrada : pedidas) {
        struct stat info = {};
        // The flag 0 makes the call follow links, so a link to a folder comes back as Pasta. The
        // name is taken relative to the descriptor, so the folder's path is not walked again.
        if (::fstatat(descritor, QFile::encodeName(entrada.nome).constData(), &info, 0) == 0) {
            entrada.tipo = TipoDoModo(info.st_mode);
            entrada.tamanho = info.st_size;
            // Seconds and nanoseconds joined into milliseconds: 10 s and 250000000 ns give 10000 +
            // 250 = 10250.
            entrada.data = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 +
                                                          info.st_mtim.tv_nsec / 1000000);
        } else {
            // A link to nothing, or an entry gone since the listing.
            entrada.tipo = Tipo::Outro;
        }
        // Set on failure too: the entry was asked, and Outro then makes Detalhou take it off the
        // tree.
        entrada.detalhado = true;
        lote.push_back(std::move(entrada));
        // A vector that was moved from holds nothing one can count on, so it is cleared before it
        // is filled again.
        if (lote.size() >= kLote) {
            entregar(std::move(lote));
            lote.clear();
        }
    }
    if (!lote.empty())
        entregar(std::move(lote));
}

QString NomeComum(const QString& nome, bool pasta)
{
    Q_UNUSED(nome);
    return pasta ? QStringLiteral("Pasta") : QStringLiteral("Arquivo");
}

// The order of siblings: folders before files, then by name without regard to case. Names equal
// but for case are told apart by the exact comparison, so "Abc" comes before "abc" and the order
// does not depend on which was inserted first.
bool Antes(bool pastaA, const QString& nomeA, bool pastaB, const QString& nomeB)
{
    if (pastaA != pastaB)
        return pastaA;
    const int comparacao = nomeA.compare(nomeB, Qt::CaseInsensitive);
    return comparacao != 0 ? comparacao < 0 : nomeA < nomeB;
}

} // namespace

ModeloPastas::ModeloPastas(Conteudo conteudo, QObject* dono)
    : QAbstractItemModel(dono), conteudo_(conteudo), raiz_(std::make_unique<No>()),
      canal_(std::make_shared<Canal>()), tipos_(NomeComum)
{
    // Set before any helper can exist, since helpers start only from Listar.
    canal_->dono = this;
    auto disco = std::make_unique<No>();
    disco->nome = kRaiz;
    disco->pai = raiz_.get();
    // Procurar and Indice take the front child of raiz_ without checking, so this node must stay
    // for the model's whole life. Its row is the default 0.
    raiz_->filhos.push_back(std::move(disco));
    // Nothing is ever listed for the computer itself; being Lida, it reports children because "/"
    // is there.
    raiz_->situacao = Situacao::Lida;
    const QStyle* estilo = QApplication::style();
    iconePasta_ = estilo->standardIcon(QStyle::SP_DirIcon);
    iconeArquivo_ = estilo->standardIcon(QStyle::SP_FileIcon);
    iconeDisco_ = estilo->standardIcon(QStyle::SP_DriveHDIcon);
}

// Whatever helper is still held goes on alone: nothing here waits for it.
ModeloPastas::~ModeloPastas()
{
    // Waits for a post under way to end; a helper that comes later finds dono null. The helpers
    // share ownership of the Canal, so the lock outlives the model.
    const std::lock_guard<std::mutex> guarda(canal_->trava);
    canal_->dono = nullptr;
}

ModeloPastas::No* ModeloPastas::NoDe(const QModelIndex& indice) const
{
    // An invalid index stands for the computer, so callers get a node in either case and need no
    // null check.
    return indice.isValid() ? static_cast<No*>(indice.internalPointer()) : raiz_.get();
}

QModelIndex ModeloPastas::IndiceDe(const No* no, int coluna) const
{
    if (!no || no == raiz_.get())
        return {};
    return createIndex(no->linha, coluna, const_cast<No*>(no));
}

QString ModeloPastas::CaminhoDe(const No* no) const
{
    if (!no || no == raiz_.get())
        return {};
    if (no->pai == raiz_.get())
        return no->nome;
    // The root folder's path already ends in a slash: "/" and "home" give "/home", then "docs"
    // gives "/home/docs".
    const QString acima = CaminhoDe(no->pai);
    return acima.endsWith(u'/') ? acima + no->nome : acima + u'/' + no->nome;
}

// Finds a node by path without making any, and gives nullptr when a name on the way is not in the
// tree. The answers of helpers and timers come through here, as the node they were meant for may
// have been removed meanwhile.
ModeloPastas::No* ModeloPastas::Procurar(const QString& caminho) const
{
    if (caminho.isEmpty())
        return raiz_.get();
    No* no = raiz_->filhos.front().get();
    // Empty parts are skipped, so "/" gives no names and the walk stays at the root folder, while
    // "/home//docs/" gives "home" and "docs".
    for (const QString& nome : QDir::cleanPath(caminho).split(u'/', Qt::SkipEmptyParts)) {
        const auto achado = std::find_if(no->filhos.begin(), no->filhos.end(),
                                         [&nome](const auto& filho) { return filho->nome == nome; });
        if (achado == no->filhos.end())
            return nullptr;
        no = achado->get();
    }
    return no;
}

QModelIndex ModeloPastas::Indice(const QString& caminho)
{
    if (caminho.isEmpty())
        return {};
    No* no = raiz_->filhos.front().get();
    for (const QString& nome : QDir::cleanPath(caminho).split(u'/', Qt::SkipEmptyParts)) {
        const auto achado = std::find_if(no->filhos.begin(), no->filhos.end(),
                                         [&nome](const auto& filho) { return filho->nome == nome; });
        if (achado != no->filhos.end()) {
            no = achado->get();
            continue;
        }
        // The new node counts as a folder by default, until a listing or an answer about the entry
        // tells otherwise.
        auto novo = std::make_unique<No>();
        novo->nome = nome;
        novo->peloCaminho = true;
        // Taken before the move, which leaves novo empty; the next name is then searched for under
        // this node.
        No* feito = novo.get();
        Inserir(no, std::move(novo));
        no = feito;
    }
    return IndiceDe(no);
}

QString ModeloPastas::Caminho(const QModelIndex& indice) const
{
    return CaminhoDe(NoDe(indice));
}

bool ModeloPastas::EhPasta(const QModelIndex& indice) const
{
    return NoDe(indice)->pasta;
}

ModeloPastas::Situacao ModeloPastas::SituacaoDe(const QModelIndex& indice) const
{
    return NoDe(indice)->situacao;
}

bool ModeloPastas::Detalhado(const QModelIndex& indice) const
{
    return NoDe(indice)->detalhe.detalhado;
}

bool ModeloPastas::Mostra(Tipo tipo) const
{
    // Indefinido and Outro are refused in both modes. An entry of unknown kind gets its row from
    // Detalhou, once its kind is known.
    return tipo == Tipo::Pasta || (conteudo_ == Conteudo::PastasEArquivos && tipo == Tipo::Arquivo);
}

void ModeloPastas::Inserir(No* pai, std::unique_ptr<No> filho)
{
    // The first sibling that should come after the new one. Between "a" and "c", "b" lands at row
    // 1 and "c" is renumbered to 2; with no such sibling it goes to the end.
    const auto lugar = std::find_if(pai->filhos.begin(), pai->filhos.end(), [&filho](const auto& outro) {
        return Antes(filho->pasta, filho->nome, outro->pasta, outro->nome);
    });
    const int linha = int(lugar - pai->filhos.begin());
    // Views must hear of the row before filhos changes and again once the numbering is whole,
    // since they may ask for indexes as soon as endInsertRows is called.
    beginInsertRows(IndiceDe(pai), linha, linha);
    filho->pai = pai;
    pai->filhos.insert(lugar, std::move(filho));
    for (int i = linha; i < int(pai->filhos.size()); ++i)
        pai->filhos[std::size_t(i)]->linha = i;
    endInsertRows();
}

void ModeloPastas::Remover(No* pai, int linha)
{
    beginRemoveRows(IndiceDe(pai), linha, linha);
    pai->filhos.erase(pai->filhos.begin() + linha);
    for (int i = linha; i < int(pai->filhos.size()); ++i)
        pai->filhos[std::size_t(i)]->linha = i;
    endRemoveRows();
}

void ModeloPastas::Mudou(No* no)
{
    // The computer has no index, so there is nothing to announce for it.
    if (no != raiz_.get())
        emit dataChanged(IndiceDe(no, 0), IndiceDe(no, kColunas - 1));
}

void ModeloPastas::Listar(const QModelIndex& indice, bool escolhida)
{
    No* no = NoDe(indice);
    if (no == raiz_.get() || !no->pasta)
        return;
    const QString caminho = CaminhoDe(no);
    no->situacao = Situacao::Lendo;
    Mudou(no);
    // Zero means that no helper is out for this path, as listagens_ is raised before its first use
    // and numbers start at 1.
    quint64 numero = emCurso_.value(caminho);
    // A helper still held by an earlier listing is waited for anew, not joined by another.
    if (!numero) {
        numero = ++listagens_;
        const bool comArquivos = conteudo_ == Conteudo::PastasEArquivos;
        try {
            // The helper takes copies and the shared Canal, never this: it is detached and may
            // still be running after the model is gone.
            std::thread([canal = canal_, caminho, numero, escolhida, comArquivos] {
                NomearAjudante();
                struct stat info = {};
                const RespostaDaPasta resposta =
                    escolhida ? PerguntarPastaEscolhida(caminho, info) : PerguntarPasta(caminho, info);
                const auto responder = [&canal, &caminho, numero](Situacao situacao,
                                                                  std::vector<Entrada> entradas) {
                    // The queued action has its own copies, because the helper may have ended by
                    // the time it runs. It can use dono without the lock: it runs on the model's
                    // thread, and Qt drops calls still queued for an object that is destroyed.
                    canal->Entregar([canal, caminho, numero, situacao, entradas = std::move(entradas)] {
                        canal->dono->Respondeu(caminho, numero, situacao, entradas);
                    });
                };
                if (resposta == RespostaDaPasta::SemResposta)
                    return responder(Situacao::SemResposta, {});
                // A path that was not found, is no folder or cannot be opened leaves dir null, and
                // each of these is answered as Ausente. The folder is closed when the helper ends.
                const std::unique_ptr<DIR, int (*)(DIR*)> dir(
                    resposta == RespostaDaPasta::Encontrada && S_ISDIR(info.st_mode)
                        ? ::opendir(QFile::encodeName(caminho).constData())
                        : nullptr,
                    [](DIR* d) { return d ? ::closedir(d) : 0; });
                if (!dir)
                    return responder(Situacao::Ausente, {});
                std::vector<Entrada> entradas = LerEntradas(dir.get());
                // Chosen before entradas is moved into the answer. A tree of folders only asks
                // about entries of unknown kind; with files, folders are asked too, for their
                // date.
                std::vector<Entrada> pedidas;
                for (const Entrada& entrada : entradas)
                    if (entrada.tipo == Tipo::Indefinido || (comArquivos && entrada.tipo != Tipo::Outro))
                        pedidas.push_back(entrada);
                // Posted ahead of the details, so the names appear even if a later question never
                // returns.
                responder(Situacao::Lida, std::move(entradas));
                Detalhar(
                    [&canal, &caminho](std::vector<Entrada> lote) {
                        canal->Entregar([canal, caminho, lote = std::move(lote)] {
                            canal->dono->Detalhou(caminho, lote);
                        });
                    },
                    ::dirfd(dir.get()), std::move(pedidas));
            }).detach();
        } catch (const std::system_error&) {
            // No thread to spare: taken as not answering this time, since listing here could hold
            // the window for good.
            no->situacao = Situacao::SemResposta;
            Mudou(no);
            if (aoResponder_)
                aoResponder_(caminho, no->situacao);
            return;
        }
        // Recording it after the start is in time: the answer is queued to this same thread and
        // cannot run before this method has returned to the event loop.
        emCurso_.insert(caminho, numero);
    }
    QTimer::singleShot(kPrazoListagem, this, [this, caminho, numero] { PrazoAcabou(caminho, numero); });
}

void ModeloPastas::PrazoAcabou(const QString& caminho, quint64 numero)
{
    No* no = Procurar(caminho);
    // Does nothing if the helper has answered, if another listing took its place or if the folder
    // left the tree. The entry in emCurso_ stays, so a new Listar waits for the same helper and a
    // late answer is still taken.
    if (emCurso_.value(caminho) != numero || !no || no->situacao != Situacao::Lendo)
        return;
    LembrarSemResposta(caminho);
    no->situacao = Situacao::SemResposta;
    Mudou(no);
    if (aoResponder_)
        aoResponder_(caminho, no->situacao);
}

// Takes in a helper's first answer, even after PrazoAcabou has marked the folder, whose state it
// then replaces. Children that are still listed keep their nodes, and with them whatever was
// opened below; only the differences become row changes.
void ModeloPastas::Respondeu(const QString& caminho, quint64 numero, Situacao situacao,
                             const std::vector<Entrada>& entradas)
{
    // Compared by number so that an answer does not strike out the record of another listing of
    // the same path.
    if (emCurso_.value(caminho) == numero)
        emCurso_.remove(caminho);
    No* no = Procurar(caminho);
    if (!no)
        return;
    if (situacao == Situacao::Lida) {
        // Points into entradas, which outlives the map.
        QHash<QString, const Entrada*> novas;
        for (const Entrada& entrada : entradas)
            if (Mostra(entrada.tipo))
                novas.insert(entrada.nome, &entrada);
        // From the last row to the first, so that a removal does not shift the rows still to be
        // visited.
        for (int linha = int(no->filhos.size()) - 1; linha >= 0; --linha) {
            No& filho = *no->filhos[std::size_t(linha)];
            const Entrada* nova = novas.value(filho.nome);
            // One listed again as another kind takes its place anew.
            if ((!nova && !filho.peloCaminho) || (nova && (nova->tipo == Tipo::Pasta) != filho.pasta))
                Remover(no, linha);
            else if (nova)
                filho.peloCaminho = false;
        }
        // Gathered after the removals, so that an entry whose kind changed is missing here and is
        // inserted again below.
        QSet<QString> presentes;
        for (const auto& filho : no->filhos)
            presentes.insert(filho->nome);
        for (const Entrada& entrada : entradas) {
            if (!Mostra(entrada.tipo) || presentes.contains(entrada.nome))
                continue;
            auto filho = std::make_unique<No>();
            filho->nome = entrada.nome;
            filho->pasta = entrada.tipo == Tipo::Pasta;
            Inserir(no, std::move(filho));
        }
    }
    no->situacao = situacao;
    Mudou(no);
    if (aoResponder_)
        aoResponder_(caminho, situacao);
}

// Merges one batch of details into the children. A file already shown gets its size and date; a
// link found to point to a folder gets its first row; a file that is gone comes as Outro and loses
// its row. The folder's own state is not touched and aoResponder_ is not called.
void ModeloPastas::Detalhou(const QString& caminho, const std::vector<Entrada>& detalhes)
{
    No* no = Procurar(caminho);
    if (!no)
        return;
    QHash<QString, No*> filhos;
    for (const auto& filho : no->filhos)
        filhos.insert(filho->nome, filho.get());
    for (const Entrada& detalhe : detalhes) {
        // Taken out of the map, so that no pointer to a node remains there after Remover destroys
        // it.
        No* achado = filhos.take(detalhe.nome);
        if (achado && achado->pasta == (detalhe.tipo == Tipo::Pasta)) {
            achado->detalhe = detalhe;
            Mudou(achado);
            continue;
        }
        // A link now known as a folder or a file, or an entry that is neither.
        if (achado)
            Remover(no, achado->linha);
        if (!Mostra(detalhe.tipo))
            continue;
        auto filho = std::make_unique<No>();
        filho->nome = detalhe.nome;
        filho->pasta = detalhe.tipo == Tipo::Pasta;
        filho->detalhe = detalhe;
        Inserir(no, std::move(filho));
    }
}

QModelIndex ModeloPastas::index(int linha, int coluna, const QModelIndex& pai) const
{
    const No* no = NoDe(pai);
    if (linha < 0 || linha >= int(no->filhos.size()) || coluna < 0 || coluna >= columnCount())
        return {};
    return createIndex(linha, coluna, no->filhos[std::size_t(linha)].get());
}

QModelIndex ModeloPastas::parent(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return {};
    return IndiceDe(NoDe(indice)->pai);
}

int ModeloPastas::rowCount(const QModelIndex& pai) const
{
    // Children hang from the first column alone, as Qt's views expect of a tree.
    if (pai.column() > 0)
        return 0;
    return int(NoDe(pai)->filhos.size());
}

int ModeloPastas::columnCount(const QModelIndex&) const
{
    return conteudo_ == Conteudo::PastasEArquivos ? kColunas : 1;
}

bool ModeloPastas::hasChildren(const QModelIndex& pai) const
{
    const No* no = NoDe(pai);
    if (pai.column() > 0 || !no->pasta)
        return false;
    // Before a listing is in, the answer is yes, so that a view offers to open the folder and so
    // comes to fetchMore. Once it is Lida the real count decides, and an empty folder loses its
    // arrow.
    return no->situacao == Situacao::Lida ? !no->filhos.empty() : no->situacao != Situacao::Ausente;
}

bool ModeloPastas::canFetchMore(const QModelIndex& pai) const
{
    const No* no = NoDe(pai);
    // Only a folder never listed qualifies, so views that ask again and again start no second
    // listing. One that did not answer is asked again only through Listar.
    return no != raiz_.get() && no->pasta && no->situacao == Situacao::NaoLida;
}

void ModeloPastas::fetchMore(const QModelIndex& pai)
{
    if (canFetchMore(pai))
        Listar(pai, false);
}

QVariant ModeloPastas::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const No* no = NoDe(indice);
    if (papel == PapelCaminho)
        return CaminhoDe(no);
    // The tip is given for any column of the row, while the mark in the text is on the name alone.
    if (papel == Qt::ToolTipRole && no->situacao == Situacao::SemResposta)
        return TextoPastaSemResposta(CaminhoDe(no));
    if (papel == Qt::DecorationRole && indice.column() == ColunaNome)
        return no->pai == raiz_.get() ? iconeDisco_ : no->pasta ? iconePasta_ : iconeArquivo_;
    if (papel != Qt::DisplayRole)
        return {};
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    switch (indice.column()) {
    case ColunaNome:
        return no->situacao == Situacao::SemResposta ? no->nome + QStringLiteral(" (não responde)")
                                                     : no->nome;
    case ColunaTamanho:
        // Left empty until the details arrive, so that the default 0 is not shown as a real size.
        return !no->pasta && no->detalhe.detalhado ? brasil.formattedDataSize(no->detalhe.tamanho)
                                                   : QString();
    case ColunaTipo:
        return tipos_(no->nome, no->pasta);
    case ColunaData:
        return no->detalhe.detalhado ? brasil.toString(no->detalhe.data, QLocale::ShortFormat) : QString();
    default:
        return {};
    }
}

QVariant ModeloPastas::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    switch (secao) {
    case ColunaNome:
        return QStringLiteral("Nome");
    case ColunaTamanho:
        return QStringLiteral("Tamanho");
    case ColunaTipo:
        return QStringLiteral("Tipo");
    case ColunaData:
        return QStringLiteral("Data de modificação");
    default:
        return {};
    }
}

Qt::ItemFlags ModeloPastas::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
