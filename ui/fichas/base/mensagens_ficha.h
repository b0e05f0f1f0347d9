#pragma once
// The message boxes a ficha shows from its field handlers. The texts reach the user as they
// are (a "%" inside a model message is no format), and while one box is open the focus it
// takes from a field is no exit from that field: handlers check `Aberta()` and run nothing, so
// no second box stacks on the first.

#include <QString>
#include <optional>

class INumeracaoOrdem;

class TMsgFicha
{
  public:
    TMsgFicha() = delete;

    static void Erro(const QString& texto);
    static void Aviso(const QString& texto);
    static void Atencao(const QString& texto);
    // A warning with the text exactly as given: no period added.
    static void AvisoSimples(const QString& texto);
    static void Informacao(const QString& texto);
    // A text of the ficha's own, with its "%l" line breaks.
    static void InformacaoFormatada(const QString& texto);
    // A Yes/No question; true for Yes.
    static bool Confirmar(const QString& texto);

    // True while one of these boxes is on screen.
    static bool Aberta();
};

// A list whose numbering reached the highest order number takes no new item, whether or not an
// item still holds that number: these tell it in a box before anything of the item is asked for,
// and leave the list as it is.

// Whether the list has a number for a new item.
bool PodeNumerarNovo(const INumeracaoOrdem& lista);
// The list's next order number, taken; none when the list has none left.
std::optional<int> NumerarNovo(INumeracaoOrdem& lista);
