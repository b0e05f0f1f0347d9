// Files that come from outside the program (a declaration chosen, the receipt beside it, last
// year's file, a companion program's export) may be anything a user or another program put
// under that name. A FIFO there must be refused with the file's own message, never waited on.

#include "delivery/copia_seguranca.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/importacao_exportacoes.h"
#include "delivery/importador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/transmissor_txt.h"
#include "delivery/trasvo_adaptor.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/sem_esperar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace preenchida;
using sem_esperar::MensagemSemEsperar;
using sem_esperar::NenhumErro;

namespace
{

class LeituraDeForaTest : public DeclaracaoEntregueTest
{
  protected:
    QString Fifo(const QString& nome)
    {
        const QString caminho = QDir(saida).filePath(nome);
        QFile::remove(caminho);
        EXPECT_EQ(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0) << caminho.toStdString();
        return caminho;
    }

    static std::string Invalido(const QString& caminho)
    {
        return QStringLiteral("Arquivo de leitura inválido - %1").arg(caminho).toStdString();
    }
};

} // namespace

// Every reader handed a FIFO as the file itself refuses it with that file's message.
TEST_F(LeituraDeForaTest, FifoEscolhidoComoArquivoERecusado)
{
    const auto id = Criar(true);
    struct Caso {
        const char* leitor;
        const char* nome;
        std::function<void(const QString&)> ler;
    };
    const Caso casos[] = {
        {"declaração", "12345678909-VESK-2006-2005-ORIGI.DEC",
         [](const QString& c) { RepositorioDeclaracaoCentralTXT(DocDeclaracao, c).Carregar(); }},
        {"restauração", "12345678909-VESK-2006-2005-ORIGI.DBK",
         [](const QString& c) {
             ImportadorTXT importador;
             RecuperarCopia::RestaurarArquivo(c, importador);
         }},
        {"exercício anterior", "12345678909-VESK-2005-2004-ORIGI.DEC",
         [](const QString& c) {
             ImportadorTXT importador;
             ImportacaoExercicioAnterior::ImportarArquivo(c, importador);
         }},
        {"carnê-leão", "12345678.le5", [&](const QString& c) { ImportadorCarneLeao::Importar(*id, c); }},
        {"atividade rural", "12345678.ae5",
         [&](const QString& c) { ImportadorAtividadeRural::Importar(*id, c); }},
        {"ganhos de capital", "12345678.ge5",
         [&](const QString& c) { ImportadorGanhoCapital::Importar(*id, c, QStringLiteral("12345678")); }},
        {"moeda estrangeira", "12345678.me5",
         [&](const QString& c) { ImportadorVariacaoCambial::Importar(*id, c, QStringLiteral("12345678")); }},
    };
    for (const Caso& caso : casos) {
        const QString fifo = Fifo(QString::fromUtf8(caso.nome));
        EXPECT_EQ(MensagemSemEsperar([&] { caso.ler(fifo); }, {fifo}), Invalido(fifo)) << caso.leitor;
    }

    // The copy of a restored file into the program's folders reads it too.
    const QString fifo = Fifo(QStringLiteral("copiado.DEC"));
    const QString destino = QDir(saida).filePath(QStringLiteral("copia.DEC"));
    bool copiou = true;
    EXPECT_EQ(
        MensagemSemEsperar([&] { copiou = CopiaSeguranca::CopiarSemSobrescrever(fifo, destino); }, {fifo}),
        NenhumErro);
    EXPECT_FALSE(copiou);
    EXPECT_FALSE(QFileInfo::exists(destino));
}

// A FIFO named like the receipt beside a delivered file: the checks that read the receipt
// answer as for a damaged receipt instead of waiting for good.
TEST_F(LeituraDeForaTest, FifoNoLugarDoReciboNaoPrendeAsConferencias)
{
    const auto id = Criar(true);
    const QString entregue = Entregar(id);
    const QString recibo = EntregaDeclaracao::CaminhoRecibo(entregue);
    ASSERT_TRUE(QFile::remove(recibo));
    Fifo(QFileInfo(recibo).fileName());

    bool podeGravar = false;
    EXPECT_EQ(MensagemSemEsperar([&] { podeGravar = GeradorTXT().PodeGravar(id, saida); }, {recibo}),
              NenhumErro);
    EXPECT_TRUE(podeGravar) << "a receipt that cannot be read proves no delivery";

    TransmissorTXT transmissor;
    ASSERT_EQ(transmissor.ListarPasta(saida).size(), 1u);
    EXPECT_EQ(MensagemSemEsperar([&] { transmissor.VerificarRecibo(0, false); }, {recibo}),
              TransmissorTXT::kReciboCorrompido.toStdString());
    EXPECT_EQ(
        MensagemSemEsperar([&] { GatewayAdaptor::ObterNumeroRecibo(entregue); }, {recibo}),
        GatewayAdaptor::kReciboIlegivel.arg(recibo, QString::fromStdString(Invalido(recibo))).toStdString());
    EXPECT_EQ(MensagemSemEsperar(
                  [&] {
                      ImportadorTXT importador;
                      RecuperarCopia::RestaurarArquivo(entregue, importador);
                  },
                  {recibo}),
              RecuperarCopia::kReciboCorrompido.toStdString());

    // Last year's file with a FIFO for its receipt is imported without last year's number.
    const QString anterior = ArquivoExercicioAnterior(saida);
    const QString reciboAnterior = Fifo(QFileInfo(anterior).completeBaseName() + QStringLiteral(".REC"));
    mensagens->Responder(TResultadoModal::Sim);
    std::shared_ptr<IdDeclaracao> importada;
    EXPECT_EQ(MensagemSemEsperar(
                  [&] {
                      ImportadorTXT importador;
                      importada = ImportacaoExercicioAnterior::ImportarArquivo(anterior, importador);
                  },
                  {reciboAnterior}),
              NenhumErro);
    ASSERT_NE(importada, nullptr);
    EXPECT_EQ(fachada->RecuperarDeclaracao(importada)->GetNumeroReciboUltimaDeclaracao(), QString());
}

// A FIFO where the declaration is to be recorded is no file whose contents can be kept as the
// .BAK: the recording is refused with its message and the FIFO left as it is.
TEST_F(LeituraDeForaTest, FifoNoLugarDaDeclaracaoAGravarERecusado)
{
    const auto id = Criar(true);
    const QString fifo = Fifo(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC"));
    EXPECT_EQ(MensagemSemEsperar([&] { GeradorTXT().GravarDeclaracao(id, saida); }, {fifo}),
              QStringLiteral("Erro ao gravar arquivo - %1").arg(fifo).toStdString());
    EXPECT_EQ(QFileInfo(fifo).isFile(), false);
    EXPECT_TRUE(QFileInfo::exists(fifo));
}
