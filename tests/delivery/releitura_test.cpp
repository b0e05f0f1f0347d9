// A backup copy read back into an emptied data folder and copied again gives the same bytes, line
// for line: every record type of the file comes back whole from its reader.

#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "model/bens_ar.h"
#include "model/dividas_ar.h"
#include "model/ganho_capital_bens.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pf_exterior.h"
#include "model/variacao_cambial.h"
#include "tests/delivery/declaracao_preenchida.h"

#include <gtest/gtest.h>

using namespace preenchida;

namespace
{

// Fills a declaration through the facade, writes a backup copy, empties the data folder, reads the
// copy back and writes a second one to compare with the first. Completar and Variar put the
// records into the store, Copiar turns the store into a file, and Linhas turns a file into the
// lines compared. The same round is made for the complete and the simplified declaration. Both
// rounds share the two temporary folders, so each must leave them without copies for the next. The
// copy has to be written before the data is emptied, since after that it is the only source the
// declaration can come from.
class ReleituraTest : public DeclaracaoPreenchidaTest
{
  protected:
    // The lines come from the document object, so Carregar has to run before Linhas is asked for
    // them.
    static QStringList Linhas(const QString& caminho)
    {
        DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
        documento.Carregar();
        return documento.Linhas();
    }

    // The caller does not know the name the generator gives the copy, so the folder is searched
    // for it and the first match is taken. This holds only while the folder has a single DBK file.
    // With none, value(0) gives an empty name and the path returned names no copy.
    static QString Copiar(const std::shared_ptr<IdDeclaracao>& id, const QTemporaryDir& pasta)
    {
        EXPECT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, pasta.path()));
        return pasta.filePath(QDir(pasta.path()).entryList({QStringLiteral("*.DBK")}).value(0));
    }

    // Records the end-to-end fixture leaves out: dependants' months and CPFs, rural assets and
    // debts on both sides, a foreign rural row, every capital-gain kind with its sub-lists, and
    // every currency-variation kind with its sub-lists and totals.
    void Completar(const IdDeclaracao& id, bool completa)
    {
        auto& f = *fachada;
        // Only the complete declaration gets dependants' income. The object is changed in place,
        // and the same `true` must go to the fetch and to the save so that both speak of the
        // dependants' side.
        if (completa) {
            auto* deps = f.RecuperarRendimentosPF(id, true);
            deps->ObterPorMes(2)->SetRendPF(333.33);
            deps->GetCPFDependentes() << CpfDependente;
            f.SalvarRendimentosPF(id, true);
        }
        // One asset and one debt go to each side, and the flag has to agree with the country text.
        // The asset values differ by side (888.88 with country 105 for Brazil, 777.77 with 249
        // abroad), which lets a row read back into the wrong side be told apart.
        for (bool ex : {false, true}) {
            auto bem = std::make_unique<BemAR>();
            bem->SetPais(ex ? "Exterior" : "Brasil");
            bem->SetDiscriminacao(ex ? "TRATOR EX" : "Trator");
            bem->SetCodigo("11");
            bem->SetValorAnoAtual(ex ? 777.77 : 888.88);
            bem->SetPaisBem(ex ? 249 : 105);
            f.IncluirBemAR(id, std::move(bem), ex);
            f.SalvarBensAR(id, ex);
            auto div = std::make_unique<DividaAR>();
            div->SetPais(ex ? "Exterior" : "Brasil");
            div->SetDiscriminacao("EMPRESTIMO");
            div->SetContraidaAnoAnterior(100);
            div->SetContraidaAnoAtual(200);
            div->SetPagaAnoAtual(50);
            f.IncluirDividaAR(id, std::move(div), ex);
            f.SalvarDividasAR(id, ex);
        }
        // The result is set by hand, not worked out here; it agrees with the other two amounts:
        // 1000 - 400 = 600.
        auto rex = std::make_unique<ReceitaDespesaExteriorAR>();
        rex->SetCodigoPais(249);
        rex->SetReceitaBrutaTotal(1000);
        rex->SetDespesaCusteioInvestimento(400);
        rex->SetResultadoDolar(600);
        f.IncluirReceitaDespesaExteriorAR(id, std::move(rex));
        f.SalvarReceitasDespesasExteriorAR(id);

        // capital gains: reductions/renovations on a new real estate, a movable, a share holding
        auto im = std::make_unique<BemImovelGanhoCapital>();
        im->SetCPFContribuinte(Cpf);
        im->SetNumeroItem(2);
        im->SetDescricaoBem("CASA 2");
        im->SetIndReforma("S");
        im->SetIndMP252("S");
        im->SetAlienacao(50000);
        im->SetDataAlienacao(QDate(2005, 9, 1));
        // The amounts agree with each other: 50 per cent of the 1000 parcel is the reduction of
        // 500.
        auto red = std::make_unique<ReducaoImovelGanhoCapital>();
        red->SetAno("1980");
        red->SetParcela(1000);
        red->SetPercentualReducao(50);
        red->SetReducao(500);
        red->SetCoeficienteCusto(1.5);
        red->SetPassivelReducao(900);
        // Sub-list entries have to go in while `im` still owns the asset: the move into the facade
        // further down leaves `im` null. The movable and the share holding follow the same order.
        im->GetColecaoReducao()->GetLista().push_back(std::move(red));
        auto ref = std::make_unique<ReformaImovelGanhoCapital>();
        ref->SetAno("1990");
        ref->SetMes("03");
        ref->SetParcela(2000);
        ref->SetCoeficienteCusto(2.5);
        ref->SetPercentualReducaoParcela(10);
        ref->SetPercentualReducaoFinal(20);
        im->GetColecaoReforma()->GetLista().push_back(std::move(ref));
        f.IncluirBemImovel(id, std::move(im));
        f.SalvarBensImoveis(id);
        auto mv = std::make_unique<BemMovelGanhoCapital>();
        mv->SetCPFContribuinte(Cpf);
        mv->SetNumeroItem(1);
        mv->SetDescricaoBem("CARRO");
        mv->SetAlienacao(30000);
        mv->SetIndAlienacaoPrazo(true);
        f.IncluirBemMovel(id, std::move(mv));
        f.SalvarBensMoveis(id);
        auto ps = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
        ps->SetCPFContribuinte(Cpf);
        ps->SetNumeroItem(1);
        ps->SetNomeSociedade("SOC LTDA");
        ps->SetCNPJSociedade("11222333000181");
        ps->SetAlienacao(7000);
        auto custo = std::make_unique<CustoAquisicaoParticipacaoSocietaria>();
        custo->SetCodigoEspecie(2);
        // The accented letters make the text's encoding part of the round trip, both in writing
        // and in reading.
        custo->SetDescricaoEspecie("Ação ordinária nominativa");
        custo->SetQuantidadeAlienada(1000);
        // Four decimal places, more than the money amounts here use, so a reader or writer that
        // cut the value to cents would change the line. It agrees with the cost below: 1000 x
        // 1.2345 = 1234.5.
        custo->SetValorPonderado(1.2345L);
        custo->SetValorCusto(1234.5);
        ps->GetColecaoCAGC()->GetLista().push_back(std::move(custo));
        f.IncluirBemParticipacao(id, std::move(ps));
        f.SalvarBensParticipacao(id);

        // currency variation: foreign, mixed, cash, totals
        VariacaoCambialReais re;
        re.SetCPFContribuinte(Cpf);
        re.SetNumeroItem(2);
        re.SetAlienacao(300);
        re.SetIdentificacaoVC(std::make_unique<IdentificacaoVC>());
        auto parcelas = std::make_unique<ColecaoPrazoVCReal>();
        auto parcela = std::make_unique<PrazoVC>();
        parcela->SetNumeroOrdem(1);
        parcela->SetRecebidoParcela(150);
        parcela->SetDataRecebimentoParcela(QDate(2005, 10, 11));
        parcelas->GetLista().push_back(std::move(parcela));
        re.SetColecaoPrazoVCReal(std::move(parcelas));
        f.IncluirVariacaoCambialReais(id, re);
        VariacaoCambialMEstrangeira me;
        me.SetCPFContribuinte(Cpf);
        me.SetNumeroItem(1);
        me.SetAquisicao(100);
        me.SetAlienacao(200);
        me.SetCotacaoVista(2.5);
        auto idvc = std::make_unique<IdentificacaoVC>();
        idvc->SetDescricaoBem("ACOES EX");
        idvc->SetDataAquisicao(QDate(2001, 1, 2));
        idvc->SetIndicadorPrestacao(true);
        me.SetIdentificacaoVC(std::move(idvc));
        auto pz = std::make_unique<ColecaoPrazoVCEstrangeira>();
        auto p1 = std::make_unique<PrazoVCEstrangeira>();
        p1->SetNumeroOrdem(1);
        p1->SetRecebidoParcela(50);
        p1->SetCotacaoDolar(2.7);
        p1->SetDataRecebimentoParcela(QDate(2005, 3, 4));
        pz->GetLista().push_back(std::move(p1));
        me.SetColecaoPrazoVCE(std::move(pz));
        f.IncluirVariacaoCambialMEstrangeira(id, me);
        VariacaoCambialMista mi;
        mi.SetCPFContribuinte(Cpf);
        mi.SetNumeroItem(1);
        // Both halves carry the CPF and item number of the mixed entry they belong to. Their
        // amounts differ, 11 and 22, so halves exchanged on reading would show.
        auto ar = std::make_unique<ApuracaoVCReal>();
        ar->SetAlienacao(11);
        ar->SetNumeroItem(1);
        ar->SetCPFContribuinte(Cpf);
        auto ae = std::make_unique<ApuracaoVCEstrangeira>();
        ae->SetAlienacao(22);
        ae->SetNumeroItem(1);
        ae->SetCPFContribuinte(Cpf);
        mi.SetApuracaoReal(std::move(ar));
        mi.SetApuracaoEstrangeira(std::move(ae));
        mi.SetIdentificacaoVC(std::make_unique<IdentificacaoVC>());
        auto icm = std::make_unique<ColecaoImpostoConsolidadoMistoVC>();
        auto l1 = std::make_unique<ImpostoConsolidadoMistoVC>();
        // The consolidated tax is the sum of the two: 3 + 4 = 7.
        l1->SetData(QDate(2005, 6, 7));
        l1->SetImposto1(3);
        l1->SetImposto2(4);
        l1->SetImpostoConsolidado(7);
        icm->GetLista().push_back(std::move(l1));
        mi.SetColecaoICM(std::move(icm));
        f.IncluirVariacaoCambialMista(id, mi);
        Especie es;
        es.SetCPFContribuinte(Cpf);
        es.SetNumeroItem(1);
        es.SetNomeMoeda("EURO");
        es.SetNomePais("ALEMAN");
        es.SetGanhoCapital(10);
        es.SetImposto(1.5);
        // The single sale agrees with the totals set above: 100 - 40 x 2.25 = 10 of gain, and 1.5
        // of tax is 15 per cent of it.
        auto cae = std::make_unique<ColecaoCustoAlienacaoEspecie>();
        auto c1 = std::make_unique<CustoAlienacaoEspecie>();
        c1->SetNumeroItem(1);
        c1->SetAlienacao(100);
        c1->SetQuantidadeAlienada(40);
        c1->SetCusto(2.25);
        c1->SetDataAlienacao(QDate(2005, 2, 3));
        cae->GetLista().push_back(std::move(c1));
        es.SetColecaoCAE(std::move(cae));
        f.IncluirVariacaoCambialEspecie(id, es);
        TransportesVariacaoCambial tv;
        tv.SetCPFContribuinte(Cpf);
        tv.SetIsentoBens(5);
        tv.SetImpostoEspecie(6);
        f.IncluirTransportesVariacaoCambial(id, tv);
        f.SalvarVariacaoCambial(id);
        f.SalvarDeclaracao(id);
    }
    // An address abroad, a rectifying declaration, bank data and an estate administrator.
    void Variar(const std::shared_ptr<IdDeclaracao>& id)
    {
        auto& f = *fachada;
        Contribuinte* c = f.RecuperarContribuinte(*id);
        Endereco* e = c->GetEndereco();
        e->SetTipoEndereco(1);
        e->SetCidade("LISBOA");
        e->SetCodigoPais("607");
        e->SetCodigoExterior("123");
        e->SetDDDFone("11");
        e->SetNumeroFone("12345678");
        e->SetComplemento("APTO 3");
        c->SetTituloEleitoral("123456789012");
        f.SalvarContribuinte(*id);
        Declaracao* d = f.RecuperarDeclaracao(id);
        d->SetRetificadora(SimNaoSim);
        // The two receipt numbers run in opposite directions, so one read into the other's field
        // would show in the second copy.
        d->SetNumeroReciboDeclaracaoAnterior("123456789012");
        d->SetNumeroReciboUltimaDeclaracao("987654321098");
        d->GetInformacoesBancarias()->SetCodigoBanco("001");
        d->GetInformacoesBancarias()->SetCodigoAgencia("1234");
        d->GetInformacoesBancarias()->SetDVAgencia("5");
        d->GetInformacoesBancarias()->SetContaCorrente("998877");
        // A letter as check digit: a reader that took this field for a number would lose it.
        d->GetInformacoesBancarias()->SetDVContaCorrente("X");
        Inventariante* inv = f.RecuperarInventariante(*id);
        inv->SetCPFInventariante("52998224725");
        inv->SetNomeInventariante("JOAO INVENT");
        f.SalvarInventariante(*id);
        f.SalvarDeclaracao(*id);
    }

    QTemporaryDir primeira, segunda;
};

