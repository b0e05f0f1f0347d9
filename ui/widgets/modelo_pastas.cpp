/*
 * Keeps a tree of drives, folders and files for item views and fills it without making the window
 * wait for a disk. A folder is listed when a view or the screen asks: a helper thread reads it and
 * posts the names, then sizes and dates in batches, back to the window's thread, where the nodes
 * are changed. A timer marks a folder that takes too long as not answering, yet a late answer is
 * still applied. Below the drives, siblings stay in the order of AntesNaListagem and each node's
 * row number equals its position; searches, merges and indexes depend on both.
 */
#include "ui/widgets/modelo_pastas.h"

#include "delivery/sondagem_pasta.h"
#include "delivery/tabela_montagens.h"
#include "delivery/unidades.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <numeric>
#include <system_error>

// One entry of the tree, owned by its parent through `filhos`. Model indexes carry the node's raw
// address, so a node must not move in memory while its row exists; the unique pointers allow the
// vector to shift without moving the nodes.
struct ModeloPastas::No {
    QString nome;
    QByteArray bruto; // the name as the system spells it, when not in its encoding
    QString caminho;  // a drive's folder
    // Not owned; null only for the root, or for a new node not yet inserted.
    No* pai = nullptr;
    // The position in `pai->filhos`, kept right by Renumerar after each insertion or removal.
    int linha = 0;
    bool pasta = true;
    bool pessoal = false;
    // Made from a path given, not from a listing: kept though a listing does not name it, since the
    // screen may have it chosen.
    bool peloCaminho = false;
    Entrada detalhe;
    Situacao situacao = Situacao::NaoLida;
    QString motivo;
    std::vector<std::unique_ptr<No>> filhos;
};

// What a folder's helper found, for the window's thread.
struct ModeloPastas::Resposta {
    QString caminho;
    // Tells this listing from others of the same path, so that an answer ends only its own entry
    // in emCurso_.
    quint64 numero = 0;
    ListagemDaPasta listagem;
};

// The way from a helper to the model: while the model lives, what the helper found is posted to it
// on the window's thread; once it went, the helper's answer goes nowhere.
struct ModeloPastas::Canal {
    std::mutex trava;
    ModeloPastas* dono = nullptr;

