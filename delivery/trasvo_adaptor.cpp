#include "delivery/trasvo_adaptor.h"

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/ini.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <cstring>
#include <vector>

namespace
{

using EntradaEnvio = int (*)(unsigned long janela, char* caminho, int modo, char* mensagem, char* reservado);

const QString kSecao = QStringLiteral("Trasvo");

// The transmission program works from its own folder; the program's relative folders keep their
// meaning because the previous current folder comes back however the call ends.
class PastaCorrenteTemporaria
{
  public:
    explicit PastaCorrenteTemporaria(const QString& pasta) : anterior_(QDir::currentPath())
    {
        if (!QDir::setCurrent(pasta))
            throw EInOutError(QStringLiteral("Não foi possível abrir a pasta do Trasvolino: %1").arg(pasta));
    }
    ~PastaCorrenteTemporaria() { QDir::setCurrent(anterior_); }
    PastaCorrenteTemporaria(const PastaCorrenteTemporaria&) = delete;
    PastaCorrenteTemporaria& operator=(const PastaCorrenteTemporaria&) = delete;

  private:
    QString anterior_;
};

// A buffer of `tamanho` characters and its terminating zero, holding `texto` cut to fit.
std::vector<char> Buffer(int tamanho, const QByteArray& texto = {})
{
    std::vector<char> buffer(static_cast<std::size_t>(tamanho) + 1, '\0');
    std::memcpy(buffer.data(), texto.constData(),
                static_cast<std::size_t>(std::min<qsizetype>(texto.size(), tamanho)));
    return buffer;
}

void VerificarVersao(const QString& versao)
{
    bool numero = false;
    const long long valor = versao.trimmed().toLongLong(&numero);
    if (numero && valor < TrasvoAdaptor::kVersaoMinima)
        throw Evesk(TrasvoAdaptor::kVersaoAntiga);
}

} // namespace

QString TrasvoAdaptor::PastaSistema()
{
    const QString configurada =
        TIni::Create()->LerString(QStringLiteral("Dir"), QStringLiteral("DirSistema"));
    if (!configurada.trimmed().isEmpty())
        return QDir::fromNativeSeparators(configurada.trimmed().replace(u'\\', u'/'));
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
}

QString TrasvoAdaptor::ArquivoConfiguracao()
{
    return QDir(PastaSistema()).filePath(QStringLiteral("trasvo.ini"));
}

bool TrasvoAdaptor::ProgramaInstalado()
{
    return QFileInfo(ArquivoConfiguracao()).isFile();
}

int TrasvoAdaptor::EnviarDeclaracao(const QString& caminho, QString& mensagem, quintptr janela, int modo)
{
    mensagem.clear();
    if (!ProgramaInstalado())
        throw Evesk(kNaoInstalado);
    const QString configuracao = ArquivoConfiguracao();
    const QString path =
        TIni::LerStringDe(configuracao, QStringLiteral("Path"), kSecao).left(kTamanhoCaminho);
    VerificarVersao(TIni::LerStringDe(configuracao, QStringLiteral("versao"), kSecao));
    if (path.trimmed().isEmpty())
        throw Evesk(kNaoInstalado);
    // Named in full before the current folder changes to it: the library loaded is the one
    // checked here, never another that a relative Path would name from inside that folder.
    const QString pasta = QDir(path).absolutePath();
    const QString biblioteca = QDir(pasta).filePath(kBiblioteca);
    if (!QFileInfo(biblioteca).isFile())
        throw Evesk(kNaoInstalado);

    // Named in full before the current folder changes, and never cut: a cut path would hand
    // the program some other file.
    const QByteArray arquivo = QFile::encodeName(QFileInfo(caminho).absoluteFilePath());
    if (arquivo.size() > kTamanhoCaminho)
        throw Evesk(kCaminhoLongo.arg(caminho));

    PastaCorrenteTemporaria pastaCorrente(pasta);
    QLibrary programa(biblioteca);
    if (!programa.load()) {
        TClasseStr::GravarLog(QStringLiteral("Trasvolino não carregado: ") + programa.errorString());
        throw Evesk(kNaoInstalado);
    }
    const auto entrada = reinterpret_cast<EntradaEnvio>(programa.resolve("EnviarDeclaracaoEx"));
    if (!entrada) {
        programa.unload();
        throw Evesk(kNaoInstalado);
    }
    std::vector<char> bufferCaminho = Buffer(kTamanhoCaminho, arquivo);
    std::vector<char> bufferMensagem = Buffer(kTamanhoMensagem);
    std::vector<char> bufferReservado = Buffer(kTamanhoReservado);
    const int resultado = entrada(static_cast<unsigned long>(janela), bufferCaminho.data(), modo,
                                  bufferMensagem.data(), bufferReservado.data());
    bufferMensagem.back() = '\0';
    mensagem = QString::fromLocal8Bit(bufferMensagem.data());
    programa.unload();
    return resultado;
}
