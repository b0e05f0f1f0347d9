/*
 * Builds the text lines of a declaration or receipt and checks them when they are read back.
 * Records become lines through GerarLinhas, AdicionarRegistros appends them and counts them in the
 * shared trailer_, and AdicionarTrailer turns those counts into the closing line. CalcularHash
 * then chains the lines after the header, GravarHeader stores that hash in the first line, and
 * AdicionarRecibo continues the chain from it. The order matters: records appended after the
 * trailer are missing from its counts, and receipt lines appended before CalcularHash would enter
 * the file hash. The checks recompute the same controls and throw EInvalido on a mismatch.
 */
#include "delivery/documento_ajuste.h"

#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"

#include <QFileInfo>

namespace
{

const QString TipoHeader = QStringLiteral("VE");
const QString TipoTrailer = QStringLiteral("T9");
constexpr int LarguraControle = 10;

// Null when the record is of a kind that carries no control, so callers must test the result.
TRegistroComControleTXT* ComControle(TRegistroTXT& registro)
{
    return dynamic_cast<TRegistroComControleTXT*>(&registro);
}

QString RegistroCorrompido(const QString& linha)
{
    return QStringLiteral("As informações da declaração foram corrompidas após sua gravação, no registro %1.")
        .arg(linha.left(2));
}

} // namespace

DocumentoAjusteTXT::DocumentoAjusteTXT(int tipoDocumento, Progresso progresso, const QString& caminho)
    : DocumentoTXT(tipoDocumento, std::move(progresso), caminho),
      trailer_(std::make_unique<TRegistroVeskTXT>(tipoDocumento, TipoTrailer))
{
    ReiniciarTrailer();
}

// The QT_ counters need a number from the start because ContarRegistros reads each one before
// adding to it. Counts gathered so far are dropped.
void DocumentoAjusteTXT::ReiniciarTrailer()
{
    trailer_ = std::make_unique<TRegistroVeskTXT>(GetTipoDocumento(), TipoTrailer);
    for (const TCampoReg& campo : trailer_->Campos())
        if (campo.GetCampo().GetNome().startsWith(QLatin1String("QT_")))
            trailer_->GetCampo(campo.GetCampo().GetNome()).SetComoInteiro(0);
}

QStringList DocumentoAjusteTXT::GerarLinhas(ListaRegistros registros)
{
    QStringList linhas;
    for (auto& registro : registros) {
        // The header is left out because its control also depends on the file name and the hash;
        // GravarHeader fills it in later.
        if (registro->GetTipoRegistro() != TipoHeader)
            if (TRegistroComControleTXT* controlado = ComControle(*registro))
                controlado->CalcularControle();
        if (!registro->EhOpcional() || registro->TemConteudo())
            linhas << registro->GerarLinha();
        // Each record is freed as soon as its line exists, so the whole list and all its text are
        // not held together.
        registro.reset();
    }
    return linhas;
}

ListaRegistros DocumentoAjusteTXT::CriarRegistros(const QStringList& linhas, int tipoDocumento,
                                                  const QString& tipoRegistro)
{
    ListaRegistros registros;
    // A header's control needs the file name, which is not known here, and a receipt's controls
    // are chained from record to record, so ValidarRecibo checks them in sequence.
    const bool verificar =
        tipoRegistro != TipoHeader && tipoDocumento != DocExercicioAnterior && tipoDocumento != DocRecibo;
    for (const QString& linha : linhas) {
        auto registro = std::make_unique<TRegistroVeskTXT>(tipoDocumento, tipoRegistro);
        registro->LerLinha(linha);
        if (verificar)
            registro->ValidarControle();
        registros.push_back(std::move(registro));
    }
    return registros;
}

void DocumentoAjusteTXT::AdicionarRegistros(ListaRegistros registros)
{
    // Counting works on the generated lines, not on the records, so an optional record that gave
    // no line is not counted.
    const QStringList novas = GerarLinhas(std::move(registros));
    if (novas.isEmpty())
        return;
    AdicionarLinhas(novas);
    qsizetype inicio = 0;
    // Runs of lines with the same two-character type are counted together. The loop goes one past
    // the end to close the last run: for types 16, 17, 17 it counts one 16 at i = 1 and two 17 at
    // i = 3.
    for (qsizetype i = 1; i <= novas.size(); ++i) {
        if (i < novas.size() && novas[i].left(2) == novas[inicio].left(2))
            continue;
        ContarRegistros(novas[inicio].left(2), static_cast<int>(i - inicio));
        inicio = i;
    }
}

