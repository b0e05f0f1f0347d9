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
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <stdlib.h>
#include <sys/stat.h>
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

// Creates and erases a test file in the folder whose listing is given (none: no folder there): a
// folder that is missing or will not take a file is refused before anything is written. The test
// file's name is a new one every time, so that nothing already in the folder (a test file left by a
// run that was killed) makes a folder that takes files look protected. It is made by the system's own
// call, whose error number says why a folder refused.
void TestarPasta(const QString& pasta, const std::optional<ConteudoPasta>& conteudo)
{
    if (!conteudo)
        throw EVeskBase(QStringLiteral("Pasta de gravação não encontrada: %1.").arg(pasta));
    ExcluirArquivosDeTeste(pasta, *conteudo);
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
    PastaRespondeu();
    // A removal refused leaves the file, as a removal that failed would; the next test takes it.
    if (const QString motivo = ConsultarVigiaAlteracao(QFile::decodeName(teste), false); !motivo.isEmpty())
        throw PastaRecusada(pasta, 0, motivo);
    ::unlink(teste.constData());
    PastaRespondeu();
}

void TestarPasta(const QString& pasta)
{
    TestarPasta(pasta, QFileInfo(pasta).isDir() ? std::optional(LerConteudoPasta(pasta)) : std::nullopt);
}

void ValidarCpf(const IdDeclaracao& id)
{
    try {
        Validador::ValidarCPF(id.GetCPF());
    } catch (const EVeskBase&) {
        throw EVeskBase(QStringLiteral("CPF da Identificacao da Declaracao inválido: %1").arg(id.GetCPF()));
    }
}

// <folder>/<file's name>, checking nothing.
QString NaPasta(const QString& pasta, const QString& nome)
{
    return pasta.endsWith(u'/') || pasta.endsWith(u'\\') ? pasta + nome : pasta + u'/' + nome;
}

// A file a helper made, known by its device and inode: the name may later be another's.
struct Feito {
    QByteArray caminho;
    dev_t dispositivo = 0;
    ino_t inode = 0;
};

std::optional<Feito> SeFez(const QString& caminho)
{
    Feito feito{QFile::encodeName(caminho)};
    struct stat info = {};
    if (::lstat(feito.caminho.constData(), &info) != 0)
        return std::nullopt;
    feito.dispositivo = info.st_dev;
    feito.inode = info.st_ino;
    return feito;
}

// The recording's new files written beside the earlier ones (the copy of the file in place, then the
// new file) and their mark read back. A helper whose asker stopped waiting for it (the folder stopped
// answering, and the store's change was put back) writes no more, and takes away the new files it
// made once the folder lets it: each only while its name is still that very file, never one a later
// recording made under the same name.
void EscreverAoLado(LugarDoArquivo& lugar, const QByteArray& bytes, GravacaoArquivo& marca)
{
    std::vector<Feito> feitos;
    const auto largado = [&feitos] {
        if (!AbandonadoPeloPedinte())
            return false;
        for (const Feito& feito : feitos)
            if (const auto agora = SeFez(QFile::decodeName(feito.caminho));
                agora && agora->dispositivo == feito.dispositivo && agora->inode == feito.inode &&
                ConsultarVigiaAlteracao(QFile::decodeName(feito.caminho), false).isEmpty())
                ::unlink(feito.caminho.constData());
        return true;
    };
    try {
        lugar.GuardarAnterior();
        if (const auto copia = SeFez(lugar.NovoBak()))
            feitos.push_back(*copia);
        PastaRespondeu();
        if (largado())
            return;
        GravarArquivoDoDocumento(lugar.Novo(), bytes, false);
        if (const auto novo = SeFez(lugar.Novo()))
            feitos.push_back(*novo);
        PastaRespondeu();
        if (largado())
            return;
        marca = lugar.Marca();
        largado();
    } catch (...) {
        if (!largado())
            throw;
    }
}

} // namespace

QString GeradorTXT::NomeArquivo(const IdDeclaracao& id, bool copia)
{
    return id.GetCPF() + QStringLiteral("-VESK-2006-2005-") +
           (id.GetRetificadora() == SimNaoSim ? QStringLiteral("RETIF.") : QStringLiteral("ORIGI.")) +
           (copia ? QStringLiteral("DBK") : QStringLiteral("DEC"));
}

