#include "delivery/gerador_txt.h"

#include "delivery/entrega.h"
#include "delivery/repositorio_declaracao.h"
#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "model/validador.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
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
    return ok ? QString() : QStringLiteral("%1: %2").arg(de, QString::fromLocal8Bit(std::strerror(errno)));
}

// Creates and erases a test file: a folder that is missing or will not take a file is refused
// before anything is written. The test file's name is a new one every time, so that nothing
// already in the folder (a test file left by a run that was killed) makes a folder that takes
// files look protected.
void TestarPasta(const QString& pasta)
{
    if (!QFileInfo(pasta).isDir())
        throw EVeskBase(QStringLiteral("Pasta de gravação não encontrada: %1.").arg(pasta));
    // What a run killed between making and erasing its test file left is the program's own.
    static const QRegularExpression deTeste(QStringLiteral("^VESK2006-teste-[A-Za-z0-9]{6}\\.tst$"));
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList({QStringLiteral("VESK2006-teste-*.tst")},
                                             QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive))
        if (deTeste.match(nome).hasMatch())
            Mover(dir.filePath(nome), QString());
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

// The place of a declaration file in the chosen folder and how a recording takes it. The folder
// holds, at every moment, the earlier pair (the file and its .BAK) or the new one whole: what needs
// room is written first, under names of its own beside them ("<file>.nova", the new file, and
// "<.BAK>.nova", the copy of the earlier file that becomes the .BAK), while the store's change is
// made; only once the store took it do they take their places, by renames, the .BAK first. A
// recording killed before that leaves those names, and the next recording of the declaration into
// the folder finishes it when the store marks the declaration as recorded (its change stood), or
// takes them away when it does not: the folder and the store agree again before anything else.
class LugarDoArquivo
{
  public:
    explicit LugarDoArquivo(const QString& caminho)
        : caminho_(caminho), bak_(ComExtensao(caminho, QStringLiteral(".BAK"))), novo_(caminho + kPendente),
          novoBak_(bak_ + kPendente)
    {
    }

    const QString& Novo() const { return novo_; }

    // What an earlier recording cut short left here, finished or taken away by the store's mark.
    void Concluir(bool gerada)
    {
        // The temporaries of writes that were killed are the program's own and nothing else
        // removes them.
        for (const QString& caminho : {caminho_, bak_, novo_, novoBak_})
            ExcluirTemporariosDe(caminho);
        if (!Existe(novo_) && !Existe(novoBak_))
            return;
        QStringList restos;
        if (gerada && ArquivoRegular(novo_)) {
            if (const QString motivo = PorNoLugar(); !motivo.isEmpty())
                restos << motivo;
        } else {
            restos = Descartar();
        }
        if (!restos.isEmpty())
            throw EVeskBase(QStringLiteral("Uma gravação anterior de %1 foi interrompida e não pôde ser "
                                           "concluída:\n%2")
                                .arg(caminho_, restos.join(u'\n')));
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
        const QByteArray bytes = anterior.readAll();
        if (anterior.error() != QFileDevice::NoError)
            throw EVeskBase(QStringLiteral("%1 (%2)").arg(naoGravou, anterior.errorString()));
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

    // The new files go, the new one first (without it, what stays is never put in place). Answers
    // nothing, or what stays, in the user's terms.
    QStringList Descartar()
    {
        QStringList restos;
        for (const QString& caminho : {novo_, novoBak_})
            if (Existe(caminho))
                if (const QString motivo = Mover(caminho, QString()); !motivo.isEmpty())
                    restos << QStringLiteral("O arquivo %1 não pôde ser apagado (%2); a próxima gravação "
                                             "desta declaração nesta pasta o apagará, ou o porá no lugar "
                                             "se a declaração constar como gravada.")
                                  .arg(caminho, motivo);
        return restos;
    }

  private:
    static inline const QString kPendente = QStringLiteral(".nova");

    QString caminho_;
    QString bak_;
    QString novo_;
    QString novoBak_;
};

} // namespace

QString GeradorTXT::MontarNomeArquivo(const IdDeclaracao& id, bool copia, const QString& pasta)
{
    QString nome = pasta;
    if (!nome.endsWith(u'/') && !nome.endsWith(u'\\'))
        nome += u'/';
    nome += id.GetCPF() + QStringLiteral("-VESK-2006-2005-") +
            (id.GetRetificadora() == SimNaoSim ? QStringLiteral("RETIF.") : QStringLiteral("ORIGI.")) +
            (copia ? QStringLiteral("DBK") : QStringLiteral("DEC"));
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
    const auto armazenada = fachada->RecuperarIdDeclaracao(id->GetIDDeclaracao());
    const bool geradaAntes = armazenada ? armazenada->GetGerada() : id->GetGerada();
    LugarDoArquivo lugar(caminho);
    lugar.Concluir(geradaAntes);
    try {
        fachada->AlterarDeclaracoes({id->GetIDDeclaracao()}, [&] {
            lugar.GuardarAnterior();
            RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
            repositorio.Documento().GravarEm(lugar.Novo());
            repositorio.GravarDeclaracao(id);
        });
    } catch (const std::exception& e) {
        // The store is back as it was, its mark too; what this run holds in memory says so again.
        id->SetGerada(geradaAntes);
        if (armazenada)
            armazenada->SetGerada(geradaAntes);
        // The error says nothing was recorded; when the new files could not be taken away, it says
        // which stay and what becomes of them.
        const QStringList restos = lugar.Descartar();
        if (restos.isEmpty())
            throw;
        const auto* vesk = dynamic_cast<const EVeskBase*>(&e);
        throw EVeskBase((vesk ? vesk->Mensagem() : QString::fromLocal8Bit(e.what())) + u'\n' +
                        restos.join(u'\n'));
    }
    // The store marks the declaration as recorded from here on: a file that cannot take its place
    // now takes it at the next recording into this folder.
    if (const QString motivo = lugar.PorNoLugar(); !motivo.isEmpty())
        throw EVeskBase(QStringLiteral("A declaração consta como gravada, mas a gravação do arquivo %1 não "
                                       "pôde ser concluída. %2\nGrave a declaração de novo nesta pasta para "
                                       "concluí-la.")
                            .arg(caminho, motivo));
    return caminho;
}

void GeradorTXT::ConcluirGravacaoInterrompida(const IdDeclaracao& id, const QString& pasta)
{
    const auto armazenada = FabricaVesk::ObterFachada()->RecuperarIdDeclaracao(id.GetIDDeclaracao());
    LugarDoArquivo(MontarNomeArquivo(id, false, pasta))
        .Concluir(armazenada ? armazenada->GetGerada() : id.GetGerada());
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
