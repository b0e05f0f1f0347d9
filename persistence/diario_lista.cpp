/*
 * Turns the list of files of a change into a checksummed text, reads it back, and tells whether a
 * file on disk is the one an item recorded. TextoLista writes a header, one line per item and an
 * end mark; InterpretarLista checks the end mark against the body before it parses any item.
 * ConfereComGuardado then compares by inode number or by size and SHA-256, as the item says, and
 * reads through LerInteiro.
 */
#include "persistence/diario_lista.h"

#include "model/arquivo_regular.h"

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace
{

using diario::Item;

const QByteArray CabecalhoLista = "VESK2006 transacao 2";
const QByteArray MarcaFim = "fim ";

// The path comes last, so spaces in it need no escaping: "+ 12 a b.xml" is inode 12 and path "a
// b.xml". LerLinha must accept exactly these three forms.
QByteArray Linha(const Item& item)
{
    if (!item.existia)
        return "- " + item.relativo.toUtf8();
    if (item.porBytes)
        return "= " + QByteArray::number(item.tamanho) + ' ' + item.resumo + ' ' + item.relativo.toUtf8();
    return "+ " + QByteArray::number(item.no) + ' ' + item.relativo.toUtf8();
}

// The next field of a line up to its space, from `inicio`; `inicio` then stands after the space.
std::optional<QByteArray> Campo(const QByteArray& linha, qsizetype& inicio)
{
    const qsizetype espaco = linha.indexOf(' ', inicio);
    // Covers both no further space (-1) and an empty field, where the space stands at inicio
    // itself.
    if (espaco <= inicio)
        return std::nullopt;
    QByteArray campo = linha.mid(inicio, espaco - inicio);
    inicio = espaco + 1;
    return campo;
}

// Lower case only, as toHex writes it: 32 bytes of SHA-256 make 64 digits.
bool ResumoValido(const QByteArray& resumo)
{
    if (resumo.size() != 64)
        return false;
    for (const char c : resumo)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::optional<Item> LerLinha(const QByteArray& linha)
{
    Item item;
    qsizetype inicio = 2;
    if (linha.startsWith("+ ")) {
        bool numero = false;
        // A missing field becomes an empty text, which fails the conversion, so one test of numero
        // covers both cases.
        item.no = Campo(linha, inicio).value_or(QByteArray()).toULongLong(&numero);
        if (!numero)
            return std::nullopt;
        item.existia = true;
    } else if (linha.startsWith("= ")) {
        bool numero = false;
        item.tamanho = Campo(linha, inicio).value_or(QByteArray()).toLongLong(&numero);
        item.resumo = Campo(linha, inicio).value_or(QByteArray());
        if (!numero || item.tamanho < 0 || !ResumoValido(item.resumo))
            return std::nullopt;
        item.existia = true;
        item.porBytes = true;
    } else if (!linha.startsWith("- ")) {
        return std::nullopt;
    }
    const QByteArray resto = linha.mid(inicio);
    item.relativo = QString::fromUtf8(resto);
    // Bytes that are not valid UTF-8 decode to replacement characters; the round trip exposes
    // them, so a path never silently names another file.
    if (item.relativo.toUtf8() != resto)
        return std::nullopt;
    return item;
}

} // namespace

namespace diario
{

QByteArray Resumo(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The header, one line per file, and the end mark: how many lines there are and the checksum of
// everything before it.
QByteArray TextoLista(const QList<Item>& itens)
{
    QByteArray texto = CabecalhoLista + '\n';
    for (const Item& item : itens)
        texto += Linha(item) + '\n';
    // The checksum covers the header and item lines, not the mark itself; two items end in "fim 2
    // " and 64 digits.
    return texto + MarcaFim + QByteArray::number(itens.size()) + ' ' + Resumo(texto) + '\n';
}

ListaLida InterpretarLista(const QByteArray& bytes, const std::function<bool(const QString&)>& relativoValido)
{
    const QString danificada = QStringLiteral("a lista da alteração está danificada");
    if (!bytes.endsWith('\n'))
        return {{}, QStringLiteral("a lista da alteração está incompleta")};
    // The search starts before the final line break. In "H\nfim 0 x\n" (10 bytes) it starts at 8,
    // finds the break at 1, and the end mark begins at 2.
    const qsizetype inicioFim = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    const QByteArray corpo = bytes.left(inicioFim);
    QList<QByteArray> linhas = corpo.split('\n');
    linhas.removeLast(); // after the body's last line break
    if (linhas.isEmpty() || linhas.first() != CabecalhoLista)
        return {{}, danificada};
    const QByteArray fim = bytes.mid(inicioFim, bytes.size() - inicioFim - 1);
    const QList<QByteArray> partes = fim.mid(MarcaFim.size()).split(' ');
    bool numero = false;
    // The header is not counted: three body lines must say 2. Text that is no number converts to
    // 0, which would match an empty list, hence the test of numero after the conversion.
    if (!fim.startsWith(MarcaFim) || partes.size() != 2 ||
        partes[0].toLongLong(&numero) != linhas.size() - 1 || !numero || partes[1] != Resumo(corpo))
        return {{}, QStringLiteral("a lista da alteração está incompleta ou danificada")};
    ListaLida lida;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const auto item = LerLinha(linhas[i]);
        // One bad line rejects the whole list; the items already read are not returned.
        if (!item || !relativoValido(item->relativo))
            return {{}, danificada};
        lida.itens.push_back(*item);
    }
    return lida;
}

int LerInteiro(const QString& caminho, QByteArray* bytes, struct stat* info)
{
    // O_NOFOLLOW refuses a symbolic link as the last component, and O_NONBLOCK keeps a FIFO from
    // hanging the open before its type is checked below.
    const int descritor =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descritor < 0)
        return errno;
    // Keeps the error apart from errno, which close may overwrite.
    int erro = 0;
    if (::fstat(descritor, info) != 0) {
        erro = errno;
    } else if (!S_ISREG(info->st_mode)) {
        erro = EINVAL;
    } else {
        erro = LerDescritor(descritor, *bytes);
    }
    ::close(descritor);
    return erro;
}

int ConfereComGuardado(const Item& item, const QString& caminho, const struct stat& info, bool* confere)
{
    // A rename within a file system keeps the inode, so the number is enough and the contents are
    // not read.
    if (!item.porBytes) {
        *confere = static_cast<quint64>(info.st_ino) == item.no;
        return 0;
    }
    *confere = false;
    // A mismatch is an answer, not an error: 0 with confere false. Different sizes spare the
    // reading and hashing.
    if (info.st_size != item.tamanho)
        return 0;
    QByteArray bytes;
    struct stat lido = {};
    if (const int erro = LerInteiro(caminho, &bytes, &lido); erro != 0)
        return erro;
    *confere = bytes.size() == item.tamanho && Resumo(bytes) == item.resumo;
    return 0;
}

} // namespace diario
