/*
 * Exercises RepositorioVeskXML against real files in a test data folder: each declaration has a
 * folder holding its DEC, GC and VC documents, and one index lists the declarations. Tests usually
 * put declarations on disk, act through a repository, then compare file bytes, the parsed XML or
 * the text of the failure. The repository keeps one open declaration in memory, so many tests
 * clear the cache or build a second repository to prove that a value came from disk. The failure
 * tests also check that stored files keep their bytes and that a later attempt works. Helpers that
 * make writes or flushes fail live in inner blocks, so the checks after them run on a working
 * disk.
 */
#include "armazem_fixture.h"

#include "model/declaracao_completa.h"
#include "model/declaracao_simplificada.h"
#include "persistence/cadastro_declaracao.h"
#include "tests/support/sem_esperar.h"
#include "tests/support/sincronizacao_falha.h"

#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace
{

using NomesLidos = std::vector<std::string>;

// Compared as a byte prefix of the raw file, so a change of quotes, case or spacing in the XML
// declaration fails the tests even when the document still parses.
constexpr const char* Cabecalho = R"(<?xml version="1.0" encoding="UTF-8"?>)";
// This value is also spelled out in the expected messages, such as GC12345678909.xml, and in the
// index check. Changing it here means changing those literals too.
const QString CpfRepositorio = QStringLiteral("12345678909");

// The skeleton of a new declaration document, child by child, as the layout fixes it.
struct ElementoEsperado {
    const char* caminho; // child of the root, then optionally a grandchild's position
    // Both lists are compared as vectors, so the order and the number of names count, not just
    // their presence.
    NomesLidos atributos;
    NomesLidos filhos;
};

const NomesLidos AtributosRendPF = {
    "Mes",        "RendPF",   "RendExterior", "PrevidenciaOficial", "DeducaoDependentes", "PensaoAlimenticia",
    "LivroCaixa", "CarneLeao"};
const NomesLidos AtributosRendaVariavel = {"Mes",
                                           "IRFonteDayTradeMes",
                                           "IRFonteDayTradeAnteriorJaneiro",
                                           "ImpostoPago",
                                           "ImpostoRendaFonteLei",
                                           "ResultNegAteMesAnteriorOpComuns",
                                           "ResultNegAteMesAnteriorOpDayTrade"};
const NomesLidos AtributosRebanho = {"Pais",     "Codigo",         "EstoqueInicial", "Aquisicoes",
                                     "Nascidos", "ConsumosPerdas", "Vendas"};
// Shared by the Brazilian and the foreign rural activity, which have the same children. What those
// children hold differs, and the layout test checks that apart.
const NomesLidos SecaoRural = {"IdsAR", "RebanhosAR", "BensAR", "DividasAR", "RDsAR", "ResultadoAR"};

// Builds a list of equal names, so a single comparison checks both how many children there are and
// that each has the right name: Repetir("RendaVariavel", 12) matches exactly twelve RendaVariavel
// children.
NomesLidos Repetir(const char* nome, int vezes)
{
    return NomesLidos(static_cast<std::size_t>(vezes), nome);
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class RepositorioVeskXMLTest : public PastaDadosTest
{
};

TEST_F(RepositorioVeskXMLTest, NovaDeclaracaoGravaOsQuatroArquivosNoLeiauteFixo)
{
    CriarNoDisco(CpfRepositorio);

    for (const QString& caminho : {Dec(CpfRepositorio), Gc(CpfRepositorio), Vc(CpfRepositorio), Indice()}) {
        const QByteArray bytes = Ler(caminho);
        EXPECT_TRUE(bytes.startsWith(Cabecalho)) << caminho.toStdString();
        // Looks for a line feed anywhere in the bytes, so one between elements fails as surely as
        // one after the XML declaration.
        EXPECT_FALSE(bytes.contains('\n')) << "sem indentação: " << caminho.toStdString();
    }
    const auto dec = Documento(Dec(CpfRepositorio));
    const pugi::xml_node raiz = dec->document_element();
    EXPECT_STREQ(raiz.name(), "Declaracao");
    EXPECT_STREQ(raiz.attribute("xmlns").value(), "urn:vesk2006:declaracao");
    // The inner parentheses keep the commas of the braced list from being read as extra macro
    // arguments. This check also proves that each section exists, which the checks on empty
    // sections below rely on.
    EXPECT_EQ(Filhos(raiz),
              (NomesLidos{"DadosDeclaracao", "IdDeclaracao", "Contribuinte", "RendsPJ", "RendsPF",
                          "RendimentosIsento", "RendTribExclusiva", "Dependentes", "Pagamentos", "Bens",
                          "Dividas", "Inventariante", "RendaVariaveis", "Procurador", "RendImpostoPago",
                          "ATIVIDADERURAL_BRASIL", "ATIVIDADERURAL_EXTERIOR"}));

    // Empty braces mean that no attribute or no child is expected, so a stray one fails the test.
    // Each entry is looked up directly under the root.
    const ElementoEsperado esperados[] = {
        {"DadosDeclaracao",
         {"DeclaracaoConjunta", "MudancaEndereco", "NumeroQuotas", "NumeroReciboDeclaracaoAnterior",
          "NumeroReciboUltimaDeclaracao"},
         {"InformacoesBancarias", "Completa"}},
        {"IdDeclaracao", {"IDDeclaracao", "CPF", "Nome", "Gerada", "Retificadora", "Completa", "Recibo"}, {}},
        {"Contribuinte",
         {"DataNascimento", "TituloEleitoral"},
         {"NaturezaOcupacao", "OcupacaoPrincipal", "Endereco", "Conjuge"}},
        {"RendsPJ", {}, {"Titular", "Dependente"}},
        {"RendsPF", {}, Repetir("RendimentoPFExterior", 12)},
        {"RendaVariaveis", {}, Repetir("RendaVariavel", 12)},
        {"ATIVIDADERURAL_BRASIL", {}, SecaoRural},
        {"ATIVIDADERURAL_EXTERIOR", {}, SecaoRural},
    };
    for (const auto& esperado : esperados) {
        // Adds the section's name to a failure message, since the two comparisons below are the
        // same source lines for each entry of the table.
        SCOPED_TRACE(esperado.caminho);
        EXPECT_EQ(Atributos(raiz.child(esperado.caminho)), esperado.atributos);
        EXPECT_EQ(Filhos(raiz.child(esperado.caminho)), esperado.filhos);
    }
    // pugixml answers a missing child with a null node, which also has no children or attributes.
    // A missing section would therefore pass here; the full list of root children compared above
    // is what catches it.
    for (const char* vazia : {"RendimentosIsento", "RendTribExclusiva", "Dependentes", "Pagamentos", "Bens",
                              "Dividas", "Inventariante", "Procurador", "RendImpostoPago"})
        EXPECT_TRUE(raiz.child(vazia).first_child().empty() && raiz.child(vazia).first_attribute().empty())
            << vazia;

    // A new declaration carries this date instead of an empty attribute, so code that reads the
    // field has to expect it.
    EXPECT_STREQ(raiz.child("Contribuinte").attribute("DataNascimento").value(), "31/12/1870");
    // Incremented before each comparison, so the months must run 1, 2, 3 and so on in document
    // order. The table above already fixed the count at twelve, which makes the last one 12.
    int mes = 0;
    for (pugi::xml_node rend : raiz.child("RendsPF").children()) {
        EXPECT_EQ(Atributos(rend), AtributosRendPF);
        EXPECT_EQ(rend.attribute("Mes").as_int(), ++mes);
        EXPECT_STREQ(rend.attribute("CarneLeao").value(), "0");
    }
    // The counter stands at 12 after the previous loop and has to start again for the second set
    // of months.
    mes = 0;
    for (pugi::xml_node renda : raiz.child("RendaVariaveis").children()) {
        EXPECT_EQ(Atributos(renda), AtributosRendaVariavel);
        EXPECT_EQ(renda.attribute("Mes").as_int(), ++mes);
        EXPECT_EQ(Filhos(renda), (NomesLidos{"GCComuns", "GCDayTrade"}));
        EXPECT_TRUE(renda.child("GCComuns").first_attribute().empty());
    }
    const pugi::xml_node brasil = raiz.child("ATIVIDADERURAL_BRASIL");
    EXPECT_EQ(Filhos(brasil.child("RebanhosAR")), Repetir("RebanhoAR", 5));
    // Same scheme as the months: with five herds the codes must be 1 to 5 in order, while the
    // country stays empty.
    int codigo = 0;
    for (pugi::xml_node rebanho : brasil.child("RebanhosAR").children()) {
        EXPECT_EQ(Atributos(rebanho), AtributosRebanho);
        EXPECT_STREQ(rebanho.attribute("Pais").value(), "");
        EXPECT_EQ(rebanho.attribute("Codigo").as_int(), ++codigo);
    }
    EXPECT_EQ(Filhos(brasil.child("RDsAR")), Repetir("RDAR", 12));
    EXPECT_EQ(Atributos(brasil.child("RDsAR").first_child()),
              (NomesLidos{"Mes", "ReceitaBrutaMensal", "DespesaCusteioInvestimento"}));
    // The two rural sections part here: the Brazilian one starts with twelve monthly entries, the
    // foreign one with an empty RDsAR. SecaoRural has already shown that the element itself is
    // there.
    EXPECT_TRUE(raiz.child("ATIVIDADERURAL_EXTERIOR").child("RDsAR").first_child().empty());

    // Only the first entry spells out std::pair; the element type is deduced from it and the
    // second entry converts to that type. Dropping the name from the first would stop this from
    // compiling.
    for (const auto& [caminho, nomeRaiz] :
         {std::pair{Gc(CpfRepositorio), "GanhosCapital"}, {Vc(CpfRepositorio), "VariacaoCambial"}}) {
        const auto documento = Documento(caminho);
        EXPECT_STREQ(documento->document_element().name(), nomeRaiz);
        EXPECT_STREQ(documento->document_element().attribute("xmlns").value(), "urn:vesk2006:declaracao");
        EXPECT_TRUE(documento->document_element().first_child().empty());
    }
    const auto indice = Documento(Indice());
    EXPECT_STREQ(indice->document_element().name(), "Declaracoes");
    EXPECT_EQ(Filhos(indice->document_element()), NomesLidos{"IdDeclaracao"});
    EXPECT_STREQ(indice->document_element().child("IdDeclaracao").attribute("IDDeclaracao").value(),
                 "12345678909");
}

// Only a declaration created as simplified lacks the Completa element. One converted from a
// complete declaration keeps it, as SimplificadaConvertidaGuardaOsValoresDaCompleta shows.
TEST_F(RepositorioVeskXMLTest, DeclaracaoSimplificadaNaoTemCompleta)
{
    CriarNoDisco(CpfRepositorio, false);
    EXPECT_EQ(Filhos(Documento(Dec(CpfRepositorio))->document_element().child("DadosDeclaracao")),
              NomesLidos{"InformacoesBancarias"});
}

TEST_F(RepositorioVeskXMLTest, AbrirDeNovoLeOQueFoiGravado)
{
    {
        // The inner block ends this repository and its open declaration before the second one is
        // built, so the values read later can only have come through the files.
        RepositorioVeskXML repositorio;
        auto id = NovoId(CpfRepositorio);
        Declaracao* declaracao = repositorio.RecuperarDeclaracao(id);
        declaracao->SetNumeroQuotas(4);
        declaracao->SetDeclaracaoConjunta(SimNaoSim);
        // The unchecked cast relies on NovoId asking for a complete declaration by default. The
        // reading half uses dynamic_cast instead, because there the type is part of what is
        // tested.
        static_cast<DeclaracaoCompleta*>(declaracao)->SetImpostoPagoExterior(1500.75);
        id->SetNome(QStringLiteral("MARIA"));
        repositorio.SalvarDeclaracao(*id);
    }
    RepositorioVeskXML repositorio;
    auto id = repositorio.RecuperarIdDeclaracao(CpfRepositorio);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->GetNome(), QStringLiteral("MARIA"));
    auto* declaracao = dynamic_cast<DeclaracaoCompleta*>(repositorio.RecuperarDeclaracao(id));
    ASSERT_NE(declaracao, nullptr);
    EXPECT_EQ(declaracao->GetNumeroQuotas(), 4);
    EXPECT_EQ(declaracao->GetDeclaracaoConjunta(), SimNaoSim);
    // Exact comparison of doubles works because 1500.75 has a finite binary form. An amount such
    // as 0.10 has none, so a replacement value should be chosen with that in mind.
    EXPECT_EQ(declaracao->GetImpostoPagoExterior(), 1500.75);
    EXPECT_EQ(&declaracao->GetIdDeclaracao(), id.get()); // the identity handed in is the one kept
}

TEST_F(RepositorioVeskXMLTest, AbrirADeclaracaoAbertaDevolveOMesmoObjetoSemReescrever)
{
    RepositorioVeskXML repositorio;
    auto id = NovoId(CpfRepositorio);
    Declaracao* primeira = repositorio.RecuperarDeclaracao(id);
    const QByteArray antes = Ler(Dec(CpfRepositorio));
    ASSERT_TRUE(QFile::remove(Dec(CpfRepositorio))); // a reload or a rewrite would show
    // Passes a new identity object with the same identifier, so the match with the open
    // declaration goes by its value and not by the pointer.
    EXPECT_EQ(repositorio.RecuperarDeclaracao(NovoId(CpfRepositorio)), primeira);
    // "<ausente>" is what Ler returns for a file that does not exist, so this proves that the
    // removed document was not written again.
    EXPECT_EQ(Ler(Dec(CpfRepositorio)), QByteArray("<ausente>"));
    Gravar(Dec(CpfRepositorio), antes);
}

TEST_F(RepositorioVeskXMLTest, LimparCacheFazReabrirDoDisco)
{
    CriarNoDisco(CpfRepositorio);
    RepositorioVeskXML repositorio;
    auto id = NovoId(CpfRepositorio);
    repositorio.RecuperarDeclaracao(id);
    QByteArray dec = Ler(Dec(CpfRepositorio));
    // Relies on new declarations starting with one quota. If that default changed, nothing would
    // be replaced and the final check for 5 would fail.
    dec.replace(R"(NumeroQuotas="1")", R"(NumeroQuotas="5")");
    Gravar(Dec(CpfRepositorio), dec);
    // The disk now says 5 but the open declaration still answers 1: an edit made behind the
    // repository's back stays unseen until LimparCache drops the object.
    EXPECT_EQ(repositorio.RecuperarDeclaracao(id)->GetNumeroQuotas(), 1);
    repositorio.LimparCache();
    EXPECT_FALSE(repositorio.EhDeclaracaoAberta(*id));
    EXPECT_EQ(repositorio.RecuperarDeclaracao(id)->GetNumeroQuotas(), 5);
}

TEST_F(RepositorioVeskXMLTest, CodigosDeCache)
{
    RepositorioVeskXML repositorio;
    auto id = NovoId(CpfRepositorio);
    // Code 51 is not a cache slot: storing under it is ignored without an error, and reading it
    // back gives null, just as -1 does.
    repositorio.DefinirIdDeclaracaoCache(id, 51);
    EXPECT_EQ(repositorio.ObterIdDeclaracaoCache(51), nullptr);
    EXPECT_EQ(repositorio.ObterIdDeclaracaoCache(-1), nullptr);
    // Each pair holds the code written and the code read back. Storing under 46 must be visible
    // under 1, for instance, because both lead to the same slot.
    const std::pair<int, int> compartilhados[] = {{46, 1}, {49, 6}, {45, 8}, {20, 19}};
    for (const auto& [codigo, outro] : compartilhados) {
        repositorio.DefinirIdDeclaracaoCache(id, codigo);
        EXPECT_EQ(repositorio.ObterIdDeclaracaoCache(outro), id) << codigo;
    }
    // The counterpart of the pairs above: what is stored under 29 must not show up under 48, so
    // these two codes cannot be merged into one slot.
    repositorio.DefinirIdDeclaracaoCache(id, 29);
    EXPECT_EQ(repositorio.ObterIdDeclaracaoCache(48), nullptr); // two owner records
    repositorio.LimparCache();
    EXPECT_EQ(repositorio.ObterIdDeclaracaoCache(1), nullptr);
}

// The folders on disk decide what is listed, not the old index. It held 111 and 222; with 111
// deleted and 333 copied in by hand, the new repository must list 222 and 333 and store an index
// with two entries.
TEST_F(RepositorioVeskXMLTest, IndiceSegueAPastaDeDados)
{
    CriarNoDisco("111");
    CriarNoDisco("222");
    ASSERT_TRUE(QDir(Dados() + "111").removeRecursively()); // deleted by hand
    // Copied in by hand: the folder names the declaration, whatever the document says.
    ASSERT_TRUE(QDir().mkpath(Dados() + "333"));
    QByteArray dec = Ler(Dec("222"));
    Gravar(Dec("333"), dec); // still says it is "222" inside
    Gravar(Gc("333"), Ler(Gc("222")));
    Gravar(Vc("333"), Ler(Vc("222")));

    RepositorioVeskXML repositorio;
    auto ids = repositorio.RecuperarIdDeclaracoes();
    QStringList listados;
    for (int i = 0; i < ids->Quantidade(); ++i)
        listados << ids->Obter(i)->GetIDDeclaracao();
    EXPECT_EQ(listados, QStringList({"222", "333"}));
    EXPECT_EQ(Documento(Indice())->document_element().select_nodes("IdDeclaracao").size(), 2u);
    EXPECT_EQ(repositorio.RecuperarIdDeclaracao("111"), nullptr);
    // The copied document still calls itself 222 inside, yet the opened declaration must answer
    // 333. Otherwise saving it could land in the wrong folder.
    EXPECT_EQ(repositorio.RecuperarDeclaracao(repositorio.RecuperarIdDeclaracao("333"))
                  ->GetIdDeclaracao()
                  .GetIDDeclaracao(),
              "333");
}

TEST_F(RepositorioVeskXMLTest, IndiceIlegivelEReconstruido)
{
    CriarNoDisco("111");
    CriarNoDisco("222");
    Gravar(Dados() + "999/DEC999.xml", "<Declaracao><IdDeclaracao"); // unreadable: left out
    Gravar(Indice(), "<Declaracoes><IdDecl");
    RepositorioVeskXML repositorio;
    // Returns one entry per declaration folder, including those it could not read. Here 111 and
    // 222 succeed and 999 fails, giving three entries, one failure and two declarations in the
    // index.
    const auto situacoes = repositorio.ReconstruirIndice();
    EXPECT_EQ(repositorio.RecuperarIdDeclaracoes()->Quantidade(), 2);
    ASSERT_EQ(situacoes.size(), 3u);
    int falhas = 0;
    for (const auto& situacao : situacoes)
        falhas += situacao.falhou;
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(Documento(Indice())->document_element().select_nodes("IdDeclaracao").size(), 2u);
}

// A FIFO where the index goes is an index that cannot be opened: found so at once and rebuilt
// from the stored declarations, as a damaged index is, instead of holding the program.
TEST_F(RepositorioVeskXMLTest, IndiceQueNaoEArquivoComumEReconstruidoSemEsperar)
{
    CriarNoDisco("111");
    CriarNoDisco("222");
    ASSERT_TRUE(QFile::remove(Indice()));
    // Opening a FIFO for reading normally blocks until some process opens it for writing, so a
    // plain open of the index would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Indice()).constData(), 0600), 0);
    // Held by pointer so that construction happens inside the timed call: the constructor is what
    // meets the FIFO and must come back without waiting.
    std::unique_ptr<RepositorioVeskXML> repositorio;
    EXPECT_EQ(sem_esperar::MensagemSemEsperar([&] { repositorio = std::make_unique<RepositorioVeskXML>(); },
                                              {Indice()}),
              sem_esperar::NenhumErro);
    ASSERT_TRUE(repositorio);
    EXPECT_EQ(repositorio->RecuperarIdDeclaracoes()->Quantidade(), 2);
    ASSERT_TRUE(QFileInfo(Indice()).isFile());
    EXPECT_EQ(Documento(Indice())->document_element().select_nodes("IdDeclaracao").size(), 2u);
}

// Damaged or missing documents: the loader's message, and not a byte written anywhere. A damaged one
// (there, but no readable document) is named by its path, with what brings it back.
struct CasoDano {
    // Becomes the suffix of the test's name, so it has to be unique in the table and use only
    // ASCII letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    const char* documento; // DEC, GC or VC
    QByteArray conteudo;   // empty: the file is removed
    QString mensagem;
};

// Builds the full text expected for a file that is there but damaged: the loader's message, then
// the advice to restore, ending in the file's path. A missing file gets the loader's message
// alone.
QString ComARestauracao(const QString& mensagem, const QString& arquivo)
{
    return mensagem +
           " Para abrir a declaração, restaure a declaração de uma cópia de segurança (menu "
           "Ferramentas, Cópia de Segurança, Restaurar): a restauração substitui o arquivo " +
           arquivo + ".";
}

class DocumentoDanificadoTest : public PastaDadosTest, public ::testing::WithParamInterface<CasoDano>
{
};

TEST_P(DocumentoDanificadoTest, DaAMensagemENaoGravaNada)
{
    CriarNoDisco(CpfRepositorio);
    const CasoDano& caso = GetParam();
    const QString alvo = Dados() + CpfRepositorio + "/" + caso.documento + CpfRepositorio + ".xml";
    // Empty content stands for a missing file, so a case for a blank document needs at least one
    // byte; DecVazio uses a single space for that.
    if (caso.conteudo.isEmpty())
        ASSERT_TRUE(QFile::remove(alvo));
    else
        Gravar(alvo, caso.conteudo);
    // Taken after the damage, so the comparisons below cover the damaged file too. For a removed
    // file the snapshot is Ler's marker for absence, which proves that the document is not created
    // again.
    const QByteArray dec = Ler(Dec(CpfRepositorio)), gc = Ler(Gc(CpfRepositorio)),
                     vc = Ler(Vc(CpfRepositorio)), indice = Ler(Indice());

    RepositorioVeskXML repositorio;
    EXPECT_EQ(MensagemDe([&] { repositorio.RecuperarDeclaracao(NovoId(CpfRepositorio)); }),
              caso.conteudo.isEmpty() ? caso.mensagem : ComARestauracao(caso.mensagem, alvo));
    EXPECT_FALSE(repositorio.VerificarDeclaracao(*NovoId(CpfRepositorio)));
    // A failed load must leave no declaration open, or a later save could write a half-loaded one
    // over the files.
    EXPECT_EQ(repositorio.ObterIdDeclaracaoAberta(), nullptr);
    EXPECT_EQ(Ler(Dec(CpfRepositorio)), dec);
    EXPECT_EQ(Ler(Gc(CpfRepositorio)), gc);
    EXPECT_EQ(Ler(Vc(CpfRepositorio)), vc);
    EXPECT_EQ(Ler(Indice()), indice);
}

const QString Fatal = QStringLiteral("Repositório XML - Erro Fatal, ");

// Columns start at 1 and count bytes, not characters. In DecUtf8Invalido the two-byte letter takes
// columns 24 and 25, so the stray byte is at 28 and not 27. In VCUtf8Truncado the column is where
// the cut sequence starts: the opening tag fills 1 to 17, hence 18. In GCMalFormado, 18 is the
// first letter of the closing name that does not match.
INSTANTIATE_TEST_SUITE_P(
    Casos, DocumentoDanificadoTest,
    ::testing::Values(
        CasoDano{"GCAusente",
                 "GC",
                 {},
                 Fatal + "pelo menos um arquivo do repositório não foi encontrado! (GC12345678909.xml)"},
        CasoDano{"DecUtf8Invalido", "DEC",
                 "<Declaracao>\n <Contribuinte Nome=\"JO\xC3\x83O \xE9\"/></Declaracao>",
                 Fatal + "arquivo da declaração está corrompido. Linha : 2 Coluna : 28 "
                         "(DEC12345678909.xml: texto fora do padrão UTF-8)."},
        CasoDano{"VCUtf8Truncado", "VC", "<VariacaoCambial>\xE2\x82</VariacaoCambial>",
                 Fatal + "arquivo de Variação Cambial está corrompido. Linha : 1 Coluna : 18 "
                         "(VC12345678909.xml: texto fora do padrão UTF-8)."},
        CasoDano{"DecTruncado", "DEC", "<Declaracao>\n  <Bens><Bem Codigo=\"1",
                 Fatal + "arquivo da declaração está corrompido. Linha : 2 Coluna : 22."},
        CasoDano{"DecVazio", "DEC", " ",
                 Fatal + "arquivo da declaração está corrompido. Linha : 1 Coluna : 2."},
        CasoDano{"GCMalFormado", "GC", "<GanhosCapital></Outro>",
                 Fatal + "arquivo de Ganhos de Capital está corrompido. Linha : 1 Coluna : 18."},
        CasoDano{"VCMalFormado", "VC", "<VariacaoCambial",
                 Fatal + "arquivo de Variação Cambial está corrompido. Linha : 1 Coluna : 16."},
        CasoDano{"DecDeOutroTipo", "DEC", "<Outro/>", Fatal + "arquivo da declaração não pode ser aberto!"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A FIFO or a folder given as the exported file to read: refused at once as a file that cannot
// be opened.
TEST_F(RepositorioVeskXMLTest, ExportadoQueNaoEArquivoComumERecusadoSemEsperar)
{
    // Sits beside the stored data because an exported file can come from any path. The folder in
    // the loop below covers the other kind of path that is not a regular file.
    const QString fifo = pasta.path() + "/copia.xml";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    RepositorioVeskXML repositorio;
    for (const QString& caminho : {fifo, pasta.path()})
        EXPECT_EQ(
            sem_esperar::MensagemSemEsperar([&] { repositorio.ObterIdDeclaracaoExportada(caminho); }, {fifo}),
            (Fatal + "arquivo não pode ser aberto!").toStdString())
            << caminho.toStdString();
}

TEST_F(RepositorioVeskXMLTest, AbrirApagaOTemporarioDeUmaGravacaoInterrompida)
{
    CriarNoDisco(CpfRepositorio);
    // A leftover has the document's full name plus a dot and six more characters. It must be gone
    // once the declaration has been opened, while the real documents stay.
    const QString temporario = Dados() + CpfRepositorio + "/DEC" + CpfRepositorio + ".xml.k3J9aQ";
    Gravar(temporario, QByteArray(4096, 'x'));
    RepositorioVeskXML repositorio;
    repositorio.RecuperarDeclaracao(NovoId(CpfRepositorio));
    EXPECT_FALSE(QFile::exists(temporario));
}

TEST_F(RepositorioVeskXMLTest, GravacaoQueFalhaMantemOArquivoAnteriorEAvisa)
{
    RepositorioVeskXML repositorio;
    auto id = NovoId(CpfRepositorio);
    // Changes only the object in memory; the file still has the old number. That difference lets
    // the checks tell a refused save from one that went through.
    repositorio.RecuperarDeclaracao(id)->SetNumeroQuotas(3);
    const QByteArray dec = Ler(Dec(CpfRepositorio)), indice = Ler(Indice());
    QString mensagem;
    {
        // Stays in force only for this block, so the second save below meets a working disk.
        GravacaoFalha falha;
        mensagem = MensagemDe([&] { repositorio.SalvarDeclaracao(*id); });
    }
    EXPECT_EQ(mensagem, "Repositório XML - Erro salvando o arquivo de Declaração! (" + Dec(CpfRepositorio) +
                            ": Arquivo grande demais)");
    EXPECT_EQ(Ler(Dec(CpfRepositorio)), dec);
    EXPECT_EQ(Ler(Indice()), indice);
    // Lists every regular file in the folder, so a temporary left by the failed save would show up
    // as an extra name.
    EXPECT_TRUE(QDir(Dados() + CpfRepositorio).entryList(QDir::Files) ==
                QStringList({"DEC" + CpfRepositorio + ".xml", "GC" + CpfRepositorio + ".xml",
                             "VC" + CpfRepositorio + ".xml"}))
        << "nenhum temporário esquecido";
    // At this level a failed save keeps the declaration open with its changes, so simply saving
    // again stores the 3. Through the facade a refused save discards them instead, as
    // GravacaoNoDiscoTest shows.
    repositorio.SalvarDeclaracao(*id);
    EXPECT_TRUE(Ler(Dec(CpfRepositorio)).contains(R"(NumeroQuotas="3")"));
}

class GravacaoNoDiscoTest : public FachadaArmazemTest
{
};

// A save whose bytes the disk refuses at the flush (an error of the device, no room for what the
// file system had put off) is refused with the file and the disk's reason, and every stored file
// stays as it was, right away and in the next run; a file system that cannot flush a file at all
// (EINVAL) saves as usual.
TEST_F(GravacaoNoDiscoTest, SalvarQueODiscoRecusaAoDescarregarEAvisadoENaoMudaNada)
{
    Declaracao* armazenada = Fachada().RecuperarDeclaracao(NovoId(CpfRepositorio));
    ASSERT_NE(armazenada, nullptr);
    const int quotas = armazenada->GetNumeroQuotas();
    // The loop below stores 3 quotas; had the declaration started with 3, a refused save and a
    // successful one would look the same.
    ASSERT_NE(quotas, 3);
    Encerrar();
    // Taken after Encerrar, so it holds what a finished run leaves on disk and can be compared
    // again after each later close.
    const auto antes = ArquivosDaPasta(Dados());
    // EINVAL has to stay last: it is the case that really saves, and after it the folder no longer
    // matches the snapshot that the refused cases are compared with.
    const struct {
        int erro;
        const char* motivo; // nullptr: saved
    } casos[] = {{EIO, "Erro de entrada e saída"},
                 {ENOSPC, "Não há espaço disponível no dispositivo"},
                 {EINVAL, nullptr}};
    for (const auto& caso : casos) {
        SCOPED_TRACE("errno " + std::to_string(caso.erro));
        auto id = Fachada().RecuperarIdDeclaracao(CpfRepositorio);
        ASSERT_NE(id, nullptr);
        Fachada().RecuperarDeclaracao(id)->SetNumeroQuotas(3);
        QString mensagem;
        int sincronizacoes = 0;
        {
            SincronizacaoFalha falha(caso.erro);
            mensagem = MensagemDe([&] { Fachada().SalvarDeclaracao(*id); });
            // Read inside the block because the counter goes away with the object that simulates
            // the failure.
            sincronizacoes = falha.Total();
        }
        if (caso.motivo == nullptr) {
            // Shows that a flush was really attempted and answered with EINVAL; without this, a
            // save that skipped flushing would pass as well.
            EXPECT_GT(sincronizacoes, 0);
            EXPECT_EQ(mensagem, QString());
            EXPECT_TRUE(Ler(Dec(CpfRepositorio)).contains(R"(NumeroQuotas="3")"));
            continue;
        }
        // A count of one means that the save stopped at the first refused flush and went on to no
        // other file.
        EXPECT_EQ(sincronizacoes, 1) << "the declaration's file, refused";
        EXPECT_EQ(mensagem, "Repositório XML - Erro salvando o arquivo de Declaração! (" +
                                Dec(CpfRepositorio) + ": " + QString::fromUtf8(caso.motivo) +
                                ")\nNada desta gravação ficou gravado, e o que foi digitado para ela foi "
                                "descartado: abra a declaração e digite-o de novo.");
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        Encerrar();
        // Closing could still write out the refused change, so the folder is compared once more
        // after Encerrar, before the declaration is read again.
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes) << "in the next run";
        EXPECT_EQ(
            Fachada().RecuperarDeclaracao(Fachada().RecuperarIdDeclaracao(CpfRepositorio))->GetNumeroQuotas(),
            quotas);
        Encerrar();
    }
}

TEST_F(RepositorioVeskXMLTest, CriacaoQueFalhaNaoDeixaDeclaracaoPelaMetade)
{
    RepositorioVeskXML repositorio;
    QString mensagem;
    {
        GravacaoFalha falha;
        mensagem = MensagemDe([&] { repositorio.RecuperarDeclaracao(NovoId(CpfRepositorio)); });
    }
    // Only the start of the message is checked, which leaves open which of the new documents is
    // the first to fail.
    EXPECT_TRUE(mensagem.startsWith("Repositório XML - Erro salvando o arquivo de"));
    EXPECT_FALSE(QFile::exists(Dec(CpfRepositorio)));
    // If the failed creation stayed open, the next request would return that object from memory
    // and the files would still be missing.
    EXPECT_EQ(repositorio.ObterIdDeclaracaoAberta(), nullptr);
    EXPECT_NE(repositorio.RecuperarDeclaracao(NovoId(CpfRepositorio)), nullptr); // created on the next try
    EXPECT_TRUE(QFile::exists(Dec(CpfRepositorio)));
}

// Saving needs the declaration to have been opened first by RecuperarDeclaracao; an identity alone
// has nothing to write, so the call fails with a message of its own.
TEST_F(RepositorioVeskXMLTest, SalvarAntesDeRecuperar)
{
    RepositorioVeskXML repositorio;
    EXPECT_EQ(MensagemDe([&] { repositorio.SalvarDeclaracao(*NovoId(CpfRepositorio)); }),
              "Repositório XML - Salvar Declaracao antes de recuperar Declaracao");
}

TEST_F(RepositorioVeskXMLTest, SimplificadaConvertidaGuardaOsValoresDaCompleta)
{
    {
        RepositorioVeskXML repositorio;
        auto id = NovoId(CpfRepositorio);
        static_cast<DeclaracaoCompleta*>(repositorio.RecuperarDeclaracao(id))->SetImpostoComplementar(12.5);
        repositorio.SalvarDeclaracao(*id);
        // The identity passed in decides which class is built, not the stored document, which was
        // last saved as complete. The cache must be cleared as well, or the open complete object
        // would be returned again.
        id->SetCompleta(false);
        repositorio.LimparCache();
        ASSERT_NE(dynamic_cast<DeclaracaoSimplificada*>(repositorio.RecuperarDeclaracao(id)), nullptr);
        repositorio.SalvarDeclaracao(*id);
    }
    // The simplified declaration has to carry the complete one's values through its own save, or
    // converting back would lose them. In the file the amount has a decimal comma: 12.5 is stored
    // as "12,5".
    EXPECT_STREQ(Documento(Dec(CpfRepositorio))
                     ->document_element()
                     .child("DadosDeclaracao")
                     .child("Completa")
                     .attribute("ImpostoComplementar")
                     .value(),
                 "12,5");
    RepositorioVeskXML repositorio;
    auto id = repositorio.RecuperarIdDeclaracao(CpfRepositorio);
    id->SetCompleta(true);
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(repositorio.RecuperarDeclaracao(id));
    ASSERT_NE(completa, nullptr);
    EXPECT_EQ(completa->GetImpostoComplementar(), 12.5);
}

TEST_F(RepositorioVeskXMLTest, ExcluirTiraDoIndiceEApagaAPasta)
{
    CriarNoDisco("111");
    CriarNoDisco("222");
    RepositorioVeskXML repositorio;
    auto id = NovoId("111");
    // Opened first so that the deletion also has to close it; an object left open could bring the
    // deleted folder back on a later save.
    repositorio.RecuperarDeclaracao(id);
    repositorio.ExcluirDeclaracao(*id);
    EXPECT_EQ(repositorio.ObterIdDeclaracaoAberta(), nullptr);
    EXPECT_FALSE(QDir(Dados() + "111").exists());
    EXPECT_EQ(repositorio.RecuperarIdDeclaracoes()->Quantidade(), 1);
    EXPECT_EQ(Documento(Indice())->document_element().select_nodes("IdDeclaracao").size(), 1u);
}

// A document that refuses its removal (a folder without write permission; the watcher stands in
// for root): the failure names it and why, and the declaration stays in the index.
TEST_F(RepositorioVeskXMLTest, ExcluirQueNaoApagaOsArquivosFalhaEDeixaNoIndice)
{
    CriarNoDisco("111");
    RepositorioVeskXML repositorio;
    const QByteArray indice = Ler(Indice());
    // Called with each path about to change: an empty string lets the change go on, any other text
    // refuses it with that reason. The test on ocupaEspaco limits the refusal to changes that take
    // no space, such as a removal.
    DefinirVigiaAlteracao([this](const QString& caminho, bool ocupaEspaco) {
        return !ocupaEspaco && caminho == Dec("111") ? MotivoDoSistema(EACCES) : QString();
    });
    const QString mensagem = MensagemDe([&] { repositorio.ExcluirDeclaracao(IdDeclaracao("111")); });
    // Taken out again before the checks, because the lambda holds this and must not outlive the
    // test. MensagemDe turns the failure into text, so this point is reached even though the
    // deletion fails.
    DefinirVigiaAlteracao(nullptr);
    EXPECT_EQ(mensagem, "Repositório XML - Erro ao excluir a declaração! (" + Dec("111") + ": " +
                            MotivoDoSistema(EACCES) + ")");
    EXPECT_TRUE(QFile::exists(Dec("111")));
    // The index entry may go only after the documents have gone; otherwise files still on disk
    // would belong to a declaration that is no longer listed.
    EXPECT_EQ(Ler(Indice()), indice);
    EXPECT_EQ(repositorio.RecuperarIdDeclaracoes()->Quantidade(), 1);
}

TEST_F(RepositorioVeskXMLTest, CopiarLevaOsArquivosSemMexerNoIndice)
{
    CriarNoDisco("111");
    RepositorioVeskXML repositorio;
    const QByteArray indice = Ler(Indice());
    // Copies the three documents into the folder of the second identity and leaves the index
    // alone, so the copy is not listed by this call.
    repositorio.CopiarDeclaracao(IdDeclaracao("111"), IdDeclaracao("222"));
    EXPECT_EQ(Ler(Dec("222")), Ler(Dec("111")));
    EXPECT_TRUE(QFile::exists(Gc("222")) && QFile::exists(Vc("222")));
    EXPECT_EQ(Ler(Indice()), indice);
    EXPECT_EQ(MensagemDe([&] { repositorio.CopiarDeclaracao(IdDeclaracao("111"), IdDeclaracao("../fora")); }),
              "Repositório XML - Erro ao tentar integrar os repositórios de Declaracao, Ganhos de Capital e "
              "Variação Cambial!");
}

TEST_F(RepositorioVeskXMLTest, IdentificadorQueSaiDaPastaERecusado)
{
    RepositorioVeskXML repositorio;
    // The identifier becomes a folder name under the data folder. An empty one would mean the data
    // folder itself, ".." its parent, and "a/b" a nested folder, so each must be refused before
    // any path is created.
    for (const char* perigoso : {"", "..", "../fora", "a/b"})
        EXPECT_EQ(MensagemDe([&] { repositorio.RecuperarDeclaracao(NovoId(perigoso)); }),
                  "Repositório XML - Erro recuperando cache local de Declaração")
            << perigoso;
    EXPECT_FALSE(QFile::exists(pasta.path() + "/fora"));
}

TEST_F(RepositorioVeskXMLTest, ExportarEImportarPeloArquivoREPOSITORIOS)
{
    CriarNoDisco(CpfRepositorio);
    const QString exportado = pasta.path() + "/copia.xml";
    RepositorioVeskXML repositorio;
    repositorio.ExportarDeclaracao(IdDeclaracao(CpfRepositorio), exportado);
    const auto documento = Documento(exportado);
    EXPECT_TRUE(Ler(exportado).startsWith(Cabecalho));
    EXPECT_STREQ(documento->document_element().name(), "REPOSITORIOS");
    // The exported file joins the three documents under one root in this order, so a single file
    // carries the whole declaration.
    EXPECT_EQ(Filhos(documento->document_element()),
              (NomesLidos{"Declaracao", "GanhosCapital", "VariacaoCambial"}));

    // Does more than read the identity: it also loads the file that the next ImportarDeclaracao
    // takes its documents from, so the two calls must come in this order.
    const auto id = repositorio.ObterIdDeclaracaoExportada(exportado);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->GetIDDeclaracao(), CpfRepositorio);
    // Receives only the target identity. The documents are stored there byte for byte, so the DEC
    // file in the new folder still has the exported identifier inside.
    repositorio.ImportarDeclaracao(IdDeclaracao("98765432100"));
    EXPECT_EQ(Ler(Dec("98765432100")), Ler(Dec(CpfRepositorio)));
    EXPECT_EQ(Ler(Gc("98765432100")), Ler(Gc(CpfRepositorio)));
    EXPECT_EQ(Ler(Vc("98765432100")), Ler(Vc(CpfRepositorio)));
}

TEST_F(RepositorioVeskXMLTest, ImportarSobreADeclaracaoAbertaFechaAntes)
{
    CriarNoDisco("111");
    const QString exportado = pasta.path() + "/copia.xml";
    RepositorioVeskXML repositorio;
    repositorio.ExportarDeclaracao(IdDeclaracao("111"), exportado);
    repositorio.ObterIdDeclaracaoExportada(exportado);

    auto aberta = NovoId(CpfRepositorio);
    // This declaration is created here and its 6 quotas exist only in memory. They must be dropped
    // by the import and not written over the imported file.
    repositorio.RecuperarDeclaracao(aberta)->SetNumeroQuotas(6);
    repositorio.ImportarDeclaracao(*aberta);
    EXPECT_EQ(repositorio.ObterIdDeclaracaoAberta(), nullptr);
    const QByteArray importado = Ler(Dec(CpfRepositorio));
    // With nothing open this has to be a no-op. If the import had left the old object open, this
    // call would replace the imported document with the one that has 6 quotas.
    repositorio.SalvarArquivoDeclaracao(); // what any section's save does
    EXPECT_EQ(Ler(Dec(CpfRepositorio)), importado);
    EXPECT_EQ(MensagemDe([&] { repositorio.SalvarDeclaracao(*aberta); }),
              "Repositório XML - Salvar Declaracao antes de recuperar Declaracao");
}

struct CasoExportacao {
    const char* nome;
    QByteArray conteudo; // empty: no file
    QString mensagem;
};

// Runs the same two steps for each case: reading the exported file must fail with the case's
// message, and then importing must fail too.
class ExportacaoInvalidaTest : public PastaDadosTest, public ::testing::WithParamInterface<CasoExportacao>
{
};

TEST_P(ExportacaoInvalidaTest, DaAMensagem)
{
    const QString arquivo = pasta.path() + "/importar.xml";
    if (!GetParam().conteudo.isEmpty())
        Gravar(arquivo, GetParam().conteudo);
    RepositorioVeskXML repositorio;
    EXPECT_EQ(MensagemDe([&] { repositorio.ObterIdDeclaracaoExportada(arquivo); }), GetParam().mensagem);
    // A failed read must leave nothing to import, even when the XML itself was well formed, as in
    // the cases that lack an identity. The check on the folder below confirms that nothing was
    // stored.
    EXPECT_EQ(MensagemDe([&] { repositorio.ImportarDeclaracao(IdDeclaracao(CpfRepositorio)); }),
              "Repositório XML - Erro ao importar arquivo XML para os repositórios de Declaração, Ganhos de "
              "Capital e Variação Cambial!");
    EXPECT_FALSE(QDir(Dados() + CpfRepositorio).exists());
}

// The cases follow the order in which reading can fail: opening, parsing, finding the declaration,
// finding its identity, and the identity being empty. In Truncado the root tag fills columns 1 to
// 14 and the second tag 15 to 26, so the error falls on the last byte, column 26.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExportacaoInvalidaTest,
    ::testing::Values(
        CasoExportacao{"Ausente", {}, Fatal + "arquivo não pode ser aberto!"},
        CasoExportacao{"Truncado", "<REPOSITORIOS><Declaracao>",
                       Fatal + "arquivo está corrompido. Linha : 1 Coluna : 26"},
        CasoExportacao{"SemDeclaracao", "<REPOSITORIOS/>", "Repositório XML - A Declaracao não existe!"},
        CasoExportacao{"SemIdentidade", "<REPOSITORIOS><Declaracao/></REPOSITORIOS>",
                       "Repositório XML - O objeto Identificador de declaração não foi encontrado!"},
        CasoExportacao{
            "IdentidadeVazia",
            R"(<REPOSITORIOS><Declaracao><IdDeclaracao IDDeclaracao=""/></Declaracao></REPOSITORIOS>)",
            "Repositório XML - O Objeto Identificador de declaração está corrompido!"}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
