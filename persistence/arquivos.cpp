#include "persistence/arquivos.h"

#include "model/gravacao_completa.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/layouts_tabelas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString ComBarraFinal(QString pasta)
{
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString CaminhoDocumento(const QString& identificador, const QString& prefixo)
{
    return TArqTools::ObterDirDados() + identificador + QLatin1Char('/') + prefixo + identificador +
           QStringLiteral(".xml");
}

QString CaminhoDocumento(const IdDeclaracao& id, const QString& prefixo)
{
    return CaminhoDocumento(id.GetIDDeclaracao(), prefixo);
}

QString SeExistir(const QString& caminho)
{
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

const QString PrefixosDocumentos[] = {QStringLiteral("DEC"), QStringLiteral("GC"), QStringLiteral("VC")};

void Falhou(QString* erro, const QString& mensagem)
{
    if (erro != nullptr)
        *erro = mensagem;
}

// The system's reason for a failed file operation, in Portuguese and with whose file or folder
// refused this user: Qt's buffered writes can leave the device's text at "Unknown error" while
// errno still holds the cause (a full disk, a file-size limit). Without an error number, what Qt
// saw, in the user's words.
QString MotivoDaFalha(const QFileDevice& arquivo, int erroSistema)
{
    if (erroSistema != 0)
        return MotivoDaRecusa(arquivo.fileName(), erroSistema);
    switch (arquivo.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QStringLiteral("o arquivo não pôde ser criado");
    case QFileDevice::RenameError:
        return QStringLiteral("o arquivo novo não pôde tomar o lugar do anterior");
    default:
        return QStringLiteral("o arquivo não pôde ser gravado");
    }
}

VigiaAlteracao& Vigia()
{
    static VigiaAlteracao vigia;
    return vigia;
}

VigiaSincronizacao& VigiaPastas()
{
    static VigiaSincronizacao vigia;
    return vigia;
}

bool& SincronizacaoPastasLigada()
{
    static bool ligada = true;
    return ligada;
}

QStringList& PastasMantidas()
{
    static QStringList pastas;
    return pastas;
}

// What was written, flushed from Qt's buffer, goes onto the disk before the file may take its
// place: a disk that refuses it there (an error of the device, no room after all) fails the write
// like any other, the writing cancelled and the old file whole.
bool GravarNoDisco(QSaveFile& arquivo, QString* erro)
{
    if (const int erroSistema = SincronizarArquivo(arquivo); erroSistema != 0) {
        Falhou(erro, MotivoDoSistema(erroSistema));
        arquivo.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

QString CaminhoAbsolutoLimpo(const QString& caminho)
{
    return QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
}

bool SincronizarPasta(const QString& pasta, QString* erro)
{
    if (!SincronizacaoPastasLigada())
        return true;
    if (const QString motivo = VigiaPastas() ? VigiaPastas()(pasta) : QString(); !motivo.isEmpty()) {
        Falhou(erro, QStringLiteral("%1: %2").arg(pasta, motivo));
        return false;
    }
    const int descritor = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descritor < 0) {
        Falhou(erro, QStringLiteral("%1: %2").arg(pasta, MotivoDaRecusa(pasta, errno)));
        return false;
    }
    // A file system that cannot flush a folder (EINVAL) keeps its entries as it keeps them.
    const bool sincronizada = ::fsync(descritor) == 0 || errno == EINVAL;
    const int erroSistema = errno;
    ::close(descritor);
    if (!sincronizada)
        Falhou(erro, QStringLiteral("%1: %2").arg(pasta, MotivoDoSistema(erroSistema)));
    return sincronizada;
}

void DefinirVigiaSincronizacao(VigiaSincronizacao vigia)
{
    VigiaPastas() = std::move(vigia);
}

void DefinirSincronizacaoPastas(bool ligada)
{
    SincronizacaoPastasLigada() = ligada;
}

bool CriarPastas(const QString& pasta, QString* erro)
{
    const QString absoluta = QDir::cleanPath(QDir(pasta).absolutePath());
    const QStringList partes = absoluta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString atual;
    for (const QString& parte : partes) {
        const QString pai = atual.isEmpty() ? QStringLiteral("/") : atual;
        atual += QLatin1Char('/') + parte;
        struct stat info = {};
        if (::stat(QFile::encodeName(atual).constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        QString motivo = ConsultarVigiaAlteracao(atual, true);
        if (motivo.isEmpty() && ::mkdir(QFile::encodeName(atual).constData(), 0777) != 0 && errno != EEXIST)
            motivo = MotivoDaRecusa(atual, errno);
        if (motivo.isEmpty())
            SincronizarPasta(pai, &motivo);
        if (!motivo.isEmpty()) {
            Falhou(erro, QStringLiteral("Não foi possível criar a pasta %1 (%2)").arg(atual, motivo));
            return false;
        }
    }
    return true;
}

void ManterPastasDeclaracoes(const QStringList& identificadores)
{
    PastasMantidas() = identificadores;
}

void DefinirVigiaAlteracao(VigiaAlteracao vigia)
{
    Vigia() = std::move(vigia);
}

QString ConsultarVigiaAlteracao(const QString& caminho, bool ocupaEspaco)
{
    return Vigia() ? Vigia()(caminho, ocupaEspaco) : QString();
}

bool GravarArquivoSeguro(const QString& caminho, const QByteArray& bytes, QString* erro)
{
    return GravarArquivoSeguroEscrevendo(
        caminho, [&bytes](QIODevice& arquivo) { return arquivo.write(bytes) == bytes.size(); }, erro);
}

bool GravarArquivoSeguroEscrevendo(const QString& caminho, const std::function<bool(QIODevice&)>& escrever,
                                   QString* erro, bool* noLugar)
{
    if (noLugar)
        *noLugar = false;
    // Under a file-size limit the kernel would kill the program mid-write with SIGXFSZ, the user
    // told nothing; ignored, the write fails with EFBIG and the usual message shows. Set at
    // every write (one system call) so that no later change of the disposition undoes it.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const QString motivo = ConsultarVigiaAlteracao(caminho); !motivo.isEmpty()) {
        Falhou(erro, motivo);
        return false;
    }
    const QFileInfo destino(caminho);
    if (!CriarPastas(destino.absolutePath(), erro))
        return false;
    QSaveFile arquivo(caminho);
    errno = 0;
    if (!arquivo.open(QIODevice::WriteOnly)) {
        Falhou(erro, MotivoDaFalha(arquivo, errno));
        return false;
    }
    errno = 0;
    if (!escrever(arquivo) || !arquivo.flush()) {
        Falhou(erro, MotivoDaFalha(arquivo, errno));
        arquivo.cancelWriting();
        return false;
    }
    if (!GravarNoDisco(arquivo, erro))
        return false;
    errno = 0;
    if (!arquivo.commit()) {
        Falhou(erro, MotivoDaFalha(arquivo, errno));
        return false;
    }
    if (noLugar)
        *noLugar = true;
    return SincronizarPasta(destino.absolutePath(), erro);
}

namespace
{

// The system's refusal of `modo` on the path for this user, or 0. Only a refusal counts: a path
// that is not there refuses nothing.
int Recusado(const QString& caminho, int modo)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(caminho).constData(), modo, AT_EACCESS) == 0)
        return 0;
    return errno == EACCES || errno == EPERM || errno == EROFS ? errno : 0;
}

} // namespace

QString RecusaDaGravacao(const QString& caminho)
{
    const QFileInfo destino(caminho);
    int erro = destino.exists() ? Recusado(caminho, W_OK) : 0;
    if (erro == 0)
        erro = Recusado(destino.absolutePath(), W_OK | X_OK);
    if (erro == 0)
        return {};
    return QStringLiteral("%1: %2").arg(caminho, MotivoDaRecusa(caminho, erro));
}

namespace
{

// Written and flushed onto the disk under a temporary name beside the file, not yet in place;
// asked of the watcher first as a change that needs room.
bool Preparar(QSaveFile& arquivo, const QByteArray& bytes, QString* erro)
{
    if (const QString motivo = ConsultarVigiaAlteracao(arquivo.fileName()); !motivo.isEmpty()) {
        Falhou(erro, motivo);
        return false;
    }
    errno = 0;
    if (!arquivo.open(QIODevice::WriteOnly)) {
        Falhou(erro, MotivoDaFalha(arquivo, errno));
        return false;
    }
    errno = 0;
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        Falhou(erro, MotivoDaFalha(arquivo, errno));
        arquivo.cancelWriting();
        return false;
    }
    return GravarNoDisco(arquivo, erro);
}

// The prepared file takes its place: a rename, asked of the watcher as a change that needs none.
bool PorNoLugar(QSaveFile& arquivo, QString* erro)
{
    if (const QString motivo = ConsultarVigiaAlteracao(arquivo.fileName(), false); !motivo.isEmpty()) {
        Falhou(erro, motivo);
        arquivo.cancelWriting();
        return false;
    }
    errno = 0;
    if (!arquivo.commit()) {
        Falhou(erro, MotivoDaFalha(arquivo, errno));
        return false;
    }
    return true;
}

} // namespace

