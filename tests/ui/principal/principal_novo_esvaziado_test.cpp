// A new record of a list ficha whose first field (a code or a pick list) is typed into and emptied
// again with Backspace, nothing else typed, is given up with no word by every road, as an untouched
// one is: whether the code was one the table has (which the record takes at once, and some lists
// write at once), one it refuses, or one picked with the arrow key. Nothing of it stays in the file.

#include "tests/ui/principal/recusa_teste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "model/pendencia.h"
#include "ui/fichas/base/ficha_lista.h"
#include "ui/widgets/vesk_navigator.h"

using namespace recusa_teste;

namespace
{

// The codes (or countries) of the records a list holds, as the facade has them now, in order; a
// blank record is none.
template <class Lista, class Ler> QStringList CodigosDe(const std::shared_ptr<Lista>& lista, Ler ler)
{
    QStringList codigos;
    for (int i = 0; lista && i < lista->Quantidade(); ++i)
        if (const QString codigo = ler(*lista->Obter(i)); !codigo.isEmpty())
            codigos << codigo;
    codigos.sort();
    return codigos;
}

QStringList Dependentes(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return CodigosDe(id ? fachada.RecuperarDependentes(*id, OrdemAtual) : nullptr,
                     [](const Dependente& dependente) { return dependente.GetCodigo(); });
}

QStringList Pagamentos(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return CodigosDe(id ? fachada.RecuperarPagamentos(*id, OrdemAtual) : nullptr,
                     [](const Pagamento& pagamento) { return pagamento.GetCodigo(); });
}

QStringList Bens(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return CodigosDe(id ? fachada.RecuperarBens(*id, OrdemAtual) : nullptr,
                     [](const Bem& bem) { return bem.GetCodigo(); });
}

QStringList Dividas(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return CodigosDe(id ? fachada.RecuperarDividas(*id, OrdemAtual) : nullptr,
                     [](const Divida& divida) { return divida.GetCodigo(); });
}

template <bool exterior> QStringList Imoveis(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return CodigosDe(id ? fachada.RecuperarIdentificacaoAR(*id, exterior, OrdemAtual) : nullptr,
                     [](const IdentificacaoAR& imovel) { return imovel.GetCodigo(); });
}

QStringList BensRuraisNoBrasil(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return CodigosDe(id ? fachada.RecuperarBensAR(*id, false, OrdemAtual) : nullptr,
                     [](const BemAR& bem) { return bem.GetCodigo(); });
}

QStringList PaisesDosBensRuraisNoExterior(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return CodigosDe(id ? fachada.RecuperarBensAR(*id, true, OrdemAtual) : nullptr, [](const BemAR& bem) {
        return bem.GetPaisBem() > 0 ? Pais(bem.GetPaisBem()) : QString();
    });
}

QStringList PaisesDasReceitasDoExterior(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return CodigosDe(id ? fachada.RecuperarReceitasDespesasExteriorAR(*id) : nullptr,
                     [](const ReceitaDespesaExteriorAR& linha) {
                         return linha.GetCodigoPais() > 0 ? Pais(linha.GetCodigoPais()) : QString();
                     });
}

// A list ficha whose first field is a code or a pick list: the field, a code its table has
// (`corrigido`), one it refuses (`recusado`), and what the list stores.
struct FichaDeCodigo {
    CampoQueRecusa campo;
    QStringList (*lerLista)(IFachadaVesk& fachada, const QString& cpf);
};

void PrintTo(const FichaDeCodigo& ficha, std::ostream* saida)
{
    *saida << ficha.campo.no;
}

const std::vector<FichaDeCodigo> kFichasDeCodigo = {
    {{"o código de um dependente", "Dependentes", "gbTipoDep", "99",
      "Código de dependente em branco ou inválido.", "21", "", nullptr, "Dependentes", "Nome do Dependente"},
     &Dependentes},
    {{"o código de um pagamento", "Pagamentos e Doações Efetuados", "gbTipopagto", "99",
      "Código de pagamentos e doações em branco ou inválido.", "11", "", nullptr,
      "Pagamentos e Doações Efetuados", "Nome do Beneficiário"},
     &Pagamentos},
    {{"o código de um bem", "Bens e Direitos", "gbTipobem", "98",
      "Código de bem/direito em branco ou inválido.", "12", "", nullptr, "Bens e Direitos",
      "Descricao do bem ou direito"},
     &Bens},
    {{"o código de uma dívida", "Dívidas e Ônus Reais", "gbTipoDivida", "99",
      "Código de dívida/obrigação em branco ou inválido.", "12", "", nullptr, "Dívidas e Ônus Reais",
      "Descrição da dívida"},
     &Dividas},
    {{"o código de um imóvel rural no Brasil", "Dados e Identificação do Imóvel Explorado - Brasil",
      "gbCodImovel", "98", "Código da Atividade Rural inválido.", "11", "", nullptr,
      "Dados e Identificação do Imóvel Explorado - Brasil", "Nome do Imóvel"},
     &Imoveis<false>},
    {{"o código de um imóvel rural no exterior", "Dados e Identificação do Imóvel Explorado - Exterior",
      "gbCodImovel", "98", "Código da Atividade Rural inválido.", "11", "", nullptr,
      "Dados e Identificação do Imóvel Explorado - Exterior", "Nome do Imóvel"},
     &Imoveis<true>},
    {{"o código de um bem rural no Brasil", "Bens da Atividade Rural - Brasil", "gbTipobemAR", "98",
      "Código de bem inválido.", "02", "", nullptr, "Bens da Atividade Rural - Brasil", "Descricao do Bem"},
     &BensRuraisNoBrasil},
    {{"o país de um bem rural no exterior", "Bens da Atividade Rural - Exterior", "gbPaises", "999",
      "Código inválido de país.", "160", "", nullptr, "Bens da Atividade Rural - Exterior",
      "Descricao do Bem"},
     &PaisesDosBensRuraisNoExterior},
    {{"o país das receitas do exterior", "Receitas e Despesas - Exterior", "gbPaisesExt", "999",
      "Código de pais inválido.", "160", "", nullptr, "Receitas e Despesas - Exterior",
      "Receita bruta anual - moeda estrangeira"},
     &PaisesDasReceitasDoExterior},
};

// How the user fills the first field: a code typed key by key, or the pick list's first item
// chosen with the Down arrow; the field left with Tab, which stores a code the table has in the
// record, and taken again, or not left.
struct Preenchimento {
    const char* nome;
    // The case's code typed; none for the arrow.
    const char* CampoQueRecusa::*codigo;
    bool deixado = false;
};

const std::vector<Preenchimento> kPreenchimentos = {
    {"um código que a tabela tem", &CampoQueRecusa::corrigido},
    {"um código que a tabela recusa", &CampoQueRecusa::recusado},
    {"o primeiro item escolhido com a seta", nullptr},
    {"um código que a tabela tem, deixado com Tab", &CampoQueRecusa::corrigido, true},
};

class NovoEsvaziadoTest : public RecusaTeste, public ::testing::WithParamInterface<FichaDeCodigo>
{
  protected:
    const CampoQueRecusa& Caso() const override { return GetParam().campo; }

