#pragma once

#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A real SQLite file made for one test from a few statements (run in one
// transaction, so fixtures of many rows are quick), with the program's
// connection and statement on it.
class CoreDatabase {
public:
    explicit CoreDatabase(const QStringList& statements, const QString& fileName = "tervix.mdb");

    bool isValid() const { return m_valid; }
    THdbc* hdbc() { return &m_hdbc; }
    THstmt* stmt() { return m_stmt.get(); }
    // Runs one statement of the fixture (inserts between steps of a test).
    void exec(const QString& sql);

private:
    QTemporaryDir m_dir;
    THdbc m_hdbc;
    std::unique_ptr<THstmt> m_stmt;
    bool m_valid = false;
};
