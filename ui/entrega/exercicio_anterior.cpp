#include "ui/entrega/exercicio_anterior.h"

#include "delivery/copia_seguranca.h"
#include "delivery/importador_txt.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/sondagem_pasta.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/cursor_espera.h"
#include "ui/comum/exibidor_dialogo_qt.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>
#include <memory>
#include <sys/stat.h>

namespace
{

QString TextoPergunta()
{
    return QStringLiteral(
        "O programa permite a importação de determinados dados da Declaração de Ajuste Anual "
        "do exercício de 2005, inclusive a declaração de bens.\n\nPara saber que  dados "
        "podem ser   importados,  clique  no botão <Ajuda> ou pressione a tecla F1.\n\nA  "
        "importação  é   feita  para  o  mesmo  modelo  de  declaração utilizado em 2005, "
        "Completo ou Simplificado.\n\nApós  a  importação  dos  dados,  se  desejar  mudar "
        "de modelo, escolha, no menu Ferramentas, a opção Converter para ...\n\nDeseja "
        "importar dados da declaração de 2005?");
}

QPushButton* BotaoExercicioAnterior(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

QString MotivoExercicioAnterior(const std::exception& e)
{
    if (const auto* vesk = dynamic_cast<const EVeskBase*>(&e))
        return vesk->Mensagem();
    return QString::fromLocal8Bit(e.what());
}

// Two chosen files of one taxpayer (their names begin with the same CPF).
bool MesmoCpfDuasVezes(const QStringList& arquivos)
{
    for (qsizetype i = 0; i < arquivos.size(); ++i)
        for (qsizetype j = i + 1; j < arquivos.size(); ++j)
            if (QFileInfo(arquivos[i]).fileName().left(11) == QFileInfo(arquivos[j]).fileName().left(11))
                return true;
    return false;
}

// What a run of the import did with each chosen file, told at its end when several were chosen
// and not all of them were imported.
struct ResumoImportacao {
    QStringList importados;
    QStringList naoImportados;

    void NaoImportado(const QString& nome, const QString& motivo)
    {
        naoImportados << QStringLiteral("%1: %2").arg(nome, motivo);
    }
    void Mostrar() const
    {
        const QString nenhuma = QStringLiteral("nenhuma");
        TMsgErro::MostrarAviso(ImportaExercicioAnterior::kImportacaoParcial,
                               {importados.isEmpty() ? nenhuma : importados.join(u'\n'),
                                naoImportados.isEmpty() ? nenhuma : naoImportados.join(u'\n')});
    }
};

// Imports the chosen files in turn, noting in `resumo` what became of each and in `ultima` the
// identity read last. False when a failure stopped the run: it was told, and with several files
// chosen so was what became of each.
bool ImportarCada(const QStringList& arquivos, IImportacao& importador, ResumoImportacao& resumo,
                  std::shared_ptr<IdDeclaracao>& ultima)
{
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        const QString& arquivo = arquivos[i];
        const QString nome = QFileInfo(arquivo).fileName();
        const QString extensao = nome.right(4);
        if (extensao != QLatin1String(".DEC") && extensao != QLatin1String(".DBK")) {
            TMsgErro::MostrarInformacao(QStringLiteral("O arquivo %s não é uma declaração!"), {nome});
            resumo.NaoImportado(nome, QStringLiteral("não é uma declaração"));
            continue;
        }
        try {
            TCursorEspera espera;
            // The file and its receipt are read in their folder on a helper, the window drawn
            // meanwhile: a folder that stops answering holds neither the window nor the store, whose
            // change stays here, from what was read.
            const ArquivosLidos lidos(CopiaSeguranca::LerEscolhidoComRecibo(arquivo));
            bool importada = false;
            ultima = ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador, &importada);
            if (importada)
                resumo.importados << nome;
            else
                resumo.NaoImportado(nome, QStringLiteral("mantida a declaração que já existia"));
        } catch (const EArquivoDesteExercicio& e) {
            TMsgErro::MostrarErro(QStringLiteral("%s"), {e.Mensagem()});
            resumo.NaoImportado(nome, QStringLiteral("é uma declaração do exercício de 2006"));
        } catch (const EInvalido& e) {
            TMsgErro::MostrarErro(QStringLiteral("Erro: %s na importação da declaração do arquivo %s"),
                                  {e.Mensagem(), arquivo});
            resumo.NaoImportado(nome, e.Mensagem());
        } catch (const std::exception& e) {
            TMsgErro::MostrarErro(QStringLiteral("%s"), {MotivoExercicioAnterior(e)});
            resumo.NaoImportado(nome, MotivoExercicioAnterior(e));
            for (qsizetype j = i + 1; j < arquivos.size(); ++j)
                resumo.NaoImportado(QFileInfo(arquivos[j]).fileName(),
                                    QStringLiteral("a importação parou antes deste arquivo"));
            if (arquivos.size() > 1)
                resumo.Mostrar();
            return false;
        }
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The question

TfrImpExercAnterior::TfrImpExercAnterior(QWidget* dono) : QDialog(dono ? dono : QApplication::activeWindow())
{
    setWindowTitle(kTitulo);
    setProperty("helpContext", ContextoAjuda);
    auto* lTexto = new QLabel(TextoPergunta(), this);
    lTexto->setObjectName(QStringLiteral("lTexto"));
    lTexto->setWordWrap(true);
    lTexto->setTextFormat(Qt::PlainText);
    auto* bSim = BotaoExercicioAnterior(QStringLiteral("&Sim"), "bSim", this);
    auto* bNao = BotaoExercicioAnterior(QStringLiteral("&Não"), "bNao", this);
    auto* bAjuda = BotaoExercicioAnterior(QStringLiteral("&Ajuda"), "bAjuda", this);
    bAjuda->setProperty("helpContext", ContextoAjuda);
    bNao->setDefault(true);
    connect(bSim, &QPushButton::clicked, this, [this] { done(static_cast<int>(TResultadoModal::Sim)); });
    connect(bNao, &QPushButton::clicked, this, [this] { done(static_cast<int>(TResultadoModal::Nao)); });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* botao : {bSim, bNao, bAjuda})
        botoes->addWidget(botao);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lTexto);
    layout->addLayout(botoes);
    resize(460, 300);
}