    template <typename Acao> void Entregar(Acao acao)
    {
        // The lock is held through the posting, so the destructor cannot clear `dono` between the
        // test and its use. An action already queued is dropped by Qt if the model is destroyed
        // first, so an action that runs finds `dono` set.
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
std::chrono::milliseconds PrazoListagem()
{
    return 2 * EsperaSondagem();
}

QString NomeComum(const QString& nome, bool pasta)
{
    Q_UNUSED(nome);
    return pasta ? QStringLiteral("Pasta") : QStringLiteral("Arquivo");
}

// The names of `caminho` below the drive's folder `unidade`.
QStringList NomesAbaixo(const QString& unidade, const QString& caminho)
{
    // `caminho` must be clean and lie under `unidade`. For "/" and "/home/ana" this gives home and
    // ana; for "/home" and "/home/ana" the remainder is "/ana", whose empty first part is skipped,
    // leaving ana.
    return caminho.mid(unidade.size()).split(u'/', Qt::SkipEmptyParts);
}

} // namespace

ModeloPastas::ModeloPastas(Conteudo conteudo, QObject* dono)
    : QAbstractItemModel(dono), conteudo_(conteudo), raiz_(std::make_unique<No>()),
      canal_(std::make_shared<Canal>()), tipos_(NomeComum)
{
    // Set before any helper is launched, since an answer that finds no owner is discarded.
    canal_->dono = this;
    // "/" and the user's folder at once, the removable volumes when their question answers.
    for (const UnidadeDoComputador& fixa : Unidades::Fixas()) {
        auto unidade = std::make_unique<No>();
        unidade->nome = fixa.nome;
        unidade->caminho = fixa.pasta;
        unidade->pai = raiz_.get();
        unidade->pessoal = fixa.pasta != kRaiz;
        unidade->linha = int(raiz_->filhos.size());
        raiz_->filhos.push_back(std::move(unidade));
    }
    // The root is not listed like a folder: its children come from here and from
    // ComputadorRespondeu.
    raiz_->situacao = Situacao::Lida;
    const QStyle* estilo = QApplication::style();
    iconePasta_ = estilo->standardIcon(QStyle::SP_DirIcon);
    iconeArquivo_ = estilo->standardIcon(QStyle::SP_FileIcon);
    iconeDisco_ = estilo->standardIcon(QStyle::SP_DriveHDIcon);
    iconePessoal_ = estilo->standardIcon(QStyle::SP_DirHomeIcon);
    ListarComputador();
}

// Whatever helper is still held goes on alone: nothing here waits for it.
ModeloPastas::~ModeloPastas()
{
    // Waits at most for a posting under way, not for the helper's reading of the disk. The helpers
    // share ownership of the channel, so they can still take its lock after the model is gone.
    const std::lock_guard<std::mutex> guarda(canal_->trava);
    canal_->dono = nullptr;
}

ModeloPastas::No* ModeloPastas::NoDe(const QModelIndex& indice) const
{
    // An invalid index stands for the root, as in Qt's models, so the queries built on this need
    // no test of their own.
    return indice.isValid() ? static_cast<No*>(indice.internalPointer()) : raiz_.get();
}

QModelIndex ModeloPastas::IndiceDe(const No* no, int coluna) const
{
    // The opposite of NoDe: the root has no index of its own, and views know it by the invalid
    // one.
    if (!no || no == raiz_.get())
        return {};
    return createIndex(no->linha, coluna, const_cast<No*>(no));
}

QString ModeloPastas::CaminhoDe(const No* no) const
{
    if (!no || no == raiz_.get())
        return {};
    // A drive holds its whole path and the rest is joined on the way back down. The test for a
    // final slash keeps "/" and "home" from becoming "//home".
    if (no->pai == raiz_.get())
        return no->caminho;
    const QString acima = CaminhoDe(no->pai);
    return acima.endsWith(u'/') ? acima + no->nome : acima + u'/' + no->nome;
}

// The same path in the system's bytes, for the helper to open. A name outside the encoding does
// not survive the conversion to text and back, hence `bruto` where there is one. The node must not
// be the root, which has no parent to climb to; Listar sends the root elsewhere first.
QByteArray ModeloPastas::CaminhoNoSistema(const No* no) const
{
    if (no->pai == raiz_.get())
        return QFile::encodeName(no->caminho);
    QByteArray acima = CaminhoNoSistema(no->pai);
    if (!acima.endsWith('/'))
        acima += '/';
    return acima + (no->bruto.isEmpty() ? QFile::encodeName(no->nome) : no->bruto);
}

// A binary search, valid only among children kept in listing order; the drives under the root are
// not. The kind is part of the key, so a folder and a file of the same name have separate places.
ModeloPastas::No* ModeloPastas::Achar(No* pai, const QString& nome, bool pasta) const
{
    const auto lugar = std::lower_bound(pai->filhos.begin(), pai->filhos.end(), nullptr,
                                        [&nome, pasta](const std::unique_ptr<No>& filho, std::nullptr_t) {
                                            return AntesNaListagem(filho->pasta, filho->nome, pasta, nome);
                                        });
    return lugar != pai->filhos.end() && (*lugar)->pasta == pasta && (*lugar)->nome == nome ? lugar->get()
                                                                                            : nullptr;
}

// The longest drive path containing the path wins: with drives "/" and "/home/ana",
// "/home/ana/docs" belongs to the second. Null when no drive contains it.
ModeloPastas::No* ModeloPastas::UnidadeDe(const QString& caminho) const
{
    No* melhor = nullptr;
    for (const auto& unidade : raiz_->filhos)
        if (CaminhoSob(caminho, unidade->caminho) &&
            (!melhor || unidade->caminho.size() > melhor->caminho.size()))
            melhor = unidade.get();
    return melhor;
}

// One folder can appear under several drives, such as "/" and a folder below it, so an answer
// about a path has to reach every node that stands for it. Only nodes already made are returned.
std::vector<ModeloPastas::No*> ModeloPastas::Nos(const QString& caminho) const
{
    std::vector<No*> nos;
    const QString limpo = QDir::cleanPath(caminho);
    for (const auto& unidade : raiz_->filhos) {
        if (!CaminhoSob(limpo, unidade->caminho))
            continue;
        No* no = unidade.get();
        for (const QString& nome : NomesAbaixo(unidade->caminho, limpo)) {
            No* filho = Achar(no, nome, true);
            // When neither kind is found this sets `no` to null, which ends the walk and keeps
            // this drive out of the result.
            if (!(no = filho ? filho : Achar(no, nome, false)))
                break;
        }
        if (no)
            nos.push_back(no);
    }
    return nos;
}

// Gives an index even for a path not listed yet, creating the nodes that are missing on the way
// without touching the disk. They start as unread folders, so opening one still lists it, and a
// later listing corrects the kind.
QModelIndex ModeloPastas::Indice(const QString& caminho)
{
    if (caminho.isEmpty())
        return {};
    const QString limpo = QDir::cleanPath(caminho);
    No* no = UnidadeDe(limpo);
    if (!no)
        return {};
    for (const QString& nome : NomesAbaixo(no->caminho, limpo)) {
        No* filho = Achar(no, nome, true);
        if (!filho)
            filho = Achar(no, nome, false);
        if (!filho) {
            auto novo = std::make_unique<No>();
            novo->nome = nome;
            novo->peloCaminho = true;
            // The node's address is taken before ownership moves into the tree, and stays valid
            // afterwards.
            filho = novo.get();
            std::vector<std::unique_ptr<No>> novos;
            novos.push_back(std::move(novo));
            InserirOrdenados(no, std::move(novos));
        }
        no = filho;
    }
    return IndiceDe(no);
}

QModelIndex ModeloPastas::IndiceExistente(const QString& caminho) const
{
    if (caminho.isEmpty())
        return {};
    const std::vector<No*> nos = Nos(caminho);
    // Unlike Indice, this creates nothing; among several matches it takes the one under the first
    // drive in row order.
    return nos.empty() ? QModelIndex() : IndiceDe(nos.front());
}

QString ModeloPastas::Caminho(const QModelIndex& indice) const
{
    return CaminhoDe(NoDe(indice));
}

QString ModeloPastas::Nome(const QModelIndex& indice) const
{
    return NoDe(indice)->nome;
}

bool ModeloPastas::EhPasta(const QModelIndex& indice) const
{
    return NoDe(indice)->pasta;
}

bool ModeloPastas::EhUnidade(const QModelIndex& indice) const
{
    return indice.isValid() && NoDe(indice)->pai == raiz_.get();
}

ModeloPastas::Situacao ModeloPastas::SituacaoDe(const QModelIndex& indice) const
{
    return NoDe(indice)->situacao;
}

QString ModeloPastas::Motivo(const QModelIndex& indice) const
{
    return NoDe(indice)->motivo;
}

bool ModeloPastas::Detalhado(const QModelIndex& indice) const
{
    return NoDe(indice)->detalhe.detalhado;
}

qint64 ModeloPastas::Tamanho(const QModelIndex& indice) const
{
    return NoDe(indice)->detalhe.tamanho;
}

QDateTime ModeloPastas::Data(const QModelIndex& indice) const
{
    return NoDe(indice)->detalhe.data;
}

QString ModeloPastas::TipoExibido(const QModelIndex& indice) const
{
    const No* no = NoDe(indice);
    return tipos_(no->nome, no->pasta);
}

bool ModeloPastas::ForaDaCodificacao(const QModelIndex& indice) const
{
    // One such name anywhere on the way up is enough, because the whole path then cannot be
    // rebuilt from its text.
    for (const No* no = NoDe(indice); no && no != raiz_.get(); no = no->pai)
        if (!no->bruto.isEmpty())
            return true;
    return false;
}

bool ModeloPastas::Mostra(Tipo tipo) const
{
    return EntradaMostrada(tipo, conteudo_ == Conteudo::PastasEArquivos);
}

// Must run before the end of the insertion or removal is announced, since views then ask for
// indexes made from these numbers.
void ModeloPastas::Renumerar(No* pai, std::size_t desde)
{
    for (std::size_t i = desde; i < pai->filhos.size(); ++i)
        pai->filhos[i]->linha = int(i);
}

// New entries (in the listing's order) take their places among those there, each run of them that
// falls between two that stay in one insertion: a folder listed for the first time in one step.
void ModeloPastas::InserirOrdenados(No* pai, std::vector<std::unique_ptr<No>> novos)
{
    // Both lists must already be in listing order. With a, d, f present and b, c, e new, b and c
    // go in together as rows 1 and 2; the search then resumes at row 3, passes d, and e goes in as
    // row 4.
    auto& filhos = pai->filhos;
    std::size_t lugar = 0;
    for (std::size_t inicio = 0; inicio < novos.size();) {
        const No& primeiro = *novos[inicio];
        while (lugar < filhos.size() &&
               AntesNaListagem(filhos[lugar]->pasta, filhos[lugar]->nome, primeiro.pasta, primeiro.nome))
            ++lugar;
        std::size_t fim = inicio + 1;
        while (fim < novos.size() &&
               (lugar == filhos.size() || AntesNaListagem(novos[fim]->pasta, novos[fim]->nome,
                                                          filhos[lugar]->pasta, filhos[lugar]->nome)))
            ++fim;
        // Qt takes the last row as included, hence the -1. The announcement has to come before the
        // vector changes.
        beginInsertRows(IndiceDe(pai), int(lugar), int(lugar + (fim - inicio)) - 1);
        for (std::size_t i = inicio; i < fim; ++i)
            novos[i]->pai = pai;
        filhos.insert(filhos.begin() + std::ptrdiff_t(lugar),
                      std::make_move_iterator(novos.begin() + std::ptrdiff_t(inicio)),
                      std::make_move_iterator(novos.begin() + std::ptrdiff_t(fim)));
        Renumerar(pai, lugar);
        endInsertRows();
        lugar += fim - inicio;
        inicio = fim;
    }
}

// The rows given go, each run of neighbours in one removal, from the last.
void ModeloPastas::RemoverLinhas(No* pai, std::vector<int> linhas)
{
    std::sort(linhas.begin(), linhas.end());
    // A caller may name a row twice; the second removal would take whichever row had moved into
    // its place.
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    // Rows 5, 2 and 3 go as 5 alone, then 2 to 3. Starting from the end keeps the smaller numbers
    // valid.
    while (!linhas.empty()) {
        const int ultima = linhas.back();
        int primeira = ultima;
        linhas.pop_back();
        while (!linhas.empty() && linhas.back() == primeira - 1) {
            primeira = linhas.back();
            linhas.pop_back();
        }
        beginRemoveRows(IndiceDe(pai), primeira, ultima);
        // The nodes are destroyed here with everything below them, so pointers to them must not be
        // used afterwards.
        pai->filhos.erase(pai->filhos.begin() + primeira, pai->filhos.begin() + ultima + 1);
        Renumerar(pai, std::size_t(primeira));
        endRemoveRows();
    }
}

void ModeloPastas::Mudou(No* no)
{
    if (no != raiz_.get())
        emit dataChanged(IndiceDe(no, 0), IndiceDe(no, columnCount() - 1));
}

void ModeloPastas::Avisar(const QString& caminho, Situacao situacao)
{
    // Callers do this last, once they are finished with their node pointers, because the function
    // called may change the tree again. An empty path stands for the drives.
    if (aoResponder_)
        aoResponder_(caminho, situacao);
}

// Starts a listing and returns at once; the rows arrive later through Respondeu. The root asks for
// the drives instead, and a file is ignored.
void ModeloPastas::Listar(const QModelIndex& indice, bool escolhida)
{
    No* no = NoDe(indice);
    if (no == raiz_.get())
        return ListarComputador();
    if (!no->pasta)
        return;
    const QString caminho = CaminhoDe(no);
    no->situacao = Situacao::Lendo;
    Mudou(no);
    // A path with no helper at work gives 0, so 0 means none and the numbers are incremented
    // before use.
    quint64 numero = emCurso_.value(caminho);
    // A helper still held by an earlier listing is waited for anew, not joined by another.
    if (!numero) {
        numero = ++listagens_;
        try {
            // The helper gets copies of what it needs and no node pointer, since the node may be
            // gone before the answer comes.
            LancarAjudante(QStringLiteral("the listing of %1").arg(caminho),
                           [canal = canal_, caminho, noSistema = CaminhoNoSistema(no), numero, escolhida,
                            comArquivos = conteudo_ == Conteudo::PastasEArquivos] {
                               ListarNoAjudante(canal, caminho, noSistema, numero, escolhida, comArquivos);
                           });
        } catch (const std::system_error&) {
            // No thread to spare: taken as not answering this time, since listing here could hold
            // the window for good.
            no->situacao = Situacao::SemResposta;
            Mudou(no);
            return Avisar(caminho, no->situacao);
        }
        // The entry is made only when the launch succeeded. It cannot come too late: answers are
        // queued to this same thread, so none is handled before this method returns.
        emCurso_.insert(caminho, numero);
    }
    // With the model as its context, the timer does not fire after the model is destroyed.
    QTimer::singleShot(PrazoListagem(), this, [this, caminho, numero] { PrazoAcabou(caminho, numero); });
}

// Runs on the helper's thread, so it does not touch the nodes; the listing and the batches of
// details go through the channel, whose actions run on the window's thread.
void ModeloPastas::ListarNoAjudante(const std::shared_ptr<Canal>& canal, const QString& caminho,
                                    const QByteArray& noSistema, quint64 numero, bool escolhida,
                                    bool comArquivos)
{
    LerPasta(
        caminho, noSistema, escolhida, comArquivos,
        [&canal, &caminho, numero](ListagemDaPasta listagem) {
            canal->Entregar([canal, resposta = Resposta{caminho, numero, std::move(listagem)}] {
                canal->dono->Respondeu(resposta);
            });
        },
        [&canal, &caminho](std::vector<Entrada> lote) {
            canal->Entregar(
                [canal, caminho, lote = std::move(lote)] { canal->dono->Detalhou(caminho, lote); });
        });
}

// The drives, asked on a helper under their one bound: the window never waits for a volume.
void ModeloPastas::ListarComputador()
{
    try {
        LancarAjudante(QStringLiteral("the drives' listing"), [canal = canal_] {
            const std::vector<UnidadeDoComputador> unidades = Unidades::DoComputador();
            canal->Entregar([canal, unidades] { canal->dono->ComputadorRespondeu(unidades); });
        });
    } catch (const std::system_error&) {
        // No thread to spare: the drives known stay.
    }
}

void ModeloPastas::ComputadorRespondeu(const std::vector<UnidadeDoComputador>& unidades)
{
    // The volumes gone since leave; "/" and the user's folder are always there.
    const int fixas = int(Unidades::Fixas().size());
    // Rows below `fixas` are those the constructor made and are not candidates for removal.
    std::vector<int> idas;
    for (const auto& unidade : raiz_->filhos)
        if (unidade->linha >= fixas &&
            std::none_of(unidades.begin(), unidades.end(),
                         [&unidade](const UnidadeDoComputador& u) { return u.pasta == unidade->caminho; }))
            idas.push_back(unidade->linha);
    RemoverLinhas(raiz_.get(), idas);
    for (const UnidadeDoComputador& unidade : unidades) {
        // A drive already known keeps its node, and with it the folders opened below; a new one is
        // appended at the end, in the order reported.
        const auto achada = std::find_if(raiz_->filhos.begin(), raiz_->filhos.end(),
                                         [&unidade](const auto& no) { return no->caminho == unidade.pasta; });
        No* no = achada != raiz_->filhos.end() ? achada->get() : nullptr;
        if (!no) {
            const int linha = int(raiz_->filhos.size());
            beginInsertRows({}, linha, linha);
            auto novo = std::make_unique<No>();
            novo->caminho = unidade.pasta;
            novo->pai = raiz_.get();
            novo->linha = linha;
            no = novo.get();
            raiz_->filhos.push_back(std::move(novo));
            endInsertRows();
        }
        no->nome = unidade.nome;
        // One that does not answer holds nothing; one that answers again is listed when opened.
        if (!unidade.responde) {
            std::vector<int> linhas(no->filhos.size());
            std::iota(linhas.begin(), linhas.end(), 0);
            RemoverLinhas(no, std::move(linhas));
            no->situacao = Situacao::SemResposta;
        } else if (no->situacao == Situacao::SemResposta) {
            // Back to unread, so canFetchMore lets a view list it again.
            no->situacao = Situacao::NaoLida;
        }
        Mudou(no);
    }
    Avisar(QString(), Situacao::Lida);
}

void ModeloPastas::PrazoAcabou(const QString& caminho, quint64 numero)
{
    // Once the answer has come, the entry is gone and the value is 0, so the timer does nothing.
    // When time does run out the entry stays, so another request waits for the same helper instead
    // of starting a second one.
    if (emCurso_.value(caminho) != numero)
        return;
    bool avisar = false;
    for (No* no : Nos(caminho)) {
        if (no->situacao != Situacao::Lendo)
            continue;
        no->situacao = Situacao::SemResposta;
        Mudou(no);
        avisar = true;
    }
    if (!avisar)
        return;
    LembrarSemResposta(caminho);
    Avisar(caminho, Situacao::SemResposta);
}

// The folder's entries as listed now: those gone leave (not one the screen gave by its path), the new
// ones take their places, those that stay keep their node (a tree's opened folder, a selection).
void ModeloPastas::Atualizar(No* no, const std::vector<Entrada>& entradas)
{
    // Walks children and entries side by side, which requires both in listing order. With children
    // b, c, e and entries a, b, d: a is passed as new, b matches and stays, c and e are marked to
    // go, and a and d are inserted at the end.
    std::vector<int> idas;
    std::vector<bool> novas(entradas.size(), true);
    std::size_t j = 0;
    for (const auto& filho : no->filhos) {
        while (j < entradas.size() &&
               AntesNaListagem(entradas[j].tipo == Tipo::Pasta, entradas[j].nome, filho->pasta, filho->nome))
            ++j;
        const bool listado = j < entradas.size() && entradas[j].nome == filho->nome &&
                             (entradas[j].tipo == Tipo::Pasta) == filho->pasta;
        if (listado) {
            novas[j] = false;
            // Now that the listing names it, it is treated like any other entry and leaves when a
            // later listing lacks it.
            filho->peloCaminho = false;
            filho->bruto = entradas[j++].bruto;
            continue;
        }
        // One given by its path stays unless the listing names it as another kind.
        Entrada outra;
        outra.nome = filho->nome;
        outra.tipo = filho->pasta ? Tipo::Arquivo : Tipo::Pasta;
        const bool outroTipo =
            filho->peloCaminho &&
            std::binary_search(
                entradas.begin(), entradas.end(), outra, [](const Entrada& x, const Entrada& y) {
                    return AntesNaListagem(x.tipo == Tipo::Pasta, x.nome, y.tipo == Tipo::Pasta, y.nome);
                });
        if (!filho->peloCaminho || outroTipo)
            idas.push_back(filho->linha);
    }
    // Removal comes before insertion because the numbers collected are rows of the list as it
    // stood during the walk.
    RemoverLinhas(no, std::move(idas));
    std::vector<std::unique_ptr<No>> novos;
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        if (!novas[i])
            continue;
        auto filho = std::make_unique<No>();
        filho->nome = entradas[i].nome;
        filho->bruto = entradas[i].bruto;
        filho->pasta = entradas[i].tipo == Tipo::Pasta;
        novos.push_back(std::move(filho));
    }
    InserirOrdenados(no, std::move(novos));
}

