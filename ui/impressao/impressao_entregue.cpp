/*
 * Lists the delivered declarations of a chosen place, checks the rows the user selects and sends
 * their documents to print. A place click goes through EscolherLocal to ListarLocal, which
 * replaces transmissor_, pasta_ and the rows; the rows hold positions in transmissor_, so these
 * must change together. Selecting one row and printing several share the same path: Conferir reads
 * the files on a helper, then MostrarConferencia shows the result on the window's thread. Helper
 * code works on captured copies and a shared result, not on the dialog's members, because it may
 * outlive the dialog.
 */
#include "ui/impressao/impressao_entregue.h"
#include "ui/widgets/barra_locais.h"

#include "delivery/entrega.h"
#include "delivery/integridade_declaracao.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/unidades.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "printing/arquivos_entrega.h"
#include "printing/destino_impressao.h"
#include "ui/comum/cursor_espera.h"
#include "ui/comum/dono_dialogo.h"
#include "ui/entrega/gravacoes_nao_concluidas.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// What a row carries besides its text. The position in transmissor_'s file list has to be stored,
// since Ordenar may put the rows in another order than the files.
constexpr int kPapelIndiceEntregue = Qt::UserRole + 1;
constexpr int kPapelArquivo = Qt::UserRole + 2;
constexpr int kIdDiscoRigidoEntregue = BarraLocais::kIdDiscoRigido;
constexpr int kIdPastasEntregue = BarraLocais::kIdPastas;
constexpr int kAjudaDificuldade = 17010;

QPushButton* BotaoEntregue(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

// A file the listing leaves out, told with what helps.
QString NaoOferecido(const QString& porque, const QString& transmitidas)
{
    // The call to arg belongs to the literal alone, as it binds before the plus sign. A "%1" that
    // happens to stand in `porque`, for example in a file name, is therefore left as it is.
    return porque + QStringLiteral("\nEsse arquivo não será oferecido para impressão. Se a declaração foi "
                                   "transmitida por este programa, uma cópia dela e do seu recibo fica na "
                                   "pasta %1.")
                        .arg(transmitidas);
}

QLabel* Rotulo(const QString& texto, const char* nome, QWidget* dono)
{
    auto* label = new QLabel(texto, dono);
    label->setObjectName(QString::fromLatin1(nome));
    return label;
}

} // namespace

TfrImpressaoEntregue::TfrImpressaoEntregue(QWidget* dono, const QString& titulo, const QString& instrucao,
                                           int contextoAjuda)
    : QDialog(DonoDoDialogo(dono))
{
    SairDoDonoQueSeVai(*this);
    setWindowTitle(titulo);
    // Has to be set before MontarTela, which copies this property to the Ajuda button.
    setProperty("helpContext", contextoAjuda);
    MontarTela(instrucao);
}

TfrImpressaoEntregue::~TfrImpressaoEntregue()
{
    // The list is a child widget, destroyed by the QWidget destructor after this class's own
    // members are gone. A selection signal sent at that moment would still reach the lambda
    // connected in MontarTela and run SelecaoMudou on those members.
    QObject::disconnect(lbImprimir_, nullptr, this, nullptr);
}

