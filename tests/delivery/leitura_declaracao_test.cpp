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

TEST_F(LeituraDeclaracaoTest, ONovoDependenteNaoRepeteAChaveDeUmLido)
{
    for (bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        auto id = Criar(completa);
        fachada->RecuperarDependentes(*id, OrdemInsercao)->Obter(0)->SetChaveBeneficiario(4);
        fachada->SalvarDependentes(*id);
        ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, saida.path()));
        id.reset();
        EsvaziarDados();
        RepositorioDeclaracaoCentralTXT repositorio(
            DocDeclaracao, saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DBK")));
        auto lida = repositorio.ObterIdDeclaracao();
        repositorio.ObterDeclaracao(lida);
        auto dependentes = fachada->RecuperarDependentes(*lida, OrdemInsercao);
        EXPECT_EQ(dynamic_cast<INumeracaoOrdem&>(*dependentes).ObterProximoNroOrdem(), 5);
        lida.reset();
        EsvaziarDados();
        QFile::remove(saida.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DBK")));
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

namespace
{

// Last year's file as its layouts give it, sealed through the toolkit with our CRC.
QString ArquivoExercicioAnterior(const QString& pasta)
{
    const QString caminho = pasta + "/12345678909-VESK-2005-2004-ORIGI.DEC";
    DocumentoAjusteTXT documento(DocExercicioAnterior, {}, caminho);
    const auto registro = [](const char* tipo) {
        auto r = std::make_unique<TRegistroVeskTXT>(DocExercicioAnterior, QString::fromLatin1(tipo));
        r->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(Cpf);
        return r;
    };
    const auto uma = [](std::unique_ptr<TRegistroVeskTXT> r) {
        ListaRegistros lista;
        lista.push_back(std::move(r));
        return lista;
    };
    auto header = registro("VE");
    header->GetCampo(QStringLiteral("SISTEMA")).SetConteudo(QStringLiteral("VESK"));
    header->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(QStringLiteral("JOSE DA SILVA"));
    header->GetCampo(QStringLiteral("IN_COMPLETA")).SetConteudo(QStringLiteral("S"));
    documento.AdicionarRegistros(uma(std::move(header)));
    auto r16 = registro("16");
    r16->GetCampo(QStringLiteral("NM_LOGRA")).SetConteudo(QStringLiteral("RUA VELHA"));
    r16->GetCampo(QStringLiteral("SG_UF")).SetConteudo(QStringLiteral("SP"));
    documento.AdicionarRegistros(uma(std::move(r16)));
    const struct {
        const char* texto;
        double atual;
        int exterior, pais;
    } bens[] = {{"VENDIDO", 0, 0, 105}, {"CASA", 1000, 0, 105}, {"CONTA NO EXTERIOR", 500, 1, 237}};
    for (const auto& b : bens) {
        auto r = registro("27");
        r->GetCampo(QStringLiteral("CD_BEM")).SetComoInteiro(11);
        r->GetCampo(QStringLiteral("TX_BEM")).SetConteudo(QString::fromLatin1(b.texto));
        r->GetCampo(QStringLiteral("VR_ATUAL")).SetComoDecimal(b.atual);
        r->GetCampo(QStringLiteral("IN_EXTERIOR")).SetComoInteiro(b.exterior);
        r->GetCampo(QStringLiteral("CD_PAIS")).SetComoInteiro(b.pais);
        documento.AdicionarRegistros(uma(std::move(r)));
    }
    auto divida = registro("28");
    divida->GetCampo(QStringLiteral("TX_DIV")).SetConteudo(QStringLiteral("EMPRESTIMO"));
    divida->GetCampo(QStringLiteral("VR_ATUAL")).SetComoDecimal(250);
    documento.AdicionarRegistros(uma(std::move(divida)));
    for (const char* nome : {"ANA", "BRUNO"}) {
        auto r = registro("25");
        r->GetCampo(QStringLiteral("NR_CHAVE")).SetComoInteiro(7);
        r->GetCampo(QStringLiteral("CD_DEPEND")).SetConteudo(QStringLiteral("21"));
        r->GetCampo(QStringLiteral("NM_DEPEND")).SetConteudo(QString::fromLatin1(nome));
        documento.AdicionarRegistros(uma(std::move(r)));
    }
    auto rebanho = registro("53");
    rebanho->GetCampo(QStringLiteral("IN_EXTERIOR")).SetComoInteiro(0);
    rebanho->GetCampo(QStringLiteral("CD_ESPEC")).SetComoInteiro(1);
    rebanho->GetCampo(QStringLiteral("QT_ESTFINAL")).SetComoDecimal(10);
    documento.AdicionarRegistros(uma(std::move(rebanho)));
    for (const double paga : {100.0, 800.0}) {
        auto r = registro("55");
        r->GetCampo(QStringLiteral("IN_EXTERIOR")).SetComoInteiro(0);
        r->GetCampo(QStringLiteral("TX_DIVIDA"))
            .SetConteudo(paga < 800 ? QStringLiteral("EM ABERTO") : QStringLiteral("PAGA"));
        r->GetCampo(QStringLiteral("VR_DIVATU")).SetComoDecimal(800);
        r->GetCampo(QStringLiteral("VR_DIVPAG")).SetComoDecimal(paga);
        documento.AdicionarRegistros(uma(std::move(r)));
    }
    auto qualquer = registro("40"); // no layout in last year's file: never read
    documento.AdicionarRegistros(uma(std::move(qualquer)));
    documento.AdicionarTrailer(Cpf);
    documento.GravarHeader(QStringLiteral("1234567890"));
    documento.Gravar();
    return caminho;
}

TEST_F(LeituraDeclaracaoTest, ExercicioAnteriorPelasSuasRegras)
{
    const QString caminho = ArquivoExercicioAnterior(saida.path());
    RepositorioDeclaracaoCentralTXT repositorio(DocExercicioAnterior, caminho);
    auto anterior = repositorio.ObterIdDeclaracaoExercicioAnterior();
    EXPECT_EQ(anterior->GetNome(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_NO_THROW(repositorio.ValidarArquivoExercicioAnterior());

    auto id = NovoId(Cpf, true);
    Declaracao* declaracao = fachada->RecuperarDeclaracao(id);
    repositorio.ImportarExercicioAnterior(id);
    EXPECT_EQ(declaracao->GetNumeroReciboUltimaDeclaracao(),
              ClasseNumeroRecibo::AcrescentarDigitos("1234567890"));
    EXPECT_EQ(declaracao->GetRetificadora(), SimNaoNaoRespondido);
    EXPECT_EQ(fachada->RecuperarContribuinte(*id)->GetEndereco()->GetLogradouro(),
              QStringLiteral("RUA VELHA"));
    auto bens = fachada->RecuperarBens(*id, OrdemInsercao);
    ASSERT_EQ(bens->Quantidade(), 2) << "an asset worth nothing last year is not carried";
    EXPECT_EQ(bens->Obter(0)->GetDiscriminacao(), QStringLiteral("CASA"));
    EXPECT_DOUBLE_EQ(bens->Obter(0)->GetValorAnoAnterior(), 1000);
    EXPECT_DOUBLE_EQ(bens->Obter(0)->GetValorAnoAtual(), 0);
    EXPECT_EQ(bens->Obter(0)->GetCodigoPais(), 105);
    EXPECT_EQ(bens->Obter(1)->GetCodigoPais(), 0) << "country 237 is not carried";
    EXPECT_DOUBLE_EQ(fachada->RecuperarDividas(*id, OrdemInsercao)->Obter(0)->GetValorAnoAnterior(), 250);
    auto dependentes = fachada->RecuperarDependentes(*id, OrdemInsercao);
    ASSERT_EQ(dependentes->Quantidade(), 2);
    EXPECT_EQ(dependentes->Obter(0)->GetChaveBeneficiario(), 1);
    EXPECT_EQ(dependentes->Obter(1)->GetChaveBeneficiario(), 2);
    EXPECT_EQ(dependentes->Obter(0)->GetCodigo(), QString()) << "the complete model takes no code";
    EXPECT_DOUBLE_EQ(fachada->RecuperarRebanhoAR(*id, false)->ObterPorCodigo(1)->GetEstoqueInicial(), 10);
    auto dividasAR = fachada->RecuperarDividasAR(*id, false);
    ASSERT_EQ(dividasAR->Quantidade(), 1) << "a debt paid off is not carried";
    EXPECT_EQ(dividasAR->Obter(0)->GetDiscriminacao(), QStringLiteral("EM ABERTO"));
}

} // namespace
