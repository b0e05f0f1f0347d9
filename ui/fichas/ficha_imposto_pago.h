#pragma once
// "Imposto Pago" of the complete model: the complementary tax, the tax paid abroad (with the
// notice of its legal limit) and the Lei 11.033 withholding. Saved when left after a change.

#include <QDialog>
#include <memory>

#include "ui/fichas/base/frame_generico.h"

class IdDeclaracao;
class Pendencia;
class QLabel;
class TBevelLabel;
class TEditValor;

class TfmImpPago : public TFrameGenerico
{
  public:
    TfmImpPago();
    ~TfmImpPago() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

    static constexpr int ContextoAjuda = 4501;
    static inline const QString kAvisoLei11033 = QStringLiteral(
        "Este campo somente deve ser preenchido por contribuinte que realizou operações em bolsas de "
        "valores, de mercadorias,de futuros e assemelhadas, sofreu retenção na fonte e não compensou com o "
        "imposto devido sobre o ganho líquido na renda variável.");

  private:
    void Dispor();

    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The notice of the legal limit of the tax paid abroad, with the tax due with and without the
// income from abroad and their difference.
class TfrAvisoExterior : public QDialog
{
  public:
    TfrAvisoExterior(double com, double sem, QWidget* dono = nullptr);

    static void Mostrar(double com, double sem, QWidget* dono = nullptr);

  private:
    TBevelLabel* NovaLinha(const char* nome, double valor);
};
