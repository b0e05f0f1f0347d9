// The documents of the store as bytes: their one serialisation (the UTF-8 declaration, then the
// document without indentation), written into a device or made once and compared with a file,
// the check of the UTF-8 they are read from, and a new document's root.

#include "model/arquivo_regular.h"
#include "persistence/xml_base.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// Whether the rest of the open file is exactly `bytes`; reading stops at the first difference.
bool RestoIgual(QFile& arquivo, const char* bytes, qint64 tamanho)
{
    char lidos[65536];
    while (tamanho > 0) {
        const qint64 parte = std::min<qint64>(tamanho, qint64(sizeof lidos));
        if (arquivo.read(lidos, parte) != parte || std::memcmp(lidos, bytes, std::size_t(parte)) != 0)
            return false;
        bytes += parte;
        tamanho -= parte;
    }
    char alem = 0;
    return arquivo.read(&alem, 1) == 0;
}

} // namespace

QByteArray SerializarDocumentoXML(const DocumentoXML& documento, qsizetype reserva)
{
    QByteArray bytes;
    bytes.reserve(reserva);
    Escrever(documento, bytes);
    return bytes;
}

bool EscreverDocumentoXML(const DocumentoXML& documento, QIODevice& destino)
{
    return Escrever(documento, destino);
}

bool BytesComoNoArquivo(const QByteArray& bytes, const QString& caminho)
{
    QFile arquivo(caminho);
    if (caminho.isEmpty() || !AbrirArquivoRegular(arquivo))
        return false;
    // A file of another size differs, with nothing read; one shorter than the bytes above all.
    if (arquivo.size() != bytes.size())
        return false;
    return RestoIgual(arquivo, bytes.constData(), bytes.size());
}

QByteArray SerializarSeDiferenteDoArquivo(const DocumentoXML& documento, const QString& caminho)
{
    // The file's size is the likely size of the bytes: they grow once.
    const qint64 tamanho = caminho.isEmpty() ? 0 : QFileInfo(caminho).size();
    QByteArray bytes = SerializarDocumentoXML(
        documento, static_cast<qsizetype>(std::clamp<qint64>(tamanho + 4096, 0, qint64(1) << 30)));
    if (BytesComoNoArquivo(bytes, caminho))
        return {};
    return bytes;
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
