// The print dialog's actions: the pages of one declaration, the selection of parts, the
// declaration and its side reports (report layout or text), and the quota slips.

#include "ui/impressao/impressao.h"

#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "printing/darf.h"
#include "printing/destino_impressao.h"
#include "printing/impressao_declaracao_txt.h"
#include "printing/relatorio_declaracao.h"
#include "printing/relatorios_anexos.h"
#include "ui/comum/cursor_espera.h"
#include "ui/widgets/lista_declaracoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace
{

const QString kSelic = QStringLiteral(
    "O pagamento da primeira quota ou quota única até a data de vencimento não sofre qualquer acréscimo. Nas "
    "demais quotas, mesmo se recolhidas no prazo legal, serão acrescidos juros SELIC calculados de "
    "01/05/2006 "
    "até o mês anterior ao do pgto e 1% no mês do pgto.");
const QString kModoTexto = QStringLiteral(
    "O programa VESK2006 permite também a impressão em modo texto (com acento ou sem acento), mais rápida e "
    "de "
    "menor custo. A qualidade, no entanto, é inferior, pois não há recursos gráficos e não são mostrados "
    "quadros, negritos etc. Caso deseje uma impressão melhor, porém mais onerosa e demorada, volte para o "
    "quadro anterior e selecione modo normal.");
const QString kValorMinimo =
    QStringLiteral("É vedado o recolhimento de tributos e contribuições administrados pela Secretaria da "
                   "Fiscoria cujo valor total seja inferior a R$10,00.");
const QString kSelecioneOQue = QStringLiteral("Selecione o que deseja imprimir");
const QString kSemCodigoBarras = QStringLiteral("Não foi possivel imprimir o Darf com código de barras");
const QString kFim = QStringLiteral("Fim da impressão.");
// Slips of several taxpayers to the file the settings name go to files of their own.
const QString kFimEmArquivos = QStringLiteral("Fim da impressão.%lO que foi impresso foi gravado em:%l%s^");
// Takes two arguments in this order: the failure's message, then the paths written before it, one
// per line.
const QString kGravadosAntesDaFalha = QStringLiteral("%s%lAntes da falha foram gravados:%l%s^");
// Filled by QString::arg in one call with CPF, name and reason. The three go in together, so a
// percent sign followed by a digit inside a name is not taken for another place to fill.
const QString kNaoImpressa = QStringLiteral("A declaração de %1 - %2 não pôde ser impressa: %3");
const QString kNadaImpresso = QStringLiteral("Nenhuma declaração foi impressa.");
// Slips of several declarations: those with no tax to pay have none.
const QString kNenhumDarf =
    QStringLiteral("nenhuma das declarações escolhidas tem imposto a pagar: nenhum DARF foi impresso");
const QString kSemDarf =
    QStringLiteral("Não foi impresso DARF para as declarações sem imposto a pagar:%l%s^");
// A declaration as the user knows it: its CPF and its taxpayer's name.
QString Nomeada(const IdDeclaracao& declaracao)
{
    return QStringLiteral("%1 - %2").arg(declaracao.GetCPFFormatado(), declaracao.GetNome());
}

} // namespace

// A declaration that is not recovered counts as having no quotas, which the callers treat as
// nothing to print. The leading :: is needed: inside the class the plain name finds this member,
// not the function that counts on a Declaracao.
int TfrImpressao::ObterQuantidadeQuotas(const std::shared_ptr<IdDeclaracao>& declaracao)
{
    Declaracao* d = fachada_->RecuperarDeclaracao(declaracao);
    return d ? ::ObterQuantidadeQuotas(*d) : 0;
}

// True means that the value is refused, so ImprimirQuotas stops on true. A declaration that is not
// recovered gives false, as if there were nothing to refuse.
bool TfrImpressao::ValidarValorMinimo(const std::shared_ptr<IdDeclaracao>& declaracao)
{
    Declaracao* d = fachada_->RecuperarDeclaracao(declaracao);
    return d && ::ValidarValorMinimo(*d);
}

