/*
 * Turns the raw C texts of the two slip entries into one printed page. Each entry decodes its
 * texts into an argument struct and passes it, with the function that builds its page model, to
 * one shared template. There the first step that fails shows its message and ends the call with 0,
 * before any later step runs.
 */
#include "slip/guiabar.h"

#include "slip/darf_codigo.h"
#include "slip/darf_pagina.h"
#include "slip/emblema.h"
#include "slip/saida_impressao.h"

#include <QPainter>
#include <QStringDecoder>

namespace
{

const QString kErroDados = QStringLiteral("Erro nos dados - Impressão CANCELADA");
const QString kErroBitmap = QStringLiteral("Erro interno (BMP)");
const QString kErroImpressora = QStringLiteral("Erro na impressora");

// The caller's texts are UTF-8; anything that is not valid UTF-8 is taken as Latin-1, the
// encoding older callers used. A null pointer is an empty text.
QString Texto(const char* texto)
{
    if (!texto)
        return {};
    const QByteArrayView bytes(texto);
    // Stateless makes a sequence cut off at the end of the text an error, since no further bytes
    // will come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder is lazy: the conversion to QString runs it. With auto here, hasError() below
    // would be asked before anything was decoded.
    QString decodificado = utf8(bytes);
    // One bad byte sends the whole text to Latin-1: in the bytes 53 E3 6F, E3 needs continuation
    // bytes and 6F is none, so the result is "São".
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return decodificado;
}

template <typename Argumentos>
int ImprimirDarf(const QString& titulo, const Argumentos& argumentos,
                 ModeloDarf (*montarModelo)(const Argumentos&))
{
    // Declared first so that it is destroyed last: the error boxes, the emblem and the painting
    // all need the application alive.
    AplicacaoDaChamada aplicacao;
    if (!ArgumentosValidos(argumentos)) {
        MostrarErro(kErroDados, titulo);
        return 0;
    }
    if (!aplicacao.Pronta()) {
        MostrarErro(kErroImpressora, titulo);
        return 0;
    }
    const QImage emblema = CriarEmblema();
    if (emblema.isNull()) {
        MostrarErro(kErroBitmap, titulo);
        return 0;
    }
    const ModeloDarf modelo = montarModelo(argumentos);
    if (!ImprimirPagina(titulo, [&](QPainter& p) { DesenharPagina(p, emblema, modelo); })) {
        MostrarErro(kErroImpressora, titulo);
        return 0;
    }
    return 1;
}

} // namespace

int DarfPreto(const char* nome, const char* telefone, const char* periodo, const char* cpfCnpj,
              const char* codigoReceita, const char* numeroReferencia, const char* vencimento,
              const char* principal, const char* multa, const char* juros, const char* total,
              const char* linhaLivre, const char* textoLivre, const char* validoAte,
              const char* linhaSegundaVia, const char* domicilio, const char* tipo)
{
    // The texts are matched by position and are all QString, so two swapped ones would still
    // compile.
    const ArgumentosDarfPreto argumentos{Texto(nome),       Texto(telefone),      Texto(periodo),
                                         Texto(cpfCnpj),    Texto(codigoReceita), Texto(numeroReferencia),
                                         Texto(vencimento), Texto(principal),     Texto(multa),
                                         Texto(juros),      Texto(total),         Texto(linhaLivre),
                                         Texto(textoLivre), Texto(validoAte),     Texto(linhaSegundaVia),
                                         Texto(domicilio),  Texto(tipo)};
    // The title heads the error messages, names the print job and, with no printer, becomes the
    // PDF's file name.
    return ImprimirDarf(QStringLiteral("DARF preto"), argumentos, &ModeloDarfPreto);
}

int DarfVerde(const char* nomeEmpresa, const char* telefone, const char* periodo, const char* cnpj,
              const char* codigoReceita, const char* receitaBrutaAcumulada, const char* percentual,
              const char* principal, const char* multa, const char* juros, const char* total,
              const char* textoLivre1, const char* textoLivre2, const char* validoAte,
              const char* textoLivre3, const char* textoLivre4)
{
    const ArgumentosDarfVerde argumentos{
        Texto(nomeEmpresa), Texto(telefone),      Texto(periodo),
        Texto(cnpj),        Texto(codigoReceita), Texto(receitaBrutaAcumulada),
        Texto(percentual),  Texto(principal),     Texto(multa),
        Texto(juros),       Texto(total),         Texto(textoLivre1),
        Texto(textoLivre2), Texto(validoAte),     Texto(textoLivre3),
        Texto(textoLivre4)};
    return ImprimirDarf(QStringLiteral("DARF SIMPLES"), argumentos, &ModeloDarfVerde);
}
