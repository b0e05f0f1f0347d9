#include "delivery/gerador_txt.h"

#include "delivery/entrega.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/sondagem_pasta.h"
#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/validador.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/transacao_armazem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString ComExtensao(const QString& caminho, const QString& extensao)
{
    const QFileInfo info(caminho);
    return info.dir().filePath(info.completeBaseName() + extensao);
}

// Why a receipt the transmission program should have written does not read: told in the
// user's terms when the file is missing or empty (a program that could not write it), else the
// reader's own message.
QString MotivoReciboIlegivel(const QString& caminho, const std::exception& e)
{
    const QFileInfo info(caminho);
    if (!info.exists())
        return QStringLiteral("o arquivo não existe");
    if (info.isFile() && info.size() == 0)
        return QStringLiteral("o arquivo está vazio");
    if (const auto* vesk = dynamic_cast<const EVeskBase*>(&e))
        return vesk->Mensagem();
    return QString::fromLocal8Bit(e.what());
}

// Renames or removes one file of the chosen folder, each change asked of the watcher on its own;
// the empty text, or why not.
QString Mover(const QString& de, const QString& para)
{
    if (const QString motivo = ConsultarVigiaAlteracao(de, false); !motivo.isEmpty())
        return QStringLiteral("%1: %2").arg(de, motivo);
    const QByteArray origem = QFile::encodeName(de);
    const bool ok = para.isEmpty() ? ::unlink(origem.constData()) == 0 || errno == ENOENT
                                   : ::rename(origem.constData(), QFile::encodeName(para).constData()) == 0;
    return ok ? QString() : QStringLiteral("%1: %2").arg(de, MotivoDoSistema(errno));
}

// What a run killed between making and erasing its test file left is the program's own.
void ExcluirArquivosDeTeste(const QString& pasta, const ConteudoPasta& conteudo)
{
    for (const QString& nome : conteudo.deTeste)
        Mover(QDir(pasta).filePath(nome), QString());
}

// Creates and erases a test file: a folder that is missing or will not take a file is refused
// before anything is written. The test file's name is a new one every time, so that nothing
// already in the folder (a test file left by a run that was killed) makes a folder that takes
// files look protected.
void TestarPasta(const QString& pasta)
{
    if (!QFileInfo(pasta).isDir())
        throw EVeskBase(QStringLiteral("Pasta de gravação não encontrada: %1.").arg(pasta));
    ExcluirArquivosDeTeste(pasta, LerConteudoPasta(pasta));
    const QDir dir(pasta);
    const QString modelo = dir.filePath(QStringLiteral("VESK2006-teste-XXXXXX.tst"));
    const EVeskBase recusada(QStringLiteral("Meio magnético com defeito ou protegido contra gravação!"));
    // Made and erased: two changes of the folder, the first one needing room.
    if (!ConsultarVigiaAlteracao(modelo, true).isEmpty())
        throw recusada;
    QTemporaryFile teste(modelo);
    if (!teste.open())
        throw recusada;
    if (!ConsultarVigiaAlteracao(teste.fileName(), false).isEmpty()) {
        teste.setAutoRemove(false); // as a removal that failed leaves it
        throw recusada;
    }
}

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

// Every stored mark, by the name of the file it names. One folder has many spellings (a link and
// its target, a drive mounted again at another place), so what a recording left is matched to a
// mark by the file's name and the digests of what it left, never by the folder's path.
using MarcasPorNome = std::map<QString, std::vector<GravacaoArquivo>>;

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

// The marks of the recordings into one folder, found by the folder's identity whatever path each
// spells it with; a recording of the same name into another folder is not one of them. A mark whose
// path reaches no file of its name may be of this folder found at another place (a drive mounted
// again elsewhere, its first place gone or empty): it counts as this folder's.
class MarcasDaPasta
{
  public:
    explicit MarcasDaPasta(const QString& pasta) : identidade_(Identidade(pasta)) {}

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
        const QString pasta = QFileInfo(marca.arquivo).absolutePath();
        auto [vista, nova] = vistas_.try_emplace(pasta);
        if (nova)
            vista->second = Identidade(pasta);
        // A folder that is not there (or does not answer) holds no file of the mark's name.
        return !vista->second || vista->second == identidade_ || !Existe(marca.arquivo);
    }

    std::optional<IdentidadePasta> identidade_;
    std::map<QString, std::optional<IdentidadePasta>> vistas_;
};

