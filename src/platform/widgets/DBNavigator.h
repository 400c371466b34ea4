#pragma once

#include "platform/db/TDataSource.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;
class TOEDataSet;

// The data navigator of the tool bar: first, prior, next, last, insert,
// delete, post and cancel on the data set of its data source. A button is
// enabled only when its action can do something there.
class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel };
    static constexpr int ButtonCount = 8;

    explicit TDBNavigator(const QString& name, QWidget* parent = nullptr);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return m_source; }
    // The data set of the data source; none without one.
    TOEDataSet* DataSet() const;

    // Asked before any button acts; false refuses the action silently.
    std::function<bool(Button)> BeforeAction;

    // Runs a button's action as its click does: nothing when the button is
    // disabled or BeforeAction refuses.
    void BtnClick(Button button);
    bool ButtonEnabled(Button button) const;
    QToolButton* ButtonWidget(Button button) const { return m_buttons[size_t(button)]; }

    // Enables the buttons by the data set's state and position.
    void UpdateButtons();

signals:
    // The data source was replaced or its data set changed state or row.
    void changed();

private:
    QPointer<TDataSource> m_source;
    std::array<QToolButton*, ButtonCount> m_buttons{};
    QList<QMetaObject::Connection> m_connections;
};
