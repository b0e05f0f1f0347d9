#include "ui/entrega/copia_seguranca.h"

#include "delivery/copia_seguranca.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/importador_txt.h"
#include "delivery/sondagem_pasta.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "ui/comum/cursor_espera.h"
#include "ui/entrega/pasta_escolhida.h"
#include "ui/widgets/arvore_pastas.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"
#include "ui/widgets/lista_declaracoes.h"
#include "ui/widgets/modelo_pastas.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

QPushButton* BotaoCopia(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

QWidget* DonoOuJanelaAtivaCopia(QWidget* dono)
{
    return dono ? dono : QApplication::activeWindow();
}

QString Motivo(const std::exception& e)
{
    if (const auto* vesk = dynamic_cast<const EVeskBase*>(&e))
        return vesk->Mensagem();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The kind of copy

TfrGravarQuadro_28_2::TfrGravarQuadro_28_2(QWidget* dono) : QDialog(DonoOuJanelaAtivaCopia(dono))
{
    setWindowTitle(QStringLiteral("Informação"));
    auto* texto = new QLabel(
        QStringLiteral(
            "A função \"Cópia da declaração com os dados atuais\" gera um arquivo, com os campos "
            "preenchidos até o momento. Mesmo que a declaração tenha sido entregue, essa opção não "
            "grava os dados do recibo: a cópia guarda apenas o número do recibo, sem o arquivo do "
            "recibo de entrega.\nA função \"Cópia da última declaração transmitida e do "
            "recibo de entrega\" gera um arquivo com os dados da declaração entregue e o respectivo "
            "recibo, ainda que a declaração tenha sido posteriormente modificada. \nA cópia de "
            "segurança não permite gravação de declaração para entrega à Fiscoria."),
        this);
    texto->setWordWrap(true);
    texto->setTextFormat(Qt::PlainText);
    auto* grupo = new QGroupBox(QStringLiteral("Selecione a opção:"), this);
    rbCopiaDadosAtuais_ = new QRadioButton(QStringLiteral("Cópia da declaração com os dados atuais"), grupo);
    rbCopiaDadosAtuais_->setObjectName(QStringLiteral("rbCopiaDadosAtuais"));
    rbCopiaDadosAtuais_->setChecked(true);
    rbCopiaTransmitida_ = new QRadioButton(
        QStringLiteral("Cópia da última declaração transmitida e do recibo de entrega"), grupo);
    rbCopiaTransmitida_->setObjectName(QStringLiteral("rbCopiaTransmitida"));
    auto* opcoes = new QVBoxLayout(grupo);
    opcoes->addWidget(rbCopiaDadosAtuais_);
    opcoes->addWidget(rbCopiaTransmitida_);
    auto* ok = BotaoCopia(QStringLiteral("OK"), "bOK", this);
    ok->setDefault(true);
    auto* cancelar = BotaoCopia(QStringLiteral("Cancelar"), "bCancelar", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addWidget(grupo);
    layout->addLayout(botoes);
    resize(520, 300);
}

int TfrGravarQuadro_28_2::Perguntar(QWidget* dono)
{
    TfrGravarQuadro_28_2 quadro(dono);
    if (quadro.exec() != QDialog::Accepted)
        return -1;
    return quadro.rbCopiaDadosAtuais_->isChecked() ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// The copy dialog

TfmGravarCopia::TfmGravarCopia(QWidget* dono)
    : QDialog(DonoOuJanelaAtivaCopia(dono)), lista_(std::make_unique<TfrListaIdDeclaracoes>())
{
    MontarTela();
    lista_->SetMultiSelect(true);
    QObject::connect(lista_->ListView(), &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!gravando_)
            bNavegar_->setEnabled(true);
    });
    lista_->Ativar(pFundo_);
}

TfmGravarCopia::~TfmGravarCopia()
{
    QObject::disconnect(lista_->ListView(), nullptr, this, nullptr);
}

void TfmGravarCopia::MontarTela()
{
    setWindowTitle(QStringLiteral("Gravação de Cópia de Segurança"));
    setProperty("helpContext", ContextoAjuda);
    lTitulo_ = new QLabel(kTituloLista, this);
    lTitulo_->setObjectName(QStringLiteral("lTitulo"));
    pFundo_ = new QWidget(this);
    pFundo_->setObjectName(QStringLiteral("pFundo"));

    // The computer's drives ("/", the user's folder, each removable volume), their folders each
    // listed on a helper when it is opened: a folder that does not answer is shown so, and never
    // holds the dialog, nor its closing.
    pastas_ = new ModeloPastas(ModeloPastas::Conteudo::SoPastas, this);
    shellTreeView1_ = new QTreeView(this);
    shellTreeView1_->setObjectName(QStringLiteral("ShellTreeView1"));
    PrepararArvoreDePastas(*shellTreeView1_, *pastas_);
    shellTreeView1_->header()->hide();
    shellTreeView1_->hide();
    // "Gravar" goes where the highlight is: on only while a folder is highlighted (a folder that
    // leaves the tree takes its highlight with it).
    QObject::connect(shellTreeView1_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { ShellTreeView1DblClick(); });
    QObject::connect(shellTreeView1_, &QTreeView::clicked, this, [this] { ShellTreeView1DblClick(); });
    QObject::connect(shellTreeView1_, &QTreeView::doubleClicked, this, [this] { ShellTreeView1DblClick(); });

    panAviso_ = new QWidget(this);
    panAviso_->setObjectName(QStringLiteral("panAviso"));
    auto* aviso = new QHBoxLayout(panAviso_);
    aviso->addWidget(new QLabel(QStringLiteral("Realizando cópia de segurança da declaração:"), panAviso_));
    lbCpfNome_ = new QLabel(panAviso_);
    lbCpfNome_->setTextFormat(Qt::PlainText); // a typed name is shown as typed
    lbCpfNome_->setObjectName(QStringLiteral("lbCpfNome"));
    aviso->addWidget(lbCpfNome_, 1);
    panAviso_->hide();

    auto* fundo = new QVBoxLayout(pFundo_);
    fundo->setContentsMargins(0, 0, 0, 0);
    fundo->addWidget(shellTreeView1_, 1);

    eTipoCopia_ = new QLineEdit(this);
    eTipoCopia_->setObjectName(QStringLiteral("eTipoCopia"));
    eTipoCopia_->hide();
    bNavegar_ = BotaoCopia(QStringLiteral("A&vançar >"), "bNavegar", this);
    bNavegar_->setEnabled(false);
    bGravar_ = BotaoCopia(QStringLiteral("&Gravar"), "bGravar", this);
    bGravar_->setDefault(true);
    bGravar_->setEnabled(false);
    bCancelar_ = BotaoCopia(QStringLiteral("&Cancelar"), "bCancelar", this);
    auto* bAjuda = BotaoCopia(QStringLiteral("&Ajuda"), "bAjuda", this);
    bAjuda->setProperty("helpContext", ContextoAjuda);
    QObject::connect(bNavegar_, &QPushButton::clicked, this, [this] { bNavegarClick(); });
    QObject::connect(bGravar_, &QPushButton::clicked, this, [this] { bGravarClick(); });
    QObject::connect(bCancelar_, &QPushButton::clicked, this, [this] { bCancelarClick(); });

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* botao : {bNavegar_, bGravar_, bCancelar_, bAjuda})
        botoes->addWidget(botao);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lTitulo_);
    layout->addWidget(pFundo_, 1);
    layout->addWidget(panAviso_);
    layout->addWidget(eTipoCopia_);
    layout->addLayout(botoes);
    resize(640, 440);
}

