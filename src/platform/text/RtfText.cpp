#include "platform/text/RtfText.h"

#include <QStringDecoder>

#include <vector>

namespace RtfTextRules {

// Groups whose text is no part of the document's text.
const char* const SkippedDestinations[]
    = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "listtable", "listoverridetable", "rsidtbl",
        "generator", "themedata", "colorschememapping", "datastore", "latentstyles", "xmlnstbl", "filetbl", "revtbl",
        "header", "footer", "headerl", "headerr", "footerl", "footerr", "fldinst", "bkmkstart", "bkmkend"};

struct Symbol {
    const char* Word;
    char16_t Character;
};
const Symbol Symbols[] = {{"emdash", u'\u2014'}, {"endash", u'\u2013'}, {"lquote", u'\u2018'}, {"rquote", u'\u2019'},
    {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"bullet", u'\u2022'}, {"emspace", u' '}, {"enspace", u' '}};

struct Group {
    bool Skip = false;
    int UnicodeSkip = 1;
};

bool isSkipped(const QByteArray& word)
{
    for (const char* name : SkippedDestinations)
        if (word == name)
            return true;
    return false;
}

class Reader {
public:
    // The base group is never popped, so stray closing braces still leave a state to work with.
    // m_rtf is held by reference, so the bytes must outlive the Reader.
    explicit Reader(const QByteArray& rtf)
        : m_rtf(rtf)
        , m_groups(1)
    {
    }

    QString run()
    {
        while (m_at < m_rtf.size()) {
            const char c = m_rtf[m_at++];
            switch (c) {
            case '{':
                m_groups.push_back(m_groups.back());
                continue;
            case '}':
                if (m_groups.size() > 1)
                    m_groups.pop_back();
                break;
            case '\\':
                controlSymbol();
                continue;
            // Raw line breaks in the source are formatting only; line breaks in the text come from
            // \par and \line.
            case '\r':
            case '\n':
                break;
            default:
                putByte(c);
                break;
            }
        }
        while (m_text.endsWith(u'\n'))
            m_text.chop(1);
        return m_text;
    }

private:
    Group& group() { return m_groups.back(); }

    void put(QChar c)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        if (!group().Skip)
            m_text += c;
    }

    void putByte(char byte)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        if (group().Skip)
            return;
        if (static_cast<unsigned char>(byte) < 0x80) {
            m_text += QLatin1Char(byte);
            return;
        }
        // Bytes of 0x80 and above are decoded one at a time in the current code page. If Qt does
        // not know the code page, the byte becomes the Latin-1 character of the same value.
        QStringDecoder decoder(m_codePage.constData());
        const QString decoded = decoder.isValid() ? decoder(QByteArray(1, byte)) : QString(QChar(uchar(byte)));
        m_text += decoded;
    }

    void controlSymbol()
    {
        if (m_at >= m_rtf.size())
            return;
        const char c = m_rtf[m_at];
        if (!isLetter(c)) {
            ++m_at;
            otherSymbol(c);
            return;
        }
        QByteArray word;
        while (m_at < m_rtf.size() && isLetter(m_rtf[m_at]))
            word += m_rtf[m_at++];
        bool hasNumber = false;
        int number = 0;
        const qsizetype numberStart = m_at;
        // The parameter is an optional sign followed by digits. A lone "-", or a number toInt
        // cannot hold, leaves hasNumber false.
        if (m_at < m_rtf.size() && (m_rtf[m_at] == '-' || isDigit(m_rtf[m_at]))) {
            ++m_at;
            while (m_at < m_rtf.size() && isDigit(m_rtf[m_at]))
                ++m_at;
            number = m_rtf.mid(numberStart, m_at - numberStart).toInt(&hasNumber);
        }
        // One space after a control word is its delimiter, not text.
        if (m_at < m_rtf.size() && m_rtf[m_at] == ' ')
            ++m_at;
        controlWord(word, hasNumber ? number : 0, hasNumber);
    }

    void otherSymbol(char c)
    {
        switch (c) {
        case '\'': {
            const bool ok = m_at + 2 <= m_rtf.size();
            const int value = ok ? m_rtf.mid(m_at, 2).toInt(nullptr, 16) : 0;
            m_at += 2;
            putByte(char(value));
            return;
        }
        case '*':
            // An optional destination the reader does not know.
            group().Skip = true;
            return;
        case '~':
            put(QChar(0x00A0));
            return;
        case '_':
            put(u'-');
            return;
        case '-':
            return;
        case '\r':
        // A backslash before a raw line break stands for a paragraph.
        case '\n':
            put(u'\n');
            return;
        // \\, \{ and \} give the character itself.
        default:
            put(QLatin1Char(c));
        }
    }

    void controlWord(const QByteArray& word, int number, bool hasNumber)
    {
        if (word == "par" || word == "line") {
            put(u'\n');
        } else if (word == "tab") {
            put(u'\t');
        } else if (word == "u" && hasNumber) {
            put(QChar(char16_t(number < 0 ? number + 65536 : number)));
            m_pendingSkip = group().UnicodeSkip;
        } else if (word == "uc" && hasNumber) {
            group().UnicodeSkip = number;
        } else if (word == "ansicpg" && hasNumber) {
            // For example, \ansicpg1257 makes later high bytes decode as windows-1257.
            m_codePage = "windows-" + QByteArray::number(number);
        } else if (isSkipped(word)) {
            group().Skip = true;
        } else {
            // Control words not matched anywhere put nothing.
            for (const Symbol& symbol : Symbols)
                if (word == symbol.Word)
                    put(QChar(symbol.Character));
        }
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    const QByteArray& m_rtf;
    qsizetype m_at = 0;
    std::vector<Group> m_groups;
    QString m_text;
    QByteArray m_codePage = "windows-1252";
    int m_pendingSkip = 0;
};

} // namespace RtfTextRules

bool IsRtf(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf");
}

QString RtfPlainText(const QByteArray& rtf)
{
    return RtfTextRules::Reader(rtf).run();
}
