#pragma once

#include <QSet>

#include <utility>

// The watched records that exist at the moment.
inline QSet<const void *> &livingWatchedRecords()
{
    static QSet<const void *> living;
    return living;
}

// A lesson or card that notes whether it still exists, so that a test can
// tell what the program destroyed: Watched<CMXLection>, Watched<CMXVocable>.
template <class Record>
class Watched : public Record
{
public:
    template <class... Args>
    explicit Watched(Args &&...args)
        : Record(std::forward<Args>(args)...)
    {
        livingWatchedRecords().insert(static_cast<const Record *>(this));
    }
    ~Watched() override { livingWatchedRecords().remove(static_cast<const Record *>(this)); }
    Watched(const Watched &) = delete;
    Watched &operator=(const Watched &) = delete;
};

// Whether a watched record still exists (the pointer is not followed).
inline bool isAlive(const void *record)
{
    return livingWatchedRecords().contains(record);
}
