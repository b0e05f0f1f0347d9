/*
 * Builds the fixed-width records of the declaration family and computes or checks the CRC that
 * closes their lines. A constructor resolves the document kind and record type to a shared model,
 * made on first use, and copies its fields into the new record. The currency version flag is read
 * at that moment, so it has to be set before records are created. Controls cover the Windows-1252
 * bytes of everything before the last ten columns; the result is stored, compared, or passed on as
 * the seed of the next record in a chain. The cache of models is shared between threads and
 * guarded by a mutex.
 */
#include "delivery/registro_vesk.h"

#include "delivery/layouts_declaracao.h"
#include "delivery/versao_exportacao.h"
#include "kalmor32/kalmor32.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/formatador.h"

#include <map>
#include <mutex>
#include <tuple>

// ---------------------------------------------------------------------------------------
// HashAdaptor

namespace
{

// The largest 32-bit value, 4294967295, has ten digits, so the result is exactly ten wide; 1234
// becomes "0000001234". The fixed width lets two controls be compared as plain text.
QString DezDigitos(std::uint32_t valor)
{
    return QString::number(valor).rightJustified(10, u'0');
}

QByteArray Latin(const QString& texto)
{
    return TClasseStr::ParaWindows1252(texto);
}

} // namespace

std::uint32_t HashAdaptor::CRC32(const QByteArray& bytes, std::uint32_t semente)
{
    // The library takes the seed by address. It receives the address of this function's own copy,
    // so the caller's value cannot change.
    return ::CRC32(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), &semente);
}

QString HashAdaptor::CalcularControle(const QString& texto)
{
    return DezDigitos(CRC32(Latin(texto), 0));
}

QString HashAdaptor::CalcularControleEncadeado(const QString& texto, const QString& anterior)
{
    bool ok = false;
    // An empty or blank previous value fails this conversion too, so a chain must start from a
    // number. Starting from "0" gives the same result as CalcularControle.
    const qlonglong valor = anterior.trimmed().toLongLong(&ok);
    if (!ok)
        throw EInvalido(QStringLiteral("'%1' não é um valor inteiro válido").arg(anterior));
    // The mask keeps the low 32 bits: 4294967297 seeds the CRC with 1.
    return DezDigitos(CRC32(Latin(texto), static_cast<std::uint32_t>(valor & 0xFFFFFFFFLL)));
}

bool HashAdaptor::VA5(const QString& assinatura, const QString& contribuinte, const QString& hash, int dia,
                      int mes, int ano, int hora, int minuto, int segundo)
{
    // The temporary byte arrays live until the end of the full expression, so the pointers stay
    // valid for the whole call.
    return ::VA5(Latin(assinatura).constData(), Latin(contribuinte).constData(), Latin(hash).constData(), dia,
                 mes, ano, hora, minuto, segundo);
}

// ---------------------------------------------------------------------------------------
// Controls

namespace
{
const QString CampoControle = QStringLiteral("NR_CONTROLE");
// Must stay equal to the width of NR_CONTROLE (N10), since the controlled text is cut by this
// number and not by asking the field.
constexpr int LarguraControleRegistro = 10;
} // namespace

QString TRegistroComControleTXT::TextoControlado(bool normalizar) const
{
    // The whole line is normalised first and cut afterwards. In a record 100 columns wide the
    // first 90 are covered. The control's own columns are left out, so what they hold at the
    // moment has no effect on the result.
    const QString linha = GerarLinha();
    return (normalizar ? Formatador::NormalizarTextoEntrega(linha) : linha)
        .left(GetTamanho() - LarguraControleRegistro);
}

QString TRegistroComControleTXT::ControleGravado() const
{
    return GetCampo(CampoControle).GetConteudoFormatado();
}

// Call it once the other fields have their final contents: a field changed later leaves the stored
// control out of step. Calling it again is harmless, as the control does not cover itself.
void TRegistroComControleTXT::CalcularControle()
{
    GetCampo(CampoControle).SetConteudo(HashAdaptor::CalcularControle(TextoControlado(true)));
}

QString TRegistroComControleTXT::CalcularControlePrefixado(const QString& prefixo) const
{
    return HashAdaptor::CalcularControle(prefixo + TextoControlado(true));
}

void TRegistroComControleTXT::ValidarControle() const
{
    if (HashAdaptor::CalcularControle(TextoControlado(true)) != ControleGravado())
        throw EInvalido(QStringLiteral("Número de controle inválido no registro %1").arg(GetTipoRegistro()));
}

