#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

// Test classes register themselves under the name of their file
// (tst_inifile.cpp registers as "inifile"), so the build needs no list of
// classes and CTest can run one class at a time.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

void add(const char* sourceFile, Factory factory);
const std::map<QString, Factory>& all();
QString nameFromSourceFile(const char* sourceFile);

template <class T>
struct Registrar {
    explicit Registrar(const char* sourceFile)
    {
        add(sourceFile, [] { return std::unique_ptr<QObject>(new T); });
    }
};

// Work a test gives to a second process of its own test program, such as
// another workstation on the same database: the program started as
// "<program> --worker NAME ARGUMENTS..." runs the worker of that name and
// ends with its status.
using Worker = std::function<int(const QStringList& arguments)>;

void addWorker(const QString& name, Worker worker);
// The worker of the name, or none.
const Worker* worker(const QString& name);

struct WorkerRegistrar {
    WorkerRegistrar(const char* name, Worker worker) { addWorker(QString::fromUtf8(name), std::move(worker)); }
};

} // namespace TestRegistry

#define ORDIVALE_TEST(Class) static const TestRegistry::Registrar<Class> ordivaleTestRegistrar_##Class(__FILE__);
#define ORDIVALE_TEST_WORKER(name, function)                                                                           \
    static const TestRegistry::WorkerRegistrar ordivaleTestWorker_##function(name, function);
