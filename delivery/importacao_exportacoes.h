#pragma once
// The companion programs' exports read into the open declaration: monthly tax (le5), rural
// activity (ae5), capital gains (ge5) and foreign-currency capital gains (me5). Every importer
// reads and checks the whole file before it changes anything of the declaration, so a damaged
// file, or one without a single line of its program's export, is refused with its message and
// leaves the declaration as it was. What an import then changes is one change of the store
// (IFachadaVesk::AlterarDeclaracoes): a failure at any of its writes leaves the stored files as
// they were, and the facade forgets the open declaration (a screen showing it opens it again).

#include "delivery/registro_txt.h"

class IdDeclaracao;

// Export layouts of the monthly-tax (kind 2) and rural-activity (kind 8) programs.
class TRegistroCarneLeaoTXT : public TRegistroTXT
{
  public:
    TRegistroCarneLeaoTXT(int tipoDocumento, const QString& tipoRegistro);

  protected:
    void DefinirLayout(int tipoDocumento, const QString& tipoRegistro) override;
};

class TRegistroAtividadeRuralTXT : public TRegistroTXT
{
  public:
    TRegistroAtividadeRuralTXT(int tipoDocumento, const QString& tipoRegistro);

  protected:
    void DefinirLayout(int tipoDocumento, const QString& tipoRegistro) override;
};

// The capital-gains export (kind 4): header "PL", records 16, 60-66, 68; some fields only while
// the capital-gain version flag is on.
class TRegistroPluvTXT : public TRegistroTXT
{
  public:
    TRegistroPluvTXT(int tipoDocumento, const QString& tipoRegistro);

  protected:
    void DefinirLayout(int tipoDocumento, const QString& tipoRegistro) override;
};

// The line control digits of the capital-gains export: each byte modulo this modulus times a
// weight that grows from 1 to this maximum and starts again; the last five digits of the sum.
inline constexpr int ModuloControleLinhaPluv = 127;
inline constexpr int PesoMaximoControleLinhaPluv = 10;
QString ControleLinhaPluv(const QString& texto);

class ImportadorCarneLeao
{
  public:
    ImportadorCarneLeao() = delete;
    // Reads and checks the whole file, changing nothing; raises what Importar would.
    static void Verificar(const QString& caminho);
    // The holder's twelve monthly rows of income from individuals and abroad.
    static void Importar(const IdDeclaracao& id, const QString& caminho);
};

class ImportadorAtividadeRural
{
  public:
    ImportadorAtividadeRural() = delete;
    // Reads and checks the whole file, changing nothing; raises what Importar would.
    static void Verificar(const QString& caminho);
    // Brazil's monthly receipts and expenses and two result totals; the foreign rows replaced.
    static void Importar(const IdDeclaracao& id, const QString& caminho);
};

class ImportadorGanhoCapital
{
  public:
    ImportadorGanhoCapital() = delete;
    // Reads and checks the whole file, changing nothing; raises what Importar would.
    static void Verificar(const QString& caminho);
    // Replaces the capital-gain assets and carried totals of the person whose CPF begins with
    // `chave` (the first eight characters of the file name).
    static void Importar(const IdDeclaracao& id, const QString& caminho, const QString& chave);
};

class ImportadorVariacaoCambial
{
  public:
    ImportadorVariacaoCambial() = delete;
    // Reads and checks the whole file, changing nothing; raises what Importar would. With a key
    // the file is an export, which always opens with its header.
    static void Verificar(const QString& caminho, const QString& chave = QString());
    // With a key, replaces that person's currency-variation items; without one (a declaration
    // file, read inside the change of the restore or import that reads it), replaces them all.
    static void Importar(const IdDeclaracao& id, const QString& caminho, const QString& chave = QString());
};
