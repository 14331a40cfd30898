// The user record, as a profile holds it once deciphered: whatever it
// reads must write and read back.

#include "fuzzsupport.h"

#include "app/cmxdataholder.h"
#include "encoding/cmxexception.h"
#include "user/cmxuser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ByteVector in = fuzzsupport::bytesOf(data, size);
    ByteVector written;
    try {
        CMXUser user;
        user.deserialize(in, 0);
        user.serialize(written);
    } catch (const CMXException &) {
        written.clear();
    }
    if (!written.empty()) {
        try {
            CMXUser again;
            again.deserialize(written, 0);
        } catch (const CMXException &) {
            std::abort(); // a saved profile that cannot be loaded again
        }
    }
    CMXDataHolder::instance()->currentUser = nullptr;
    fuzzsupport::trimErrorLog();
    return 0;
}
