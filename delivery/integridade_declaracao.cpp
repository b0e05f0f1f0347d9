#include "delivery/integridade_declaracao.h"

#include "delivery/documento_ajuste.h"
#include "delivery/repositorio_declaracao.h"
#include "model/arquivo_regular.h"
#include "model/classe_str.h"
#include "model/excecoes.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <unistd.h>

namespace
{

const QString TipoHeaderIntegridade = QStringLiteral("VE");
const QString TipoTrailerIntegridade = QStringLiteral("T9");
const QString HashVazio = QStringLiteral("0000000000");
const QStringList ParteRecibo = {QStringLiteral("HR"), QStringLiteral("DR"), QStringLiteral("R9")};

std::atomic<long> verificacoesInteiras{0};

// One pass over a file's lines, in order, keeping only what the checks name or read again: the
// header, the first T9 and the lines after it that the receipt part needs, the first line whose own
// control fails, the counts by type before T9 and the hash chained up to it. A file read from disk is
// checked as it is read, never held whole; a document in memory goes through the same pass.
class Passagem
{
  public:
    Passagem(QString arquivo, int tipoDocumento) : arquivo_(std::move(arquivo)), tipoDocumento_(tipoDocumento)
    {
    }

    void Linha(const QString& linha)
    {
        const qsizetype indice = total_++;
        if (indice == 0) {
            header_ = linha;
            return;
        }
        const QString tipo = linha.left(2);
        if (controleRuim_ < 0 && !DocumentoAjusteTXT::ControleConfere(linha))
            Guardar(controleRuim_, indice, tipo);
        if (trailer_ >= 0) {
            if (linha.startsWith(TipoTrailerIntegridade) && segundoTrailer_ < 0)
                Guardar(segundoTrailer_, indice, tipo);
            if (depois_.size() <= ParteRecibo.size())
                depois_ << linha;
            return;
        }
        DocumentoAjusteTXT::CalcularCRCEncadeado(linha, hash_);
        if (linha.startsWith(TipoTrailerIntegridade)) {
            Guardar(trailer_, indice, tipo);
            linhaTrailer_ = linha;
            return;
        }
        ++tipos_.try_emplace(tipo, Contagem{0, indice}).first->second.quantos;
    }

    void VerificarControles() const
    {
        if (controleRuim_ >= 0)
            throw NaLinha(controleRuim_);
    }

    // The header's own checks (its CPF, its control bound to the file's name), on the header alone.
    void ValidarHeader(const IdDeclaracao& id) const
    {
        DocumentoAjusteTXT cabecalho(tipoDocumento_, {}, arquivo_);
        if (total_ > 0)
            cabecalho.AdicionarLinhas({header_});
        cabecalho.ValidarHeader(id);
    }

    // What follows the header: one T9 and its counts, the hash, and the receipt part.
    void VerificarCorpo() const
    {
        if (segundoTrailer_ >= 0)
            throw NaLinha(segundoTrailer_);
        if (trailer_ < 0)
            throw NoArquivo(QStringLiteral("registro T9 não encontrado"));
        VerificarContagens();
        const bool copia = IntegridadeDeclaracao::EhCopiaSeguranca(arquivo_);
        const QString hash =
            LerRegistro(header_, 0)->GetCampo(QStringLiteral("NR_HASH")).GetConteudoFormatado();
        // A backup copy is recorded with ten zeros; a hash it carries all the same must hold.
        if ((!copia || hash != HashVazio) && hash_ != hash)
            throw NoArquivo(QStringLiteral("o hash do arquivo não confere com o do Header"));
        if (copia) {
            if (!depois_.isEmpty())
                throw NaLinha(trailer_ + 1);
            return;
        }
        VerificarParteRecibo(hash);
    }

    const QString& Header() const { return header_; }

  private:
    struct Contagem {
        qint64 quantos;
        qsizetype primeira;
    };

    void Guardar(qsizetype& onde, qsizetype indice, const QString& tipo)
    {
        onde = indice;
        tiposGuardados_[indice] = tipo;
    }

    // What is wrong in one line; `indice` counts from 0, the message from 1.
    EInvalido NaLinha(qsizetype indice) const
    {
        QString tipo;
        if (indice == 0)
            tipo = header_.left(2);
        else if (const auto guardado = tiposGuardados_.find(indice); guardado != tiposGuardados_.end())
            tipo = guardado->second;
        else if (indice > trailer_ && indice - trailer_ - 1 < depois_.size())
            tipo = depois_[indice - trailer_ - 1].left(2);
        else
            for (const auto& [doTipo, contagem] : tipos_)
                if (contagem.primeira == indice)
                    tipo = doTipo;
        // One call of arg: a file name holding "%4" is not taken for a place holder.
        return EInvalido(
            QStringLiteral("%1, no registro %2.\nArquivo %3, linha %4.")
                .arg(IntegridadeDeclaracao::kCorrompida, tipo, arquivo_, QString::number(indice + 1)));
    }

