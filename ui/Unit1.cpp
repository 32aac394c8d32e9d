#include "Unit1.h"

#include "accessibility.h"
#include "canvas.h"
#include "desktop.h"
#include "keyboard.h"

#include "Form1.h"
#include "caption.h"
#include "drill.h"
#include "trajectory.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace ui {

using forms::Command;

namespace {

constexpr const char* MedalName = "Image2";

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    const forms::Form& form = forms::Form1;
    applyForm(this, form);
    installAccessibility();
    buildMenu();
    Canvas* client = makeClient(this, form);
    client->setObjectName(QStringLiteral("RangeView"));
    client->setFocusPolicy(Qt::NoFocus);
    client->setAccessibleName(QString::fromUtf8(form.clientName));
    client->setAccessibleDescription(rangeDescription(accessibleDescription(), client->accessibleName()));
    setCentralWidget(client);
    built_ = BuiltWindow(client, form.elements);
    wireRange();
    move(form.left, form.top);
    fixWindowSize(this, sizeHint());
    keepDialogsWithOwner(this);
    showScene();
}

QString TForm1::rangeDescription(const QString& window, const QString& name)
{
    // The window's description starts with the range's name, which a reader
    // says anyway before a description.
    QString own = window;
    const QString prefix = name + QLatin1Char(':');
    if (own.startsWith(prefix)) {
        own = own.mid(prefix.size()).trimmed();
        if (!own.isEmpty()) {
            own[0] = own[0].toUpper();
        }
    }
    return own;
}

void TForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QString::fromLatin1(forms::Form1.menuName));
    bar->setAccessibleName(QString::fromUtf8(forms::Form1.menuAccessibleName));
    showKeyboardFocus(bar);
    std::map<std::string_view, QMenu*> dropDowns;
    for (const forms::MenuItem& item : forms::Form1.menu) {
        const QString caption = QString::fromStdString(forms::literalCaption(item.caption));
        QAction* action = nullptr;
        if (*item.parent != '\0') {
            action = dropDowns.at(item.parent)->addAction(caption);
        } else if (item.command == Command::None) {
            QMenu* menu = bar->addMenu(caption);
            dropDowns[item.name] = menu;
            action = menu->menuAction();
        } else {
            action = bar->addAction(caption);
        }
        action->setObjectName(QString::fromLatin1(item.name));
        describeMenuEntry(action, QString::fromUtf8(item.description));
        if (item.command != Command::None) {
            connect(action, &QAction::triggered, this, [this, &item] { perform(item.command, item.opens); });
        }
    }
}

void TForm1::wireRange()
{
    QWidget* previous = nullptr;
    for (const char* name : forms::Form1.tabOrder) {
        QWidget* next = built_.find(name)->widget;
        if (previous != nullptr) {
            setTabOrder(previous, next);
        }
        previous = next;
    }
    for (const Built& b : built_.elements()) {
        const forms::Element& e = *b.declaration;
        if (e.command != Command::None) {
            auto* button = qobject_cast<QPushButton*>(b.widget);
            connect(button, &QPushButton::clicked, this, [this, &e] { perform(e.command, ""); });
            if (e.command == Command::Fire) {
                fire_ = button;
            }
        }
        if (auto* field = qobject_cast<QLineEdit*>(b.widget)) {
            fields_.push_back(field);
        }
        if (*e.labelledBy != '\0') {
            labelField(b.widget, range()->indexOf(QString::fromUtf8(e.labelledBy)));
        }
    }
}

void TForm1::perform(const Command command, const char* opens)
{
    switch (command) {
    case Command::Open: showModal(opens); return;
    case Command::Quit: close(); return;
    default: break;
    }
    forms::unit1::runHandler(*this, command);
}

void TForm1::readFields()
{
    for (QLineEdit* field : fields_) {
        if (range::SceneElement* e = scene_.find(field->objectName().toStdString())) {
            e->text = field->text().toStdString();
        }
    }
}

void TForm1::run(void (*command)(range::RangeScene&))
{
    readFields();
    command(scene_);
    showScene();
}

void TForm1::BitBtn1Click()
{
    run(range::setTarget);
    announce(range(), commandAnnouncement(Command::SetTarget));
}

void TForm1::Button2Click()
{
    run(range::loadGun);
    announce(range(), commandAnnouncement(Command::LoadGun));
}

QString TForm1::commandAnnouncement(const Command command) const
{
    for (const forms::Element& e : forms::Form1.elements) {
        if (e.command != command) {
            continue;
        }
        QString said = QString::fromUtf8(e.announcement);
        // The value as the command read it, not as typed.
        if (const range::SceneElement* from = scene_.find(e.announcementFrom)) {
            said = said.arg(range::readIntegerField(from->text));
        }
        return said;
    }
    return {};
}

void TForm1::Button1Click()
{
    if (!fire_->isEnabled()) {
        return;  // a disabled button delivers no clicks
    }
    const bool hadFocus = fire_->hasFocus();
    if (hadFocus) {
        // Nobody keeps the focus until the next Tab or activation. Taken
        // before Fire disables itself, so it does not pass on to the next
        // button on its way; readers learn of it with the result.
        silently([this] { range()->setFocus(Qt::OtherFocusReason); });
    }
    run(range::fire);
    if (hadFocus && fire_->isEnabled()) {
        fire_->setFocus(Qt::OtherFocusReason);
    } else if (hadFocus) {
        // The range a reader reads on the focus starts with the result.
        announceByFocus(range(), resultText());
        return;
    }
    announceResult();
}

void TForm1::showScene()
{
    applyScene(scene_, built_);
    reportChanges(range());
    describeState(range(), shownResult());
    if (resultText().isEmpty()) {
        announce(range(), {});  // nothing to say: the notification empties
    }
    range()->update();
}

QString TForm1::resultText() const
{
    return QString::fromStdString(scene_.shownText(forms::Form1.resultLabels));
}

QString TForm1::shownResult() const
{
    QString shown = resultText();
    // The medal a hit earns is a picture; a reader hears what it shows.
    const range::SceneElement* medal = scene_.find(MedalName);
    const Built* built = built_.find(MedalName);
    if (!shown.isEmpty() && medal != nullptr && medal->visible && built != nullptr) {
        shown += QLatin1Char(' ') + QString::fromUtf8(built->declaration->description) + QLatin1Char('.');
    }
    return shown;
}

void TForm1::announceResult()
{
    // The result is painted; screen readers hear it once per shot.
    announce(range(), resultText());
}

void TForm1::showModal(std::string_view name)
{
    for (QWidget* window : windows_) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && window->objectName().toStdString() == name) {
            dialog->exec();  // the result does not matter: every dialog only informs
            // Back to the field that had the focus, also where no window manager
            // hands the focus back when the dialog goes.
            activateWindow();
        }
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        fields_.front()->setFocus(Qt::TabFocusReason);
        fields_.front()->selectAll();
    }
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The window introduces itself once, when first activated; coming back
    // from a dialog, a reader hears its name and goes on to the field (the
    // range keeps the same description for whoever focuses it).
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && shownOnce_ && !accessibleDescription().isEmpty()) {
        setAccessibleDescription(QString());
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusWidget() == range()) {
        fields_.front()->setFocus(Qt::ActiveWindowFocusReason);
        fields_.front()->selectAll();
    }
}

}  // namespace ui