void TfrImpressaoEntregue::MontarTela(const QString& instrucao)
{
    auto* label1 = Rotulo(instrucao, "Label1", this);
    label1->setWordWrap(true);

    BarraLocais barra = MontarBarraLocais(this, QStringLiteral("SBDrive"), QStringLiteral("SbDriveC"));
    locais_ = barra.grupo;
    pastasRemoviveis_ = std::move(barra.pastasRemoviveis);
    sbDriveC_ = barra.discoRigido;
    sbPastas_ = barra.pastas;
    QHBoxLayout* barraLocais = barra.layout;
    // buttonClicked comes from a click and not from setChecked, so DesmarcarLocal can move the
    // check mark without listing a place again.
    QObject::connect(locais_, &QButtonGroup::buttonClicked, this,
                     [this](QAbstractButton* botao) { EscolherLocal(botao); });

    lbImprimir_ = new QListWidget(this);
    lbImprimir_->setObjectName(QStringLiteral("lbImprimir"));
    lbImprimir_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QObject::connect(lbImprimir_, &QListWidget::itemSelectionChanged, this, [this] { SelecaoMudou(); });

    lCompleta_ = Rotulo(QStringLiteral("O - Original"), "lCompleta", this);
    lSimplificada_ = Rotulo(QStringLiteral("R - Retificadora"), "lSimplificada", this);
    // Hidden until ListarLocal gets through a place without a failure, even one with nothing to
    // offer.
    lCompleta_->hide();
    lSimplificada_->hide();
    auto* legenda = new QHBoxLayout;
    legenda->addWidget(lCompleta_);
    legenda->addWidget(lSimplificada_);
    legenda->addStretch(1);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    labelCPF_ = Rotulo({}, "LabelCPF", panel2);
    labelNome_ = Rotulo({}, "LabelNome", panel2);
    labelNome_->setTextFormat(Qt::PlainText); // a typed name is shown as typed
    labelRetifica_ = Rotulo({}, "LabelRetifica", panel2);
    auto* detalhes = new QHBoxLayout(panel2);
    for (QLabel* label : {labelCPF_, labelNome_, labelRetifica_})
        detalhes->addWidget(label);
    detalhes->addStretch(1);

    // An empty row at first; a derived dialog fills it through AdicionarOpcoes, which needs this
    // layout to exist already.
    opcoes_ = new QHBoxLayout;

    btImprimir_ = BotaoEntregue(QStringLiteral("&Imprimir"), "btImprimir", this);
    btImprimir_->setDefault(true);
    btImprimir_->setEnabled(false);
    auto* btSair = BotaoEntregue(QStringLiteral("&Sair"), "btSair", this);
    auto* dificuldade =
        BotaoEntregue(QStringLiteral("Caso haja dificuldade na impressão, clique aqui."), "BitBtn2", this);
    dificuldade->setProperty("helpContext", kAjudaDificuldade);
    auto* ajuda = BotaoEntregue(QStringLiteral("&Ajuda"), "btAjuda", this);
    ajuda->setProperty("helpContext", property("helpContext"));
    QObject::connect(btImprimir_, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    QObject::connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // No help viewer exists: the topics are only logged.
    for (QPushButton* botao : {dificuldade, ajuda})
        QObject::connect(botao, &QPushButton::clicked, this, [botao] {
            TClasseStr::GravarLog(QStringLiteral("Ajuda: tópico ") +
                                  QString::number(botao->property("helpContext").toInt()));
        });

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(dificuldade);
    botoes->addStretch(1);
    for (QPushButton* botao : {btImprimir_, btSair, ajuda})
        botoes->addWidget(botao);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(barraLocais);
    layout->addWidget(lbImprimir_, 1);
    layout->addLayout(legenda);
    layout->addWidget(panel2);
    layout->addLayout(opcoes_);
    layout->addLayout(botoes);
    resize(640, 440);
}

void TfrImpressaoEntregue::AdicionarOpcoes(QHBoxLayout* opcoes)
{
    opcoes_->addLayout(opcoes);
}

QString TfrImpressaoEntregue::Mensagem(const std::exception& erro)
{
    // The program's own exceptions carry their text as a QString. For the others, what() gives
    // bytes, taken here to be in the system's local encoding.
    if (const auto* vesk = dynamic_cast<const EVeskBase*>(&erro))
        return vesk->Mensagem();
    return QString::fromLocal8Bit(erro.what());
}

void TfrImpressaoEntregue::Concluir(ExecucaoImpressao& execucao,
                                    const std::vector<QListWidgetItem*>& impressos)
{
    try {
        TCursorEspera espera;
        execucao.Concluir();
    } catch (const std::exception& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Mensagem(erro)});
        return;
    }
    // When reached from btImprimirClick the selection handler is off. With it on, deselecting the
    // first of two printed rows would leave one selected, and SelecaoMudou would start a fresh
    // check of a file just printed.
    for (QListWidgetItem* item : impressos)
        item->setSelected(false);
}

