// A code a list ficha refuses, typed as the user types it (two digits, the change handler telling
// the refusal as the second one lands), is never stored: not while the record is new and another
// of its fields was typed first, nor after Tab took the keyboard on to the next field. The ficha
// holds it at a close. A new record whose refused code is emptied again is given up as an
// untouched one, by every road, with no word; "−" deletes the record shown whatever its fields show,
// the new first record of an empty list too, and the keyboard goes on to the first field of the
// record then shown.

#include "tests/ui/principal/recusa_teste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "model/dependente.h"
#include "model/pagamento.h"
#include "ui/fichas/base/ficha_lista.h"
#include "ui/widgets/vesk_navigator.h"

using namespace recusa_teste;

namespace
{

const CampoQueRecusa kCodigoDoDependente = {"o código de um dependente",
                                            "Dependentes",
                                            "gbTipoDep",
                                            "99",
                                            "Código de dependente em branco ou inválido.",
                                            "22",
                                            "22",
                                            &CodigoDoDependenteGravado,
                                            "Dependentes",
                                            "Nome do Dependente"};

const CampoQueRecusa kCodigoDoBem = {"o código de um bem",
                                     "Bens e Direitos",
                                     "gbTipobem",
                                     "98",
                                     "Código de bem/direito em branco ou inválido.",
                                     "12",
                                     "12",
                                     &CodigoDoBemGravado,
                                     "Bens e Direitos",
                                     "Descricao do bem ou direito"};

const CampoQueRecusa kCodigoDoPagamento = {"o código de um pagamento",
                                           "Pagamentos e Doações Efetuados",
                                           "gbTipopagto",
                                           "99",
                                           "Código de pagamentos e doações em branco ou inválido.",
                                           "11",
                                           "11",
                                           &CodigoDoPagamentoGravado,
                                           "Pagamentos e Doações Efetuados",
                                           "Nome do Beneficiário"};

// The codes of the dependants a declaration stores, in the list's order.
QStringList CodigosDosDependentes(IFachadaVesk& fachada, const QString& cpf)
{
    QStringList codigos;
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const auto lista = id ? fachada.RecuperarDependentes(*id, OrdemInsercao) : nullptr;
    for (int i = 0; lista && i < lista->Quantidade(); ++i)
        codigos << lista->Obter(i)->GetCodigo();
    return codigos;
}

class RegistroRecusadoTest : public RecusaTeste
{
  protected:
    const CampoQueRecusa& Caso() const override { return *caso_; }

    void Usar(const CampoQueRecusa& caso) { caso_ = &caso; }

    // "−" answered Sim: its one question is all the user is told, never the refusal's words.
    void ExcluirComUmaPergunta()
    {
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Sim);
        Clicar(nbDelete);
        const QStringList ditas = mensagens->Textos();
        EXPECT_EQ(ditas.size(), 1) << ditas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(ditas.contains(QString::fromUtf8(Caso().mensagem)));
    }

  private:
    const CampoQueRecusa* caso_ = &kCodigoDoDependente;
};

// The dependant's name typed first, then a code the table lacks: the dependant may join the list
// with the name, but never with that code, nor counted in the deduction. A close and another ficha
// each stop on the code with its words.
TEST_F(RegistroRecusadoTest, ARefusedCodeOfANewDependantIsNeverStored)
{
    const QString mensagem = QString::fromUtf8(Caso().mensagem);
    for (const char* recusado : {"99", "Lu"}) {
        SCOPED_TRACE(recusado);
        ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
        Clicar(nbInsert);
        ASSERT_EQ(QApplication::focusWidget(), Campo());
        Redigitar(janela->FichaAtual()->findChild<QLineEdit*>(QStringLiteral("edNome")),
                  QStringLiteral("LUCAS DA SILVA"));
        Focar(Campo());
        mensagens->Limpar();
        Teclar(QString::fromLatin1(recusado));
        EXPECT_EQ(mensagens->Textos(), QStringList{mensagem}) << "the second digit is not told";
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        const QString total = janela->FichaAtual()->findChild<QLabel*>(QStringLiteral("lbTotal"))->text();
        const std::vector<Fechamento> saidas = {
            {"Alt+F4", [this] { EXPECT_FALSE(janela->close()); }},
            {"outra ficha", [this] { ClicarNaArvore(QStringLiteral("Bens e Direitos")); }},
        };
        for (const Fechamento& saida : saidas) {
            SCOPED_TRACE(saida.nome);
            mensagens->Limpar();
            saida.fechar();
            EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
            ContinuaNoCampo(QString::fromLatin1(recusado));
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
            ASSERT_NE(janela->FichaAtual(), nullptr) << "the declaration was closed";
            EXPECT_EQ(janela->FichaAtual()->findChild<QLabel*>(QStringLiteral("lbTotal"))->text(), total);
        }
        EXPECT_FALSE(CodigosDosDependentes(*execucao->Fachada(), CpfRecusaDoPrograma)
                         .contains(QString::fromLatin1(recusado)));
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(Caso().corrigido));
        EXPECT_TRUE(janela->close());
        execucao->Reiniciar();
        EXPECT_EQ(CodigosDosDependentes(*execucao->Fachada(), CpfRecusaDoPrograma),
                  (QStringList{QStringLiteral("21"), QString::fromUtf8(Caso().gravado)}));
        execucao->Reiniciar([this] { ReporPasta(Dados(), {}); });
    }
}

