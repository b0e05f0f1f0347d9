#pragma once
// The editing protocol of the list fichas (assets, debts, payments, income from companies,
// dependants, the rural lists...): one record shown at a time, a record navigator to move
// through the list and to add or delete one, and the rules that keep an untouched new record
// out of the file.
//
// - Every edit changes the record in the repository's cached list at once; the list is written
//   (committed) on every navigation while the ficha is modified, on leaving it and where a
//   ficha says so.
// - Insert adds a new record to the list straight away and marks it pending. While nothing is
//   typed into it, moving back, saving or leaving the ficha removes it again, without a word:
//   leaving the ficha from one of its fields that nothing was typed into runs no check of that
//   field (an empty code is no error in a record about to go).
// - A new record of the visit typed into and emptied again (every field shows what it showed when
//   the record was new, whatever the record took meanwhile: a code the table has is kept at once)
//   is given up as untouched: before a navigator button's work and before the ficha's rule is
//   asked on a road that leaves it, it is taken out of the list and the file and an untouched new
//   record stands in its place, which the protocol above then drops. Its fields' exits check
//   nothing as the ficha is left. A stored record is never given up so.
// - A click on a navigator button first finishes the edit of the field the user was typing
//   into, as leaving it would: a typed code or number is never dropped by the move.
// - A click on a navigator button moves no keyboard: the field the user was in keeps it and
//   shows the record moved to, so that what he types next lands there. Where no field of the
//   ficha had it, the first field of the record shown takes it; after "−", answered either way,
//   the first field of the record then shown, whenever the window has the keyboard again.
// - A new record shown by Insert, whatever started it (a click on "+", Tab out of the last
//   field, a deletion that left nothing), takes the keyboard in its first field: what the user
//   types at once goes into the record he asked for.
//
// TFichaListaBase holds what does not depend on the kind of record: the declaration, the
// navigator, the search and ordering controls, the guards of the field handlers. TFichaLista<T>
// adds the list of T with the protocol; a ficha supplies its facade calls and its display and
// overrides a navigator handler only where its own rules differ.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "model/cadastro.h"
#include "model/colecao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "ui/fichas/base/controles_ficha.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/vesk_navigator.h"

class IFachadaVesk;
class QLabel;
class QLineEdit;
class QRadioButton;
class TEditValor;
class TGridBox;

// The search and ordering controls some list fichas carry: the two "Ordenar por:" radio
// buttons, the search by item number (an edit) or by code (a choice-only pick-list filled like
// the ficha's code list) and the labels that go with them.
struct TControlesPesquisa {
    QLabel* lOrdenarPor = nullptr;
    QRadioButton* rbNroitem = nullptr;
    QRadioButton* rbCodigo = nullptr;
    QLabel* lPesquisarPor = nullptr;
    QLabel* lPesquisar = nullptr;
    QLineEdit* ePesquisar = nullptr;
    TGridBox* gbPesquisa = nullptr;
    // The item-number display beside "Dados do ... de n° ", hidden while ordering by code.
    QLabel* lDados = nullptr;
    QLabel* lNumero = nullptr;
    // The two captions of lPesquisar: searching by number and by code.
    QString legendaNumero;
    QString legendaCodigo;
};

class TFichaListaBase : public TFrameGenerico
{
  public:
    TVeskNavigator* Navegador() const { return navegador_; }
    const TControlesPesquisa& Pesquisa() const { return pesquisa_; }
    bool NovoPendente() const { return novoPendente_; }
    // A Tab on one of the controls given to DefinirTab moves to the next record or starts one.
    void TratarTab() override;
    // Loaded, the ficha notes the untouched new record it shows (an empty list starts one).
    void Ativar(QWidget* painel, IdDeclaracao& declaracao) override;
    void AtivarPendencia(QWidget* painel, IdDeclaracao& declaracao, const Pendencia& pendencia) override;

    // The six buttons the list fichas use.
    static inline const TButtonSet BotoesLista{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete};

