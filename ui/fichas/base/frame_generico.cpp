#include "ui/fichas/base/frame_generico.h"

#include <QApplication>

#include "model/classe_str.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/vigia_digitacao.h"
#include "ui/principal/janela_principal.h"

#include <QVBoxLayout>

TFrameGenerico::TFrameGenerico(const QString& titulo)
    : QFrame(nullptr), regraRecusa_(std::make_unique<TRegraRecusa>(*this)), titulo_(titulo)
{
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

TFrameGenerico::~TFrameGenerico()
{
    QObject::disconnect(painelDestruido_);
}

void TFrameGenerico::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia&)
{
    Carregar(declaracao);
}

void TFrameGenerico::SetModificado(bool modificado)
{
    modificado_ = modificado;
    if (!modificado) {
        soPreenchido_ = false;
        digitadoNosControles_ = digitadoMarcado_ = marcadoNoAto_ = false;
        if (vigiaDigitacao_)
            vigiaDigitacao_->TomarComoBase();
    } else if (carregando_) {
        // A change the loading made of what is stored: there is something to save, typed or not.
        soPreenchido_ = false;
    } else if (vigiaDigitacao_) {
        marcadoNoAto_ = true;
    } else {
        // No control is watched: the mark alone tells.
        digitadoMarcado_ = true;
    }
}

void TFrameGenerico::Conferido(const TVigiaDigitacao::Leitura& leitura)
{
    if (marcadoNoAto_ && !leitura.atoMudou)
        digitadoMarcado_ = true;
    marcadoNoAto_ = false;
    digitadoNosControles_ = leitura.digitado;
}

void TFrameGenerico::MarcarPreenchidoNaCarga()
{
    if (modificado_)
        return;
    modificado_ = true;
    soPreenchido_ = true;
}

void TFrameGenerico::CarregarComo(const std::function<void()>& carregar)
{
    carregando_ = true;
    struct Fim {
        bool& carregando;
        ~Fim() { carregando = false; }
    } fim{carregando_};
    vigiaDigitacao_.reset();
    carregar();
    vigiaDigitacao_ = std::make_unique<TVigiaDigitacao>(
        *this, [this](const TVigiaDigitacao::Leitura& leitura) { Conferido(leitura); });
}

void TFrameGenerico::Recarregar(IdDeclaracao& declaracao)
{
    SetModificado(false);
    CarregarComo([&] { Carregar(declaracao); });
}

void TFrameGenerico::ConferirDigitacao()
{
    if (vigiaDigitacao_)
        vigiaDigitacao_->Conferir();
}

void TFrameGenerico::Ativar(QWidget* painel, IdDeclaracao& declaracao)
{
    TClasseStr::GravarLog(QStringLiteral("Ativando ") + titulo_);
    Exibir(painel);
    SetModificado(false);
    desativando_ = false;
    regraRecusa_->Esquecer();
    fachada_ = FabricaVesk::ObterFachada();
    show();
    CarregarComo([&] { Carregar(declaracao); });
    FocarControle();
}

void TFrameGenerico::AtivarPendencia(QWidget* painel, IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    // Shown already (a pendency of the ficha the user is on), it keeps what it has yet to save: the
    // loading again may find nothing more to change.
    const bool jaMostrada = !isHidden() && parentWidget() == painel;
    if (jaMostrada)
        ConferirDigitacao();
    // What he typed before is in the model the loading shows again, where no control differs from
    // it any more: it stays typing until the ficha saves.
    const bool digitadoAntes = jaMostrada && GetDigitado();
    Exibir(painel);
    if (!jaMostrada)
        SetModificado(false);
    fachada_ = FabricaVesk::ObterFachada();
    CarregarComo([&] { CarregarPendencia(declaracao, pendencia); });
    digitadoMarcado_ = digitadoMarcado_ || digitadoAntes;
    show();
    if (FocarControle())
        TClasseStr::GravarLog(QStringLiteral("Chamando ") + controleFoco_->objectName() +
                              QStringLiteral(".setFocus"));
}

void TFrameGenerico::Desativar()
{
    ConferirAntesDeSair();
    TClasseStr::GravarLog(QStringLiteral("Desativando ") + titulo_);
    desativando_ = true;
    ConferirDigitacao();
    vigiaDigitacao_.reset();
    GravarSeModificado();
    Encerrar();
    hide();
}

// The field being edited is left first, so its value reaches the model before anything is asked
// or saved. A value a field refuses is not lost: the ficha stays, as when its save fails, for the
// user to correct it.
void TFrameGenerico::ConferirAntesDeSair()
{
    setFocus(Qt::OtherFocusReason);
    ConferirRecusa();
}

void TFrameGenerico::RegistrarRecusa(QWidget* campo, TRegraRecusa::Pergunta pergunta)
{
    regraRecusa_->Registrar(campo, std::move(pergunta));
}

void TFrameGenerico::GravarSeModificado()
{
    ConferirDigitacao();
    if (!modificado_ || (soPreenchido_ && !GetDigitado()))
        return;
    if (GetDigitado() || !fachada_) {
        Gravar();
        return;
    }
    fachada_->SalvarSemDigitacao([this] { Gravar(); });
}

void TFrameGenerico::CampoPendenteNaoTratado() const
{
    throw std::runtime_error(
        (QStringLiteral("O campo pendente especificado não foi tratado pela ficha: ") + titulo_)
            .toStdString());
}

void TFrameGenerico::FocarCampoPendente(QWidget* controle)
{
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

// The panel only shows the ficha: when the panel goes away first, the ficha is taken out of
// it instead of being destroyed with it.
void TFrameGenerico::Exibir(QWidget* painel)
{
    if (painel == parentWidget())
        return;
    QObject::disconnect(painelDestruido_);
    setParent(painel);
    if (painel) {
        painelDestruido_ = QObject::connect(painel, &QObject::destroyed, this, [this] {
            setParent(nullptr);
            hide();
        });
        // The ficha fills its panel.
        if (!painel->layout()) {
            auto* layout = new QVBoxLayout(painel);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        painel->layout()->addWidget(this);
    }
}

bool TFrameGenerico::FocarControle()
{
    if (!controleFoco_ || !controleFoco_->isVisible() || !controleFoco_->isEnabled() ||
        !controleFoco_->window()->isVisible())
        return false;
    controleFoco_->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFrameGenerico::AtualizarPendenciasDaJanela() const
{
    if (janela_)
        janela_->AtualizarPendencias();
}

bool TFrameGenerico::RecusarSaindoDaFicha(QWidget* campo, const std::function<void()>& contar)
{
    const bool saindo = FocoSaindoDaFicha();
    contar();
    if (saindo)
        RecusarCampo(campo);
    return saindo;
}

bool TFrameGenerico::FocoSaindoDaFicha() const
{
    if (DeixandoORegistro())
        return true;
    const QWidget* destino = QApplication::focusWidget();
    return !destino || destino == this || !isAncestorOf(destino);
}

bool TFrameGenerico::FechandoDeclaracao() const
{
    return janela_ && janela_->FechandoDeclaracao();
}

bool TFrameGenerico::PedirReabertura() const
{
    if (!janela_)
        return false;
    janela_->AgendarReabertura();
    return true;
}