void TfmGravarCopia::SetTipoCopia(const QString& tipo)
{
    eTipoCopia_->setText(tipo);
}

QString TfmGravarCopia::GetTipoCopia() const
{
    return eTipoCopia_->text().trimmed();
}

// A copy of the delivered files lists only the declarations delivered and still whole.
void TfmGravarCopia::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!filtrada_ && GetTipoCopia() == QLatin1String("1")) {
        lista_->ManterSomenteTransmitidas();
        filtrada_ = true;
    }
}

void TfmGravarCopia::bNavegarClick()
{
    const bool paraPastas = lista_->isVisible() || !shellTreeView1_->isVisible();
    lTitulo_->setText(paraPastas ? kTituloPasta : kTituloLista);
    lista_->setVisible(!paraPastas);
    shellTreeView1_->setVisible(paraPastas);
    bNavegar_->setText(paraPastas ? QStringLiteral("< &Voltar") : QStringLiteral("A&vançar >"));
    bGravar_->setEnabled(pastaEscolhida_);
}

void TfmGravarCopia::ShellTreeView1DblClick()
{
    pastaEscolhida_ = !PastaEscolhida().isEmpty();
    if (!gravando_)
        bGravar_->setEnabled(pastaEscolhida_);
}

void TfmGravarCopia::EscolherPasta(const QString& pasta)
{
    const QModelIndex indice = pastas_->Indice(pasta);
    shellTreeView1_->setCurrentIndex(indice);
    ShellTreeView1DblClick();
}

