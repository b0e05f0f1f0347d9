// vesk2002: the program a taxpayer starts. One instance per session; it reads the settings
// of the start folder, opens the reference tables (a damaged table ends the program, as the
// installation cannot be trusted), builds the facade the screens work through and shows the
// main window. When the window closes, the facade is released so that pending changes are saved.
// The end of the session (SIGTERM, SIGHUP, SIGINT, the session manager) closes the window as Alt+F4
// does.

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "model/tabelas.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/repositorio_tabelas.h"
#include "persistence/transacao_armazem.h"
#include "persistence/trava_pasta_dados.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/aplicacao/instancia_unica.h"
#include "ui/aplicacao/traducao_qt.h"
#include "ui/comum/exibidor_dialogo_qt.h"
#include "ui/entrega/gravacoes_nao_concluidas.h"
#include "ui/principal/aplicacao_principal.h"
#include "ui/principal/encerramento_sessao.h"
#include "ui/principal/principal.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QLockFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{

QString PastaDoPrograma(const char* argv0)
{
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

void MostrarFalhaDeArmazenamento(const EVeskBase& e)
{
    TClasseStr::GravarLog(e.Mensagem());
    qCritical("vesk2002: %s", qUtf8Printable(e.Mensagem()));
    TMsgErro::MostrarErro(QStringLiteral("%s"), {e.Mensagem()});
}

// Pending changes are written here; a failure is told, since the program is about to end.
void LiberarFachada(std::shared_ptr<IFachadaVesk>& fachada)
{
    fachada.reset();
    try {
        FabricaVesk::LiberarFachada();
    } catch (const EVeskBase& e) {
        MostrarFalhaDeArmazenamento(e);
    }
}

// Told in the log and on the standard error (for whoever started the program from a terminal or a
// script).
void RegistrarFalhaNaPartida(const QString& mensagem)
{
    TClasseStr::GravarLog(QStringLiteral("EXCEÇÃO ---> ") + mensagem);
    qCritical("vesk2002: %s", qUtf8Printable(mensagem));
}

// Told there and in a box.
void FalhaNaPartida(const QString& mensagem)
{
    RegistrarFalhaNaPartida(mensagem);
    TMsgErro::MostrarErro(QStringLiteral("%s"), {mensagem});
}

// Everything after the guard and the application object; any failure it lets escape is told
// to the user and ends the program, instead of the program vanishing without a word.
int Executar(TAplicacaoPrincipal& app, TGuardaInstancia& guarda, const char* argv0)
{
    QApplication::setApplicationName(QStringLiteral("VESK2006"));
    InstalarTraducaoQt(app);
    QApplication::setWindowIcon(QIcon(QDir(PastaDoPrograma(argv0)).filePath(QStringLiteral("dtx.ico"))));
    // Help contexts are kept; the help file opens once a help system exists.
    qApp->setProperty("arquivoAjuda", QStringLiteral("vesk.hlp"));
    TMsgErro::InstalarExibidor(std::make_shared<ExibidorDialogoQt>());
    // From here the end of the session (a signal, the session manager) closes the program as its
    // window's close does, what was typed stored.
    TEncerramentoSessao encerramento([](int resultado) { QCoreApplication::exit(resultado); });

    TIni::DefinirPastaInicial(QDir::currentPath());
    const auto ini = TIni::Create();

    std::shared_ptr<CadastroTabelas> tabelas;
    try {
        tabelas = CadastroTabelas::Criar(std::make_shared<RepositorioTabelasArquivo>(ini->GetDirTabBases()));
        // A damaged table is found now, not mid-typing.
        tabelas->ConferirTabelas();
    } catch (const EInOutError& e) {
        TClasseStr::GravarLog(e.Mensagem());
        qCritical("vesk2002: %s", qUtf8Printable(e.Mensagem()));
        TMsgErro::MostrarErro(TAplicacaoVesk::kMsgArquivoCorrompido, {e.Mensagem()});
        return 1;
    }

    // Another program on the same data folder (another user's, or one of another session) would
    // have its running change undone by the recovery below: this one ends, having changed nothing.
    // The lock is held until the program ends.
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty()) {
        FalhaNaPartida(trava);
        return 1;
    }

    // A change of the stored declarations that a stopped run left half-done is undone before
    // anything reads them; when it cannot be, the user hears why and nothing is saved over it
    // until it is. A journal that could not be used was moved aside: the user hears where. The
    // journal's text is whole, what helps included: wrapped in other advice it would give two.
    if (const QString falha = TransacaoArmazem::RecuperarInterrompida(); !falha.isEmpty())
        FalhaNaPartida(falha);

    std::shared_ptr<IFachadaVesk> fachada;
    try {
        fachada = FabricaVesk::ObterFachada();
    } catch (const EInOutError& e) {
        TClasseStr::GravarLog(e.Mensagem());
        qCritical("vesk2002: %s", qUtf8Printable(e.Mensagem()));
        TMsgErro::MostrarErro(TAplicacaoVesk::kMsgArquivoCorrompido, {e.Mensagem()});
        return 1;
    } catch (const EVeskBase& e) {
        MostrarFalhaDeArmazenamento(e);
        return 1;
    }
    // What the store's opening refused to write (the index through a link, say) is told now, with
    // what helps; the program goes on with the index in line in memory.
    if (const QString aviso = FabricaVesk::TomarAvisoDaAbertura(); !aviso.isEmpty())
        FalhaNaPartida(aviso);
    // A recording whose change of the store stood but whose files had not taken their places yet
    // is finished in every folder that is there now and answers in time; what no mark of this
    // store holds is left where it is (it may be another installation's). What could not be
    // finished is told in one box, each in the log.
    try {
        QStringList falhas;
        for (const GravacaoNaoConcluida& falha : ConcluirGravacoesInterrompidas()) {
            RegistrarFalhaNaPartida(falha.motivo);
            falhas << falha.motivo;
        }
        MostrarNaoConcluidas(falhas, {});
    } catch (const EVeskBase& e) {
        FalhaNaPartida(e.Mensagem());
    }
    // The window goes before the facade: closing it saves the open declaration through it.
    auto janela = std::make_unique<TFMPrincipal>();
    app.SetJanela(janela.get());
    encerramento.SetJanela(janela.get());
    int resultado = 0;
    // A session that ended while the program started is not waited for.
    if (!encerramento.Pedido()) {
        janela->show();
        guarda.AtenderPedidos(janela.get());
        TClasseStr::GravarLog(QStringLiteral("Janela principal exibida"));
        resultado = QApplication::exec();
    }
    if (!encerramento.Concluir())
        resultado = 1;
    janela.reset();
    LiberarFachada(fachada);
    return resultado;
}