bool TfrImpressao::IniciarComDeclaracao(const std::shared_ptr<IdDeclaracao>& declaracao)
{
    // Stored first because PrepararPaginas and the quota count read the member. It stays set when
    // the preparation returns false or throws; bOKClick clears it after a read failure.
    declaracao_ = declaracao;
    return PrepararPaginas();
}

// The pages of one declaration: the quotas in slip modes, the choice of whole or parts otherwise.
bool TfrImpressao::PrepararPaginas()
{
    // The quotas are counted before any page or button is swapped, so a false or an exception
    // leaves the list page and its OK button showing.
    if (modo_ != Modo::Declaracao) {
        if (!PrepararPaginaQuotas())
            return false;
        paginas_->setCurrentWidget(tsQuotasDarf_);
    } else {
        paginas_->setCurrentWidget(tsTodaOuPartes_);
    }
    bOK_->hide();
    lSelecione_->hide();
    bImprimir_->show();
    bImprimir_->setDefault(true);
    lCpf_->show();
    eCpf_->show();
    eCpf_->setText(declaracao_->GetCPFFormatado());
    return true;
}

bool TfrImpressao::PrepararPaginaQuotas()
{
    // The count enables the first n boxes. With n = 3, boxes 0 to 2 are enabled and 3 to 5
    // disabled; in barcode mode the same 3 becomes 1 and the first box alone is offered.
    // quotasOferecidas_ later bounds the loops over cbQuotas_, so it must stay within the six
    // boxes.
    int n = ObterQuantidadeQuotas(declaracao_);
    if (modo_ == Modo::DarfCodigoBarras && n > 0)
        n = 1;
    quotasOferecidas_ = n;
    cbTodasQuotas_->setEnabled(n > 0);
    for (int i = 0; i < static_cast<int>(cbQuotas_.size()); ++i)
        cbQuotas_[i]->setEnabled(i < n);
    // The notice is about the interest on the quotas after the first, so a declaration with a
    // single quota does not bring it up.
    if (n > 1 && modo_ != Modo::DarfCodigoBarras)
        AvisarSelic();
    if (n == 0) {
        bImprimir_->setEnabled(false);
        TMsgErro::MostrarInformacao(QStringLiteral("Não existe Darf a ser impresso"));
        return false;
    }
    return true;
}

void TfrImpressao::AvisarSelic()
{
    TMsgErro::MostrarDialogo(kSelic, QString(), TTipoDialogo::Aviso, BotaoOk, 7004);
    // Remembered so that a run over several declarations gives the notice once.
    // PrepararPaginaQuotas does not look at this flag.
    selicAvisada_ = true;
}

// The number chosen decides the path: none gives a warning and keeps the list, one goes on to the
// pages of that declaration, and two or more are printed at once without passing through those
// pages.
void TfrImpressao::bOKClick()
{
    const auto selecionadas = lista_->Selecionadas();
    if (selecionadas.empty()) {
        TMsgErro::MostrarAviso(QStringLiteral("Selecione os contribuintes cujos dados deseja imprimir !"));
        return;
    }
    if (selecionadas.size() == 1) {
        // Chosen here, not open in the program: a stored file that does not read is this
        // declaration's alone, told as the several's are, and the list stays to choose another.
        daLista_ = true;
        try {
            if (!IniciarComDeclaracao(selecionadas.front()))
                reject();
        } catch (const ERepositorioXMLError& erro) {
            // IniciarComDeclaracao stored the declaration before its file failed to read. Clearing
            // the member keeps the dialog from holding it while the list waits for another choice;
            // the message can still name it because selecionadas holds its own pointer.
            declaracao_.reset();
            TMsgErro::MostrarErro(QStringLiteral("%s"), {NaoImpressa(*selecionadas.front(), erro)});
        }
        return;
    }
    ImprimirSelecionadas(selecionadas);
}

