#include "delivery/unidades.h"

#include "delivery/pasta_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/tabela_montagens.h"
#include "model/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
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

// The table's text, the tests' own when they give one.
QByteArray TextoDaTabela()
{
    LeituraMontagens leitura;
    {
        Tabela& tabela = TabelaMontagens();
        const std::lock_guard<std::mutex> trava(tabela.trava);
        leitura = tabela.leitura;
    }
    return leitura ? leitura() : TextoTabelaMontagens();
}

bool Removivel(const QString& raiz)
{
    return raiz.startsWith(QStringLiteral("/media/")) || raiz.startsWith(QStringLiteral("/run/media/"));
}

// The kernel names its floppy drives /dev/fd0, /dev/fd1 (and their formats, /dev/fd0u1440...).
bool Disquete(const QString& origem)
{
    static const QRegularExpression disquete(QStringLiteral("^/dev/fd[0-9]"));
    return disquete.match(origem).hasMatch();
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
QString Rotulo(const QString& origem)
{
    QString pasta;
    {
        Tabela& tabela = TabelaMontagens();
        const std::lock_guard<std::mutex> trava(tabela.trava);
        pasta = tabela.rotulos;
    }
    if (!origem.startsWith(u'/'))
        return {};
    // Only a device of the kernel's own folder is resolved (its links lead within it, and nothing
    // there waits on a mount); any other source (a path a FUSE file system names) is compared as it
    // is spelt, since resolving it could ask a mount that does not answer. The labels' links are in
    // that same folder.
    const QString dispositivo = origem.startsWith(QLatin1String("/dev/"))
                                    ? QFileInfo(origem).canonicalFilePath()
                                    : QDir::cleanPath(origem);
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
    return {kProgramaNome, pasta + u'/', false};
}

std::vector<UnidadeGravacao> Unidades::Removiveis(bool soGravaveis, EsperaDaJanela espera)
{
    std::vector<MontagemDaTabela> montagens;
    QStringList raizes;
    for (const MontagemDaTabela& montagem : MontagensDoTexto(TextoDaTabela()))
        if (Removivel(montagem.ponto) && !(soGravaveis && montagem.somenteLeitura)) {
            montagens.push_back(montagem);
            raizes << montagem.ponto;
        }
    // Each is asked again at each listing, as the user's choice: a drive that did not answer once may
    // have been taken out and put back.
    const SondagemDePastas sondagem(raizes, true);
    std::vector<UnidadeGravacao> unidades;
    for (const MontagemDaTabela& montagem : montagens) {
        struct stat info = {};
        if (!SondarPasta(montagem.ponto, info, espera) || !S_ISDIR(info.st_mode))
            continue;
        const QString rotulo = Rotulo(montagem.origem);
        const QString ponto = montagem.ponto.endsWith(u'/') ? montagem.ponto : montagem.ponto + u'/';
        unidades.push_back({rotulo.isEmpty() ? montagem.ponto : rotulo, ponto, Disquete(montagem.origem)});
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
    // Every name the masks match ("x.dec" as "X.DEC"), whatever it is: a folder, a link leading
    // nowhere or a FIFO under a declaration's name is named by the listing, never passed over.
    static const std::vector<QRegularExpression> mascaras = [] {
        std::vector<QRegularExpression> expressoes;
        for (const QString& mascara : MascarasDeclaracao())
            expressoes.emplace_back(QRegularExpression::wildcardToRegularExpression(mascara),
                                    QRegularExpression::CaseInsensitiveOption);
        return expressoes;
    }();
    QStringList arquivos;
    for (const QString& nome : LerNomesDaPasta(pasta))
        if (std::any_of(mascaras.begin(), mascaras.end(), [&nome](const QRegularExpression& mascara) {
                return mascara.match(nome).hasMatch();
            }))
            arquivos << nome;
    arquivos.sort();
    return arquivos;
}
