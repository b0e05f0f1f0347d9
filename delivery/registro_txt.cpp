/*
 * Reads and writes the declaration file as lines of fixed-width fields. A TRegistroTXT is given
 * its layout field by field and then turns its contents into one line or takes them from one. A
 * DocumentoTXT holds the lines as text, converting from Windows-1252 on loading and back on
 * recording, and hands out those of a type as records. Changes to the lines set `alterado_`,
 * without which Gravar writes nothing.
 */
#include "delivery/registro_txt.h"

#include "delivery/arquivos_lidos.h"
#include "delivery/sondagem_pasta.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// ---------------------------------------------------------------------------------------
// TRegistroTXT

void TRegistroTXT::IniciarLayout(const QString& tipoRegistro)
{
    // The running width must return to zero with the fields, since the next field added takes its
    // position from it. Pointers and references that GetCampo gave before end here.
    campos_.clear();
    larguraCorrente_ = 0;
    tipoRegistro_ = tipoRegistro;
}

void TRegistroTXT::CopiarCampos(const TRegistroTXT& modelo)
{
    // The width goes with the fields, so that more can be added after them and LerLinha checks the
    // right length. The record type stays this record's own.
    campos_ = modelo.campos_;
    larguraCorrente_ = modelo.larguraCorrente_;
}

void TRegistroTXT::AdicionarCampo(const QString& nome, const QString& spec)
{
    AdicionarCampoChave(nome, spec, false);
}

void TRegistroTXT::AdicionarCampoChave(const QString& nome, const QString& spec, bool chave)
{
    TCampoReg& campo = campos_.emplace_back(nome, chave, spec);
    // A field starts where the one before it ended: sizes 2, 11 and 4 give positions 0, 2 and 13
    // and a line of 17 characters.
    campo.SetPosicao(larguraCorrente_);
    larguraCorrente_ += campo.GetCampo().GetTamanho();
}

// Null when no field has the name. Case does not matter, but spaces do, and the first field added
// wins if a name repeats.
TCampoTXT* TRegistroTXT::ProcurarCampo(const QString& nome)
{
    for (TCampoReg& campo : campos_)
        if (campo.GetCampo().GetNome().compare(nome, Qt::CaseInsensitive) == 0)
            return &campo.GetCampo();
    return nullptr;
}

TCampoTXT& TRegistroTXT::GetCampo(const QString& nome)
{
    if (TCampoTXT* campo = ProcurarCampo(nome))
        return *campo;
    throw EInvalido(QStringLiteral("Campo não encontrado: %1 no Registro tipo %2.").arg(nome, tipoRegistro_));
}

const TCampoTXT& TRegistroTXT::GetCampo(const QString& nome) const
{
    // Borrows the search of the other overload, which changes nothing in the record; the result is
    // const again for the caller.
    return const_cast<TRegistroTXT*>(this)->GetCampo(nome);
}

// Joins the formatted contents in the order the fields were added, with no separator: only the
// widths tell where each one starts, as LerLinha relies on.
QString TRegistroTXT::GerarLinha() const
{
    QString linha;
    linha.reserve(larguraCorrente_);
    for (const TCampoReg& campo : campos_)
        linha += campo.GetCampo().GetConteudoFormatado();
    return linha;
}

void TRegistroTXT::LerLinha(const QString& linha)
{
    // The length must match exactly, because a single character missing would shift every field
    // after it. The check comes before any field is set, so a refused line leaves the record as it
    // was.
    if (linha.size() != larguraCorrente_)
        throw EInvalido(TMsgErro::FmtMsgErr(
            QStringLiteral("Tamanho da linha (%1) diferente do tamanho do registro %2 (%3)")
                .arg(linha.size())
                .arg(tipoRegistro_)
                .arg(larguraCorrente_)));
    for (TCampoReg& campo : campos_)
        campo.GetCampo().SetConteudo(linha.mid(campo.GetPosicao(), campo.GetCampo().GetTamanho()));
}