    // What is wrong in the file as a whole, with no one line to blame.
    EInvalido NoArquivo(const QString& motivo) const
    {
        return EInvalido(
            QStringLiteral("%1: %2.\nArquivo %3.").arg(IntegridadeDeclaracao::kCorrompida, motivo, arquivo_));
    }

    EInvalido NoTrailer(const QString& motivo) const
    {
        return EInvalido(
            QStringLiteral("%1: %2.\nArquivo %3, linha %4.")
                .arg(IntegridadeDeclaracao::kCorrompida, motivo, arquivo_, QString::number(trailer_ + 1)));
    }

    // Last year's file is read with its own header layout; its trailer and receipt part are the
    // family's.
    std::unique_ptr<TRegistroVeskTXT> LerRegistro(const QString& linha, qsizetype indice) const
    {
        const int tipoDocumento =
            tipoDocumento_ == DocExercicioAnterior ? DocExercicioAnterior : DocDeclaracao;
        auto registro = std::make_unique<TRegistroVeskTXT>(tipoDocumento, linha.left(2));
        try {
            registro->LerLinha(linha);
        } catch (const EVeskBase&) {
            throw NaLinha(indice);
        }
        return registro;
    }

    // Every record before T9 is of a type T9 counts, and each counter and the total hold what the
    // file has: a deleted or an added line shows here even when every control left holds.
    void VerificarContagens() const
    {
        auto trailer = LerRegistro(linhaTrailer_, trailer_);
        qsizetype semContador = -1;
        for (const auto& [tipo, contagem] : tipos_)
            if (!trailer->ProcurarCampo(QStringLiteral("QT_R") + tipo) &&
                (semContador < 0 || contagem.primeira < semContador))
                semContador = contagem.primeira;
        if (semContador >= 0)
            throw NaLinha(semContador);
        for (const TCampoReg& campo : trailer->Campos()) {
            const QString& nome = campo.GetCampo().GetNome();
            if (!nome.startsWith(QLatin1String("QT_R")))
                continue;
            const QString tipo = nome.mid(4);
            const qint64 contados = campo.GetCampo().GetComoInteiro();
            const auto presente = tipos_.find(tipo);
            const qint64 presentes = presente == tipos_.end() ? 0 : presente->second.quantos;
            if (contados != presentes)
                throw NoTrailer(QStringLiteral("o registro T9 conta %1 registro(s) %2, mas o arquivo tem %3")
                                    .arg(QString::number(contados), tipo, QString::number(presentes)));
        }
        const qint64 total = trailer->GetCampo(QStringLiteral("QT_TOTAL")).GetComoInteiro();
        if (total != trailer_)
            throw NoTrailer(QStringLiteral("o registro T9 conta %1 linha(s) antes dele, mas o arquivo tem %2")
                                .arg(total)
                                .arg(trailer_));
    }

    // HR, DR and R9, in this order and nothing after them; R9 carries the chain continued from the
    // file's hash over HR and DR.
    void VerificarParteRecibo(const QString& hash) const
    {
        QString semente = hash;
        for (qsizetype k = 0; k < ParteRecibo.size(); ++k) {
            const qsizetype indice = trailer_ + 1 + k;
            if (k >= depois_.size())
                throw NoArquivo(QStringLiteral("registro %1 da entrega não encontrado").arg(ParteRecibo[k]));
            const QString& linha = depois_[k];
            if (!linha.startsWith(ParteRecibo[k]))
                throw NaLinha(indice);
            if (ParteRecibo[k] != QLatin1String("R9")) {
                DocumentoAjusteTXT::CalcularCRCEncadeado(linha, semente);
                continue;
            }
            if (LerRegistro(linha, indice)->GetCampo(QStringLiteral("NR_HASH")).GetConteudoFormatado() !=
                semente)
                throw NaLinha(indice);
        }
        if (depois_.size() > ParteRecibo.size())
            throw NaLinha(trailer_ + 1 + ParteRecibo.size());
    }

