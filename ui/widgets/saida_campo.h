#pragma once
// Fichas write a field into the model when the field is left, on every loss of focus, not
// only when its text changed (editing-finished signals miss an untouched field).

#include <Qt>
#include <functional>

class QWidget;

// Runs `acao` each time `campo` loses the keyboard focus, for as long as `campo` lives.
void AoSairDoCampo(QWidget* campo, std::function<void()> acao);

// A drop-down list or a context menu opening over a field is not leaving it; and while one
// field's exit runs (and shows its message box), the field just entered loses the focus to
// that box without the user having left it.
bool ContaComoSaidaDeCampo(Qt::FocusReason motivo);
// Runs a field's exit so that no other exit starts inside it.
void ExecutarSaidaDeCampo(const std::function<void()>& acao);
