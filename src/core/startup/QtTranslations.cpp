#include "core/startup/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// "qt" is the catalogue that gathers every Qt module's texts; "qtbase"
// alone is the fallback where only the base module's file is present.
const char* const QtCatalogues[] = {"qt", "qtbase"};

// The kinds of entries a file dialog's list shows. Qt asks for them in a
// context its Latvian catalogue does not have yet (the catalogue holds them
// for the file dialog of earlier Qt versions, in these words).
const char* const FileTypeContext = "QAbstractFileIconProvider";
struct FileTypeText {
    const char* Source;
    const char* Latvian;
};
const FileTypeText FileTypeTexts[] = {
    {"Folder", "Mape"},
    {"File Folder", "Datņu mape"},
    {"Drive", "Dzinis"},
    {"File", "Datne"},
    {"Shortcut", "Saīsne"},
    {"Alias", "Aizstājvārds"},
    {"Unknown", "Nezināms"},
};

class TFileTypeTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!context || !sourceText || qstrcmp(context, FileTypeContext) != 0)
            return {};
        for (const FileTypeText& text : FileTypeTexts) {
            if (qstrcmp(sourceText, text.Source) == 0)
                return QString::fromUtf8(text.Latvian);
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

bool InstallQtTranslations(QCoreApplication& app)
{
    app.installTranslator(new TFileTypeTranslator(&app));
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
