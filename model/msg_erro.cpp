/*
 * Turns message templates and their arguments into finished sentences and puts them to the user as
 * modal requests. FmtMsgErr prepares the template, lets FormatadorArgumentos expand its directives
 * and closes the sentence. The Mostrar and Confirmar methods put the result in a TPedidoDialogo,
 * which Exibir hands to the installed displayer or, without one, prints to stderr and answers
 * through RespostaPadrao. The displayer is the only state kept between calls, so install it before
 * the first message that should appear as a box.
 */
#include "model/msg_erro.h"

#include "model/formatador.h"

#include <QMetaType>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

// ---------------------------------------------------------------------------------------
// Formatting: "%" [index ":"] ["-"] [width] ["." precision] type, with "*" for width or
// precision taken from the arguments; types d u x e f g n m s, and "%%".

struct DiretivaFormato {
    bool alinharEsquerda = false;
    // For width and precision, -1 means not given: such a width pads nothing, and Converter puts
    // the type's own default in place of such a precision.
    int largura = -1;
    int precisao = -1;
    QChar tipo;
};

// Formatar copies plain text and calls FormatarUm at each directive; that reads the prefix, takes
// the argument through Proximo and has Converter write it. A nullopt from any step ends the run,
// so no half-formatted text comes out. The cursor is not reset, so each format needs a new object.
class FormatadorArgumentos
{
  public:
    explicit FormatadorArgumentos(const QVariantList& argumentos) : argumentos_(argumentos) {}

    // nullopt when the format does not match its arguments.
    std::optional<QString> Formatar(const QString& formato);

  private:
    std::optional<QString> FormatarUm(const QString& formato, qsizetype& i);
    std::optional<int> LerNumeroOuAsterisco(const QString& formato, qsizetype& i);
    std::optional<QString> Converter(const DiretivaFormato& diretiva, const QVariant& argumento) const;
    const QVariant* Proximo();

    // Held by reference: the caller's list must outlive this object.
    const QVariantList& argumentos_;
    // The next argument to take. A "*" advances it too, and an index moves it for the directives
    // that follow: "%1:s %s" takes arguments 1 and 2.
    qsizetype proximo_ = 0;
};