int TfrImpressaoEntregue::IndiceArquivo(const QListWidgetItem* item)
{
    // An invalid QVariant turns into 0, which is a real position, so a missing row or a row
    // without the stored index must answer -1 instead of pointing at the first file.
    const QVariant indice = item ? item->data(kPapelIndiceEntregue) : QVariant();
    return indice.isValid() ? indice.toInt() : -1;
}

QString TfrImpressaoEntregue::NomeArquivo(const QListWidgetItem* item)
{
    return item ? item->data(kPapelArquivo).toString() : QString();
}

void TfrImpressaoEntregue::SemSelecao(const std::function<void()>& passo)
{
    // The earlier value is put back, not simply true, because calls nest: btImprimirClick turns
    // the handler off, and a listing started during that print comes here again through Limpar.
    // Setting true at the end of the inner call would switch the handler on in the middle of the
    // print. The catch restores the value when the step throws.
    const bool antes = selecionando_;
    selecionando_ = false;
    try {
        passo();
    } catch (...) {
        selecionando_ = antes;
        throw;
    }
    selecionando_ = antes;
}

// Takes away the rows, the labels and the selected declaration, and turns printing off. It leaves
// pasta_, transmissor_ and the chosen place alone: ListarLocal replaces them afterwards, or
// EsquecerLocal drops the place.
void TfrImpressaoEntregue::Limpar()
{
    SemSelecao([this] { lbImprimir_->clear(); });
    for (QLabel* label : {labelCPF_, labelNome_, labelRetifica_})
        label->clear();
    selecionada_.reset();
    HabilitarImpressao(false);
}

void TfrImpressaoEntregue::HabilitarImpressao(bool habilitar)
{
    btImprimir_->setEnabled(habilitar);
}

void TfrImpressaoEntregue::EscolherLocal(QAbstractButton* botao)
{
    QString pasta;
    if (botao == sbPastas_) {
        if (PerguntarPasta()) {
            TOpenDialogVesk dialogo(this);
            dialogo.SetFiltro(QStringLiteral("Recibos -2006-2005|") + QString(11, u'?') +
                              QStringLiteral("-VESK-2006-2005-?????.REC;"));
            dialogo.SetPastaInicial(pasta_);
            dialogo.SetLegendaOk(QStringLiteral("&Abrir"));
            // A cancelled choice changes nothing: the list and the last place stay.
            if (!dialogo.Executar()) {
                DesmarcarLocal(botao);
                return;
            }
            // The user points at a receipt file, but only the folder is taken from the answer, so
            // the listing covers that whole folder and not just the chosen file.
            pasta = dialogo.Pasta();
        } else {
            pasta = pasta_;
        }
    } else if (botao == sbDriveC_) {
        pasta = Unidades::Programa().pasta;
    } else {
        // A removable volume's button has its position in pastasRemoviveis_ as its id. An id
        // outside the vector makes at() throw instead of reading past the end.
        pasta = pastasRemoviveis_.at(static_cast<std::size_t>(locais_->id(botao)));
    }
    // Must come before ListarLocal: when the place does not answer, ListarLocal calls
    // EsquecerLocal, which sets this back to null. Assigned afterwards, it would bring the
    // forgotten place back.
    ultimoLocal_ = botao;
    ListarLocal(pasta);
}

