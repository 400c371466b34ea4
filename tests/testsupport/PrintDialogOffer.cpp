#include "testsupport/PrintDialogOffer.h"

#include "testsupport/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <cstdio>

namespace {

const char* const WorkerName = "print-dialog-offer";

// Runs in the second process: the dialog answered as a user who prints
// into the file it offers; the outcome goes to standard output as JSON.
int answerPrintDialog(const QStringList& arguments)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(arguments.value(0));
    QPrintDialog dialog(&printer);
    QJsonObject outcome;
    QTimer::singleShot(0, &dialog, [&] {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        const int toFile = printers ? printers->findText(QStringLiteral("(PDF)"), Qt::MatchEndsWith) : -1;
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (toFile < 0 || !file || !buttons || !buttons->button(QDialogButtonBox::Ok)) {
            dialog.reject();
            return;
        }
        printers->setCurrentIndex(toFile);
        outcome[QStringLiteral("shown")] = true;
        outcome[QStringLiteral("file")] = file->text();
        // A file it will not take is said in a message box of its own.
        QTimer::singleShot(0, &dialog, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                outcome[QStringLiteral("refusal")] = box->text();
                box->reject();
                dialog.reject();
            }
        });
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    outcome[QStringLiteral("accepted")] = dialog.exec() == QDialog::Accepted;
    std::fputs(QJsonDocument(outcome).toJson(QJsonDocument::Compact).constData(), stdout);
    // Out before anything at the process's end (a sanitizer's leak check)
    // can leave without flushing.
    std::fflush(stdout);
    return 0;
}

ORDIVALE_TEST_WORKER(WorkerName, answerPrintDialog)

} // namespace

PrintDialogOffer OfferOfPrintDialog(const QString& jobName, const QString& home)
{
    PrintDialogOffer offer;
    // The server picks a free display itself, so that tests running side by
    // side never reach for the same one.
    QProcess server;
    server.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForStarted())
        return offer;
    const auto stopServer = qScopeGuard([&server] {
        server.terminate();
        server.waitForFinished();
    });
    QByteArray display;
    while (!display.endsWith('\n') && server.waitForReadyRead(30000))
        display += server.readAllStandardOutput();
    if (display.trimmed().isEmpty())
        return offer;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.trimmed()));
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--worker"), QString::fromUtf8(WorkerName), jobName});
    if (!process.waitForFinished(60000))
        return offer;
    const QJsonObject outcome = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    offer.Shown = outcome.value(QStringLiteral("shown")).toBool();
    offer.File = outcome.value(QStringLiteral("file")).toString();
    offer.Accepted = outcome.value(QStringLiteral("accepted")).toBool();
    offer.Refusal = outcome.value(QStringLiteral("refusal")).toString();
    return offer;
}
