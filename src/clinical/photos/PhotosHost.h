#pragma once

#include <QStringList>

// What the photo comparison window asks the main window, which answers it.
class TPhotosHost {
public:
    // The photos of the record the main window shows, slot 1 to 8 as stored
    // (empty where the slot holds none); an empty list when it shows neither
    // the check-up nor the manipulation page.
    virtual QStringList RecordPhotos() const = 0;

protected:
    ~TPhotosHost() = default;
};
