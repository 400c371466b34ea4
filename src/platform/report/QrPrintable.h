#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/ReportTypes.h"

#include <QList>
#include <QString>

class QrBand;
class QrReport;

enum class SysDataKind { PageNumber, PageCount, PageNumberOfCount };

// What one band produces when it prints: its items relative to the band's
// top, and its height after stretching.
struct BandOutput {
    struct Counter {
        int textIndex;
        SysDataKind kind;
        QString prefix;
    };
    double height = 0;
    QList<PageText> texts;
    QList<PageLine> lines;
    QList<PageBox> boxes;
    QList<PageImage> images;
    QList<Counter> counters;

    // Labels that start at one top form a row and share the baseline of the
    // row's tallest first line, whatever their font sizes.
    void noteRow(double top, double ascent);
    // An empty output that lines its rows up as this one does (a printable
    // laid out on its own before it is moved into place).
    BandOutput withSameRows() const;
    // Adds the items of a piece, moved down by dy.
    void append(const BandOutput& piece, double dy);
    // How far a first line of this ascent moves down to sit on its row's baseline.
    double baselineShift(double top, double ascent) const;

private:
    struct Row {
        double top;
        double ascent;
    };
    QList<Row> m_rows;
};

// Anything placed on a band. The band owns its printables: create them with
// the band as the argument and never delete them yourself.
class QrPrintable {
public:
    explicit QrPrintable(QrBand* band);
    virtual ~QrPrintable();
    QrPrintable(const QrPrintable&) = delete;
    QrPrintable& operator=(const QrPrintable&) = delete;

    QrBand* band() const { return m_band; }
    QrReport* report() const;

    QString name;
    bool enabled = true;
    // The form's own mark of what the printable is: 0 for the form's own
    // texts and rules, non-zero for the places that take values.
    int tag = 0;
    // In a band that moves what stands below a grown printable (see
    // QrBand::shiftBelowGrowth), this one's growth moves everything below it
    // across the whole width, not only its own column (a page's header).
    bool growthMovesWholeWidth = false;

    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    virtual void setLeft(double mm) { m_left = mm; }
    virtual void setTop(double mm) { m_top = mm; }
    virtual void setWidth(double mm) { m_width = mm; }
    virtual void setHeight(double mm) { m_height = mm; }
    void setBounds(double left, double top, double width, double height);

    // Adds this printable's items to the band's output; the output's height
    // grows to the printable's bottom.
    virtual void layout(BandOutput& out) const = 0;
    // The ascent of the first line this printable will print, 0 when it
    // prints no text (the band lines its rows up by it).
    virtual double firstLineAscent() const { return 0; }
    // The height the design gives it (a label of height 0 has one line).
    virtual double designHeight() const { return m_height; }

protected:
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;

private:
    QrBand* m_band;
};
