#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

class QPagedPaintDevice;
class QPrinter;

// A print into a file that could not be written whole. The file that stood
// there is as it was, and nothing new is left beside it. `SystemText` is
// the system's own account of why, for the program to put in its words.
class EPrintFile : public std::runtime_error {
public:
    EPrintFile(const QString& path, const QString& systemText);

    // The message of the failure with the cause in the given words.
    QString MessageWith(const QString& causeText) const;

    QString Path;
    QString SystemText;
};

// Draws a print on the printer the print dialog set up and returns what
// `draw` returned (false: nothing could be drawn). A printer that prints on
// paper is drawn on as it is. One that prints into a file (the dialog's
// "Print to File (PDF)") gets a PDF of the same paper and resolution, which
// takes the file's place only once it is written whole, the owner's and the
// group's only (it holds patient data); throws EPrintFile when it cannot be.
bool PrintOnPrinter(QPrinter& printer, const std::function<bool(QPagedPaintDevice& device)>& draw);

// The PDF file written the same way: the writer starts at 1200 dots per
// inch; `draw` sets the pages.
bool WritePdfFile(const QString& path, const QString& title,
    const std::function<bool(QPagedPaintDevice& device)>& draw);
