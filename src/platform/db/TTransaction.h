#pragma once

#include <QString>

class THdbc;

// Writes that belong together: the destructor rolls them back unless
// Commit() ran. Transactions nest (each is a savepoint).
class TTransaction {
public:
    explicit TTransaction(THdbc* hdbc);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();

private:
    void run(const QString& sql);

    THdbc* m_hdbc;
    QString m_name;
    bool m_done = false;
};