void TfrImpressaoEntregue::DesmarcarLocal(QAbstractButton* botao)
{
    // Checking the earlier button is enough here, since the exclusive group then unchecks the one
    // just clicked.
    if (ultimoLocal_) {
        ultimoLocal_->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so with no earlier place to
    // return to, exclusivity is lifted for that one step.
    locais_->setExclusive(false);
    botao->setChecked(false);
    locais_->setExclusive(true);
}

void TfrImpressaoEntregue::EsquecerLocal()
{
    // Cleared before DesmarcarLocal is called; otherwise that method would check the forgotten
    // button again instead of leaving none checked.
    ultimoLocal_ = nullptr;
    pasta_.clear();
    if (QAbstractButton* marcado = locais_->checkedButton())
        DesmarcarLocal(marcado);
}

void TfrImpressaoEntregue::ListarLocal(const QString& pasta)
{
    Limpar();
    // A place on a share gone or a stuck drive would hold the dialog for good at the first look
    // there: it is asked for, listed and its files read on a helper, under the bound its question
    // started, and only what was found comes back here. One that does not answer, also one that
    // stops answering midway, is told and left unchosen, so that "Pastas" asks for a folder again
    // instead of listing it again.
    struct Listagem {
        TransmissorTXT transmissor;
        std::exception_ptr falha;
        QStringList naoLidos;
        std::exception_ptr falhaNaoLidos;
        std::vector<Item> itens;
        QStringList naoOferecidos;
        std::exception_ptr falhaItens;
    };
    // Shared with the helper, which may still be writing here after the wait was given up. The
    // helper's copy of the pointer keeps the struct alive, and the window leaves it alone in that
    // case.
    const auto listagem = std::make_shared<Listagem>();
    try {
        TCursorEspera espera;
        const QString transmitidas =
            QDir::toNativeSeparators(QDir(EntregaDeclaracao::PastaTransmitidas()).absolutePath());
        // The lambda's captures are made here on the window's thread, so the virtual Criterio() is
        // called while the dialog surely exists, and the helper receives a plain function pointer
        // instead of the dialog.
        UsarPastaEscolhida(
            pasta,
            [pasta, transmitidas, qualifica = Criterio(), listagem](const std::optional<ConteudoPasta>&) {
                // Each part's failure is kept for the dialog to tell as it tells it of a place listed
                // on its own thread.
                const auto guardar = [](std::exception_ptr& falha, const std::function<void()>& parte) {
                    try {
                        parte();
                    } catch (const std::exception&) {
                        falha = std::current_exception();
                    }
                };
                // The three parts fail separately. Refused files are looked at even when the
                // listing failed, but ListarRecibos needs the complete file list and is skipped
                // then.
                guardar(listagem->falha, [&] { listagem->transmissor.ListarUnidade(pasta); });
                guardar(listagem->falhaNaoLidos, [&] {
                    listagem->naoLidos = NaoLidos(listagem->transmissor, qualifica, pasta, transmitidas);
                });
                if (!listagem->falha)
                    guardar(listagem->falhaItens, [&] {
                        listagem->itens = ListarRecibos(listagem->transmissor, qualifica, pasta, transmitidas,
                                                        listagem->naoOferecidos);
                    });
            },
            EsperaDaJanela::Desenhando);
    } catch (const EPastaSemResposta& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {erro.Mensagem()});
        EsquecerLocal();
        return;
    }
    // When a place is listed again, `pasta` is a reference to pasta_ itself, so this assigns the
    // string to itself. For the same reason `pasta` must not be used once EsquecerLocal has
    // cleared pasta_, which is why that path returns at once.
    pasta_ = pasta;
    // Replaced even when the listing failed. No row can point into the old file list, because
    // Limpar emptied the rows at the start.
    transmissor_ = std::move(listagem->transmissor);
    std::vector<Item> itens;
    try {
        // A delivered declaration whose file or receipt does not read, or whose receipt is not its
        // own, is left out, and told with why in one box: the others are listed all the same.
        ListarEMostrarNaoLidos(
            [&] {
                // The work is already done; these two callbacks only hand over its outcome,
                // raising the failure kept by the helper or returning the texts it gathered.
                if (listagem->falha)
                    std::rethrow_exception(listagem->falha);
            },
            [&] {
                if (listagem->falhaNaoLidos)
                    std::rethrow_exception(listagem->falhaNaoLidos);
                return listagem->naoLidos + listagem->naoOferecidos;
            });
        if (listagem->falhaItens)
            std::rethrow_exception(listagem->falhaItens);
        itens = std::move(listagem->itens);
    } catch (const std::exception& erro) {
        // Unlike a place that does not answer, one that fails here stays chosen and pasta_ keeps
        // its name, with an empty list.
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Mensagem(erro)});
        return;
    }
    if (itens.empty()) {
        TMsgErro::MostrarAviso(QStringLiteral("%s"), {MensagemSemItens()});
    } else {
        PreencherLista(Ordenar(std::move(itens)));
    }
    lCompleta_->show();
    lSimplificada_->show();
}

