#include "persistence/ligacoes_armazem.h"

#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>

namespace ligacoes_armazem
{

namespace
{

// Where a link leads at the end of its chain: the path reached and what is there (`existe` false
// when nothing is, or the chain goes round in a loop).
struct Destino {
    QString caminho;
    bool existe = false;
    struct stat info = {};
};

Destino DestinoFinal(const QString& ligacao)
{
    // As many links as the system itself follows in one path before it gives up (ELOOP).
    constexpr int kMaximoDeSaltos = 40;
    Destino destino{ligacao};
    for (int salto = 0; salto < kMaximoDeSaltos; ++salto) {
        const QString alvo = QFile::symLinkTarget(destino.caminho);
        if (alvo.isEmpty())
            return {destino.caminho};
        destino.caminho = alvo;
        if (::lstat(QFile::encodeName(alvo).constData(), &destino.info) != 0)
            return {alvo};
        if (!S_ISLNK(destino.info.st_mode)) {
            destino.existe = true;
            return destino;
        }
    }
    return {destino.caminho};
}

bool EhDoTipo(const struct stat& info, Esperado esperado)
{
    return esperado == Esperado::Pasta ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// The path's first part inside the data folder, whatever links or mount points either is reached by
// (the data folder itself: "."); nothing when it lies outside.
std::optional<QString> EntradaDaPastaDeDados(const QString& caminho)
{
    const QString dados = QDir(TArqTools::ObterDirDados()).canonicalPath();
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    if (dados.isEmpty() || alvo.isEmpty())
        return std::nullopt;
    if (alvo == dados)
        return QStringLiteral(".");
    if (!alvo.startsWith(dados + QLatin1Char('/')))
        return std::nullopt;
    return alvo.mid(dados.size() + 1).section(QLatin1Char('/'), 0, 0);
}

bool DentroDaPastaDeDados(const QString& caminho)
{
    return EntradaDaPastaDeDados(caminho).has_value();
}

// The folder of the declaration the found path belongs to: its first part inside the data folder.
QString DeclaracaoDo(const Achado& achado)
{
    const QString dados = TArqTools::ObterDirDados();
    if (!achado.caminho.startsWith(dados))
        return {};
    return achado.caminho.mid(dados.size()).section(QLatin1Char('/'), 0, 0);
}

// Whether `info` is the index itself: the entry of the data folder that bears its name, however the
// paths to it are spelled. Where that entry is a link, the file it leads to is no index of its own
// (a stray copy, say) and may take the link's place.
bool EhOIndice(const struct stat& info)
{
    struct stat indice = {};
    return ::lstat(QFile::encodeName(TArqTools::CaminhoIndiceDeclaracoes()).constData(), &indice) == 0 &&
           indice.st_dev == info.st_dev && indice.st_ino == info.st_ino;
}

// Whether where the link leads must stay where it is: the index, another declaration's folder or what
// it holds, or the program's own (its hidden entries: the journal, the folder's lock). Moved into the
// link's place, it would leave its own. What the declaration's own folder holds, or anything else the
// data folder holds, belongs to none of them: it may take the link's place.
bool DeveFicarOndeEsta(const Destino& destino, const Achado& achado)
{
    const auto entrada = EntradaDaPastaDeDados(destino.caminho);
    if (!entrada)
        return false;
    if (*entrada == QLatin1String(".") || entrada->startsWith(QLatin1Char('.')) || EhOIndice(destino.info))
        return true;
    return *entrada != DeclaracaoDo(achado) &&
           QFileInfo(TArqTools::CaminhoArquivoDeclaracao(IdDeclaracao(*entrada))).isFile();
}

// The words of a refusal for what it stops: its first sentence, and what the help is for.
struct Palavras {
    QString cabecalho;
    QString proposito;
};

Palavras PalavrasDe(Uso uso)
{
    switch (uso) {
    case Uso::GravarDeclaracao:
        return {QStringLiteral("A declaração não pode ser gravada!"), QStringLiteral("gravar a declaração")};
    case Uso::AlterarDeclaracoes:
        return {QStringLiteral("As declarações armazenadas não podem ser alteradas!"),
                QStringLiteral("alterar as declarações")};
    case Uso::AbrirDeclaracao:
        return {QStringLiteral("A declaração não pode ser aberta!"), QStringLiteral("abrir a declaração")};
    case Uso::ListarDeclaracao:
        return {QStringLiteral("A declaração não pode ser listada!"),
                QStringLiteral("devolver a declaração à lista")};
    case Uso::GravarIndice:
        break;
    }
    return {QStringLiteral("O arquivo de Identificação de Declarações não pode ser gravado!"),
            QStringLiteral("gravar a lista das declarações")};
}

// What brings back what should stand there, once what stands there is gone.
QString Reposicao(const Achado& achado)
{
    if (EhOIndice(achado.info))
        return QStringLiteral("abra o programa de novo: ele refaz a lista das declarações a partir das "
                              "pastas delas");
    if (achado.esperado == Esperado::Pasta)
        return QStringLiteral("restaure a pasta da declaração de uma cópia de segurança");
    return QStringLiteral("restaure a declaração de uma cópia de segurança");
}

// What helps; `destino` is where the link leads, when what was found is one.
QString OQueFazer(const Achado& achado, const Destino& destino, Uso uso)
{
    const QString& caminho = achado.caminho;
    const QString para = PalavrasDe(uso).proposito;
    if (!S_ISLNK(achado.info.st_mode))
        return QStringLiteral("Para %1, tire o que está em %2 da pasta de dados e %3.")
            .arg(para, caminho, Reposicao(achado));
    const bool pasta = achado.esperado == Esperado::Pasta;
    if (!destino.existe || !EhDoTipo(destino.info, achado.esperado))
        return QStringLiteral("O atalho não leva a %1: para %2, apague o atalho %3 e %4.")
            .arg(pasta ? QStringLiteral("uma pasta") : QStringLiteral("um arquivo comum"), para, caminho,
                 Reposicao(achado));
    // Moved from inside the data folder, another declaration's folder or file would leave its place.
    if (DeveFicarOndeEsta(destino, achado))
        return QStringLiteral("O atalho leva a %1, que está dentro da pasta de dados e deve ficar onde está: "
                              "para %2, apague o atalho %3 e %4.")
            .arg(destino.caminho, para, caminho, Reposicao(achado));
    return QStringLiteral("Para %1, ponha %2 no lugar do atalho: apague o atalho %3 e mova %2 %4 para %3.")
        .arg(para, pasta ? QStringLiteral("a pasta") : QStringLiteral("o arquivo"), caminho, destino.caminho);
}

// What stands there; `destino` is where the link leads, when it is one.
QString MotivoAte(const Achado& achado, const Destino& destino)
{
    const QString oQue =
        QStringLiteral("%1 não é %2")
            .arg(achado.caminho, achado.esperado == Esperado::Pasta ? QStringLiteral("uma pasta")
                                                                    : QStringLiteral("um arquivo comum"));
    if (S_ISDIR(achado.info.st_mode))
        return QStringLiteral("%1, mas uma pasta").arg(oQue);
    if (S_ISREG(achado.info.st_mode))
        return QStringLiteral("%1, mas um arquivo").arg(oQue);
    if (!S_ISLNK(achado.info.st_mode))
        return oQue;
    return QStringLiteral("%1, mas um atalho (link simbólico) para %2%3")
        .arg(oQue, destino.caminho, destino.existe ? QString() : QStringLiteral(", que não existe"));
}

// Whether the folder holds nothing at all, hidden entries included; not when it cannot be listed.
bool Vazia(const QString& pasta)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> lista(::opendir(QFile::encodeName(pasta).constData()),
                                                    ::closedir);
    if (!lista)
        return false;
    errno = 0;
    while (const dirent* entrada = ::readdir(lista.get()))
        if (std::strcmp(entrada->d_name, ".") != 0 && std::strcmp(entrada->d_name, "..") != 0)
            return false;
    return errno == 0;
}

// What brings a declaration back from a backup copy, as the program's menu names the command.
QString Restauracao()
{
    return QStringLiteral("restaure a declaração de uma cópia de segurança (menu Ferramentas, Cópia de "
                          "Segurança, Restaurar)");
}

// Why a declaration's folder holds no document, where nothing else stands in its way, and what helps.
QString SemDocumento(const QString& pasta, const QString& documento, Lista lista)
{
    const QString para = PalavrasDe(Uso::ListarDeclaracao).proposito;
    if (!QFileInfo::exists(pasta))
        return lista == Lista::Gravada
                   ? QStringLiteral("a pasta %1 não existe mais. Para %2, %3.")
                         .arg(pasta, para, Restauracao())
                   // The restore writes the list too: it is refused while the list cannot be written.
                   : QStringLiteral("a pasta %1 não existe mais. Para %2, resolva antes o que impede a "
                                    "gravação da lista das declarações (dito abaixo) e então %3.")
                         .arg(pasta, para, Restauracao());
    // A folder that holds anything is never the user's to remove at the program's word.
    if (Vazia(pasta))
        return QStringLiteral("a pasta %1 está vazia, sem arquivo de declaração. Para que este aviso não se "
                              "repita, apague essa pasta vazia. Se ela guardava uma declaração, %2 "
                              "para devolvê-la à lista.")
            .arg(pasta, Restauracao());
    return QStringLiteral(
               "a pasta %1 não guarda o arquivo da declaração, %2. Para %3, %4; se não quiser a "
               "declaração de volta, mova a pasta, com o que ela guarda, para fora da pasta de dados, e "
               "este aviso não se repete.")
        .arg(pasta, documento, para, Restauracao());
}

// Where the chain of links ends, followed once for all that is said of it.
Destino DestinoDe(const Achado& achado)
{
    return S_ISLNK(achado.info.st_mode) ? DestinoFinal(achado.caminho) : Destino{};
}

} // namespace

std::optional<Achado> Examinar(const QString& base, const QString& relativo)
{
    const QStringList partes = relativo.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString caminho = base;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        caminho += partes[i];
        Achado achado;
        achado.caminho = caminho;
        achado.esperado = i == partes.size() - 1 ? Esperado::Arquivo : Esperado::Pasta;
        if (::lstat(QFile::encodeName(caminho).constData(), &achado.info) != 0) {
            if (errno == ENOENT)
                return std::nullopt;
            achado.erro = errno;
            return achado;
        }
        if (!EhDoTipo(achado.info, achado.esperado))
            return achado;
        caminho += QLatin1Char('/');
    }
    return std::nullopt;
}