void TRegistroComControleTXT::ValidarEncadeado(QString& encadeamento, bool normalizar) const
{
    // The caller's value is replaced before the comparison. On success it is the seed for the next
    // record, so records must be checked in the order they were chained; after a mismatch it holds
    // the calculated number, not the stored one.
    encadeamento = HashAdaptor::CalcularControleEncadeado(TextoControlado(normalizar), encadeamento);
    if (encadeamento != ControleGravado())
        throw EInvalido(QStringLiteral("Número de controle inválido no registro %1").arg(GetTipoRegistro()));
}

void TRegistroComControleTXT::ValidarControleEncadeado(QString& encadeamento) const
{
    ValidarEncadeado(encadeamento, true);
}

void TRegistroComControleTXT::ValidarControleEncadeadoSemNormalizar(QString& encadeamento) const
{
    ValidarEncadeado(encadeamento, false);
}

// ---------------------------------------------------------------------------------------
// Layouts

namespace
{

class ModeloRegistro : public TRegistroTXT
{
  public:
    // Fills the fields straight from a layout table, in table order, because that order fixes each
    // field's column.
    ModeloRegistro(const QString& tipo, std::span<const CampoLayout> campos)
    {
        IniciarLayout(tipo);
        for (const CampoLayout& campo : campos)
            AdicionarCampoChave(QString::fromLatin1(campo.nome), QString::fromLatin1(campo.spec),
                                campo.chave);
    }

  protected:
    // Empty because the constructor has already declared the fields; the override is there only
    // because the base method is pure virtual.
    void DefinirLayout(int, const QString&) override {}
};

// The fallback for a type without a layout: type, CPF and control, 2 + 11 + 10 = 23 columns. It
// keeps NR_CONTROLE last, as the control arithmetic requires.
const CampoLayout kSemLayout[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"NR_CONTROLE", "N10", true},
};

std::span<const LayoutRegistro> Familia(int tipoDocumento)
{
    switch (tipoDocumento) {
    case DocExercicioAnterior:
        return LayoutsExercicioAnterior();
    case DocRecibo:
        return LayoutsRecibo();
    case DocLayoutAvulso9:
        return LayoutsAvulso9();
    case DocLayoutAvulso10:
        return LayoutsAvulso10();
    default:
        return LayoutsDeclaracao();
    }
}

// Kinds that read the same tables collapse to one code, so they share cached models: kinds 1, 2
// and 4 all give 1. The cases here must match those of Familia.
int CodigoFamilia(int tipoDocumento)
{
    switch (tipoDocumento) {
    case DocExercicioAnterior:
    case DocRecibo:
    case DocLayoutAvulso9:
    case DocLayoutAvulso10:
        return tipoDocumento;
    default:
        return DocDeclaracao;
    }
}

// Last year's file ends as this year's does: the trailer T9 with its counts and, in a delivered
// file, the receipt part HR, DR, R9. Only the records it carries over have layouts of their own.
bool EhMolduraDoArquivo(const QString& tipo)
{
    static const QStringList moldura = {QStringLiteral("T9"), QStringLiteral("HR"), QStringLiteral("DR"),
                                        QStringLiteral("R9")};
    return moldura.contains(tipo);
}

bool EhVariacaoCambial(const QString& tipo)
{
    // "70" and "78" pass; "7", "79" and "700" do not.
    return tipo.size() == 2 && tipo[0] == u'7' && tipo[1] >= u'0' && tipo[1] <= u'8';
}

std::vector<CampoLayout> CamposDe(int familia, const QString& tipo, bool versaoLonga)
{
    if (familia == DocVariacaoCambial || (familia == DocDeclaracao && EhVariacaoCambial(tipo))) {
        // An empty answer does not lead to the general tables: control leaves the branch and
        // reaches the fallback layout at the end.
        std::vector<CampoLayout> campos = LayoutVariacaoCambial(tipo, versaoLonga);
        if (!campos.empty())
            return campos;
    } else {
        // For the spare kinds the type is not compared, so the first layout in the table is taken
        // whatever was asked for.
        const bool avulso = familia == DocLayoutAvulso9 || familia == DocLayoutAvulso10;
        // Under last year's kind, "T9" is looked up in this year's tables, while "70" is searched
        // among last year's layouts.
        const int origem = familia == DocExercicioAnterior && EhMolduraDoArquivo(tipo)
                               ? static_cast<int>(DocDeclaracao)
                               : familia;
        for (const LayoutRegistro& layout : Familia(origem))
            if (avulso || tipo == QLatin1String(layout.tipo))
                return {layout.campos.begin(), layout.campos.end()};
    }
    return {std::begin(kSemLayout), std::end(kSemLayout)};
}

