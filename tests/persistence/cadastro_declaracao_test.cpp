/*
 * Checks order numbers, refusals and controller forwarding on a CadastroDeclaracoes whose
 * declarations live as files in a data folder. Order numbers must rise by one per call and be
 * stored each time, and a refused request must leave the file's bytes as they were. NovoCadastro
 * gives every register its own RepositorioVeskXML, so a second register in the same test does not
 * share the first one's repository.
 */
#include "armazem_fixture.h"

#include "model/declaracao.h"
#include "model/declaracao_completa.h"
#include "model/excecoes.h"
#include "persistence/cadastro_declaracao.h"
#include "tests/support/numeros_no_arquivo.h"

namespace
{

const QString CpfCadastro = QStringLiteral("12345678909");

class CadastroDeclaracoesTest : public PastaDadosTest
{
  protected:
    std::unique_ptr<CadastroDeclaracoes> NovoCadastro()
    {
        return std::make_unique<CadastroDeclaracoes>(std::make_shared<RepositorioVeskXML>());
    }
};

TEST_F(CadastroDeclaracoesTest, NumeroDeOrdemNaoSeRepeteAoReabrir)
{
    auto id = NovoId(CpfCadastro);
    {
        auto cadastro = NovoCadastro();
        cadastro->RecuperarDeclaracao(id);
        EXPECT_EQ(cadastro->RecuperarProximoNumeroOrdem(*id), 1);
        const QByteArray depoisDoPrimeiro = Ler(Dec(CpfCadastro));
        EXPECT_EQ(cadastro->RecuperarProximoNumeroOrdem(*id), 2);
        EXPECT_NE(Ler(Dec(CpfCadastro)), depoisDoPrimeiro); // written each time
    }
    // The first register went out of scope with its block, so the 3 has to come from what was
    // stored for 1 and 2.
    auto cadastro = NovoCadastro();
    EXPECT_EQ(cadastro->RecuperarProximoNumeroOrdem(*cadastro->RecuperarIdDeclaracao(CpfCadastro)), 3);
}

// With the highest number handed out, the next one is refused in words and nothing is written.
TEST_F(CadastroDeclaracoesTest, NumeroDeOrdemAlemDoMaiorEhRecusadoSemGravar)
{
    auto id = NovoId(CpfCadastro);
    auto cadastro = NovoCadastro();
    auto& completa = dynamic_cast<DeclaracaoCompleta&>(*cadastro->RecuperarDeclaracao(id));
    // Sets the counter to its ceiling on the open object itself; the register works on that same
    // object, so its next call meets the limit.
    completa.SetUltimoNroOrdem(MaiorNumero);
    const QByteArray antes = Ler(Dec(CpfCadastro));
    try {
        cadastro->RecuperarProximoNumeroOrdem(*id);
        ADD_FAILURE() << "sem exceção";
    } catch (const ENroOrdemEsgotado& erro) {
        EXPECT_EQ(erro.Mensagem(), PalavrasSemNumero);
    }
    EXPECT_EQ(completa.GetUltimoNroOrdem(), MaiorNumero);
    EXPECT_EQ(Ler(Dec(CpfCadastro)), antes);
}

TEST_F(CadastroDeclaracoesTest, NumeroDeOrdemExigeCompleta)
{
    // The false argument asks for a declaration that is not complete, which is what makes the
    // numbering call throw below.
    auto id = NovoId(CpfCadastro, false);
    auto cadastro = NovoCadastro();
    cadastro->RecuperarDeclaracao(id);
    const QByteArray antes = Ler(Dec(CpfCadastro));
    try {
        cadastro->RecuperarProximoNumeroOrdem(*id);
        ADD_FAILURE() << "sem exceção";
    } catch (const Evesk& erro) {
        EXPECT_EQ(erro.Mensagem(), "Método RecuperarPróximoNumeroOrdem exige declaração completa");
    }
    EXPECT_EQ(Ler(Dec(CpfCadastro)), antes);
    // Counting does not throw for this kind of declaration as numbering does: it answers 0.
    EXPECT_EQ(cadastro->ContarDependentesBeneficiarios(*id), 0);
    EXPECT_EQ(cadastro->ContarAlimentandosBeneficiarios(*id), 0);
}

TEST_F(CadastroDeclaracoesTest, ControladorRepassaAoCadastro)
{
    auto cadastro = NovoCadastro();
    ControladorDeclaracao controlador(*cadastro);
    auto id = NovoId(CpfCadastro);
    Declaracao* declaracao = controlador.RecuperarDeclaracao(id);
    ASSERT_NE(declaracao, nullptr);
    // A separately built identity with the same CPF yields the same pointer, so the match goes by
    // value and not by the address of the id.
    EXPECT_EQ(controlador.RecuperarDeclaracao(IdDeclaracao(CpfCadastro)),
              declaracao); // the open one, by reference
    EXPECT_EQ(controlador.RecuperarIdDeclaracoes()->Quantidade(), 1);
    controlador.CopiarDeclaracao(*id, IdDeclaracao("222"));
    EXPECT_TRUE(controlador.VerificarDeclaracao(IdDeclaracao("222")));
    controlador.ExcluirDeclaracao(*id);
    // After the deletion a lookup by CPF answers null instead of throwing.
    EXPECT_EQ(controlador.RecuperarIdDeclaracao(CpfCadastro), nullptr);
    EXPECT_FALSE(controlador.VerificarDeclaracao(*id));
}

} // namespace
