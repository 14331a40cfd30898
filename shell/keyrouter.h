#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// Hands keys to the window's shortcuts only after the right moment and the
// right owner are settled. Qt drops a key whose sequence two live shortcuts
// share, so a key that means one thing in a widget and another elsewhere is
// claimed by that widget while it has the focus; the window's shortcut keeps
// the key everywhere else. The window can also refresh its entries just before
// a shortcut is looked up, so a shortcut never runs on a stale enabled state.
class CMXKeyRouter : public QObject
{
    Q_OBJECT
public:
    explicit CMXKeyRouter(QWidget *window);

    // Runs before the window's shortcuts are matched against a key.
    void setBeforeShortcuts(std::function<void()> refresh);
    // While widget has the focus, key runs action instead of any shortcut.
    void claim(QWidget *widget, const QKeySequence &key, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Claim
    {
        QPointer<QWidget> widget;
        QKeySequence key;
        std::function<void()> action;
    };
    const Claim *claimFor(QObject *watched, const QKeyEvent *event) const;

    QWidget *m_window;
    std::function<void()> m_refresh;
    QList<Claim> m_claims;
};
