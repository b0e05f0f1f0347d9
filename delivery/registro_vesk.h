#pragma once
// The records of the declaration family (this year's and last year's declaration file, the
// delivery receipt) and of the currency-variation records, with the control number that ends
// each of their lines; and the one gate to the hashing library.

#include "delivery/registro_txt.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Every call into libkalmor32 goes through here.
class HashAdaptor
{
  public:
    HashAdaptor() = delete;

    // CRC of the text's Windows-1252 bytes, ten digits with zeros in front.
    static QString CalcularControle(const QString& texto);
    // The same, continued from a previous ten-digit value (its low 32 bits); a previous value
    // that is no integer raises EInvalido.
    static QString CalcularControleEncadeado(const QString& texto, const QString& anterior);
    static std::uint32_t CRC32(const QByteArray& bytes, std::uint32_t semente);
    static bool VA5(const QString& assinatura, const QString& contribuinte, const QString& hash, int dia,
                    int mes, int ano, int hora, int minuto, int segundo);
};

// A record whose last field, NR_CONTROLE (N10), is the CRC of everything before it.
class TRegistroComControleTXT : public TRegistroTXT
{
  public:
    // Stores the control of the normalised line.
    void CalcularControle();
    // The control of `prefixo` followed by the normalised line without its control (not stored).
    QString CalcularControlePrefixado(const QString& prefixo) const;
    // EInvalido "Número de controle inválido no registro <type>" on a mismatch.
    void ValidarControle() const;
    // The receipt file's controls form a chain: each starts from the previous one.
    void ValidarControleEncadeado(QString& encadeamento) const;
    void ValidarControleEncadeadoSemNormalizar(QString& encadeamento) const;

  protected:
    QString TextoControlado(bool normalizar) const;
    QString ControleGravado() const;
    void ValidarEncadeado(QString& encadeamento, bool normalizar) const;
};

class TRegistroVeskTXT : public TRegistroComControleTXT
{
  public:
    TRegistroVeskTXT(int tipoDocumento, const QString& tipoRegistro);
    TRegistroVeskTXT(int tipoDocumento, bool opcional, const QString& tipoRegistro);

    // On a receipt's RC record: its signature must be the one made for this declaration hash.
    void ValidarAssinaturaRecibo(const QString& hashDeclaracao) const;

  protected:
    void DefinirLayout(int tipoDocumento, const QString& tipoRegistro) override;
};

// Records 70 to 78 and the foreign-currency export's header "TO"; the same layouts whatever
// the document, long or short by the foreign-currency version flag at creation.
class TRegistroVCTXT : public TRegistroComControleTXT
{
  public:
    TRegistroVCTXT(int tipoDocumento, const QString& tipoRegistro);

  protected:
    void DefinirLayout(int tipoDocumento, const QString& tipoRegistro) override;
};
