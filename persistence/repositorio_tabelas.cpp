/*
 * Turns table files into cached lists of records and writes the lists back. On reading, the bytes
 * are split into lines, summed, decoded and cut into columns, and a builder function for the
 * record type makes the objects; saving goes the other way through a formatting function. Requests
 * wrap the cached list in a new collection object and saves write that same list, so a table must
 * be requested before it is saved. ConferirTabelas can run ahead of the requests: it verifies the
 * bytes with ChecksumConfere and leaves them for LerTabela. ChecksumConfere and LerConteudo must
 * reach the same verdict on the same bytes.
 */
#include "persistence/repositorio_tabelas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/layouts_tabelas.h"
#include "persistence/arquivos.h"

namespace
{

using T = TDefRepositorios;

// The explicit length makes this a two-byte array, bytes 16 and 12. A line that begins with them
// is left out of the sum and gives no record, wherever it stands in the file.
const QByteArray kMarcaChecksum("\x10\x0C", 2);

// Records are built from the columns of their table's layout, column 1 first.
QString Coluna(const QStringList& colunas, int indice)
{
    // A layout with fewer columns than the builder asks for gives empty texts instead of an index
    // out of range.
    return indice < colunas.size() ? colunas[indice] : QString();
}

std::unique_ptr<ElementoTabela> CriarElemento(const QStringList& c)
{
    return std::make_unique<ElementoTabela>(Coluna(c, 0), Coluna(c, 1));
}

// A street kind is its own description.
std::unique_ptr<ElementoTabela> CriarTipoLogradouro(const QStringList& c)
{
    return std::make_unique<ElementoTabela>(Coluna(c, 0), Coluna(c, 0));
}

// The column numbers here must stay in step with FormatarRepresentacao, or a load followed by a
// save would swap fields in the file.
std::unique_ptr<Representacao> CriarRepresentacao(const QStringList& c)
{
    auto r = std::make_unique<Representacao>();
    r->SetCodigo(Coluna(c, 0));
    r->SetCidade(Coluna(c, 1));
    r->SetPais(Coluna(c, 2));
    r->SetDescricao(Coluna(c, 3));
    return r;
}

std::unique_ptr<Cep> CriarCep(const QStringList& c)
{
    auto r = std::make_unique<Cep>();
    r->SetCodigoMunicipio(Coluna(c, 0));
    r->SetCEPInicial(Coluna(c, 1));
    r->SetCEPFinal(Coluna(c, 2));
    return r;
}

// The code of the parent group comes first, then the occupation's own code. ObterOcupacaoPrincipal
// joins the two levels by that first column.
std::unique_ptr<OcupacaoPrincipalNivel2> CriarOcupacaoNivel2(const QStringList& c)
{
    auto r = std::make_unique<OcupacaoPrincipalNivel2>();
    r->SetCodigoNivel1(Coluna(c, 0));
    r->SetCodigo(Coluna(c, 1));
    r->SetDescricao(Coluna(c, 2));
    return r;
}

// Inverse of CriarElemento: the list order is the column order, which FormatarLinha maps to fields
// 2 and 3.
QStringList FormatarElemento(const ElementoTabela& e)
{
    return {e.GetCodigo(), e.GetDescricao()};
}

QStringList FormatarRepresentacao(const Representacao& r)
{
    return {r.GetCodigo(), r.GetCidade(), r.GetPais(), r.GetDescricao()};
}

// Writes the columns in the order CriarOcupacaoNivel2 reads them, parent code first.
QStringList FormatarOcupacaoNivel2(const OcupacaoPrincipalNivel2& o)
{
    return {o.GetCodigoNivel1(), o.GetCodigo(), o.GetDescricao()};
}

// The columns of one data line, right-trimmed; a short line reads as blanks. The line is
// padded once for all its columns (the same texts as TDefRepositorios::LerCampo gives each).
QStringList LerColunas(const QString& linha, int tabela)
{
    const QList<int> deslocamentos = T::CalcularDeslocamentos(tabela);
    // leftJustified pads a short line but does not cut a long one, so every column lies inside the
    // text, and whatever follows the last column is ignored.
    const QString completa = linha.leftJustified(T::ObterTamanhoRegistro(tabela) + 1, u' ');
    const int campos = T::ObterQuantidadeCampos(tabela);
    QStringList colunas;
    colunas.reserve(campos - 1);
    // Field 1 of the layout is not a column of the record, so the loop starts at 2 and yields one
    // column fewer than there are fields. Field 2 becomes colunas[0], the same shift of two that
    // FormatarLinha undoes.
    for (int campo = 2; campo <= campos; ++campo) {
        const int largura = T::ObterTamanhoCampo(tabela, campo);
        // A field with no width still takes its place in the list; skipping it would move the
        // later columns down by one and the builders would read the wrong ones.
        if (largura <= 0) {
            colunas.append(QString());
            continue;
        }
        // Offsets are indexed from 0 and fields from 1, hence campo - 1. The view points into
        // `completa`, so trimming copies nothing until toString makes the column's own text.
        QStringView valor = QStringView(completa).mid(deslocamentos[campo - 1], largura);
        // Control characters at the end are trimmed along with blanks, since they all compare at
        // or below the space. Leading blanks are kept.
        while (!valor.isEmpty() && valor.back() <= u' ')
            valor.chop(1);
        colunas.append(valor.toString());
    }
    return colunas;
}

quint64 SomarBytes(QByteArrayView bytes)
{
    quint64 soma = 0;
    // The cast matters where char is signed: a Windows-1252 byte such as 0xE7 must add 231, not
    // subtract 25.
    for (char c : bytes)
        soma += static_cast<unsigned char>(c);
    return soma;
}

// Lines end in CR LF; a bare LF is accepted too. A final line end opens no new line.
QList<QByteArray> DividirLinhas(const QByteArray& conteudo)
{
    // "A\r\nB\r\n" splits into "A\r", "B\r" and an empty piece, which is dropped, and the CRs are
    // then cut. Empty content gives one empty piece and so ends as an empty list. Only one empty
    // piece and one CR per line are removed; SomaSemFinsDeLinha follows the same rules and has to
    // change together with this.
    QList<QByteArray> linhas = conteudo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray& linha : linhas)
        if (linha.endsWith('\r'))
            linha.chop(1);
    return linhas;
}

