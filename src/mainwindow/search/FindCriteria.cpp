/*
 * Lays out, as fixed tables, every group and column the patient search offers, and turns a column
 * line into the SQL text that names it. Each group ties a caption to a table, the alias its
 * columns are written over and its array of column lines. The position of a group in Groups is its
 * index everywhere: Build walks the groups by it, the search dialog adds one top-level tree item
 * per group in the same order, and a search stores group numbers. GroupCount and GroupAt give read
 * access to that array, and ColumnSql composes a column's SQL name from the group's alias and the
 * line's column text.
 */
#include "mainwindow/search/FindCriteria.h"

#include <QStringList>
#include <iterator>

namespace FindCriteria {
namespace {

// One-letter shorthands for the value types, so each line below fits on one row; the type decides
// which operator words are offered and how a value is bound and compared.
constexpr ValueType T = ValueType::Text;
constexpr ValueType I = ValueType::Integer;
constexpr ValueType N = ValueType::Number;
constexpr ValueType D = ValueType::Date;

// Columns of the patient row itself: their conditions apply directly to the patient list's alias
// p, with no subquery.
const ColumnLine PatientLines[] = {
    {"Pacienta ID", "Pacid", I},
    {"Vārds", "First", T},
    {"Uzvārds", "Last", T},
    {"Personas kods", "Socsec", T},
    {"Dzimums", "Sex", T},
    {"Dzimšanas datums", "Dat", D},
    {"Adrese", "Address", T},
    {"Adreses kods", "Addrcode", T},
    {"Pilsēta", "City", T},
    {"Pasta indekss", "Zip", T},
    {"Pacienta reg. numurs", "Pregnr", T},
    {"Telefons", "Phone", T},
    {"Mobilais telefons", "Mobphone", T},
    {"Fakss", "Fax", T},
    {"E-pasts", "Email", T},
};
// Further columns of the same patient table, shown as a group of their own that shares the table
// and the alias p with the patient group.
const ColumnLine InfoLines[] = {
    {"Profesija", "Occup", T},
    {"Darba vieta", "Emp", T},
    {"Darba vietas adrese", "Baddress", T},
    {"Darba telefons", "Bphone", T},
    {"Dzīvesbiedra vārds", "Spname", T},
    {"Dzīvesbiedra profesija", "Spoccup", T},
    {"Dzīvesbiedra darba vieta", "Spemp", T},
    {"Primārā apdrošināšanas sabiedrība", "Picomp", T},
    {"Primārais polises #", "Ppolicyid", T},
    {"Primārais grupas #", "Pgroup", T},
    {"Primārais apdrošinātāja vārds", "Pinsured", T},
    {"Primārais polises īpašnieks", "Ppholder", T},
    {"Primārā polise derīga līdz", "Phlong", D},
    {"Sekundārā apdrošināšanas sabiedrība", "Sicomp", T},
    {"Sekundārais polises #", "Spolicyid", T},
    {"Sekundārais grupas #", "Sgroup", T},
    {"Sekundārais apdrošinātāja vārds", "Sinsured", T},
    {"Sekundārais polises īpašnieks", "Spholder", T},
    {"Sekundārā polise derīga līdz", "Shlong", D},
    {"Uzziņu avots", "Rsource", T},
    {"Uzziņu avots atbildēts", "Rsourcereplied", I},
    {"Piezīme", "Note", T},
};
// From here on each array belongs to a record table linked to the patient by Pacid. A line's
// position is its column index, which the tree items and ColumnConditions.Column store, so
// inserting a line shifts the index of every line after it.
const ColumnLine CheckupLines[] = {
    {"Datums", "Dat", D},
    {"Diagnoze", "Diagnosis", T},
    {"Diagnozes kods", "Diagcode", T},
    {"Blakusdiagnoze", "BlakusDiag", T},
    {"Komplikācijas", "Komplik", T},
    {"Apskate", "Checkup", T},
    {"Konsultanta slēdziens", "KonsSleedz", T},
};
const ColumnLine SurgeryLines[] = {
    {"Datums", "Dat", D},
    {"Diagnoze", "Diagnosis", T},
    {"Diagnozes kods", "Diagcode", T},
    {"Manipulācija A", "Sua", T},
    {"Manipulācijas A kods", "Suacode", T},
    {"Manipulācijas A punkti", "Punktia", I},
    {"Manipulācija B", "Sub", T},
    {"Manipulācijas B kods", "Subcode", T},
    {"Manipulācijas B punkti", "Punktib", I},
    {"Manipulācija C", "Suc", T},
    {"Manipulācijas C kods", "Succode", T},
    {"Manipulācijas C punkti", "Punktic", I},
    {"Manipulācija D", "Sud", T},
    {"Manipulācijas D kods", "Sudcode", T},
    {"Manipulācijas D punkti", "Punktid", I},
    {"Manipulācijas apraksts", "Report", T},
    {"Implants", "Implant", T},
    {"Komplikācijas", "Complications", T},
    {"Implanta tips", "Imp_type", T},
    {"Implantu skaits", "Imp_count", I},
};
// The balance line is an expression and not a column: ColumnSql splits its text on '-', so only
// column names joined by minus signs fit there.
const ColumnLine AccountingLines[] = {
    {"Datums", "Dat", D},
    {"Pakalpojums", "Service", T},
    {"Samaksas veids", "Source", T},
    {"Cena", "Charge", N},
    {"Samaksāts", "Paid", N},
    {"Bilance", "Paid-Charge", N, true},
    {"Polises # un veids", "Insurance_nr", T},
    {"Manipulācija", "Manip", T},
    {"Manipulācijas kods", "Manip_code", T},
};
const ColumnLine VaccinationLines[] = {
    {"Datums", "Dat", D},
    {"Tips", "Type", T},
    {"Deva, sērija, izgatavotājs", "Info", T},
    {"Medicīnas darbinieka uzvārds", "Surname", T},
    {"Piezīmes", "Notes", T},
};
const ColumnLine LaboratoryLines[] = {
    {"Datums", "Dat", D},
    {"Analīze", "Analize", T},
    {"Rezultāts", "Rezultats", T},
    {"Cena", "Cena", N},
};
const ColumnLine DnlLines[] = {
    {"Datums", "Dat", D},
    {"Numurs", "Nr", I},
    {"Tips", "Code", T},
    {"Atbrīvots no darba no", "Datfrom", D},
    {"Atbrīvots no darba līdz", "Datto", D},
    {"Sākotnējā diagnoze", "Startdiag", T},
    {"Galīgā diagnoze", "Enddiag", T},
    {"Ārsts izsniedza (uzvārds)", "Doc1", T},
    {"Ārsts noslēdza (uzvārds)", "Doc2", T},
    {"Piezīme", "Notes", T},
    {"Reize", "Reize", I},
    {"Turpinājuma Nr", "Turpnr", I},
    {"Turpinājuma tips", "Turptype", T},
    {"Bērna vārds un uzvārds", "Childname", T},
    {"Bērna personas kods", "Childsocsec", T},
};
const ColumnLine ReferralLines[] = {
    {"Datums", "Dat", D},
    {"Diagnoze", "Diag", T},
    {"Nosūtīts uz", "Where", T},
    {"Iemesls", "Why", T},
    {"Apdrošinātājs", "Insurance", T},
    {"Slēdziens", "Sledziens", T},
};
const ColumnLine PathologyLines[] = {
    {"Datums", "Dat", D},
    {"OP Datums", "Opdat", D},
    {"Materiāla marķējums, objektu skaits", "Objcount", T},
    {"Klīniskie dati", "Dati", T},
    {"Klīniskā diagnoze", "Diagnosis", T},
    {"Izmeklējuma Nr.", "Izmnr", I},
    {"Saņemšanas datums", "Izmdattim", D},
    {"Apraksts", "Apraksts", T},
    {"Slēdziens", "Sledziens", T},
};
const ColumnLine DischargeLines[] = {
    {"Datums", "Dat", D},
    {"Kam domāts", "Where", T},
    {"Saslimšana", "Datsasl", D},
    {"Nosūtīts uz stacionāru", "Datnosut", D},
    {"Iestāšanās", "Datiest", D},
    {"Izrakstīšanās", "Datizr", D},
    {"Diagnoze", "Diag", T},
    {"Apraksts", "Apraksts", T},
    {"Norādījumi", "Noraad", T},
    {"Apdrošinātājs", "Insurance", T},
};
const ColumnLine DeakLines[] = {
    {"Datums", "Dat", D},
    {"Grupa", "Grupa", I},
    {"Profesijas maiņa", "Profchange", T},
    {"Ārstēšana ambulatori", "ArstesanaA", T},
    {"Ārstēšana stacionāri", "ArstesanaS", T},
    {"Saslimšanas vēsture", "History", T},
    {"PVA ārsta apskates dati", "Stavoklis", T},
    {"Speciālistu apskates dati", "SpecApskate", T},
    {"Radioloģijas un izmeklējumu rez.", "Rengens", T},
    {"Klīnisko analīžu rez.", "Lab", T},
    {"Pamatslimība", "Pamatsl", T},
    {"Blakus slimības", "Blakussl", T},
    {"Komplikācijas", "Komplik", T},
    {"Pamats nosūtīšanai uz VDEĀK", "Why", I},
};
const ColumnLine SmearLines[] = {
    {"Datums", "Dat", D},
    {"Numurs", "Uztid", I},
    {"Rezultāts", "Atbilde", T},
};
const ColumnLine CytologyLines[] = {
    {"Datums", "Dat", D},
    {"Numurs", "Citnr", I},
    {"Īsa ginekoloģiskā anamnēze", "Anamneze", T},
    {"Ginekoloģiskās saslimšanas diagnoze", "Diagn", T},
    {"Pēdējā menstruācija", "Lastmendat", D},
    {"Menstruālais cikls", "Mencikls_d", T},
    {"Menstruālā cikla traucējumi", "Mentrauc", T},
    {"Menopauze no", "Menopauze", I},
    {"Rezultāts", "Result", T},
};
const ColumnLine CouponLines[] = {
    {"Datums", "Dat", D},
    {"Talona Nr", "Talnr", T},
    {"Pamatdiagnozes kods", "Diagpamat", T},
    {"Blakusdiagnozes kods", "Diagblakus", T},
    {"Blakusdiagnozes 2 kods", "Diagblakus2", T},
    {"Blakusdiagnozes 3 kods", "Diagblakus3", T},
    {"Profapskates kods", "Profapsk", T},
    {"Kontakti ārstniecības iestādē", "Kontaktiarst", I},
    {"Kontakti mājās", "Kontaktimaja", I},
    {"Datums no", "Datfrom", D},
    {"Datums līdz", "Dattill", D},
    {"Ārsta personas kods", "Docpcode", T},
    {"Ārsta specialitātes kods", "Docspec", T},
    {"Atskaites mēnesis", "Atsk_Men", I},
    {"Atbrīvošanas kategorija", "Atbkk", T},
    {"Talona ID", "Talid", T},
};

// Builds a Group from an array and takes ColumnCount from the array itself, so the count always
// matches the lines listed.
#define FIND_GROUP(caption, table, alias, lines, records)                                                              \
    {                                                                                                                  \
        caption, table, alias, lines, int(std::size(lines)), records                                                   \
    }
// Every record group's alias differs from p because its subquery compares alias.Pacid with the
// outer p.Pacid. If a record group used p, the inner alias would hide the outer one, and the test
// would compare the inner row with itself.
const Group Groups[] = {
    FIND_GROUP("Pacienti", "patient", "p", PatientLines, false),
    FIND_GROUP("Info", "patient", "p", InfoLines, false),
    FIND_GROUP("Apskates", "checkup", "c", CheckupLines, true),
    FIND_GROUP("Manipulācijas", "surgery", "s", SurgeryLines, true),
    FIND_GROUP("Samaksa", "accounting", "a", AccountingLines, true),
    FIND_GROUP("Potes", "vaccination", "q", VaccinationLines, true),
    FIND_GROUP("Laboratorija", "laboratory", "l", LaboratoryLines, true),
    FIND_GROUP("DNL", "dnl", "d", DnlLines, true),
    FIND_GROUP("Nosūtījums", "nosutijums", "n", ReferralLines, true),
    FIND_GROUP("Pat. Hist.", "patohist", "t", PathologyLines, true),
    FIND_GROUP("Izraksts", "izraksts", "z", DischargeLines, true),
    FIND_GROUP("DEAK", "deak", "w", DeakLines, true),
    FIND_GROUP("Uztriepe", "uztriepe", "u", SmearLines, true),
    FIND_GROUP("Citoloģ.", "citolog", "x", CytologyLines, true),
    FIND_GROUP("Slimokases Talons", "sktalons", "k", CouponLines, true),
};
#undef FIND_GROUP

} // namespace

// The count follows the Groups array; the loops in the search and the dialog run from 0 up to it.
int GroupCount()
{
    return int(std::size(Groups));
}

// Expects an index from 0 to GroupCount()-1. Callers take it from such a loop or from the group
// number stored on a tree item.
const Group& GroupAt(int index)
{
    return Groups[index];
}

// A plain column is quoted after the alias: alias a and column Charge give a."Charge".
QString ColumnSql(const Group& group, const ColumnLine& line)
{
    const QString alias = QString::fromLatin1(group.Alias);
    if (line.IsExpression) {
        // "Paid-Charge" over the alias: "(a.Paid-a.Charge)".
        QStringList parts = QString::fromLatin1(line.Column).split(u'-');
        // Each part is prefixed with the alias, so Paid becomes a.Paid; unlike plain columns,
        // these parts are not quoted.
        for (QString& part : parts)
            part = alias + u'.' + part;
        return u'(' + parts.join(u'-') + u')';
    }
    // "Where" is a word of SQL: quoted, as every column name may be.
    return alias + QStringLiteral(".\"") + QString::fromLatin1(line.Column) + u'"';
}

} // namespace FindCriteria
