#pragma once
// What the tests of a value a field refuses share: a declaration stored by the program or by
// another program, opened on a ficha; the field a case types into; the roads that leave the ficha;
// the stored value read after a restart.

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
#include <utility>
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
#include "ui/fichas/base/ficha_lista.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/pendencias.h"
#include "ui/principal/principal.h"
#include "ui/widgets/vesk_navigator.h"

namespace recusa_teste
{

using ArquivosRecusa = std::map<QString, QByteArray>;

// Who stored the declaration: the program's own roads, or another program, whose files of a
// declaration (written by hand) the program reads for the first time.
enum class QuemGravou { Programa, OutroPrograma };

inline const QString CpfRecusaDoPrograma = QStringLiteral("52998224725");
inline const QString CpfRecusaDeOutro = QStringLiteral("11144477735");

inline QString CpfDeQuem(QuemGravou quem)
{
    return quem == QuemGravou::Programa ? CpfRecusaDoPrograma : CpfRecusaDeOutro;
}

// The other program's declaration put into the data folder `dados`, with no run of the program on it,
// of that model; as the program's own, a gain on the stock market in January, which leaves a tax
// due against which the Law 11.033 withholding is typed, and its first asset abroad. With `troca`,
// it stored `troca.second` where the first `troca.first` of the program's own stands.
inline void GravarComoOutroPrograma(const QString& dados, bool completa,
                                    const std::pair<QByteArray, QByteArray>& troca = {})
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
    if (!troca.first.isEmpty()) {
        const qsizetype onde = texto.indexOf(troca.first);
        ASSERT_GE(onde, 0);
        texto.replace(onde, troca.first.size(), troca.second);
    }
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
    // the ficha.
    Qt::Key paraOutroCampo = Qt::Key_Tab;
};

inline void PrintTo(const CampoQueRecusa& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

inline QString NomeDoContribuinteGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return id ? id->GetNome() : QStringLiteral("<sem declaração>");
}

inline QString NascimentoGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const Contribuinte* contribuinte = id ? fachada.RecuperarContribuinte(*id) : nullptr;
    return contribuinte ? contribuinte->GetDataNascimento().toString(QStringLiteral("dd/MM/yyyy"))
                        : QStringLiteral("<sem declaração>");
}

inline QString CodigoDoDependenteGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const auto lista = id ? fachada.RecuperarDependentes(*id, OrdemInsercao) : nullptr;
    return lista && lista->Quantidade() > 0 ? lista->Obter(0)->GetCodigo()
                                            : QStringLiteral("<sem dependente>");
}

inline QString CarneLeaoGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const RendImpostoPago* registro = id ? fachada.RecuperarRendImpostoPago(*id) : nullptr;
    return registro ? Formatador::FormatarValor(registro->GetImpComplementarPFImpPago())
                    : QStringLiteral("<sem declaração>");
}

inline QString ImpostoLeiDeJaneiroGravado(IFachadaVesk& fachada, const QString& cpf)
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

inline QString Pais(int codigo)
{
    return QString::number(codigo).rightJustified(3, QLatin1Char('0'));
}

inline QString CodigoDoBemGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarBens(*id, OrdemInsercao) : nullptr,
                      [](const Bem& bem) { return bem.GetCodigo(); });
}

inline QString PaisDoBemGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarBens(*id, OrdemInsercao) : nullptr,
                      [](const Bem& bem) { return Pais(bem.GetCodigoPais()); });
}

inline QString CodigoDaDividaGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarDividas(*id, OrdemInsercao) : nullptr,
                      [](const Divida& divida) { return divida.GetCodigo(); });
}

inline QString CodigoDoPagamentoGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarPagamentos(*id, OrdemInsercao) : nullptr,
                      [](const Pagamento& pagamento) { return pagamento.GetCodigo(); });
}

inline QString CodigoDoImovelGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarIdentificacaoAR(*id, false, OrdemInsercao) : nullptr,
                      [](const IdentificacaoAR& imovel) { return imovel.GetCodigo(); });
}

inline QString CodigoDoBemRuralGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarBensAR(*id, false, OrdemInsercao) : nullptr,
                      [](const BemAR& bem) { return bem.GetCodigo(); });
}

inline QString PaisDoBemRuralGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarBensAR(*id, true, OrdemInsercao) : nullptr,
                      [](const BemAR& bem) { return Pais(bem.GetPaisBem()); });
}

inline QString PaisDaReceitaExteriorGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarReceitasDespesasExteriorAR(*id) : nullptr,
                      [](const ReceitaDespesaExteriorAR& linha) { return Pais(linha.GetCodigoPais()); });
}

inline QString UFGravada(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    const Contribuinte* contribuinte = id ? fachada.RecuperarContribuinte(*id) : nullptr;
    return contribuinte ? contribuinte->GetEndereco()->GetUF()->GetCodigo()
                        : QStringLiteral("<sem declaração>");
}

inline QString NascimentoDoDependenteGravado(IFachadaVesk& fachada, const QString& cpf)
{
    const auto id = fachada.RecuperarIdDeclaracao(cpf);
    return DoPrimeiro(id ? fachada.RecuperarDependentes(*id, OrdemInsercao) : nullptr,
                      [](const Dependente& dependente) {
                          return dependente.GetDataNascimento().toString(QStringLiteral("dd/MM/yyyy"));
                      });
}

// The tax the companies withheld from the holder, in both declarations.
constexpr double kRetidoPelasEmpresas = 7001.13;

// A road that closes the declaration (or the program with it), as the user takes it.
struct Fechamento {
    const char* nome;
    std::function<void()> fechar;
};

