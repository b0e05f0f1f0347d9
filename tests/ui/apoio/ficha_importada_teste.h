#pragma once
// The fichas of the items imported from the capital-gain and currency-variation programs under
// test: the taxpayer's declaration open, the fichas a test showed deactivated before the run
// ends, and the ways the user opens an item and reads what the ficha shows.

#include <QTest>
#include <vector>

#include "tests/ui/apoio/ficha_teste.h"
#include "ui/fichas/base/ficha_importada.h"
#include "ui/widgets/bevel_label.h"

class FichaImportadaTest : public FichaComDeclaracaoTest
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FichaComDeclaracaoTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(FichaComDeclaracaoTest::Abrir(false));
        painel->setGeometry(0, 0, 900, 700);
    }

    void TearDown() override
    {
        for (TFrameGenerico* ficha : Fichas())
            if (ficha->isVisible())
                ficha->Desativar();
        FichaComDeclaracaoTest::TearDown();
    }

    // Every ficha the test may show.
    virtual std::vector<TFrameGenerico*> Fichas() = 0;

    using FichaComDeclaracaoTest::Abrir;
    // Opens the item of `linha` as the user does, with Enter in the list.
    static void Abrir(TFichaImportada& ficha, int linha)
    {
        ficha.Lista()->setFocus();
        ficha.Lista()->selectRow(linha);
        QTest::keyClick(ficha.Lista(), Qt::Key_Return);
    }

    static QString Valor(const TFichaImportada& ficha, const char* nome)
    {
        TBevelLabel* valor = ficha.Valor(QString::fromLatin1(nome));
        return valor ? valor->BLabel()->text() : QStringLiteral("<none>");
    }

    template <class T> static T* Filho(const QWidget& ficha, const char* nome)
    {
        return ficha.findChild<T*>(QString::fromLatin1(nome));
    }
};
