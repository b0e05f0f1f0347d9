#pragma once
// Web pages the screens offer (the postal CEP lookup...). Their addresses come from the [Sites]
// section of VESK2006.INI; the page opens in the user's browser, and the user is told in
// Portuguese when the setting is empty or no browser could open the page (the opener's own
// words stay off the terminal).

#include <QString>

class QUrl;

// The address of setting [Sites] `chave` (a host, or an address with its scheme) followed by
// `caminho`; empty when the setting is.
QUrl EnderecoDoSite(const QString& chave, const QString& caminho);

// Opens that address, or says why it cannot.
void AbrirPaginaDoSite(const QString& chave, const QString& caminho);