    // The declaration open on the case's ficha, wherever the last road left the user.
    void VoltarAFicha()
    {
        if (!janela->GetDeclaracao()) {
            ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(QuemGravou::Programa));
        } else if (janela->TituloPainel() != QString::fromUtf8(Caso().no)) {
            ASSERT_NO_FATAL_FAILURE(ClicarNaArvore(QString::fromUtf8(Caso().no)));
        }
        ASSERT_EQ(janela->TituloPainel(), QString::fromUtf8(Caso().no));
    }

    // The program closed, if the last road left it open, and started again: the file holds the
    // list as `guardados`.
    void FecharEConferir(const QStringList& guardados)
    {
        if (janela->GetDeclaracao()) {
            EXPECT_TRUE(janela->close());
        }
        execucao->Reiniciar();
        EXPECT_EQ(GetParam().lerLista(*execucao->Fachada(), CpfRecusaDoPrograma), guardados);
    }

    // The case's field, blank and holding the keyboard, filled as `preenchimento` says and emptied
    // again with Backspace.
    void PreencherEEsvaziar(const Preenchimento& preenchimento)
    {
        ASSERT_EQ(QApplication::focusWidget(), Campo());
        ASSERT_EQ(Campo()->text(), QString());
        if (preenchimento.codigo)
            Teclar(QString::fromLatin1(Caso().*preenchimento.codigo));
        else
            Teclar(Qt::Key_Down);
        ASSERT_FALSE(Campo()->text().isEmpty());
        if (preenchimento.deixado) {
            Teclar(Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), Campo());
            Focar(Campo());
            Campo()->end(false);
        }
        for (int tecla = 0; tecla < 4 && !Campo()->text().isEmpty(); ++tecla)
            Teclar(Qt::Key_Backspace);
        ASSERT_EQ(Campo()->text(), QString());
    }
};

} // namespace

