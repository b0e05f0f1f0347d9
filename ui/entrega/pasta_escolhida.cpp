/*
 * Reads a chosen folder behind a wait cursor and turns a folder that gives no answer into an error
 * box and a false result.
 */
#include "ui/entrega/pasta_escolhida.h"

#include "delivery/pasta_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "model/msg_erro.h"
#include "ui/comum/cursor_espera.h"

bool PastaEscolhidaResponde(const QString& pasta)
{
    try {
        TCursorEspera espera;
        LerPastaEscolhida(pasta, EsperaDaJanela::Desenhando);
        return true;
    } catch (const EPastaSemResposta& e) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {e.Mensagem()});
        return false;
    }
}
