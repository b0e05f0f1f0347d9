// A declaration file read back into an emptied data folder gives the declaration that was
// written; a damaged file is refused with its file and line and changes nothing.

#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "model/formatador.h"
#include "model/ganho_capital.h"
#include "model/rend_pf_exterior.h"
#include "model/variacao_cambial.h"
#include "tests/delivery/declaracao_preenchida.h"

#include <gtest/gtest.h>

using namespace preenchida;

namespace
{

class LeituraDeclaracaoTest : public DeclaracaoPreenchidaTest
{
  protected:
    // Some totals and records of every family, as the facade computes them.
    std::map<QString, QString> Fotografar(const std::shared_ptr<IdDeclaracao>& id)
    {
        IFachadaVesk& f = *fachada;
        const IdDeclaracao& d = *id;
        Declaracao& declaracao = *f.RecuperarDeclaracao(id);
        std::map<QString, QString> foto;
        const auto n = [](double v) { return QString::number(v, 'f', 2); };
        foto["bens"] =
            n(declaracao.ObterTotalBensAnoAnterior()) + "|" + n(declaracao.ObterTotalBensAnoAtual());
        foto["dividas"] = n(declaracao.ObterTotalDividasAnoAtual());
        foto["bem1"] = f.RecuperarBens(d, OrdemInsercao)->Obter(0)->GetDiscriminacao();
        foto["rendPJ"] =
            n(declaracao.ObterTotalRendPJTitular()) + "|" + n(declaracao.ObterTotalRendPJDependentes());
        foto["dependentes"] = QString::number(f.RecuperarDependentes(d, OrdemInsercao)->Quantidade());
        foto["nascimento"] = f.RecuperarContribuinte(d)->GetDataNascimento().toString();
        foto["conjuge"] = f.RecuperarConjuge(d)->GetCPF();
        foto["rendPF.1"] = n(f.RecuperarRendimentosPF(d, false)->ObterPorMes(1)->GetRendPF());
        foto["rv.3"] = n(f.RecuperarRendaVariavel(d)->ObterPorMes(3)->GetGCComuns().GetMercVistaAcoes());
        foto["ar"] = QString::number(f.RecuperarIdentificacaoAR(d, false, OrdemInsercao)->Quantidade()) +
                     "|" + QString::number(f.RecuperarIdentificacaoAR(d, true, OrdemInsercao)->Quantidade());
        foto["rural.5"] = n(f.RecuperarReceitasDespesasAR(d)->ObterPorMes(5)->GetReceitaBrutaMensal());
        foto["gc"] = QString::number(f.RecuperarBensImoveis(d)->Quantidade()) + "|" +
                     n(f.RecuperarBensImoveis(d)->Obter(0)->GetAlienacao()) + "|" +
                     QString::number(f.RecuperarItensTransporteGanhosCapital(d).size());
        foto["vc"] = QString::number(f.RecuperarVariacaoCambialReais(d)->Quantidade());
        foto["imposto"] = n(declaracao.CalcularImpostoDevido());
        return foto;
    }

    // Closes everything and starts again over an empty data folder.
    void EsvaziarDados()
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        QDir(Dados()).removeRecursively();
        QDir().mkpath(Dados());
        fachada = FabricaVesk::ObterFachada();
    }

    QTemporaryDir saida;
};

TEST_F(LeituraDeclaracaoTest, CompletaESimplificadaVoltamIguais)
{
    for (bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        auto id = Criar(completa);
        auto escrita = Fotografar(id);
        GeradorTXT gerador;
        // The backup copy keeps case and accents; the delivered file is in the delivery set.
        gerador.GravarCopiaSeguranca(id, saida.path());
        const QString entregue = gerador.GravarDeclaracao(id, saida.path());
        id.reset();
        for (const QString& caminho :
             {QString(entregue).replace(QStringLiteral(".DEC"), QStringLiteral(".DBK")), entregue}) {
            EsvaziarDados();
            RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
            std::shared_ptr<IdDeclaracao> lida = repositorio.ObterIdDeclaracao();
            EXPECT_EQ(lida->GetCPF(), Cpf);
            EXPECT_EQ(lida->GetCompleta(), completa);
            ASSERT_NE(repositorio.ObterDeclaracao(lida), nullptr);
            EXPECT_EQ(Fotografar(lida), escrita) << caminho.toStdString();
            escrita["bem1"] = Formatador::NormalizarTextoEntrega(escrita["bem1"]);
        }
        EsvaziarDados();
    }
}

TEST_F(LeituraDeclaracaoTest, ArquivoDanificadoDizArquivoELinhaENaoMudaNada)
{
    auto id = Criar(true);
    const QString caminho = GeradorTXT().GravarDeclaracao(id, saida.path());
    id.reset();
    EsvaziarDados();
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    QList<QByteArray> linhas = arquivo.readAll().split('\n');
    linhas[5][30] = linhas[5][30] == '7' ? '8' : '7';
    arquivo.resize(0);
    arquivo.seek(0);
    arquivo.write(linhas.join('\n'));
    arquivo.close();

    RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, caminho);
    auto lida = repositorio.ObterIdDeclaracao();
    ASSERT_NE(fachada->RecuperarDeclaracao(lida), nullptr);
    try {
        repositorio.ObterDeclaracao(lida);
        FAIL() << "a damaged line was read";
    } catch (const EVeskBase& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Número de controle inválido no registro ")));
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("ORIGI.DEC, linha 6.")))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(fachada->RecuperarBens(*lida, OrdemInsercao)->Quantidade(), 0);
    EXPECT_EQ(fachada->RecuperarDependentes(*lida, OrdemInsercao)->Quantidade(), 0);
}

} // namespace
