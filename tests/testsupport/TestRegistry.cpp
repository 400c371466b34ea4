/*
 * Keeps two name-keyed maps, of test-class factories and of worker functions, filled by static
 * registrar objects before main runs. Each map is a function-local static, so it exists on first
 * use whatever order the files initialise in. A second entry under the same name replaces the
 * first.
 */
#include "testsupport/TestRegistry.h"

#include <QFileInfo>

namespace TestRegistry {

static std::map<QString, Factory>& registry()
{
    static std::map<QString, Factory> tests;
    return tests;
}

QString nameFromSourceFile(const char* sourceFile)
{
    // completeBaseName turns "tests/tst_inifile.cpp" into "tst_inifile", and the prefix is then
    // cut to give "inifile".
    QString base = QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName();
    if (base.startsWith(QLatin1String("tst_")))
        base.remove(0, 4);
    return base;
}

void add(const char* sourceFile, Factory factory)
{
    registry()[nameFromSourceFile(sourceFile)] = std::move(factory);
}

const std::map<QString, Factory>& all()
{
    return registry();
}

static std::map<QString, Worker>& workers()
{
    static std::map<QString, Worker> registered;
    return registered;
}

void addWorker(const QString& name, Worker worker)
{
    workers()[name] = std::move(worker);
}

const Worker* worker(const QString& name)
{
    const auto found = workers().find(name);
    // The pointer stays valid, since entries are only ever added and never erased.
    return found == workers().end() ? nullptr : &found->second;
}

} // namespace TestRegistry