// Gives the collections read-only access to the cached list while sharing its ownership, so a
// collection still in use keeps the list alive.
template <class Tipo>
std::shared_ptr<const ListaTabela<Tipo>> Compartilhada(const std::shared_ptr<ListaTabela<Tipo>>& l)
{
    return l;
}

// The checksum message, followed by what kept the table from being checked when it could not
// be read at all.
[[noreturn]] void ErroChecksum(const QString& caminho)
{
    QString detalhe;
    const QFileInfo info(caminho);
    QFile arquivo(caminho);
    // Cleared so that the reason shown below cannot be left over from some earlier failure.
    errno = 0;
    // The cases go from the most to the least specific, and the open is tried only on an existing
    // regular file. When it succeeds, the detail stays empty and the message speaks of the
    // checksum alone.
    if (!info.exists())
        detalhe = QStringLiteral(" O arquivo não foi encontrado.");
    else if (!info.isFile())
        detalhe = QStringLiteral(" O arquivo não pode ser lido (não é um arquivo comum).");
    else if (!AbrirArquivoRegular(arquivo))
        detalhe = QStringLiteral(" O arquivo não pode ser lido (%1).").arg(MotivoDoSistema(errno));
    throw EInOutBasesError(QStringLiteral("Erro de checksum ao ler o arquivo %1.").arg(caminho) + detalhe);
}

} // namespace

// Only the folder is stored; no file is touched until a request or ConferirTabelas.
RepositorioTabelasArquivo::RepositorioTabelasArquivo(const QString& pastaTabelas) : pasta_(pastaTabelas) {}

RepositorioTabelasArquivo::~RepositorioTabelasArquivo() = default;

QString RepositorioTabelasArquivo::CaminhoTabela(const QString& pastaTabelas, int tabela)
{
    return QDir(pastaTabelas).filePath(T::ObterNomeTabela(tabela) + QStringLiteral(".txt"));
}

QByteArray RepositorioTabelasArquivo::LinhaChecksum(quint64 soma)
{
    // A sum of 12345 gives the mark followed by "0000012345", 12 bytes in all. rightJustified does
    // not cut, so a sum of more than 10 digits is written in full; EhLinhaChecksum allows for the
    // same.
    return kMarcaChecksum + QByteArray::number(soma).rightJustified(10, '0');
}