// The folder highlighted; none while nothing is.
QString TfmGravarCopia::PastaEscolhida() const
{
    const QModelIndexList destacadas = shellTreeView1_->selectionModel()->selectedRows();
    return destacadas.isEmpty() ? QString() : pastas_->Caminho(destacadas.front());
}

void TfmGravarCopia::bGravarClick()
{
    const QString pasta = PastaEscolhida();
    if (pasta.isEmpty())
        return;
    // A folder that does not answer is told before the run, the dialog left as it was for another.
    if (!PastaEscolhidaResponde(pasta))
        return;
    panAviso_->show();
    panAviso_->repaint();
    bGravar_->setEnabled(false);
    bNavegar_->setEnabled(false);
    iniciado_ = true;
    // A run cancelled earlier says nothing about this one.
    cancelado_ = false;
    gravando_ = true;
    try {
        TCursorEspera espera;
        Copiar(pasta);
    } catch (const ECancelamento&) {
    } catch (const std::exception& e) {
        // The run is over: the dialog is as before it, ready for another folder or to close
        // without a question about a copy that no longer runs.
        panAviso_->hide();
        iniciado_ = false;
        gravando_ = false;
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Motivo(e)});
        bNavegar_->setEnabled(true);
        bGravar_->setEnabled(pastaEscolhida_);
        if (fecharAoTerminar_)
            QDialog::reject();
        return;
    }
    iniciado_ = false;
    gravando_ = false;
    bNavegar_->setEnabled(true);
    if (fecharAoTerminar_)
        QDialog::reject();
}

void TfmGravarCopia::Copiar(const QString& pasta)
{
    const auto selecionadas = lista_->Selecionadas();
    QStringList naoCopiadas;
    // Each file written, whole path: the end names them.
    QStringList gravados;
    const auto gravado = [&gravados, &pasta](const QString& nome) {
        gravados << QDir::toNativeSeparators(QDir(pasta).filePath(nome));
    };
    int copiadas = 0;
    if (GetTipoCopia() == QLatin1String("0")) {
        const auto gravacao = std::make_shared<GeradorTXT>(EsperaDaJanela::Desenhando);
        for (const auto& id : selecionadas) {
            if (!iniciado_)
                break;
            lbCpfNome_->setText(id->GetCPFFormatado() + QStringLiteral(" - ") + id->GetNome());
            lbCpfNome_->repaint();
            QApplication::processEvents();
            // Declining to replace a copy cancels, as the last row tells; so does the user's cancel.
            const bool recusou = gravacao->GravarCopiaSeguranca(id, pasta);
            if (!recusou)
                gravado(GeradorTXT::NomeArquivo(*id, true));
            cancelado_ = recusou || !iniciado_;
        }
    } else {
        for (const auto& id : selecionadas) {
            if (!iniciado_)
                break;
            const QString linha = id->GetCPFFormatado() + QStringLiteral(" - ") + id->GetNome();
            lbCpfNome_->setText(linha);
            // The pair is copied on a helper under a bound, the window drawn meanwhile: the folder may
            // have stopped answering since it was chosen.
            const auto copia = std::make_shared<FalhaCopia>();
            ExecutarNaPastaEscolhida(
                pasta,
                [declaracao = *id, pasta, copia] {
                    *copia = CopiaSeguranca::CopiarTransmitida(declaracao, pasta);
                },
                EsperaDaJanela::Desenhando);
            const FalhaCopia& falha = *copia;
            if (falha.Houve()) {
                TMsgErro::MostrarInformacao(QStringLiteral("Arquivo %s não pode ser copiado"),
                                            {falha.origem});
                naoCopiadas << QStringLiteral("%1: %2 (%3)")
                                   .arg(linha, QFileInfo(falha.origem).fileName(), falha.motivo);
            } else {
                ++copiadas;
                for (const char* extensao : {".DEC", ".REC"})
                    gravado(EntregaDeclaracao::NomeBase(*id) + QLatin1String(extensao));
            }
            QApplication::processEvents();
        }
    }
    panAviso_->hide();
    if (cancelado_) {
        TMsgErro::MostrarInformacao(QStringLiteral("Gravação cancelada pelo usuário"));
    } else if (iniciado_) {
        // A run where a declaration could not be copied is no success: the end says which.
        if (naoCopiadas.isEmpty())
            TMsgErro::MostrarInformacao(gravados.size() == 1 ? kCopiaConcluida : kCopiasConcluidas,
                                        {gravados.join(u'\n')});
        else
            TMsgErro::MostrarAviso(kCopiaIncompleta,
                                   {QString::number(copiadas), QString::number(copiadas + naoCopiadas.size()),
                                    naoCopiadas.join(u'\n')});
        accept();
    }
}

