#pragma once
// Printing the delivery receipt of a delivered declaration, offered right after a delivery by
// the recording dialog and the transmission screen: the receipt report, on the printer or the
// configured PDF. The folder's files are read on a helper under a bounded wait, the window drawn
// meanwhile. File and print errors, and a folder that stopped answering (EPastaSemResposta), reach
// the caller, which shows them.

#include <QString>

// `cpfFormatado`: the CPF of the file's first eleven characters as 999.999.999-99; `pasta` and
// `nomeArquivo`: where the delivered declaration file is (its receipt lies beside it).
void ImprimirReciboEntrega(const QString& cpfFormatado, const QString& pasta, const QString& nomeArquivo);
