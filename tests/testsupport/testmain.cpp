#include "mainwindow/ApplicationErrors.h"
#include "testsupport/TestRegistry.h"

#include <QTest>
#include <cstdio>

// Usage: test_<folder> [class [Qt Test options]]. With no class, every
// registered class runs.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application class: exceptions that leave an event
    // handler reach the error handler in force, as they do in the program.
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordivale"));

    QStringList args = QCoreApplication::arguments();
    const QString program = args.takeFirst();
    QString only;
    if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-')))
        only = args.takeFirst();

    int failures = 0;
    bool ran = false;
    for (const auto& [name, factory] : TestRegistry::all()) {
        if (!only.isEmpty() && name != only)
            continue;
        ran = true;
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), QStringList{program} + args);
    }
    if (!ran) {
        std::fprintf(stderr, "no test class named '%s'\n", qPrintable(only));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