bool GravarArquivoSeguroMantendoAnterior(const QString& caminho, const QByteArray& bytes,
                                         const QString& caminhoAnterior, QString* erro)
{
    QFile atual(caminho);
    if (!atual.exists())
        return GravarArquivoSeguro(caminho, bytes, erro);
    if (!AbrirArquivoRegular(atual)) {
        Falhou(erro, QStringLiteral("%1 não é um arquivo que possa ser lido").arg(caminho));
        return false;
    }
    const QByteArray anteriores = atual.readAll();
    atual.close();
    // Both written whole before either takes its place, and the copy of the earlier file takes its
    // place first: a full disk at either write leaves both files as they were, and once the new
    // file replaces the earlier one, the earlier one is already whole in the copy. A put-back that
    // would need room again is never needed.
    QSaveFile anterior(caminhoAnterior);
    QSaveFile novo(caminho);
    if (!Preparar(anterior, anteriores, erro))
        return false;
    if (!Preparar(novo, bytes, erro)) {
        anterior.cancelWriting();
        return false;
    }
    if (!PorNoLugar(anterior, erro)) {
        novo.cancelWriting();
        return false;
    }
    return PorNoLugar(novo, erro);
}

int ExcluirTemporariosDe(const QString& caminho)
{
    static const QRegularExpression sufixo(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QFileInfo info(caminho);
    QDir pasta = info.dir();
    const QString documento = info.fileName();
    const QStringList candidatos = pasta.entryList(
        {documento + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    int excluidos = 0;
    for (const QString& nome : candidatos)
        if (nome.startsWith(documento) && sufixo.match(QStringView(nome).mid(documento.size())).hasMatch() &&
            pasta.remove(nome))
            ++excluidos;
    return excluidos;
}

bool RemoverLink(const QString& caminho)
{
    if (!QFileInfo(caminho).isSymLink())
        return true;
    return ::unlink(QFile::encodeName(caminho).constData()) == 0 || errno == ENOENT;
}

QString TArqTools::ObterDirDados()
{
    return ComBarraFinal(TIni::Create()->GetDirDados());
}

ListaStr TArqTools::ListarIdDeclaracoes()
{
    const QDir dados(ObterDirDados());
    ListaStr ids;
    const auto filtro = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const QString& nome : dados.entryList(filtro, QDir::Unsorted))
        if (QFileInfo(CaminhoDocumento(nome, QStringLiteral("DEC"))).isFile())
            ids << nome;
    return ids;
}

ListaStr TArqTools::ListarPastasDeclaracoes()
{
    static const QRegularExpression cpf(QStringLiteral("^[0-9]{11}$"));
    const QString dados = ObterDirDados();
    ListaStr pastas;
    const auto filtro = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const QString& nome : QDir(dados).entryList(filtro, QDir::Name)) {
        struct stat info = {};
        if (cpf.match(nome).hasMatch() && ::lstat(QFile::encodeName(dados + nome).constData(), &info) == 0 &&
            (S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode)))
            pastas << nome;
    }
    return pastas;
}