// "+", a code the list lacks typed and told, then emptied with Backspace: the new record holds
// nothing and is given up, by whichever road the user takes, with no word; the file stays as it was.
TEST_F(RegistroRecusadoTest, AnEmptiedCodeGivesTheNewRecordUp)
{
    const QString outra = QStringLiteral("Dívidas e Ônus Reais");
    const std::vector<Fechamento> saidas = {
        {"Esc e outra ficha",
         [&] {
             Teclar(Qt::Key_Escape);
             ClicarNaArvore(outra);
             EXPECT_EQ(janela->TituloPainel(), outra);
         }},
        {"outra ficha",
         [&] {
             ClicarNaArvore(outra);
             EXPECT_EQ(janela->TituloPainel(), outra);
         }},
        {"Alt+F4", [this] { EXPECT_TRUE(janela->close()); }},
    };
    for (const CampoQueRecusa* caso : {&kCodigoDoDependente, &kCodigoDoBem, &kCodigoDoPagamento}) {
        Usar(*caso);
        for (const Fechamento& saida : saidas) {
            SCOPED_TRACE(std::string(caso->nome) + ", " + saida.nome);
            ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
            const ArquivosRecusa antes = ArquivosDaPasta(Dados());
            const QString gravado = caso->lerGravado(*execucao->Fachada(), CpfRecusaDoPrograma);
            Clicar(nbInsert);
            Teclar(QString::fromUtf8(caso->recusado));
            Teclar(Qt::Key_Backspace);
            Teclar(Qt::Key_Backspace);
            ASSERT_EQ(Campo()->text(), QString());
            mensagens->Limpar();
            saida.fechar();
            EXPECT_EQ(mensagens->Textos(), QStringList());
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
            if (janela->GetDeclaracao()) {
                EXPECT_TRUE(janela->close());
            }
            EXPECT_EQ(GravadoAposReinicio(QuemGravou::Programa), gravado);
        }
    }
}

// "−" over a record whose code shows a value refused: its question, and the record goes, with no
// word of the code; the close then goes on.
TEST_F(RegistroRecusadoTest, MinusDeletesTheRecordWhateverItsFieldsShow)
{
    for (const CampoQueRecusa* caso : {&kCodigoDoDependente, &kCodigoDoPagamento}) {
        SCOPED_TRACE(caso->nome);
        Usar(*caso);
        ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
        Focar(Campo());
        Campo()->selectAll();
        Teclar(QString::fromUtf8(caso->recusado));
        ExcluirComUmaPergunta();
        mensagens->Limpar();
        EXPECT_TRUE(janela->close());
        EXPECT_EQ(mensagens->Textos(), QStringList());
        // The declaration held one record of the list, gone.
        EXPECT_EQ(GravadoAposReinicio(QuemGravou::Programa), caso == &kCodigoDoDependente
                                                                 ? QStringLiteral("<sem dependente>")
                                                                 : QStringLiteral("<sem registro>"));
    }
}

