/*
 * Builds the message boxes on pension and incentive deductions as modal dialogs in plain Qt
 * widgets. The two limit statements only hand texts and amounts to TQuadroLimite, whose
 * constructor lays everything out; they live for one exec() call. The contribution notice is
 * instead one shared instance: Mostrar stores the code, exec() shows the dialog, and showEvent
 * then writes the text for that code. Its link opens a second message that reads the same stored
 * code. Nothing here compares a total with a limit or changes a declaration, so the caller decides
 * when a box is due.
 */
#include "ui/fichas/quadros_pagamentos.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/formatador.h"
#include "ui/fichas/base/controles_ficha.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"

namespace
{

// The label belongs to `pai`, which deletes it; callers keep the pointer only to read or change
// the text.
QLabel* Paragrafo(const QString& texto, QWidget* pai)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setWordWrap(true);
    // Plain text stops Qt from guessing at markup, so a character such as < is shown as it is, and
    // the line feeds that TextoPrincipal puts between paragraphs still break the line.
    rotulo->setTextFormat(Qt::PlainText);
    return rotulo;
}

// Null when no window of the application is active; the dialog then has no parent and stands as a
// window of its own.
QWidget* Dono()
{
    return QApplication::activeWindow();
}

// A label that runs `acao` when clicked.
class TCliqueRotulo : public QObject
{
  public:
    // The filter is a child of the label it watches, so it lives exactly as long as the label and
    // the caller need not keep the pointer.
    TCliqueRotulo(QLabel* rotulo, std::function<void()> acao) : QObject(rotulo), acao_(std::move(acao))
    {
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);
    }

  protected:
    // Acts on the release of the left button and returns true, so the label never gets that event.
    // Other events, the release of another button included, go on to the label as usual.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            acao_();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    std::function<void()> acao_;
};

// This paragraph and the next close TextoPrincipal whatever the code is, so a change here shows in
// both the Fapi and the private-pension notice.
const QString kParagrafoExcecao = QStringLiteral(
    "Excetua-se do disposto acima o beneficiário de aposentadoria ou pensão concedidas por regime próprio de "
    "previdência ou pelo regime geral de previdência social.");
const QString kParagrafoSeguro = QStringLiteral(
    "Os prêmios de seguro de vida com cláusula de cobertura por sobrevivência são indedutíveis para fins de "
    "determinação da base de cálculo do imposto devido na Declaração de Ajuste Anual, não devendo ser "
    "informados "
    "nesta ficha.");

} // namespace

// ---------------------------------------------------------------------------------------
// Statements of a limit

