/*
 * Builds, edits and reads categories; a category refers to the lessons filed under it but does not
 * own them. The built-in category differs from a user category only by its translated name and a
 * cleared userDefined flag, and forName chooses between the two by name. serialize writes the base
 * header, name, flag and lesson records, and recordSize counts the same fields. deserialize hands
 * its lessons over only after all of them have been read. The category list starts with the
 * built-in category selected.
 */
#include "records/cmxkategorie.h"

#include "records/cmxlection.h"

#include <QObject>

#include <memory>
#include <vector>

namespace {
// The smallest lesson record: version word, two empty 8-bit strings and a
// card count (a version 102 lesson).
constexpr unsigned kMinLessonRecordBytes = 16;
}

CMXKategorie::CMXKategorie()
    : name("unbenannt")
{
    version = 100;
}

CMXKategorie::~CMXKategorie() = default;

CMXKategorie CMXKategorie::unassigned()
{
    CMXKategorie k;
    // The name is the translated text, so forName matches whatever the current translation yields.
    k.name = QObject::tr("Nicht zugewiesen").toLatin1().toStdString();
    k.userDefined = false;
    return k;
}

CMXKategorie CMXKategorie::forName(const std::string &name)
{
    CMXKategorie builtIn = unassigned();
    if (name.empty() || name == builtIn.name)
        return builtIn;
    CMXKategorie k;
    k.name = name;
    return k;
}

bool CMXKategorie::addLection(CMXLection *lection)
{
    if (!lection)
        return false;
    // Lessons are told apart by name, not by pointer: a different lesson object with a name
    // already listed is refused.
    for (const CMXLection *existing : lectionList) {
        if (existing && existing->name == lection->name)
            return false;
    }
    lectionList.append(lection);
    return true;
}

bool CMXKategorie::removeLection(CMXLection *lection)
{
    const qsizetype index = lectionList.indexOf(lection);
    if (index < 0)
        return false;
    lectionList.removeAt(index);
    return true;
}

void CMXKategorie::rename(const std::string &newName)
{
    name = newName;
    // Each lesson tree gets a fresh category from forName, with an empty lesson list. A new name
    // equal to the built-in one turns the lessons' category into the built-in one.
    for (CMXLection *lection : lectionList) {
        if (lection)
            lection->setKategorieRecursive(forName(newName));
    }
}

void CMXKategorie::serialize(ByteVector &out)
{
    CMySerializable::serialize(out);
    serializeString(name, out);
    serializeBool(userDefined, out);
    serializeRecordList(lectionList, out);
}

qint64 CMXKategorie::recordSize() const
{
    // Version word, name, flag, lesson count.
    qint64 size = 4 + 4 + qint64(name.size()) + 1 + 4;
    // With the name "Verben" and no lessons the total is 4 + 4 + 6 + 1 + 4 = 19.
    for (CMXLection *lection : lectionList)
        size += lection->recordSize();
    return size;
}

unsigned CMXKategorie::deserialize(const ByteVector &in, unsigned offset)
{
    CNestingGuard nesting(in, offset, "CMXKategorie::deserialize");
    CLessonReadScope scope;

    unsigned pos = offset;
    pos += deSerializeUInt(in, pos, readVersion);
    pos += deSerializeString(in, pos, name);
    pos += deSerializeBool(in, pos, userDefined);

    uint32_t count = 0;
    pos += deSerializeUInt(in, pos, count);
    checkElementCount(in, pos, count, kMinLessonRecordBytes, "CMXKategorie::deserialize");
    // Held here until the whole record is read: a record that fails part-way
    // hands over no lesson.
    std::vector<std::unique_ptr<CMXLection>> read;
    for (uint32_t i = 0; i < count; ++i) {
        auto lection = std::make_unique<CMXLection>(QString());
        pos += lection->deserialize(in, pos);
        read.push_back(std::move(lection));
    }
    // Reserving first makes an allocation failure happen while the vector still owns every lesson.
    lectionList.reserve(lectionList.size() + qsizetype(read.size()));
    for (std::unique_ptr<CMXLection> &lection : read)
        lectionList.append(lection.release());
    return pos - offset;
}

// The list starts with one entry, the built-in category; index 0 selects it, and current holds a
// copy of it.
CMXKategorieListe::CMXKategorieListe()
    : current(CMXKategorie::unassigned())
{
    kategorien.append(current);
    currentIndex = 0;
}
