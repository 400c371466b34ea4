#include "core/errors/ApplicationErrors.h"
#include "platform/io/OutsideReader.h"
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
    // The test programs live apart from the program's folder, where the
    // outside reader is built.
    OutsideReader::SetProgram(QStringLiteral(ORDIVALE_PROGRAM_DIR "/ordivale-reader"));

    QStringList args = QCoreApplication::arguments();
    const QString program = args.takeFirst();
    if (args.value(0) == QLatin1String("--worker")) {
        const TestRegistry::Worker* work = TestRegistry::worker(args.value(1));
        if (!work) {
            std::fprintf(stderr, "no worker named '%s'\n", qPrintable(args.value(1)));
            return 2;
        }
        return (*work)(args.mid(2));
    }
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
