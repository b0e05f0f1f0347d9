// The list fichas on the smallest screen the program runs on: the ficha panel of an 800 x 600
// main window is about as wide as a ficha's minimum size, so every control must lie inside it,
// no caption may be cut or run into another control.

#include "ui/fichas/ficha_bens.h"

#include <QLabel>
#include <QRadioButton>

#include "model/ini.h"
#include "tests/ui/apoio/ficha_lista_teste.h"
#include "ui/fichas/ficha_dependentes.h"
#include "ui/fichas/ficha_dividas.h"
#include "ui/fichas/ficha_pagamentos.h"
#include "ui/fichas/ficha_rend_pj.h"

namespace
{

QString NomeNaLista(const QWidget* controle)
{
    QString nome = controle->objectName();
    if (auto* rotulo = qobject_cast<const QLabel*>(controle))
        nome += QStringLiteral(" \"") + rotulo->text() + QLatin1Char('"');
    return nome;
}

// The area a control's content needs: a caption its text, a field its frame.
QRect AreaUsada(const QWidget* controle)
{
    QRect area = controle->geometry();
    if (auto* rotulo = qobject_cast<const QLabel*>(controle); rotulo && !rotulo->wordWrap())
        area.setWidth(std::max(area.width(), rotulo->sizeHint().width()));
    if (auto* opcao = qobject_cast<const QRadioButton*>(controle))
        area.setWidth(std::max(area.width(), opcao->sizeHint().width()));
    return area;
}

class FichasListaLayoutTest : public FichaListaTeste<TfmBens>
{
  protected:
    std::vector<TFrameGenerico*> Fichas() override { return mostradas; }

    // Every control shown lies inside the ficha's minimum size and overlaps no other one.
    void VerificarLayout(TFrameGenerico& uma)
    {
        mostradas.push_back(&uma);
        Abrir(uma);
        const QRect limite(QPoint(0, 0), uma.minimumSize());
        std::vector<QWidget*> visiveis;
        for (QWidget* controle : uma.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (controle->isVisibleTo(&uma))
                visiveis.push_back(controle);
        for (QWidget* controle : visiveis)
            EXPECT_TRUE(limite.contains(AreaUsada(controle)))
                << uma.GetTitulo().toStdString() << ": " << NomeNaLista(controle).toStdString() << " outside "
                << limite.width() << "x" << limite.height();
        for (std::size_t i = 0; i < visiveis.size(); ++i)
            for (std::size_t j = i + 1; j < visiveis.size(); ++j)
                EXPECT_FALSE(AreaUsada(visiveis[i]).intersects(AreaUsada(visiveis[j])))
                    << uma.GetTitulo().toStdString() << ": " << NomeNaLista(visiveis[i]).toStdString()
                    << " over " << NomeNaLista(visiveis[j]).toStdString();
        uma.Desativar();
        mostradas.pop_back();
    }

    std::vector<TFrameGenerico*> mostradas;
};

TEST_F(FichasListaLayoutTest, EveryListFichaFitsItsMinimumSizeWithoutOverlaps)
{
    for (const bool completa : {true, false}) {
        AbrirDeclaracao(completa);
        for (const bool porCodigo : {false, true}) {
            TIni::Create()->SetOrdBemItem(!porCodigo);
            TIni::Create()->SetOrdDividaItem(!porCodigo);
            TIni::Create()->SetOrdPagamentoItem(!porCodigo);
            SCOPED_TRACE(completa ? (porCodigo ? "completa, por código" : "completa, por número")
                                  : (porCodigo ? "simplificada, por código" : "simplificada, por número"));
            VerificarLayout(*ficha);
            TfmDividas dividas;
            VerificarLayout(dividas);
            TfmPagtos pagamentos;
            VerificarLayout(pagamentos);
            TFMDependentes dependentes;
            VerificarLayout(dependentes);
            TFMRendPJ titular;
            VerificarLayout(titular);
            TFMRendPjDependentes rendDependentes;
            VerificarLayout(rendDependentes);
        }
    }
}

} // namespace
