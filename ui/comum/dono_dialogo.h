#pragma once
// The owner window of a dialog opened without one: the active window, so that the dialog shows
// over it and stays above it. That window is only where the dialog shows, not who frees it:
// whoever created the dialog does. When the window goes away first (the dialog it opened from
// is deleted while this one still lives), the dialog leaves it instead of being destroyed with
// it, which would free it a second time and leave its creator holding a dead pointer.

class QDialog;
class QWidget;

// `dono` when given, the active window otherwise (none when no window is active).
QWidget* DonoDoDialogo(QWidget* dono);
// Makes `dialogo` leave its owner window when that window is destroyed before it.
void SairDoDonoQueSeVai(QDialog& dialogo);
