#include "delivery/copia_seguranca.h"

#include "delivery/arquivos_lidos.h"
#include "delivery/entrega.h"
#include "delivery/importador_txt.h"
#include "delivery/recibo_ao_lado.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/versao_exportacao.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <optional>

namespace
{

// The bytes of a file (as read before, where its folder may stop answering); nothing when it cannot
// be read.
std::optional<QByteArray> LerArquivo(const QString& caminho)
{
    if (const ArquivoLido* lido = ArquivosLidos::Lido(caminho))
        return lido->bytes;
    QFile arquivo(caminho);
    if (!AbrirArquivoRegular(arquivo))
        return std::nullopt;
    QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// A receipt that does not belong to the file whose hash is given, or whose signature does not
// hold, raises. The file itself is checked before, apart: its own damage has its own message.
void ValidarReciboDe(const IdDeclaracao& id, const QString& hash, const QString& caminhoRecibo)
{
    RepositorioDeclaracaoCentralTXT recibo(DocRecibo, caminhoRecibo);
    recibo.ValidarRecibo(id, hash);
    recibo.Carregar();
    recibo.ObterRegistroRecibo()->ValidarAssinaturaRecibo(hash);
}

// A declaration of that taxpayer is stored: one that opens, one the index lists, or one whose
// documents are there but no longer open (cut short, unreadable): the last is the taxpayer's
// all the same, and only the user may give it up.
bool DeclaracaoArmazenada(IFachadaVesk& fachada, const IdDeclaracao& id)
{
    return TArqTools::ExisteDeclaracao(id) || fachada.RecuperarIdDeclaracao(id.GetIDDeclaracao()) != nullptr;
}

// The stored declaration of id (when `substituir`) gives way to what `importar` writes, as one
// change: a failure, or a stop half-way, leaves the stored one as it was. A folder of the declaration
// that this user may not change (another user's) refuses it before anything is changed, told in the
// command's words (`recusada`, its first sentence): stored or not, since one he may not even open
// hides whether it holds a declaration, and the list leaves it out.
void SubstituirDeclaracao(IFachadaVesk& fachada, const IdDeclaracao& id, bool substituir,
                          const QString& recusada, const std::function<void()>& importar)
{
    if (const QString recusa = TArqTools::RecusaDaExclusao(id); !recusa.isEmpty())
        throw ERepositorioXMLError(QStringLiteral("%1 (%2)").arg(recusada, recusa));
    fachada.AlterarDeclaracoes({id.GetIDDeclaracao()}, [&] {
        if (substituir)
            fachada.ExcluirDeclaracao(id);
        importar();
    });
}

} // namespace

bool CopiaSeguranca::CopiarSemSobrescrever(const QString& origem, const QString& destino, QString* motivo)
{
    const auto falhou = [motivo](const QString& texto) {
        if (motivo)
            *motivo = texto;
        return false;
    };
    if (QFileInfo::exists(destino))
        return falhou(QStringLiteral("já existe um arquivo com esse nome em %1")
                          .arg(QFileInfo(destino).absolutePath()));
    if (const ArquivoLido* lido = ArquivosLidos::Lido(origem))
        return lido->bytes ? GravarArquivoSeguro(destino, *lido->bytes, motivo)
                           : falhou(QStringLiteral("o arquivo não pode ser lido"));
    QFile arquivo(origem);
    if (!AbrirArquivoRegular(arquivo))
        return falhou(QStringLiteral("o arquivo não pode ser lido"));
    errno = 0;
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        return falhou(MotivoDoSistema(errno != 0 ? errno : EIO));
    return GravarArquivoSeguro(destino, bytes, motivo);
}

FalhaCopia CopiaSeguranca::CopiarPar(const QString& primeiro, const QString& segundo, const QString& pasta,
                                     bool igualBasta)
{
    // A target that already holds the same bytes is there already; anything else is kept.
    const auto copiar = [&](const QString& origem, bool* copiou) -> FalhaCopia {
        const QString destino = QDir(pasta).filePath(QFileInfo(origem).fileName());
        *copiou = false;
        if (igualBasta && QFileInfo::exists(destino))
            if (const auto presente = LerArquivo(destino); presente && presente == LerArquivo(origem))
                return {};
        QString motivo;
        if (!CopiarSemSobrescrever(origem, destino, &motivo))
            return {origem, pasta, motivo};
        *copiou = true;
        return {};
    };
    bool copiouPrimeiro = false;
    bool copiouSegundo = false;
    if (FalhaCopia falha = copiar(primeiro, &copiouPrimeiro); falha.Houve())
        return falha;
    FalhaCopia falha = copiar(segundo, &copiouSegundo);
    if (falha.Houve() && copiouPrimeiro) {
        const QString sozinho = QDir(pasta).filePath(QFileInfo(primeiro).fileName());
        if (!ConsultarVigiaAlteracao(sozinho, false).isEmpty() || !QFile::remove(sozinho))
            falha.motivo += QStringLiteral("; a cópia de %1 feita antes não pôde ser apagada de %2")
                                .arg(QFileInfo(primeiro).fileName(), pasta);
    }
    return falha;
}

FalhaCopia CopiaSeguranca::CopiarTransmitida(const IdDeclaracao& id, const QString& pasta)
{
    const QString base = EntregaDeclaracao::PastaTransmitidas() + EntregaDeclaracao::NomeBase(id);
    return CopiarPar(base + QStringLiteral(".DEC"), base + QStringLiteral(".REC"), pasta, false);
}

QString CopiaSeguranca::ReciboAoLado(const QString& arquivo)
{
    // A file read beforehand on its folder's helper is answered from what was read beside it: the
    // folder, which may have stopped answering since, is not asked again.
    if (ArquivosLidos::Lido(arquivo)) {
        const QFileInfo info(arquivo);
        return ::ReciboAoLado(info.path(), info.fileName(), ArquivosLidos::NomesPresentes(info.path()));
    }
    return ::ReciboAoLado(arquivo);
}

std::vector<ArquivoLido> CopiaSeguranca::LerComRecibo(const QString& arquivo)
{
    const QString recibo = ::ReciboAoLado(arquivo);
    return {LerArquivoInteiro(arquivo),
            LerArquivoInteiro(recibo.isEmpty() ? arquivo.left(arquivo.size() - 4) + QStringLiteral(".REC")
                                               : recibo)};
}

std::vector<ArquivoLido> CopiaSeguranca::LerEscolhidoComRecibo(const QString& arquivo)
{
    return LerNaPastaEscolhida(QFileInfo(arquivo).absolutePath(),
                               [arquivo] { return LerComRecibo(arquivo); });
}

bool RecuperarCopia::RestaurarArquivo(const QString& arquivo, IImportacao& importador,
                                      std::vector<FalhaCopia>* naoCopiados)
{
    VersaoExportacao::LigarAmbas();
    std::shared_ptr<IdDeclaracao> id = importador.ObterIdDeclaracao(arquivo);
    // A backup copy carries no receipt part and its hash is zeros: a receipt beside it belongs to
    // the delivered file, never to the copy.
    const bool entregue =
        QFileInfo(arquivo).suffix().compare(QStringLiteral("DEC"), Qt::CaseInsensitive) == 0;
    const QString recibo = entregue ? CopiaSeguranca::ReciboAoLado(arquivo) : QString();
    // The file is checked whole before anything else, a backup copy too: a damaged one is refused
    // with its own message before the user is asked to give up the stored declaration.
    RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, arquivo);
    try {
        declaracao.ValidarArquivo();
    } catch (...) {
        importador.LiberarRepositorio();
        throw;
    }
    if (!recibo.isEmpty()) {
        try {
            ValidarReciboDe(*id, declaracao.GetNrHash(), recibo);
        } catch (const std::exception&) {
            importador.LiberarRepositorio();
            throw EInvalido(kReciboCorrompido);
        }
        id->SetGerada(true);
    }
    auto fachada = FabricaVesk::ObterFachada();
    const bool substituir = DeclaracaoArmazenada(*fachada, *id);
    if (substituir) {
        if (TMsgErro::Confirmar(kJaExiste, {id->GetCPFFormatado()}) != TResultadoModal::Sim) {
            importador.LiberarRepositorio();
            return false;
        }
        // Everything the reading checks passes before the stored declaration is touched.
        importador.VerificarDeclaracao(arquivo, *id);
    }
    SubstituirDeclaracao(*fachada, *id, substituir,
                         QStringLiteral("A declaração não pode ser restaurada por este usuário!"),
                         [&] { importador.ImportarDeclaracao(arquivo, id); });
    if (!recibo.isEmpty()) {
        // The receipt first: a delivered file never stands in these folders without it.
        for (const QString& pasta :
             {EntregaDeclaracao::PastaTransmitidas(), EntregaDeclaracao::PastaGravadas()}) {
            const FalhaCopia falha = CopiaSeguranca::CopiarPar(recibo, arquivo, pasta, true);
            if (falha.Houve() && naoCopiados)
                naoCopiados->push_back(falha);
        }
    }
    return true;
}

