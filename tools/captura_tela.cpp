// Picture of an X display: saves the screen, or a rectangle of it, as a PNG file. scripts/screenshot
// runs it on the virtual display where the program shows a declaration, for the picture of the main
// window in the README.
//
// Usage: captura_tela <file.png> [<x> <y> <width> <height>]
// The display is the one DISPLAY names (the xcb platform). A rectangle crosses no edge of the screen.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication aplicacao(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 2 && argumentos.size() != 6) {
        std::fprintf(stderr, "uso: captura_tela <arquivo.png> [<x> <y> <largura> <altura>]\n");
        return 2;
    }
    QScreen* tela = QGuiApplication::primaryScreen();
    if (tela == nullptr) {
        std::fprintf(stderr, "captura_tela: nenhuma tela\n");
        return 1;
    }
    QRect retangulo = tela->geometry();
    if (argumentos.size() == 6) {
        int numeros[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            numeros[i] = argumentos[i + 2].toInt(&ok);
            if (!ok) {
                std::fprintf(stderr, "captura_tela: número inválido: %s\n", qPrintable(argumentos[i + 2]));
                return 2;
            }
        }
        retangulo = QRect(numeros[0], numeros[1], numeros[2], numeros[3]).intersected(tela->geometry());
    }
    // The root window (0) holds what the screen shows, the window manager's frames included.
    const QPixmap imagem =
        tela->grabWindow(0, retangulo.x(), retangulo.y(), retangulo.width(), retangulo.height());
    // Quality 0 is PNG's strongest compression: the picture stays small in the repository.
    if (imagem.isNull() || !imagem.save(argumentos[1], "PNG", 0)) {
        std::fprintf(stderr, "captura_tela: não foi possível gravar %s\n", qPrintable(argumentos[1]));
        return 1;
    }
    return 0;
}
