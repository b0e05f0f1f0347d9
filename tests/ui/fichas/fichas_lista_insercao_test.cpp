// "+" of a list ficha's navigator, clicked with the mouse as the user clicks it, gives the
// keyboard to the new record's first field: what he types at once lands there, and is what the
// ficha stores when he leaves it.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/dividas_ar.h"
#include "model/id_declaracao.h"
#include "model/identificacao_ar.h"
#include "model/pagamento.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "ui/fichas/base/ficha_lista.h"
#include "ui/principal/principal.h"

namespace
{

const QString CpfInsercao = QStringLiteral("11144477735");
// A ficha without records to leave for.
const QString EspolioInsercao = QStringLiteral("Espólio");

using Gravados = std::function<QStringList(IFachadaVesk&, const IdDeclaracao&)>;

// The first field of each record of a list, as the facade holds it.
template <class Lista, class Leitura> QStringList Colunas(const Lista& lista, Leitura ler)
{
    QStringList valores;
    for (int i = 0; i < lista->Quantidade(); ++i)
        valores << ler(*lista->Obter(i));
    return valores;
}

QString Pais(int codigo)
{
    return QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
}

// The paying sources of the holder, by name, and those of the dependants, by the dependant's CPF.
QStringList NomesFontes(IFachadaVesk& f, const IdDeclaracao& id)
{
    return Colunas(f.RecuperarRendPJ(id, false), [](const RendPJ& r) { return r.GetNomeFontePagadora(); });
}
QStringList CpfsFontesDependentes(IFachadaVesk& f, const IdDeclaracao& id)
{
    return Colunas(f.RecuperarRendPJ(id, true), [](const RendPJ& r) { return r.GetCpfBeneficiario(); });
}

// A case named by its `nome`.
template <class Caso> std::string NomeDoCaso(const ::testing::TestParamInfo<Caso>& info)
{
    return info.param.nome;
}

struct CasoInsercao {
    const char* nome;
    // The node of the list of fichas.
    const char* no;
    // The new record's first field.
    const char* campo;
    // Typed right after each of two clicks on "+".
    QString primeiro;
    QString segundo;
    Gravados gravados;
};

std::ostream& operator<<(std::ostream& saida, const CasoInsercao& caso)
{
    return saida << caso.nome;
}

const CasoInsercao kCasosInsercao[] = {
    {"Dependentes", "Dependentes", "gbTipoDep", QStringLiteral("21"), QStringLiteral("11"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarDependentes(id, OrdemInsercao),
                        [](const Dependente& d) { return d.GetCodigo(); });
     }},
    {"Bens", "Bens e Direitos", "gbTipobem", QStringLiteral("11"), QStringLiteral("12"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarBens(id, OrdemInsercao), [](const Bem& b) { return b.GetCodigo(); });
     }},
    {"Dividas", "Dívidas e Ônus Reais", "gbTipoDivida", QStringLiteral("11"), QStringLiteral("12"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarDividas(id, OrdemInsercao), [](const Divida& d) { return d.GetCodigo(); });
     }},
    {"Pagamentos", "Pagamentos e Doações Efetuados", "gbTipopagto", QStringLiteral("01"),
     QStringLiteral("02"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarPagamentos(id, OrdemInsercao),
                        [](const Pagamento& p) { return p.GetCodigo(); });
     }},
    {"RendPJTitular", "pelo Titular", "leNomeFonte", QStringLiteral("ALFA COMERCIO LTDA"),
     QStringLiteral("BETA SERVICOS SA"), NomesFontes},
    {"RendPJDependentes", "pelos Dependentes", "leCpfDependente", QStringLiteral("52998224725"),
     QStringLiteral("39053344705"), CpfsFontesDependentes},
    {"ImovelBrasil", "Dados e Identificação do Imóvel Explorado - Brasil", "gbCodImovel",
     QStringLiteral("10"), QStringLiteral("11"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarIdentificacaoAR(id, false, OrdemInsercao),
                        [](const IdentificacaoAR& i) { return i.GetCodigo(); });
     }},
    {"ImovelExterior", "Dados e Identificação do Imóvel Explorado - Exterior", "gbCodImovel",
     QStringLiteral("10"), QStringLiteral("11"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarIdentificacaoAR(id, true, OrdemInsercao),
                        [](const IdentificacaoAR& i) { return i.GetCodigo(); });
     }},
    {"ReceitasExterior", "Receitas e Despesas - Exterior", "gbPaisesExt", QStringLiteral("023"),
     QStringLiteral("105"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarReceitasDespesasExteriorAR(id),
                        [](const ReceitaDespesaExteriorAR& r) { return Pais(r.GetCodigoPais()); });
     }},
    {"BensARBrasil", "Bens da Atividade Rural - Brasil", "gbTipobemAR", QStringLiteral("01"),
     QStringLiteral("02"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarBensAR(id, false, OrdemInsercao),
                        [](const BemAR& b) { return b.GetCodigo(); });
     }},
    {"BensARExterior", "Bens da Atividade Rural - Exterior", "gbPaises", QStringLiteral("023"),
     QStringLiteral("105"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarBensAR(id, true, OrdemInsercao),
                        [](const BemAR& b) { return Pais(b.GetPaisBem()); });
     }},
    {"DividasARBrasil", "Dívidas Vinculadas à Atividade Rural - Brasil", "meDiscriminacao",
     QStringLiteral("BANCO DA TERRA"), QStringLiteral("COOPERATIVA DO VALE"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarDividasAR(id, false),
                        [](const DividaAR& d) { return d.GetDiscriminacao(); });
     }},
    {"DividasARExterior", "Dívidas Vinculadas à Atividade Rural - Exterior", "meDiscriminacao",
     QStringLiteral("BANCO DO PORTO"), QStringLiteral("CAIXA RURAL"),
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         return Colunas(f.RecuperarDividasAR(id, true),
                        [](const DividaAR& d) { return d.GetDiscriminacao(); });
     }},
};

