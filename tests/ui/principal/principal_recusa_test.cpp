// A value a field refuses, typed and not left, stops the close as a failed save does: the program's
// (Alt+F4, its menu item) and each command's that closes the declaration first. The field tells what it
// refused; the program and the declaration stay open on that ficha, the keyboard back in the field
// with the text as typed, nothing more said and nothing written. Corrected, the close goes on and
// stores it. So does a move to another ficha of the list of fichas, and a line of the pendency list
// followed, also one of the ficha shown. So on a declaration made by the program and on one another
// program left.

#include "ui/principal/aplicacao_principal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/colecao.h"
#include "model/contribuinte.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/endereco.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/identificacao_ar.h"
#include "model/msg_erro.h"
#include "model/outros_rendimentos.h"
#include "model/pagamento.h"
#include "model/pendencia.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pj.h"
#include "model/renda_variavel.h"
#include "persistence/arquivos.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/janela_com_aplicacao_teste.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/principal.h"

namespace
{

using ArquivosRecusa = std::map<QString, QByteArray>;

// Who stored the declaration: the program's own roads, or another program, whose files of a
// declaration (written by hand) the program reads for the first time.
enum class QuemGravou { Programa, OutroPrograma };

const QString CpfRecusaDoPrograma = QStringLiteral("52998224725");
const QString CpfRecusaDeOutro = QStringLiteral("11144477735");

QString CpfDeQuem(QuemGravou quem)
{
    return quem == QuemGravou::Programa ? CpfRecusaDoPrograma : CpfRecusaDeOutro;
}

// The other program's declaration put into the data folder `dados`, with no run of the program on it,
// of that model; as the program's own, a gain on the stock market in January, which leaves a tax
// due against which the Law 11.033 withholding is typed, and its first asset abroad.
void GravarComoOutroPrograma(const QString& dados, bool completa)
{
    const QString destino = dados + QLatin1Char('/') + CpfRecusaDeOutro;
    ASSERT_TRUE(QDir().mkpath(destino));
    const QString origem = QStringLiteral(VESK_TEST_DATA_DIR "/persistence/declaracao_gravada/entrada/");
    for (const char* prefixo : {"GC", "VC"}) {
        const QString nome = QString::fromLatin1(prefixo) + CpfRecusaDeOutro + QStringLiteral(".xml");
        ASSERT_TRUE(QFile::copy(origem + nome, destino + QLatin1Char('/') + nome));
    }
    const QString nome = QStringLiteral("DEC") + CpfRecusaDeOutro + QStringLiteral(".xml");
    QFile entrada(origem + nome);
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    QByteArray texto = entrada.readAll();
    const QByteArray janeiro = R"(<GCComuns MercVistaAcoes="0")";
    const qsizetype ganho = texto.indexOf(janeiro);
    ASSERT_GE(ganho, 0);
    texto.replace(ganho, janeiro.size(), R"(<GCComuns MercVistaAcoes="10000")");
    // The first asset abroad, its country open to typing.
    const QByteArray noBrasil = R"(Codigo="11" Localizacao="0" CodigoPais="105" ValorAnoAnterior="10000,1")";
    const qsizetype bem = texto.indexOf(noBrasil);
    ASSERT_GE(bem, 0);
    texto.replace(bem, noBrasil.size(),
                  R"(Codigo="11" Localizacao="1" CodigoPais="249" ValorAnoAnterior="10000,1")");
    if (!completa)
        texto.replace(R"(Completa="true")", R"(Completa="false")");
    QFile saida(destino + QLatin1Char('/') + nome);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    ASSERT_EQ(saida.write(texto), texto.size());
}

// A field that refuses a value typed into it, on its ficha; the value it refuses, what it says (or
// asks, answered with its default), a value it takes, and that value as the declaration stores it; a
// pendency of that ficha, by the ficha's and the field's captions; the model of the declaration.
struct CampoQueRecusa {
    const char* nome;
    const char* no;
    const char* campo;
    const char* recusado;
    const char* mensagem;
    const char* corrigido;
    const char* gravado;
    QString (*lerGravado)(IFachadaVesk& fachada, const QString& cpf);
    const char* fichaPendente;
    const char* campoPendente;
    bool completa = true;
    // For a field that refuses only as the ficha is left: the key that moves to another field of
    // the ficha, and what the record then stores of the value refused (null: what it stored before).
    Qt::Key paraOutroCampo = Qt::Key_Tab;
    const char* gravadoDepoisDeOutroCampo = nullptr;
};

void PrintTo(const CampoQueRecusa& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

QString NomeDoContribuinteGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return id ? id->GetNome() : QStringLiteral("<sem declaração>");
}

QString NascimentoGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const Contribuinte* contribuinte = id ? fachada.RecuperarContribuinte(*id) : nullptr;
    return contribuinte ? contribuinte->GetDataNascimento().toString(QStringLiteral("dd/MM/yyyy"))
                        : QStringLiteral("<sem declaração>");
}

