/*
 * Checks how a list of Bem records travels between memory, the open XML document and the file on
 * disk. Records go in through Incluir, are edited through pointers the list hands out, and reach
 * the file through Salvar, through a save made on the shared central, or when the repository is
 * released. To see what was really stored, several tests build a second central and repository and
 * read the declaration again. Tests that alter the document or the file by hand release the
 * fixture's repository first.
 */
#include "armazem_fixture.h"

#include "persistence/bem_xml.h"

#include <random>

namespace
{

std::unique_ptr<Bem> NovoBem(const QString& codigo, const QString& discriminacao = QString(),
                             double atual = 0)
{
    auto bem = std::make_unique<Bem>();
    bem->SetCodigo(codigo);
    bem->SetDiscriminacao(discriminacao);
    bem->SetValorAnoAtual(atual);
    return bem;
}

class BemXMLTest : public SecaoListaTest<RepositorioBemXML>
{
  protected:
    // What another run of the program reads from the disk.
    QStringList CodigosNoDisco()
    {
        // A separate central is needed: the fixture's own holds the document in memory, so reading
        // through it would also show changes that were not saved.
        auto outroCentral = std::make_shared<RepositorioVeskXML>();
        RepositorioBemXML outro(outroCentral);
        return Codigos(outro.Recuperar(IdDeclaracao(Cpf), OrdemInsercao));
    }
};

TEST_F(BemXMLTest, IdaEVoltaGuardaCadaCampoNaOrdemDeInclusao)
{
    repositorio->Recuperar(*id, OrdemInsercao);
    // Code "10" goes in before "02", so a list sorted by code instead of by inclusion would fail
    // the checks on positions 0 and 1.
    auto bem = NovoBem("10", "Casa à beira-mar", 1234.5);
    bem->SetLocalizacao(Bem::kExterior);
    bem->SetCodigoPais(249);
    bem->SetValorAnoAnterior(0.1);
    repositorio->Incluir(*id, std::move(bem));
    repositorio->Incluir(*id, NovoBem("02", "Carro", 20000));
    repositorio->Salvar(*id);

    const auto dec = Documento(Dec(Cpf));
    const pugi::xml_node bens = dec->document_element().child("Bens");
    EXPECT_EQ(Filhos(bens), (std::vector<std::string>{"Bem", "Bem"}));
    // The attribute order is fixed by the writer, not by the order of the setter calls: Codigo was
    // set first here but comes second.
    EXPECT_EQ(Atributos(bens.first_child()),
              (std::vector<std::string>{"Discriminacao", "Codigo", "Localizacao", "CodigoPais",
                                        "ValorAnoAnterior", "ValorAnoAtual"}));
    EXPECT_STREQ(bens.first_child().attribute("ValorAnoAtual").value(), "1234,5");
    EXPECT_STREQ(bens.first_child().attribute("ValorAnoAnterior").value(), "0,1");

    auto outroCentral = std::make_shared<RepositorioVeskXML>();
    RepositorioBemXML outro(outroCentral);
    const auto lidos = outro.Recuperar(IdDeclaracao(Cpf), OrdemInsercao);
    ASSERT_EQ(lidos->Quantidade(), 2);
    const Bem& casa = *lidos->Obter(0);
    EXPECT_EQ(casa.GetCodigo(), "10");
    EXPECT_EQ(casa.GetDiscriminacao(), "Casa à beira-mar");
    EXPECT_EQ(casa.GetLocalizacao(), Bem::kExterior);
    EXPECT_EQ(casa.GetCodigoPais(), 249);
    // This is an exact comparison of doubles, so the text "0,1" must read back as the very same
    // value, with no rounding tolerance.
    EXPECT_EQ(casa.GetValorAnoAnterior(), 0.1);
    EXPECT_EQ(casa.GetValorAnoAtual(), 1234.5);
    EXPECT_EQ(lidos->Obter(1)->GetCodigo(), "02");
}

// A session of random inclusions, edits and deletions, saved now and then: after every save
// another run of the program reads exactly the list in memory, field by field and in order.
TEST_F(BemXMLTest, CadaGravacaoDeUmaSessaoAleatoriaELidaComoEstaNaMemoria)
{
    // Seventeen significant digits tell any two different doubles apart, so comparing these lines
    // as text compares the values exactly.
    const auto descrever = [](const std::shared_ptr<IIteratorBem>& bens) {
        QStringList linhas;
        for (int i = 0; i < bens->Quantidade(); ++i) {
            const Bem& bem = *bens->Obter(i);
            linhas << bem.GetCodigo() + u'|' + bem.GetDiscriminacao() + u'|' +
                          QString::number(bem.GetValorAnoAtual(), 'g', 17);
        }
        return linhas;
    };
    // The fixed seed replays the same session on each run, so a failing step can be reached again.
    std::mt19937 gerador(2005);
    // This view is taken once and used for the whole session, so it has to follow the inclusions
    // and deletions made through the repository.
    auto bens = repositorio->Recuperar(*id, OrdemInsercao);
    int novos = 0;
    for (int passo = 0; passo < 300; ++passo) {
        const int quantidade = bens->Quantidade();
        const unsigned acao = gerador() % 10;
        // Draws 0 to 3 include, 4 to 6 edit and 7 to 9 delete. An empty list always includes,
        // which also keeps the later remainders by quantidade from dividing by zero.
        if (acao < 4 || quantidade == 0) {
            // Codes run from 11 to 70 and soon repeat, while the counter makes each description
            // start out distinct, so two records of equal code that changed places would still
            // show.
            repositorio->Incluir(*id, NovoBem(QString::number(11 + gerador() % 60),
                                              QStringLiteral("bem %1").arg(++novos),
                                              (gerador() % 100000) / 100.0));
        } else if (acao < 7) {
            Bem* bem = bens->Obter(static_cast<int>(gerador() % quantidade));
            bem->SetValorAnoAtual((gerador() % 100000) / 100.0);
            if (gerador() % 2)
                bem->SetDiscriminacao(bem->GetDiscriminacao() + u'*');
            repositorio->Atualizar(*id);
        } else {
            repositorio->Excluir(*id, bens->Obter(static_cast<int>(gerador() % quantidade)));
        }
        // About one step in five saves, so a single save usually has to carry a mix of several
        // inclusions, edits and deletions.
        if (gerador() % 5 == 0) {
            repositorio->Salvar(*id);
            auto outroCentral = std::make_shared<RepositorioVeskXML>();
            RepositorioBemXML outro(outroCentral);
            ASSERT_EQ(descrever(outro.Recuperar(IdDeclaracao(Cpf), OrdemInsercao)), descrever(bens))
                << "step " << passo;
        }
    }
}

TEST_F(BemXMLTest, OrdemPorCodigoSoMudaAVisao)
{
    for (const char* codigo : {"10", "02", "x1", "01"})
        repositorio->Incluir(*id, NovoBem(codigo, "bem"));
    // "x1" is not a number and sorts first, where a plain text sort would put it last; it even
    // stays ahead of "00" below.
    EXPECT_EQ(Codigos(repositorio->Recuperar(*id, OrdemCodigo)), QStringList({"x1", "01", "02", "10"}));
    repositorio->Incluir(*id, NovoBem("00", "bem")); // takes its sorted place at once
    EXPECT_EQ(Codigos(repositorio->Recuperar(*id, OrdemAtual)), QStringList({"x1", "00", "01", "02", "10"}));
    repositorio->Salvar(*id);
    // Saving under the sorted view must not store that order: "00", shown second above, is last
    // here because it was included last.
    EXPECT_EQ(Codigos(repositorio->Recuperar(*id, OrdemInsercao)),
              QStringList({"10", "02", "x1", "01", "00"}));
    EXPECT_EQ(CodigosNoDisco(), QStringList({"10", "02", "x1", "01", "00"}));
}

TEST_F(BemXMLTest, AtualizarNaoReordena)
{
    repositorio->Incluir(*id, NovoBem("01", "a"));
    repositorio->Incluir(*id, NovoBem("02", "b"));
    auto bens = repositorio->Recuperar(*id, OrdemCodigo);
    // By code "99" belongs after "02", yet it keeps position 0: an edit does not move a record,
    // unlike an inclusion, which is placed in order at once.
    bens->Obter(0)->SetCodigo("99");
    EXPECT_TRUE(repositorio->Atualizar(*id));
    EXPECT_EQ(Codigos(bens), QStringList({"99", "02"}));
}

// A location or a country alone does not make a record worth storing, so neither of these two
// reaches the file although both stay in the list.
TEST_F(BemXMLTest, BemEmBrancoFicaDeFora)
{
    auto soLocalizacao = std::make_unique<Bem>();
    soLocalizacao->SetLocalizacao(1);
    repositorio->Incluir(*id, std::move(soLocalizacao));
    auto soPais = std::make_unique<Bem>();
    soPais->SetCodigoPais(105);
    repositorio->Incluir(*id, std::move(soPais));
    repositorio->Salvar(*id);
    EXPECT_EQ(Documento(Dec(Cpf))->document_element().child("Bens").select_nodes("Bem").size(), 1u);
    EXPECT_EQ(repositorio->Recuperar(*id, OrdemInsercao)->Quantidade(), 2); // still in the ficha
}

TEST_F(BemXMLTest, BemExcluidoNaoVoltaPeloSalvarDeOutraSecao)
{
    Bem* casa = repositorio->Incluir(*id, NovoBem("11", "casa"));
    repositorio->Incluir(*id, NovoBem("21", "carro"));
    repositorio->Salvar(*id);
    // No Salvar of this repository follows, so the deletion must already have reached the document
    // that central shares among the sections.
    repositorio->Excluir(*id, casa);
    central->SalvarArquivoDeclaracao(); // what any other section's save does
    EXPECT_EQ(CodigosNoDisco(), QStringList({"21"}));
}

// A list that keeps no order number: its last record deleted and the list saved, the next run finds
// the list empty.
TEST_F(BemXMLTest, UltimoBemExcluidoSaiDoArquivo)
{
    auto bens = repositorio->Recuperar(*id, OrdemInsercao);
    repositorio->Incluir(*id, NovoBem("11", "Casa", 1000));
    repositorio->Salvar(*id);
    ASSERT_EQ(CodigosNoDisco(), QStringList{"11"});
    // The view was obtained before the record was included, and its position 0 still gives that
    // record.
    repositorio->Excluir(*id, bens->Obter(0));
    repositorio->Salvar(*id);
    EXPECT_EQ(CodigosNoDisco(), QStringList());
}

TEST_F(BemXMLTest, RegistroAlheioNaoELiberado)
{
    repositorio->Incluir(*id, NovoBem("11", "casa"));
    // This object lives on the stack, so Excluir must find the pointer among its own records
    // before freeing anything; an unknown one is ignored.
    Bem alheio;
    repositorio->Excluir(*id, &alheio);
    EXPECT_EQ(repositorio->Recuperar(*id, OrdemInsercao)->Quantidade(), 1);
}

TEST_F(BemXMLTest, OperacoesAntesDeRecuperarDaoAMensagemESemMexerEmNada)
{
    Bem* casa = repositorio->Incluir(*id, NovoBem("11", "casa"));
    // This declaration was never retrieved, so each call must be refused on its id alone, even
    // though casa belongs to the list open under the other id.
    const IdDeclaracao outra(QStringLiteral("98765432100"));
    EXPECT_EQ(MensagemDe([&] { repositorio->Excluir(outra, casa); }),
              "Repositório XML - Excluir Bens antes de Recuperar Bens");
    EXPECT_EQ(MensagemDe([&] { repositorio->Atualizar(outra); }),
              "Repositório XML - Atualizar Bens antes de Recuperar Bens");
    EXPECT_EQ(MensagemDe([&] { repositorio->Salvar(outra); }),
              "Repositório XML - Salvar Bens antes de Recuperar Bens");
    EXPECT_EQ(casa->GetCodigo(), "11"); // not freed
    EXPECT_EQ(repositorio->Recuperar(*id, OrdemInsercao)->Quantidade(), 1);
}

TEST_F(BemXMLTest, SecaoAusenteECriadaAposPagamentosSoNaMemoria)
{
    // The repository goes before its section is removed, and the new one is built over the same
    // central. The handle raiz is used to the end, so central must keep that document open
    // throughout.
    repositorio.reset();
    pugi::xml_node raiz = central->ObterDocumentoDeclaracao().document_element();
    raiz.remove_child("Bens");
    central->SalvarArquivoDeclaracao();
    const QByteArray antes = Ler(Dec(Cpf));
    repositorio = std::make_unique<RepositorioBemXML>(central);
    EXPECT_EQ(repositorio->Recuperar(*id, OrdemInsercao)->Quantidade(), 0);
    EXPECT_FALSE(raiz.child("Bens")) << "a read adds nothing";
    auto bem = std::make_unique<Bem>();
    bem->SetCodigo(QStringLiteral("11"));
    repositorio->Incluir(*id, std::move(bem));
    // The first inclusion creates the section, and in its proper place, right after Pagamentos,
    // rather than at the end of the document.
    EXPECT_STREQ(raiz.child("Pagamentos").next_sibling().name(), "Bens");
    EXPECT_EQ(Ler(Dec(Cpf)), antes);
}

TEST_F(BemXMLTest, ValoresIlegiveisFicamEmZero)
{
    // Both are released before the file is rewritten by hand, so no open document can be saved
    // over the edited text.
    repositorio.reset();
    central.reset();
    QByteArray dec = Ler(Dec(Cpf));
    dec.replace("<Bens/>", R"(<Bens><Bem Codigo="11" Localizacao="x" CodigoPais="" ValorAnoAnterior="abc" )"
                           R"(ValorAnoAtual="1,5E3"/><Outro/><Bem Discriminacao="sem código"/></Bens>)");
    // Guards the replacement: if the file had no empty Bens element, nothing would be inserted and
    // the checks below would fail for another reason.
    ASSERT_TRUE(dec.contains("sem código"));
    Gravar(Dec(Cpf), dec);
    auto novoCentral = std::make_shared<RepositorioVeskXML>();
    RepositorioBemXML lido(novoCentral);
    const auto bens = lido.Recuperar(IdDeclaracao(Cpf), OrdemInsercao);
    // Three elements were inserted, but Outro is skipped, leaving two records.
    ASSERT_EQ(bens->Quantidade(), 2);
    EXPECT_EQ(bens->Obter(0)->GetLocalizacao(), 0);
    EXPECT_EQ(bens->Obter(0)->GetValorAnoAnterior(), 0);
    // The comma is the decimal mark and the exponent is accepted, so "1,5E3" gives 1.5 times 1000.
    EXPECT_EQ(bens->Obter(0)->GetValorAnoAtual(), 1500);
    EXPECT_EQ(bens->Obter(1)->GetCodigo(), "");
}

TEST_F(BemXMLTest, RecuperarOutraDeclaracaoGravaEFechaAAberta)
{
    CriarNoDisco("98765432100");
    repositorio->Incluir(*id, NovoBem("11", "casa"));
    pugi::xml_node raiz = central->ObterDocumentoDeclaracao().document_element();
    // The included record is in the open document before any save. This must be checked now, since
    // the next Recuperar closes the document raiz belongs to.
    ASSERT_EQ(raiz.child("Bens").select_nodes("Bem").size(), 1u);
    EXPECT_EQ(repositorio->Recuperar(IdDeclaracao("98765432100"), OrdemInsercao)->Quantidade(), 0);
    EXPECT_TRUE(central->EhDeclaracaoAberta(IdDeclaracao("98765432100")));
    EXPECT_TRUE(Ler(Dec(Cpf)).contains(R"(Codigo="11")")); // the open documents were written first
}

TEST_F(BemXMLTest, AlteracaoPendenteEGravadaAoLiberarORepositorio)
{
    repositorio->Incluir(*id, NovoBem("11", "casa"));
    EXPECT_TRUE(repositorio->GetAlterado());
    // Nothing was saved explicitly; releasing the repository is what writes the pending inclusion.
    repositorio.reset();
    EXPECT_EQ(CodigosNoDisco(), QStringList({"11"}));
}

TEST_F(BemXMLTest, GravacaoQueFalhaMantemOArquivoEOAlterado)
{
    repositorio->Incluir(*id, NovoBem("11", "casa"));
    const QByteArray antes = Ler(Dec(Cpf));
    QString mensagem;
    {
        // The inner block limits the failure to this one save, so it is over before the repository
        // is released and writes its pending change.
        GravacaoFalha falha;
        mensagem = MensagemDe([&] { repositorio->Salvar(*id); });
    }
    EXPECT_EQ(mensagem, "Repositório XML - Erro salvando o arquivo de Declaração! (" + Dec(Cpf) +
                            ": Arquivo grande demais)");
    EXPECT_EQ(Ler(Dec(Cpf)), antes);
    // The flag must survive the failed save, or the inclusion would no longer count as pending.
    EXPECT_TRUE(repositorio->GetAlterado());
}

TEST_F(BemXMLTest, CarregarDeclaracaoAusenteDaFalso)
{
    EXPECT_TRUE(repositorio->CarregarDeclaracao(*id));
    EXPECT_FALSE(repositorio->CarregarDeclaracao(IdDeclaracao("55555555555")));
    // Where CarregarDeclaracao just answers false, Recuperar fails with a message naming all three
    // files of the declaration.
    EXPECT_EQ(MensagemDe([&] { repositorio->Recuperar(IdDeclaracao("55555555555"), OrdemInsercao); }),
              "Repositório XML - Erro Fatal, pelo menos um arquivo do repositório não foi encontrado! "
              "(DEC55555555555.xml, GC55555555555.xml, VC55555555555.xml)");
    // No declaration id may stay cached after the failure, or the absent declaration could pass
    // for a loaded one.
    EXPECT_EQ(central->ObterIdDeclaracaoCache(FabricaBem::CodigoCache), nullptr);
}

} // namespace