TPedidoDialogo TfrImpExercAnterior::Pedido()
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Personalizado;
    pedido.titulo = kTitulo;
    pedido.texto = TextoPergunta();
    pedido.botoes = BotaoSim | BotaoNao;
    pedido.contextoAjuda = ContextoAjuda;
    pedido.respostaPadrao = TResultadoModal::Nao;
    return pedido;
}

bool TfrImpExercAnterior::Executar()
{
    const int resposta = exec();
    if (resposta == static_cast<int>(TResultadoModal::Sim))
        return true;
    if (resposta == static_cast<int>(TResultadoModal::Nao))
        return false;
    throw ECancelamento(QStringLiteral("Operação cancelada"));
}

bool TfrImpExercAnterior::Perguntar(QWidget* dono)
{
    const auto exibidor = TMsgErro::Exibidor();
    if (!std::dynamic_pointer_cast<ExibidorDialogoQt>(exibidor)) {
        const TResultadoModal resposta =
            exibidor ? exibidor->Exibir(Pedido()) : TMsgErro::RespostaPadrao(Pedido());
        if (resposta != TResultadoModal::Sim && resposta != TResultadoModal::Nao)
            throw ECancelamento(QStringLiteral("Operação cancelada"));
        return resposta == TResultadoModal::Sim;
    }
    TfrImpExercAnterior dialogo(dono);
    return dialogo.Executar();
}

// ---------------------------------------------------------------------------------------------
// The import

QString ImportaExercicioAnterior::PastaInicial()
{
    const QString guardada = TIni::Create()->LerString(QStringLiteral("Dir"), kSecaoPasta).trimmed();
    // Asked within the bounded wait: the folder kept may be on a share gone since.
    struct stat info = {};
    if (!guardada.isEmpty() && SondarPasta(guardada, info) && S_ISDIR(info.st_mode))
        return guardada;
    return QDir::homePath();
}

