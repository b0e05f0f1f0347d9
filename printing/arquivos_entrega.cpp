/*
 * Finds the declaration and receipt files of one delivery and decides whether the receipt belongs
 * to that declaration. Localizar gives the pair of paths, Ler loads the receipt, and JulgarRecibo
 * then compares it with the declaration's header, first by identity and then by signature. Those
 * steps report a bad receipt as a ReciboJulgado with a situation and a reason, so a listing can go
 * on. ConferirRecibo and ConferirEntrega make the same two receipt checks but let failures out as
 * exceptions.
 */
#include "printing/arquivos_entrega.h"

#include "delivery/recibo_ao_lado.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/transmissor_txt.h"
#include "model/arquivo_regular.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace
{

const QString kDeclaracao = QStringLiteral(".DEC");

using Situacao = ReciboJulgado::Situacao;

// Works on a copy, so the paths and the fine notice already gathered stay in the result.
ReciboJulgado Ilegivel(ReciboJulgado julgado, const QString& motivo)
{
    julgado.situacao = Situacao::Ilegivel;
    julgado.motivo = motivo;
    return julgado;
}

// The receipt's lines read into `recibo`: Lido with its fine notice, or why it cannot be read.
ReciboJulgado Ler(RepositorioDeclaracaoCentralTXT& recibo, const ArquivosEntrega& arquivos)
{
    ReciboJulgado julgado;
    julgado.arquivos = arquivos;
    QFile arquivo(arquivos.recibo);
    // Cleared first because a value left by an earlier call would be taken for this failure's
    // cause. Still zero after a failed open, it selects the "not a regular file" wording.
    errno = 0;
    if (!AbrirArquivoRegular(arquivo))
        return Ilegivel(julgado, errno != 0 ? MotivoDaLeitura(arquivos.recibo, errno)
                                            : QStringLiteral("O nome não é de um arquivo comum."));
    // The open only tests the path; `recibo` was built on the same path and loads through
    // Carregar.
    arquivo.close();
    try {
        recibo.Carregar();
        // One NC record is enough to set the fine notice.
        julgado.multa = !recibo.ObterRegistros(QStringLiteral("NC")).empty();
    } catch (const EVeskBase& erro) {
        return Ilegivel(julgado, erro.Mensagem());
    }
    julgado.situacao = Situacao::Lido;
    return julgado;
}

// The first line of a damaged receipt's text: the rest speaks of printing, which the listing
// does not do.
QString TextoCorrompido()
{
    return TransmissorTXT::kReciboCorrompido.section(QLatin1Char('\n'), 0, 0) + u'.';
}

// The CPF the receipt's RC record names; empty when it does not read.
QString CpfDoRecibo(RepositorioDeclaracaoCentralTXT& recibo)
{
    // A failure becomes an empty CPF, which JulgarRecibo treats as a damaged receipt and not as
    // another taxpayer's.
    try {
        return recibo.ObterRegistroRecibo()->GetCampo(QStringLiteral("NR_CPF")).GetConteudo();
    } catch (const EVeskBase&) {
        return {};
    }
}

} // namespace

QString ReciboJulgado::Texto() const
{
    const QString recibo = QDir::toNativeSeparators(arquivos.recibo);
    const QString declaracao = QDir::toNativeSeparators(arquivos.declaracao);
    if (situacao == Situacao::Alheio)
        return QStringLiteral("O recibo %1 não é o da entrega do arquivo %2: %3")
            .arg(recibo, declaracao, motivo);
    // Every situation other than Alheio gets this wording, so the text suits only Alheio and
    // Ilegivel. The three values go in one arg call, so a "%1" inside a path is not replaced in
    // turn.
    return QStringLiteral("O recibo %1, do arquivo %2, não pôde ser lido: %3")
        .arg(recibo, declaracao, motivo);
}

QString LocalizadorEntrega::CaminhoBase(const QString& pasta, const QString& arquivo)
{
    return CaminhoSemExtensao(pasta, arquivo);
}

QString LocalizadorEntrega::ArquivoExistente(const QString& caminho)
{
    // The leading :: reaches the free function; without it the method would call itself forever.
    return ::ArquivoExistente(caminho);
}

