#include "ui/principal/encerramento_sessao.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include "model/classe_str.h"
#include "model/msg_erro.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/aplicacao/sinais_encerramento.h"
#include "ui/comum/sem_usuario.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/principal.h"

namespace
{

class PedidoDoGerenteDeSessao : public TEncerramentoSessao::IPedidoSessao
{
  public:
    explicit PedidoDoGerenteDeSessao(QSessionManager& gerente) : gerente_(gerente) {}
    bool PermiteInteracao() override { return gerente_.allowsInteraction(); }
    void Cancelar() override { gerente_.cancel(); }

  private:
    QSessionManager& gerente_;
};

// Boxes kept while nobody could see them, shown now that the user is there.
void MostrarGuardados(const std::vector<TPedidoDialogo>& pedidos)
{
    const auto exibidor = TMsgErro::Exibidor();
    for (const TPedidoDialogo& pedido : pedidos) {
        if (exibidor)
            exibidor->Exibir(pedido);
        else
            TRespostaSemUsuario::Escrever(pedido);
    }
}

void EscreverGuardados(const std::vector<TPedidoDialogo>& pedidos)
{
    for (const TPedidoDialogo& pedido : pedidos)
        TRespostaSemUsuario::Escrever(pedido);
}

} // namespace

TEncerramentoSessao::TEncerramentoSessao(std::function<void(int)> terminar)
    : terminar_(std::move(terminar)), sinais_(std::make_unique<TSinaisEncerramento>([this](int) { Pedir(); }))
{
    if (auto* aplicacao = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(
            aplicacao, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& gerente) {
                PedidoDoGerenteDeSessao pedido(gerente);
                AtenderPedidoDeGravacao(pedido);
            },
            Qt::DirectConnection);
}

TEncerramentoSessao::~TEncerramentoSessao() = default;

void TEncerramentoSessao::SetJanela(TFMPrincipal* janela)
{
    janela_ = janela;
}

// From the loop that reads the signal, whichever it is: what waits there answers, and every loop
// ends as the code beneath it returns.
void TEncerramentoSessao::Pedir()
{
    if (pedido_)
        return;
    pedido_ = true;
    TClasseStr::GravarLog(QStringLiteral("Fim da sessão: a janela principal será fechada"));
    semUsuario_ = std::make_unique<TRespostaSemUsuario>(true);
    TRespostaSemUsuario::ResponderAoQueEspera();
    terminar_(0);
}

bool TEncerramentoSessao::Concluir()
{
    if (!pedido_ || !janela_)
        return true;
    if (!semUsuario_)
        semUsuario_ = std::make_unique<TRespostaSemUsuario>(true);
    return FecharJanela();
}

bool TEncerramentoSessao::FecharJanela()
{
    TRespostaSemUsuario::ResponderAoQueEspera();
    const bool gravou = janela_->GravarAoFechar();
    // A failure the program's handler does not close on (not the store's) leaves it open: it goes
    // unsaved, as the store's failures leave it.
    if (janela_->GetDeclaracao()) {
        try {
            janela_->DescartarDeclaracao();
        } catch (...) {
            TClasseStr::GravarLog(QStringLiteral("Falha ao descartar a declaração no fim da sessão"));
        }
    }
    return gravou;
}

// A command runs beneath the request (a dialog, a wait that keeps the window drawn): the window
// cannot be closed under it.
bool TEncerramentoSessao::CorrendoComando()
{
    return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           TAplicacaoVesk::EventosEmCurso() > 1;
}

void TEncerramentoSessao::AtenderPedidoDeGravacao(IPedidoSessao& pedido)
{
    if (pedido_)
        return;
    if (!janela_ || CorrendoComando()) {
        Pedir();
        return;
    }
    bool gravou = false;
    bool recusado = false;
    std::vector<TPedidoDialogo> ditos;
    {
        // A value a field refuses holds while the session may still let the user correct it.
        const TRespostaSemUsuario semUsuario(false, true);
        try {
            gravou = FecharJanela();
        } catch (const ECampoRecusado&) {
            recusado = true;
        }
        ditos = semUsuario.Pedidos();
    }
    if (recusado) {
        if (pedido.PermiteInteracao()) {
            // As Alt+F4 over the refused value: the field's words, the program open on it.
            MostrarGuardados(ditos);
            pedido.Cancelar();
            return;
        }
        // Nobody will correct it: the close goes on without it, as at a signal.
        const TRespostaSemUsuario semUsuario(false);
        gravou = FecharJanela();
        ditos.insert(ditos.end(), semUsuario.Pedidos().begin(), semUsuario.Pedidos().end());
    }
    if (!gravou && pedido.PermiteInteracao()) {
        // As Alt+F4's failed close: why, then that the program was not closed; it stays.
        MostrarGuardados(ditos);
        TMsgErro::MostrarAviso(TFMPrincipal::kNaoProsseguiu, {TFMPrincipal::kPropositoFecharPrograma});
        pedido.Cancelar();
        return;
    }
    EscreverGuardados(ditos);
    pedido_ = true;
    terminar_(gravou ? 0 : 1);
}
