#pragma once
// The stand-in transmission program installed in a folder of a test's own: a copy of
// libkorvel21.so and its trasvo.ini, found by the program through the setting
// [DirSistema] Dir. The settings file is rewritten by each test to ask for another answer.

#include "model/ini.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

class TrasvolinoTeste
{
  public:
    // `pasta` becomes the system folder; the start folder's VESK2006.INI must exist already.
    explicit TrasvolinoTeste(const QString& pasta) : pasta_(pasta)
    {
        QDir().mkpath(pasta_);
        const QString copia = QDir(pasta_).filePath(QStringLiteral("libkorvel21.so"));
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KORVEL21_BIBLIOTECA), copia));
        TIni::Create()->GravarString(QStringLiteral("Dir"), QStringLiteral("DirSistema"), pasta_,
                                     QStringLiteral("a pasta do sistema"));
        Configurar(0);
    }

    // [Trasvo] with Path at this folder, the version and the stand-in's own keys.
    void Configurar(int resultado, const QByteArray& versao = "200602", const QByteArray& outras = {})
    {
        Escrever("[Trasvo]\r\nPath=" + pasta_.toUtf8() + "\r\nversao=" + versao +
                 "\r\nResultado=" + QByteArray::number(resultado) + "\r\n" + outras);
    }

    void Escrever(const QByteArray& conteudo)
    {
        QFile ini(Ini());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(conteudo);
    }

    void Desinstalar() { QFile::remove(Ini()); }
    QString Ini() const { return QDir(pasta_).filePath(QStringLiteral("trasvo.ini")); }
    const QString& Pasta() const { return pasta_; }

  private:
    QString pasta_;
};
