/*
 * Chooses the name and size of the report paper. DefinirPapel works only on the list of names it
 * is given, so it needs no printer; NomesPapeisDaImpressora supplies that list from the default
 * printer.
 */
#include "printing/papel.h"

#include <QPrinterInfo>

namespace
{

constexpr double kMmPorPolegada = 25.4;

// The A4 width of the rule is kept as a single-precision number, as the printer set-up did.
const double kLarguraA4 = static_cast<double>(8.2708f);
constexpr double kAlturaA4 = 11.6875;

} // namespace

QPageSize Papel::TamanhoPagina() const
{
    return QPageSize(QSizeF(largura, altura), QPageSize::Inch, nome, QPageSize::ExactMatch);
}

Papel Papel::A4()
{
    // Exact millimetres give about 8.268 x 11.693 inches, slightly different from the 8.2708 x
    // 11.6875 that DefinirPapel uses for A4.
    return {QStringLiteral("A4 210 x 297 mm"), 210 / kMmPorPolegada, 297 / kMmPorPolegada};
}

Papel DefinirPapel(bool carta, const QStringList& nomesDaImpressora)
{
    QString nome;
    for (const QString& candidato : nomesDaImpressora) {
        // The first letter is left out so that "Carta" and "carta", or "Letter" and "letter", both
        // match.
        const bool serve =
            carta ? candidato.contains(QLatin1String("arta")) || candidato.contains(QLatin1String("etter"))
                  : candidato.contains(QLatin1String("A4")) || candidato.contains(QLatin1String("a4"));
        if (serve)
            nome = candidato;
    }
    if (carta)
        return {nome.isEmpty() ? QStringLiteral("Carta 8 ½ x 11 pol") : nome, 8.5, 11};
    return {nome.isEmpty() ? QStringLiteral("A4 210 x 297 mm") : nome, kLarguraA4, kAlturaA4};
}

QStringList NomesPapeisDaImpressora()
{
    QStringList nomes;
    const QPrinterInfo impressora = QPrinterInfo::defaultPrinter();
    if (impressora.isNull())
        return nomes;
    for (const QPageSize& tamanho : impressora.supportedPageSizes())
        nomes << tamanho.name();
    return nomes;
}
