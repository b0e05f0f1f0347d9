#include "model/motivo_sistema.h"

#include <QFile>
#include <QStringList>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// Whether this user may do `modo` with the path, asked with the identity the system checks.
bool Permite(const QString& caminho, int modo)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(caminho).constData(), modo, AT_EACCESS) == 0 ||
           (errno != EACCES && errno != EPERM);
}

// What the refused operation does with the path: change it, or only read it.
enum class Acesso { Alterar, Ler };

// What refuses, as the user is told of it.
struct Recusante {
    QString caminho;
    bool pasta = true;
    bool entrar = false; // a folder he may not enter (search), not one he may not change
    // For a folder of the way he may not enter: the path asked for, beyond it, which this user
    // cannot look into; whoever mends the folder is asked to look at that way too.
    QString alem;
    bool ler = false; // a file he may not read, not one he may not change
};

// Everything of the way that refuses this user, so that one round with whoever may mend it
// suffices: the first folder of the way he may not enter (nothing beyond it can be seen by him);
// else what is there (a folder he may not open, a file he may not change, or read when reading is
// refused) and also, for a change, the folder that holds it when he may not change that folder
// either: a reading leaves that folder as it is.
std::vector<Recusante> AcharRecusantes(const QString& caminho, Acesso acesso)
{
    const QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString pasta = caminho.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral(".");
    for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
        if (!Permite(pasta, X_OK))
            return {Recusante{pasta, true, true, caminho}};
        pasta = pasta == QLatin1String("/") ? pasta + partes[i] : pasta + QLatin1Char('/') + partes[i];
    }
    if (!Permite(pasta, X_OK))
        return {Recusante{pasta, true, true, caminho}};
    std::vector<Recusante> recusantes;
    struct stat info = {};
    if (::lstat(QFile::encodeName(caminho).constData(), &info) == 0) {
        // A folder asked for is opened, not changed: the folder that holds it has no part in it.
        if (S_ISDIR(info.st_mode) && !Permite(caminho, R_OK | X_OK))
            return {Recusante{caminho, true, true, {}}};
        const bool ler = acesso == Acesso::Ler;
        if (!S_ISDIR(info.st_mode) && !Permite(caminho, ler ? R_OK : W_OK))
            recusantes.push_back(Recusante{caminho, false, false, {}, ler});
    }
    if (acesso == Acesso::Alterar && !Permite(pasta, W_OK | X_OK))
        recusantes.push_back(Recusante{pasta, true, false, {}});
    return recusantes;
}

std::optional<uid_t> DonoDe(const QString& caminho)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    return info.st_uid;
}

QString Explicacao(const Recusante& recusante, int erro)
{
    const QString nome = recusante.pasta ? QStringLiteral("A pasta %1").arg(recusante.caminho)
                                         : QStringLiteral("O arquivo %1").arg(recusante.caminho);
    const QString oQue = recusante.ler      ? QStringLiteral("lê-lo")
                         : !recusante.pasta ? QStringLiteral("alterá-lo")
                         : recusante.entrar ? QStringLiteral("abri-la")
                                            : QStringLiteral("alterar o que ela contém");
    QString desse = recusante.pasta ? QStringLiteral("dessa pasta") : QStringLiteral("desse arquivo");
    if (!recusante.alem.isEmpty())
        desse += QStringLiteral(" e do que está dentro dela no caminho até %1").arg(recusante.alem);
    // EPERM: what refuses is no permission but an attribute (an immutable file or folder).
    const QString permissoes =
        erro == EPERM ? QStringLiteral("as permissões e os atributos (como o de imutável) %1").arg(desse)
                      : QStringLiteral("as permissões %1").arg(desse);
    const std::optional<uid_t> dono = DonoDe(recusante.caminho);
    if (dono && *dono == ::geteuid())
        return QStringLiteral("%1 é deste mesmo usuário, mas ele não tem permissão para %2: corrija %3")
            .arg(nome, oQue, permissoes);
    if (!dono)
        return QStringLiteral("%1 não dá a este usuário permissão para %2: corrija %3")
            .arg(nome, oQue, permissoes);
    const QString outro = NomeDoUsuario(*dono);
    return QStringLiteral("%1 é do usuário %2, e este usuário não tem permissão para %3: peça ao usuário %2 "
                          "(ou ao administrador do sistema) que corrija %4 para este usuário")
        .arg(nome, outro, oQue, permissoes);
}

} // namespace