// Several declarations: each printed whole, or its slips, with nothing asked in between. One whose
// stored files do not read is named with why, and prints no part of itself; the others print.
void TfrImpressao::ImprimirSelecionadas(const std::vector<std::shared_ptr<IdDeclaracao>>& declaracoes)
{
    // Read failures are caught inside the loop, one declaration at a time, so they never reach
    // Imprimindo's handler, which would end the whole run. Other exceptions do leave the loop and
    // stop it.
    Imprimindo([&](ExecucaoImpressao& execucao) {
        QStringList naoImpressas;
        for (const auto& declaracao : declaracoes) {
            declaracao_ = declaracao;
            eCpf_->setText(declaracao->GetCPFFormatado());
            try {
                if (!ImprimirUmaDasSelecionadas(declaracao, execucao))
                    semImposto_ << Nomeada(*declaracao);
            } catch (const ERepositorioXMLError& erro) {
                naoImpressas << kNaoImpressa.arg(declaracao->GetCPFFormatado(), declaracao->GetNome(),
                                                 erro.Mensagem());
            }
        }
        if (naoImpressas.isEmpty())
            return;
        // Throwing takes the run to Imprimindo's EErroImpressao handler, which puts the page back
        // and leaves the dialog open. A plain return would go on to Finalizar, which announces the
        // end and closes. When something was printed, the failures are told below and the run
        // still finishes normally.
        if (execucao.Vazia())
            throw EErroImpressao(naoImpressas.join(u'\n') + u'\n' + kNadaImpresso);
        TMsgErro::MostrarErro(QStringLiteral("%s"), {naoImpressas.join(u'\n')});
    });
}

QString TfrImpressao::NaoImpressa(const IdDeclaracao& declaracao, const ERepositorioXMLError& erro)
{
    return kNaoImpressa.arg(declaracao.GetCPFFormatado(), declaracao.GetNome(), erro.Mensagem()) + u'\n' +
           kNadaImpresso;
}

bool TfrImpressao::ImprimirUmaDasSelecionadas(const std::shared_ptr<IdDeclaracao>& declaracao,
                                              ExecucaoImpressao& execucao)
{
    if (modo_ == Modo::DarfCodigoBarras) {
        // The slip's texts are all read before the library is called.
        if (ObterQuantidadeQuotas(declaracao) == 0)
            return false;
        // The result is not used: ImprimirCodigoBarras has already shown its error, and a false
        // from here would list the declaration among those with no tax to pay.
        ImprimirCodigoBarras(declaracao, execucao);
        return true;
    }
    // Its documents join the run once all of them were made: a declaration whose stored files fail
    // halfway prints no part of itself.
    ExecucaoImpressao daDeclaracao;
    if (modo_ == Modo::Declaracao) {
        ExecutarImpressaoDeclaracao(declaracao, nullptr, daDeclaracao);
    } else {
        const int n = ObterQuantidadeQuotas(declaracao);
        if (n == 0)
            return false;
        // In a run of several, the first declaration with more than one quota brings up the notice
        // and the later ones find the flag set.
        if (n > 1 && !selicAvisada_)
            AvisarSelic();
        ImprimirQuotasDe(declaracao, n, daDeclaracao);
    }
    execucao.Juntar(std::move(daDeclaracao));
    return true;
}

// Also called by bImprimirClick to move from the first page to the parts. The groups are swapped
// for a simplified declaration; for a complete one they are left as they stand.
void TfrImpressao::rbPartesClick()
{
    rbPartes_->setChecked(true);
    cbEspolioSaida_->setText(QStringLiteral("Espolio"));
    if (declaracao_ && !declaracao_->GetCompleta()) {
        gbQuadrosBox_->hide();
        gbQuadrosBox_->setEnabled(false);
        gbQuadrosBoxSimpl_->show();
        gbQuadrosBoxSimpl_->setEnabled(true);
    }
    paginas_->setCurrentWidget(tsPartesDeclaracao_);
}