// The place of a declaration file in the chosen folder and how a recording takes it. The folder
// holds, at every moment, the earlier pair (the file and its .BAK) or the new one whole: what needs
// room is written first, under names of its own beside them ("<file>.nova", the new file, and
// "<.BAK>.nova", the copy of the earlier file that becomes the .BAK), while the store's change is
// made; that change keeps a mark of the recording (the file's path and the digests of both new
// files), and only once the store took it do they take their places, by renames, the .BAK first.
// A recording killed before that leaves those names; whoever uses the folder next (the next start,
// a recording, the transmission screen), through whatever path, finishes it when a stored mark of
// that file's name holds the digests of those very files (its change stood) and the file in place
// is still the one the recording copied aside (or none, when it found none): a file that changed
// since (delivered with its receipt beside it, recorded by another installation, copied by hand)
// is never replaced by a finishing. Files no mark names may be another installation's, sharing the
// folder (a pen drive): only a recording of this declaration into the folder replaces them. The
// declaration's "recorded" flag cannot tell: it stays on from any earlier recording, into this
// folder or another.
class LugarDoArquivo
{
  public:
    // `listado`: the file in place as the folder spells it (the transmission list takes a name
    // whatever its case), the one judged and answered; the recording's own name when none is there.
    explicit LugarDoArquivo(const QString& caminho, const QString& listado = QString())
        : caminho_(caminho), listado_(listado.isEmpty() ? caminho : listado),
          bak_(ComExtensao(caminho, QStringLiteral(".BAK"))), novo_(caminho + kPendente),
          novoBak_(bak_ + kPendente)
    {
    }

    // What the finishing of a recording cut short came to.
    enum class Desfecho {
        Nenhum,     // nothing waited, or what waited took its place or went
        Alheio,     // what waits is no recording this store holds a mark of
        LugarMudou, // this store's recording stood, but the file in place changed after it
    };

    const QString& Caminho() const { return caminho_; }
    const QString& Listado() const { return listado_; }
    const QString& Novo() const { return novo_; }
    bool Pendente() const { return Existe(novo_) || Existe(novoBak_); }

    // The mark of the files written for this recording, for the store's change to keep.
    GravacaoArquivo Marca() const
    {
        const auto resumo = Resumo(novo_);
        const auto resumoBak = Existe(novoBak_) ? Resumo(novoBak_) : std::optional<QString>(QString());
        if (!resumo || !resumoBak)
            throw EVeskBase(QStringLiteral("Erro ao gravar arquivo - %1 (o arquivo gravado não pôde ser "
                                           "lido de novo)")
                                .arg(caminho_));
        return {CaminhoAbsolutoLimpo(caminho_), *resumo, *resumoBak};
    }

    // The stored mark of the recording whose files wait here, when its change of the store stood:
    // it holds the new file's digest and that of the copy of the earlier one, waiting beside it or,
    // once it took its place, in the .BAK (none when the recording found no earlier file).
    std::optional<GravacaoArquivo> Confirmada(const std::vector<GravacaoArquivo>& marcas) const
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

    // Whether the file in place is still the one the recording of `marca` copied aside, or, when
    // it found none, nothing is there but a link it would have replaced unread.
    bool LugarComoFicou(const GravacaoArquivo& marca) const
    {
        if (marca.resumoBak.isEmpty())
            return !Existe(caminho_) || QFileInfo(caminho_).isSymLink();
        return Resumo(caminho_) == marca.resumoBak;
    }

