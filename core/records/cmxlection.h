#pragma once

#include "encoding/serialization.h"
#include "records/cmxkategorie.h"
#include "records/cmxvocable.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <ostream>

class CMXProgramOptions;
struct CardFont;

// One lesson: cards, sub-lessons and learn-selection bits. The lists hold
// pointers; copies share the cards and sub-lessons. Who releases them: the
// user that holds the lesson (see releaseLessonTrees).
class CMXLection : public CMySerializable
{
public:
    explicit CMXLection(const QString &name = QString());
    CMXLection(const CMXLection &other) = default;
    CMXLection &operator=(const CMXLection &other) = default;
    ~CMXLection() override;

    uint8_t methodMask = 0;
    QString name;
    CharVector reservedBlock;
    CMXKategorie kategorie;
    CMXLection *parentLection = nullptr;
    QList<CMXLection *> subLections;
    QList<CMXVocable *> cards;
    bool expanded = false;

    void setName(const QString &newName) { name = newName; }
    // Appends an inactive card whose texts read "Neuer Eintrag" in the font.
    void newCard(const CardFont &font);
    CMXVocable *cardAt(unsigned index) const;
    void removeCardAt(int index);
    static int cardCount(const QList<CMXVocable *> &list) { return list.size(); }
    void removeSubLectionAt(unsigned index);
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

    // Every lesson and card reachable from this lesson: sub-lessons, cards and
    // the lessons of the embedded category record, recursively.
    void collectTree(QSet<CMXLection *> &lessons, QSet<CMXVocable *> &cardSet) const;
};

// Destroys the given lessons with everything reachable from them (each object
// once, however often it is referred to). Pass all roots of one owner in one
// call: a lesson or card reachable from two roots is still released once.
void releaseLessonTrees(const QList<CMXLection *> &roots);

// A lesson's category record read from data may carry lessons of its own,
// which no tree, user or run ever shows. Releases those of the given lessons
// and of all their sub-lessons, with everything reachable from them, and
// answers how many lessons the records carried.
int releaseCarriedLessons(const QList<CMXLection *> &lessons);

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
