#pragma once
// Message texts and modal message boxes. The text rules live here; showing a box goes
// through IExibidorDialogo, which the user interface installs. Without one, messages go to
// stderr and the box's default button is answered, so nothing ever blocks.

#include <QString>
#include <QVariantList>
#include <memory>

enum class TTipoDialogo { Erro, Aviso, Informacao, Confirmacao, Personalizado };

// Buttons of a box, combinable.
enum TBotaoDialogo : unsigned {
    BotaoOk = 1u << 0,
    BotaoCancelar = 1u << 1,
    BotaoSim = 1u << 2,
    BotaoNao = 1u << 3,
    BotaoIgnorar = 1u << 4,
    BotaoAbortar = 1u << 5,
    BotaoRepetir = 1u << 6,
};
using TBotoesDialogo = unsigned;

// The button the user pressed (Nenhum when the box was closed otherwise).
enum class TResultadoModal { Nenhum, Ok, Cancelar, Sim, Nao, Ignorar, Abortar, Repetir };

struct TPedidoDialogo {
    TTipoDialogo tipo = TTipoDialogo::Informacao;
    QString titulo; // empty: the platform's default caption
    QString texto;  // already through FmtMsgErr; "\n" marks line breaks
    TBotoesDialogo botoes = BotaoOk;
    int contextoAjuda = 0;
    bool focoNoSegundoBotao = false; // focus starts on the second button
    QString legendaSim;              // custom captions of the Yes and Cancel buttons,
    QString legendaCancelar;         // empty for the standard ones
    // A box of its own whose buttons stand in an order of their own names its default here.
    TResultadoModal respostaPadrao = TResultadoModal::Nenhum;
    // A long account that would not fit a box (many entries): shown beneath the text on request,
    // scrolled. Empty: none.
    QString detalhe = QString();
};

class IExibidorDialogo
{
  public:
    virtual ~IExibidorDialogo() = default;
    // Modal, topmost, centred on the screen.
    virtual TResultadoModal Exibir(const TPedidoDialogo& pedido) = 0;
};

class TMsgErro
{
  public:
    TMsgErro() = delete;

    // nullptr goes back to stderr with default answers.
    static void InstalarExibidor(std::shared_ptr<IExibidorDialogo> exibidor);
    static std::shared_ptr<IExibidorDialogo> Exibidor();
    // The button Enter presses: the first one, or the second when focus starts there.
    static TResultadoModal RespostaPadrao(const TPedidoDialogo& pedido);

    // "%l" becomes a line break, the text is trimmed and formatted with the arguments
    // ("%s", "%d", "%f", "%.2f", "%5d", "%0:s", "%%" ...), and a final "." is added unless
    // it ends in "!", ".", ":" or "?"; a final "^" is dropped and no period is added.
    // A format that does not match its arguments gives a fixed text.
    static QString FmtMsgErr(const QString& texto, const QVariantList& argumentos = {});
    // The text ended as FmtMsgErr ends it, neither trimmed nor formatted: for one of several texts
    // shown in one box, each of which must end its own sentence.
    static QString ComPontoFinal(QString texto);

    static TResultadoModal MostrarDialogo(const QString& mensagem, const QString& titulo, TTipoDialogo tipo,
                                          TBotoesDialogo botoes, int contextoAjuda = 0, bool postTab = false);

    static void MostrarErro(const QString& texto, const QVariantList& argumentos = {});
    static void MostrarAviso(const QString& texto, const QVariantList& argumentos = {});
    static void MostrarInformacao(const QString& texto, const QVariantList& argumentos = {});
    static TResultadoModal Confirmar(const QString& texto, const QVariantList& argumentos = {}); // Yes, No
    // One box of the kind given (error or warning) with the text, trimmed and ended as FmtMsgErr
    // ends it, and `detalhe` as it is, beneath it on request.
    static void MostrarComDetalhe(TTipoDialogo tipo, const QString& texto, const QString& detalhe);
    static void MostrarAtencao(const QString& texto, const QVariantList& argumentos = {}); // "Atenção"
    static TResultadoModal ConfirmarOkCancelar(const QString& texto, const QVariantList& argumentos = {});
    static TResultadoModal ConfirmarSimCancelar(const QString& texto, const QVariantList& argumentos,
                                                const QString& titulo, int contextoAjuda, bool postTab,
                                                const QString& legendaSim, const QString& legendaCancelar);
    static TResultadoModal ConfirmarCancelarIgnorar(const QString& texto,
                                                    const QVariantList& argumentos = {});
};
