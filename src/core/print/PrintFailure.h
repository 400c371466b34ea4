#pragma once

#include <functional>

class QWidget;

// Runs a print (`print` returns false when nothing was printed). When its
// file could not be written whole the doctor reads why, the cause in our
// words (a full disk, a read-only folder), and the result is false.
bool PrintReportingFileFailure(const std::function<bool()>& print, QWidget* parent);
