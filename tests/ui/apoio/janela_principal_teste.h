#pragma once
// The main window of a run over a real facade on a data folder of its own, shown and active.
// A fixture that derives from it adds what its screens need after calling its SetUp, and closes
// what it opened before calling its TearDown.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <optional>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/principal/principal.h"

class JanelaPrincipalTeste : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        janela = std::make_unique<TFMPrincipal>();
        Ativar(*janela);
    }

    void TearDown() override
    {
        janela.reset();
        execucao.reset();
    }

    // A new declaration of that model stored in the run's data folder, its identification
    // questions answered so that leaving the identification asks nothing. Answers the id it was
    // stored under, for more to be filled through the facade; null, and a failure, when the
    // facade gives no declaration.
    std::shared_ptr<IdDeclaracao> ArmazenarNova(const QString& cpf, bool completa,
                                                const QString& nome = QStringLiteral("JOSE DA SILVA"))
    {
        IFachadaVesk& fachada = *execucao->Fachada();
        auto id = std::make_shared<IdDeclaracao>(cpf);
        id->SetCPF(cpf);
        id->SetNome(nome);
        id->SetCompleta(completa);
        Declaracao* declaracao = fachada.RecuperarDeclaracao(id);
        if (!declaracao) {
            ADD_FAILURE() << "a fachada não deu a declaração de " << cpf.toStdString();
            return nullptr;
        }
        declaracao->SetRetificadora(SimNaoNao);
        declaracao->SetMudancaEndereco(SimNaoNao);
        declaracao->SetDeclaracaoConjunta(SimNaoNao);
        fachada.SalvarDeclaracao(*id);
        return id;
    }

    // A click on the node of the list of fichas with that text, as the user makes it: the list
    // takes the focus, then the ficha changes.
    void ClicarNaArvore(const QString& texto)
    {
        QTreeWidget* arvore = janela->TreeView();
        QTreeWidgetItem* no = janela->LocalizarNoPorTexto(texto);
        ASSERT_NE(no, nullptr) << texto.toStdString();
        arvore->scrollToItem(no);
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(no).center());
        QApplication::processEvents();
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::unique_ptr<TFMPrincipal> janela;
};
