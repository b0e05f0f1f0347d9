#pragma once
// A folder tree used with the mouse as a user does (a branch's arrow, a row), over a home folder of
// the test's own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <QTreeView>
#include <optional>

#include "delivery/unidades.h"
#include "tests/ui/apoio/espera_teste.h"

namespace arvore_teste
{

// $HOME is `casa` while it lives (the trees' "Pasta pessoal"), the former one after.
class CasaDoTeste
{
  public:
    explicit CasaDoTeste(const QString& casa)
    {
        if (qEnvironmentVariableIsSet("HOME"))
            antes_ = qgetenv("HOME");
        QDir().mkpath(casa);
        qputenv("HOME", QFile::encodeName(casa));
    }
    ~CasaDoTeste()
    {
        if (antes_)
            qputenv("HOME", *antes_);
        else
            qunsetenv("HOME");
    }
    CasaDoTeste(const CasaDoTeste&) = delete;
    CasaDoTeste& operator=(const CasaDoTeste&) = delete;

  private:
    std::optional<QByteArray> antes_;
};

// The row named `nome` under `pai`, once the tree's model lists it (invalid when it never does).
inline QModelIndex Linha(const QTreeView& arvore, const QModelIndex& pai, const QString& nome)
{
    QModelIndex achada;
    EsperarQue([&] {
        const QAbstractItemModel& modelo = *arvore.model();
        for (int i = 0; i < modelo.rowCount(pai); ++i)
            if (modelo.index(i, 0, pai).data().toString() == nome)
                achada = modelo.index(i, 0, pai);
        return achada.isValid();
    });
    return achada;
}

// A click on the row's arrow, which opens or closes its branch.
inline void ClicarNaSeta(QTreeView& arvore, const QModelIndex& linha)
{
    arvore.scrollTo(linha);
    const QRect retangulo = arvore.visualRect(linha);
    QTest::mouseClick(arvore.viewport(), Qt::LeftButton, {},
                      QPoint(retangulo.left() - arvore.indentation() / 2, retangulo.center().y()));
}

inline void ClicarNaLinha(QTreeView& arvore, const QModelIndex& linha,
                          Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    arvore.scrollTo(linha);
    QTest::mouseClick(arvore.viewport(), Qt::LeftButton, teclas, arvore.visualRect(linha).center());
}

} // namespace arvore_teste