QString RepositorioTabelasArquivo::FormatarLinha(int tabela, const QStringList& colunas)
{
    const QList<int> deslocamentos = T::CalcularDeslocamentos(tabela);
    // Starting from blanks means that columns missing from the list stay blank in the line.
    QString linha(T::ObterTamanhoRegistro(tabela) + 1, u' ');
    // Column i goes to field i + 2, because field 1 is not part of the record. Columns beyond the
    // layout's last field are ignored.
    for (int i = 0; i < colunas.size() && i + 2 <= T::ObterQuantidadeCampos(tabela); ++i)
        linha = T::GravarCampo(linha, deslocamentos, colunas[i], i + 2, tabela);
    return linha;
}

namespace
{

// The whole file, or nothing when it cannot be opened or read.
std::optional<QByteArray> LerBytes(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!AbrirArquivoRegular(arquivo))
        return std::nullopt;
    QByteArray conteudo = arquivo.readAll();
    // readAll returns what it got even when reading stops on an error, so the error state has to
    // be checked. An empty file that was read without error still counts as content and is turned
    // down later, having no checksum line.
    if (arquivo.error() != QFileDevice::NoError)
        return std::nullopt;
    return conteudo;
}

// The sum of the bytes that stay in the lines: every byte but each LF and each CR that ends a
// line (before an LF, or last in the text). The bytes go in blocks whose sum fits 16 bits and
// whose counts fit 8 (240 x 255 < 65536), so the compiler runs a block in narrow vector lanes.
quint64 SomaSemFinsDeLinha(std::string_view texto)
{
    constexpr std::size_t kBloco = 240;
    const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
    const std::size_t tamanho = texto.size();
    quint64 soma = 0;
    std::size_t i = 0;
    // A block also looks at the byte after it, so the last byte is always left to the tail.
    for (; tamanho - i > kBloco; i += kBloco) {
        // The loop condition leaves more than 240 bytes from here on, so bloco[240], read as the
        // byte after the last one, is still inside the text.
        const unsigned char* bloco = bytes + i;
        quint16 somaDoBloco = 0;
        quint8 lfs = 0;
        quint8 crsAntesDeLf = 0;
        for (std::size_t j = 0; j < kBloco; ++j) {
            somaDoBloco += bloco[j];
            lfs += bloco[j] == '\n';
            crsAntesDeLf += (bloco[j] == '\r') & (bloco[j + 1] == '\n');
        }
        // Each LF was added as 10 and each CR before an LF as 13, so taking them out again cannot
        // go below zero.
        soma += somaDoBloco - 10u * lfs - 13u * crsAntesDeLf;
    }
    // For "A\r\nB" this adds 65 for A, skips the CR because an LF follows, skips the LF, and
    // leaves B to the check below, which makes 131. In "\r\r\n" only the second CR is skipped; the
    // first belongs to the line.
    for (; i + 1 < tamanho; ++i)
        if (bytes[i] != '\n' && (bytes[i] != '\r' || bytes[i + 1] != '\n'))
            soma += bytes[i];
    // The last byte has no successor to look at: a CR here ends the last line and is left out,
    // just as DividirLinhas cuts it.
    if (i < tamanho && bytes[i] != '\n' && bytes[i] != '\r')
        soma += bytes[i];
    return soma;
}

// The line that starts at `inicio`, without its LF and its last CR.
std::string_view LinhaDesde(std::string_view texto, std::size_t inicio)
{
    // With no further LF, find gives npos and the count becomes huge; substr cuts it to the end of
    // the text. `inicio` may equal the size of the text, which gives an empty line, but must not
    // exceed it.
    std::string_view linha = texto.substr(inicio, texto.find('\n', inicio) - inicio);
    if (!linha.empty() && linha.back() == '\r')
        linha.remove_suffix(1);
    return linha;
}

// The checksum line of `soma` (RepositorioTabelasArquivo::LinhaChecksum) is `linha`.
bool EhLinhaChecksum(std::string_view linha, std::string_view marca, quint64 soma)
{
    // The largest 64-bit sum has 20 digits, so to_chars has room enough and its error code needs
    // no check.
    std::array<char, 24> digitos;
    const auto fim = std::to_chars(digitos.data(), digitos.data() + digitos.size(), soma).ptr;
    const std::string_view numero(digitos.data(), static_cast<std::size_t>(fim - digitos.data()));
    // For 12345 there are five digits and five zeros, so the line must have 2 + 5 + 5 = 12 bytes.
    // Testing the length first keeps the substr calls below within the line.
    const std::size_t zeros = numero.size() < 10 ? 10 - numero.size() : 0;
    return linha.size() == marca.size() + zeros + numero.size() && linha.substr(0, marca.size()) == marca &&
           linha.substr(marca.size(), zeros).find_first_not_of('0') == std::string_view::npos &&
           linha.substr(marca.size() + zeros) == numero;
}

} // namespace