// One model per family, type and currency version: every record copies its model's fields. Files
// are read on helper threads too (a chosen folder's listing and checks) while the window's thread
// reads others, so the models are made under a lock; a model once made is never changed.
const TRegistroTXT& Modelo(int familia, const QString& tipo, bool versaoLonga)
{
    static std::mutex trava;
    static std::map<std::tuple<int, QString, bool>, std::unique_ptr<ModeloRegistro>> modelos;
    const std::lock_guard<std::mutex> travado(trava);
    // A new key gets a null entry, filled below while the lock is still held. If building the
    // model throws, the entry stays null and the next call tries again. Entries are never removed
    // and hold their model by pointer, so the returned reference stays valid after the lock is
    // released.
    auto& modelo = modelos[{familia, tipo, versaoLonga}];
    if (!modelo)
        modelo = std::make_unique<ModeloRegistro>(tipo, CamposDe(familia, tipo, versaoLonga));
    return *modelo;
}

} // namespace

TRegistroVeskTXT::TRegistroVeskTXT(int tipoDocumento, const QString& tipoRegistro)
{
    // During construction a virtual call reaches this class's own version, not one in a derived
    // class; each record class therefore has to make this call itself.
    DefinirLayout(tipoDocumento, tipoRegistro);
}

TRegistroVeskTXT::TRegistroVeskTXT(int tipoDocumento, bool opcional, const QString& tipoRegistro)
{
    DefinirLayout(tipoDocumento, tipoRegistro);
    SetOpcional(opcional);
}

void TRegistroVeskTXT::DefinirLayout(int tipoDocumento, const QString& tipoRegistro)
{
    IniciarLayout(tipoRegistro);
    const int familia = CodigoFamilia(tipoDocumento);
    // This year's file also carries the currency-variation records, in their own layouts.
    const bool longa =
        familia == DocDeclaracao && EhVariacaoCambial(tipoRegistro) && VersaoExportacao::MoedaEstrangeira();
    // The fields are copied, so contents set on this record leave the shared model untouched.
    CopiarCampos(Modelo(familia, tipoRegistro, longa));
    // The receipt's type comes from its line; the spare layouts have no NR_REG.
    if (familia == DocDeclaracao || familia == DocExercicioAnterior)
        if (TCampoTXT* tipo = ProcurarCampo(QStringLiteral("NR_REG")))
            tipo->SetConteudo(tipoRegistro);
}

void TRegistroVeskTXT::ValidarAssinaturaRecibo(const QString& hashDeclaracao) const
{
    // Checked before the other fields are asked for, so a record of another type is reported as a
    // missing receipt.
    if (GetCampo(QStringLiteral("NR_REG")).GetConteudo() != QLatin1String("RC"))
        throw EInvalido(QStringLiteral(
            "Registro com as informações do recibo de entrega não encontrado.\rO recibo não será impresso."));
    const auto numero = [this](const char* nome) {
        return static_cast<int>(GetCampo(QString::fromLatin1(nome)).GetComoInteiro());
    };
    // Only the first ten characters of the signature and of the declaration hash take part. The
    // CPF gets three zeros in front, so 11 digits become 14 characters.
    const QString assinatura = GetCampo(QStringLiteral("ASSINATURA")).GetConteudo().left(10);
    const QString contribuinte =
        QStringLiteral("000") + GetCampo(QStringLiteral("NR_CPF")).GetConteudoFormatado();
    if (!HashAdaptor::VA5(assinatura, contribuinte, hashDeclaracao.left(10), numero("DIAREC"),
                          numero("MESREC"), numero("ANOREC"), numero("HORAREC"), numero("MINREC"),
                          numero("SEGREC")))
        throw EInvalido(QStringLiteral("As informações do recibo de entrega/darf de multa não correspondem à "
                                       "declaração selecionada.\rO recibo/darf não será impresso."));
}

// ---------------------------------------------------------------------------------------
// TRegistroVCTXT

TRegistroVCTXT::TRegistroVCTXT(int tipoDocumento, const QString& tipoRegistro)
{
    DefinirLayout(tipoDocumento, tipoRegistro);
}

void TRegistroVCTXT::DefinirLayout(int, const QString& tipoRegistro)
{
    IniciarLayout(tipoRegistro);
    // The document kind is ignored and the version flag applies to every type here. A record keeps
    // the width it was created with even if the flag changes later.
    CopiarCampos(Modelo(DocVariacaoCambial, tipoRegistro, VersaoExportacao::MoedaEstrangeira()));
    // For the header "TO", NR_REG is left as the model has it; the other types write their own
    // name into it.
    if (tipoRegistro != QLatin1String("TO"))
        if (TCampoTXT* tipo = ProcurarCampo(QStringLiteral("NR_REG")))
            tipo->SetConteudo(tipoRegistro);
}
