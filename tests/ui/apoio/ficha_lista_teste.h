#pragma once
// A list ficha inside a shown window, over a real facade on a data folder of its own, with the
// message boxes recorded: what every list-ficha test starts from. A test opens its declaration
// (complete or simplified), stores what it needs through the facade, activates the ficha and
// acts as the user would.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <ostream>

#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/vesk_navigator.h"

template <class TFicha> class FichaListaTeste : public TesteComAplicacao
{
  protected:
    static inline const QString CpfDeclarante = QStringLiteral("11144477735");

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        janela.resize(700, 480);
        Ativar(janela);
    }

    void TearDown() override
    {
        for (TFrameGenerico* uma : Fichas())
            if (uma && uma->isVisible())
                uma->Desativar();
        ficha.reset();
        execucao.reset();
    }

    // The fichas the test shows (for the dependants' income, two).
    virtual std::vector<TFrameGenerico*> Fichas() { return {ficha.get()}; }

    void AbrirDeclaracao(bool completa = true)
    {
        id = std::make_shared<IdDeclaracao>(CpfDeclarante);
        id->SetCPF(CpfDeclarante);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(completa);
        ASSERT_NE(Fachada()->RecuperarDeclaracao(id), nullptr);
    }

    // As another run of the program: the fichas left, the data read again from the folder.
    void Reiniciar()
    {
        for (TFrameGenerico* uma : Fichas())
            if (uma && uma->isVisible())
                uma->Desativar();
        execucao->Reiniciar();
        AbrirDeclaracao(id->GetCompleta());
    }

    const std::shared_ptr<IFachadaVesk>& Fachada() const { return execucao->Fachada(); }

    void Abrir(TFrameGenerico& uma)
    {
        uma.Ativar(painel, *id);
        QApplication::processEvents();
    }
    void Abrir() { Abrir(*ficha); }

    template <class T = QWidget> T* Controle(const QWidget& dona, const char* nome) const
    {
        T* controle = dona.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(controle, nullptr) << nome;
        return controle;
    }
    template <class T = QWidget> T* Controle(const char* nome) const { return Controle<T>(*ficha, nome); }
    QString Bevel(const QWidget& dona, const char* nome) const
    {
        return Controle<TBevelLabel>(dona, nome)->BLabel()->text();
    }
    QString Bevel(const char* nome) const { return Bevel(*ficha, nome); }

    // A modal box just closed may leave no window active on this platform.
    void Reativar()
    {
        if (QApplication::activeWindow() != &janela)
            Ativar(janela);
    }

    void Entrar(QWidget* campo)
    {
        Reativar();
        Focar(campo);
    }

    // Enters the field, replaces what it shows by `texto` (typed) and leaves it for `proximo`.
    void Preencher(QWidget* campo, const QString& texto, QWidget* proximo)
    {
        Entrar(campo);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(campo))
            memo->selectAll();
        else
            static_cast<QLineEdit*>(campo)->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClicks(campo, texto);
        Focar(proximo);
        Reativar();
    }

    // Enters the field, pastes `texto` over all it shows (Ctrl+V) and leaves it for `proximo`.
    void Colar(QLineEdit* campo, const QString& texto, QWidget* proximo)
    {
        Entrar(campo);
        campo->selectAll();
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        Focar(proximo);
        Reativar();
    }

    void Clique(TFicha& uma, TNavigateBtn botao)
    {
        QTest::mouseClick(uma.Navegador()->Botao(botao), Qt::LeftButton);
    }
    void Clique(TNavigateBtn botao) { Clique(*ficha, botao); }

    // Each pendency's field caption of record 2 lands on that record and gives its control the
    // focus; a caption the ficha does not know raises (unless `desconhecidoFoca` names the
    // control it stays on).
    void VerificarPendencias(TFicha& uma, std::initializer_list<std::pair<const char*, const char*>> casos,
                             const char* desconhecidoFoca = nullptr)
    {
        for (const auto& [campo, controle] : casos) {
            uma.AtivarPendencia(
                painel, *id,
                Pendencia(true, 2, QStringLiteral("x"), QString::fromUtf8(campo), uma.GetTitulo()));
            QApplication::processEvents();
            EXPECT_EQ(uma.Posicao(), 2) << campo;
            EXPECT_TRUE(TemOFoco(uma, Controle(uma, controle))) << campo;
            uma.Desativar();
        }
        const Pendencia desconhecida(true, 1, QStringLiteral("x"), QStringLiteral("Outro campo"),
                                     uma.GetTitulo());
        if (!desconhecidoFoca) {
            EXPECT_THROW(uma.AtivarPendencia(painel, *id, desconhecida), std::runtime_error);
            return;
        }
        uma.AtivarPendencia(painel, *id, desconhecida);
        EXPECT_TRUE(TemOFoco(uma, Controle(uma, desconhecidoFoca)));
        uma.Desativar();
    }

    // The control the ficha focuses; a hidden one (a field of another kind of record) can only
    // be named as such.
    static bool TemOFoco(const TFrameGenerico& uma, QWidget* controle)
    {
        if (uma.GetControleFoco() != controle)
            return false;
        if (!controle->isVisible() || !controle->isEnabled())
            return true;
        QWidget* foco = uma.focusWidget();
        return foco == controle || controle->isAncestorOf(foco);
    }
    void VerificarPendencias(std::initializer_list<std::pair<const char*, const char*>> casos,
                             const char* desconhecidoFoca = nullptr)
    {
        VerificarPendencias(*ficha, casos, desconhecidoFoca);
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    QWidget janela;
    QWidget* painel = new QWidget(&janela);
    std::unique_ptr<TFicha> ficha = std::make_unique<TFicha>();
    EscopoMsgGravador mensagens;
};
