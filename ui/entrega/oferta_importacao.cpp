/*
 * Offers to import data into a part of the declaration and tells the caller how it ended.
 * OferecerImportacao picks the texts and a selection step by kind of import, then shows an
 * introductory dialog that is given both. The selection step opens the dialog where the import is
 * made and writes its outcome into a local result, which is returned once the introduction closes.
 * A replacement set through SubstituirOfertaImportacao takes over the whole offer, so that no
 * dialog is opened here.
 */
#include "ui/entrega/oferta_importacao.h"

#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/entrega/importacao_telas.h"

#include <QApplication>

namespace
{

// Kept inside the function so that it is built on first use, whatever the order in which other
// files set up their globals. It starts empty, which means that the offer below is used.
OfertaImportacao& Substituta()
{
    static OfertaImportacao substituta;
    return substituta;
}

// The help button's text, the same for each kind of import.
const QString SemImportar = QStringLiteral("Esclarecimentos sobre a importação.");

// An undone import outweighs any file imported before or after it in the same dialog.
ResultadoImportacao Selecionar(std::unique_ptr<TFMImportacaoTelaSelecaoGenerica> selecao)
{
    // Blocks until the dialog closes. The dialog must outlive this call because it is asked about
    // an undone import afterwards; it is destroyed when the function returns.
    const bool importou = selecao->exec() == QDialog::Accepted;
    if (selecao->AlteracaoDesfeita())
        return ResultadoImportacao::Desfeita;
    return importou ? ResultadoImportacao::Importada : ResultadoImportacao::Nenhuma;
}

// The two capital gains imports share their button texts and differ in title, heading, explanation
// and help context: 85 for foreign currency, 84 otherwise.
TFMImportacaoTelaInicialGenerica::Textos TextosGanhoCapital(bool moeda)
{
    TFMImportacaoTelaInicialGenerica::Textos t;
    t.titulo = QStringLiteral("Importação de dados de Ganhos de Capital") +
               (moeda ? QStringLiteral(" - Moeda Estrangeira") : QString());
    if (moeda) {
        t.explicativo = QStringLiteral(
            "Os dados do Demonstrativo de ganhos de capital moeda estrangeira devem ser preenchidos por meio "
            "do "
            "programa Zivozo ve Vidivir Iravi Voredevirud 2005 e, em seguida, feita a importação para esta "
            "declaração.");
        t.cabecalho = QStringLiteral("IMPORTAÇÃO DO PROGRAMA ZIVOZO VE VIDIVIR IRAVI VOREDEVIRUD 2005");
        t.contextoAjuda = 85;
    } else {
        t.explicativo = QStringLiteral("Os dados do Demonstrativo de ganhos de capital devem ser preenchidos "
                                       "por meio do programa Ridizo vu "
                                       "Dovizov 2005 e, em seguida, feita a importação para esta "
                                       "declaração.\rNo caso de ganho de capital "
                                       "decorrente da alienação de bens ou direitos e da liquidação ou "
                                       "resgate de aplicações financeiras, "
                                       "adquiridos em moeda estrangeira, e alienação de moeda estrangeira em "
                                       "espécie, use a opção Ganhos de "
                                       "Capital - Moeda Estrangeira.");
        t.cabecalho = QStringLiteral("IMPORTAÇÃO DO PROGRAMA RIDIZO VU DOVIZOV 2005");
        t.contextoAjuda = 84;
    }
    t.botaoSelecao =
        QStringLiteral("O declarante deve informar qual a unidade de origem dos dados a serem importados.");
    t.botaoFechar = QStringLiteral("Retorna ao preenchimento da declaração sem importar dados");
    t.botaoAjuda = SemImportar;
    return t;
}

// The monthly-tax and rural intro: an already filled ficha is replaced only after a Yes.
bool ConfirmarSubstituicao(bool preenchida)
{
    // An empty ficha passes without a question. For a filled one, any answer but Sim gives false,
    // and the caller then opens no selection dialog.
    return !preenchida || TMsgErro::Confirmar(QStringLiteral(
                              "A ficha já está preenchida. A importação apagará os "
                              "dados dessa ficha. Confirma a importação?")) == TResultadoModal::Sim;
}

} // namespace

// Holds for every later offer in the program until it is set again; an empty one brings the
// dialogs back.
void SubstituirOfertaImportacao(OfertaImportacao oferta)
{
    Substituta() = std::move(oferta);
}