QString CodigoDoDependenteGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const auto lista = id ? fachada.RecuperarDependentes(*id, OrdemInsercao) : nullptr;
    return lista && lista->Quantidade() > 0 ? lista->Obter(0)->GetCodigo()
                                            : QStringLiteral("<sem dependente>");
}

QString CarneLeaoGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const RendImpostoPago* registro = id ? fachada.RecuperarRendImpostoPago(*id) : nullptr;
    return registro ? Formatador::FormatarValor(registro->GetImpComplementarPFImpPago())
                    : QStringLiteral("<sem declaração>");
}

QString ImpostoLeiDeJaneiroGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const ColecaoRendaVariavel* meses = id ? fachada.RecuperarRendaVariavel(*id) : nullptr;
    const RendaVariavel* janeiro = meses ? meses->ObterPorMes(1) : nullptr;
    return janeiro ? Formatador::FormatarValor(janeiro->GetImpostoRendaFonteLei())
                   : QStringLiteral("<sem declaração>");
}

// What the first record of a list stored holds, read by `ler`.
template <class Lista, class Ler> QString DoPrimeiro(const std::shared_ptr<Lista>& lista, Ler ler)
{
    return lista && lista->Quantidade() > 0 ? ler(*lista->Obter(0)) : QStringLiteral("<sem registro>");
}

QString Pais(int codigo)
{
    return QString::number(codigo).rightJustified(3, QLatin1Char('0'));
}

QString CodigoDoBemGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarBens(*id, OrdemInsercao) : nullptr,
                      [](const Bem& bem) { return bem.GetCodigo(); });
}

QString PaisDoBemGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarBens(*id, OrdemInsercao) : nullptr,
                      [](const Bem& bem) { return Pais(bem.GetCodigoPais()); });
}

QString CodigoDaDividaGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarDividas(*id, OrdemInsercao) : nullptr,
                      [](const Divida& divida) { return divida.GetCodigo(); });
}

QString CodigoDoPagamentoGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarPagamentos(*id, OrdemInsercao) : nullptr,
                      [](const Pagamento& pagamento) { return pagamento.GetCodigo(); });
}

QString CodigoDoImovelGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarIdentificacaoAR(*id, false, OrdemInsercao) : nullptr,
                      [](const IdentificacaoAR& imovel) { return imovel.GetCodigo(); });
}

QString CodigoDoBemRuralGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarBensAR(*id, false, OrdemInsercao) : nullptr,
                      [](const BemAR& bem) { return bem.GetCodigo(); });
}

QString PaisDoBemRuralGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarBensAR(*id, true, OrdemInsercao) : nullptr,
                      [](const BemAR& bem) { return Pais(bem.GetPaisBem()); });
}

QString PaisDaReceitaExteriorGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarReceitasDespesasExteriorAR(*id) : nullptr,
                      [](const ReceitaDespesaExteriorAR& linha) { return Pais(linha.GetCodigoPais()); });
}

QString UFGravada(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const Contribuinte* contribuinte = id ? fachada.RecuperarContribuinte(*id) : nullptr;
    return contribuinte ? contribuinte->GetEndereco()->GetUF()->GetCodigo()
                        : QStringLiteral("<sem declaração>");
}

QString NascimentoDoDependenteGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarDependentes(*id, OrdemInsercao) : nullptr,
                      [](const Dependente& dependente) {
                          return dependente.GetDataNascimento().toString(QStringLiteral("dd/MM/yyyy"));
                      });
}

