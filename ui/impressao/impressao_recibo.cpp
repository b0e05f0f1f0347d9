/*
 * Runs the dialog that prints the receipts of delivered declarations, on top of
 * TfrImpressaoEntregue, which takes the row of options and prints the selected items. MontarOpcoes
 * adds two choices, the order of the list and the print mode. The order takes effect in Ordenar,
 * and a click on either order button chooses the last place again. Imprimir hands the base a
 * function that reads one receipt and returns the step that prints it. The mode controls must
 * exist before HabilitarImpressao can set them, so the constructor builds them first.
 */
#include "ui/impressao/impressao_entregue.h"

#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "printing/arquivos_entrega.h"
#include "printing/destino_impressao.h"
#include "printing/impressao_recibo_txt.h"
#include "printing/relatorio_recibo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace
{

constexpr int kAjudaRecibo = 15509;
// Item texts: the formatted CPF, three blanks, "O" or "R", three blanks, then the name.
constexpr int kInicioNome = 21;

const QString kModoTextoRecibo = QStringLiteral(
    "O programa VESK2006 permite também a impressão em modo texto (com acento ou sem acento), mais rápida e "
    "de "
    "menor custo. A qualidade, no entanto, é inferior, pois não há recursos gráficos e não são mostrados "
    "quadros, negritos etc. Caso deseje uma impressão melhor, porém mais onerosa e demorada, volte para o "
    "quadro anterior e selecione modo normal.");

// The button belongs to `dono`, which deletes it, so no caller has to.
QRadioButton* Radio(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* radio = new QRadioButton(legenda, dono);
    radio->setObjectName(QString::fromLatin1(nome));
    return radio;
}

} // namespace

// exec returns once the dialog is closed, so the dialog can live on the stack and goes away with
// this call.
void TfrImpressaoRecibo::Mostrar(QWidget* dono)
{
    TfrImpressaoRecibo dialogo(dono);
    dialogo.exec();
}

TfrImpressaoRecibo::TfrImpressaoRecibo(QWidget* dono)
    : TfrImpressaoEntregue(
          dono, QStringLiteral("Impressão do Recibo"),
          QStringLiteral("Selecione a unidade de onde será feita a Impressão. Se disco flexível, "
                         "coloque o disquete com a declaração na respectiva unidade.  Selecione "
                         "a declaração cujo recibo será impresso. Clique no botão Imprimir."),
          kAjudaRecibo)
{
    MontarOpcoes();
    HabilitarImpressao(false);
}

void TfrImpressaoRecibo::MontarOpcoes()
{
    auto* opcoes = new QHBoxLayout;
    auto* ordenar = new QLabel(QStringLiteral("Ordenar por:"), this);
    rbCPF_ = Radio(QStringLiteral("CPF"), "rbCPF", this);
    rbNome_ = Radio(QStringLiteral("Nome"), "rbNome", this);
    rbCPF_->setChecked(true);
    // Each pair has a group of its own, so choosing an order leaves the print mode as it was.
    auto* ordem = new QButtonGroup(this);
    ordem->addButton(rbCPF_);
    ordem->addButton(rbNome_);
    // One handler serves both buttons, because Ordenar reads rbNome_ itself. The signal is
    // clicked, which setChecked does not send, so a preset choice reloads nothing.
    for (QRadioButton* radio : {rbCPF_, rbNome_})
        QObject::connect(radio, &QRadioButton::clicked, this, [this] { rbCPFClick(); });

    auto* panel4 = new QWidget(this);
    panel4->setObjectName(QStringLiteral("Panel4"));
    lbModo_ = new QLabel(QStringLiteral("Modo de Impressão:"), panel4);
    lbModo_->setObjectName(QStringLiteral("lbModo"));
    rbNormal_ = Radio(QStringLiteral("Normal"), "rbNormal", panel4);
    rbTexto_ = Radio(QStringLiteral("Texto"), "rbTexto", panel4);
    rbNormal_->setChecked(true);
    cbAcentos_ = new QComboBox(panel4);
    cbAcentos_->setObjectName(QStringLiteral("cbAcentos"));
    cbAcentos_->addItems({QStringLiteral("S/ACENTO"), QStringLiteral("C/ACENTO")});
    cbAcentos_->setCurrentIndex(0);
    auto* modo = new QButtonGroup(this);
    modo->addButton(rbNormal_);
    modo->addButton(rbTexto_);
    // The accent choice matters in text mode alone, so it follows the mode button that was
    // clicked.
    QObject::connect(rbTexto_, &QRadioButton::clicked, this, [this] { cbAcentos_->setEnabled(true); });
    QObject::connect(rbNormal_, &QRadioButton::clicked, this, [this] { cbAcentos_->setEnabled(false); });
    auto* modos = new QHBoxLayout(panel4);
    modos->setContentsMargins(0, 0, 0, 0);
    modos->addWidget(lbModo_);
    modos->addWidget(rbNormal_);
    modos->addWidget(rbTexto_);
    modos->addWidget(cbAcentos_);

    opcoes->addWidget(ordenar);
    opcoes->addWidget(rbCPF_);
    opcoes->addWidget(rbNome_);
    opcoes->addStretch(1);
    opcoes->addWidget(panel4);
    AdicionarOpcoes(opcoes);
}

