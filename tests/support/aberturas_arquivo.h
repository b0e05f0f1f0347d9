#pragma once
// How often a file is opened, as the system sees it (inotify's IN_OPEN): a reading the program
// keeps in memory opens nothing, whatever path in the program asks for the file.

#include "tests/support/prazo.h"

#include <QFile>
#include <QString>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

class AberturasArquivo
{
  public:
    explicit AberturasArquivo(const QString& caminho) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(fd_, 0);
        // The closes are watched too: inotify merges an event into the one before it when both are
        // the same and the first was not read yet, so opens with nothing between would count once.
        EXPECT_GE(::inotify_add_watch(fd_, QFile::encodeName(caminho).constData(), IN_OPEN | IN_CLOSE), 0)
            << caminho.toStdString();
    }
    ~AberturasArquivo()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    AberturasArquivo(const AberturasArquivo&) = delete;
    AberturasArquivo& operator=(const AberturasArquivo&) = delete;

    // The opens since the watch began (each one closed before the next, as a reading does).
    // Each event is queued by open(2) and close(2) themselves, before they return: nothing is
    // still on its way when this is asked.
    int Aberturas()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t lidos; (lidos = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t i = 0; i < lidos;) {
                const auto* evento = reinterpret_cast<const inotify_event*>(buffer + i);
                aberturas_ += (evento->mask & IN_OPEN) != 0;
                i += static_cast<ssize_t>(sizeof(inotify_event) + evento->len);
            }
        return aberturas_;
    }

  private:
    int fd_;
    int aberturas_ = 0;
};

// Waits until the clock file systems take their times from has passed the file's last change:
// a reading made from then on may be kept (one made in the tick of the change never is, since the
// file could change again in that tick and keep its times).
inline void EsperarRelogioPassarDe(const QString& caminho)
{
    struct stat estado {
    };
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &estado), 0) << caminho.toStdString();
    const auto depois = [&estado] {
        timespec agora{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &agora);
        return agora.tv_sec > estado.st_ctim.tv_sec ||
               (agora.tv_sec == estado.st_ctim.tv_sec && agora.tv_nsec > estado.st_ctim.tv_nsec);
    };
    const auto limite = std::chrono::steady_clock::now() + prazo::kEvento;
    while (!depois())
        ASSERT_LT(std::chrono::steady_clock::now(), limite) << "the clock never passed the file's change";
}
