// The main window's delivery commands: recording for delivery, the transmission screen, backup
// copies and their restore, and last year's import.

#include "ui/principal/principal.h"

#include "delivery/trasvo_adaptor.h"
#include "delivery/versao_exportacao.h"
#include "model/excecoes.h"
#include "ui/entrega/copia_seguranca.h"
#include "ui/entrega/exercicio_anterior.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/entrega/transmitir_declaracao.h"

// Each command in these five handlers first has the open declaration closed through
// FecharParaContinuar, which answers true at once when none is open. A refused field, an answer
// other than Sim or a failed save ends the command before its own screen appears. The text passed
// is the purpose put into the question.
void TFMPrincipal::tbtPrepararClick()
{
    VersaoExportacao::LigarAmbas();
    if (!FecharParaContinuar(QStringLiteral("gravar uma declaração")))
        return;
    TfmGravarDeclaracao::Mostrar(this, this);
    FormActivate();
}

void TFMPrincipal::tbtInternetClick()
{
    if (!FecharParaContinuar(QStringLiteral("transmitir declaração via Internet")))
        return;
    if (TrasvoAdaptor::ProgramaInstalado())
        TfrTransmitirDeclaracao::Mostrar(this);
    else
        TFmNaoExisteTrasvo::Mostrar(this);
}

void TFMPrincipal::miGravarClick()
{
    VersaoExportacao::LigarAmbas();
    if (!FecharParaContinuar(QStringLiteral("fazer a cópia de segurança")))
        return;
    const int tipo = TfrGravarQuadro_28_2::Perguntar(this);
    // A negative answer makes no copy; zero and above goes on to the copy screen as text. The
    // declaration closed above is not reopened here.
    if (tipo < 0)
        return;
    TfmGravarCopia copia(this);
    copia.SetTipoCopia(QString::number(tipo));
    copia.exec();
}

void TFMPrincipal::tbtRestoreClick()
{
    VersaoExportacao::LigarAmbas();
    if (!FecharParaContinuar(QStringLiteral("restaurar a cópia de segurança")))
        return;
    ExecutarRestauracao(this);
    FormActivate();
    SetDeclaracao(nullptr);
}

void TFMPrincipal::miImportarExercAnteriorClick()
{
    if (!FecharParaContinuar(QStringLiteral("Importar dados de uma declaração do ano anterior")))
        return;
    // A cancellation skips the two steps after this block. They do run when Perguntar answers
    // false, and an exception of another type passes on to the caller.
    try {
        if (TfrImpExercAnterior::Perguntar(this))
            ImportaExercicioAnterior::Importar(true, this);
    } catch (const ECancelamento&) {
        return;
    }
    AtualizarEstadoRepositorio();
    SetDeclaracao(nullptr);
}
