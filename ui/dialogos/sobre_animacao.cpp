/*
 * Plays the about box's picture in a loop, one small step for each Tick that no pause holds back.
 * The constructor cuts both pictures into 2 x 2 dots, fixes the flights and calls Reiniciar; Tick
 * then runs the Passo method that the phase flags choose, and the last phase calls Reiniciar
 * again. fundo_ is the ground that fades toward alvo_, mostrada_ the composed frame, and tela_
 * what is shown, which departs from mostrada_ once the map waves.
 */
#include "ui/dialogos/sobre_animacao.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstdlib>

namespace
{

// The fade-in ends when the red of the box's top left pixel is 192 or less, so the emblem picture
// must cover that corner with a lower red.
constexpr int kCanalFimEntrada = 192;
constexpr double kAnguloInicial = 2.4;
constexpr double kAmplitudeInicial = 1.0;
constexpr double kPassoAngulo = 0.07;
constexpr double kFrequenciaOnda = 0.04;
constexpr double kDistanciaChegada = 0.1;
constexpr int kPontoClaroX = 20;
constexpr int kPontoClaroY = 40;

// Delphi's Round: halves go to the even neighbour.
int Arredondar(double valor)
{
    return static_cast<int>(std::lrint(valor));
}

// The colour as a BGR number, the form the near-white test reads it in.
unsigned ValorBGR(QRgb cor)
{
    return (static_cast<unsigned>(qBlue(cor)) << 16) | (static_cast<unsigned>(qGreen(cor)) << 8) |
           static_cast<unsigned>(qRed(cor));
}

bool QuaseBranco(QRgb cor)
{
    // Read as one number, blue weighs most. The map's white surround, 0xFFFFFF, passes; its green
    // (0, 156, 59) is 0x3B9C00 and does not.
    return ValorBGR(cor) >= 0xF0F0F0u;
}

bool MesmaCor(QRgb a, QRgb b)
{
    return (a & 0xFFFFFFu) == (b & 0xFFFFFFu);
}

// Rows are read as QRgb without a check, so both images must be 32-bit and `alvo` at least as
// large as `imagem`.
template <class Passo> void AplicarPorCanal(QImage& imagem, const QImage& alvo, Passo passo)
{
    for (int y = 0; y < imagem.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        const auto* linhaAlvo = reinterpret_cast<const QRgb*>(alvo.constScanLine(y));
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb cor = linha[x];
            const QRgb t = linhaAlvo[x];
            linha[x] =
                qRgb(passo(qRed(cor), qRed(t)), passo(qGreen(cor), qGreen(t)), passo(qBlue(cor), qBlue(t)));
        }
    }
}

void Pintar(QImage& imagem, int x, int y, QRgb cor)
{
    if (x >= 0 && y >= 0 && x < imagem.width() && y < imagem.height())
        reinterpret_cast<QRgb*>(imagem.scanLine(y))[x] = cor;
}

} // namespace

TAnimacaoSobre::TAnimacaoSobre(const QImage& brasil, const QImage& emblema, QSize caixa, quint32 semente)
    : caixa_(caixa), figuraBrasil_(brasil.convertToFormat(QImage::Format_RGB32)),
      figuraEmblema_(emblema.convertToFormat(QImage::Format_RGB32)), mostrada_(caixa, QImage::Format_RGB32),
      fundo_(caixa, QImage::Format_RGB32), alvo_(caixa, QImage::Format_RGB32),
      tela_(caixa, QImage::Format_RGB32), aleatorio_(semente)
{
    mostrada_.fill(Qt::white);
    tela_.fill(Qt::white);
    brasil_ = CriarParticulas(figuraBrasil_);
    emblema_ = CriarParticulas(figuraEmblema_);
    PrepararVoos();
    Reiniciar();
}

// One particle for every 2 x 2 block, placed as the picture would be, centred in the box.
std::vector<TAnimacaoSobre::Particula> TAnimacaoSobre::CriarParticulas(const QImage& figura) const
{
    std::vector<Particula> particulas;
    const int deslocX = (caixa_.width() - figura.width()) / 2;
    const int deslocY = (caixa_.height() - figura.height()) / 2;
    // Stopping one short of the edge keeps x + 1 and y + 1 inside the picture; an odd last column
    // or row gets no dot.
    for (int x = 0; x < figura.width() - 1; x += 2) {
        for (int y = 0; y < figura.height() - 1; y += 2) {
            Particula p;
            p.casaX = x + deslocX;
            p.casaY = y + deslocY;
            p.cores = {figura.pixel(x, y), figura.pixel(x + 1, y), figura.pixel(x, y + 1),
                       figura.pixel(x + 1, y + 1)};
            particulas.push_back(p);
        }
    }
    return particulas;
}

