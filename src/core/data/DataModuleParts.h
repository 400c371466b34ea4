#pragma once

class TDM1;
class THdbc;
class TOEDataSet;

// The data module of the logged-in user; none before a login.
extern TDM1* DM1;

// What most dialogs and rules take from the data module, without the whole
// of it: its connections and the patient list. Each is null while there is
// no data module.
THdbc* UserConnection();      // the current user's practice database
THdbc* ColleagueConnection(); // a colleague's database, for calendars
THdbc* ReferenceConnection(); // the reference database beside the program
TOEDataSet* PatientDataSet(); // the patient list, its current row the patient