TQuadroLimite::TQuadroLimite(const QString& titulo, const QString& introducao, double total, double limite,
                             const QString& cabecalho, const QList<Linha>& linhas, const QString& conclusao,
                             QWidget* dono)
    : QDialog(dono ? dono : Dono(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The window flags ask for a title bar without a close button, so the box is left through OK
    // or the keyboard. When no owner is given, the window active at construction becomes the
    // parent.
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    // Works on a copy, because the template is shared by all the statements and must keep its
    // markers for the next one.
    QString demonstrativo = Demonstrativo;
    // Each pass replaces the first "%s" still there, so the order of this list decides which
    // amount lands where. With a total of 7000 and a limit of 6000, the first pass fills the total
    // of deductions and the second finds only the marker of the legal limit. The template must
    // keep two markers in that order, and 2 is the length of one marker.
    for (const QString& valor : {Formatador::FormatarValor(total), Formatador::FormatarValor(limite)})
        demonstrativo.replace(demonstrativo.indexOf(QStringLiteral("%s")), 2, valor);
    // The order of appending is the order Texto() returns: the introduction and this sentence now,
    // the conclusion after the table.
    for (const QString& texto : {introducao, demonstrativo}) {
        textos_.append(Paragrafo(texto, this));
        layout->addWidget(textos_.back());
    }
    auto* titulo2 = new QLabel(cabecalho, this);
    titulo2->setObjectName(QStringLiteral("lCabecalho"));
    layout->addWidget(titulo2);
    auto* tabela = new QGridLayout;
    for (int i = 0; i < linhas.size(); ++i) {
        tabela->addWidget(new QLabel(linhas[i].rotulo, this), i, 0);
        // The index in the object name is how Valores() finds the amounts again, so the names must
        // run from bvValor0 without a gap.
        TBevelLabel* valor = NovoBevel(this, QStringLiteral("bvValor%1").arg(i), QRect(0, 0, 140, 24), true);
        // Once in the grid, the label gets its geometry from the layout and not from the rectangle
        // above; the minimum size is what keeps it from shrinking below 140 by 24.
        valor->setMinimumSize(140, 24);
        MostrarBevel(valor, Formatador::FormatarValor(linhas[i].valor));
        tabela->addWidget(valor, i, 1);
    }
    layout->addLayout(tabela);
    textos_.append(Paragrafo(conclusao, this));
    layout->addWidget(textos_.back());
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    layout->addLayout(botoes);
    // Only the width is chosen here; the height comes from the layout, so it follows the number of
    // table lines and the length of the texts.
    resize(520, sizeHint().height());
}

// Asks for bvValor0, bvValor1 and so on until a name is not found, which is the loop's only way
// out. A table of five lines gives the texts of bvValor0 to bvValor4 and stops at bvValor5; an
// empty table gives an empty list.
QStringList TQuadroLimite::Valores() const
{
    QStringList valores;
    for (int i = 0;; ++i) {
        const auto* valor = findChild<TBevelLabel*>(QStringLiteral("bvValor%1").arg(i));
        if (!valor)
            return valores;
        valores << TextoBevel(valor);
    }
}

// Joins the three paragraphs with line feeds. The window title, the heading above the table and
// the table itself are not part of it.
QString TQuadroLimite::Texto() const
{
    QStringList textos;
    for (const QLabel* rotulo : textos_)
        textos << rotulo->text();
    return textos.join(QLatin1Char('\n'));
}

TfrPagamentosQuadro17_8_7::TfrPagamentosQuadro17_8_7(double previdencia, double fapi,
                                                     double rendimentoTributavel, double limite,
                                                     QWidget* dono)
    : TQuadroLimite(
          QStringLiteral("Limite de Contribuição à Previdência Privada e FAPI"),
          QStringLiteral(
              "     As deduções relativas a Contribuições a Entidades de Previdência Privada e ao FAPI não "
              "podem exceder, em conjunto, a 12% dos rendimentos tributáveis."),
          previdencia + fapi, limite, QStringLiteral("Demonstrativo de Limite"),
          {{QStringLiteral("Contribuição à Previdência Privada"), previdencia},
           {QStringLiteral("FAPI"), fapi},
           {QStringLiteral("Total"), previdencia + fapi},
           {QStringLiteral("Rendimento Tributável"), rendimentoTributavel},
           {QStringLiteral("12% do rendimento tributável"), rendimentoTributavel * 0.12}},
          QStringLiteral(
              "     Para  o  cálculo do imposto devido, o  programa levará em consideração o limite legal, "
              "entretanto, nesta ficha devem ser informados os valores efetivamente pagos, independen- "
              "temente do limite de dedução."),
          dono)
{
}

// The dialog lives on the stack and exec() blocks until it is closed, so nothing remains to be
// freed. The result is dropped, since the box only informs.
void TfrPagamentosQuadro17_8_7::Mostrar(double previdencia, double fapi, double rendimentoTributavel,
                                        double limite)
{
    TfrPagamentosQuadro17_8_7 quadro(previdencia, fapi, rendimentoTributavel, limite);
    quadro.exec();
}

// Here the line "6% do imposto" repeats `limite` as given and is not computed from `imposto`, so
// the caller must pass two amounts that match. Donations of 300, 200 and 100 give 600 both in the
// sentence and in the line "Total(1+2+3)".
TfrPagamentosQuadro17_8_8::TfrPagamentosQuadro17_8_8(double estatutoCrianca, double cultura,
                                                     double audiovisual, double imposto, double limite,
                                                     QWidget* dono)
    : TQuadroLimite(
          QStringLiteral("Limite de Dedução de Incentivo"),
          QStringLiteral(
              "     As deduções relativas ao Estatuto da Criança, Incentivo à Cultura e Incentivo à "
              "Atividade Audiovisual, em conjunto, não podem exceder a 6% do valor do imposto."),
          estatutoCrianca + cultura + audiovisual, limite,
          QStringLiteral("Demonstrativo de Limite de Dedução de Incentivo"),
          {{QStringLiteral("1 - Estatuto da Criança"), estatutoCrianca},
           {QStringLiteral("2 - Incentivo à Cultura"), cultura},
           {QStringLiteral("3 -Incentivo à Atividade Audiovisual"), audiovisual},
           {QStringLiteral("Total(1+2+3)"), estatutoCrianca + cultura + audiovisual},
           {QStringLiteral("Imposto"), imposto},
           {QStringLiteral("6% do imposto"), limite}},
          QStringLiteral(
              "     Para o cálculo do imposto devido, o programa levará em consideração o limite "
              "permitido, entretanto, nesta ficha devem ser informados os valores efetivamente pagos, "
              "independentemente do limite de dedução."),
          dono)
{
}

// Blocks until the box is closed, as the statement for pension and FAPI does.
void TfrPagamentosQuadro17_8_8::Mostrar(double estatutoCrianca, double cultura, double audiovisual,
                                        double imposto, double limite)
{
    TfrPagamentosQuadro17_8_8 quadro(estatutoCrianca, cultura, audiovisual, imposto, limite);
    quadro.exec();
}

// ---------------------------------------------------------------------------------------
// The contribution notice

TFrPagamentosQuadro17_8_1::TFrPagamentosQuadro17_8_1()
    : QDialog(nullptr), lTexto_(Paragrafo(QString(), this)),
      lLink_(new QLabel(QStringLiteral("<u>clique aqui</u>"), this))
{
    // The initializer list has already made the text label, empty, and the link. The main text is
    // left to showEvent, because the code is not known yet.
    setWindowTitle(QStringLiteral("Informação"));
    lTexto_->setObjectName(QStringLiteral("lTexto"));
    lLink_->setObjectName(QStringLiteral("lLink"));
    // The <u> tag is what underlines the link, so this label needs rich text, unlike the
    // paragraphs.
    lLink_->setTextFormat(Qt::RichText);
    // The text is asked for at the moment of the click and so follows the code set last, not the
    // one in force when the dialog was built. The label owns the filter.
    new TCliqueRotulo(lLink_, [this] { TMsgFicha::Informacao(TextoDependente()); });
    auto* dependente = new QHBoxLayout;
    dependente->addWidget(new QLabel(
        QStringLiteral("Caso se trate de contribuição paga em nome de dependente do declarante,"), this));
    dependente->addWidget(lLink_);
    dependente->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lTexto_);
    layout->addLayout(dependente);
    layout->addLayout(botoes);
    // exec() makes the dialog modal by itself; this keeps it modal also when it is opened with
    // show().
    setModal(true);
    resize(560, 360);
}

