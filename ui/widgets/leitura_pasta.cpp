#include "ui/widgets/leitura_pasta.h"

#include "delivery/pasta_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "model/motivo_sistema.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace
{

using Entrada = EntradaDaPasta;
using Tipo = TipoDeEntrada;

// Sizes and dates reach the window in batches, the first small (the first rows are soon complete),
// each next one twice as large up to the last size: a few events however large the folder.
constexpr std::size_t kPrimeiroLote = 64;
constexpr std::size_t kMaiorLote = 4096;

Tipo TipoDaListagem(unsigned char tipo)
{
    switch (tipo) {
    case DT_DIR:
        return Tipo::Pasta;
    case DT_REG:
        return Tipo::Arquivo;
    case DT_LNK:
    case DT_UNKNOWN:
        return Tipo::Indefinido;
    default:
        return Tipo::Outro;
    }
}

Tipo TipoDoModo(mode_t modo)
{
    if (S_ISDIR(modo))
        return Tipo::Pasta;
    return S_ISREG(modo) ? Tipo::Arquivo : Tipo::Outro;
}

bool AntesDe(const Entrada& a, const Entrada& b)
{
    return AntesNaListagem(a.tipo == Tipo::Pasta, a.nome, b.tipo == Tipo::Pasta, b.nome);
}

// Which entries the helper asks for one by one: files first (their size and date), then those whose
// kind the listing did not tell, then folders (their date), since a mount point among the folders may
// hold the rest.
int OrdemDoDetalhe(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Arquivo:
        return 0;
    case Tipo::Indefinido:
        return 1;
    default:
        return 2;
    }
}

QByteArray NomeNoSistema(const Entrada& entrada)
{
    return entrada.bruto.isEmpty() ? QFile::encodeName(entrada.nome) : entrada.bruto;
}

// The folder's own entries, hidden names left out: those shown, in the listing's order, and those
// whose size, date or kind are asked for after.
struct Leitura {
    std::vector<Entrada> mostradas;
    std::vector<Entrada> pedidas;
};

Leitura LerEntradas(DIR* dir, bool comArquivos)
{
    Leitura leitura;
    while (const dirent* entrada = ::readdir(dir)) {
        if (entrada->d_name[0] == '.')
            continue;
        const QByteArrayView bytes(entrada->d_name);
        Entrada lida;
        // A name in another encoding is shown as Latin-1 reads it, and kept as spelt.
        if (bytes.isValidUtf8()) {
            lida.nome = QString::fromUtf8(bytes);
        } else {
            lida.nome = QString::fromLatin1(bytes);
            lida.bruto = bytes.toByteArray();
        }
        lida.tipo = TipoDaListagem(entrada->d_type);
        if (lida.tipo == Tipo::Indefinido || (comArquivos && lida.tipo != Tipo::Outro))
            leitura.pedidas.push_back(lida);
        if (EntradaMostrada(lida.tipo, comArquivos))
            leitura.mostradas.push_back(std::move(lida));
    }
    std::sort(leitura.mostradas.begin(), leitura.mostradas.end(), AntesDe);
    std::sort(leitura.pedidas.begin(), leitura.pedidas.end(), [](const Entrada& a, const Entrada& b) {
        const int ordemA = OrdemDoDetalhe(a.tipo), ordemB = OrdemDoDetalhe(b.tipo);
        return ordemA != ordemB ? ordemA < ordemB : AntesDe(a, b);
    });
    return leitura;
}

void PedirDetalhes(const std::function<void(std::vector<Entrada>)>& entregar, int descritor,
                   std::vector<Entrada> pedidas)
{
    std::vector<Entrada> lote;
    std::size_t tamanhoDoLote = kPrimeiroLote;
    for (Entrada& entrada : pedidas) {
        struct stat info = {};
        if (::fstatat(descritor, NomeNoSistema(entrada).constData(), &info, 0) == 0) {
            entrada.tipo = TipoDoModo(info.st_mode);
            entrada.tamanho = info.st_size;
            entrada.data = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 +
                                                          info.st_mtim.tv_nsec / 1000000);
        } else if (errno == EACCES) {
            // A folder this user may list but not enter: the entry stays as the listing told it.
            continue;
        } else {
            // A link to nothing, or an entry gone since the listing.
            entrada.tipo = Tipo::Outro;
        }
        entrada.detalhado = true;
        lote.push_back(std::move(entrada));
        if (lote.size() >= tamanhoDoLote) {
            entregar(std::move(lote));
            lote.clear();
            tamanhoDoLote = std::min(2 * tamanhoDoLote, kMaiorLote);
        }
    }
    if (!lote.empty())
        entregar(std::move(lote));
}

} // namespace

bool AntesNaListagem(bool pastaA, const QString& nomeA, bool pastaB, const QString& nomeB)
{
    if (pastaA != pastaB)
        return pastaA;
    const int comparacao = nomeA.compare(nomeB, Qt::CaseInsensitive);
    return comparacao != 0 ? comparacao < 0 : nomeA < nomeB;
}

bool EntradaMostrada(TipoDeEntrada tipo, bool comArquivos)
{
    return tipo == Tipo::Pasta || (comArquivos && tipo == Tipo::Arquivo);
}

void LerPasta(const QString& caminho, const QByteArray& noSistema, bool escolhida, bool comArquivos,
              const std::function<void(ListagemDaPasta)>& listada,
              const std::function<void(std::vector<EntradaDaPasta>)>& detalhada)
{
    ListagemDaPasta listagem;
    struct stat info = {};
    RespostaDaPasta pergunta = RespostaDaPasta::Ausente;
    if (noSistema == QFile::encodeName(caminho))
        pergunta = escolhida ? PerguntarPastaEscolhida(caminho, info) : PerguntarPasta(caminho, info);
    else if (::stat(noSistema.constData(), &info) == 0)
        // A path the questions cannot spell is asked here: the window's bound still holds for it.
        pergunta = RespostaDaPasta::Encontrada;
    if (pergunta == RespostaDaPasta::SemResposta) {
        listagem.situacao = SituacaoDaPasta::SemResposta;
        return listada(std::move(listagem));
    }
    const bool pasta = pergunta == RespostaDaPasta::Encontrada && S_ISDIR(info.st_mode);
    if (pasta)
        AvisarLeituraPasta(caminho);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(pasta ? ::opendir(noSistema.constData()) : nullptr,
                                                  [](DIR* d) { return d ? ::closedir(d) : 0; });
    if (!dir) {
        // Why it is not listed; the folder answered just now, so that asking it again does not wait.
        int erro = errno;
        if (!pasta)
            erro = ::stat(noSistema.constData(), &info) != 0 ? errno : ENOTDIR;
        if (erro == EACCES || erro == EPERM) {
            listagem.situacao = SituacaoDaPasta::Recusada;
            listagem.motivo = MotivoDaRecusa(caminho, erro);
        }
        return listada(std::move(listagem));
    }
    Leitura leitura = LerEntradas(dir.get(), comArquivos);
    listagem.situacao = SituacaoDaPasta::Lida;
    listagem.entradas = std::move(leitura.mostradas);
    listada(std::move(listagem));
    PedirDetalhes(detalhada, ::dirfd(dir.get()), std::move(leitura.pedidas));
}
