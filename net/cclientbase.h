#pragma once

#include "connectionsettings.h"
#include "encoding/serialization.h"
#include "records/cbasemessage.h"

#include <QObject>

#include <memory>

class CTCPConnector;

// Base of the server clients: sends one message record per connection and
// hands the reply, decoded, to handleIncomingMessage in the client's thread.
class CClientBase : public QObject
{
    Q_OBJECT
public:
    explicit CClientBase(const CConnectionSettings &settings = CConnectionSettings::load(),
                         QObject *parent = nullptr);
    // Cancels a running exchange (its reply is dropped) and waits for it.
    ~CClientBase() override;

    // Encodes the record and starts the exchange; false when it could not
    // be started (no connection).
    bool sendMessage(CBaseMessage &message);
    void closeConnection();

    CTCPConnector *connector = nullptr;

signals:
    void errorOccoured(int errorNr);

public slots:
    // Decodes the reply; a missing, empty or undecodable reply reaches
    // handleIncomingMessage as null.
    void slotInDataReady(std::shared_ptr<ByteVector> vucInData);
    void slotErrorOccoured(int errorNr);

protected:
    // The decoded reply, owned by the receiver; null when there was none.
    virtual void handleIncomingMessage(std::unique_ptr<CBaseMessage> message) = 0;
};
