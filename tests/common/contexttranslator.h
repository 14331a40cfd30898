#pragma once

#include <QString>
#include <QTranslator>

// Answers every lookup with "context|source", so a test sees under which
// context each text went through the translator, and which texts did not.
class ContextTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        return QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
};
