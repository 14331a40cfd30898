/*
 * Holds one user's learning options and creates, owns and deletes three learning-method objects.
 * The constructor builds the methods and gathers the selection bits of those that use boxes into
 * boxMethodsMask, which maskForMethod hands out for any box method. setSelectedMethod keeps
 * selectedMethodId and selectedIndex in step, and currentMethod reads the index, so deserialize
 * passes the stored id through setSelectedMethod instead of writing the field. serialize and
 * deserialize handle the same fields in the same order, after the base version word.
 */
#include "learning/cmxprogramoptions.h"

#include "learning/cmxlearnmethods.h"

#include <algorithm>

CMXProgramOptions::CMXProgramOptions()
{
    version = 100;
    // Each method gets its owner right away, so none of them ever reads a
    // null options pointer, even outside a run.
    methods.append(new CMXLearnMthTimed(this));
    methods.append(new CMXLearnMthRandom(this));
    methods.append(new CMXLearnMthSequence(this));
    // std::as_const lets the loop read the list without detaching its shared data.
    for (const CMXLearnMthBase *method : std::as_const(methods)) {
        if (method->usesBoxes())
            boxMethodsMask |= static_cast<uint8_t>(1u << method->methodId());
    }
}

CMXProgramOptions::~CMXProgramOptions()
{
    qDeleteAll(methods);
    methods.clear();
}

uint8_t CMXProgramOptions::selectedMethodBit() const
{
    const int32_t id = selectedMethodId;
    // Ids outside 0..7 have no bit in a byte-wide mask and answer 0; id 2 gives 1 << 2 = 4.
    return id >= 0 && id < 8 ? static_cast<uint8_t>(1u << id) : 0;
}

void CMXProgramOptions::setSelectedMethod(int32_t id)
{
    selectedMethodId = id;
    // This is a linear search: the first method whose id matches sets selectedIndex to its list
    // position.
    for (int i = 0; i < methods.size(); ++i) {
        if (methods.at(i)->methodId() == id) {
            selectedIndex = i;
            return;
        }
    }
    // Unknown ids fall back to the long-term method, which stands first.
    selectedIndex = 0;
    selectedMethodId = 2;
}

CMXLearnMthBase *CMXProgramOptions::currentMethod() const
{
    // An index out of range falls back to the first method, or to null when the list is empty.
    if (selectedIndex < 0 || selectedIndex >= methods.size())
        return methods.value(0, nullptr);
    return methods.at(selectedIndex);
}

CMXLearnMthBase *CMXProgramOptions::methodById(int32_t id) const
{
    for (CMXLearnMthBase *method : methods) {
        if (method->methodId() == id)
            return method;
    }
    return nullptr;
}

void CMXProgramOptions::serialize(ByteVector &out)
{
    CMySerializable::serialize(out);
    serializeInt(selectedMethodId, out);
    serializeInt(reservedInt, out);
    serializeInt(languageIndex, out);
    for (int32_t days : daysPerBox)
        serializeInt(days, out);
    for (int32_t value : reservedInts)
        serializeInt(value, out);
    serializeInt(cardsPerDay, out);
    serializeInt(cardsPerDayComboIndex, out);
}

unsigned CMXProgramOptions::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    // Options inside user records older than 148 carry no version word; the
    // user presets readVersion to tell.
    if (readVersion >= 100)
        pos += CMySerializable::deserialize(in, pos);

    int32_t methodId = 0;
    pos += deSerializeInt(in, pos, methodId);
    // Routing the id through here keeps selectedIndex in step and replaces an unknown id.
    setSelectedMethod(methodId);
    pos += deSerializeInt(in, pos, reservedInt);
    pos += deSerializeInt(in, pos, languageIndex);
    for (int32_t &days : daysPerBox)
        pos += deSerializeInt(in, pos, days);
    for (int32_t &value : reservedInts)
        pos += deSerializeInt(in, pos, value);
    pos += deSerializeInt(in, pos, cardsPerDay);
    pos += deSerializeInt(in, pos, cardsPerDayComboIndex);

    // Intervals never set by the user: the standard schedule.
    const bool noneSet = std::all_of(daysPerBox.begin(), daysPerBox.end(),
                                     [](int32_t days) { return days < 0; });
    // The defaults apply only when all six values are negative; a mix of set and unset values is
    // kept as read.
    if (noneSet)
        daysPerBox = {{1, 3, 10, 30, 50, 80}};
    // The working copy starts from the stored intervals every time the options are read.
    workDaysPerBox = daysPerBox;

    return pos - offset;
}

uint8_t CMXProgramOptions::maskForMethod(int32_t methodId) const
{
    const CMXLearnMthBase *method = methodById(methodId);
    if (!method)
        return 0;
    if (method->usesBoxes())
        return boxMethodsMask;
    return static_cast<uint8_t>(1u << method->methodId());
}
