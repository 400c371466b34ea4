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

} // namespace TestRegistry
