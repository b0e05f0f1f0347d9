/*
 * Builds the modal question that sets the refund and the tax to pay of both models side by side
 * and asks whether to convert. The constructor lays out the whole window with zeros in the four
 * value boxes; Preencher then writes the real amounts, and must run before the dialog is shown.
 * The answer is the dialog's own result: accepted for Sim, rejected for Não or for closing it.
 * Nothing is compared or converted here.
 */
#include "ui/dialogos/confirmacao_conversao.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/formatador.h"
#include "ui/widgets/bevel_label.h"

namespace
{

// The label belongs to the given owner, which deletes it; the object name lets it be found from
// outside.
QLabel* NovoRotulo(QWidget* dono, const char* nome, const QString& texto)
{
    auto* rotulo = new QLabel(texto, dono);
    rotulo->setObjectName(QString::fromLatin1(nome));
    return rotulo;
}

} // namespace

// NovoValor is already called in the initializer list. That works because the QDialog base is
// built by then and the method touches no member of this class; keep it so, or the value boxes
// would be made from fields not yet set.
TfrConfirmacaoConversao::TfrConfirmacaoConversao(QWidget* dono)
    : QDialog(dono ? dono : QApplication::activeWindow()), bvRestituirSimp_(NovoValor("bvRestituirSimp")),
      bvPagarSimp_(NovoValor("bvPagarSimp")), bvRestituirCompleta_(NovoValor("bvRestituirCompleta")),
      bvPagarCompleta_(NovoValor("bvPagarCompleta")), bGravar_(new QPushButton(QStringLiteral("&Sim"), this)),
      bCancelar_(new QPushButton(QStringLiteral("&Não"), this))
{
    setWindowTitle(QStringLiteral("Confirmação"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* titulo =
        NovoRotulo(this, "lTitulo",
                   QStringLiteral("De acordo com os dados digitados, a tributação simplificada lhe é "
                                  "mais favorável."));
    titulo->setWordWrap(true);
    layout->addWidget(titulo);
    layout->addWidget(NovoRotulo(this, "Label1", QStringLiteral("Resultado da Declaração")));

    // Column 1 is the simplified model and column 2 the complete one; row 1 is the refund and row
    // 2 the tax to pay.
    auto* quadro = new QGridLayout;
    quadro->addWidget(NovoRotulo(this, "Label2", QStringLiteral("Simplificada")), 0, 1, Qt::AlignCenter);
    quadro->addWidget(NovoRotulo(this, "Label5", QStringLiteral("Completa")), 0, 2, Qt::AlignCenter);
    quadro->addWidget(NovoRotulo(this, "Label3", QStringLiteral("Imposto a restituir ")), 1, 0);
    quadro->addWidget(NovoRotulo(this, "Label4", QStringLiteral("Imposto a pagar")), 2, 0);
    quadro->addWidget(bvRestituirSimp_, 1, 1);
    quadro->addWidget(bvRestituirCompleta_, 1, 2);
    quadro->addWidget(bvPagarSimp_, 2, 1);
    quadro->addWidget(bvPagarCompleta_, 2, 2);
    layout->addLayout(quadro);

    auto* pergunta =
        NovoRotulo(this, "Label8",
                   QStringLiteral("Deseja que o programa transfira os dados da declaração completa "
                                  "para a declaração simplificada?"));
    pergunta->setWordWrap(true);
    layout->addWidget(pergunta);

    bGravar_->setObjectName(QStringLiteral("bGravar"));
    bCancelar_->setObjectName(QStringLiteral("bCancelar"));
    // Enter answers Sim, while Escape rejects the dialog and so counts as Não.
    bGravar_->setDefault(true);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bGravar_);
    botoes->addWidget(bCancelar_);
    botoes->addStretch();
    layout->addLayout(botoes);
    connect(bGravar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

TBevelLabel* TfrConfirmacaoConversao::NovoValor(const char* nome)
{
    auto* valor = new TBevelLabel(this);
    valor->setObjectName(QString::fromLatin1(nome));
    valor->setMinimumSize(121, 24);
    valor->BLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The text shown until Preencher replaces it.
    valor->BLabel()->setText(QStringLiteral("0,00"));
    return valor;
}

// Each pair comes as tax to pay first, refund second, and the simplified model before the complete
// one. All four are doubles, so a swap compiles unnoticed. Preencher(0, 150, 30, 0) shows a
// simplified refund of 150 and 30 to pay in the complete model.
void TfrConfirmacaoConversao::Preencher(double simplificadaPagar, double simplificadaRestituir,
                                        double completaPagar, double completaRestituir)
{
    bvRestituirCompleta_->BLabel()->setText(Formatador::FormatarValor(completaRestituir));
    bvRestituirSimp_->BLabel()->setText(Formatador::FormatarValor(simplificadaRestituir));
    bvPagarCompleta_->BLabel()->setText(Formatador::FormatarValor(completaPagar));
    bvPagarSimp_->BLabel()->setText(Formatador::FormatarValor(simplificadaPagar));
}
