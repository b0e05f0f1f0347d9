#include "persistence/transacao_armazem.h"

#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "persistence/arquivos.h"
#include "persistence/trava_pasta_dados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QString NomeDiario = QStringLiteral(".transacao");
const QString NomeManifesto = QStringLiteral("manifesto");
const QByteArray CabecalhoManifesto = "VESK2006 transacao 1";

// One change at a time: a second journal would find the first and undo it.
bool& UmaEmCurso()
{
    static bool emCurso = false;
    return emCurso;
}

QString MensagemRepositorio(const QString& texto)
{
    return QStringLiteral("Repositório XML - ") + texto;
}

QString Dados()
{
    return TArqTools::ObterDirDados();
}

QString CaminhoManifesto()
{
    return TransacaoArmazem::PastaDiario() + NomeManifesto;
}

QString MotivoDoSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool Existe(const QString& caminho)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0;
}

// One file the change may touch, by its path inside the data folder, and whether it was there.
struct Item {
    QString relativo;
    bool existia = false;
};

// The documents of a declaration and the index, as paths inside the data folder.
QStringList DocumentosDe(const QString& identificador)
{
    const IdDeclaracao id(identificador);
    QStringList relativos;
    for (const QString& caminho :
         {TArqTools::CaminhoArquivoDeclaracao(id), TArqTools::CaminhoArquivoGanhosCapital(id),
          TArqTools::CaminhoArquivoVariacaoCambial(id)})
        relativos << identificador + QLatin1Char('/') + QFileInfo(caminho).fileName();
    return relativos;
}

QString RelativoIndice()
{
    return QFileInfo(TArqTools::CaminhoIndiceDeclaracoes()).fileName();
}

// A second link to the file in the journal; a copy where the file system has no links.
QString Guardar(const QString& relativo)
{
    const QString origem = Dados() + relativo;
    const QString destino = TransacaoArmazem::PastaDiario() + relativo;
    if (const QString motivo = ConsultarVigiaAlteracao(destino); !motivo.isEmpty())
        return QStringLiteral("%1: %2").arg(destino, motivo);
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        return QStringLiteral("a pasta %1 não pôde ser criada").arg(QFileInfo(destino).absolutePath());
    if (::link(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) == 0)
        return {};
    if (errno != EPERM && errno != EXDEV && errno != EOPNOTSUPP && errno != EMLINK)
        return QStringLiteral("%1: %2").arg(origem, MotivoDoSistema());
    QFile arquivo(origem);
    if (!AbrirArquivoRegular(arquivo))
        return QStringLiteral("%1: o arquivo não pode ser lido").arg(origem);
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(origem, arquivo.errorString());
    QString motivo;
    if (!GravarArquivoSeguro(destino, bytes, &motivo))
        return QStringLiteral("%1: %2").arg(destino, motivo);
    return {};
}

QByteArray TextoManifesto(const QList<Item>& itens)
{
    QByteArray texto = CabecalhoManifesto + '\n';
    for (const Item& item : itens)
        texto += (item.existia ? "+ " : "- ") + item.relativo.toUtf8() + '\n';
    return texto;
}

// The list of a journal, or nothing when it cannot be read whole (a journal whose list was
// never completed has no list at all: it is written in one step).
std::optional<QList<Item>> LerManifesto(QString* erro)
{
    QFile arquivo(CaminhoManifesto());
    if (!AbrirArquivoRegular(arquivo)) {
        *erro = QStringLiteral("%1: a lista da alteração não pode ser lida").arg(CaminhoManifesto());
        return std::nullopt;
    }
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    if (linhas.isEmpty() || linhas.first() != CabecalhoManifesto) {
        *erro = QStringLiteral("%1: a lista da alteração está danificada").arg(CaminhoManifesto());
        return std::nullopt;
    }
    QList<Item> itens;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QByteArray& linha = linhas[i];
        if (linha.isEmpty())
            continue;
        const QString relativo = QString::fromUtf8(linha.mid(2));
        const bool valido = (linha.startsWith("+ ") || linha.startsWith("- ")) && !relativo.isEmpty() &&
                            !relativo.startsWith(QLatin1Char('/')) &&
                            !relativo.split(QLatin1Char('/')).contains(QStringLiteral(".."));
        if (!valido) {
            *erro = QStringLiteral("%1: a lista da alteração está danificada").arg(CaminhoManifesto());
            return std::nullopt;
        }
        itens.push_back({relativo, linha.startsWith("+ ")});
    }
    return itens;
}