bool TRegistroTXT::TemConteudo() const
{
    // A single filled field is enough; a record with no fields has no content.
    for (const TCampoReg& campo : campos_)
        if (campo.GetCampo().TemConteudo())
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// DocumentoTXT

DocumentoTXT::DocumentoTXT(int tipoDocumento, Progresso progresso, const QString& caminho)
    : tipoDocumento_(tipoDocumento), caminho_(caminho), progresso_(std::move(progresso))
{
}

void DocumentoTXT::Progredir() const
{
    if (progresso_)
        progresso_();
}

// The file's bytes: as read before on a helper, where its folder may stop answering
// (ArquivosLidos), or read now.
QByteArray DocumentoTXT::LerBytes() const
{
    // One error for every way the reading can fail, so callers see the same message whether the
    // file was read on a helper or here.
    const auto invalido = [this] {
        return EInvalido(QStringLiteral("Arquivo de leitura inválido - %1").arg(caminho_));
    };
    if (const ArquivoLido* lido = ArquivosLidos::Lido(caminho_)) {
        if (!lido->bytes)
            throw invalido();
        return *lido->bytes;
    }
    QFile arquivo(caminho_);
    if (!AbrirArquivoRegular(arquivo))
        throw invalido();
    QByteArray bytes = arquivo.readAll();
    // readAll returns whatever it got before a failure, so without this test a file cut short
    // would pass for a whole one.
    if (arquivo.error() != QFileDevice::NoError)
        throw invalido();
    return bytes;
}

// Adds the file's lines after those already held, without clearing them. "A\r\nB\r\n" splits into
// "A\r", "B\r" and an empty part; the empty part is dropped and each "\r" cut, leaving "A" and
// "B". An empty file gives no lines.
void DocumentoTXT::Carregar()
{
    QList<QByteArray> partes = LerBytes().split('\n');
    // The line break after the last line does not start another one.
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    for (QByteArray& parte : partes) {
        Progredir();
        if (parte.endsWith('\r'))
            parte.chop(1);
        linhas_ << TClasseStr::DeWindows1252(parte);
    }
    // Set even though the lines are as the file had them, so that a document just loaded can be
    // written to another place.
    alterado_ = true;
}

QByteArray DocumentoTXT::Bytes() const
{
    QByteArray bytes;
    for (const QString& linha : linhas_) {
        Progredir();
        bytes += TClasseStr::ParaWindows1252(linha);
        // Every line gets its break, the last one too, which is the ending Carregar discards when
        // it reads the file back.
        bytes += "\r\n";
    }
    return bytes;
}

// Leaves `alterado_` as it is, so the same document can be recorded again, as GravarEmTransmitidas
// may do after a first recording.
void DocumentoTXT::Gravar()
{
    if (!alterado_)
        return;
    const QByteArray bytes = Bytes();
    // `destino_`, when set, takes the place of the path the document was read from.
    const QString alvo = destino_.isEmpty() ? caminho_ : destino_;
    if (escritor_)
        escritor_(alvo, bytes, backup_);
    else
        GravarArquivoDoDocumento(alvo, bytes, backup_);
}

void GravarArquivoDoDocumento(const QString& alvo, const QByteArray& bytes, bool backup)
{
    const QFileInfo info(alvo);
    // completeBaseName cuts only the last extension: "X.DEC" is kept aside as "X.BAK" in the same
    // folder.
    const QString bak = info.dir().filePath(info.completeBaseName() + QStringLiteral(".BAK"));
    // The disk's reason after the file's name: the user knows what to mend (a full disk, a folder
    // that is not his).
    const auto naoGravou = [&alvo](const QString& motivo) {
        return EInvalido(QStringLiteral("Erro ao gravar arquivo - %1 (%2)").arg(alvo, motivo));
    };
    // A link named like the file (or its .BAK) is replaced itself: written through, it would
    // overwrite whatever it points to, outside the folder chosen.
    for (const QString& link : backup ? QStringList{alvo, bak} : QStringList{alvo})
        if (!RemoverLink(link))
            throw naoGravou(QStringLiteral("%1: %2").arg(link, MotivoDaRecusa(link, errno)));
    // What a recording killed half-way left beside these files is the program's own and
    // nothing else removes it.
    ExcluirTemporariosDe(alvo);
    if (backup)
        ExcluirTemporariosDe(bak);
    QString motivo;
    // Asked after the links are gone: when the target was a link there is no earlier file left to
    // keep, and the plain write is chosen, as in a first recording.
    const bool gravou = backup && QFileInfo::exists(alvo)
                            ? GravarArquivoSeguroMantendoAnterior(alvo, bytes, bak, &motivo)
                            : GravarArquivoSeguroEscrevendo(alvo, EscritaNaPasta(bytes), &motivo);
    if (!gravou)
        throw naoGravou(motivo);
}

// Keeps the lines' order and compares case as written; an empty prefix selects them all.
QStringList DocumentoTXT::ObterLinhas(const QString& prefixo) const
{
    QStringList selecionadas;
    for (const QString& linha : linhas_) {
        Progredir();
        if (linha.startsWith(prefixo))
            selecionadas << linha;
    }
    return selecionadas;
}

ListaRegistros DocumentoTXT::ObterRegistros(const QString& tipoRegistro)
{
    // The type is the start of the line itself, so it serves both to choose the lines and to tell
    // CriarRegistros which records to build.
    return CriarRegistros(ObterLinhas(tipoRegistro), tipoDocumento_, tipoRegistro);
}

void DocumentoTXT::AdicionarLinhas(const QStringList& novas)
{
    for (const QString& linha : novas) {
        Progredir();
        linhas_ << linha;
    }
    alterado_ = true;
}

void DocumentoTXT::NormalizarLinhas()
{
    alterado_ = true;
    for (QString& linha : linhas_)
        linha = Formatador::NormalizarTextoEntrega(linha);
}

// Same walk as NormalizarLinhas, but through NormalizarTexto instead of NormalizarTextoEntrega.
void DocumentoTXT::NormalizarLinhasCopia()
{
    alterado_ = true;
    for (QString& linha : linhas_)
        linha = Formatador::NormalizarTexto(linha);
}

void DocumentoTXT::Limpar()
{
    linhas_.clear();
    // An emptied document counts as changed, so Gravar then writes a file with no lines instead of
    // leaving the old one.
    alterado_ = true;
}

// Lends Gravar another path and no .BAK by swapping the two members for the length of the call.
void DocumentoTXT::GravarEmTransmitidas()
{
    const QString caminho = caminho_;
    const bool backup = backup_;
    caminho_ = QDir(TIni::Create()->GetDirAplicacao())
                   .filePath(QStringLiteral("TRANSMITIDAS/") + QFileInfo(caminho).fileName());
    backup_ = false;
    try {
        Gravar();
    } catch (...) {
        // Put back on failure too: otherwise the next Gravar would go to the other folder and keep
        // no .BAK.
        caminho_ = caminho;
        backup_ = backup;
        throw;
    }
    caminho_ = caminho;
    backup_ = backup;
}
