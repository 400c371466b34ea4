/*
 * Converts the analysis catalogue between its TAB-indented text and a flat list of (level, text)
 * nodes, and splits or builds the "&"-joined node texts. ReadLabCatalogue and LabCatalogueText
 * undo each other for well-formed nodes, and LabCatalogueRebuilds checks this by writing the nodes
 * out and reading them back. The text itself comes from the file beside the program or from the
 * practice's "lab_analizes" row, through KindText, StoreKindText and DeleteKindRows.
 */
#include "clinical/laboratory/LabCatalogue.h"

#include "core/common/FunkcTemplates.h"
#include "core/common/globals.h"

#include <QDir>
#include <QFile>

namespace LabCatalogueTexts {

const QChar PartSeparator = u'&';
const QString LineEnd = QStringLiteral("\r\n");
const QString CatalogueType = QStringLiteral("lab_analizes");
const QString DefaultFileName = QStringLiteral("lab_analizes.txt");
const char* const TooDeepMessage = "Analīžu kataloga %1. rinda ir atkāpta par dziļu:\n\"%2\"\n"
                                   "Katalogs ielasīts līdz šai rindai.";

// Each TAB or blank counts as one level, so "\t\tX" and "  X" both have level 2.
int indentOf(const QString& line)
{
    int n = 0;
    while (n < line.size() && (line[n] == u'\t' || line[n] == u' '))
        ++n;
    return n;
}

} // namespace LabCatalogueTexts

TLabNodeParts SplitLabNode(const QString& text)
{
    const QStringList parts = text.split(LabCatalogueTexts::PartSeparator);
    // Parts after the fourth are dropped, so "A&12" gives name "A", number "12" and an empty
    // colour and price.
    const auto part = [&parts](int i) { return i < parts.size() ? parts[i] : QString(); };
    return {part(0), part(1), part(2), part(3)};
}

bool IsOrderableLabNode(const QString& text)
{
    return text.contains(LabCatalogueTexts::PartSeparator);
}

double LabPriceValue(const QString& priceText)
{
    bool ok = false;
    const double value = priceText.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

QString LabNodeText(const QString& name, const QString& number, const QString& colour, double price)
{
    const QChar sep = LabCatalogueTexts::PartSeparator;
    // The price is always written with "." and two decimals, so 3.5 becomes "3.50" in any locale.
    return name + sep + number + sep + colour + sep + QString::number(price, 'f', 2);
}

TLabCatalogueRead ReadLabCatalogue(const QString& text)
{
    TLabCatalogueRead read;
    // Splitting at LF and then chopping a trailing CR reads texts with CR LF endings and texts
    // with bare LF endings alike.
    const QStringList lines = text.split(u'\n');
    // Starting at -1 means the first non-blank line is accepted only at level 0.
    int previousLevel = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const int level = LabCatalogueTexts::indentOf(line);
        // A line may be any number of levels shallower than the one before it, but at most one
        // level deeper. With levels 0, 1, 3, reading stops at the third line. Blank lines are
        // still counted in i, so ErrorLine is the line's number in the text.
        if (level > previousLevel + 1) {
            read.ErrorLine = i + 1;
            read.ErrorText = line.mid(level);
            return read;
        }
        read.Lines.append({level, line.mid(level)});
        previousLevel = level;
    }
    return read;
}

QString LabCatalogueText(const QList<TLabCatalogueLine>& lines)
{
    QString text;
    for (const TLabCatalogueLine& line : lines)
        text += QString(line.Level, u'\t') + line.Text + LabCatalogueTexts::LineEnd;
    return text;
}

bool LabCatalogueRebuilds(const QList<TLabCatalogueLine>& lines)
{
    const TLabCatalogueRead read = ReadLabCatalogue(LabCatalogueText(lines));
    // The check fails on a read error and also on any level or text that changed in the round
    // trip.
    return read.ErrorLine == 0 && read.Lines == lines;
}

QString LabCatalogueErrorMessage(const TLabCatalogueRead& read)
{
    return QString::fromUtf8(LabCatalogueTexts::TooDeepMessage).arg(read.ErrorLine).arg(read.ErrorText);
}

QString DefaultLabCatalogueFile()
{
    return QDir(ProgramFolder()).filePath(LabCatalogueTexts::DefaultFileName);
}

QString DefaultLabCatalogueText()
{
    QFile file(DefaultLabCatalogueFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString StoredLabCatalogue(THdbc* hdbc, bool* found)
{
    const std::optional<QString> text = KindText(hdbc, LabCatalogueTexts::CatalogueType);
    *found = text.has_value();
    return text.value_or(QString());
}

void StoreLabCatalogue(THdbc* hdbc, const QString& text)
{
    // The second KindText lookup tells StoreKindText whether the row already exists.
    StoreKindText(hdbc, LabCatalogueTexts::CatalogueType, text,
        KindText(hdbc, LabCatalogueTexts::CatalogueType).has_value());
}

void DeleteStoredLabCatalogue(THdbc* hdbc)
{
    DeleteKindRows(hdbc, LabCatalogueTexts::CatalogueType);
}