class RecusaTeste : public JanelaComAplicacaoTeste
{
  protected:
    // The field the test types into, its ficha and what it refuses.
    virtual const CampoQueRecusa& Caso() const = 0;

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

    // An import of the Preenchimento menu the declaration's model offers: the carnê-leão's in the
    // complete model, the capital gains' in both.
    const char* ImportacaoDoPreenchimento() const
    {
        auto* carneLeao = janela->findChild<QAction*>(QStringLiteral("miCarneLeao"));
        return carneLeao && carneLeao->isEnabled() ? "miCarneLeao" : "miImportarGC";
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
                GravarComoOutroPrograma(pasta.path() + QStringLiteral("/Dados"), Caso().completa);
            });
        }
        AbrirNaFicha(quem);
    }

    void ArmazenarDoPrograma()
    {
        const auto id = ArmazenarNova(CpfRecusaDoPrograma, Caso().completa);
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
        ClicarNaArvore(QString::fromUtf8(Caso().no));
        ASSERT_EQ(janela->TreeView()->currentItem()->text(0), QString::fromUtf8(Caso().no));
    }

    // The case's field on the ficha shown: fichas that are not shown may have one of that name.
    QLineEdit* Campo() const
    {
        TFrameGenerico* ficha = janela->FichaAtual();
        return ficha ? ficha->findChild<QLineEdit*>(QString::fromLatin1(Caso().campo)) : nullptr;
    }

    // The declaration still open on the case's ficha, the keyboard back in the field with `texto`.
    void ContinuaNoCampo(const QString& texto)
    {
        EXPECT_TRUE(janela->isVisible()) << "the program was closed";
        ASSERT_NE(janela->GetDeclaracao(), nullptr) << "the declaration was closed";
        EXPECT_EQ(janela->TreeView()->currentItem()->text(0), QString::fromUtf8(Caso().no));
        // The list of fichas shows that ficha's node alone selected, once the click is over.
        EXPECT_TRUE(EsperarQue([this] {
            const auto selecionados = janela->TreeView()->selectedItems();
            return selecionados.size() == 1 && selecionados.front()->text(0) == QString::fromUtf8(Caso().no);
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

    // The list ficha shown.
    TFichaListaBase& Lista() const { return dynamic_cast<TFichaListaBase&>(*janela->FichaAtual()); }

    // A navigator button, clicked.
    void Clicar(TNavigateBtn botao) const
    {
        QTest::mouseClick(Lista().Navegador()->Botao(botao), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Keys typed where the keyboard is, one after the other as they land.
    static void Teclar(const QString& texto)
    {
        for (const QChar letra : texto) {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr) << "no field holds the keyboard";
            QTest::keyClick(foco, letra.toLatin1());
        }
    }

    static void Teclar(Qt::Key tecla)
    {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "no field holds the keyboard";
        QTest::keyClick(foco, tecla);
        QApplication::processEvents();
    }

    // F5, typed where the keyboard is.
    static void TeclarF5()
    {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "no field holds the keyboard";
        QTest::keyClick(foco, Qt::Key_F5);
    }

    // The toolbar's pendency button, clicked.
    void ClicarPendencias() const
    {
        auto* botao = janela->findChild<QToolButton*>(QStringLiteral("tbtPendencias"));
        ASSERT_TRUE(botao && botao->isVisible() && botao->isEnabled());
        QTest::mouseClick(botao, Qt::LeftButton);
    }

    // The pendency list shown, in its window or in the window's panel.
    bool ListaDePendenciasAberta() const
    {
        const TfmPendencia* lista = TfmPendencia::Atual();
        return (lista && lista->isVisible()) || (janela->PainelLinks() && janela->PainelLinks()->isVisible());
    }

    // A ficha of the list of fichas other than the case's, to move to.
    QString OutraFicha() const
    {
        return Caso().no == std::string_view("Bens e Direitos") ? QStringLiteral("Dívidas e Ônus Reais")
                                                                : QStringLiteral("Bens e Direitos");
    }

    // The road just taken stopped on the case's field: its words told once and nothing else asked,
    // no command's dialog shown, the keyboard back in the field with `digitado`, no file written.
    void FicouNoCampo(const QString& digitado, const ArquivosRecusa& antes)
    {
        const QStringList ditas = mensagens->Textos();
        EXPECT_EQ(ditas, QStringList{QString::fromUtf8(Caso().mensagem)})
            << ditas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(dialogosVistos, QStringList()) << "the command went on";
        dialogosVistos.clear();
        ContinuaNoCampo(digitado);
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
    }

    // The field corrected, the program closed with no word of the refusal, and the value taken
    // stored as `quem`'s declaration reads after a restart.
    void CorrigirEFechar(QuemGravou quem)
    {
        ASSERT_NE(Campo(), nullptr) << "the ficha is not shown";
        Redigitar(Campo(), QString::fromUtf8(Caso().corrigido));
        mensagens->Limpar();
        EXPECT_TRUE(janela->close());
        EXPECT_FALSE(mensagens->Textos().contains(QString::fromUtf8(Caso().mensagem)));
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(GravadoAposReinicio(quem), QString::fromUtf8(Caso().gravado));
    }

    // The case's value as `quem`'s declaration stores it after a restart; the data folder then
    // emptied for the next declaration.
    QString GravadoAposReinicio(QuemGravou quem)
    {
        execucao->Reiniciar();
        const QString gravado = Caso().lerGravado(*execucao->Fachada(), CpfDeQuem(quem));
        execucao->Reiniciar([this] { ReporPasta(Dados(), {}); });
        return gravado;
    }

    EscopoMsgGravador mensagens;
    QStringList dialogosVistos;

  private:
    QTimer dialogos_;
};

} // namespace recusa_teste