// The tax the companies withheld from the holder, in both declarations.
constexpr double kRetidoPelasEmpresas = 7001.13;

// Fields that refuse a value whichever way they are left.
const std::vector<CampoQueRecusa> kCamposQueSempreRecusam = {
    {"um número no nome", "Identificação do Contribuinte", "LBLEDTContribuinte", "JOSE 2 SILVA",
     "Nome não pode ter números.", "MARIA DAS DORES", "MARIA DAS DORES", &NomeDoContribuinteGravado,
     "Identificação do Contribuinte", "Data de Nascimento"},
    {"uma data que não existe", "Identificação do Contribuinte", "LBLEDTDataNascimento", "31021960",
     "Data inválida.", "18061961", "18/06/1961", &NascimentoGravado, "Identificação do Contribuinte",
     "Nome do Contribuinte"},
    {"um código que a lista dos dependentes não tem", "Dependentes", "gbTipoDep", "9",
     "Código de dependente em branco ou inválido.", "22", "22", &CodigoDoDependenteGravado, "Dependentes",
     "Nome do Dependente"},
    {"um carnê-leão igual ao imposto retido, não confirmado", "do Titular", "ceCarneLeaoPFImpPago",
     "7.001,13", "Carnê-leão informado é igual ao valor do imposto retido na fonte.\nVocê confirma?",
     "500,00", "500,00", &CarneLeaoGravado, "Demais Rendimentos e Imposto Pago do Titular", "Carnê-leão",
     false},
    {"um imposto da Lei 11.033 maior que o devido", "Renda Variável", "meImpRendaFonteLei", "999.999,00",
     "O imposto na fonte previsto na Lei nº 11.033/2004 não pode ser maior que o imposto devido menos o "
     "imposto na fonte day-trade.",
     "100,00", "100,00", &ImpostoLeiDeJaneiroGravado, "Demonstrativo de Renda Variável",
     "Imp. renda na fonte (Lei nº 11.033/2004)"},
};

// Fields that keep a value they refuse, and do not store, only as the ficha is left: a move to
// another of its fields goes on, the refusal told.
const std::vector<CampoQueRecusa> kCamposQueRecusamAoSairDaFicha = {
    {"uma sigla de UF que não existe", "Identificação do Contribuinte", "GBuf", "XX",
     "UF em branco ou sigla inválida.", "SP", "SP", &UFGravada, "Identificação do Contribuinte",
     "Nome do Contribuinte"},
    {"uma data de nascimento do dependente que não existe", "Dependentes", "meData", "31022001",
     "Data inválida.", "17052001", "17/05/2001", &NascimentoDoDependenteGravado, "Dependentes",
     "Nome do Dependente", true, Qt::Key_Backtab},
    {"um código que a lista dos bens não tem", "Bens e Direitos", "gbTipobem", "98",
     "Código de bem/direito em branco ou inválido.", "12", "12", &CodigoDoBemGravado, "Bens e Direitos",
     "Descricao do bem ou direito"},
    {"um país do bem que não é número", "Bens e Direitos", "gbPaises", "AB", "Código de pais inválido.",
     "160", "160", &PaisDoBemGravado, "Bens e Direitos", "Descricao do bem ou direito", true, Qt::Key_Tab,
     "000"},
    {"um código que a lista das dívidas não tem", "Dívidas e Ônus Reais", "gbTipoDivida", "99",
     "Código de dívida/obrigação em branco ou inválido.", "12", "12", &CodigoDaDividaGravado,
     "Dívidas e Ônus Reais", "Descrição da dívida"},
    {"um código que a lista dos pagamentos não tem", "Pagamentos e Doações Efetuados", "gbTipopagto", "99",
     "Código de pagamentos e doações em branco ou inválido.", "11", "11", &CodigoDoPagamentoGravado,
     "Pagamentos e Doações Efetuados", "Nome do Beneficiário"},
    {"um código de atividade rural que a lista não tem", "Dados e Identificação do Imóvel Explorado - Brasil",
     "gbCodImovel", "98", "Código da Atividade Rural inválido.", "11", "11", &CodigoDoImovelGravado,
     "Dados e Identificação do Imóvel Explorado - Brasil", "Nome do Imóvel"},
    {"um código de bem rural que a lista não tem", "Bens da Atividade Rural - Brasil", "gbTipobemAR", "98",
     "Código de bem inválido.", "02", "02", &CodigoDoBemRuralGravado, "Bens da Atividade Rural - Brasil",
     "Descricao do Bem"},
    {"um país do bem rural que a lista não tem", "Bens da Atividade Rural - Exterior", "gbPaises", "999",
     "Código inválido de país.", "160", "160", &PaisDoBemRuralGravado, "Bens da Atividade Rural - Exterior",
     "Descricao do Bem"},
    {"um país das receitas do exterior que a lista não tem", "Receitas e Despesas - Exterior", "gbPaisesExt",
     "999", "Código de pais inválido.", "160", "160", &PaisDaReceitaExteriorGravado,
     "Receitas e Despesas - Exterior", "Receita bruta anual - moeda estrangeira"},
};