ListaStr TArqTools::ListarArquivosDeclaracao()
{
    ListaStr caminhos;
    for (const QString& nome : ListarIdDeclaracoes())
        caminhos << CaminhoDocumento(nome, QStringLiteral("DEC"));
    return caminhos;
}

QString TArqTools::CaminhoArquivoDeclaracao(const IdDeclaracao& id)
{
    return CaminhoDocumento(id, QStringLiteral("DEC"));
}

QString TArqTools::LocalizarArquivoDeclaracao(const IdDeclaracao& id)
{
    return SeExistir(CaminhoArquivoDeclaracao(id));
}

QString TArqTools::CaminhoArquivoGanhosCapital(const IdDeclaracao& id)
{
    return CaminhoDocumento(id, QStringLiteral("GC"));
}

QString TArqTools::LocalizarArquivoGanhosCapital(const IdDeclaracao& id)
{
    return SeExistir(CaminhoArquivoGanhosCapital(id));
}

QString TArqTools::CaminhoArquivoVariacaoCambial(const IdDeclaracao& id)
{
    return CaminhoDocumento(id, QStringLiteral("VC"));
}

QString TArqTools::LocalizarArquivoVariacaoCambial(const IdDeclaracao& id)
{
    return SeExistir(CaminhoArquivoVariacaoCambial(id));
}

QString TArqTools::CaminhoIndiceDeclaracoes()
{
    return ObterDirDados() + QStringLiteral("declaracoes.xml");
}

