#pragma once
// The boxes the payments ficha shows about contributions and their legal limits: the notice on
// private-pension and FAPI contributions (codes 13 and 14), and the two statements of a limit
// exceeded (12% of the taxable income for private pension and FAPI, 6% of the tax for the
// incentive donations).

#include <QDialog>
#include <QList>
#include <QString>
#include <utility>

class QLabel;
class QPushButton;

// A statement: what the deductions may not exceed, the total and the legal limit, the table of
// the amounts and why the ficha still takes what was really paid.
class TQuadroLimite : public QDialog
{
  public:
    struct Linha {
        QString rotulo;
        double valor;
    };

    TQuadroLimite(const QString& titulo, const QString& introducao, double total, double limite,
                  const QString& cabecalho, const QList<Linha>& linhas, const QString& conclusao,
                  QWidget* dono = nullptr);

    // The amounts as shown, in the order of the lines.
    QStringList Valores() const;
    QString Texto() const;

    static inline const QString Demonstrativo =
        QStringLiteral("     De acordo com os dados de sua declaração, o total de deduções é R$ %s e o "
                       "limite legal é R$ %s, "
                       "conforme o demonstrativo abaixo.");

  private:
    QList<QLabel*> textos_;
};

class TfrPagamentosQuadro17_8_7 : public TQuadroLimite
{
  public:
    TfrPagamentosQuadro17_8_7(double previdencia, double fapi, double rendimentoTributavel, double limite,
                              QWidget* dono = nullptr);
    static void Mostrar(double previdencia, double fapi, double rendimentoTributavel, double limite);
};

class TfrPagamentosQuadro17_8_8 : public TQuadroLimite
{
  public:
    TfrPagamentosQuadro17_8_8(double estatutoCrianca, double cultura, double audiovisual, double imposto,
                              double limite, QWidget* dono = nullptr);
    static void Mostrar(double estatutoCrianca, double cultura, double audiovisual, double imposto,
                        double limite);
};

// The notice on contributions to private pension (code 13) or to FAPI (code 14); made once and
// shown again each time.
class TFrPagamentosQuadro17_8_1 : public QDialog
{
  public:
    static void Mostrar(int codigo);
    static TFrPagamentosQuadro17_8_1& Instancia();

    void SetCodigo(int codigo) { codigo_ = codigo; }
    QString Texto() const;
    // The text of the box "clique aqui" opens, for the code shown.
    QString TextoDependente() const;
    QLabel* Link() const { return lLink_; }

    static QString TextoPrincipal(int codigo);
    static QString TextoEmNomeDeDependente(int codigo);

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    TFrPagamentosQuadro17_8_1();

    int codigo_ = 13;
    QLabel* lTexto_;
    QLabel* lLink_;
};
