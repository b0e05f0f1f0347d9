#pragma once
// Where the slip's page goes, and how the library talks to the user.

#include <QString>

#include <functional>
#include <memory>

class QApplication;
class QPainter;

// Gives the call an application object: the caller's own when there is one, otherwise one
// made for the call (offscreen when there is no display) and destroyed with this guard.
class AplicacaoDaChamada
{
  public:
    AplicacaoDaChamada();
    ~AplicacaoDaChamada();
    AplicacaoDaChamada(const AplicacaoDaChamada&) = delete;
    AplicacaoDaChamada& operator=(const AplicacaoDaChamada&) = delete;

    // False when the caller runs a non-graphical application, on which nothing can be drawn.
    bool Pronta() const;

  private:
    int argc_ = 0;
    char* argv_[4] = {};
    std::unique_ptr<QApplication> propria_;
};

// A box without icon in an interactive session; a line on standard error otherwise.
void MostrarErro(const QString& mensagem, const QString& titulo);

// Sends one page to the default printer, or to a PDF file when VESK_GUIA_PDF names one or
// there is no printer. `desenhar` gets a painter in tenths of a millimetre from the top-left
// paper corner. A PDF is written whole or not at all. False when the output failed.
bool ImprimirPagina(const QString& nomeDocumento, const std::function<void(QPainter&)>& desenhar);
