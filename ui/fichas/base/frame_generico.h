#pragma once
// The base of every ficha: the protocol between the main window and the page it shows.
// The main window deactivates the current ficha first (which saves it when modified), then
// activates the next one inside its ficha panel. A ficha is never owned by the panel that
// shows it: whoever obtained it frees it.

#include <QCoreApplication>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>

#include "model/excecoes.h"
#include "ui/fichas/base/regra_recusa.h"
#include "ui/fichas/base/vigia_digitacao.h"

class IFachadaVesk;
class IJanelaPrincipal;
class IdDeclaracao;
class Pendencia;

// Stores `valor` in the record through `guardar` only when it differs from what `obter` reads
// there; answers whether it did. A field left as it was, or a record only shown, changes nothing, so
// that the ficha is marked modified by what the user changed alone.
template <class Registro, class Lido, class Guardado, class Valor>
bool GuardarSeDiferente(Registro& registro, Lido (Registro::*obter)() const,
                        void (Registro::*guardar)(Guardado), const Valor& valor)
{
    if ((registro.*obter)() == valor)
        return false;
    (registro.*guardar)(valor);
    return true;
}

class TFrameGenerico : public QFrame
{
  public:
    // `titulo` is the ficha's caption, known before any control of the ficha exists.
    explicit TFrameGenerico(const QString& titulo = QString());
    ~TFrameGenerico() override;