    // Whether what waits is as a recording that stood leaves it over the file in place, so that the
    // program that made it may finish it: the new file is there, and the file in place is the copy
    // waiting beside it, or the .BAK it already became, or nothing.
    bool ConcluivelPorQuemGravou() const
    {
        if (!ArquivoRegular(novo_))
            return false;
        if (!Existe(listado_))
            return !Existe(novoBak_);
        const auto resumo = Resumo(listado_);
        return resumo && resumo == (Existe(novoBak_) ? Resumo(novoBak_) : Resumo(bak_));
    }

    // Whether the file in place is one this store recorded into this folder (a mark of this folder
    // holds its digest).
    bool GravadoPorEste(const std::vector<GravacaoArquivo>& marcasDaPasta) const
    {
        const auto resumo = Resumo(listado_);
        return resumo && std::any_of(marcasDaPasta.begin(), marcasDaPasta.end(),
                                     [&](const GravacaoArquivo& marca) { return marca.resumo == *resumo; });
    }

    // What an earlier recording cut short left here: finished when a stored mark holds it and the
    // file in place is the one it copied aside; left as it is otherwise, or taken away when
    // `descartar` (a recording of this file is about to replace it). Raises EVeskBase, saying what
    // stays where, when a recording that stood cannot be finished or what was to go cannot be
    // taken away.
    Desfecho Concluir(const std::vector<GravacaoArquivo>& marcas, bool descartar)
    {
        if (!Pendente())
            return Desfecho::Nenhum;
        QStringList restos;
        const auto marca = Confirmada(marcas);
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

    // The files a recording that cannot be finished left waiting, by name.
    QString Deixados() const
    {
        QStringList nomes;
        for (const QString& caminho : {novo_, novoBak_})
            if (Existe(caminho))
                nomes << QFileInfo(caminho).fileName();
        return nomes.join(QStringLiteral(" e "));
    }

    // The earlier file, when there is one, copied whole under the name of the new .BAK; a link in
    // its place is not the taxpayer's file and is replaced without being read.
    void GuardarAnterior()
    {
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
        QString motivo;
        if (!GravarArquivoSeguro(novoBak_, bytes, &motivo))
            throw EVeskBase(QStringLiteral("%1 (%2: %3)").arg(naoGravou, novoBak_, motivo));
    }

    // The new pair takes its place: the .BAK first, so that the earlier file is in it before the
    // new one replaces it. The empty text, or what stays where, in the user's terms. Run again
    // after an interruption, it goes on from where it stopped.
    QString PorNoLugar()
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

    // The new files go, the new one first (without it, what stays is never put in place), the copy
    // of the earlier file too unless `guardarCopia`. Answers nothing, or what stays, in the user's
    // terms.
    QStringList Descartar(bool guardarCopia = false)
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

  private:
    static inline const QString kPendente = QStringLiteral(".nova");

    QString caminho_;
    QString listado_;
    QString bak_;
    QString novo_;
    QString novoBak_;
};

// The temporaries of writes that were killed are the program's own and nothing else removes them:
// those of the file's name in the folder read, its .BAK and its waiting files.
void ExcluirTemporarios(const QString& pasta, const ConteudoPasta& conteudo, const QString& nome)
{
    if (const auto temporarios = conteudo.temporarios.find(nome); temporarios != conteudo.temporarios.end())
        for (const QString& temporario : temporarios->second)
            QFile::remove(QDir(pasta).filePath(temporario));
}

void ExcluirTemporariosDoArquivo(const QString& caminho)
{
    const QString pasta = QFileInfo(caminho).path();
    ExcluirTemporarios(pasta, LerConteudoPasta(pasta), QFileInfo(caminho).fileName());
}

// The place of the declaration file `nome` in the folder read, judged as the folder spells it.
LugarDoArquivo LugarNaPasta(const QString& pasta, const ConteudoPasta& conteudo, const QString& nome)
{
    const auto listado = conteudo.declaracoes.find(nome);
    return LugarDoArquivo(QDir(pasta).filePath(nome), listado != conteudo.declaracoes.end()
                                                          ? QDir(pasta).filePath(listado->second)
                                                          : QString());
}

// What helps with waiting files this program does not finish: a recording of the declaration into
// this folder always replaces them; the program that made them only where they are as a recording
// that stood leaves them, over the file it copied aside.
QString QueAjuda(const LugarDoArquivo& lugar)
{
    if (!lugar.ConcluivelPorQuemGravou())
        return QStringLiteral("\nNenhum programa pode concluí-la (ela não chegou a ser registrada, ou o "
                              "arquivo da pasta mudou depois dela): grave a declaração de novo nesta pasta.");
    return QStringLiteral(
        "\nAbra o programa em que a declaração foi gravada, para que ele conclua a gravação, se ela "
        "chegou a ser registrada nele (em outro computador ou em outra instalação do programa); ou "
        "grave a declaração de novo nesta pasta.");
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

// While a change of the store waits to be put back, its marks may not have stood: nothing that
// waits in the folder is judged, and the file beside it is not offered without a word.
std::vector<GravacaoNaoConcluida> RetidasAteReporArmazem(const QString& pasta)
{
    std::vector<GravacaoNaoConcluida> retidas;
    const ConteudoPasta conteudo = LerConteudoPasta(pasta);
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

// What recordings cut short left in one folder, reached through whatever path, read once: finished
// where a stored mark holds it and the file in place is the one it copied aside, left otherwise
// (and told beside a file this store did not record last into this folder).
void ConcluirNaPasta(const QString& pasta, const MarcasPorNome& marcas,
                     std::vector<GravacaoNaoConcluida>& naoConcluidas)
{
    const ConteudoPasta conteudo = LerConteudoPasta(pasta);
    // A recording killed before its change of the store also leaves its test file there.
    ExcluirArquivosDeTeste(pasta, conteudo);
    for (const auto& [nome, temporarios] : conteudo.temporarios)
        if (marcas.contains(nome) || conteudo.deixados.contains(nome))
            ExcluirTemporarios(pasta, conteudo, nome);
    MarcasDaPasta daPasta(pasta);
    for (const auto& [nome, deixados] : conteudo.deixados) {
        LugarDoArquivo lugar = LugarNaPasta(pasta, conteudo, nome);
        const auto& doNome = MarcasDoNome(marcas, nome);
        try {
            switch (lugar.Concluir(doNome, false)) {
            case LugarDoArquivo::Desfecho::Nenhum:
                break;
            case LugarDoArquivo::Desfecho::LugarMudou:
                naoConcluidas.push_back(LugarMudou(lugar));
                break;
            case LugarDoArquivo::Desfecho::Alheio:
                if (!lugar.GravadoPorEste(daPasta.DoNome(doNome)))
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

QString GeradorTXT::NomeArquivo(const IdDeclaracao& id, bool copia)
{
    return id.GetCPF() + QStringLiteral("-VESK-2006-2005-") +
           (id.GetRetificadora() == SimNaoSim ? QStringLiteral("RETIF.") : QStringLiteral("ORIGI.")) +
           (copia ? QStringLiteral("DBK") : QStringLiteral("DEC"));
}

QString GeradorTXT::MontarNomeArquivo(const IdDeclaracao& id, bool copia, const QString& pasta)
{
    QString nome = pasta;
    if (!nome.endsWith(u'/') && !nome.endsWith(u'\\'))
        nome += u'/';
    nome += NomeArquivo(id, copia);
    TestarPasta(pasta);
    try {
        Validador::ValidarCPF(id.GetCPF());
    } catch (const EVeskBase&) {
        throw EVeskBase(QStringLiteral("CPF da Identificacao da Declaracao inválido: %1").arg(id.GetCPF()));
    }
    return nome;
}

// The file and the declaration's recorded mark in the store go together: the store's part is one
// change of the store, made while the new file waits beside the earlier one, and the new file takes
// its place only once that change stood; when it fails the new files go and the folder is as it was.
QString GeradorTXT::GravarDeclaracao(std::shared_ptr<IdDeclaracao> id, const QString& pasta)
{
    id_ = id;
    const QString caminho = MontarNomeArquivo(*id, false, pasta);
    auto fachada = FabricaVesk::ObterFachada();
    LugarDoArquivo lugar(caminho);
    // While a change of the store waits to be put back, its marks may not have stood: what a
    // recording left waits too (the change below puts the store back first, or refuses).
    const bool decidido = !TransacaoArmazem::Pendente();
    if (decidido) {
        ExcluirTemporariosDoArquivo(caminho);
        lugar.Concluir(MarcasDoNome(MarcasArmazenadas(*fachada), caminho), true);
    }
    bool escreveu = false;
    const auto armazenada = fachada->RecuperarIdDeclaracao(id->GetIDDeclaracao());
    const bool geradaAntes = armazenada ? armazenada->GetGerada() : id->GetGerada();
    const auto gravacoesAntes = id->GetGravacoes();
    GravacaoArquivo marca;
    try {
        fachada->AlterarDeclaracoes({id->GetIDDeclaracao()}, [&] {
            escreveu = true;
            lugar.GuardarAnterior();
            RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
            repositorio.Documento().GravarEm(lugar.Novo());
            repositorio.GravarDeclaracao(id, [&](IdDeclaracao& salva) {
                marca = lugar.Marca();
                salva.RegistrarGravacao(marca);
            });
        });
    } catch (const std::exception& e) {
        // The store is back as it was, its mark too; what this run holds in memory says so again.
        id->SetGerada(geradaAntes);
        id->SetGravacoes(gravacoesAntes);
        if (armazenada)
            armazenada->SetGerada(geradaAntes);
        // The error says nothing was recorded; when the new files could not be taken away, it says
        // which stay and what becomes of them.
        const QStringList restos = decidido || escreveu ? lugar.Descartar() : QStringList();
        if (restos.isEmpty())
            throw;
        const auto* vesk = dynamic_cast<const EVeskBase*>(&e);
        throw EVeskBase((vesk ? vesk->Mensagem() : QString::fromLocal8Bit(e.what())) + u'\n' +
                        restos.join(u'\n'));
    }
    // The caller's identity may be the one the store saves next: it keeps the mark.
    id->RegistrarGravacao(marca);
    // The store marks the declaration as recorded from here on: a file that cannot take its place
    // now takes it when this folder is used next.
    if (const QString motivo = lugar.PorNoLugar(); !motivo.isEmpty())
        throw EVeskBase(QStringLiteral("A declaração consta como gravada, mas a gravação do arquivo %1 não "
                                       "pôde ser concluída. %2\nGrave a declaração de novo nesta pasta para "
                                       "concluí-la.")
                            .arg(caminho, motivo));
    return caminho;
}

void GeradorTXT::ConcluirGravacaoInterrompida(const IdDeclaracao& id, const QString& pasta)
{
    const QString caminho = MontarNomeArquivo(id, false, pasta);
    if (TransacaoArmazem::Pendente())
        return;
    ExcluirTemporariosDoArquivo(caminho);
    LugarDoArquivo(caminho).Concluir(MarcasDoNome(MarcasArmazenadas(*FabricaVesk::ObterFachada()), caminho),
                                     true);
}

std::vector<GravacaoNaoConcluida> GeradorTXT::ConcluirGravacoesInterrompidas(const QString& pasta)
{
    std::vector<GravacaoNaoConcluida> naoConcluidas;
    if (TransacaoArmazem::Pendente())
        return pasta.isEmpty() ? naoConcluidas : RetidasAteReporArmazem(pasta);
    const MarcasPorNome marcas = MarcasArmazenadas(*FabricaVesk::ObterFachada());
    if (!pasta.isEmpty()) {
        if (QFileInfo(pasta).isDir())
            ConcluirNaPasta(pasta, marcas, naoConcluidas);
        return naoConcluidas;
    }
    // Every folder the marks name is asked for at once, each within a bounded wait: one that does
    // not answer (a share gone) does not hold the start, and is finished when it is next used.
    QStringList nomeadas;
    for (const auto& [nome, doNome] : marcas)
        for (const GravacaoArquivo& marca : doNome)
            nomeadas << QFileInfo(marca.arquivo).absolutePath();
    nomeadas.removeDuplicates();
    const SondagemDePastas sondagem(nomeadas);
    for (const QString& pastaDaMarca : PastasDasMarcas(marcas))
        ConcluirNaPasta(pastaDaMarca, marcas, naoConcluidas);
    // Another installation's recording is its own to finish, and one whose file in place changed after
    // it is told where the folder is used: the start says nothing of them.
    std::erase_if(naoConcluidas, [](const GravacaoNaoConcluida& gravacao) { return gravacao.alheia; });
    return naoConcluidas;
}

bool GeradorTXT::PodeGravar(std::shared_ptr<IdDeclaracao> id, const QString& pasta)
{
    id_ = id;
    try {
        const QString caminho = MontarNomeArquivo(*id, false, pasta);
        if (!QFileInfo::exists(caminho))
            return true;
        RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, caminho);
        declaracao.Carregar();
        declaracao.ValidarArquivo();
        const QString hash = declaracao.GetNrHash();
        const QString recibo = ComExtensao(caminho, QStringLiteral(".REC"));
        if (!QFileInfo::exists(recibo))
            return true;
        RepositorioDeclaracaoCentralTXT(DocRecibo, recibo).ValidarRecibo(*id, hash);
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

bool GeradorTXT::GravarCopiaSeguranca(std::shared_ptr<IdDeclaracao> id, const QString& pasta)
{
    id_ = id;
    const QString caminho = MontarNomeArquivo(*id, true, pasta);
    if (QFileInfo::exists(caminho) &&
        TMsgErro::Confirmar(
            QStringLiteral("Já existe uma cópia de segurança para a declaração do contribuinte %s na "
                           "seguinte pasta: %s O prosseguimento desta cópia apagará o arquivo "
                           "anterior. Deseja continuar? "),
            {id->GetCPFFormatado(), pasta}) != TResultadoModal::Sim)
        return true;
    Declaracao* declaracao = FabricaVesk::ObterFachada()->RecuperarDeclaracao(id);
    RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).GravarCopia(*declaracao);
    return false;
}

void GeradorTXT::GravarNumeroRecibo(Declaracao*, const QString& pasta, const QString& numero)
{
    QString caminho;
    EntregaDeclaracao::AvisarSeFalhar(EntregaDeclaracao::kNumeroNaoGravado, pasta, [&] {
        if (!id_)
            throw EVeskBase(QStringLiteral("nenhuma declaração gravada"));
        caminho = MontarNomeArquivo(*id_, false, pasta);
    });
    if (!caminho.isEmpty() && QFileInfo::exists(caminho))
        EntregaDeclaracao::GravarNumeroRecibo(caminho, numero);
}

void GeradorTXT::CopiarParaTransmitidas(std::shared_ptr<IdDeclaracao>, const QString& pasta)
{
    if (!id_)
        return;
    EntregaDeclaracao::CopiarParaTransmitidas(MontarNomeArquivo(*id_, false, pasta));
}

QString GatewayAdaptor::ObterNumeroRecibo(const QString& caminhoDeclaracao)
{
    const QString caminhoRecibo = ComExtensao(caminhoDeclaracao, QStringLiteral(".REC"));
    try {
        RepositorioDeclaracaoCentralTXT recibo(DocRecibo, caminhoRecibo);
        recibo.Carregar();
        recibo.ObterRegistroRecibo()->GetCampo(QStringLiteral("GATEWAY")).GetComoInteiro();
    } catch (const std::exception& e) {
        throw EVeskBase(kReciboIlegivel.arg(caminhoRecibo, MotivoReciboIlegivel(caminhoRecibo, e)));
    }
    RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, caminhoDeclaracao);
    declaracao.Carregar();
    return declaracao.GetNrHash();
}
