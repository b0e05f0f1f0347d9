/*
 * Turns the compiled-in layout texts into field widths and offsets, and uses them to cut columns
 * out of fixed-width lines or put them back. The texts are parsed together on first use into one
 * static table that the width, size and offset queries share. Fields are numbered from 1 and field
 * 1 is the table's name, so the first real column is field 2. A caller takes the offsets from
 * CalcularDeslocamentos and passes them to LerCampo or GravarCampo with the same table number,
 * because the widths are looked up again by table.
 */
#include "model/layouts_tabelas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace
{

// Only the 17 tables with a number in TDefRepositorios::Tabela are ever read or written; the
// other layouts are kept so that the numbering stays that of the table files.
constexpr std::array<const char*, TDefRepositorios::kQuantidadeLayouts> kLayouts = {
    "Bens,2,120,17,17",
    "Contribuinte,11,60,10,12,2,60,3,60,60,8,15,20,13,30,2,8,2,8,60,2,20,3,3,11",
    "Dependentes,2,60,11,10",
    "UFs,2,20",
    "NaturezaOcupacao,2,117",
    "Representacoes,3,25,25,40",
    "OcupPrincipal1,2,100",
    "OcupPrincipal2,2,3,140",
    "RendPJ,14,60,17,17,17,17",
    "Dependencias,2,120",
    "Declaracao,1,1,1,1,1,1,2,2,3,5,2,13,2,11,17,17,11,60,10,10",
    "DeclaracaoEspolio,1,1,1,1,1,11,1,2,2,3,5,2,13,2,11,25,4,30,10,10",
    "DeclaracaoSaida,1,1,1,1,1,11,1,2,2,3,5,2,13,2,11,10,10",
    "Inventariante,11,60,60",
    "Procurador,11,60,60",
    "RendaVariavel,2,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,"
    "17,17,17,17,17,17",
    "TipoBens,2,120",
    "TipoDivida,2,60",
    "Dividas,2,120,17,17",
    "Conjuge,11,17,17,17,17,17,1,1",
    "BensImovel,2,60,14,60,1,1,1,1,1,1,1,10,17,17,17,17,17,17,17,17,10,60,17,17,17,60,8,15,20,8,"
    "30,2,1,1,1,1,1,1,1,17,17",
    "RendTributaveisImpPago,14,17,17,17,17,17",
    "PrazoImovel,2,17,6,17,17,17,2",
    "RendPessoaFisica,2,17,17,17,17,17,17,17",
    "Pagamento,14,2,60,17,17",
    "ReducaoImovel,6,17,4,17,6,17,2",
    "BensMovel,2,60,14,60,1,1,1,1,1,1,1,10,17,17,17,17,17,17,17,17,10,60,17,17",
    "IdentificacaoAR,2,60,55,17,17,1,8",
    "PrazoMovel",
    "RendIsentosNaoTrib,15,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17,17",
    "ParticipacaoSocietaria,2,60,14,60,1,1,1,1,1,1,1,10,17,17,17,17,17,17,17,17,14,60,20,2,1,17",
    "PrazoParticipacaoSocietaria",
    "TipoPagamentos,2,90",
    "ApuracaoCustoParticipacaoSocietaria,1,10,1,17,17,17,17,17,17,17,17,17,2",
    "CustoAquisicaoParticipacaoSocietaria,1,17,17,17,2",
    "TipoAtividadesRurais,2,140",
    "CondicoesExploracao,1,60",
    "Bancos,3,60",
    "RendTributacaoExclusiva,17,17,17,17,60",
    "BensAR,2,120,17",
    "DividasAR,2,120,17,17,17",
    "ReceitasDespesasAR,2,17,17",
    "RebanhoAR,2,17,17,17,17,17",
    "TipoBensAR,2,120",
    "Paises,3,42",
    "Municipios,4,56",
    "TipoLogradouros,15,1",
    "Ceps,4,8,8",
};

// Whitespace as QChar::isSpace sees a Latin-1 character.
constexpr bool EhEspaco(char c)
{
    // Where char is signed, 0x85 and 0xA0 would be negative and never match without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= '\t' && u <= '\r') || u == 0x85 || u == 0xA0;
}

// Narrows the view without copying; a field of blanks alone comes out empty.
std::string_view Aparado(std::string_view campo)
{
    while (!campo.empty() && EhEspaco(campo.front()))
        campo.remove_prefix(1);
    while (!campo.empty() && EhEspaco(campo.back()))
        campo.remove_suffix(1);
    return campo;
}

// The field read as QString::trimmed().toInt() reads it: an optional sign and decimal digits,
// blanks around them allowed; 0 when it is not such a number or does not fit an int.
int Largura(std::string_view campo)
{
    // The usual field, a few plain digits, is read on the spot.
    if (!campo.empty() && campo.size() <= 9 &&
        std::all_of(campo.begin(), campo.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // At most nine digits get here, so the largest value, 999999999, fits a 32-bit int and
        // needs no overflow check.
        int largura = 0;
        for (const char c : campo)
            largura = largura * 10 + (c - '0');
        return largura;
    }
    campo = Aparado(campo);
    // std::from_chars takes a minus sign but not a plus, so the plus is dropped first. "+-5" keeps
    // its plus and therefore reads as 0, not as -5.
    if (campo.size() > 1 && campo[0] == '+' && campo[1] != '-')
        campo.remove_prefix(1);
    int largura = 0;
    const char* fim = campo.data() + campo.size();
    const auto [lido, erro] = std::from_chars(campo.data(), fim, largura);
    // Requiring the whole field to be consumed makes "12a" give 0 instead of 12; a number too
    // large for an int sets the error and also gives 0.
    return erro == std::errc() && lido == fim ? largura : 0;
}

// Each layout's fields, parsed once: every line of every table asks for them. The layout
// texts are read as they are compiled in, with no intermediate strings.
struct LayoutAnalisado {
    QString nome;
    std::vector<int> larguras; // per field, the name's (0) included; 0 when not a number
    // Sum of the column widths, without the name.
    int tamanhoRegistro = 0;
    // Start of each field within a line, counted from 0 and indexed by field number minus 1.
    QList<int> deslocamentos;
};

LayoutAnalisado Analisar(std::string_view texto)
{
    LayoutAnalisado layout;
    // One more field than there are commas, so a layout that is only a name has one field and a
    // record size of 0.
    const auto campos = static_cast<std::size_t>(std::count(texto.begin(), texto.end(), ',')) + 1;
    layout.larguras.resize(campos);
    layout.deslocamentos.resize(static_cast<qsizetype>(campos));
    std::size_t inicio = 0;
    for (std::size_t campo = 0; campo < campos; ++campo) {
        std::size_t fim = inicio;
        while (fim < texto.size() && texto[fim] != ',')
            ++fim;
        const std::string_view textoDoCampo = texto.substr(inicio, fim - inicio);
        if (campo == 0) {
            layout.nome =
                QString::fromLatin1(textoDoCampo.data(), static_cast<qsizetype>(textoDoCampo.size()));
            // simplified() would leave a name without blanks as it is, so it is called only when
            // there is one.
            if (std::any_of(textoDoCampo.begin(), textoDoCampo.end(), EhEspaco))
                layout.nome = layout.nome.simplified();
        }
        layout.larguras[campo] = Largura(textoDoCampo);
        // Steps over the comma. After the last field this lies past the end of the text, where
        // substr would throw, but the loop has ended by then.
        inicio = fim + 1;
    }
    // The name's offset is 0, then each column starts where the one before it ends.
    int* deslocamentos = layout.deslocamentos.data();
    deslocamentos[0] = 0;
    for (std::size_t campo = 1; campo < campos; ++campo) {
        // For "Dependentes,2,60,11,10" the offsets come out as 0, 0, 2, 62, 73 and the record size
        // as 83.
        deslocamentos[campo] = layout.tamanhoRegistro;
        layout.tamanhoRegistro += layout.larguras[campo];
    }
    return layout;
}

const LayoutAnalisado& Analisado(int tabela)
{
    // Initialised once, on the first call, even when threads race for it; the references returned
    // stay valid until the program's statics are destroyed.
    static const std::array<LayoutAnalisado, TDefRepositorios::kQuantidadeLayouts> layouts = [] {
        std::array<LayoutAnalisado, TDefRepositorios::kQuantidadeLayouts> todos;
        for (std::size_t t = 0; t < todos.size(); ++t)
            todos[t] = Analisar(kLayouts[t]);
        return todos;
    }();
    if (tabela < 0 || tabela >= TDefRepositorios::kQuantidadeLayouts)
        throw std::out_of_range("layout de tabela inexistente");
    return layouts[static_cast<std::size_t>(tabela)];
}

// Offset and width of a column field; false for the name field or a field past the end.
bool LocalizarColuna(const QList<int>& deslocamentos, int campo, int tabela, int& inicio, int& largura)
{
    // Field 1 has offset 0 just like field 2, so it must be refused here or the name would be
    // taken for a column.
    if (campo < 2 || campo > deslocamentos.size())
        return false;
    inicio = deslocamentos[campo - 1];
    largura = TDefRepositorios::ObterTamanhoCampo(tabela, campo);
    // A width of 0, from a field this table lacks or one that is not a number, means there is no
    // column.
    return largura > 0;
}

} // namespace

QString TDefRepositorios::ObterLayout(int tabela)
{
    if (tabela < 0 || tabela >= kQuantidadeLayouts)
        throw std::out_of_range("layout de tabela inexistente");
    // The raw text, name and commas included, needs no parsing, hence the separate range check.
    return QString::fromLatin1(kLayouts[static_cast<std::size_t>(tabela)]);
}

QString TDefRepositorios::ObterNomeTabela(int tabela)
{
    return Analisado(tabela).nome;
}

int TDefRepositorios::ObterTamanhoCampo(int tabela, int campo)
{
    const std::vector<int>& larguras = Analisado(tabela).larguras;
    // A field outside the layout gives 0, as the name field does, whereas a bad table number
    // throws.
    if (campo < 1 || campo > static_cast<int>(larguras.size()))
        return 0;
    return larguras[static_cast<std::size_t>(campo - 1)];
}

int TDefRepositorios::ObterQuantidadeCampos(int tabela)
{
    // Counts the name too: "Bens,2,120,17,17" has 5 fields but 4 columns.
    return static_cast<int>(Analisado(tabela).larguras.size());
}

int TDefRepositorios::ObterTamanhoRegistro(int tabela)
{
    return Analisado(tabela).tamanhoRegistro;
}

QList<int> TDefRepositorios::CalcularDeslocamentos(int tabela)
{
    // QList is implicitly shared: the copy is cheap, and a caller changing it leaves the table
    // untouched.
    return Analisado(tabela).deslocamentos;
}

QString TDefRepositorios::LerCampo(const QString& linha, const QList<int>& deslocamentos, int campo,
                                   int tamanhoRegistroMaisUm, int tabela)
{
    int inicio = 0, largura = 0;
    if (!LocalizarColuna(deslocamentos, campo, tabela, inicio, largura))
        return {};
    // Lines may arrive without their trailing blanks; padding restores the missing columns, and a
    // longer line is not cut.
    const QString completa = linha.leftJustified(tamanhoRegistroMaisUm, u' ');
    QString valor = completa.mid(inicio, largura);
    // Only the right end is trimmed, and control characters such as a carriage return go along
    // with the blanks. Leading blanks are kept as part of the value.
    while (!valor.isEmpty() && valor.back() <= u' ')
        valor.chop(1);
    return valor;
}

QString TDefRepositorios::GravarCampo(const QString& linha, const QList<int>& deslocamentos,
                                      const QString& valor, int campo, int tabela)
{
    int inicio = 0, largura = 0;
    if (!LocalizarColuna(deslocamentos, campo, tabela, inicio, largura))
        return linha;
    // Pads just far enough for the column to exist: field 3 of Dependentes starts at 2 and is 60
    // wide, so the line becomes at least 62 long. Anything beyond stays.
    QString resultado = linha.leftJustified(inicio + largura, u' ');
    // The last argument cuts a value that is too long, so exactly the column's width is replaced
    // and the columns after it do not shift.
    resultado.replace(inicio, largura, valor.leftJustified(largura, u' ', true));
    return resultado;
}