QString MotivoDoSistema(int erro)
{
    static const std::map<int, const char*> motivos = {
        {EPERM, "Operação não permitida"},
        {ENOENT, "Arquivo ou pasta inexistente"},
        {EIO, "Erro de entrada e saída"},
        {ENXIO, "Dispositivo ou endereço inexistente"},
        {EBADF, "Descritor de arquivo inválido"},
        {EAGAIN, "Recurso temporariamente indisponível"},
        {ENOMEM, "Memória insuficiente"},
        {EACCES, "Permissão negada"},
        {EBUSY, "Dispositivo ou recurso ocupado"},
        {EEXIST, "O arquivo já existe"},
        {EXDEV, "Ligação entre dispositivos diferentes"},
        {ENODEV, "Dispositivo inexistente"},
        {ENOTDIR, "Não é uma pasta"},
        {EISDIR, "É uma pasta"},
        {EINVAL, "Argumento inválido"},
        {ENFILE, "Arquivos abertos demais no sistema"},
        {EMFILE, "Arquivos abertos demais"},
        {ETXTBSY, "Arquivo de texto ocupado"},
        {EFBIG, "Arquivo grande demais"},
        {ENOSPC, "Não há espaço disponível no dispositivo"},
        {ESPIPE, "Busca ilegal"},
        {EROFS, "Sistema de arquivos somente para leitura"},
        {EMLINK, "Ligações demais"},
        {ENAMETOOLONG, "Nome de arquivo longo demais"},
        {ENOLCK, "Não há travas disponíveis"},
        {ENOSYS, "Função não implementada"},
        {ENOTEMPTY, "Pasta não vazia"},
        {ELOOP, "Links simbólicos demais"},
        {EOPNOTSUPP, "Operação não suportada"},
        {ETIMEDOUT, "Tempo esgotado para a conexão"},
        {EDQUOT, "Cota de disco excedida"},
        {ESTALE, "Arquivo de rede obsoleto"},
        {ENOTCONN, "O destino não está conectado"},
        {EUCLEAN, "A estrutura do sistema de arquivos precisa de reparo"},
    };
    const auto it = motivos.find(erro);
    return it != motivos.end() ? QString::fromUtf8(it->second)
                               : QStringLiteral("Erro do sistema número %1").arg(erro);
}

namespace
{

QString Motivo(const QString& caminho, int erro, Acesso acesso)
{
    const QString motivo = MotivoDoSistema(erro);
    if (erro != EACCES && erro != EPERM)
        return motivo;
    QStringList explicacoes{motivo};
    for (const Recusante& recusante : AcharRecusantes(caminho, acesso))
        explicacoes << Explicacao(recusante, erro);
    return explicacoes.join(QStringLiteral(". "));
}

} // namespace

QString MotivoDaRecusa(const QString& caminho, int erro)
{
    return Motivo(caminho, erro, Acesso::Alterar);
}

QString MotivoDaRecusaDeLeitura(const QString& caminho, int erro)
{
    return Motivo(caminho, erro, Acesso::Ler);
}

QString NomeDoUsuario(uid_t usuario)
{
    struct passwd registro = {};
    struct passwd* achado = nullptr;
    std::array<char, 4096> espaco{};
    if (::getpwuid_r(usuario, &registro, espaco.data(), espaco.size(), &achado) == 0 && achado != nullptr)
        return QString::fromLocal8Bit(achado->pw_name);
    return QStringLiteral("de número %1").arg(usuario);
}