// Text output has no choice of paper here: A4 is checked before Letter is disabled, so the
// disabled button is never left as the chosen one.
void TfrImpressao::rbTextoClick()
{
    cbPorta_->setEnabled(true);
    cbAcentos_->setEnabled(true);
    rbA4_->setChecked(true);
    rbLetter_->setEnabled(false);
    gbTipoImpressao_->setEnabled(false);
}

// Lifts the locks set by rbTextoClick but does not bring back the earlier paper: A4 stays checked
// until the user picks Letter again.
void TfrImpressao::rbNormalClick()
{
    cbPorta_->setEnabled(false);
    cbAcentos_->setEnabled(false);
    rbLetter_->setEnabled(true);
    gbTipoImpressao_->setEnabled(true);
}

// Starts from a fresh SrVisible and clears the flag of each unchecked box, while marcados counts
// the checked ones. With the summary alone checked, every flag in the model's list is cleared and
// marcados is 1. declaracao_ must be set, since its model picks the list of boxes. The rural and
// variable-income boxes are not counted; AlgumAnexoMarcado answers for them.
std::unique_ptr<SrVisible> TfrImpressao::MontarSelecao(int& marcados) const
{
    auto selecao = std::make_unique<SrVisible>();
    const bool completa = declaracao_->GetCompleta();
    marcados = 0;
    for (const auto& [caixa, flag] : completa ? quadrosCompleta_ : quadrosSimplificada_) {
        if (caixa->isChecked()) {
            ++marcados;
            continue;
        }
        selecao->Set(flag, false);
        // The spouse's box stands for both spouse parts.
        if (flag == SrVisible::ConjugeComp)
            selecao->SetConjugeSimp(false);
    }
    // The summary has a single box but a flag for each model, so it is handled apart from the
    // lists.
    if (cbResumo_->isChecked())
        ++marcados;
    else
        selecao->Set(completa ? SrVisible::Resumo : SrVisible::ResumoSimpl, false);
    return selecao;
}

bool TfrImpressao::AlgumAnexoMarcado() const
{
    return cbRendaVariavel_->isChecked() || cbRuralBrasil_->isChecked() || cbRuralExterior_->isChecked();
}

void TfrImpressao::bImprimirClick()
{
    // Asked before the page is looked at, so in text mode it also appears on the click that merely
    // opens the parts page. Any answer other than OK leaves the dialog untouched.
    if (rbTexto_->isChecked() && modo_ == Modo::Declaracao &&
        TMsgErro::MostrarDialogo(kModoTexto, QString(), TTipoDialogo::Aviso, BotaoOk | BotaoCancelar) !=
            TResultadoModal::Ok)
        return;
    // The page showing is the dialog's state and decides what the button does. It has to be read
    // before Imprimindo, which switches to the progress page.
    QWidget* pagina = paginas_->currentWidget();
    if (pagina == tsTodaOuPartes_) {
        if (rbPartes_->isChecked()) {
            rbPartesClick();
            return;
        }
        Imprimindo([&](ExecucaoImpressao& e) { ExecutarImpressaoDeclaracao(declaracao_, nullptr, e); });
        return;
    }
    if (pagina == tsPartesDeclaracao_) {
        int marcados = 0;
        const auto selecao = MontarSelecao(marcados);
        if (marcados == 0 && !AlgumAnexoMarcado()) {
            TMsgErro::MostrarAviso(kSelecioneOQue);
            return;
        }
        // The lambda borrows selecao. That holds because Imprimindo calls it before returning and
        // does not keep it.
        Imprimindo([&](ExecucaoImpressao& e) { ExecutarImpressaoDeclaracao(declaracao_, selecao.get(), e); });
        return;
    }
    if (pagina == tsQuotasDarf_)
        ImprimirQuotas();
}