// Cancelling a run stops it before its next declaration; the dialog then closes once the run has
// come back, at once when nothing runs.
void TfmGravarCopia::bCancelarClick()
{
    if (iniciado_) {
        if (TMsgErro::Confirmar(QStringLiteral("Deseja cancelar a cópia de segurança?")) !=
            TResultadoModal::Sim)
            return;
        iniciado_ = false;
        cancelado_ = true;
    }
    if (gravando_)
        fecharAoTerminar_ = true;
    else
        QDialog::reject();
}

// Escape and the window's close button ask as the cancel button does.
void TfmGravarCopia::reject()
{
    bCancelarClick();
}

// ---------------------------------------------------------------------------------------------
// Restore

void ExecutarRestauracao(QWidget* dono)
{
    TOpenDialogVesk dialogo(dono);
    dialogo.SetContextoAjuda(TfmGravarCopia::ContextoAjuda);
    dialogo.SetTitulo(QStringLiteral("Restauração de cópia de segurança de declaração"));
    dialogo.SetMultiplos(true);
    dialogo.SetLegendaOk(QStringLiteral("&Restaurar"));
    const QString m = QString(11, u'?') + QStringLiteral("-VESK-2006-2005");
    dialogo.SetFiltro(QStringLiteral("Arquivos VESK-2006-2005|") + m + QStringLiteral("-ORIGI.DBK;") + m +
                      QStringLiteral("-RETIF.DBK;") + m + QStringLiteral("-ORIGI.DEC;") + m +
                      QStringLiteral("-RETIF.DEC"));
    if (!dialogo.Executar())
        return;
    ImportadorTXT importador;
    bool restaurou = false;
    std::vector<FalhaCopia> naoCopiados;
    // What could not be put back in the program's folders is told also when a later file stops
    // the restore.
    const auto avisarNaoCopiados = [&naoCopiados] {
        if (naoCopiados.empty())
            return;
        QStringList linhas;
        for (const FalhaCopia& falha : naoCopiados)
            linhas << QStringLiteral("%1 para %2: %3").arg(falha.origem, falha.pasta, falha.motivo);
        TMsgErro::MostrarAviso(kRestauracaoSemCopias, {linhas.join(u'\n')});
    };
    for (const QString& arquivo : dialogo.Arquivos()) {
        try {
            TCursorEspera espera;
            // The file and its receipt are read in their folder on a helper, the window drawn
            // meanwhile: a folder that stops answering holds neither the window nor the store, whose
            // change stays here, from what was read.
            const ArquivosLidos lidos(CopiaSeguranca::LerEscolhidoComRecibo(arquivo));
            restaurou = RecuperarCopia::RestaurarArquivo(arquivo, importador, &naoCopiados) || restaurou;
        } catch (const ECancelamento&) {
            avisarNaoCopiados();
            return;
        } catch (const std::exception& e) {
            TMsgErro::MostrarErro(QStringLiteral("%s"), {Motivo(e)});
            avisarNaoCopiados();
            return;
        }
    }
    if (!naoCopiados.empty())
        avisarNaoCopiados();
    else if (restaurou)
        TMsgErro::MostrarInformacao(QStringLiteral("Restauração realizada com sucesso."));
}
