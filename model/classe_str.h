#pragma once
// Text, number, date and log routines used everywhere in the program.

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QRect>
#include <QString>
#include <cstdint>

// Tri-state answer: 1 yes, 0 no, 255 unanswered.
using TSimNao = std::uint8_t;
inline constexpr TSimNao SimNaoSim = 1;
inline constexpr TSimNao SimNaoNao = 0;
inline constexpr TSimNao SimNaoNaoRespondido = 255;

class TClasseStr
{
  public:
    TClasseStr() = delete;

    // Cuts an amount to cents on its written digits (towards zero; see the .cpp).
    static double TruncarValor(double valor);

    static QString RetirarEspacos(QString texto);
    static QString CompactarEspacos(QString texto);
    // Digits, "-" and the two extra characters kept, cut or left-padded with "0" to
    // `largura`; a "-" found moves to the front ("00-12" -> "-0012").
    static QString CompletarZeros(QString texto, QChar extra1, int largura, QChar extra2 = QChar());
    static bool ContemSoDigitos(const QString& texto, QChar extra1 = QChar(), QChar extra2 = QChar());
    static QString FiltrarDigitos(const QString& texto, QChar extra1 = QChar(), QChar extra2 = QChar());
    // 0 for an empty text or one that does not convert.
    static double ConverterTextoEmValor(const QString& texto, QChar caractereDecimal);
    static int ContarCampos(const QString& texto, QChar separador);
    static QString ObterCampo(const QString& texto, QChar separador, int numeroCampo); // from 1
    // Initial value plus the Windows-1252 codes of the characters.
    static int SomarCodigosCaracteres(const QString& texto, int valorInicial);
    // Byte by byte, first to last, so an overlapping range copies forwards.
    static void CopiarBytes(void* destino, const void* origem, qsizetype quantidade);
    static QString RetirarPontuacao(QString texto);
    // One line in VESK.TXT when [Preferencias] EfetuarLog is on; never raises.
    static void GravarLog(const QString& texto);
    static QString RetirarCaractere(QString texto, QChar caractere);
    static QString PontuarCPFCNPJ(const QString& digitos);
    // "dd/mm/yyyy" from a typed date; the empty mask "__/__/____" comes back unchanged.
    // Raises EDataInvalida "Data inválida".
    static QString NormalizarData(QString data);
    // "d/m/y" with one or two digits for day and month and one to four for the year (two or
    // fewer: 0-5 in the 2000s, 6-99 in the 1900s); an invalid QDate when it is not a date.
    static QDate ConverterTextoEmData(const QString& texto);
    static QString CompletarZeros13(QString texto);
    static QString ConverterSimNaoParaTexto(TSimNao valor);
    static TSimNao ConverterTextoParaSimNao(const QString& texto);
    static TSimNao ConverterIndiceParaSimNao(int indice);
    static int ConverterSimNaoParaIndice(TSimNao valor);
    // Raises EValorMonetarioInvalido when the text is not a number.
    static bool ValidarTextoValor(const QString& texto);

    // Grid navigation: the next cell as a one-cell selection (left = right, top = bottom).
    static QRect CelulaADireita(int coluna, int linha, int ultimaColuna, int ultimaLinha, int primeiraColuna,
                                int primeiraLinha);
    static QRect CelulaAEsquerda(int coluna, int linha, int ultimaColuna, int ultimaLinha, int primeiraColuna,
                                 int primeiraLinha);
    static QRect CelulaAbaixo(int coluna, int linha, int ultimaColuna, int ultimaLinha, int primeiraColuna,
                              int primeiraLinha);
    static QRect CelulaAcima(int coluna, int linha, int ultimaColuna, int ultimaLinha, int primeiraColuna,
                             int primeiraLinha);

    // Windows-1252, the code page of every text file the program exchanges.
    // Code of one character, or -1 when the code page has no such character.
    static int CodigoWindows1252(char32_t caractere);
    static char32_t CaractereWindows1252(unsigned char codigo);
    // Characters the code page lacks become "?".
    static QByteArray ParaWindows1252(const QString& texto);
    static QString DeWindows1252(const QByteArray& bytes);
};
