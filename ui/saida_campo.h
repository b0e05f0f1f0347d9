#pragma once
// Fichas write a field into the model when the field is left, on every loss of focus, not
// only when its text changed (editing-finished signals miss an untouched field).

#include <functional>

class QWidget;

// Runs `acao` each time `campo` loses the keyboard focus, for as long as `campo` lives.
void AoSairDoCampo(QWidget* campo, std::function<void()> acao);
