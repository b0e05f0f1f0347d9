#pragma once
// A data folder in a temporary directory for the storage tests, with helpers to read what
// landed on disk and to make the next file write fail.

#include "model/ini.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/repositorio_vesk_xml.h"
#include "persistence/trava_pasta_dados.h"
#include "persistence/xml_base.h"
#include "tests/support/gravacao_falha.h"
#include "tests/support/texto_impresso.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Every file under a folder (hidden ones too), by its path inside it, with its bytes.
inline std::map<QString, QByteArray> ArquivosDaPasta(const QString& pasta)
{
    std::map<QString, QByteArray> arquivos;
    const QString base = QDir(pasta).absolutePath() + QLatin1Char('/');
    QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile arquivo(caminho);
        arquivos[caminho.mid(base.size())] =
            arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ilegível>");
    }
    return arquivos;
}

// Puts exactly those files under the folder, whatever was there before. The folder itself stays
// (a recording's mark keeps which folder it went into): only what it holds is replaced.
inline void ReporPasta(const QString& pasta, const std::map<QString, QByteArray>& arquivos)
{
    QDir dir(pasta);
    for (const QFileInfo& entrada :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (entrada.isDir() && !entrada.isSymLink())
            QDir(entrada.filePath()).removeRecursively();
        else
            dir.remove(entrada.fileName());
    QDir().mkpath(pasta);
    for (const auto& [relativo, bytes] : arquivos)
        ASSERT_TRUE(GravarArquivoSeguro(QDir(pasta).filePath(relativo), bytes)) << relativo.toStdString();
}

// Of a folder where declarations are recorded, what a recording cut short leaves waiting beside a
// declaration file ("….DEC.nova", "….BAK.nova"), or the rest.
inline std::map<QString, QByteArray> SoDeixados(std::map<QString, QByteArray> arquivos, bool deixados = true)
{
    std::erase_if(arquivos, [deixados](const auto& arquivo) {
        return arquivo.first.endsWith(QLatin1String(".nova")) != deixados;
    });
    return arquivos;
}
inline std::map<QString, QByteArray> SemDeixados(std::map<QString, QByteArray> arquivos)
{
    return SoDeixados(std::move(arquivos), false);
}

// The document at `caminho` written again, as the program writes one, without every element the
// XPath expressions select: a declaration stored without those parts, as another program or an
// earlier version leaves it.
inline void RetirarDoDocumento(const QString& caminho, const std::vector<std::string>& expressoes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray bytes = arquivo.readAll();
    pugi::xml_document documento;
    ASSERT_TRUE(documento.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        << caminho.toStdString();
    for (const std::string& expressao : expressoes)
        for (const pugi::xpath_node& selecionado : documento.select_nodes(expressao.c_str()))
            selecionado.node().parent().remove_child(selecionado.node());
    ASSERT_TRUE(GravarArquivoSeguro(caminho, SerializarDocumentoXML(documento))) << caminho.toStdString();
}

class PastaDadosTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        TIni::DefinirPastaInicial(pasta.path());
        ASSERT_TRUE(QDir().mkpath(Dados()));
    }
    void TearDown() override { TIni::DefinirPastaInicial(QString()); }

    QString Dados() const { return pasta.path() + "/Dados/"; }
    QString Dec(const QString& id) const { return Dados() + id + "/DEC" + id + ".xml"; }
    QString Gc(const QString& id) const { return Dados() + id + "/GC" + id + ".xml"; }
    QString Vc(const QString& id) const { return Dados() + id + "/VC" + id + ".xml"; }
    QString Indice() const { return Dados() + "declaracoes.xml"; }

    static QByteArray Ler(const QString& caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
    }
    static void Gravar(const QString& caminho, const QByteArray& bytes)
    {
        ASSERT_TRUE(GravarArquivoSeguro(caminho, bytes)) << caminho.toStdString();
    }
    static std::unique_ptr<pugi::xml_document> Documento(const QString& caminho)
    {
        auto documento = std::make_unique<pugi::xml_document>();
        const QByteArray bytes = Ler(caminho);
        EXPECT_TRUE(documento->load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size())))
            << caminho.toStdString();
        return documento;
    }
    static void RetirarDoArquivo(const QString& caminho, const std::vector<std::string>& expressoes)
    {
        RetirarDoDocumento(caminho, expressoes);
    }
    static std::vector<std::string> Filhos(pugi::xml_node no)
    {
        std::vector<std::string> nomes;
        for (pugi::xml_node filho : no.children())
            nomes.emplace_back(filho.name());
        return nomes;
    }
    static std::vector<std::string> Atributos(pugi::xml_node no)
    {
        std::vector<std::string> nomes;
        for (pugi::xml_attribute atributo : no.attributes())
            nomes.emplace_back(atributo.name());
        return nomes;
    }

    static std::shared_ptr<IdDeclaracao> NovoId(const QString& identificador, bool completa = true)
    {
        auto id = std::make_shared<IdDeclaracao>(identificador);
        id->SetCPF(identificador);
        id->SetNome(QStringLiteral("JOSÉ DA SILVA"));
        id->SetCompleta(completa);
        return id;
    }

    // A stored declaration, created through a repository that is gone again.
    void CriarNoDisco(const QString& identificador, bool completa = true)
    {
        RepositorioVeskXML repositorio;
        ASSERT_NE(repositorio.RecuperarDeclaracao(NovoId(identificador, completa)), nullptr);
    }

    QTemporaryDir pasta;
};