void ModeloPastas::Respondeu(const Resposta& resposta)
{
    // Only the listing on record is ended, so an answer with another number leaves the current
    // one's entry in place.
    if (emCurso_.value(resposta.caminho) == resposta.numero)
        emCurso_.remove(resposta.caminho);
    const std::vector<No*> nos = Nos(resposta.caminho);
    // The folder may have left the tree while its helper was reading.
    if (nos.empty())
        return;
    const ListagemDaPasta& listagem = resposta.listagem;
    for (No* no : nos) {
        // Only a successful listing replaces the rows; after another result the nodes stay and
        // just the state and reason change.
        if (listagem.situacao == Situacao::Lida)
            Atualizar(no, listagem.entradas);
        no->situacao = listagem.situacao;
        no->motivo = listagem.motivo;
        Mudou(no);
    }
    Avisar(resposta.caminho, listagem.situacao);
}

void ModeloPastas::Detalhou(const QString& caminho, const std::vector<Entrada>& detalhes)
{
    for (No* no : Nos(caminho))
        Detalhar(no, detalhes);
}

// Each entry found where the listing put it gets its size and date, one change for the rows of the
// batch; a link now known as a folder or a file takes its place among them, an entry that is neither
// (or gone) leaves.
void ModeloPastas::Detalhar(No* no, const std::vector<Entrada>& detalhes)
{
    // An empty range to begin with; `ultima` stays -1 when no row of the batch is found, and then
    // no change is announced.
    int primeira = int(no->filhos.size()), ultima = -1;
    std::vector<int> idas;
    std::vector<std::unique_ptr<No>> novos;
    // The details come in the listing's order, each kind apart: each is looked for first right after
    // the one before.
    std::size_t seguinte = 0;
    // Tries the expected row first and falls back to the binary search, so a batch in listing
    // order costs about one comparison for each entry.
    const auto achar = [&](const QString& nome, bool pasta) -> No* {
        if (seguinte < no->filhos.size() && no->filhos[seguinte]->pasta == pasta &&
            no->filhos[seguinte]->nome == nome)
            return no->filhos[seguinte++].get();
        No* achado = Achar(no, nome, pasta);
        if (achado)
            seguinte = std::size_t(achado->linha) + 1;
        return achado;
    };
    for (const Entrada& detalhe : detalhes) {
        const bool pasta = detalhe.tipo == Tipo::Pasta;
        if (No* achado = Mostra(detalhe.tipo) ? achar(detalhe.nome, pasta) : nullptr) {
            achado->detalhe = detalhe;
            primeira = std::min(primeira, achado->linha);
            ultima = std::max(ultima, achado->linha);
            continue;
        }
        // Reached when the entry is not where its kind would put it. A link listed as a file that
        // proves to be a folder is found here under its old kind, marked to go, and made anew as a
        // folder. Nodes given by path are left alone.
        for (const bool outro : {true, false})
            if (No* antes = Achar(no, detalhe.nome, outro); antes && !antes->peloCaminho)
                idas.push_back(antes->linha);
        if (!Mostra(detalhe.tipo))
            continue;
        auto filho = std::make_unique<No>();
        filho->nome = detalhe.nome;
        filho->bruto = detalhe.bruto;
        filho->pasta = pasta;
        filho->detalhe = detalhe;
        novos.push_back(std::move(filho));
    }
    // The name does not change: a list sorted by it is not sorted again.
    const int primeiraColuna = columnCount() > 1 ? ColunaTamanho : ColunaNome;
    // Announced before any row moves, since `primeira` and `ultima` are still the old numbers; the
    // same holds for `idas` just below.
    if (ultima >= 0)
        emit dataChanged(index(primeira, primeiraColuna, IndiceDe(no)),
                         index(ultima, columnCount() - 1, IndiceDe(no)));
    RemoverLinhas(no, std::move(idas));
    // The details come with each kind apart, but InserirOrdenados needs them in one order.
    std::sort(novos.begin(), novos.end(), [](const auto& a, const auto& b) {
        return AntesNaListagem(a->pasta, a->nome, b->pasta, b->nome);
    });
    InserirOrdenados(no, std::move(novos));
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
    // By Qt's convention only the first column has children; otherwise the same rows would hang
    // under each column.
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
    switch (no->situacao) {
    case Situacao::Lida:
        return !no->filhos.empty();
    case Situacao::Ausente:
    case Situacao::Recusada:
        return false;
    // A folder whose contents are unknown claims to have children, so a tree shows the arrow that
    // lets the user open it and start the listing.
    default:
        return true;
    }
}

