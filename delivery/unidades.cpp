#include "delivery/unidades.h"

#include "delivery/sondagem_pasta.h"
#include "model/arquivo_regular.h"
#include "model/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace
{

struct Tabela {
    std::mutex trava;
    LeituraMontagens leitura;
    QString rotulos;
};

Tabela& TabelaMontagens()
{
    static Tabela tabela;
    return tabela;
}

// A mount, as the table gives it.
struct Montagem {
    QString raiz;
    QByteArray origem; // the device, whose label names the unit
    bool somenteLeitura = false;
};

// The table's text. The kernel gives it without asking any mount.
QByteArray TextoDaTabela()
{
    LeituraMontagens leitura;
    {
        Tabela& tabela = TabelaMontagens();
        const std::lock_guard<std::mutex> trava(tabela.trava);
        leitura = tabela.leitura;
    }
    if (leitura)
        return leitura();
    QFile arquivo(QStringLiteral("/proc/self/mountinfo"));
    QByteArray texto;
    if (AbrirArquivoRegular(arquivo))
        LerTudo(arquivo, texto);
    return texto;
}

// The table writes a blank, a tab, a line break or a backslash of a path as "\" and three octal
// digits.
QByteArray Desescapar(const QByteArray& campo)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        bool ok = false;
        const int codigo = campo[i] == '\\' ? campo.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok && campo.mid(i + 1, 3).size() == 3 && codigo < 256) {
            bytes += static_cast<char>(codigo);
            i += 3;
        } else {
            bytes += campo[i];
        }
    }
    return bytes;
}

bool SomenteLeitura(const QByteArray& opcoes)
{
    return opcoes.split(',').contains("ro");
}

// Each line: id, parent, device number, root, mount point, its options, optional fields, "-", the
// file system, its source and the file system's options.
std::vector<Montagem> LerMontagens()
{
    std::vector<Montagem> montagens;
    for (const QByteArray& linha : TextoDaTabela().split('\n')) {
        const QList<QByteArray> campos = linha.split(' ');
        const qsizetype separador = campos.indexOf("-");
        if (campos.size() < 6 || separador < 6 || separador + 2 >= campos.size())
            continue;
        Montagem montagem;
        montagem.raiz = QFile::decodeName(Desescapar(campos[4]));
        montagem.origem = Desescapar(campos[separador + 2]);
        montagem.somenteLeitura = SomenteLeitura(campos[5]) ||
                                  (separador + 3 < campos.size() && SomenteLeitura(campos[separador + 3]));
        montagens.push_back(montagem);
    }
    return montagens;
}

bool Removivel(const QString& raiz)
{
    return raiz.startsWith(QStringLiteral("/media/")) || raiz.startsWith(QStringLiteral("/run/media/"));
}

// udev names a label's link with "\x" and two hex digits for each byte it cannot spell.
QString DecodificarRotulo(const QString& nome)
{
    QByteArray bytes;
    const QByteArray codificado = QFile::encodeName(nome);
    for (qsizetype i = 0; i < codificado.size(); ++i) {
        bool ok = false;
        const int codigo = codificado.mid(i, 2) == "\\x" ? codificado.mid(i + 2, 2).toInt(&ok, 16) : 0;
        if (ok && codificado.mid(i + 2, 2).size() == 2) {
            bytes += static_cast<char>(codigo);
            i += 3;
        } else {
            bytes += codificado[i];
        }
    }
    return QString::fromUtf8(bytes);
}

// The volume's label, found among the links the device folder keeps of the labels (a folder of
// the kernel's, never a mount that may hold); empty when it has none.
QString Rotulo(const QByteArray& origem)
{
    QString pasta;
    {
        Tabela& tabela = TabelaMontagens();
        const std::lock_guard<std::mutex> trava(tabela.trava);
        pasta = tabela.rotulos;
    }
    if (!origem.startsWith('/'))
        return {};
    const QString dispositivo = QFileInfo(QFile::decodeName(origem)).canonicalFilePath();
    const QDir rotulos(pasta.isEmpty() ? QStringLiteral("/dev/disk/by-label") : pasta);
    for (const QFileInfo& ligacao : rotulos.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (!dispositivo.isEmpty() && ligacao.canonicalFilePath() == dispositivo)
            return DecodificarRotulo(ligacao.fileName());
    return {};
}

} // namespace

void DefinirTabelaMontagens(LeituraMontagens leitura, const QString& pastaRotulos)
{
    Tabela& tabela = TabelaMontagens();
    const std::lock_guard<std::mutex> trava(tabela.trava);
    tabela.leitura = std::move(leitura);
    tabela.rotulos = pastaRotulos;
}

UnidadeGravacao Unidades::Programa()
{
    const QString pasta = QDir(TIni::Create()->GetDirAplicacao()).filePath(QStringLiteral("GRAVADAS"));
    QDir().mkpath(pasta);
    return {kProgramaNome, pasta + u'/'};
}

std::vector<UnidadeGravacao> Unidades::Removiveis(bool soGravaveis)
{
    std::vector<Montagem> montagens;
    QStringList raizes;
    for (const Montagem& montagem : LerMontagens())
        if (Removivel(montagem.raiz) && !(soGravaveis && montagem.somenteLeitura)) {
            montagens.push_back(montagem);
            raizes << montagem.raiz;
        }
    // Each is asked again at each listing, as the user's choice: a drive that did not answer once may
    // have been taken out and put back.
    const SondagemDePastas sondagem(raizes, true);
    std::vector<UnidadeGravacao> unidades;
    for (const Montagem& montagem : montagens) {
        struct stat info = {};
        if (!SondarPasta(montagem.raiz, info) || !S_ISDIR(info.st_mode))
            continue;
        const QString rotulo = Rotulo(montagem.origem);
        const QString raiz = montagem.raiz.endsWith(u'/') ? montagem.raiz : montagem.raiz + u'/';
        unidades.push_back({rotulo.isEmpty() ? montagem.raiz : rotulo, raiz});
    }
    return unidades;
}

QStringList Unidades::MascarasDeclaracao()
{
    // Eleven "?" for the CPF (spelt apart so no "??-" reads as a trigraph).
    const QString mascara = QString(11, u'?') + QStringLiteral("-VESK-2006-2005");
    return {mascara + QStringLiteral("-ORIGI.DEC"), mascara + QStringLiteral("-RETIF.DEC")};
}

QStringList Unidades::ArquivosDeclaracao(const QString& pasta)
{
    // Without QDir::CaseSensitive the masks match "x.dec" as they match "X.DEC".
    return QDir(pasta).entryList(MascarasDeclaracao(), QDir::Files | QDir::Hidden, QDir::Name);
}
