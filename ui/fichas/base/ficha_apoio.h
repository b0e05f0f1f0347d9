#pragma once
// Small aids the income and summary fichas share.

#include <QString>
#include <functional>
#include <vector>

#include "ui/fichas/base/frame_generico.h"

class IFachadaVesk;
class QGridLayout;
class TBevelLabel;
class TMontadorResumo;

// The facade the ficha took at activation; EErroVesk when it has none (no declaration can be
// open then).
IFachadaVesk& FachadaExigida(const TFrameGenerico& ficha);

// One line of a summary: its value control, the caption beside it and where its amount comes
// from.
template <class Registro> struct LinhaResumo {
    const char* controle;
    QString legenda;
    std::function<double(const Registro&)> valor;
    const char* nomeLegenda = nullptr;
};

// The lines of a summary laid out once and written from a result record on every load.
template <class Registro> class TTabelaResumo
{
  public:
    template <class Montador>
    void Montar(Montador& montador, const std::vector<LinhaResumo<Registro>>& linhas)
    {
        for (const auto& linha : linhas)
            rotulos_.push_back(
                {montador.Linha(linha.controle, linha.legenda, linha.nomeLegenda), linha.valor});
    }
    template <class Funcao> void Escrever(const Registro& registro, Funcao escrever) const
    {
        for (const auto& [rotulo, valor] : rotulos_)
            escrever(rotulo, valor(registro));
    }

  private:
    std::vector<std::pair<TBevelLabel*, std::function<double(const Registro&)>>> rotulos_;
};

// Frees a ficha's controls while the ficha can still tell them it is closing, so a focused
// field going away runs no exit handler on a half-destroyed ficha.
void DescartarControles(QWidget& ficha);

class QGridLayout;
class QToolButton;

// One numbered line of an income ficha on a grid: its number, its caption (wrapped), its field
// and, when given, the field's auxiliary-table button. An empty number or caption leaves its
// cell free: a line whose caption holds a field of its own ("Outros (especifique)") puts that
// there, and no empty label may lie over it and take its clicks.
void LinhaNumerada(QGridLayout& grade, int linha, const QString& numero, const QString& legenda,
                   QWidget* campo, QWidget* botao = nullptr);
// The auxiliary-table button of a line: no tab stop, its hint and help context.
QToolButton* NovoBotaoQuadro(QWidget* pai, const char* nome);