bool ImportacaoExercicioAnterior::ReciboValido(const QString& arquivo)
{
    RepositorioDeclaracaoCentralTXT declaracao(DocExercicioAnterior, arquivo);
    return ReciboValido(arquivo, declaracao);
}

bool ImportacaoExercicioAnterior::ReciboValido(const QString& arquivo,
                                               RepositorioDeclaracaoCentralTXT& declaracao)
{
    const QString recibo = CopiaSeguranca::ReciboAoLado(arquivo);
    if (recibo.isEmpty())
        return false;
    try {
        const auto identidade = declaracao.ObterIdDeclaracaoExercicioAnterior();
        declaracao.ValidarArquivoExercicioAnterior();
        ValidarReciboDe(*identidade, declaracao.GetNrHash(), recibo);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::shared_ptr<IdDeclaracao>
ImportacaoExercicioAnterior::ImportarArquivo(const QString& arquivo, IImportacao& importador, bool* importado)
{
    if (importado)
        *importado = false;
    std::shared_ptr<IdDeclaracao> id = importador.ObterIdDeclaracaoExercicioAnterior(arquivo);
    auto fachada = FabricaVesk::ObterFachada();
    const bool substituir = DeclaracaoArmazenada(*fachada, *id);
    if (substituir) {
        if (TMsgErro::Confirmar(kJaExiste,
                                {QStringLiteral("do exercício de 2006"), id->GetCPF(),
                                 QStringLiteral("de 2005"), QStringLiteral("da declaração de 2005"),
                                 QStringLiteral("dados ")}) != TResultadoModal::Sim) {
            importador.LiberarRepositorio();
            return id;
        }
        importador.VerificarExercicioAnterior(arquivo, *id);
    }
    importador.SetSemRecibo(!importador.ReciboValidoExercicioAnterior(arquivo));
    SubstituirDeclaracao(*fachada, *id, substituir,
                         QStringLiteral("A declaração não pode ser importada por este usuário!"),
                         [&] { importador.ImportarExercicioAnterior(arquivo, id); });
    importador.LiberarRepositorio();
    if (importado)
        *importado = true;
    return id;
}