void TfrImpressao::ExecutarImpressaoDeclaracao(const std::shared_ptr<IdDeclaracao>& declaracao,
                                               const SrVisible* selecao, ExecucaoImpressao& execucao)
{
    declaracao_ = declaracao;
    eCpf_->setText(declaracao->GetCPFFormatado());
    // rbToda_ decides whether everything is printed, not a null selecao, so a caller that passes
    // null to get every part needs rbToda_ checked.
    const bool toda = rbToda_->isChecked();
    if (rbTexto_->isChecked()) {
        // The text printer takes the rural and variable-income choices as flags of the selection
        // itself, where the report layout prints them as separate reports. They are set on a copy
        // because the caller's selection is const.
        std::unique_ptr<SrVisible> texto = selecao ? std::make_unique<SrVisible>(*selecao) : nullptr;
        if (!toda && texto) {
            texto->SetAtividadeRuralBrasil(cbRuralBrasil_->isChecked());
            texto->SetAtividadeRuralExterior(cbRuralExterior_->isChecked());
            texto->SetRendaVariavel(cbRendaVariavel_->isChecked());
        }
        ImpressaoDeclaracaoTXT::Imprimir(declaracao, toda ? nullptr : texto.get(), cbPorta_->currentText(),
                                         cbAcentos_->currentText(), &execucao);
        return;
    }
    const bool carta = rbLetter_->isChecked();
    // MontarSelecao is run again just for its count; the selection it returns is dropped. With no
    // part checked but a rural box checked, marcados is 0, so the main report is skipped and the
    // rural one still prints.
    int marcados = 0;
    if (!toda && selecao)
        MontarSelecao(marcados);
    if (toda || marcados > 0) {
        TfrImpressaoDeclaracao relatorio(fachada_);
        relatorio.DefinirPapel(carta);
        relatorio.Imprimir(declaracao, selecao, &execucao);
    }
    if (toda || cbRuralBrasil_->isChecked() || cbRuralExterior_->isChecked()) {
        // False is the activity in Brazil and true the one abroad. With the box for abroad alone
        // checked, the first pass is skipped and the second prints; for the whole declaration both
        // passes run.
        for (const bool exterior : {false, true}) {
            if (!toda && !(exterior ? cbRuralExterior_ : cbRuralBrasil_)->isChecked())
                continue;
            TfrImpressaoAtividadeRural rural(fachada_);
            rural.DefinirPapel(carta);
            rural.Imprimir(*declaracao, exterior, &execucao);
        }
    }
    if (toda || cbRendaVariavel_->isChecked()) {
        TfrImpressaoRendaVariavel rendaVariavel(fachada_);
        rendaVariavel.DefinirPapel(carta);
        rendaVariavel.Imprimir(*declaracao, &execucao);
    }
}

void TfrImpressao::ImprimirQuotas()
{
    if (ValidarValorMinimo(declaracao_)) {
        TMsgErro::MostrarInformacao(kValorMinimo);
        return;
    }
    // Looks at the offered boxes alone, so a check left on a disabled box beyond them does not
    // count as a choice.
    bool algumaMarcada = false;
    for (int i = 0; i < quotasOferecidas_; ++i)
        algumaMarcada = algumaMarcada || cbQuotas_[i]->isChecked();
    if (!algumaMarcada) {
        TMsgErro::MostrarAviso(kSelecioneOQue);
        return;
    }
    Imprimindo([&](ExecucaoImpressao& execucao) {
        if (modo_ == Modo::DarfCodigoBarras) {
            ImprimirCodigoBarras(declaracao_, execucao);
            return;
        }
        TfrImpressaoDarfRB slip(fachada_);
        // Box i stands for quota i + 1. The second argument says that the declaration has a single
        // quota, not that a single box was checked: with three offered and the first and third
        // checked, the calls are for quotas 1 and 3, both with false.
        for (int i = 0; i < quotasOferecidas_; ++i)
            if (cbQuotas_[i]->isChecked())
                slip.Imprimir(i + 1, quotasOferecidas_ == 1, declaracao_, &execucao);
    });
}

