#include "testsupport/TestSupport.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>

namespace TestSupport {

ScriptedMessages::ScriptedMessages(QList<QMessageBox::StandardButton> answers)
    : m_answers(std::move(answers))
{
    AppMessageBox::setResponder([this](const AppMessageBox::Shown& shown) {
        m_shown.append(shown);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        for (auto button : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            if (shown.buttons.testFlag(button))
                return button;
        }
        return QMessageBox::NoButton;
    });
}

ScriptedMessages::~ScriptedMessages()
{
    AppMessageBox::setResponder({});
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const auto& s : m_shown)
        result.append(s.text);
    return result;
}

void typeText(QWidget* widget, const QString& text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

bool CreateDatabase(const QString& path, const QStringList& statements)
{
    static int counter = 0;
    const QString name = QStringLiteral("TestSupportDatabase#%1").arg(++counter);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        for (const QString& sql : statements) {
            QSqlQuery query(db);
            if (ok && !query.exec(sql)) {
                qWarning() << "fixture statement failed:" << sql << query.lastError().text();
                ok = false;
            }
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString programDir()
{
    return QStringLiteral(ORDIVALE_PROGRAM_DIR);
}

QString testSourceDir()
{
    return QStringLiteral(ORDIVALE_TEST_SOURCE_DIR);
}

QStringList pdfLines(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    return lines;
}

} // namespace TestSupport
