// A look at any ficha of the tree writes nothing: each ficha shown and left twice with nothing
// typed, in the real main window, on a data folder where every write fails, leaves every file of
// the run as it was (its bytes, its inode, its time of change) and shows no message. So for a
// declaration whatever made it: stored with its questions answered, stored with data in every
// section and read by a later run, just made by the new-declaration dialog, restored from its own
// backup copy, imported from last year's file. The last three leave open what the identification
// fills in as it shows (the joint-declaration answer, the descriptions of the stored codes).

#include "ui/principal/principal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <vector>

#include "delivery/copia_seguranca.h"
#include "delivery/gerador_txt.h"
#include "delivery/importador_txt.h"
#include "model/conjuge.h"
#include "model/contribuinte.h"
#include "model/endereco.h"
#include "model/identificacao_ar.h"
#include "model/ini.h"
#include "model/pendencia.h"
#include "model/rend_pj.h"
#include "persistence/arquivos.h"
#include "persistence/xml_base.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/persistence/brancos_guardados.h"
#include "tests/persistence/grupos_parciais.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/principal/arvore_fichas.h"

namespace
{

const QString& CpfOlhado = preenchida::Cpf;
const QString Identificacao = QStringLiteral("Identificação do Contribuinte");

// A file as the disk holds it: what it says and which file it is.
struct ArquivoNoDisco {
    QByteArray bytes;
    ino_t inode = 0;
    timespec alteracao{};

