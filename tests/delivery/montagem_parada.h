#pragma once
// Real mounts that do not answer: a FUSE file system whose program never answers (as one that
// stopped, or a share whose server is gone), so that every question to it blocks in the kernel. They
// are made in a mount namespace of the test's own thread (the threads it starts share it), so that
// nothing else on the machine meets them; the namespace may also hold a folder of its own over
// /media. Only where the machine lets the test make them (root, /dev/fuse, namespaces): otherwise
// PorQueNao() says why. Going, it lets every question held go (they fail with ENOTCONN), takes its
// mounts away and puts the thread back in the machine's namespace.

#include "tests/delivery/ajudantes_no_fim.h"
#include "tests/support/espera_pasta.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace montagem_parada
{

class Montagens
{
  public:
    Montagens()
    {
        original_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (original_ < 0) {
            porQueNao_ = Motivo("o espaço de montagens desta thread não se abre");
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0) {
            porQueNao_ = Motivo("não se pode ter um espaço de montagens próprio (unshare)");
            return;
        }
        separado_ = true;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            porQueNao_ = Motivo("as montagens não se separam das da máquina");
    }
    ~Montagens()
    {
        Soltar();
        for (auto ponto = pontos_.rbegin(); ponto != pontos_.rend(); ++ponto)
            ::umount2(ponto->constData(), MNT_DETACH);
        if (separado_)
            ::setns(original_, CLONE_NEWNS);
        if (original_ >= 0)
            ::close(original_);
    }
    Montagens(const Montagens&) = delete;
    Montagens& operator=(const Montagens&) = delete;

    // Empty when mounts can be made here; else why not, for the test's skip.
    const QString& PorQueNao() const { return porQueNao_; }

    // A FUSE file system at `ponto` (a folder) whose program never answers; empty, or why not.
    QString Parada(const QString& ponto)
    {
        const int dispositivo = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (dispositivo < 0)
            return Motivo("/dev/fuse não se abre");
        const QByteArray opcoes =
            QByteArray("fd=") + QByteArray::number(dispositivo) + ",rootmode=40000,user_id=0,group_id=0";
        const QByteArray caminho = QFile::encodeName(ponto);
        if (::mount("vesk-teste", caminho.constData(), "fuse.vesk-teste", MS_NOSUID | MS_NODEV,
                    opcoes.constData()) != 0) {
            const QString motivo = Motivo("o sistema não monta um FUSE aqui");
            ::close(dispositivo);
            return motivo;
        }
        dispositivos_.push_back(dispositivo);
        pontos_.push_back(caminho);
        return {};
    }

    // A small tmpfs at `ponto`, answering at once, its source in the mount table `origem`, empty and
    // read-only when `somenteLeitura` (a drive with its lock on); empty, or why not.
    QString Tmpfs(const QString& ponto, const QString& origem = QStringLiteral("tmpfs"),
                  bool somenteLeitura = false)
    {
        const QByteArray caminho = QFile::encodeName(ponto);
        if (::mount(QFile::encodeName(origem).constData(), caminho.constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV | (somenteLeitura ? MS_RDONLY : 0), "size=1m") != 0)
            return Motivo("o sistema não monta um tmpfs aqui");
        pontos_.push_back(caminho);
        return {};
    }

    // Every question held by the stopped file systems fails from now on.
    void Soltar()
    {
        for (int dispositivo : dispositivos_)
            ::close(dispositivo);
        dispositivos_.clear();
    }

  private:
    static QString Motivo(const char* oQue)
    {
        return QStringLiteral("%1: %2").arg(QString::fromUtf8(oQue),
                                            QString::fromLocal8Bit(std::strerror(errno)));
    }

    // The program's own bound while mounts may stop answering here.
    espera_pasta::EsperaDoPrograma espera_;
    int original_ = -1;
    bool separado_ = false;
    QString porQueNao_;
    std::vector<int> dispositivos_;
    std::vector<QByteArray> pontos_;
};

} // namespace montagem_parada