bool ModeloPastas::canFetchMore(const QModelIndex& pai) const
{
    const No* no = NoDe(pai);
    // Only an unread folder qualifies. One being read or not answering is refused, so a view that
    // keeps asking does not start listings over and over.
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
    if (papel == Qt::ToolTipRole) {
        if (no->situacao == Situacao::SemResposta)
            return TextoPastaSemResposta(CaminhoDe(no));
        if (no->situacao == Situacao::Recusada)
            return no->motivo;
        // Of the entries without a problem, only drives show a path, their names being labels
        // rather than paths.
        return no->pai == raiz_.get() ? QDir::toNativeSeparators(no->caminho) : QVariant();
    }
    if (papel == Qt::DecorationRole && indice.column() == ColunaNome)
        return no->pai != raiz_.get() ? (no->pasta ? iconePasta_ : iconeArquivo_)
               : no->pessoal          ? iconePessoal_
                                      : iconeDisco_;
    if (papel != Qt::DisplayRole)
        return {};
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    switch (indice.column()) {
    case ColunaNome:
        // The remark is added for display only; Nome and the paths keep using the bare name.
        if (no->situacao == Situacao::SemResposta)
            return no->nome + QStringLiteral(" (não responde)");
        if (no->situacao == Situacao::Recusada)
            return no->nome + QStringLiteral(" (sem permissão)");
        return no->nome;
    case ColunaTamanho:
        // The size stays blank until the details arrive, so an unknown size is not shown as zero.
        return !no->pasta && no->detalhe.detalhado ? brasil.formattedDataSize(no->detalhe.tamanho)
                                                   : QString();
    case ColunaTipo:
        // The user's folder is also a drive row here, but falls through to the ordinary folder
        // type.
        if (no->pai == raiz_.get() && !no->pessoal)
            return no->caminho == kRaiz ? QStringLiteral("Disco local") : QStringLiteral("Disco removível");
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