bool TArqTools::ExisteDeclaracao(const IdDeclaracao& id)
{
    if (!IdentificadorSeguro(id.GetIDDeclaracao()))
        return false;
    for (const QString& prefixo : PrefixosDocumentos)
        if (QFileInfo::exists(CaminhoDocumento(id, prefixo)))
            return true;
    return false;
}

bool TArqTools::IdentificadorSeguro(const QString& id)
{
    return !id.isEmpty() && id != QStringLiteral(".") && id != QStringLiteral("..") &&
           !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\'));
}

QString TArqTools::ExcluirDeclaracao(const IdDeclaracao& id)
{
    if (!IdentificadorSeguro(id.GetIDDeclaracao()))
        return {};
    for (const QString& prefixo : PrefixosDocumentos) {
        const QString documento = CaminhoDocumento(id, prefixo);
        if (!QFileInfo::exists(documento))
            continue;
        QString motivo = ConsultarVigiaAlteracao(documento, false);
        if (motivo.isEmpty() && ::unlink(QFile::encodeName(documento).constData()) != 0 && errno != ENOENT)
            motivo = MotivoDaRecusa(documento, errno);
        if (!motivo.isEmpty())
            return QStringLiteral("%1: %2").arg(documento, motivo);
    }
    ExcluirTemporarios(id);
    // The removed names reach the disk before a change of the store that deletes them stands: a
    // power cut after that must never bring the documents back beside an index without them.
    const QString identificador = id.GetIDDeclaracao();
    QString motivo;
    if (!PastasMantidas().contains(identificador) && QDir(ObterDirDados()).rmdir(identificador))
        SincronizarPasta(ObterDirDados(), &motivo); // rmdir refuses a folder that is not empty
    else if (QFileInfo(ObterDirDados() + identificador).isDir())
        SincronizarPasta(ObterDirDados() + identificador, &motivo);
    return motivo;
}

// A document goes with its name: the folder that holds it must let this user change what it holds
// (or, closed to him, he cannot even find the documents there).
QString TArqTools::RecusaDaExclusao(const IdDeclaracao& id)
{
    if (!IdentificadorSeguro(id.GetIDDeclaracao()))
        return {};
    const QString pasta = ObterDirDados() + id.GetIDDeclaracao();
    if (!QFileInfo(pasta).isDir())
        return {};
    // A read-only disk refuses every user alike: the deletion tells it as the failure it is.
    const int erro = Recusado(pasta, W_OK | X_OK);
    if (erro == 0 || erro == EROFS)
        return {};
    const QString documento = CaminhoDocumento(id, QStringLiteral("DEC"));
    return QStringLiteral("%1: %2").arg(documento, MotivoDaRecusa(documento, erro));
}

int TArqTools::ExcluirTemporarios(const IdDeclaracao& id)
{
    if (!IdentificadorSeguro(id.GetIDDeclaracao()))
        return 0;
    int excluidos = 0;
    for (const QString& prefixo : PrefixosDocumentos)
        excluidos += ExcluirTemporariosDe(CaminhoDocumento(id, prefixo));
    return excluidos;
}

void TArqTools::CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino)
{
    if (!IdentificadorSeguro(origem.GetIDDeclaracao()) || !IdentificadorSeguro(destino.GetIDDeclaracao()))
        return;
    CriarPastas(ObterDirDados() + destino.GetIDDeclaracao());
    for (const QString& prefixo : PrefixosDocumentos) {
        QFile arquivo(CaminhoDocumento(origem, prefixo));
        if (!AbrirArquivoRegular(arquivo))
            continue;
        const QByteArray conteudo = arquivo.readAll();
        arquivo.close();
        // Read whole, then replaced atomically: copying a declaration onto itself loses nothing.
        GravarArquivoSeguro(CaminhoDocumento(destino, prefixo), conteudo);
    }
}

bool TArqTools::UnidadePronta(const QString& pasta)
{
    const QFileInfo info(pasta);
    return info.isDir() && info.isReadable() && QDir(pasta).exists();
}

bool TArqTools::UnidadeVazia(const QString& pasta)
{
    const QDir dir(pasta);
    return !dir.exists() ||
           dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

bool TArqTools::ArquivoProtegido(const QString& caminho)
{
    QFile arquivo(caminho);
    if (arquivo.exists())
        return !arquivo.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    arquivo.close();
    arquivo.remove();
    return false;
}

QString TArqTools::CaminhoTabela(int tabela)
{
    return ComBarraFinal(TIni::Create()->GetDirTabBases()) + TDefRepositorios::ObterNomeTabela(tabela) +
           QStringLiteral(".txt");
}
