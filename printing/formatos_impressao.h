#pragma once
// Texts shared by the printed documents: amounts, dates, postal codes, receipt numbers and the
// fixed name tables.

#include <QDate>
#include <QString>

class IFachadaVesk;

// Free functions of the printed documents, kept apart from the screens' own helpers.
namespace impressao
{

// An eight-digit CEP becomes 99.999-999: "-" goes in before the 6th character, then "."
// before the 3rd; a text too short for a mark gets it at its end. Empty stays empty; nothing
// is checked.
QString FormatarCEP(const QString& cep);

// Two decimals, thousands "." and decimals ",", after rounding to at most `precisao`
// significant digits (the reports' money has 15; the summaries' 13).
QString FormatarNumeroPrecisao(double valor, int precisao);
// Money of the reports and of the text-mode amount lines (precision 15).
QString FormatarQuantia(double valor);

// dd/mm/yyyy, or empty when the date is not filled in.
QString FormatarData(const QDate& data);

// The receipt number with its two check digits, punctuated 99.99.99.99.99-99: "." before the
// 3rd, 6th, 9th and 12th characters and "-" before the 15th, counted after each insertion.
QString PontuarNumeroRecibo(const QString& numero);

// "JAN" .. "DEZ" and "JANEIRO" .. "DEZEMBRO" for months 1 to 12; empty outside.
QString SiglaMes(int mes);
QString NomeMesPorExtenso(int mes);
// The herd species 1 to 5.
QString NomeEspecie(int especie);

// The description of the first country whose code, read as a number, equals `codigo`;
// empty when none does.
QString ObterNomePais(IFachadaVesk& fachada, int codigo);

// The agency's web site, as the printed receipts name it: the setting [Sites] DTX.
QString EnderecoSiteAgencia();

// "Rua" for "RUA": lower case with the first letter in upper case.
QString CapitalizarPrimeira(const QString& texto);

} // namespace impressao

using namespace impressao;