TFrPagamentosQuadro17_8_1& TFrPagamentosQuadro17_8_1::Instancia()
{
    // Made once for the run and freed with the application object.
    static QPointer<TFrPagamentosQuadro17_8_1> instancia;
    // The QPointer turns null if the dialog is destroyed, so this test covers the first call as
    // well as a call after a deletion, and the reference returned is to a live dialog.
    if (!instancia) {
        instancia = new TFrPagamentosQuadro17_8_1;
        QObject::connect(qApp, &QObject::destroyed, [] { delete instancia.data(); });
    }
    return *instancia;
}

void TFrPagamentosQuadro17_8_1::Mostrar(int codigo)
{
    TFrPagamentosQuadro17_8_1& quadro = Instancia();
    // The code must be set before exec(), because the main text is written when the dialog is
    // shown.
    quadro.SetCodigo(codigo);
    quadro.exec();
}

// Rewrites the text at each showing, since one instance serves different codes. Calling SetCodigo
// on a visible dialog does not change the main text until it is shown again, though
// TextoDependente() follows at once.
void TFrPagamentosQuadro17_8_1::showEvent(QShowEvent* evento)
{
    lTexto_->setText(TextoPrincipal(codigo_));
    QDialog::showEvent(evento);
}

// Empty until the dialog has been shown for the first time.
QString TFrPagamentosQuadro17_8_1::Texto() const
{
    return lTexto_->text();
}

