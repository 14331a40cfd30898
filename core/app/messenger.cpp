/*
 * Keeps one process-wide messenger: instance() returns whatever setInstance() last installed, or a
 * built-in silent one, so callers never get null. showSized() and showPlain() both end in show()
 * by default, so a subclass that overrides only show() answers all three.
 */
#include "app/messenger.h"

namespace {

// Used before the shell installs its dialog: answers with the first button.
class CSilentMessenger : public CMXMessenger
{
public:
    QString show(QWidget *, const QString &, const QString &, Icon,
                 const QStringList &buttons) override
    {
        return buttons.isEmpty() ? QString() : buttons.first();
    }
};

// A reference to a function-local pointer, so setInstance() can assign through it; the pointer
// starts null on first use.
CMXMessenger *&installed()
{
    static CMXMessenger *messenger = nullptr;
    return messenger;
}

} // namespace

CMXMessenger::~CMXMessenger() = default;

QString CMXMessenger::showSized(QWidget *parent, const QString &title, const QString &text,
                                Icon icon, const QStringList &buttons, const QList<QSize> &)
{
    return show(parent, title, text, icon, buttons);
}

void CMXMessenger::showPlain(const QString &title, const QString &text)
{
    show(nullptr, title, text, Icon::NoIcon, {});
}

CMXMessenger *CMXMessenger::instance()
{
    static CSilentMessenger silent;
    return installed() ? installed() : &silent;
}

void CMXMessenger::setInstance(CMXMessenger *messenger)
{
    installed() = messenger;
}