// Whether the guard's lock file names a program that is running: the first instance of this user.
bool OutraInstanciaAberta(const TGuardaInstancia& guarda)
{
    QLockFile trava(guarda.CaminhoTrava());
    qint64 pid = 0;
    QString maquina;
    QString aplicacao;
    return trava.getLockInfo(&pid, &maquina, &aplicacao) && pid > 0 &&
           (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The guard refused the start while no program of this user runs: its lock could not be made.
QString MensagemGuardaSemTrava(const TGuardaInstancia& guarda)
{
    const QString caminho = guarda.CaminhoTrava();
    const QFileInfo info(caminho);
    const QString oQue = info.isSymLink() ? QStringLiteral("é um link simbólico")
                         : info.isDir()   ? QStringLiteral("é uma pasta")
                                          : QStringLiteral("não pôde ser criada nem tomada");
    return QStringLiteral("O programa não pôde verificar se já está aberto: a trava %1 %2. Remova o que "
                          "está em %1 e abra o programa novamente.")
        .arg(QDir::toNativeSeparators(caminho), oQue);
}

// The program's whole run, from the single-instance guard to the window's close; what it made is
// freed when it returns.
int Principal(int argc, char* argv[])
{
    // A second instance ends before anything is created or shown.
    TGuardaInstancia guarda;
    const bool primeira = guarda.VerificarInstanciaAnterior();
    if (!primeira && OutraInstanciaAberta(guarda))
        return 0;

    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TAplicacaoPrincipal app(argc, argv);
    if (!primeira) {
        // Ending without a word would look like a program that never starts.
        TMsgErro::InstalarExibidor(std::make_shared<ExibidorDialogoQt>());
        FalhaNaPartida(MensagemGuardaSemTrava(guarda));
        return 1;
    }
    try {
        return Executar(app, guarda, argv[0]);
    } catch (const EVeskBase& e) {
        FalhaNaPartida(e.Mensagem());
    } catch (const std::exception& e) {
        FalhaNaPartida(QString::fromUtf8(e.what()));
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const int resultado = Principal(argc, argv);
    // A helper left behind on a folder that did not answer (a share gone) goes on as soon as the
    // folder answers, which may be while the program ends: ending here, without the destructors of
    // what lives for the whole run, keeps it from running into what they free. Everything of the
    // user's was written when the window closed.
    if (AjudantesEmCurso() > 0) {
        std::fflush(nullptr);
        std::_Exit(resultado);
    }
    return resultado;
}
