/*
 * Checks the application's error guard. RunGuarded returns false when its call throws. While no
 * handler is set, it shows the exception in an error box; otherwise the handler in force receives
 * it and no box appears. SetApplicationErrorHandler hands back the handler it replaced, so each
 * test puts the old one back.
 */
#include "core/errors/ApplicationErrors.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QTest>
#include <stdexcept>

class ApplicationErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void withoutHandlerTheMessageIsShown();
    void handlerInForceGetsTheException();
    void replacedHandlerComesBack();
};

void ApplicationErrorsTest::withoutHandlerTheMessageIsShown()
{
    // An empty handler switches back to the message box. The saved handler is restored at the end
    // so later tests see the original.
    const ApplicationErrorHandler saved = SetApplicationErrorHandler({});
    TestSupport::ScriptedMessages messages;
    QVERIFY(!RunGuarded([] { throw std::runtime_error("kaut kas nogāja greizi"); }));
    QCOMPARE(messages.texts(), QStringList({"kaut kas nogāja greizi"}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(RunGuarded([] {}));
    SetApplicationErrorHandler(saved);
}

void ApplicationErrorsTest::handlerInForceGetsTheException()
{
    QString seen;
    const ApplicationErrorHandler saved = SetApplicationErrorHandler([&](std::exception_ptr e) {
        try {
            // Rethrowing the exception_ptr is how the handler reaches the what() text.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            seen = ex.what();
        }
    });
    TestSupport::ScriptedMessages messages;
    RunGuarded([] { throw std::logic_error("x"); });
    QCOMPARE(seen, QString("x"));
    QVERIFY(messages.shown().isEmpty());
    SetApplicationErrorHandler(saved);
}

void ApplicationErrorsTest::replacedHandlerComesBack()
{
    int first = 0;
    int second = 0;
    const ApplicationErrorHandler saved = SetApplicationErrorHandler([&](std::exception_ptr) { ++first; });
    const ApplicationErrorHandler previous = SetApplicationErrorHandler([&](std::exception_ptr) { ++second; });
    // A thrown int is not a std::exception, yet it still reaches the handler.
    RunGuarded([] { throw 1; });
    // Puts back the first handler, so only it counts the second throw.
    SetApplicationErrorHandler(previous);
    RunGuarded([] { throw 2; });
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);
    SetApplicationErrorHandler(saved);
}

ORDIVALE_TEST(ApplicationErrorsTest)
#include "tst_applicationerrors.moc"
