#pragma once

#include <QSpinBox>

// A visit count of the coupon: two digits may be typed, while its arrows
// (and the arrow and page keys) step only within the hours of a day, 0 to 23.
class TVisitCountEdit : public QSpinBox {
    Q_OBJECT
public:
    static constexpr int MaximumTyped = 99;
    static constexpr int MaximumStepped = 23;

    explicit TVisitCountEdit(QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
