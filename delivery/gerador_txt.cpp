#include "delivery/gerador_txt.h"

#include "delivery/entrega.h"
#include "delivery/repositorio_declaracao.h"
#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "model/validador.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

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

QString GeradorTXT::GravarDeclaracao(std::shared_ptr<IdDeclaracao> id, const QString& pasta)
{
    id_ = id;
    const QString caminho = MontarNomeArquivo(*id, false, pasta);
    RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).GravarDeclaracao(id);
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
