#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QSpinBox>
#include <QStringList>

// A framed group of radio buttons chosen by index (-1 when none).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const { return int(m_group->buttons().size()); }

private:
    QButtonGroup* m_group;
};

// A spin edit that changes only by its arrows (no typing).
class TCSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    TCSpinEdit(int minimum, int maximum, int step = 1, QWidget* parent = nullptr);
};