QString TFrPagamentosQuadro17_8_1::TextoDependente() const
{
    return TextoEmNomeDeDependente(codigo_);
}

// Only code 14 selects the Fapi wording; every other value, not just 13, gets the private-pension
// one. The chosen part sits inside one sentence, and the spaces around it come from the literals
// before and after, so `objeto` must neither start nor end with one.
QString TFrPagamentosQuadro17_8_1::TextoPrincipal(int codigo)
{
    const QString objeto =
        codigo == 14
            ? QStringLiteral("às contribuições para o Fapi destinadas a custear")
            : QStringLiteral("às contribuições para entidades de previdência complementar e sociedades "
                             "seguradoras domiciliadas no País e destinadas a custear");
    return QStringLiteral("As deduções relativas ") + objeto +
           QStringLiteral(
               " benefícios complementares aos da Previdência Social, cujo ônus seja da própria pessoa "
               "física, ficam condicionadas ao recolhimento, também, de contribuições para o regime geral "
               "de previdência social ou, quando for o caso, para regime próprio de previdência social dos "
               "servidores titulares de cargo efetivo da União, dos Estados, do Distrito Federal ou dos "
               "Municípios, observada a contribuição mínima.") +
           QLatin1Char('\n') + kParagrafoExcecao + QLatin1Char('\n') + kParagrafoSeguro;
}

// Makes the same choice as TextoPrincipal, with 14 for Fapi and anything else for private pension,
// but keeps two complete texts. A change in the wording they share has to be made in both.
QString TFrPagamentosQuadro17_8_1::TextoEmNomeDeDependente(int codigo)
{
    if (codigo == 14)
        return QStringLiteral("As contribuições para o Fapi, cujo titular ou quotista seja dependente do "
                              "declarante, podem ser "
                              "deduzidas desde que o declarante seja contribuinte do regime geral de "
                              "previdência social ou, "
                              "quando for o caso, do regime próprio de previdência social dos servidores "
                              "titulares de cargo "
                              "efetivo da União, dos Estados, do Distrito Federal ou dos Municípios, "
                              "observada a contribuição "
                              "mínima. ") +
               QLatin1Char('\n') +
               QStringLiteral(
                   "Na hipótese de dependente com mais de 16 anos, a dedução fica condicionada, ainda, ao "
                   "recolhimento, em seu nome, de contribuições para o regime geral de previdência social, "
                   "observada a "
                   "contribuição mínima, de contribuições para o regime geral de previdência social, "
                   "observada a "
                   "contribuição mínima, ou, quando for o caso, para regime próprio de previdência social "
                   "dos "
                   "servidores titulares de cargo efetivo da União, dos Estados, do Distrito Federal ou dos "
                   "Municípios.");
    return QStringLiteral(
               "As contribuições para planos de previdência complementar, cujo titular ou quotista seja "
               "dependente do "
               "declarante, podem ser deduzidas desde que o declarante seja contribuinte do regime geral de "
               "previdência social ou, quando for o caso, do regime próprio de previdência social dos "
               "servidores "
               "titulares de cargo efetivo da União, dos Estados, do Distrito Federal ou dos Municípios, "
               "observada a "
               "contribuição mínima.") +
           QLatin1Char('\n') +
           QStringLiteral("Na hipótese de dependente com mais de 16 anos, a dedução fica condicionada, "
                          "ainda, ao recolhimento, em "
                          "seu nome, de contribuições para o regime geral de previdência social, observada a "
                          "contribuição "
                          "mínima, ou, quando for o caso, para regime próprio de previdência social dos "
                          "servidores titulares de "
                          "cargo efetivo da União, dos Estados, do Distrito Federal ou dos Municípios.");
}
