#pragma once
// The variable-income statement: month by month, the net gains or losses of the markets for
// common and day-trade operations, and the month's tax as the model computes it. Every exit
// from a field stores the whole month at once; nothing waits for the ficha to be left.

#include <QString>
#include <memory>

#include "ui/fichas/base/aviso_abertura.h"
#include "ui/fichas/base/frame_generico.h"

class IdDeclaracao;
class Pendencia;
class RendaVariavel;
class TEditValor;
class QGridLayout;
class QVBoxLayout;

class TFMRendaVariavel : public TFrameGenerico
{
  public:
    TFMRendaVariavel();
    ~TFMRendaVariavel() override;

    void Carregar(IdDeclaracao& declaracao) override;
    // The pendency's item is its month; the month is shown, no notice.
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;

    // Saves the month on screen, then shows `mes` (1 to 12).
    void SelecionarMes(int mes);
    int MesAtual() const;

    static QString NomeMes(int mes);
    static const TTextoAviso& Aviso();

    static constexpr int kContextoAjuda = 11001;

  private:
    void MontarTela();
    void MontarBarraMeses(QVBoxLayout* layout);
    void MontarMercados(QGridLayout* grade, int& linha);
    void MontarCalculos(QGridLayout* grade, int& linha);
    void MontarConsolidacao(QGridLayout* grade, int& linha);

    // A month's button clicked: the month shown, its first field holds the keyboard.
    void MesClicado(int mes);
    RendaVariavel* RegistroMes() const;
    void CarregarMes(int mes);
    void CarregarValoresMes(int mes);
    void ExibirValoresCalculados(int mes);
    void TravarImpostoLei(bool travar);
    void HabilitarResultadoNegativo(bool habilitar);
    void MostrarCabecalho(int mes);
    void SairValor(TEditValor* campo);
    void VoltarAoImpostoLei();

    struct Impl;
    std::unique_ptr<Impl> d_;
};