// "+", the first field filled (a code the table has, one it refuses, the first item picked with the
// Down arrow) and emptied with Backspace, then a road: no word, the road goes on (the pendency list
// opens for F5 and its button), and the list holds what it held before; closed and started again,
// the file holds no record of any of them.
TEST_P(NovoEsvaziadoTest, AnEmptiedNewRecordIsGivenUpByEveryRoad)
{
    const FichaDeCodigo& ficha = GetParam();
    const QString no = QString::fromUtf8(ficha.campo.no);
    const Pendencia deOutraFicha(true, 1, QStringLiteral("x"), QStringLiteral("Nome do Contribuinte"),
                                 QStringLiteral("Identificação do Contribuinte"));
    const Pendencia daFicha(true, 1, QStringLiteral("x"), QString::fromUtf8(ficha.campo.campoPendente),
                            QString::fromUtf8(ficha.campo.fichaPendente));
    const std::vector<Fechamento> estradas = {
        {"outra ficha",
         [&] {
             const QString outra = OutraFicha();
             ClicarNaArvore(outra);
             EXPECT_EQ(janela->TituloPainel(), outra);
         }},
        {"Alt+F4", [this] { EXPECT_TRUE(janela->close()); }},
        {"registro anterior no navegador",
         [&] {
             Clicar(nbPrior);
             EXPECT_EQ(janela->TituloPainel(), no);
         }},
        {"pendência de outra ficha",
         [&] {
             janela->MostrarCampo(*janela->GetDeclaracao(), deOutraFicha);
             EXPECT_EQ(janela->TituloPainel(), deOutraFicha.GetFicha());
         }},
        {"pendência da própria ficha",
         [&] {
             janela->MostrarCampo(*janela->GetDeclaracao(), daFicha);
             EXPECT_EQ(janela->TituloPainel(), no);
         }},
        {"F5",
         [&] {
             TeclarF5();
             EXPECT_TRUE(ListaDePendenciasAberta());
             EXPECT_EQ(janela->TituloPainel(), no);
             // The list in a window of its own takes the keyboard: the next case types in the ficha.
             Ativar(*janela);
         }},
        {"Verificar pendências",
         [&] {
             ClicarPendencias();
             EXPECT_TRUE(ListaDePendenciasAberta());
             EXPECT_EQ(janela->TituloPainel(), no);
             Ativar(*janela);
         }},
    };
    ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
    const QStringList guardados = ficha.lerLista(*execucao->Fachada(), CpfRecusaDoPrograma);
    for (const Preenchimento& preenchimento : kPreenchimentos) {
        for (const Fechamento& estrada : estradas) {
            SCOPED_TRACE(std::string(preenchimento.nome) + ", " + estrada.nome);
            ASSERT_NO_FATAL_FAILURE(VoltarAFicha());
            const QStringList antes = ficha.lerLista(*execucao->Fachada(), CpfRecusaDoPrograma);
            Clicar(nbInsert);
            ASSERT_NO_FATAL_FAILURE(PreencherEEsvaziar(preenchimento));
            mensagens->Limpar();
            dialogosVistos.clear();
            estrada.fechar();
            EXPECT_EQ(mensagens->Textos(), QStringList());
            EXPECT_EQ(dialogosVistos, QStringList());
            EXPECT_EQ(ficha.lerLista(*execucao->Fachada(), CpfRecusaDoPrograma), antes);
        }
    }
    FecharEConferir(guardados);
}

