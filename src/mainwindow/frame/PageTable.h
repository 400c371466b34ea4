/*
 * Lists the main window's nineteen pages as constant rows, one per button Tag. Each row names a
 * page's button, sheet, data source and grid as strings, along with its table, its patient scope
 * and its menu item. The Tag constants pick out single pages by their row.
 */
#pragma once

#include <QKeySequence>
#include <QString>
#include <array>

// The nineteen pages of the main window, in Tag order: the page button, its
// tab sheet, the data module's data source, the record grid, the database
// table, whether the page lists records of the current patient, and its item
// of the "&Lapas" menu.
struct TPageInfo {
    // Equals the row's index in PageTable: the rows run from Tag 0 to 18 in order.
    int Tag;
    const char* ButtonName;
    // The button's text; MenuCaption, the menu item's text, differs from it for some pages, e.g.
    // Tag 3 "Apskate" against "Apskates".
    const char* ButtonCaption;
    const char* SheetName;
    // Only the calendar page (Tag 2) has none; the patient list and the Info page share dsPatient.
    const char* DataSourceName; // empty: the page has none
    // Empty for the Info and calendar pages, Tags 1 and 2.
    const char* GridName;       // empty: the page has no record grid
    const char* Table;
    // False for the patient list, Info and calendar (Tags 0 to 2), and true for every page from
    // Tag 3 on.
    bool PerPatient;
    const char* MenuItemName;
    const char* MenuCaption;
    // Tags 0 to 9 take Alt+1 to Alt+9 and then Alt+0; Tags 10 to 18 take Ctrl+1 to Ctrl+9.
    QKeyCombination Shortcut;
};

// Each constant is the Tag of its row in PageTable; e.g. LaboratoryPageTag, 7, picks the row whose
// table is laboratory.
inline constexpr int PatientsPageTag = 0;
inline constexpr int InfoPageTag = 1;
inline constexpr int CalendarPageTag = 2;
inline constexpr int CheckupPageTag = 3;
inline constexpr int SurgeryPageTag = 4;
inline constexpr int AccountingPageTag = 5;
inline constexpr int LaboratoryPageTag = 7;
inline constexpr int VaccinationPageTag = 14;
inline constexpr int PatoHistPageTag = 15;
inline constexpr int NarkoPsihoPageTag = 16;
inline constexpr int UztriepePageTag = 17;
inline constexpr int CitologPageTag = 18;

// The declared size, 19, must match the number of rows written; with fewer rows the rest would be
// left value-initialised.
inline const std::array<TPageInfo, 19> PageTable{{
    {0, "btPatients", "Pacienti", "tsPatients", "dsPatient", "DBGrid1", "patient", false, "miLapaPatients", "Pacienti",
        Qt::ALT | Qt::Key_1},
    {1, "btInfo", "Info", "tsInfo", "dsPatient", "", "patient", false, "miLapaInfo", "Info", Qt::ALT | Qt::Key_2},
    {2, "btCalendar", "Kalendārs", "tsCalendar", "", "", "calendar", false, "miLapaCalendar", "Kalendārs",
        Qt::ALT | Qt::Key_3},
    {3, "btCheckup", "Apskate", "tsCheckup", "dsCheckup", "DBGrid2", "checkup", true, "miLapaCheckup", "Apskates",
        Qt::ALT | Qt::Key_4},
    {4, "btSurgery", "Manipulācija", "tsSurgery", "dsSurgery", "DBGrid7", "surgery", true, "miLapaSurgery", "Manip.",
        Qt::ALT | Qt::Key_5},
    {5, "btAccounting", "Samaksa", "tsAccounting", "dsAccounting", "DBGrid4", "accounting", true, "miLapaAccount",
        "Samaksa", Qt::ALT | Qt::Key_6},
    {6, "btDNL", "DNL", "tsDNL", "dsDNL", "DBGrid6", "dnl", true, "miLapaDNL", "DNL", Qt::ALT | Qt::Key_7},
    {7, "btLaboratory", "Laboratorija", "tsLaboratory", "dsLaboratory", "DBGrid5", "laboratory", true, "miLapaLab",
        "Laboratorija", Qt::ALT | Qt::Key_8},
    {8, "btNosutijums", "Nosūtījums", "tsNosutijums", "dsNosutijums", "DBGrid8", "nosutijums", true, "miLapaNosuut",
        "Nosūtījums", Qt::ALT | Qt::Key_9},
    {9, "btIzraksts", "Izraksts", "tsIzraksts", "dsIzraksts", "DBGrid9", "izraksts", true, "miLapaIzraksts", "Izraksts",
        Qt::ALT | Qt::Key_0},
    {10, "btIzzina", "Izziņa", "tsIzzina", "dsIzzina", "DBGrid16", "izzina", true, "miLapaIzzina", "Izziņa",
        Qt::CTRL | Qt::Key_1},
    {11, "btMedIzzina", "Med. Izziņa", "tsMedIzzina", "dsMedIzzina", "DBGrid17", "medizzina", true, "miLapaMedIzzina",
        "Med. Izziņa", Qt::CTRL | Qt::Key_2},
    {12, "btSKTalons", "Talons", "tsSKTalons", "dsSKTalons", "DBGrid12", "sktalons", true, "miLapaTalons", "Talons",
        Qt::CTRL | Qt::Key_3},
    {13, "btDEAK", "DEĀK", "tsDEAK", "dsDEAK", "DBGrid11", "deak", true, "miLapaDeak", "DEAK", Qt::CTRL | Qt::Key_4},
    {14, "btVaccination", "Potes", "tsVaccination", "dsVaccination", "DBGrid3", "vaccination", true, "miLapaPotes",
        "Potes", Qt::CTRL | Qt::Key_5},
    {15, "btPatoHist", "Pat. Hist.", "tsPatoHist", "dsPatoHist", "DBGrid10", "patohist", true, "miLapaPatHist",
        "Pat. Hist.", Qt::CTRL | Qt::Key_6},
    {16, "btNarkoPsiho", "NP piepras.", "tsNarkoPsiho", "dsNarkoPsiho", "DBGrid15", "narkopsiho", true,
        "miLapaNarkoPsiho", "NP piepras.", Qt::CTRL | Qt::Key_7},
    {17, "btUztriepe", "Uztriepe", "tsUztriepe", "dsUztriepe", "DBGrid13", "uztriepe", true, "miLapaUztriepe",
        "Uztriepe", Qt::CTRL | Qt::Key_8},
    {18, "btCitolog", "Citoloģija", "tsCitolog", "dsCitolog", "DBGrid14", "citolog", true, "miLapaCitolog", "Citoloģ.",
        Qt::CTRL | Qt::Key_9},
}};
