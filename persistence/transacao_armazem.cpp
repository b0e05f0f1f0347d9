#include "persistence/transacao_armazem.h"

#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "persistence/arquivos.h"
#include "persistence/diario_impedimento.h"
#include "persistence/diario_lista.h"
#include "persistence/ligacoes_armazem.h"
#include "persistence/trava_pasta_dados.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace diario;

const QString NomeDiario = QStringLiteral(".transacao");
const QString NomeManifesto = QStringLiteral("manifesto");
const QString PrefixoPostoDeLado = QStringLiteral(".transacao.danificada-");

// One change at a time: a second journal would find the first and undo it.
bool& UmaEmCurso()
{
    static bool emCurso = false;
    return emCurso;
}

TransacaoArmazem::Ligacao& Ligar()
{
    static TransacaoArmazem::Ligacao ligar;
    return ligar;
}

int LigarArquivo(const QString& origem, const QString& destino)
{
    const QByteArray de = QFile::encodeName(origem);
    const QByteArray para = QFile::encodeName(destino);
    return Ligar() ? Ligar()(de.constData(), para.constData()) : ::link(de.constData(), para.constData());
}

QString MensagemRepositorio(const QString& texto)
{
    return QStringLiteral("Repositório XML - ") + texto;
}

QString Dados()
{
    return TArqTools::ObterDirDados();
}

// Without the trailing separator: lstat must see the journal itself, never what a link leads to.
QString CaminhoDiario()
{
    return Dados() + NomeDiario;
}

QString CaminhoManifesto()
{
    return TransacaoArmazem::PastaDiario() + NomeManifesto;
}

// lstat: 0, or the system's error.
int Examinar(const QString& caminho, struct stat* info)
{
    return ::lstat(QFile::encodeName(caminho).constData(), info) == 0 ? 0 : errno;
}

bool Existe(const QString& caminho)
{
    struct stat info = {};
    return Examinar(caminho, &info) == 0;
}

QString Pai(const QString& caminho)
{
    return QFileInfo(caminho).absolutePath();
}

// The documents of a declaration and the index, as paths inside the data folder.
QStringList DocumentosDe(const QString& identificador)
{
    const IdDeclaracao id(identificador);
    QStringList relativos;
    for (const QString& caminho :
         {TArqTools::CaminhoArquivoDeclaracao(id), TArqTools::CaminhoArquivoGanhosCapital(id),
          TArqTools::CaminhoArquivoVariacaoCambial(id)})
        relativos << identificador + QLatin1Char('/') + QFileInfo(caminho).fileName();
    return relativos;
}

QString RelativoIndice()
{
    return QFileInfo(TArqTools::CaminhoIndiceDeclaracoes()).fileName();
}

// A file the change may touch, as it is before the change: there or not.
Item ComoEsta(const QString& relativo)
{
    Item item;
    item.relativo = relativo;
    item.existia = Existe(Dados() + relativo);
    return item;
}

// A list names only what a change keeps: the index, or a document inside its declaration's folder.
bool RelativoValido(const QString& relativo)
{
    if (relativo == RelativoIndice())
        return true;
    const QStringList partes = relativo.split(QLatin1Char('/'));
    return partes.size() == 2 && TArqTools::IdentificadorSeguro(partes.first()) &&
           DocumentosDe(partes.first()).contains(relativo);
}

// Every folder on the way from `base` to the file is a real folder (a missing one holds nothing),
// and the file, when there, a real file: nothing reached through it leads out of `base`.
QString SemLigacoes(const QString& base, const QString& relativo, Recusa* recusa = nullptr)
{
    const auto achado = ligacoes_armazem::Examinar(base, relativo);
    if (!achado)
        return {};
    if (achado->erro != 0) {
        if (recusa != nullptr && ProibidoAoUsuario(achado->erro))
            *recusa = {achado->caminho, achado->erro};
        return QStringLiteral("%1: %2").arg(achado->caminho, MotivoDaRecusa(achado->caminho, achado->erro));
    }
    return ligacoes_armazem::Motivo(*achado);
}

QString MensagemPreparo(const QString& motivo)
{
    return MensagemRepositorio(
        QStringLiteral("Erro ao preparar a alteração das declarações armazenadas! (%1)").arg(motivo));
}

