/*
 * Gives tests the program's standard translation and the texts of its translation source, both at
 * paths fixed by build macros. StandardTranslation installs its translator into the application
 * only when the load works, and removes it on destruction. translationSourceTexts reads the source
 * XML in one pass and gives each message the name of the context it sits in.
 */
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QTranslator>
#include <QXmlStreamReader>

// The program's standard translation as the build makes it
// ("stdlanguage.lng"), installed while the object lives.
class StandardTranslation
{
public:
    StandardTranslation()
    {
        m_loaded = m_translator.load(QStringLiteral(KOGNITRA_STD_TRANSLATION));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    // Removal also runs when nothing was installed; removeTranslator then just returns false.
    ~StandardTranslation() { QCoreApplication::removeTranslator(&m_translator); }
    StandardTranslation(const StandardTranslation &) = delete;
    StandardTranslation &operator=(const StandardTranslation &) = delete;

    bool isLoaded() const { return m_loaded; }
    const QTranslator &translator() const { return m_translator; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

// One text of the translation's source file.
struct TranslatedText
{
    QString context;
    QString source;
    QString comment;
    QString translation;
};

// Every text of the translation's source file (the committed .ts); empty
// when it cannot be read.
inline QList<TranslatedText> translationSourceTexts()
{
    QList<TranslatedText> texts;
    QFile file(QStringLiteral(KOGNITRA_TRANSLATION_SOURCE));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString context;
    TranslatedText text;
    while (!xml.atEnd()) {
        xml.readNext();
        // readElementText consumes each child's end tag, so this end check only ever sees the
        // message's own end, which appends the record built since its start tag.
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            texts.append(text);
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("message"))
            text = TranslatedText{context, {}, {}, {}};
        else if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("source"))
            text.source = xml.readElementText();
        else if (name == QLatin1String("comment"))
            text.comment = xml.readElementText();
        else if (name == QLatin1String("translation"))
            text.translation = xml.readElementText();
    }
    // Any XML error drops everything read, so a damaged file gives an empty list just like an
    // unreadable one.
    return xml.hasError() ? QList<TranslatedText>() : texts;
}