std::vector<CampoQueRecusa> Todos()
{
    std::vector<CampoQueRecusa> todos = kCamposQueSempreRecusam;
    todos.insert(todos.end(), kCamposQueRecusamAoSairDaFicha.begin(), kCamposQueRecusamAoSairDaFicha.end());
    return todos;
}

// A road that closes the declaration (or the program with it), as the user takes it.
struct Fechamento {
    const char* nome;
    std::function<void()> fechar;
};

class CampoRecusadoTest : public JanelaComAplicacaoTeste, public ::testing::WithParamInterface<CampoQueRecusa>
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(JanelaComAplicacaoTeste::SetUp());
        // A dialog of a command that went on (it should not) is noted and closed, so that the
        // test goes on to tell it.
        QObject::connect(&dialogos_, &QTimer::timeout, [this] {
            if (QWidget* dialogo = QApplication::activeModalWidget()) {
                dialogosVistos << QString::fromLatin1(dialogo->metaObject()->className());
                dialogo->close();
            }
        });
        dialogos_.start(10);
    }

    void TearDown() override
    {
        dialogos_.stop();
        JanelaComAplicacaoTeste::TearDown();
    }

    // The window's menu item, as the user picks it; its first question answered `resposta`.
    void Menu(const char* item, std::optional<TResultadoModal> resposta = std::nullopt)
    {
        auto* acao = janela->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(acao && acao->isEnabled()) << item;
        if (resposta)
            mensagens->Responder(*resposta);
        acao->trigger();
    }

    // The declaration stored by `quem`, of the case's model, open on the case's ficha; the program's
    // holds a dependant, as the other's, the tax a company withheld and a gain on the stock market.
    void Abrir(QuemGravou quem)
    {
        Ativar(*janela);
        if (quem == QuemGravou::Programa) {
            ASSERT_NO_FATAL_FAILURE(ArmazenarDoPrograma());
            execucao->Reiniciar();
        } else {
            execucao->Reiniciar([this] {
                GravarComoOutroPrograma(pasta.path() + QStringLiteral("/Dados"), GetParam().completa);
            });
        }
        AbrirNaFicha(quem);
    }

    void ArmazenarDoPrograma()
    {
        const auto id = ArmazenarNova(CpfRecusaDoPrograma, GetParam().completa);
        ASSERT_NE(id, nullptr);
        IFachadaVesk& fachada = *execucao->Fachada();
        auto lista = fachada.RecuperarDependentes(*id, OrdemInsercao);
        auto dependente = std::make_unique<Dependente>();
        dependente->SetChaveBeneficiario(dynamic_cast<INumeracaoOrdem&>(*lista).ObterProximoNroOrdem());
        dependente->SetCodigo(QStringLiteral("21"));
        dependente->SetNome(QStringLiteral("ANA DA SILVA"));
        dependente->SetDataNascimento(QDate(2000, 5, 17));
        fachada.IncluirDependente(*id, std::move(dependente));
        fachada.SalvarDependentes(*id);
        auto fonte = std::make_unique<RendPJ>(CpfRecusaDoPrograma);
        fonte->SetCGCCPF(QStringLiteral("60701190000104"));
        fonte->SetNomeFontePagadora(QStringLiteral("EMPRESA SA"));
        fonte->SetRedimentoPJ(64321.77);
        fonte->SetImpostoRetidoFonte(kRetidoPelasEmpresas);
        fachada.IncluirRendPJ(*id, std::move(fonte), false);
        fachada.SalvarRendPJ(*id, false);
        RendaVariavel* janeiro = fachada.RecuperarRendaVariavel(*id)->ObterPorMes(1);
        ASSERT_NE(janeiro, nullptr);
        janeiro->GetGCComuns().SetValor(GanhosLiquidosPerdas::MercVistaAcoes, 10000.0);
        fachada.SalvarRendaVariavel(*id);
        ArmazenarRegistrosDasListas(fachada, *id);
    }

    // A record of each list whose code or country a case types, as the other program's holds.
    static void ArmazenarRegistrosDasListas(IFachadaVesk& fachada, const IdDeclaracao& id)
    {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetLocalizacao(1);
        bem->SetCodigoPais(249);
        bem->SetDiscriminacao(QStringLiteral("CASA"));
        bem->SetValorAnoAtual(1000.0);
        fachada.IncluirBem(id, std::move(bem));
        fachada.SalvarBens(id);
        auto divida = std::make_unique<Divida>();
        divida->SetCodigo(QStringLiteral("11"));
        divida->SetDiscriminacao(QStringLiteral("FINANCIAMENTO"));
        divida->SetValorAnoAtual(500.0);
        fachada.IncluirDivida(id, std::move(divida));
        fachada.SalvarDividas(id);
        auto pagamento = std::make_unique<Pagamento>(CpfRecusaDoPrograma);
        pagamento->SetCodigo(QStringLiteral("10"));
        pagamento->SetNome(QStringLiteral("CLINICA SAUDE"));
        pagamento->SetNIBeneficiario(QStringLiteral("11222333000181"));
        pagamento->SetValorPago(250.0);
        fachada.IncluirPagamento(id, std::move(pagamento));
        fachada.SalvarPagamentos(id);
        auto imovel = std::make_unique<IdentificacaoAR>();
        imovel->SetPais(QStringLiteral("Brasil"));
        imovel->SetCodigo(QStringLiteral("10"));
        imovel->SetNomeImovel(QStringLiteral("FAZENDA BRASIL"));
        imovel->SetLocalizacaoImovel(QStringLiteral("ESTRADA 10"));
        imovel->SetArea(120.5);
        imovel->SetParticipacao(100.0);
        imovel->SetCondicaoExploracao(QStringLiteral("1"));
        fachada.IncluirIdentificacaoAR(id, std::move(imovel), false);
        fachada.SalvarIdentificacaoAR(id, false);
        for (const bool exterior : {false, true}) {
            auto bemRural = std::make_unique<BemAR>();
            bemRural->SetPais(exterior ? QStringLiteral("Exterior") : QStringLiteral("Brasil"));
            bemRural->SetPaisBem(exterior ? 249 : 105);
            bemRural->SetCodigo(QStringLiteral("01"));
            bemRural->SetDiscriminacao(QStringLiteral("TRATOR"));
            bemRural->SetValorAnoAtual(45000.0);
            fachada.IncluirBemAR(id, std::move(bemRural), exterior);
            fachada.SalvarBensAR(id, exterior);
        }
        auto receitas = std::make_unique<ReceitaDespesaExteriorAR>();
        receitas->SetCodigoPais(249);
        receitas->SetReceitaBrutaTotal(20000.0);
        fachada.IncluirReceitaDespesaExteriorAR(id, std::move(receitas));
        fachada.SalvarReceitasDespesasExteriorAR(id);
    }

    // The stored declaration open on the case's ficha, in the active window.
    void AbrirNaFicha(QuemGravou quem)
    {
        Ativar(*janela);
        // As the window does when it is activated: the commands see the declaration stored.
        janela->FormActivate();
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfDeQuem(quem)));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ClicarNaArvore(QString::fromUtf8(GetParam().no));
        ASSERT_EQ(janela->TreeView()->currentItem()->text(0), QString::fromUtf8(GetParam().no));
    }

    // The case's field on the ficha shown: fichas that are not shown may have one of that name.
    QLineEdit* Campo() const
    {
        TFrameGenerico* ficha = janela->FichaAtual();
        return ficha ? ficha->findChild<QLineEdit*>(QString::fromLatin1(GetParam().campo)) : nullptr;
    }

    // The declaration still open on the case's ficha, the keyboard back in the field with `texto`.
    void ContinuaNoCampo(const QString& texto)
    {
        EXPECT_TRUE(janela->isVisible()) << "the program was closed";
        ASSERT_NE(janela->GetDeclaracao(), nullptr) << "the declaration was closed";
        EXPECT_EQ(janela->TreeView()->currentItem()->text(0), QString::fromUtf8(GetParam().no));
        // The list of fichas shows that ficha's node alone selected, once the click is over.
        EXPECT_TRUE(EsperarQue([this] {
            const auto selecionados = janela->TreeView()->selectedItems();
            return selecionados.size() == 1 &&
                   selecionados.front()->text(0) == QString::fromUtf8(GetParam().no);
        }));
        QLineEdit* campo = Campo();
        ASSERT_TRUE(campo && campo->isVisible()) << "the ficha is not shown";
        // The field takes the keyboard in the window, now when the window is the active one, or
        // as soon as it is again (a box just closed).
        const auto teclado = [this] {
            return QApplication::activeWindow() == janela.get() ? QApplication::focusWidget()
                                                                : janela->focusWidget();
        };
        EXPECT_TRUE(EsperarQue([&] { return teclado() == campo; }))
            << "the keyboard is in " << (teclado() ? teclado()->objectName().toStdString() : "nothing");
        EXPECT_EQ(campo->text(), texto);
    }

    QString Dados() const { return TArqTools::ObterDirDados(); }

    // The case's value as `quem`'s declaration stores it after a restart; the data folder then
    // emptied for the next declaration.
    QString GravadoAposReinicio(QuemGravou quem)
    {
        execucao->Reiniciar();
        const QString gravado = GetParam().lerGravado(*execucao->Fachada(), CpfDeQuem(quem));
        execucao->Reiniciar([this] { ReporPasta(Dados(), {}); });
        return gravado;
    }

    EscopoMsgGravador mensagens;
    QStringList dialogosVistos;

  private:
    QTimer dialogos_;
};

} // namespace

