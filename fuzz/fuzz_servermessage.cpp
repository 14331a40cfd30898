// A reply of the server, as received: the message factory decodes the
// framed buffer into a message record.

#include "fuzzsupport.h"

#include "encoding/cmxexception.h"
#include "messagefactory.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ByteVector in = fuzzsupport::bytesOf(data, size);
    unsigned consumed = 0;
    try {
        std::unique_ptr<CBaseMessage> message(createMessageFromBuffer(in, &consumed));
        if (message) {
            ByteVector written;
            message->serialize(written);
        }
    } catch (const CMXException &) {
    }
    return 0;
}
