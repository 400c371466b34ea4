#pragma once

#include <QObject>

// The data module: the database connections and every record data set.
class TDM1 : public QObject {
    Q_OBJECT
public:
    explicit TDM1(QObject* parent = nullptr);
};

extern TDM1* DM1;
