/*
 * Checks the About box at two levels. The first tests build the animation alone and step it by
 * hand with Tick(), so that colours, the dots' starts and the order of the phases can be read
 * without a clock. The later ones open the dialog itself and follow its two timers: one moves the
 * picture while the box is on screen, the other scrolls the credits after a click on that picture.
 * There time really passes, so those tests wait for a condition instead of counting beats.
 */
#include "ui/dialogos/sobre.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "ui/dialogos/sobre_animacao.h"
#include "ui/dialogos/sobre_figuras.h"

namespace
{

using Fase = TAnimacaoSobre::Fase;
constexpr QSize kCaixa(162, 128);

class SobreTest : public TesteComAplicacao
{
  protected:
    // Copies the pixels, so that later beats cannot change a picture kept for comparison.
    static QImage Tela(const TAnimacaoSobre& a) { return a.Tela().copy(); }
};

TEST_F(SobreTest, ColourStepsFadeTowardTheTargetAndBrightenToWhite)
{
    struct Caso {
        int canal, alvo, esmaecido, clareado;
    };
    // The step is 7 less a 32nd of the target, in whole numbers: for 176 it is 7 - 5 = 2, so 192
    // fades to 190 and brightens to 194; for 200 it is 1, so 100 brightens to 101; for 0 it is the
    // full 7. Brightening jumps to 255 from 240 on, which is why 239 gives 246 and 240 gives 255.
    const Caso casos[] = {
        {255, 176, 253, 255}, // 7 - 176/32 = 2 down; above 239 turns white
        {192, 176, 190, 194}, // 176 + 15 < 192: still steps
        {191, 176, 176, 193}, // close enough: takes the target
        {100, 200, 200, 101}, // below the target: takes it
        {0, 0, 0, 7},         {239, 0, 232, 246}, {240, 0, 233, 255},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TAnimacaoSobre::Esmaecer(c.canal, c.alvo), c.esmaecido) << c.canal << " " << c.alvo;
        EXPECT_EQ(TAnimacaoSobre::Clarear(c.canal, c.alvo), c.clareado) << c.canal << " " << c.alvo;
    }
}

// Every dot of the map flies from a navy dot of the emblem to its own place in the map.
TEST_F(SobreTest, TheMapsDotsStartOnTheEmblemsNavyDots)
{
    const TAnimacaoSobre animacao(FiguraBrasil(), FiguraEmblema(), kCaixa, 7);
    const auto& brasil = animacao.ParticulasBrasil();
    // A dot covers two pixels each way: 82 columns make 164 pixels and 65 rows make 130. In a box
    // 128 high that leaves (128 - 130) / 2 = -1 for the first row too.
    ASSERT_EQ(brasil.size(), 82u * 65u);
    EXPECT_EQ(brasil.front().casaX, -1); // a 164-pixel picture centred in a 162-pixel box
    EXPECT_EQ(brasil.front().casaY, -1);
    // The places of the emblem's dots that hold at least one navy pixel. Several navy pixels in
    // one dot give the same place, which the set keeps once.
    std::set<std::pair<int, int>> marinhos;
    for (const auto& p : animacao.ParticulasEmblema()) {
        for (QRgb cor : p.cores) {
            if ((cor & 0xFFFFFFu) == (TAnimacaoSobre::kMarinho & 0xFFFFFFu))
                marinhos.insert({p.casaX, p.casaY});
        }
    }
    ASSERT_FALSE(marinhos.empty());
    for (const auto& p : brasil) {
        ASSERT_TRUE(marinhos.count({p.inicioX, p.inicioY})) << p.inicioX << "," << p.inicioY;
        EXPECT_DOUBLE_EQ(p.x, p.inicioX);
        // The flight takes 50 to 249 beats, longer the farther its start is from the middle row.
        if (p.inicioY != p.casaY) {
            // The number of beats is the distance over the step of one beat, and rounding takes
            // away the floating-point error. It comes out positive only if passoY has the sign of
            // start minus home. Dots that start in their own row are left out, as a distance of
            // zero tells nothing about the beats.
            const long passos = std::lround((p.inicioY - p.casaY) / p.passoY);
            // A start in row 4 is 60 pixels from the middle row 64, which adds 120 beats: that
            // flight takes 170 to 369.
            const int extra = 2 * std::abs(p.inicioY - kCaixa.height() / 2);
            EXPECT_GE(passos, 50 + extra);
            EXPECT_LT(passos, 250 + extra);
        }
    }
}