void DocumentoAjusteTXT::ContarRegistros(const QString& tipoRegistro, int quantidade)
{
    // A type without its own counter, or a counter past five digits, is left as it is; the
    // total always counts.
    try {
        TCampoTXT& contador = trailer_->GetCampo(QStringLiteral("QT_R") + tipoRegistro);
        contador.SetComoInteiro(contador.GetComoInteiro() + quantidade);
    } catch (const EVeskBase&) {
    }
    // A receipt file has no trailer of its own, so its T9 has no counters.
    if (TCampoTXT* total = trailer_->ProcurarCampo(QStringLiteral("QT_TOTAL")))
        total->SetComoInteiro(total->GetComoInteiro() + quantidade);
}

void DocumentoAjusteTXT::AdicionarTrailer(const QString& cpf)
{
    trailer_->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(cpf);
    // The control covers the CPF and the counters, so it is calculated only once they are all in
    // place.
    trailer_->CalcularControle();
    AdicionarLinhas({trailer_->GerarLinha()});
}

// `semente` is both input and output: it enters as the chain so far and leaves including `texto`,
// ready for the next line.
QString DocumentoAjusteTXT::CalcularCRCEncadeado(const QString& texto, QString& semente)
{
    semente = HashAdaptor::CalcularControleEncadeado(texto, semente);
    return semente;
}

QString DocumentoAjusteTXT::CalcularHash() const
{
    QString semente = QStringLiteral("0000000000");
    // Starts at 1 because the header later receives this very hash; including it would make the
    // value depend on itself.
    for (qsizetype i = 1; i < Linhas().size(); ++i)
        CalcularCRCEncadeado(Linhas()[i], semente);
    return semente;
}

std::unique_ptr<TRegistroVeskTXT> DocumentoAjusteTXT::LerHeader() const
{
    auto header = std::make_unique<TRegistroVeskTXT>(GetTipoDocumento(), TipoHeader);
    // value(0) gives an empty string when the document has no lines, where indexing would be out
    // of range.
    header->LerLinha(Linhas().value(0));
    return header;
}

void DocumentoAjusteTXT::SubstituirPrimeiraLinha(const QString& linha)
{
    if (LinhasMutaveis().isEmpty())
        LinhasMutaveis() << linha;
    else
        LinhasMutaveis()[0] = linha;
    MarcarAlterado();
}

void DocumentoAjusteTXT::SetNumeroRecibo(const QString& numero)
{
    auto header = LerHeader();
    header->GetCampo(QStringLiteral("NR_RECIBO_DECLARACAO_TRANSMITIDA")).SetConteudo(numero);
    SubstituirPrimeiraLinha(header->GerarLinha());
}

// The first eight characters of the file's own name and its extension with the dot.
QString DocumentoAjusteTXT::PrefixoNomeArquivo(bool maiusculas) const
{
    // For example, 12345678901-VESK-2006-2005-ORIGI.DEC gives 12345678.DEC. A name without an
    // extension gives its first characters alone.
    const QFileInfo info(GetNomeArquivo());
    const QString nome = info.fileName().left(8);
    const QString extensao = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    return maiusculas ? nome.toUpper() + extensao.toUpper() : nome + extensao;
}

void DocumentoAjusteTXT::GravarHeader(const QString& hash)
{
    auto header = LerHeader();
    header->GetCampo(QStringLiteral("NR_HASH")).SetConteudo(hash);
    // The line is normalised and read back before the control is calculated, so the control is
    // taken over the normalised fields, with the hash already among them.
    header->LerLinha(Formatador::NormalizarTextoEntrega(header->GerarLinha()));
    header->GetCampo(QStringLiteral("NR_CONTROLE"))
        .SetConteudo(header->CalcularControlePrefixado(PrefixoNomeArquivo(false)));
    SubstituirPrimeiraLinha(header->GerarLinha());
}

