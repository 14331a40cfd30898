#include "messagefactory.h"

#include "encoding/cmxexception.h"
#include "messages.h"

#include <QDebug>

#include <memory>

bool checkInVectorValidity(const ByteVector &buffer)
{
    if (buffer.size() > 8)
        return true;
    qDebug().noquote() << "CMXDeserializationException caught at checkInVectorValidity().";
    return false;
}

CBaseMessage *createMessageFromBuffer(const ByteVector &buffer, unsigned *consumed)
{
    if (!checkInVectorValidity(buffer))
        return nullptr;

    uint16_t type = 0;
    deSerializeUShort(buffer, kFrameSize, type);

    std::unique_ptr<CBaseMessage> message;
    switch (type) {
    case kMessageTypeLection:
        message = std::make_unique<CLectionMessage>();
        break;
    case kMessageTypeFileList:
        message = std::make_unique<CFileListMessage>();
        break;
    case kMessageTypeLogin:
        message = std::make_unique<CLoginMessage>();
        break;
    case kMessageTypeCreateAccount:
        message = std::make_unique<CCreateAccountMessage>();
        break;
    default:
        qDebug().noquote() << QStringLiteral("Unbehandelter MessageTyp: '%1'").arg(type);
        return nullptr;
    }

    try {
        unsigned taken = 0;
        if (type == kMessageTypeCreateAccount) {
            // Reads and checks its own frame.
            taken = message->deserialize(buffer, 0);
        } else {
            // Every received message travels framed; the others write no
            // frame of their own, so the frame is checked here and the record
            // reads behind it.
            taken = decodeMessageVerification(buffer, 0);
            taken += message->deserialize(buffer, taken);
            if (taken != buffer.size())
                throw CMXDeserializationException(QStringLiteral(
                    "CMXDeserializationException caught at decodeMessageVerification()."));
        }
        if (consumed)
            *consumed += taken;
    } catch (const CMXException &e) {
        // The Qt-string reader carries its text in the 8-bit member only.
        const QString text = e.message.isEmpty() ? QString::fromLatin1(e.narrowMessage.c_str())
                                                 : e.message;
        qDebug().noquote() << text;
        return nullptr;
    }
    return message.release();
}
