#pragma once

#include <QString>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QWidget;

// The row of places the delivered-declarations screens list from: one button per removable
// volume (ids 0, 1, ...), the program's GRAVADAS folder and "Pastas", exclusive.
struct BarraLocais {
    static constexpr int kIdDiscoRigido = 1000;
    static constexpr int kIdPastas = 1001;

    QButtonGroup* grupo = nullptr;
    std::vector<QString> pastasRemoviveis; // by button id
    QAbstractButton* discoRigido = nullptr;
    QAbstractButton* pastas = nullptr;
    QHBoxLayout* layout = nullptr;
};

// The removable volumes' buttons are named prefix + id, the GRAVADAS button `nomeDiscoRigido`.
BarraLocais MontarBarraLocais(QWidget* dono, const QString& prefixoRemovivel, const QString& nomeDiscoRigido);