void DocumentoAjusteTXT::AdicionarRecibo(ListaRegistros recibo, const QString& hash)
{
    QString semente = hash;
    QStringList linhas;
    for (auto& registro : recibo) {
        auto& controlado = dynamic_cast<TRegistroComControleTXT&>(*registro);
        // R9 carries the chain of the receipt lines before it, so it must come last: its own line
        // does not enter the chain, and its hash must be set before its control is calculated.
        if (registro->GetTipoRegistro() == QLatin1String("R9"))
            registro->GetCampo(QStringLiteral("NR_HASH")).SetConteudo(semente);
        controlado.CalcularControle();
        const QString linha = registro->GerarLinha();
        if (registro->GetTipoRegistro() != QLatin1String("R9"))
            CalcularCRCEncadeado(linha, semente);
        linhas << linha;
        registro.reset();
    }
    // Appended only after the whole loop, so an exception on one record leaves the document
    // without a partial receipt.
    AdicionarLinhas(linhas);
}

bool DocumentoAjusteTXT::ControleConfere(const QString& linha)
{
    // A shorter line cannot hold a control. In a 50-character line the first 40 are normalised and
    // their control is compared with the last 10 as they stand.
    if (linha.size() < LarguraControle)
        return false;
    const QString texto = Formatador::NormalizarTextoEntrega(linha.left(linha.size() - LarguraControle));
    return HashAdaptor::CalcularControle(texto) == linha.right(LarguraControle);
}

void DocumentoAjusteTXT::ValidarControles() const
{
    for (qsizetype i = 1; i < Linhas().size(); ++i)
        if (!ControleConfere(Linhas()[i]))
            throw EInvalido(RegistroCorrompido(Linhas()[i]));
}

void DocumentoAjusteTXT::ValidarHeaderComo(const IdDeclaracao& id, bool controle) const
{
    if (Linhas().isEmpty())
        throw EInvalido(
            QStringLiteral("As informações do Header da declaração foram corrompidas após sua gravação."));
    const auto header = LerHeader();
    // The taxpayer is compared before the control, so a file of someone else is reported as such
    // and not as corrupted.
    if (header->GetCampo(QStringLiteral("NR_CPF")).GetConteudo() != id.GetCPF())
        throw EInvalido(
            QStringLiteral("Declaração não pertence ao CPF %1.\rOperação cancelada.").arg(id.GetCPF()));
    // The file name takes part in this control, so changing the extension or the first eight
    // characters of the name makes it be calculated over different text.
    if (controle && header->CalcularControlePrefixado(PrefixoNomeArquivo(true)) !=
                        header->GetCampo(QStringLiteral("NR_CONTROLE")).GetConteudoFormatado())
        throw EInvalido(
            QStringLiteral("As informações do Header da declaração foram corrompidas após sua gravação."));
    if (header->GetCampo(QStringLiteral("SISTEMA")).GetConteudo() != QLatin1String("VESK"))
        throw EInvalido(QStringLiteral("Arquivo não é declaração VESK.\rOperação cancelada."));
}

void DocumentoAjusteTXT::ValidarHeader(const IdDeclaracao& id) const
{
    ValidarHeaderComo(id, true);
}

void DocumentoAjusteTXT::ValidarHeaderExercicioAnterior(const IdDeclaracao& id,
                                                        bool exigeControleHeader) const
{
    ValidarHeaderComo(id, exigeControleHeader);
}

void DocumentoAjusteTXT::ValidarRecibo(const IdDeclaracao& id) const
{
    QString encadeamento = QStringLiteral("0");
    qsizetype proxima = 0;
    // Reads the next line as a record of type `tipo` and checks it against the shared chain value,
    // so calls must follow the file's order. A missing line is read as empty text. The CPF is
    // compared only in records that have that field.
    const auto ler = [&](const QString& tipo, bool normalizar) {
        TRegistroVeskTXT registro(DocRecibo, tipo);
        registro.LerLinha(Linhas().value(proxima++));
        if (normalizar)
            registro.ValidarControleEncadeado(encadeamento);
        else
            registro.ValidarControleEncadeadoSemNormalizar(encadeamento);
        if (registro.ProcurarCampo(QStringLiteral("NR_CPF")) &&
            registro.GetCampo(QStringLiteral("NR_CPF")).GetConteudo() != id.GetCPF())
            throw EInvalido(
                QStringLiteral("Recibo não pertence ao CPF %1.\rOperação cancelada.").arg(id.GetCPF()));
    };
    ler(QStringLiteral("HC"), true);
    ler(QStringLiteral("RC"), true);
    if (Linhas().value(2).startsWith(QLatin1String("NC")))
        ler(QStringLiteral("NC"), false);
    ler(QStringLiteral("TC"), true);
}