// Judges the receipt of the files that did read. The file's own receipt makes a row if it meets
// the criterion; one belonging to another file is reported only if it meets it; an unreadable one
// is reported regardless. In the fine dialog, for instance, another file's receipt without a fine
// is passed over in silence.
std::vector<TfrImpressaoEntregue::Item> TfrImpressaoEntregue::ListarRecibos(const TransmissorTXT& transmissor,
                                                                            Qualificacao qualifica,
                                                                            const QString& pasta,
                                                                            const QString& transmitidas,
                                                                            QStringList& naoOferecidos)
{
    using Situacao = ReciboJulgado::Situacao;
    std::vector<Item> itens;
    const ListaArquivosDeclaracao& arquivos = transmissor.Arquivos();
    for (std::size_t i = 0; i < arquivos.size(); ++i) {
        const QString nome = QFileInfo(arquivos[i].caminho).fileName();
        ReciboJulgado recibo;
        try {
            recibo = LocalizadorEntrega::JulgarRecibo(pasta, nome);
        } catch (const std::exception& erro) {
            naoOferecidos << NaoOferecido(
                TransmissorTXT::TextoRecusado({arquivos[i].caminho, Mensagem(erro)}), transmitidas);
            // Repeated here because `continue` skips the call at the end of the loop. The bound is
            // renewed file by file, so a long folder that keeps answering is not given up as
            // stuck.
            PastaRespondeu();
            continue;
        }
        // What a receipt that does not read holds is not known: the user may look for it here.
        if (recibo.situacao == Situacao::Ilegivel ||
            (recibo.situacao == Situacao::Alheio && qualifica(recibo)))
            naoOferecidos << NaoOferecido(recibo.Texto(), transmitidas);
        else if (recibo.situacao == Situacao::Proprio && qualifica(recibo))
            itens.push_back({arquivos[i].texto, static_cast<int>(i), nome});
        PastaRespondeu();
    }
    return itens;
}

// Covers the files the listing refused. As the declaration itself did not read, its receipt is
// read alone and not judged against the file as in ListarRecibos; a readable receipt that fails
// the criterion adds no message.
QStringList TfrImpressaoEntregue::NaoLidos(const TransmissorTXT& transmissor, Qualificacao qualifica,
                                           const QString& pasta, const QString& transmitidas)
{
    using Situacao = ReciboJulgado::Situacao;
    QStringList naoLidos;
    for (const ArquivoRecusado& recusado : transmissor.Recusados()) {
        const ReciboJulgado recibo = LocalizadorEntrega::LerRecibo(
            LocalizadorEntrega::Localizar(pasta, QFileInfo(recusado.caminho).fileName()));
        if (recibo.situacao == Situacao::Ilegivel || (recibo.situacao == Situacao::Lido && qualifica(recibo)))
            naoLidos << NaoOferecido(TransmissorTXT::TextoRecusado(recusado), transmitidas);
    }
    return naoLidos;
}

void TfrImpressaoEntregue::PreencherLista(const std::vector<Item>& itens)
{
    SemSelecao([this, &itens] {
        for (const Item& item : itens) {
            // Building the item with the list as parent appends it and gives the list ownership,
            // so clearing the list also deletes the item.
            auto* linha = new QListWidgetItem(item.texto, lbImprimir_);
            // If file 0 belongs to B and file 1 to A, ordering by name puts A in row 0 with index
            // 1 stored; the row number would lead to the wrong file.
            linha->setData(kPapelIndiceEntregue, item.indiceArquivo);
            linha->setData(kPapelArquivo, item.arquivo);
        }
    });
}

void TfrImpressaoEntregue::SelecaoMudou()
{
    if (!selecionando_)
        return;
    const QList<QListWidgetItem*> selecionados = lbImprimir_->selectedItems();
    // With several rows selected nothing is read yet: the button goes on, and ImprimirSelecionados
    // checks the files when it is clicked. A single row is checked at once below, and a refusal
    // turns the button off again.
    btImprimir_->setEnabled(!selecionados.isEmpty());
    // Keep this as the last step. The check may list the place again or clear it, which deletes
    // the rows `selecionados` points to.
    if (selecionados.size() == 1)
        SelecionarDeclaracao(IndiceArquivo(selecionados.front()));
}

