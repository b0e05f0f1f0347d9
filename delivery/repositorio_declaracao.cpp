/*
 * Reads, checks and writes declaration files, and turns a header record into the identity of a
 * declaration. The free functions that open a path accept only a regular file and read just its
 * first line, to classify or parse it. The repository wraps one document: loading fills its lines
 * once, the header gives the identity, and the integrity checks use both. Recording runs the other
 * way: records are generated in file order, normalised and hashed, then header and receipt are
 * completed and the file is written. Methods that fetch records or set the receipt number do not
 * load, so the lines must already be there.
 */
#include "delivery/repositorio_declaracao.h"

#include "delivery/fabrica_declaracao.h"
#include "delivery/fabrica_ganho_capital.h"
#include "delivery/integridade_declaracao.h"
#include "delivery/layouts_declaracao.h"
#include "delivery/versao_exportacao.h"
#include "model/arquivo_regular.h"
#include "model/classe_str.h"
#include "model/declaracao_completa.h"
#include "model/declaracao_simplificada.h"
#include "model/excecoes.h"
#include "model/motivo_sistema.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The first two characters of the "VESK" that opens a header line; they serve as its record type.
const QString TipoHeaderRepositorio = QStringLiteral("VE");
const QString kHeaderCorrompido =
    QStringLiteral("As informações do Header da declaração foram corrompidas após sua gravação.");

// No line of a declaration file is near this long: the first line is read no further.
constexpr qsizetype kMaiorLinhaLida = 4096;

// Why what lies under a declaration's name is no file that can be read as one, where it is none at
// all: the user sees the name in the folder and must hear what it is.
QString MotivoNaoArquivo(const QString& caminho, int erro)
{
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat info = {};
    // lstat examines the name itself, so a link whose target is gone still gets past this point
    // and is explained below. When lstat fails, the error of the earlier open is preferred, and
    // errno is used only if there was none.
    if (::lstat(nome.constData(), &info) != 0)
        return erro != 0 ? MotivoDaLeitura(caminho, erro) : MotivoDoSistema(errno) + u'.';
    if (S_ISLNK(info.st_mode)) {
        struct stat destino = {};
        if (::stat(nome.constData(), &destino) != 0)
            return QStringLiteral("É um atalho (link simbólico) para %1, que não existe ou não pode ser "
                                  "alcançado (%2). Apague o atalho ou restaure o arquivo a que ele leva.")
                .arg(QFile::symLinkTarget(caminho), MotivoDoSistema(errno));
        // From here on the link's target is judged, so a link to a folder is reported as a folder.
        info = destino;
    }
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("É uma pasta, não um arquivo. Mude o nome da pasta ou tire-a desta pasta.");
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        return QStringLiteral("É um canal de comunicação entre programas (FIFO ou socket), não um arquivo. "
                              "Tire-o desta pasta ou mude o seu nome.");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("É um dispositivo do sistema, não um arquivo. Tire-o desta pasta ou mude o "
                              "seu nome.");
    // A regular file ends here: with an error code it could not be opened or read, and that error
    // is explained.
    return erro != 0 ? MotivoDaLeitura(caminho, erro) : QStringLiteral("O nome não é de um arquivo comum.");
}

// The file's first line without its line end, read no further than kMaiorLinhaLida bytes; `inteira`
// false when it goes on past them. The system's error of a read that failed, or 0.
int LerPrimeiraLinha(int descritor, QByteArray& linha, bool& inteira)
{
    linha.clear();
    inteira = true;
    char bloco[512];
    // The test is "not above the limit", so after eight full blocks (4096 bytes) without a line
    // end a ninth is still read. That tells a line of exactly 4096 bytes, which is whole, from a
    // longer one.
    while (linha.size() <= kMaiorLinhaLida) {
        const ssize_t lidos = ::read(descritor, bloco, sizeof bloco);
        // A read interrupted by a signal is not a failure and is simply repeated.
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0)
            return errno;
        // End of file without a line end: what was gathered counts as the whole line, and an empty
        // file gives an empty one.
        if (lidos == 0)
            return 0;
        const char* fim = std::find(bloco, bloco + lidos, '\n');
        // When the block has no LF, `fim` is its end and the whole block is added; otherwise only
        // the bytes before the LF are.
        linha.append(bloco, fim - bloco);
        if (fim != bloco + lidos)
            break;
    }
    // Tested after the loop because the last block may pass the limit whether or not it held the
    // line end. Only a line within the limit has its CR removed.
    if (linha.size() > kMaiorLinhaLida) {
        linha.truncate(kMaiorLinhaLida);
        inteira = false;
    } else if (linha.endsWith('\r')) {
        linha.chop(1);
    }
    return 0;
}

} // namespace