    bool operator==(const ArquivoNoDisco& outro) const
    {
        return bytes == outro.bytes && inode == outro.inode && alteracao.tv_sec == outro.alteracao.tv_sec &&
               alteracao.tv_nsec == outro.alteracao.tv_nsec;
    }
};

std::map<QString, ArquivoNoDisco> ArquivosDoDisco(const QString& pasta)
{
    std::map<QString, ArquivoNoDisco> arquivos;
    QDirIterator percurso(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (percurso.hasNext()) {
        const QString caminho = percurso.next();
        ArquivoNoDisco arquivo;
        QFile leitura(caminho);
        if (leitura.open(QIODevice::ReadOnly))
            arquivo.bytes = leitura.readAll();
        struct stat info {
        };
        if (::stat(QFile::encodeName(caminho).constData(), &info) == 0) {
            arquivo.inode = info.st_ino;
            arquivo.alteracao = info.st_mtim;
        }
        arquivos[QDir(pasta).relativeFilePath(caminho)] = arquivo;
    }
    return arquivos;
}

// What of the files changed, for the failure's message.
QString Diferencas(const std::map<QString, ArquivoNoDisco>& antes,
                   const std::map<QString, ArquivoNoDisco>& depois)
{
    QStringList mudados;
    for (const auto& [caminho, arquivo] : antes) {
        const auto agora = depois.find(caminho);
        if (agora == depois.end())
            mudados << caminho + QStringLiteral(" (removido)");
        else if (!(agora->second == arquivo))
            mudados << caminho + QStringLiteral(" (%1 -> %2 bytes)")
                                     .arg(arquivo.bytes.size())
                                     .arg(agora->second.bytes.size());
    }
    for (const auto& [caminho, arquivo] : depois)
        if (!antes.count(caminho))
            mudados << caminho + QStringLiteral(" (criado)");
    return mudados.join(QStringLiteral(", "));
}

// Where the declaration looked at comes from.
enum class Origem {
    Preparada,  // stored by the test, its identification's questions answered
    Guardada,   // stored with data in every section, read by a later run
    Nova,       // just made by the new-declaration dialog
    Restaurada, // stored with data in every section, restored from its own backup copy
    Importada,  // imported from last year's file
};

const char* NomeDaOrigem(Origem origem)
{
    switch (origem) {
    case Origem::Preparada:
        return "Preparada";
    case Origem::Guardada:
        return "Guardada";
    case Origem::Nova:
        return "Nova";
    case Origem::Restaurada:
        return "Restaurada";
    case Origem::Importada:
        return "Importada";
    }
    return "?";
}

// One ficha node of the tree, in the model that shows it, on a declaration of that origin.
struct OlharFicha {
    std::size_t indice; // in ArvoreFichas()
    bool completa;
    Origem origem;
};

void PrintTo(const OlharFicha& olhar, std::ostream* saida)
{
    *saida << NomeDaOrigem(olhar.origem) << ", " << ArvoreFichas()[olhar.indice].Texto().toStdString()
           << (olhar.completa ? " (completa)" : " (simplificada)");
}

std::vector<OlharFicha> TodosOsOlhares()
{
    std::vector<OlharFicha> olhares;
    const auto arvore = ArvoreFichas();
    for (const Origem origem :
         {Origem::Preparada, Origem::Guardada, Origem::Nova, Origem::Restaurada, Origem::Importada})
        for (std::size_t indice = 0; indice < arvore.size(); ++indice)
            if (arvore[indice].criar)
                olhares.push_back({indice, arvore[indice].modelo != ModeloNo::Simplificada, origem});
    return olhares;
}

std::string NomeDoOlhar(const testing::TestParamInfo<OlharFicha>& info)
{
    std::string nome = NomeDaOrigem(info.param.origem) + std::to_string(info.param.indice);
    for (const QChar letra : ArvoreFichas()[info.param.indice].Texto())
        if (letra.isLetterOrNumber() && letra.unicode() < 128)
            nome += static_cast<char>(letra.unicode());
    return nome;
}

// The main window over a declaration of some origin, and a look at one of its fichas.
class OlharDeclaracaoTeste : public JanelaPrincipalTeste
{
  protected:
    // The declaration opened in the window, on a disk where every write fails; the ficha of the
    // node `noDaFicha` finds in its tree shown and left twice with nothing typed, then the
    // declaration closed: every file stays as it was, and nothing is said.
    void OlharSemGravar(const std::shared_ptr<IdDeclaracao>& id,
                        const std::function<QTreeWidgetItem*()>& noDaFicha)
    {
        // The fichas' opening notices are the user's to turn off; they say nothing of a save.
        TIni::Create()->SetMostraTelasMensagens(false);
        const auto antes = ArquivosDoDisco(pasta.path());
        mensagens->Limpar();
        VigiaGravacao falha(VigiaGravacao::Falhar, 1);
        janela->SetDeclaracao(id);
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        QTreeWidgetItem* no = noDaFicha();
        ASSERT_NE(no, nullptr);
        // Left for another ficha: the identification, or the assets when the identification is
        // looked at.
        QTreeWidgetItem* outro = janela->LocalizarNoPorTexto(
            no->text(0) == Identificacao ? QStringLiteral("Bens e Direitos") : Identificacao);
        ASSERT_NE(outro, nullptr);
        for (int vez = 0; vez < 2; ++vez) {
            Clicar(no);
            Clicar(outro);
        }
        Clicar(no);
        Fechar();
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(falha.Total(), 0) << falha.Caminhos().join(QStringLiteral(" | ")).toStdString();
        const auto depois = ArquivosDoDisco(pasta.path());
        EXPECT_TRUE(depois == antes) << Diferencas(antes, depois).toStdString();
        EXPECT_TRUE(mensagens->Textos().isEmpty())
            << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
    }

    // The node of the definition, in the tree the window built for the declaration's model.
    QTreeWidgetItem* NoDaDefinicao(std::size_t indice, bool completa) const
    {
        const auto arvore = ArvoreFichas();
        QTreeWidgetItemIterator no(janela->TreeView());
        for (std::size_t i = 0; i < arvore.size(); ++i) {
            if (!arvore[i].PertenceAoModelo(completa))
                continue;
            if (!*no)
                return nullptr;
            if (i == indice)
                return *no;
            ++no;
        }
        return nullptr;
    }

    // The declaration opened in the window on a full disk, and every ficha of its tree shown and left
    // in turn with nothing typed: the declaration stays open, nothing is said, and every file stays
    // as it was, also once the declaration is closed. `aviso`: what a ficha may say of what the file
    // holds as one of its fields is left (a field's own check, never a save's failure).
    void OlharTodasNoDiscoCheio(const std::shared_ptr<IdDeclaracao>& id, const QString& aviso = QString())
    {
        const auto outrasMensagens = [this, &aviso] {
            QStringList outras = mensagens->Textos();
            outras.removeIf(
                [&aviso](const QString& texto) { return !aviso.isEmpty() && texto.startsWith(aviso); });
            return outras.join(QStringLiteral(" | "));
        };
        TIni::Create()->SetMostraTelasMensagens(false);
        const auto antes = ArquivosDoDisco(pasta.path());
        mensagens->Limpar();
        VigiaGravacao cheio(VigiaGravacao::Encher, 1);
        janela->SetDeclaracao(id);
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        const auto arvore = ArvoreFichas();
        QTreeWidgetItem* primeira = nullptr;
        for (std::size_t indice = 0; indice < arvore.size(); ++indice) {
            if (!arvore[indice].criar || !arvore[indice].PertenceAoModelo(id->GetCompleta()))
                continue;
            QTreeWidgetItem* no = NoDaDefinicao(indice, id->GetCompleta());
            ASSERT_NE(no, nullptr) << arvore[indice].Texto().toStdString();
            primeira = primeira ? primeira : no;
            Clicar(no);
            EXPECT_EQ(janela->TreeView()->currentItem(), no) << arvore[indice].Texto().toStdString();
            ASSERT_NE(janela->GetDeclaracao(), nullptr)
                << "the declaration stays open on " << arvore[indice].Texto().toStdString() << ": "
                << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
        }
        ASSERT_NE(primeira, nullptr);
        Clicar(primeira);
        EXPECT_NE(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(outrasMensagens(), QString());
        const auto aberta = ArquivosDoDisco(pasta.path());
        EXPECT_TRUE(aberta == antes) << Diferencas(antes, aberta).toStdString();
        Fechar();
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(cheio.Total(), 0) << cheio.Caminhos().join(QStringLiteral(" | ")).toStdString();
        const auto depois = ArquivosDoDisco(pasta.path());
        EXPECT_TRUE(depois == antes) << Diferencas(antes, depois).toStdString();
        EXPECT_EQ(outrasMensagens(), QString());
    }

    // What the fichas ask before they keep the rest, answered as the user answers it: the spouse's
    // questions before the spouse's figures, an activity of the table for each rural property.
    void CompletarComoOUsuario(const IdDeclaracao& id)
    {
        IFachadaVesk& fachada = *execucao->Fachada();
        Conjuge* conjuge = fachada.RecuperarConjuge(id);
        conjuge->SetBensComunsInformados(SimNaoSim);
        conjuge->SetEhSimplificada(SimNaoNao);
        fachada.SalvarConjuge(id);
        for (const bool exterior : {false, true}) {
            auto imoveis = fachada.RecuperarIdentificacaoAR(id, exterior, OrdemInsercao);
            for (int i = 0; i < imoveis->Quantidade(); ++i)
                imoveis->Obter(i)->SetCodigo(QStringLiteral("10"));
            fachada.SalvarIdentificacaoAR(id, exterior);
        }
    }

    // The declaration of the origin, of the model asked, as the program leaves it stored.
    std::shared_ptr<IdDeclaracao> Armazenar(Origem origem, bool completa)
    {
        switch (origem) {
        case Origem::Preparada:
            return ArmazenarNova(CpfOlhado, completa);
        case Origem::Guardada:
            return Preenchida(completa);
        case Origem::Nova:
            return PeloDialogo(completa);
        case Origem::Restaurada:
            return Restaurada(completa);
        case Origem::Importada:
            return Importada(completa);
        }
        return nullptr;
    }

    // Stored with data in every section and read by a later run.
    std::shared_ptr<IdDeclaracao> Preenchida(bool completa)
    {
        auto id = ArmazenarNova(CpfOlhado, completa);
        if (!id)
            return id;
        preenchida::Preencher(*execucao->Fachada(), *id, completa);
        CompletarComoOUsuario(*id);
        execucao->Reiniciar();
        return execucao->Fachada()->RecuperarIdDeclaracao(CpfOlhado);
    }

    // The new-declaration dialog's CPF and name typed, its model chosen and its creation made.
    std::shared_ptr<IdDeclaracao> PeloDialogo(bool completa)
    {
        TfmNovaDeclaracao dialogo(janela.get());
        dialogo.show();
        auto* cpf = dialogo.findChild<QLineEdit*>(QStringLiteral("eCPF"));
        auto* nome = dialogo.findChild<QLineEdit*>(QStringLiteral("eNome"));
        if (!cpf || !nome) {
            ADD_FAILURE() << "the dialog has no CPF or name";
            return nullptr;
        }
        Focar(cpf);
        QTest::keyClick(cpf, Qt::Key_Home);
        QTest::keyClicks(cpf, CpfOlhado);
        Focar(nome);
        QTest::keyClicks(nome, QStringLiteral("JOSE DA SILVA"));
        dialogo.Declaracao()->SetCompleta(completa);
        dialogo.Armazenar();
        return dialogo.Declaracao();
    }

    // The filled declaration, its occupation and state chosen, written to its backup copy by the
    // program, then that copy restored over it, the user agreeing.
    std::shared_ptr<IdDeclaracao> Restaurada(bool completa)
    {
        auto id = Preenchida(completa);
        if (!id)
            return id;
        IFachadaVesk& fachada = *execucao->Fachada();
        Contribuinte* contribuinte = fachada.RecuperarContribuinte(*id);
        contribuinte->GetNaturezaOcupacao()->SetCodigo(QStringLiteral("11"));
        contribuinte->GetOcupacaoPrincipal()->SetCodigo(QStringLiteral("104"));
        contribuinte->GetEndereco()->GetUF()->SetCodigo(QStringLiteral("SP"));
        contribuinte->GetEndereco()->GetMunicipio()->SetCodigo(QStringLiteral("6291"));
        fachada.SalvarContribuinte(*id);
        const QString copias = Subpasta(QStringLiteral("copias"));
        GeradorTXT().GravarCopiaSeguranca(id, copias);
        mensagens->Responder(TResultadoModal::Sim);
        ImportadorTXT importador;
        if (!RecuperarCopia::RestaurarArquivo(GeradorTXT::MontarNomeArquivo(*id, true, copias), importador)) {
            ADD_FAILURE() << "the backup copy was not restored: "
                          << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
            return nullptr;
        }
        return fachada.RecuperarIdDeclaracao(CpfOlhado);
    }

    // Last year's file of the taxpayer, of that model, imported.
    std::shared_ptr<IdDeclaracao> Importada(bool completa)
    {
        const QString arquivo = preenchida::ArquivoExercicioAnterior(Subpasta(QStringLiteral("anterior")),
                                                                     true, CpfOlhado, completa);
        ImportadorTXT importador;
        ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador);
        return execucao->Fachada()->RecuperarIdDeclaracao(CpfOlhado);
    }

    QString Subpasta(const QString& nome) const
    {
        const QString caminho = pasta.filePath(nome);
        EXPECT_TRUE(QDir().mkpath(caminho)) << caminho.toStdString();
        return caminho;
    }

    // A click on the node, as the user makes it; what escapes it (a failed save) fails the test.
    void Clicar(QTreeWidgetItem* no)
    {
        QTreeWidget* arvore = janela->TreeView();
        arvore->scrollToItem(no);
        try {
            QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(no).center());
            QApplication::processEvents();
        } catch (const std::exception& erro) {
            ADD_FAILURE() << "leaving for " << no->text(0).toStdString() << ": " << erro.what();
        }
    }

    void Fechar()
    {
        try {
            janela->tbtFecharClick();
        } catch (const std::exception& erro) {
            ADD_FAILURE() << "closing the declaration: " << erro.what();
        }
    }

    EscopoMsgGravador mensagens;
    // The rural and currency fichas offer an import as they open: the offer is declined.
    OfertaImportacaoTeste ofertas;
};

class OlharFichasTest : public OlharDeclaracaoTeste, public testing::WithParamInterface<OlharFicha>
{
};

TEST_P(OlharFichasTest, ShownAndLeftTwiceWithNothingTypedTheFichaWritesNothing)
{
    const OlharFicha olhar = GetParam();
    const auto id = Armazenar(olhar.origem, olhar.completa);
    ASSERT_NE(id, nullptr);
    ASSERT_EQ(id->GetCompleta(), olhar.completa);
    OlharSemGravar(id, [this, &olhar]() -> QTreeWidgetItem* {
        QTreeWidgetItem* no = NoDaDefinicao(olhar.indice, olhar.completa);
        EXPECT_TRUE(no && no->text(0) == ArvoreFichas()[olhar.indice].Texto());
        return no;
    });
}

INSTANTIATE_TEST_SUITE_P(CadaFichaDaArvore, OlharFichasTest, testing::ValuesIn(TodosOsOlhares()),
                         NomeDoOlhar);

using OlharDeclaracaoTest = OlharDeclaracaoTeste;

// The tax computation's quota count, shown for a tax to pay as the ficha opens, is no change of the
// declaration either: a declaration just made by the new-declaration dialog, whose income leaves a
// tax to pay, looked at there writes nothing of what the identification filled in.
TEST_F(OlharDeclaracaoTest, TheQuotaCountOfATaxToPayShownWritesNothing)
{
    const auto id = PeloDialogo(true);
    ASSERT_NE(id, nullptr);
    IFachadaVesk& fachada = *execucao->Fachada();
    auto salario = std::make_unique<RendPJ>(CpfOlhado);
    salario->SetCGCCPF(QStringLiteral("60701190000104"));
    salario->SetNomeFontePagadora(QStringLiteral("EMPRESA SA"));
    salario->SetRedimentoPJ(90000);
    fachada.IncluirRendPJ(*id, std::move(salario), false);
    fachada.SalvarRendPJ(*id, false);
    ASSERT_TRUE(fachada.RecuperarDeclaracao(id)->TemImpostoAPagar());
    OlharSemGravar(id, [this] { return janela->LocalizarNoPorTexto(QStringLiteral("Cálculo do Imposto")); });
}

// The joint question's pendency, of a declaration that stores no answer to it (last year's
// import), opens the identification, whose "Não" settles it: stored as the ficha is left, so that a
// check of the stored declaration (the recording's) finds it answered.
TEST_F(OlharDeclaracaoTest, TheJointQuestionsPendencyIsSettledByTheAnswerShown)
{
    const auto id = Importada(true);
    ASSERT_NE(id, nullptr);
    const auto pendenciaConjunta = [this]() -> std::optional<Pendencia> {
        IFachadaVesk& fachada = *execucao->Fachada();
        ListaPendencias lista;
        fachada.RecuperarDeclaracao(fachada.RecuperarIdDeclaracao(CpfOlhado))->VerificarPendencias(lista);
        for (const Pendencia& pendencia : lista)
            if (pendencia.GetCampo().contains(QStringLiteral("em conjunto")))
                return pendencia;
        return std::nullopt;
    };
    const auto pendencia = pendenciaConjunta();
    ASSERT_TRUE(pendencia.has_value());
    execucao->Fachada()->LimparCache();
    mensagens->Limpar();
    janela->MostrarCampo(*id, *pendencia);
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    EXPECT_EQ(janela->TituloPainel(), Identificacao);
    Fechar();
    EXPECT_TRUE(mensagens->Textos().isEmpty())
        << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
    execucao->Reiniciar();
    EXPECT_FALSE(pendenciaConjunta().has_value());
}

// A declaration whose file holds a group the layout keeps together partial, as another program or
// an earlier version leaves it (the income from companies with the holder's side alone, one
// auxiliary table, a rural section without its debts...), looked at ficha by ficha on a full disk.
class OlharGrupoParcialTest : public OlharDeclaracaoTeste, public testing::WithParamInterface<std::size_t>
{
};

TEST_P(OlharGrupoParcialTest, EveryFichaShownAndLeftWritesNothingOnAFullDisk)
{
    const grupos_parciais::GrupoParcial grupo = grupos_parciais::GruposParciais().at(GetParam());
    const auto id = ArmazenarNova(CpfOlhado, true);
    ASSERT_NE(id, nullptr);
    grupo.preencher(*execucao->Fachada(), *id);
    const QString arquivo = pasta.filePath(
        QStringLiteral("Dados/%1/%2%1.xml").arg(CpfOlhado, QString::fromLatin1(grupo.documento)));
    execucao->Reiniciar([&] { RetirarDoDocumento(arquivo, grupo.retirar); });
    OlharTodasNoDiscoCheio(execucao->Fachada()->RecuperarIdDeclaracao(CpfOlhado));
}

INSTANTIATE_TEST_SUITE_P(CadaGrupo, OlharGrupoParcialTest,
                         testing::Range<std::size_t>(0, grupos_parciais::GruposParciais().size()),
                         grupos_parciais::NomeDoCaso);

// A declaration whose file holds, before one of the program's own records, a record another program
// stored blank (a record this program's writer leaves out: a dependant with nothing typed, a rural
// asset in Brazil with its country alone...), looked at ficha by ficha on a full disk, the rural
// fichas going from one group to the other among them: no box, no file changed, also once the
// program is started again, and the blank record is still read where the file holds it.
class OlharBrancoGuardadoTest : public OlharDeclaracaoTeste, public testing::WithParamInterface<std::size_t>
{
};

TEST_P(OlharBrancoGuardadoTest, EveryFichaShownAndLeftWritesNothingOnAFullDisk)
{
    const brancos_guardados::ListaComBranco lista = brancos_guardados::ListasComBranco().at(GetParam());
    const auto id = ArmazenarNova(CpfOlhado, true);
    ASSERT_NE(id, nullptr);
    lista.preencher(*execucao->Fachada(), *id);
    const QString arquivo = pasta.filePath(QStringLiteral("Dados/%1/DEC%1.xml").arg(CpfOlhado));
    const auto lerDocumento = [&arquivo](pugi::xml_document& documento) {
        return static_cast<bool>(documento.load_file(QFile::encodeName(arquivo).constData()));
    };
    execucao->Reiniciar([&] {
        pugi::xml_document documento;
        ASSERT_TRUE(lerDocumento(documento));
        ASSERT_NO_FATAL_FAILURE(brancos_guardados::PorBranco(documento, lista));
        ASSERT_TRUE(GravarArquivoSeguro(arquivo, SerializarDocumentoXML(documento)));
    });
    OlharTodasNoDiscoCheio(execucao->Fachada()->RecuperarIdDeclaracao(CpfOlhado),
                           QString::fromStdString(lista.avisoAoSair));

    const auto olhados = ArquivosDoDisco(pasta.path());
    execucao->Reiniciar();
    const auto reiniciados = ArquivosDoDisco(pasta.path());
    EXPECT_TRUE(reiniciados == olhados) << Diferencas(olhados, reiniciados).toStdString();
    const auto aberta = execucao->Fachada()->RecuperarIdDeclaracao(CpfOlhado);
    ASSERT_NE(aberta, nullptr);
    EXPECT_EQ(lista.contar(*execucao->Fachada(), *aberta), 2);
    pugi::xml_document documento;
    ASSERT_TRUE(lerDocumento(documento));
    EXPECT_TRUE(brancos_guardados::TemBranco(documento, lista));
}

std::string NomeDaListaOlhada(const testing::TestParamInfo<std::size_t>& info)
{
    return brancos_guardados::NomeDeTeste(brancos_guardados::ListasComBranco().at(info.param));
}

INSTANTIATE_TEST_SUITE_P(CadaLista, OlharBrancoGuardadoTest,
                         testing::Range<std::size_t>(0, brancos_guardados::ListasComBranco().size()),
                         NomeDaListaOlhada);

} // namespace
