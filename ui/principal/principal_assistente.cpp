// The main window's commands that open the income-statement assistant and the question of the
// fichas' opening notices.

#include "ui/principal/principal.h"

#include <QAction>
#include <QPointer>
#include <QTreeWidget>

#include "model/classe_str.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "ui/dialogos/quadro_abertura_ficha.h"
#include "ui/dialogos/wizard_comprovante.h"
#include "ui/fichas/base/frame_generico.h"

namespace
{

// The ficha left for the assistant is shown again, reloaded, while its declaration is still
// the open one.
void Reativar(const QPointer<TFrameGenerico>& ficha, QWidget* painel,
              const std::shared_ptr<IdDeclaracao>& aberta, const std::shared_ptr<IdDeclaracao>& antes)
{
    if (ficha && aberta && aberta == antes)
        ficha->Ativar(painel, *aberta);
}

} // namespace

void TFMPrincipal::miComprovanteClick()
{
    if (!declaracaoAtual_)
        return;
    // The field being typed in runs its exit before the ficha is left.
    if (tvTreeView_ && tvTreeView_->isVisible())
        tvTreeView_->setFocus(Qt::OtherFocusReason);
    const QPointer<TFrameGenerico> ficha = FichaDoNo(NoAtual());
    if (!ficha)
        return;
    const auto declaracao = declaracaoAtual_;
    try {
        ficha->Desativar();
    } catch (const ECampoRecusado&) {
        // The field told what it refused and takes the keyboard back: the ficha stays, as it was.
        return;
    }
    try {
        WizardComprovante::Executar(declaracao, this);
    } catch (...) {
        // The failure is told by the program's handler; the user keeps the ficha meanwhile.
        try {
            Reativar(ficha, painelFichas_, declaracaoAtual_, declaracao);
        } catch (const std::exception& e) {
            TClasseStr::GravarLog(QStringLiteral("Ficha não reaberta após o assistente: ") +
                                  QString::fromLocal8Bit(e.what()));
        }
        throw;
    }
    Reativar(ficha, painelFichas_, declaracaoAtual_, declaracao);
}

void TFMPrincipal::miMostrarQuadroAberturaFichaClick()
{
    QAction* item = Acao("miMostrarQuadroAberturaFicha");
    // The tick follows the setting, which only the question changes.
    item->setChecked(ini_->GetMostraTelasMensagens());
    TfmMostraQuadroAberturaFicha::Mostrar(item, this);
}
