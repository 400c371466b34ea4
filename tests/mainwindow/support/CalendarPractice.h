#pragma once

#include "PracticeWindow.h"
#include "mainwindow/calendar/CalendarStore.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TCalendarPage;

// A logged-in practice with colleagues: the own database and each
// colleague's a real practice database made from the template, in a folder
// of its own, with the colleague's user and hashed password; the colleague
// list of the settings points at them.
class CalendarPractice {
public:
    CalendarPractice();

    struct Colleague {
        QString user;
        QString password; // the colleague's real password
        QString name;
        quint32 color = 0x0000FF; // red
        bool checked = true;
        QString keptPassword;                    // the one the list keeps; empty: the real one
        QString interval = QStringLiteral("30"); // slot minutes of that calendar
        QString folder;                          // set by addColleague
        QString database;
    };
    // Makes the colleague's database and lists it; returns the listed data.
    Colleague addColleague(Colleague colleague);
    // Lists a colleague whose folder holds no practice database.
    void listColleague(const Colleague& colleague);

    // Options written before login (section below the user's "\Calendar").
    void setCalendarOption(const QString& key, int value);

    // Logs in and shows the calendar page.
    TfmMain* logIn();
    TfmMain* window() { return m_practice.window(); }
    TCalendarPage* calendar();
    PracticeWindow& practice() { return m_practice; }
    QString ownDatabase() const { return m_practice.databasePath(); }

    // Rows of a database, read through a connection of the test's own.
    static int addAppointment(const QString& database, const QDateTime& start, const QDateTime& end,
        const QString& note);
    static QList<TAppointment> appointments(const QString& database);
    static void execute(const QString& database, const QString& sql);

private:
    void writeList();

    PracticeWindow m_practice;
    QTemporaryDir m_share;
    QList<Colleague> m_colleagues;
};
