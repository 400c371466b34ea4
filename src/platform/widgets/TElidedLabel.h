#pragma once

#include <QLabel>

// A one-line label whose text never widens its window: a text wider than
// the label is shown cut with "…" at its end, while text() stays the whole
// text. Short texts show as a plain label shows them.
class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(const QString& text, QWidget* parent = nullptr);

    // The text as the label shows it at its present width.
    QString ShownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
    int HintWidth(int textWidth) const;
};
