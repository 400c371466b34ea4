#pragma once

#include <QString>

#include <string>
#include <vector>

// Times a camera photo of 12 megapixels: loading it, turning it a quarter
// turn, and fitting it into the viewer's box with its first paint.
struct PhotoBenchFigure {
    std::string name;
    double ms;
    const char* target;
    bool met;
};
std::vector<PhotoBenchFigure> RunPhotoBench(const QString& folder);
