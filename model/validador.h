#pragma once
// Field checks shared by the entities and the fichas. A check returns normally or raises one
// exception of the EInvalido family whose message is final text for the user.

#include <QDate>
#include <QString>

#include "model/excecoes.h"

// Every date attribute of the model starts here; a date counts as filled in only when later.
inline const QDate DataNula{1870, 12, 31};

// The money fields of the declaration file: 13 digits, 2 of them decimals.
inline constexpr int TamanhoCampoValor = 13;
inline constexpr int DecimaisCampoValor = 2;

class Validador
{
  public:
    Validador() = delete;

    // Check digit of `digitos` (characters '0'-'9'). `pesos` pairs one weight character with
    // each digit from the left; empty weights count from (digits + 1) down to 2.
    // Modo 1: 10 -> 0, 11 -> 1; modo 2: above 9 -> 0; modo 3: 10 -> 0, 11 -> 5.
    // A character that is not a digit raises EInvalido.
    static int CalcularDigitoModulo11(const QString& digitos, const QString& pesos, int modo);
    // True when the last character is the check digit of the ones before it.
    static bool ConferirDigito(const QString& numero, const QString& pesos, int modo);

    static void ValidarCPF(const QString& cpf);     // ECpfInvalido
    static void ValidarCNPJ(const QString& cnpj);   // ECNPJInvalido
    static void ValidarNI(const QString& ni);       // ENIInvalido or the two above
    static void ValidarData(const QString& data);   // EDataInvalida; text "dd/mm/yyyy"
    static void ValidarData(const QDate& data);     // EDataInvalida; the same year rules
    static void ValidarEmail(const QString& email); // EEmail; only for a non-empty text
    static void ValidarNome(const QString& nome);   // ENomeInvalido, ENomeEspolioInvalido
    static int ContarPalavras(const QString& texto);
    static QString ObterPalavra(const QString& texto, int numero); // numero from 1
    static void ValidarTituloEleitoral(const QString& titulo);     // ETituloEleitorInvalido
    static void ValidarDDD(const QString& ddd);                    // EDDDInvalido
    static void ValidarDDI(const QString& ddi);                    // EDDDInvalido
    static void ValidarCEP(const QString& cep);                    // ECepInvalido
    static void ValidarValorMonetario(double valor);               // EValorMonetarioInvalido
    static void ValidarValorNaoNegativo(double valor);             // EValorMonetarioNegativo or the above
    static bool EhDataPreenchida(const QDate& data);

    // The numeric fields of the declaration file: `tamanho` digits in all, `decimais` of them
    // after the comma, a minus sign taking one of the places. A value fits when, rounded half
    // away from zero to the decimals, it can be written there.
    static bool CabeNoCampo(double valor, int tamanho, int decimais);
    // The largest value such a field holds (99.999.999,99 for 10 digits with 2 decimals).
    static double MaiorValorDoCampo(int tamanho, int decimais);
    static inline const QString MensagemExcedeCampo =
        QStringLiteral("Valor informado excede o tamanho do campo");
    // An amount that does not fit raises EErroVesk naming what it is and the largest value
    // the field holds, so the pendency tells the user what to correct.
    static void ExigirCabeNoCampo(double valor, int tamanho, int decimais, const QString& descricao);

    // Checks against the reference tables (defined with the tables, validador_tabelas.cpp).
    static void ValidarCEPMunicipio(const QString& cep, const QString& codigoMunicipio); // ECepInvalido
    static void ValidarOcupacaoPrincipal(const QString& codigo);
    static void ValidarNaturezaOcupacao(const QString& codigo);
    static void ValidarUF(const QString& codigo);
    static void ValidarCondicaoExploracao(const QString& codigo);
    static void ValidarTipoAtividadeRural(const QString& codigo);
    static void ValidarCodigoExterior(const QString& codigo);
};
