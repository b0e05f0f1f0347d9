#pragma once
// A filled declaration's data folder with the stand-in transmission program installed and an
// output folder `saida`: the start of the tests that record and deliver a declaration before
// they look at its files.

#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/trasvo_adaptor.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/trasvolino_teste.h"
#include "tests/support/msg_gravador.h"

#include <QDir>
#include <memory>

class DeclaracaoEntregueTest : public preenchida::DeclaracaoPreenchidaTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoPreenchidaTest::SetUp();
        trasvolino = std::make_unique<TrasvolinoTeste>(pasta.filePath(QStringLiteral("sistema")));
        saida = Subpasta(QStringLiteral("saida"));
    }

    // A folder of the test's own, made.
    QString Subpasta(const QString& nome)
    {
        const QString caminho = pasta.filePath(nome);
        EXPECT_TRUE(QDir().mkpath(caminho)) << caminho.toStdString();
        return caminho;
    }

    // Recorded into `saida`, delivered, its number stored in the file and its pair kept in
    // TRANSMITIDAS; answers the file.
    QString Entregar(const std::shared_ptr<IdDeclaracao>& id)
    {
        GeradorTXT gerador;
        const QString caminho = gerador.GravarDeclaracao(id, saida);
        QString mensagem;
        EXPECT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, 0), TrasvoAdaptor::kEntregue);
        EntregaDeclaracao::RegistrarGravacao(gerador, id, saida, caminho);
        return caminho;
    }

    std::unique_ptr<TrasvolinoTeste> trasvolino;
    QString saida;
    EscopoMsgGravador mensagens;
};
