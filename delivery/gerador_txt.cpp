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
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

QString ComExtensao(const QString& caminho, const QString& extensao)
{
    const QFileInfo info(caminho);
    return info.dir().filePath(info.completeBaseName() + extensao);
}

// Creates and erases a test file: a folder that is missing or will not take a file is refused
// before anything is written. The test file's name is a new one every time, so that nothing
// already in the folder (a test file left by a run that was killed) makes a folder that takes
// files look protected.
void TestarPasta(const QString& pasta)
{
    if (!QFileInfo(pasta).isDir())
        throw EVeskBase(QStringLiteral("Pasta de gravação não encontrada: %1.").arg(pasta));
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral("VESK2006-teste-XXXXXX.tst")));
    if (!teste.open())
        throw EVeskBase(QStringLiteral("Meio magnético com defeito ou protegido contra gravação!"));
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

// Renames or removes one file of the chosen folder; the empty text, or why not.
QString Mover(const QString& de, const QString& para)
{
    if (const QString motivo = ConsultarVigiaAlteracao(de, false); !motivo.isEmpty())
        return QStringLiteral("%1: %2").arg(de, motivo);
    const QByteArray origem = QFile::encodeName(de);
    const bool ok = para.isEmpty() ? ::unlink(origem.constData()) == 0 || errno == ENOENT
                                   : ::rename(origem.constData(), QFile::encodeName(para).constData()) == 0;
    return ok ? QString() : QStringLiteral("%1: %2").arg(de, QString::fromLocal8Bit(std::strerror(errno)));
}

// What a declaration file's place held before it is written again: a recording that fails after
// the file was written (the store could not take it) puts the earlier file and its .BAK back, so
// that nothing was written, as the error says, and a new attempt loses nothing. Only renames: the
// full disk that failed the save does not stop them.
class LugarDoArquivo
{
  public:
    explicit LugarDoArquivo(const QString& caminho)
        : caminho_(caminho), bak_(ComExtensao(caminho, QStringLiteral(".BAK"))),
          guardado_(bak_ + QStringLiteral(".anterior")), existia_(QFileInfo::exists(caminho))
    {
        // The write keeps the earlier file as .BAK: the .BAK there now waits aside meanwhile.
        if (QFileInfo::exists(bak_) || QFileInfo(bak_).isSymLink()) {
            if (const QString motivo = Mover(bak_, guardado_); !motivo.isEmpty())
                throw EVeskBase(QStringLiteral("Erro ao gravar arquivo - %1 (%2)").arg(caminho_, motivo));
            bakGuardado_ = true;
        }
    }
    ~LugarDoArquivo()
    {
        if (ativo_)
            Repor();
    }
    LugarDoArquivo(const LugarDoArquivo&) = delete;
    LugarDoArquivo& operator=(const LugarDoArquivo&) = delete;

    // The file written stands: the earlier .BAK, replaced by the write, goes.
    void Confirmar()
    {
        ativo_ = false;
        if (bakGuardado_)
            Mover(guardado_, QString());
    }
    // Everything back as it was. Answers nothing, or what stays otherwise, in the user's terms.
    QStringList Repor()
    {
        ativo_ = false;
        QStringList restos;
        bool bakLivre = true;
        if (!existia_) {
            if (const QString motivo = Mover(caminho_, QString()); !motivo.isEmpty())
                restos << QStringLiteral(
                              "O arquivo %1 foi gravado e não pôde ser apagado (%2); o programa não "
                              "o conta como gravado.")
                              .arg(caminho_, motivo);
        } else if (QFileInfo::exists(bak_)) { // written: the earlier file is the .BAK now
            if (const QString motivo = Mover(bak_, caminho_); !motivo.isEmpty()) {
                bakLivre = false;
                restos << QStringLiteral(
                              "O arquivo %1 foi gravado, e o que estava antes em seu lugar ficou em "
                              "%2 (%3): copie-o para outro lugar antes de gravar de novo, porque "
                              "uma nova gravação o substituirá.")
                              .arg(caminho_, bak_, motivo);
            }
        }
        if (bakGuardado_) {
            const QString motivo = bakLivre ? Mover(guardado_, bak_) : QString();
            if (!bakLivre || !motivo.isEmpty())
                restos << QStringLiteral("A cópia anterior %1 ficou em %2%3.")
                              .arg(bak_, guardado_,
                                   motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo));
        }
        return restos;
    }

  private:
    QString caminho_;
    QString bak_;
    QString guardado_;
    bool existia_ = false;
    bool bakGuardado_ = false;
    bool ativo_ = true;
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
// change of the store, and when it fails the folder is put back as it was.
QString GeradorTXT::GravarDeclaracao(std::shared_ptr<IdDeclaracao> id, const QString& pasta)
{
    id_ = id;
    const QString caminho = MontarNomeArquivo(*id, false, pasta);
    auto fachada = FabricaVesk::ObterFachada();
    LugarDoArquivo lugar(caminho);
    try {
        fachada->AlterarDeclaracoes({id->GetIDDeclaracao()}, [&] {
            RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).GravarDeclaracao(id);
        });
    } catch (const std::exception& e) {
        // The error says nothing was recorded; when the folder could not be put back, it says
        // what stays there.
        const QStringList restos = lugar.Repor();
        if (restos.isEmpty())
            throw;
        const auto* vesk = dynamic_cast<const EVeskBase*>(&e);
        throw EVeskBase((vesk ? vesk->Mensagem() : QString::fromLocal8Bit(e.what())) + u'\n' +
                        restos.join(u'\n'));
    }
    lugar.Confirmar();
    return caminho;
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
