#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QString>

class THdbc;

// Writes that belong together: the destructor rolls them back unless
// Commit() ran. Transactions nest (each is a savepoint).
//
// A Write transaction that opens the connection's outermost transaction
// takes the database's write lock at once (waiting, up to the connection's
// time-out, while another workstation writes). What it then reads stays
// true until it commits: no other workstation writes in between.
class TTransaction {
public:
    enum Lock { Deferred, Write };

    explicit TTransaction(THdbc* hdbc, Lock lock = Deferred);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();

private:
    void run(const QString& sql);

    THdbc* m_hdbc;
    QString m_name;
    bool m_outermost = false; // began the connection's transaction itself
    bool m_done = false;
};