// Puts one file back: the kept one takes its place again, or one that was not there goes. Run
// again after an interruption, a file already back is left as it is.
QString Repor(const Item& item)
{
    const QString atual = Dados() + item.relativo;
    if (const QString motivo = ConsultarVigiaAlteracao(atual, false); !motivo.isEmpty())
        return QStringLiteral("%1: %2").arg(atual, motivo);
    if (item.existia) {
        const QString guardado = TransacaoArmazem::PastaDiario() + item.relativo;
        if (Existe(guardado)) {
            if (!QDir().mkpath(QFileInfo(atual).absolutePath()))
                return QStringLiteral("a pasta %1 não pôde ser criada").arg(QFileInfo(atual).absolutePath());
            if (::rename(QFile::encodeName(guardado).constData(), QFile::encodeName(atual).constData()) != 0)
                return QStringLiteral("%1: %2").arg(atual, MotivoDoSistema());
        }
    } else if (Existe(atual) && ::unlink(QFile::encodeName(atual).constData()) != 0 && errno != ENOENT) {
        return QStringLiteral("%1: %2").arg(atual, MotivoDoSistema());
    }
    ExcluirTemporariosDe(atual);
    return {};
}

// Every file back; then the folders the change made, when empty; then the journal, its list
// first. Stops at the first file that cannot be put back, keeping the journal.
QString DesfazerPeloManifesto()
{
    QString erro;
    const auto itens = LerManifesto(&erro);
    if (!itens)
        return erro;
    for (const Item& item : *itens)
        if (const QString motivo = Repor(item); !motivo.isEmpty())
            return motivo;
    for (const Item& item : *itens)
        if (const QString pasta = item.relativo.section(QLatin1Char('/'), 0, -2); !pasta.isEmpty())
            QDir(Dados()).rmdir(pasta); // refused while anything is in it
    if (!QFile::remove(CaminhoManifesto()) && Existe(CaminhoManifesto()))
        return QStringLiteral("%1: %2").arg(CaminhoManifesto(), MotivoDoSistema());
    QDir(TransacaoArmazem::PastaDiario()).removeRecursively();
    return {};
}

} // namespace

QString TransacaoArmazem::PastaDiario()
{
    return Dados() + NomeDiario + QLatin1Char('/');
}

QString TransacaoArmazem::RecuperarInterrompida()
{
    // The journal may be another program's running change: only the folder's holder touches it.
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        return trava;
    if (!Existe(PastaDiario()))
        return {};
    if (Existe(CaminhoManifesto()))
        return DesfazerPeloManifesto();
    QDir(PastaDiario()).removeRecursively();
    return {};
}

TransacaoArmazem::TransacaoArmazem(const QStringList& identificadores)
{
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        throw ERepositorioXMLError(trava);
    if (UmaEmCurso())
        throw std::logic_error("uma alteração do armazém já está em curso");
    const auto falhar = [](const QString& motivo) {
        QDir(PastaDiario()).removeRecursively();
        throw ERepositorioXMLError(MensagemRepositorio(
            QStringLiteral("Erro ao preparar a alteração das declarações armazenadas! (%1)").arg(motivo)));
    };
    if (const QString motivo = RecuperarInterrompida(); !motivo.isEmpty())
        throw ERepositorioXMLError(MensagemRepositorio(
            QStringLiteral("Uma alteração anterior das declarações armazenadas não pôde ser desfeita! (%1)")
                .arg(motivo)));
    QList<Item> itens;
    for (const QString& identificador : identificadores) {
        if (!TArqTools::IdentificadorSeguro(identificador))
            falhar(QStringLiteral("identificador inválido: %1").arg(identificador));
        for (const QString& relativo : DocumentosDe(identificador))
            itens.push_back({relativo, Existe(Dados() + relativo)});
    }
    itens.push_back({RelativoIndice(), Existe(Dados() + RelativoIndice())});
    if (!QDir().mkpath(PastaDiario()))
        falhar(QStringLiteral("a pasta %1 não pôde ser criada").arg(PastaDiario()));
    for (const Item& item : itens)
        if (item.existia)
            if (const QString motivo = Guardar(item.relativo); !motivo.isEmpty())
                falhar(motivo);
    QString motivo;
    if (!GravarArquivoSeguro(CaminhoManifesto(), TextoManifesto(itens), &motivo))
        falhar(QStringLiteral("%1: %2").arg(CaminhoManifesto(), motivo));
    ativa_ = true;
    UmaEmCurso() = true;
}

TransacaoArmazem::~TransacaoArmazem()
{
    if (ativa_)
        Desfazer();
}

void TransacaoArmazem::Confirmar()
{
    if (!ativa_)
        return;
    const QString manifesto = CaminhoManifesto();
    QString motivo = ConsultarVigiaAlteracao(manifesto, false);
    // A list gone means someone else finished or undid this journal: the change cannot stand.
    if (motivo.isEmpty() && ::unlink(QFile::encodeName(manifesto).constData()) != 0)
        motivo = MotivoDoSistema();
    if (!motivo.isEmpty())
        throw ERepositorioXMLError(MensagemRepositorio(
            QStringLiteral("Erro ao concluir a alteração das declarações armazenadas! (%1: %2)")
                .arg(manifesto, motivo)));
    ativa_ = false;
    UmaEmCurso() = false;
    // What remains is only the old files; a leftover is removed at the next start.
    QDir(PastaDiario()).removeRecursively();
}

QString TransacaoArmazem::Desfazer()
{
    if (!ativa_)
        return {};
    ativa_ = false;
    UmaEmCurso() = false;
    return DesfazerPeloManifesto();
}
