#pragma once
// The small dialogs of the recording road: the number of quotas of the tax to pay, the bank
// account of a refund, the question that offers to transmit at once, and the help on digital
// certificates that question and the transmission screen show.

#include <QDialog>
#include <memory>

#include "model/contribuinte.h"

class Declaracao;
class QLabel;
class QLineEdit;
class QPushButton;
class TBevelLabel;
class TGridBox;

// "Quotas do Imposto a Pagar": the quota frame over the declaration; closing it stores the
// number chosen.
class TfrImpostoPagar : public QDialog
{
  public:
    static bool Executar(Declaracao& declaracao, QWidget* dono = nullptr);

    TfrImpostoPagar(Declaracao& declaracao, QWidget* dono);

  private:
    Declaracao& declaracao_;
    QWidget* pPagamentoImp_;
};

// "Dados da Restituição": the bank account the refund is credited to. A taxpayer living abroad
// gets the fixed agency instead, without the form.
class TfrImpostoRestituir : public QDialog
{
  public:
    static bool Executar(Declaracao& declaracao, QWidget* dono = nullptr);

    TfrImpostoRestituir(Declaracao& declaracao, QWidget* dono);

    // Selects the bank whose code is typed; false (and OK disabled) when none has it.
    bool ValidarBanco();

    TGridBox* Banco() const { return gbNumBanco_; }
    QPushButton* BotaoOk() const { return bOK_; }
    TBevelLabel* NomeBanco() const { return bvlNomeBanco_; }

    static inline const QString kExterior = QStringLiteral(
        "Os declarantes no exterior receberão sua restituição por meio da Agência Nova York do "
        "Banco do Brasil.%lBanco 001%lAgência 0686 DV 6");
    static constexpr int ContextoAjuda = 7006;

  private:
    void MontarTela();
    void Carregar();
    void TextoMudou();
    void SaiuDoBanco();
    InformacoesBancarias& Informacoes();

    Declaracao& declaracao_;
    TGridBox* gbNumBanco_;
    TBevelLabel* bvlNomeBanco_;
    QLineEdit* eNumAgencia_;
    QLineEdit* eDVAgencia_;
    QLineEdit* eNumConta_;
    QLineEdit* eDVConta_;
    QPushButton* bOK_;
    bool carregando_ = false;
};

// "Confirmação": transmit now, plainly or with a digital certificate.
class TfrQuadro12_16 : public QDialog
{
  public:
    enum Resposta { Nenhuma = 0, Sim = 6, Nao = 7, ComCertificado = 10 };

    explicit TfrQuadro12_16(QWidget* dono = nullptr);
    void SetMensagem(const QString& texto);
    Resposta Executar();

    QLabel* Mensagem() const { return lblMsg_; }

  private:
    QLabel* lblMsg_;
};

// The help on digital certificates, always on top.
class TfrAjudaTransmissao : public QDialog
{
  public:
    static void Mostrar();

    TfrAjudaTransmissao();

    static inline const QString kChaveSite = QStringLiteral("Certificado");
};
