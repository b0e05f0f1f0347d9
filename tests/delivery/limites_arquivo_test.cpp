// The largest values the fichas let be typed, and the totals allow, are written into the
// declaration file; a value that still does not fit stops the recording with a message that
// names the ficha and the field, after the pendencies have already reported it.

#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "model/declaracao.h"
#include "model/receitas_despesas_ar.h"
#include "tests/delivery/declaracao_preenchida.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace preenchida;

namespace
{

constexpr double kMaiorValor = 99999999999.99;    // money: 11 integer digits
constexpr double kMaiorNegativo = -9999999999.99; // the sign takes one of them
constexpr double kMaiorQuantidade = 99999999.99;  // the herd: 8 integer digits
constexpr double kMaiorArea = 999999999.9;        // the area: 9 integer digits, 1 decimal

// A text filling its field: words up to the last column, no blank at the end.
QString TextoCheio(int largura)
{
    QString texto;
    while (texto.size() < largura)
        texto += QStringLiteral("TEXTO ");
    texto.truncate(largura);
    if (texto.endsWith(u' '))
        texto[largura - 1] = u'X';
    return texto;
}

QStringList LinhasDoTipo(const QString& caminho, const QString& tipo)
{
    DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
    documento.Carregar();
    QStringList linhas;
    for (const QString& linha : documento.Linhas())
        if (linha.startsWith(tipo))
            linhas << linha;
    return linhas;
}

QString ColunaDoLimite(const QString& linha, int inicio, int largura)
{
    return linha.mid(inicio - 1, largura);
}

QStringList ErrosDeTamanho(Declaracao& declaracao)
{
    ListaPendencias lista;
    declaracao.VerificarPendencias(lista);
    QStringList erros;
    for (const Pendencia& p : lista)
        if (p.GetErro() && p.GetMensagem().contains(QLatin1String("excede o tamanho do campo no arquivo")))
            erros << p.GetFicha() + QStringLiteral(": ") + p.GetMensagem();
    return erros;
}

class LimitesArquivoTest : public DeclaracaoPreenchidaTest
{
  protected:
    // Every typed amount, count and text of the declaration at the largest value its field of
    // the file holds, as far as the totals of the file allow.
    void PreencherNoLimite(const IdDeclaracao& id)
    {
        IFachadaVesk& f = *fachada;
        Endereco* endereco = f.RecuperarContribuinte(id)->GetEndereco();
        endereco->SetLogradouro(TextoCheio(40));
        endereco->SetNumero(QStringLiteral("999999"));
        endereco->SetComplemento(TextoCheio(21));
        endereco->SetBairro(TextoCheio(19));
        f.SalvarContribuinte(id);

        f.RecuperarDependentes(id, OrdemInsercao)->Obter(0)->SetNome(TextoCheio(60));
        f.SalvarDependentes(id);

        const auto bens = f.RecuperarBens(id, OrdemInsercao);
        for (int i = 0; i < bens->Quantidade(); ++i) {
            Bem* bem = bens->Obter(i);
            bem->SetDiscriminacao(i == 0 ? TextoCheio(512) : bem->GetDiscriminacao());
            bem->SetValorAnoAnterior(i == 0 ? kMaiorValor : 0);
            bem->SetValorAnoAtual(i == 0 ? kMaiorValor : 0);
        }
        f.SalvarBens(id);
        Divida* divida = f.RecuperarDividas(id, OrdemInsercao)->Obter(0);
        divida->SetDiscriminacao(TextoCheio(250));
        divida->SetValorAnoAnterior(kMaiorValor);
        divida->SetValorAnoAtual(kMaiorValor);
        f.SalvarDividas(id);

        Inventariante* inventariante = f.RecuperarInventariante(id);
        inventariante->SetNomeInventariante(TextoCheio(60));
        inventariante->SetEndInventariante(TextoCheio(70));
        f.SalvarInventariante(id);

        RendIsentosNaoTributaveis* isentos = f.RecuperarRendIsentosNaoTributaveis(id);
        isentos->SetIsentoDescricao(TextoCheio(60));
        f.SalvarRendIsentosNaoTributaveis(id);

        // A loss in one market, as large as the sign leaves room for.
        f.RecuperarRendaVariavel(id)->ObterPorMes(4)->GetGCComuns().SetMercFuturoJuros(kMaiorNegativo);
        f.SalvarRendaVariavel(id);

        for (const bool exterior : {false, true}) {
            IdentificacaoAR* imovel = f.RecuperarIdentificacaoAR(id, exterior, OrdemInsercao)->Obter(0);
            imovel->SetNomeImovel(TextoCheio(60));
            imovel->SetLocalizacaoImovel(TextoCheio(55));
            imovel->SetArea(kMaiorArea);
            f.SalvarIdentificacaoAR(id, exterior);
            const auto rebanho = f.RecuperarRebanhoAR(id, exterior);
            RebanhoAR* bovinos = rebanho->ObterPorCodigo(EspecieBovinos);
            bovinos->SetEstoqueInicial(kMaiorQuantidade);
            bovinos->SetNascidos(0);
            bovinos->SetVendas(exterior ? 0 : kMaiorQuantidade);
            if (RebanhoAR* suinos = rebanho->ObterPorCodigo(EspecieSuinos)) {
                suinos->SetAquisicoes(kMaiorQuantidade);
                suinos->SetNascidos(0);
                suinos->SetConsumosPerdas(kMaiorQuantidade);
            }
            f.SalvarRebanhoAR(id, exterior);
        }
        // Abroad, a loss in dollars as large as its value in reais (times 2,3399) can be.
        auto pais = std::make_unique<ReceitaDespesaExteriorAR>();
        pais->SetCodigoPais(105);
        pais->SetDespesaCusteioInvestimento(-kMaiorNegativo);
        pais->SetResultadoDolar(-4000000000.00);
        f.IncluirReceitaDespesaExteriorAR(id, std::move(pais));
        f.SalvarReceitasDespesasExteriorAR(id);
        f.SalvarDeclaracao(id);
    }

