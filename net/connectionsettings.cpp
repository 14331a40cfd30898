/*
 * Reads the server connection values from the program's INI settings file. Any key that is missing
 * or invalid leaves the default from CConnectionSettings in place.
 */
#include "connectionsettings.h"

#include "app/cmxdataholder.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// A positive whole number from the key, or fallback.
template <typename T>
T positiveValue(const QSettings &settings, const QString &key, T fallback, T limit)
{
    bool ok = false;
    // The value is read as text and trimmed, so " 8080 " parses. Zero, negative numbers, anything
    // that is not a number and anything above the limit all give the fallback.
    const qulonglong value = settings.value(key).toString().trimmed().toULongLong(&ok);
    if (!ok || value == 0 || value > static_cast<qulonglong>(limit))
        return fallback;
    return static_cast<T>(value);
}

} // namespace

CConnectionSettings CConnectionSettings::fromSettings(const QSettings &settings)
{
    CConnectionSettings result;
    const QString host = settings.value(QStringLiteral("ServerHost")).toString().trimmed();
    if (!host.isEmpty())
        result.serverHost = host;
    // The fallback 0 here means no usable port, and in that case the default port string stays.
    // For example, ServerPort=70000 is above 65535, so the default is kept.
    const uint16_t port = positiveValue<uint16_t>(settings, QStringLiteral("ServerPort"), 0, 65535);
    if (port != 0)
        result.serverPort = QString::number(port);
    // Each timeout is capped at 3600 * 1000 ms, which is one hour.
    result.connectTimeoutMs = positiveValue(settings, QStringLiteral("ServerConnectTimeout"),
                                            result.connectTimeoutMs, 3600 * 1000);
    result.writeTimeoutMs = positiveValue(settings, QStringLiteral("ServerWriteTimeout"),
                                          result.writeTimeoutMs, 3600 * 1000);
    result.readTimeoutMs = positiveValue(settings, QStringLiteral("ServerReadTimeout"),
                                         result.readTimeoutMs, 3600 * 1000);
    result.maxReplyBytes = positiveValue<uint32_t>(settings, QStringLiteral("ServerMaxReplySize"),
                                                   result.maxReplyBytes, UINT32_MAX);
    return result;
}

CConnectionSettings CConnectionSettings::load()
{
    const QString file = CMXDataHolder::instance()->settingsFilePath();
    // Without a settings file, every value is its default.
    if (!QFileInfo::exists(file))
        return CConnectionSettings();
    const QSettings settings(file, QSettings::IniFormat);
    return fromSettings(settings);
}
