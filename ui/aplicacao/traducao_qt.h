#pragma once
// Qt's own texts (the standard buttons of message boxes, the edit menu of a field, the file
// dialog) in Brazilian Portuguese, from the translations the system installs with Qt (Debian:
// qt6-translations-l10n, qtbase_pt_BR.qm in Qt's translations folder).

class QCoreApplication;

// Installs the translation on `aplicacao` for the rest of the run; false (and the texts stay
// in English) when the translation file cannot be loaded.
bool InstalarTraducaoQt(QCoreApplication& aplicacao);
