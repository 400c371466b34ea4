#pragma once

#include <QList>
#include <QString>

class THdbc;

// The laboratory's catalogue of analyses, kept as text: one line per node in
// tree order (each node followed by its subtree), one TAB per level in front
// of the node text, lines ended by CR LF. A node text is the analysis name,
// its number (the laboratory's code), the tube colour and the price joined by
// "&"; parts may be missing at the end, and a group heading is a bare name.

// The four parts of a node text; missing parts are empty.
struct TLabNodeParts {
    QString Name;
    QString Number;
    QString Colour;
    QString Price; // as written, "." before the decimals
};
TLabNodeParts SplitLabNode(const QString& text);
// Only a node whose text holds "&" is an analysis that can be ordered.
bool IsOrderableLabNode(const QString& text);
// The price part read as a number with "."; 0 when missing or no number.
double LabPriceValue(const QString& priceText);
// name "&" number "&" colour "&" price, the price with "." and two decimals.
QString LabNodeText(const QString& name, const QString& number, const QString& colour, double price);

// One node of the catalogue with its depth (0 at the top level).
struct TLabCatalogueLine {
    int Level = 0;
    QString Text;
    bool operator==(const TLabCatalogueLine&) const = default;
};

// What reading a catalogue text gave: the nodes up to the first line that
// cannot be placed, and that line's number (1-based; 0 when all were read).
struct TLabCatalogueRead {
    QList<TLabCatalogueLine> Lines;
    int ErrorLine = 0;
    QString ErrorText; // the offending line, without its indent
};
// The leading TAB or blank characters of a line are its level; a line may be
// at most one level deeper than the one before it. Blank lines are skipped.
TLabCatalogueRead ReadLabCatalogue(const QString& text);
// The catalogue text of the nodes (levels assumed consistent).
QString LabCatalogueText(const QList<TLabCatalogueLine>& lines);
// Whether the text of these nodes reads back as the same nodes: a node text
// that begins with a blank or holds a line break would not.
bool LabCatalogueRebuilds(const QList<TLabCatalogueLine>& lines);

// The message naming a line that is indented too deep.
QString LabCatalogueErrorMessage(const TLabCatalogueRead& read);

// ---- where the catalogue is kept ------------------------------------------
// The default catalogue that ships beside the program ("lab_analizes.txt");
// empty text when the file cannot be read.
QString DefaultLabCatalogueFile();
QString DefaultLabCatalogueText();
// The practice's own catalogue: the "lab_analizes" row of temp_resource.
// *found tells whether the row exists.
QString StoredLabCatalogue(THdbc* hdbc, bool* found);
// Updates the row, or inserts it when there is none.
void StoreLabCatalogue(THdbc* hdbc, const QString& text);
// Deletes the row, so that the default is shown from the next opening on.
void DeleteStoredLabCatalogue(THdbc* hdbc);