ArquivosEntrega LocalizadorEntrega::Localizar(const QString& pasta, const QString& arquivo)
{
    ArquivosEntrega arquivos;
    arquivos.declaracao = ArquivoExistente(CaminhoBase(pasta, arquivo) + kDeclaracao);
    // When no file is found the expected path is kept, so messages can still name the declaration.
    if (arquivos.declaracao.isEmpty())
        arquivos.declaracao = CaminhoBase(pasta, arquivo) + kDeclaracao;
    // As every check of a delivery finds it: a folder or a device named like a receipt is told as
    // unreadable rather than taken as no receipt.
    arquivos.recibo = ReciboAoLado(QDir(pasta).filePath(arquivo));
    return arquivos;
}

ReciboJulgado LocalizadorEntrega::LerRecibo(const ArquivosEntrega& arquivos)
{
    if (!arquivos.TemRecibo())
        return ReciboJulgado{Situacao::SemRecibo, arquivos, false, {}};
    RepositorioDeclaracaoCentralTXT recibo(DocRecibo, arquivos.recibo);
    return Ler(recibo, arquivos);
}

ReciboJulgado LocalizadorEntrega::JulgarRecibo(const QString& pasta, const QString& arquivo)
{
    const ArquivosEntrega arquivos = Localizar(pasta, arquivo);
    if (!arquivos.TemRecibo())
        return ReciboJulgado{Situacao::SemRecibo, arquivos, false, {}};
    // Loaded here and not through LerRecibo, because the checks below need the loaded records as
    // well as the verdict.
    RepositorioDeclaracaoCentralTXT recibo(DocRecibo, arquivos.recibo);
    ReciboJulgado julgado = Ler(recibo, arquivos);
    if (julgado.situacao != Situacao::Lido)
        return julgado;
    // The header alone: a listing reads no more of a file until it is chosen.
    const auto header = LerHeaderDoArquivo(arquivos.declaracao);
    const auto id = ObterIdDeclaracaoDoHeader(*header);
    const QString hash = header->GetCampo(QStringLiteral("NR_HASH")).GetConteudoFormatado();
    try {
        recibo.ValidarRecibo(*id, hash);
    } catch (const EVeskBase&) {
        const QString cpf = CpfDoRecibo(recibo);
        // A receipt that fails validation with the declaration's own CPF, or with none readable,
        // is damaged; only a different, readable CPF makes it another taxpayer's.
        if (cpf.isEmpty() || cpf == id->GetCPF())
            return Ilegivel(julgado, TextoCorrompido());
        julgado.situacao = Situacao::Alheio;
        julgado.motivo = QStringLiteral("ele é da declaração de outro contribuinte, o do CPF %1.").arg(cpf);
        return julgado;
    }
    try {
        // Reached only once identity and hash were accepted by ValidarRecibo, so a failure here is
        // reported as a receipt for another file, not as damage.
        recibo.ObterRegistroRecibo()->ValidarAssinaturaRecibo(hash);
    } catch (const EVeskBase&) {
        julgado.situacao = Situacao::Alheio;
        julgado.motivo = QStringLiteral(
            "ele foi emitido para outro arquivo (uma gravação anterior desta declaração, ou outra declaração "
            "cujo nome começa pelos mesmos oito caracteres).");
        return julgado;
    }
    julgado.situacao = Situacao::Proprio;
    return julgado;
}

void LocalizadorEntrega::ConferirRecibo(RepositorioDeclaracaoCentralTXT& recibo, const IdDeclaracao& id,
                                        const QString& hash)
{
    try {
        recibo.ValidarRecibo(id, hash);
    } catch (const EVeskBase&) {
        // Replaces the validation error with the general damaged-receipt text; unlike
        // JulgarRecibo, it does not look at the CPF. A signature failure below leaves with its own
        // error.
        throw EInvalido(TransmissorTXT::kReciboCorrompido);
    }
    recibo.ObterRegistroRecibo()->ValidarAssinaturaRecibo(hash);
}

void LocalizadorEntrega::ConferirEntrega(RepositorioDeclaracaoCentralTXT& declaracao,
                                         RepositorioDeclaracaoCentralTXT* recibo)
{
    // The declaration is validated before its identity and hash serve as the reference for the
    // receipt. A null `recibo` means only the declaration is checked.
    declaracao.ValidarArquivo();
    if (recibo)
        ConferirRecibo(*recibo, *declaracao.ObterIdDeclaracao(), declaracao.GetNrHash());
}
