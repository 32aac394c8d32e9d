// What a screen reader learns: names and descriptions in Russian, and the
// shot's result announced when it changes.

#include "accessibility.h"
#include "accessibility_text.h"
#include "canvas.h"
#include "Unit1.h"
#include "windowset.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Instr.h"
#include "marked_text.h"
#include "keyboard.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QDialog>
#include <QAction>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

bool isRussian(const QString& text)
{
    // The pattern is built once and reused by every call. Ё and ё are listed on their own because
    // they lie outside the А–я range. Any single Cyrillic letter is enough, so an empty text gives
    // false.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    return text.contains(cyrillic);
}

// What the accessibility events of one command said, in order.
struct Heard {
    QAccessible::Event type;
    QString name;  // of the object's interface, read when the event came
    // The event's unique id, which the tests use to find the object again through
    // QAccessible::accessibleInterface and to detect an object that was created twice.
    QAccessible::Id id;
};

// One function-local list shared by the observers given to ui::observeAccessibilityEvents. The
// observers are lambdas without captures, and this is how they reach it. Each test clears it
// before a command and reads it after turning observation off.
std::vector<Heard>& heard()
{
    static std::vector<Heard> events;
    return events;
}

}  // namespace

// QtTest runs each private slot as a test case. A slot ending in _data supplies the rows for the
// slot of the same name, and that slot is called once per row.
class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pieces of a text as a reader asks for them, at chosen offsets.
    void textPieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // The boundary types are stored as plain ints because the column is declared int.
        // textPieces casts them back to QAccessible::TextBoundaryType.
        const int ch = QAccessible::CharBoundary, word = QAccessible::WordBoundary,
                  sentence = QAccessible::SentenceBoundary, line = QAccessible::LineBoundary,
                  paragraph = QAccessible::ParagraphBoundary;
        const QString number = QStringLiteral("800");
        // In "800", offset 3 is past the last digit. A word asked for there is the last word
        // [0,3), not an empty piece.
        QTest::addRow("word at the end of a number") << number << 3 << word << 0 << 3;
        QTest::addRow("sentence at the end of a number") << number << 3 << sentence << 0 << 3;
        QTest::addRow("word at the start") << number << 0 << word << 0 << 3;
        // A character is the only piece that is empty at the end: [3,3).
        QTest::addRow("character at the end is empty") << number << 3 << ch << 3 << 3;
        QTest::addRow("last character") << number << 2 << ch << 2 << 3;
        QTest::addRow("line of a field") << number << 1 << line << 0 << 3;
        QTest::addRow("empty text, word") << QString() << 0 << word << 0 << 0;
        QTest::addRow("empty text, line") << QString() << 0 << line << 0 << 0;
        // Offset 99 is clamped to the length 3, so it gives the same answer as the word at the
        // end.
        QTest::addRow("offset past the end is clamped") << number << 99 << word << 0 << 3;
        // Offset -5 is clamped to 0, which gives the first character [0,1).
        QTest::addRow("negative offset is clamped") << number << -5 << ch << 0 << 1;
        const QString words = QStringLiteral("Бей  фашистских оккупантов!");
        // "Бей" fills 0–2 and the two spaces fill 3–4, so the word runs to 5, with the spaces
        // after it included.
        QTest::addRow("word keeps the spaces after it") << words << 1 << word << 0 << 5;
        QTest::addRow("word from a space before it") << words << 4 << word << 0 << 5;
        // "фашистских" fills 5–14, the space is 15, and "оккупантов" is 16–25 with "!" at 26. The
        // last word is therefore [16,27), sign included.
        QTest::addRow("last word with its sign") << words << 20 << word << 16 << 27;
        QTest::addRow("last word at the end") << words << 27 << word << 16 << 27;
        const QString two = QStringLiteral("Один. Два.");
        // "Один." is 0–4 and its space is 5, so the first sentence is [0,6). "Два." fills 6–9,
        // which is why offset 10 is the end.
        QTest::addRow("first sentence") << two << 2 << sentence << 0 << 6;
        QTest::addRow("second sentence at the end") << two << 10 << sentence << 6 << 10;
        const QString combining = QStringLiteral("e\u0301\u0301x");
        // "e" followed by two combining acutes forms one character [0,3). Offset 1, in the middle
        // of it, still gives the whole cluster.
        QTest::addRow("combining marks stay with their letter") << combining << 1 << ch << 0 << 3;
        QTest::addRow("after the marks") << combining << 3 << ch << 3 << 4;
        const QString pair = QStringLiteral("a\U0001F3AFb");
        // "a" is at 0, the emoji takes the surrogates 1 and 2, and "b" is at 3. Offset 2 points at
        // the low surrogate and snaps back to [1,3).
        QTest::addRow("inside a surrogate pair") << pair << 2 << ch << 1 << 3;
        QTest::addRow("at a surrogate pair") << pair << 1 << ch << 1 << 3;
        const QString lines = QStringLiteral("раз\nдва\n");
        // "раз\n" fills 0–3, so the first line [0,4) includes its break. The second line is [4,8).
        QTest::addRow("line ends after its break") << lines << 1 << line << 0 << 4;
        QTest::addRow("second line at the end") << lines << 8 << line << 4 << 8;
        QTest::addRow("paragraph") << lines << 5 << paragraph << 4 << 8;
    }
    // Runs once per row of textPieces_data and checks only the bounds of the piece, not its text.
    void textPieces()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, type);
        QFETCH(int, start);
        QFETCH(int, end);
        const ui::TextPiece piece = ui::pieceAt(text, offset, static_cast<QAccessible::TextBoundaryType>(type));
        QCOMPARE(piece.start, start);
        QCOMPARE(piece.end, end);
    }

    // Walking a text piece by piece, forwards and backwards, from any offset,
    // meets every character once and stops at both ends.
    void piecesTileEveryText()
    {
        // More than 40000 characters with no line break, each repetition holding a combining mark
        // and a surrogate pair. This tests long inputs for every boundary type.
        QString longLine;
        while (longLine.size() < 40000) {
            longLine += QStringLiteral("Слово e\u0301 \U0001F3AF. ");
        }
        // The same size split into many short lines, so line and paragraph pieces are small while
        // the text is long.
        QString longLines;
        while (longLines.size() < 40000) {
            longLines += QStringLiteral("Строка, e\u0301 \U0001F3AF. Ещё одна строка.\n");
        }
        // The texts cover an empty text, one character, padding spaces, a text that is only marks,
        // a text that is only pairs, and mixed sentence signs with an empty line.
        const QString texts[] = {QString(), QStringLiteral("1"), QStringLiteral("1500"), QStringLiteral("  12 м/с  "),
                                 QStringLiteral("e\u0301\u0302"), QStringLiteral("\U0001F3AF\U0001F3AF"),
                                 QStringLiteral("Раз. Два!\nТри?\n\nЧетыре"), longLine, longLines};
        // NoBoundary is included, so the same invariants must hold for it as well.
        const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                       QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                       QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
        for (const QString& text : texts) {
            const int length = static_cast<int>(text.size());
            // Every offset of a short text; of the long one both ends and a stride.
            std::vector<int> offsets;
            // A text of 100 characters or fewer is checked at every offset. A longer one uses a
            // stride of 997, about 41 offsets for 40000 characters. An empty text still gets
            // offset 0.
            for (int offset = 0; offset <= length; offset += length > 100 ? 997 : 1) {
                offsets.push_back(offset);
            }
            // The last up to four offsets are added, so the end of the text is checked even when
            // the stride skips it. Duplicate offsets only repeat a check.
            for (int offset = std::max(0, length - 3); offset <= length; ++offset) {
                offsets.push_back(offset);
            }
            for (QAccessible::TextBoundaryType type : types) {
                for (int offset : offsets) {
                    const ui::TextPiece at = ui::pieceAt(text, offset, type);
                    const auto where = QStringLiteral("type %1, offset %2 of %3").arg(type).arg(offset).arg(length);
                    // The piece contains the offset and never runs past the text.
                    QVERIFY2(at.start <= offset && offset <= at.end && at.end <= length, qPrintable(where));
                    // A piece may be empty only for a character at the end, or when the text
                    // itself is empty.
                    QVERIFY2(at.start < at.end || (type == QAccessible::CharBoundary && offset == length) || length == 0,
                             qPrintable(where));
                    if (at.start < at.end) {
                        // Neither edge of a non-empty piece falls on a low surrogate, so no
                        // surrogate pair is split.
                        QVERIFY2(!text[at.start].isLowSurrogate() && (at.end == length || !text[at.end].isLowSurrogate()),
                                 qPrintable(where));
                    }
                    const ui::TextPiece after = ui::pieceAfter(text, offset, type);
                    // The next piece starts where this one ends; from the last piece it starts at
                    // the length.
                    QVERIFY2(after.start == (at.end == length ? length : at.end), qPrintable(where));
                    const ui::TextPiece before = ui::pieceBefore(text, offset, type);
                    // The previous piece ends where this one starts, or, before the first piece,
                    // it ends at 0.
                    QVERIFY2(before.end == at.start || (at.start == 0 && before.end == 0), qPrintable(where));
                }
            }
            // One walk of characters meets every character once (not of the
            // one long line: each step would search the whole line).
            if (text == longLine) {
                continue;
            }
            // The walk starts at the first character, and each step asks for the piece after the
            // current start. It stops on the first empty piece. Each piece must start where the
            // last one ended, so there is no gap or overlap, and the walk must finish at the
            // length. An empty text skips the loop and 0 equals 0.
            int walked = 0;
            for (ui::TextPiece p = ui::pieceAt(text, 0, QAccessible::CharBoundary); p.start < p.end;
                 p = ui::pieceAfter(text, p.start, QAccessible::CharBoundary)) {
                QCOMPARE(p.start, walked);
                walked = p.end;
            }
            QCOMPARE(walked, length);
        }
    }

    // A field's text interface answers with the field's text, and its
    // attributes run over the whole text.
    void fieldTextInterface()
    {
        ui::TForm1 form;
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        edit->setText(QStringLiteral("800"));
        // queryAccessibleInterface gives the widget's interface; textInterface is null when the
        // interface offers no text access, hence the check.
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
        QVERIFY(text != nullptr);
        int start = -1, end = -1;
        // Offset 3 lies past "800", yet word and sentence both return the whole number, the same
        // answers as the first two rows of textPieces.
        QCOMPARE(text->textAtOffset(3, QAccessible::WordBoundary, &start, &end), QStringLiteral("800"));
        QCOMPARE(text->textAtOffset(3, QAccessible::SentenceBoundary, &start, &end), QStringLiteral("800"));
        // The run of attributes around offset 1 covers [0,3), one run for the whole text.
        text->attributes(1, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 3);
    }

    void fieldsAndButtonsAreNamedAndDescribed()
    {
        ui::TForm1 form;
        form.show();
        // The form is shown and exposed before its interfaces are queried.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const struct {
            const char* name;
            const char* accessibleName;
        } rows[] = {
            {"Edit1", "Расстояние до цели, м"}, {"Edit2", "Скорость вылета снаряда, м/с"},
            {"Edit3", "Угол наклона ствола, градусы"}, {"Button1", "Огонь"},
            {"BitBtn1", "Установить цель"}, {"Button2", "Зарядить орудие"},
        };
        for (const auto& row : rows) {
            auto* widget = form.findChild<QWidget*>(QString::fromLatin1(row.name));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(iface != nullptr, row.name);
            // Names are compared exactly. Descriptions only have to contain Cyrillic letters, so
            // their wording can change without breaking the test.
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(row.accessibleName));
            QVERIFY2(isRussian(iface->text(QAccessible::Description)), row.name);
        }
        QAccessibleInterface* fire = QAccessible::queryAccessibleInterface(form.findChild<QPushButton*>(QStringLiteral("Button1")));
        // Fire starts disabled. In the later tests it is used only after Button2 has been pressed.
        QVERIFY(fire->state().disabled);
        QCOMPARE(QAccessible::queryAccessibleInterface(form.findChild<QLineEdit*>(QStringLiteral("Edit1")))->role(),
                 QAccessible::EditableText);
    }

    void menuEntriesAreNamedAndDescribed()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form.menuBar());
        QVERIFY(bar != nullptr);
        // Named as on the page, from the declaration.
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Главное меню"));
        // Exactly two entries on the bar, in this order.
        QCOMPARE(bar->childCount(), 2);
        QCOMPARE(bar->child(0)->text(QAccessible::Name), QStringLiteral("Меню"));
        QCOMPARE(bar->child(1)->text(QAccessible::Name), QStringLiteral("Выход"));
        QVERIFY(isRussian(bar->child(1)->text(QAccessible::Description)));
        QCOMPARE(bar->child(1)->role(), QAccessible::MenuItem);

        // The first entry's own child is its popup menu, whose children are the menu's items.
        QAccessibleInterface* menu = bar->child(0)->child(0);
        QVERIFY(menu != nullptr);
        QStringList names;
        for (int i = 0; i < menu->childCount(); ++i) {
            names << menu->child(i)->text(QAccessible::Name);
            QVERIFY(isRussian(menu->child(i)->text(QAccessible::Description)));
            // Moving up from an item returns to the menu, so a reader navigating up does not skip
            // a level.
            QCOMPARE(menu->child(i)->parent()->object(), menu->object());
        }
        QCOMPARE(names, (QStringList{"О программе", "Инструкция", "Немного теории", "Немного истории"}));

        // Pressing "Выход" through assistive technology closes the window.
        QAccessibleActionInterface* exit = bar->child(1)->actionInterface();
        QVERIFY(exit != nullptr);
        // The press action is driven through the accessibility interface rather than the mouse,
        // and it must hide the form.
        exit->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!form.isVisible());
    }

    void dialogsAreNamedAndDescribed()
    {
        const ui::WindowSet set = ui::createWindowSet();
        // The four information dialogs of one window set, all of type InfoDialog.
        for (ui::InfoDialog* dialog : std::initializer_list<ui::InfoDialog*>{set.AboutBox1, set.OKBottomDlg, set.OKBottomDlg1, set.OKBottomDlg2}) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
            // Each dialog's accessible name is its window title, whatever that title is.
            QCOMPARE(iface->text(QAccessible::Name), dialog->windowTitle());
            QVERIFY2(isRussian(iface->text(QAccessible::Description)), qPrintable(dialog->objectName()));
            QPushButton* ok = dialog->okButton();
            QVERIFY(ok != nullptr);
            QVERIFY(isRussian(QAccessible::queryAccessibleInterface(ok)->text(QAccessible::Description)));
        }
        // Memo1 lives in OKBottomDlg1 and needs a Russian description of its own.
        QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(set.OKBottomDlg1->findChild<QWidget*>(QStringLiteral("Memo1")));
        QVERIFY(isRussian(memo->text(QAccessible::Description)));
    }

    // Change events reach a screen reader only through a platform bridge,
    // which the test platform lacks (tests/a11y count them on the real
    // stack); here, what the notification says.
    void resultIsAnnounced()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* range = QAccessible::queryAccessibleInterface(form.range());
        QCOMPARE(range->text(QAccessible::Name), QStringLiteral("Стрельбище"));
        QAccessibleInterface* notification = nullptr;
        // The loop keeps the last child whose role is Notification. It must be found, and it must
        // be the range's last child.
        for (int i = 0; i < range->childCount(); ++i) {
            if (range->child(i)->role() == QAccessible::Notification) {
                notification = range->child(i);
            }
        }
        QVERIFY(notification != nullptr);
        QCOMPARE(range->indexOfChild(notification), range->childCount() - 1);

        // Every command leaves its declared phrase in the notification (the
        // target's distance as the command read it); the real reader's test
        // checks that each is spoken once.
        const struct {
            // Typing replaces the whole text of Edit1, and the value stays for the following
            // steps.
            const char* distance;  // typed first, when not null
            const char* button;
            const char* heard;
        } steps[] = {
            {nullptr, "Button2", "Орудие заряжено. Готово! Кнопка «Огонь» доступна"},
            {nullptr, "Button1", "МОЛОДЕЦ ! Бей фашистских оккупантов!"},
            {"500", "BitBtn1", "Цель на расстоянии 500 м"},
            {nullptr, "Button2", "Орудие заряжено. Готово! Кнопка «Огонь» доступна"},
            {nullptr, "Button1", "ПЕРЕЛЕТ ! Лучше целься !"},
            {" 0012x", "BitBtn1", "Цель на расстоянии 12 м"},
        };
        // The steps run in order and each depends on the state left by the one before: load, fire,
        // move the target, load, fire again. With the field at 800, the shot gives one phrase; at
        // 500 the same shot gives another.
        for (const auto& step : steps) {
            // The last step types " 0012x" and hears 12, so the distance read from the field skips
            // the padding, the leading zeros and the trailing letter.
            if (step.distance != nullptr) {
                form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromUtf8(step.distance));
            }
            QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(step.button)), Qt::LeftButton);
            // The notification's name is compared right after the synchronous click, so the phrase
            // must be set before the click returns.
            QCOMPARE(notification->text(QAccessible::Name), QString::fromUtf8(step.heard));
            QVERIFY(!notification->state().invisible);
        }
    }

    // Information windows are alerts, whose every label a reader reads when
    // they open; the main window introduces itself only until a dialog has
    // been open, so coming back a reader goes straight to the field.
    void dialogsAreReadWholeAndReturnToTheField()
    {
        // Form1 is held by a smart pointer, hence get(). AboutBox1 is found among its children.
        ui::WindowSet windows = ui::createWindowSet();
        windows.Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(windows.Form1.get()));
        // Before any dialog has been open, the main window has a description.
        QVERIFY(!QAccessible::queryAccessibleInterface(windows.Form1.get())->text(QAccessible::Description).isEmpty());
        auto* about = windows.Form1->findChild<QDialog*>(QStringLiteral("AboutBox1"));
        QVERIFY(about != nullptr);
        QCOMPARE(QAccessible::queryAccessibleInterface(about)->role(), QAccessible::AlertMessage);
        // The zero timer is queued before the trigger and fires from the event loop while the
        // dialog is open. It waits until the dialog is active and then accepts it, so the trigger
        // can return and the test goes on.
        QTimer::singleShot(0, about, [about] {
            QVERIFY(QTest::qWaitForWindowActive(about));
            about->accept();
        });
        // Triggering the N3 action opens AboutBox1.
        windows.Form1->findChild<QAction*>(QStringLiteral("N3"))->trigger();
        QVERIFY(QTest::qWaitForWindowActive(windows.Form1.get()));
        // After the dialog has been open, the main window's description is empty.
        QVERIFY(QAccessible::queryAccessibleInterface(windows.Form1.get())->text(QAccessible::Description).isEmpty());
        // Focus returns to Edit1 after the dialog closes, possibly on a later pass of the event
        // loop, so the comparison is retried.
        QTRY_COMPARE(QApplication::focusWidget(), windows.Form1->findChild<QLineEdit*>(QStringLiteral("Edit1")));
    }

    // A pupil's typing is forgotten when the focus leaves the field; the
    // text and caret stay.
    void fieldForgetsItsHistorySilently()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        // TabFocusReason gives the field focus the way keyboard navigation would.
        edit->setFocus(Qt::TabFocusReason);
        // Edit2 holds "100". End places the caret after it and "5" makes "1005" with the caret at
        // 4, and both must still be there after the focus leaves.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("5"));
        QVERIFY(edit->isUndoAvailable());
        // Clicking Button2 takes the focus away from the field, and that must clear its undo
        // history.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QVERIFY(!edit->hasFocus());
        QVERIFY(!edit->isUndoAvailable());
        QCOMPARE(edit->text(), QStringLiteral("1005"));
        QCOMPARE(edit->cursorPosition(), 4);
    }

    // A reader finds what a window draws that means something (labels,
    // pictures) where it is drawn, not an empty picture box, a decoration nor an etched frame.
    void emptyPictureBoxesAndBevelsAreNotRead()
    {
        ui::TOKBottomDlg1 dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* panel = dialog.findChild<ui::Canvas*>(QStringLiteral("Panel1"));
        QVERIFY(panel != nullptr);
        const struct {
            ui::Canvas* canvas;
            const char* element;
            QAccessible::Role read;  // NoRole: not there for a reader
        } rows[] = {
            {panel, "Image4", QAccessible::NoRole},  // a box without a picture
            {panel, "Image3", QAccessible::NoRole},  // a decoration, described by nothing
            {dialog.client(), "Bevel1", QAccessible::NoRole},
            {panel, "Image2", QAccessible::Graphic},
            {panel, "Image1", QAccessible::Graphic},
            {panel, "Label1", QAccessible::StaticText},
        };
        for (const auto& row : rows) {
            // The element is looked up by name on its canvas; -1 means it is not there.
            const int index = row.canvas->indexOf(QString::fromLatin1(row.element));
            QVERIFY2(index >= 0, row.element);
            // The element's box is in canvas coordinates. Accessible rectangles are on the screen,
            // so the corner is mapped to global coordinates and the size is kept.
            const QRect box = row.canvas->element(index).box;
            const QRect drawn(row.canvas->mapToGlobal(box.topLeft()), box.size());
            QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(row.canvas);
            QAccessible::Role found = QAccessible::NoRole;
            for (int i = 0; i < tree->childCount(); ++i) {
                QAccessibleInterface* child = tree->child(i);
                // Only painted children count, meaning those without a QObject and not the
                // notification. They are matched by their exact rectangle. If none matches, the
                // role stays NoRole, which means the element is not there for a reader.
                if (child->object() == nullptr && child->role() != QAccessible::Notification && child->rect() == drawn) {
                    found = child->role();
                }
            }
            QVERIFY2(found == row.read, row.element);
        }
    }

    // Marked sub- and superscripts as plain text for a reader.
    void plainTextOfMarkedText_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("plain");
        // A subscript loses its mark and braces and is written inline.
        QTest::addRow("subscript") << "v_{0x} = v_{0}·cos α" << "v0x = v0·cos α";
        QTest::addRow("digit superscript") << "(g·t^{2})/2" << "(g·t²)/2";
        QTest::addRow("both, Cyrillic subscript") << "t_{пл}^{2}" << "tпл²";
        // Each digit of a superscript becomes its superscript character, so "10" becomes "¹⁰".
        QTest::addRow("several digits") << "10^{10}" << "10¹⁰";
        // A letter has no digit form, so a caret is kept and only the braces go.
        QTest::addRow("letter superscript") << "e^{x}" << "e^x";
        // Without a closing brace the text is left exactly as it was.
        QTest::addRow("unclosed mark") << "a_{b" << "a_{b";
        QTest::addRow("no marks") << "sin 2α" << "sin 2α";
    }

    void plainTextOfMarkedText()
    {
        QFETCH(QString, marked);
        QFETCH(QString, plain);
        // plainText works on std::string. toStdString and fromStdString convert through UTF-8, so
        // the Cyrillic and the signs survive the round trip.
        QCOMPARE(QString::fromStdString(forms::plainText(marked.toStdString())), plain);
    }

    // The theory page's words and formulas: the picture's description, and
    // text a reader walks line by line, from the heading to the range formula.
    void theoryIsReadLineByLine()
    {
        ui::TOKBottomDlg2 dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(dialog.client());
        QAccessibleInterface* page = nullptr;
        // The picture is the Graphic child of the dialog's client area, and the last one found is
        // kept.
        for (int i = 0; i < tree->childCount(); ++i) {
            if (tree->child(i)->role() == QAccessible::Graphic) {
                page = tree->child(i);
            }
        }
        QVERIFY(page != nullptr);
        QCOMPARE(page->text(QAccessible::Name), QStringLiteral("Движение тела, брошенного под углом к горизонту"));
        QAccessibleTextInterface* text = page->textInterface();
        QVERIFY(text != nullptr);
        QStringList lines;
        // Each line starts where the previous one ended, until the character count is reached.
        // Lines come back with their breaks, which trimmed removes.
        for (int at = 0, start = 0, end = 0; at < text->characterCount(); at = end) {
            lines << text->textAtOffset(at, QAccessible::LineBoundary, &start, &end).trimmed();
            // Every step must move forward; a line ending at its own start would make the loop run
            // forever.
            QVERIFY(end > at);
        }
        // The lines read one by one, joined with breaks, must equal the picture's description, so
        // both ways of reading give the same words.
        QCOMPARE(lines.join(QLatin1Char('\n')), page->text(QAccessible::Description));
        // What the page shows, in the order it derives it, each on a line of its own.
        const QString expected[] = {
            QStringLiteral("Движение тела, брошенного под углом к горизонту"),
            QStringLiteral("Проекции начальной скорости: v0x = v0·cos α, v0y = v0·sin α."),
            QStringLiteral("Проекции скорости в момент времени t: vx = v0·cos α, vy = v0·sin α − g·t."),
            QStringLiteral("Дальность полёта: L = v0·cos α·tпл, где tпл — полное время полёта. (1)"),
            QStringLiteral("Координата y в момент t: y = v0·sin α·t − (g·t²)/2."),
            QStringLiteral("Отсюда tпл = 0 (момент вылета) или tпл = (2·v0·sin α)/g."),
        };
        // Each expected line must appear after the previous match. Other lines may come between
        // them, but the order is fixed.
        qsizetype from = 0;
        for (const QString& line : expected) {
            const qsizetype found = lines.indexOf(line, from);
            QVERIFY2(found >= 0, qPrintable(line));
            from = found + 1;
        }
        // The last line must end with the range formula derived from the lines above it.
        QVERIFY2(lines.last().endsWith(QStringLiteral("L = v0·cos α·(2·v0·sin α)/g = (v0²·sin 2α)/g.")), qPrintable(lines.last()));
        // Nothing of the markup reaches the reader.
        QVERIFY(!page->text(QAccessible::Description).contains(QRegularExpression(QStringLiteral("[_^{}]"))));
    }

    // Every painted label and picture is an object of its own, in painting
    // order, and the fields are labelled by their painted captions.
    void paintedElementsAndCaptions()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* range = QAccessible::queryAccessibleInterface(form.range());
        QStringList painted;
        for (int i = 0; i < range->childCount(); ++i) {
            QAccessibleInterface* child = range->child(i);
            // Painted elements are the StaticText and Graphic children, all counted, including
            // those not showing.
            if (child->role() == QAccessible::StaticText || child->role() == QAccessible::Graphic) {
                // Each painted element answers that its parent is the range itself, and its index
                // matches its place in the list.
                QCOMPARE(child->parent()->object(), form.range());
                QCOMPARE(range->indexOfChild(child), i);
                painted << child->text(QAccessible::Name);
            }
        }
        // Exactly 38 painted elements. The first is the background picture and the last is the
        // ready caption.
        QCOMPARE(painted.size(), 38);
        QCOMPARE(painted.first(), QStringLiteral("Поле под облачным небом, вдали лес"));
        QCOMPARE(painted.at(1), QStringLiteral("Расстояние до цели"));
        QCOMPARE(painted.last(), QStringLiteral("Готово!"));
        // The target comes before the gun in painting order.
        QVERIFY(painted.indexOf(QStringLiteral("Цель: вражеский танк")) < painted.indexOf(QStringLiteral("Наше орудие: зелёный танк")));

        // The gun picture is found where it is drawn; a field above the background.
        const QPoint gun = form.range()->mapToGlobal(QPoint(40, 400));
        QCOMPARE(range->childAt(gun.x(), gun.y())->text(QAccessible::Name), QStringLiteral("Наше орудие: зелёный танк"));

        // Captions are compared exactly, including the leading space in Edit2's caption.
        const char* captions[][2] = {{"Edit1", "Расстояние до цели"}, {"Edit2", " Скорость вылета снаряда"},
                                     {"Edit3", "Угол наклона ствола"}};
        for (const auto& row : captions) {
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form.findChild<QLineEdit*>(QString::fromLatin1(row[0])));
            // Each field has exactly one Label relation, and the caption answers with exactly one
            // Labelled relation pointing back to the same field.
            const auto labels = field->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->text(QAccessible::Name), QString::fromUtf8(row[1]));
            const auto back = labels.first().first->relations(QAccessible::Labelled);
            QCOMPARE(back.size(), 1);
            QCOMPARE(back.first().first->object(), field->object());
            // The field's text can be read and edited through its interface.
            QAccessibleTextInterface* text = field->textInterface();
            QVERIFY(text != nullptr);
            // The field's whole text through its text interface equals the QLineEdit's text.
            QCOMPARE(text->text(0, text->characterCount()), qobject_cast<QLineEdit*>(field->object())->text());
            QVERIFY(field->editableTextInterface() != nullptr);
        }
    }

    // A command tells readers, once each, what it changed of the painted
    // range: what appears is a new object (a reader's copy of the hidden one
    // would keep it unseen), what goes is no longer showing, a new caption a
    // new name; the range's description starts with the result.
    void commandsReportWhatTheyShowAndHide()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* range = QAccessible::queryAccessibleInterface(form.range());
        QCOMPARE(range->text(QAccessible::Description),
                 QStringLiteral("Поле с танком-целью; после выстрела на нём видны путь снаряда и место разрыва"));
        QVERIFY(range->childCount() > 0);  // a reader has read the range
        auto* edit1 = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        const struct {
            const char* distance;
            const char* button;
            QStringList appear;      // objects made, each once
            QStringList disappear;   // hidden, each once
            QString described;       // what the description starts with ("" : the range's own)
        } steps[] = {
            {nullptr, "Button2", {QStringLiteral("Готово!")}, {}, {}},
            {nullptr, "Button1",
             {QStringLiteral("МОЛОДЕЦ !"), QStringLiteral("Бей фашистских оккупантов!"),
              QStringLiteral("Награда: медаль «Золотая Звезда»"), QStringLiteral("Разрыв снаряда"),
              QStringLiteral("Отметка пути снаряда")},
             {QStringLiteral("Готово!")},
             QStringLiteral("МОЛОДЕЦ ! Бей фашистских оккупантов! Награда: медаль «Золотая Звезда». Поле")},
            {nullptr, "Button2", {QStringLiteral("Готово!")},
             {QStringLiteral("МОЛОДЕЦ !"), QStringLiteral("Бей фашистских оккупантов!"),
              QStringLiteral("Награда: медаль «Золотая Звезда»"), QStringLiteral("Отметка пути снаряда")},
             {}},
            {"1200", "Button1",
             {QStringLiteral("НЕДОЛЕТ !"), QStringLiteral("Лучше целься !"), QStringLiteral("Отметка пути снаряда")},
             {QStringLiteral("Готово!")}, QStringLiteral("НЕДОЛЕТ ! Лучше целься ! Поле")},
        };
        for (const auto& step : steps) {
            if (step.distance != nullptr) {
                edit1->setText(QString::fromUtf8(step.distance));
            }
            heard().clear();
            // Names are read when each event arrives because the next step can rename or hide the
            // same objects. Observation starts after the typing, so only the click's events are
            // counted.
            ui::observeAccessibilityEvents([](QAccessibleEvent* event) {
                QAccessibleInterface* iface = event->accessibleInterface();
                heard().push_back({event->type(), iface != nullptr ? iface->text(QAccessible::Name) : QString(),
                                   event->uniqueId()});
            });
            QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(step.button)), Qt::LeftButton);
            ui::observeAccessibilityEvents(nullptr);
            // Prefixes every failure message with the button that was pressed.
            const QString what = QString::fromLatin1(step.button) + QLatin1Char(' ');

            QStringList made, hidden, destroyed;
            std::vector<QAccessible::Id> ids;
            // Sorts the step's events into made, hidden and destroyed by type. Other types are
            // ignored here.
            for (const Heard& h : heard()) {
                if (h.type == QAccessible::ObjectCreated) {
                    made << h.name;
                    ids.push_back(h.id);
                } else if (h.type == QAccessible::ObjectHide) {
                    hidden << h.name;
                } else if (h.type == QAccessible::ObjectDestroyed) {
                    destroyed << h.name;
                }
            }
            // Each expected name must have at least one ObjectCreated. A made object that is not
            // listed does not fail this check.
            for (const QString& name : step.appear) {
                QVERIFY2(made.contains(name), qPrintable(what + name + QStringLiteral(" made: ") + made.join(u'|')));
            }
            for (const QString& name : step.disappear) {
                QVERIFY2(hidden.contains(name), qPrintable(what + name + QStringLiteral(" hidden: ") + hidden.join(u'|')));
            }
            // Once: no object made twice, none both made and hidden, the
            // same number of old objects gone as new made.
            std::sort(ids.begin(), ids.end());
            QVERIFY2(std::adjacent_find(ids.begin(), ids.end()) == ids.end(), qPrintable(what + made.join(u'|')));
            // Every new object is paired with the destruction of an old one, so the counts must
            // match.
            QCOMPARE(destroyed.size(), made.size());
            for (const QString& name : made) {
                // A name may not be both made and hidden within one step. The path mark is the
                // only name allowed to be both.
                QVERIFY2(!hidden.contains(name) || name == QStringLiteral("Отметка пути снаряда"), qPrintable(what + name));
            }
            // Each made object is the range's child now, and showing.
            for (QAccessible::Id id : ids) {
                // Each created object, looked up by id after the click, must still exist, be a
                // child of the range, and be showing.
                QAccessibleInterface* child = QAccessible::accessibleInterface(id);
                QVERIFY(child != nullptr);
                QVERIFY2(range->indexOfChild(child) >= 0, qPrintable(what + child->text(QAccessible::Name)));
                QVERIFY(!child->state().invisible);
            }
            // Everything shown on the range is found among its children, and nothing hidden.
            for (int i = 0; i < range->childCount(); ++i) {
                QAccessibleInterface* child = range->child(i);
                if (child->object() == nullptr && child->role() != QAccessible::Notification) {
                    const bool isShown = !child->state().invisible;
                    // A name that was hidden and did not reappear in the same step must now be
                    // invisible. A name listed on both sides, such as the ready caption being
                    // replaced, is skipped.
                    if (step.disappear.contains(child->text(QAccessible::Name)) &&
                        !step.appear.contains(child->text(QAccessible::Name))) {
                        QVERIFY2(!isShown, qPrintable(what + child->text(QAccessible::Name)));
                    }
                }
            }
            // A command may change the range's description at most once.
            const auto described = std::count_if(heard().begin(), heard().end(), [](const Heard& h) {
                return h.type == QAccessible::DescriptionChanged;
            });
            const QString description = range->text(QAccessible::Description);
            // An empty expected start means the description still begins with the range's own
            // text.
            if (step.described.isEmpty()) {
                QVERIFY2(description.startsWith(QStringLiteral("Поле с танком")), qPrintable(what + description));
            } else {
                QVERIFY2(description.startsWith(step.described), qPrintable(what + description));
            }
            QVERIFY2(described <= 1, qPrintable(what + QString::number(described)));
            // Heard once: the notification appears with the command's
            // phrase, or, where the pressed button had the focus and the
            // range takes it (Fire), the range is focused.
            const QString said = ui::announcement(form.range());
            const auto shows = std::count_if(heard().begin(), heard().end(), [&said](const Heard& h) {
                return (h.type == QAccessible::ObjectShow && h.name == said) ||
                       (h.type == QAccessible::Focus && h.name == QStringLiteral("Стрельбище"));
            });
            QCOMPARE(shows, 1);
        }
        // A command that changes nothing on the range says nothing of it.
        heard().clear();
        // Only the event types matter for this check, so names are not read.
        ui::observeAccessibilityEvents([](QAccessibleEvent* event) {
            heard().push_back({event->type(), QString(), event->uniqueId()});
        });
        // The first load after the last shot changes the range, and its events are thrown away.
        // Loading again when already loaded must create, hide, rename and redescribe nothing.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        heard().clear();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        ui::observeAccessibilityEvents(nullptr);
        for (const Heard& h : heard()) {
            QVERIFY2(h.type != QAccessible::ObjectCreated && h.type != QAccessible::ObjectHide &&
                         h.type != QAccessible::NameChanged && h.type != QAccessible::DescriptionChanged,
                     qPrintable(QString::number(h.type)));
        }
    }

    // A shot fired from the keyboard gives the range the focus; a reader
    // hears it once, by the focus on the range whose description starts
    // with the result, and the notification does not appear.
    void keyboardShotIsHeardOnceByTheFocus()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Loading first enables Fire, so it can take the focus.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        auto* fire = form.findChild<QPushButton*>(QStringLiteral("Button1"));
        fire->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(fire->hasFocus());
        heard().clear();
        ui::observeAccessibilityEvents([](QAccessibleEvent* event) {
            QAccessibleInterface* iface = event->accessibleInterface();
            // Name and description are joined with "|" so one string checks both on the focus
            // event.
            heard().push_back({event->type(),
                               iface != nullptr ? iface->text(QAccessible::Name) + QLatin1Char('|') +
                                                      iface->text(QAccessible::Description)
                                                : QString(),
                               event->uniqueId()});
        });
        // The click handler is called directly while Fire holds the focus, with no mouse press.
        form.Button1Click();
        ui::observeAccessibilityEvents(nullptr);
        QStringList focused;
        int notifications = 0;
        for (const Heard& h : heard()) {
            if (h.type == QAccessible::Focus) {
                focused << h.name;
            }
            // Counts the notification showing with the hit phrase, which must not happen when the
            // focus carries the result.
            if (h.type == QAccessible::ObjectShow && h.name.startsWith(QStringLiteral("МОЛОДЕЦ"))) {
                ++notifications;
            }
        }
        // Exactly one focus event, on the range. Its description is the result followed by the
        // range's own description.
        QCOMPARE(focused, QStringList{QStringLiteral("Стрельбище|МОЛОДЕЦ ! Бей фашистских оккупантов! Награда: медаль "
                                                     "«Золотая Звезда». Поле с танком-целью; после выстрела на нём "
                                                     "видны путь снаряда и место разрыва")});
        QCOMPARE(notifications, 0);
        QVERIFY(form.range()->hasFocus());
    }

    // F10 opens the menu bar's first menu, from a field or a button, and
    // types nothing; Escape closes it.
    void f10OpensTheMenu()
    {
        // The keyboard rules go on the application object, before the form is made.
        ui::installKeyboardRules(qApp);
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        // F10 is tried from a field and from a button; after Escape, the loop moves on to the next
        // widget.
        for (const char* name : {"Edit1", "BitBtn1"}) {
            auto* from = form.findChild<QWidget*>(QString::fromLatin1(name));
            from->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(from->hasFocus());
            QTest::keyClick(from, Qt::Key_F10);
            // F10 makes the bar's first entry the active one.
            QCOMPARE(bar->activeAction(), bar->actions().first());
            QMenu* menu = bar->actions().first()->menu();
            QVERIFY(menu != nullptr);
            // The popup appears through the event loop, so its visibility is retried.
            QTRY_VERIFY(menu->isVisible());
            // Edit1 still holds "800", so F10 put no character into the field.
            QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("800"));
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
        }
    }
};

// Creates the application object and runs every private slot of TestAccessibility as a test, in
// order, each _data slot before its test.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