class FichasListaInsercao : public JanelaPrincipalTeste
{
  protected:
    // The receipts abroad offer their import on an empty declaration: nothing is imported.
    OfertaImportacaoTeste semImportacao;

    IFachadaVesk& F() const { return *execucao->Fachada(); }
    IdDeclaracao& Id() const { return *janela->GetDeclaracao(); }

    void Abrir(bool completa = true)
    {
        ASSERT_NE(ArmazenarNova(CpfInsercao, completa), nullptr);
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfInsercao));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
    }

    void Mostrar(const char* no)
    {
        ASSERT_NO_FATAL_FAILURE(ClicarNaArvore(QString::fromUtf8(no)));
        ASSERT_NE(janela->FichaAtual(), nullptr);
    }

    TFichaListaBase& Ficha() const { return dynamic_cast<TFichaListaBase&>(*janela->FichaAtual()); }

    // What the field shows, without the punctuation of its mask.
    static std::string Mostrado(const QWidget* campo)
    {
        QString texto;
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(campo))
            texto = memo->toPlainText();
        else if (const auto* linha = qobject_cast<const QLineEdit*>(campo))
            texto = linha->text();
        return texto.remove(QRegularExpression(QStringLiteral("[._/-]"))).trimmed().toStdString();
    }

    // The widget holding the keyboard, by name and class (the ficha itself has no name).
    static std::string Nome(const QWidget* widget)
    {
        if (!widget)
            return "none";
        return widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ")";
    }

    // Typed where the keyboard is, as the user types.
    static void Teclar(const QString& texto) { QTest::keyClicks(static_cast<QWidget*>(nullptr), texto); }

    EscopoMsgGravador mensagens;
};

class FichasListaInsercaoTest : public FichasListaInsercao, public ::testing::WithParamInterface<CasoInsercao>
{
};

