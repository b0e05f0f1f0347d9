#include "delivery/lugar_da_gravacao.h"

#include "delivery/recibo_ao_lado.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/volume_da_pasta.h"
#include "model/excecoes.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/transacao_armazem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QString kPendente = QStringLiteral(".nova");
// What a mark keeps of a receipt that could not be read: it never matches what is read later, so
// that such a receipt never vouches for the file beside it.
const QString kReciboIlegivel = QStringLiteral("ilegivel");

// Whether anything is there under that name, a link that leads nowhere included.
bool Existe(const QString& caminho)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0;
}

bool ArquivoRegular(const QString& caminho)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// SHA-256 of a regular file's bytes, in hex; nothing when it cannot be read.
std::optional<QString> Resumo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!ArquivoRegular(caminho) || !AbrirArquivoRegular(arquivo))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&arquivo) || arquivo.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromLatin1(hash.result().toHex());
}

// A folder's identity, whatever path spells it; none when no folder is there or it does not answer
// in time (a mark may name a share that is gone: asking for it must not hold whoever finishes).
using IdentidadePasta = std::pair<dev_t, ino_t>;

std::optional<IdentidadePasta> Identidade(const QString& pasta)
{
    struct stat info = {};
    if (!SondarPasta(pasta, info) || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return IdentidadePasta{info.st_dev, info.st_ino};
}

// The folder as a recording's mark keeps it. The folder has just taken the recording's file, so it
// answers; what cannot be told (the volume, say) stays empty.
PastaDaGravacao PastaComoEsta(const QString& pasta)
{
    PastaDaGravacao gravada;
    const auto identidade = Identidade(pasta);
    if (!identidade)
        return gravada;
    gravada.dispositivo = identidade->first;
    gravada.inode = identidade->second;
    if (const auto lugar = LugarNoVolumeDe(pasta, identidade->first)) {
        gravada.volume = lugar->volume;
        gravada.caminhoNoVolume = lugar->caminho;
    }
    return gravada;
}

// The marks of the recordings into one folder, whatever path each spells it with: a mark counts for
// the folder only when the folder is the one it was recorded into, as the mark kept it, never by the
// path it names (another drive may be mounted there now, and a file moved or copied out of it is not
// of it). Where the volume is told, in the mark and now, by the volume and the folder's path within
// it: a drive mounted again at another path is still that folder. Where it is not, by the device and
// inode the folder had: the same folder while its drive stays mounted. A mark stored before the
// folder was kept counts for none: the file beside waiting files it alone could vouch for is
// withheld with a word, at the cost of a recording, rather than offered in silence.
class MarcasDaPasta
{
  public:
    explicit MarcasDaPasta(const QString& pasta) : pasta_(pasta), identidade_(Identidade(pasta)) {}

    std::vector<GravacaoArquivo> DoNome(const std::vector<GravacaoArquivo>& doNome)
    {
        std::vector<GravacaoArquivo> daqui;
        std::copy_if(doNome.begin(), doNome.end(), std::back_inserter(daqui),
                     [this](const GravacaoArquivo& marca) { return Aqui(marca); });
        return daqui;
    }

  private:
    bool Aqui(const GravacaoArquivo& marca)
    {
        const PastaDaGravacao& gravada = marca.pasta;
        if (!gravada.Conhecida() || !identidade_)
            return false;
        if (!gravada.volume.isEmpty())
            if (const auto& lugar = Lugar())
                return gravada.volume == lugar->volume && gravada.caminhoNoVolume == lugar->caminho;
        return IdentidadePasta(static_cast<dev_t>(gravada.dispositivo), static_cast<ino_t>(gravada.inode)) ==
               *identidade_;
    }

    // This folder's place on its volume, told once.
    const std::optional<LugarNoVolume>& Lugar()
    {
        if (!lugar_)
            lugar_ = LugarNoVolumeDe(pasta_, identidade_->first);
        return *lugar_;
    }

    QString pasta_;
    std::optional<IdentidadePasta> identidade_;
    std::optional<std::optional<LugarNoVolume>> lugar_;
};

// Whether the file is a delivered declaration: it passes its checks and the receipt beside it is
// signed for its number (one left beside a file recorded again since proves nothing of it).
bool Entregue(const QString& caminho, const QString& recibo)
{
    if (!ArquivoRegular(caminho) || recibo.isEmpty() || !ArquivoRegular(recibo))
        return false;
    try {
        RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, caminho);
        declaracao.Carregar();
        declaracao.ValidarArquivo();
        const QString numero = declaracao.GetNrHash();
        RepositorioDeclaracaoCentralTXT comprovante(DocRecibo, recibo);
        comprovante.ValidarRecibo(*declaracao.ObterIdDeclaracao(), numero);
        comprovante.ObterRegistroRecibo()->ValidarAssinaturaRecibo(numero);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The temporaries of writes that were killed are the program's own and nothing else removes them:
// those of the file's name in the folder read, its .BAK and its waiting files. A finishing left
// behind by the start, its folder having answered too late, removes nothing more.
void ExcluirTemporarios(const QString& pasta, const ConteudoPasta& conteudo, const QString& nome)
{
    if (const auto temporarios = conteudo.temporarios.find(nome); temporarios != conteudo.temporarios.end())
        for (const QString& temporario : temporarios->second)
            if (!AbandonadoPeloPedinte())
                QFile::remove(QDir(pasta).filePath(temporario));
}

// The place of the declaration file `nome` in the folder read, judged as the folder spells it.
LugarDoArquivo LugarNaPasta(const QString& pasta, const ConteudoPasta& conteudo, const QString& nome)
{
    const auto listado = conteudo.declaracoes.find(nome);
    return LugarDoArquivo(QDir(pasta).filePath(nome),
                          listado != conteudo.declaracoes.end() ? QDir(pasta).filePath(listado->second)
                                                                : QString(),
                          conteudo.recibos);
}

// What helps with waiting files this program does not finish: a recording of the declaration into
// this folder always replaces them; the program that made them only where they are as a recording
// that stood leaves them, over the file it copied aside. Beside a delivered file nothing says to
// record again: the recording refuses a delivered original.
QString QueAjuda(const LugarDoArquivo& lugar)
{
    const bool entregue = lugar.ListadoEntregue();
    if (!lugar.ConcluivelPorQuemGravou())
        return entregue
                   ? QStringLiteral("\nNenhum programa pode concluí-la, e o arquivo da pasta foi entregue (o "
                                    "recibo de entrega ao lado dele é válido): o que ela deixou não tem mais "
                                    "uso e pode ser apagado (%1).")
                         .arg(lugar.Deixados())
                   : QStringLiteral(
                         "\nNenhum programa pode concluí-la (ela não chegou a ser registrada, ou o "
                         "arquivo da pasta mudou depois dela): grave a declaração de novo nesta "
                         "pasta.");
    return QStringLiteral(
               "\nAbra o programa em que a declaração foi gravada, para que ele conclua a gravação, se "
               "ela chegou a ser registrada nele (em outro computador ou em outra instalação do "
               "programa)") +
           (entregue ? QStringLiteral(".") : QStringLiteral("; ou grave a declaração de novo nesta pasta."));
}

// Waiting files no stored mark holds: told with what helps, and, beside a file this store did not
// record last into this folder (that file may be older than the recording cut short), that file is
// not to be offered.
GravacaoNaoConcluida Alheia(const LugarDoArquivo& lugar)
{
    const bool aoLado = Existe(lugar.Listado());
    QString motivo =
        QStringLiteral("A gravação de %1 foi interrompida e não pode ser concluída por este programa: "
                       "o que ela deixou na pasta (%2) não corresponde a nenhuma gravação "
                       "registrada nas declarações armazenadas aqui.")
            .arg(lugar.Listado(), lugar.Deixados());
    if (aoLado)
        motivo += QStringLiteral(" O arquivo %1 não é o último que este programa gravou nesta pasta e pode "
                                 "ser anterior a essa gravação.")
                      .arg(QFileInfo(lugar.Listado()).fileName());
    return {lugar.Listado(), motivo + QueAjuda(lugar), aoLado, true};
}

// This store's recording stood, but the file in place changed after it was cut short: nothing took
// its place, so that nothing is lost, and the file there is not the one the store marks.
GravacaoNaoConcluida LugarMudou(const LugarDoArquivo& lugar)
{
    const bool aoLado = Existe(lugar.Listado());
    const QString motivo =
        QStringLiteral("Uma gravação de %1 feita por este programa foi interrompida, e o arquivo da pasta "
                       "mudou depois dela (foi entregue, ou gravado em outro computador, em outra instalação "
                       "do programa ou copiado para lá). Para que nada se perca, o que a gravação deixou "
                       "(%2) não foi posto no lugar.\nGravar a declaração de novo nesta pasta substitui esse "
                       "arquivo.")
            .arg(lugar.Listado(), lugar.Deixados());
    GravacaoNaoConcluida gravacao{lugar.Listado(), motivo, aoLado, true};
    gravacao.lugarMudou = true;
    return gravacao;
}

// The file in place was delivered after a recording cut short left what waits beside it: the
// delivered file stays and nothing may take its place, so what waits is of no further use. Where it
// is this store's own recording (its mark stood) and the folder is being used, it is taken away;
// another installation's is named, to be deleted.
GravacaoNaoConcluida DeixadosSemUso(LugarDoArquivo& lugar, bool propria, bool usada)
{
    const QString deixados = lugar.Deixados();
    QString motivo =
        QStringLiteral(
            "Uma gravação de %1 %2foi interrompida, e o arquivo que está na pasta foi entregue depois "
            "dela (o recibo de entrega ao lado dele é válido). O arquivo entregue fica onde está; o que "
            "a gravação deixou (%3) não tem mais uso")
            .arg(lugar.Listado(), propria ? QStringLiteral("feita por este programa ") : QString(), deixados);
    if (!propria || !usada) {
        motivo += QStringLiteral(" e pode ser apagado.");
    } else if (const QStringList restos = lugar.ApagarDeixados(); restos.isEmpty()) {
        motivo += QStringLiteral(" e foi apagado.");
    } else {
        motivo += QStringLiteral(" e pode ser apagado, mas não pôde ser apagado agora:\n%1")
                      .arg(restos.join(u'\n'));
    }
    GravacaoNaoConcluida gravacao{lugar.Listado(), motivo, false, true};
    gravacao.lugarMudou = propria;
    gravacao.entregue = true;
    return gravacao;
}

// While a change of the store waits to be put back, its marks may not have stood: nothing that
// waits in the folder is judged, and the file beside it is not offered without a word.
std::vector<GravacaoNaoConcluida> RetidasAteReporArmazem(const QString& pasta, const ConteudoPasta& conteudo)
{
    std::vector<GravacaoNaoConcluida> retidas;
    for (const auto& [nome, deixados] : conteudo.deixados) {
        const LugarDoArquivo lugar = LugarNaPasta(pasta, conteudo, nome);
        if (!Existe(lugar.Listado()))
            continue;
        retidas.push_back(
            {lugar.Listado(),
             QStringLiteral("Uma gravação de %1 foi interrompida (%2 ficou na pasta), e uma alteração das "
                            "declarações armazenadas espera para ser desfeita: o arquivo %3 pode não ser o "
                            "último gravado. O que espera ali é concluído quando as declarações armazenadas "
                            "forem repostas.")
                 .arg(lugar.Listado(), lugar.Deixados(), QFileInfo(lugar.Listado()).fileName()),
             true, false});
    }
    return retidas;
}

// What recordings cut short left in one folder, reached through whatever path, read once (its
// `conteudo`): finished where a stored mark holds it and the file in place is the one it copied
// aside, left otherwise (and told beside a file this store did not record last into this folder),
// or, beside a file delivered since, told as of no further use and, when it is this store's and the
// folder is being used (`usada`, so that the user hears of it), taken away.
void ConcluirNaPasta(const QString& pasta, const ConteudoPasta& conteudo, const MarcasPorNome& marcas,
                     std::vector<GravacaoNaoConcluida>& naoConcluidas, bool usada)
{
    // A recording killed before its change of the store also leaves its test file there.
    ExcluirArquivosDeTeste(pasta, conteudo);
    for (const auto& [nome, temporarios] : conteudo.temporarios)
        if (marcas.contains(nome) || conteudo.deixados.contains(nome))
            ExcluirTemporarios(pasta, conteudo, nome);
    MarcasDaPasta daPasta(pasta);
    for (const auto& [nome, deixados] : conteudo.deixados) {
        PastaRespondeu();
        LugarDoArquivo lugar = LugarNaPasta(pasta, conteudo, nome);
        const auto& doNome = MarcasDoNome(marcas, nome);
        try {
            switch (lugar.Concluir(doNome, false)) {
            case LugarDoArquivo::Desfecho::Nenhum:
                break;
            case LugarDoArquivo::Desfecho::LugarMudou:
                naoConcluidas.push_back(lugar.EntregueDepois() ? DeixadosSemUso(lugar, true, usada)
                                                               : LugarMudou(lugar));
                break;
            case LugarDoArquivo::Desfecho::Alheio:
                if (lugar.EntregueDepois())
                    naoConcluidas.push_back(DeixadosSemUso(lugar, false, usada));
                else if (!lugar.GravadoPorEste(daPasta.DoNome(doNome)))
                    naoConcluidas.push_back(Alheia(lugar));
                break;
            }
        } catch (const EVeskBase& e) {
            // Nothing is taken away here: what fails is a recording that stood and cannot take its
            // place, so the file beside it is not the one the store marks as recorded.
            naoConcluidas.push_back({lugar.Listado(), e.Mensagem(), true, false});
        }
    }
}

// The folders the stored marks name that are there now, each once whatever the paths that reach
// it; a folder that is away (a removable drive), or does not answer in time (a share gone), is
// finished when it is seen again.
QStringList PastasDasMarcas(const MarcasPorNome& marcas)
{
    QStringList pastas;
    std::set<std::pair<dev_t, ino_t>> vistas;
    for (const auto& [nome, doNome] : marcas)
        for (const GravacaoArquivo& marca : doNome) {
            const QString pasta = QFileInfo(marca.arquivo).absolutePath();
            struct stat info = {};
            if (SondarPasta(pasta, info) && S_ISDIR(info.st_mode) &&
                vistas.insert({info.st_dev, info.st_ino}).second)
                pastas << pasta;
        }
    return pastas;
}

} // namespace

QString ComExtensao(const QString& caminho, const QString& extensao)
{
    const QFileInfo info(caminho);
    return info.dir().filePath(info.completeBaseName() + extensao);
}

QString Mover(const QString& de, const QString& para)
{
    // The start went on without this finishing, its folder having answered too late: what it would
    // change now may be in use by then.
    if (AbandonadoPeloPedinte())
        return QStringLiteral("%1: a pasta não respondeu a tempo").arg(de);
    if (const QString motivo = ConsultarVigiaAlteracao(de, false); !motivo.isEmpty())
        return QStringLiteral("%1: %2").arg(de, motivo);
    const QByteArray origem = QFile::encodeName(de);
    const bool ok = para.isEmpty() ? ::unlink(origem.constData()) == 0 || errno == ENOENT
                                   : ::rename(origem.constData(), QFile::encodeName(para).constData()) == 0;
    return ok ? QString() : QStringLiteral("%1: %2").arg(de, MotivoDoSistema(errno));
}

void ExcluirArquivosDeTeste(const QString& pasta, const ConteudoPasta& conteudo)
{
    for (const QString& nome : conteudo.deTeste)
        Mover(QDir(pasta).filePath(nome), QString());
}

MarcasPorNome MarcasArmazenadas(IFachadaVesk& fachada)
{
    MarcasPorNome marcas;
    const auto ids = fachada.RecuperarIdDeclaracoes();
    for (int i = 0; ids && i < ids->Quantidade(); ++i)
        for (const GravacaoArquivo& gravacao : ids->Obter(i)->GetGravacoes())
            marcas[QFileInfo(gravacao.arquivo).fileName()].push_back(gravacao);
    return marcas;
}

const std::vector<GravacaoArquivo>& MarcasDoNome(const MarcasPorNome& marcas, const QString& caminho)
{
    static const std::vector<GravacaoArquivo> nenhuma;
    const auto it = marcas.find(QFileInfo(caminho).fileName());
    return it != marcas.end() ? it->second : nenhuma;
}

std::vector<GravacaoArquivo> MarcasAposEntrega(const std::vector<GravacaoArquivo>& gravacoes,
                                               const QString& caminho, const QString& resumoEntregue)
{
    std::vector<GravacaoArquivo> seguidas;
    const auto agora = Resumo(caminho);
    if (!agora || resumoEntregue.isEmpty())
        return seguidas;
    const QString nome = QFileInfo(caminho).fileName();
    std::vector<GravacaoArquivo> doNome;
    std::copy_if(gravacoes.begin(), gravacoes.end(), std::back_inserter(doNome),
                 [&](const GravacaoArquivo& marca) {
                     return QFileInfo(marca.arquivo).fileName().compare(nome, Qt::CaseInsensitive) == 0;
                 });
    for (GravacaoArquivo marca : MarcasDaPasta(QFileInfo(caminho).absolutePath()).DoNome(doNome))
        if (marca.resumo == *agora || marca.resumoEntregue == *agora) {
            marca.resumoEntregue = resumoEntregue;
            seguidas.push_back(marca);
        }
    return seguidas;
}

void ExcluirTemporariosDoArquivo(const QString& caminho)
{
    const QString pasta = QFileInfo(caminho).path();
    ExcluirTemporarios(pasta, LerConteudoPasta(pasta), QFileInfo(caminho).fileName());
}

LugarDoArquivo::LugarDoArquivo(const QString& caminho, const QString& listado,
                               std::optional<QStringList> recibos)
    : caminho_(caminho), listado_(listado.isEmpty() ? caminho : listado),
      bak_(ComExtensao(caminho, QStringLiteral(".BAK"))), novo_(caminho + kPendente),
      novoBak_(bak_ + kPendente), recibos_(std::move(recibos))
{
}

QString LugarDoArquivo::Recibo() const
{
    const QFileInfo listado(listado_);
    return recibos_ ? ReciboAoLado(listado.path(), listado.fileName(), *recibos_)
                    : ReciboAoLado(listado.path(), listado.fileName());
}

QString LugarDoArquivo::EstadoDoRecibo() const
{
    const QString recibo = Recibo();
    if (recibo.isEmpty())
        return {};
    return Resumo(recibo).value_or(kReciboIlegivel);
}

bool LugarDoArquivo::ReciboComoFicou(const GravacaoArquivo& marca) const
{
    // A mark stored before the receipt was kept is judged as if the recording had found none: a
    // receipt beside the file now may be of a delivery after it, and the delivered file is kept.
    const QString agora = EstadoDoRecibo();
    return agora != kReciboIlegivel && agora == marca.reciboAnterior.value_or(QString());
}

bool LugarDoArquivo::Pendente() const
{
    return Existe(novo_) || Existe(novoBak_);
}

GravacaoArquivo LugarDoArquivo::Marca() const
{
    const auto resumo = Resumo(novo_);
    const auto resumoBak = Existe(novoBak_) ? Resumo(novoBak_) : std::optional<QString>(QString());
    if (!resumo || !resumoBak)
        throw EVeskBase(QStringLiteral("Erro ao gravar arquivo - %1 (o arquivo gravado não pôde ser "
                                       "lido de novo)")
                            .arg(caminho_));
    return {CaminhoAbsolutoLimpo(caminho_),
            *resumo,
            *resumoBak,
            QString(),
            PastaComoEsta(QFileInfo(caminho_).absolutePath()),
            reciboAnterior_};
}

std::optional<GravacaoArquivo> LugarDoArquivo::Confirmada(const std::vector<GravacaoArquivo>& marcas) const
{
    if (!ArquivoRegular(novo_))
        return std::nullopt;
    const auto resumo = Resumo(novo_);
    const auto resumoBak = Existe(novoBak_) ? Resumo(novoBak_) : Resumo(bak_);
    const auto marca = std::find_if(marcas.begin(), marcas.end(), [&](const GravacaoArquivo& marca) {
        return resumo && marca.resumo == *resumo &&
               (Existe(novoBak_) ? resumoBak == marca.resumoBak
                                 : marca.resumoBak.isEmpty() || resumoBak == marca.resumoBak);
    });
    return marca != marcas.end() ? std::optional(*marca) : std::nullopt;
}

bool LugarDoArquivo::LugarComoFicou(const GravacaoArquivo& marca) const
{
    if (marca.resumoBak.isEmpty())
        return !Existe(caminho_) || QFileInfo(caminho_).isSymLink();
    return Resumo(caminho_) == marca.resumoBak && ReciboComoFicou(marca);
}

bool LugarDoArquivo::ConcluivelPorQuemGravou() const
{
    if (!ArquivoRegular(novo_))
        return false;
    if (!Existe(listado_))
        return !Existe(novoBak_);
    const auto resumo = Resumo(listado_);
    return resumo && resumo == (Existe(novoBak_) ? Resumo(novoBak_) : Resumo(bak_));
}

bool LugarDoArquivo::GravadoPorEste(const std::vector<GravacaoArquivo>& marcasDaPasta) const
{
    const auto resumo = Resumo(listado_);
    return resumo &&
           std::any_of(marcasDaPasta.begin(), marcasDaPasta.end(), [&](const GravacaoArquivo& marca) {
               return marca.resumo == *resumo || marca.resumoEntregue == *resumo;
           });
}

bool LugarDoArquivo::EntregueDepois() const
{
    // The copy the recording made of the file it found: waiting, or already the .BAK beside its new
    // file; none when it found none.
    const QString copia = Existe(novoBak_) ? novoBak_ : Existe(novo_) ? bak_ : QString();
    // The very file copied aside was delivered since when a receipt appeared or changed beside it:
    // the delivery's last write, its number into the file, may never have come.
    const bool reciboMudou =
        confirmada_ && !confirmada_->resumoBak.isEmpty() && !ReciboComoFicou(*confirmada_);
    if (!reciboMudou && !copia.isEmpty() && Existe(copia) && Resumo(copia) == Resumo(listado_))
        return false;
    return ListadoEntregue();
}

bool LugarDoArquivo::ListadoEntregue() const
{
    if (!entregue_)
        entregue_ = Entregue(listado_, Recibo());
    return *entregue_;
}

LugarDoArquivo::Desfecho LugarDoArquivo::Concluir(const std::vector<GravacaoArquivo>& marcas, bool descartar)
{
    if (!Pendente())
        return Desfecho::Nenhum;
    QStringList restos;
    const auto marca = Confirmada(marcas);
    confirmada_ = marca;
    if (marca && LugarComoFicou(*marca)) {
        if (const QString motivo = PorNoLugar(); !motivo.isEmpty())
            restos << motivo;
    } else if (descartar) {
        // This store's copy of a file no longer there is all that is left of that file: it
        // stays, to become the .BAK of the recording about to replace what waits.
        restos = Descartar(marca && !Existe(caminho_));
    } else {
        return marca ? Desfecho::LugarMudou : Desfecho::Alheio;
    }
    if (!restos.isEmpty())
        throw EVeskBase(QStringLiteral("Uma gravação anterior de %1 foi interrompida e não pôde ser "
                                       "concluída:\n%2")
                            .arg(caminho_, restos.join(u'\n')));
    return Desfecho::Nenhum;
}

QString LugarDoArquivo::Deixados() const
{
    QStringList nomes;
    for (const QString& caminho : {novo_, novoBak_})
        if (Existe(caminho))
            nomes << QFileInfo(caminho).fileName();
    return nomes.join(QStringLiteral(" e "));
}

void LugarDoArquivo::GuardarAnterior()
{
    // Read before the file is: a receipt written after this read is one the mark does not hold, and
    // tells that the file copied may have been delivered since.
    reciboAnterior_ = EstadoDoRecibo();
    if (!Existe(caminho_) || QFileInfo(caminho_).isSymLink())
        return;
    const QString naoGravou = QStringLiteral("Erro ao gravar arquivo - %1").arg(caminho_);
    QFile anterior(caminho_);
    if (!AbrirArquivoRegular(anterior))
        throw EVeskBase(naoGravou);
    QByteArray bytes;
    if (!LerTudo(anterior, bytes))
        throw EVeskBase(QStringLiteral("%1 (%2)").arg(naoGravou, MotivoDoSistema(errno)));
    anterior.close();
    PastaRespondeu();
    // A recording given up while this read waited on the folder writes nothing there.
    if (AbandonadoPeloPedinte())
        throw EVeskBase(TextoPastaSemResposta(QFileInfo(caminho_).path()));
    QString motivo;
    if (!GravarArquivoSeguroEscrevendo(novoBak_, EscritaNaPasta(bytes), &motivo))
        throw EVeskBase(QStringLiteral("%1 (%2: %3)").arg(naoGravou, novoBak_, motivo));
}

QString LugarDoArquivo::PorNoLugar()
{
    if (Existe(novoBak_))
        if (const QString motivo = Mover(novoBak_, bak_); !motivo.isEmpty())
            return QStringLiteral("A cópia do arquivo anterior ficou em %1 (%2), e o arquivo novo em %3.")
                .arg(novoBak_, motivo, novo_);
    if (const QString motivo = Mover(novo_, caminho_); !motivo.isEmpty())
        return QStringLiteral("O arquivo novo ficou em %1 (%2); o anterior está em %3 e em %4.")
            .arg(novo_, motivo, caminho_, bak_);
    return {};
}

QStringList LugarDoArquivo::ApagarDeixados()
{
    QStringList restos;
    for (const QString& caminho : {novo_, novoBak_})
        if (Existe(caminho))
            if (const QString motivo = Mover(caminho, QString()); !motivo.isEmpty())
                restos << motivo;
    return restos;
}

QStringList LugarDoArquivo::Descartar(bool guardarCopia)
{
    QStringList restos;
    for (const QString& caminho : {novo_, novoBak_})
        if (Existe(caminho) && !(guardarCopia && caminho == novoBak_))
            if (const QString motivo = Mover(caminho, QString()); !motivo.isEmpty())
                restos << QStringLiteral("O arquivo %1 não pôde ser apagado (%2); a próxima gravação "
                                         "desta declaração nesta pasta o apagará, ou o porá no lugar "
                                         "se a gravação que o deixou tiver sido concluída.")
                              .arg(caminho, motivo);
    return restos;
}

ConclusaoNaPasta PrepararConclusao(const QString& pasta)
{
    // While a change of the store waits to be put back, its marks may not have stood.
    std::shared_ptr<const MarcasPorNome> marcas;
    if (!TransacaoArmazem::Pendente())
        marcas = std::make_shared<const MarcasPorNome>(MarcasArmazenadas(*FabricaVesk::ObterFachada()));
    return [pasta, marcas](const std::optional<ConteudoPasta>& conteudo) {
        std::vector<GravacaoNaoConcluida> naoConcluidas;
        if (!conteudo)
            return naoConcluidas;
        if (!marcas)
            return RetidasAteReporArmazem(pasta, *conteudo);
        // Whether a mark is of this folder is told by this folder alone, as the mark kept it: the
        // folders the marks name are not asked for here, so that a share gone costs a screen nothing.
        ConcluirNaPasta(pasta, *conteudo, *marcas, naoConcluidas, true);
        return naoConcluidas;
    };
}

std::vector<GravacaoNaoConcluida> ConcluirGravacoesInterrompidas(const QString& pasta)
{
    if (!pasta.isEmpty()) {
        // The folder a screen uses, chosen by the user: asked for again, listed and finished within
        // bounded waits (one that does not answer is told, and holds nothing).
        const ConclusaoNaPasta concluir = PrepararConclusao(pasta);
        const auto naoConcluidas = std::make_shared<std::vector<GravacaoNaoConcluida>>();
        UsarPastaEscolhida(pasta, [concluir, naoConcluidas](const std::optional<ConteudoPasta>& conteudo) {
            *naoConcluidas = concluir(conteudo);
        });
        return std::move(*naoConcluidas);
    }
    std::vector<GravacaoNaoConcluida> naoConcluidas;
    if (TransacaoArmazem::Pendente())
        return naoConcluidas;
    const auto marcas =
        std::make_shared<const MarcasPorNome>(MarcasArmazenadas(*FabricaVesk::ObterFachada()));
    // Every folder the marks name is asked for at once, under one bounded wait: those that do not
    // answer (a share gone, however many folders it holds) cost that one wait, and are finished when
    // next used.
    QStringList nomeadas;
    for (const auto& [nome, doNome] : *marcas)
        for (const GravacaoArquivo& marca : doNome)
            nomeadas << QFileInfo(marca.arquivo).absolutePath();
    nomeadas.removeDuplicates();
    const SondagemDePastas sondagem(nomeadas);
    // Each folder that answered is then finished whole, its listing included, on a helper of its own,
    // side by side under one more bound: a folder whose attributes answer from a cache while its
    // listing holds does not hold the start either. A finishing left behind changes nothing more.
    std::vector<TrabalhoDePasta> trabalhos;
    std::vector<std::shared_ptr<std::vector<GravacaoNaoConcluida>>> achadas;
    for (const QString& pastaDaMarca : PastasDasMarcas(*marcas)) {
        auto achada = std::make_shared<std::vector<GravacaoNaoConcluida>>();
        trabalhos.push_back({pastaDaMarca, [pastaDaMarca, marcas, achada] {
                                 const ConteudoPasta conteudo = LerConteudoPasta(pastaDaMarca);
                                 if (!AbandonadoPeloPedinte())
                                     ConcluirNaPasta(pastaDaMarca, conteudo, *marcas, *achada, false);
                             }});
        achadas.push_back(std::move(achada));
    }
    const std::vector<bool> feitos = ExecutarLadoALado(trabalhos);
    for (std::size_t i = 0; i < feitos.size(); ++i)
        if (feitos[i])
            naoConcluidas.insert(naoConcluidas.end(), achadas[i]->begin(), achadas[i]->end());
    // Another installation's recording is its own to finish, and one whose file in place changed after
    // it is told where the folder is used: the start says nothing of them.
    std::erase_if(naoConcluidas, [](const GravacaoNaoConcluida& gravacao) { return gravacao.alheia; });
    return naoConcluidas;
}

void ConcluirGravacaoDoArquivo(const QString& caminho)
{
    if (TransacaoArmazem::Pendente())
        return;
    ExcluirTemporariosDoArquivo(caminho);
    LugarDoArquivo(caminho).Concluir(MarcasDoNome(MarcasArmazenadas(*FabricaVesk::ObterFachada()), caminho),
                                     true);
}
