#pragma once
// Ends a start-up probe once its first frame is on the screen: the watched
// widget's first paint is seen, and the event loop quits on its next turn,
// after the painted frame has been flushed to the window.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QObject* watched) : QObject(watched) { watched->installEventFilter(this); }

    [[nodiscard]] bool painted() const noexcept { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued: the paint itself and the flush that follows it run first.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};