TEST_P(CampoRecusadoTest, ARefusedValueStopsEveryCloseUntilCorrected)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const std::vector<Fechamento> fechamentos = {
        {"Alt+F4", [this] { EXPECT_FALSE(janela->close()); }},
        {"Fechar", [this] { Menu("miFechar"); }},
        {"Sair do Programa", [this] { Menu("miSair"); }},
        {"Nova", [this] { Menu("miNova", TResultadoModal::Sim); }},
        {"Abrir", [this] { Menu("miAbrir", TResultadoModal::Sim); }},
        {"Excluir", [this] { Menu("miExcluir", TResultadoModal::Sim); }},
        {"Restaurar", [this] { Menu("miRestaurar", TResultadoModal::Sim); }},
        {"Importar 2005", [this] { Menu("miImportarExercAnterior", TResultadoModal::Sim); }},
        // "Não" to keeping the rural loss the other program's declaration has, so that it converts.
        {"Converter", [this] { Menu("miConverter", TResultadoModal::Nao); }},
    };
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.recusado));
        const QString digitado = Campo()->text();
        for (const Fechamento& fechamento : fechamentos) {
            SCOPED_TRACE(fechamento.nome);
            if (!janela->GetDeclaracao()) {
                // A road before this one closed it (and failed): each road is tried on its own.
                ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(quem));
                ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
                Redigitar(Campo(), QString::fromUtf8(caso.recusado));
            }
            mensagens->Limpar();
            fechamento.fechar();
            const QStringList ditas = mensagens->Textos();
            EXPECT_EQ(ditas.isEmpty() ? QString() : ditas.last(), mensagem)
                << ditas.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(ditas.count(mensagem), 1) << ditas.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(dialogosVistos, QStringList()) << "the command went on";
            dialogosVistos.clear();
            ContinuaNoCampo(digitado);
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        }
        if (!janela->GetDeclaracao() || !Campo() || !Campo()->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(quem));
        }
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        EXPECT_TRUE(janela->close());
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(GravadoAposReinicio(quem), QString::fromUtf8(caso.gravado));
    }
}