std::optional<Achado> ImpedeGravar(const QString& base, const QString& relativo)
{
    auto achado = Examinar(base, relativo);
    if (!achado || achado->erro != 0 ||
        (achado->esperado == Esperado::Arquivo && !S_ISLNK(achado->info.st_mode) &&
         !S_ISDIR(achado->info.st_mode)))
        return std::nullopt;
    return achado;
}

QString Motivo(const Achado& achado)
{
    return MotivoAte(achado, DestinoDe(achado));
}

QString Mensagem(const Achado& achado, Uso uso)
{
    const Destino destino = DestinoDe(achado);
    QString porque;
    if (S_ISLNK(achado.info.st_mode))
        porque =
            destino.existe && DentroDaPastaDeDados(destino.caminho)
                ? QStringLiteral(" O programa não grava através de atalhos, que levariam a gravação para "
                                 "outro lugar.")
                : QStringLiteral(" O programa não grava através de atalhos, que levariam a gravação para "
                                 "fora da pasta de dados.");
    return QStringLiteral("Repositório XML - %1 (%2.%3 %4)")
        .arg(PalavrasDe(uso).cabecalho, MotivoAte(achado, destino), porque, OQueFazer(achado, destino, uso));
}

QString MotivoEAjuda(const Achado& achado, Uso uso)
{
    const Destino destino = DestinoDe(achado);
    return QStringLiteral("%1. %2").arg(MotivoAte(achado, destino), OQueFazer(achado, destino, uso));
}

