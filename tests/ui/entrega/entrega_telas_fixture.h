#pragma once
// The delivery road as the user meets it: a run of the program over a data folder of its own,
// the stand-in transmission program installed beside it, message boxes recorded and answered
// as a test scripts them, and declarations stored as the new-declaration dialog leaves them.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <optional>

#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/registro_txt.h"
#include "model/classe_str.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/rend_pj.h"
#include "model/tabelas.h"
#include "persistence/arquivos.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/delivery/trasvolino_teste.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/widgets/lista_declaracoes.h"

namespace entrega_teste
{

inline const QString Cpf = QStringLiteral("11144477735");
inline const QString Nome = QStringLiteral("JOSE DA SILVA");
inline const QString NomeArquivo = Cpf + QStringLiteral("-VESK-2006-2005-ORIGI");

class EntregaUiTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        trasvolino.emplace(pasta.filePath(QStringLiteral("sistema")));
        saida = pasta.filePath(QStringLiteral("saida"));
        QDir().mkpath(saida);
        // Whatever a delivery prints (the receipt it offers) goes to a file of the test's own.
        pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
        qputenv("VESK_GUIA_PDF", pdf.toUtf8());
    }

    void TearDown() override
    {
        qunsetenv("VESK_GUIA_PDF");
        trasvolino.reset();
        execucao.reset();
    }

    const std::shared_ptr<IFachadaVesk>& Fachada() const { return execucao->Fachada(); }

    // A declaration stored as the new-declaration dialog leaves it, with its identification
    // complete (no blocking error) unless asked otherwise.
    std::shared_ptr<IdDeclaracao> Armazenar(bool completa, bool identificada = true, const QString& cpf = Cpf)
    {
        auto id = std::make_shared<IdDeclaracao>(cpf);
        id->SetCPF(cpf);
        id->SetNome(Nome);
        id->SetCompleta(completa);
        Declaracao* declaracao = Fachada()->RecuperarDeclaracao(id);
        EXPECT_NE(declaracao, nullptr);
        if (declaracao) {
            declaracao->SetRetificadora(SimNaoNao);
            declaracao->SetMudancaEndereco(SimNaoNao);
            declaracao->SetDeclaracaoConjunta(SimNaoNao);
        }
        if (identificada)
            Identificar(*id);
        Fachada()->SalvarDeclaracao(*id);
        return Fachada()->RecuperarIdDeclaracao(cpf);
    }

    void Identificar(const IdDeclaracao& id, const QString& cep = QStringLiteral("01001000"))
    {
        Contribuinte* contribuinte = Fachada()->RecuperarContribuinte(id);
        contribuinte->SetDataNascimento(QDate(1960, 5, 17));
        contribuinte->SetTituloEleitoral(QStringLiteral("1234567890604"));
        contribuinte->SetNaturezaOcupacao(std::make_unique<ElementoTabela>(QStringLiteral("11"), QString()));
        contribuinte->SetOcupacaoPrincipal(
            std::make_unique<ElementoTabela>(QStringLiteral("104"), QString()));
        Endereco* endereco = contribuinte->GetEndereco();
        endereco->SetTipoLogradouro(QStringLiteral("RUA"));
        endereco->SetLogradouro(QStringLiteral("DAS FLORES"));
        endereco->SetNumero(QStringLiteral("120"));
        endereco->SetBairro(QStringLiteral("CENTRO"));
        endereco->SetUF(std::make_unique<ElementoTabela>(QStringLiteral("SP"), QStringLiteral("SÃO PAULO")));
        endereco->SetMunicipio(
            std::make_unique<ElementoTabela>(QStringLiteral("7107"), QStringLiteral("São Paulo")));
        endereco->SetCEP(cep);
        Fachada()->SalvarContribuinte(id);
    }

    // Income from a company with the tax withheld: what is due or refunded follows.
    void Rendimento(const IdDeclaracao& id, double rendimento, double retido)
    {
        auto linha = std::make_unique<RendPJ>(id.GetCPF());
        linha->SetCGCCPF(QStringLiteral("11222333000181"));
        linha->SetNomeFontePagadora(QStringLiteral("EMPRESA"));
        linha->SetRedimentoPJ(rendimento);
        linha->SetImpostoRetidoFonte(retido);
        Fachada()->IncluirRendPJ(id, std::move(linha), false);
        Fachada()->SalvarRendPJ(id, false);
    }

    // The identity the store holds now, as read again after closing the program.
    std::shared_ptr<IdDeclaracao> Armazenada(const QString& cpf = Cpf)
    {
        execucao->Reiniciar();
        return Fachada()->RecuperarIdDeclaracao(cpf);
    }

    // Another installation of the program (a start folder and a store of its own) records the same
    // taxpayer's declaration into `saida` twice, the second time while the folder refuses to put
    // the new files in place: that recording stands in its store and its files wait in the folder
    // for it to finish. The run is this installation's again afterwards; answers the folder as the
    // other one left it.
    std::map<QString, QByteArray> GravacaoDeOutraInstalacao()
    {
        execucao.reset();
        EXPECT_TRUE(QDir().mkpath(OutraInstalacao()));
        execucao.emplace(OutraInstalacao());
        auto id = Armazenar(true);
        Rendimento(*id, 12345.67, 1000);
        GeradorTXT().GravarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf), saida);
        Rendimento(*id, 2000, 0);
        DefinirVigiaAlteracao([this](const QString& caminho, bool ocupaEspaco) -> QString {
            return !ocupaEspaco && caminho.startsWith(saida) && caminho.endsWith(QStringLiteral(".nova"))
                       ? QStringLiteral("Erro de entrada e saída")
                       : QString();
        });
        EXPECT_THROW(GeradorTXT().GravarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf), saida), EVeskBase);
        DefinirVigiaAlteracao(nullptr);
        const auto deixados = ArquivosDaPasta(saida);
        EXPECT_TRUE(deixados.count(NomeArquivo + ".DEC.nova"));
        execucao.reset();
        execucao.emplace(pasta.path());
        return deixados;
    }
    QString OutraInstalacao() const { return pasta.filePath(QStringLiteral("outra-instalacao")); }

    static QStringList Linhas(const QString& caminho)
    {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        QStringList linhas;
        for (const QByteArray& linha : arquivo.readAll().split('\n'))
            if (!linha.isEmpty())
                linhas << TClasseStr::DeWindows1252(linha.endsWith('\r') ? linha.chopped(1) : linha);
        return linhas;
    }
    static QByteArray Ler(const QString& caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
    }
    // The receipt number kept in a declaration file's header.
    static QString ReciboDoHeader(const QString& caminho) { return Linhas(caminho).value(0).mid(164, 10); }
    static QString HashDoHeader(const QString& caminho) { return Linhas(caminho).value(0).mid(101, 10); }

    QString Transmitidas(const QString& extensao) const
    {
        return EntregaDeclaracao::PastaTransmitidas() + NomeArquivo + extensao;
    }
    QString NaSaida(const QString& extensao) const { return QDir(saida).filePath(NomeArquivo + extensao); }

    static void Selecionar(TfrListaIdDeclaracoes& lista, const QString& cpf)
    {
        QTreeWidget* linhas = lista.ListView();
        for (int i = 0; i < linhas->topLevelItemCount(); ++i) {
            QTreeWidgetItem* linha = linhas->topLevelItem(i);
            if (TClasseStr::RetirarPontuacao(linha->text(TfrListaIdDeclaracoes::ColunaCPF)) == cpf) {
                linhas->setCurrentItem(linha);
                linha->setSelected(true);
            }
        }
    }

    bool Mostrou(const QString& trecho) const
    {
        for (const QString& texto : mensagens->Textos())
            if (texto.contains(trecho))
                return true;
        return false;
    }
    std::string Mostradas() const
    {
        return mensagens->Textos().join(QStringLiteral("\n---\n")).toStdString();
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::optional<TrasvolinoTeste> trasvolino;
    EscopoMsgGravador mensagens;
    QString saida;
    QString pdf;
};

} // namespace entrega_teste
