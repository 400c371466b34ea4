#pragma once

#include <QString>
#include <functional>

class QWidget;

// The one-line input box: caption, prompt and a value to edit. Returns true
// and the edited value on OK; false and the value unchanged on Cancel.
// Tests install a responder so that no real modal box is shown.
bool InputQuery(const QString& caption, const QString& prompt, QString& value, QWidget* parent = nullptr);

using InputQueryResponder = std::function<bool(const QString& caption, const QString& prompt, QString& value)>;
// Replaces the real box; pass an empty function to restore it.
void SetInputQueryResponder(InputQueryResponder responder);
