#pragma once

#include <QString>

// What the real print dialog offers as the file to print a job into, as it
// does on a doctor's X11 desktop (Qt's dialog names the file after the job
// only there): a second process of the test program, on a virtual X server
// of its own and with `home` as its home and working folder, shows the
// dialog for a printer of the job's name, chooses "Print to File (PDF)" and
// presses the print button with the file name as offered.
struct PrintDialogOffer {
    bool Shown = false;    // the dialog came up with its file printer
    QString File;          // the file it offered
    bool Accepted = false; // it took the file as offered
    QString Refusal;       // else what it said
};
PrintDialogOffer OfferOfPrintDialog(const QString& jobName, const QString& home);
