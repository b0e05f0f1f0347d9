#include "persistence/xml_base.h"

#include "model/validador.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace
{

QByteArray Utf8(const QString& texto)
{
    return texto.toUtf8();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Attribute values

namespace
{

// The element of the innermost read scope and where its next search starts.
thread_local NoXML elementoLido;
thread_local pugi::xml_attribute dicaLeitura;

} // namespace

LeituraElementoXML::LeituraElementoXML(NoXML elemento)
    : elementoAnterior_(elementoLido), dicaAnterior_(dicaLeitura)
{
    elementoLido = elemento;
    dicaLeitura = elemento.first_attribute();
}

LeituraElementoXML::~LeituraElementoXML()
{
    elementoLido = elementoAnterior_;
    dicaLeitura = dicaAnterior_;
}

pugi::xml_attribute AtributoXML::Atributo(NoXML no, const char* nome)
{
    if (no && no == elementoLido)
        return no.attribute(nome, dicaLeitura);
    return no.attribute(nome);
}

QString AtributoXML::Texto(NoXML no, const char* nome)
{
    // Nearly every value is plain ASCII, widened as it stands; the UTF-8 decoder takes the rest.
    const char* valor = Atributo(no, nome).value();
    const char* c = valor;
    while (static_cast<unsigned char>(*c) - 1u < 0x7Fu)
        ++c;
    if (*c == '\0')
        return QString::fromLatin1(valor, c - valor);
    return QString::fromUtf8(valor);
}

std::optional<int> AtributoXML::ConverterInteiro(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(valor) : std::nullopt;
}

std::optional<double> AtributoXML::ConverterDinheiro(const QString& texto)
{
    QString normalizado = texto.trimmed();
    normalizado.replace(QLatin1Char(','), QLatin1Char('.'));
    // Money is read for every attribute of every record: parse the bytes directly, as the
    // locale-aware conversion dominated the time to open a declaration.
    const QByteArray bytes = normalizado.toLatin1();
    const char* inicio = bytes.constData();
    const char* fim = inicio + bytes.size();
    if (inicio != fim && *inicio == '+')
        ++inicio;
    double valor = 0;
    const auto [parou, erro] = std::from_chars(inicio, fim, valor);
    if (erro != std::errc() || parou != fim || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

std::optional<double> AtributoXML::ConverterDinheiro(const char* texto)
{
    // Plain ASCII (every number the program writes) is converted from the bytes; anything else
    // takes the text route, whose trimming knows every Unicode blank.
    const std::size_t tamanho = std::strlen(texto);
    if (tamanho >= 64 || std::any_of(texto, texto + tamanho, [](char c) { return (c & 0x80) != 0; }))
        return ConverterDinheiro(QString::fromUtf8(texto));
    const auto branco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* inicio = texto;
    const char* fim = texto + tamanho;
    while (inicio != fim && branco(*inicio))
        ++inicio;
    while (fim != inicio && branco(fim[-1]))
        --fim;
    char numero[64];
    char* saida = numero;
    for (const char* c = inicio; c != fim; ++c)
        *saida++ = *c == ',' ? '.' : *c;
    const char* primeiro = numero;
    if (primeiro != saida && *primeiro == '+')
        ++primeiro;
    double valor = 0;
    const auto [parou, erro] = std::from_chars(primeiro, static_cast<const char*>(saida), valor);
    if (erro != std::errc() || parou != saida || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

std::optional<int> AtributoXML::Inteiro(NoXML no, const char* nome)
{
    // What the program writes (a sign and at most nine digits, nothing around them) is read
    // from the bytes; any other text takes the text route, which trims and checks the range.
    const char* valor = Atributo(no, nome).value();
    const bool negativo = *valor == '-';
    const char* c = valor + (negativo ? 1 : 0);
    int lido = 0;
    int digitos = 0;
    for (; digitos < 9 && *c >= '0' && *c <= '9'; ++c, ++digitos)
        lido = lido * 10 + (*c - '0');
    if (*c == '\0' && digitos > 0)
        return negativo ? -lido : lido;
    return ConverterInteiro(QString::fromUtf8(valor));
}

std::optional<double> AtributoXML::Dinheiro(NoXML no, const char* nome)
{
    return ConverterDinheiro(Atributo(no, nome).value());
}

bool AtributoXML::Booleano(NoXML no, const char* nome)
{
    return std::strcmp(Atributo(no, nome).value(), "true") == 0;
}

TSimNao AtributoXML::SimNao(NoXML no, const char* nome)
{
    return TClasseStr::ConverterTextoParaSimNao(Texto(no, nome));
}

std::optional<QDate> AtributoXML::Data(NoXML no, const char* nome)
{
    const QString texto = Texto(no, nome);
    if (texto.isEmpty())
        return std::nullopt;
    const QDate data = TClasseStr::ConverterTextoEmData(texto);
    return data.isValid() ? data : DataNula;
}

void AtributoXML::EscreverTexto(NoXML no, const char* nome, const QString& valor)
{
    // Most values are short plain ASCII: copied byte by byte without building a QByteArray.
    char ascii[128];
    const qsizetype tamanho = valor.size();
    if (tamanho < qsizetype(sizeof ascii)) {
        const QChar* c = valor.constData();
        qsizetype i = 0;
        for (; i < tamanho && c[i].unicode() < 0x80 && c[i].unicode() != 0; ++i)
            ascii[i] = static_cast<char>(c[i].unicode());
        if (i == tamanho) {
            no.append_attribute(nome).set_value(ascii, static_cast<std::size_t>(tamanho));
            return;
        }
    }
    no.append_attribute(nome).set_value(Utf8(valor).constData());
}

void AtributoXML::EscreverInteiro(NoXML no, const char* nome, int valor)
{
    EscreverTexto(no, nome, QString::number(valor));
}

std::size_t AtributoXML::FormatarDinheiro(double valor, char* destino)
{
    if (valor == 0 || !std::isfinite(valor)) {
        destino[0] = '0';
        return 1;
    }
    // "%.15g": correctly rounded to 15 significant digits, trailing zeros dropped; it takes the
    // exponent form below 0.0001, one decade earlier than our files do.
    char geral[kTamanhoNumero];
    const char* fim = std::to_chars(geral, geral + sizeof geral, valor, std::chars_format::general, 15).ptr;
    const char* e = std::find(static_cast<const char*>(geral), fim, 'e');
    char* saida = destino;
    if (e == fim) {
        for (const char* c = geral; c != fim; ++c)
            *saida++ = *c == '.' ? ',' : *c;
        return saida - destino;
    }
    int expoente = 0;
    std::from_chars(e + 1 + (e[1] == '+'), fim, expoente);
    const char* mantissa = geral;
    if (*mantissa == '-')
        *saida++ = *mantissa++;
    if (expoente == -5) {
        // 0.00001 <= |valor| < 0.0001: written plainly, the mantissa's digits after "0,0000".
        saida = std::copy_n("0,0000", 6, saida);
        for (const char* c = mantissa; c != e; ++c)
            if (*c != '.')
                *saida++ = *c;
        return saida - destino;
    }
    for (const char* c = mantissa; c != e; ++c)
        *saida++ = *c == '.' ? ',' : *c;
    *saida++ = 'E';
    saida = std::to_chars(saida, destino + kTamanhoNumero, expoente).ptr;
    return saida - destino;
}

QString AtributoXML::FormatarDinheiro(double valor)
{
    char texto[kTamanhoNumero];
    return QString::fromLatin1(texto, static_cast<qsizetype>(FormatarDinheiro(valor, texto)));
}

void AtributoXML::EscreverDinheiro(NoXML no, const char* nome, double valor)
{
    char texto[kTamanhoNumero];
    no.append_attribute(nome).set_value(texto, FormatarDinheiro(valor, texto));
}

void AtributoXML::EscreverBooleano(NoXML no, const char* nome, bool valor)
{
    EscreverTexto(no, nome, valor ? QStringLiteral("true") : QStringLiteral("false"));
}

void AtributoXML::EscreverSimNao(NoXML no, const char* nome, TSimNao valor)
{
    EscreverTexto(no, nome, TClasseStr::ConverterSimNaoParaTexto(valor));
}

void AtributoXML::EscreverData(NoXML no, const char* nome, const QDate& valor)
{
    EscreverTexto(no, nome, (valor.isValid() ? valor : DataNula).toString(QStringLiteral("dd/MM/yyyy")));
}

// ---------------------------------------------------------------------------------------
// Elements

QString ElementoXML::Nome(NoXML no)
{
    return QString::fromUtf8(no.name());
}

NoXML ElementoXML::Raiz(DocumentoXML& documento)
{
    NoXML raiz = documento.document_element();
    if (!raiz)
        throw std::runtime_error("documento sem elemento raiz");
    return raiz;
}

NoXML ElementoXML::InserirApos(NoXML raiz, const char* nome, const char* predecessor)
{
    NoXML anterior = raiz.child(predecessor);
    NoXML novo = anterior ? raiz.insert_child_after(nome, anterior) : raiz.append_child(nome);
    if (!novo)
        throw std::runtime_error("elemento não pôde ser criado");
    return novo;
}

NoXML ElementoXML::ObterOuCriar(NoXML raiz, const char* nome, const char* predecessor)
{
    NoXML existente = raiz.child(nome);
    return existente ? existente : InserirApos(raiz, nome, predecessor);
}

NoXML ElementoXML::Substituir(NoXML raiz, NoXML novo, const char* predecessor)
{
    NoXML antigo = raiz.child(novo.name());
    NoXML copia;
    if (antigo) {
        copia = raiz.insert_copy_after(novo, antigo);
        if (copia)
            raiz.remove_child(antigo);
    } else {
        NoXML anterior = raiz.child(predecessor);
        copia = anterior ? raiz.insert_copy_after(novo, anterior) : raiz.append_copy(novo);
    }
    if (!copia)
        throw std::runtime_error("elemento não pôde ser substituído");
    return copia;
}

NoXML ElementoXML::SubstituirOuPrimeiro(NoXML raiz, NoXML novo)
{
    NoXML antigo = raiz.child(novo.name());
    NoXML copia = antigo ? raiz.insert_copy_after(novo, antigo) : raiz.prepend_copy(novo);
    if (!copia)
        throw std::runtime_error("elemento não pôde ser substituído");
    if (antigo)
        raiz.remove_child(antigo);
    return copia;
}

bool ElementoXML::MesmaArvore(NoXML a, NoXML b)
{
    if (a.type() != b.type() || std::strcmp(a.name(), b.name()) != 0 ||
        std::strcmp(a.value(), b.value()) != 0)
        return false;
    pugi::xml_attribute atributoB = b.first_attribute();
    for (pugi::xml_attribute atributoA = a.first_attribute(); atributoA;
         atributoA = atributoA.next_attribute()) {
        if (!atributoB || std::strcmp(atributoA.name(), atributoB.name()) != 0 ||
            std::strcmp(atributoA.value(), atributoB.value()) != 0)
            return false;
        atributoB = atributoB.next_attribute();
    }
    if (atributoB)
        return false;
    NoXML filhoB = b.first_child();
    for (NoXML filhoA = a.first_child(); filhoA; filhoA = filhoA.next_sibling()) {
        if (!filhoB || !MesmaArvore(filhoA, filhoB))
            return false;
        filhoB = filhoB.next_sibling();
    }
    return !filhoB;
}

NoXML ElementoXML::CopiarPara(NoXML pai, NoXML origem)
{
    NoXML copia = pai.append_copy(origem);
    if (!copia)
        throw std::runtime_error("elemento não pôde ser copiado");
    return copia;
}

// ---------------------------------------------------------------------------------------
// Documents

namespace
{

// pugixml hands over the text in chunks of its own buffer; each goes on as it comes.
template <class Destino> class EscritorXML : public pugi::xml_writer
{
  public:
    explicit EscritorXML(Destino& destino) : destino_(destino) {}

    void write(const void* dados, std::size_t tamanho) override
    {
        if (ok_)
            ok_ = Acrescentar(destino_, static_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    }
    bool Ok() const { return ok_; }

  private:
    static bool Acrescentar(QByteArray& bytes, const char* dados, qsizetype tamanho)
    {
        bytes.append(dados, tamanho);
        return true;
    }
    static bool Acrescentar(QIODevice& dispositivo, const char* dados, qsizetype tamanho)
    {
        return dispositivo.write(dados, tamanho) == tamanho;
    }

    Destino& destino_;
    bool ok_ = true;
};

template <class Destino> bool Escrever(const DocumentoXML& documento, Destino& destino)
{
    EscritorXML<Destino> escritor(destino);
    static constexpr char declaracao[] = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    escritor.write(declaracao, sizeof declaracao - 1);
    for (NoXML filho : documento.children())
        if (filho.type() != pugi::node_declaration)
            filho.print(escritor, "", pugi::format_raw, pugi::encoding_utf8);
    return escritor.Ok();
}

} // namespace

QByteArray SerializarDocumentoXML(const DocumentoXML& documento)
{
    QByteArray bytes;
    Escrever(documento, bytes);
    return bytes;
}

bool EscreverDocumentoXML(const DocumentoXML& documento, QIODevice& destino)
{
    return Escrever(documento, destino);
}

std::ptrdiff_t PrimeiroByteUtf8Invalido(const char* bytes, std::size_t tamanho)
{
    const auto* texto = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    while (i < tamanho) {
        // Runs of ASCII (nearly the whole of a document) eight bytes at a time.
        while (tamanho - i >= 8) {
            std::uint64_t oito;
            std::memcpy(&oito, texto + i, 8);
            if ((oito & 0x8080808080808080ULL) != 0)
                break;
            i += 8;
        }
        if (i >= tamanho)
            break;
        const unsigned char c = texto[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Sequence length and the allowed range of its second byte (which excludes overlong
        // forms, surrogates and values past U+10FFFF).
        std::size_t comprimento = 0;
        unsigned char minimo = 0x80, maximo = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            comprimento = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            comprimento = 3;
            minimo = c == 0xE0 ? 0xA0 : 0x80;
            maximo = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            comprimento = 4;
            minimo = c == 0xF0 ? 0x90 : 0x80;
            maximo = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return static_cast<std::ptrdiff_t>(i);
        if (tamanho - i < comprimento || texto[i + 1] < minimo || texto[i + 1] > maximo)
            return static_cast<std::ptrdiff_t>(i);
        for (std::size_t k = 2; k < comprimento; ++k)
            if ((texto[i + k] & 0xC0) != 0x80)
                return static_cast<std::ptrdiff_t>(i);
        i += comprimento;
    }
    return -1;
}

NoXML IniciarDocumentoXML(DocumentoXML& documento, const char* raiz, const QString& namespaceUri)
{
    documento.reset();
    NoXML elemento = documento.append_child(raiz);
    AtributoXML::EscreverTexto(elemento, "xmlns", namespaceUri);
    return elemento;
}

DocumentoXML& DocumentoDaSecao(IRepositorioVeskXML& central, DocumentoSecao documento)
{
    switch (documento) {
    case DocumentoSecao::GanhosCapital:
        return central.ObterDocumentoGanhosCapital();
    case DocumentoSecao::VariacaoCambial:
        return central.ObterDocumentoVariacaoCambial();
    case DocumentoSecao::Declaracao:
        break;
    }
    return central.ObterDocumentoDeclaracao();
}

void SalvarDocumentoDaSecao(IRepositorioVeskXML& central, DocumentoSecao documento)
{
    switch (documento) {
    case DocumentoSecao::GanhosCapital:
        central.SalvarArquivoGanhosCapital();
        return;
    case DocumentoSecao::VariacaoCambial:
        central.SalvarArquivoVariacaoCambial();
        return;
    case DocumentoSecao::Declaracao:
        central.SalvarArquivoDeclaracao();
        return;
    }
}

MensagensSecaoXML MensagensSecaoXML::Padrao(const QString& secao, const QString& registro)
{
    const QString prefixo = QStringLiteral("Repositório XML - ");
    MensagensSecaoXML m;
    m.carregar = prefixo + QStringLiteral("Erro carregando cache local de ") + secao;
    m.recuperar = prefixo + QStringLiteral("Erro recuperando cache local de ") + secao;
    m.ordenar = prefixo + QStringLiteral("Erro ao mudar índice de ordenação de ") + secao;
    m.incluir = prefixo + QStringLiteral("Erro ao Incluir ") + registro + QStringLiteral(" no repositório");
    m.excluirAntes =
        prefixo + QStringLiteral("Excluir ") + secao + QStringLiteral(" antes de Recuperar ") + secao;
    m.atualizarAntes =
        prefixo + QStringLiteral("Atualizar ") + secao + QStringLiteral(" antes de Recuperar ") + secao;
    m.salvarAntes =
        prefixo + QStringLiteral("Salvar ") + secao + QStringLiteral(" antes de Recuperar ") + secao;
    m.salvar = prefixo + QStringLiteral("Erro salvando ") + secao;
    return m;
}
