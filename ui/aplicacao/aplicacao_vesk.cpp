#include "ui/aplicacao/aplicacao_vesk.h"

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/aplicacao/estilo_vesk.h"
#include "ui/comum/botao_padrao.h"
#include "ui/comum/devolucao_teclado.h"
#include "ui/comum/encaixe_janela.h"

TAplicacaoVesk::TAplicacaoVesk(int& argc, char** argv) : QApplication(argc, argv)
{
    setStyle(new EstiloVesk(style()->name()));
    encaixe::TEncaixeJanelas::Instalar();
    botao_padrao::TBotaoPadrao::Instalar();
    devolucao_teclado::TDevolucaoTeclado::Instalar();
}

bool TAplicacaoVesk::notify(QObject* receptor, QEvent* evento)
{
    ++eventosEmCurso_;
    struct Fim {
        ~Fim() { --eventosEmCurso_; }
    } fim;
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        TratarExcecao(std::current_exception());
        return false;
    }
}

int TAplicacaoVesk::EventosEmCurso()
{
    return eventosEmCurso_;
}

void TAplicacaoVesk::TratarExcecao(std::exception_ptr excecao)
{
    if (!excecao)
        return;
    // The handling itself shows dialogs and touches the facade: nothing it raises may escape
    // back into Qt, which cannot unwind through its event dispatch.
    try {
        try {
            std::rethrow_exception(excecao);
        } catch (const ECancelamento&) {
            // The user gave up the command: nothing to tell.
        } catch (const ERepositorioXMLError& e) {
            TratarErroRepositorio(e.Mensagem());
        } catch (const EInOutBasesError& e) {
            TratarTabelaCorrompida(e.Mensagem());
        } catch (const EVeskBase& e) {
            TratarOutra(e.Mensagem());
        } catch (const std::exception& e) {
            TratarOutra(QString::fromUtf8(e.what()));
        } catch (...) {
            TratarOutra(QStringLiteral("Erro desconhecido"));
        }
    } catch (...) {
        TClasseStr::GravarLog(QStringLiteral("Falha ao tratar uma exceção não tratada"));
    }
}

void TAplicacaoVesk::RegistrarExcecao(const QString& mensagem)
{
    TClasseStr::GravarLog(QStringLiteral("EXCEÇÃO ---> ") + mensagem);
}

void TAplicacaoVesk::TratarErroRepositorio(const QString& mensagem)
{
    RegistrarExcecao(mensagem);
    Mostrar(mensagem);
    // Told closed unless none was open (a declaration that was not created, say); a close that
    // failed closed it all the same.
    bool fechada = true;
    try {
        fechada = FecharDeclaracao();
    } catch (const EVeskBase& e) {
        // The declaration is closed all the same; the user learns why its last changes failed.
        RegistrarExcecao(e.Mensagem());
        Mostrar(e.Mensagem());
    } catch (const std::exception& e) {
        RegistrarExcecao(QString::fromUtf8(e.what()));
    }
    if (fechada)
        TMsgErro::MostrarAviso(kMsgDeclaracaoFechada);
}

void TAplicacaoVesk::TratarTabelaCorrompida(const QString& mensagem)
{
    RegistrarExcecao(mensagem);
    TMsgErro::MostrarErro(kMsgArquivoCorrompido, {mensagem});
    Encerrar();
}

void TAplicacaoVesk::TratarOutra(const QString& mensagem)
{
    RegistrarExcecao(mensagem);
    if (!mensagem.isEmpty() && TIni::Create()->GetStatusExcecao())
        TMsgErro::MostrarErro(kMsgExcecaoNaoTratada, {mensagem});
}

// The message is passed as an argument, so a "%" typed by the user is shown, not formatted.
void TAplicacaoVesk::Mostrar(const QString& mensagem)
{
    TMsgErro::MostrarErro(QStringLiteral("%s"), {mensagem});
}

bool TAplicacaoVesk::FecharDeclaracao()
{
    if (const auto fachada = FabricaVesk::ObterFachada())
        fachada->LimparCache();
    return true;
}

void TAplicacaoVesk::Encerrar()
{
    QCoreApplication::exit(1);
}
