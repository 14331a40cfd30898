#pragma once

#include "encoding/serialization.h"
#include "records/cmxkategorie.h"
#include "records/cmxvocable.h"
#include "records/ownedlist.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <ostream>

class CMXProgramOptions;
struct CardFont;

// One lesson: cards, sub-lessons and learn-selection bits. The lesson owns
// its cards and sub-lessons, and the lessons its category record carried
// when it was read; they go with it. It is not copied.
class CMXLection : public CMySerializable
{
public:
    explicit CMXLection(const QString &name = QString());
    CMXLection(const CMXLection &) = delete;
    CMXLection &operator=(const CMXLection &) = delete;
    ~CMXLection() override;

    uint8_t methodMask = 0;
    QString name;
    CharVector reservedBlock;
    CMXKategorie kategorie;
    CMXLection *parentLection = nullptr;
    COwnedList<CMXLection> subLections;
    COwnedList<CMXVocable> cards;
    bool expanded = false;

    void setName(const QString &newName) { name = newName; }
    // Appends an inactive card whose texts read "Neuer Eintrag" in the font.
    void newCard(const CardFont &font);
    CMXVocable *cardAt(unsigned index) const;
    // The card taken out of the lesson; null for an index outside the list.
    std::unique_ptr<CMXVocable> removeCardAt(int index);
    static int cardCount(const QList<CMXVocable *> &list) { return list.size(); }
    // The sub-lesson taken out of the lesson (the last one for an index
    // beyond the end); null without sub-lessons.
    std::unique_ptr<CMXLection> removeSubLectionAt(unsigned index);
    void setKategorie(const CMXKategorie &k) { kategorie = k; }
    void setKategorieRecursive(const CMXKategorie &k);
    void markForMethod(int methodId);
    void unmarkForMethod(int methodId);
    int countDueCards(CMXProgramOptions *options);
    void collectDueLections(QList<CMXLection *> &out, const CMXKategorie &k,
                            CMXProgramOptions *options);
    void collectStatistics(int &right, int &wrong, int &latest, QList<int> &boxCounters) const;
    int countActiveCards() const;
    void writeCsv(std::ostream &out) const;

    void applyFontToCards(const QString &family, int size, int &counter,
                          const CardProgress &progress);
    void normalizeCards(int &counter, const CardProgress &progress);

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;
    // The number of bytes serialize() appends (see CMXVocable::recordSize).
    qint64 recordSize();

    // A lesson's category record read from data may carry lessons of its
    // own, which no tree, user or run ever shows. Destroys those of this
    // lesson and of its sub-lessons and answers how many there were.
    int dropCarriedLessons();

private:
    // Reads kategorie and takes the lessons its record carries.
    unsigned readKategorie(const ByteVector &in, unsigned offset);

    // The lessons that the category record carried when it was read; the
    // category's list refers to them.
    COwnedList<CMXLection> m_carriedLessons;
};

// Lessons of version 102 and older hold cards that take no bytes in the data,
// so their card count cannot be checked against the bytes left. Such cards
// are limited to kMaxEmptyCards over one outermost record read: the lesson and
// category readers open a scope; a reader of an enclosing record may open one
// too, so that the limit covers all of it.
class CLessonReadScope
{
public:
    static constexpr uint64_t kMaxEmptyCards = 65536;

    CLessonReadScope();
    ~CLessonReadScope();
    CLessonReadScope(const CLessonReadScope &) = delete;
    CLessonReadScope &operator=(const CLessonReadScope &) = delete;

    // Throws CMXDeserializationException when count exceeds what is left.
    static void takeEmptyCards(uint64_t count, const ByteVector &in, unsigned offset);
};
