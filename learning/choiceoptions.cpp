#include "choiceoptions.h"

namespace {

QString flattened(QString answer)
{
    return answer.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QStringList cutChoiceOptions(const QString &text, const QString &open, const QString &close)
{
    QStringList options;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype textStart = start + open.size();
        const qsizetype end = text.indexOf(close, textStart);
        if (end < 0)
            break;
        options.append(text.mid(textStart, end - textStart));
        from = end + close.size();
    }
    return options;
}

QStringList rightChoiceOptions(const QString &answer)
{
    return cutChoiceOptions(flattened(answer), QStringLiteral("(*"), QStringLiteral("*)"));
}

QStringList wrongChoiceOptions(const QString &answer)
{
    return cutChoiceOptions(flattened(answer), QStringLiteral("(#"), QStringLiteral("#)"));
}