  protected:
    // A click on the ficha itself, outside its controls, takes the keyboard onto it.
    void mousePressEvent(QMouseEvent* evento) override;

    // `novoPendente` is the ficha class's pending-new flag (one Boolean for the class, shared
    // by the classes that share it).
    TFichaListaBase(const QString& titulo, bool& novoPendente);
    ~TFichaListaBase() override;

    // --- The navigator ---------------------------------------------------------------------
    // Creates the navigator "VESKNavigator1" (or `nome`) with the list buttons and their hints,
    // its buttons wired to the handlers below.
    TVeskNavigator* CriarNavegador(QWidget* pai, const QStringList& dicas,
                                   const QString& nome = QStringLiteral("VESKNavigator1"));
    // As if the user had pressed the button (the ficha's own moves go through the same
    // handlers).
    void Clicar(TNavigateBtn botao);

    // Right before a navigator button's work, user's click or the ficha's own.
    virtual void AntesDeNavegar() {}
    // The record shown is the pending new one, nothing typed into it since it was inserted.
    virtual bool NovoIntocado() const = 0;
    // The record shown is the pending new one, typed into or not.
    virtual bool NovoExibido() const = 0;
    // The record shown is the one made new in this visit, typed into and emptied again: every field
    // of the ficha shows what it showed while the record was untouched (LembrarNovo).
    virtual bool NovoEsvaziado() const = 0;
    // The untouched new record shown is the visit's new one, as its fields show it now.
    virtual void LembrarNovo() = 0;
    // The field a new record is filled in from, which takes the keyboard after Insert: by
    // default the one Tab's move to the next record goes to.
    virtual QWidget* PrimeiroCampo() const { return depoisTab_; }

    // What the fields of the record shown show, each by its field: the navigator, the search and
    // ordering controls and the descriptions beside a code are no field of the record.
    using Campos = std::map<const QWidget*, QString>;
    Campos LerCampos() const;

    virtual void BtnPrimeiro() = 0;
    virtual void BtnAnterior() = 0;
    virtual void BtnProximo() = 0;
    virtual void BtnUltimo() = 0;
    virtual void BtnNovo() = 0;
    virtual void BtnExcluir() = 0;

    // --- The declaration and the facade -------------------------------------------------------
    void GuardarId(const IdDeclaracao& id) { id_ = id; }
    bool Carregada() const { return id_.has_value(); }
    // The declaration given to the last load (a copy: the ficha may outlive the caller's).
    const IdDeclaracao& Id() const;
    IdDeclaracao& Id();
    IFachadaVesk& FachadaExigida() const;

    // --- Field handlers -----------------------------------------------------------------------
    // Runs a handler of the ficha's own only for a loaded ficha, never while the ficha fills its
    // controls and never under one of its message boxes.
    void Tratar(const std::function<void()>& acao);
    bool Preenchendo() const { return preenchendo_; }
    // While it lives, the change handlers of the controls stay detached.
    class TPreenchimento
    {
      public:
        explicit TPreenchimento(TFichaListaBase& ficha) : ficha_(ficha), antes_(ficha.preenchendo_)
        {
            ficha_.preenchendo_ = true;
        }
        ~TPreenchimento() { ficha_.preenchendo_ = antes_; }
        TPreenchimento(const TPreenchimento&) = delete;
        TPreenchimento& operator=(const TPreenchimento&) = delete;

