#include "ui/widgets/campo_cnpj_cpf.h"

#include <QLineEdit>
#include <QValidator>

namespace
{

constexpr int kDigitos = 14;

bool Pontuacao(QChar c)
{
    return c == u'.' || c == u'/' || c == u'-' || c == u' ';
}

bool Digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits and the punctuation of a number; never more than fourteen digits. Punctuation alone
// is refused, so a dash typed over the selected number does not wipe it.
class TValidadorCnpjCpf : public QValidator
{
  public:
    using QValidator::QValidator;

    State validate(QString& texto, int&) const override
    {
        int digitos = 0;
        for (QChar c : texto) {
            if (Digito(c))
                ++digitos;
            else if (!Pontuacao(c))
                return Invalid;
        }
        if (digitos == 0 && !texto.isEmpty())
            return Invalid;
        return digitos <= kDigitos ? Acceptable : Invalid;
    }
};

// What the user put in keeps only its digits; the cursor stays after the same digit.
void DeixarSoDigitos(QLineEdit* campo)
{
    const QString texto = campo->text();
    QString digitos;
    int cursor = 0;
    for (int i = 0; i < texto.size(); ++i) {
        if (!Digito(texto.at(i)))
            continue;
        digitos.append(texto.at(i));
        if (i < campo->cursorPosition())
            ++cursor;
    }
    if (digitos == texto)
        return;
    campo->setText(digitos);
    campo->setCursorPosition(cursor);
    campo->setModified(true);
}

} // namespace

// No length limit: the validator counts the digits, and a limit on characters would cut a
// pasted number (with its punctuation and the spaces around it) before its punctuation could be
// left out, or cut the punctuated CNPJ the ficha shows once the field is left.
//
// The digits are kept as the text is edited, so the ficha's change handler also sees, once, the
// text as it was put in: it must read the number through its digits.
void SoDigitosCnpjCpf(QLineEdit* campo)
{
    campo->setValidator(new TValidadorCnpjCpf(campo));
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo] { DeixarSoDigitos(campo); });
}
