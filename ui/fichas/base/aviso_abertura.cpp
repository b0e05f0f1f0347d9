/*
 * Turns one notice record into either a modal dialog or a plain dialog request. Mostrar decides
 * which: it asks the preference first, then looks at the installed shower, and runs the dialog
 * itself when that is an ExibidorDialogoQt. Another shower receives what Pedido builds from the
 * same record. The dialog and the request both drop an empty heading or list.
 */
#include "ui/fichas/base/aviso_abertura.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/ini.h"
#include "ui/comum/exibidor_dialogo_qt.h"

namespace
{

QLabel* NovoTexto(QWidget* dono, const char* nome, const QString& texto, bool destaque)
{
    auto* rotulo = new QLabel(texto, dono);
    rotulo->setObjectName(QString::fromLatin1(nome));
    // Plain text stops Qt from guessing at rich text, so a "<" in a notice appears as written.
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setWordWrap(true);
    if (destaque) {
        QFont fonte = rotulo->font();
        fonte.setBold(true);
        rotulo->setFont(fonte);
        QPalette cores = rotulo->palette();
        cores.setColor(QPalette::WindowText, Qt::darkBlue);
        rotulo->setPalette(cores);
    }
    return rotulo;
}

} // namespace

TAvisoAbertura::TAvisoAbertura(const TTextoAviso& aviso, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint)
{
    setWindowTitle(aviso.legenda);
    setProperty("helpContext", aviso.contextoAjuda);
    auto* layout = new QVBoxLayout(this);
    if (!aviso.titulo.isEmpty()) {
        auto* titulo = NovoTexto(this, "lTitulo", aviso.titulo, true);
        titulo->setAlignment(Qt::AlignCenter);
        layout->addWidget(titulo);
    }
    // The text's object name depends on the heading: "lTexto" below one, "Label1" without. A
    // search by name has to allow for both.
    layout->addWidget(NovoTexto(this, aviso.titulo.isEmpty() ? "Label1" : "lTexto", aviso.texto, false));
    if (!aviso.itens.isEmpty())
        layout->addWidget(NovoTexto(this, "lItens", aviso.itens, true));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("bOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    botoes->addWidget(ok);
    if (aviso.contextoAjuda != 0) {
        // No help viewer exists: the button keeps the topic for when one does.
        auto* ajuda = new QPushButton(QStringLiteral("&Ajuda"), this);
        ajuda->setObjectName(QStringLiteral("bAjuda"));
        ajuda->setProperty("helpContext", aviso.contextoAjuda);
        botoes->addWidget(ajuda);
    }
    botoes->addStretch();
    layout->addLayout(botoes);
    setMinimumWidth(460);
}

TPedidoDialogo TAvisoAbertura::Pedido(const TTextoAviso& aviso)
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Personalizado;
    pedido.titulo = aviso.legenda;
    QStringList partes;
    // Empty parts are left out before joining, so they add no blank line: heading "A", no text and
    // list "C" give two lines, A and C.
    for (const QString& parte : {aviso.titulo, aviso.texto, aviso.itens})
        if (!parte.isEmpty())
            partes << parte;
    pedido.texto = partes.join(u'\n');
    pedido.botoes = BotaoOk;
    pedido.contextoAjuda = aviso.contextoAjuda;
    return pedido;
}

void TAvisoAbertura::Mostrar(const TTextoAviso& aviso)
{
    if (!TIni::Create()->GetMostraTelasMensagens())
        return;
    const auto exibidor = TMsgErro::Exibidor();
    // The cast gives null both for another kind of shower and for none installed; the inner test
    // tells them apart, and with none the notice is dropped.
    if (!std::dynamic_pointer_cast<ExibidorDialogoQt>(exibidor)) {
        if (exibidor)
            exibidor->Exibir(Pedido(aviso));
        return;
    }
    TAvisoAbertura dialogo(aviso, QApplication::activeWindow());
    dialogo.exec();
}
