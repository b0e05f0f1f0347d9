#pragma once
// The computation of the rural activity's result of one group, Brazil or abroad, with the few
// amounts typed there (the previous years' loss, the arbitration abroad, the receipts for
// future delivery, the advances). One object serves both groups of the tree.
//
// A simplified declaration with a negative taxable result is offered, at every load, the move
// to the complete model (TfrConversaoAR): the conversion closes and reopens the declaration,
// which frees this ficha, so the ficha asks the main window for it and returns.

#include <QDialog>
#include <array>
#include <optional>

#include "model/id_declaracao.h"
#include "ui/fichas/base/frame_generico.h"

class QLabel;
class ResultadoAR;
class TEditValor;

// The question of the model offered when the rural result is negative: Yes (also the Escape
// key) moves to the complete model, No keeps the simplified one.
class TfrConversaoAR : public QDialog
{
  public:
    explicit TfrConversaoAR(QWidget* dono = nullptr);

    // True for "&SIM (Declaração Completa)".
    static bool Perguntar();

    static QString Texto();

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

class TfmResultadoAR : public TFrameGenerico
{
  public:
    TfmResultadoAR();

    static constexpr int ContextoAjuda = 9504;
    static inline const QString kTituloRural = QStringLiteral("Apuração do Resultado");
    static inline const QString kLinha8Zerada = QStringLiteral(
        "O valor da linha 8, \"Prejuízo a compensar\", foi \"zerado\" em virtude da opção pela tributação "
        "simplificada.");
    static inline const QString kLinha7Zerada = QStringLiteral(
        "O valor da linha 7, \"Prejuízo a compensar\", foi \"zerado\" em virtude da opção pela tributação "
        "simplificada.");

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Atualizar() override;
    void Gravar() override;

    bool Exterior() const;
    const QString& Grupo() const { return grupo_; }

    // The lines in tab order, as the user sees them.
    enum Linha {
        ReceitaBrutaTotal,
        DespesasCusteioInvestimento,
        ResultadoI,
        PrejuizoExercicioAnterior,
        ResultadoAposCompensacao,
        OpcaoArbitramento,
        ResultadoTributavel,
        PrejuizoCompensar,
        ReceitaEntregaFutura,
        Adiantamento,
        ResultadoNaoTributavel,
        QuantidadeLinhas
    };
    TEditValor* Campo(Linha linha) const { return linhas_[linha].campo; }
    QLabel* Numero(Linha linha) const { return linhas_[linha].numero; }
    QLabel* Legenda(Linha linha) const { return linhas_[linha].legenda; }

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

  private:
    struct TLinha {
        QLabel* numero = nullptr;
        QLabel* legenda = nullptr;
        TEditValor* campo = nullptr;
    };

    void CriarControles();
    void LigarEventos();
    void LerGrupo();
    void MostrarLinhasDoGrupo();
    void Posicionar(Linha linha, int vaga);
    void Exibir();
    // Returns true when the declaration is to be converted (the window does it afterwards).
    bool OferecerConversao();
    const IdDeclaracao& Id() const { return *id_; }

    void SairPrejuizo();
    void SairArbitramento();
    void SairValorDigitado(TEditValor* campo, double (ResultadoAR::*obter)() const,
                           void (ResultadoAR::*guardar)(double));

    std::optional<IdDeclaracao> id_;
    QString grupo_;
    ResultadoAR* resultado_ = nullptr;
    std::array<TLinha, QuantidadeLinhas> linhas_{};
    bool preenchendo_ = false;
};