bool TfrImpressaoEntregue::SelecionarDeclaracao(int indiceArquivo)
{
    std::optional<std::vector<Conferencia>> conferidas;
    try {
        // The empty Leitura asks for the checks alone, without reading anything for a print. An
        // index outside the file list, such as the -1 of IndiceArquivo, raises the exception
        // caught below.
        conferidas = Conferir({indiceArquivo}, {});
    } catch (const EVeskBase& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {erro.Mensagem()});
        HabilitarImpressao(false);
        return false;
    }
    if (!conferidas)
        return false;
    // Told before the place is listed again, because ListarLocal clears the labels and the list
    // this result speaks of.
    const bool conferida = MostrarConferencia(conferidas->front());
    if (conferidas->front().semRecibo)
        ListarLocal(pasta_);
    return conferida;
}

void TfrImpressaoEntregue::ImprimirSelecionados(const std::vector<QListWidgetItem*>& selecionados,
                                                const Leitura& ler, bool manterSelecao)
{
    // Printing has two phases: Conferir first checks and reads all the selected files on the
    // helper, then the loop below goes through the results on the window's thread, where messages
    // and labels may be used.
    std::vector<int> indices;
    for (const QListWidgetItem* item : selecionados)
        indices.push_back(IndiceArquivo(item));
    std::optional<std::vector<Conferencia>> conferidas;
    try {
        conferidas = Conferir(indices, ler);
    } catch (const EVeskBase& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {erro.Mensagem()});
        return;
    }
    if (!conferidas)
        return;
    ExecucaoImpressao execucao;
    std::vector<QListWidgetItem*> impressos;
    bool semRecibo = false;
    try {
        TCursorEspera espera;
        for (std::size_t i = 0; i < conferidas->size(); ++i) {
            // Conferir answers in the order of `indices`, so result i belongs to row i of
            // `selecionados`.
            const Conferencia& conferencia = (*conferidas)[i];
            // Noted before the refusal skips the rest of the loop body: a row without a receipt is
            // refused by MostrarConferencia, and the flag would otherwise stay false.
            semRecibo = semRecibo || conferencia.semRecibo;
            if (!MostrarConferencia(conferencia))
                continue;
            // Ends the loop but not the print. With three rows and a failed read on the second,
            // the first was already added and still goes out in Concluir, while the third is not
            // reached.
            if (conferencia.falhaLeitura)
                std::rethrow_exception(conferencia.falhaLeitura);
            // Set by now if `ler` is not empty: the other cases that leave it empty, a refusal and
            // a failed read, were handled just above.
            conferencia.imprimir(execucao);
            if (!manterSelecao)
                impressos.push_back(selecionados[i]);
        }
    } catch (const std::exception& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Mensagem(erro)});
    }
    // Has to precede the new listing, which deletes the rows `impressos` points to.
    Concluir(execucao, impressos);
    // A receipt gone since the listing: the place as it is now.
    if (semRecibo)
        ListarLocal(pasta_);
}

std::optional<std::vector<TfrImpressaoEntregue::Conferencia>>
TfrImpressaoEntregue::Conferir(const std::vector<int>& indices, const Leitura& ler)
{
    QStringList caminhos;
    // The paths are looked up on the window's thread, so the helper does not need transmissor_,
    // and a bad index raises before any folder is touched.
    for (int indice : indices)
        caminhos << transmissor_.Caminho(indice);
    // The place answered when it was listed, but a share may stop answering while the user picks a
    // row: every file is read on a helper under the bound the place's question starts here, each file
    // checked giving one bound more, and only what was found comes back.
    const auto conferidas = std::make_shared<std::vector<Conferencia>>();
    try {
        TCursorEspera espera;
        UsarPastaEscolhidaSemListar(
            pasta_,
            [pasta = pasta_, caminhos, ler, conferidas](bool) {
                for (const QString& caminho : caminhos) {
                    conferidas->push_back(ConferirArquivo(pasta, caminho, ler));
                    PastaRespondeu();
                }
            },
            EsperaDaJanela::Desenhando);
    } catch (const EPastaSemResposta& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {erro.Mensagem()});
        // The rows are still on screen here, unlike in ListarLocal, which emptied them beforehand.
        // A caller that gets nullopt must stop, as the row pointers it holds are no longer valid.
        Limpar();
        EsquecerLocal();
        return std::nullopt;
    }
    return std::move(*conferidas);
}

