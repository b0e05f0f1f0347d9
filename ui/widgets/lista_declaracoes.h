#pragma once
// The list of the declarations stored by the program, with their receipt number, CPF, name
// and state icon. The open, delete, recording, backup, transmission and print dialogs embed
// it; the identities listed belong to the facade's index, the list only shows them.

#include "ui/fichas/base/frame_generico.h"

#include <QIcon>
#include <QString>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class IIteratorIdDeclaracao;
class TIni;

class TfrListaIdDeclaracoes : public TFrameGenerico
{
  public:
    // Columns of the list, in the order shown.
    enum Coluna { ColunaRecibo = 0, ColunaCPF = 1, ColunaNome = 2 };
    // Icons by state: 2 complete, 3 complete recorded, 4 simplified, 5 simplified recorded,
    // 7 complete transmitted, 8 simplified transmitted. No row shows 0, 1 or 6: 1 and 6, the
    // stage marks alone, head the legend's "Gravada" and "Transmitida".
    static constexpr int QuantidadeIcones = 9;

    TfrListaIdDeclaracoes();
    ~TfrListaIdDeclaracoes() override;

    void Inicializar();
    // The declaration is not used: the list shows every stored declaration.
    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override {}
    // Shows the frame in `painel` with no declaration.
    void Ativar(QWidget* painel);
    using TFrameGenerico::Ativar;

    void CarregarLista();
    void Recarregar();
    void SetMostraLegenda(bool mostrar);
    bool GetMostraLegenda() const { return mostraLegenda_; }
    void SetMultiSelect(bool multiplas);
    bool GetMultiSelect() const { return multiSelect_; }
    // Sorts by CPF when the caption names it, by name otherwise, and remembers which together with
    // the direction, in one write of the settings.
    void Ordenar(const QString& legendaColuna);
    void ListViewColumnClick(int coluna);
    void PreencherItem(QTreeWidgetItem& item, const std::shared_ptr<IdDeclaracao>& declaracao) const;

    QTreeWidget* ListView() const { return listView_; }
    QWidget* PanLegenda() const { return panLegenda_; }
    std::shared_ptr<IdDeclaracao> Selecionada() const;
    // In list order.
    std::vector<std::shared_ptr<IdDeclaracao>> Selecionadas() const;
    std::shared_ptr<IdDeclaracao> DeclaracaoDoItem(const QTreeWidgetItem* item) const;
    // Takes the row out of the list (the declaration itself is untouched).
    void RemoverItem(QTreeWidgetItem* item);
    // Keeps only the rows of declarations delivered, whose delivered file and receipt in the
    // application folder's TRANSMITIDAS/ still pass their checks.
    void ManterSomenteTransmitidas();

    int GetColunaOrdenada() const { return colunaOrdenada_; }
    bool GetDescendente() const { return descendente_; }
    bool GetOrdenarPorCPF() const { return ordenarPorCPF_; }

    // The state key of a declaration and the icon it shows.
    static int ChaveEstado(const IdDeclaracao& declaracao);
    static int IndiceIcone(const IdDeclaracao& declaracao);
    // The receipt as shown: 10 digits, a hyphen and the 2 check digits; empty when none.
    static QString ReciboFormatado(const QString& recibo);
    static QIcon Icone(int indice);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // A row for `declaracao`, which the list keeps alive as long as the row.
    QTreeWidgetItem* AdicionarItem(std::shared_ptr<IdDeclaracao> declaracao);
    // The row shows (and keeps alive) another declaration.
    void SubstituirDeclaracao(QTreeWidgetItem& item, std::shared_ptr<IdDeclaracao> declaracao);
    // Empties the list.
    void Esvaziar();
    // Sorts as the settings say (by CPF or by name).
    void OrdenarComoGuardado();

  private:
    void MontarLista();
    void MontarLegenda();
    void OrdenarPorColuna(int coluna);
    void AplicarIcones();
    void AjustarColunas();

    bool mostraLegenda_ = true;
    bool multiSelect_ = false;
    int colunaOrdenada_ = -1;
    bool descendente_ = false;
    bool ordenarPorCPF_ = false;
    std::shared_ptr<TIni> ini_;
    QTreeWidget* listView_ = nullptr;
    QWidget* panLegenda_ = nullptr;
    // Keeps the listed identities alive as long as the rows point at them.
    std::vector<std::shared_ptr<IdDeclaracao>> declaracoes_;
};
