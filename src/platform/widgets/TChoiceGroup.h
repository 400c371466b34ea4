#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A framed group of radio buttons of which one is chosen (the documents'
// radio groups), read and set by its position (-1: none chosen). The buttons
// stand in the given number of columns, filled row by row; each may carry a
// name of its own.
class TChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    TChoiceGroup(const char* name, const QString& caption, const QStringList& items, int columns = 1,
        const QList<const char*>& buttonNames = {}, QWidget* parent = nullptr);

    int ItemIndex() const;
    void setItemIndex(int index);
    int Count() const { return int(m_buttons.size()); }
    QRadioButton* Button(int index) const { return m_buttons.value(index); }

signals:
    // The user chose the button at this position.
    void itemClicked(int index);

private:
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};
