/*
 * Holds a lesson tree and reads and writes it in several record versions. A lesson owns its cards
 * and sub-lessons through owned lists, and recursive walks spread category, method bits and counts
 * over the whole tree. deserialize picks a layout by the version word: version 148 and later
 * mirrors serialize, 102 holds only cards without data, and the rest have an optional fixed
 * reserved block and three method words. A thread-local scope shares one budget of dataless cards
 * among all lessons read under the outermost scope. The lessons a category record carries are kept
 * apart so that dropCarriedLessons can destroy them.
 */
#include "records/cmxlection.h"

#include "app/cmxdataholder.h"

#include <QSet>

#include <memory>
#include <utility>

namespace {

constexpr uint32_t kCurrentVersion = 148;
constexpr uint32_t kImportedVersion = 102;
constexpr uint32_t kRawBlockVersion = 145;
constexpr unsigned kReservedBlockSize = 32;

// The smallest lesson record: version word, two empty 8-bit strings and a
// card count (a version 102 lesson).
constexpr unsigned kMinLessonRecordBytes = 16;
// Cards inside a lesson of version 148 or later start with their own version
// word; cards of versions 103 to 147 hold at least three Qt string counts,
// two chars and two int32 words.
constexpr unsigned kMinVersionedCardBytes = 4;
constexpr unsigned kMinOldCardBytes = 3 * 4 + 1 + 4 + 1 + 4;

const char *const kReaderName = "CMXLection::deserialize";

// How many scopes are open on this thread; only the outermost one refills the budget.
thread_local int readScopeDepth = 0;
thread_local uint64_t emptyCardsLeft = 0;

} // namespace

CLessonReadScope::CLessonReadScope()
{
    // Nested scopes share one budget: a category holding two version 102 lessons of 40000 cards
    // each leaves 25536 after the first lesson and throws on the second.
    if (readScopeDepth++ == 0)
        emptyCardsLeft = kMaxEmptyCards;
}

CLessonReadScope::~CLessonReadScope()
{
    --readScopeDepth;
}

void CLessonReadScope::takeEmptyCards(uint64_t count, const ByteVector &in, unsigned offset)
{
    // A refused count takes nothing, so the budget is left as it was.
    if (count > emptyCardsLeft)
        throwDeserializationError(kReaderName, offset, in);
    emptyCardsLeft -= count;
}

// A new lesson gets the current version 148 and a reserved block of 32 '0' characters.
CMXLection::CMXLection(const QString &name)
    : name(name)
    , reservedBlock(kReservedBlockSize, '0')
{
    version = kCurrentVersion;
}

// The cards, sub-lessons and carried lessons go with their lists.
CMXLection::~CMXLection() = default;

// An index at or past the end gives null.
CMXVocable *CMXLection::cardAt(unsigned index) const
{
    if (index >= static_cast<unsigned>(cards.size()))
        return nullptr;
    return cards.at(index);
}

std::unique_ptr<CMXVocable> CMXLection::removeCardAt(int index)
{
    if (index < 0 || index >= cards.size())
        return nullptr;
    return cards.takeAt(index);
}

// An index past the end takes the last sub-lesson, so a lesson with sub-lessons always yields one.
std::unique_ptr<CMXLection> CMXLection::removeSubLectionAt(unsigned index)
{
    if (subLections.isEmpty())
        return nullptr;
    if (index >= static_cast<unsigned>(subLections.size()))
        return subLections.takeAt(subLections.size() - 1);
    return subLections.takeAt(index);
}

void CMXLection::setKategorieRecursive(const CMXKategorie &k)
{
    setKategorie(k);
    for (CMXLection *sub : subLections) {
        if (sub)
            sub->setKategorieRecursive(k);
    }
}

namespace {

// Sets the bits on the lesson and on every non-null sub-lesson, depth first.
void orMaskRecursive(CMXLection *lection, uint8_t mask)
{
    lection->methodMask |= mask;
    for (CMXLection *sub : lection->subLections) {
        if (sub)
            orMaskRecursive(sub, mask);
    }
}

void clearMaskRecursive(CMXLection *lection, uint8_t mask)
{
    lection->methodMask &= static_cast<uint8_t>(~mask);
    for (CMXLection *sub : lection->subLections) {
        if (sub)
            clearMaskRecursive(sub, mask);
    }
}

} // namespace

