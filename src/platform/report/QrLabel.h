#pragma once

#include "platform/report/QrPrintable.h"

#include <functional>

// A text on a band. It uses the report's font unless it was given one of its
// own. With automatic sizing on (and word wrap off) its width follows its
// caption, which is how callers measure whether a text fits; a right-aligned
// label keeps its right edge and a centred one its centre while it sizes.
// With word wrap on it breaks its text within its width; with stretching on
// it grows downwards to show every line, else it shows the lines that fit
// its height (at least one). Nothing of its text is drawn outside its box: a
// line wider than the label is cut at the label's edge. A label of width 0
// is as wide as its text.
class QrLabel : public QrPrintable {
public:
    explicit QrLabel(QrBand* band);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

    TextAlign alignment = TextAlign::Left;
    ReportFrame frame;
    bool transparent = true;

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    bool autoStretch = false;
    // The lines stand in the middle of the label's height rather than at
    // its top (a digit in a box); a stretching label keeps them at its top.
    bool centredVertically = false;

    // The label's own font; until one is set the label follows the report's.
    bool parentFont() const { return m_parentFont; }
    void setParentFont(bool on) { m_parentFont = on; }
    void setFont(const ReportFont& font);
    ReportFont font() const;

    // A height of 0 means one line of the label's font.
    double effectiveHeight() const;
    double designHeight() const override { return effectiveHeight(); }
    // How many lines the label shows (at least one).
    int lineCapacity() const;
    // Whether the text would show whole in the label: on one line within
    // its width, or, wrapping, in the lines its height holds (a memo that
    // stretches holds any text).
    bool fits(const QString& text) const;

    // When set, the text printed is asked for at the moment the band prints
    // (a data field); the caption is the design text shown otherwise.
    std::function<QString()> textProvider;

    void layout(BandOutput& out) const override;
    double firstLineAscent() const override;

protected:
    virtual QString printedText() const;
    void resizeToCaption();

    QString m_caption;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    bool m_parentFont = true;
    ReportFont m_font;
};
