/*
 * Helpers for widget and file tests, each largely independent of the others. ScriptedMessages,
 * ScopedUmask and LocalTimeZone are guards: each changes process-wide state (the message box
 * responder, the umask, TZ) in its constructor and restores it in its destructor, so their
 * lifetimes must cover the code under test. The PDF readers run pdftotext and parse its text or
 * bounding-box output. The dialog helpers drive a real print or file dialog through its named
 * child widgets. startWorker re-runs this executable in worker mode.
 */
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <ctime>
#include <sys/stat.h>

namespace TestSupport {

ScriptedMessages::ScriptedMessages(QList<QMessageBox::StandardButton> answers)
    : m_answers(std::move(answers))
{
    // For each message, the message is recorded first, then whileShown runs with its index, then
    // the next scripted answer is used. With the script empty, the answer is the first of Ok, Yes,
    // No or Cancel that the box offers; for example, Yes|No gives Yes. A box with none of these
    // gets NoButton.
    AppMessageBox::setResponder([this](const AppMessageBox::Shown& shown) {
        m_shown.append(shown);
        if (m_whileShown)
            m_whileShown(int(m_shown.size()) - 1);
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
    // The responder captures this, so it must be cleared before the object goes away.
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

void typeInto(QWidget* widget, const QString& text)
{
    widget->setFocus(Qt::MouseFocusReason);
    typeText(widget, text);
}

bool CreateDatabase(const QString& path, const QStringList& statements)
{
    // Each call gets a unique connection name, because adding a connection under an existing name
    // replaces it.
    static int counter = 0;
    const QString name = QStringLiteral("TestSupportDatabase#%1").arg(++counter);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        for (const QString& sql : statements) {
            QSqlQuery query(db);
            // After the first failure, the remaining statements are skipped, and only that first
            // one is logged.
            if (ok && !query.exec(sql)) {
                qWarning() << "fixture statement failed:" << sql << query.lastError().text();
                ok = false;
            }
        }
        // The commit happens only when every statement succeeded.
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

ScopedUmask::ScopedUmask(unsigned mask)
    : m_old(::umask(mode_t(mask)))
{
}

ScopedUmask::~ScopedUmask()
{
    ::umask(mode_t(m_old));
}

bool OwnerAndGroupOnly(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    // Requires that the owner can read and write, that others have no access at all, and that the
    // group cannot execute; group read and write are allowed. So 0660 and 0600 pass, while 0644
    // fails.
    return (status.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR) && (status.st_mode & (S_IRWXO | S_IXGRP)) == 0;
}

void printIntoFileWhenAsked(const QString& path, bool* answered)
{
    // A zero-delay timer fires once the dialog's modal loop is running. A failed QVERIFY only
    // returns from this lambda.
    QTimer::singleShot(0, [path, answered] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // On every early return the dialog is rejected, so a failed check ends the modal loop
        // instead of hanging the test.
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        const int toFile = printers->findText(QStringLiteral("(PDF)"), Qt::MatchEndsWith);
        // On failure, the message shows the first printer entry, to show what the list offers
        // instead.
        QVERIFY2(toFile >= 0, qPrintable(printers->itemText(0)));
        printers->setCurrentIndex(toFile);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(name && name->isVisible());
        name->setText(path);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
        buttons->button(QDialogButtonBox::Ok)->click();
        *answered = true;
    });
}

void chooseInFileDialog(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    const QString fileName = QFileInfo(path).fileName();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name && name->text() != fileName)
        name->setText(fileName);
    static_cast<QDialog*>(dialog)->accept();
    // If the dialog is still visible after accept, it rejected the name.
    if (dialog->isVisible()) {
        qWarning() << "the file dialog refused" << path;
        dialog->reject();
    }
}

void startWorker(QProcess& process, const QString& name, const QStringList& arguments)
{
    // The worker's stderr goes straight to the test's; stdout stays readable through the QProcess.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // main treats "--worker" followed by the name as the request to run that registered worker.
    process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--worker"), name} + arguments);
}

void clickCharacter(QLineEdit* edit, int index)
{
    // A line edit draws its text from its contents' left, 2 pixels in.
    const QFontMetrics metrics = edit->fontMetrics();
    const QString text = edit->displayText();
    // The click lands at the middle of the character: the left edge, plus the margins and 2 px,
    // plus the width of the text before index, plus half the character's width. For example, with
    // the edge at 1, no margin, a 30 px prefix and an 8 px character, x = 1+0+2+30+4 = 37.
    const int x = edit->contentsRect().left() + edit->textMargins().left() + 2
        + metrics.horizontalAdvance(text.left(index)) + metrics.horizontalAdvance(text.mid(index, 1)) / 2;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, edit->height() / 2));
    // The picker selects the part once the click is over.
    QCoreApplication::processEvents();
}

QStringList pdfLines(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Only a timeout yields an empty list; the exit code is not checked.
    if (!p.waitForFinished(30000))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    return lines;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<PdfWord> pdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // One point is 1/72 inch, so 72 pt become 25.4 mm.
    const double pointsToMm = 25.4 / 72.0;
    QList<PdfWord> words;
    // The first page tag raises this to 0; std::max keeps any word seen before a page tag on page
    // 0.
    int page = -1;
    for (auto it = pageOrWord.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const double x1 = m.captured(1).toDouble() * pointsToMm;
        const double y1 = m.captured(2).toDouble() * pointsToMm;
        const double x2 = m.captured(3).toDouble() * pointsToMm;
        const double y2 = m.captured(4).toDouble() * pointsToMm;
        QString text = m.captured(5);
        // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<".
        text.replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append(PdfWord{std::max(page, 0), QRectF(QPointF(x1, y1), QPointF(x2, y2)), text});
    }
    return words;
}

// TZ is set even when the zone file is missing; Available lets the test skip in that case.
LocalTimeZone::LocalTimeZone(const QByteArray& zone)
    : m_previous(qgetenv("TZ"))
    , m_hadPrevious(qEnvironmentVariableIsSet("TZ"))
    , m_available(QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(zone)))
{
    qputenv("TZ", zone);
    // tzset makes the C library re-read TZ for the local-time conversions that follow.
    tzset();
}

LocalTimeZone::~LocalTimeZone()
{
    if (m_hadPrevious)
        qputenv("TZ", m_previous);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace TestSupport