// Every dot of the map starts on a navy dot of the emblem; the farther from the middle row,
// the longer its flight.
void TAnimacaoSobre::PrepararVoos()
{
    std::vector<const Particula*> candidatas;
    for (const Particula& p : emblema_) {
        for (QRgb cor : p.cores) {
            if (MesmaCor(cor, kMarinho)) {
                candidatas.push_back(&p);
                break;
            }
        }
    }
    for (Particula& p : brasil_) {
        p.inicioX = p.casaX;
        p.inicioY = p.casaY;
        if (!candidatas.empty()) {
            const Particula* origem = candidatas[aleatorio_.bounded(static_cast<quint32>(candidatas.size()))];
            p.inicioX = origem->casaX;
            p.inicioY = origem->casaY;
        }
        // At least 50, so the divisions below never meet zero. In a box 130 high, a start on row
        // 25 adds 2 * |25 - 65| = 80, giving 130 to 329 steps.
        const int passos =
            static_cast<int>(aleatorio_.bounded(200u)) + 50 + 2 * std::abs(p.inicioY - caixa_.height() / 2);
        p.passoX = static_cast<double>(p.inicioX - p.casaX) / passos;
        p.passoY = static_cast<double>(p.inicioY - p.casaY) / passos;
    }
}

void TAnimacaoSobre::Reiniciar()
{
    for (Particula& p : brasil_) {
        p.x = p.inicioX;
        p.y = p.inicioY;
    }
    entrada_ = true;
    // Set from the start but tested after entrada_ and particulas_, so the wave begins by itself
    // once the dots have landed.
    onda_ = true;
    particulas_ = false;
    clareamento_ = false;
    angulo_ = kAnguloInicial;
    amplitude_ = kAmplitudeInicial;
    tiques_ = 0;
    DesenharFigura(alvo_, figuraEmblema_);
    fundo_.fill(Qt::white);
}

TAnimacaoSobre::Fase TAnimacaoSobre::FaseAtual() const
{
    if (entrada_)
        return Fase::Entrada;
    if (particulas_)
        return Fase::Particulas;
    if (onda_)
        return Fase::Onda;
    return Fase::Clareamento;
}

void TAnimacaoSobre::Tick()
{
    // A pause of 100 swallows exactly 100 beats, and tiques_ stands still meanwhile.
    if (pausada_) {
        if (--pausa_ <= 0)
            pausada_ = false;
        return;
    }
    if (entrada_)
        PassoEntrada();
    else if (particulas_)
        PassoParticulas();
    else if (onda_)
        PassoOnda();
    else if (clareamento_)
        PassoClareamento();
    // This also counts the beat that restarts the cycle, so later cycles begin at 1 and first fade
    // at 4.
    ++tiques_;
}

int TAnimacaoSobre::Esmaecer(int canal, int t)
{
    // The darker the target, the bigger the step, from 7 downward; within 15 of the target, or
    // below it, the channel jumps there. Toward 176 the step is 2: 255 reaches 191 in 32 calls,
    // then 176.
    return t + 15 < canal ? canal - (7 - t / 32) : t;
}

int TAnimacaoSobre::Clarear(int canal, int t)
{
    // Against a black target each call adds 7, and the jump from above 239 keeps the sum within
    // 255: 192 reaches 241 in seven calls, 255 in the eighth.
    return canal > 239 ? 255 : canal + 7 - t / 32;
}

void TAnimacaoSobre::AplicarEsmaecer(QImage& imagem) const
{
    AplicarPorCanal(imagem, alvo_, &TAnimacaoSobre::Esmaecer);
}

void TAnimacaoSobre::AplicarClarear(QImage& imagem) const
{
    AplicarPorCanal(imagem, alvo_, &TAnimacaoSobre::Clarear);
}

void TAnimacaoSobre::DesenharFigura(QImage& destino, const QImage& figura) const
{
    destino.fill(Qt::white);
    QPainter pintor(&destino);
    pintor.drawImage((caixa_.width() - figura.width()) / 2, (caixa_.height() - figura.height()) / 2, figura);
}