// One whole loop: fade-in, the flag and its rest, the flight, the wave, the brightening, again.
TEST_F(SobreTest, TheAnimationRunsItsWholeLoopAndStartsAgain)
{
    TAnimacaoSobre animacao(FiguraBrasil(), FiguraEmblema(), kCaixa, 11);
    ASSERT_EQ(animacao.FaseAtual(), Fase::Entrada);
    EXPECT_EQ(animacao.Tela().pixel(0, 0), qRgb(255, 255, 255));

    int tiques = 0;
    // Beats until the condition holds or the limit is used up, so a phase that does not end fails
    // the test instead of hanging it. The condition is tested before each beat and once more for
    // the result.
    const auto ate = [&](const std::function<bool()>& condicao, int limite) {
        for (int i = 0; i < limite && !condicao(); ++i, ++tiques)
            animacao.Tick();
        return condicao();
    };
    ASSERT_TRUE(ate([&] { return animacao.FaseAtual() != Fase::Entrada; }, 2000));
    // The emblem came out of white until its ground's red reached 192 or less.
    EXPECT_LE(qRed(animacao.Mostrada().pixel(0, 0)), 192);
    ASSERT_EQ(animacao.FaseAtual(), Fase::Particulas);
    EXPECT_TRUE(animacao.Pausada());
    // The flag's fields are shown during the rest.
    EXPECT_EQ(animacao.Tela().pixel(5, 5), TAnimacaoSobre::kVerdeClaro);
    EXPECT_EQ(animacao.Tela().pixel(150, 30), TAnimacaoSobre::kAmareloClaro);
    const QImage naPausa = Tela(animacao);
    for (int i = 0; i < TAnimacaoSobre::kPausaBandeira; ++i) {
        ASSERT_TRUE(animacao.Pausada()) << i;
        animacao.Tick();
    }
    EXPECT_FALSE(animacao.Pausada());
    // The picture is still the one from the start of the rest: even the beat that ends it moves no
    // dot yet.
    EXPECT_EQ(Tela(animacao), naPausa);

    ASSERT_TRUE(ate([&] { return animacao.FaseAtual() != Fase::Particulas; }, 2000));
    for (const auto& p : animacao.ParticulasBrasil()) {
        EXPECT_LE(std::abs(p.x - p.casaX), 0.1 + 1e-9);
        EXPECT_LE(std::abs(p.y - p.casaY), 0.1 + 1e-9);
    }
    ASSERT_EQ(animacao.FaseAtual(), Fase::Onda);
    EXPECT_DOUBLE_EQ(animacao.PassoAmplitude(), TAnimacaoSobre::kPassoOnda);

    double maior = animacao.Amplitude();
    double antes = animacao.Amplitude();
    while (animacao.FaseAtual() == Fase::Onda && tiques < 20000) {
        animacao.Tick();
        ++tiques;
        EXPECT_NEAR(std::abs(animacao.Amplitude() - antes), TAnimacaoSobre::kPassoOnda, 1e-9);
        antes = animacao.Amplitude();
        maior = std::max(maior, animacao.Amplitude());
    }
    ASSERT_EQ(animacao.FaseAtual(), Fase::Clareamento);
    // The turn comes after the limit is passed, not on it, so the top lies above kAmplitudeMaxima
    // by less than two steps. The wave then ends once the amplitude is below zero.
    EXPECT_GT(maior, TAnimacaoSobre::kAmplitudeMaxima);
    EXPECT_LT(maior, TAnimacaoSobre::kAmplitudeMaxima + 2 * TAnimacaoSobre::kPassoOnda);
    EXPECT_LT(animacao.Amplitude(), 0.0);

    QRgb ultimo = 0;
    ASSERT_TRUE(ate(
        [&] {
            // Read before the phase is tested, so that it ends up holding the picture on show when
            // the loop comes back to the fade-in.
            ultimo = animacao.Mostrada().pixel(20, 40);
            return animacao.FaseAtual() == Fase::Entrada;
        },
        2000));
    EXPECT_EQ(ultimo & 0xFFFFFFu, 0xFFFFFFu);
    // The new loop starts from these values and not from the negative amplitude the wave ended on.
    EXPECT_DOUBLE_EQ(animacao.Amplitude(), 1.0);
    EXPECT_DOUBLE_EQ(animacao.Angulo(), 2.4);
    for (const auto& p : animacao.ParticulasBrasil()) {
        ASSERT_DOUBLE_EQ(p.x, p.inicioX);
        ASSERT_DOUBLE_EQ(p.y, p.inicioY);
    }
}

