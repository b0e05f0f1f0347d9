#include "persistence/repositorio_tabelas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/layouts_tabelas.h"

namespace
{

using T = TDefRepositorios;

const QByteArray kMarcaChecksum("\x10\x0C", 2);

// Records are built from the columns of their table's layout, column 1 first.
QString Coluna(const QStringList& colunas, int indice)
{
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

std::unique_ptr<OcupacaoPrincipalNivel2> CriarOcupacaoNivel2(const QStringList& c)
{
    auto r = std::make_unique<OcupacaoPrincipalNivel2>();
    r->SetCodigoNivel1(Coluna(c, 0));
    r->SetCodigo(Coluna(c, 1));
    r->SetDescricao(Coluna(c, 2));
    return r;
}

QStringList FormatarElemento(const ElementoTabela& e)
{
    return {e.GetCodigo(), e.GetDescricao()};
}

QStringList FormatarRepresentacao(const Representacao& r)
{
    return {r.GetCodigo(), r.GetCidade(), r.GetPais(), r.GetDescricao()};
}

QStringList FormatarOcupacaoNivel2(const OcupacaoPrincipalNivel2& o)
{
    return {o.GetCodigoNivel1(), o.GetCodigo(), o.GetDescricao()};
}

// The columns of one data line, right-trimmed; a short line reads as blanks. The line is
// padded once for all its columns (the same texts as TDefRepositorios::LerCampo gives each).
QStringList LerColunas(const QString& linha, int tabela)
{
    const QList<int> deslocamentos = T::CalcularDeslocamentos(tabela);
    const QString completa = linha.leftJustified(T::ObterTamanhoRegistro(tabela) + 1, u' ');
    const int campos = T::ObterQuantidadeCampos(tabela);
    QStringList colunas;
    colunas.reserve(campos - 1);
    for (int campo = 2; campo <= campos; ++campo) {
        const int largura = T::ObterTamanhoCampo(tabela, campo);
        if (largura <= 0) {
            colunas.append(QString());
            continue;
        }
        QStringView valor = QStringView(completa).mid(deslocamentos[campo - 1], largura);
        while (!valor.isEmpty() && valor.back() <= u' ')
            valor.chop(1);
        colunas.append(valor.toString());
    }
    return colunas;
}

quint64 SomarBytes(const QByteArray& bytes)
{
    quint64 soma = 0;
    for (char c : bytes)
        soma += static_cast<unsigned char>(c);
    return soma;
}

// Lines end in CR LF; a bare LF is accepted too. A final line end opens no new line.
QList<QByteArray> DividirLinhas(const QByteArray& conteudo)
{
    QList<QByteArray> linhas = conteudo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray& linha : linhas)
        if (linha.endsWith('\r'))
            linha.chop(1);
    return linhas;
}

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
    QFile arquivo(caminho);
    if (!arquivo.exists())
        detalhe = QStringLiteral(" O arquivo não foi encontrado.");
    else if (!arquivo.open(QIODevice::ReadOnly))
        detalhe = QStringLiteral(" O arquivo não pode ser lido (%1).").arg(arquivo.errorString());
    throw EInOutBasesError(QStringLiteral("Erro de checksum ao ler o arquivo %1.").arg(caminho) + detalhe);
}

} // namespace

RepositorioTabelasArquivo::RepositorioTabelasArquivo(const QString& pastaTabelas) : pasta_(pastaTabelas) {}

RepositorioTabelasArquivo::~RepositorioTabelasArquivo() = default;

QString RepositorioTabelasArquivo::CaminhoTabela(const QString& pastaTabelas, int tabela)
{
    return QDir(pastaTabelas).filePath(T::ObterNomeTabela(tabela) + QStringLiteral(".txt"));
}

QByteArray RepositorioTabelasArquivo::LinhaChecksum(quint64 soma)
{
    return kMarcaChecksum + QByteArray::number(soma).rightJustified(10, '0');
}

QString RepositorioTabelasArquivo::FormatarLinha(int tabela, const QStringList& colunas)
{
    const QList<int> deslocamentos = T::CalcularDeslocamentos(tabela);
    QString linha(T::ObterTamanhoRegistro(tabela) + 1, u' ');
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
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        return std::nullopt;
    return conteudo;
}

// The sum of the bytes, eight at a time: each word's bytes go into four 16-bit lanes, emptied
// before they can overflow (128 words of at most 2 x 255 each).
quint64 SomaDosBytes(std::string_view texto)
{
    constexpr quint64 kBytesPares = 0x00FF00FF00FF00FFull;
    constexpr std::size_t kPalavrasPorVez = 128;
    quint64 soma = 0;
    std::size_t i = 0;
    while (texto.size() - i >= 8) {
        const std::size_t fim = i + std::min((texto.size() - i) / 8, kPalavrasPorVez) * 8;
        quint64 faixas = 0;
        for (; i < fim; i += 8) {
            quint64 palavra;
            std::memcpy(&palavra, texto.data() + i, 8);
            faixas += (palavra & kBytesPares) + ((palavra >> 8) & kBytesPares);
        }
        soma += (faixas & 0xFFFF) + ((faixas >> 16) & 0xFFFF) + ((faixas >> 32) & 0xFFFF) + (faixas >> 48);
    }
    for (; i < texto.size(); ++i)
        soma += static_cast<unsigned char>(texto[i]);
    return soma;
}

