#include "delivery/entrega.h"

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/sondagem_pasta.h"
#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>

namespace
{

QString Motivo(const std::exception& e)
{
    if (const auto* vesk = dynamic_cast<const EVeskBase*>(&e))
        return vesk->Mensagem();
    return QString::fromLocal8Bit(e.what());
}

std::optional<QByteArray> LerSeExistir(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.exists() || !AbrirArquivoRegular(arquivo))
        return std::nullopt;
    return arquivo.readAll();
}

// Puts back what a target held before a copy over it (or takes the copy away when it held
// nothing).
void Repor(const QString& caminho, const std::optional<QByteArray>& anterior)
{
    if (anterior)
        GravarArquivoSeguro(caminho, *anterior);
    else
        QFile::remove(caminho);
}

// The digest the delivered file `caminho` has once its receipt number is written into it; empty
// when the file does not read as a declaration (its number is then not written either).
QString ResumoComNumero(const QString& caminho, const QString& numero)
{
    try {
        RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
        repositorio.Carregar();
        repositorio.ValidarArquivo();
        return QString::fromLatin1(
            QCryptographicHash::hash(repositorio.ComNumeroRecibo(numero), QCryptographicHash::Sha256)
                .toHex());
    } catch (const std::exception&) {
        return {};
    }
}

// What the delivery left in the folder, read there on a helper once the transmission program
// answered: the receipt's number, the delivered file's taxpayer (or why it did not read) and the
// file's digest once the number is in it.
struct LidoDaEntrega {
    QString numero;
    QString cpf;
    std::exception_ptr cpfIlegivel;
    QString resumoEntregue;
};

// Read within the bound of one use of the folder: a folder that stopped answering meanwhile is told
// as a receipt that could not be read, why included, and nothing is kept.
LidoDaEntrega LerEntrega(const QString& caminho, EsperaDaJanela espera)
{
    const auto lido = std::make_shared<LidoDaEntrega>();
    try {
        ExecutarNaPastaEscolhida(
            QFileInfo(caminho).absolutePath(),
            [caminho, lido] {
                lido->numero = GatewayAdaptor::ObterNumeroRecibo(caminho);
                PastaRespondeu();
                try {
                    lido->cpf =
                        RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).ObterIdDeclaracao()->GetCPF();
                } catch (const std::exception&) {
                    lido->cpfIlegivel = std::current_exception();
                }
                PastaRespondeu();
                lido->resumoEntregue = ResumoComNumero(caminho, lido->numero);
            },
            espera);
    } catch (const EPastaSemResposta& e) {
        throw EVeskBase(
            GatewayAdaptor::kReciboIlegivel.arg(EntregaDeclaracao::CaminhoRecibo(caminho), e.Mensagem()));
    }
    return *lido;
}

// The number stored with the declaration of `id`, read from the store inside the change, and the
// store's mark of the recording that wrote the delivered file `caminho` following the number into
// it: a declaration that cannot be read or saved leaves the store as it was. The number goes into
// the file after this change, so the mark holds the file's digest both with the number
// (`resumoEntregue`) and without it: the file is this store's recording whether or not that write
// succeeds.
void ArmazenarNumero(IFachadaVesk& fachada, const std::shared_ptr<IdDeclaracao>& id, const QString& numero,
                     const QString& caminho, const QString& resumoEntregue)
{
    std::vector<GravacaoArquivo> seguidas;
    fachada.AlterarDeclaracoes({id->GetIDDeclaracao()}, [&] {
        Declaracao* declaracao = fachada.RecuperarDeclaracao(id);
        // The identity the store saves is the open declaration's own.
        IdDeclaracao& aberta = declaracao ? declaracao->GetIdDeclaracao() : *id;
        aberta.SetRecibo(numero);
        seguidas = MarcasAposEntrega(aberta.GetGravacoes(), caminho, resumoEntregue);
        for (const GravacaoArquivo& marca : seguidas)
            aberta.RegistrarGravacao(marca);
        fachada.SalvarDeclaracao(aberta);
    });
    // The caller's identity may be the one the store saves next: it keeps the marks too.
    for (const GravacaoArquivo& marca : seguidas)
        id->RegistrarGravacao(marca);
}

} // namespace

void EntregaDeclaracao::AvisarSeFalhar(const FalhaAposEntrega& falha, const QString& local,
                                       const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const std::exception& e) {
        const QString motivo = Motivo(e);
        TClasseStr::GravarLog(
            QStringLiteral("Após a entrega de %1: %2 (%3)").arg(local, falha.oQueFalhou, motivo));
        TMsgErro::MostrarAviso(QStringLiteral("A declaração foi entregue, mas %s%l%s%l%s%l%s"),
                               {falha.oQueFalhou, local, motivo, falha.oQueFazer});
    }
}

QString EntregaDeclaracao::PastaTransmitidas()
{
    return QDir(TIni::Create()->GetDirAplicacao()).filePath(QStringLiteral("TRANSMITIDAS")) + u'/';
}

