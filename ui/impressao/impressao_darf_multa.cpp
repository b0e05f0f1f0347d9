/*
 * Lets the user pick delivered declarations whose receipt carries a fine and prints the payment
 * slip of that fine. The base dialog does the listing, checking and telling; this code supplies
 * the row criterion and the two halves of a print: a read on the helper, then a build on the
 * window's thread.
 */
#include "ui/impressao/impressao_entregue.h"

#include "printing/arquivos_entrega.h"
#include "printing/darf.h"
#include "printing/destino_impressao.h"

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
    ImprimirSelecionados(
        selecionados,
        [](const QString& cpf, const QString& pasta, const QString& arquivo) -> Impressao {
            // The folder is read now, while the helper's time bound still applies; the returned
            // function only builds the slip from memory. The data is held by shared pointer
            // because std::function copies its target, and the copies then share one read.
            const auto lido = std::make_shared<const TfrImpressaoDarfMultaRB::Lido>(
                TfrImpressaoDarfMultaRB::Ler(cpf, pasta, arquivo));
            return [lido](ExecucaoImpressao& execucao) {
                execucao.Adicionar(TfrImpressaoDarfMultaRB::Montar(*lido));
            };
        },
        false);
}
