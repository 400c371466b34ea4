#pragma once

#include "mainwindow/frame/main.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class THdbc;
class TDM1;

// A logged-in main window over a real practice database (a copy of the
// program's template) with the data module and the options form, and a
// second connection to the same file that stands for another workstation.
class TfmOptions;

class PracticeWindow {
public:
    PracticeWindow();
    ~PracticeWindow();
    PracticeWindow(const PracticeWindow&) = delete;
    PracticeWindow& operator=(const PracticeWindow&) = delete;

    bool isValid() const { return m_valid; }
    const QString& databasePath() const { return m_path; }

    // Adds a patient through the other workstation's connection; its key.
    int addPatient(const QString& last, const QString& first = QString());
    // Adds a row for the patient to a per-patient table (the other
    // workstation's connection).
    void addRecord(const QString& table, int pacid);
    // A value of one patient as the file holds it now.
    QString storedFirstName(int pacid);
    QString storedValue(const QString& sql, const QVariant& key = QVariant());
    // A statement of the other workstation, with its values bound in order.
    void execute(const QString& sql, const QVariantList& values = {});
    // From now on the database refuses every change of the table's rows,
    // as a locked or damaged file would.
    void refuseUpdates(const QString& table);
    void acceptUpdates(const QString& table);

    // Moves the user's database into the folder (a disk of the test's own)
    // before login; the folder becomes the profile folder.
    bool moveDatabaseTo(const QString& folder);

    // Logs the window in (the patient list opens).
    TfmMain* logIn();
    TfmMain* window() { return m_window.get(); }
    // The system steps the window was handed (no desktop, no quit, active).
    TMainWindowSystem& system() { return m_system; }
    // The options form beside the window, as the program makes it; made on
    // the first call (before logIn for a test that follows its signals).
    TfmOptions* optionsForm();
    // The window's control of that object name; a warning names one missing.
    template <typename T>
    T* control(const char* name) const
    {
        T* found = m_window ? m_window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    // Makes the window the active one, as the doctor's click would: focus
    // and shortcuts need it.
    void activate();
    // A click on the page's button.
    void openPage(int tag);

    // The surnames of the patient list, top to bottom.
    QStringList listedSurnames() const;
    QString currentSurname() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
    TMainWindowSystem m_system;
    std::unique_ptr<TDM1> m_dm;
    std::unique_ptr<TfmMain> m_window;
    std::unique_ptr<TfmOptions> m_options;
    std::unique_ptr<THdbc> m_other;
};
