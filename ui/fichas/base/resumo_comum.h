#pragma once
// What the summary screens share: their rows of a caption beside a framed amount, grouped under
// section captions, and the bank account that receives a refund with its rule.

#include <QString>
#include <functional>

#include "model/contribuinte.h"

class Declaracao;
class IFachadaVesk;
class IdDeclaracao;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;
class TBevelLabel;
class TGridBox;

// An amount as every summary shows it: 1.234,56, its sign kept, right-aligned.
void EscreverValor(TBevelLabel* rotulo, double valor);
TBevelLabel* NovoValorResumo(QWidget* pai, const char* nome);

// Lays the rows of a summary out on a grid: a bold section caption, then caption and value
// rows. Captions are named when the screen changes them later.
class TMontadorResumo
{
  public:
    TMontadorResumo(QWidget* pai, QGridLayout* grade, int coluna = 0);

    QLabel* Secao(const QString& legenda);
    TBevelLabel* Linha(const char* controle, const QString& legenda, const char* nomeLegenda = nullptr);
    QLabel* UltimaLegenda() const { return ultimaLegenda_; }
    int Linhas() const { return linha_; }
    void Espaco();
    // A row of its own spanning caption and value.
    void Adicionar(QWidget* widget);
    void Adicionar(QLayout* layout);

  private:
    QWidget* pai_;
    QGridLayout* grade_;
    int coluna_;
    int linha_ = 0;
    QLabel* ultimaLegenda_ = nullptr;
};

// The five bank controls of a summary screen.
struct TControlesBancarios {
    TGridBox* banco = nullptr;
    QLineEdit* agencia = nullptr;
    QLineEdit* dvAgencia = nullptr;
    QLineEdit* conta = nullptr;
    QLineEdit* dvConta = nullptr;

    void Habilitar(bool habilitar) const;
    void Escrever(const InformacoesBancarias& informacoes) const;
    void Ler(InformacoesBancarias& informacoes) const;
    void ParaCada(const std::function<void(QWidget*)>& acao) const;
};

// Names and captions of a screen's bank controls (an empty caption puts no label).
struct TDefinicaoBancaria {
    const char* agencia;
    const char* dvAgencia;
    const char* conta;
    const char* dvConta;
    QString legendaBanco;
    QString legendaAgencia;
    QString legendaDVAgencia;
    QString legendaConta;
    QString legendaDVConta;
};

// Creates the five controls with their captions in `grade`, three rows from `linha` on: the
// bank, the agency with its digit, the account with its digit.
TControlesBancarios CriarControlesBancarios(QWidget* pai, QGridLayout* grade, int linha,
                                            const TDefinicaoBancaria& definicao);

// Only a refund is credited to an account, and a refund to a taxpayer living abroad always to
// one fixed agency. Answers whether the address is abroad.
bool AplicarRegraBancaria(IFachadaVesk& fachada, const IdDeclaracao& id, InformacoesBancarias& informacoes,
                          double restituir, const TControlesBancarios& controles);

// What a summary ficha stores of the declaration: the account that receives a refund and the quota
// count. Its save writes only when they changed since it loaded or last saved them, so that a look
// stores nothing of what another ficha left unsaved in the declaration (what the identification
// filled in as it showed).
struct GuardadoDoResumo {
    InformacoesBancarias bancarias;
    int quotas = 0;

    static GuardadoDoResumo Da(const Declaracao& declaracao);
    bool operator==(const GuardadoDoResumo&) const = default;
};

inline const QString kBancoExterior = QStringLiteral("001");
inline const QString kAgenciaExterior = QStringLiteral("0686");
inline const QString kDVAgenciaExterior = QStringLiteral("6");
