/*
 * Checks that the check-up page's prescribe handler opens the prescription writer, parented to the
 * main window, with the templates and blank types of the current user. Templates are inserted
 * straight into temp_prescribe, and one blank file is written into the plugins folder after login.
 * A zero-delay timer then reads the modal writer's sections, items and types and closes it.
 */
#include "clinical/prescriptions/prescribe.h"
#include "core/common/globals.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/CheckupPage.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/widgets/TSectionListBox.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

// The check-up page's "&Recepte" opens the prescription writer with the
// user's blank types and templates.
class PrescribeOpenerTest : public QObject {
    Q_OBJECT
private slots:
    void writerOpensWithBlanksAndTemplates();
};

void PrescribeOpenerTest::writerOpensWithBlanksAndTemplates()
{
    PracticeWindow practice;
    QVERIFY(practice.isValid());
    {
        // The connection and statement live only in this block, so they are gone before the window
        // logs in.
        THdbc db;
        db.Attributes = {QStringLiteral("DBQ=") + practice.databasePath()};
        THstmt stmt(&db);
        // Three templates in two groups. Parent holds the group, and two templates share
        // "Pretsāpju".
        for (const auto& [name, group] :
            {std::pair{"Paracetamols", "Pretsāpju"}, {"Amoksicilīns", "Antibiotikas"}, {"Ibuprofēns", "Pretsāpju"}}) {
            stmt.SetSQL(QStringLiteral("INSERT INTO temp_prescribe (Name, Parent, Temp) VALUES (?, ?, 'x')"));
            stmt.BindParam(1, QString::fromUtf8(name));
            stmt.BindParam(2, QString::fromUtf8(group));
            stmt.Execute();
        }
    }
    TfmMain* window = practice.logIn();
    QDir().mkpath(PluginsFolder());
    // The blank file is named a.rec and holds a Main section with its Title; the writer lists that
    // title as a type.
    QFile blank(QDir(PluginsFolder()).filePath(QStringLiteral("a.rec")));
    QVERIFY(blank.open(QIODevice::WriteOnly));
    blank.write("[Main]\r\nTitle=Parast\xE2 recepte\r\n"); // Windows-1257
    blank.close();

    QStringList groups, pain, types;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* writer = qobject_cast<TfmPrescribe*>(QApplication::activeModalWidget());
        QVERIFY(writer);
        // The writer's parent widget must be the main window.
        owner = writer->parentWidget();
        for (int i = 0; i < writer->slbTemp->SectionCount(); ++i)
            groups.append(writer->slbTemp->SectionCaption(i));
        pain = writer->slbTemp->Items(writer->slbTemp->FindSection(QStringLiteral("Pretsāpju")));
        for (int i = 0; i < writer->lbType->count(); ++i)
            types.append(writer->lbType->item(i)->text());
        writer->close();
    });
    window->RecordPage<TCheckupPage>()->sbPrescribeClick();
    QCOMPARE(owner, window);
    // Sections and their items come out sorted by name even though they were inserted in a
    // different order: "Antibiotikas" before "Pretsāpju", and "Ibuprofēns" before "Paracetamols".
    QCOMPARE(groups, (QStringList{QStringLiteral("Antibiotikas"), QStringLiteral("Pretsāpju")}));
    QCOMPARE(pain, (QStringList{QStringLiteral("Ibuprofēns"), QStringLiteral("Paracetamols")}));
    QCOMPARE(types, QStringList{QStringLiteral("Parastā recepte")});
}

ORDIVALE_TEST(PrescribeOpenerTest)
#include "tst_prescribeopener.moc"