// A record new in an earlier visit of the ficha is a stored one: "+", a code the table has typed and
// the ficha left, then, back on it, that code emptied with Backspace. Another ficha and Alt+F4 each
// stop on the field with its words, nothing written; the code typed again, the close stores it.
TEST_P(NovoEsvaziadoTest, AnEmptiedCodeOfAStoredRecordStillHolds)
{
    const FichaDeCodigo& ficha = GetParam();
    const QString codigo = QString::fromLatin1(ficha.campo.corrigido);
    const std::vector<Fechamento> estradas = {
        {"outra ficha", [&] { ClicarNaArvore(OutraFicha()); }},
        {"Alt+F4", [this] { EXPECT_FALSE(janela->close()); }},
    };
    ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
    Clicar(nbInsert);
    Teclar(codigo);
    ASSERT_NO_FATAL_FAILURE(ClicarNaArvore(OutraFicha()));
    ASSERT_NO_FATAL_FAILURE(VoltarAFicha());
    const QStringList guardados = ficha.lerLista(*execucao->Fachada(), CpfRecusaDoPrograma);
    ASSERT_TRUE(guardados.contains(codigo));
    Clicar(nbLast);
    ASSERT_EQ(Campo()->text(), codigo);
    const ArquivosRecusa antes = ArquivosDaPasta(Dados());
    Focar(Campo());
    Campo()->end(false);
    for (int tecla = 0; tecla < codigo.size(); ++tecla)
        Teclar(Qt::Key_Backspace);
    ASSERT_EQ(Campo()->text(), QString());
    for (const Fechamento& estrada : estradas) {
        SCOPED_TRACE(estrada.nome);
        mensagens->Limpar();
        estrada.fechar();
        FicouNoCampo(QString(), antes);
    }
    ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
    Redigitar(Campo(), codigo);
    EXPECT_TRUE(janela->close());
    execucao->Reiniciar();
    EXPECT_EQ(ficha.lerLista(*execucao->Fachada(), CpfRecusaDoPrograma), guardados);
}

