#pragma once

#include "platform/report/PageModel.h"

#include <QString>

class QWidget;

// Something that lays out into pages and can go to the printer, the preview
// or a PDF file: a report or a composite of reports.
class QrRenderable {
public:
    virtual ~QrRenderable() = default;

    virtual PageModel render() = 0;
    // Gives the footer line to every report of it that has none of its own.
    virtual void useFooterIfNone(const QString& footer) = 0;

    // The window that owns the print dialog and the preview.
    QWidget* owner = nullptr;
    // The print job's name.
    QString documentTitle;

    // The print dialog first; false when it was cancelled (nothing printed).
    bool print();
    // The modal preview; returns when it closes.
    void preview();
    bool exportPdf(const QString& path);
};
