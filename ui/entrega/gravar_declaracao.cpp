#include "ui/entrega/gravar_declaracao.h"

#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/transmissor_txt.h"
#include "delivery/trasvo_adaptor.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/cursor_espera.h"
#include "ui/dialogos/conversao.h"
#include "ui/entrega/gravacoes_nao_concluidas.h"
#include "ui/entrega/gravar_declaracao_quadros.h"
#include "ui/entrega/pasta_escolhida.h"
#include "ui/impressao/recibo_entrega.h"
#include "ui/principal/pendencias.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/lista_declaracoes.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

QString& PastaDaRodada()
{
    static QString pasta;
    return pasta;
}

QPushButton* BotaoDaGravacao(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

void MostrarFalha(const std::exception& e)
{
    if (const auto* vesk = dynamic_cast<const EVeskBase*>(&e))
        TMsgErro::MostrarErro(QStringLiteral("%s"), {vesk->Mensagem()});
    else
        TMsgErro::MostrarErro(QStringLiteral("%s"), {QString::fromLocal8Bit(e.what())});
}

} // namespace

QString TfmGravarDeclaracao::PastaEscolhida()
{
    return PastaDaRodada();
}

void TfmGravarDeclaracao::DefinirPastaEscolhida(const QString& pasta)
{
    PastaDaRodada() = pasta;
}

void TfmGravarDeclaracao::Mostrar(QWidget* dono, IMostraCampos* mostraCampos)
{
    TfmGravarDeclaracao dialogo(dono, mostraCampos);
    dialogo.exec();
}

TfmGravarDeclaracao::TfmGravarDeclaracao(QWidget* dono, IMostraCampos* mostraCampos)
    : QDialog(dono ? dono : QApplication::activeWindow()), fachada_(FabricaVesk::ObterFachada()),
      gravacao_(std::make_shared<GeradorTXT>(EsperaDaJanela::Desenhando)),
      lista_(std::make_unique<TfrListaIdDeclaracoes>()), mostraCampos_(mostraCampos)
{
    unidades_.push_back(Unidades::Programa());
    for (const UnidadeGravacao& removivel : Unidades::Removiveis())
        unidades_.push_back(removivel);
    MontarTela();
    lista_->SetMultiSelect(false);
    QObject::connect(lista_->ListView(), &QTreeWidget::itemSelectionChanged, this,
                     [this] { SelecaoMudou(); });
    lista_->Ativar(panel1_);
}

TfmGravarDeclaracao::~TfmGravarDeclaracao()
{
    QObject::disconnect(lista_->ListView(), nullptr, this, nullptr);
}

