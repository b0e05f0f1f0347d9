/*
 * Translates the forms' masks into QLineEdit's notation and reads masked fields back without their
 * blanks.
 */
#include "ui/campo_mascarado.h"

#include <QLineEdit>

#include "model/classe_str.h"

QString MascaraQt(const QString& mascara)
{
    // For example, "!99/99/9999;1;_" is cut to "!99/99/9999", loses its "!" and ends as
    // "00/00/0000;_".
    QString corpo = mascara.section(QLatin1Char(';'), 0, 0);
    corpo.remove(QLatin1Char('!'));
    for (QChar& c : corpo) {
        if (c == u'9')
            c = u'0';
        else if (c == u'c')
            c = u'x';
    }
    return corpo + QStringLiteral(";_");
}

void Mascarar(QLineEdit* campo, const QString& mascara)
{
    const QString qt = MascaraQt(mascara);
    if (campo->inputMask() == qt)
        return;
    // Read before the mask changes, while the text still has the old mask's layout.
    const QString digitado = TClasseStr::RetirarPontuacao(campo->displayText()).trimmed();
    campo->setInputMask(qt);
    campo->setText(digitado);
}

QString SemPontuacao(const QLineEdit* campo)
{
    return TClasseStr::RetirarPontuacao(campo->displayText()).trimmed();
}

QString Digitado(const QLineEdit* campo)
{
    return QString(campo->displayText()).remove(QLatin1Char('_')).trimmed();
}
