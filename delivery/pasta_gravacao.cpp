/*
 * Lists a folder of declaration files once and sorts the names into the groups a recording or its
 * finishing needs. Listings made here tell the watcher first, then read the names, then report
 * that the folder answered. For the folder the user chose, the question whether it exists comes
 * first, and the listing and the caller's use then run through ExecutarNaPastaEscolhida under the
 * same deadline. The watcher is the one piece of shared state, kept behind a mutex because
 * listings may run on other threads.
 */
#include "delivery/pasta_gravacao.h"

#include "delivery/sondagem_pasta.h"

#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace
{

// The watcher and the lock that guards it: read or replace `vigia` only with `trava` held.
struct Vigia {
    std::mutex trava;
    VigiaLeituraPasta vigia;
};

Vigia& VigiaDasLeituras()
{
    // Built at the first call, which C++ makes safe between threads, so it does not depend on the
    // order in which globals are built.
    static Vigia vigia;
    return vigia;
}

// The group is a non-capturing one on purpose: the patterns that wrap this in parentheses read the
// whole base name as captured(1).
const QString kDeclaracao = QStringLiteral("[0-9]{11}-VESK-2006-2005-(?:ORIGI|RETIF)");

// Every name in the folder but "." and "..", unsorted.
QStringList LerNomes(const QString& pasta)
{
    QStringList nomes;
    // The deleter closes the folder on every way out and is not called for a null pointer. A
    // folder that does not open gives the same empty list as one with no files.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(pasta).constData()),
                                                  ::closedir);
    if (!dir)
        return nomes;
    while (const dirent* entrada = ::readdir(dir.get())) {
        const QString nome = QFile::decodeName(entrada->d_name);
        if (nome != QStringLiteral(".") && nome != QStringLiteral(".."))
            nomes << nome;
    }
    return nomes;
}

// Puts a name in at most one group and ignores what fits none.
// "<CPF>-VESK-2006-2005-ORIGI.BAK.nova" goes to `deixados` and the same name plus ".a1B2c3" to
// `temporarios`, both under the key "<CPF>-VESK-2006-2005-ORIGI.DEC", so one lookup by declaration
// finds all its leftovers.
void Classificar(const QString& nome, ConteudoPasta& conteudo)
{
    static const QRegularExpression deTeste(QStringLiteral("^VESK2006-teste-[A-Za-z0-9]{6}\\.tst$"));
    static const QRegularExpression declaracao(QStringLiteral("^%1\\.DEC$").arg(kDeclaracao),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deixado(QStringLiteral("^(%1)\\.(?:DEC|BAK)\\.nova$").arg(kDeclaracao));
    static const QRegularExpression temporario(
        QStringLiteral("^(%1)\\.(?:DEC|BAK)(?:\\.nova)?\\.[A-Za-z0-9]{6}$").arg(kDeclaracao));
    if (nome.startsWith(QStringLiteral("VESK2006-teste-"))) {
        if (deTeste.match(nome).hasMatch())
            conteudo.deTeste << nome;
        return;
    }
    // The names sought below begin with a digit, so this spares the other files the patterns.
    if (nome.isEmpty() || !nome.front().isDigit())
        return;
    if (nome.endsWith(QStringLiteral(".REC"), Qt::CaseInsensitive)) {
        conteudo.recibos << nome;
        return;
    }
    if (const auto achado = deixado.match(nome); achado.hasMatch()) {
        conteudo.deixados[achado.captured(1) + QStringLiteral(".DEC")] << nome;
    } else if (const auto achado = temporario.match(nome); achado.hasMatch()) {
        conteudo.temporarios[achado.captured(1) + QStringLiteral(".DEC")] << nome;
    } else if (declaracao.match(nome).hasMatch()) {
        // The name as a recording spells it, when the folder holds it so, is the one judged.
        const QString chave = nome.toUpper();
        // The listing comes in no set order: the upper-case spelling replaces another one already
        // there and is itself never replaced. Between two other spellings, the first listed stays.
        if (nome == chave || !conteudo.declaracoes.contains(chave))
            conteudo.declaracoes[chave] = nome;
    }
}

} // namespace

void DefinirVigiaLeituraPasta(VigiaLeituraPasta vigia)
{
    Vigia& estado = VigiaDasLeituras();
    const std::lock_guard<std::mutex> trava(estado.trava);
    estado.vigia = std::move(vigia);
}

bool NomeDeDeclaracao(const QString& nome)
{
    static const QRegularExpression declaracao(QStringLiteral("^%1\\.DEC$").arg(kDeclaracao));
    return declaracao.match(nome).hasMatch();
}

void AvisarLeituraPasta(const QString& pasta)
{
    VigiaLeituraPasta vigia;
    {
        Vigia& estado = VigiaDasLeituras();
        const std::lock_guard<std::mutex> trava(estado.trava);
        // Copied under the lock and called after it is released: a watcher that holds a listing
        // would otherwise block every other one, and one that sets a new watcher would lock itself
        // out.
        vigia = estado.vigia;
    }
    if (vigia)
        vigia(pasta);
}

QStringList LerNomesDaPasta(const QString& pasta)
{
    AvisarLeituraPasta(pasta);
    QStringList nomes = LerNomes(pasta);
    PastaRespondeu();
    return nomes;
}

ConteudoPasta LerConteudoPasta(const QString& pasta)
{
    ConteudoPasta conteudo;
    for (const QString& nome : LerNomesDaPasta(pasta))
        Classificar(nome, conteudo);
    return conteudo;
}

std::optional<ConteudoPasta> LerPastaEscolhida(const QString& pasta, EsperaDaJanela espera)
{
    // Shared with the helper, which may still be running when this call has already raised
    // EPastaSemResposta; a local variable would be gone by then.
    const auto lido = std::make_shared<std::optional<ConteudoPasta>>();
    UsarPastaEscolhida(
        pasta, [lido](const std::optional<ConteudoPasta>& conteudo) { *lido = conteudo; }, espera);
    return std::move(*lido);
}

void UsarPastaEscolhida(const QString& pasta, std::function<void(const std::optional<ConteudoPasta>&)> usar,
                        EsperaDaJanela espera)
{
    UsarPastaEscolhidaSemListar(
        pasta,
        [pasta, usar = std::move(usar)](bool existe) {
            // Stays empty when there is no folder, while a folder that cannot be listed gives a
            // ConteudoPasta with nothing in it.
            std::optional<ConteudoPasta> conteudo;
            if (existe)
                conteudo = LerConteudoPasta(pasta);
            usar(conteudo);
        },
        espera);
}

void UsarPastaEscolhidaSemListar(const QString& pasta, std::function<void(bool existe)> usar,
                                 EsperaDaJanela espera)
{
    // Taken before the question, so the time the question uses is deducted from what the work
    // after it may take. The steady clock keeps a change of the system's time from moving the
    // deadline.
    const auto prazo = std::chrono::steady_clock::now() + EsperaSondagem();
    struct stat info = {};
    bool existe = false;
    switch (PerguntarPastaEscolhida(pasta, info, espera)) {
    case RespostaDaPasta::SemResposta:
        throw EPastaSemResposta(pasta);
    case RespostaDaPasta::Ausente:
        break;
    case RespostaDaPasta::Encontrada:
        // Something found under that path that is not a folder is told to `usar` as no folder.
        existe = S_ISDIR(info.st_mode);
        break;
    }
    // A folder whose attributes are still cached answers its question and may hold its listing, or
    // stop answering at any file read after it.
    ExecutarNaPastaEscolhida(
        pasta, [existe, usar = std::move(usar)] { usar(existe); }, prazo, espera);
}