// The data lines' sum is the sum of the bytes left once the line ends are out, less the lines
// that begin with the mark; those are few, found by searching the mark itself.
bool RepositorioTabelasArquivo::ChecksumConfere(const QByteArray& conteudo)
{
    const std::string_view texto(conteudo.constData(), static_cast<std::size_t>(conteudo.size()));
    const std::string_view marca(kMarcaChecksum.constData(), static_cast<std::size_t>(kMarcaChecksum.size()));
    // Besides having no checksum line, an empty text would make the back() call further down
    // undefined.
    if (texto.empty())
        return false;
    quint64 soma = SomaSemFinsDeLinha(texto);
    // The search goes by the mark's first byte, which memchr finds many bytes at a time.
    for (std::size_t pos = texto.find(marca[0]); pos != std::string_view::npos;
         pos = texto.find(marca[0], pos + 1)) {
        // The mark counts only at the start of a line; the same bytes in the middle of a data line
        // remain part of the sum, as in LerConteudo.
        if ((pos > 0 && texto[pos - 1] != '\n') || texto.substr(pos, marca.size()) != marca)
            continue;
        const std::string_view linha = LinhaDesde(texto, pos);
        // These bytes were counted in SomaSemFinsDeLinha, so the unsigned subtraction cannot wrap.
        soma -= SomarBytes(QByteArrayView(linha.data(), static_cast<qsizetype>(linha.size())));
        // Moves to the last byte of the line, so the next search, from pos + 1, starts at its line
        // end. The line holds at least the two bytes of the mark, so its size minus one is not
        // negative.
        pos += linha.size() - 1;
    }
    // A final LF opens no new line.
    std::string_view antesDoFim = texto;
    // Removes a single LF, as DividirLinhas drops a single empty piece: a text ending in two LFs
    // has an empty last line and does not match.
    if (antesDoFim.back() == '\n')
        antesDoFim.remove_suffix(1);
    const std::size_t lf = antesDoFim.rfind('\n');
    const std::string_view ultima = LinhaDesde(antesDoFim, lf == std::string_view::npos ? 0 : lf + 1);
    return EhLinhaChecksum(ultima, marca, soma);
}

namespace
{

// 0 when the checksum matches, else -1; `registros` holds every data line either way.
int LerConteudo(RepositorioTabelasArquivo::Registros& registros, const QByteArray& conteudo, int tabela)
{
    // The sum runs over the raw bytes before decoding, so it does not depend on how the characters
    // convert.
    quint64 soma = 0;
    const QList<QByteArray> linhas = DividirLinhas(conteudo);
    for (const QByteArray& linha : linhas) {
        if (linha.startsWith(kMarcaChecksum))
            continue;
        soma += SomarBytes(linha);
        // An empty line between the data lines adds nothing to the sum but still gives a record of
        // blank columns.
        registros.append(LerColunas(TClasseStr::DeWindows1252(linha), tabela));
    }
    // The checksum line must be the last one. A marked line elsewhere was skipped above and does
    // not stand in for it.
    if (linhas.isEmpty() || !linhas.last().startsWith(kMarcaChecksum))
        return -1;
    return linhas.last() == RepositorioTabelasArquivo::LinhaChecksum(soma) ? 0 : -1;
}

} // namespace

int RepositorioTabelasArquivo::LerArquivo(Registros& registros, const QString& caminho, int tabela)
{
    // An unreadable file and a wrong checksum both answer -1; in the first case `registros` is
    // left as it came. Records are appended, so the caller passes an empty list to get this table
    // alone.
    const auto conteudo = LerBytes(caminho);
    return conteudo ? LerConteudo(registros, *conteudo, tabela) : -1;
}