// ---------------------------------------------------------------------------------------------
// The box

TEST_F(SobreTest, TheBoxShowsItsTextsAndAnimatesOnlyWhileOnScreen)
{
    // Set inside the handler: if no box opened, none of the checks in it would run and the test
    // would pass unseen.
    bool mostrado = false;
    AoAbrirModal([&](QDialog& dialogo) {
        mostrado = true;
        auto& sobre = static_cast<TfmSobre&>(dialogo);
        EXPECT_EQ(sobre.windowTitle(), QStringLiteral("Sobre o Vesk 2006"));
        const auto texto = [&](const char* nome) {
            return sobre.findChild<QLabel*>(QString::fromLatin1(nome))->text();
        };
        EXPECT_EQ(texto("LabVersao"), QStringLiteral("Versão 1.0"));
        EXPECT_EQ(texto("LabNomeEx"), QStringLiteral("Vesk2006"));
        EXPECT_EQ(texto("LabNomePrograma"), QStringLiteral("Programa Vesk2006"));
        EXPECT_EQ(texto("Label1"), QStringLiteral("MINISTÉRIO DA ZELBRAN"));
        EXPECT_EQ(texto("Label2"), QStringLiteral("SECRETARIA DA FISCORIA"));
        EXPECT_TRUE(sobre.findChild<QLabel*>(QStringLiteral("Label7"))->isVisible());
        EXPECT_EQ(sobre.size(), QSize(625, 347));
        EXPECT_TRUE(sobre.Timer1()->isActive());
        EXPECT_EQ(sobre.Timer1()->interval(), 30);
        EXPECT_FALSE(sobre.Timer2()->isActive());
        // An active timer is not enough: the count must grow, which shows that the animation
        // really moves.
        const int antes = sobre.Animacao().Tiques();
        EXPECT_TRUE(EsperarQue([&] { return sobre.Animacao().Tiques() > antes; }));
        Clicar(sobre, "BitBtn1");
        EXPECT_FALSE(sobre.Timer1()->isActive());
        EXPECT_FALSE(sobre.Timer2()->isActive());
    });
    TfmSobre::Mostrar(nullptr, QStringLiteral("1.0"));
    EXPECT_TRUE(mostrado);
}

TEST_F(SobreTest, ClickingThePictureShowsTheCreditsAndAgainPutsThemBack)
{
    TfmSobre sobre;
    sobre.Preparar(QStringLiteral("1.0"));
    Ativar(sobre);
    auto* caixa = sobre.findChild<QWidget*>(QStringLiteral("PaintBox1"));
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->size(), QSize(162, 128));
    EXPECT_EQ(caixa->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(sobre.CreditosVisiveis());

    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_TRUE(sobre.CreditosVisiveis());
    EXPECT_TRUE(sobre.Timer2()->isActive());
    EXPECT_EQ(sobre.Timer2()->interval(), 35);
    EXPECT_TRUE(EsperarQue([&] { return sobre.TopoNomes() < 1; }));

    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_FALSE(sobre.CreditosVisiveis());
    EXPECT_FALSE(sobre.Timer2()->isActive());
    EXPECT_EQ(sobre.TopoNomes(), 1);

    // Hidden, nothing runs; shown again, the picture moves again.
    sobre.hide();
    EXPECT_FALSE(sobre.Timer1()->isActive());
    sobre.show();
    EXPECT_TRUE(sobre.Timer1()->isActive());
    // The credits are opened again so that both timers are running when the box is closed.
    QTest::mouseClick(caixa, Qt::LeftButton);
    sobre.close();
    EXPECT_FALSE(sobre.Timer1()->isActive());
    EXPECT_FALSE(sobre.Timer2()->isActive());
}

