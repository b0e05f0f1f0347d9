#include "delivery/gerador_txt.h"

#include "delivery/entrega.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/recibo_ao_lado.h"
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace
{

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

// The folder test's refusal: the sentence the user knows, then why, with the folder. A drive
// mounted read-only is told as such: nothing on it is damaged, and the user must not throw away a
// good pen drive. Any other reason is the system's, which names whose folder refuses and what helps.
EVeskBase PastaRecusada(const QString& pasta, int erro, const QString& motivo)
{
    static const QString recusada =
        QStringLiteral("Meio magnético com defeito ou protegido contra gravação!");
    if (erro == EROFS)
        return EVeskBase(
            recusada +
            QStringLiteral("\nA pasta %1 está numa unidade montada somente para leitura (%2): o meio não tem "
                           "defeito, mas não aceita gravação. Se a unidade tiver uma trava contra gravação, "
                           "destrave-a e conecte a unidade de novo; se não tiver, peça ao administrador do "
                           "sistema que a monte para leitura e gravação, ou escolha outra pasta.")
                .arg(pasta, MotivoDoSistema(erro)));
    return EVeskBase(recusada +
                     QStringLiteral("\nNão foi possível gravar na pasta %1 (%2).").arg(pasta, motivo));
}

// Creates and erases a test file: a folder that is missing or will not take a file is refused
// before anything is written. The test file's name is a new one every time, so that nothing
// already in the folder (a test file left by a run that was killed) makes a folder that takes
// files look protected. It is made by the system's own call, whose error number says why a folder
// refused.
void TestarPasta(const QString& pasta)
{
    if (!QFileInfo(pasta).isDir())
        throw EVeskBase(QStringLiteral("Pasta de gravação não encontrada: %1.").arg(pasta));
    ExcluirArquivosDeTeste(pasta, LerConteudoPasta(pasta));
    // A test given up by the dialog that asked for it (the folder stopped answering) makes nothing.
    if (AbandonadoPeloPedinte())
        throw EVeskBase(TextoPastaSemResposta(pasta));
    const QString modelo = QDir(pasta).filePath(QStringLiteral("VESK2006-teste-XXXXXX.tst"));
    // Made and erased: two changes of the folder, the first one needing room.
    if (const QString motivo = ConsultarVigiaAlteracao(modelo, true); !motivo.isEmpty())
        throw PastaRecusada(pasta, 0, motivo);
    QByteArray teste = QFile::encodeName(modelo);
    const int descritor = ::mkostemps(teste.data(), 4, O_CLOEXEC);
    if (descritor < 0) {
        const int erro = errno;
        throw PastaRecusada(pasta, erro, MotivoDaRecusa(modelo, erro));
    }
    ::close(descritor);
    // A removal refused leaves the file, as a removal that failed would; the next test takes it.
    if (const QString motivo = ConsultarVigiaAlteracao(QFile::decodeName(teste), false); !motivo.isEmpty())
        throw PastaRecusada(pasta, 0, motivo);
    ::unlink(teste.constData());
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
    ConcluirGravacaoDoArquivo(MontarNomeArquivo(id, false, pasta));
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
        const QString recibo = ReciboAoLado(caminho);
        if (recibo.isEmpty())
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
    // None beside it is told under the name the transmission program writes.
    QString caminhoRecibo = ReciboAoLado(caminhoDeclaracao);
    if (caminhoRecibo.isEmpty())
        caminhoRecibo = ComExtensao(caminhoDeclaracao, QStringLiteral(".REC"));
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
