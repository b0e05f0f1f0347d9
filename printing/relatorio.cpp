/*
 * Fills the report model and reads it back as plain texts. The PaginaFixa methods append one
 * element each, in the order of the calls, while the Textos, Valor and Procurar methods only
 * search what has been stored.
 */
#include "printing/relatorio.h"

QStringList LinhaRelatorio::Textos() const
{
    QStringList textos;
    for (const auto& celula : celulas)
        textos << celula.texto;
    return textos;
}

std::optional<QString> Secao::Valor(const QString& legenda) const
{
    // Headings are searched before rows, so a legend that is also a column heading returns the
    // neighbouring heading.
    for (const auto* grupo : {&cabecalho, &linhas})
        for (const auto& linha : *grupo)
            for (std::size_t i = 0; i < linha.celulas.size(); ++i)
                if (linha.celulas[i].texto == legenda)
                    return i + 1 < linha.celulas.size() ? linha.celulas[i + 1].texto : QString();
    return std::nullopt;
}

QStringList Secao::Textos() const
{
    QStringList textos;
    if (!titulo.isEmpty())
        textos << titulo;
    for (const auto* grupo : {&cabecalho, &linhas})
        for (const auto& linha : *grupo)
            textos << linha.Textos();
    return textos;
}

void PaginaFixa::Texto(double x, double y, double largura, const QString& texto, double pontos, bool negrito,
                       AlinhamentoTexto alinhamento, bool monoespacado)
{
    ElementoFixo e;
    e.tipo = ElementoFixo::Tipo::Texto;
    // A point is about 0.3528 mm and the line gets 1.4 times the letter height: 8 points give 8 x
    // 0.3528 x 1.4, about 3.95 mm.
    e.area = QRectF(x, y, largura, pontos * 0.3528 * 1.4);
    e.texto = texto;
    e.pontos = pontos;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    e.monoespacado = monoespacado;
    elementos.push_back(std::move(e));
}

void PaginaFixa::Moldura(double x, double y, double largura, double altura, double espessura)
{
    ElementoFixo e;
    e.tipo = ElementoFixo::Tipo::Moldura;
    e.area = QRectF(x, y, largura, altura);
    e.espessura = espessura;
    elementos.push_back(std::move(e));
}

void PaginaFixa::Reta(double x1, double y1, double x2, double y2, double espessura)
{
    ElementoFixo e;
    e.tipo = ElementoFixo::Tipo::Reta;
    // The corners are kept as given, so a horizontal rule has an area of zero height.
    e.area = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    e.espessura = espessura;
    elementos.push_back(std::move(e));
}

void PaginaFixa::Elipse(double x, double y, double largura, double altura, double espessura)
{
    ElementoFixo e;
    e.tipo = ElementoFixo::Tipo::Elipse;
    e.area = QRectF(x, y, largura, altura);
    e.espessura = espessura;
    elementos.push_back(std::move(e));
}

QStringList PaginaFixa::Textos() const
{
    QStringList textos;
    for (const auto& e : elementos)
        if (e.tipo == ElementoFixo::Tipo::Texto)
            textos << e.texto;
    return textos;
}

QStringList Relatorio::NomesSecoes() const
{
    QStringList nomes;
    for (const auto& secao : secoes)
        nomes << secao.nome;
    return nomes;
}

// Returns the first section of that name. The pointer leads into `secoes` and is no longer valid
// once that vector grows or the report is gone.
const Secao* Relatorio::Procurar(const QString& nome) const
{
    for (const auto& secao : secoes)
        if (secao.nome == nome)
            return &secao;
    return nullptr;
}