// The emblem comes out of white.
void TAnimacaoSobre::PassoEntrada()
{
    if (tiques_ % 4 == 0)
        AplicarEsmaecer(fundo_);
    mostrada_ = fundo_.copy();
    tela_ = mostrada_;
    if (qRed(mostrada_.pixel(0, 0)) > kCanalFimEntrada)
        return;
    entrada_ = false;
    particulas_ = true;
    pausada_ = true;
    pausa_ = kPausaBandeira;
    DesenharBandeira();
    fundo_ = mostrada_.copy();
    alvo_.fill(kVerdeClaro);
    tela_ = mostrada_;
}

// The flag's green and yellow fields over the emblem.
void TAnimacaoSobre::DesenharBandeira()
{
    QPainter pintor(&mostrada_);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor::fromRgb(kVerdeClaro));
    pintor.drawPolygon(QPolygon({QPoint(0, 0), QPoint(163, 0), QPoint(0, 129)}));
    pintor.setBrush(QColor::fromRgb(kAmareloClaro));
    pintor.drawPolygon(QPolygon({QPoint(1, 129), QPoint(58, 129), QPoint(163, 40), QPoint(163, 1)}));
}

void TAnimacaoSobre::PassoParticulas()
{
    mostrada_ = fundo_.copy();
    for (const Particula& p : brasil_) {
        const int x = Arredondar(p.x);
        const int y = Arredondar(p.y);
        const QPoint lugares[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
        for (int i = 0; i < 4; ++i) {
            if (!QuaseBranco(p.cores[static_cast<std::size_t>(i)]))
                Pintar(mostrada_, lugares[i].x(), lugares[i].y(), p.cores[static_cast<std::size_t>(i)]);
        }
    }
    // Moved after drawing: when nothing moves any more, the frame just drawn has every dot at
    // home, and the wave bends that frame.
    particulas_ = MoverParticulas();
    tela_ = mostrada_;
    // A finished wave leaves this step negative; without the reset the next wave would only shrink
    // from 1 and soon end.
    passoAmplitude_ = kPassoOnda;
    AplicarEsmaecer(fundo_);
}

// True while some particle is still on its way.
bool TAnimacaoSobre::MoverParticulas()
{
    bool moveu = false;
    for (Particula& p : brasil_) {
        // Each axis stops by itself. The steps add up to the whole distance, and a rest of 0.1
        // still rounds to the home pixel.
        if (std::abs(p.x - p.casaX) > kDistanciaChegada) {
            p.x -= p.passoX;
            moveu = true;
        }
        if (std::abs(p.y - p.casaY) > kDistanciaChegada) {
            p.y -= p.passoY;
            moveu = true;
        }
    }
    return moveu;
}

// Each column of the picture is drawn moved down along a sine; what it leaves uncovered keeps
// what was there.
void TAnimacaoSobre::PassoOnda()
{
    const int a = (caixa_.width() - figuraBrasil_.width()) / 2;
    // Taking this off every column holds the map's left edge still. On the first beat, with that
    // edge at column 0, base is 1 and column 58 gets -1 - 1 = -2, two pixels up.
    const int base = Arredondar(std::sin(angulo_ + a * kFrequenciaOnda) * amplitude_);
    for (int c = 0; c < caixa_.width(); ++c) {
        const int desloc = Arredondar(std::sin(angulo_ + c * kFrequenciaOnda) * amplitude_) - base;
        // mostrada_ stays unbent as the source, because the first write to tela_ detaches their
        // shared pixels.
        for (int y = 0; y < caixa_.height(); ++y)
            Pintar(tela_, c, y + desloc, mostrada_.pixel(c, y));
    }
    angulo_ += kPassoAngulo;
    amplitude_ += passoAmplitude_;
    if (amplitude_ > kAmplitudeMaxima)
        passoAmplitude_ = -passoAmplitude_;
    if (amplitude_ < 0) {
        onda_ = false;
        clareamento_ = true;
        alvo_.fill(Qt::black);
    }
}

void TAnimacaoSobre::PassoClareamento()
{
    if (tiques_ % 5 == 0) {
        AplicarClarear(mostrada_);
        tela_ = mostrada_;
    }
    if (MesmaCor(mostrada_.pixel(kPontoClaroX, kPontoClaroY), qRgb(255, 255, 255)))
        Reiniciar();
}
