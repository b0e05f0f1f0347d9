#pragma once
// "Informações do Cônjuge": the spouse's CPF and, when the declaration is not a joint one and
// the couple's common assets are in it, the spouse's own figures in the layout of the model the
// spouse filed, with the spouse's result. When the spouse's own declaration is stored here too,
// its figures can be imported straight into the ficha. Saved when left.

#include <memory>

#include "ui/fichas/base/frame_generico.h"

class Conjuge;
class Declaracao;
class IdDeclaracao;
class QLabel;
class QLineEdit;
class TBevelLabel;
class TEditValor;
class TGrupoOpcoes;

class TfmConjuge : public TFrameGenerico
{
  public:
    TfmConjuge();
    ~TfmConjuge() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override;

    QLineEdit* Cpf() const;
    TGrupoOpcoes* PerguntaBens() const;
    TGrupoOpcoes* PerguntaModelo() const;
    TEditValor* Figura(const char* nome) const;
    TBevelLabel* Resultado() const;

    // The program-wide marker: "x" when a change of the common-assets answer re-evaluates the
    // ficha, "y" when the next one does not.
    static QString ReavaliarBens();

    static constexpr int ContextoAjuda = 8501;
    static inline const QString kCpfInvalido =
        QStringLiteral("Número de inscrição no CPF do cônjuge inválido.");
    static inline const QString kPerguntarConjunta =
        QStringLiteral("Para o preenchimento dos demais campos desta ficha, deve ser primeiramente "
                       "respondida a pergunta \"Esta "
                       "declaração é em conjunto?\" na ficha \"Identificação\".");
    static inline const QString kDeclaracaoConjunta = QStringLiteral(
        "Não há necessidade de preenchimento dos demais campos desta ficha, uma vez que a declaração é em "
        "conjunto, conforme informação dada na ficha \"Identificação\"");
    static inline const QString kSemBensComuns =
        QStringLiteral("Não há necessidade de preenchimento desta ficha.");
    static inline const QString kImportar = QStringLiteral(
        "Este programa detectou, no disco rígido, a existência de declaração do cônjuge. O programa pode "
        "fazer a "
        "importação dos dados diretamente para esta ficha, desde que a declaração do cônjuge esteja "
        "completamente preenchida. Deseja fazer a importação?");

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The import question, captioned "Informação", with "Sim" and "Não" ("Não" the default).
class TfmConjugeDlg
{
  public:
    TfmConjugeDlg() = delete;

    // True for "Sim".
    static bool Perguntar(const QString& mensagem);
};
