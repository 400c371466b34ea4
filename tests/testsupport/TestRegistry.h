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

} // namespace TestRegistry

#define ORDIVALE_TEST(Class) \
    static const TestRegistry::Registrar<Class> ordivaleTestRegistrar_##Class(__FILE__);
