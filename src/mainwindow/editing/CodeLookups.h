#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class TDM1;
class TOEDataSet;

// The codes of a record's texts looked up in the classifiers as the texts
// are left, when the user's option asks for it and the row has none yet:
// a diagnosis's code, a manipulation's code and points. A row posted
// straight from its diagnosis text gets its code too.
class TCodeLookups : public QObject {
    Q_OBJECT
public:
    // The texts show fields of the data module's `dataSet`.
    TCodeLookups(QObject* parent, TOEDataSet* TDM1::*dataSet);

    // The diagnosis text, whose code goes to the row's "Diagcode".
    void AddDiagnosis(QComboBox* text);
    // A manipulation's name, whose code and points go to the fields given.
    void AddManipulation(QComboBox* text, const QString& codeField, const QString& pointsField);
    // Each login's data module: the diagnosis looked up before a post.
    void WireDataModule(TDM1& module);

    // The diagnosis text left (or its row about to be posted): its code.
    void DiagComboBoxExit();
    // A manipulation's name left: its code and points.
    void ManipComboBoxExit(const QComboBox* text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TManipulation {
        const QComboBox* Text;
        QString CodeField;
        QString PointsField;
    };
    // The row being edited, or none; none before the first login too,
    // when the texts can already lose the focus.
    TOEDataSet* EditedRow() const;

    TOEDataSet* TDM1::*m_dataSet;
    TDM1* m_module = nullptr;
    QComboBox* m_diagnosis = nullptr;
    QList<TManipulation> m_manipulations;
};
