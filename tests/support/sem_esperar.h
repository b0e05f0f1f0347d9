#pragma once
// A test of a reader (or writer) that must never wait on a FIFO: the work runs on a thread of its
// own, and when it is still waiting at the deadline of the tests (prazo.h) each FIFO given is
// opened for writing and closed again, which lets a reader held in open(2) or read(2) go on to an
// end of file, and is opened for reading until the work is over, which lets a writer held in
// open(2) go on. A regression then fails the test instead of hanging it; a slow reader does not.

#include "model/excecoes.h"
#include "tests/support/prazo.h"

#include <QFile>
#include <QStringList>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <unistd.h>
#include <vector>

namespace sem_esperar
{

inline const std::string NenhumErro = "<nenhum erro>";
inline const std::string Esperou = "<esperou pelo FIFO>";

inline void SoltarLeitores(const QStringList& fifos)
{
    for (const QString& fifo : fifos) {
        const int descritor = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descritor >= 0)
            ::close(descritor);
    }
}

// Readers for writers held in open(2), kept open so that what they write never meets a pipe
// without a reader.
inline std::vector<int> AbrirLeitores(const QStringList& fifos)
{
    std::vector<int> leitores;
    for (const QString& fifo : fifos) {
        const int descritor = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descritor >= 0)
            leitores.push_back(descritor);
    }
    return leitores;
}

// The message of the error `acao` raised, NenhumErro when it raised none, or Esperou when it
// waited on one of the FIFOs.
inline std::string MensagemSemEsperar(const std::function<void()>& acao, const QStringList& fifos)
{
    auto resultado = std::async(std::launch::async, [&acao]() -> std::string {
        try {
            acao();
        } catch (const EVeskBase& e) {
            return e.Mensagem().toStdString();
        } catch (const std::exception& e) {
            return e.what();
        }
        return NenhumErro;
    });
    using namespace std::chrono_literals;
    if (resultado.wait_for(prazo::kEvento) == std::future_status::ready)
        return resultado.get();
    // A reader may come back to the FIFO more than once (a check, then a load).
    const std::vector<int> leitores = AbrirLeitores(fifos);
    for (int tentativa = 0; tentativa < 600 && resultado.wait_for(100ms) != std::future_status::ready;
         ++tentativa)
        SoltarLeitores(fifos);
    resultado.wait();
    for (int leitor : leitores)
        ::close(leitor);
    return Esperou;
}

} // namespace sem_esperar
