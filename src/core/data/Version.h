#pragma once

#include "core/data/Schema.h"

#include <QString>
#include <QStringList>

#include <vector>

class THdbc;

// One step of the upgrade from an older practice database: the schema
// version that introduces it and what it does, in SQLite's terms. A step
// either runs its statements in order or, where the change is a column's
// declared type (which SQLite cannot alter in place), retypes that column.
struct SchemaUpgradeStep {
    double Version;
    QStringList Statements;
    QString RetypeTable;
    QString RetypeColumn;
    QString RetypeType;
};

// Every step, in order; a step's index is its number in messages.
const std::vector<SchemaUpgradeStep>& SchemaUpgradeSteps();

// The schema check and upgrade of the database a connection points at (in
// the program: the data module's Hdbc1). One object per login; it caches the
// database's version once read.
class Version {
public:
    explicit Version(THdbc& hdbc);

    // The database's schema version (0 when its version table is empty or
    // had to be made), or -1 when it can neither be read nor the table be
    // made; the user has then been told why.
    double GetDbVersion();
    // Runs UpgradeDatabase unless the version cannot be read (then false).
    bool CheckDbVersion();
    // Offers the upgrade when the database is older than the program; true
    // when an upgrade ran and no step failed. The whole upgrade is one
    // transaction: when the user stops after a failed step, the database is
    // left exactly as it was, so the upgrade is offered again at the next
    // login. Each step is atomic, so a step that fails leaves nothing half
    // done when the user goes on.
    bool UpgradeDatabase();

private:
    void RunStep(const SchemaUpgradeStep& step);

    THdbc& m_hdbc;
    double m_dbVersion = -1;
};