int RepositorioTabelasArquivo::LerTabela(Registros& registros, int tabela)
{
    // Bytes kept by ConferirTabelas serve one load: they are moved out and their entry erased,
    // which frees them once the records are built. Without an entry the file is read from disk.
    const auto conferida = conferidas_.find(tabela);
    if (conferida == conferidas_.end())
        return LerArquivo(registros, Caminho(tabela), tabela);
    const QByteArray conteudo = std::move(conferida->second);
    conferidas_.erase(conferida);
    return LerConteudo(registros, conteudo, tabela);
}

bool RepositorioTabelasArquivo::Carregada(int tabela) const
{
    switch (tabela) {
    case T::Representacoes:
        return representacoes_ != nullptr;
    case T::Ceps:
        return ceps_ != nullptr;
    case T::OcupPrincipal2:
        return ocupacoesNivel2_ != nullptr;
    default: {
        // An entry can exist with a null list, since ObterElementos creates it before loading, so
        // both the entry and its pointer are tested. A list left empty by a failed load counts as
        // loaded.
        const auto carregada = elementos_.find(tabela);
        return carregada != elementos_.end() && carregada->second;
    }
    }
}

void RepositorioTabelasArquivo::ConferirTabelas()
{
    // In the order the tables are requested, each file with the request that loads it.
    using Obter = void (*)(RepositorioTabelasArquivo&);
    // Both occupation levels name the same request because it loads the two files together. If the
    // first one fails with checksums ignored, that request loads both and the second is then
    // skipped as loaded.
    const std::pair<int, Obter> tabelas[] = {
        {T::NaturezaOcupacao, [](RepositorioTabelasArquivo& r) { r.ObterNaturezaOcupacao(); }},
        {T::OcupPrincipal1, [](RepositorioTabelasArquivo& r) { r.ObterOcupacaoPrincipal(); }},
        {T::OcupPrincipal2, [](RepositorioTabelasArquivo& r) { r.ObterOcupacaoPrincipal(); }},
        {T::Representacoes, [](RepositorioTabelasArquivo& r) { r.ObterRepresentacoes(); }},
        {T::Ceps, [](RepositorioTabelasArquivo& r) { r.ObterCeps(); }},
        {T::UFs, [](RepositorioTabelasArquivo& r) { r.ObterUFs(); }},
        {T::Municipios, [](RepositorioTabelasArquivo& r) { r.ObterMunicipios(); }},
        {T::Paises, [](RepositorioTabelasArquivo& r) { r.ObterPaises(); }},
        {T::TipoLogradouros, [](RepositorioTabelasArquivo& r) { r.ObterTipoLogradouros(); }},
        {T::Dependencias, [](RepositorioTabelasArquivo& r) { r.ObterDependencias(); }},
        {T::TipoBens, [](RepositorioTabelasArquivo& r) { r.ObterTipoBens(); }},
        {T::TipoBensAR, [](RepositorioTabelasArquivo& r) { r.ObterTipoBensAR(); }},
        {T::TipoDivida, [](RepositorioTabelasArquivo& r) { r.ObterTipoDivida(); }},
        {T::TipoPagamentos, [](RepositorioTabelasArquivo& r) { r.ObterTipoPagamentos(); }},
        {T::TipoAtividadesRurais, [](RepositorioTabelasArquivo& r) { r.ObterTipoAtividadesRurais(); }},
        {T::CondicoesExploracao, [](RepositorioTabelasArquivo& r) { r.ObterCondicoesExploracao(); }},
        {T::Bancos, [](RepositorioTabelasArquivo& r) { r.ObterBancos(); }},
    };
    for (const auto& [tabela, obter] : tabelas) {
        // Tables already built or already checked are passed over, so a repeated call reads only
        // what is still open.
        if (Carregada(tabela) || conferidas_.count(tabela))
            continue;
        auto conteudo = LerBytes(Caminho(tabela));
        // A match puts off the costly part, building the records, until the table is requested. On
        // a mismatch nothing is kept, so the request below reads the file again; if it throws, the
        // tables after it stay unchecked while those before it keep their bytes.
        if (conteudo && ChecksumConfere(*conteudo)) {
            conferidas_.emplace(tabela, std::move(*conteudo));
            continue;
        }
        // Loaded the usual way, which raises the checksum error (or, ignored, keeps what it read).
        obter(*this);
    }
}

