/*
 * Reads files whole and then answers later reads of them from memory, on the thread that holds the
 * store. Live stores form a chain: the thread-local pointer names the newest and each keeps the
 * one before it, so a lookup goes from the innermost outwards. Paths are cleaned the same way when
 * stored and when looked up.
 */
#include "delivery/arquivos_lidos.h"

#include "delivery/pasta_gravacao.h"
#include "model/arquivo_regular.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace
{

// The innermost ArquivosLidos of this thread: a helper's reading never takes the window's.
thread_local const ArquivosLidos* lidosDestaThread = nullptr;

// The cleaning works on the text alone: "a//b/../c" becomes "a/c", but a relative and an absolute
// name of one file stay two keys.
QString Chave(const QString& caminho)
{
    return QDir::cleanPath(caminho);
}

} // namespace

ArquivoLido LerArquivoInteiro(const QString& caminho)
{
    ArquivoLido lido{caminho, false, std::nullopt};
    QFile arquivo(caminho);
    if (!AbrirArquivoRegular(arquivo)) {
        // Tells a name that is there but would not open from one that is absent.
        lido.existe = QFileInfo::exists(caminho);
        return lido;
    }
    lido.existe = true;
    PastaRespondeu();
    QByteArray bytes;
    if (LerDescritor(arquivo.handle(), bytes, PastaRespondeu) == 0)
        lido.bytes = std::move(bytes);
    return lido;
}

std::vector<ArquivoLido> LerNaPastaEscolhida(const QString& pasta,
                                             std::function<std::vector<ArquivoLido>()> ler,
                                             EsperaDaJanela espera)
{
    // Shared with the closure, so the vector still exists for the helper if the wait here ends
    // with an exception.
    const auto lidos = std::make_shared<std::vector<ArquivoLido>>();
    UsarPastaEscolhidaSemListar(
        pasta, [lidos, ler = std::move(ler)](bool) { *lidos = ler(); }, espera);
    return std::move(*lidos);
}

ArquivosLidos::ArquivosLidos(const std::vector<ArquivoLido>& arquivos) : anterior_(lidosDestaThread)
{
    for (const ArquivoLido& arquivo : arquivos)
        arquivos_[Chave(arquivo.caminho)] = arquivo;
    lidosDestaThread = this;
}

ArquivosLidos::~ArquivosLidos()
{
    // Right only when stores end in reverse order of creation, on the thread that made them.
    lidosDestaThread = anterior_;
}

const ArquivoLido* ArquivosLidos::Lido(const QString& caminho)
{
    const QString chave = Chave(caminho);
    for (const ArquivosLidos* lidos = lidosDestaThread; lidos; lidos = lidos->anterior_)
        if (const auto achado = lidos->arquivos_.find(chave); achado != lidos->arquivos_.end())
            return &achado->second;
    return nullptr;
}

QStringList ArquivosLidos::NomesPresentes(const QString& pasta)
{
    const QString chave = Chave(pasta);
    QStringList nomes;
    for (const ArquivosLidos* lidos = lidosDestaThread; lidos; lidos = lidos->anterior_)
        for (const auto& [caminho, lido] : lidos->arquivos_)
            if (lido.existe && Chave(QFileInfo(caminho).path()) == chave)
                nomes << QFileInfo(caminho).fileName();
    return nomes;
}
