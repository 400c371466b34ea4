#pragma once

class TDM1;
class THdbc;
class TOEDataSet;

// The data module of the run. The program objects make it before any window
// shows and let it go after every window has gone, so windows, dialogs and
// rules use it without asking whether it is there. Before the first login it
// is there but not connected; after TDM1::CloseDown its data sets are closed.
extern TDM1* DM1;

// The one place that says whether there is a data module, for code that may
// run without one: null while the main window is being made (before the
// module), once the program objects have let it go, and in a test that
// builds a dialog on a connection of its own with no module. Code that runs
// only while the program's windows are up uses DM1.
TDM1* DataModule();

// What most dialogs and rules take from the data module, without the whole
// of it: its connections and the patient list. Each is null while
// DataModule() is.
THdbc* UserConnection();      // the current user's practice database
THdbc* ColleagueConnection(); // a colleague's database, for calendars
THdbc* ReferenceConnection(); // the reference database beside the program
TOEDataSet* PatientDataSet(); // the patient list, its current row the patient