TEST_F(ReleituraTest, CopiaDeSegurancaRelidaECopiadaDeNovoTemOsMesmosBytes)
{
    // Neither form covers the file alone: 17, 18 and 31 appear only in the simplified copy, while
    // 19 to 24, 26, 35 and 36 appear only in the complete one.
    for (bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        auto id = Criar(completa);
        Completar(*id, completa);
        Variar(id);
        // The assets ficha keeps no country for an asset in Brazil.
        auto bens = fachada->RecuperarBens(*id, OrdemInsercao);
        // Done and saved before the first copy, so that both copies start from assets without a
        // country code.
        for (int i = 0; i < bens->Quantidade(); ++i)
            bens->Obter(i)->SetCodigoPais(0);
        fachada->SalvarBens(*id);
        const QString antes = Copiar(id, primeira);
        // The id is let go before the data it belongs to is emptied. The copy lies in a temporary
        // folder of its own and is what the repository reads next.
        id.reset();
        EsvaziarDados();
        RepositorioDeclaracaoCentralTXT repositorio(DocDeclaracao, antes);
        auto lida = repositorio.ObterIdDeclaracao();
        // Stops here when nothing was read back, as the second copy would have no declaration to
        // write.
        ASSERT_NE(repositorio.ObterDeclaracao(lida), nullptr);
        const QString depois = Copiar(lida, segunda);
        const QStringList esperadas = Linhas(antes);
        const QStringList obtidas = Linhas(depois);
        // An assertion that stops the test, because the loop below uses the first copy's indexes
        // on the second copy's lines.
        ASSERT_EQ(obtidas.size(), esperadas.size());
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            EXPECT_EQ(obtidas[i], esperadas[i]) << "line " << i + 1;
        // Collects the first two characters of each line, once each, in order of first appearance:
        // lines beginning 27, 27, 28 give "27 28". The comparison above cannot see a record type
        // absent from both copies; this list can, and it fixes the order of the types too.
        QStringList tipos;
        for (const QString& linha : esperadas)
            if (!tipos.contains(linha.left(2)))
                tipos << linha.left(2);
        EXPECT_EQ(tipos.join(u' '),
                  completa
                      ? QStringLiteral("VE 16 19 20 21 22 23 24 25 26 27 28 29 30 32 35 36 40 41 50 51 52 "
                                       "53 54 55 56 60 61 62 63 64 65 66 67 68 70 71 72 73 74 75 76 77 78 T9")
                      : QStringLiteral("VE 16 17 18 25 27 28 29 30 31 32 40 41 50 51 52 53 54 55 56 60 61 62 "
                                       "63 64 65 66 67 68 70 71 72 73 74 75 76 77 78 T9"))
            << "every record type of the file is in the copy";
        lida.reset();
        EsvaziarDados();
        // Copiar takes the first DBK file it finds, so a copy left here could be taken for the
        // next round's.
        QFile::remove(antes);
        QFile::remove(depois);
    }
}

} // namespace
