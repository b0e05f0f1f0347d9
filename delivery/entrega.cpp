#include "delivery/entrega.h"

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/repositorio_declaracao.h"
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

// The number stored with the declaration of `id`, read from the store inside the change, and the
// store's mark of the recording that wrote the delivered file `caminho` following the number into
// it: a declaration that cannot be read or saved leaves the store as it was. The number goes into
// the file after this change, so the mark holds the file's digest both with the number and without
// it: the file is this store's recording whether or not that write succeeds.
void ArmazenarNumero(IFachadaVesk& fachada, const std::shared_ptr<IdDeclaracao>& id, const QString& numero,
                     const QString& caminho)
{
    const QString resumoEntregue = ResumoComNumero(caminho, numero);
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
                                             const QString& pasta, const QString& caminho)
{
    const QString numero = GatewayAdaptor::ObterNumeroRecibo(caminho);
    // The caller's copy of the identity follows the delivery.
    id->SetRecibo(numero);
    AvisarSeFalhar(kNumeroNaoArmazenado, caminho,
                   [&] { ArmazenarNumero(*FabricaVesk::ObterFachada(), id, numero, caminho); });
    gravacao.GravarNumeroRecibo(nullptr, pasta, numero);
    AvisarSeFalhar(kCopiaNaoFeita, caminho, [&] { gravacao.CopiarParaTransmitidas(id, pasta); });
    return numero;
}

QString EntregaDeclaracao::RegistrarTransmissao(const QString& caminho,
                                                std::shared_ptr<IdDeclaracao>* armazenada)
{
    const QString numero = GatewayAdaptor::ObterNumeroRecibo(caminho);
    std::shared_ptr<IdDeclaracao> id;
    AvisarSeFalhar(kNumeroNaoArmazenado, caminho, [&] {
        const QString cpf =
            RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).ObterIdDeclaracao()->GetCPF();
        auto fachada = FabricaVesk::ObterFachada();
        id = fachada->RecuperarIdDeclaracao(cpf);
        if (!id)
            return;
        id->SetRecibo(numero);
        ArmazenarNumero(*fachada, id, numero, caminho);
    });
    if (armazenada)
        *armazenada = id;
    GravarNumeroRecibo(caminho, numero);
    AvisarSeFalhar(kCopiaNaoFeita, caminho, [&] { CopiarParaTransmitidas(caminho); });
    return numero;
}

void EntregaDeclaracao::GravarNumeroRecibo(const QString& caminho, const QString& numero)
{
    AvisarSeFalhar(kNumeroNaoGravado, caminho, [&] {
        RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
        repositorio.Carregar();
        repositorio.ValidarArquivo();
        repositorio.GravarNumeroRecibo(numero);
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
