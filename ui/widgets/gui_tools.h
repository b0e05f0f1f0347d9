#pragma once
// Fillers of the pick-lists from the reference tables, and the cell painting of the fichas'
// value grids.

#include <QList>
#include <QRect>
#include <QString>
#include <memory>

#include "model/tabelas.h"

class IFachadaVesk;
class QPainter;
class QTableWidget;
class QTreeWidget;
class TGridBox;

using LargurasColunas = QList<int>;

// How one grid cell is painted.
enum TTipoCelula { CelulaTitulo = 0, CelulaFixa = 1, CelulaSelecionada = 2, CelulaNormal = 3 };
enum TFormatoCelula { FormatoEsquerda, FormatoDireita, FormatoCentralizado };

struct TEstiloCelula {
    int tipo;
    TFormatoCelula formato;
    bool negrito;
    // Lines of a word-wrapped text, for its vertical placement; a text aligned left is
    // word-wrapped when it may take more than one.
    int linhas;
};

class TGUITools
{
  public:
    TGUITools() = delete;

    // Code and description tables: the box is filled once; a filled box is left alone.
    static void PreencherUF(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras);
    static void PreencherNaturezaOcupacao(TGridBox& caixa, IIteratorTabela& tabela,
                                          const LargurasColunas& larguras);
    static void PreencherTiposBem(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras);
    static void PreencherTiposDivida(TGridBox& caixa, IIteratorTabela& tabela,
                                     const LargurasColunas& larguras);
    static void PreencherTiposBemAR(TGridBox& caixa, IIteratorTabela& tabela,
                                    const LargurasColunas& larguras);
    static void PreencherCodigosImovelAR(TGridBox& caixa, IIteratorTabela& tabela,
                                         const LargurasColunas& larguras);
    static void PreencherPaises(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras);
    static void PreencherBancos(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras);
    static void PreencherLista(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras);
    // Descriptions folded to the delivery alphabet and trimmed.
    static void PreencherTiposLogradouro(TGridBox& caixa, IIteratorTabela& tabela,
                                         const LargurasColunas& larguras);

    // Refilled on every call: the municipalities of one state (name, code), found under
    // the state's header row of the table.
    static void PreencherMunicipios(TGridBox& caixa, IIteratorTabela& tabela, const QString& uf,
                                    const LargurasColunas& larguras);
    // Refilled on every call: the CEP ranges of one municipality.
    static void PreencherCEP(TGridBox& caixa, IIteratorCEP& tabela, const QString& codigoMunicipio,
                             const LargurasColunas& larguras);
    static void PreencherRepresentacoes(QTreeWidget& lista, IIteratorRepresentacao& tabela,
                                        const LargurasColunas& larguras);

    // The same fillers with the table obtained from the facade, as the screens call them.
    static void PreencherUF(TGridBox& caixa, IFachadaVesk& fachada, const LargurasColunas& larguras);
    static void PreencherNaturezaOcupacao(TGridBox& caixa, IFachadaVesk& fachada,
                                          const LargurasColunas& larguras);
    static void PreencherTiposBem(TGridBox& caixa, IFachadaVesk& fachada, const LargurasColunas& larguras);
    static void PreencherTiposDivida(TGridBox& caixa, IFachadaVesk& fachada, const LargurasColunas& larguras);
    static void PreencherTiposBemAR(TGridBox& caixa, IFachadaVesk& fachada, const LargurasColunas& larguras);
    static void PreencherCodigosImovelAR(TGridBox& caixa, IFachadaVesk& fachada,
                                         const LargurasColunas& larguras);
    static void PreencherPaises(TGridBox& caixa, IFachadaVesk& fachada, const LargurasColunas& larguras);
    static void PreencherTiposLogradouro(TGridBox& caixa, IFachadaVesk& fachada,
                                         const LargurasColunas& larguras);
    static void PreencherBancos(TGridBox& caixa, IFachadaVesk& fachada, const LargurasColunas& larguras);
    static void PreencherMunicipios(TGridBox& caixa, IFachadaVesk& fachada, const QString& uf,
                                    const LargurasColunas& larguras);
    static void PreencherCEP(TGridBox& caixa, IFachadaVesk& fachada, const QString& codigoMunicipio,
                             const LargurasColunas& larguras);
    static void PreencherRepresentacoes(QTreeWidget& lista, IFachadaVesk& fachada,
                                        const LargurasColunas& larguras);

    static bool EhUF(const QString& texto);
    // "Jan" to "Dez" into `coluna`, from `primeiraLinha` on.
    static void PreencherMeses(QTableWidget& grade, int coluna, int primeiraLinha);

    static TEstiloCelula EstiloCelula(int tipo, int coluna, int linha, int linhas, bool totais);
    static void DesenharTexto(QPainter& pintor, const QRect& retangulo, int dx, int dy, const QString& texto,
                              TFormatoCelula formato, int tipo, int linhas, bool negrito = false);
    // The cell painting the fichas hook on their value grids.
    static void DesenharCelula(QPainter& pintor, const QTableWidget& grade, int tipo, int coluna, int linha,
                               const QRect& retangulo, int linhas, bool totais);
};
