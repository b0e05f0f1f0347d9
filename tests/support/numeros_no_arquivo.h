#pragma once
// A numbered list's element of a declaration file rewritten by hand, as another program (or a
// damaged copy) may leave it: the list's stored last number and its items' numbers, every other
// byte as it was. And the words that refuse a new item to a list whose numbering reached the
// highest number, whether an item holds it or not.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

inline constexpr int MaiorNumero = std::numeric_limits<int>::max();
inline const QString PalavrasSemNumero =
    QStringLiteral("Não é possível incluir um novo item nesta lista: a numeração da lista já chegou ao maior "
                   "número de ordem possível (2147483647), e nenhum novo item pode ser numerado.");

// `dec` with the element `secao` holding `ultimo` as its stored last number and `numeros` as
// the numbers of its items (attribute `atributo`), in document order; as many numbers as the
// element holds items.
inline QByteArray ComNumerosDaLista(const QByteArray& dec, const QString& secao, const QString& atributo,
                                    int ultimo, const std::vector<int>& numeros)
{
    const QRegularExpression elemento(QStringLiteral("<%1[ />](?:[^>]*/>|.*?</%1>)").arg(secao),
                                      QRegularExpression::DotMatchesEverythingOption);
    QString texto = QString::fromUtf8(dec);
    const QRegularExpressionMatch achado = elemento.match(texto);
    EXPECT_TRUE(achado.hasMatch()) << secao.toStdString();
    if (!achado.hasMatch())
        return dec;
    QString trecho = achado.captured();
    const QRegularExpressionMatch ultimoGuardado =
        QRegularExpression(QStringLiteral(R"re(^<\w+ [^>]*?ultimoNroOrdem="(-?\d*)")re")).match(trecho);
    EXPECT_TRUE(ultimoGuardado.hasMatch()) << trecho.toStdString();
    if (ultimoGuardado.hasMatch())
        trecho.replace(ultimoGuardado.capturedStart(1), ultimoGuardado.capturedLength(1),
                       QString::number(ultimo));
    const QRegularExpression numero(QStringLiteral(R"((?<= %1=")-?\d*(?="))").arg(atributo));
    std::size_t item = 0;
    QString reescrito;
    qsizetype desde = 0;
    for (auto it = numero.globalMatch(trecho); it.hasNext(); ++item) {
        const QRegularExpressionMatch antigo = it.next();
        reescrito += trecho.mid(desde, antigo.capturedStart() - desde);
        reescrito += item < numeros.size() ? QString::number(numeros[item]) : antigo.captured();
        desde = antigo.capturedEnd();
    }
    reescrito += trecho.mid(desde);
    EXPECT_EQ(item, numeros.size()) << secao.toStdString();
    texto.replace(achado.capturedStart(), achado.capturedLength(), reescrito);
    return texto.toUtf8();
}

// The declaration file at `caminho` rewritten so.
inline void ReescreverNumerosDaLista(const QString& caminho, const QString& secao, const QString& atributo,
                                     int ultimo, const std::vector<int>& numeros)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray reescrito = ComNumerosDaLista(arquivo.readAll(), secao, atributo, ultimo, numeros);
    arquivo.close();
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    ASSERT_EQ(arquivo.write(reescrito), reescrito.size());
}
