#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VESK2006"));
    QLabel janela(QStringLiteral("VESK2006"));
    janela.setWindowTitle(QStringLiteral("VESK2006"));
    janela.show();
    return QApplication::exec();
}
