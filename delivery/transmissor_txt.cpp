/*
 * Turns the declaration files of a folder into a list of entries, then answers questions about one
 * entry by its index. A listing reads just the headers and replaces the list the object holds; the
 * later checks take the path from that list and read the file again, so their answer follows the
 * disk and not the listing. An index is good only until the next listing or removal. The receipt
 * checks verify the declaration first, because the receipt is compared with the identity and hash
 * that this yields. One check is static and takes a path instead, so it needs no list.
 */
#include "delivery/transmissor_txt.h"

#include "delivery/integridade_declaracao.h"
#include "delivery/recibo_ao_lado.h"
#include "delivery/registro_vesk.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/unidades.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "persistence/arquivos.h"

#include <QDir>
#include <QFileInfo>

namespace
{

QString TextoItem(const IdDeclaracao& id)
{
    const QString retificadora =
        id.GetRetificadora() == SimNaoSim ? QStringLiteral("R") : QStringLiteral("O");
    return id.GetCPFFormatado() + QStringLiteral("   ") + retificadora + QStringLiteral("   ") + id.GetNome();
}

} // namespace

const ListaArquivosDeclaracao& TransmissorTXT::ListarUnidade(const QString& pasta)
{
    // Cleared before the unit is tested: when that test raises, the entries of the unit listed
    // before must not stay selectable.
    arquivos_.clear();
    recusados_.clear();
    if (!TArqTools::UnidadePronta(pasta))
        throw Evesk(kErroAcesso);
    return ListarPasta(pasta);
}

const ListaArquivosDeclaracao& TransmissorTXT::ListarPasta(const QString& pasta)
{
    arquivos_.clear();
    recusados_.clear();
    // Filled apart from arquivos_, so that a listing cut short by an error leaves the list empty,
    // never half made.
    ListaArquivosDeclaracao encontrados;
    for (const QString& nome : Unidades::ArquivosDeclaracao(pasta)) {
        const QString caminho = QDir(pasta).filePath(nome);
        // Only the header is read here: the whole file is read and checked when it is chosen.
        try {
            auto id = LerIdDeclaracaoDoHeader(caminho);
            // The braces evaluate from left to right: the text is made from *id before the last
            // member moves the pointer away.
            encontrados.push_back({TextoItem(*id), caminho,
                                   std::make_shared<RepositorioDeclaracaoCentralTXT>(DocDeclaracao, caminho),
                                   std::move(id)});
        } catch (const EVeskBase& e) {
            recusados_.push_back({caminho, e.Mensagem()});
        }
        // Reached for a refused file too, since the folder answered for it as well.
        PastaRespondeu();
    }
    if (encontrados.empty())
        throw Evesk(kSemDeclaracao);
    arquivos_ = std::move(encontrados);
    return arquivos_;
}

QString TransmissorTXT::TextoRecusado(const ArquivoRecusado& recusado)
{
    return QStringLiteral("O arquivo %1 não pôde ser lido como declaração: %2")
        .arg(recusado.caminho, recusado.motivo);
}

void TransmissorTXT::Retirar(const QStringList& caminhos)
{
    // Both sides go through the same path cleaning, so two spellings of one file still match.
    // Later entries move down: with index 1 of three removed, the former 2 becomes 1.
    QStringList retirados;
    for (const QString& caminho : caminhos)
        retirados << CaminhoAbsolutoLimpo(caminho);
    std::erase_if(arquivos_, [&](const ArquivoDeclaracaoListado& arquivo) {
        return retirados.contains(CaminhoAbsolutoLimpo(arquivo.caminho));
    });
}

ArquivoDeclaracaoListado& TransmissorTXT::Arquivo(int indice)
{
    // The sign is tested before the cast, which would turn -1 into a huge position. An empty list
    // refuses every index.
    if (indice < 0 || indice >= static_cast<int>(arquivos_.size()))
        throw Evesk(kInexistente);
    return arquivos_[static_cast<std::size_t>(indice)];
}

std::shared_ptr<IdDeclaracao> TransmissorTXT::SelecionarDeclaracao(int indice)
{
    return IntegridadeDeclaracao::VerificarArquivo(Arquivo(indice).caminho).id;
}

void TransmissorTXT::VerificarRecibo(int indice, bool aceitarTransmitida)
{
    const QString& caminho = Arquivo(indice).caminho;
    const ArquivoVerificado verificado = IntegridadeDeclaracao::VerificarArquivo(caminho);
    const QString recibo = ReciboAoLado(caminho);
    if (recibo.isEmpty())
        return;
    try {
        // Whatever goes wrong in reading or validating the receipt reaches the user as the one
        // corrupted-receipt message.
        RepositorioDeclaracaoCentralTXT(DocRecibo, recibo).ValidarRecibo(*verificado.id, verificado.hash);
    } catch (const std::exception&) {
        throw EInvalido(kReciboCorrompido);
    }
    if (!aceitarTransmitida)
        throw EAvisoVesk(kJaTransmitida);
}

namespace
{

// Whether the receipt beside the checked file proves this very file delivered (JaTransmitida).
bool ReciboProvaEntrega(const QString& caminho, const ArquivoVerificado& verificado)
{
    const QString recibo = ReciboAoLado(caminho);
    if (recibo.isEmpty())
        return false;
    RepositorioDeclaracaoCentralTXT comprovante(DocRecibo, recibo);
    // A receipt that fails its own checks (damaged, another taxpayer's, not a receipt at all)
    // is told, never taken as no receipt.
    comprovante.ValidarRecibo(*verificado.id, verificado.hash);
    // The receipt is signed over the number of the file it was given for: a receipt left beside
    // a file recorded again since then proves nothing about the new file.
    try {
        comprovante.ObterRegistroRecibo()->ValidarAssinaturaRecibo(verificado.hash);
        return true;
    } catch (const EVeskBase&) {
        return false;
    }
}

} // namespace

bool TransmissorTXT::JaTransmitida(int indice)
{
    const QString& caminho = Arquivo(indice).caminho;
    return ReciboProvaEntrega(caminho, IntegridadeDeclaracao::VerificarArquivo(caminho));
}

TransmissorTXT::Conferencia TransmissorTXT::Conferir(const QString& caminho)
{
    const ArquivoVerificado verificado = IntegridadeDeclaracao::VerificarArquivo(caminho, PastaRespondeu);
    // Renews the wait once the declaration is done, so the receipt's reading starts with a whole
    // bound of its own.
    PastaRespondeu();
    const bool jaTransmitida = ReciboProvaEntrega(caminho, verificado);
    return {verificado.id, jaTransmitida};
}
