#pragma once
// The CNPJ/CPF fields typed as plain digits (the payer of income from companies, the
// beneficiary of a payment). Only digits are kept, at most 14; a number typed, pasted or dropped
// with its punctuation ("11.222.333/0001-81") is taken, its punctuation left out; and the field
// holds the punctuated number the ficha shows once it is left, whole.

class QLineEdit;

void SoDigitosCnpjCpf(QLineEdit* campo);
