/*
 * Builds the payment slips in two forms: a page drawn at fixed millimetre positions, and a list of
 * texts handed to a function resolved at run time from a shared library. The quota slips take
 * their data from the declaration behind the fachada, while the fine slip reads the declaration
 * file and its receipt from disk. A drawn slip is first assembled into a Relatorio, which joins
 * the caller's print run when there is one and is printed at once otherwise. The barcode slip does
 * not wait in a run: its library call is made immediately, under the run's choice of destination.
 */
#include "printing/darf.h"

#include "delivery/repositorio_declaracao.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/formatador.h"
#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "printing/arquivos_entrega.h"
#include "slip/guiabarx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <array>

namespace
{

// A copy is 104 mm high, so the first covers 10 to 114 mm and the second 143.8 to 247.8 mm, which
// fits the 297 mm of an A4 sheet.
constexpr double kDistanciaEntreVias = 133.8; // mm
constexpr double kTopo = 10;                  // mm from the paper's top edge
constexpr double kEsquerda = 10;
constexpr double kLarguraEsquerda = 100;
// The columns touch: the left one spans 10 to 110 mm and the right one 110 to 200 mm, leaving 10
// mm at the right edge of A4.
constexpr double kDireita = kEsquerda + kLarguraEsquerda;
constexpr double kLarguraDireita = 90;
constexpr double kAlturaCaixa = 9.5;
constexpr double kPontosDados = 8; // Courier New 8 points

// One box of the right column. legenda2 is a second caption line, null when the caption fits on
// one.
struct CaixaDarf {
    const char* numero;
    const char* legenda;
    const char* legenda2;
};

// The order here is the drawing order, and Via pairs each entry by index with its own list of
// values, so a box added or moved here must be added or moved there too.
const std::array<CaixaDarf, 10> kCaixas = {{
    {"02", "PERÍODO DE APURAÇÃO", nullptr},
    {"03", "NÚMERO DO CPF OU CNPJ", nullptr},
    {"04", "CÓDIGO DA RECEITA", nullptr},
    {"05", "NÚMERO DE REFERÊNCIA", nullptr},
    {"06", "DATA DE VENCIMENTO", nullptr},
    {"07", "VALOR DO PRINCIPAL", nullptr},
    {"08", "VALOR DA MULTA", nullptr},
    {"09", "VALOR DOS JUROS E/OU", "ENCARGOS DL - 1.025/69"},
    {"10", "VALOR TOTAL", nullptr},
    {"11", "AUTENTICAÇÃO BANCÁRIA (Somente nas 1ª e 2ª vias)", nullptr},
}};

const std::array<const char*, 7> kAtencao = {
    "É vedado o recolhimento de  tributos e  con-",   "tribuições administrados pela Secretaria  da",
    "Fiscoria cujo valor total  seja infe-",          "rior a R$10,00. Ocorrendo tal situação, adi-",
    "cione esse valor ao tributo/contribuição  de",   "mesmo  código de  períodos subseqüentes, até",
    "que o total seja igual ou superior a R$10,00. ",
};

// Draws one copy with its top at y. Every vertical position is relative to y, which is what keeps
// the two copies identical.
void Via(PaginaFixa& p, double y, const DadosDarf& d)
{
    // Filled-in data goes through this helper, so that it shares one size and typeface, distinct
    // from the printed form around it.
    const auto dado = [&p](double x, double yy, double largura, const QString& texto,
                           AlinhamentoTexto alinhamento = AlinhamentoTexto::Esquerda) {
        p.Texto(x, yy, largura, texto, kPontosDados, false, alinhamento, true);
    };
    // Heading, with the emblem.
    p.Moldura(kEsquerda, y, kLarguraEsquerda, 28);
    p.Elipse(kEsquerda + 3, y + 5, 16, 16);
    p.Elipse(kEsquerda + 6, y + 8, 10, 10, 0.2);
    p.Texto(kEsquerda + 22, y + 3, 76, QStringLiteral("MINISTÉRIO DA ZELBRAN"), 9, true);
    p.Texto(kEsquerda + 22, y + 8, 76, QStringLiteral("SECRETARIA DA FISCORIA"), 8);
    p.Texto(kEsquerda + 22, y + 13, 76, QStringLiteral("Documento de Arrecadação  de Receitas Federais"), 8);
    p.Texto(kEsquerda + 22, y + 18, 76, QStringLiteral("DARF"), 14, true);
    // Box 01.
    p.Moldura(kEsquerda, y + 28, kLarguraEsquerda, 38);
    p.Texto(kEsquerda + 1, y + 28.5, 6, QStringLiteral("01"), 6, true);
    p.Texto(kEsquerda + 6, y + 28.5, 90, QStringLiteral("NOME/TELEFONE"), 6);
    // The name is cut by position, not at a space: 50 characters give a line of 40 and one of 10,
    // and a name of up to 40 leaves the second line empty. Anything past 80 is not printed.
    dado(kEsquerda + 3, y + 34, 95, d.nome.left(40));
    dado(kEsquerda + 3, y + 38.5, 95, d.nome.mid(40, 40));
    dado(kEsquerda + 3, y + 43, 95, d.telefone);
    dado(kEsquerda + 3, y + 52, 95, d.quota);
    // The notice.
    p.Moldura(kEsquerda, y + 66, kLarguraEsquerda, 38);
    p.Texto(kEsquerda + 3, y + 67.5, 94, QStringLiteral("ATENÇÃO"), 8, true, AlinhamentoTexto::Centro);
    for (std::size_t i = 0; i < kAtencao.size(); ++i)
        p.Texto(kEsquerda + 3, y + 72.5 + 4 * i, 94, QString::fromUtf8(kAtencao[i]), 7.5);
    // Boxes 02 to 11.
    const std::array<QString, 10> valores = {d.apuracao, d.cpf, d.codigo, {}, d.vencimento,
                                             d.valor,    {},    {},       {}, {}};
    // Boxes whose value is empty are still framed and captioned; only the data text is left out.
    for (std::size_t i = 0; i < kCaixas.size(); ++i) {
        const double yc = y + kAlturaCaixa * i;
        // The last box takes what remains of the height: nine boxes of 9.5 mm use 85.5 mm, so box
        // 11 gets 18.5 mm and the right column ends level with the left one (28 + 38 + 38 = 104).
        const double altura = i + 1 == kCaixas.size() ? 104 - kAlturaCaixa * i : kAlturaCaixa;
        p.Moldura(kDireita, yc, kLarguraDireita, altura);
        p.Texto(kDireita + 1, yc + 0.5, 6, QString::fromLatin1(kCaixas[i].numero), 6, true);
        p.Texto(kDireita + 6, yc + 0.5, 83, QString::fromUtf8(kCaixas[i].legenda), 6);
        if (kCaixas[i].legenda2)
            p.Texto(kDireita + 6, yc + 3, 83, QString::fromUtf8(kCaixas[i].legenda2), 6);
        // The data area starts 30 mm into the box and is 58 mm wide, so right-aligned values end 2
        // mm before the frame.
        if (!valores[i].isEmpty())
            dado(kDireita + 30, yc + 4.5, kLarguraDireita - 32, valores[i], AlinhamentoTexto::Direita);
    }
}

// The slip library's name for its page (its PDF's title, and its file name with no printer).
const QString kNomeGuiaCodigoBarras = QStringLiteral("DARF preto");

// Qt knows the program's folder only once an application object exists. Without one, the Linux
// link to the running executable is resolved instead, so the bridge is found in both cases.
QString PastaDoPrograma()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QString VencimentoQuota(int quota)
{
    // Quota 3 reads index 2, "30/06/2006". The array is sized by kQuantidadeMaximaQuotas, so
    // raising that constant calls for new dates here as well.
    static const std::array<const char*, kQuantidadeMaximaQuotas> datas = {
        "28/04/2006", "31/05/2006", "30/06/2006", "31/07/2006", "31/08/2006", "29/09/2006"};
    return quota >= 1 && quota <= kQuantidadeMaximaQuotas ? QString::fromLatin1(datas[quota - 1]) : QString();
}

int ObterQuantidadeQuotas(Declaracao& declaracao)
{
    // The choice is read before the maximum is computed, because that computation may change it.
    // With 6 chosen and a maximum of 3 the result is 3; when the maximum is not smaller, the
    // number is read again to return the one the model now holds.
    const int escolhida = declaracao.GetNumeroQuotas();
    const int maximo = declaracao.CalcularNumeroMaximoQuotas();
    return maximo < escolhida ? maximo : declaracao.GetNumeroQuotas();
}

bool ValidarValorMinimo(Declaracao& declaracao)
{
    // The limit itself is accepted: 9.99 gives true, 10.00 gives false.
    return declaracao.CalcularValorQuota() < 10;
}

PaginaFixa PaginaDarf(const DadosDarf& dados)
{
    // The second copy starts at 10 + 133.8 = 143.8 mm.
    PaginaFixa pagina;
    Via(pagina, kTopo, dados);
    Via(pagina, kTopo + kDistanciaEntreVias, dados);
    return pagina;
}

// --- Slip with barcode --------------------------------------------------------------------------

DarfAdaptor::DarfAdaptor() : pastaPonte(PastaDoPrograma()) {}

QString DarfAdaptor::CaminhoPonte() const
{
    // A full path makes the loader take the bridge from this folder instead of searching the
    // system's library folders.
    return QDir(pastaPonte).filePath(QStringLiteral("lib") + kNomeBibliotecaPonte + ".so");
}

bool DarfAdaptor::Imprimir(ExecucaoImpressao* execucao) const
{
    // resolve loads the library on demand and returns null both when it cannot be loaded and when
    // it lacks the entry, so one test covers both cases. Destroying the QLibrary object does not
    // unload the library.
    QLibrary ponte(CaminhoPonte());
    const auto entrada = reinterpret_cast<DarfPretoPonte>(ponte.resolve(kEntradaDarfPreto));
    if (!entrada)
        return false;
    // The bridge receives bare pointers into these buffers, so the converted texts are held here
    // until the call has returned.
    std::array<QByteArray, 17> t;
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = textos[i].toUtf8();
    // Stands in when the caller gave no run, so that the choice of destination is made by the same
    // code either way.
    ExecucaoImpressao propria;
    const bool impresso = (execucao ? *execucao : propria).ImprimirExterno(kNomeGuiaCodigoBarras, [&] {
        return entrada(t[0].constData(), t[1].constData(), t[2].constData(), t[3].constData(),
                       t[4].constData(), t[5].constData(), t[6].constData(), t[7].constData(),
                       t[8].constData(), t[9].constData(), t[10].constData(), t[11].constData(),
                       t[12].constData(), t[13].constData(), t[14].constData(), t[15].constData(),
                       t[16].constData());
    });
    // A slip printed alone ends its own run (a caller's run ends where the caller says).
    if (!execucao)
        propria.Concluir();
    return impresso;
}

DarfAdaptor ImpressaoDarf::Preencher(IFachadaVesk& fachada, int quota,
                                     const std::shared_ptr<IdDeclaracao>& declaracao)
{
    // declaracao must not be null, since it is dereferenced here. A declaration that is not found
    // gives a value of zero, and a missing taxpayer or address leaves the telephone empty.
    Declaracao* d = fachada.RecuperarDeclaracao(declaracao);
    const Contribuinte* contribuinte = fachada.RecuperarContribuinte(*declaracao);
    const Endereco* endereco = contribuinte ? contribuinte->GetEndereco() : nullptr;
    const QString valor = Formatador::FormatarValor(d ? d->CalcularValorQuota() : 0);
    const QString vencimento = VencimentoQuota(quota);
    DarfAdaptor darf;
    // The texts are positional: Imprimir passes them to the bridge in this order, so none may be
    // moved or dropped. With "0,00" in both places between them, the quota value appears twice, at
    // indexes 7 and 10.
    darf.textos = {declaracao->GetNome(),
                   endereco ? endereco->GetDDDFone() + "  " + endereco->GetNumeroFone() : QString(),
                   kPeriodoQuotas,
                   declaracao->GetCPFFormatado(),
                   kCodigoQuotas,
                   QString(),
                   vencimento,
                   valor,
                   QStringLiteral("0,00"),
                   QStringLiteral("0,00"),
                   valor,
                   QStringLiteral("VESK 2006"),
                   QStringLiteral("Quota ") + QString::number(quota),
                   vencimento,
                   QStringLiteral(" "),
                   QStringLiteral(" "),
                   QStringLiteral("1")};
    return darf;
}

bool ImpressaoDarf::Imprimir(IFachadaVesk& fachada, int quota,
                             const std::shared_ptr<IdDeclaracao>& declaracao, ExecucaoImpressao* execucao)
{
    // False comes from the bridge call and leaves the caller to decide what to do without a
    // barcode slip.
    return Preencher(fachada, quota, declaracao).Imprimir(execucao);
}

// --- Report slip of a quota -----------------------------------------------------------------------

Relatorio TfrImpressaoDarfRB::Montar(int quota, bool quotaUnica,
                                     const std::shared_ptr<IdDeclaracao>& declaracao)
{
    // fachada_ and declaracao must both be set. As in the barcode slip, a declaration that is not
    // found gives a value of zero and a missing address an empty telephone.
    Declaracao* d = fachada_->RecuperarDeclaracao(declaracao);
    const Contribuinte* contribuinte = fachada_->RecuperarContribuinte(*declaracao);
    const Endereco* endereco = contribuinte ? contribuinte->GetEndereco() : nullptr;
    DadosDarf dados;
    dados.nome = declaracao->GetNome();
    dados.telefone = endereco ? endereco->GetDDDFone() + "  " + endereco->GetNumeroFone() : QString();
    // quotaUnica changes only this text; the due date and the document name still follow quota.
    dados.quota = quotaUnica ? QStringLiteral("Quota única do VESK 2006")
                             : QString::number(quota) + "ª quota do " + "VESK" + " " + "2006";
    dados.apuracao = kPeriodoQuotas;
    dados.cpf = declaracao->GetCPFFormatado();
    dados.codigo = kCodigoQuotas;
    dados.vencimento = VencimentoQuota(quota);
    dados.valor = Formatador::FormatarValor(d ? d->CalcularValorQuota() : 0);

    Relatorio relatorio;
    // This name also becomes the file name when there is no printer, so the quota number keeps the
    // slips of one taxpayer apart.
    relatorio.nomeDocumento = declaracao->GetCPFFormatado() + "-" + "Darf" + "-" + QString::number(quota) +
                              "ª quota" + "-" + "VESK" + " " + "2006";
    relatorio.papel = Papel::A4();
    relatorio.numerarPaginas = false;
    relatorio.paginasFixas.push_back(PaginaDarf(dados));
    return relatorio;
}

void TfrImpressaoDarfRB::Imprimir(int quota, bool quotaUnica, const std::shared_ptr<IdDeclaracao>& declaracao,
                                  ExecucaoImpressao* execucao)
{
    // With a run given, nothing is printed yet: the slip waits there until the caller concludes
    // the run.
    Relatorio relatorio = Montar(quota, quotaUnica, declaracao);
    if (execucao)
        execucao->Adicionar(std::move(relatorio));
    else
        ImprimirRelatorio(std::move(relatorio));
}

// --- Slip of the late-delivery fine ------------------------------------------------------------

namespace
{

// The first record of a type; EErroImpressao names the file when there is none.
std::unique_ptr<TRegistroTXT> PrimeiroRegistro(RepositorioDeclaracaoCentralTXT& repositorio,
                                               const QString& tipo, const QString& caminho)
{
    // The other records of the type are discarded with the local list; the first is moved out of
    // it and belongs to the caller.
    ListaRegistros registros = repositorio.ObterRegistros(tipo);
    if (registros.empty())
        throw EErroImpressao(QStringLiteral("O arquivo %1 não tem o registro %2.").arg(caminho, tipo));
    return std::move(registros.front());
}

// "20060531" -> "31/05/2006".
QString DataDoRegistro(const QString& aaaammdd)
{
    // Cuts by fixed positions, so the text must already be in year, month, day order with eight
    // digits.
    return aaaammdd.mid(6, 2) + "/" + aaaammdd.mid(4, 2) + "/" + aaaammdd.left(4);
}

} // namespace

TfrImpressaoDarfMultaRB::Lido TfrImpressaoDarfMultaRB::Ler(const QString& cpfFormatado, const QString& pasta,
                                                           const QString& arquivo)
{
    // Shows nothing on screen: failures are kept in the result for Montar to tell, which lets this
    // step run away from the window's thread.
    const QString base = LocalizadorEntrega::CaminhoBase(pasta, arquivo);
    const ArquivosEntrega arquivos = LocalizadorEntrega::Localizar(pasta, arquivo);
    // With no receipt found, the path under the full name is used, so that the load is still
    // attempted and a message has a file name to give.
    const QString caminhoRecibo = arquivos.TemRecibo() ? arquivos.recibo : base + ".REC";
    Lido lido;
    DadosDarf& dados = lido.dados;
    // Set before anything is read, so these three are on the slip even when both files fail.
    dados.apuracao = kPeriodoMulta;
    dados.cpf = cpfFormatado;
    dados.codigo = kCodigoMulta;
    try {
        // The fields are filled in reading order and a failure keeps those already set. A receipt
        // that does not load leaves name and telephone empty too, while one lacking the NC record
        // loses only the due date and the value.
        RepositorioDeclaracaoCentralTXT recibo(DocRecibo, caminhoRecibo);
        recibo.Carregar();
        RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, arquivos.declaracao);
        declaracao.Carregar();
        const auto contribuinte = PrimeiroRegistro(declaracao, QStringLiteral("16"), arquivos.declaracao);
        dados.nome = contribuinte->GetCampo(QStringLiteral("NM_NOME")).GetConteudo();
        dados.telefone = contribuinte->GetCampo(QStringLiteral("NR_DDD_TELEFONE")).GetConteudo() + "  " +
                         contribuinte->GetCampo(QStringLiteral("NR_TELEFONE")).GetConteudo();
        const auto notificacao = PrimeiroRegistro(recibo, QStringLiteral("NC"), caminhoRecibo);
        dados.vencimento =
            DataDoRegistro(notificacao->GetCampo(QStringLiteral("DT_VENCIMENTO")).GetConteudoFormatado());
        dados.valor =
            Formatador::FormatarValor(notificacao->GetCampo(QStringLiteral("VR_MULTA")).GetComoDecimal());
    } catch (const EVeskBase& erro) {
        // The program's own errors carry their text as a QString; the standard ones below carry
        // bytes in the local encoding, which need converting.
        lido.erro = erro.Mensagem();
    } catch (const std::exception& erro) {
        lido.erro = QString::fromLocal8Bit(erro.what());
    }
    return lido;
}

