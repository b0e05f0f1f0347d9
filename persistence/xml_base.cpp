#include "persistence/xml_base.h"

#include "model/validador.h"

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
// Reading scopes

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

// ---------------------------------------------------------------------------------------
// Comparing what would be written with what is there

namespace
{

thread_local ComparacaoElementoXML* comparacaoAtiva = nullptr;

// A stored value holds exactly those bytes (the writers never produce a zero byte).
bool MesmoValor(const char* guardado, const char* valor, std::size_t tamanho)
{
    return std::strncmp(guardado, valor, tamanho) == 0 && guardado[tamanho] == '\0';
}

} // namespace

ComparacaoElementoXML::ComparacaoElementoXML(NoXML elemento, bool comFilhos) : anterior_(comparacaoAtiva)
{
    quadros_[0] = {elemento, elemento.first_attribute(), comFilhos ? elemento.first_child() : NoXML()};
    altura_ = 1;
    comparacaoAtiva = this;
}

ComparacaoElementoXML::~ComparacaoElementoXML()
{
    if (ativa_)
        comparacaoAtiva = anterior_;
}

ComparacaoElementoXML* ComparacaoElementoXML::Ativa()
{
    return comparacaoAtiva;
}

bool ComparacaoElementoXML::Igual()
{
    while (altura_ > 0)
        Fechar();
    if (ativa_) {
        comparacaoAtiva = anterior_;
        ativa_ = false;
    }
    return !diferente_;
}

void ComparacaoElementoXML::Fechar()
{
    const Quadro& quadro = quadros_[altura_ - 1];
    if (quadro.atributo || quadro.filho)
        diferente_ = true; // left over: a fresh element would not have it
    --altura_;
}

bool ComparacaoElementoXML::Alcancar(NoXML no)
{
    while (altura_ > 0 && quadros_[altura_ - 1].elemento != no)
        Fechar();
    if (altura_ == 0)
        diferente_ = true; // an element outside the one compared: never the same
    return !diferente_;
}

void ComparacaoElementoXML::Atributo(NoXML no, const char* nome, const char* valor, std::size_t tamanho)
{
    if (diferente_ || !Alcancar(no))
        return;
    Quadro& quadro = quadros_[altura_ - 1];
    if (!quadro.atributo || std::strcmp(quadro.atributo.name(), nome) != 0 ||
        !MesmoValor(quadro.atributo.value(), valor, tamanho)) {
        diferente_ = true;
        return;
    }
    quadro.atributo = quadro.atributo.next_attribute();
}

NoXML ComparacaoElementoXML::Filho(NoXML pai, const char* nome)
{
    if (diferente_ || !Alcancar(pai))
        return NoXML();
    Quadro& quadro = quadros_[altura_ - 1];
    NoXML filho = quadro.filho;
    if (!filho || filho.type() != pugi::node_element || std::strcmp(filho.name(), nome) != 0 ||
        altura_ == kProfundidade) {
        diferente_ = true;
        return NoXML();
    }
    quadro.filho = filho.next_sibling();
    quadros_[altura_++] = {filho, filho.first_attribute(), filho.first_child()};
    return filho;
}

// ---------------------------------------------------------------------------------------
// Attribute values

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

namespace
{

// An amount as the program writes it: a sign, digits and at most two decimals after a comma
// (or point), fifteen digits in all, nothing around. Its value is the whole number of its
// digits over a power of ten; both are exact doubles and the division rounds correctly, as
// from_chars does, so the result is the same double. Anything else answers false.
// The value goes out through `valor` rather than an optional: read for every amount of every
// record, the optional's flag was read back from the stack before its store had landed, which
// stalled the read of a declaration on every amount.
bool DinheiroComoEscrito(const char* texto, double& valor)
{
    constexpr int kMaximoDigitos = 15;
    const char* c = texto;
    const bool negativo = *c == '-';
    if (negativo)
        ++c;
    std::int64_t numero = 0;
    int digitos = 0;
    // Reads digits into `numero` while there are; false past fifteen digits in all.
    const auto lerDigitos = [&] {
        for (; *c >= '0' && *c <= '9'; ++c) {
            if (++digitos > kMaximoDigitos)
                return false;
            numero = numero * 10 + (*c - '0');
        }
        return true;
    };
    if (!lerDigitos() || digitos == 0)
        return false;
    const int inteiros = digitos;
    if (*c == ',' || *c == '.') {
        ++c;
        if (!lerDigitos())
            return false;
    }
    const int decimais = digitos - inteiros;
    if (*c != '\0' || (c[-1] < '0' || c[-1] > '9') || decimais > 2)
        return false;
    constexpr double kEscalas[] = {1, 10, 100};
    const double absoluto = static_cast<double>(numero) / kEscalas[decimais];
    valor = negativo ? -absoluto : absoluto;
    return true;
}

} // namespace

