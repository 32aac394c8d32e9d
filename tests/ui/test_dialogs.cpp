// The four information dialogs: their look and their behaviour.

#include "canvas.h"
#include "memo.h"
#include "Instr.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "probes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <functional>
#include <memory>

namespace {

// Heap the program holds now, in KiB, with free pages handed back.
long heapKiB()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

// Types text as key presses, one character each (Cyrillic included).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Runs check while dialog is open modally and active, then closes it with
// closer. A dialog that closer failed to close ends with -1 instead of hanging.
int execWith(QDialog& dialog, const std::function<void()>& check, const std::function<void()>& closer)
{
    QTimer::singleShot(0, &dialog, [&] {
        [&] { QTRY_VERIFY(dialog.isActiveWindow()); }();
        check();
        closer();
        QTimer::singleShot(2000, &dialog, [&] {
            if (dialog.isVisible()) {
                dialog.done(-1);
            }
        });
    });
    return dialog.exec();
}

QRect paintedBox(ui::InfoDialog& dialog, const char* name, const char* panel = nullptr)
{
    ui::Canvas* holder = panel != nullptr ? dialog.findChild<ui::Canvas*>(QString::fromLatin1(panel)) : dialog.client();
    const int i = holder->indexOf(QString::fromLatin1(name));
    if (i < 0) {
        return {};
    }
    const QRect box = holder->element(i).box;
    return QRect(holder->mapTo(&dialog, box.topLeft()), box.size());
}

std::unique_ptr<ui::InfoDialog> make(int which)
{
    switch (which) {
    case 0: return std::make_unique<ui::TAboutBox1>();
    case 1: return std::make_unique<ui::TOKBottomDlg>();
    case 2: return std::make_unique<ui::TOKBottomDlg2>();
    default: return std::make_unique<ui::TOKBottomDlg1>();
    }
}

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frame_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("ok");
        QTest::addRow("about") << 0 << "AboutBox1" << "О программе" << QSize(298, 257) << QPoint(111, 204);
        QTest::addRow("instruction") << 1 << "OKBottomDlg" << "Инструкция" << QSize(530, 225) << QPoint(239, 188);
        QTest::addRow("theory") << 2 << "OKBottomDlg2" << "Немного теории" << QSize(824, 684) << QPoint(367, 652);
        QTest::addRow("history") << 3 << "OKBottomDlg1" << "Немного истории" << QSize(961, 573) << QPoint(439, 532);
    }

    void frame()
    {
        QFETCH(int, which);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QSize, client);
        QFETCH(QPoint, ok);
        auto dialog = make(which);
        QCOMPARE(dialog->objectName(), name);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->size(), client);
        QCOMPARE(dialog->minimumSize(), client);
        QCOMPARE(dialog->maximumSize(), client);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        QPushButton* okButton = dialog->okButton();
        QVERIFY(okButton != nullptr);
        QCOMPARE(okButton->text(), QStringLiteral("OK"));
        QCOMPARE(QRect(okButton->mapTo(dialog.get(), QPoint(0, 0)), okButton->size()), QRect(ok, QSize(75, 25)));
        QVERIFY(okButton->isDefault());
    }

    void okEnterAndEscape_data()
    {
        QTest::addColumn<int>("which");
        QTest::addRow("about") << 0;
        QTest::addRow("instruction") << 1;
        QTest::addRow("theory") << 2;
        QTest::addRow("history") << 3;
    }

    void okEnterAndEscape()
    {
        QFETCH(int, which);
        auto dialog = make(which);
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();

        // First showing: centred, OK focused; OK closes with Accepted.
        QCOMPARE(execWith(*dialog,
                          [&] {
                              QVERIFY(dialog->isVisible());
                              QVERIFY(qAbs(dialog->frameGeometry().center().x() - screenCentre.x()) <= 1);
                              QVERIFY(qAbs(dialog->frameGeometry().center().y() - screenCentre.y()) <= 1);
                              QCOMPARE(QApplication::focusWidget(), dialog->okButton());
                          },
                          [&] { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); }),
                 int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());

        // Escape on the focused control closes it, as the close box does
        // (Rejected; the timeout's -1 would mean it stayed open).
        QCOMPARE(execWith(*dialog, [] {}, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }),
                 int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());

        // Enter presses the default button.
        QCOMPARE(execWith(*dialog, [] {}, [&] { QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialog.get(), Qt::Key_Return); }),
                 int(QDialog::Accepted));

        // A dragged dialog comes back where it was left.
        const QPoint moved(31, 17);
        QCOMPARE(execWith(*dialog, [&] { dialog->move(moved); }, [&] { dialog->okButton()->click(); }),
                 int(QDialog::Accepted));
        QCOMPARE(execWith(*dialog, [&] { QCOMPARE(dialog->pos(), moved); }, [&] { dialog->okButton()->click(); }),
                 int(QDialog::Accepted));
    }

    // Frames and panel edges lie on their box's outermost rows and columns.
    void edgesOnTheLastRowAndColumn_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        const QRgb light = qRgb(0xFF, 0xFF, 0xFF);
        const QRgb dark = qRgb(0xA0, 0xA0, 0xA0);
        const QRgb face = qRgb(0xF0, 0xF0, 0xF0);
        // Instruction: Bevel1 at 8, -16, 513 x 193: its last column is 520, its last row 176.
        QTest::addRow("bevel right, light") << 1 << QPoint(520, 100) << light;
        QTest::addRow("bevel right, dark inside it") << 1 << QPoint(519, 100) << dark;
        QTest::addRow("bevel right, outside") << 1 << QPoint(521, 100) << face;
        QTest::addRow("bevel bottom, light") << 1 << QPoint(300, 176) << light;
        QTest::addRow("bevel bottom, dark inside it") << 1 << QPoint(300, 175) << dark;
        QTest::addRow("bevel bottom, outside") << 1 << QPoint(300, 177) << face;
        QTest::addRow("bevel left, dark") << 1 << QPoint(8, 100) << dark;
        QTest::addRow("bevel left, light inside it") << 1 << QPoint(9, 100) << light;
        // About: Panel1 at 8, 8, 281 x 177, lowered outside and raised inside.
        QTest::addRow("panel right, light") << 0 << QPoint(288, 100) << light;
        QTest::addRow("panel right, inner dark") << 0 << QPoint(287, 100) << dark;
        QTest::addRow("panel right, outside") << 0 << QPoint(289, 100) << face;
        QTest::addRow("panel bottom, light") << 0 << QPoint(150, 184) << light;
        QTest::addRow("panel bottom, inner dark") << 0 << QPoint(150, 183) << dark;
        QTest::addRow("panel top, dark") << 0 << QPoint(150, 8) << dark;
        QTest::addRow("panel top, inner light") << 0 << QPoint(150, 9) << light;
        // History: Panel1 at 16, 16, 921 x 505, raised, filled white.
        QTest::addRow("raised panel right, dark") << 3 << QPoint(936, 300) << dark;
        QTest::addRow("raised panel right, fill inside") << 3 << QPoint(935, 300) << light;
        QTest::addRow("raised panel bottom, dark") << 3 << QPoint(100, 520) << dark;
        QTest::addRow("raised panel top, light") << 3 << QPoint(500, 16) << light;
    }

    void edgesOnTheLastRowAndColumn()
    {
        QFETCH(int, dialog);
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        const auto window = make(dialog);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage image = probes::grab(window.get());
        QCOMPARE(QColor(image.pixel(at)).name(), QColor(colour).name());
    }

    void historyTextIsEditableAndKept()
    {
        ui::TOKBottomDlg1 dialog;
        auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QVERIFY(memo != nullptr);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines.count(QString()), 3);  // four paragraphs
        for (const char* fact : {"50 дней", "5 июля", "23 августа 1943", "900 тысяч", "10 тысяч", "2700", "2050",
                                 "«тигр»", "«пантера»", "Прохоровка", "1200", "400 танков", "5 августа", "салют",
                                 "Харьков", "100 тысяч"}) {
            QVERIFY2(memo->toPlainText().contains(QString::fromUtf8(fact)), fact);
        }

        const int closedByCloseBox = execWith(
            dialog,
            [&] {
                memo->setFocus(Qt::MouseFocusReason);
                memo->moveCursor(QTextCursor::End);
                typeText(memo, QStringLiteral(" Слава героям!"));
                QTest::keyClick(memo, Qt::Key_Return);  // a new line, not closing
                QVERIFY(dialog.isVisible());
                typeText(memo, QStringLiteral("Помним."));
            },
            [&] { dialog.close(); });  // the close box
        QCOMPARE(closedByCloseBox, int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());

        // Reopened: the text is kept, and the focus returns to the text box.
        QCOMPARE(execWith(
                     dialog,
                     [&] {
                         QVERIFY(memo->toPlainText().endsWith(QStringLiteral(" Слава героям!\nПомним.")));
                         QCOMPARE(QApplication::focusWidget(), memo);
                     },
                     [&] { dialog.okButton()->click(); }),
                 int(QDialog::Accepted));
    }

    // Pasting large texts and deleting them again leaves the text box with
    // the memory of its text: its undo history does not keep them for good.
    // Pastes are cut at the box's limit.
    void historyTextMemoryFollowsItsText()
    {
        ui::TOKBottomDlg1 dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        const QString original = memo->toPlainText();
        QString megabyte(1000000, QLatin1Char('x'));
        for (qsizetype i = 0; i < megabyte.size(); i += 80) {
            megabyte[i] = QLatin1Char(' ');
        }
        QGuiApplication::clipboard()->setText(megabyte);
        memo->setFocus(Qt::MouseFocusReason);

        const auto pasteAndDelete = [&] {
            memo->moveCursor(QTextCursor::End);
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(memo->toPlainText().size(), qsizetype{ui::Memo::MaxLength});
            QTextCursor pastedText = memo->textCursor();
            pastedText.setPosition(static_cast<int>(original.size()));
            pastedText.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            memo->setTextCursor(pastedText);
            QTest::keyClick(memo, Qt::Key_Delete);
            QCOMPARE(memo->toPlainText(), original);
        };
        for (int round = 0; round < 3; ++round) {
            pasteAndDelete();
        }
        const long before = heapKiB();
        constexpr int Rounds = 12;
        for (int round = 0; round < Rounds; ++round) {
            pasteAndDelete();
        }
        const long growth = heapKiB() - before;
        qInfo("heap after %d more pastes of 1 MB and their deletion: %+ld KiB", Rounds, growth);
        // Kept for good, each round would hold at least the 400 KB of its text.
        QVERIFY2(growth < 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));

        // Small edits can still be undone.
        memo->moveCursor(QTextCursor::End);
        typeText(memo, QStringLiteral(" Слава"));
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), original);
    }

    void dialogsShowTheirContent_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("pictures");  // name@panel
        QTest::addColumn<QStringList>("labels");
        QTest::addRow("about") << 0 << QStringList{"ProgramIcon@Panel1"}
                               << QStringList{"ProductName@Panel1", "Version@Panel1", "Comments@Panel1",
                                              "Label2@Panel1", "Label3@Panel1"};
        QTest::addRow("instruction") << 1 << QStringList{} << QStringList{"Label1", "Label2"};
        QTest::addRow("theory") << 2 << QStringList{"Image1"} << QStringList{};
        QTest::addRow("history") << 3 << QStringList{"Image1@Panel1", "Image2@Panel1", "Image3@Panel1", "Image5@Panel1"}
                                 << QStringList{};
    }

    void dialogsShowTheirContent()
    {
        QFETCH(int, which);
        QFETCH(QStringList, pictures);
        QFETCH(QStringList, labels);
        auto dialog = make(which);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QImage image = probes::grab(dialog.get());
        for (const QString& entry : pictures + labels) {
            const QStringList parts = entry.split(QLatin1Char('@'));
            const QByteArray name = parts[0].toLatin1();
            const QByteArray panel = parts.value(1).toLatin1();
            const QRect box = paintedBox(*dialog, name.constData(), panel.isEmpty() ? nullptr : panel.constData());
            QVERIFY2(!box.isEmpty(), name.constData());
            const int minimum = pictures.contains(entry) ? 24 : 2;
            QVERIFY2(probes::distinctColours(image, box) >= minimum, qPrintable(entry));
        }
    }

    void aboutBoxGeometry()
    {
        ui::TAboutBox1 dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The picture is found on the screen, not in the builder's records: each
        // of its edge lines is mostly picture, and the line just outside is all
        // the panel's fill.
        const QImage image = probes::grab(&dialog);
        const QRect icon(208, 16, 65, 97);
        const auto count = [&image](const QRect& line) {
            return probes::countPixels(image, line, [](QRgb pixel) { return pixel != qRgb(0xB4, 0xB4, 0xB4); });  // the panel's fill
        };
        const struct {
            const char* edge;
            QRect inside;
            QRect outside;
        } edges[] = {
            {"left", QRect(icon.left(), icon.top(), 1, icon.height()), QRect(icon.left() - 1, icon.top(), 1, icon.height())},
            {"right", QRect(icon.right(), icon.top(), 1, icon.height()), QRect(icon.right() + 1, icon.top(), 1, icon.height())},
            {"top", QRect(icon.left(), icon.top(), icon.width(), 1), QRect(icon.left(), icon.top() - 1, icon.width(), 1)},
            {"bottom", QRect(icon.left(), icon.bottom(), icon.width(), 1), QRect(icon.left(), icon.bottom() + 1, icon.width(), 1)},
        };
        for (const auto& e : edges) {
            QVERIFY2(count(e.inside) * 2 > e.inside.width() * e.inside.height(), e.edge);
            QVERIFY2(count(e.outside) == 0, e.edge);
        }
        QCOMPARE(paintedBox(dialog, "Comments", "Panel1").topLeft(), QPoint(24, 112));
        QCOMPARE(paintedBox(dialog, "Comments", "Panel1").width(), 161);
        // The slogan is painted after the comment and covers the bottom of its third line.
        auto* panel = dialog.findChild<ui::Canvas*>(QStringLiteral("Panel1"));
        QVERIFY(panel->indexOf(QStringLiteral("Label2")) > panel->indexOf(QStringLiteral("Comments")));
        QCOMPARE(paintedBox(dialog, "Label2", "Panel1").topLeft(), QPoint(24, 144));
    }

    void instructionTextsAreExact()
    {
        ui::TOKBottomDlg dialog;
        const ui::Canvas* client = dialog.client();
        const QString instruction = client->element(client->indexOf(QStringLiteral("Label1"))).text;
        QVERIFY(instruction.startsWith(QStringLiteral("Укажите расстояние до цели и нажмите кнопку \"Установить цель\". ")));
        QVERIFY(instruction.endsWith(QStringLiteral("нажав на кнопку \"ОГОНЬ !!!!\" ")));
        QCOMPARE(client->element(client->indexOf(QStringLiteral("Label2"))).text,
                 QStringLiteral("В случае попадания в фашистский танк, Вы будете награждены \"Золотой Звездой\""));
        QVERIFY((client->element(client->indexOf(QStringLiteral("Label1"))).declaration->flags & forms::Transparent) != 0);
    }

    void historyTitle()
    {
        ui::TOKBottomDlg1 dialog;
        auto* title = dialog.findChild<QLabel*>(QStringLiteral("StaticText1"));
        QVERIFY(title != nullptr);
        QCOMPARE(title->text(), QStringLiteral("БИТВА НА КУРСКОЙ ДУГЕ"));
        QCOMPARE(title->geometry(), QRect(184, 16, 541, 48));
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pixelSize(), 37);
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