void TfmGravarDeclaracao::MontarTela()
{
    setWindowTitle(QStringLiteral("Gravaçao de Declaração"));
    setProperty("helpContext", ContextoAjuda);
    auto* lTitulo = new QLabel(QStringLiteral("Selecione o CPF da declaração a ser gravada:"), this);
    lTitulo->setObjectName(QStringLiteral("lTitulo"));
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* label1 =
        new QLabel(QStringLiteral("Selecione a unidade onde será feita a gravação. Se disco flexível, "
                                  "coloque um disquete formatado e vazio na unidade escolhida."),
                   this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    QStringList itens;
    for (const UnidadeGravacao& unidade : unidades_)
        itens << unidade.nome;
    itens << Unidades::kPastaNome;
    rgGravar_ = new TGrupoOpcoes(QStringLiteral("rgGravar"), QString(), itens, this);
    rgGravar_->setObjectName(QStringLiteral("rgGravar"));
    rgGravar_->SetItemIndex(-1);
    rgGravar_->OnClick = [this](int indice) { rbPastaClick(indice); };

    bGravar_ = BotaoDaGravacao(QStringLiteral("&Gravar"), "bGravar", this);
    bGravar_->setDefault(true);
    bGravar_->setEnabled(false);
    auto* bCancelar = BotaoDaGravacao(QStringLiteral("&Cancelar"), "bCancelar", this);
    auto* bAjuda = BotaoDaGravacao(QStringLiteral("&Ajuda"), "bAjuda", this);
    bAjuda->setProperty("helpContext", ContextoAjuda);
    QObject::connect(bGravar_, &QPushButton::clicked, this, [this] { bGravarClick(); });
    QObject::connect(bCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(bGravar_);
    botoes->addWidget(bCancelar);
    botoes->addWidget(bAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lTitulo);
    layout->addWidget(panel1_, 1);
    layout->addWidget(label1);
    layout->addWidget(rgGravar_);
    layout->addLayout(botoes);
    resize(660, 460);
}

QString TfmGravarDeclaracao::PastaDaUnidade() const
{
    const int indice = rgGravar_->ItemIndex();
    if (indice < 0)
        return {};
    if (indice == IndicePasta())
        return PastaEscolhida();
    return unidades_.at(static_cast<std::size_t>(indice)).pasta;
}

void TfmGravarDeclaracao::rbPastaClick(int indice)
{
    if (indice == IndicePasta()) {
        TOpenDialogVesk dialogo(this);
        dialogo.SetTitulo(QStringLiteral("Escolha a pasta em que a declaração será gravada"));
        dialogo.SetSomentePastas(true);
        dialogo.SetNomeArquivo(QStringLiteral("NONAME.EXT"));
        dialogo.SetPastaInicial(PastaEscolhida());
        dialogo.SetPartes(TOpenDialogVesk::ParteOk | TOpenDialogVesk::ParteCancelar |
                          TOpenDialogVesk::ParteUnidade);
        if (!dialogo.Executar()) {
            rgGravar_->SetItemIndex(-1);
            return;
        }
        DefinirPastaEscolhida(dialogo.Pasta());
    }
    // A unit chosen after the declaration is checked as one chosen before it: its folder may
    // hold that declaration delivered already. With none chosen yet the folder is still asked for:
    // one that does not answer is told now, and left unchosen.
    if (const auto id = lista_->Selecionada()) {
        bGravar_->setEnabled(true);
        ConferirEntregue(id);
    } else if (!PastaEscolhidaResponde(PastaDaUnidade())) {
        rgGravar_->SetItemIndex(-1);
    }
}

QTreeWidgetItem* TfmGravarDeclaracao::ItemSelecionado() const
{
    const QList<QTreeWidgetItem*> selecionados = lista_->ListView()->selectedItems();
    return selecionados.isEmpty() ? nullptr : selecionados.first();
}

void TfmGravarDeclaracao::AtualizarItem(const std::shared_ptr<IdDeclaracao>& id)
{
    if (QTreeWidgetItem* item = ItemSelecionado())
        lista_->PreencherItem(*item, id);
}

void TfmGravarDeclaracao::SelecaoMudou()
{
    const auto id = lista_->Selecionada();
    bGravar_->setEnabled(id != nullptr);
    const bool nova = id && id != selecionada_;
    selecionada_ = id;
    if (nova)
        ConferirEntregue(id);
}

void TfmGravarDeclaracao::ConferirEntregue(const std::shared_ptr<IdDeclaracao>& id)
{
    if (rgGravar_->ItemIndex() < 0)
        return;
    // What a recording into this folder that was cut short left is finished before the folder's
    // file is read; what this program cannot finish beside this declaration's file (whatever the
    // case of its name) is told before a recording replaces it, in one box, and nothing of other
    // files.
    const QString pasta = PastaDaUnidade();
    // The folder's finishing and its test (a delivered declaration of this taxpayer there, a test
    // file made and erased) run on a helper under the bound the folder's question started: a unit that
    // answers its question and stops just after never holds the dialog.
    struct Conferencia {
        std::vector<GravacaoNaoConcluida> naoConcluidas;
        bool podeGravar = true;
    };
    const auto conferencia = std::make_shared<Conferencia>();
    try {
        TCursorEspera espera;
        const ConclusaoNaPasta concluir = PrepararConclusao(pasta);
        const auto declaracao = std::make_shared<const IdDeclaracao>(*id);
        UsarPastaEscolhida(
            pasta,
            [pasta, concluir, declaracao, conferencia](const std::optional<ConteudoPasta>& conteudo) {
                conferencia->naoConcluidas = concluir(conteudo);
                conferencia->podeGravar =
                    GeradorTXT().PodeGravar(std::make_shared<IdDeclaracao>(*declaracao), pasta);
            },
            EsperaDaJanela::Desenhando);
    } catch (const EPastaSemResposta& e) {
        // Told at once, and the unit left unchosen: another one may be chosen.
        rgGravar_->SetItemIndex(-1);
        TMsgErro::MostrarErro(QStringLiteral("%s"), {e.Mensagem()});
        return;
    }
    QStringList erros;
    QStringList avisos;
    for (const GravacaoNaoConcluida& gravacao : conferencia->naoConcluidas) {
        if (QFileInfo(gravacao.arquivo)
                .fileName()
                .compare(GeradorTXT::NomeArquivo(*id, false), Qt::CaseInsensitive) != 0)
            continue;
        if (!gravacao.alheia)
            erros << gravacao.motivo;
        else if (gravacao.entregue) // nothing replaces a delivered original
            avisos << gravacao.motivo;
        else
            avisos << gravacao.motivo + kSeraSubstituida;
    }
    MostrarNaoConcluidas(erros, avisos);
    if (conferencia->podeGravar)
        return;
    bGravar_->setEnabled(false);
    if (id->GetRetificadora() == SimNaoNao)
        TMsgErro::MostrarInformacao(kJaEntregueOriginal);
    else if (TMsgErro::Confirmar(kJaEntregueRetificadora) == TResultadoModal::Sim)
        bGravar_->setEnabled(true);
}

// The unit's folder asked for again (it may have stopped answering since it was chosen) and, for a
// removable volume, the checks of old on its folder: it must be there and take files; a floppy disk
// must also hold none. A pen drive takes the file beside what it holds. The checks run on a helper
// under the bound of the folder's question, the window drawn meanwhile: a unit that does not answer
// is told, and left unchosen.
bool TfmGravarDeclaracao::UnidadePronta()
{
    const int indice = rgGravar_->ItemIndex();
    if (indice < 0) {
        TMsgErro::MostrarInformacao(kSemUnidade);
        return false;
    }
    const QString pasta = PastaDaUnidade();
    const bool removivel = indice != 0 && indice != IndicePasta();
    const bool disquete = removivel && unidades_.at(static_cast<std::size_t>(indice)).disquete;
    struct Prontidao {
        bool pronta = true;
        bool vazia = true;
    };
    const auto prontidao = std::make_shared<Prontidao>();
    try {
        TCursorEspera espera;
        UsarPastaEscolhidaSemListar(
            pasta,
            [pasta, removivel, disquete, prontidao](bool) {
                if (!removivel)
                    return;
                prontidao->pronta = TArqTools::UnidadePronta(pasta) && QFileInfo(pasta).isWritable();
                PastaRespondeu();
                if (prontidao->pronta && disquete)
                    prontidao->vazia = TArqTools::UnidadeVazia(pasta);
            },
            EsperaDaJanela::Desenhando);
    } catch (const EPastaSemResposta& e) {
        rgGravar_->SetItemIndex(-1);
        TMsgErro::MostrarErro(QStringLiteral("%s"), {e.Mensagem()});
        return false;
    }
    if (!prontidao->pronta) {
        TMsgErro::MostrarInformacao(kUnidadeVaziaOuProtegida);
        return false;
    }
    if (!prontidao->vazia) {
        TMsgErro::MostrarInformacao(kDisqueteComArquivos);
        return false;
    }
    return true;
}

void TfmGravarDeclaracao::bGravarClick()
{
    if (!UnidadePronta())
        return;
    const auto id = lista_->Selecionada();
    if (!id || !Preparar(id))
        return;
    const QString pasta = PastaDaUnidade();
    TMsgErro::MostrarInformacao(kSeraGravadaNaPasta, {pasta});
    const QString caminho = GravarArquivo(id, pasta);
    if (!caminho.isEmpty())
        OferecerTransmissao(id, pasta, caminho);
}

bool TfmGravarDeclaracao::Preparar(const std::shared_ptr<IdDeclaracao>& id)
{
    if (id->GetGerada() && TMsgErro::Confirmar(kGravarNovamente) != TResultadoModal::Sim)
        return false;
    if (id->GetRetificadora() == SimNaoNao)
        Conversao::SugerirSimplificada(id);
    AtualizarItem(id);
    Declaracao* declaracao = fachada_->RecuperarDeclaracao(id);
    if (!declaracao)
        return false;
    const double devido = declaracao->CalcularImpostoDevido();
    const double pago = declaracao->CalcularImpostoPago();
    if (pago < devido)
        TfrImpostoPagar::Executar(*declaracao, this);
    else if (pago > devido && !TfrImpostoRestituir::Executar(*declaracao, this))
        return false;
    return ConferirPendencias(id);
}

bool TfmGravarDeclaracao::ConferirPendencias(const std::shared_ptr<IdDeclaracao>& id)
{
    switch (TfmPendencia::VerificarPendencias(id)) {
    case ComErros:
        if (TMsgErro::Confirmar(kErrosImpeditivos) == TResultadoModal::Sim)
            AbrirPendencias(id, QDialog::Accepted);
        return false;
    case SoAvisos:
        switch (TMsgPendencia::Perguntar()) {
        case TResultadoModal::Ignorar:
            return true;
        case TResultadoModal::Sim:
            AbrirPendencias(id, static_cast<int>(TResultadoModal::Sim));
            return false;
        default:
            return false;
        }
    default:
        return true;
    }
}

// The dialog closes first: as it goes, the keyboard goes back to the window that opened it, which
// would then cover a list shown before. Shown afterwards, the list comes in front and takes it.
void TfmGravarDeclaracao::AbrirPendencias(const std::shared_ptr<IdDeclaracao>& id, int resultado)
{
    done(resultado);
    TfmPendencia::MostrarPendencias(id, mostraCampos_, false);
    if (TfmPendencia* lista = TfmPendencia::Atual()) {
        lista->raise();
        lista->activateWindow();
    }
}

// The service marks the declaration as recorded in the store with the file, or leaves both as
// they were: on failure the declaration read again from the store is the one before. A folder that
// stops answering on the way is told, and the unit left unchosen.
QString TfmGravarDeclaracao::GravarArquivo(const std::shared_ptr<IdDeclaracao>& id, const QString& pasta)
{
    TCursorEspera espera;
    try {
        const QString caminho = gravacao_->GravarDeclaracao(id, pasta);
        id->SetGerada(true);
        AtualizarItem(id);
        return caminho;
    } catch (const EPastaSemResposta& e) {
        rgGravar_->SetItemIndex(-1);
        MostrarFalha(e);
        return {};
    } catch (const std::exception& e) {
        MostrarFalha(e);
        return {};
    }
}

void TfmGravarDeclaracao::OferecerTransmissao(const std::shared_ptr<IdDeclaracao>& id, const QString& pasta,
                                              const QString& caminho)
{
    if (!TrasvoAdaptor::ProgramaInstalado()) {
        TMsgErro::MostrarInformacao(kSemTrasvolino);
        return;
    }
    TfrQuadro12_16 quadro(this);
    quadro.SetMensagem(kTransmitirAgora.arg(pasta));
    switch (quadro.Executar()) {
    case TfrQuadro12_16::Sim:
        Transmitir(id, pasta, caminho, TrasvoAdaptor::kModoNormal);
        break;
    case TfrQuadro12_16::ComCertificado:
        Transmitir(id, pasta, caminho, TrasvoAdaptor::kModoCertificado);
        break;
    default:
        TMsgErro::MostrarInformacao(kTransmitirDepois);
        break;
    }
}

void TfmGravarDeclaracao::Transmitir(const std::shared_ptr<IdDeclaracao>& id, const QString& pasta,
                                     const QString& caminho, int modo)
{
    try {
        QString mensagem;
        int resultado = 0;
        {
            TCursorEspera espera;
            // The transmission program's own call waits on this thread: its folder is asked for and
            // the file read whole on a helper first, so that a folder that stopped answering while the
            // user read the boxes is told within seconds.
            UsarPastaEscolhidaSemListar(
                QFileInfo(caminho).absolutePath(), [caminho](bool) { TransmissorTXT::Conferir(caminho); },
                EsperaDaJanela::Desenhando);
            resultado = TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, winId(), modo);
        }
        if (!TrasvoAdaptor::Entregue(resultado)) {
            TMsgErro::MostrarErro(QStringLiteral("%s"), {mensagem});
            return;
        }
        QString numero;
        {
            TCursorEspera espera;
            numero = EntregaDeclaracao::RegistrarGravacao(*gravacao_, id, pasta, caminho,
                                                          EsperaDaJanela::Desenhando);
            selecionada_.reset();
            lista_->Recarregar();
        }
        const QString exibicao = EntregaDeclaracao::NumeroReciboExibicao(numero);
        const QString nome = QFileInfo(caminho).fileName();
        IdDeclaracao doArquivo;
        doArquivo.SetCPF(nome.left(11));
        const QString texto = resultado == TrasvoAdaptor::kEntregue ? kEntregue : kEntregueComAtraso;
        const QVariantList argumentos = resultado == TrasvoAdaptor::kEntregue
                                            ? QVariantList{exibicao}
                                            : QVariantList{id->GetCPFFormatado(), exibicao};
        if (TMsgErro::ConfirmarSimCancelar(texto, argumentos, QStringLiteral("Informação"), 0, false,
                                           QStringLiteral("&Imprimir Recibo"),
                                           QStringLiteral("&Fechar")) == TResultadoModal::Sim)
            ImprimirReciboEntrega(doArquivo.GetCPFFormatado(), QFileInfo(caminho).absolutePath(), nome);
    } catch (const std::exception& e) {
        MostrarFalha(e);
    }
}
