/*
 * Lists the declaration files of a chosen place and hands the selected ones to the transmission
 * program one at a time. Choosing a place ends in ListarPasta, which reads the folder on a helper,
 * replaces transmissor_ and fills the list; the index stored on a row leads back to its file, so
 * rows and transmissor_ must be replaced together. Selecting a single row checks its file and sets
 * the transmit buttons, and sending repeats that check before the delivery is recorded.
 * transmitindo_ silences the selection handler while a batch unselects its rows. The last dialog
 * only tells where the transmission program can be obtained.
 */
#include "ui/entrega/transmitir_declaracao.h"
#include "ui/widgets/barra_locais.h"

#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/trasvo_adaptor.h"
#include "delivery/unidades.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "ui/comum/cursor_espera.h"
#include "ui/comum/pagina_web.h"
#include "ui/entrega/gravacoes_nao_concluidas.h"
#include "ui/entrega/gravar_declaracao_quadros.h"
#include "ui/impressao/recibo_entrega.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <chrono>
#include <exception>

namespace
{

// Role under which a row keeps its position in the collection; it is one above Qt::UserRole, which
// stays free.
constexpr int kPapelIndice = Qt::UserRole + 1;
constexpr int kIdDiscoRigido = BarraLocais::kIdDiscoRigido;
constexpr int kIdPastas = BarraLocais::kIdPastas;

// The button belongs to `dono` through Qt's parent link, so no caller deletes it.
QPushButton* BotaoDaTransmissao(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

// The program's own exceptions carry their text as a QString; other exceptions offer only what(),
// which is read in the local 8-bit encoding.
QString Mensagem(const std::exception& e)
{
    if (const auto* vesk = dynamic_cast<const EVeskBase*>(&e))
        return vesk->Mensagem();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The list filled from files

void TfrListaId::Carregar(IdDeclaracao&)
{
    // Both setters receive what their getters return, so no setting changes here, and the
    // declaration passed in is ignored.
    SetMostraLegenda(GetMostraLegenda());
    SetMultiSelect(GetMultiSelect());
}

// Empties the list, adds the rows and sorts only at the end. An empty collection just clears the
// list, which is how ListarPasta drops the earlier place.
void TfrListaId::PreencherLista(const std::vector<std::shared_ptr<IdDeclaracao>>& colecao)
{
    Esvaziar();
    for (std::size_t i = 0; i < colecao.size(); ++i) {
        const auto& declaracao = colecao[i];
        QTreeWidgetItem* item = AdicionarItem(declaracao);
        // Three declarations get 0, 1 and 2. After sorting, the top row may carry 2, and that
        // number, not the row's place, leads to its file.
        item->setData(ColunaRecibo, kPapelIndice, static_cast<int>(i));
        const QString recibo = declaracao->GetRecibo().trimmed();
        // Having no receipt number is a normal state: the check is skipped and no message appears.
        if (recibo.isEmpty())
            continue;
        try {
            ClasseNumeroRecibo::Validar(ClasseNumeroRecibo::AcrescentarDigitos(recibo));
        } catch (const EVeskBase& e) {
            TMsgErro::MostrarErro(QStringLiteral("Declaração de %s: %s"),
                                  {declaracao->GetCPF(), e.Mensagem()});
            // A bad number costs only the text in its column: the row stays, its declaration is
            // not changed, and the loop goes on.
            item->setText(ColunaRecibo, QString());
        }
    }
    OrdenarComoGuardado();
}

// A null item becomes an invalid QVariant and ends at -1 too; TransmitirItem rejects that value
// before it indexes the files.
int TfrListaId::Indice(const QTreeWidgetItem* item)
{
    const QVariant indice = item ? item->data(ColunaRecibo, kPapelIndice) : QVariant();
    return indice.isValid() ? indice.toInt() : -1;
}

// Without a row or without a declaration nothing changes: TransmitirItem passes a pointer that
// starts out null, and the row then keeps the declaration it had.
void TfrListaId::AtualizarItem(QTreeWidgetItem* item, std::shared_ptr<IdDeclaracao> declaracao)
{
    if (item && declaracao)
        SubstituirDeclaracao(*item, std::move(declaracao));
}

// Refills each row from the declaration attached to it, so those replaced by AtualizarItem during
// a batch come into view.
void TfrListaId::RecarregarItens()
{
    for (int i = 0; i < ListView()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView()->topLevelItem(i);
        PreencherItem(*item, DeclaracaoDoItem(item));
    }
}

// ---------------------------------------------------------------------------------------------
// The transmission screen

void TfrTransmitirDeclaracao::Mostrar(QWidget* dono)
{
    TfrTransmitirDeclaracao tela(dono);
    tela.exec();
}

// MontarTela has to run first: it creates pnFundo_, where the list is activated, and the labels
// and buttons that SelecaoMudou touches once connected. Without `dono` the active window becomes
// the parent.
TfrTransmitirDeclaracao::TfrTransmitirDeclaracao(QWidget* dono)
    : QDialog(dono ? dono : QApplication::activeWindow()), lista_(std::make_unique<TfrListaId>())
{
    MontarTela();
    lista_->SetMultiSelect(true);
    QObject::connect(lista_->ListView(), &QTreeWidget::itemSelectionChanged, this,
                     [this] { SelecaoMudou(); });
    lista_->Ativar(pnFundo_);
}

TfrTransmitirDeclaracao::~TfrTransmitirDeclaracao()
{
    // Members are destroyed after this body. A selection signal raised while the list is torn down
    // would otherwise reach SelecaoMudou on a dialog already partly gone.
    QObject::disconnect(lista_->ListView(), nullptr, this, nullptr);
}

// No place is listed while building: the list stays empty until a place button or ListarPasta is
// used, and only SelecaoMudou enables the two transmit buttons.
void TfrTransmitirDeclaracao::MontarTela()
{
    setWindowTitle(QStringLiteral("Transmissão via Internet"));
    auto* label1 =
        new QLabel(QStringLiteral("Selecione a unidade de onde será feita a Transmissão. Se disco "
                                  "flexível, coloque  o disquete com a declaração na respectiva "
                                  "unidade. Selecione a declaração que será transmitida. Clique no "
                                  "botão Transmitir."),
                   this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);

    BarraLocais barra = MontarBarraLocais(this, QStringLiteral("sbDrive"), QStringLiteral("sbDriveC"));
    locais_ = barra.grupo;
    // EscolherLocal indexes this vector with the id the group gives a button, so both must come
    // from the same MontarBarraLocais call.
    pastasRemoviveis_ = std::move(barra.pastasRemoviveis);
    sbDriveC_ = barra.discoRigido;
    sbPastas_ = barra.pastas;
    QHBoxLayout* barraLocais = barra.layout;
    QObject::connect(locais_, &QButtonGroup::buttonClicked, this,
                     [this](QAbstractButton* b) { EscolherLocal(b); });

    pnFundo_ = new QWidget(this);
    pnFundo_->setObjectName(QStringLiteral("pnFundo"));
    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    const auto rotulo = [panel2](const char* nome) {
        auto* label = new QLabel(panel2);
        label->setObjectName(QString::fromLatin1(nome));
        return label;
    };
    labelCPF_ = rotulo("LabelCPF");
    labelNome_ = rotulo("LabelNome");
    labelNome_->setTextFormat(Qt::PlainText); // a typed name is shown as typed
    labelRetifica_ = rotulo("LabelRetifica");
    lbRecibo_ = rotulo("lbRecibo");
    auto* detalhes = new QHBoxLayout(panel2);
    for (QLabel* label : {labelCPF_, labelNome_, labelRetifica_, lbRecibo_})
        detalhes->addWidget(label);
    detalhes->addStretch(1);

    btTransmitir_ = BotaoDaTransmissao(QStringLiteral("&Transmitir"), "btTransmitir", this);
    btTransmitir_->setDefault(true);
    btTransmitir_->setEnabled(false);
    btTransmCert_ =
        BotaoDaTransmissao(QStringLiteral("Transmitir com &certificação digital"), "btTransmCert", this);
    btTransmCert_->setEnabled(false);
    auto* btSair = BotaoDaTransmissao(QStringLiteral("&Sair"), "btSair", this);
    auto* ajuda = BotaoDaTransmissao(QStringLiteral("&Ajuda"), "BitBtn1", this);
    // Both transmit buttons share one handler and differ only in the mode that reaches
    // EnviarDeclaracao.
    QObject::connect(btTransmitir_, &QPushButton::clicked, this,
                     [this] { btTransmitirClick(TrasvoAdaptor::kModoNormal); });
    QObject::connect(btTransmCert_, &QPushButton::clicked, this,
                     [this] { btTransmitirClick(TrasvoAdaptor::kModoCertificado); });
    QObject::connect(btSair, &QPushButton::clicked, this, [this] {
        // Listening stops before the dialog closes, so a late selection change cannot start a file
        // check or open a message box.
        QObject::disconnect(lista_->ListView(), nullptr, this, nullptr);
        reject();
    });
    QObject::connect(ajuda, &QPushButton::clicked, this, [] { TfrAjudaTransmissao::Mostrar(); });

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* botao : {btTransmitir_, btTransmCert_, btSair, ajuda})
        botoes->addWidget(botao);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(barraLocais);
    layout->addWidget(pnFundo_, 1);
    layout->addWidget(panel2);
    layout->addLayout(botoes);
    resize(680, 460);
}

void TfrTransmitirDeclaracao::LimparDetalhes()
{
    for (QLabel* label : {labelCPF_, labelNome_, labelRetifica_, lbRecibo_})
        label->clear();
}

// Turns the pressed button into a folder and leaves the rest to ListarPasta, so all places are
// listed by the same steps.
void TfrTransmitirDeclaracao::EscolherLocal(QAbstractButton* botao)
{
    QString pasta;
    if (botao == sbPastas_) {
        // A folder where a recording was cut short may hold only what waits (the new file and the
        // copy of the earlier one): those are listed too, so that such a folder can be chosen and
        // finished before it is listed.
        const QString declaracao = QString(11, u'?') + QStringLiteral("-VESK-2006-2005-?????");
        TOpenDialogVesk dialogo(this);
        // The filter is a caption, a bar, then patterns parted by semicolons: the same stem with
        // each of the three endings.
        dialogo.SetFiltro(QStringLiteral("Declarações-2006-2005|") + declaracao + QStringLiteral(".DEC;") +
                          declaracao + QStringLiteral(".DEC.nova;") + declaracao +
                          QStringLiteral(".BAK.nova;"));
        dialogo.SetPastaInicial(pastaAtual_);
        dialogo.SetLegendaOk(QStringLiteral("&Abrir"));
        // Cancelling leaves before ListarPasta, so the earlier listing and its selection stay.
        if (!dialogo.Executar())
            return;
        pasta = dialogo.Pasta();
    } else if (botao == sbDriveC_) {
        pasta = Unidades::Programa().pasta;
    } else {
        // A removable volume's button id is its index here; at() throws for an id outside the
        // vector.
        pasta = pastasRemoviveis_.at(static_cast<std::size_t>(locais_->id(botao)));
    }
    ListarPasta(pasta);
}

// The earlier place is cleared before the new folder is touched, so a failure leaves an empty list
// and disabled transmit buttons, not rows of another folder. On success the rows are built from
// what transmissor_ holds after the withheld files are taken out.
void TfrTransmitirDeclaracao::ListarPasta(const QString& pasta)
{
    // The list empties first: a selection change raised by it still finds the matching
    // transmissor_, and details and buttons are reset afterwards.
    lista_->PreencherLista({});
    LimparDetalhes();
    btTransmitir_->setEnabled(false);
    btTransmCert_->setEnabled(false);
    // Kept even when the listing fails; the folder dialog starts here the next time.
    pastaAtual_ = pasta;
    transmissor_ = TransmissorTXT();
    std::vector<std::shared_ptr<IdDeclaracao>> colecao;
    try {
        TCursorEspera espera;
        // The folder is asked for, finished and listed, its files' headers read, all on a helper under
        // the bound its question started: a folder that answers its question and stops just after
        // (a share gone, a drive pulled) is told as one that does not answer, and never holds the
        // window. Only what was found comes back here.
        struct Listagem {
            std::vector<GravacaoNaoConcluida> naoConcluidas;
            TransmissorTXT transmissor;
            std::exception_ptr falha;
        };
        // The helper's lambda holds a reference of its own, so the results stay alive if this wait
        // ends before the helper does.
        const auto listagem = std::make_shared<Listagem>();
        // Prepared on the window's thread; only the function it returns runs on the helper.
        const ConclusaoNaPasta concluir = PrepararConclusao(pasta);
        UsarPastaEscolhida(
            pasta,
            [pasta, concluir, listagem](const std::optional<ConteudoPasta>& conteudo) {
                // Finishing comes before ListarUnidade, so that the listing sees the folder as
                // that work leaves it.
                listagem->naoConcluidas = concluir(conteudo);
                // A listing failure is carried back as data instead of leaving the helper as an
                // exception, so what was found about unfinished recordings is not lost with it.
                try {
                    listagem->transmissor.ListarUnidade(pasta);
                } catch (const std::exception&) {
                    listagem->falha = std::current_exception();
                }
            },
            EsperaDaJanela::Desenhando);
        transmissor_ = std::move(listagem->transmissor);
        // A recording into this folder that was cut short is finished first. A file whose newer
        // recording stood and still could not take its place is not offered, nor one beside a
        // recording this program cannot finish that is not the file it recorded last, nor one that
        // does not read as a declaration: the user hears why and what to do, of all of them in one
        // box. What waits alone (a folder chosen for its waiting files) is told too: nothing else
        // there says why it lists nothing.
        QStringList retidos;
        QStringList erros;
        QStringList avisos;
        // Two separate decisions: `alheia` chooses between error and warning, `reter` decides
        // whether the file is withheld. A warning gains the not-offered sentence only when its
        // file is withheld.
        for (const GravacaoNaoConcluida& gravacao : listagem->naoConcluidas) {
            if (!gravacao.alheia)
                erros << gravacao.motivo;
            else
                avisos << (gravacao.reter ? gravacao.motivo + kNaoOferecido : gravacao.motivo);
            if (gravacao.reter)
                retidos << gravacao.arquivo;
        }
        // The first callback rethrows the helper's failure on the window's thread, as if the
        // listing had just failed here; the second turns the refused files into text.
        ListarEMostrarNaoLidos(
            [&] {
                if (listagem->falha)
                    std::rethrow_exception(listagem->falha);
            },
            [&] {
                QStringList naoLidos;
                for (const ArquivoRecusado& recusado : transmissor_.Recusados())
                    naoLidos << TransmissorTXT::TextoRecusado(recusado) + kNaoOferecido + kGravarDeNovo;
                return naoLidos;
            },
            erros, avisos);
        // Withheld files must go before the rows are built. With the second of three withheld, the
        // third becomes index 1 both in Arquivos() and in the list.
        transmissor_.Retirar(retidos);
        for (const ArquivoDeclaracaoListado& arquivo : transmissor_.Arquivos())
            colecao.push_back(arquivo.id);
    } catch (const std::exception& e) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Mensagem(e)});
        // transmissor_ may already hold files here, but without rows none of them can be selected
        // and sent.
        return;
    }
    lista_->PreencherLista(colecao);
    // Selecting a lone file fires SelecaoMudou, so it is checked at once, just as if it had been
    // clicked.
    if (lista_->ListView()->topLevelItemCount() == 1)
        lista_->ListView()->topLevelItem(0)->setSelected(true);
}

