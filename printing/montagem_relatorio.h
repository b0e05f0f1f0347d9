#pragma once
// Small builders shared by the report forms: cells, rows and sections in the house style.

#include "printing/formatos_impressao.h"
#include "printing/relatorio.h"

#include <functional>
#include <initializer_list>

namespace montagem
{

inline Celula Texto(const QString& texto, double largura,
                    AlinhamentoTexto alinhamento = AlinhamentoTexto::Esquerda)
{
    return {texto, largura, alinhamento, false, false};
}

inline Celula Negrito(const QString& texto, double largura,
                      AlinhamentoTexto alinhamento = AlinhamentoTexto::Esquerda)
{
    return {texto, largura, alinhamento, true, false};
}

// A text that grows downwards to fit.
inline Celula Memo(const QString& texto, double largura)
{
    return {texto, largura, AlinhamentoTexto::Esquerda, false, true};
}

inline Celula Direita(const QString& texto, double largura)
{
    return Texto(texto, largura, AlinhamentoTexto::Direita);
}

inline Celula Centro(const QString& texto, double largura)
{
    return Texto(texto, largura, AlinhamentoTexto::Centro);
}

// Money of the section bodies, right-aligned.
inline Celula Quantia(double valor, double largura)
{
    return Direita(FormatarQuantia(valor), largura);
}

inline LinhaRelatorio Linha(std::initializer_list<Celula> celulas)
{
    return LinhaRelatorio::De(std::vector<Celula>(celulas));
}

// A value read on its own: a failure leaves its place empty and the rest still prints.
inline QString LerQuantia(const std::function<double()>& leitura,
                          const std::function<QString(double)>& formato = FormatarQuantia)
{
    try {
        return formato(leitura());
    } catch (const std::exception&) {
        return {};
    }
}

// Column headings: bold where asked, and a heading too long for its column goes on two lines.
inline void Cabecalho(Secao& secao, LinhaRelatorio linha)
{
    for (auto& celula : linha.celulas)
        celula.quebra = true;
    secao.cabecalho.push_back(std::move(linha));
}

inline Secao NovaSecao(const QString& nome, const QString& titulo, bool emReais, bool indivisivel)
{
    Secao secao;
    secao.nome = nome;
    secao.titulo = titulo;
    secao.valoresEmReais = emReais;
    secao.indivisivel = indivisivel;
    return secao;
}

// A part that has nothing to show: its title, the text and the closing rule.
inline Secao SecaoSemDados(const QString& nome, const QString& titulo, const QString& texto)
{
    Secao secao = NovaSecao(nome, titulo, false, true);
    secao.linhas.push_back(Linha({Texto(texto, 1)}));
    return secao;
}

// The framed page header of the declaration's reports: the tax, the taxpayer, the report's
// title, the exercise and the calendar year.
inline std::vector<LinhaRelatorio> CabecalhoDeclaracao(const QString& nome, const QString& cpfFormatado,
                                                       const QString& titulo)
{
    const auto direita = AlinhamentoTexto::Direita;
    return {
        Linha({Texto({}, 0.55), Negrito(QStringLiteral("IMPOSTO DE RENDA - PESSOA FÍSICA"), 0.45, direita)}),
        Linha({Negrito(QStringLiteral("NOME:"), 0.08), Texto(nome, 0.62),
               Negrito(QStringLiteral("EXERCÍCIO 2006"), 0.3, direita)}),
        Linha({Negrito(QStringLiteral("CPF:"), 0.08), Texto(cpfFormatado, 0.62),
               Texto(QStringLiteral("Ano-Calendário 2005"), 0.3, direita)}),
        Linha({Negrito(titulo, 1, AlinhamentoTexto::Centro)}),
    };
}

} // namespace montagem
