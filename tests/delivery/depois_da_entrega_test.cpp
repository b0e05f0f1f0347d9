// What the program keeps once the transmission program answered "delivered", on both roads (the
// recording dialog, true; the transmission screen, false): whatever fails afterwards (a stored
// declaration that no longer reads, a disk that fills up at any write), the number is answered,
// each thing that could not be kept is told as a warning that says what to do, and each thing
// told as not kept is left as it was, never half-done. The store's mark of the recording follows
// the number into the file, in the change that stores the number.

#include "delivery/documento_ajuste.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/trasvo_adaptor.h"
#include "persistence/transacao_armazem.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/support/vigia_gravacao.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <string>

using namespace preenchida;

namespace
{

using Arquivos = std::map<QString, QByteArray>;

// The receipt number kept in a declaration file's header.
QString ReciboDoHeader(const QString& caminho)
{
    DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
    documento.Carregar();
    return documento.Linhas().value(0).mid(164, 10);
}

class DepoisDaEntregaTest : public DeclaracaoEntregueTest, public ::testing::WithParamInterface<bool>
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        id = Criar(true);
        caminho = gerador.GravarDeclaracao(id, saida);
        QString mensagem;
        ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, 0), TrasvoAdaptor::kEntregue);
        hash = GatewayAdaptor::ObterNumeroRecibo(caminho);
        Reiniciar();
        dados = ArquivosDaPasta(Dados());
        pastaSaida = ArquivosDaPasta(saida);
    }

    // Back to the moment the transmission program answered.
    void Voltar()
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(Dados(), dados);
        ReporPasta(saida, pastaSaida);
        QDir(EntregaDeclaracao::PastaTransmitidas()).removeRecursively();
        fachada = FabricaVesk::ObterFachada();
        mensagens->Limpar();
    }

    // The road of the parameter; its number.
    QString Registrar()
    {
        if (GetParam())
            return EntregaDeclaracao::RegistrarGravacao(gerador, id, saida, caminho);
        return EntregaDeclaracao::RegistrarTransmissao(caminho, nullptr);
    }

    // Whether a warning told that this could not be kept, and with what to do.
    bool Avisou(const EntregaDeclaracao::FalhaAposEntrega& falha) const
    {
        for (const TPedidoDialogo& pedido : mensagens->Mensagens())
            if (pedido.texto.startsWith(QStringLiteral("A declaração foi entregue, mas ") +
                                        falha.oQueFalhou)) {
                EXPECT_EQ(pedido.tipo, TTipoDialogo::Aviso);
                EXPECT_TRUE(pedido.texto.contains(falha.oQueFazer)) << pedido.texto.toStdString();
                return true;
            }
        return false;
    }

    // The digests the store's mark of the recording into `saida` holds: as recorded and as delivered.
    std::pair<QString, QString> Marca() const
    {
        const auto gravacoes = fachada->RecuperarIdDeclaracao(Cpf)->GetGravacoes();
        EXPECT_EQ(gravacoes.size(), 1u);
        return gravacoes.empty() ? std::pair<QString, QString>()
                                 : std::pair(gravacoes.front().resumo, gravacoes.front().resumoEntregue);
    }
    static QString Resumo(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    QString Transmitida(const QString& extensao) const
    {
        return EntregaDeclaracao::PastaTransmitidas() + QFileInfo(caminho).completeBaseName() + extensao;
    }

    GeradorTXT gerador;
    std::shared_ptr<IdDeclaracao> id;
    QString caminho;
    QString hash;
    Arquivos dados;
    Arquivos pastaSaida;
};