QString MotivoDaLeitura(const QString& caminho, int erro)
{
    const QString motivo = MotivoDoSistema(erro);
    struct stat info = {};
    // Naming the owner helps only when permission was denied and the file's data can still be
    // obtained; in other cases the system's reason stands alone.
    if ((erro != EACCES && erro != EPERM) || ::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return motivo + u'.';
    // The effective user is compared, since that is the one the system checks when opening. An
    // owner can correct the permissions alone; anyone else is told whom to ask.
    if (info.st_uid == ::geteuid())
        return QStringLiteral("%1. O arquivo é deste mesmo usuário, mas ele não tem permissão para lê-lo: "
                              "corrija as permissões desse arquivo.")
            .arg(motivo);
    return QStringLiteral("%1. O arquivo é do usuário %2, e este usuário não tem permissão para lê-lo: peça "
                          "ao usuário %2 (ou ao administrador do sistema) que corrija as permissões desse "
                          "arquivo para este usuário.")
        .arg(motivo, NomeDoUsuario(info.st_uid));
}

qint64 MaiorTamanhoDeclaracao()
{
    // Computed on the first call and kept; the language guarantees that simultaneous first calls
    // wait for a single computation.
    static const qint64 maior = [] {
        const auto largura = [](std::span<const CampoLayout> campos) {
            int soma = 0;
            // Widths come from real field objects, so the specification text is interpreted here
            // just as it is when a record is built.
            for (const CampoLayout& campo : campos)
                soma +=
                    TCampoTXT(QString::fromLatin1(campo.nome), QString::fromLatin1(campo.spec)).GetTamanho();
            return soma;
        };
        int maiorLinha = 0;
        for (const LayoutRegistro& layout : LayoutsDeclaracao())
            maiorLinha = std::max(maiorLinha, largura(layout.campos));
        // The currency-variation records, in either of their layouts.
        for (char tipo = '0'; tipo <= '8'; ++tipo)
            for (const bool longa : {false, true})
                maiorLinha =
                    std::max(maiorLinha, largura(LayoutVariacaoCambial(QString({u'7', QChar(tipo)}), longa)));
        // The trailer counts at most 999,999 records (six digits); beside them only the header, the
        // trailer and the receipt part, every line ended by CR LF.
        return (qint64{999'999} + 8) * (maiorLinha + 2);
    }();
    return maior;
}

LayoutDoHeader LayoutDaPrimeiraLinha(const QString& linha)
{
    // The header widths are taken from records built once, so a change in a layout table is
    // followed here without a second number to maintain.
    static const qsizetype desteExercicio =
        TRegistroVeskTXT(DocDeclaracao, TipoHeaderRepositorio).GetTamanho();
    static const qsizetype anterior =
        TRegistroVeskTXT(DocExercicioAnterior, TipoHeaderRepositorio).GetTamanho();
    if (!linha.startsWith(QLatin1String("VESK")))
        return LayoutDoHeader::Outro;
    // The two years are told apart by width alone, so the line must come without its line end: one
    // CR left on it would give Outro.
    if (linha.size() == desteExercicio)
        return LayoutDoHeader::DesteExercicio;
    return linha.size() == anterior ? LayoutDoHeader::ExercicioAnterior : LayoutDoHeader::Outro;
}

QString TextoArquivoDesteExercicio(const QString& caminho)
{
    return QStringLiteral(
               "O arquivo %1 é uma declaração do exercício de 2006 (ano-base 2005), gravada por este "
               "programa, e não uma declaração de 2005. A importação de dados da declaração de 2005 "
               "lê somente os arquivos do VESK2005, cujos nomes terminam em \"-VESK-2005-2004-ORIGI\" "
               "ou \"-VESK-2005-2004-RETIF\". Para trazer de volta uma declaração de 2006 guardada em "
               "arquivo, use Ferramentas > Cópia de Segurança > Restaurar.")
        .arg(QFileInfo(caminho).fileName());
}

LayoutDoHeader LayoutDoArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    QByteArray linha;
    bool inteira = true;
    // The order matters: the handle is valid only after a successful open, and `inteira` is set by
    // the read. A file that cannot be opened or read, or whose first line is too long, gives Outro
    // instead of an exception.
    if (!AbrirArquivoRegular(arquivo) || LerPrimeiraLinha(arquivo.handle(), linha, inteira) != 0 || !inteira)
        return LayoutDoHeader::Outro;
    return LayoutDaPrimeiraLinha(TClasseStr::DeWindows1252(linha));
}

std::shared_ptr<IdDeclaracao> LerIdDeclaracaoDoHeader(const QString& caminho)
{
    // The temporary header lives until the end of this statement, long enough for its fields to be
    // read. Failures of the reading pass to the caller as exceptions.
    return ObterIdDeclaracaoDoHeader(*LerHeaderDoArquivo(caminho));
}

std::unique_ptr<TRegistroVeskTXT> LerHeaderDoArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    // Cleared first, so that an errno of 0 after a refused open means that no system call failed
    // and the refusal is due to what lies under the name.
    errno = 0;
    if (!AbrirArquivoRegular(arquivo))
        throw EInvalido(MotivoNaoArquivo(caminho, errno));
    // Decided from the size alone, before anything is read.
    if (arquivo.size() > MaiorTamanhoDeclaracao()) {
        constexpr qint64 kMega = 1024 * 1024;
        throw EInvalido(QStringLiteral("O arquivo tem %1 MB, e nenhuma declaração passa de %2 MB: ele não é "
                                       "uma declaração. Tire-o desta pasta ou mude o seu nome.")
                            .arg(arquivo.size() / kMega)
                            .arg(MaiorTamanhoDeclaracao() / kMega));
    }
    QByteArray bytes;
    bool inteira = true;
    if (const int erro = LerPrimeiraLinha(arquivo.handle(), bytes, inteira); erro != 0)
        throw EInvalido(MotivoDoSistema(erro) + u'.');
    const QString linha = TClasseStr::DeWindows1252(bytes);
    // Checked before the width, so a file of another kind is told that its header is corrupted
    // instead of getting a message about line lengths.
    if (!linha.startsWith(TipoHeaderRepositorio))
        throw EInvalido(kHeaderCorrompido);
    auto header = std::make_unique<TRegistroVeskTXT>(DocDeclaracao, TipoHeaderRepositorio);
    // Waits until the record exists because the message quotes its width. A cut line must not go
    // on to LerLinha, which would report 4096 as its length.
    if (!inteira)
        throw EInvalido(
            QStringLiteral("Tamanho da linha (mais de %1) diferente do tamanho do registro %2 (%3).")
                .arg(kMaiorLinhaLida)
                .arg(TipoHeaderRepositorio)
                .arg(header->GetTamanho()));
    // Refuses a line that is not exactly the header's width, then passes each slice through its
    // field's checks.
    header->LerLinha(linha);
    return header;
}

std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoDoHeader(const TRegistroTXT& header)
{
    const QString cpf = header.GetCampo(QStringLiteral("NR_CPF")).GetConteudo();
    auto id = std::make_shared<IdDeclaracao>(cpf);
    id->SetCPF(cpf);
    id->SetNome(header.GetCampo(QStringLiteral("NM_NOME")).GetConteudo());
    id->SetGerada(header.GetCampo(QStringLiteral("IN_GERADA")).GetComoBooleano());
    id->SetRecibo(header.GetCampo(QStringLiteral("NR_RECIBO_DECLARACAO_TRANSMITIDA")).GetConteudo());
    // Only "1" means a rectifying declaration; any other content, blank included, counts as no.
    const bool retificadora =
        header.GetCampo(QStringLiteral("IN_RETIFICADORA")).GetConteudo() == QLatin1String("1");
    id->SetRetificadora(
        TClasseStr::ConverterTextoParaSimNao(retificadora ? QStringLiteral("S") : QStringLiteral("N")));
    id->SetCompleta(header.GetCampo(QStringLiteral("IN_COMPLETA")).GetComoBooleano());
    return id;
}

std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoExercicioAnteriorDoHeader(const TRegistroTXT& header)
{
    const QString cpf = header.GetCampo(QStringLiteral("NR_CPF")).GetConteudo();
    auto id = std::make_shared<IdDeclaracao>(cpf);
    id->SetCPF(cpf);
    id->SetNome(header.GetCampo(QStringLiteral("NM_NOME")).GetConteudo());
    id->SetCompleta(header.GetCampo(QStringLiteral("IN_COMPLETA")).GetComoBooleano());
    // Last year's declaration enters as not yet recorded. Receipt number and rectifying mark are
    // not taken from its header.
    id->SetGerada(false);
    return id;
}

RepositorioDeclaracaoCentralTXT::RepositorioDeclaracaoCentralTXT(int tipoDocumento, const QString& caminho)
    : documento_(tipoDocumento, {}, caminho)
{
}

void RepositorioDeclaracaoCentralTXT::Carregar()
{
    // The document appends what it reads, so a second load would double the lines. The flag is set
    // only after a load that did not throw.
    if (carregado_)
        return;
    documento_.Carregar();
    carregado_ = true;
}

static std::unique_ptr<TRegistroTXT> LerHeader(DocumentoAjusteTXT& documento)
{
    // Parses the header anew from the document's lines at each call, so it reflects changes made
    // to them in memory. If several lines qualify, the first is used.
    ListaRegistros headers = documento.ObterRegistros(TipoHeaderRepositorio);
    if (headers.empty())
        throw EInvalido(kHeaderCorrompido);
    return std::move(headers.front());
}

std::shared_ptr<IdDeclaracao> RepositorioDeclaracaoCentralTXT::ObterIdDeclaracao()
{
    Carregar();
    // Replaces the kept identity at each call; the validation methods reuse the one kept here.
    identidade_ = ObterIdDeclaracaoDoHeader(*LerHeader(documento_));
    return identidade_;
}

std::shared_ptr<IdDeclaracao> RepositorioDeclaracaoCentralTXT::ObterIdDeclaracaoExercicioAnterior()
{
    Carregar();
    // Chosen by mistake, this year's file would be refused by its header's width alone, in words
    // that tell the user nothing.
    if (LayoutDaPrimeiraLinha(documento_.Linhas().value(0)) == LayoutDoHeader::DesteExercicio)
        throw EArquivoDesteExercicio(TextoArquivoDesteExercicio(GetNomeArquivo()));
    auto identidade = ObterIdDeclaracaoExercicioAnteriorDoHeader(*LerHeader(documento_));
    // The file whole, before anyone is asked to give up a stored declaration for it.
    VerificarExercicioAnterior(*identidade, ExigeControleHeader());
    // Kept only after the check has passed: a refused file leaves the previous identity, or none,
    // in place.
    identidade_ = std::move(identidade);
    return identidade_;
}

void RepositorioDeclaracaoCentralTXT::ValidarArquivo()
{
    if (!identidade_)
        ObterIdDeclaracao();
    IntegridadeDeclaracao::Verificar(documento_, *identidade_);
}

void RepositorioDeclaracaoCentralTXT::ValidarArquivoExercicioAnterior()
{
    // Obtaining the identity already verifies the whole file, so the stricter call below then
    // repeats only the header's part.
    if (!identidade_)
        ObterIdDeclaracaoExercicioAnterior();
    // The header's control is required here, even of a file that needs none to be read.
    VerificarExercicioAnterior(*identidade_, true);
}

void RepositorioDeclaracaoCentralTXT::VerificarExercicioAnterior(const IdDeclaracao& id,
                                                                 bool exigeControleHeader)
{
    // The body is verified once per repository. The flag is raised after success, so a failed
    // check is done in full again next time. Later calls still check the header, because the
    // identity or the demand for its control may differ.
    if (!corpoAnteriorVerificado_) {
        IntegridadeDeclaracao::VerificarExercicioAnterior(documento_, id, exigeControleHeader);
        corpoAnteriorVerificado_ = true;
        return;
    }
    documento_.ValidarHeaderExercicioAnterior(id, exigeControleHeader);
}

leitura_txt::Registros RepositorioDeclaracaoCentralTXT::LerExercicioAnterior()
{
    if (!registrosAnterior_)
        return leitura_txt::LerTudo(documento_, DocExercicioAnterior);
    // Kept records are handed over once. Without the reset the slot would still look filled and
    // the next call would return emptied records; with it, the next call reads the document's
    // lines again.
    leitura_txt::Registros registros = std::move(*registrosAnterior_);
    registrosAnterior_.reset();
    return registros;
}

void RepositorioDeclaracaoCentralTXT::ValidarRecibo(const IdDeclaracao& id, const QString&)
{
    Carregar();
    documento_.ValidarRecibo(id);
}

ListaRegistros RepositorioDeclaracaoCentralTXT::ObterRegistros(const QString& tipoRegistro)
{
    // Looks only at lines already in memory, so before a load or a generation there is nothing to
    // find.
    return documento_.ObterRegistros(tipoRegistro);
}

std::unique_ptr<TRegistroVeskTXT> RepositorioDeclaracaoCentralTXT::ObterRegistroRecibo()
{
    ListaRegistros registros = documento_.ObterRegistros(QStringLiteral("RC"));
    if (registros.empty())
        throw EInvalido(QStringLiteral(
            "Registro com as informações do recibo de entrega não encontrado.\rO recibo não será impresso."));
    // Ownership passes from the list to the caller. The cast is unchecked and relies on the
    // document creating its "RC" records as TRegistroVeskTXT; changing that class means changing
    // this line.
    return std::unique_ptr<TRegistroVeskTXT>(static_cast<TRegistroVeskTXT*>(registros.front().release()));
}

QString RepositorioDeclaracaoCentralTXT::GetNrHash()
{
    return LerHeader(documento_)->GetCampo(QStringLiteral("NR_HASH")).GetConteudoFormatado();
}

bool RepositorioDeclaracaoCentralTXT::ExigeControleHeader() const
{
    // Only the part after the last dot counts, in either case: "x.f2b" needs no header control,
    // "x.dec" does.
    return QFileInfo(GetNomeArquivo()).suffix().toUpper() != QLatin1String("F2B");
}

void RepositorioDeclaracaoCentralTXT::GerarRegistros(Declaracao& declaracao)
{
    using F = FabricaDeclaracaoCentralTXT;
    // The declaration file always carries the long layouts of the export records.
    VersaoExportacao::LigarAmbas();
    // Lines and trailer counts start afresh together, so a repository that generates twice does
    // not carry the first run into the second.
    documento_.Limpar();
    documento_.ReiniciarTrailer();
    // A null pointer marks the other model of declaration; the parts below that belong to one
    // model are guarded by these two.
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(&declaracao);
    auto* simplificada = dynamic_cast<DeclaracaoSimplificada*>(&declaracao);
    DocumentoAjusteTXT& d = documento_;
    // The calls set the order of the records in the file, so moving one moves its lines.
    d.AdicionarRegistros(F::GerarHeader(declaracao));
    d.AdicionarRegistros(F::GerarContribuinte(declaracao));
    if (completa) {
        d.AdicionarRegistros(F::GerarImpostoPago(*completa));
        d.AdicionarRegistros(F::GerarResumoCompleta(*completa));
        d.AdicionarRegistros(F::GerarRendPJTitular(declaracao));
        d.AdicionarRegistros(F::GerarRendimentosPF(*completa, false));
        d.AdicionarRegistros(F::GerarRendimentosPF(*completa, true));
        d.AdicionarRegistros(F::GerarRendIsentos(*completa));
        d.AdicionarRegistros(F::GerarRendTribExclusiva(*completa));
        d.AdicionarRegistros(F::GerarDependentes(declaracao));
        d.AdicionarRegistros(F::GerarPagamentos(*completa));
    } else if (simplificada) {
        d.AdicionarRegistros(F::GerarRendImpostoPago(*simplificada));
        d.AdicionarRegistros(F::GerarResumoSimplificada(*simplificada));
        d.AdicionarRegistros(F::GerarDependentesSimplificada(declaracao));
    }
    d.AdicionarRegistros(F::GerarBens(declaracao));
    d.AdicionarRegistros(F::GerarDividas(declaracao));
    d.AdicionarRegistros(F::GerarConjuge(declaracao));
    d.AdicionarRegistros(F::GerarInventariante(declaracao));
    // The holder's company income sits here for a declaration that is not complete; the complete
    // one already added it after its summary. The two conditions exclude each other, so the
    // records appear once.
    if (!completa)
        d.AdicionarRegistros(F::GerarRendPJTitular(declaracao));
    d.AdicionarRegistros(F::GerarRendPJDependentes(declaracao));
    if (completa) {
        d.AdicionarRegistros(F::GerarAlimentandos(*completa));
        d.AdicionarRegistros(F::GerarCPFDependentesRendimentosPF(*completa));
    }
    d.AdicionarRegistros(F::GerarRendaVariavel(declaracao));
    d.AdicionarRegistros(F::GerarTotaisRendaVariavel(declaracao));
    d.AdicionarRegistros(F::GerarIdentificacaoAR(declaracao));
    d.AdicionarRegistros(F::GerarReceitasDespesasAR(declaracao));
    d.AdicionarRegistros(F::GerarResultadoAR(declaracao));
    d.AdicionarRegistros(F::GerarRebanhoAR(declaracao));
    d.AdicionarRegistros(F::GerarBensAR(declaracao));
    d.AdicionarRegistros(F::GerarDividasAR(declaracao));
    d.AdicionarRegistros(F::GerarReceitasDespesasExteriorAR(declaracao));
    d.AdicionarRegistros(FabricaGanhoCapital::GerarRegistros(declaracao.GetIdDeclaracao()));
    d.AdicionarRegistros(FabricaGravacaoVCambial::GerarRegistros(declaracao.GetIdDeclaracao()));
    // Comes last because the trailer counts the records added before it.
    d.AdicionarTrailer(declaracao.GetCPF());
    // The generated lines count as loaded; otherwise a later Carregar would append the file on
    // disk to them.
    carregado_ = true;
}

void RepositorioDeclaracaoCentralTXT::GravarDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    GravarDeclaracao(std::move(id), {});
}