// Runs on each selection signal and once by hand after a batch. A single row has its file read
// here, which may open a message box; with several, no file is read yet.
void TfrTransmitirDeclaracao::SelecaoMudou()
{
    // With three files chosen, unselecting the second would otherwise have the third checked here
    // and once more in the loop.
    if (transmitindo_)
        return;
    const QList<QTreeWidgetItem*> selecionados = lista_->ListView()->selectedItems();
    // The transmit buttons follow the check of what is chosen: one file, whether it passed; several,
    // on (each is checked again before it goes); none, off.
    bool podeTransmitir = selecionados.size() > 1;
    if (selecionados.size() == 1)
        podeTransmitir = VerificarItem(selecionados.first());
    else
        LimparDetalhes();
    btTransmitir_->setEnabled(podeTransmitir);
    btTransmCert_->setEnabled(podeTransmitir);
    if (podeTransmitir && selecionados.size() == 1)
        btTransmitir_->setFocus();
}

// Fills the labels before testing for an earlier delivery, so the refusal appears beside the
// details of the file it speaks of. A failure ends in a box and false, which lets a batch go on
// with the next file.
bool TfrTransmitirDeclaracao::VerificarItem(QTreeWidgetItem* item)
{
    try {
        // The whole file is read and checked on a helper, the window drawn meanwhile: a declaration
        // of hundreds of megabytes takes seconds, and its folder may stop answering.
        const QString caminho = transmissor_.Caminho(TfrListaId::Indice(item));
        const auto conferencia = std::make_shared<TransmissorTXT::Conferencia>();
        {
            // The wait cursor ends with this block, before any message box opens.
            TCursorEspera espera;
            // The call takes the folder, not the file, and an absolute deadline: the present
            // moment plus EsperaSondagem().
            ExecutarNaPastaEscolhida(
                QFileInfo(caminho).absolutePath(),
                [caminho, conferencia] { *conferencia = TransmissorTXT::Conferir(caminho); },
                std::chrono::steady_clock::now() + EsperaSondagem(), EsperaDaJanela::Desenhando);
        }
        const auto& id = conferencia->id;
        labelCPF_->setText(QStringLiteral("CPF: ") + id->GetCPFFormatado());
        labelNome_->setText(QStringLiteral("Nome: ") + id->GetNome());
        lbRecibo_->setText(
            id->GetRecibo().trimmed().isEmpty() ? QString() : QStringLiteral("N.Recibo: ") + id->GetRecibo());
        labelRetifica_->setText(id->GetRetificadora() == SimNaoSim ? QStringLiteral("Retificadora")
                                                                   : QStringLiteral("Original"));
        // Thrown instead of returned, so that the refusal takes the warning path below and not the
        // error path.
        if (conferencia->jaTransmitida)
            throw EAvisoVesk(TransmissorTXT::kJaTransmitida);
        return true;
    } catch (const EAvisoVesk& e) {
        TMsgErro::MostrarAviso(QStringLiteral("%s"), {e.Mensagem()});
    } catch (const std::exception& e) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Mensagem(e)});
    }
    return false;
}