namespace
{

// Whether the folder holds a declaration file of last year: a "*.DEC" whose header is of last year's
// layout (this year's files, recorded into the folder remembered, are not what the notice announces).
// Listed and read on a helper within the bounded wait: a folder that answered its question may still
// hold its listing. One that does not answer holds none.
bool TemDeclaracoesDoAnoAnterior(const QString& pasta)
{
    const auto tem = std::make_shared<std::atomic<bool>>(false);
    ExecutarLadoALado({{pasta, [pasta, tem] {
                            const QDir dir(pasta);
                            for (const QString& nome : LerNomesDaPasta(pasta)) {
                                if (AbandonadoPeloPedinte())
                                    return;
                                // Only a regular file's header is read: a folder under such a name counts for
                                // nothing.
                                if (nome.endsWith(QStringLiteral(".dec"), Qt::CaseInsensitive) &&
                                    LayoutDoArquivo(dir.filePath(nome)) ==
                                        LayoutDoHeader::ExercicioAnterior) {
                                    *tem = true;
                                    return;
                                }
                            }
                        }}});
    return *tem;
}

} // namespace

std::shared_ptr<IdDeclaracao> ImportaExercicioAnterior::Importar(bool anunciar, QWidget* dono)
{
    TOpenDialogVesk dialogo(dono);
    QString pasta = PastaInicial();
    if (TemDeclaracoesDoAnoAnterior(pasta))
        TMsgErro::MostrarInformacao(kAvisoPasta);
    dialogo.SetPastaInicial(pasta);
    dialogo.SetTitulo(QStringLiteral("Importação de dados da Declaração do VESK 2005"));
    dialogo.SetMultiplos(true);
    dialogo.SetPartes(TOpenDialogVesk::TodasAsPartes & ~TOpenDialogVesk::ParteNomeArquivo);
    const QString m = QString(11, u'?') + QStringLiteral("-VESK-2005-2004");
    dialogo.SetFiltro(QStringLiteral("Arquivos VESK-2005-2004|") + m + QStringLiteral("-ORIGI.DBK;") + m +
                      QStringLiteral("-RETIF.DBK;") + m + QStringLiteral("-ORIGI.DEC;") + m +
                      QStringLiteral("-RETIF.DEC"));
    dialogo.SetLegendaOk(QStringLiteral("&Importar"));
    dialogo.SetContextoAjuda(TfrImpExercAnterior::ContextoAjuda);
    auto fachada = FabricaVesk::ObterFachada();
    ImportadorTXT importador;
    if (!dialogo.Executar())
        return nullptr;
    const QStringList arquivos = dialogo.Arquivos();
    TIni::Create()->GravarString(QStringLiteral("Dir"), kSecaoPasta, dialogo.Pasta(),
                                 QStringLiteral("a pasta escolhida para a importação de dados da "
                                                "declaração do VESK 2005"));
    if (MesmoCpfDuasVezes(arquivos) &&
        TMsgErro::ConfirmarCancelarIgnorar(kMesmoCpf) == TResultadoModal::Cancelar)
        return nullptr;

    std::shared_ptr<IdDeclaracao> ultima;
    ResumoImportacao resumo;
    if (!ImportarCada(arquivos, importador, resumo, ultima))
        return nullptr;
    const bool importou = !resumo.importados.isEmpty();
    if (importou && arquivos.size() > 1) {
        if (resumo.naoImportados.isEmpty())
            TMsgErro::MostrarInformacao(QStringLiteral("Importação de declarações realizada com sucesso."));
        else
            resumo.Mostrar();
        return nullptr;
    }
    if (importou && anunciar && ultima) {
        TMsgErro::MostrarInformacao(
            QStringLiteral("Importação da declaração de %s, CPF: %s, realizada com sucesso."),
            {ultima->GetNome().trimmed(), ultima->GetCPFFormatado()});
        return nullptr;
    }
    if (!ultima)
        return nullptr;
    // The stored declaration of that taxpayer, as the store lists it.
    auto armazenada = fachada->RecuperarIdDeclaracao(ultima->GetIDDeclaracao());
    return armazenada ? armazenada : ultima;
}
