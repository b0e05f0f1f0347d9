/*
 * Turns the facade's nullable lookup into a reference or an exception.
 */
#include "ui/comum/declaracao_aberta.h"

#include <memory>

#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

Declaracao& DeclaracaoAberta(IdDeclaracao& id)
{
    const auto fachada = FabricaVesk::ObterFachada();
    // The facade receives its own copy of the id; a null facade ends in the same exception as a
    // null declaration.
    Declaracao* declaracao =
        fachada ? fachada->RecuperarDeclaracao(std::make_shared<IdDeclaracao>(id)) : nullptr;
    if (!declaracao)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *declaracao;
}