// The untouched record a road that keeps the ficha shown (F5, the pendency button) puts in place of
// the one it gave up is the visit's new one in its turn: with no "+", its first field filled and
// emptied again as the first record's was, another ficha and Alt+F4 each go on with no word, and
// nothing of either record stays in the file.
TEST_P(NovoEsvaziadoTest, TheRecordShownInPlaceOfOneGivenUpIsGivenUpInItsTurn)
{
    const FichaDeCodigo& ficha = GetParam();
    const QString no = QString::fromUtf8(ficha.campo.no);
    // The road that gives the first record up and keeps the ficha shown, and the road then taken.
    struct Estradas {
        Fechamento desistencia;
        Fechamento saida;
    };
    const std::vector<Estradas> estradas = {
        {{"F5", [] { TeclarF5(); }},
         {"outra ficha",
          [&] {
              const QString outra = OutraFicha();
              ClicarNaArvore(outra);
              EXPECT_EQ(janela->TituloPainel(), outra);
          }}},
        {{"Verificar pendências", [this] { ClicarPendencias(); }},
         {"Alt+F4", [this] { EXPECT_TRUE(janela->close()); }}},
    };
    ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
    const QStringList guardados = ficha.lerLista(*execucao->Fachada(), CpfRecusaDoPrograma);
    for (const Preenchimento& preenchimento : kPreenchimentos) {
        for (const Estradas& estrada : estradas) {
            SCOPED_TRACE(std::string(preenchimento.nome) + ", " + estrada.desistencia.nome + ", " +
                         estrada.saida.nome);
            ASSERT_NO_FATAL_FAILURE(VoltarAFicha());
            Clicar(nbInsert);
            ASSERT_NO_FATAL_FAILURE(PreencherEEsvaziar(preenchimento));
            mensagens->Limpar();
            dialogosVistos.clear();
            estrada.desistencia.fechar();
            EXPECT_TRUE(ListaDePendenciasAberta());
            EXPECT_EQ(janela->TituloPainel(), no);
            EXPECT_EQ(mensagens->Textos(), QStringList());
            EXPECT_EQ(ficha.lerLista(*execucao->Fachada(), CpfRecusaDoPrograma), guardados);
            // Back in the window, the keyboard is where it was, in the record shown in its place.
            Ativar(*janela);
            ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
            ASSERT_TRUE(EsperarQue([this] { return QApplication::focusWidget() == Campo(); }));
            ASSERT_NO_FATAL_FAILURE(PreencherEEsvaziar(preenchimento));
            mensagens->Limpar();
            estrada.saida.fechar();
            EXPECT_EQ(mensagens->Textos(), QStringList());
            EXPECT_EQ(dialogosVistos, QStringList());
            EXPECT_EQ(ficha.lerLista(*execucao->Fachada(), CpfRecusaDoPrograma), guardados);
        }
    }
    FecharEConferir(guardados);
}

INSTANTIATE_TEST_SUITE_P(Fichas, NovoEsvaziadoTest, ::testing::ValuesIn(kFichasDeCodigo));

namespace
{

// The dependants' ficha, over the program's declaration and its one dependant.
class DependenteEsvaziadoTest : public RecusaTeste
{
  protected:
    const CampoQueRecusa& Caso() const override { return kFichasDeCodigo.front().campo; }
};

} // namespace

// A new dependant's code the table has, typed, joins the list at once and the deduction counts it;
// emptied again with Backspace and given up by a road that keeps the ficha shown (F5, the pendency
// button), the deduction shown is the stored dependant's alone again.
TEST_F(DependenteEsvaziadoTest, TheDeductionShownLeavesOutTheDependantGivenUp)
{
    const QString umDependente = QStringLiteral("1.404,00");
    const QString codigo = QString::fromLatin1(Caso().corrigido);
    const std::vector<Fechamento> desistencias = {
        {"F5", [] { TeclarF5(); }},
        {"Verificar pendências", [this] { ClicarPendencias(); }},
    };
    ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
    auto* total = janela->FichaAtual()->findChild<QLabel*>(QStringLiteral("lbTotal"));
    ASSERT_TRUE(total && total->isVisible());
    ASSERT_EQ(total->text(), umDependente);
    const QStringList guardados = Dependentes(*execucao->Fachada(), CpfRecusaDoPrograma);
    for (const Fechamento& desistencia : desistencias) {
        SCOPED_TRACE(desistencia.nome);
        Clicar(nbInsert);
        ASSERT_EQ(QApplication::focusWidget(), Campo());
        Teclar(codigo);
        ASSERT_EQ(total->text(), QStringLiteral("2.808,00"));
        for (qsizetype tecla = 0; tecla < codigo.size(); ++tecla)
            Teclar(Qt::Key_Backspace);
        ASSERT_EQ(Campo()->text(), QString());
        mensagens->Limpar();
        desistencia.fechar();
        EXPECT_TRUE(ListaDePendenciasAberta());
        EXPECT_EQ(janela->TituloPainel(), QString::fromUtf8(Caso().no));
        EXPECT_EQ(mensagens->Textos(), QStringList());
        EXPECT_EQ(Dependentes(*execucao->Fachada(), CpfRecusaDoPrograma), guardados);
        EXPECT_EQ(total->text(), umDependente);
        Ativar(*janela);
    }
}