      private:
        TFichaListaBase& ficha_;
        bool antes_;
    };
    // `acao` runs each time `campo` is left; a navigator click runs it too when the user typed
    // into `campo` since it was last shown or left.
    void AoSair(QWidget* campo, std::function<void()> acao);
    // An amount field's exit runs once its text is normalised.
    void AoSair(TEditValor* campo, std::function<void()> acao);
    // `acao` runs each time `campo` is left with the Tab key (not Shift+Tab, not a click).
    void AoSairPorTab(QWidget* campo, std::function<void()> acao);
    // Inside an exit registered with AoSair: whether the field is being left with the Tab key.
    bool SaiuPorTab() const { return motivoSaida_ == Qt::TabFocusReason; }
    // Gives the focus back to `campo` once the focus change under way has ended.
    void Refocar(QWidget* campo);
    // An exit's refusal of what `campo` shows, told with `mensagem`. When the record does not hold
    // it (`perdido`: leaving the ficha would lose it), the field keeps it as RecusarSaindoDaFicha
    // does; what the record holds already (a blank code of an untouched new record, a code stored
    // before) is only told, as leaving the ficha loses nothing. Left with Tab or Shift+Tab, even out
    // of the ficha's last field, it is only told.
    void RecusarValor(QWidget* campo, bool perdido, const QString& mensagem);

    // --- Pick-lists ------------------------------------------------------------------------
    // Selects row `linha` of a pick-list (-1: none) with the ficha's change handlers detached.
    void SelecionarLinha(TGridBox* caixa, int linha);

    // --- Tab ----------------------------------------------------------------------------------
    // The controls on which a Tab (already processed, the focus moved) carries on to the next
    // record or starts a new one, and the control that takes the focus afterwards.
    void DefinirTab(QList<QWidget*> controles, QWidget* depois);
    // True when the record shown has a next one (Tab then moves to it instead of a new one).
    virtual bool AtualTemProximo() const = 0;

    // --- Search and ordering ------------------------------------------------------------------
    // Creates the search and ordering controls under `pai`, named rbNroitem, `nomeRadioCodigo`,
    // ePesquisar, lPesquisar and `nomePesquisa`; the ficha places them.
    TControlesPesquisa& CriarPesquisa(QWidget* pai, const QString& nomeRadioCodigo,
                                      const QString& legendaRadioCodigo, const QString& legendaNumero,
                                      const QString& legendaCodigo,
                                      const QString& nomePesquisa = QStringLiteral("gbPesquisa"));
    // Ordering by item number (0) or by code (2): the facade's order, the preference and which
    // search shows.
    // Places "Pesquisar por " at (x, y), the search caption under it as wide as the longer of
    // its two texts, and the search fields right after the caption.
    void PosicionarPesquisa(int x, int y);
    void OrdenarPorNumero();
    void OrdenarPorCodigo();
    // The position of the shown record in the search field and the number label, and the
    // field's length limit (the digits of the count).
    void MostrarPosicao(int posicao, int quantidade);
    virtual void MostrarPosicaoAtual() = 0;
    virtual void MudarOrdenacao(TOrdenacao ordenacao);
    // The ordering preference of the settings; a ficha whose choice is not kept ignores it.
    virtual void GravarOrdemPorItem(bool porItem);
    // The search by item number and by code land here.
    virtual void SelecionarPosicao(int posicao) = 0;
    virtual void SelecionarCodigo(const QString& codigo) = 0;
    virtual void ValidarCodigoPesquisa(const QString& codigo);

    bool& novoPendente_;
    TVeskNavigator* navegador_ = nullptr;
    TControlesPesquisa pesquisa_;

  private:
    void Navegar(TNavigateBtn botao);
    void ConcluirEdicao();
    bool DeixandoORegistro() const override { return concluindoEdicao_; }
    void FocarNovo();
    void DevolverTecladoDepoisDeExcluir();
    void ManterTecladoAoMover();
    // A field of the ficha is the window's keyboard (not the ficha itself, nor its navigator).
    bool CampoComTeclado() const;
    // The first field of the record shown takes the keyboard, now or as the window has it again.
    void FocarPrimeiroCampo();
    // The field is being left for a click on "−": the record it shows is about to be deleted.
    bool ExcluindoPeloNavegador() const;
    void PesquisarNumero(const QString& texto);
    void PesquisarCodigo(int linha);

