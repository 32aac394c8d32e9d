#pragma once
// What assistive technology learns about the windows beyond Qt's defaults:
// the painted labels and pictures as objects of their own, the fields
// labelled by their painted captions, and spoken announcements.

class QAccessibleEvent;
class QAction;
class QString;
class QWidget;

namespace ui {

class Canvas;

// Before the application is made: the program stays on the accessibility
// bus whether or not a screen reader runs yet, so that one started later
// finds it. Left alone when the user turned Qt's bridge off.
void exposeToLateScreenReaders();

// Lets screen readers see every canvas's painted elements and read a menu
// entry's status tip as its description. Safe to call more than once.
void installAccessibility();

// Marks an action so that its accessible description is its status tip.
void describeMenuEntry(QAction* action, const QString& description);

// Makes the painted label at captionIndex of field's canvas the field's label
// (and the label say whose label it is).
void labelField(QWidget* field, int captionIndex);

// Says text once through a notification of canvas, which screen readers
// speak as it appears; the notification keeps the text as its name.
void announce(Canvas* canvas, const QString& text);

// Tells readers, once each, what the last command changed of canvas's
// painted elements: an element that appears is a new object (a reader's copy
// of the hidden one would keep it unseen), one that goes is no longer
// showing, a new caption is a new name. Nothing is sent for elements no
// reader has asked for yet.
void reportChanges(Canvas* canvas);

// What canvas shows now that a reader asking where it is should hear before
// the canvas's own description (a shot's result); readers are told of the
// change.
void describeState(Canvas* canvas, const QString& state);

// Says text by telling readers that canvas, given the focus silently before
// the command, has it: they read its name and description, which begins
// with the state that text is. The notification keeps text but does not
// appear, so the result is heard once.
void announceByFocus(Canvas* canvas, const QString& text);

// The text last announced through canvas (empty before the first).
[[nodiscard]] QString announcement(Canvas* canvas);

// Hands observer every event the program's own accessible objects send
// (painted elements, notifications, canvases), also where no platform bridge
// is on; nullptr stops.
void observeAccessibilityEvents(void (*observer)(QAccessibleEvent*));

// Runs change with no accessibility events: for changes after which a
// reader would find everything as it was before, or that the event coming
// next reports anyway (a field's selection as the focus arrives).
void withoutAccessibilityEvents(void (*change)(void*), void* context);

template <class F>
void silently(F change)
{
    withoutAccessibilityEvents([](void* f) { (*static_cast<F*>(f))(); }, &change);
}

}  // namespace ui