QString ImpedimentoNoCaminho(const QString& caminho, Uso uso)
{
    const QString dados = TArqTools::ObterDirDados();
    if (!caminho.startsWith(dados))
        return {};
    const auto achado = Examinar(dados, caminho.mid(dados.size()));
    if (!achado)
        return {};
    if (achado->erro != 0)
        return QStringLiteral("%1: %2").arg(achado->caminho, MotivoDaRecusa(achado->caminho, achado->erro));
    return MotivoEAjuda(*achado, uso);
}

QString ComRestauracaoDoDocumento(const QString& mensagem, const QString& documento, Uso uso)
{
    return QStringLiteral("%1 Para %2, %3: a restauração substitui o arquivo %4.")
        .arg(TMsgErro::ComPontoFinal(mensagem), PalavrasDe(uso).proposito, Restauracao(), documento);
}

QString PorQueForaDaLista(const QString& identificador, Lista lista)
{
    const QString documento = TArqTools::CaminhoArquivoDeclaracao(IdDeclaracao(identificador));
    if (QFileInfo(documento).isFile())
        return {};
    // The system's reason ends no sentence of its own: this one ends the notice.
    if (const QString impedimento = ImpedimentoNoCaminho(documento, Uso::ListarDeclaracao);
        !impedimento.isEmpty())
        return TMsgErro::ComPontoFinal(impedimento);
    return SemDocumento(TArqTools::ObterDirDados() + identificador, documento, lista);
}

} // namespace ligacoes_armazem
