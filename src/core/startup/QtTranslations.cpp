#include "core/startup/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// "qt" is the catalogue that gathers every Qt module's texts; "qtbase"
// alone is the fallback where only the base module's file is present.
const char* const QtCatalogues[] = {"qt", "qtbase"};
} // namespace

bool InstallQtTranslations(QCoreApplication& app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale latvian(QLocale::Latvian, QLocale::Latvia);
    for (const char* catalogue : QtCatalogues) {
        auto* translator = new QTranslator(&app);
        if (translator->load(latvian, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
            app.installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}
