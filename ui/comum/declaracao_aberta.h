#pragma once

class Declaracao;
class IdDeclaracao;

// The open declaration of `id`, from the run's facade (loaded on first request); EErroVesk
// when none can be had.
Declaracao& DeclaracaoAberta(IdDeclaracao& id);