// A file that fails its check is skipped. An exception out of TransmitirItem ends the whole batch,
// and that row and the ones after it stay selected.
void TfrTransmitirDeclaracao::btTransmitirClick(int modo)
{
    // Walking the rows gives the order on screen, and the copy keeps the choice while the loop
    // unselects them.
    std::vector<QTreeWidgetItem*> selecionados;
    for (int i = 0; i < lista_->ListView()->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = lista_->ListView()->topLevelItem(i); item->isSelected())
            selecionados.push_back(item);
    transmitindo_ = true;
    try {
        for (QTreeWidgetItem* item : selecionados) {
            // Every file is checked again, one selected alone too: a delivered declaration is
            // never sent twice.
            if (VerificarItem(item))
                TransmitirItem(item, modo);
            item->setSelected(false);
        }
    } catch (const std::exception& e) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Mensagem(e)});
    }
    // The flag must drop before SelecaoMudou is called below, which would otherwise return at once
    // and leave the buttons unchanged.
    transmitindo_ = false;
    lista_->RecarregarItens();
    SelecaoMudou();
}

// Sends, records and offers the receipt, in that order. A refused send returns before
// RegistrarTransmissao, so nothing is recorded for a file that was not delivered.
void TfrTransmitirDeclaracao::TransmitirItem(QTreeWidgetItem* item, int modo)
{
    const int indice = TfrListaId::Indice(item);
    // Covers both the -1 of a row without index and an index beyond the files.
    if (indice < 0 || indice >= static_cast<int>(transmissor_.Arquivos().size()))
        throw Evesk(TransmissorTXT::kInexistente);
    const QString caminho = transmissor_.Arquivos()[static_cast<std::size_t>(indice)].caminho;
    // Filled by EnviarDeclaracao and shown either way: alone as the error, or ahead of the receipt
    // number after a delivery.
    QString mensagem;
    int resultado = 0;
    {
        TCursorEspera espera;
        resultado = TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, winId(), modo);
    }
    if (!TrasvoAdaptor::Entregue(resultado)) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {mensagem});
        return;
    }
    QString numero;
    {
        TCursorEspera espera;
        std::shared_ptr<IdDeclaracao> armazenada;
        // Recording returns the receipt number and hands out the declaration that replaces the
        // row's.
        numero = EntregaDeclaracao::RegistrarTransmissao(caminho, &armazenada, EsperaDaJanela::Desenhando);
        lista_->AtualizarItem(item, armazenada);
    }
    const QString nome = QFileInfo(caminho).fileName();
    // The first eleven characters of the file name are the CPF; this temporary object serves only
    // to format it.
    IdDeclaracao doArquivo;
    doArquivo.SetCPF(nome.left(11));
    // Sim is the button captioned for printing, so any other answer just closes the box; the
    // delivery stands either way.
    if (TMsgErro::ConfirmarSimCancelar(
            kMensagemEntrega, {mensagem, EntregaDeclaracao::NumeroReciboExibicao(numero)},
            QStringLiteral("Informação"), 0, false, QStringLiteral("&Imprimir Recibo"),
            QStringLiteral("&Fechar")) != TResultadoModal::Sim)
        return;
    // The declaration is delivered and recorded by now: a receipt that cannot be printed is told
    // here, and the other chosen files still go.
    try {
        ImprimirReciboEntrega(doArquivo.GetCPFFormatado(), QFileInfo(caminho).absolutePath(), nome);
    } catch (const std::exception& e) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Mensagem(e)});
    }
}