Relatorio TfrImpressaoDarfMultaRB::Montar(const Lido& lido)
{
    // The message is passed as an argument and not as the format, so a percent sign in a file name
    // is not taken for a placeholder. The slip is built after the box all the same.
    if (!lido.erro.isEmpty())
        TMsgErro::MostrarErro(QStringLiteral("%s"), {lido.erro});
    Relatorio relatorio;
    relatorio.nomeDocumento = lido.dados.cpf + "-" + "Recibo" + "-" + "VESK" + " " + "2006";
    relatorio.papel = Papel::A4();
    relatorio.numerarPaginas = false;
    relatorio.paginasFixas.push_back(PaginaDarf(lido.dados));
    return relatorio;
}

Relatorio TfrImpressaoDarfMultaRB::Montar(const QString& cpfFormatado, const QString& pasta,
                                          const QString& arquivo)
{
    // Reads and builds in one go, so the caller waits for the folder to answer.
    return Montar(Ler(cpfFormatado, pasta, arquivo));
}

void TfrImpressaoDarfMultaRB::Imprimir(const QString& cpfFormatado, const QString& pasta,
                                       const QString& arquivo, ExecucaoImpressao* execucao)
{
    // Any error box appears here, while the slip is assembled, even if the run prints it later.
    Relatorio relatorio = Montar(cpfFormatado, pasta, arquivo);
    if (execucao)
        execucao->Adicionar(std::move(relatorio));
    else
        ImprimirRelatorio(std::move(relatorio));
}