void RepositorioDeclaracaoCentralTXT::GravarDeclaracao(std::shared_ptr<IdDeclaracao> id,
                                                       const std::function<void(IdDeclaracao&)>& marcar)
{
    auto fachada = FabricaVesk::ObterFachada();
    Declaracao& declaracao = *fachada->RecuperarDeclaracao(id);
    // Remembered so that a failure restores the earlier state: a declaration recorded before stays
    // marked as recorded.
    const bool geradaAntes = declaracao.GetGerada();
    // Set before the records are generated, since they are drawn from this same object.
    declaracao.SetGerada(true);
    try {
        GerarRegistros(declaracao);
        // Must precede the hash: normalising afterwards would change the text already hashed.
        documento_.NormalizarLinhas();
        const QString hash = documento_.CalcularHash();
        // The receipt number is blanked before the header is completed, and the same hash then
        // goes into both the header and the receipt part.
        documento_.SetNumeroRecibo(QStringLiteral(" "));
        documento_.GravarHeader(hash);
        documento_.AdicionarRecibo(FabricaDeclaracaoCentralTXT::GerarRecibo(declaracao), hash);
        documento_.Gravar();
        // Runs only after the document has been written and before the save below, so what it
        // changes in the identity is saved with the rest.
        if (marcar)
            marcar(declaracao.GetIdDeclaracao());
    } catch (...) {
        // No file was written: the declaration must not go on saying it was recorded.
        declaracao.SetGerada(geradaAntes);
        throw;
    }
    // Outside the try: by now the file exists, so a failed save does not take the recorded mark
    // back.
    fachada->SalvarDeclaracao(declaracao.GetIdDeclaracao());
}