// "−" clicked from another field of the record shown: answered "Não", the record stays and the
// keyboard goes to its first field; answered "Sim" with records left, the record goes and the
// keyboard goes to the first field of the record shown next, as after "+". Over the lists another
// program stored with more than one record.
TEST_F(RegistroRecusadoTest, AfterMinusTheKeyboardIsInTheFirstFieldOfTheRecordShown)
{
    struct Caso {
        const CampoQueRecusa* campo;
        const char* outroCampo;
        // The codes of the list's first two records.
        const char* primeiro;
        const char* segundo;
        // The records the list keeps, read after a restart.
        int (*quantos)(IFachadaVesk& fachada, const IdDeclaracao& id);
        int restantes;
    };
    const Caso casos[] = {
        {&kCodigoDoPagamento, "leNomebenef", "10", "01",
         [](IFachadaVesk& fachada, const IdDeclaracao& id) {
             return fachada.RecuperarPagamentos(id, OrdemInsercao)->Quantidade();
         },
         1},
        {&kCodigoDoBem, "meDiscriminacao", "11", "11",
         [](IFachadaVesk& fachada, const IdDeclaracao& id) {
             return fachada.RecuperarBens(id, OrdemInsercao)->Quantidade();
         },
         2},
    };
    Usar(*casos[0].campo);
    ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::OutroPrograma));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo->nome);
        Usar(*caso.campo);
        ClicarNaArvore(QString::fromUtf8(caso.campo->no));
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        ASSERT_EQ(Campo()->text(), QString::fromLatin1(caso.primeiro));
        auto* outro = janela->FichaAtual()->findChild<QWidget*>(QString::fromLatin1(caso.outroCampo));
        ASSERT_NE(outro, nullptr) << caso.outroCampo;
        for (const TResultadoModal resposta : {TResultadoModal::Nao, TResultadoModal::Sim}) {
            SCOPED_TRACE(resposta == TResultadoModal::Nao ? "Não" : "Sim");
            Focar(outro);
            ASSERT_EQ(QApplication::focusWidget(), outro);
            mensagens->Limpar();
            mensagens->Responder(resposta);
            Clicar(nbDelete);
            EXPECT_EQ(mensagens->Textos().size(), 1)
                << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(Campo()->text(),
                      QString::fromLatin1(resposta == TResultadoModal::Nao ? caso.primeiro : caso.segundo));
            QWidget* teclado = QApplication::focusWidget();
            EXPECT_EQ(teclado, Campo())
                << "the keyboard is in " << (teclado ? teclado->objectName().toStdString() : "nothing");
        }
    }
    EXPECT_TRUE(janela->close());
    execucao->Reiniciar();
    const auto id = execucao->Fachada()->RecuperarIdDeclaracao(CpfRecusaDeOutro);
    ASSERT_NE(id, nullptr);
    for (const Caso& caso : casos)
        EXPECT_EQ(caso.quantos(*execucao->Fachada(), *id), caso.restantes) << caso.campo->nome;
}

// A list another program left empty shows a new first record; a code the list lacks typed into it
// (told as the second digit lands), then "−": one question, of the deletion, and the record goes.
// The close then goes on with no word, and nothing is written.
TEST_F(RegistroRecusadoTest, MinusOnTheNewFirstRecordOfAnEmptyListShowingARefusedCodeDeletesIt)
{
    ASSERT_NE(ArmazenarNova(CpfRecusaDoPrograma, true), nullptr);
    execucao->Reiniciar();
    for (const CampoQueRecusa* caso : {&kCodigoDoDependente, &kCodigoDoBem, &kCodigoDoPagamento}) {
        SCOPED_TRACE(caso->nome);
        Usar(*caso);
        ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(QuemGravou::Programa));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        ASSERT_TRUE(Lista().Navegador()->Botao(nbDelete)->isEnabled());
        Focar(Campo());
        mensagens->Limpar();
        Teclar(QString::fromUtf8(caso->recusado));
        EXPECT_EQ(mensagens->Textos(), QStringList{QString::fromUtf8(caso->mensagem)});
        ExcluirComUmaPergunta();
        EXPECT_EQ(Campo()->text(), QString());
        mensagens->Limpar();
        EXPECT_TRUE(janela->close());
        EXPECT_EQ(mensagens->Textos(), QStringList());
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
    }
}

// A payment's code the list lacks, typed and told, then Tab (told again, the keyboard on to the
// name), the beneficiary's name typed: Alt+F4 stops on the code, which shows what the payment does
// not hold, and nothing is written. Corrected, the close stores code and name.
TEST_F(RegistroRecusadoTest, ACodeLeftByTabHoldsTheCloseWhereverTheKeyboardIs)
{
    Usar(kCodigoDoPagamento);
    const QString mensagem = QString::fromUtf8(Caso().mensagem);
    ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
    const ArquivosRecusa antes = ArquivosDaPasta(Dados());
    Focar(Campo());
    Campo()->selectAll();
    mensagens->Limpar();
    Teclar(QStringLiteral("99"));
    Teclar(Qt::Key_Tab);
    EXPECT_EQ(mensagens->Textos(), (QStringList{mensagem, mensagem}));
    auto* nome = janela->FichaAtual()->findChild<QLineEdit*>(QStringLiteral("leNomebenef"));
    ASSERT_EQ(QApplication::focusWidget(), nome);
    nome->selectAll();
    Teclar(QStringLiteral("CLINICA NOVA"));
    mensagens->Limpar();
    EXPECT_FALSE(janela->close());
    EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
    ContinuaNoCampo(QStringLiteral("99"));
    EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
    ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
    Redigitar(Campo(), QString::fromUtf8(Caso().corrigido));
    EXPECT_TRUE(janela->close());
    execucao->Reiniciar();
    const auto id = execucao->Fachada()->RecuperarIdDeclaracao(CpfRecusaDoPrograma);
    ASSERT_NE(id, nullptr);
    const auto pagamentos = execucao->Fachada()->RecuperarPagamentos(*id, OrdemInsercao);
    ASSERT_EQ(pagamentos->Quantidade(), 1);
    EXPECT_EQ(pagamentos->Obter(0)->GetCodigo(), QStringLiteral("11"));
    EXPECT_EQ(pagamentos->Obter(0)->GetNome(), QStringLiteral("CLINICA NOVA"));
}

} // namespace