GeradorTXT::GeradorTXT(EsperaDaJanela espera) : espera_(espera) {}

QString GeradorTXT::MontarNomeArquivo(const IdDeclaracao& id, bool copia, const QString& pasta)
{
    TestarPasta(pasta);
    ValidarCpf(id);
    return NaPasta(pasta, NomeArquivo(id, copia));
}

// The file and the declaration's recorded mark in the store go together: the store's part is one
// change of the store, made while the new file waits beside the earlier one, and the new file takes
// its place only once that change stood; when it fails the new files go and the folder is as it was.
// Every touch of the folder runs on a helper under a bound (ExecutarNaPastaEscolhida): a folder that stops
// answering on the way is told within seconds. The store's own writes stay on this thread, in their
// order: the files written within its change are waited for there with the window held.
QString GeradorTXT::GravarDeclaracao(std::shared_ptr<IdDeclaracao> id, const QString& pasta)
{
    id_ = id;
    const QString caminho = NaPasta(pasta, NomeArquivo(*id, false));
    auto fachada = FabricaVesk::ObterFachada();
    const auto lugar = std::make_shared<LugarDoArquivo>(caminho);
    // While a change of the store waits to be put back, its marks may not have stood: what a
    // recording left waits too (the change below puts the store back first, or refuses).
    const bool decidido = !TransacaoArmazem::Pendente();
    const auto marcas =
        decidido ? MarcasDoNome(MarcasArmazenadas(*fachada), caminho) : std::vector<GravacaoArquivo>();
    const auto identidade = std::make_shared<const IdDeclaracao>(*id);
    UsarPastaEscolhida(
        pasta,
        [pasta, caminho, decidido, marcas, lugar, identidade](const std::optional<ConteudoPasta>& conteudo) {
            TestarPasta(pasta, conteudo);
            ValidarCpf(*identidade);
            if (!decidido)
                return;
            ExcluirTemporariosDoArquivo(caminho);
            lugar->Concluir(marcas, true);
        },
        espera_);
    bool escreveu = false;
    const auto armazenada = fachada->RecuperarIdDeclaracao(id->GetIDDeclaracao());
    const bool geradaAntes = armazenada ? armazenada->GetGerada() : id->GetGerada();
    const auto gravacoesAntes = id->GetGravacoes();
    const auto marca = std::make_shared<GravacaoArquivo>();
    try {
        fachada->AlterarDeclaracoes({id->GetIDDeclaracao()}, [&] {
            escreveu = true;
            RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
            repositorio.Documento().EscreverCom([&](const QString&, const QByteArray& bytes, bool) {
                ExecutarNaPastaEscolhida(
                    pasta, [lugar, bytes, marca] { EscreverAoLado(*lugar, bytes, *marca); },
                    EsperaDaJanela::Parada);
            });
            repositorio.GravarDeclaracao(id, [&](IdDeclaracao& salva) { salva.RegistrarGravacao(*marca); });
        });
    } catch (const std::exception& e) {
        // The store is back as it was, its mark too; what this run holds in memory says so again.
        id->SetGerada(geradaAntes);
        id->SetGravacoes(gravacoesAntes);
        if (armazenada)
            armazenada->SetGerada(geradaAntes);
        // A folder that stopped answering is told as such; the files its helper wrote go with it
        // once the folder answers again.
        if (dynamic_cast<const EPastaSemResposta*>(&e))
            throw;
        // The error says nothing was recorded; when the new files could not be taken away, it says
        // which stay and what becomes of them.
        const QStringList restos = decidido || escreveu ? Descartar(pasta, lugar) : QStringList();
        if (restos.isEmpty())
            throw;
        const auto* vesk = dynamic_cast<const EVeskBase*>(&e);
        throw EVeskBase((vesk ? vesk->Mensagem() : QString::fromLocal8Bit(e.what())) + u'\n' +
                        restos.join(u'\n'));
    }
    // The caller's identity may be the one the store saves next: it keeps the mark.
    id->RegistrarGravacao(*marca);
    // The store marks the declaration as recorded from here on: a file that cannot take its place
    // now takes it when this folder is used next.
    QString motivo;
    try {
        const auto posto = std::make_shared<QString>();
        ExecutarNaPastaEscolhida(
            pasta, [lugar, posto] { *posto = lugar->PorNoLugar(); }, espera_);
        motivo = *posto;
    } catch (const EPastaSemResposta& e) {
        motivo = e.Mensagem();
    }
    if (!motivo.isEmpty())
        throw EVeskBase(QStringLiteral("A declaração consta como gravada, mas a gravação do arquivo %1 não "
                                       "pôde ser concluída. %2\nGrave a declaração de novo nesta pasta para "
                                       "concluí-la.")
                            .arg(caminho, motivo));
    return caminho;
}