std::optional<double> AtributoXML::ConverterDinheiro(const char* texto)
{
    if (double simples = 0; DinheiroComoEscrito(texto, simples))
        return simples;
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

namespace
{

// Every attribute writer ends here: a new attribute, or, while a comparison runs, a check.
void Gravar(NoXML no, const char* nome, const char* valor, std::size_t tamanho)
{
    if (ComparacaoElementoXML* comparacao = comparacaoAtiva) {
        comparacao->Atributo(no, nome, valor, tamanho);
        return;
    }
    no.append_attribute(nome).set_value(valor, tamanho);
}

// A comparison that already found a difference needs no more values.
bool NadaACompararMais()
{
    return comparacaoAtiva && comparacaoAtiva->Diferente();
}

} // namespace

void AtributoXML::EscreverTexto(NoXML no, const char* nome, const QString& valor)
{
    if (NadaACompararMais())
        return;
    // Most values are short plain ASCII: copied byte by byte without building a QByteArray.
    char ascii[128];
    const qsizetype tamanho = valor.size();
    if (tamanho < qsizetype(sizeof ascii)) {
        const QChar* c = valor.constData();
        qsizetype i = 0;
        for (; i < tamanho && c[i].unicode() < 0x80 && c[i].unicode() != 0; ++i)
            ascii[i] = static_cast<char>(c[i].unicode());
        if (i == tamanho) {
            Gravar(no, nome, ascii, static_cast<std::size_t>(tamanho));
            return;
        }
    }
    // Up to the first zero character, as the stored value is a C string.
    const QByteArray bytes = Utf8(valor);
    Gravar(no, nome, bytes.constData(), std::strlen(bytes.constData()));
}

void AtributoXML::EscreverInteiro(NoXML no, const char* nome, int valor)
{
    char texto[16];
    const char* fim = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    Gravar(no, nome, texto, static_cast<std::size_t>(fim - texto));
}

namespace
{

// Amounts of whole cents (nearly every amount stored) without the general float formatting:
// when the double nearest to cents / 100 is the value itself, "%.15g" of the value gives that
// decimal (it has at most 15 significant digits, and a double holds 15 digits exactly) with
// its trailing zeros dropped, never in the exponent form (0.01 <= |valor| < 1e13). Any other
// value: 0, and the general route writes it.
std::size_t FormatarCentavos(double valor, char* destino)
{
    const double absoluto = std::fabs(valor);
    if (!(absoluto >= 0.01 && absoluto < 1e13))
        return 0;
    const double centavos = std::round(absoluto * 100);
    if (centavos / 100 != absoluto)
        return 0;
    const auto inteiro = static_cast<long long>(centavos);
    char* saida = destino;
    if (valor < 0)
        *saida++ = '-';
    saida = std::to_chars(saida, destino + AtributoXML::kTamanhoNumero, inteiro / 100).ptr;
    if (const int fracao = static_cast<int>(inteiro % 100); fracao != 0) {
        *saida++ = ',';
        *saida++ = static_cast<char>('0' + fracao / 10);
        if (fracao % 10 != 0)
            *saida++ = static_cast<char>('0' + fracao % 10);
    }
    return static_cast<std::size_t>(saida - destino);
}

} // namespace

std::size_t AtributoXML::FormatarDinheiro(double valor, char* destino)
{
    if (valor == 0 || !std::isfinite(valor)) {
        destino[0] = '0';
        return 1;
    }
    if (const std::size_t tamanho = FormatarCentavos(valor, destino))
        return tamanho;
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
    if (NadaACompararMais())
        return;
    char texto[kTamanhoNumero];
    Gravar(no, nome, texto, FormatarDinheiro(valor, texto));
}

void AtributoXML::EscreverBooleano(NoXML no, const char* nome, bool valor)
{
    if (valor)
        Gravar(no, nome, "true", 4);
    else
        Gravar(no, nome, "false", 5);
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

NoXML ElementoXML::NovoFilho(NoXML pai, const char* nome)
{
    if (ComparacaoElementoXML* comparacao = comparacaoAtiva)
        return comparacao->Filho(pai, nome);
    return pai.append_child(nome);
}

namespace
{

void RemoverAtributosAte(NoXML elemento, pugi::xml_attribute ultimo)
{
    if (!ultimo)
        return;
    for (pugi::xml_attribute atributo = elemento.first_attribute(); atributo;) {
        const pugi::xml_attribute seguinte = atributo.next_attribute();
        const bool era = atributo == ultimo;
        elemento.remove_attribute(atributo);
        if (era)
            return;
        atributo = seguinte;
    }
}

void RemoverAtributosApos(NoXML elemento, pugi::xml_attribute ultimo)
{
    pugi::xml_attribute atributo = ultimo ? ultimo.next_attribute() : elemento.first_attribute();
    while (atributo) {
        const pugi::xml_attribute seguinte = atributo.next_attribute();
        elemento.remove_attribute(atributo);
        atributo = seguinte;
    }
}

} // namespace

NoXML ElementoXML::AtualizarLista(NoXML raiz, const char* nome, const char* predecessor, const char* item,
                                  std::size_t quantidade, const EscritaSecao& escreverSecao,
                                  const EscritaRegistro& escreverRegistro, bool* mesmoQueOAntigo,
                                  const ReleituraRegistro& reler)
{
    if (mesmoQueOAntigo)
        *mesmoQueOAntigo = false;
    NoXML secao = raiz.child(nome);
    if (!secao) {
        return SubstituirConstruindo(raiz, nome, predecessor, [&](NoXML novo) {
            escreverSecao(novo);
            for (std::size_t indice = 0; indice < quantidade; ++indice) {
                NoXML elemento = novo.append_child(item);
                if (!elemento)
                    throw std::runtime_error("elemento não pôde ser criado");
                escreverRegistro(indice, elemento);
            }
        });
    }

    const bool mesmaSecao = [&] {
        ComparacaoElementoXML comparacao(secao, false);
        escreverSecao(secao);
        return comparacao.Igual();
    }();
    const auto mesmoRegistro = [&](std::size_t indice, NoXML antigo) {
        if (antigo.type() != pugi::node_element || std::strcmp(antigo.name(), item) != 0)
            return false;
        ComparacaoElementoXML comparacao(antigo);
        escreverRegistro(indice, antigo);
        if (comparacao.Igual())
            return true;
        if (!reler)
            return false;
        DocumentoXML rascunho;
        NoXML relido = rascunho.append_child(item);
        NoXML novo = rascunho.append_child(item);
        reler(antigo, relido);
        escreverRegistro(indice, novo);
        return MesmaArvore(relido, novo);
    };

    // The section's new attributes go after its old ones, which leave once all is built.
    const pugi::xml_attribute ultimoAtributoAntigo = secao.last_attribute();
    std::vector<NoXML> novos;
    std::vector<NoXML> sobras;
    try {
        if (!mesmaSecao)
            escreverSecao(secao);
        NoXML antigo = secao.first_child();
        for (std::size_t indice = 0; indice < quantidade; ++indice) {
            if (antigo && mesmoRegistro(indice, antigo)) {
                antigo = antigo.next_sibling();
                continue;
            }
            // The old element of a record deleted since: the record matches the next one.
            if (antigo && antigo.next_sibling() && mesmoRegistro(indice, antigo.next_sibling())) {
                sobras.push_back(antigo);
                antigo = antigo.next_sibling().next_sibling();
                continue;
            }
            novos.emplace_back();
            novos.back() = antigo ? secao.insert_child_before(item, antigo) : secao.append_child(item);
            if (!novos.back())
                throw std::runtime_error("elemento não pôde ser criado");
            escreverRegistro(indice, novos.back());
            if (antigo) {
                sobras.push_back(antigo);
                antigo = antigo.next_sibling();
            }
        }
        for (; antigo; antigo = antigo.next_sibling())
            sobras.push_back(antigo);
    } catch (...) {
        for (NoXML novo : novos)
            secao.remove_child(novo);
        if (!mesmaSecao)
            RemoverAtributosApos(secao, ultimoAtributoAntigo);
        throw;
    }
    // Only removals from here on: nothing can fail.
    for (NoXML sobra : sobras)
        secao.remove_child(sobra);
    if (!mesmaSecao)
        RemoverAtributosAte(secao, ultimoAtributoAntigo);
    if (mesmoQueOAntigo)
        *mesmoQueOAntigo = mesmaSecao && novos.empty() && sobras.empty();
    return secao;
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

void ElementoXML::EscreverCopia(NoXML origem, NoXML destino)
{
    for (pugi::xml_attribute atributo : origem.attributes())
        Gravar(destino, atributo.name(), atributo.value(), std::strlen(atributo.value()));
    for (NoXML filho : origem.children()) {
        if (filho.type() == pugi::node_element) {
            EscreverCopia(filho, NovoFilho(destino, filho.name()));
        } else if (ComparacaoElementoXML* comparacao = comparacaoAtiva) {
            comparacao->Filho(destino, ""); // never an element of no name: a difference
        } else {
            destino.append_copy(filho);
        }
    }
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
