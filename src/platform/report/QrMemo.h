#pragma once

#include "platform/report/QrLabel.h"

// A block of text that wraps at its width and stretches downwards with its
// text, so the band that holds it grows. A memo without text and without a
// design height of its own takes no room.
class QrMemo : public QrLabel {
public:
    explicit QrMemo(QrBand* band);

    QString lines() const { return caption(); }
    void setLines(const QString& text) { setCaption(text); }

    void layout(BandOutput& out) const override;
    // Only a design height of its own counts as room the form gives it.
    double designHeight() const override { return m_height > 0 ? m_height : 0; }
};