QString EntregaDeclaracao::PastaGravadas()
{
    return QDir(TIni::Create()->GetDirAplicacao()).filePath(QStringLiteral("GRAVADAS")) + u'/';
}

QString EntregaDeclaracao::CaminhoRecibo(const QString& caminhoDeclaracao)
{
    const QFileInfo info(caminhoDeclaracao);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".REC"));
}

QString EntregaDeclaracao::NumeroReciboExibicao(const QString& numero)
{
    QString exibicao = ClasseNumeroRecibo::AcrescentarDigitos(numero);
    if (exibicao.size() < 12)
        return exibicao;
    exibicao.insert(10, u'-');
    for (int posicao : {8, 6, 4, 2})
        exibicao.insert(posicao, u'.');
    return exibicao;
}

QString EntregaDeclaracao::RegistrarGravacao(IGravacao& gravacao, const std::shared_ptr<IdDeclaracao>& id,
                                             const QString& pasta, const QString& caminho,
                                             EsperaDaJanela espera)
{
    const LidoDaEntrega lido = LerEntrega(caminho, espera);
    // The caller's copy of the identity follows the delivery.
    id->SetRecibo(lido.numero);
    AvisarSeFalhar(kNumeroNaoArmazenado, caminho, [&] {
        ArmazenarNumero(*FabricaVesk::ObterFachada(), id, lido.numero, caminho, lido.resumoEntregue);
    });
    gravacao.GravarNumeroRecibo(nullptr, pasta, lido.numero);
    AvisarSeFalhar(kCopiaNaoFeita, caminho, [&] { gravacao.CopiarParaTransmitidas(id, pasta); });
    return lido.numero;
}

QString EntregaDeclaracao::RegistrarTransmissao(const QString& caminho,
                                                std::shared_ptr<IdDeclaracao>* armazenada,
                                                EsperaDaJanela espera)
{
    const LidoDaEntrega lido = LerEntrega(caminho, espera);
    std::shared_ptr<IdDeclaracao> id;
    AvisarSeFalhar(kNumeroNaoArmazenado, caminho, [&] {
        if (lido.cpfIlegivel)
            std::rethrow_exception(lido.cpfIlegivel);
        auto fachada = FabricaVesk::ObterFachada();
        id = fachada->RecuperarIdDeclaracao(lido.cpf);
        if (!id)
            return;
        id->SetRecibo(lido.numero);
        ArmazenarNumero(*fachada, id, lido.numero, caminho, lido.resumoEntregue);
    });
    if (armazenada)
        *armazenada = id;
    GravarNumeroRecibo(caminho, lido.numero, espera);
    AvisarSeFalhar(kCopiaNaoFeita, caminho, [&] {
        ExecutarNaPastaEscolhida(
            QFileInfo(caminho).absolutePath(), [caminho] { CopiarParaTransmitidas(caminho); }, espera);
    });
    return lido.numero;
}

void EntregaDeclaracao::GravarNumeroRecibo(const QString& caminho, const QString& numero,
                                           EsperaDaJanela espera)
{
    AvisarSeFalhar(kNumeroNaoGravado, caminho, [&] {
        ExecutarNaPastaEscolhida(
            QFileInfo(caminho).absolutePath(),
            [caminho, numero] {
                RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
                repositorio.Carregar();
                repositorio.ValidarArquivo();
                PastaRespondeu();
                repositorio.GravarNumeroRecibo(numero);
            },
            espera);
    });
}

void EntregaDeclaracao::CopiarParaTransmitidas(const QString& caminhoDeclaracao)
{
    // Both files are read whole before anything is written.
    RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, caminhoDeclaracao);
    declaracao.Carregar();
    RepositorioDeclaracaoCentralTXT recibo(DocRecibo, CaminhoRecibo(caminhoDeclaracao));
    recibo.Carregar();
    const QString destino = PastaTransmitidas() + QFileInfo(caminhoDeclaracao).fileName();
    const std::optional<QByteArray> anterior = LerSeExistir(destino);
    declaracao.CopiarParaTransmitidas();
    try {
        recibo.CopiarParaTransmitidas();
    } catch (...) {
        Repor(destino, anterior);
        throw;
    }
}

QString EntregaDeclaracao::NomeBase(const IdDeclaracao& id)
{
    return id.GetCPF() + QStringLiteral("-VESK-2006-2005-") +
           (id.GetRetificadora() == SimNaoSim ? QStringLiteral("RETIF") : QStringLiteral("ORIGI"));
}

bool EntregaDeclaracao::TransmitidaValida(const IdDeclaracao& id)
{
    try {
        const QString base = PastaTransmitidas() + NomeBase(id);
        RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, base + QStringLiteral(".DEC"));
        declaracao.ValidarArquivo();
        RepositorioDeclaracaoCentralTXT(DocRecibo, base + QStringLiteral(".REC"))
            .ValidarRecibo(id, declaracao.GetNrHash());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
