#include "model/layouts_tabelas.h"

#include <QStringList>
#include <array>
#include <stdexcept>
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

QStringList Campos(int tabela)
{
    return TDefRepositorios::ObterLayout(tabela).split(u',');
}

// Each layout's fields, parsed once: every line of every table asks for them, and splitting the
// layout text per request was most of the time spent loading the tables.
struct LayoutAnalisado {
    QString nome;
    std::vector<int> larguras; // per field, the name's (0) included; 0 when not a number
    int tamanhoRegistro = 0;
    QList<int> deslocamentos;
};

const LayoutAnalisado& Analisado(int tabela)
{
    static const std::array<LayoutAnalisado, TDefRepositorios::kQuantidadeLayouts> layouts = [] {
        std::array<LayoutAnalisado, TDefRepositorios::kQuantidadeLayouts> todos;
        for (int t = 0; t < TDefRepositorios::kQuantidadeLayouts; ++t) {
            LayoutAnalisado& layout = todos[static_cast<std::size_t>(t)];
            const QStringList campos = Campos(t);
            layout.nome = campos.first().simplified();
            layout.deslocamentos.append(0);
            for (const QString& campo : campos) {
                bool ok = false;
                const int largura = campo.trimmed().toInt(&ok);
                layout.larguras.push_back(ok ? largura : 0);
            }
            for (std::size_t campo = 1; campo < layout.larguras.size(); ++campo) {
                layout.deslocamentos.append(layout.tamanhoRegistro);
                layout.tamanhoRegistro += layout.larguras[campo];
            }
        }
        return todos;
    }();
    if (tabela < 0 || tabela >= TDefRepositorios::kQuantidadeLayouts)
        throw std::out_of_range("layout de tabela inexistente");
    return layouts[static_cast<std::size_t>(tabela)];
}

// Offset and width of a column field; false for the name field or a field past the end.
bool LocalizarColuna(const QList<int>& deslocamentos, int campo, int tabela, int& inicio, int& largura)
{
    if (campo < 2 || campo > deslocamentos.size())
        return false;
    inicio = deslocamentos[campo - 1];
    largura = TDefRepositorios::ObterTamanhoCampo(tabela, campo);
    return largura > 0;
}

} // namespace

QString TDefRepositorios::ObterLayout(int tabela)
{
    if (tabela < 0 || tabela >= kQuantidadeLayouts)
        throw std::out_of_range("layout de tabela inexistente");
    return QString::fromLatin1(kLayouts[static_cast<std::size_t>(tabela)]);
}

QString TDefRepositorios::ObterNomeTabela(int tabela)
{
    return Analisado(tabela).nome;
}

int TDefRepositorios::ObterTamanhoCampo(int tabela, int campo)
{
    const std::vector<int>& larguras = Analisado(tabela).larguras;
    if (campo < 1 || campo > static_cast<int>(larguras.size()))
        return 0;
    return larguras[static_cast<std::size_t>(campo - 1)];
}

int TDefRepositorios::ObterQuantidadeCampos(int tabela)
{
    return static_cast<int>(Analisado(tabela).larguras.size());
}

int TDefRepositorios::ObterTamanhoRegistro(int tabela)
{
    return Analisado(tabela).tamanhoRegistro;
}

QList<int> TDefRepositorios::CalcularDeslocamentos(int tabela)
{
    return Analisado(tabela).deslocamentos;
}

QString TDefRepositorios::LerCampo(const QString& linha, const QList<int>& deslocamentos, int campo,
                                   int tamanhoRegistroMaisUm, int tabela)
{
    int inicio = 0, largura = 0;
    if (!LocalizarColuna(deslocamentos, campo, tabela, inicio, largura))
        return {};
    const QString completa = linha.leftJustified(tamanhoRegistroMaisUm, u' ');
    QString valor = completa.mid(inicio, largura);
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
    QString resultado = linha.leftJustified(inicio + largura, u' ');
    resultado.replace(inicio, largura, valor.leftJustified(largura, u' ', true));
    return resultado;
}
