// A reply of the server as the client receives it: collected in chunks of
// up to 512 bytes under the size cap, then decoded by the client and handed
// to its handler.

#include "fuzzsupport.h"

#include "cclientbase.h"
#include "replyassembler.h"

#include <cstdlib>
#include <memory>

namespace {

// Small enough that some inputs pass it.
constexpr uint32_t kCap = 4096;

class CountingClient : public CClientBase
{
public:
    explicit CountingClient(const CConnectionSettings &settings)
        : CClientBase(settings)
    {
    }
    int calls = 0;

protected:
    void handleIncomingMessage(std::unique_ptr<CBaseMessage> message) override
    {
        ++calls;
        if (message) {
            ByteVector written;
            message->serialize(written);
        }
    }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CountingClient client{CConnectionSettings()};

    // Chunk lengths follow the bytes themselves, as reads split a reply.
    CReplyAssembler assembler(kCap);
    bool kept = true;
    for (size_t at = 0; at < size && kept;) {
        const size_t length = std::min<size_t>(size - at, 1 + (data[at] * 37u + at) % 512);
        kept = assembler.append(data + at, length);
        at += length;
    }
    check(kept == (size <= kCap));
    if (!kept) {
        check(!assembler.take());
        return 0;
    }
    std::shared_ptr<ByteVector> reply = assembler.take();
    check(reply && *reply == fuzzsupport::bytesOf(data, size));

    const int before = client.calls;
    client.slotInDataReady(std::move(reply));
    check(client.calls == before + 1);
    return 0;
}
