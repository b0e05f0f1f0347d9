// What the user is told against what stands, for the roads that put a file into the store: the
// restore of a backup copy and last year's import over a stored declaration, and a companion
// program's export imported into it. Each is cut in every way and walked as the store's own roads
// are (tests/persistence/mensagem_e_armazem.h).

#include "delivery/copia_seguranca.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/importacao_exportacoes.h"
#include "delivery/importador_txt.h"
#include "model/bem.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/delivery/linhas_exportacao.h"
#include "tests/persistence/mensagem_e_armazem.h"

#include <gtest/gtest.h>

#include <string>

using namespace preenchida;

namespace
{

enum class Entrada { Restauracao, ExercicioAnterior, CarneLeao };

struct CasoEntrada {
    const char* nome;
    Entrada entrada;
};

void PrintTo(const CasoEntrada& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class MensagemEArmazemEntregaTest : public DeclaracaoPreenchidaTest,
                                    public MensagemEArmazem,
                                    public ::testing::WithParamInterface<CasoEntrada>
{
  protected:
    void SetUp() override
    {
        DeclaracaoPreenchidaTest::SetUp();
        const QString copias = pasta.filePath(QStringLiteral("copias"));
        ASSERT_TRUE(QDir().mkpath(copias));
        const auto id = Criar(true);
        ASSERT_NE(fachada->RecuperarDeclaracao(NovoId(Outra)), nullptr);
        switch (GetParam().entrada) {
        case Entrada::Restauracao:
            ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
            arquivo = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
            break;
        case Entrada::ExercicioAnterior:
            arquivo = ArquivoExercicioAnterior(copias);
            break;
        case Entrada::CarneLeao:
            arquivo = QDir(copias).filePath(QStringLiteral("12345678.le5"));
            Gravar(arquivo,
                   TClasseStr::ParaWindows1252(linhas_exportacao::LinhaCarneLeao("0201", "3", "999")) +
                       "\r\n");
            break;
        }
        // What is stored differs from the copy from now on.
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetDiscriminacao(QStringLiteral("DEPOIS DA COPIA"));
        bem->SetValorAnoAtual(1234.56);
        fachada->IncluirBem(*id, std::move(bem));
        fachada->SalvarBens(*id);
        FecharFachada();
        antes = ArquivosDaPasta(Dados());
    }

    void Percorrer() override
    {
        switch (GetParam().entrada) {
        case Entrada::Restauracao: {
            ImportadorTXT importador;
            RecuperarCopia::RestaurarArquivo(arquivo, importador);
            return;
        }
        case Entrada::ExercicioAnterior: {
            ImportadorTXT importador;
            ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador);
            return;
        }
        case Entrada::CarneLeao: { // over the declaration open, as the screens hold it
            const auto id = FachadaDoArmazem().RecuperarIdDeclaracao(Cpf);
            FachadaDoArmazem().RecuperarDeclaracao(id);
            ImportadorCarneLeao::Importar(*id, arquivo);
            return;
        }
        }
    }
    IFachadaVesk& FachadaDoArmazem() override
    {
        if (!fachada)
            fachada = FabricaVesk::ObterFachada();
        return *fachada;
    }
    void FecharFachada() override
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
    }
    QString PastaDoArmazem() const override { return Dados(); }
    void ReporArmazem() override
    {
        FecharFachada();
        ReporPasta(Dados(), antes);
    }
    QString FalhaDe(const std::function<void()>& acao) override { return FalhaDeQualquerTipo(acao); }
    // The stored declaration replaced when the road asks.
    void Responder(MsgGravador& mensagens) override { mensagens.Responder(TResultadoModal::Sim); }

    QString arquivo;
    Arquivos antes;
};

} // namespace

TEST_P(MensagemEArmazemEntregaTest, WhatTheUserIsToldIsWhatStands)
{
    PercorrerEmTodoCorte(antes);
}

INSTANTIATE_TEST_SUITE_P(EstradasDeArquivo, MensagemEArmazemEntregaTest,
                         ::testing::Values(CasoEntrada{"restauracao", Entrada::Restauracao},
                                           CasoEntrada{"exercicio_anterior", Entrada::ExercicioAnterior},
                                           CasoEntrada{"carne_leao", Entrada::CarneLeao}),
                         [](const auto& info) { return std::string(info.param.nome); });
