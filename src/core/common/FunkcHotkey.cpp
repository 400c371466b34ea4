#include "core/common/FunkcHotkey.h"

#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Windows virtual-key codes of the keypad and function keys in the rule.
constexpr int VkNumpad0 = 96;
constexpr int VkMultiply = 106;
constexpr int VkAdd = 107;
constexpr int VkSubtract = 109;
constexpr int VkDecimal = 110;
constexpr int VkDivide = 111;
constexpr int VkF1 = 112;
constexpr int VkF11 = 122;

bool inRule(int vk)
{
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || (vk >= 'a' && vk <= 'z');
}

// With Shift held the window system reports the digit row's symbols; the
// key text names the digit, as the virtual-key code does.
int digitOfShiftedSymbol(int qtKey, quint32 nativeScanCode)
{
    const QString platform = QGuiApplication::platformName();
    // X11 and Wayland keycodes of the digit row: 10 ("1") to 19 ("0").
    if ((platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) && nativeScanCode >= 10
        && nativeScanCode <= 19)
        return nativeScanCode == 19 ? '0' : int('1' + (nativeScanCode - 10));
    switch (qtKey) {
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}

} // namespace

int HotkeyVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode)
{
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VkNumpad0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return VkMultiply;
        case Qt::Key_Plus:
            return VkAdd;
        case Qt::Key_Minus:
            return VkSubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VkDecimal;
        case Qt::Key_Slash:
            return VkDivide;
        default:
            return 0;
        }
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // Qt's codes of these keys are the virtual-key codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F11)
        return VkF1 + (qtKey - Qt::Key_F1);
    if (modifiers & Qt::ShiftModifier)
        return digitOfShiftedSymbol(qtKey, nativeScanCode);
    return 0;
}

int HotkeyVirtualKey(const QKeyEvent& event)
{
    return HotkeyVirtualKey(event.key(), event.modifiers(), event.nativeScanCode());
}

QString HotkeyText(int virtualKey, Qt::KeyboardModifiers modifiers)
{
    if (!inRule(virtualKey))
        return {};
    QString text;
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (modifiers & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    return text + QChar(virtualKey);
}

QString HotkeyText(const QKeyEvent& event)
{
    return HotkeyText(HotkeyVirtualKey(event), event.modifiers());
}

namespace {

// The hot keys of each database as last read, by key text: what a keystroke
// falls back on while another workstation holds the database's lock.
QHash<QString, QString>& lastReadHotkeys(THdbc* hdbc)
{
    static QHash<QString, QHash<QString, QString>> byDatabase;
    return byDatabase[hdbc->DatabaseFile()];
}

} // namespace

QString HotkeyInsertText(int virtualKey, Qt::KeyboardModifiers modifiers, THdbc* hdbc)
{
    // Without Ctrl or Shift the key types or belongs to the menus (Alt).
    if (!hdbc || !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
        return {};
    const QString key = HotkeyText(virtualKey, modifiers);
    if (key.isEmpty())
        return {};
    QHash<QString, QString>& known = lastReadHotkeys(hdbc);
    try {
        // A keystroke never waits for another workstation.
        const TBriefLockWait noWait(hdbc, TBriefLockWait::NoWaitMs);
        // Exact comparison, case included: "Ctrl+p" is Ctrl+F1, "Ctrl+P" the letter.
        const QVariant found
            = Sql::Scalar(hdbc, QStringLiteral("SELECT Des FROM hotkey WHERE \"Key\" = :key COLLATE BINARY"),
                {{QStringLiteral("key"), key}});
        const QString text = found.toString();
        if (text.isEmpty())
            known.remove(key);
        else
            known.insert(key, text);
        return text;
    } catch (const EODBC& e) {
        return e.IsBusy() ? known.value(key) : QString();
    }
}

void RefreshHotkeyTexts(THdbc* hdbc)
{
    if (!hdbc)
        return;
    QHash<QString, QString> texts;
    try {
        const TBriefLockWait noWait(hdbc, TBriefLockWait::NoWaitMs);
        for (const QVariantList& row : Sql::Rows(hdbc, QStringLiteral("SELECT \"Key\", Des FROM hotkey")))
            texts.insert(row.value(0).toString(), row.value(1).toString());
    } catch (const EODBC&) {
        return; // the set read last stays
    }
    lastReadHotkeys(hdbc) = texts;
}

namespace {

bool insertInto(QWidget* control, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (!combo->isEditable() || !combo->lineEdit())
            return false;
        control = combo->lineEdit();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->isReadOnly() || !edit->inputMask().isEmpty())
            return false;
        edit->insert(text); // replaces the selection; the caret follows the text
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        if (memo->isReadOnly())
            return false;
        QTextCursor cursor = memo->textCursor();
        cursor.insertText(text);
        memo->setTextCursor(cursor);
        return true;
    }
    return false;
}

} // namespace

bool InsertHotkeyText(QWidget* control, int virtualKey, Qt::KeyboardModifiers modifiers, THdbc* hdbc)
{
    if (!control)
        return false;
    const QString text = HotkeyInsertText(virtualKey, modifiers, hdbc);
    return !text.isEmpty() && insertInto(control, text);
}

bool InsertHotkeyText(QWidget* control, const QKeyEvent& event, THdbc* hdbc)
{
    return InsertHotkeyText(control, HotkeyVirtualKey(event), event.modifiers(), hdbc);
}