void CMXLection::markForMethod(int methodId)
{
    orMaskRecursive(this, maskForMethod(methodId));
}

void CMXLection::unmarkForMethod(int methodId)
{
    clearMaskRecursive(this, maskForMethod(methodId));
}

// Adds to the caller's counters without resetting them, and latest keeps the greatest learn day
// seen. Null or inactive cards are skipped entirely.
void CMXLection::collectStatistics(int &right, int &wrong, int &latest,
                                   QList<int> &boxCounters) const
{
    for (const CMXVocable *card : cards) {
        if (!card || !card->active)
            continue;
        // Only cards whose lastLearnDay is above 11000 count as right or wrong; any wrong answer
        // today makes the card wrong.
        if (card->lastLearnDay > 11000) {
            if (card->wrongCountToday > 0)
                ++wrong;
            else
                ++right;
        }
        if (card->lastLearnDay > latest)
            latest = card->lastLearnDay;
        // A box that fails validBox, or lies past the end of boxCounters, is not counted.
        if (validBox(card->box) && card->box < boxCounters.size())
            ++boxCounters[card->box];
    }
    for (const CMXLection *sub : subLections) {
        if (sub)
            sub->collectStatistics(right, wrong, latest, boxCounters);
    }
}

int CMXLection::countActiveCards() const
{
    int count = 0;
    for (const CMXVocable *card : cards) {
        if (card && card->active)
            ++count;
    }
    for (const CMXLection *sub : subLections) {
        if (sub)
            count += sub->countActiveCards();
    }
    return count;
}

// Only this lesson's own active cards are written; sub-lessons are not.
void CMXLection::writeCsv(std::ostream &out) const
{
    for (const CMXVocable *card : cards) {
        if (card && card->active)
            card->writeCsvLine(out);
    }
}

// The field order here is the one deserialize reads for version 148 and later.
void CMXLection::serialize(ByteVector &out)
{
    CMySerializable::serialize(out);
    serializeCharVector(reservedBlock, out);
    serializeQString(name, out);
    serializeRecordList(cards, out);
    serializeRecordList(subLections, out);
    serializeChar(static_cast<int8_t>(methodMask), out);
    serializeSerializable(kategorie, out);
}

// Names count two bytes per character. A lesson named "Tiere" with its 32-byte block, no cards and
// no sub-lessons gives 4 + 4 + 32 + 4 + 10 + 4 + 4 + 1 = 63, plus the category's size.
qint64 CMXLection::recordSize()
{
    // Version word, reserved block, name, the two counted lists, mask.
    qint64 size = 4 + 4 + qint64(reservedBlock.size()) + 4 + 2 * qint64(name.size()) + 4 + 4 + 1;
    for (CMXVocable *card : std::as_const(cards))
        size += card->recordSize();
    for (CMXLection *sub : std::as_const(subLections))
        size += sub->recordSize();
    return size + kategorie.recordSize();
}

namespace {

// Reads a card count and the cards of a lesson of version v at pos.
unsigned readCardRecords(const ByteVector &in, unsigned offset, uint32_t v,
                         COwnedList<CMXVocable> &cards)
{
    unsigned pos = offset;
    uint32_t count = 0;
    pos += deSerializeUInt(in, pos, count);
    // Cards of 148 and later take at least 4 bytes each and those of 103 to 147 at least 22. Those
    // of 102 and older take none, so their count is charged to the read scope instead of checked
    // against the bytes left.
    if (v >= kCurrentVersion)
        checkElementCount(in, pos, count, kMinVersionedCardBytes, kReaderName);
    else if (v > kImportedVersion)
        checkElementCount(in, pos, count, kMinOldCardBytes, kReaderName);
    else
        CLessonReadScope::takeEmptyCards(count, in, pos);

    for (uint32_t i = 0; i < count; ++i) {
        auto card = std::make_unique<CMXVocable>();
        // Below 148 the card has no version word of its own, so it is given the lesson's version
        // before reading.
        card->readVersion = v;
        pos += card->deserialize(in, pos);
        cards.append(std::move(card));
    }
    return pos - offset;
}

// Reads a sub-lesson count and the sub-lessons of parent at pos.
unsigned readSubLections(const ByteVector &in, unsigned offset, CMXLection *parent)
{
    unsigned pos = offset;
    uint32_t count = 0;
    pos += deSerializeUInt(in, pos, count);
    checkElementCount(in, pos, count, kMinLessonRecordBytes, kReaderName);
    // An exception while reading a sub-lesson destroys it through its unique pointer before it is
    // appended; parentLection is set only once the read succeeds.
    for (uint32_t i = 0; i < count; ++i) {
        auto sub = std::make_unique<CMXLection>(QString());
        pos += sub->deserialize(in, pos);
        sub->parentLection = parent;
        parent->subLections.append(std::move(sub));
    }
    return pos - offset;
}

} // namespace

