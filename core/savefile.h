#pragma once

#include <QString>

#include <cstddef>

// Replaces the file at path with the given bytes, or leaves it as it was: the
// bytes go to a temporary file that is renamed over the old one only when
// every byte reached the disk. The new file is readable by its owner only.
// On failure reason (when given) holds the file system's own words.
bool writeFileSafely(const QString &path, const void *data, std::size_t size,
                     QString *reason = nullptr);
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
