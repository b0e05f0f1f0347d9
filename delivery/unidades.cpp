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

namespace
{

struct VolumeMontado {
    MontagemDaTabela montagem;
    RespostaDaPasta resposta = RespostaDaPasta::Ausente;
    bool pasta = false;
};

// The removable volumes of the mount table, each asked again (a drive that did not answer once may
// have been taken out and put back), side by side with `outras` (whose answers fill
// `respostasOutras`), under one bound.
std::vector<VolumeMontado> VolumesRemoviveis(bool soGravaveis, EsperaDaJanela espera,
                                             const QStringList& outras = {},
                                             std::vector<RespostaDaPasta>* respostasOutras = nullptr)
{
    std::vector<VolumeMontado> volumes;
    QStringList raizes = outras;
    for (const MontagemDaTabela& montagem : MontagensDoTexto(TextoDaTabela()))
        if (Removivel(montagem.ponto) && !(soGravaveis && montagem.somenteLeitura)) {
            volumes.push_back({montagem});
            raizes << montagem.ponto;
        }
    const SondagemDePastas sondagem(raizes, true);
    for (VolumeMontado& volume : volumes) {
        struct stat info = {};
        volume.resposta = PerguntarPasta(volume.montagem.ponto, info, espera);
        volume.pasta = volume.resposta == RespostaDaPasta::Encontrada && S_ISDIR(info.st_mode);
    }
    for (const QString& outra : outras) {
        struct stat info = {};
        const RespostaDaPasta resposta = PerguntarPasta(outra, info, espera);
        if (respostasOutras)
            respostasOutras->push_back(resposta);
    }
    return volumes;
}

QString NomeDoVolume(const MontagemDaTabela& montagem)
{
    const QString rotulo = Rotulo(montagem.origem);
    return rotulo.isEmpty() ? montagem.ponto : rotulo;
}

} // namespace

std::vector<UnidadeGravacao> Unidades::Removiveis(bool soGravaveis, EsperaDaJanela espera)
{
    std::vector<UnidadeGravacao> unidades;
    for (const VolumeMontado& volume : VolumesRemoviveis(soGravaveis, espera)) {
        if (!volume.pasta)
            continue;
        const QString& ponto = volume.montagem.ponto;
        unidades.push_back({NomeDoVolume(volume.montagem), ponto.endsWith(u'/') ? ponto : ponto + u'/',
                            Disquete(volume.montagem.origem)});
    }
    return unidades;
}

std::vector<UnidadeDoComputador> Unidades::Fixas()
{
    return {{QStringLiteral("/"), QStringLiteral("/"), true},
            {kPessoalNome, QDir::cleanPath(QDir::homePath()), true}};
}

std::vector<UnidadeDoComputador> Unidades::DoComputador()
{
    std::vector<UnidadeDoComputador> unidades = Fixas();
    QStringList fixas;
    for (const UnidadeDoComputador& unidade : unidades)
        fixas << unidade.pasta;
    std::vector<RespostaDaPasta> respostas;
    const std::vector<VolumeMontado> volumes =
        VolumesRemoviveis(false, EsperaDaJanela::Parada, fixas, &respostas);
    for (std::size_t i = 0; i < unidades.size() && i < respostas.size(); ++i)
        unidades[i].responde = respostas[i] != RespostaDaPasta::SemResposta;
    for (const VolumeMontado& volume : volumes)
        if (volume.pasta || volume.resposta == RespostaDaPasta::SemResposta)
            unidades.push_back(
                {NomeDoVolume(volume.montagem), QDir::cleanPath(volume.montagem.ponto), volume.pasta});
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
