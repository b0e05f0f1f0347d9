/*
 * Loads Qt's own Portuguese translation from Qt's translations folder and hands it to the
 * application, logging the folder when loading fails.
 */
#include "ui/aplicacao/traducao_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "model/classe_str.h"

bool InstalarTraducaoQt(QCoreApplication& aplicacao)
{
    auto traducao = std::make_unique<QTranslator>();
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The locale gives qtbase_pt_BR first, then less specific names; on failure the unique_ptr
    // frees the translator.
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), pasta)) {
        TClasseStr::GravarLog(QStringLiteral("Tradução do Qt não encontrada em ") + pasta);
        return false;
    }
    // The application keeps it for the rest of the run.
    traducao->setParent(&aplicacao);
    return QCoreApplication::installTranslator(traducao.release());
}