QStringList GeradorTXT::Descartar(const QString& pasta, const std::shared_ptr<LugarDoArquivo>& lugar) const
{
    const auto restos = std::make_shared<QStringList>();
    try {
        ExecutarNaPastaEscolhida(
            pasta, [lugar, restos] { *restos = lugar->Descartar(); }, espera_);
    } catch (const EPastaSemResposta& e) {
        *restos =
            QStringList{QStringLiteral("Os arquivos novos podem ter ficado em %1 (%2); a próxima gravação "
                                       "desta declaração nesta pasta os apagará.")
                            .arg(lugar->Novo(), e.Mensagem())};
    }
    return *restos;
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

// The folder tested and the earlier copy looked for on a helper under the bound the folder's question
// started; the copy made from the store here, and written on a helper under a bound of its own (the
// user may have read the question about the earlier copy meanwhile).
bool GeradorTXT::GravarCopiaSeguranca(std::shared_ptr<IdDeclaracao> id, const QString& pasta)
{
    id_ = id;
    const QString caminho = NaPasta(pasta, NomeArquivo(*id, true));
    const auto existe = std::make_shared<bool>(false);
    const auto identidade = std::make_shared<const IdDeclaracao>(*id);
    UsarPastaEscolhida(
        pasta,
        [pasta, caminho, existe, identidade](const std::optional<ConteudoPasta>& conteudo) {
            TestarPasta(pasta, conteudo);
            ValidarCpf(*identidade);
            *existe = QFileInfo::exists(caminho);
        },
        espera_);
    if (*existe &&
        TMsgErro::Confirmar(
            QStringLiteral("Já existe uma cópia de segurança para a declaração do contribuinte %s na "
                           "seguinte pasta: %s O prosseguimento desta cópia apagará o arquivo "
                           "anterior. Deseja continuar? "),
            {id->GetCPFFormatado(), pasta}) != TResultadoModal::Sim)
        return true;
    Declaracao* declaracao = FabricaVesk::ObterFachada()->RecuperarDeclaracao(id);
    RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
    repositorio.Documento().EscreverCom(
        [this, pasta](const QString& alvo, const QByteArray& bytes, bool backup) {
            ExecutarNaPastaEscolhida(
                pasta, [alvo, bytes, backup] { GravarArquivoDoDocumento(alvo, bytes, backup); }, espera_);
        });
    repositorio.GravarCopia(*declaracao);
    return false;
}

void GeradorTXT::GravarNumeroRecibo(Declaracao*, const QString& pasta, const QString& numero)
{
    const auto caminho = std::make_shared<QString>();
    EntregaDeclaracao::AvisarSeFalhar(EntregaDeclaracao::kNumeroNaoGravado, pasta, [&] {
        if (!id_)
            throw EVeskBase(QStringLiteral("nenhuma declaração gravada"));
        ExecutarNaPastaEscolhida(
            pasta,
            [id = *id_, pasta, caminho] {
                const QString nome = MontarNomeArquivo(id, false, pasta);
                if (QFileInfo::exists(nome))
                    *caminho = nome;
            },
            espera_);
    });
    if (!caminho->isEmpty())
        EntregaDeclaracao::GravarNumeroRecibo(*caminho, numero, espera_);
}

void GeradorTXT::CopiarParaTransmitidas(std::shared_ptr<IdDeclaracao>, const QString& pasta)
{
    if (!id_)
        return;
    ExecutarNaPastaEscolhida(
        pasta,
        [id = *id_, pasta] {
            EntregaDeclaracao::CopiarParaTransmitidas(MontarNomeArquivo(id, false, pasta));
        },
        espera_);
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