// Removes a folder and what is in it without following any link: a link found inside (or in
// its place) is removed itself, never what it leads to.
bool RemoverArvoreEm(int pai, const QByteArray& nome)
{
    struct stat info = {};
    if (::fstatat(pai, nome.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(pai, nome.constData(), 0) == 0 || errno == ENOENT;
    const int descritor = ::openat(pai, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descritor < 0)
        return false;
    DIR* pasta = ::fdopendir(descritor);
    if (pasta == nullptr) {
        ::close(descritor);
        return false;
    }
    QList<QByteArray> nomes;
    while (const dirent* entrada = ::readdir(pasta))
        if (const QByteArray n(entrada->d_name); n != "." && n != "..")
            nomes << n;
    bool removida = true;
    for (const QByteArray& n : nomes)
        removida = RemoverArvoreEm(::dirfd(pasta), n) && removida;
    ::closedir(pasta);
    return removida && (::unlinkat(pai, nome.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool RemoverArvore(const QString& caminho)
{
    const QFileInfo info(caminho);
    const int pai =
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pai < 0)
        return false;
    const bool removida = RemoverArvoreEm(pai, QFile::encodeName(info.fileName()));
    ::close(pai);
    return removida;
}

void ConhecerPelosBytes(Item& item, const QByteArray& bytes)
{
    item.porBytes = true;
    item.tamanho = bytes.size();
    item.resumo = Resumo(bytes);
}

// A second link to the file in the journal; a copy where the file system gives no link, whatever
// its reason (a network share or a FUSE file system may answer EACCES, ENOSYS, EINVAL...). Either
// is known again by its bytes, never by an inode that a drive mounted again or a copy of the data
// folder numbers anew; a link this user may not read (another user's file he may link), by its
// inode, as before.
QString Guardar(Item& item)
{
    const QString origem = Dados() + item.relativo;
    const QString destino = TransacaoArmazem::PastaDiario() + item.relativo;
    if (const QString motivo = ConsultarVigiaAlteracao(destino); !motivo.isEmpty())
        return QStringLiteral("%1: %2").arg(destino, motivo);
    QString motivo;
    if (!CriarPastas(Pai(destino), &motivo))
        return motivo;
    QByteArray bytes;
    struct stat info = {};
    if (LigarArquivo(origem, destino) == 0) {
        if (LerInteiro(destino, &bytes, &info) == 0) {
            ConhecerPelosBytes(item, bytes);
        } else if (const int erro = Examinar(destino, &info); erro != 0) {
            return QStringLiteral("%1: %2").arg(destino, MotivoDoSistema(erro));
        } else {
            item.no = static_cast<quint64>(info.st_ino);
        }
        return {};
    }
    if (const int erro = LerInteiro(origem, &bytes, &info); erro != 0)
        return QStringLiteral("%1: %2").arg(origem, erro == EINVAL ? QStringLiteral("não é um arquivo comum")
                                                                   : MotivoDaRecusa(origem, erro));
    if (!GravarArquivoSeguro(destino, bytes, &motivo))
        return QStringLiteral("%1: %2").arg(destino, motivo);
    ConhecerPelosBytes(item, bytes);
    return {};
}

struct Leitura {
    enum Estado { SemLista, Inutilizavel, SemAcesso, Lida } estado = SemLista;
    QList<Item> itens;
    QString motivo;
    int erro = 0; // SemAcesso: the system's error
};

Leitura Inutilizavel(const QString& motivo)
{
    return {Leitura::Inutilizavel, {}, QStringLiteral("%1: %2").arg(CaminhoManifesto(), motivo)};
}

// The list is read whole, only from a real file of the journal (never through a link, never
// from a FIFO or a device that would hold the program).
Leitura LerManifesto()
{
    QByteArray bytes;
    struct stat info = {};
    if (const int erro = LerInteiro(CaminhoManifesto(), &bytes, &info); erro == ENOENT)
        return {};
    else if (ProibidoAoUsuario(erro))
        return {Leitura::SemAcesso, {}, {}, erro};
    else if (erro == ELOOP)
        return Inutilizavel(QStringLiteral("a lista da alteração é um link"));
    else if (erro == EINVAL && !S_ISREG(info.st_mode))
        return Inutilizavel(QStringLiteral("a lista da alteração não é um arquivo comum"));
    else if (erro != 0)
        return Inutilizavel(
            QStringLiteral("a lista da alteração não pode ser lida (%1)").arg(MotivoDoSistema(erro)));
    ListaLida lida = InterpretarLista(bytes, RelativoValido);
    if (!lida.motivo.isEmpty())
        return Inutilizavel(lida.motivo);
    return {Leitura::Lida, std::move(lida.itens), {}};
}

// Whether every file the list names can be put back, before any is: paths without links, and
// every kept file in the journal, or already back in its place.
QString Verificar(const QList<Item>& itens, Recusa* recusa)
{
    for (const Item& item : itens) {
        for (const QString& base : {Dados(), TransacaoArmazem::PastaDiario()})
            if (const QString motivo = SemLigacoes(base, item.relativo, recusa); !motivo.isEmpty())
                return motivo;
        if (!item.existia)
            continue;
        QString examinado = TransacaoArmazem::PastaDiario() + item.relativo;
        struct stat info = {};
        int erro = Examinar(examinado, &info);
        if (erro == ENOENT) {
            examinado = Dados() + item.relativo; // put back by an earlier run?
            erro = Examinar(examinado, &info);
        }
        bool confere = false;
        if (erro == 0)
            erro = ConfereComGuardado(item, examinado, info, &confere);
        if (erro != 0 && erro != ENOENT) {
            if (ProibidoAoUsuario(erro))
                *recusa = {examinado, erro};
            return QStringLiteral("%1: %2").arg(examinado, MotivoDoSistema(erro));
        }
        const QString guardado = TransacaoArmazem::PastaDiario() + item.relativo;
        if (confere)
            continue;
        if (examinado != guardado)
            return QStringLiteral("o arquivo guardado %1 está faltando").arg(guardado);
        if (item.porBytes)
            return QStringLiteral("o arquivo guardado %1 foi alterado depois de guardado").arg(guardado);
        return QStringLiteral("o arquivo guardado %1 não é mais o que a alteração guardou").arg(guardado);
    }
    return {};
}

// The file in the data folder is the kept one already (the change never replaced it, or an earlier
// put-back brought it back): nothing goes back there, so that a change refused at its first write
// is put back without touching a folder this user may not change.
bool JaNoLugar(const Item& item)
{
    const QString atual = Dados() + item.relativo;
    struct stat info = {};
    bool confere = false;
    return Examinar(atual, &info) == 0 && S_ISREG(info.st_mode) &&
           ConfereComGuardado(item, atual, info, &confere) == 0 && confere;
}

// The folders putting the journal back changes, the journal's first (its kept files leave them,
// its list goes), then the data folder's where a file differs from what was kept (they take the
// kept files back, or lose what the change made; a declaration folder that is gone is made again
// in the data folder).
QStringList PastasAlteradas(const QList<Item>& itens)
{
    QStringList pastas{CaminhoDiario()};
    QStringList dosDados;
    for (const Item& item : itens) {
        const QString pasta = item.relativo.section(QLatin1Char('/'), 0, -2);
        const bool guardado = item.existia && Existe(TransacaoArmazem::PastaDiario() + item.relativo);
        if (guardado)
            pastas << SemBarra(TransacaoArmazem::PastaDiario() + pasta);
        if ((guardado && !JaNoLugar(item)) || (!item.existia && Existe(Dados() + item.relativo)))
            dosDados << SemBarra(Existe(Dados() + pasta) ? Dados() + pasta : Dados());
    }
    pastas << dosDados;
    pastas.removeDuplicates();
    return pastas;
}

// Puts one file back: the kept one takes its place again, or one that was not there goes. A file
// in place that is the kept one already (never replaced, or back after an interrupted put-back) is
// left as it is, no change made (the watcher is asked only before a change), and the kept one goes
// with the journal. A step the system refused this user says which folder refused it.
QString Repor(const Item& item, std::optional<Impedimento>* impedido)
{
    const QString atual = Dados() + item.relativo;
    const QString guardado = TransacaoArmazem::PastaDiario() + item.relativo;
    const bool voltar = item.existia && Existe(guardado) && !JaNoLugar(item);
    const bool tirar = !item.existia && Existe(atual);
    if (voltar || tirar)
        if (const QString motivo = ConsultarVigiaAlteracao(atual, false); !motivo.isEmpty())
            return QStringLiteral("%1: %2").arg(atual, motivo);
    if (voltar) {
        // The change keeps the declaration's folder; only someone else can have removed it.
        if (QString motivo; !Existe(Pai(atual)) && !CriarPastas(Pai(atual), &motivo))
            return motivo;
        if (::rename(QFile::encodeName(guardado).constData(), QFile::encodeName(atual).constData()) != 0) {
            const int erro = errno;
            if (ProibidoAoUsuario(erro))
                *impedido = ImpedimentoAoAlterar({PastaQueContem(guardado), PastaQueContem(atual)}, erro);
            return QStringLiteral("%1: %2").arg(atual, MotivoDoSistema(erro));
        }
    } else if (tirar && ::unlink(QFile::encodeName(atual).constData()) != 0 && errno != ENOENT) {
        const int erro = errno;
        if (ProibidoAoUsuario(erro))
            *impedido = ImpedimentoAoAlterar({PastaQueContem(atual)}, erro);
        return QStringLiteral("%1: %2").arg(atual, MotivoDoSistema(erro));
    }
    ExcluirTemporariosDe(atual);
    return {};
}

// The folders of the data folder the list names, the data folder first.
QStringList PastasDe(const QList<Item>& itens)
{
    QStringList pastas{QString()};
    for (const Item& item : itens)
        if (const QString pasta = item.relativo.section(QLatin1Char('/'), 0, -2);
            !pasta.isEmpty() && !pastas.contains(pasta))
            pastas << pasta;
    return pastas;
}

// Once the list is gone the change stands (confirmed) or is put back: a folder flush the disk
// refuses after that is no failure of either, but the user must hear of a disk that reports errors
// while it holds his declarations. The refusal, or the empty text.
QString SincronizarDepoisDaLista(const QString& pasta)
{
    QString motivo;
    SincronizarPasta(pasta, &motivo);
    return motivo;
}

QString ConselhoDoDisco(const QString& motivo)
{
    return QStringLiteral(
               "o disco informou um erro logo em seguida (%1). Copie as declarações para outro lugar (uma "
               "cópia de segurança de cada uma, em outro disco) e verifique este disco.")
        .arg(motivo);
}

QString MensagemFeitaComErro(const QString& motivo)
{
    return QStringLiteral("A alteração das declarações armazenadas foi feita e vale, mas ") +
           ConselhoDoDisco(motivo);
}

QString MensagemRepostaComErro(const QString& motivo)
{
    return QStringLiteral("As declarações armazenadas voltaram a ser como eram antes de uma alteração que "
                          "não foi concluída, mas ") +
           ConselhoDoDisco(motivo);
}

// Every file back and flushed; then the folders the change made, when empty; then the journal,
// its list first. Stops at the first step that fails, keeping the journal. Once the list is gone
// the files are back: a flush the disk refuses then is told in `aviso`, the put-back done.
QString ReporTodos(const QList<Item>& itens, std::optional<Impedimento>* impedido, QString* aviso)
{
    for (const Item& item : itens)
        if (const QString motivo = Repor(item, impedido); !motivo.isEmpty())
            return motivo;
    QString motivo;
    for (const QString& pasta : PastasDe(itens))
        if (Existe(Dados() + pasta) && !SincronizarPasta(Dados() + pasta, &motivo))
            return motivo;
    for (const QString& pasta : PastasDe(itens))
        if (!pasta.isEmpty())
            QDir(Dados()).rmdir(pasta); // refused while anything is in it
    if (!SincronizarPasta(Dados(), &motivo))
        return motivo;
    if (const QString falha = ConsultarVigiaAlteracao(CaminhoManifesto(), false); !falha.isEmpty())
        return QStringLiteral("%1: %2").arg(CaminhoManifesto(), falha);
    if (::unlink(QFile::encodeName(CaminhoManifesto()).constData()) != 0 && errno != ENOENT) {
        const int erro = errno;
        if (ProibidoAoUsuario(erro))
            *impedido = ImpedimentoAoAlterar({CaminhoDiario()}, erro);
        return QStringLiteral("%1: %2").arg(CaminhoManifesto(), MotivoDoSistema(erro));
    }
    const QString lista = SincronizarDepoisDaLista(TransacaoArmazem::PastaDiario());
    RemoverArvore(CaminhoDiario());
    const QString diario = SincronizarDepoisDaLista(Dados());
    if (!lista.isEmpty() || !diario.isEmpty())
        *aviso = MensagemRepostaComErro(lista.isEmpty() ? diario : lista);
    return {};
}

// A journal that cannot be used is renamed whole beside the data (a link is renamed itself),
// so that nothing it names is touched and nothing after it waits for it.
QString PorDeLado(const QString& motivo)
{
    const QString carimbo = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString destino = Dados() + PrefixoPostoDeLado + carimbo;
    for (int i = 2; Existe(destino); ++i)
        destino = Dados() + PrefixoPostoDeLado + carimbo + QStringLiteral("-%1").arg(i);
    QString falha = ConsultarVigiaAlteracao(CaminhoDiario(), false);
    std::optional<Impedimento> impedido;
    if (falha.isEmpty() && ::rename(QFile::encodeName(CaminhoDiario()).constData(),
                                    QFile::encodeName(destino).constData()) != 0) {
        const int erro = errno;
        falha = MotivoDoSistema(erro);
        if (ProibidoAoUsuario(erro))
            impedido = ImpedimentoAoAlterar({SemBarra(Dados())}, erro);
    }
    if (falha.isEmpty())
        SincronizarPasta(Dados(), &falha);
    if (!Existe(destino))
        return MensagemNemPostoDeLado(motivo, falha, CaminhoDiario(), impedido);
    return QStringLiteral(
               "O diário de uma alteração interrompida das declarações armazenadas não pôde ser "
               "usado (%1) e foi posto de lado, inteiro, na pasta %2. Nenhum arquivo foi reposto: "
               "confira as declarações armazenadas; os arquivos guardados antes da alteração estão "
               "nessa pasta.")
        .arg(motivo, destino);
}

// A journal as found, without changing anything: whether and why it waits, or what it puts back.
struct Situacao {
    enum Tipo { Nenhuma, SemLista, Inutilizavel, Impedida, Reponivel } tipo = Nenhuma;
    QList<Item> itens;       // Reponivel
    QString motivo;          // Inutilizavel
    Impedimento impedimento; // Impedida
};

Situacao Impedida(const Impedimento& impedimento)
{
    return {Situacao::Impedida, {}, {}, impedimento};
}

Situacao Inutilizada(const QString& motivo)
{
    return {Situacao::Inutilizavel, {}, motivo, {}};
}

// A journal with a whole list is checked whole, and every folder putting it back changes; one
// without a list goes.
Situacao ExaminarDiario()
{
    struct stat info = {};
    if (const int erro = Examinar(CaminhoDiario(), &info); erro == ENOENT)
        return {};
    else if (ProibidoAoUsuario(erro))
        return Impedida(ImpedimentoDeLeitura({CaminhoDiario(), erro}));
    else if (erro != 0)
        return Inutilizada(QStringLiteral("%1: %2").arg(CaminhoDiario(), MotivoDoSistema(erro)));
    if (!S_ISDIR(info.st_mode))
        return Inutilizada(
            ligacoes_armazem::Motivo({CaminhoDiario(), info, ligacoes_armazem::Esperado::Pasta}));
    const Leitura leitura = LerManifesto();
    switch (leitura.estado) {
    case Leitura::SemLista:
        return {Situacao::SemLista, {}, {}, {}};
    case Leitura::SemAcesso:
        return Impedida(ImpedimentoDeLeitura({CaminhoManifesto(), leitura.erro}));
    case Leitura::Inutilizavel:
        return Inutilizada(leitura.motivo);
    case Leitura::Lida:
        break;
    }
    Recusa recusa;
    if (const QString motivo = Verificar(leitura.itens, &recusa); recusa.erro != 0)
        return Impedida(ImpedimentoDeLeitura(recusa));
    else if (!motivo.isEmpty())
        return Inutilizada(motivo);
    if (const auto impedimento = ImpedimentoDeAlteracao(PastasAlteradas(leitura.itens)))
        return Impedida(*impedimento);
    return {Situacao::Reponivel, leitura.itens, {}, {}};
}

// The last put-back this process tried that left its journal waiting, and what the user heard: a
// refusal while the journal waits, found as it was then, tells it again (with its reason, which
// only the attempt knows).
struct Tentativa {
    QString diario;
    Situacao::Tipo tipo = Situacao::Nenhuma;
    QString mensagem;
};

Tentativa& UltimaTentativa()
{
    static Tentativa tentativa;
    return tentativa;
}

// A journal with a whole list is checked whole and then undone; one without a list is removed.
// `porDeLado`: a journal that cannot be used is moved aside (at a start), or only told.
QString DesfazerDiario(bool porDeLado)
{
    const Situacao situacao = ExaminarDiario();
    QString mensagem;
    switch (situacao.tipo) {
    case Situacao::Nenhuma:
        break;
    case Situacao::SemLista:
        RemoverArvore(CaminhoDiario());
        SincronizarPasta(Dados());
        break;
    case Situacao::Inutilizavel:
        mensagem = porDeLado ? PorDeLado(situacao.motivo) : MensagemInutilizavel(situacao.motivo);
        break;
    case Situacao::Impedida:
        mensagem = MensagemImpedida(situacao.impedimento);
        break;
    case Situacao::Reponivel: {
        std::optional<Impedimento> impedido;
        if (const QString motivo = ReporTodos(situacao.itens, &impedido, &mensagem); !motivo.isEmpty())
            mensagem = impedido ? MensagemImpedida(*impedido) : MensagemNaoDesfeita(motivo);
        break;
    }
    }
    UltimaTentativa() =
        TransacaoArmazem::Pendente() ? Tentativa{CaminhoDiario(), situacao.tipo, mensagem} : Tentativa{};
    return mensagem;
}

} // namespace

QString TransacaoArmazem::PastaDiario()
{
    return CaminhoDiario() + QLatin1Char('/');
}

void TransacaoArmazem::DefinirLigacao(Ligacao ligacao)
{
    Ligar() = std::move(ligacao);
}

QString TransacaoArmazem::RecuperarInterrompida()
{
    // The journal may be another program's running change: only the folder's holder touches it.
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        return trava;
    return DesfazerDiario(true);
}

void TransacaoArmazem::RecuperarAoAbrir()
{
    if (const Tentativa& ultima = UltimaTentativa(); Pendente() && ultima.diario == CaminhoDiario())
        return;
    RecuperarInterrompida();
}

bool TransacaoArmazem::Pendente()
{
    if (UmaEmCurso())
        return false;
    struct stat info = {};
    if (const int erro = Examinar(CaminhoDiario(), &info); erro != 0)
        return erro != ENOENT;
    return !S_ISDIR(info.st_mode) || Examinar(CaminhoManifesto(), &info) != ENOENT;
}

QString TransacaoArmazem::MensagemPendente()
{
    if (!Pendente())
        return {};
    // The journal may be another program's running change: that program is what waits.
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        return trava;
    const Situacao situacao = ExaminarDiario();
    if (const Tentativa& ultima = UltimaTentativa(); ultima.diario == CaminhoDiario() &&
                                                     ultima.tipo == situacao.tipo &&
                                                     situacao.tipo != Situacao::Impedida)
        return ultima.mensagem;
    switch (situacao.tipo) {
    case Situacao::Nenhuma:
    case Situacao::SemLista:
        break;
    case Situacao::Inutilizavel:
        return MensagemInutilizavel(situacao.motivo);
    case Situacao::Impedida:
        return MensagemImpedida(situacao.impedimento);
    case Situacao::Reponivel:
        return MensagemNaoDesfeita({});
    }
    return {};
}

// What is saved now would be undone by the put-back, or lost under it.
void TransacaoArmazem::RecusarSePendente()
{
    if (const QString motivo = MensagemPendente(); !motivo.isEmpty())
        throw ERepositorioXMLError(MensagemRepositorio(QStringLiteral("Nada foi gravado. ") + motivo));
}

void TransacaoArmazem::RecusarLigacoes(const QString& caminho)
{
    if (!caminho.startsWith(Dados()))
        return;
    const auto achado = ligacoes_armazem::ImpedeGravar(Dados(), caminho.mid(Dados().size()));
    if (!achado)
        return;
    throw ERepositorioXMLError(ligacoes_armazem::Mensagem(
        *achado, caminho == TArqTools::CaminhoIndiceDeclaracoes() ? ligacoes_armazem::Uso::GravarIndice
                                                                  : ligacoes_armazem::Uso::GravarDeclaracao));
}

TransacaoArmazem::TransacaoArmazem(const QStringList& identificadores)
{
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        throw ERepositorioXMLError(trava);
    if (UmaEmCurso())
        throw std::logic_error("uma alteração do armazém já está em curso");
    const auto falhar = [](const QString& motivo) {
        RemoverArvore(CaminhoDiario());
        throw ERepositorioXMLError(MensagemPreparo(motivo));
    };
    if (const QString motivo = RecuperarInterrompida(); Pendente())
        throw ERepositorioXMLError(MensagemRepositorio(QStringLiteral("Nada foi alterado. ") + motivo));
    QList<Item> itens;
    for (const QString& identificador : identificadores) {
        if (!TArqTools::IdentificadorSeguro(identificador))
            falhar(QStringLiteral("identificador inválido: %1").arg(identificador));
        for (const QString& relativo : DocumentosDe(identificador))
            itens.push_back(ComoEsta(relativo));
    }
    itens.push_back(ComoEsta(RelativoIndice()));
    QString motivo;
    if (!CriarPastas(PastaDiario(), &motivo))
        falhar(motivo);
    for (Item& item : itens) {
        // A link where a declaration's folder or file, or the index, should be is refused with what
        // helps: the change would go through it.
        if (const auto achado = ligacoes_armazem::ImpedeGravar(Dados(), item.relativo)) {
            RemoverArvore(CaminhoDiario());
            throw ERepositorioXMLError(
                ligacoes_armazem::Mensagem(*achado, ligacoes_armazem::Uso::AlterarDeclaracoes));
        }
        for (const QString& base : {Dados(), PastaDiario()})
            if (const QString ligacao = SemLigacoes(base, item.relativo); !ligacao.isEmpty())
                falhar(ligacao);
        if (item.existia)
            if (const QString falha = Guardar(item); !falha.isEmpty())
                falhar(falha);
    }
    // The kept files' names reach the disk before the list that counts on them.
    for (const QString& pasta : PastasDe(itens))
        if (Existe(PastaDiario() + pasta) && !SincronizarPasta(PastaDiario() + pasta, &motivo))
            falhar(motivo);
    if (!GravarArquivoSeguro(CaminhoManifesto(), TextoLista(itens), &motivo))
        falhar(QStringLiteral("%1: %2").arg(CaminhoManifesto(), motivo));
    ativa_ = true;
    UmaEmCurso() = true;
    identificadores_ = identificadores;
    ManterPastasDeclaracoes(identificadores);
}

TransacaoArmazem::~TransacaoArmazem()
{
    if (ativa_)
        Desfazer();
}

QString TransacaoArmazem::Confirmar()
{
    if (!ativa_)
        return {};
    const QString manifesto = CaminhoManifesto();
    QString motivo = ConsultarVigiaAlteracao(manifesto, false);
    if (motivo.isEmpty() && ::unlink(QFile::encodeName(manifesto).constData()) != 0)
        motivo = errno == ENOENT
                     ? QStringLiteral("a lista da alteração desapareceu; outro programa pode tê-la desfeito")
                     : MotivoDoSistema(errno);
    if (!motivo.isEmpty())
        throw ERepositorioXMLError(MensagemRepositorio(
            QStringLiteral("Erro ao concluir a alteração das declarações armazenadas! (%1: %2)")
                .arg(manifesto, motivo)));
    // The change stands from here on: nothing below makes it a failed one.
    ativa_ = false;
    UmaEmCurso() = false;
    ManterPastasDeclaracoes({});
    const QString lista = SincronizarDepoisDaLista(PastaDiario());
    // What remains is only the old files, and the folders of declarations the change deleted.
    RemoverArvore(CaminhoDiario());
    for (const QString& identificador : identificadores_)
        QDir(Dados()).rmdir(identificador); // refused while anything is in it
    const QString dados = SincronizarDepoisDaLista(Dados());
    if (lista.isEmpty() && dados.isEmpty())
        return {};
    return MensagemFeitaComErro(lista.isEmpty() ? dados : lista);
}

QString TransacaoArmazem::MensagemFeitaComErroDoDisco(const QString& motivo)
{
    return MensagemFeitaComErro(motivo);
}

QString TransacaoArmazem::Desfazer()
{
    if (!ativa_)
        return {};
    ativa_ = false;
    UmaEmCurso() = false;
    ManterPastasDeclaracoes({});
    return DesfazerDiario(false);
}
