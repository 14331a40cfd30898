// The card record as a lesson holds it. The first input byte chooses the
// lesson version the card is read under: 0 for version 148 and later (the
// card's own version word follows), otherwise 103 to 147 (older layouts
// without a word of their own).

#include "fuzzsupport.h"

#include "encoding/cmxexception.h"
#include "records/cmxvocable.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const ByteVector in = fuzzsupport::bytesOf(data + 1, size - 1);
    try {
        CMXVocable card;
        card.readVersion = data[0] == 0 ? 148u : 103u + data[0] % 45u;
        card.deserialize(in, 0);
        ByteVector written;
        card.serialize(written);
    } catch (const CMXException &) {
    }
    fuzzsupport::trimErrorLog();
    return 0;
}