// ---------------------------------------------------------------------------------------------
// The transmission program is missing

void TFmNaoExisteTrasvo::Mostrar(QWidget* dono)
{
    TFmNaoExisteTrasvo aviso(dono);
    aviso.exec();
}

TFmNaoExisteTrasvo::TFmNaoExisteTrasvo(QWidget* dono) : QDialog(dono ? dono : QApplication::activeWindow())
{
    setWindowTitle(QStringLiteral("Transmissão via internet"));
    const auto texto = [this](const QString& conteudo) {
        auto* label = new QLabel(conteudo, this);
        label->setWordWrap(true);
        return label;
    };
    // The same key gives the address shown and the page the click opens; an empty address is shown
    // as not configured.
    const QString endereco = EnderecoDoSite(kChaveSite, QString()).toString();
    auto* link = new QLabel(this);
    link->setObjectName(QStringLiteral("lbLink"));
    // The address is escaped because it goes into rich text. The href is a mere placeholder: the
    // click handler ignores it and opens the page by key.
    link->setText(QStringLiteral("<a href=\"#\">%1</a>")
                      .arg(endereco.isEmpty() ? QStringLiteral("(endereço não configurado)")
                                              : endereco.toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(link, &QLabel::linkActivated, this, [] { AbrirPaginaDoSite(kChaveSite, QString()); });
    // One sentence spread over several widgets: it starts here, holds the link in its middle and
    // ends in a later label, so the order of the layout calls keeps it readable.
    auto* endereco1 = new QHBoxLayout;
    endereco1->addWidget(texto(QStringLiteral("Acesse  o  endereço ")));
    endereco1->addWidget(link);
    endereco1->addWidget(texto(QStringLiteral(", faça  a")));
    endereco1->addStretch(1);
    auto* ok = BotaoDaTransmissao(QStringLiteral("&OK"), "bOK", this);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        texto(QStringLiteral("A transmissão da declaração via internet é feita com a utilização do "
                             "programa Trasvolino Windows, não encontrado neste com-\nputador.")));
    layout->addLayout(endereco1);
    layout->addWidget(texto(QStringLiteral("cópia do programa (download) e instale-o em seu computador.")));
    layout->addWidget(
        texto(QStringLiteral("Ao enviar a declaração, o Recibo de Entrega será automatica-\nmente "
                             "gravado no disquete, no pen drive ou no disco rígido.")));
    layout->addWidget(
        texto(QStringLiteral("Recomenda-se a impressão do Recibo, usando a opção \"Imprimir\" do "
                             "menu Declaração.")));
    layout->addLayout(botoes);
}
