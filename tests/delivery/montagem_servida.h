#pragma once
// A real mount that answers and then stops: a FUSE file system the test serves itself from a few
// files held in memory, read-only, which answers every question (the folder's stat, a name looked
// up, its listing, a file opened and read) until the touch the test names and from there on answers
// nothing, as a share whose server goes away, or a drive that stops, between the program's question
// and its use of the folder. What waits there is let go when the test says so or, should the
// program wait on it where it must not, once the test has run longer than any bounded wait (it then
// answers again, as the share that came back), so that a regression fails the test instead of
// hanging it. Made on a thread whose mount namespace is its own (montagem_parada::Montagens), and
// gone before that namespace is left.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <linux/fuse.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace montagem_parada
{

// Where the served folder stops answering: nowhere, at the first listing of a folder of it, or at
// the first file of it opened.
enum class Toque { Nenhum, Listagem, Abertura };

class MontagemServida
{
  public:
    // `arquivos`: each file's path inside the mount ("a.txt", "pasta/b.txt") and bytes; the folders
    // on their way are made. `segura`: the longest a stopped touch is held before it answers again.
    MontagemServida(const QString& ponto, const std::map<QString, QByteArray>& arquivos, Toque parada,
                    std::chrono::milliseconds segura)
        : parada_(parada), segura_(segura), ponto_(QFile::encodeName(ponto))
    {
        Construir(arquivos);
        dispositivo_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (dispositivo_ < 0) {
            porQueNao_ = Motivo("/dev/fuse não se abre");
            return;
        }
        const QByteArray opcoes = QByteArray("fd=") + QByteArray::number(dispositivo_) +
                                  ",rootmode=40000,user_id=0,group_id=0,default_permissions";
        if (::mount("vesk-servida", ponto_.constData(), "fuse.vesk-servida", MS_NOSUID | MS_NODEV,
                    opcoes.constData()) != 0) {
            porQueNao_ = Motivo("o sistema não monta um FUSE aqui");
            return;
        }
        montada_ = true;
        acordar_ = ::eventfd(0, EFD_CLOEXEC);
        servidor_ = std::thread([this] { Servir(); });
    }
    ~MontagemServida()
    {
        {
            const std::lock_guard<std::mutex> trava(trava_);
            fim_ = true;
        }
        mudou_.notify_all();
        if (servidor_.joinable()) {
            const std::uint64_t um = 1;
            [[maybe_unused]] const ssize_t escrito = ::write(acordar_, &um, sizeof um);
            servidor_.join();
        }
        // What is still asked fails from here (ENOTCONN), and the mount goes.
        if (dispositivo_ >= 0)
            ::close(dispositivo_);
        if (acordar_ >= 0)
            ::close(acordar_);
        if (montada_)
            ::umount2(ponto_.constData(), MNT_DETACH);
    }
    MontagemServida(const MontagemServida&) = delete;
    MontagemServida& operator=(const MontagemServida&) = delete;

    // Empty when the mount is served; else why not, for the test's skip.
    const QString& PorQueNao() const { return porQueNao_; }

    // Whether the touch came, waiting for it until `prazo`.
    bool EsperarParada(std::chrono::milliseconds prazo)
    {
        std::unique_lock<std::mutex> trava(trava_);
        return mudou_.wait_for(trava, prazo, [this] { return tocada_; });
    }
    // It answers from now on, the touch held first.
    void Soltar()
    {
        {
            const std::lock_guard<std::mutex> trava(trava_);
            solta_ = true;
        }
        mudou_.notify_all();
    }
    // Whether a touch was held until `segura` ran out: something waited on it that must not.
    bool SeguradaAteOFim() const
    {
        const std::lock_guard<std::mutex> trava(trava_);
        return esgotada_;
    }
    // How many times something asked to change it (it refuses them all).
    int Alteracoes() const { return alteracoes_; }

  private:
    struct No {
        QByteArray nome;
        std::uint64_t pai = 0;
        bool pasta = true;
        QByteArray bytes;
        std::vector<std::uint64_t> filhos;
    };

    static QString Motivo(const char* oQue)
    {
        return QStringLiteral("%1: %2").arg(QString::fromUtf8(oQue),
                                            QString::fromLocal8Bit(std::strerror(errno)));
    }

    // Node FUSE_ROOT_ID (1) is the mount's own folder; each path's folders are made on its way.
    void Construir(const std::map<QString, QByteArray>& arquivos)
    {
        nos_.resize(2);
        for (const auto& [caminho, bytes] : arquivos) {
            std::uint64_t pasta = FUSE_ROOT_ID;
            const QStringList nomes = caminho.split(u'/', Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < nomes.size(); ++i) {
                const bool ultimo = i == nomes.size() - 1;
                std::uint64_t no = Filho(pasta, QFile::encodeName(nomes[i]));
                if (no == 0) {
                    no = nos_.size();
                    nos_.push_back(
                        {QFile::encodeName(nomes[i]), pasta, !ultimo, ultimo ? bytes : QByteArray(), {}});
                    nos_[pasta].filhos.push_back(no);
                }
                pasta = no;
            }
        }
    }
    std::uint64_t Filho(std::uint64_t pasta, const QByteArray& nome) const
    {
        for (const std::uint64_t filho : nos_[pasta].filhos)
            if (nos_[filho].nome == nome)
                return filho;
        return 0;
    }
    bool Existe(std::uint64_t no) const { return no >= FUSE_ROOT_ID && no < nos_.size(); }

    fuse_attr Atributos(std::uint64_t no) const
    {
        fuse_attr a = {};
        a.ino = no;
        a.mode = nos_[no].pasta ? (S_IFDIR | 0755) : (S_IFREG | 0644);
        a.nlink = nos_[no].pasta ? 2 : 1;
        a.size = static_cast<std::uint64_t>(nos_[no].bytes.size());
        a.blocks = (a.size + 511) / 512;
        a.blksize = 4096;
        a.atime = a.mtime = a.ctime = 1136073600; // 2006-01-01
        return a;
    }

    void Responder(std::uint64_t unico, int erro, const void* dados = nullptr, std::size_t tamanho = 0)
    {
        fuse_out_header cabecalho = {};
        cabecalho.len = static_cast<std::uint32_t>(sizeof cabecalho + tamanho);
        cabecalho.error = -erro;
        cabecalho.unique = unico;
        iovec partes[2] = {{&cabecalho, sizeof cabecalho}, {const_cast<void*>(dados), tamanho}};
        [[maybe_unused]] const ssize_t escrito = ::writev(dispositivo_, partes, tamanho ? 2 : 1);
    }
    template <class T> void Responder(std::uint64_t unico, const T& resposta)
    {
        Responder(unico, 0, &resposta, sizeof resposta);
    }

    // Whether the request is the touch where it stops.
    bool EhOToque(std::uint32_t operacao) const
    {
        return (parada_ == Toque::Listagem && operacao == FUSE_OPENDIR) ||
               (parada_ == Toque::Abertura && operacao == FUSE_OPEN);
    }

    // Holds the touch until it is let go, the test ends or `segura` runs out. False when the test
    // ended: nothing is answered any more.
    bool Segurar()
    {
        std::unique_lock<std::mutex> trava(trava_);
        tocada_ = true;
        mudou_.notify_all();
        if (!mudou_.wait_for(trava, segura_, [this] { return solta_ || fim_; }))
            esgotada_ = true;
        solta_ = true;
        return !fim_;
    }

    void Servir()
    {
        std::vector<char> lido(1 << 20);
        bool parou = false;
        for (;;) {
            pollfd esperados[2] = {{dispositivo_, POLLIN, 0}, {acordar_, POLLIN, 0}};
            if (::poll(esperados, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (esperados[1].revents != 0)
                return;
            const ssize_t tamanho = ::read(dispositivo_, lido.data(), lido.size());
            if (tamanho < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT))
                continue;
            if (tamanho < static_cast<ssize_t>(sizeof(fuse_in_header)))
                return;
            fuse_in_header pedido;
            std::memcpy(&pedido, lido.data(), sizeof pedido);
            if (!parou && EhOToque(pedido.opcode)) {
                parou = true;
                if (!Segurar())
                    return;
            }
            Atender(pedido, lido.data() + sizeof pedido);
        }
    }

    void Atender(const fuse_in_header& pedido, const char* corpo)
    {
        const std::uint64_t no = pedido.nodeid;
        switch (pedido.opcode) {
        case FUSE_INIT: {
            fuse_init_in pergunta;
            std::memcpy(&pergunta, corpo, sizeof pergunta.major * 4);
            fuse_init_out resposta = {};
            resposta.major = FUSE_KERNEL_VERSION;
            resposta.minor = std::min<std::uint32_t>(pergunta.minor, FUSE_KERNEL_MINOR_VERSION);
            resposta.max_readahead = pergunta.max_readahead;
            resposta.max_background = 16;
            resposta.congestion_threshold = 12;
            resposta.max_write = 64 * 1024;
            resposta.time_gran = 1;
            Responder(pedido.unique, resposta);
            return;
        }
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT:
            return;
        case FUSE_GETATTR:
            if (!Existe(no))
                return Responder(pedido.unique, ENOENT);
            {
                fuse_attr_out resposta = {};
                resposta.attr = Atributos(no);
                Responder(pedido.unique, resposta);
            }
            return;
        case FUSE_LOOKUP: {
            const std::uint64_t filho = Existe(no) ? Filho(no, QByteArray(corpo)) : 0;
            if (filho == 0)
                return Responder(pedido.unique, ENOENT);
            fuse_entry_out resposta = {};
            resposta.nodeid = filho;
            resposta.generation = 1;
            resposta.attr = Atributos(filho);
            Responder(pedido.unique, resposta);
            return;
        }
        case FUSE_OPENDIR:
        case FUSE_OPEN: {
            if (!Existe(no))
                return Responder(pedido.unique, ENOENT);
            if (nos_[no].pasta != (pedido.opcode == FUSE_OPENDIR))
                return Responder(pedido.unique, nos_[no].pasta ? EISDIR : ENOTDIR);
            fuse_open_in abertura;
            std::memcpy(&abertura, corpo, sizeof abertura);
            if (pedido.opcode == FUSE_OPEN && (abertura.flags & O_ACCMODE) != O_RDONLY) {
                ++alteracoes_;
                return Responder(pedido.unique, EROFS);
            }
            fuse_open_out resposta = {};
            resposta.fh = no;
            resposta.open_flags = pedido.opcode == FUSE_OPEN ? FOPEN_DIRECT_IO : 0;
            Responder(pedido.unique, resposta);
            return;
        }
        case FUSE_READDIR:
            return Listar(pedido, corpo);
        case FUSE_READ: {
            fuse_read_in leitura;
            std::memcpy(&leitura, corpo, sizeof leitura);
            if (!Existe(no))
                return Responder(pedido.unique, ENOENT);
            const QByteArray& bytes = nos_[no].bytes;
            const qint64 inicio = std::min<qint64>(static_cast<qint64>(leitura.offset), bytes.size());
            const qint64 quanto = std::min<qint64>(leitura.size, bytes.size() - inicio);
            Responder(pedido.unique, 0, bytes.constData() + inicio, static_cast<std::size_t>(quanto));
            return;
        }
        case FUSE_RELEASE:
        case FUSE_RELEASEDIR:
        case FUSE_FLUSH:
        case FUSE_ACCESS:
            return Responder(pedido.unique, 0);
        case FUSE_STATFS: {
            fuse_statfs_out resposta = {};
            resposta.st.bsize = 4096;
            resposta.st.frsize = 4096;
            resposta.st.namelen = 255;
            Responder(pedido.unique, resposta);
            return;
        }
        case FUSE_SETATTR:
        case FUSE_MKNOD:
        case FUSE_MKDIR:
        case FUSE_UNLINK:
        case FUSE_RMDIR:
        case FUSE_RENAME:
        case FUSE_RENAME2:
        case FUSE_LINK:
        case FUSE_SYMLINK:
        case FUSE_CREATE:
        case FUSE_WRITE:
        case FUSE_SETXATTR:
        case FUSE_REMOVEXATTR:
        case FUSE_FALLOCATE:
        case FUSE_TMPFILE:
            ++alteracoes_;
            return Responder(pedido.unique, EROFS);
        default:
            return Responder(pedido.unique, ENOSYS);
        }
    }

    // The folder's entries from the offset asked, as many as fit: ".", "..", then its children.
    void Listar(const fuse_in_header& pedido, const char* corpo)
    {
        fuse_read_in leitura;
        std::memcpy(&leitura, corpo, sizeof leitura);
        const std::uint64_t pasta = pedido.nodeid;
        if (!Existe(pasta) || !nos_[pasta].pasta)
            return Responder(pedido.unique, ENOTDIR);
        struct Entrada {
            std::uint64_t no;
            QByteArray nome;
        };
        std::vector<Entrada> entradas{{pasta, "."}, {nos_[pasta].pai ? nos_[pasta].pai : pasta, ".."}};
        for (const std::uint64_t filho : nos_[pasta].filhos)
            entradas.push_back({filho, nos_[filho].nome});
        struct Cabecalho {
            std::uint64_t ino;
            std::uint64_t off;
            std::uint32_t namelen;
            std::uint32_t type;
        };
        QByteArray resposta;
        for (std::size_t i = leitura.offset; i < entradas.size(); ++i) {
            const Entrada& entrada = entradas[i];
            const std::size_t tamanho = FUSE_DIRENT_ALIGN(sizeof(Cabecalho) + entrada.nome.size());
            if (resposta.size() + tamanho > leitura.size)
                break;
            const Cabecalho cabecalho{entrada.no, i + 1, static_cast<std::uint32_t>(entrada.nome.size()),
                                      nos_[entrada.no].pasta ? 4u /* DT_DIR */ : 8u /* DT_REG */};
            QByteArray registro(static_cast<qsizetype>(tamanho), '\0');
            std::memcpy(registro.data(), &cabecalho, sizeof cabecalho);
            std::memcpy(registro.data() + sizeof cabecalho, entrada.nome.constData(), entrada.nome.size());
            resposta += registro;
        }
        Responder(pedido.unique, 0, resposta.constData(), static_cast<std::size_t>(resposta.size()));
    }

    const Toque parada_;
    const std::chrono::milliseconds segura_;
    const QByteArray ponto_;
    std::vector<No> nos_;
    int dispositivo_ = -1;
    int acordar_ = -1;
    bool montada_ = false;
    QString porQueNao_;
    std::thread servidor_;
    mutable std::mutex trava_;
    std::condition_variable mudou_;
    bool tocada_ = false;
    bool solta_ = false;
    bool esgotada_ = false;
    bool fim_ = false;
    std::atomic<int> alteracoes_{0};
};

} // namespace montagem_parada
