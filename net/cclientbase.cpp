/*
 * A QObject front to a TCP connector that serialises a message record, hands the bytes to the
 * connector, and turns the bytes the connector hands back into a message. The connector's data and
 * error signals are wired to this object's slots in the constructor. The decoded result then goes
 * to the subclass's handleIncomingMessage.
 */
#include "cclientbase.h"

#include "ctcpconnector.h"
#include "messagefactory.h"

#include <exception>

CClientBase::CClientBase(const CConnectionSettings &settings, QObject *parent)
    : QObject(parent)
    , connector(new CTCPConnector(settings))
{
    connect(connector, &CTCPConnector::inDataReady, this, &CClientBase::slotInDataReady);
    connect(connector, &CTCPConnector::errorOccoured, this, &CClientBase::slotErrorOccoured);
}

CClientBase::~CClientBase()
{
    // The connector is closed first, which cancels its exchange and waits for it, and only then
    // deleted.
    closeConnection();
    delete connector;
}

bool CClientBase::sendMessage(CBaseMessage &message)
{
    if (!connector)
        return false;
    ByteVector bytes;
    try {
        // A record that fails to serialise by throwing is reported as false, and in that case no
        // connection is attempted.
        message.serialize(bytes);
    } catch (const std::exception &) {
        return false;
    }
    return connector->sendData(bytes);
}

void CClientBase::closeConnection()
{
    if (connector)
        connector->closeSocket();
}

void CClientBase::slotInDataReady(std::shared_ptr<ByteVector> vucInData)
{
    std::unique_ptr<CBaseMessage> message;
    if (vucInData && !vucInData->empty()) {
        unsigned consumed = 0;
        message.reset(createMessageFromBuffer(*vucInData, &consumed));
    }
    // This slot's share of the raw buffer is dropped before the subclass handles the message.
    vucInData.reset();
    handleIncomingMessage(std::move(message));
}

void CClientBase::slotErrorOccoured(int errorNr)
{
    emit errorOccoured(errorNr);
}
