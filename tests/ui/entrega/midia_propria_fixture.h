#pragma once
// The recording dialog's removable units over real folders: a folder of the test's own over /media,
// in a mount namespace of the test's (montagem_parada.h), and a mount table of the test's that says
// which volumes are mounted there and from what.

#include <QAbstractButton>
#include <optional>

#include "delivery/sondagem_pasta.h"
#include "delivery/unidades.h"
#include "tests/delivery/montagem_parada.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/widgets/grupo_opcoes.h"

namespace entrega_teste
{

class MidiaPropriaTest : public EntregaUiTest
{
  protected:
    void SetUp() override
    {
        EntregaUiTest::SetUp();
        TfmGravarDeclaracao::DefinirPastaEscolhida(QString());
        montagens.emplace();
        porQueNao = montagens->PorQueNao();
        if (porQueNao.isEmpty())
            porQueNao = montagens->Tmpfs(QStringLiteral("/media"));
    }
    void TearDown() override
    {
        gravacao.reset();
        DefinirTabelaMontagens(nullptr);
        montagens.reset();
        // What the run remembers of those folders goes with them.
        DefinirConsultaDePasta(nullptr);
        EntregaUiTest::TearDown();
    }

    // The volumes mounted under /media, each a line of the table: "<point> <file system> <device>".
    static void Montadas(const QStringList& volumes)
    {
        QByteArray tabela("22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n");
        int numero = 31;
        for (const QString& volume : volumes) {
            const QStringList partes = volume.split(u' ');
            tabela += QStringLiteral("%1 22 8:%1 / %2 rw,nosuid,nodev - %3 %4 rw\n")
                          .arg(numero++)
                          .arg(partes.value(0), partes.value(1), partes.value(2))
                          .toUtf8();
        }
        DefinirTabelaMontagens([tabela] { return tabela; });
    }

    // The dialog shown, the declaration chosen and the unit of `pasta` clicked, as the user does.
    void AbrirGravacao(const QString& pasta)
    {
        gravacao = std::make_unique<TfmGravarDeclaracao>(nullptr, nullptr);
        Ativar(*gravacao);
        Selecionar(*gravacao->Lista(), Cpf);
        for (int i = 0; i < gravacao->IndicePasta(); ++i)
            if (gravacao->Unidades()->Botao(i)->text() == pasta)
                gravacao->Unidades()->Botao(i)->click();
        ASSERT_EQ(gravacao->PastaDaUnidade(), pasta + u'/') << "the unit is not offered\n" << Mostradas();
    }

    // Empty when the test has a /media of its own; else why not, for its skip.
    QString porQueNao;
    std::optional<montagem_parada::Montagens> montagens;
    std::unique_ptr<TfmGravarDeclaracao> gravacao;
};

} // namespace entrega_teste
