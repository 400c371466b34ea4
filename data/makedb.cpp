// Build tool: writes the databases that ship beside the program. The
// template practice database comes from the program's own schema code, so a
// new user's database is exactly what this version of the program expects;
// the reference database comes from the classifier script beside this file.
//
// Usage: ordivale_makedb <program folder> <reference script>

#include "core/data/Schema.h"
#include "core/data/SchemaScript.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Builds into a fresh file next to the target and puts it in place only
// when complete, so a failed build never leaves half a database behind.
bool replaceFile(const QString& built, const QString& target)
{
    QFile::remove(target);
    return QFile::rename(built, target);
}

bool makeTemplate(const QString& target)
{
    const QString built = target + QStringLiteral(".new");
    QFile::remove(built);
    {
        QFile empty(built); // an empty file is an empty SQLite database
        if (!empty.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(built), qPrintable(empty.errorString()));
            return false;
        }
    }
    try {
        THdbc hdbc;
        hdbc.Attributes = {QStringLiteral("DBQ=") + built};
        Schema::CreatePracticeSchema(hdbc);
        hdbc.Disconnect();
    } catch (const EODBC& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(built), qPrintable(e.Message));
        QFile::remove(built);
        return false;
    }
    return replaceFile(built, target);
}

bool makeReference(const QString& target, const QString& script)
{
    const QString built = target + QStringLiteral(".new");
    QFile::remove(built);
    QString error;
    if (!ExecuteSqlScriptFile(built, script, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        QFile::remove(built);
        return false;
    }
    return replaceFile(built, target);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ordivale_makedb <program folder> <reference script>\n");
        return 2;
    }
    const QDir folder(args.at(1));
    if (!QDir().mkpath(folder.path()))
        return 1;
    const bool ok = makeTemplate(folder.filePath(QStringLiteral("tervix.mdb")))
        && makeReference(folder.filePath(QStringLiteral("dati.mdb")), args.at(2));
    return ok ? 0 : 1;
}