// Two records typed one after the other, each started with a click on "+" and typed at once
// through the keyboard, wherever it is.
TEST_P(FichasListaInsercaoTest, WhatIsTypedRightAfterPlusLandsInTheNewRecordsFirstField)
{
    const CasoInsercao& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir());
    ASSERT_NO_FATAL_FAILURE(Mostrar(caso.no));
    // The notices of a first load are not what this is about.
    mensagens->Limpar();
    for (const QString& texto : {caso.primeiro, caso.segundo}) {
        SCOPED_TRACE(texto.toStdString());
        QWidget* campo = Ficha().findChild<QWidget*>(QString::fromLatin1(caso.campo));
        ASSERT_NE(campo, nullptr);
        QTest::mouseClick(Ficha().Navegador()->Botao(nbInsert), Qt::LeftButton);
        Teclar(texto);
        EXPECT_EQ(Nome(QApplication::focusWidget()), Nome(campo));
        EXPECT_EQ(Mostrado(campo), texto.toStdString());
    }
    ASSERT_NO_FATAL_FAILURE(Mostrar(EspolioInsercao.toUtf8().constData()));
    EXPECT_EQ(caso.gravados(F(), Id()), (QStringList{caso.primeiro, caso.segundo}));
    // No field of a record was checked while it stood empty on the way.
    EXPECT_EQ(mensagens->Textos(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(CadaFicha, FichasListaInsercaoTest, ::testing::ValuesIn(kCasosInsercao),
                         NomeDoCaso<CasoInsercao>);

struct CasoTab {
    const char* nome;
    const char* no;
    bool completa;
    // The record's last field, and its first.
    const char* ultimo;
    const char* campo;
    QString primeiro;
    QString segundo;
    Gravados gravados;
};

std::ostream& operator<<(std::ostream& saida, const CasoTab& caso)
{
    return saida << caso.nome;
}

const CasoTab kCasosTab[] = {
    {"TitularCompleta", "pelo Titular", true, "eDecimoTerceiro", "leNomeFonte",
     QStringLiteral("ALFA COMERCIO LTDA"), QStringLiteral("BETA SERVICOS SA"), NomesFontes},
    // The simplified model hides the 13th salary: the withheld tax is the last field.
    {"TitularSimplificada", "pelo Titular", false, "eImpostoFonte", "leNomeFonte",
     QStringLiteral("ALFA COMERCIO LTDA"), QStringLiteral("BETA SERVICOS SA"), NomesFontes},
    {"Dependentes", "pelos Dependentes", true, "eDecimoTerceiro", "leCpfDependente",
     QStringLiteral("52998224725"), QStringLiteral("39053344705"), CpfsFontesDependentes},
};

class FichasRendPJTabTest : public FichasListaInsercao, public ::testing::WithParamInterface<CasoTab>
{
};

// Tab out of the last field of a paying source starts a new one: what the user types at once
// goes into its first field.
TEST_P(FichasRendPJTabTest, TabOutOfTheLastFieldGivesTheKeyboardToTheNewSource)
{
    const CasoTab& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir(caso.completa));
    ASSERT_NO_FATAL_FAILURE(Mostrar(caso.no));
    mensagens->Limpar();
    QWidget* campo = Ficha().findChild<QWidget*>(QString::fromLatin1(caso.campo));
    QWidget* ultimo = Ficha().findChild<QWidget*>(QString::fromLatin1(caso.ultimo));
    ASSERT_NE(campo, nullptr);
    ASSERT_NE(ultimo, nullptr);
    // The first source, opened with the ficha.
    ASSERT_EQ(Nome(QApplication::focusWidget()), Nome(campo));
    Teclar(caso.primeiro);
    Focar(ultimo);
    const auto fontes = [this, &caso] {
        return F().RecuperarRendPJ(Id(), std::string_view(caso.no) == "pelos Dependentes")->Quantidade();
    };
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    ASSERT_TRUE(EsperarQue([&] { return fontes() == 2; })) << Nome(QApplication::focusWidget());
    Teclar(caso.segundo);
    EXPECT_EQ(Nome(QApplication::focusWidget()), Nome(campo));
    EXPECT_EQ(Mostrado(campo), caso.segundo.toStdString());
    ASSERT_NO_FATAL_FAILURE(Mostrar(EspolioInsercao.toUtf8().constData()));
    EXPECT_EQ(caso.gravados(F(), Id()), (QStringList{caso.primeiro, caso.segundo}));
    EXPECT_EQ(mensagens->Textos(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(CadaFicha, FichasRendPJTabTest, ::testing::ValuesIn(kCasosTab), NomeDoCaso<CasoTab>);

} // namespace
