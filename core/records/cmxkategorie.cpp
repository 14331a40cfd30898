#include "records/cmxkategorie.h"

#include "records/cmxlection.h"

#include <QObject>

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
    for (uint32_t i = 0; i < count; ++i) {
        auto *lection = new CMXLection(QString());
        try {
            pos += lection->deserialize(in, pos);
        } catch (...) {
            // The half-read lesson is nobody's yet.
            releaseLessonTrees({lection});
            throw;
        }
        lectionList.append(lection);
    }
    return pos - offset;
}

CMXKategorieListe::CMXKategorieListe()
    : current(CMXKategorie::unassigned())
{
    kategorien.append(current);
    currentIndex = 0;
}