    std::optional<IdDeclaracao> id_;
    void RegistrarMotivoSaida(QWidget* campo);
    // The exit of `campo` has nothing to check: the focus leaves the ficha from the untouched
    // new record, and nothing was typed into the field, or what was typed was emptied again; or
    // from the visit's new record emptied again, which the road gives up.
    bool SaidaSemEfeito(QWidget* campo) const;

    bool preenchendo_ = false;
    bool navegando_ = false;
    // The edit of the field with the keyboard is being finished before a navigator button's move.
    bool concluindoEdicao_ = false;
    // Insert ran in the navigation under way.
    bool inseriu_ = false;
    Qt::FocusReason motivoSaida_ = Qt::OtherFocusReason;
    std::map<QWidget*, std::function<void()>> saidas_;
    QList<QPointer<QWidget>> controlesTab_;
    QPointer<QWidget> depoisTab_;
};

// The protocol over a list of T, as the facade hands it out (a view of the repository's
// cache: the records are the repository's, the ficha only points at them).
template <class T> class TFichaLista : public TFichaListaBase
{
  public:
    using Iterador = IIteradorLista<T>;

    T* Atual() const { return atual_; }
    int Quantidade() const { return itens_ ? itens_->Quantidade() : 0; }
    // Position of the shown record from 1; 0 when none or not (yet) in the list.
    int Posicao() const { return itens_ && atual_ ? itens_->IndiceDe(atual_) + 1 : 0; }

    // --- Save and leave -------------------------------------------------------------------------
    void Gravar() override
    {
        if (GetModificado()) {
            Efetivar();
        } else if (HaNovoDescartavel()) {
            DescartarNovo();
            Efetivar();
        }
        SetModificado(false);
    }

    void Encerrar() override
    {
        if (!novoPendente_)
            return;
        DescartarNovo();
        Efetivar();
        AoEncerrarDescartando();
    }

  protected:
    using TFichaListaBase::TFichaListaBase;

    // --- What each ficha supplies ----------------------------------------------------------
    virtual std::shared_ptr<Iterador> RecuperarItens() = 0;
    virtual std::unique_ptr<T> CriarItem() = 0;
    // The facade takes the record; returns it as stored.
    virtual T* IncluirItem(std::unique_ptr<T> item) = 0;
    // The facade removes and frees the record.
    virtual void ExcluirItem(T* item) = 0;
    // Marks the section changed (lists without an update operation need none).
    virtual void AtualizarItem(T*) {}
    virtual void SalvarItens() = 0;
    virtual void ExibirAtual() = 0;
    virtual void MostrarTotais() {}
    virtual QString PerguntaExclusao() const = 0;

    // --- Where fichas differ ------------------------------------------------------------------
    // A check that may stop a move (the income fichas' withheld-tax question).
    virtual bool PodeNavegar() { return true; }
    // Whether an untouched pending record may be dropped (the rural lists drop only an empty
    // one).
    virtual bool NovoDescartavel(const T&) const { return true; }
    // Whether Last does nothing while a new record is pending.
    virtual bool UltimoEsperaNovo() const { return false; }
    // Whether Delete writes the list at once.
    virtual bool ExclusaoEfetiva() const { return false; }
    // Right after a new record joined the list.
    virtual void AoIncluirNovo(T&) {}
    // After Encerrar removed a pending record (the rural fichas' closing flag).
    virtual void AoEncerrarDescartando() {}

    // --- The protocol ---------------------------------------------------------------------------
    // The list as the facade has it now; `atual` the first record, or none.
    void Recuperar()
    {
        itens_ = RecuperarItens();
        atual_ = Quantidade() > 0 ? itens_->Primeiro() : nullptr;
        if (novo_ && (!novoPendente_ || itens_->IndiceDe(novo_) < 0))
            novo_ = nullptr;
        if (novoDaVisita_ != novo_)
            novoDaVisita_ = nullptr;
    }

    // Lets go of the records, which an import is about to replace: while its screens show, an
    // event reaching the ficha finds none to touch. Recuperar takes them again.
    void SoltarItens()
    {
        itens_.reset();
        atual_ = nullptr;
        LimparNovo();
        novoDaVisita_ = nullptr;
    }

    // Writes the list: the record shown is announced changed first.
    void Efetivar()
    {
        if (atual_ && itens_ && itens_->IndiceDe(atual_) >= 0)
            AtualizarItem(atual_);
        SalvarItens();
        LimparNovo();
        SetModificado(false);
    }
    void EfetivarSeModificado()
    {
        if (GetModificado())
            Efetivar();
    }

    // Removes the record shown and returns the one to show next: the next record, else the
    // previous one; none when the list held only this one.
    T* DescartarAtual()
    {
        if (!atual_ || Quantidade() == 0 || itens_->IndiceDe(atual_) < 0)
            return atual_ = nullptr;
        T* vizinho = Vizinho(atual_);
        if (atual_ == novo_)
            LimparNovo();
        EsquecerNovo(atual_);
        T* descartado = atual_;
        atual_ = nullptr;
        ExcluirItem(descartado);
        SetModificado(true);
        return atual_ = vizinho;
    }

    // Removes the pending new record when it is still untouched in the list. Only that record
    // goes: the user may have moved to another one meanwhile (a search), which stays. When it
    // was the one shown, its neighbour is shown instead.
    void DescartarNovo()
    {
        T* novo = novo_;
        LimparNovo();
        if (!novo || !itens_ || itens_->IndiceDe(novo) < 0)
            return;
        if (novo == atual_) {
            DescartarAtual();
            return;
        }
        EsquecerNovo(novo);
        ExcluirItem(novo);
        SetModificado(true);
    }
    // An untouched pending record that may be dropped now.
    bool HaNovoDescartavel() const
    {
        return novoPendente_ && novo_ && itens_ && itens_->IndiceDe(novo_) >= 0 && NovoDescartavel(*novo_);
    }

    // The pendency's record: from the first one forward to its position (counted from 1).
    void IrParaItem(int item)
    {
        atual_ = Quantidade() > 0 ? itens_->Primeiro() : nullptr;
        while (atual_ && itens_->IndiceDe(atual_) + 1 != item && itens_->TemProximo(atual_))
            atual_ = itens_->Proximo(atual_);
    }

    // --- Navigator handlers ---------------------------------------------------------------------
    void BtnPrimeiro() override
    {
        if (GetModificado())
            Efetivar();
        else if (HaNovoDescartavel())
            DescartarNovo();
        if (!PodeNavegar())
            return;
        if (Quantidade() == 0) {
            Clicar(nbInsert);
            return;
        }
        atual_ = itens_->Primeiro();
        ExibirAtual();
    }

    void BtnAnterior() override
    {
        EfetivarSeModificado();
        if (!PodeNavegar())
            return;
        if (atual_ && itens_->TemAnterior(atual_)) {
            if (HaNovoDescartavel() && novo_ == atual_) {
                DescartarNovo();
            } else {
                T* anterior = itens_->Anterior(atual_);
                if (HaNovoDescartavel()) {
                    // The pending record is left behind: dropped, and its place skipped.
                    if (anterior == novo_)
                        anterior = itens_->TemAnterior(novo_) ? itens_->Anterior(novo_) : atual_;
                    DescartarNovo();
                }
                atual_ = anterior;
            }
        }
        ExibirAtual();
    }

    void BtnProximo() override
    {
        EfetivarSeModificado();
        if (!PodeNavegar())
            return;
        if (atual_ && itens_->TemProximo(atual_))
            atual_ = itens_->Proximo(atual_);
        ExibirAtual();
    }

    void BtnUltimo() override
    {
        EfetivarSeModificado();
        if (!PodeNavegar() || (UltimoEsperaNovo() && novoPendente_))
            return;
        if (Quantidade() > 0) {
            atual_ = itens_->Ultimo();
            ExibirAtual();
        }
    }

    void BtnNovo() override
    {
        EfetivarSeModificado();
        if (!PodeNavegar())
            return;
        if (!novoPendente_ || !novo_ || itens_->IndiceDe(novo_) < 0)
            IncluirNovo();
        else
            atual_ = novo_;
        ExibirAtual();
    }

    void BtnExcluir() override
    {
        if (Quantidade() == 0 || !atual_)
            return;
        if (!TMsgFicha::Confirmar(PerguntaExclusao()))
            return;
        DescartarAtual();
        if (ExclusaoEfetiva())
            Efetivar();
        if (!atual_)
            Clicar(nbInsert);
        ExibirAtual();
        MostrarTotais();
    }

    bool AtualTemProximo() const override { return atual_ && itens_ && itens_->TemProximo(atual_); }
    bool NovoIntocado() const override
    {
        return novoPendente_ && novo_ && novo_ == atual_ && !GetModificado() && NovoDescartavel(*novo_);
    }
    bool NovoExibido() const override { return novoPendente_ && novo_ && novo_ == atual_; }

    bool NovoEsvaziado() const override
    {
        if (!novoDaVisita_ || atual_ != novoDaVisita_ || NovoIntocado())
            return false;
        const bool naLista = itens_ && itens_->IndiceDe(atual_) >= 0;
        return (naLista || NovoExibido()) && LerCampos() == formaDoNovo_;
    }

    void LembrarNovo() override
    {
        novoDaVisita_ = atual_;
        formaDoNovo_ = LerCampos();
    }

    // The visit's new record emptied again goes from the list and from the file (a code the table
    // has was kept at once) and an untouched new record is shown in its place, with no word.
    void DesistirDoEsvaziado() override
    {
        if (!NovoEsvaziado())
            return;
        if (itens_->IndiceDe(atual_) >= 0) {
            DescartarAtual();
            Efetivar();
        }
        IncluirNovo();
        ExibirAtual();
        MostrarTotais();
        SetModificado(false);
        LembrarNovo();
    }

    // The record goes: it is the visit's new one no more.
    void EsquecerNovo(const T* registro)
    {
        if (registro == novoDaVisita_)
            novoDaVisita_ = nullptr;
    }
    void MostrarPosicaoAtual() override { MostrarPosicao(Posicao(), Quantidade()); }

    void SelecionarPosicao(int posicao) override
    {
        if (posicao < 0 || posicao >= Quantidade())
            return;
        atual_ = itens_->Obter(posicao);
        ExibirAtual();
    }

    void SelecionarCodigo(const QString& codigo) override
    {
        ValidarCodigoPesquisa(codigo);
        auto* porCodigo = dynamic_cast<IObterPorCodigo<T>*>(itens_.get());
        if (!porCodigo)
            return;
        T* achado = porCodigo->ObterPorCodigo(codigo);
        atual_ = achado;
        ExibirAtual();
    }

    // A new record, in the list and pending.
    void IncluirNovo()
    {
        novoPendente_ = true;
        atual_ = novo_ = IncluirItem(CriarItem());
        AoIncluirNovo(*atual_);
        SetModificado(false);
    }

    std::shared_ptr<Iterador> itens_;
    T* atual_ = nullptr;
    // The pending new record while the pending flag is up.
    T* novo_ = nullptr;
    // The record made new in this visit, until it goes, and what the fields showed it untouched.
    // Only compared with the record shown, never followed; it is forgotten as the record goes
    // (EsquecerNovo, the dependants' LiberarPendente) and as the list is taken again from the
    // facade or let go (Recuperar, SoltarItens), as the pending new record is.
    const T* novoDaVisita_ = nullptr;
    Campos formaDoNovo_;

  private:
    void LimparNovo()
    {
        novoPendente_ = false;
        novo_ = nullptr;
    }

    T* Vizinho(const T* item) const
    {
        if (Quantidade() < 2)
            return nullptr;
        return itens_->TemProximo(item) ? itens_->Proximo(item) : itens_->Anterior(item);
    }
};