TEST_P(DepoisDaEntregaTest, AStoredDeclarationThatNoLongerReadsIsToldAndTheRestIsKept)
{
    // Cut short, as a crash in the middle of a save of another program would leave it.
    fachada.reset();
    FabricaVesk::LiberarFachada();
    const QString dec = Dados() + Cpf + "/DEC" + Cpf + ".xml";
    QByteArray bytes = Ler(dec);
    bytes.chop(200);
    Gravar(dec, bytes);
    fachada = FabricaVesk::ObterFachada();
    const Arquivos danificados = ArquivosDaPasta(Dados());

    QString numero;
    ASSERT_NO_THROW(numero = Registrar()) << "a delivery that happened is told as delivered";
    EXPECT_EQ(numero, hash);
    EXPECT_TRUE(Avisou(EntregaDeclaracao::kNumeroNaoArmazenado))
        << mensagens->Textos().join("\n").toStdString();
    EXPECT_EQ(mensagens->Mensagens().size(), 1u) << mensagens->Textos().join("\n").toStdString();
    EXPECT_EQ(ReciboDoHeader(caminho), hash) << "the number is written into the file";
    EXPECT_EQ(Ler(Transmitida(".DEC")), Ler(caminho));
    EXPECT_EQ(Ler(Transmitida(".REC")), Ler(EntregaDeclaracao::CaminhoRecibo(caminho)));
    fachada.reset();
    FabricaVesk::LiberarFachada();
    EXPECT_EQ(ArquivosDaPasta(Dados()), danificados);
}

TEST_P(DepoisDaEntregaTest, AFullDiskAtAnyWriteIsToldAndLeavesEachThingWholeOrAsItWas)
{
    const QString gravado = Resumo(Ler(caminho));
    ASSERT_EQ(Marca(), std::pair(gravado, QString()));
    int total = 0;
    {
        VigiaGravacao contagem;
        ASSERT_EQ(Registrar(), hash);
        total = contagem.Total();
    }
    ASSERT_TRUE(mensagens->Mensagens().empty()) << mensagens->Textos().join("\n").toStdString();
    const QString entregue = Resumo(Ler(caminho));
    EXPECT_EQ(Marca(), std::pair(gravado, entregue)) << "the mark follows the number into the file";
    bool viuArmazenamento = false;
    bool viuNumero = false;
    bool viuCopia = false;
    for (int n = 1; n <= total; ++n) {
        Voltar();
        QString numero;
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            ASSERT_NO_THROW(numero = Registrar()) << "write " << n;
        }
        EXPECT_EQ(numero, hash) << "write " << n;
        const bool naoArmazenado = Avisou(EntregaDeclaracao::kNumeroNaoArmazenado);
        const bool naoGravado = Avisou(EntregaDeclaracao::kNumeroNaoGravado);
        const bool naoCopiado = Avisou(EntregaDeclaracao::kCopiaNaoFeita);
        EXPECT_EQ(mensagens->Mensagens().size(),
                  static_cast<std::size_t>(naoArmazenado + naoGravado + naoCopiado))
            << "write " << n << ": " << mensagens->Textos().join("\n").toStdString();
        viuArmazenamento = viuArmazenamento || naoArmazenado;
        viuNumero = viuNumero || naoGravado;
        viuCopia = viuCopia || naoCopiado;

        // Each thing as told, right after the failure in the same run, and again at the next start.
        for (const bool reiniciado : {false, true}) {
            SCOPED_TRACE("write " + std::to_string(n) +
                         (reiniciado ? ", after a restart" : ", in the same run"));
            if (reiniciado)
                Reiniciar();
            EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
            if (naoArmazenado) {
                EXPECT_EQ(ArquivosDaPasta(Dados()), dados);
            } else {
                EXPECT_EQ(fachada->RecuperarIdDeclaracao(Cpf)->GetRecibo(), hash);
                EXPECT_EQ(Marca(), std::pair(gravado, entregue));
            }
            if (naoGravado) {
                EXPECT_EQ(ArquivosDaPasta(saida), pastaSaida);
            } else {
                EXPECT_EQ(ReciboDoHeader(caminho), hash);
            }
            if (naoCopiado) {
                EXPECT_FALSE(QFileInfo::exists(Transmitida(".DEC")));
                EXPECT_FALSE(QFileInfo::exists(Transmitida(".REC")));
            } else {
                EXPECT_EQ(Ler(Transmitida(".DEC")), Ler(caminho));
                EXPECT_EQ(Ler(Transmitida(".REC")), Ler(EntregaDeclaracao::CaminhoRecibo(caminho)));
            }
        }
    }
    EXPECT_TRUE(viuArmazenamento && viuNumero && viuCopia);
}

INSTANTIATE_TEST_SUITE_P(Caminhos, DepoisDaEntregaTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "gravacao" : "transmissao"; });

} // namespace