int RepositorioTabelasArquivo::GravarArquivo(const Registros& registros, int tabela, const QString& caminho)
{
    // The whole file is put together in memory first. The sum takes the encoded bytes of each line
    // without its CR LF, which is what the readers add up. With no records the file is just the
    // checksum line of sum 0, which reads back as a valid empty table.
    QByteArray conteudo;
    quint64 soma = 0;
    for (const QStringList& colunas : registros) {
        const QByteArray linha = TClasseStr::ParaWindows1252(FormatarLinha(tabela, colunas));
        soma += SomarBytes(linha);
        conteudo += linha + "\r\n";
    }
    conteudo += LinhaChecksum(soma) + "\r\n";

    // Through the program's one save routine: the old table stays whole unless every byte of
    // the new one reached the disk.
    return GravarArquivoSeguro(caminho, conteudo) ? 0 : -1;
}

// A table that failed to load stays empty for the rest of the run, so the checksum error is
// raised once, on the first request.
template <class Tipo, class Criar>
void RepositorioTabelasArquivo::CarregarTabela(int tabela, Cache<Tipo>& cache, Criar criar)
{
    if (cache)
        return;
    // The list is set before the file is read: if ErroChecksum throws, the pointer is no longer
    // null and later requests return at the test above.
    cache = std::make_shared<ListaTabela<Tipo>>();
    Registros registros;
    const bool integro = LerTabela(registros, tabela) == 0;
    // With checksums ignored, a mismatch keeps the records that were read, and a file that could
    // not be read gives an empty table.
    if (!integro && !ignorarChecksum_)
        ErroChecksum(Caminho(tabela));
    for (const QStringList& colunas : registros)
        cache->push_back(criar(colunas));
}

std::shared_ptr<IIteratorTabela> RepositorioTabelasArquivo::ObterElementos(int tabela)
{
    // operator[] adds a null entry on the first request, and CarregarTabela fills it through this
    // reference. References into a std::map stay valid when other entries are added.
    auto& cache = elementos_[tabela];
    CarregarTabela(tabela, cache, tabela == T::TipoLogradouros ? CriarTipoLogradouro : CriarElemento);
    return std::make_shared<ColecaoElementosTabela>(Compartilhada(cache));
}

std::shared_ptr<IIteratorTabela> RepositorioTabelasArquivo::ObterOcupacaoPrincipal()
{
    // The tree is built once from the two flat lists. Its elements are new objects with the codes
    // and descriptions copied in; SalvarOcupacaoPrincipal writes the flat lists, not the tree.
    if (!arvoreOcupacoes_) {
        auto& nivel1 = elementos_[T::OcupPrincipal1];
        CarregarTabela(T::OcupPrincipal1, nivel1, CriarElemento);
        CarregarTabela(T::OcupPrincipal2, ocupacoesNivel2_, CriarOcupacaoNivel2);
        auto arvore = std::make_shared<ListaTabela<ElementoTabela>>();
        // Each group scans the whole second level, so its children keep the order of the file. An
        // occupation whose parent code matches no group is absent from the tree but stays in the
        // flat list, and so in a saved file. A group without occupations gets an empty child
        // collection.
        for (const auto& grupo : *nivel1) {
            auto filhos = std::make_shared<ListaTabela<ElementoTabela>>();
            for (const auto& ocupacao : *ocupacoesNivel2_)
                if (ocupacao->GetCodigoNivel1() == grupo->GetCodigo())
                    filhos->push_back(
                        std::make_unique<ElementoTabela>(ocupacao->GetCodigo(), ocupacao->GetDescricao()));
            arvore->push_back(std::make_unique<ElementoTabelaComposite>(
                std::make_shared<ColecaoElementosTabela>(Compartilhada(filhos)), grupo->GetCodigo(),
                grupo->GetDescricao()));
        }
        // Stored only when complete: an exception during loading leaves it null, and the next
        // request tries again with whatever lists are cached by then.
        arvoreOcupacoes_ = arvore;
    }
    // The outer collection is new for each call, but the child collections live in the cached tree
    // and keep their position between requests, so they are set back to the start. The cast holds
    // because only ElementoTabelaComposite objects are put in this list.
    for (const auto& grupo : *arvoreOcupacoes_)
        static_cast<ElementoTabelaComposite&>(*grupo).GetSubTabela()->SetPosicao(0);
    return std::make_shared<ColecaoElementosTabela>(Compartilhada(arvoreOcupacoes_));
}

std::shared_ptr<IIteratorRepresentacao> RepositorioTabelasArquivo::ObterRepresentacoes()
{
    CarregarTabela(T::Representacoes, representacoes_, CriarRepresentacao);
    return std::make_shared<ColecaoRepresentacao>(Compartilhada(representacoes_));
}

