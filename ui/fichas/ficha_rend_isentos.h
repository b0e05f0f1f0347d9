#pragma once
// "Rendimentos Isentos e Não-Tributáveis" of the complete model: thirteen numbered lines, some
// typed, some carried from the rural result and the capital-gain records, with the dialog of
// line 04 that puts the exempt capital gains the taxpayer informs beside the carried ones.
// Saved when the ficha is left.

#include <QDialog>
#include <cstddef>
#include <memory>

#include "ui/fichas/base/frame_generico.h"

class IdDeclaracao;
class Pendencia;
class RendIsentosNaoTributaveis;
class TEditValor;

class TfmRendimentoIsento : public TFrameGenerico
{
  public:
    TfmRendimentoIsento();
    ~TfmRendimentoIsento() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;
    // The four captions that open line 04's dialog.
    static bool EhCampoGanhoCapital(const QString& campo);

    // The auxiliary-table button of the typed line `indice` (in the order of the lines).
    void ClicarQuadro(std::size_t indice);

    static constexpr int ContextoAjuda = 5501;
    static constexpr double LimiteLinha07 = 15132.00;

  private:
    void AtualizarTotal();
    void AvisarLimiteLinha07(TEditValor* campo);
    void AoSairDoCampoDescricao();
    void GuardarDescricao(const QString& descricao);
    void AbrirGanhosCapital();
    RendIsentosNaoTributaveis& Registro() const;

    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Line 04: the exempt capital gains the taxpayer informs (A to D) beside those carried from the
// capital-gain and foreign-currency records; what it shows is stored at once.
class TfrAvisoIsentosGanhos : public QDialog
{
  public:
    TfrAvisoIsentosGanhos(IdDeclaracao& id, const QString& campoPendente, QWidget* dono = nullptr);
    ~TfrAvisoIsentosGanhos() override;

    // Shows the dialog (its focus on the row `campoPendente` names) and answers line 04's value;
    // `alterado`, when given, tells whether a row was typed with another value.
    static double Executar(IdDeclaracao& id, const QString& campoPendente, QWidget* dono = nullptr,
                           bool* alterado = nullptr);

    void CarregarValores();
    TEditValor* Campo(const char* nome) const;

  private:
    void AtualizarTotais();
    void AbrirCalculadora();

    struct Impl;
    std::unique_ptr<Impl> d_;
};