// A data folder with the build's reference tables and a facade over it, built on first use and
// released as the program releases it at its end.
class FachadaArmazemTest : public PastaDadosTest
{
  protected:
    void SetUp() override
    {
        PastaDadosTest::SetUp();
        QFile ini(pasta.path() + "/VESK2006.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
        ini.close();
        TIni::DefinirPastaInicial(pasta.path());
    }
    void TearDown() override
    {
        Encerrar();
        TravaPastaDados::Liberar();
        PastaDadosTest::TearDown();
    }

    void Encerrar()
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
    }
    IFachadaVesk& Fachada()
    {
        if (!fachada)
            fachada = FabricaVesk::ObterFachada();
        return *fachada;
    }

    std::shared_ptr<IFachadaVesk> fachada;
};

// A list section over a freshly created declaration of the taxpayer Cpf.
template <class Repositorio> class SecaoListaTest : public PastaDadosTest
{
  protected:
    static inline const QString Cpf = QStringLiteral("12345678909");

    void SetUp() override
    {
        PastaDadosTest::SetUp();
        central = std::make_shared<RepositorioVeskXML>();
        id = NovoId(Cpf);
        ASSERT_NE(central->RecuperarDeclaracao(id), nullptr);
        repositorio = std::make_unique<Repositorio>(central);
    }
    void TearDown() override
    {
        repositorio.reset();
        central.reset();
        PastaDadosTest::TearDown();
    }

    std::shared_ptr<RepositorioVeskXML> central;
    std::shared_ptr<IdDeclaracao> id;
    std::unique_ptr<Repositorio> repositorio;
};

// A companion document's repository over the real central repository, with two declarations
// on disk and the first one open.
template <class Repositorio> class DocumentoCompanheiroTest : public PastaDadosTest
{
  protected:
    void SetUp() override
    {
        PastaDadosTest::SetUp();
        CriarNoDisco(QStringLiteral("1"));
        CriarNoDisco(QStringLiteral("2"));
        central = std::make_shared<RepositorioVeskXML>();
        repositorio = std::make_unique<Repositorio>(central);
        central->AbrirDeclaracao(id);
    }
    void TearDown() override
    {
        repositorio.reset();
        central.reset();
        PastaDadosTest::TearDown();
    }

    // Another declaration is opened (the open documents are written) and this one again.
    void Reabrir()
    {
        central->AbrirDeclaracao(outra);
        central->AbrirDeclaracao(id);
    }

    std::shared_ptr<RepositorioVeskXML> central;
    std::unique_ptr<Repositorio> repositorio;
    IdDeclaracao id{QStringLiteral("1")};
    IdDeclaracao outra{QStringLiteral("2")};
};

// The codes of a list in the order the iterator gives them.
template <class Iterador> QStringList Codigos(const std::shared_ptr<Iterador>& itens)
{
    QStringList codigos;
    for (int i = 0; i < itens->Quantidade(); ++i)
        codigos << itens->Obter(i)->GetCodigo();
    return codigos;
}

// Runs the action and answers the storage error's message (empty when none was raised).
template <class Acao> QString MensagemDe(Acao&& acao)
{
    try {
        acao();
    } catch (const ERepositorioXMLError& erro) {
        return erro.Mensagem();
    }
    return QString();
}