unsigned CMXLection::deserialize(const ByteVector &in, unsigned offset)
{
    CNestingGuard nesting(in, offset, kReaderName);
    // Opens the empty-card scope, so the cards of this lesson, its sub-lessons and its carried
    // lessons share one budget.
    CLessonReadScope scope;

    unsigned pos = offset;
    pos += deSerializeUInt(in, pos, readVersion);
    const uint32_t v = readVersion;

    if (v >= kCurrentVersion) {
        pos += deSerializeCharVector(in, pos, reservedBlock);
        pos += deSerializeQString(in, pos, name);
        pos += readCardRecords(in, pos, v, cards);
        pos += readSubLections(in, pos, this);
        int8_t mask = 0;
        pos += deSerializeChar(in, pos, mask);
        methodMask = static_cast<uint8_t>(mask);
        pos += readKategorie(in, pos);
        return pos - offset;
    }

    // A version 102 lesson keeps only its cards. The name is fixed, the two 8-bit strings are read
    // just to skip them, and there are no sub-lessons, mask or category record.
    if (v == kImportedVersion) {
        name = QStringLiteral("Imported");
        std::string dropped;
        pos += deSerializeString(in, pos, dropped);
        pos += deSerializeString(in, pos, dropped);
        pos += readCardRecords(in, pos, v, cards);
        kategorie = CMXKategorie::unassigned();
        return pos - offset;
    }

    // Versions 145 to 147 carry a 32-byte block; older ones have none, and the block keeps its
    // constructor value.
    if (v >= kRawBlockVersion)
        pos += deSerializeFixedBlock(in, pos, reservedBlock, kReservedBlockSize);
    pos += deSerializeQString(in, pos, name);
    pos += readCardRecords(in, pos, v, cards);
    pos += readSubLections(in, pos, this);

    // Three words, each setting one method bit when it is exactly 1; the category name sits
    // between the second and the third.
    uint32_t word = 0;
    pos += deSerializeUInt(in, pos, word);
    if (word == 1)
        methodMask |= maskForMethod(0);
    pos += deSerializeUInt(in, pos, word);
    if (word == 1)
        methodMask |= maskForMethod(1);
    std::string kategorieName;
    pos += deSerializeString(in, pos, kategorieName);
    pos += deSerializeUInt(in, pos, word);
    if (word == 1)
        methodMask |= maskForMethod(2);
    // An empty or built-in name gives the built-in category, any other name a user category of
    // that name.
    setKategorie(CMXKategorie::forName(kategorieName));
    return pos - offset;
}

unsigned CMXLection::readKategorie(const ByteVector &in, unsigned offset)
{
    // Only the lessons appended by this read are adopted: with 2 lessons listed before and 3 read,
    // sliced(2) hands over just the 3 new ones.
    const qsizetype before = kategorie.lectionList.size();
    const unsigned consumed = kategorie.deserialize(in, offset);
    // The lessons the record carried are the reader's.
    m_carriedLessons.append(COwnedList<CMXLection>::adopt(
        before == 0 ? kategorie.lectionList : kategorie.lectionList.sliced(before)));
    return consumed;
}

int CMXLection::dropCarriedLessons()
{
    int carried = static_cast<int>(m_carriedLessons.size());
    if (carried > 0) {
        // They leave the category's list before the owning list destroys them, so that list holds
        // no pointer to a destroyed lesson.
        const QSet<const CMXLection *> gone(m_carriedLessons.begin(), m_carriedLessons.end());
        kategorie.lectionList.removeIf([&](const CMXLection *l) { return gone.contains(l); });
        m_carriedLessons.clear();
    }
    // Sub-lessons are visited whether or not this lesson carried any, and their counts are added.
    for (CMXLection *sub : subLections) {
        if (sub)
            carried += sub->dropCarriedLessons();
    }
    return carried;
}