// Runs on the helper, so it shows nothing and returns what it found for MostrarConferencia to
// tell. The steps depend on each other: the file's check yields the id and hash that its receipt
// is compared with, and `ler` runs only once both have passed.
TfrImpressaoEntregue::Conferencia
TfrImpressaoEntregue::ConferirArquivo(const QString& pasta, const QString& caminho, const Leitura& ler)
{
    Conferencia conferencia;
    conferencia.arquivo = QFileInfo(caminho).fileName();
    try {
        // The file whole, then the receipt beside it its own.
        const ArquivoVerificado verificado = IntegridadeDeclaracao::VerificarArquivo(caminho, PastaRespondeu);
        // Kept before the receipt is examined, so that a declaration refused because of its
        // receipt still has its CPF and name shown.
        conferencia.id = verificado.id;
        const ArquivosEntrega arquivos = LocalizadorEntrega::Localizar(pasta, conferencia.arquivo);
        if (!arquivos.TemRecibo()) {
            // A flag instead of an exception, because the callers treat this case apart: besides
            // telling it, they list the place again.
            conferencia.semRecibo = true;
            return conferencia;
        }
        RepositorioDeclaracaoCentralTXT recibo(DocRecibo, arquivos.recibo);
        recibo.Carregar();
        LocalizadorEntrega::ConferirRecibo(recibo, *verificado.id, verificado.hash);
    } catch (const std::exception&) {
        conferencia.falha = std::current_exception();
        return conferencia;
    }
    if (!ler)
        return conferencia;
    PastaRespondeu();
    try {
        conferencia.imprimir = ler(conferencia.id->GetCPFFormatado(), pasta, conferencia.arquivo);
    } catch (const std::exception&) {
        // Kept apart from `falha` because the two have different effects: a refusal skips its own
        // row and lets the next ones print, while a failed read ends the loop in
        // ImprimirSelecionados.
        conferencia.falhaLeitura = std::current_exception();
    }
    return conferencia;
}

bool TfrImpressaoEntregue::MostrarConferencia(const Conferencia& conferencia)
{
    if (conferencia.id) {
        selecionada_ = conferencia.id;
        labelCPF_->setText(QStringLiteral("CPF: ") + selecionada_->GetCPFFormatado());
        labelNome_->setText(QStringLiteral("Nome: ") + selecionada_->GetNome());
        labelRetifica_->setText(selecionada_->GetRetificadora() == SimNaoSim ? QStringLiteral("Retificadora")
                                                                             : QStringLiteral("Original"));
    }
    QString recusa;
    if (conferencia.falha) {
        try {
            std::rethrow_exception(conferencia.falha);
        } catch (const EVeskBase& erro) {
            recusa = erro.Mensagem();
        }
    } else if (conferencia.semRecibo) {
        recusa = kReciboAusente.arg(conferencia.arquivo, QDir::toNativeSeparators(QDir::cleanPath(pasta_)));
    }
    if (!recusa.isEmpty()) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {recusa});
        HabilitarImpressao(false);
        return false;
    }
    // Enabled before the focus call, since a disabled widget does not take the focus. For derived
    // dialogs this also switches whatever other controls their override handles.
    HabilitarImpressao(true);
    btImprimir_->setFocus();
    return true;
}

void TfrImpressaoEntregue::btImprimirClick()
{
    // Collected by walking the rows, so that documents print in the list's order; selectedItems
    // promises no order.
    std::vector<QListWidgetItem*> selecionados;
    for (int i = 0; i < lbImprimir_->count(); ++i)
        if (lbImprimir_->item(i)->isSelected())
            selecionados.push_back(lbImprimir_->item(i));
    // The handler stays off for the whole print, as Concluir deselects rows and a missing receipt
    // causes a new listing.
    SemSelecao([this, &selecionados] { Imprimir(selecionados); });
}
