#include "persistence/documento_armazem.h"

#include "model/arquivo_regular.h"
#include "model/excecoes.h"
#include "model/motivo_sistema.h"
#include "persistence/arquivos.h"
#include "persistence/ligacoes_armazem.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <limits>
#include <memory>

namespace documento_armazem
{

QString MensagemRepositorioXML(const char* texto)
{
    return QStringLiteral("Repositório XML - ") + QString::fromUtf8(texto);
}

const TipoDocumento& TipoDEC()
{
    static const TipoDocumento tipo{
        "Declaracao", MensagemRepositorioXML("Erro Fatal, arquivo da declaração está corrompido. Linha : "),
        MensagemRepositorioXML("Erro Fatal, arquivo da declaração não pode ser aberto!")};
    return tipo;
}
const TipoDocumento& TipoGC()
{
    static const TipoDocumento tipo{
        "GanhosCapital",
        MensagemRepositorioXML("Erro Fatal, arquivo de Ganhos de Capital está corrompido. Linha : "),
        MensagemRepositorioXML("Erro Fatal, arquivo de Ganhos de Capital não pode ser aberto!")};
    return tipo;
}
const TipoDocumento& TipoVC()
{
    static const TipoDocumento tipo{
        "VariacaoCambial",
        MensagemRepositorioXML("Erro Fatal, arquivo de Variação Cambial está corrompido. Linha : "),
        MensagemRepositorioXML("Erro Fatal, arquivo de Variação Cambial não pode ser aberto!")};
    return tipo;
}
const TipoDocumento& TipoExportacao()
{
    static const TipoDocumento tipo{"REPOSITORIOS",
                                    MensagemRepositorioXML("Erro Fatal, arquivo está corrompido. Linha : "),
                                    MensagemRepositorioXML("Erro Fatal, arquivo não pode ser aberto!")};
    return tipo;
}
const TipoDocumento& TipoIndice()
{
    static const TipoDocumento tipo{"Declaracoes",
                                    MensagemRepositorioXML("Erro Fatal, arquivo está corrompido. Linha : "),
                                    MensagemRepositorioXML("Erro Fatal, arquivo não pode ser aberto!")};
    return tipo;
}

namespace
{

bool EhErroDeSintaxe(pugi::xml_parse_status status)
{
    return status != pugi::status_ok && status != pugi::status_file_not_found &&
           status != pugi::status_io_error && status != pugi::status_out_of_memory &&
           status != pugi::status_internal_error;
}

QString PosicaoDoErro(const QByteArray& bytes, std::ptrdiff_t deslocamento)
{
    const qsizetype fim = std::clamp<qsizetype>(deslocamento, 0, bytes.size());
    int linha = 1;
    qsizetype inicioLinha = 0;
    for (qsizetype i = 0; i < fim; ++i)
        if (bytes[i] == '\n') {
            ++linha;
            inicioLinha = i + 1;
        }
    return QString::number(linha) + QStringLiteral(" Coluna : ") + QString::number(fim - inicioLinha + 1);
}

// The usual case, made cheap: a readable file of well-formed UTF-8 parsed where it lies, in a
// buffer the document takes over (no second copy of the file). False, the document empty, on
// anything else; the full route below then reads the file again and tells what is wrong.
bool CarregarNoLugar(DocumentoXML& documento, const QString& caminho)
{
    QFile arquivo(caminho);
    if (!AbrirArquivoRegular(arquivo))
        return false;
    const qint64 tamanho = arquivo.size();
    if (tamanho <= 0 || static_cast<quint64>(tamanho) > std::numeric_limits<std::size_t>::max() / 2)
        return false;
    const auto bytes = static_cast<std::size_t>(tamanho);
    std::unique_ptr<void, pugi::deallocation_function> buffer(pugi::get_memory_allocation_function()(bytes),
                                                              pugi::get_memory_deallocation_function());
    if (!buffer)
        return false;
    char* dados = static_cast<char*>(buffer.get());
    char alem = 0;
    if (arquivo.read(dados, tamanho) != tamanho || arquivo.read(&alem, 1) != 0)
        return false;
    // Parsing in place rewrites the buffer: the bytes are checked before.
    if (PrimeiroByteUtf8Invalido(dados, bytes) >= 0)
        return false;
    if (!documento.load_buffer_inplace_own(buffer.release(), bytes, pugi::parse_default,
                                           pugi::encoding_auto)) {
        documento.reset();
        return false;
    }
    return true;
}

// After the message of a file the system would not let this user open (another user's, private):
// the file and why, whose the file or folder that refuses is and what helps, as every road to the
// declaration's files tells it. Nothing for any other failure, told by the message alone.
QString MotivoDaAbertura(const QString& caminho, int erro)
{
    if (erro != EACCES && erro != EPERM)
        return {};
    return QStringLiteral(" (%1: %2)").arg(caminho, MotivoDaRecusaDeLeitura(caminho, erro));
}

ERepositorioXMLError Danificado(const QString& mensagem, const QString& caminho, AoDanificado dizer)
{
    if (dizer == AoDanificado::SoAMensagem)
        return ERepositorioXMLError(mensagem);
    return ERepositorioXMLError(ligacoes_armazem::ComRestauracaoDoDocumento(
        mensagem, caminho, ligacoes_armazem::Uso::AbrirDeclaracao));
}

} // namespace

void CarregarArquivo(DocumentoXML& documento, const QString& caminho, const TipoDocumento& tipo,
                     AoDanificado dizer)
{
    documento.reset();
    if (CarregarNoLugar(documento, caminho)) {
        if (ElementoXML::Nome(documento.document_element()) == QString::fromUtf8(tipo.raiz))
            return;
        documento.reset();
    }
    QFile arquivo(caminho);
    errno = 0;
    if (!AbrirArquivoRegular(arquivo))
        throw ERepositorioXMLError(tipo.naoAberto + MotivoDaAbertura(caminho, errno));
    const QByteArray bytes = arquivo.readAll();
    const pugi::xml_parse_result resultado = documento.load_buffer(
        bytes.constData(), static_cast<std::size_t>(bytes.size()), pugi::parse_default, pugi::encoding_auto);
    if (!resultado) {
        documento.reset();
        if (EhErroDeSintaxe(resultado.status))
            throw Danificado(tipo.corrompido + PosicaoDoErro(bytes, resultado.offset), caminho, dizer);
        throw ERepositorioXMLError(tipo.naoAberto);
    }
    // pugixml keeps malformed UTF-8 as it stands; the next save would turn it into U+FFFD and
    // change the user's text without a word. Such a document is damaged.
    if (resultado.encoding == pugi::encoding_utf8) {
        const std::ptrdiff_t invalido =
            PrimeiroByteUtf8Invalido(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (invalido >= 0) {
            documento.reset();
            throw Danificado(
                tipo.corrompido + PosicaoDoErro(bytes, invalido) +
                    QStringLiteral(" (%1: texto fora do padrão UTF-8)").arg(QFileInfo(caminho).fileName()),
                caminho, dizer);
        }
    }
    if (ElementoXML::Nome(documento.document_element()) != QString::fromUtf8(tipo.raiz)) {
        documento.reset();
        throw Danificado(tipo.naoAberto, caminho, dizer);
    }
}

} // namespace documento_armazem