// The user leaves the ficha for another one of the list, with the list's click or the next ficha's
// button: the ficha stays, its node selected in the list, and so on as a close.
TEST_P(CampoRecusadoTest, ARefusedValueKeepsItsFichaShownUntilCorrected)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const QString outra = caso.no == std::string_view("Bens e Direitos")
                              ? QStringLiteral("Dívidas e Ônus Reais")
                              : QStringLiteral("Bens e Direitos");
    const std::vector<Fechamento> saidas = {
        {"um clique na lista de fichas", [&] { ClicarNaArvore(outra); }},
        {"Próxima ficha",
         [this] {
             QTest::mouseClick(janela->findChild<QToolButton*>(QStringLiteral("tbProximo")), Qt::LeftButton);
         }},
    };
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        for (const Fechamento& saida : saidas) {
            SCOPED_TRACE(saida.nome);
            if (janela->TreeView()->currentItem()->text(0) != QString::fromUtf8(caso.no)) {
                // The road before this one left the ficha (and failed): each road is tried on its own.
                ClicarNaArvore(QString::fromUtf8(caso.no));
            }
            ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
            Redigitar(Campo(), QString::fromUtf8(caso.recusado));
            const QString digitado = Campo()->text();
            mensagens->Limpar();
            saida.fechar();
            EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
            EXPECT_EQ(janela->TituloPainel(),
                      janela->FichaDoNo(janela->TreeView()->currentItem())->GetTitulo());
            ContinuaNoCampo(digitado);
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        }
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        ClicarNaArvore(outra);
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_EQ(janela->TreeView()->currentItem()->text(0), outra);
        EXPECT_EQ(janela->TituloPainel(), outra);
        EXPECT_TRUE(janela->close());
        EXPECT_EQ(GravadoAposReinicio(quem), QString::fromUtf8(caso.gravado));
    }
}

