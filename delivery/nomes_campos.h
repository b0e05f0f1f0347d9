#pragma once
// Where a field of the declaration file comes from, in the words of the screens: the ficha of
// each record type and a caption for the fields the user types. A value that does not fit its
// field stops the recording; the message then tells the user where to correct it instead of
// showing only the field's technical name.

#include <QString>

class TRegistroTXT;

namespace nomes_campos
{

// "Movimentação do Rebanho - Brasil" for a record 53 of the activity in Brazil; empty for a
// record no ficha fills.
QString FichaDoRegistro(const TRegistroTXT& registro);
// "Estoque inicial" for QT_INIC; the field's own name when it has no caption.
QString LegendaDoCampo(const QString& tipoRegistro, const QString& nomeCampo);
// The message of a value the field refused while recording, naming the ficha and the field,
// with the toolkit's own message at the end.
QString MensagemCampoRecusado(const TRegistroTXT& registro, const QString& nomeCampo, const QString& motivo);

} // namespace nomes_campos
