// A lesson record as a lesson file holds it: the file's bytes are the record.

#include "fuzzsupport.h"

#include "encoding/cmxexception.h"
#include "records/cmxlection.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ByteVector in = fuzzsupport::bytesOf(data, size);
    CMXLection lection;
    try {
        lection.deserialize(in, 0);
        ByteVector written;
        lection.serialize(written);
    } catch (const CMXException &) {
    }
    fuzzsupport::trimErrorLog();
    return 0;
}
