#pragma once

#include <QString>

#include <cstdint>

class QSettings;

// Where the server client connects and how long it waits. Every value can be
// set in "Kognitra.ini"; a missing or unusable value keeps its default.
struct CConnectionSettings
{
    // A placeholder address (a documentation network that nobody answers
    // on); the real server is set with "ServerHost".
    QString serverHost = QStringLiteral("192.0.2.1");
    QString serverPort = QStringLiteral("29390");
    // Milliseconds for resolving and connecting, for writing the request and
    // for the whole reply.
    int connectTimeoutMs = 5000;
    int writeTimeoutMs = 10000;
    int readTimeoutMs = 30000;
    // A reply longer than this is dropped.
    uint32_t maxReplyBytes = 16u * 1024u * 1024u;

    // The values in the program's settings file (defaults without one).
    static CConnectionSettings load();

private:
    friend class TcpConnectorTest;

    // The values of the keys "ServerHost", "ServerPort",
    // "ServerConnectTimeout", "ServerWriteTimeout", "ServerReadTimeout" and
    // "ServerMaxReplySize".
    static CConnectionSettings fromSettings(const QSettings &settings);
};