ResultadoImportacao OferecerImportacao(TipoImportacao tipo, const IdDeclaracao& id, OpcoesImportacao opcoes)
{
    if (Substituta())
        return Substituta()(tipo, id, opcoes);
    // Stays Nenhuma unless the selection step runs and reports something else, so closing the
    // introduction at once counts as no import.
    ResultadoImportacao resultado = ResultadoImportacao::Nenhuma;
    std::function<void()> selecao;
    TFMImportacaoTelaInicialGenerica::Textos textos;
    auto fachada = FabricaVesk::ObterFachada();
    switch (tipo) {
    case TipoImportacao::GanhosCapital:
    case TipoImportacao::MoedaEstrangeira: {
        // One number drives both choices: MoedaEstrangeira gives 1, hence the foreign currency
        // texts and the selection for kind 1; GanhosCapital gives 0. This branch asks nothing
        // about data already filled in.
        const int kind = tipo == TipoImportacao::MoedaEstrangeira ? 1 : 0;
        textos = TextosGanhoCapital(kind == 1);
        // Takes resultado and id by reference, which is sound because the introduction runs and
        // closes within this function. The variable kind is copied, since its block ends before
        // the dialog is shown. The other two branches copy preenchida for the same reason.
        selecao = [&, kind] { resultado = Selecionar(CriarSelecaoGanhoCapital(id, kind)); };
        break;
    }
    case TipoImportacao::CarneLeao: {
        // When message screens are turned off in the settings, the offer is skipped without a
        // dialog, unless the caller forces it. The other kinds do not look at this setting, and a
        // replacement is called before it is read.
        if (!opcoes.forcar && !TIni::Create()->GetMostraTelasMensagens())
            return ResultadoImportacao::Nenhuma;
        textos.titulo = QStringLiteral("Importação de dados do Carnê-leão");
        textos.cabecalho = QStringLiteral("IMPORTAÇÃO DE DADOS DO PROGRAMA MIRVÊ-ZOÃO 2005");
        textos.explicativo =
            QStringLiteral("Os dados desta ficha podem ser importados do programa Mirvê-Zoão de "
                           "2005 ou preenchidos pelo declarante.");
        textos.botaoSelecao =
            QStringLiteral("O declarante deve informar qual a unidade de origem dos dados a serem "
                           "importados.");
        textos.botaoFechar =
            QStringLiteral("Retorna para o preenchimento da declaração, sem importar dados do "
                           "Carnê-leão.");
        textos.botaoAjuda = SemImportar;
        textos.contextoAjuda = 4010;
        // Read before the introduction is shown, while the question it leads to comes only when
        // the selection step runs.
        const bool preenchida = fachada->ExisteRendimentosPF(id, false);
        selecao = [&, preenchida] {
            // Asked ahead of creating the selection dialog, so a refusal leaves resultado as it
            // was.
            if (ConfirmarSubstituicao(preenchida))
                resultado = Selecionar(CriarSelecaoCarneLeao(id));
        };
        break;
    }
    case TipoImportacao::AtividadeRural: {
        textos.titulo = QStringLiteral("Importação de dados de Atividade Rural");
        textos.cabecalho = QStringLiteral("Importação de dados do Programa Otuvideve Rozol 2005");
        textos.explicativo =
            QStringLiteral("Os dados desta ficha podem ser importados do programa Zubro Voixe ve "
                           "Otuvideve Rozol de 2005 ou preenchidos pelo declarante. ");
        textos.botaoSelecao =
            QStringLiteral("O declarante deve informar qual a unidade de origem dos dados a serem "
                           "importados.");
        textos.botaoFechar =
            QStringLiteral("Retorna para o preenchimento da declaração, sem importar dados do "
                           "programa Otuvideve Rozol 2005.");
        textos.botaoAjuda = SemImportar;
        textos.contextoAjuda = 17508;
        // The same guard as for CarneLeao, here on the rural income and expenses; this kind is
        // offered whatever the message setting.
        const bool preenchida = fachada->ExisteReceitasDespesasAR(id);
        selecao = [&, preenchida] {
            if (ConfirmarSubstituicao(preenchida))
                resultado = Selecionar(CriarSelecaoAtividadeRural(id));
        };
        break;
    }
    }
    // Receives the selection step as a function, so the introduction needs to know neither the
    // kind of import nor its result. The active window becomes its parent.
    TFMImportacaoTelaInicialGenerica intro(textos, selecao, QApplication::activeWindow());
    intro.exec();
    return resultado;
}
