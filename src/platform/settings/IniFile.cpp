#include "platform/settings/IniFile.h"

#include "platform/settings/IniValueText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <map>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Names compare without regard to case: each list keeps the file's order,
// and a hash from the folded name to the position finds an entry at once.
QString foldedName(QStringView name)
{
    return name.toString().toCaseFolded();
}

struct IniEntry {
    QString key;
    QString value;
};

struct IniSection {
    QString name;
    std::vector<IniEntry> entries;
    QHash<QString, size_t> index;

    const IniEntry* find(const QString& key) const
    {
        const auto it = index.constFind(foldedName(key));
        return it == index.constEnd() ? nullptr : &entries[*it];
    }
    void set(const QString& key, const QString& value)
    {
        const QString folded = foldedName(key);
        const auto it = index.constFind(folded);
        if (it != index.constEnd()) {
            entries[*it].value = value;
            return;
        }
        index.insert(folded, entries.size());
        entries.push_back(IniEntry{key, value});
    }
    bool remove(const QString& key)
    {
        const auto it = index.constFind(foldedName(key));
        if (it == index.constEnd())
            return false;
        entries.erase(entries.begin() + qsizetype(*it));
        reindex();
        return true;
    }
    void reindex()
    {
        index.clear();
        for (size_t i = 0; i < entries.size(); ++i)
            index.insert(foldedName(entries[i].key), i);
    }
};

struct IniDocument {
    std::vector<IniSection> sections;
    QHash<QString, size_t> index;
    qint64 loadedSize = -1;
    QDateTime loadedTime;
    bool loaded = false;

    IniSection* find(const QString& name)
    {
        const auto it = index.constFind(foldedName(name));
        return it == index.constEnd() ? nullptr : &sections[*it];
    }
    IniSection& findOrAdd(const QString& name)
    {
        const QString folded = foldedName(name);
        const auto it = index.constFind(folded);
        if (it != index.constEnd())
            return sections[*it];
        index.insert(folded, sections.size());
        sections.push_back(IniSection{name, {}, {}});
        return sections.back();
    }
    bool remove(const QString& name)
    {
        const auto it = index.constFind(foldedName(name));
        if (it == index.constEnd())
            return false;
        sections.erase(sections.begin() + qsizetype(*it));
        index.clear();
        for (size_t i = 0; i < sections.size(); ++i)
            index.insert(foldedName(sections[i].name), i);
        return true;
    }
    void clear()
    {
        sections.clear();
        index.clear();
    }
};

void parseInto(IniDocument& doc, const QString& text)
{
    doc.clear();
    IniSection* current = nullptr;
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView raw : lines) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &doc.findOrAdd(line.mid(1, line.size() - 2).toString());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue;
        current->set(line.left(eq).trimmed().toString(), IniValueFromText(line.mid(eq + 1)));
    }
}

QString serialise(const IniDocument& doc)
{
    QString out;
    for (const auto& s : doc.sections) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const auto& e : s.entries)
            out += e.key + QLatin1Char('=') + IniValueToText(e.value) + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    return out;
}

std::map<QString, std::shared_ptr<IniDocument>>& documents()
{
    static std::map<QString, std::shared_ptr<IniDocument>> all;
    return all;
}

IniDocument& load(const QString& path, const QString& encoding)
{
    // One file read in two encodings gives two different texts.
    auto& slot = documents()[path + QLatin1Char('\n') + encoding.toLower()];
    if (!slot)
        slot = std::make_shared<IniDocument>();
    IniDocument& doc = *slot;
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    if (doc.loaded && size == doc.loadedSize && time == doc.loadedTime)
        return doc;
    doc.clear();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QStringDecoder decode(encoding.toLatin1().constData());
        parseInto(doc, decode(file.readAll()));
    }
    doc.loadedSize = size;
    doc.loadedTime = time;
    doc.loaded = true;
    return doc;
}

// Qt's words for a save that cannot start name the file, not the cause
// (a read-only disk, a folder that is gone): the system's answer for the
// folder and the file does.
QString whyNotWritable(const QString& path, const QString& qtWords)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) != 0)
        return qt_error_string(errno);
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT)
        return qt_error_string(errno);
    return qtWords;
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The new content takes the file's place only once it stands whole on the
// disk: it goes into a temporary file beside the file (made owner-only
// before anything is written), is flushed and synced, and its size is
// checked before it is renamed over the file. On a full disk or a folder
// that cannot be written the file stays as it was and the temporary file
// goes; *error then holds the system's words for why.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = whyNotWritable(path, file.errorString());
        return false;
    }
    const auto fail = [&](const QString& why) {
        *error = why;
        file.cancelWriting();
        return false;
    };
    if (!file.setPermissions(OwnerOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString());
    if (::fsync(file.handle()) != 0)
        return fail(qt_error_string(errno));
    if (file.size() != bytes.size())
        return fail(qt_error_string(EIO));
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Writes the document through; when that fails the change is dropped, so
// that what is read afterwards is what the file holds.
bool save(const QString& path, const QString& encoding, IniDocument& doc, QString* error)
{
    QStringEncoder encode(encoding.toLatin1().constData());
    if (!writeFile(path, encode(serialise(doc)), error)) {
        doc.loaded = false;
        return false;
    }
    error->clear();
    const QFileInfo info(path);
    doc.loadedSize = info.size();
    doc.loadedTime = info.lastModified();
    return true;
}

} // namespace

IniFile::IniFile(QString path, QString encoding)
    : m_path(std::move(path))
    , m_encoding(std::move(encoding))
{
}

bool IniFile::hasSection(const QString& section) const
{
    return load(m_path, m_encoding).find(section) != nullptr;
}

QString IniFile::sectionName(const QString& section) const
{
    const IniSection* s = load(m_path, m_encoding).find(section);
    return s ? s->name : QString();
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    const IniSection* s = load(m_path, m_encoding).find(section);
    return s && s->find(key);
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const IniSection* s = load(m_path, m_encoding).find(section);
    const IniEntry* e = s ? s->find(key) : nullptr;
    return e ? e->value : defaultValue;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const auto& s : load(m_path, m_encoding).sections)
        names.append(s.name);
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    if (const IniSection* s = load(m_path, m_encoding).find(section)) {
        for (const auto& e : s->entries)
            names.append(e.key);
    }
    return names;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    IniDocument& doc = load(m_path, m_encoding);
    // A value the file already holds needs no write (and so none that could
    // fail on a full disk).
    if (const IniSection* s = doc.find(section)) {
        if (const IniEntry* e = s->find(key); e && e->value == value) {
            m_writeError.clear();
            return true;
        }
    }
    doc.findOrAdd(section).set(key, value);
    return save(m_path, m_encoding, doc, &m_writeError);
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    IniDocument& doc = load(m_path, m_encoding);
    IniSection* s = doc.find(section);
    if (!s || !s->remove(key)) {
        m_writeError.clear();
        return true;
    }
    return save(m_path, m_encoding, doc, &m_writeError);
}

bool IniFile::removeSection(const QString& section)
{
    IniDocument& doc = load(m_path, m_encoding);
    if (!doc.remove(section)) {
        m_writeError.clear();
        return true;
    }
    return save(m_path, m_encoding, doc, &m_writeError);
}
