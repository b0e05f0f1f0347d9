#include "persistence/diario_impedimento.h"

#include "persistence/arquivos.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString DadosDoImpedimento()
{
    return TArqTools::ObterDirDados();
}

// lstat: 0, or the system's error.
int ExaminarImpedimento(const QString& caminho, struct stat* info)
{
    return ::lstat(QFile::encodeName(caminho).constData(), info) == 0 ? 0 : errno;
}

// What this user may do with a path (EACCES, EPERM...), asked with the identity the system checks
// the calls that follow with: 0, or the system's error.
int Acesso(const QString& caminho, int modo)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(caminho).constData(), modo, AT_EACCESS) == 0 ? 0 : errno;
}

std::optional<uid_t> DonoDoImpedimento(const QString& caminho)
{
    struct stat info = {};
    if (ExaminarImpedimento(caminho, &info) != 0)
        return std::nullopt;
    return info.st_uid;
}

// The changes that put a waiting journal back (or move one that cannot be used aside) first, as
// the user knows them.
const QString OperacoesQueAlteram = QStringLiteral(
    "salvar o que foi digitado numa ficha, excluir, converter, importar ou gravar uma declaração");

} // namespace

namespace diario
{

bool ProibidoAoUsuario(int erro)
{
    return erro == EACCES || erro == EPERM;
}

QString PastaQueContem(const QString& caminho)
{
    return caminho.section(QLatin1Char('/'), 0, -2);
}

QString SemBarra(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta.chopped(1) : pasta;
}

Impedimento ImpedimentoDeLeitura(const Recusa& recusa)
{
    QString pasta = DadosDoImpedimento();
    if (recusa.caminho.startsWith(pasta)) {
        for (const QString& parte :
             recusa.caminho.mid(pasta.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (ProibidoAoUsuario(Acesso(pasta, X_OK)))
                return {Impedimento::Ler, SemBarra(pasta), DonoDoImpedimento(pasta), recusa.erro};
            pasta += parte + QLatin1Char('/');
        }
    }
    struct stat info = {};
    if (ExaminarImpedimento(recusa.caminho, &info) == 0 && S_ISDIR(info.st_mode))
        return {Impedimento::Ler, recusa.caminho, info.st_uid, recusa.erro};
    const QString contem = PastaQueContem(recusa.caminho);
    const std::optional<uid_t> dono = DonoDoImpedimento(recusa.caminho);
    return {Impedimento::Ler, contem, dono ? dono : DonoDoImpedimento(contem), recusa.erro};
}

std::optional<Impedimento> ImpedimentoDeAlteracao(const QStringList& pastas)
{
    for (const QString& pasta : pastas)
        if (const int erro = Acesso(pasta, W_OK | X_OK); ProibidoAoUsuario(erro))
            return Impedimento{Impedimento::Alterar, pasta, DonoDoImpedimento(pasta), erro};
    return std::nullopt;
}

Impedimento ImpedimentoAoAlterar(const QStringList& pastas, int erro)
{
    Impedimento impedimento = ImpedimentoDeAlteracao(pastas).value_or(
        Impedimento{Impedimento::Alterar, pastas.first(), DonoDoImpedimento(pastas.first()), 0});
    impedimento.erro = erro;
    return impedimento;
}

QString MensagemInutilizavel(const QString& motivo)
{
    return QStringLiteral(
               "O diário de uma alteração interrompida das declarações armazenadas não pode ser usado "
               "(%1). Nada será gravado nas declarações armazenadas enquanto ele estiver na pasta de "
               "dados; na próxima operação que alterar as declarações (%2), ou quando o programa for "
               "aberto novamente, ele será posto de lado, inteiro, e o programa dirá onde.")
        .arg(motivo, OperacoesQueAlteram);
}

// A put-back that failed for a cause of the moment (a full or failing disk) is tried again by the
// next change and at every start: once the cause is gone, either finishes it.
QString MensagemNaoDesfeita(const QString& motivo)
{
    const QString falha =
        motivo.isEmpty()
            ? QStringLiteral("Uma alteração interrompida das declarações armazenadas ainda não foi desfeita.")
            : QStringLiteral(
                  "Uma alteração interrompida das declarações armazenadas não pôde ser desfeita (%1).")
                  .arg(motivo);
    return falha +
           QStringLiteral(" Nada será gravado nas declarações armazenadas até que ela seja desfeita, o que o "
                          "programa tenta de novo na próxima operação que alterar as declarações (%1) e "
                          "sempre que é aberto: %2faça uma dessas operações ou abra o programa novamente.")
               .arg(OperacoesQueAlteram,
                    motivo.isEmpty() ? QString() : QStringLiteral("resolvido o motivo acima, "));
}

namespace
{

// Whose the folder that refuses is, and what helps this user: its owner opens the program, or
// the permissions are mended.
struct QuemEOQueFazer {
    QString deQuem;
    QString oQueFazer;
};

QuemEOQueFazer QuemPode(const Impedimento& impedimento)
{
    const QString pasta = QDir::toNativeSeparators(impedimento.pasta);
    // EPERM: what refuses is no permission but an attribute (an immutable folder).
    const QString permissoes =
        (impedimento.erro == EPERM
             ? QStringLiteral(
                   "corrija as permissões e os atributos (como o de imutável) da pasta %1 e do que ela "
                   "contém")
             : QStringLiteral("corrija as permissões da pasta %1 e do que ela contém"))
            .arg(pasta);
    if (!impedimento.dono)
        return {QString(),
                QStringLiteral("peça a quem usou o programa por último que o abra, ou %1 para este usuário")
                    .arg(permissoes)};
    if (*impedimento.dono == ::geteuid())
        return {QStringLiteral(", que é dele mesmo"), permissoes};
    const QString dono = NomeDoUsuario(*impedimento.dono);
    return {QStringLiteral(", do usuário %1").arg(dono),
            QStringLiteral("peça ao usuário %1 que abra o programa, ou %2 para este usuário")
                .arg(dono, permissoes)};
}

} // namespace

// A journal this user may not read, or may not put back, is no damaged one: whoever may (the owner
// of the folder that refuses, or this user once its permissions are mended) puts it back. It stays
// where it is, whole, and nothing is saved over the files it would put back meanwhile. Opening the
// program again alone changes nothing: the user hears who can.
QString MensagemImpedida(const Impedimento& impedimento)
{
    const QuemEOQueFazer quem = QuemPode(impedimento);
    return QStringLiteral(
               "Uma alteração interrompida das declarações armazenadas não pode ser desfeita por este "
               "usuário: ele não tem permissão para %1 a pasta %2%3 (%4). Nada será gravado nas "
               "declarações armazenadas até que ela seja desfeita. Para desfazê-la, %5; depois abra o "
               "programa novamente.")
        .arg(impedimento.acao == Impedimento::Ler ? QStringLiteral("ler") : QStringLiteral("alterar"),
             QDir::toNativeSeparators(impedimento.pasta), quem.deQuem, MotivoDoSistema(impedimento.erro),
             quem.oQueFazer);
}

// A journal that cannot be used stays where it is when it cannot be moved aside. Refused by the
// data folder's permissions, the user is not told to move it (he may not either): whoever may
// change that folder (its owner, whose start moves the journal aside) or mended permissions help.
QString MensagemNemPostoDeLado(const QString& motivo, const QString& falha, const QString& diario,
                               const std::optional<Impedimento>& impedido)
{
    const QString inicio =
        QStringLiteral(
            "O diário de uma alteração interrompida das declarações armazenadas não pode ser usado "
            "(%1) nem posto de lado")
            .arg(motivo);
    const QString nadaSeraGravado =
        QStringLiteral("Nada foi alterado, e nada será gravado nas declarações armazenadas enquanto ele "
                       "estiver na pasta de dados.");
    if (!impedido)
        return QStringLiteral("%1 (%2); %3 Mova a pasta %4 para fora da pasta de dados.")
            .arg(inicio, falha, nadaSeraGravado.at(0).toLower() + nadaSeraGravado.mid(1),
                 QDir::toNativeSeparators(diario));
    const QuemEOQueFazer quem = QuemPode(*impedido);
    return QStringLiteral("%1: este usuário não tem permissão para alterar a pasta %2%3 (%4). %5 Para pô-lo "
                          "de lado, %6; depois abra o programa novamente.")
        .arg(inicio, QDir::toNativeSeparators(impedido->pasta), quem.deQuem, MotivoDoSistema(impedido->erro),
             nadaSeraGravado, quem.oQueFazer);
}

} // namespace diario