// Each credit line shows whole across the panel: a line too long for one row goes on to the
// next one instead of losing its ends.
TEST_F(SobreTest, EveryCreditLineShowsWhole)
{
    TfmSobre sobre;
    Ativar(sobre);
    const auto* nomes = sobre.findChild<QWidget*>(QStringLiteral("PanNomes"));
    ASSERT_NE(nomes, nullptr);
    bool longa = false;
    for (const QLabel* rotulo : nomes->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QFontMetrics metrica(rotulo->font());
        // The height of 1 << 20 is as good as no limit, so the rectangle grows as far as the
        // wrapped text needs at the label's width.
        const QRect ocupado = metrica.boundingRect(QRect(0, 0, rotulo->width(), 1 << 20),
                                                   Qt::AlignHCenter | Qt::TextWordWrap, rotulo->text());
        longa = longa || metrica.horizontalAdvance(rotulo->text()) > rotulo->width();
        EXPECT_TRUE(rotulo->text().isEmpty() || rotulo->wordWrap() ||
                    metrica.horizontalAdvance(rotulo->text()) <= rotulo->width())
            << rotulo->text().toStdString();
        EXPECT_LE(ocupado.width(), rotulo->width()) << rotulo->text().toStdString();
        EXPECT_LE(ocupado.height(), rotulo->height()) << rotulo->text().toStdString();
        EXPECT_LE(rotulo->x() + rotulo->width(), nomes->width());
    }
    EXPECT_TRUE(longa) << "the longest line no longer tests the wrapping";
}

// The credits start below the visible part, one label a line in its tag's font, and start
// again once the last line has passed.
TEST_F(SobreTest, CreditsScrollFromBelowAndWrapAround)
{
    TfmSobre sobre;
    Ativar(sobre);
    auto* nomes = sobre.findChild<QWidget*>(QStringLiteral("PanNomes"));
    ASSERT_NE(nomes, nullptr);
    const auto rotulos = nomes->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Two labels more than credit lines. The first is the empty one, whose height holds the text
    // back below the visible part.
    ASSERT_EQ(rotulos.size(), TfmSobre::Creditos().size() + 2);
    EXPECT_TRUE(rotulos[0]->text().isEmpty());
    EXPECT_EQ(rotulos[0]->height(), 295);
    EXPECT_EQ(rotulos[1]->text(), QStringLiteral("Programa Vesk2006"));
    EXPECT_EQ(rotulos[1]->font().pixelSize(), 24);
    EXPECT_EQ(rotulos[1]->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    // "<F5>" and an untagged line.
    EXPECT_EQ(rotulos[2]->text(), QStringLiteral("MINISTÉRIO DA ZELBRAN"));
    EXPECT_EQ(rotulos[2]->font().pixelSize(), 13);
    EXPECT_EQ(rotulos.last()->palette().color(QPalette::WindowText), QColor(Qt::red));
    int soma = 0;
    for (const QLabel* r : rotulos)
        soma += r->height();
    EXPECT_EQ(nomes->height(), soma);

    QTest::mouseClick(sobre.findChild<QWidget*>(QStringLiteral("PaintBox1")), Qt::LeftButton);
    // Where the credits stand after the step that brought them back, read at that very step.
    std::optional<int> voltaram;
    // Qt calls slots in the order they were connected, so this one runs after the box's own step
    // and sees its result. Only the first return is kept, since later beats move the panel on.
    QObject::connect(sobre.Timer2(), &QTimer::timeout, &sobre, [&] {
        if (!voltaram && sobre.TopoNomes() >= -nomes->height())
            voltaram = sobre.TopoNomes();
    });
    // Puts the panel 15 pixels past its own height, which spares the wait for a whole pass. No
    // events are handled between the connection and this move, so no earlier position can be
    // recorded.
    nomes->move(0, -(nomes->height() + 15));
    ASSERT_TRUE(EsperarQue([&] { return voltaram.has_value(); }));
    EXPECT_EQ(*voltaram, 1);
    sobre.close();
}

} // namespace