void RepositorioDeclaracaoCentralTXT::GravarCopia(Declaracao& declaracao)
{
    GerarRegistros(declaracao);
    documento_.NormalizarLinhasCopia();
    // A copy carries "0" in place of a calculated hash and gets no receipt part. The declaration's
    // recorded mark is not touched either.
    documento_.GravarHeader(QStringLiteral("0"));
    // The copy shares its base name with the recording: an earlier copy is replaced whole, as the
    // question before it says, and the .BAK beside it stays the recording's.
    documento_.DesligarBackup();
    documento_.Gravar();
}

void RepositorioDeclaracaoCentralTXT::GravarNumeroRecibo(const QString& numero)
{
    // Works on the lines in memory, so the file must have been loaded or generated before. The
    // number is set before the header is completed, and the backup is off so that an existing .BAK
    // stays as it is.
    documento_.SetNumeroRecibo(numero);
    documento_.GravarHeader(numero);
    documento_.DesligarBackup();
    documento_.Gravar();
}

QByteArray RepositorioDeclaracaoCentralTXT::ComNumeroRecibo(const QString& numero)
{
    // Makes the same changes as GravarNumeroRecibo but returns the bytes instead of writing them.
    // The document in memory keeps the new number, so later calls on this repository see it.
    documento_.SetNumeroRecibo(numero);
    documento_.GravarHeader(numero);
    return documento_.Bytes();
}

void RepositorioDeclaracaoCentralTXT::CopiarParaTransmitidas()
{
    // Copies the lines as they stand in memory, including a receipt number set earlier, and not
    // the file on disk.
    documento_.GravarEmTransmitidas();
}
