#pragma once

class QString;
class TOEDataSet;

// The first row of a patient list sorted by surname (ascending, in the
// Latvian alphabet) whose surname begins with the text, case ignored; -1
// when there is none. The rows in the query's order are halved, so only a
// few blocks of rows are read however long the list is; rows added since
// the list was read follow them and are looked at one by one.
int FirstRowBySurname(TOEDataSet& list, int lastField, const QString& text);
