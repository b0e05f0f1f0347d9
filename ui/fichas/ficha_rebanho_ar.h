#pragma once
// The movement of the herd in 2005, in Brazil or abroad: the five species by the five
// movements (initial stock, acquisitions, births, consumption and losses, sales) with the final
// stock of each species computed from its row. No stored combination may leave a species with
// a negative final stock: such a value is refused and its cell set back to 0,00. One object
// serves both groups of the tree.

#include <memory>
#include <optional>

#include "model/id_declaracao.h"
#include "ui/fichas/base/frame_generico.h"

class IIteratorRebanhoAR;
class TGradeAR;

class TfmRebanhoAR : public TFrameGenerico
{
  public:
    TfmRebanhoAR();

    static constexpr int ContextoAjuda = 9505;
    static inline const QString kTituloRural = QStringLiteral("Movimentação do Rebanho");
    static constexpr int ColunaFinal = 7;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Atualizar() override;
    void Gravar() override;

    TGradeAR* Grade() const { return sgARRebanho_; }
    bool Exterior() const;
    const QString& Grupo() const { return grupo_; }

  private:
    void Dimensionar();
    // The ficha as large as the grid it holds, which grows with its texts.
    void AcompanharGrade();
    void LerGrupo();
    void Preencher();
    void CalcularFinais();
    // The movement of one species from its cell; raises EErroVesk when it would leave the
    // species with a negative final stock (the record keeps its value).
    void GuardarCelula(int linha, int coluna, double valor);
    // The current cell stored on a move; false when refused (the cell shows 0,00 again).
    bool GuardarAoMover(int linha, int coluna, bool aviso);
    void GuardarTodas();
    IFachadaVesk& FachadaAtual() const;
    const IdDeclaracao& Id() const { return *id_; }

    std::optional<IdDeclaracao> id_;
    QString grupo_;
    QString ultimoGrupo_;
    std::shared_ptr<IIteratorRebanhoAR> rebanho_;
    TGradeAR* sgARRebanho_;
};
