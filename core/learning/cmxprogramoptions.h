#pragma once

#include "encoding/serialization.h"

#include <QList>

#include <array>
#include <cstdint>

class CMXLearnMthBase;

// One user's learning options; owns one object of each learning method.
// Never copied.
class CMXProgramOptions : public CMySerializable
{
public:
    CMXProgramOptions();
    CMXProgramOptions(const CMXProgramOptions &) = delete;
    CMXProgramOptions &operator=(const CMXProgramOptions &) = delete;
    ~CMXProgramOptions() override;

    void setSelectedMethod(int32_t id);
    CMXLearnMthBase *currentMethod() const;
    CMXLearnMthBase *methodById(int32_t id) const;
    // The lesson selection bit of the selected method id; 0 for an id that
    // has none.
    uint8_t selectedMethodBit() const;
    // The selection bits a lesson carries for a method: 0 for an unknown
    // method; the random and the long-term method share theirs.
    uint8_t maskForMethod(int32_t methodId) const;

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    QList<CMXLearnMthBase *> methods;
    int32_t selectedMethodId = 2;
    int32_t reservedInt = 0;
    int32_t languageIndex = 0;
    int32_t cardsPerDay = 0;
    int32_t cardsPerDayComboIndex = 0;
    std::array<int32_t, 6> daysPerBox{{-1, -1, -1, -1, -1, -1}};
    std::array<int32_t, 6> reservedInts{{0, 0, 0, 0, 0, 0}};
    std::array<int32_t, 6> workDaysPerBox{{0, 0, 0, 0, 0, 0}};
    uint8_t savedFlag = 0;
    int32_t selectedIndex = 0;
    uint8_t boxMethodsMask = 0;
};