// While MontarOpcoes has not yet run there are no mode controls, and the base's part is all that
// is done. The accent box needs two conditions, printing enabled and text mode chosen; otherwise
// enabling the dialog in normal mode would open it too.
void TfrImpressaoRecibo::HabilitarImpressao(bool habilitar)
{
    TfrImpressaoEntregue::HabilitarImpressao(habilitar);
    if (!rbNormal_)
        return;
    for (QWidget* controle :
         {static_cast<QWidget*>(rbNormal_), static_cast<QWidget*>(rbTexto_), static_cast<QWidget*>(lbModo_)})
        controle->setEnabled(habilitar);
    cbAcentos_->setEnabled(habilitar && rbTexto_->isChecked());
}

bool TfrImpressaoRecibo::Oferece(const ReciboJulgado& /*recibo*/)
{
    return true;
}

bool TfrImpressaoRecibo::PerguntarPasta() const
{
    // A second click in a row lists the same folder again without asking.
    return UltimoLocal() != BotaoPastas() || Pasta().isEmpty();
}

// An insertion sort that returns positions, not texts. Equal names are stepped over by `<= 0`, so
// they keep their order: names B, A, B give 1, 0, 2. The comparison goes by character code, so an
// accented capital comes after Z.
std::vector<int> TfrImpressaoRecibo::OrdenarPorNome(const QStringList& itens)
{
    std::vector<int> ordem;
    for (int i = 0; i < itens.size(); ++i) {
        // The name starts at 21 because the formatted CPF takes 14 places: 14 + 3 + 1 + 3. A
        // shorter text gives an empty key and sorts first.
        const QString chave = itens[i].mid(kInicioNome);
        auto posicao = ordem.begin();
        while (posicao != ordem.end() &&
               itens[*posicao].mid(kInicioNome).compare(chave, Qt::CaseSensitive) <= 0)
            ++posicao;
        ordem.insert(posicao, i);
    }
    return ordem;
}

// By CPF the items go back in the order they came; by name they are copied in the order of the
// positions found.
std::vector<TfrImpressaoEntregue::Item> TfrImpressaoRecibo::Ordenar(std::vector<Item> itens) const
{
    if (!rbNome_->isChecked())
        return itens;
    QStringList textos;
    for (const Item& item : itens)
        textos << item.texto;
    std::vector<Item> ordenados;
    for (int posicao : OrdenarPorNome(textos))
        ordenados.push_back(itens[static_cast<std::size_t>(posicao)]);
    return ordenados;
}

// Until a place has been chosen there is no list to put in order.
void TfrImpressaoRecibo::rbCPFClick()
{
    if (UltimoLocal())
        EscolherLocal(UltimoLocal());
}

void TfrImpressaoRecibo::Imprimir(const std::vector<QListWidgetItem*>& selecionados)
{
    // Both modes print a receipt only for its own file, each item checked as it is printed: one
    // that fails is told and stays selected, and the others print.
    if (!rbTexto_->isChecked()) {
        // Reading and printing are two steps: the outer function loads the data, and the one it
        // returns keeps them by value until the report is added.
        ImprimirSelecionados(
            selecionados,
            [](const QString& cpf, const QString& pasta, const QString& arquivo) -> Impressao {
                const auto dados = TfrImpressaoReciboRB::Ler(cpf, pasta, arquivo);
                return [dados](ExecucaoImpressao& execucao) {
                    execucao.Adicionar(TfrImpressaoReciboRB::Montar(*dados));
                };
            },
            false);
        return;
    }
    // Any answer but OK leaves without printing.
    if (TMsgErro::MostrarDialogo(kModoTextoRecibo, QString(), TTipoDialogo::Aviso, BotaoOk | BotaoCancelar) !=
        TResultadoModal::Ok)
        return;
    // Plain text leaves the items selected.
    ImprimirSelecionados(
        selecionados,
        [acento = cbAcentos_->currentText()](const QString&, const QString& pasta,
                                             const QString& arquivo) -> Impressao {
            const auto lido = ImpressaoReciboTXT::Ler(pasta, arquivo);
            return [lido, acento](ExecucaoImpressao& execucao) {
                ImpressaoReciboTXT::Imprimir(*lido, acento, &execucao);
            };
        },
        true);
}