    virtual void Carregar(IdDeclaracao& declaracao) = 0;
    virtual void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia);
    virtual void SetModificado(bool modificado);
    virtual void Encerrar() {}
    virtual void Ativar(QWidget* painel, IdDeclaracao& declaracao);
    virtual void AtivarPendencia(QWidget* painel, IdDeclaracao& declaracao, const Pendencia& pendencia);
    virtual void Atualizar() {}
    virtual void Gravar() = 0;
    virtual void TratarTab() {}
    virtual void ExcluirLinha() {}
    virtual void IrParaInicio() {}
    virtual void IrParaFim() {}
    virtual void IrParaPrimeiraLinha() {}
    virtual void IrParaUltimaLinha() {}

    // Leaves the ficha, saved. ECampoRecusado, nothing saved and the ficha shown, when the field
    // left first refuses its value (RecusarCampo) and someone is there to correct it.
    void Desativar();
    // Loads the ficha again, shown (after a command changed the stored declaration): what it marks
    // modified meanwhile is the program's, as on its first loading.
    void Recarregar(IdDeclaracao& declaracao);
    // Saves the ficha when it is modified. Modified only by its own loading (an answer the program
    // gives as it shows the ficha), the save holds nothing typed, and a failure says so; modified
    // only by what its loading filled in (MarcarPreenchidoNaCarga), nothing is saved.
    void GravarSeModificado();
    // For a ficha's loading that only fills in what the stored declaration leaves open, changing
    // nothing of what it says (a description of a stored code, the answer to a question the ficha
    // hides where none is stored): the ficha counts as modified, so that anything the user types
    // saves the fills with it, but left with nothing typed it stores nothing. A change the loading
    // made of what is stored (SetModificado) stays one to save.
    void MarcarPreenchidoNaCarga();
    void SetControleFoco(QWidget* controle) { controleFoco_ = controle; }
    QWidget* GetControleFoco() const { return controleFoco_; }
    void SetTitulo(const QString& titulo) { titulo_ = titulo; }
    const QString& GetTitulo() const { return titulo_; }
    bool GetModificado() const { return modificado_; }
    // Modified by the user since the ficha was loaded or stored, not only by its loading: a value of
    // its controls he changed, by any road, and left changed, or a change the ficha marks itself
    // in an act of his that changed none of its controls' values (which cannot tell whether he
    // undid it). Moving between its fields is not typing, nor a value changed and brought back.
    bool GetDigitado() const { return digitadoNosControles_ || digitadoMarcado_; }
    bool GetDesativando() const { return desativando_; }
    const std::shared_ptr<IFachadaVesk>& Fachada() const { return fachada_; }

    // The main window whose tree holds the ficha; null outside it. Set by the window only.
    IJanelaPrincipal* JanelaPrincipal() const { return janela_; }
    void SetJanelaPrincipal(IJanelaPrincipal* janela) { janela_ = janela; }
    // Asks the main window, when there is one, to refresh its pendency panel.
    void AtualizarPendenciasDaJanela() const;
    // After a change of the stored declaration that failed and was undone: asks the main window,
    // when there is one, to open the declaration again (IJanelaPrincipal::AgendarReabertura).
    // True when it will; the ficha then returns at once. Without a window the ficha reads the
    // declaration again itself.
    bool PedirReabertura() const;
    // True while the main window closes the declaration this ficha shows: a question about it
    // could be answered only in the declaration that is going away.
    bool FechandoDeclaracao() const;

    // For a field's exit that refused what was typed (and told it): the field takes the keyboard
    // back once the focus change under way is over, its text as typed; until the field is left
    // again with a value it takes, the ficha is not left.
    void RecusarCampo(QWidget* campo) { regraRecusa_->Recusar(campo); }
    // For a field's exit that refuses a value nothing stores, told by `contar`. Left for outside
    // the ficha (a close, another ficha, the pendency list, another window), the field keeps it as
    // RecusarCampo does: the user would lose it with the ficha. Moved to another field of the
    // ficha, the refusal is told and the keyboard goes on where he sent it; the ficha's rule holds
    // it when the ficha is left later. Where the focus goes is read before the box, which takes
    // the focus while it shows. True when the field keeps it.
    bool RecusarSaindoDaFicha(QWidget* campo, const std::function<void()>& contar);
    // The field holds a value it refused, kept for the user to correct.
    bool Recusado(const QWidget* campo) const { return regraRecusa_->Recusado(campo); }
    // Registers a field that can refuse what is typed into it with the ficha's rule (TRegraRecusa):
    // `pergunta` tells whether what it shows now is refused and not held by its record.
    void RegistrarRecusa(QWidget* campo, TRegraRecusa::Pergunta pergunta);
    // ECampoRecusado, the field given the keyboard back, while a field of the ficha shows a value
    // it refused that its record does not hold and someone is there to correct it. Asked by every
    // road that leaves the ficha, and by whatever would show the ficha anew over that value (a
    // pendency of the ficha shown). What the user emptied again is given up first
    // (DesistirDoEsvaziado): a field that shows nothing of it holds no road.
    void ConferirRecusa()
    {
        DesistirDoEsvaziado();
        regraRecusa_->Conferir();
    }
    // The field being typed in is left as the ficha is left (its value reaches the record, or it
    // tells its refusal), then ConferirRecusa: for a command that must know the ficha can be left
    // before it asks anything.
    void ConferirAntesDeSair();

    // Read by a field's exit while the focus moves: the focus is leaving the ficha, for the list
    // of fichas, another window, or the ficha itself as it is left; or the field's record is being
    // left by the ficha's own move, the field keeping the keyboard (DeixandoORegistro).
    bool FocoSaindoDaFicha() const;

    // For a ficha whose pendency names a field it has no control for.
    [[noreturn]] void CampoPendenteNaoTratado() const;
    // The pendency's field (`ControleDoCampo` of a ficha) takes the focus when the ficha shows;
    // none is a field the ficha has no control for.
    void FocarCampoPendente(QWidget* controle);

  protected:
    // As the ficha is to be left, before its rule is asked: a ficha gives up here what the user
    // made in it and emptied again, which nothing need keep (a list's new record whose fields all
    // show blank again), so that no field of it holds the road with a value that is not there.
    virtual void DesistirDoEsvaziado() {}
    // A field's exit runs as its record is left while the field keeps the keyboard (a list's
    // navigator button, which takes none): for the exit, as if the ficha were left.
    virtual bool DeixandoORegistro() const { return false; }

  private:
    void Exibir(QWidget* painel);
    bool FocarControle();
    // Loads the ficha: what it marks modified meanwhile is the program's, not the user's. Then
    // watches the user's acts on its controls until it is left.
    void CarregarComo(const std::function<void()>& carregar);
    // What the user changed since his last act's start is counted before the ficha saves.
    void ConferirDigitacao();
    // A reading of the controls: a change the ficha marked since the last one stays typing when
    // no value of its controls changed with it; otherwise their net change tells.
    void Conferido(const TVigiaDigitacao::Leitura& leitura);

    QPointer<QWidget> controleFoco_;
    std::unique_ptr<TRegraRecusa> regraRecusa_;
    QString titulo_;
    bool modificado_ = false;
    bool digitadoNosControles_ = false;
    bool digitadoMarcado_ = false;
    // Marked modified since the last reading of the controls, outside the loading.
    bool marcadoNoAto_ = false;
    // Modified only by what the loading filled in (MarcarPreenchidoNaCarga).
    bool soPreenchido_ = false;
    bool carregando_ = false;
    std::unique_ptr<TVigiaDigitacao> vigiaDigitacao_;
    bool desativando_ = false;
    std::shared_ptr<IFachadaVesk> fachada_;
    IJanelaPrincipal* janela_ = nullptr;
    QMetaObject::Connection painelDestruido_;
};

// The one live instance of a ficha class, counted: every Obter adds one, every Liberar takes
// one, the last Liberar frees it; whatever is still alive when the application object goes
// away is freed then (widgets cannot outlive it).
template <class T> class TFichaUnica
{
  public:
    TFichaUnica() = delete;

    static T* Obter()
    {
        if (contagem_ == INT_MAX)
            throw std::overflow_error("Integer overflow");
        if (!instancia_) {
            instancia_ = new T();
            qAddPostRoutine(&DestruirNoFim);
        }
        ++contagem_;
        return instancia_;
    }

    static void Liberar()
    {
        if (!instancia_ || contagem_ <= 0)
            return;
        if (--contagem_ == 0)
            Destruir();
    }

    static T* Instancia() { return instancia_; }
    static int Contagem() { return contagem_; }

  private:
    static void Destruir()
    {
        T* morta = instancia_;
        instancia_ = nullptr;
        contagem_ = 0;
        delete morta;
    }
    static void DestruirNoFim()
    {
        while (instancia_)
            Destruir();
    }

    static inline T* instancia_ = nullptr;
    static inline int contagem_ = 0;
};
