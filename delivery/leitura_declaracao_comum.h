#pragma once

// What reading this year's and last year's declaration files share: the parsed records by type
// and short accessors of their fields.

#include "delivery/registro_vesk.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class Contribuinte;
class IdentificacaoAR;
class DocumentoAjusteTXT;

namespace leitura_txt
{

using Registros = std::map<QString, std::vector<std::unique_ptr<TRegistroVeskTXT>>>;

inline const TCampoTXT& C(const TRegistroTXT& r, const char* nome)
{
    return r.GetCampo(QLatin1String(nome));
}
inline QString T(const TRegistroTXT& r, const char* nome)
{
    return C(r, nome).GetConteudo();
}
inline double V(const TRegistroTXT& r, const char* nome)
{
    return C(r, nome).GetComoDecimal();
}
inline int I(const TRegistroTXT& r, const char* nome)
{
    return static_cast<int>(C(r, nome).GetComoInteiro());
}

// Every line after the header as a record of its type; in this year's file each control and
// indicator checked. An error names the file and the line.
Registros LerTudo(const DocumentoAjusteTXT& documento, int tipoDocumento);
// How many files LerTudo parsed in this process: each road parses a file once, and its tests
// count.
long LeiturasInteiras();
const std::vector<std::unique_ptr<TRegistroVeskTXT>>& Do(Registros& r, const char* tipo);
// The taxpayer's own fields and address from record 16.
void LerContribuinte(Contribuinte& contribuinte, const TRegistroTXT& r);
// A rural property of record 50, on the side the record names.
std::unique_ptr<IdentificacaoAR> LerImovelAR(const TRegistroTXT& p, bool exterior);

inline QString Lado(bool exterior)
{
    return exterior ? QStringLiteral("Exterior") : QStringLiteral("Brasil");
}
inline bool DoLado(const TRegistroTXT& r, bool exterior)
{
    return T(r, "IN_EXTERIOR") == (exterior ? QLatin1String("1") : QLatin1String("0"));
}

} // namespace leitura_txt