    QTemporaryDir saida;
};

TEST_F(LimitesArquivoTest, UmaDeclaracaoComTodoValorNoLimiteGravaSemErro)
{
    auto id = Criar(true);
    PreencherNoLimite(*id);
    EXPECT_EQ(ErrosDeTamanho(*fachada->RecuperarDeclaracao(id)), QStringList{});

    QString caminho;
    ASSERT_NO_THROW(caminho = GeradorTXT().GravarDeclaracao(id, saida.path()));
    EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).ValidarArquivo());

    const QString bem = LinhasDoTipo(caminho, "27").value(0);
    EXPECT_EQ(ColunaDoLimite(bem, 20, 512), TextoCheio(512));
    EXPECT_EQ(ColunaDoLimite(bem, 545, 13), QStringLiteral("9999999999999"));
    EXPECT_EQ(ColunaDoLimite(LinhasDoTipo(caminho, "28").value(0), 16, 250), TextoCheio(250));
    EXPECT_EQ(ColunaDoLimite(LinhasDoTipo(caminho, "20").value(0), 379, 13), QStringLiteral("9999999999999"))
        << "total of the assets";
    const QString imovel = LinhasDoTipo(caminho, "50").value(0);
    EXPECT_EQ(ColunaDoLimite(imovel, 138, 10), QStringLiteral("9999999999"));
    const QString rebanho = LinhasDoTipo(caminho, "53").value(0);
    EXPECT_EQ(ColunaDoLimite(rebanho, 16, 10), QStringLiteral("9999999999"));
    EXPECT_EQ(ColunaDoLimite(rebanho, 56, 10), QStringLiteral("9999999999"));
    EXPECT_EQ(ColunaDoLimite(rebanho, 66, 10), QStringLiteral("0000000000"));
    const QString exterior = LinhasDoTipo(caminho, "56").value(0);
    EXPECT_EQ(ColunaDoLimite(exterior, 43, 13), QStringLiteral("-999999999999"));
    const QStringList meses = LinhasDoTipo(caminho, "40");
    ASSERT_FALSE(meses.isEmpty());
    EXPECT_TRUE(meses.join(u'|').contains(QStringLiteral("-999999999999")));
}

// An import brings what the grid refuses: the pendency names the herd's field, and a recording
// made anyway stops with a message naming the ficha and the field, still an EInvalido.
TEST_F(LimitesArquivoTest, ValorQueNaoCabeNomeiaFichaECampo)
{
    auto id = Criar(true);
    fachada->RecuperarRebanhoAR(*id, false)->ObterPorCodigo(EspecieBovinos)->SetEstoqueInicial(123456789);
    fachada->SalvarRebanhoAR(*id, false);
    const QStringList erros = ErrosDeTamanho(*fachada->RecuperarDeclaracao(id));
    ASSERT_EQ(erros.size(), 2) << erros.join(u'\n').toStdString(); // the quantity and the final stock
    EXPECT_TRUE(
        erros[0].startsWith(QStringLiteral("Movimentação do Rebanho - Brasil: Estoque inicial de bovinos")));

    try {
        GeradorTXT().GravarDeclaracao(id, saida.path());
        FAIL() << "a quantity of nine integer digits was written";
    } catch (const EInvalido& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(
            QStringLiteral("A declaração não pôde ser gravada: o valor do campo \"Estoque inicial\" da ficha "
                           "\"Movimentação do Rebanho - Brasil\" não cabe no arquivo da declaração.")))
            << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("QT_INIC")));
    }
    EXPECT_FALSE(id->GetGerada());
}

} // namespace
