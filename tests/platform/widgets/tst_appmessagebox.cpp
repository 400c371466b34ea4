#include "platform/widgets/AppMessageBox.h"
#include "testsupport/TestRegistry.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

// The program's message box as the user sees it: its caption, the
// application title, is never cut off by the window manager's title bar.
class AppMessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void wideEnoughForItsCaption_data();
    void wideEnoughForItsCaption();
};

void AppMessageBoxTest::wideEnoughForItsCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::newRow("short error") << "Paroles nesakrīt." << int(AppMessageBox::Icon::Error) << int(QMessageBox::Ok);
    QTest::newRow("one word, question") << "Dzēst?" << int(AppMessageBox::Icon::Question)
                                        << int(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("long information")
        << "Nav izvēlēti meklēšanas kritēriji, tāpēc meklēšana netika sākta un saraksts paliek, kāds bija."
        << int(AppMessageBox::Icon::Information) << int(QMessageBox::Ok);
}

void AppMessageBoxTest::wideEnoughForItsCaption()
{
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    const QString caption = QStringLiteral("Ordivale 2.7.2");
    const AppMessageBox::Shown shown{caption, text, AppMessageBox::Icon(icon), QMessageBox::StandardButtons(buttons),
        QMessageBox::NoButton};
    const std::unique_ptr<QMessageBox> box = AppMessageBox::Create(shown);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    QCOMPARE(box->windowTitle(), caption);
    // The caption in a bold title font, and a window icon and three buttons
    // about as wide as the bar is high.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    QVERIFY2(box->width() >= title.horizontalAdvance(caption) + 4 * title.height(),
        qPrintable(QString::number(box->width())));
    // The text still reads whole, on as many lines as it takes.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QVERIFY(box->rect().contains(label->geometry()));
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    QVERIFY(label->height() >= needed);
    if (!label->wordWrap())
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    box->close();
}

ORDIVALE_TEST(AppMessageBoxTest)
#include "tst_appmessagebox.moc"
