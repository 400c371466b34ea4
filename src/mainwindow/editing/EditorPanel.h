#pragma once

#include "mainwindow/pages/PageForms.h"

#include <QString>
#include <span>

class QGridLayout;
class QVBoxLayout;
class QWidget;
class TEditorBindings;

// A record page's editors under its grid: the line between them movable,
// in the sheet's layout where the grid stood.
void PlaceEditorPanel(QWidget* sheet, QWidget* grid, QWidget* panel);

// A record page's group box: its editors made from the table on the left,
// a column of its own things (photos, totals, commands) on the right.
struct TRecordPanel {
    QWidget* Group = nullptr;
    QGridLayout* Editors = nullptr;
    QVBoxLayout* Side = nullptr;
};
TRecordPanel MakeRecordPanel(QWidget* sheet, TEditorBindings& bindings, const char* groupName, const QString& caption,
    const char* source, std::span<const TEditorSpec> editors);
// The panel's tab order set and the panel put under the grid.
void FinishRecordPanel(QWidget* sheet, QWidget* grid, const TRecordPanel& panel);
