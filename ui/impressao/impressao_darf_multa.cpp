#include "ui/impressao/impressao_entregue.h"

#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "printing/arquivos_entrega.h"
#include "printing/darf.h"
#include "printing/destino_impressao.h"
#include "ui/comum/cursor_espera.h"

#include <QListWidget>

namespace
{

constexpr int kAjudaDarfMulta = 6;

} // namespace

void TfrImpressaoDarfMulta::Mostrar(QWidget* dono)
{
    TfrImpressaoDarfMulta dialogo(dono);
    dialogo.exec();
}

TfrImpressaoDarfMulta::TfrImpressaoDarfMulta(QWidget* dono)
    : TfrImpressaoEntregue(
          dono, QStringLiteral("Impressão de Darf de Multa por Atraso na Entrega"),
          QStringLiteral("Selecione a unidade de onde será feita a Impressão. Se disco flexível, "
                         "coloque o disquete com a declaração na respectiva unidade. Selecione a "
                         "declaração cujo Darf de multa por atraso na entrega será impresso. "
                         "Clique no botão Imprimir."),
          kAjudaDarfMulta)
{
}

bool TfrImpressaoDarfMulta::Oferece(const ReciboJulgado& recibo)
{
    return recibo.multa;
}

void TfrImpressaoDarfMulta::Imprimir(const std::vector<QListWidgetItem*>& selecionados)
{
    ExecucaoImpressao execucao;
    std::vector<QListWidgetItem*> impressos;
    try {
        TCursorEspera espera;
        for (QListWidgetItem* item : selecionados) {
            if (!SelecionarDeclaracao(IndiceArquivo(item)))
                continue;
            TfrImpressaoDarfMultaRB::Imprimir(Selecionada()->GetCPFFormatado(), Pasta(), NomeArquivo(item),
                                              &execucao);
            impressos.push_back(item);
        }
    } catch (const std::exception& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Mensagem(erro)});
    }
    Concluir(execucao, impressos);
}