// The checksum verdict of LerConteudo, from the bytes alone. The data lines' sum is the sum of
// every byte less the line ends (each LF, and the one CR a line loses before it or at the end)
// and less the lines that begin with the mark: the bytes are added in one flat pass, and only the
// line ends and the marks are looked at one by one.
bool ChecksumConfere(const QByteArray& conteudo)
{
    const std::string_view texto(conteudo.constData(), static_cast<std::size_t>(conteudo.size()));
    const std::string_view marca(kMarcaChecksum.constData(), static_cast<std::size_t>(kMarcaChecksum.size()));
    if (texto.empty())
        return false;
    quint64 soma = SomaDosBytes(texto);
    const auto marcada = [&marca](std::string_view linha) {
        return linha.size() >= marca.size() && linha[0] == marca[0] && linha.substr(0, marca.size()) == marca;
    };
    // The line that ends just before `fim` (an LF, or the end of the text), without its CR; the
    // line end's own bytes leave the sum.
    const auto linhaAte = [&](std::size_t inicio, std::size_t fim) {
        std::string_view linha = texto.substr(inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r') {
            linha.remove_suffix(1);
            soma -= '\r';
        }
        return linha;
    };
    std::string_view ultima;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos)
            fim = texto.size();
        else
            soma -= '\n';
        ultima = linhaAte(inicio, fim);
        if (marcada(ultima))
            soma -= SomaDosBytes(ultima);
        inicio = fim + 1;
    }
    return marcada(ultima) && QByteArrayView(ultima) == RepositorioTabelasArquivo::LinhaChecksum(soma);
}

// 0 when the checksum matches, else -1; `registros` holds every data line either way.
int LerConteudo(RepositorioTabelasArquivo::Registros& registros, const QByteArray& conteudo, int tabela)
{
    quint64 soma = 0;
    const QList<QByteArray> linhas = DividirLinhas(conteudo);
    for (const QByteArray& linha : linhas) {
        if (linha.startsWith(kMarcaChecksum))
            continue;
        soma += SomarBytes(linha);
        registros.append(LerColunas(TClasseStr::DeWindows1252(linha), tabela));
    }
    if (linhas.isEmpty() || !linhas.last().startsWith(kMarcaChecksum))
        return -1;
    return linhas.last() == RepositorioTabelasArquivo::LinhaChecksum(soma) ? 0 : -1;
}

} // namespace

int RepositorioTabelasArquivo::LerArquivo(Registros& registros, const QString& caminho, int tabela)
{
    const auto conteudo = LerBytes(caminho);
    return conteudo ? LerConteudo(registros, *conteudo, tabela) : -1;
}

int RepositorioTabelasArquivo::LerTabela(Registros& registros, int tabela)
{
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
        const auto carregada = elementos_.find(tabela);
        return carregada != elementos_.end() && carregada->second;
    }
    }
}

void RepositorioTabelasArquivo::ConferirTabelas()
{
    // In the order the tables are requested, each file with the request that loads it.
    using Obter = void (*)(RepositorioTabelasArquivo&);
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
        if (Carregada(tabela) || conferidas_.count(tabela))
            continue;
        auto conteudo = LerBytes(Caminho(tabela));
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
    QByteArray conteudo;
    quint64 soma = 0;
    for (const QStringList& colunas : registros) {
        const QByteArray linha = TClasseStr::ParaWindows1252(FormatarLinha(tabela, colunas));
        soma += SomarBytes(linha);
        conteudo += linha + "\r\n";
    }
    conteudo += LinhaChecksum(soma) + "\r\n";

    if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
        return -1;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return -1;
    if (arquivo.write(conteudo) != conteudo.size()) {
        arquivo.cancelWriting();
        return -1;
    }
    return arquivo.commit() ? 0 : -1;
}

// A table that failed to load stays empty for the rest of the run, so the checksum error is
// raised once, on the first request.
template <class Tipo, class Criar>
void RepositorioTabelasArquivo::CarregarTabela(int tabela, Cache<Tipo>& cache, Criar criar)
{
    if (cache)
        return;
    cache = std::make_shared<ListaTabela<Tipo>>();
    Registros registros;
    const bool integro = LerTabela(registros, tabela) == 0;
    if (!integro && !ignorarChecksum_)
        ErroChecksum(Caminho(tabela));
    for (const QStringList& colunas : registros)
        cache->push_back(criar(colunas));
}

std::shared_ptr<IIteratorTabela> RepositorioTabelasArquivo::ObterElementos(int tabela)
{
    auto& cache = elementos_[tabela];
    CarregarTabela(tabela, cache, tabela == T::TipoLogradouros ? CriarTipoLogradouro : CriarElemento);
    return std::make_shared<ColecaoElementosTabela>(Compartilhada(cache));
}

std::shared_ptr<IIteratorTabela> RepositorioTabelasArquivo::ObterOcupacaoPrincipal()
{
    if (!arvoreOcupacoes_) {
        auto& nivel1 = elementos_[T::OcupPrincipal1];
        CarregarTabela(T::OcupPrincipal1, nivel1, CriarElemento);
        CarregarTabela(T::OcupPrincipal2, ocupacoesNivel2_, CriarOcupacaoNivel2);
        auto arvore = std::make_shared<ListaTabela<ElementoTabela>>();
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
        arvoreOcupacoes_ = arvore;
    }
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
    if (!cache)
        throw EVeskBase(QStringLiteral("Chamada de método ínvalido em repositório "
                                       "(salvarTabelas antes de recuperarTabelas)."));
    Registros registros;
    for (const auto& registro : *cache)
        registros.append(formatar(*registro));
    if (GravarArquivo(registros, tabela, Caminho(tabela)) != 0)
        throw EInOutError(QStringLiteral("Erro de escrita no arquivo %1.").arg(Caminho(tabela)));
}

void RepositorioTabelasArquivo::SalvarElementos(int tabela)
{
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
    SalvarElementos(T::OcupPrincipal1);
    SalvarTabela(T::OcupPrincipal2, ocupacoesNivel2_, FormatarOcupacaoNivel2);
}
