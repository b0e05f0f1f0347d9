// vesk2002: the program a taxpayer starts. One instance per session; it reads the settings
// of the start folder, opens the reference tables (a damaged table ends the program, as the
// installation cannot be trusted) and shows the main window.

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "model/tabelas.h"
#include "persistence/repositorio_tabelas.h"
#include "ui/exibidor_dialogo_qt.h"
#include "ui/instancia_unica.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

namespace {

// Loads every table once, so that a damaged file is found at start and not mid-typing.
void ConferirTabelas(CadastroTabelas& tabelas)
{
    tabelas.ObterNaturezaOcupacao();
    tabelas.ObterOcupacaoPrincipal();
    tabelas.ObterRepresentacoes();
    tabelas.ObterCeps();
    tabelas.ObterUFs();
    tabelas.ObterMunicipios();
    tabelas.ObterPaises();
    tabelas.ObterTipoLogradouros();
    tabelas.ObterDependencias();
    tabelas.ObterTipoBens();
    tabelas.ObterTipoBensAR();
    tabelas.ObterTipoDivida();
    tabelas.ObterTipoPagamentos();
    tabelas.ObterTipoAtividadesRurais();
    tabelas.ObterCondicoesExploracao();
    tabelas.ObterBancos();
}

QString PastaDoPrograma(const char* argv0)
{
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

} // namespace

int main(int argc, char* argv[])
{
    // A second instance ends before anything is created or shown.
    TGuardaInstancia guarda;
    if (!guarda.VerificarInstanciaAnterior())
        return 0;

    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VESK2006"));
    QApplication::setWindowIcon(QIcon(QDir(PastaDoPrograma(argv[0])).filePath(QStringLiteral("dtx.ico"))));
    // Help contexts are kept; the help file opens once a help system exists.
    app.setProperty("arquivoAjuda", QStringLiteral("vesk.hlp"));
    TMsgErro::InstalarExibidor(std::make_shared<ExibidorDialogoQt>());

    TIni::DefinirPastaInicial(QDir::currentPath());
    const auto ini = TIni::Create();

    std::shared_ptr<CadastroTabelas> tabelas;
    try {
        tabelas = CadastroTabelas::Criar(std::make_shared<RepositorioTabelasArquivo>(ini->GetDirTabBases()));
        ConferirTabelas(*tabelas);
    } catch (const EInOutError& e) {
        TClasseStr::GravarLog(e.Mensagem());
        TMsgErro::MostrarErro(QStringLiteral("Arquivo corrompido: %s"), {e.Mensagem()});
        return 1;
    }

    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("VESK2006"));
    janela.setCentralWidget(new QLabel(QStringLiteral("Nenhuma declaração aberta."), &janela));
    janela.resize(800, 600);
    janela.show();
    guarda.AtenderPedidos(&janela);
    TClasseStr::GravarLog(QStringLiteral("Janela principal exibida"));
    return QApplication::exec();
}
