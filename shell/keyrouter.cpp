/*
 * Filters key events on the window and on every widget that has claimed a key. On a claimed
 * widget, a ShortcutOverride is accepted so that Qt sends the key as a plain KeyPress instead of
 * matching shortcuts, and that KeyPress then runs the claim's action. On the window, a
 * ShortcutOverride first runs the refresh callback, and the event then goes on to the normal
 * shortcut lookup.
 */
#include "keyrouter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

CMXKeyRouter::CMXKeyRouter(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // The router is parented to the window, so the filter lives exactly as long as the window it
    // watches.
    window->installEventFilter(this);
}

void CMXKeyRouter::setBeforeShortcuts(std::function<void()> refresh)
{
    m_refresh = std::move(refresh);
}

void CMXKeyRouter::claim(QWidget *widget, const QKeySequence &key, std::function<void()> action)
{
    for (const Claim &existing : std::as_const(m_claims)) {
        // A repeated claim for the same widget and key is ignored, so the first action registered
        // is the one that runs.
        if (existing.widget == widget && existing.key == key)
            return;
    }
    m_claims.append({widget, key, std::move(action)});
    widget->installEventFilter(this);
}

const CMXKeyRouter::Claim *CMXKeyRouter::claimFor(QObject *watched, const QKeyEvent *event) const
{
    // The keypad flag is dropped so that a key pressed on the number pad matches the same sequence
    // as its main-keyboard twin.
    const QKeySequence pressed(QKeyCombination(
        event->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(event->key())));
    for (const Claim &claim : m_claims) {
        if (claim.widget == watched && claim.key == pressed)
            return &claim;
    }
    return nullptr;
}

bool CMXKeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);

    if (watched != m_window) {
        const Claim *claim = claimFor(watched, key);
        if (!claim)
            return QObject::eventFilter(watched, event);
        if (type == QEvent::ShortcutOverride) {
            // Accepting the override turns the key into a plain key press here.
            key->accept();
            return true;
        }
        // The action is copied before it is called, so the call does not depend on the list entry
        // staying in place if the action adds claims.
        const std::function<void()> action = claim->action;
        action();
        return true;
    }

    // Overrides nobody took reach the window right before the shortcut lookup.
    if (type == QEvent::ShortcutOverride && m_refresh)
        m_refresh();
    return QObject::eventFilter(watched, event);
}
