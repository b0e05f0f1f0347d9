#pragma once
// A run of the program over a data folder of its own, for the printing tests: the settings
// point at the tables this build generated, the facade is the run's, and a few small
// declarations can be made and filled through it.

#include "model/bem.h"
#include "model/declaracao.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/pagamento.h"
#include "model/rend_pj.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/printing/aplicacao_gui.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

inline const QString kCpfTitular = QStringLiteral("11144477735");
inline const QString kCpfDependente = QStringLiteral("52998224725");

class ImpressaoTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        QFile ini(pasta.path() + "/VESK2006.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n" + iniExtra_);
        ini.close();
        TIni::DefinirPastaInicial(pasta.path());
        ASSERT_TRUE(QDir().mkpath(pasta.path() + "/Dados"));
        fachada = FabricaVesk::ObterFachada();
    }

    void TearDown() override
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        TIni::DefinirPastaInicial(QString());
    }

    // A new declaration of that model, open in the facade.
    std::shared_ptr<IdDeclaracao> NovaDeclaracao(bool completa, const QString& cpf = kCpfTitular)
    {
        auto id = std::make_shared<IdDeclaracao>(cpf);
        id->SetCPF(cpf);
        id->SetNome(QStringLiteral("JOSÉ DA SILVA"));
        id->SetCompleta(completa);
        EXPECT_NE(fachada->RecuperarDeclaracao(id), nullptr);
        return id;
    }

    Declaracao& Decl(const std::shared_ptr<IdDeclaracao>& id) { return *fachada->RecuperarDeclaracao(id); }

    // Income from one company for the holder (or a dependant), with tax to pay or refund.
    void AdicionarRendPJ(const IdDeclaracao& id, bool dependente, const QString& cnpj, const QString& nome,
                         double rendimento, double retido, double previdencia = 0, double decimo = 0)
    {
        auto linha = std::make_unique<RendPJ>(id.GetCPF());
        linha->SetCGCCPF(cnpj);
        linha->SetNomeFontePagadora(nome);
        linha->SetRedimentoPJ(rendimento);
        linha->SetImpostoRetidoFonte(retido);
        linha->SetPrevidenciaOficial(previdencia);
        linha->SetDecimoTerceiro(decimo);
        if (dependente)
            linha->SetCpfBeneficiario(kCpfDependente);
        fachada->IncluirRendPJ(id, std::move(linha), dependente);
        fachada->SalvarRendPJ(id, dependente);
    }

    Dependente* AdicionarDependente(const IdDeclaracao& id, const QString& nome)
    {
        auto dependente = std::make_unique<Dependente>();
        dependente->SetCodigo(QStringLiteral("21"));
        dependente->SetNome(nome);
        dependente->SetCPF(kCpfDependente);
        dependente->SetDataNascimento(QDate(1995, 3, 2));
        Dependente* incluido = fachada->IncluirDependente(id, std::move(dependente));
        fachada->SalvarDependentes(id);
        return incluido;
    }

    void AdicionarPagamento(const IdDeclaracao& id, const QString& codigo, const QString& nome, double valor,
                            int chave = 0)
    {
        auto pagamento = std::make_unique<Pagamento>();
        pagamento->SetCodigo(codigo);
        pagamento->SetNome(nome);
        pagamento->SetNIBeneficiario(QStringLiteral("11222333000181"));
        pagamento->SetValorPago(valor);
        pagamento->SetValorDedutivel(0);
        pagamento->SetChaveDependente(chave);
        fachada->IncluirPagamento(id, std::move(pagamento));
        fachada->SalvarPagamentos(id);
    }

    void AdicionarBem(const IdDeclaracao& id, const QString& discriminacao, double anterior, double atual,
                      int localizacao = 0, int pais = 105)
    {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetDiscriminacao(discriminacao);
        bem->SetLocalizacao(localizacao);
        bem->SetCodigoPais(pais);
        bem->SetValorAnoAnterior(anterior);
        bem->SetValorAnoAtual(atual);
        fachada->IncluirBem(id, std::move(bem));
        fachada->SalvarBens(id);
    }

    void AdicionarDivida(const IdDeclaracao& id, const QString& discriminacao, double anterior, double atual)
    {
        auto divida = std::make_unique<Divida>();
        divida->SetCodigo(QStringLiteral("11"));
        divida->SetDiscriminacao(discriminacao);
        divida->SetValorAnoAnterior(anterior);
        divida->SetValorAnoAtual(atual);
        fachada->IncluirDivida(id, std::move(divida));
        fachada->SalvarDividas(id);
    }

    // Runs a tool and answers its standard output.
    static QString Executar(const QString& programa, const QStringList& argumentos)
    {
        QProcess processo;
        processo.start(programa, argumentos);
        if (!processo.waitForFinished(60000))
            return {};
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

    // Lines written into VESK2006.INI after the tables' folder (set before SetUp).
    QByteArray iniExtra_;
    QTemporaryDir pasta;
    std::shared_ptr<IFachadaVesk> fachada;
};

// A run that draws: a GUI application for the suite, and whatever is printed goes to the PDF
// `pdf_` of the run's folder.
class ImpressaoPdfTest : public ComAplicacaoGui<ImpressaoTest>
{
  protected:
    void SetUp() override
    {
        ImpressaoTest::SetUp();
        pdf_ = pasta.filePath("saida.pdf");
        qputenv("VESK_GUIA_PDF", pdf_.toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("VESK_GUIA_PDF");
        ImpressaoTest::TearDown();
    }

    QString pdf_;
};