// Prints every quota from 1 to quotas without looking at the boxes, which belong to the page of a
// single declaration.
void TfrImpressao::ImprimirQuotasDe(const std::shared_ptr<IdDeclaracao>& declaracao, int quotas,
                                    ExecucaoImpressao& execucao)
{
    TfrImpressaoDarfRB slip(fachada_);
    for (int quota = 1; quota <= quotas; ++quota)
        slip.Imprimir(quota, quotas == 1, declaracao, &execucao);
}

bool TfrImpressao::ImprimirCodigoBarras(const std::shared_ptr<IdDeclaracao>& declaracao,
                                        ExecucaoImpressao& execucao)
{
    if (ImpressaoDarf::Imprimir(*fachada_, 1, declaracao, &execucao))
        return true;
    TMsgErro::MostrarErro(kSemCodigoBarras);
    return false;
}

// Runs the print synchronously on the progress page. Each failure path puts the earlier page back,
// so the user can try again from there; success goes on to Finalizar. semImposto_ is cleared first
// so that names from an earlier attempt do not show up in this one's message.
void TfrImpressao::Imprimindo(const std::function<void(ExecucaoImpressao&)>& imprimir)
{
    QWidget* anterior = paginas_->currentWidget();
    semImposto_.clear();
    paginas_->setCurrentWidget(tsGauge_);
    // Lets the progress page be painted before the print holds the thread. User input is held
    // back, so a second click cannot start another print inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Declared outside the try so that the EErroImpressao handler can still ask which files were
    // written.
    ExecucaoImpressao execucao;
    try {
        // Lives inside the try block, so it is destroyed before a handler shows its message.
        // Concluir is in the same block, and its failures are therefore handled like those of the
        // print.
        TCursorEspera espera;
        imprimir(execucao);
        execucao.Concluir();
    } catch (const ERepositorioXMLError& erro) {
        paginas_->setCurrentWidget(anterior);
        // The open declaration's own failure is the program's to handle: it closes that declaration.
        if (!daLista_)
            throw;
        TMsgErro::MostrarErro(QStringLiteral("%s"), {NaoImpressa(*declaracao_, erro)});
        return;
    } catch (const EErroImpressao& erro) {
        paginas_->setCurrentWidget(anterior);
        // Files of the run written before the failure stay: the user is told which.
        const QStringList gravados = execucao.ArquivosGravados();
        if (gravados.isEmpty())
            TMsgErro::MostrarErro(QStringLiteral("%s"), {erro.Mensagem()});
        else
            TMsgErro::MostrarErro(kGravadosAntesDaFalha, {erro.Mensagem(), gravados.join(u'\n')});
        return;
    } catch (...) {
        paginas_->setCurrentWidget(anterior);
        throw;
    }
    // Outside the try: an exception raised while telling the result is not reported as a failed
    // print.
    Finalizar(execucao);
}

// The text and its arguments grow together, in the same order: first the files, then the
// declarations without slips. A piece added with a %s needs its argument added at the same point.
void TfrImpressao::Finalizar(const ExecucaoImpressao& execucao)
{
    const QStringList& gravados = execucao.GravadosNoArquivoConfigurado();
    QString texto = kFim;
    QVariantList argumentos;
    if (!gravados.isEmpty()) {
        texto = kFimEmArquivos;
        argumentos << gravados.join(u'\n');
    }
    // Slips of several declarations: those without any are told, all of them in a word.
    if (!semImposto_.isEmpty()) {
        // The closing ^ must come last, so it is taken off before more text is joined. With both
        // files and omitted declarations, the text ends in the ^ of kSemDarf and carries two
        // arguments; kFim has no ^ and loses nothing.
        texto.chop(texto.endsWith(u'^') ? 1 : 0);
        // With an empty run none of the declarations had a slip, so one sentence covers them all
        // and no names are listed; kNenhumDarf has no place for an argument.
        if (execucao.Vazia()) {
            texto += QStringLiteral("%l") + kNenhumDarf;
        } else {
            texto += QStringLiteral("%l") + kSemDarf;
            argumentos << semImposto_.join(u'\n');
        }
    }
    TMsgErro::MostrarInformacao(texto, argumentos);
    accept();
}