// Decides what d, u, x and "*" accept. A bool or a double is refused as a mismatch, not converted.
static bool EhInteiro(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

static bool EhReal(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

static bool EhTexto(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar ||
           v.typeId() == QMetaType::QByteArray;
}

// The precision counts significant digits, one of them before the point: 1234.5 with precision 3
// prints as "1.23E+03" and comes out as "1,23E+003".
static QString Cientifico(double valor, int precisao)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*E", std::max(precisao - 1, 0), valor);
    QString texto = QString::fromLatin1(buffer);
    // Three exponent digits and the decimal comma.
    const qsizetype e = texto.indexOf(QLatin1Char('E'));
    QString expoente = texto.mid(e + 2);
    texto = texto.left(e + 2) + expoente.rightJustified(3, QLatin1Char('0'));
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<QString> FormatadorArgumentos::Converter(const DiretivaFormato& diretiva,
                                                       const QVariant& arg) const
{
    const char tipo = static_cast<char>(diretiva.tipo.toLower().toLatin1());
    switch (tipo) {
    case 'd':
    case 'u':
    case 'x': {
        if (!EhInteiro(arg))
            return std::nullopt;
        const long long valor = arg.toLongLong();
        // Negative values show their 64-bit two's complement pattern, so -1 gives sixteen F
        // digits.
        if (tipo == 'x')
            return QString::number(static_cast<qulonglong>(valor), 16)
                .toUpper()
                .rightJustified(std::max(diretiva.precisao, 0), QLatin1Char('0'));
        // The sign is taken off before zero-padding and put back after it: -7 with "%.3d" gives
        // "-007", where padding the signed text would give "0-7".
        const qulonglong absoluto = tipo == 'u' ? static_cast<qulonglong>(valor)
                                                : static_cast<qulonglong>(valor < 0 ? -valor : valor);
        const QString digitos =
            QString::number(absoluto).rightJustified(std::max(diretiva.precisao, 0), QLatin1Char('0'));
        return (tipo == 'd' && valor < 0 ? QStringLiteral("-") : QString()) + digitos;
    }
    case 'f':
    case 'n':
    case 'm':
    case 'e':
    case 'g': {
        if (!EhReal(arg)) // an integer for a real format is a mismatch, as it always was
            return std::nullopt;
        const double valor = arg.toDouble();
        if (tipo == 'e')
            return Cientifico(valor, diretiva.precisao < 0 ? 15 : diretiva.precisao);
        if (tipo == 'g')
            return QString::number(valor, 'g', diretiva.precisao < 0 ? 15 : diretiva.precisao)
                .replace(QLatin1Char('.'), QLatin1Char(','));
        const QString numero =
            Formatador::FormatarNumero(valor, diretiva.precisao < 0 ? 2 : diretiva.precisao, tipo != 'f');
        return tipo == 'm' ? QStringLiteral("R$ ") + numero : numero;
    }
    case 's': {
        if (!EhTexto(arg))
            return std::nullopt;
        const QString texto = arg.toString();
        // For text the precision is a maximum length: "%.3s" with "Banco" gives "Ban".
        return diretiva.precisao >= 0 ? texto.left(diretiva.precisao) : texto;
    }
    default:
        return std::nullopt;
    }
}

// Gives nullptr when the arguments run out, or when an index has put the cursor past the end;
// callers treat that as a mismatch.
const QVariant* FormatadorArgumentos::Proximo()
{
    if (proximo_ >= argumentos_.size())
        return nullptr;
    return &argumentos_[proximo_++];
}

// Reads an optional number and leaves i on the first character not used. The result is -1 when no
// number is there and nullopt when the format is wrong.
std::optional<int> FormatadorArgumentos::LerNumeroOuAsterisco(const QString& formato, qsizetype& i)
{
    if (i < formato.size() && formato[i] == u'*') {
        ++i;
        const QVariant* arg = Proximo();
        if (!arg || !EhInteiro(*arg))
            return std::nullopt;
        return arg->toInt();
    }
    int numero = -1;
    while (i < formato.size() && formato[i].isDigit()) {
        // The max turns the initial -1 into 0 at the first digit, so "12" goes -1, 1, 12. The
        // limit below stops a long run of digits before the int can overflow.
        numero = std::max(numero, 0) * 10 + formato[i].digitValue();
        if (numero > 100000)
            return std::nullopt;
        ++i;
    }
    return numero;
}

std::optional<QString> FormatadorArgumentos::FormatarUm(const QString& formato, qsizetype& i)
{
    DiretivaFormato diretiva;
    // This number may be an index or a width; only a following ":" tells. In "%5d" there is none,
    // so 5 stays as the width and the "-" test and second read are skipped. In "%0:-8s" the 0
    // moves the cursor, numero goes back to -1, and "-" and 8 are then read as alignment and
    // width.
    auto numero = LerNumeroOuAsterisco(formato, i);
    if (!numero)
        return std::nullopt;
    if (i < formato.size() && formato[i] == u':') {
        if (*numero < 0)
            return std::nullopt;
        proximo_ = *numero;
        ++i;
        numero = -1;
    }
    if (*numero < 0 && i < formato.size() && formato[i] == u'-') {
        diretiva.alinharEsquerda = true;
        ++i;
    }
    if (*numero < 0 && !(numero = LerNumeroOuAsterisco(formato, i)))
        return std::nullopt;
    diretiva.largura = *numero;
    if (i < formato.size() && formato[i] == u'.') {
        ++i;
        const auto precisao = LerNumeroOuAsterisco(formato, i);
        if (!precisao)
            return std::nullopt;
        // A "." without digits reads as -1 and becomes 0, so "%.f" asks for no decimals while "%f"
        // keeps the default of two.
        diretiva.precisao = std::max(*precisao, 0);
    }
    if (i >= formato.size())
        return std::nullopt;
    diretiva.tipo = formato[i++];
    // Taken only after any "*" has used its own argument: "%*d" with 5 and 42 pads 42 to five
    // characters.
    const QVariant* arg = Proximo();
    if (!arg)
        return std::nullopt;
    const auto texto = Converter(diretiva, *arg);
    if (!texto)
        return std::nullopt;
    if (diretiva.largura > texto->size())
        return diretiva.alinharEsquerda ? texto->leftJustified(diretiva.largura)
                                        : texto->rightJustified(diretiva.largura);
    return texto;
}

std::optional<QString> FormatadorArgumentos::Formatar(const QString& formato)
{
    QString resultado;
    for (qsizetype i = 0; i < formato.size();) {
        if (formato[i] != u'%') {
            resultado.append(formato[i++]);
            continue;
        }
        ++i;
        // Tested first so that "%%" uses no argument. A lone "%" at the end goes on to FormatarUm,
        // which finds no type and fails.
        if (i < formato.size() && formato[i] == u'%') {
            resultado.append(QLatin1Char('%'));
            ++i;
            continue;
        }
        const auto parte = FormatarUm(formato, i);
        if (!parte)
            return std::nullopt;
        resultado.append(*parte);
    }
    return resultado;
}

// Blank text comes out empty. A no-break space (0xA0) lies above the limit and stays.
static QString AparaBrancosEControles(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

static bool TerminaFrase(QChar caractere)
{
    return caractere == u'!' || caractere == u'.' || caractere == u':' || caractere == u'?';
}

// Whether the text's end closes its sentence. A reason in brackets that ends its own sentence
// ("… (… de segurança.)") is closed already: a full stop after the bracket would show two.
static bool FraseFechada(const QString& texto)
{
    // back() needs a non-empty text, which both callers check first.
    const QChar ultimo = texto.back();
    return TerminaFrase(ultimo) ||
           (ultimo == u')' && texto.size() > 1 && TerminaFrase(texto[texto.size() - 2]));
}

static QString PontuarFinal(QString texto)
{
    if (texto.isEmpty())
        return texto;
    // The "^" is tested before the sentence rule: "Aguarde^" becomes "Aguarde", with no full stop.
    if (texto.back() == u'^')
        texto.chop(1);
    else if (!FraseFechada(texto))
        texto.append(QLatin1Char('.'));
    return texto;
}

QString TMsgErro::ComPontoFinal(QString texto)
{
    if (!texto.isEmpty() && !FraseFechada(texto))
        texto.append(QLatin1Char('.'));
    return texto;
}

QString TMsgErro::FmtMsgErr(const QString& texto, const QVariantList& argumentos)
{
    QString base = texto;
    // Done before formatting, because Converter knows no type 'l', and before trimming, so that a
    // break at either end goes too. Arguments come in later and keep their own "%l" and outer
    // blanks.
    base.replace(QLatin1String("%l"), QLatin1String("\n"));
    base = AparaBrancosEControles(base);
    const auto formatado = FormatadorArgumentos(argumentos).Formatar(base);
    if (formatado)
        return PontuarFinal(*formatado);
    // A message without arguments is plain text: a stray "%" in it ("20% do valor") is shown
    // as written instead of hiding the whole message.
    if (argumentos.isEmpty())
        return PontuarFinal(base);
    return QStringLiteral("Argumento de formatação da função FmtMsgErr inválido");
}

// ---------------------------------------------------------------------------------------
// Showing

static std::shared_ptr<IExibidorDialogo>& ExibidorInstalado()
{
    // Created at first use, so a call made during static initialisation still finds a valid, empty
    // pointer.
    static std::shared_ptr<IExibidorDialogo> exibidor;
    return exibidor;
}

void TMsgErro::InstalarExibidor(std::shared_ptr<IExibidorDialogo> exibidor)
{
    ExibidorInstalado() = std::move(exibidor);
}

std::shared_ptr<IExibidorDialogo> TMsgErro::Exibidor()
{
    return ExibidorInstalado();
}

TResultadoModal TMsgErro::RespostaPadrao(const TPedidoDialogo& pedido)
{
    // The order in which the buttons stand in the box.
    static constexpr std::array<std::pair<TBotaoDialogo, TResultadoModal>, 7> kOrdem = {{
        {BotaoSim, TResultadoModal::Sim},
        {BotaoNao, TResultadoModal::Nao},
        {BotaoOk, TResultadoModal::Ok},
        {BotaoCancelar, TResultadoModal::Cancelar},
        {BotaoAbortar, TResultadoModal::Abortar},
        {BotaoRepetir, TResultadoModal::Repetir},
        {BotaoIgnorar, TResultadoModal::Ignorar},
    }};
    if (pedido.respostaPadrao != TResultadoModal::Nenhum)
        return pedido.respostaPadrao;
    // Counts down only on buttons the box has. With Sim and Cancelar and focus on the second, Sim
    // is kept in primeiro and lowers pular to 0, then Cancelar is returned. A box with one button
    // falls back to primeiro.
    int pular = pedido.focoNoSegundoBotao ? 1 : 0;
    TResultadoModal primeiro = TResultadoModal::Nenhum;
    for (const auto& [botao, resultado] : kOrdem) {
        if (!(pedido.botoes & botao))
            continue;
        if (primeiro == TResultadoModal::Nenhum)
            primeiro = resultado;
        if (pular-- == 0)
            return resultado;
    }
    return primeiro;
}

static const char* NomeTipo(TTipoDialogo tipo)
{
    switch (tipo) {
    case TTipoDialogo::Erro:
        return "Erro";
    case TTipoDialogo::Aviso:
        return "Aviso";
    case TTipoDialogo::Informacao:
        return "Informação";
    case TTipoDialogo::Confirmacao:
        return "Confirmação";
    case TTipoDialogo::Personalizado:
        break;
    }
    return "Mensagem";
}

static TResultadoModal Exibir(const TPedidoDialogo& pedido)
{
    // The local shared_ptr keeps the displayer alive until its box closes, even if another is
    // installed meanwhile.
    if (const auto exibidor = ExibidorInstalado())
        return exibidor->Exibir(pedido);
    const QString titulo = pedido.titulo.isEmpty() ? QString() : pedido.titulo + QStringLiteral(": ");
    std::fprintf(stderr, "[%s] %s%s\n", NomeTipo(pedido.tipo), titulo.toLocal8Bit().constData(),
                 pedido.texto.toLocal8Bit().constData());
    if (!pedido.detalhe.isEmpty())
        std::fprintf(stderr, "%s\n", pedido.detalhe.toLocal8Bit().constData());
    return TMsgErro::RespostaPadrao(pedido);
}

// Takes the message as final text, so callers format it first. Methods that need button captions
// or a detail fill the request themselves.
TResultadoModal TMsgErro::MostrarDialogo(const QString& mensagem, const QString& titulo, TTipoDialogo tipo,
                                         TBotoesDialogo botoes, int contextoAjuda, bool postTab)
{
    TPedidoDialogo pedido;
    pedido.tipo = tipo;
    pedido.titulo = titulo;
    pedido.texto = mensagem;
    pedido.botoes = botoes;
    pedido.contextoAjuda = contextoAjuda;
    pedido.focoNoSegundoBotao = postTab;
    return Exibir(pedido);
}

void TMsgErro::MostrarErro(const QString& texto, const QVariantList& argumentos)
{
    MostrarDialogo(FmtMsgErr(texto, argumentos), QString(), TTipoDialogo::Erro, BotaoOk);
}

void TMsgErro::MostrarAviso(const QString& texto, const QVariantList& argumentos)
{
    MostrarDialogo(FmtMsgErr(texto, argumentos), QString(), TTipoDialogo::Aviso, BotaoOk);
}

void TMsgErro::MostrarInformacao(const QString& texto, const QVariantList& argumentos)
{
    MostrarDialogo(FmtMsgErr(texto, argumentos), QString(), TTipoDialogo::Informacao, BotaoOk);
}

// Without a displayer the answer is Sim, the first button in RespostaPadrao, so callers may get a
// yes that nobody pressed.
TResultadoModal TMsgErro::Confirmar(const QString& texto, const QVariantList& argumentos)
{
    return MostrarDialogo(FmtMsgErr(texto, argumentos), QString(), TTipoDialogo::Confirmacao,
                          BotaoSim | BotaoNao);
}

void TMsgErro::MostrarComDetalhe(TTipoDialogo tipo, const QString& texto, const QString& detalhe)
{
    TPedidoDialogo pedido;
    pedido.tipo = tipo;
    // Passed as an argument, the text may hold any "%" without its being read as a directive.
    pedido.texto = FmtMsgErr(QStringLiteral("%s"), {texto});
    pedido.detalhe = detalhe;
    Exibir(pedido);
}

void TMsgErro::MostrarAtencao(const QString& texto, const QVariantList& argumentos)
{
    MostrarDialogo(FmtMsgErr(texto, argumentos), QStringLiteral("Atenção"), TTipoDialogo::Aviso, BotaoOk);
}

TResultadoModal TMsgErro::ConfirmarOkCancelar(const QString& texto, const QVariantList& argumentos)
{
    return MostrarDialogo(FmtMsgErr(texto, argumentos), QString(), TTipoDialogo::Informacao,
                          BotaoOk | BotaoCancelar);
}

// Without a displayer the answer is Sim, or Cancelar when postTab is true.
TResultadoModal TMsgErro::ConfirmarSimCancelar(const QString& texto, const QVariantList& argumentos,
                                               const QString& titulo, int contextoAjuda, bool postTab,
                                               const QString& legendaSim, const QString& legendaCancelar)
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Informacao;
    pedido.titulo = titulo;
    pedido.texto = FmtMsgErr(texto, argumentos);
    pedido.botoes = BotaoSim | BotaoCancelar;
    pedido.contextoAjuda = contextoAjuda;
    pedido.focoNoSegundoBotao = postTab;
    pedido.legendaSim = legendaSim;
    pedido.legendaCancelar = legendaCancelar;
    return Exibir(pedido);
}

// Cancelar stands before Ignorar in RespostaPadrao and is therefore the default, whatever the
// order of the flags here.
TResultadoModal TMsgErro::ConfirmarCancelarIgnorar(const QString& texto, const QVariantList& argumentos)
{
    return MostrarDialogo(FmtMsgErr(texto, argumentos), QString(), TTipoDialogo::Informacao,
                          BotaoCancelar | BotaoIgnorar);
}
