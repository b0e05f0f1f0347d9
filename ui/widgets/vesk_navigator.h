#pragma once
// The record navigator of the list fichas: a row of up to ten buttons (first, prior, next,
// last, insert, delete, edit, post, cancel, refresh). It knows nothing about data: a button
// only raises its before-click event and the ficha does the work. Fichas also call BtnClick
// to act as if a button had been pressed.

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <bitset>
#include <functional>
#include <initializer_list>

enum TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};

class TButtonSet
{
  public:
    static constexpr int Total = 10;

    TButtonSet() = default;
    TButtonSet(std::initializer_list<TNavigateBtn> botoes)
    {
        for (TNavigateBtn botao : botoes)
            bits_.set(static_cast<std::size_t>(botao));
    }
    static TButtonSet Todos() { return TButtonSet(std::bitset<Total>().set()); }

    bool Contem(TNavigateBtn botao) const { return bits_.test(static_cast<std::size_t>(botao)); }
    int Quantidade() const { return static_cast<int>(bits_.count()); }
    bool operator==(const TButtonSet&) const = default;

  private:
    explicit TButtonSet(std::bitset<Total> bits) : bits_(bits) {}
    std::bitset<Total> bits_;
};

class TVeskNavigator;

// One button: a speed button that never takes the keyboard focus itself; the navigator does.
class TNavButton : public QAbstractButton
{
  public:
    TNavButton(TVeskNavigator& navegador, TNavigateBtn indice);

    TNavigateBtn Indice() const { return indice_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

  private:
    void DesenharGlifo(QPainter& pintor, const QRect& area) const;

    TVeskNavigator& navegador_;
    TNavigateBtn indice_;
};

class TVeskNavigator : public QWidget
{
  public:
    using ENavClick = std::function<void(TVeskNavigator*)>;

    explicit TVeskNavigator(QWidget* parent = nullptr);

    static constexpr int LarguraInicial = 241;
    static constexpr int AlturaInicial = 25;
    static constexpr int LarguraMinimaBotao = 20;
    static constexpr int AlturaMinimaBotao = 18;

    // Raises the before-click event of button `indice` when one is assigned; nothing else.
    void BtnClick(TNavigateBtn indice);

    const TButtonSet& VisibleButtons() const { return visibleButtons_; }
    void SetVisibleButtons(const TButtonSet& botoes);
    bool Flat() const { return flat_; }
    void SetFlat(bool plano);
    // Line i is the hint of button i; an empty line leaves that button without one; lines
    // after the tenth are ignored.
    const QStringList& Hints() const { return hints_; }
    void SetHints(const QStringList& dicas);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool valor);
    // Aligned: its parent decides the width, and the pixels that do not divide evenly are
    // spread over the buttons; otherwise the navigator narrows to a whole number of buttons.
    bool Alinhado() const { return alinhado_; }
    void SetAlinhado(bool alinhado);

    void SetBefore(TNavigateBtn botao, ENavClick evento);
    ENavClick& BeforeBtnFirst() { return before_[nbFirst]; }
    ENavClick& BeforeBtnPrior() { return before_[nbPrior]; }
    ENavClick& BeforeBtnNext() { return before_[nbNext]; }
    ENavClick& BeforeBtnLast() { return before_[nbLast]; }
    ENavClick& BeforeBtnInsert() { return before_[nbInsert]; }
    ENavClick& BeforeBtnDelete() { return before_[nbDelete]; }

    TNavButton* Botao(TNavigateBtn indice) const { return botoes_[indice]; }
    int LarguraBotao() const { return larguraBotao_; }
    TNavigateBtn BotaoFocado() const { return focado_; }
    // Runs the layout again (after loading, on every resize and when the buttons change).
    void Organizar();

  protected:
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void changeEvent(QEvent* evento) override;

  private:
    friend class TNavButton;
    void AplicarDicas();
    void Focar(TNavigateBtn indice);
    void MoverFoco(int passo);

    std::array<TNavButton*, TButtonSet::Total> botoes_{};
    std::array<ENavClick, TButtonSet::Total> before_;
    TButtonSet visibleButtons_ = TButtonSet::Todos();
    QStringList hints_;
    bool flat_ = false;
    bool tabStop_ = false;
    bool alinhado_ = false;
    bool organizando_ = false;
    int larguraBotao_ = 0;
    TNavigateBtn focado_ = nbFirst;
};