    QString arquivo_;
    int tipoDocumento_;
    qsizetype total_ = 0;
    QString header_;
    qsizetype controleRuim_ = -1;
    qsizetype trailer_ = -1;
    qsizetype segundoTrailer_ = -1;
    QString linhaTrailer_;
    QStringList depois_;                // the lines after T9, one past the receipt part at most
    std::map<QString, Contagem> tipos_; // before T9
    std::map<qsizetype, QString> tiposGuardados_;
    QString hash_ = HashVazio; // chained over every line after the header up to T9
};

Passagem Percorrer(const DocumentoAjusteTXT& documento)
{
    Passagem passagem(documento.GetNomeArquivo(), documento.GetTipoDocumento());
    for (const QString& linha : documento.Linhas())
        passagem.Linha(linha);
    return passagem;
}

// No line of a declaration file is near this long: past it a line read from disk is kept no
// further (it fails its control all the same), so that a file of one endless line costs no memory.
constexpr qsizetype kMaiorLinhaGuardada = 64 * 1024;
// How much of a file is read at a time.
constexpr qsizetype kBloco = 1024 * 1024;

// The file's lines fed to `linha` as it is read, cut as DocumentoTXT::Carregar cuts them (a line
// feed ends a line, a carriage return before it goes, a line feed at the very end starts none);
// `bloco` is told after each block read.
void LerLinhas(const QString& caminho, const std::function<void(const QString&)>& linha,
               const std::function<void()>& bloco)
{
    QFile arquivo(caminho);
    const auto invalido = [&caminho] {
        return EInvalido(QStringLiteral("Arquivo de leitura inválido - %1").arg(caminho));
    };
    if (!AbrirArquivoRegular(arquivo))
        throw invalido();
    QByteArray lidos(kBloco, Qt::Uninitialized);
    QByteArray atual;
    const auto terminar = [&] {
        if (atual.endsWith('\r'))
            atual.chop(1);
        linha(TClasseStr::DeWindows1252(atual));
        atual.clear();
    };
    for (;;) {
        const ssize_t quantos = ::read(arquivo.handle(), lidos.data(), static_cast<size_t>(lidos.size()));
        if (quantos < 0 && errno == EINTR)
            continue;
        if (quantos < 0)
            throw invalido();
        if (quantos == 0)
            break;
        const char* inicio = lidos.constData();
        const char* fim = inicio + quantos;
        while (inicio < fim) {
            const char* quebra = std::find(inicio, fim, '\n');
            const qsizetype cabe = std::max<qsizetype>(0, kMaiorLinhaGuardada - atual.size());
            atual.append(inicio, std::min<qsizetype>(cabe, quebra - inicio));
            if (quebra == fim)
                break;
            terminar();
            inicio = quebra + 1;
        }
        if (bloco)
            bloco();
    }
    if (!atual.isEmpty())
        terminar();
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
    const Passagem passagem = Percorrer(documento);
    passagem.VerificarControles();
    documento.ValidarHeader(id);
    passagem.VerificarCorpo();
}

void IntegridadeDeclaracao::VerificarExercicioAnterior(const DocumentoAjusteTXT& documento,
                                                       const IdDeclaracao& id, bool exigeControleHeader)
{
    ++verificacoesInteiras;
    // The header first: a file of another taxpayer or of no declaration at all is told as such.
    documento.ValidarHeaderExercicioAnterior(id, exigeControleHeader);
    const Passagem passagem = Percorrer(documento);
    passagem.VerificarControles();
    passagem.VerificarCorpo();
}

ArquivoVerificado IntegridadeDeclaracao::VerificarArquivo(const QString& caminho,
                                                          const std::function<void()>& aCadaBloco)
{
    ++verificacoesInteiras;
    Passagem passagem(caminho, DocDeclaracao);
    LerLinhas(
        caminho, [&passagem](const QString& linha) { passagem.Linha(linha); }, aCadaBloco);
    // The identity the header gives first, as the file's reading takes it before the checks.
    if (!passagem.Header().startsWith(TipoHeaderIntegridade))
        throw EInvalido(
            QStringLiteral("As informações do Header da declaração foram corrompidas após sua gravação."));
    TRegistroVeskTXT header(DocDeclaracao, TipoHeaderIntegridade);
    header.LerLinha(passagem.Header());
    ArquivoVerificado verificado{ObterIdDeclaracaoDoHeader(header),
                                 header.GetCampo(QStringLiteral("NR_HASH")).GetConteudoFormatado()};
    passagem.VerificarControles();
    passagem.ValidarHeader(*verificado.id);
    passagem.VerificarCorpo();
    return verificado;
}
