/*
 * Requests from the kernel arrive at a single server thread, which reads one at a time, turns it
 * into a Pedido, lets it through the gate in Passar and answers it from the backing folder in
 * Responder. Node numbers map to paths relative to that folder, and handle numbers map to open
 * descriptors and folder listings. The test's thread meets the server's only in the state under
 * trava_: the stop criterion, the flags and the log of requests. A test builds the object, skips
 * if PorQueNao has text, arms a stop with PararEm, touches the folder, looks at Parada or Parou
 * and calls Retomar.
 */
#pragma once
// A real folder that answers and then stops answering at a chosen touch: a FUSE file system served
// here over a folder of its own (every question answered from that folder's files, nothing cached by
// the kernel, so that each look at it reaches this server), which stops at the first request the test
// names (the listing, a file made, opened or renamed there) as a share that goes away or a pen drive
// that stops: that request and every later one wait until the test lets the folder go on
// (Retomar), as the folder then answers again, or until it goes, when they fail. Should the test
// never let it go on (a screen that waits for it, held), it goes on by itself after a while and says
// so (SoltaPeloLimite), so that the test fails instead of hanging. Mounted in the
// namespace of montagem_parada::Montagens, made first on the test's thread, so that nothing else on
// the machine meets it.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <linux/fuse.h>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace montagem_parada
{

// One request the folder received: its kind and the name it is about (the name looked up, made,
// removed or renamed; for a request on an open file or folder, that one's name; "" for the root).
struct Pedido {
    // The FUSE opcode as the kernel's header carries it, such as FUSE_LOOKUP or FUSE_CREATE;
    // PararEm compares against this value.
    uint32_t operacao = 0;
    QString nome;
    // Whether it asked to change the folder: something made, written, truncated, renamed or removed
    // there, or a file opened for writing.
    bool altera = false;
};

// Owns the mount, the connection to the kernel, the server thread and each descriptor opened for a
// request. Because one thread serves everything, holding one request also leaves those behind it
// waiting in the kernel.
class PastaQuePara
{
  public:
    using Criterio = std::function<bool(const Pedido&)>;

    // Served at `ponto` (an empty folder) over the files of `fundo`.
    PastaQuePara(const QString& ponto, const QString& fundo) : fundo_(QFile::encodeName(fundo).toStdString())
    {
        // The root has its number before any request comes and maps to the empty path, which
        // NoFundo turns into the backing folder itself.
        caminhos_[FUSE_ROOT_ID] = std::string();
        // Each open of this device is a new connection, which the mount below ties to the folder
        // by the descriptor's number. If it fails, no thread starts and the destructor finds
        // nothing to undo.
        dispositivo_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (dispositivo_ < 0) {
            porQueNao_ = Motivo("/dev/fuse não se abre");
            return;
        }
        // Gives the destructor a way to wake the server while it sleeps in poll with no request to
        // read.
        evento_ = ::eventfd(0, EFD_CLOEXEC);
        // The root mode is octal and means a directory. Without default_permissions among the
        // options, the kernel leaves permission questions to this server, which is why FUSE_ACCESS
        // has an answer below.
        const QByteArray opcoes = QByteArray("fd=") + QByteArray::number(dispositivo_) +
                                  ",rootmode=40000,user_id=0,group_id=0,allow_other";
        ponto_ = QFile::encodeName(ponto);
        if (::mount("vesk-teste", ponto_.constData(), "fuse.vesk-teste", MS_NOSUID | MS_NODEV,
                    opcoes.constData()) != 0) {
            porQueNao_ = Motivo("o sistema não monta um FUSE aqui");
            // Emptied so that the destructor does not unmount a path where nothing of ours was
            // mounted.
            ponto_.clear();
            return;
        }
        // Started last, once the descriptors it polls are in place. The mount call returns before
        // the handshake is answered, so FUSE_INIT waits in the connection until this thread reads
        // it.
        fio_ = std::thread([this] { Servir(); });
    }
    ~PastaQuePara()
    {
        {
            // Set under the lock so that the server cannot test the flag, miss the change and then
            // fall asleep after the notification has passed.
            const std::lock_guard<std::mutex> trava(trava_);
            fim_ = true;
        }
        // The server may be asleep in either of two places, so both are woken: this reaches a
        // request held in Passar, the event below reaches poll in Servir.
        mudou_.notify_all();
        if (evento_ >= 0) {
            const uint64_t um = 1;
            [[maybe_unused]] const auto escrito = ::write(evento_, &um, sizeof um);
        }
        // Joined before anything is closed, since the thread uses both descriptors and the maps
        // without a lock. It is not joinable when the constructor gave up early.
        if (fio_.joinable())
            fio_.join();
        // Closed, the connection fails every request still held; then the mount goes.
        if (dispositivo_ >= 0)
            ::close(dispositivo_);
        // Detached, so that the unmount goes through even if something still has a file open
        // there.
        if (!ponto_.isEmpty())
            ::umount2(ponto_.constData(), MNT_DETACH);
        if (evento_ >= 0)
            ::close(evento_);
        // Handles the kernel had not released when the connection ended; with the thread gone, the
        // map can be read without a lock.
        for (const auto& [numero, aberto] : abertos_)
            ::close(aberto);
    }
    // The server thread holds this object's address, so it can be neither copied nor, as these
    // declarations also rule out the implicit moves, moved.
    PastaQuePara(const PastaQuePara&) = delete;
    PastaQuePara& operator=(const PastaQuePara&) = delete;

    // Empty when the folder is served; else why not, for the test's skip.
    const QString& PorQueNao() const { return porQueNao_; }

    // From the first request `criterio` takes on, the folder stops answering; it goes on by itself
    // after `limite`.
    void PararEm(Criterio criterio, std::chrono::milliseconds limite)
    {
        // Replaces an earlier criterion. Parou, SoltaPeloLimite and the log keep what happened
        // before. The criterion runs later on the server's thread with trava_ held, so it must not
        // call this object's public methods that take the lock.
        const std::lock_guard<std::mutex> trava(trava_);
        criterio_ = std::move(criterio);
        limite_ = limite;
        parada_ = false;
    }
    // The folder stops at the `vez`-th request of that kind whose name `nome` matches (a name or a
    // wildcard pattern, "*" for any).
    void PararEm(uint32_t operacao, const QString& nome, int vez, std::chrono::milliseconds limite)
    {
        // The converted pattern is anchored at both ends: "*.DEC" takes "A.DEC" but not
        // "A.DEC.tmp", nor "a.dec", as case counts.
        const QRegularExpression padrao(QRegularExpression::wildcardToRegularExpression(nome));
        PararEm(
            [operacao, padrao, vez, vistas = 0](const Pedido& pedido) mutable {
                // The count comes last so that it moves only for requests that match both kind and
                // name. With `vez` 2, the first match makes it 1 and passes, the second makes it 2
                // and stops the folder. It lives in the lambda, so each call of PararEm counts
                // from zero.
                return pedido.operacao == operacao && padrao.match(pedido.nome).hasMatch() && ++vistas == vez;
            },
            limite);
    }
    // Whether it stopped, at some time.
    bool Parou() const
    {
        const std::lock_guard<std::mutex> trava(trava_);
        return parou_;
    }
    // Whether it is stopped at this moment: false again after Retomar or the time limit, whereas
    // Parou stays true.
    bool Parada() const
    {
        const std::lock_guard<std::mutex> trava(trava_);
        return parada_;
    }
    // Whether it had to go on by itself.
    bool SoltaPeloLimite() const
    {
        const std::lock_guard<std::mutex> trava(trava_);
        return soltaPeloLimite_;
    }
    // It answers again, from the request it stopped at.
    void Retomar()
    {
        {
            const std::lock_guard<std::mutex> trava(trava_);
            // A criterion is already gone once it has fired, so this matters when Retomar comes
            // before the stop: the folder then does not stop at all until PararEm is called again.
            criterio_ = nullptr;
            parada_ = false;
        }
        mudou_.notify_all();
    }
    // Every request received since it was served, in order: the tests name a road's touches by them.
    std::vector<Pedido> Pedidos() const
    {
        // A copy, since the server may be appending while the test goes through the list.
        const std::lock_guard<std::mutex> trava(trava_);
        return pedidos_;
    }
    // Those that asked to change the folder, in order: none where the test only reads it.
    std::vector<Pedido> Alteracoes() const
    {
        std::vector<Pedido> alteracoes;
        // Pedidos gives a copy that lives as long as the loop, so moving out of its elements
        // leaves the log untouched.
        for (Pedido& pedido : Pedidos())
            if (pedido.altera)
                alteracoes.push_back(std::move(pedido));
        return alteracoes;
    }

  private:
    // Ends with the system's message for errno, so it has to come straight after the failing call,
    // before another one can change that value.
    static QString Motivo(const char* oQue)
    {
        return QStringLiteral("%1: %2").arg(QString::fromUtf8(oQue),
                                            QString::fromLocal8Bit(std::strerror(errno)));
    }

    // A number that is not in the map gives the empty path, the same as the root's.
    std::string Caminho(uint64_t no) const
    {
        const auto achado = caminhos_.find(no);
        return achado == caminhos_.end() ? std::string() : achado->second;
    }
    std::string NoFundo(const std::string& relativo) const
    {
        return relativo.empty() ? fundo_ : fundo_ + '/' + relativo;
    }
    // A child of the root gets no leading slash: "" and "x" give "x", "a" and "x" give "a/x". No
    // and Renomear compare paths as text, so each path must have one spelling.
    static std::string Juntar(const std::string& pai, const char* nome)
    {
        return pai.empty() ? std::string(nome) : pai + '/' + nome;
    }
    // The last part of the path: "a/b" gives "b", "a" gives "a" and the root's empty path stays
    // empty.
    static QString Nome(const std::string& caminho)
    {
        const auto barra = caminho.rfind('/');
        return QFile::decodeName(
            QByteArray::fromStdString(barra == std::string::npos ? caminho : caminho.substr(barra + 1)));
    }
    // A path already known keeps its number, so repeated lookups tell the kernel of the same node.
    // New numbers start just after the root's and are not reused, as entries are not erased when
    // the kernel forgets a node.
    uint64_t No(const std::string& caminho)
    {
        for (const auto& [numero, seu] : caminhos_)
            if (seu == caminho)
                return numero;
        caminhos_[++ultimoNo_] = caminho;
        return ultimoNo_;
    }

    // The body is looked at only for FUSE_OPEN, where the flags decide: O_RDWR counts as a change,
    // plain O_RDONLY does not, and O_TRUNC counts even with O_RDONLY because it empties the file.
    static bool Altera(const fuse_in_header& cabecalho, const char* corpo)
    {
        switch (cabecalho.opcode) {
        case FUSE_OPEN: {
            const auto flags = static_cast<int>(reinterpret_cast<const fuse_open_in*>(corpo)->flags);
            return (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC) != 0;
        }
        // Covers truncation, mode and times alike, whichever fields the request sets.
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
            return true;
        default:
            return false;
        }
    }

    // What the request is about, for the test's criterion.
    Pedido Descrever(const fuse_in_header& cabecalho, const char* corpo) const
    {
        // Starts with the node's own name, right for requests on a file or folder already known.
        // Where the node is the parent folder, the cases below take the name from the body
        // instead.
        Pedido pedido{cabecalho.opcode, Nome(Caminho(cabecalho.nodeid)), Altera(cabecalho, corpo)};
        switch (cabecalho.opcode) {
        case FUSE_LOOKUP:
        case FUSE_UNLINK:
        case FUSE_RMDIR:
            pedido.nome = QFile::decodeName(corpo);
            break;
        // From here on a fixed structure precedes the name, and its size differs by request;
        // skipping the wrong one would read the name from the middle of other fields.
        case FUSE_CREATE:
            pedido.nome = QFile::decodeName(corpo + sizeof(fuse_create_in));
            break;
        case FUSE_MKNOD:
            pedido.nome = QFile::decodeName(corpo + sizeof(fuse_mknod_in));
            break;
        case FUSE_MKDIR:
            pedido.nome = QFile::decodeName(corpo + sizeof(fuse_mkdir_in));
            break;
        // Two names follow, old then new, each ending in a zero byte. Decoding stops at the first,
        // so a criterion sees a rename under the old name.
        case FUSE_RENAME:
            pedido.nome = QFile::decodeName(corpo + sizeof(fuse_rename_in));
            break;
        case FUSE_RENAME2:
            pedido.nome = QFile::decodeName(corpo + sizeof(fuse_rename2_in));
            break;
        case FUSE_LINK:
            pedido.nome = QFile::decodeName(corpo + sizeof(fuse_link_in));
            break;
        default:
            break;
        }
        return pedido;
    }

    // Holds the request while the folder is stopped; false when the folder goes meanwhile.
    bool Passar(const Pedido& pedido)
    {
        std::unique_lock<std::mutex> trava(trava_);
        // Logged before the gate, so the request that stops the folder is already in Pedidos while
        // it is held. Later ones appear there only once the server reads them.
        pedidos_.push_back(pedido);
        // The criterion is asked only while the folder answers, once per request, because it may
        // keep a count.
        if (criterio_ && !parada_ && criterio_(pedido)) {
            parada_ = true;
            parou_ = true;
            // Dropped once it fires, so one PararEm gives one stop.
            criterio_ = nullptr;
            mudou_.notify_all();
        }
        // When the folder is not stopped the condition already holds and this returns at once,
        // even with a limit of zero. When it is, the lock is released during the wait, which lets
        // the test call Parada or Retomar. A false result means that the limit ran out with the
        // folder still stopped.
        if (!mudou_.wait_for(trava, limite_, [this] { return fim_ || !parada_; })) {
            parada_ = false;
            soltaPeloLimite_ = true;
        }
        return !fim_;
    }

    void Servir()
    {
        // The kernel refuses a read into a buffer too small for the largest write agreed in
        // FUSE_INIT, so this holds that write plus the minimum for headers: 8192 + 131072 = 139264
        // bytes.
        std::vector<char> buffer(FUSE_MIN_READ_BUFFER + kMaiorEscrita);
        for (;;) {
            pollfd vigiados[2] = {{dispositivo_, POLLIN, 0}, {evento_, POLLIN, 0}};
            if (::poll(vigiados, 2, -1) < 0 && errno != EINTR)
                return;
            // Looked at before the device, so that the end wins over requests still waiting. The
            // event is not read back, so it stays raised.
            if (vigiados[1].revents != 0)
                return;
            // Each read hands over one whole request.
            const ssize_t lidos = ::read(dispositivo_, buffer.data(), buffer.size());
            if (lidos < 0) {
                // ENOENT means that the request was withdrawn before it could be read, so the next
                // one is awaited; an error outside these three, such as ENODEV once the mount is
                // gone, ends the server.
                if (errno == ENOENT || errno == EINTR || errno == EAGAIN)
                    continue;
                return;
            }
            if (static_cast<size_t>(lidos) < sizeof(fuse_in_header))
                continue;
            // Both point into the buffer, which the next read overwrites, so a request has to be
            // fully answered before the loop comes round.
            const auto& cabecalho = *reinterpret_cast<const fuse_in_header*>(buffer.data());
            const char* corpo = buffer.data() + sizeof(fuse_in_header);
            // The handshake is neither logged nor held, as the mount is of no use until it is
            // answered. When Passar says the folder is going, the request is left without a reply.
            if (cabecalho.opcode != FUSE_INIT && !Passar(Descrever(cabecalho, corpo)))
                return;
            Responder(cabecalho, corpo);
        }
    }

    // The length in the header must equal the bytes written, and errors travel negated and without
    // a body: ENOENT goes out as 16 bytes with error -2, whatever `dados` holds.
    void Enviar(uint64_t unico, int erro, const void* dados = nullptr, size_t tamanho = 0)
    {
        fuse_out_header saida{};
        saida.len = static_cast<uint32_t>(sizeof saida + (erro == 0 ? tamanho : 0));
        saida.error = -erro;
        saida.unique = unico;
        iovec partes[2] = {{&saida, sizeof saida}, {const_cast<void*>(dados), erro == 0 ? tamanho : 0}};
        // Header and body go in a single call because the kernel takes each write as one complete
        // reply.
        [[maybe_unused]] const auto escrito = ::writev(dispositivo_, partes, erro == 0 && tamanho ? 2 : 1);
    }
    // Sends the object byte for byte, so T has to be laid out as the kernel expects. An int
    // argument picks the overload above as an error number, but another integer type would land
    // here and be sent as data.
    template <typename T> void Enviar(uint64_t unico, const T& dados)
    {
        Enviar(unico, 0, &dados, sizeof dados);
    }

    static fuse_attr Atributos(const struct stat& info)
    {
        fuse_attr atributos{};
        // The backing file's own inode number, separate from the node number by which the kernel
        // addresses requests.
        atributos.ino = info.st_ino;
        atributos.size = static_cast<uint64_t>(info.st_size);
        atributos.blocks = static_cast<uint64_t>(info.st_blocks);
        atributos.atime = static_cast<uint64_t>(info.st_atim.tv_sec);
        atributos.mtime = static_cast<uint64_t>(info.st_mtim.tv_sec);
        atributos.ctime = static_cast<uint64_t>(info.st_ctim.tv_sec);
        atributos.atimensec = static_cast<uint32_t>(info.st_atim.tv_nsec);
        atributos.mtimensec = static_cast<uint32_t>(info.st_mtim.tv_nsec);
        atributos.ctimensec = static_cast<uint32_t>(info.st_ctim.tv_nsec);
        atributos.mode = info.st_mode;
        atributos.nlink = static_cast<uint32_t>(info.st_nlink);
        atributos.uid = info.st_uid;
        atributos.gid = info.st_gid;
        atributos.rdev = static_cast<uint32_t>(info.st_rdev);
        atributos.blksize = static_cast<uint32_t>(info.st_blksize);
        return atributos;
    }

    // The entry of `caminho` (nothing kept by the kernel), or why not.
    int Entrada(const std::string& caminho, fuse_entry_out& entrada)
    {
        // A symbolic link is described as itself and not followed; the kernel asks for its target
        // with FUSE_READLINK.
        struct stat info = {};
        if (::lstat(NoFundo(caminho).c_str(), &info) != 0)
            return errno;
        // The zeroes include the validity times of the name and the attributes, which is what
        // makes the kernel ask again at the next look.
        entrada = {};
        // Numbered only after the file is found, so looking up an absent name adds nothing to the
        // map.
        entrada.nodeid = No(caminho);
        entrada.attr = Atributos(info);
        return 0;
    }
    void ResponderEntrada(uint64_t unico, const std::string& caminho)
    {
        fuse_entry_out entrada{};
        if (const int erro = Entrada(caminho, entrada); erro != 0)
            return Enviar(unico, erro);
        Enviar(unico, entrada);
    }
    void ResponderAtributos(uint64_t unico, const std::string& caminho)
    {
        struct stat info = {};
        if (::lstat(NoFundo(caminho).c_str(), &info) != 0)
            return Enviar(unico, errno);
        fuse_attr_out saida{};
        saida.attr = Atributos(info);
        Enviar(unico, saida);
    }
    // Takes over the descriptor, which Fechar or the destructor closes. Handles start at 1.
    uint64_t Abrir(int descritor)
    {
        abertos_[++ultimoAberto_] = descritor;
        return ultimoAberto_;
    }
    // The -1 for an unknown handle makes the fstat, pread or pwrite given it fail with EBADF.
    int Aberto(uint64_t numero) const
    {
        const auto achado = abertos_.find(numero);
        return achado == abertos_.end() ? -1 : achado->second;
    }
    void Fechar(uint64_t numero)
    {
        if (const auto achado = abertos_.find(numero); achado != abertos_.end()) {
            ::close(achado->second);
            abertos_.erase(achado);
        }
        // Only folder handles have a listing under the same number; for a file this does nothing.
        listagens_.erase(numero);
    }
    // Nodes keep their numbers and change paths, so files already known to the kernel are still
    // found. Renaming "a" to "b" turns "a/x" into "b/x"; the slash in the comparison keeps "ab" as
    // it is.
    void Renomear(const std::string& de, const std::string& para)
    {
        for (auto& [numero, caminho] : caminhos_)
            if (caminho == de)
                caminho = para;
            else if (caminho.rfind(de + '/', 0) == 0)
                caminho = para + caminho.substr(de.size());
    }
    static int Resultado(int retorno) { return retorno == 0 ? 0 : errno; }

    // The kernel reads a listing in pieces. Each entry carries the position of the next, so if two
    // entries fit, the second says 2 and the following request starts at index 2. Past the end the
    // reply is empty, which marks the end of the folder.
    void Listar(uint64_t unico, const fuse_read_in& pedido)
    {
        const auto listagem = listagens_.find(pedido.fh);
        if (listagem == listagens_.end())
            return Enviar(unico, EBADF);
        std::vector<char> saida;
        for (size_t i = pedido.offset; i < listagem->second.size(); ++i) {
            const auto& [nome, tipo] = listagem->second[i];
            // Entries are padded to 8 bytes: a name of 5 takes 24 + 5 = 29, rounded up to 32. The
            // test below uses the padded size so that the reply does not exceed what was asked
            // for.
            const size_t tamanho = FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + nome.size());
            if (saida.size() + tamanho > pedido.size)
                break;
            const size_t inicio = saida.size();
            saida.resize(inicio + tamanho, 0);
            // Taken after the resize, which may move the storage.
            auto* entrada = reinterpret_cast<fuse_dirent*>(saida.data() + inicio);
            entrada->ino = i + 2;
            entrada->off = i + 1;
            entrada->namelen = static_cast<uint32_t>(nome.size());
            entrada->type = tipo;
            std::memcpy(entrada->name, nome.data(), nome.size());
        }
        Enviar(unico, 0, saida.data(), saida.size());
    }

    // The header's node is the object itself or, for requests that carry a name, the folder it is
    // in. Each path sends one reply, except for the kinds to which the kernel expects none.
    void Responder(const fuse_in_header& cabecalho, const char* corpo)
    {
        const uint64_t unico = cabecalho.unique;
        const std::string caminho = Caminho(cabecalho.nodeid);
        switch (cabecalho.opcode) {
        case FUSE_INIT: {
            const auto& pedido = *reinterpret_cast<const fuse_init_in*>(corpo);
            fuse_init_out saida{};
            saida.major = FUSE_KERNEL_VERSION;
            // The lower of the two minor versions, so that neither side uses what the other lacks.
            // The flags stay zero, so optional features are not agreed: folders are read with
            // plain FUSE_READDIR, and a truncating open arrives as an open and a FUSE_SETATTR.
            saida.minor = std::min<uint32_t>(pedido.minor, FUSE_KERNEL_MINOR_VERSION);
            saida.max_readahead = pedido.max_readahead;
            saida.max_background = 16;
            saida.congestion_threshold = 12;
            saida.max_write = kMaiorEscrita;
            saida.time_gran = 1;
            // Before minor version 23 the reply ended after 24 bytes, and such a kernel expects
            // that length.
            return Enviar(unico, 0, &saida, saida.minor < 23 ? 24 : sizeof saida);
        }
        case FUSE_LOOKUP:
            return ResponderEntrada(unico, Juntar(caminho, corpo));
        // The kernel waits for no reply to these.
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT:
            return;
        case FUSE_GETATTR: {
            // A file open and renamed or removed since is asked for by its descriptor.
            const auto& pedido = *reinterpret_cast<const fuse_getattr_in*>(corpo);
            struct stat info = {};
            // An unknown handle makes fstat fail, and the answer then comes from the path.
            if (!(pedido.getattr_flags & FUSE_GETATTR_FH) || ::fstat(Aberto(pedido.fh), &info) != 0)
                return ResponderAtributos(unico, caminho);
            fuse_attr_out saida{};
            saida.attr = Atributos(info);
            return Enviar(unico, saida);
        }
        case FUSE_SETATTR: {
            const auto& pedido = *reinterpret_cast<const fuse_setattr_in*>(corpo);
            const std::string fundo = NoFundo(caminho);
            int erro = 0;
            // The bits in `valid` say which fields count. Each step runs only if the one before
            // succeeded, and the first error is the one sent; changes already made stay.
            if (pedido.valid & FATTR_MODE)
                erro = Resultado(::chmod(fundo.c_str(), pedido.mode));
            if (erro == 0 && (pedido.valid & FATTR_SIZE))
                erro = Resultado(::truncate(fundo.c_str(), static_cast<off_t>(pedido.size)));
            if (erro == 0 && (pedido.valid & (FATTR_ATIME | FATTR_MTIME))) {
                timespec tempos[2] = {
                    {static_cast<time_t>(pedido.atime), static_cast<long>(pedido.atimensec)},
                    {static_cast<time_t>(pedido.mtime), static_cast<long>(pedido.mtimensec)}};
                // A time that was not asked for must be left out explicitly, or utimensat would
                // set it from the unused field.
                if (!(pedido.valid & FATTR_ATIME))
                    tempos[0].tv_nsec = UTIME_OMIT;
                else if (pedido.valid & FATTR_ATIME_NOW)
                    tempos[0].tv_nsec = UTIME_NOW;
                if (!(pedido.valid & FATTR_MTIME))
                    tempos[1].tv_nsec = UTIME_OMIT;
                else if (pedido.valid & FATTR_MTIME_NOW)
                    tempos[1].tv_nsec = UTIME_NOW;
                erro = Resultado(::utimensat(AT_FDCWD, fundo.c_str(), tempos, AT_SYMLINK_NOFOLLOW));
            }
            if (erro != 0)
                return Enviar(unico, erro);
            return ResponderAtributos(unico, caminho);
        }
        case FUSE_READLINK: {
            char alvo[PATH_MAX];
            const ssize_t tamanho = ::readlink(NoFundo(caminho).c_str(), alvo, sizeof alvo);
            if (tamanho < 0)
                return Enviar(unico, errno);
            // readlink adds no ending zero, so the length is what bounds the target.
            return Enviar(unico, 0, alvo, static_cast<size_t>(tamanho));
        }
        case FUSE_SYMLINK: {
            const char* nome = corpo;
            // The body holds the new link's name and then its target, each ending in a zero byte.
            // The target is stored as given, not resolved against the backing folder.
            const char* alvo = corpo + std::strlen(nome) + 1;
            const std::string novo = Juntar(caminho, nome);
            if (::symlink(alvo, NoFundo(novo).c_str()) != 0)
                return Enviar(unico, errno);
            return ResponderEntrada(unico, novo);
        }
        case FUSE_MKNOD: {
            const auto& pedido = *reinterpret_cast<const fuse_mknod_in*>(corpo);
            const std::string novo = Juntar(caminho, corpo + sizeof pedido);
            if (::mknod(NoFundo(novo).c_str(), pedido.mode, pedido.rdev) != 0)
                return Enviar(unico, errno);
            return ResponderEntrada(unico, novo);
        }
        case FUSE_MKDIR: {
            const auto& pedido = *reinterpret_cast<const fuse_mkdir_in*>(corpo);
            const std::string novo = Juntar(caminho, corpo + sizeof pedido);
            if (::mkdir(NoFundo(novo).c_str(), pedido.mode) != 0)
                return Enviar(unico, errno);
            return ResponderEntrada(unico, novo);
        }
        case FUSE_UNLINK:
            return Enviar(unico, Resultado(::unlink(NoFundo(Juntar(caminho, corpo)).c_str())));
        case FUSE_RMDIR:
            return Enviar(unico, Resultado(::rmdir(NoFundo(Juntar(caminho, corpo)).c_str())));
        case FUSE_RENAME:
        case FUSE_RENAME2: {
            const bool segundo = cabecalho.opcode == FUSE_RENAME2;
            const uint64_t destino = segundo ? reinterpret_cast<const fuse_rename2_in*>(corpo)->newdir
                                             : reinterpret_cast<const fuse_rename_in*>(corpo)->newdir;
            // Passed on to the backing file system, so a rename that must not replace fails there
            // with EEXIST; the older request has no flags and gets 0.
            const uint32_t opcoes = segundo ? reinterpret_cast<const fuse_rename2_in*>(corpo)->flags : 0;
            const char* de = corpo + (segundo ? sizeof(fuse_rename2_in) : sizeof(fuse_rename_in));
            const char* para = de + std::strlen(de) + 1;
            const std::string origem = Juntar(caminho, de);
            const std::string alvo = Juntar(Caminho(destino), para);
            if (::renameat2(AT_FDCWD, NoFundo(origem).c_str(), AT_FDCWD, NoFundo(alvo).c_str(), opcoes) != 0)
                return Enviar(unico, errno);
            // Only after the rename on disk succeeded, or known nodes would point at paths that do
            // not exist.
            Renomear(origem, alvo);
            return Enviar(unico, 0);
        }
        case FUSE_LINK: {
            const auto& pedido = *reinterpret_cast<const fuse_link_in*>(corpo);
            const std::string novo = Juntar(caminho, corpo + sizeof pedido);
            // Here the header's node is the folder receiving the new name, and the existing file
            // comes in the body.
            if (::link(NoFundo(Caminho(pedido.oldnodeid)).c_str(), NoFundo(novo).c_str()) != 0)
                return Enviar(unico, errno);
            return ResponderEntrada(unico, novo);
        }
        case FUSE_OPEN: {
            const auto& pedido = *reinterpret_cast<const fuse_open_in*>(corpo);
            const int descritor =
                ::open(NoFundo(caminho).c_str(),
                       (static_cast<int>(pedido.flags) & ~(O_CREAT | O_EXCL | O_NOCTTY)) | O_CLOEXEC);
            if (descritor < 0)
                return Enviar(unico, errno);
            fuse_open_out saida{};
            saida.fh = Abrir(descritor);
            // Reads and writes then bypass the kernel's page cache and each reaches this server,
            // where it can be logged and held.
            saida.open_flags = FOPEN_DIRECT_IO;
            return Enviar(unico, saida);
        }
        case FUSE_CREATE: {
            const auto& pedido = *reinterpret_cast<const fuse_create_in*>(corpo);
            const std::string novo = Juntar(caminho, corpo + sizeof pedido);
            const int descritor = ::open(NoFundo(novo).c_str(),
                                         static_cast<int>(pedido.flags) | O_CREAT | O_CLOEXEC, pedido.mode);
            if (descritor < 0)
                return Enviar(unico, errno);
            // The kernel expects the entry and the open handle one right after the other in a
            // single reply.
            struct {
                fuse_entry_out entrada;
                fuse_open_out aberto;
            } saida{};
            if (const int erro = Entrada(novo, saida.entrada); erro != 0) {
                ::close(descritor);
                return Enviar(unico, erro);
            }
            saida.aberto.fh = Abrir(descritor);
            saida.aberto.open_flags = FOPEN_DIRECT_IO;
            return Enviar(unico, saida);
        }
        case FUSE_READ: {
            const auto& pedido = *reinterpret_cast<const fuse_read_in*>(corpo);
            std::vector<char> dados(pedido.size);
            const ssize_t lidos =
                ::pread(Aberto(pedido.fh), dados.data(), dados.size(), static_cast<off_t>(pedido.offset));
            if (lidos < 0)
                return Enviar(unico, errno);
            // Fewer bytes than asked is a valid answer near the end of the file, and none means
            // the end.
            return Enviar(unico, 0, dados.data(), static_cast<size_t>(lidos));
        }
        case FUSE_WRITE: {
            const auto& pedido = *reinterpret_cast<const fuse_write_in*>(corpo);
            const ssize_t escritos = ::pwrite(Aberto(pedido.fh), corpo + sizeof pedido, pedido.size,
                                              static_cast<off_t>(pedido.offset));
            if (escritos < 0)
                return Enviar(unico, errno);
            fuse_write_out saida{};
            // The count actually written, which may be below the size asked for; the caller learns
            // of a short write from it.
            saida.size = static_cast<uint32_t>(escritos);
            return Enviar(unico, saida);
        }
        case FUSE_STATFS: {
            struct statvfs disco = {};
            if (::statvfs(fundo_.c_str(), &disco) != 0)
                return Enviar(unico, errno);
            fuse_statfs_out saida{};
            saida.st.blocks = disco.f_blocks;
            saida.st.bfree = disco.f_bfree;
            saida.st.bavail = disco.f_bavail;
            saida.st.files = disco.f_files;
            saida.st.ffree = disco.f_ffree;
            saida.st.bsize = static_cast<uint32_t>(disco.f_bsize);
            saida.st.namelen = static_cast<uint32_t>(disco.f_namemax);
            saida.st.frsize = static_cast<uint32_t>(disco.f_frsize);
            return Enviar(unico, saida);
        }
        case FUSE_RELEASE:
        case FUSE_RELEASEDIR:
            Fechar(reinterpret_cast<const fuse_release_in*>(corpo)->fh);
            return Enviar(unico, 0);
        case FUSE_FSYNC:
        case FUSE_FSYNCDIR: {
            const int descritor = Aberto(reinterpret_cast<const fuse_fsync_in*>(corpo)->fh);
            // A handle without a descriptor has nothing to flush and answers success.
            return Enviar(unico, descritor < 0 ? 0 : Resultado(::fsync(descritor)));
        }
        // Sent at each close of a descriptor; writes have already gone to the backing file, so
        // nothing is pending here.
        case FUSE_FLUSH:
        case FUSE_DESTROY:
            return Enviar(unico, 0);
        case FUSE_ACCESS:
            // Judged by the rights of the process running this server.
            return Enviar(
                unico,
                Resultado(::access(NoFundo(caminho).c_str(),
                                   static_cast<int>(reinterpret_cast<const fuse_access_in*>(corpo)->mask))));
        case FUSE_OPENDIR: {
            const std::unique_ptr<DIR, int (*)(DIR*)> pasta(::opendir(NoFundo(caminho).c_str()), ::closedir);
            if (!pasta)
                return Enviar(unico, errno);
            // The names are copied when the folder is opened, so positions stay steady between
            // reads; a file made afterwards shows up once the folder is opened again.
            std::vector<std::pair<std::string, uint32_t>> nomes;
            while (const dirent* entrada = ::readdir(pasta.get()))
                nomes.emplace_back(entrada->d_name, entrada->d_type);
            // The folder's own descriptor, for its flushes.
            const uint64_t numero =
                Abrir(::open(NoFundo(caminho).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            listagens_[numero] = std::move(nomes);
            fuse_open_out saida{};
            saida.fh = numero;
            return Enviar(unico, saida);
        }
        case FUSE_READDIR:
            return Listar(unico, *reinterpret_cast<const fuse_read_in*>(corpo));
        default:
            // Tells the kernel that the operation does not exist here; for several kinds it then
            // stops asking.
            return Enviar(unico, ENOSYS);
        }
    }

    // Sets both the largest write offered in FUSE_INIT and the size of the read buffer, which have
    // to agree.
    static constexpr uint32_t kMaiorEscrita = 128 * 1024;

    std::string fundo_;
    // Holds text only while there is a mount to undo.
    QByteArray ponto_;
    QString porQueNao_;
    int dispositivo_ = -1;
    int evento_ = -1;
    std::thread fio_;
    // Only the server's thread touches these.
    std::map<uint64_t, std::string> caminhos_;
    uint64_t ultimoNo_ = FUSE_ROOT_ID;
    std::map<uint64_t, int> abertos_;
    // Keyed by the same handle numbers as abertos_, for folders only.
    std::map<uint64_t, std::vector<std::pair<std::string, uint32_t>>> listagens_;
    uint64_t ultimoAberto_ = 0;
    // Shared with the test's thread.
    mutable std::mutex trava_;
    // Signalled when parada_ or fim_ changes, the two flags Passar waits on.
    std::condition_variable mudou_;
    // Null when no stop is awaited.
    Criterio criterio_;
    std::chrono::milliseconds limite_{0};
    std::vector<Pedido> pedidos_;
    bool parada_ = false;
    bool parou_ = false;
    bool soltaPeloLimite_ = false;
    bool fim_ = false;
};

} // namespace montagem_parada
