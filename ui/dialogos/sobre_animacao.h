#pragma once
// The about box's animated picture, apart from its window so each step can be followed: the
// agency's emblem fades in from white, the flag's shapes appear, a pause, the emblem's navy
// dots fly into the map of Brazil, the map waves (the amplitude grows past 7 pixels and falls
// back below 0), brightens to white, and everything starts again. One `Tick` is one beat of
// the box's 30 ms timer; `Tela` is what the picture box shows after it.

#include <QImage>
#include <QRandomGenerator>
#include <QRgb>
#include <QSize>
#include <array>
#include <vector>

class TAnimacaoSobre
{
  public:
    // One 2 x 2 block of a picture, placed in the picture box.
    struct Particula {
        int casaX = 0; // its place in its picture, centred in the box
        int casaY = 0;
        double x = 0; // where it is drawn now
        double y = 0;
        int inicioX = 0; // where its flight starts: a navy dot of the emblem
        int inicioY = 0;
        double passoX = 0;
        double passoY = 0;
        std::array<QRgb, 4> cores{}; // (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)
    };

    enum class Fase { Entrada, Particulas, Onda, Clareamento };

    // `brasil` and `emblema` are drawn in a box of `caixa` pixels; the flights take a random
    // length each, drawn from `semente`.
    TAnimacaoSobre(const QImage& brasil, const QImage& emblema, QSize caixa, quint32 semente);

    void Reiniciar();
    void Tick();

    const QImage& Tela() const { return tela_; }
    const QImage& Mostrada() const { return mostrada_; }
    Fase FaseAtual() const;
    bool Pausada() const { return pausada_; }
    int Pausa() const { return pausa_; }
    int Tiques() const { return tiques_; }
    double Amplitude() const { return amplitude_; }
    double PassoAmplitude() const { return passoAmplitude_; }
    double Angulo() const { return angulo_; }
    const std::vector<Particula>& ParticulasBrasil() const { return brasil_; }
    const std::vector<Particula>& ParticulasEmblema() const { return emblema_; }

    // The colour steps of one channel toward (or away from) the target's channel `t`.
    static int Esmaecer(int canal, int t);
    static int Clarear(int canal, int t);

    static constexpr QRgb kMarinho = 0xFF000080;    // red 0, green 0, blue 128
    static constexpr QRgb kVerdeClaro = 0xFFC0FFC0; // red 192, green 255, blue 192
    static constexpr QRgb kAmareloClaro = 0xFFFFFFC0;
    static constexpr int kPausaBandeira = 100;
    static constexpr double kPassoOnda = 0.03;
    static constexpr double kAmplitudeMaxima = 7.0;

  private:
    std::vector<Particula> CriarParticulas(const QImage& figura) const;
    void PrepararVoos();
    void DesenharFigura(QImage& destino, const QImage& figura) const;
    void AplicarEsmaecer(QImage& imagem) const;
    void AplicarClarear(QImage& imagem) const;
    void PassoEntrada();
    void PassoParticulas();
    void PassoOnda();
    void PassoClareamento();
    void DesenharBandeira();
    bool MoverParticulas();

    QSize caixa_;
    QImage figuraBrasil_;
    QImage figuraEmblema_;
    QImage mostrada_;
    QImage fundo_;
    QImage alvo_;
    QImage tela_;
    std::vector<Particula> brasil_;
    std::vector<Particula> emblema_;
    QRandomGenerator aleatorio_;
    int tiques_ = 0;
    bool pausada_ = false;
    int pausa_ = 0;
    bool entrada_ = false;
    bool particulas_ = false;
    bool onda_ = false;
    bool clareamento_ = false;
    double angulo_ = 0;
    double amplitude_ = 0;
    double passoAmplitude_ = 0;
};
