#include "delivery/integridade_declaracao.h"

#include "delivery/documento_ajuste.h"
#include "model/excecoes.h"

#include <QFileInfo>
#include <atomic>
#include <map>

namespace
{

const QString TipoTrailer = QStringLiteral("T9");
const QString HashVazio = QStringLiteral("0000000000");
const QStringList ParteRecibo = {QStringLiteral("HR"), QStringLiteral("DR"), QStringLiteral("R9")};

std::atomic<long> verificacoesInteiras{0};

// What is wrong in one line; `indice` counts from 0, the message from 1.
EInvalido NaLinha(const DocumentoAjusteTXT& documento, qsizetype indice)
{
    // One call of arg: a file name holding "%4" is not taken for a place holder.
    return EInvalido(QStringLiteral("%1, no registro %2.\nArquivo %3, linha %4.")
                         .arg(IntegridadeDeclaracao::kCorrompida, documento.Linhas()[indice].left(2),
                              documento.GetNomeArquivo(), QString::number(indice + 1)));
}

// What is wrong in the file as a whole, with no one line to blame.
EInvalido NoArquivo(const DocumentoAjusteTXT& documento, const QString& motivo)
{
    return EInvalido(QStringLiteral("%1: %2.\nArquivo %3.")
                         .arg(IntegridadeDeclaracao::kCorrompida, motivo, documento.GetNomeArquivo()));
}

EInvalido NoTrailer(const DocumentoAjusteTXT& documento, qsizetype indiceTrailer, const QString& motivo)
{
    return EInvalido(QStringLiteral("%1: %2.\nArquivo %3, linha %4.")
                         .arg(IntegridadeDeclaracao::kCorrompida, motivo, documento.GetNomeArquivo(),
                              QString::number(indiceTrailer + 1)));
}

void VerificarControles(const DocumentoAjusteTXT& documento)
{
    for (qsizetype i = 1; i < documento.Linhas().size(); ++i)
        if (!DocumentoAjusteTXT::ControleConfere(documento.Linhas()[i]))
            throw NaLinha(documento, i);
}

// The one T9 of the file; a second one is a line out of place.
qsizetype LocalizarTrailer(const DocumentoAjusteTXT& documento)
{
    const QStringList& linhas = documento.Linhas();
    qsizetype trailer = -1;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        if (!linhas[i].startsWith(TipoTrailer))
            continue;
        if (trailer >= 0)
            throw NaLinha(documento, i);
        trailer = i;
    }
    if (trailer < 0)
        throw NoArquivo(documento, QStringLiteral("registro T9 não encontrado"));
    return trailer;
}

// Last year's file is read with its own header layout; its trailer and receipt part are the
// family's.
std::unique_ptr<TRegistroVeskTXT> LerRegistro(const DocumentoAjusteTXT& documento, qsizetype indice)
{
    const QString& linha = documento.Linhas()[indice];
    const int tipoDocumento =
        documento.GetTipoDocumento() == DocExercicioAnterior ? DocExercicioAnterior : DocDeclaracao;
    auto registro = std::make_unique<TRegistroVeskTXT>(tipoDocumento, linha.left(2));
    try {
        registro->LerLinha(linha);
    } catch (const EVeskBase&) {
        throw NaLinha(documento, indice);
    }
    return registro;
}

// Every record before T9 is of a type T9 counts, and each counter and the total hold what the
// file has: a deleted or an added line shows here even when every control left holds.
void VerificarContagens(const DocumentoAjusteTXT& documento, qsizetype indiceTrailer)
{
    auto trailer = LerRegistro(documento, indiceTrailer);
    std::map<QString, qint64> presentes;
    for (qsizetype i = 1; i < indiceTrailer; ++i) {
        const QString tipo = documento.Linhas()[i].left(2);
        if (!trailer->ProcurarCampo(QStringLiteral("QT_R") + tipo))
            throw NaLinha(documento, i);
        ++presentes[tipo];
    }
    for (const TCampoReg& campo : trailer->Campos()) {
        const QString& nome = campo.GetCampo().GetNome();
        if (!nome.startsWith(QLatin1String("QT_R")))
            continue;
        const QString tipo = nome.mid(4);
        const qint64 contados = campo.GetCampo().GetComoInteiro();
        if (contados != presentes[tipo])
            throw NoTrailer(documento, indiceTrailer,
                            QStringLiteral("o registro T9 conta %1 registro(s) %2, mas o arquivo tem %3")
                                .arg(QString::number(contados), tipo, QString::number(presentes[tipo])));
    }
    const qint64 total = trailer->GetCampo(QStringLiteral("QT_TOTAL")).GetComoInteiro();
    if (total != indiceTrailer)
        throw NoTrailer(documento, indiceTrailer,
                        QStringLiteral("o registro T9 conta %1 linha(s) antes dele, mas o arquivo tem %2")
                            .arg(total)
                            .arg(indiceTrailer));
}

