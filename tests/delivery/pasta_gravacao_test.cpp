// What a recording's folder holds, read once: a declaration file is known by the name a recording
// gives it, and of two spellings of that name the one a recording gives is the one judged.

#include "delivery/pasta_gravacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

// A drive that keeps case may hold a declaration file beside a copy of it under its name in other
// letters. Whichever the folder lists first, the spelling a recording gives is the one read; a name
// in other letters alone is read as the folder spells it. The twins are made in both orders, and
// many: the folder's own order (by a hash of the name on ext4, the newest first on tmpfs) then
// lists some lower-case spellings before their twins and some after.
TEST(PastaGravacaoTest, TheRecordingsSpellingOfADeclarationsNameIsReadBeforeAnyTwin)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    std::map<QString, QString> esperadas;
    const auto criar = [&pasta](const QString& nome) {
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly)) << nome.toStdString();
    };
    for (int i = 0; i < 24; ++i) {
        const QString nome = QStringLiteral("%1-VESK-2006-2005-ORIGI.DEC")
                                 .arg(10000000000LL + i * 7919LL, 11, 10, QChar(u'0'));
        const QString gemeo =
            i % 3 == 0 ? nome.toLower() : nome.left(nome.size() - 3) + QStringLiteral("dec");
        if (i % 2 == 0) {
            criar(nome);
            criar(gemeo);
        } else {
            criar(gemeo);
            criar(nome);
        }
        esperadas[nome] = nome;
    }
    const QString sozinha = QStringLiteral("52998224725-vesk-2006-2005-retif.dec");
    criar(sozinha);
    esperadas[sozinha.toUpper()] = sozinha;

    EXPECT_EQ(LerConteudoPasta(pasta.path()).declaracoes, esperadas);
}