// A line of the pendency list followed after the refusal: one of the ficha shown, which would load
// it again over the text typed, and one of another ficha. The ficha stays as a move to another
// ficha leaves it, the field with the keyboard and its text, nothing written; corrected, the
// pendency of the ficha shown is followed and the value stored.
TEST_P(CampoRecusadoTest, ARefusedValueHoldsThePendencyRoad)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const Pendencia daFicha(true, 1, QStringLiteral("x"), QString::fromUtf8(caso.campoPendente),
                            QString::fromUtf8(caso.fichaPendente));
    const bool naIdentificacao = caso.no == std::string_view("Identificação do Contribuinte");
    const Pendencia deOutra(
        true, 1, QStringLiteral("x"),
        naIdentificacao ? QStringLiteral("Nome do Dependente") : QStringLiteral("Nome do Contribuinte"),
        naIdentificacao ? QStringLiteral("Dependentes") : QStringLiteral("Identificação do Contribuinte"));
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const ArquivosRecusa antes = ArquivosDaPasta(Dados());
        for (const Pendencia* pendencia : {&daFicha, &deOutra}) {
            SCOPED_TRACE(pendencia->GetFicha().toStdString());
            ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
            Redigitar(Campo(), QString::fromUtf8(caso.recusado));
            const QString digitado = Campo()->text();
            mensagens->Limpar();
            janela->MostrarCampo(*janela->GetDeclaracao(), *pendencia);
            EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
            ContinuaNoCampo(digitado);
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        }
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.corrigido));
        mensagens->Limpar();
        janela->MostrarCampo(*janela->GetDeclaracao(), daFicha);
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_TRUE(janela->close());
        EXPECT_EQ(GravadoAposReinicio(quem), QString::fromUtf8(caso.gravado));
    }
}

INSTANTIATE_TEST_SUITE_P(Campos, CampoRecusadoTest, ::testing::ValuesIn(Todos()));

