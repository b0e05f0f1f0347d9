#pragma once
// The catalogue of fixed-width record layouts of the reference-table files: per layout
// number, the table's name (also its file's name) and the width of each column.

#include <QList>
#include <QString>

class TDefRepositorios
{
  public:
    TDefRepositorios() = delete;

    static constexpr int kQuantidadeLayouts = 48;

    // Table numbers of the layouts that the reference-table repository reads.
    enum Tabela : int {
        UFs = 3,
        NaturezaOcupacao = 4,
        Representacoes = 5,
        OcupPrincipal1 = 6,
        OcupPrincipal2 = 7,
        Dependencias = 9,
        TipoBens = 16,
        TipoDivida = 17,
        TipoPagamentos = 32,
        TipoAtividadesRurais = 35,
        CondicoesExploracao = 36,
        Bancos = 37,
        TipoBensAR = 43,
        Paises = 44,
        Municipios = 45,
        TipoLogradouros = 46,
        Ceps = 47,
    };

    // The layout text, "name,width,width..."; a number outside 0-47 raises std::out_of_range.
    static QString ObterLayout(int tabela);
    static QString ObterNomeTabela(int tabela);
    // Field 1 is the name, so the first column is field 2; 0 when the field is not a number.
    static int ObterTamanhoCampo(int tabela, int campo);
    // Name included.
    static int ObterQuantidadeCampos(int tabela);
    static int ObterQuantidadeColunas(int tabela) { return ObterQuantidadeCampos(tabela) - 1; }
    static int ObterTamanhoRegistro(int tabela);

    // Offsets per field: 0 for the name, then where each column starts in the line.
    static QList<int> CalcularDeslocamentos(int tabela);

    // The column's text cut from the line, right-trimmed; a short line reads as blanks.
    static QString LerCampo(const QString& linha, const QList<int>& deslocamentos, int campo,
                            int tamanhoRegistroMaisUm, int tabela);
    // The line with `valor` written over the column, blank-padded or cut to its width.
    static QString GravarCampo(const QString& linha, const QList<int>& deslocamentos, const QString& valor,
                               int campo, int tabela);
};