std::shared_ptr<IIteratorCEP> RepositorioTabelasArquivo::ObterCeps()
{
    CarregarTabela(T::Ceps, ceps_, CriarCep);
    return std::make_shared<ColecaoCEP>(Compartilhada(ceps_));
}

// Each use defines one request method that passes its table to ObterElementos. Tables with a
// record type of their own, and the occupation tree, have handwritten methods above.
#define VESK_OBTER_ELEMENTOS(Nome, Tabela)                                                                   \
    std::shared_ptr<IIteratorTabela> RepositorioTabelasArquivo::Nome()                                       \
    {                                                                                                        \
        return ObterElementos(T::Tabela);                                                                    \
    }

VESK_OBTER_ELEMENTOS(ObterNaturezaOcupacao, NaturezaOcupacao)
VESK_OBTER_ELEMENTOS(ObterUFs, UFs)
VESK_OBTER_ELEMENTOS(ObterMunicipios, Municipios)
VESK_OBTER_ELEMENTOS(ObterPaises, Paises)
VESK_OBTER_ELEMENTOS(ObterTipoLogradouros, TipoLogradouros)
VESK_OBTER_ELEMENTOS(ObterDependencias, Dependencias)
VESK_OBTER_ELEMENTOS(ObterTipoBens, TipoBens)
VESK_OBTER_ELEMENTOS(ObterTipoBensAR, TipoBensAR)
VESK_OBTER_ELEMENTOS(ObterTipoDivida, TipoDivida)
VESK_OBTER_ELEMENTOS(ObterTipoPagamentos, TipoPagamentos)
VESK_OBTER_ELEMENTOS(ObterTipoAtividadesRurais, TipoAtividadesRurais)
VESK_OBTER_ELEMENTOS(ObterCondicoesExploracao, CondicoesExploracao)
VESK_OBTER_ELEMENTOS(ObterBancos, Bancos)

#undef VESK_OBTER_ELEMENTOS

template <class Tipo, class Formatar>
void RepositorioTabelasArquivo::SalvarTabela(int tabela, const Cache<Tipo>& cache, Formatar formatar)
{
    // A null cache means the table was not requested yet; there are no records to write, and going
    // on would replace the file with an empty table.
    if (!cache)
        throw EVeskBase(QStringLiteral("Chamada de método ínvalido em repositório "
                                       "(salvarTabelas antes de recuperarTabelas)."));
    Registros registros;
    for (const auto& registro : *cache)
        registros.append(formatar(*registro));
    // The cache is not changed by a failed write, so the same save can be tried again.
    if (GravarArquivo(registros, tabela, Caminho(tabela)) != 0)
        throw EInOutError(QStringLiteral("Erro de escrita no arquivo %1.").arg(Caminho(tabela)));
}

void RepositorioTabelasArquivo::SalvarElementos(int tabela)
{
    // find is used instead of operator[] so that a refused save adds no entry; a table without one
    // is passed as a null cache, which SalvarTabela rejects.
    const auto encontrada = elementos_.find(tabela);
    SalvarTabela(tabela, encontrada == elementos_.end() ? nullptr : encontrada->second, FormatarElemento);
}

void RepositorioTabelasArquivo::SalvarUFs()
{
    SalvarElementos(T::UFs);
}
void RepositorioTabelasArquivo::SalvarNaturezaOcupacao()
{
    SalvarElementos(T::NaturezaOcupacao);
}
void RepositorioTabelasArquivo::SalvarDependencias()
{
    SalvarElementos(T::Dependencias);
}
void RepositorioTabelasArquivo::SalvarTipoBens()
{
    SalvarElementos(T::TipoBens);
}
void RepositorioTabelasArquivo::SalvarTipoDivida()
{
    SalvarElementos(T::TipoDivida);
}

void RepositorioTabelasArquivo::SalvarRepresentacoes()
{
    SalvarTabela(T::Representacoes, representacoes_, FormatarRepresentacao);
}

void RepositorioTabelasArquivo::SalvarOcupacaoPrincipal()
{
    // Two files, each replaced on its own. An error on the first level throws before the second
    // level's file is touched.
    SalvarElementos(T::OcupPrincipal1);
    SalvarTabela(T::OcupPrincipal2, ocupacoesNivel2_, FormatarOcupacaoNivel2);
}