// The close comes while another window is the active one (the close box of a window in the
// background, or a box of the command that has just closed, as a window manager gives the window
// the keyboard back only later): no focus moves in the window, and no exit runs. The refusal the
// field made as the window lost the keyboard still stands, and the close stops.
TEST_P(CampoRecusadoTest, ARefusedValueStopsACloseThatComesWhileAnotherWindowIsActive)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    const std::vector<Fechamento> fechamentos = {
        {"Alt+F4", [this] { EXPECT_FALSE(janela->close()); }},
        {"Fechar", [this] { Menu("miFechar"); }},
        {"Nova", [this] { Menu("miNova", TResultadoModal::Sim); }},
    };
    ASSERT_NO_FATAL_FAILURE(Abrir(QuemGravou::Programa));
    const ArquivosRecusa antes = ArquivosDaPasta(Dados());
    QWidget outra;
    for (const Fechamento& fechamento : fechamentos) {
        SCOPED_TRACE(fechamento.nome);
        if (!janela->GetDeclaracao()) {
            ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(QuemGravou::Programa));
        }
        Ativar(*janela);
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(caso.recusado));
        const QString digitado = Campo()->text();
        mensagens->Limpar();
        Ativar(outra);
        EXPECT_EQ(mensagens->Textos(), QStringList{mensagem}) << "the field was not left with the window";
        // Whatever the field does once the window lost the keyboard is over.
        QCoreApplication::processEvents();
        mensagens->Limpar();
        fechamento.fechar();
        EXPECT_FALSE(mensagens->Textos().contains(
            TMsgErro::FmtMsgErr(TFMPrincipal::kNaoProsseguiu, {TFMPrincipal::kPropositoFecharPrograma})));
        EXPECT_EQ(dialogosVistos, QStringList()) << "the command went on";
        dialogosVistos.clear();
        ContinuaNoCampo(digitado);
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
    }
}

namespace
{

class CampoRecusadoAoSairDaFichaTest : public CampoRecusadoTest
{
};

} // namespace

// Tab out of the field, to another field of the ficha (Shift+Tab out of the ficha's last field,
// whose Tab leaves the ficha): the refusal is told once and the keyboard goes on where the user
// sent it. The value is not kept for him: the ficha is then left as any other time, nothing more
// said, the record as the field's refusal left it.
TEST_P(CampoRecusadoAoSairDaFichaTest, TabWithinTheFichaTellsTheRefusalAndGoesOn)
{
    const CampoQueRecusa caso = GetParam();
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    for (const QuemGravou quem : {QuemGravou::Programa, QuemGravou::OutroPrograma}) {
        SCOPED_TRACE(quem == QuemGravou::Programa ? "declaração do programa"
                                                  : "declaração de outro programa");
        ASSERT_NO_FATAL_FAILURE(Abrir(quem));
        const QString antes = caso.gravadoDepoisDeOutroCampo
                                  ? QString::fromUtf8(caso.gravadoDepoisDeOutroCampo)
                                  : caso.lerGravado(*execucao->Fachada(), CpfDeQuem(quem));
        QLineEdit* campo = Campo();
        ASSERT_NE(campo, nullptr);
        Redigitar(campo, QString::fromUtf8(caso.recusado));
        mensagens->Limpar();
        QTest::keyClick(campo, caso.paraOutroCampo,
                        caso.paraOutroCampo == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // What the field's exit left to do once the focus change is over, done.
        QApplication::processEvents();
        EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
        QWidget* teclado = QApplication::focusWidget();
        EXPECT_NE(teclado, campo);
        EXPECT_TRUE(teclado && janela->FichaAtual()->isAncestorOf(teclado))
            << "the keyboard is in " << (teclado ? teclado->objectName().toStdString() : "nothing");
        mensagens->Limpar();
        EXPECT_TRUE(janela->close());
        EXPECT_FALSE(mensagens->Textos().contains(mensagem));
        EXPECT_EQ(GravadoAposReinicio(quem), antes);
    }
}

INSTANTIATE_TEST_SUITE_P(Campos, CampoRecusadoAoSairDaFichaTest,
                         ::testing::ValuesIn(kCamposQueRecusamAoSairDaFicha));