QString HashDoHeader(const DocumentoAjusteTXT& documento)
{
    return LerRegistro(documento, 0)->GetCampo(QStringLiteral("NR_HASH")).GetConteudoFormatado();
}

// The hash of recording, chained over every line after the header up to T9, each line whole.
QString HashAteOTrailer(const DocumentoAjusteTXT& documento, qsizetype indiceTrailer)
{
    QString semente = HashVazio;
    for (qsizetype i = 1; i <= indiceTrailer; ++i)
        DocumentoAjusteTXT::CalcularCRCEncadeado(documento.Linhas()[i], semente);
    return semente;
}

// HR, DR and R9, in this order and nothing after them; R9 carries the chain continued from the
// file's hash over HR and DR.
void VerificarParteRecibo(const DocumentoAjusteTXT& documento, qsizetype indiceTrailer, const QString& hash)
{
    const QStringList& linhas = documento.Linhas();
    QString semente = hash;
    for (qsizetype k = 0; k < ParteRecibo.size(); ++k) {
        const qsizetype indice = indiceTrailer + 1 + k;
        if (indice >= linhas.size())
            throw NoArquivo(documento,
                            QStringLiteral("registro %1 da entrega não encontrado").arg(ParteRecibo[k]));
        if (!linhas[indice].startsWith(ParteRecibo[k]))
            throw NaLinha(documento, indice);
        if (ParteRecibo[k] != QLatin1String("R9")) {
            DocumentoAjusteTXT::CalcularCRCEncadeado(linhas[indice], semente);
            continue;
        }
        if (LerRegistro(documento, indice)->GetCampo(QStringLiteral("NR_HASH")).GetConteudoFormatado() !=
            semente)
            throw NaLinha(documento, indice);
    }
    if (const qsizetype depois = indiceTrailer + 1 + ParteRecibo.size(); depois < linhas.size())
        throw NaLinha(documento, depois);
}

} // namespace

long IntegridadeDeclaracao::VerificacoesInteiras()
{
    return verificacoesInteiras.load();
}

bool IntegridadeDeclaracao::EhCopiaSeguranca(const QString& caminho)
{
    return QFileInfo(caminho).suffix().compare(QLatin1String("DBK"), Qt::CaseInsensitive) == 0;
}

void IntegridadeDeclaracao::Verificar(const DocumentoAjusteTXT& documento, const IdDeclaracao& id)
{
    ++verificacoesInteiras;
    VerificarControles(documento);
    documento.ValidarHeader(id);
    VerificarCorpo(documento);
}

void IntegridadeDeclaracao::VerificarExercicioAnterior(const DocumentoAjusteTXT& documento,
                                                       const IdDeclaracao& id, bool exigeControleHeader)
{
    ++verificacoesInteiras;
    // The header first: a file of another taxpayer or of no declaration at all is told as such.
    documento.ValidarHeaderExercicioAnterior(id, exigeControleHeader);
    VerificarControles(documento);
    VerificarCorpo(documento);
}

void IntegridadeDeclaracao::VerificarCorpo(const DocumentoAjusteTXT& documento)
{
    const qsizetype trailer = LocalizarTrailer(documento);
    VerificarContagens(documento, trailer);
    const bool copia = EhCopiaSeguranca(documento.GetNomeArquivo());
    const QString hash = HashDoHeader(documento);
    // A backup copy is recorded with ten zeros; a hash it carries all the same must hold.
    if ((!copia || hash != HashVazio) && HashAteOTrailer(documento, trailer) != hash)
        throw NoArquivo(documento, QStringLiteral("o hash do arquivo não confere com o do Header"));
    if (copia) {
        if (trailer + 1 < documento.Linhas().size())
            throw NaLinha(documento, trailer + 1);
        return;
    }
    VerificarParteRecibo(documento, trailer, hash);
}
