#include "Unit1.h"

#include "accessibility.h"
#include "canvas.h"
#include "desktop.h"
#include "keyboard.h"

#include "Form1.h"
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

namespace {

using range::ElementId;

constexpr const char* RangeName = "Стрельбище";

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
    client->setAccessibleName(QString::fromUtf8(RangeName));
    client->setAccessibleDescription(accessibleDescription());
    setCentralWidget(client);
    built_ = BuiltWindow(client, form.elements);
    wireRange();
    move(form.left, form.top);
    fixWindowSize(this, sizeHint());
    keepDialogsWithOwner(this);
    showScene();
}

void TForm1::buildMenu()
{
    // The menu's handlers, by entry.
    const struct {
        const char* name;
        void (TForm1::*handler)();
    } handlers[] = {
        {"N3", &TForm1::N3Click}, {"N4", &TForm1::N4Click}, {"N6", &TForm1::N6Click},
        {"N5", &TForm1::N5Click}, {"N2", &TForm1::N2Click},
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    showKeyboardFocus(bar);
    std::map<std::string_view, QMenu*> dropDowns;
    for (const forms::MenuItem& item : forms::Form1.menu) {
        // "&" in a caption would become an accelerator; the entries have none.
        const QString caption = QString::fromUtf8(item.caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
        const auto handler = std::find_if(std::begin(handlers), std::end(handlers),
                                           [&item](const auto& h) { return std::string_view(h.name) == item.name; });
        QAction* action = nullptr;
        if (*item.parent != '\0') {
            action = dropDowns.at(item.parent)->addAction(caption);
        } else if (handler == std::end(handlers)) {
            QMenu* menu = bar->addMenu(caption);
            dropDowns[item.name] = menu;
            action = menu->menuAction();
        } else {
            action = bar->addAction(caption);
        }
        action->setObjectName(QString::fromLatin1(item.name));
        describeMenuEntry(action, QString::fromUtf8(item.description));
        if (handler != std::end(handlers)) {
            connect(action, &QAction::triggered, this, handler->handler);
        }
    }
}

void TForm1::wireRange()
{
    fields_[0] = built_.widget<QLineEdit>("Edit1");
    fields_[1] = built_.widget<QLineEdit>("Edit2");
    fields_[2] = built_.widget<QLineEdit>("Edit3");
    fire_ = built_.widget<QPushButton>("Button1");
    auto* setTarget = built_.widget<QPushButton>("BitBtn1");
    auto* loadGun = built_.widget<QPushButton>("Button2");
    connect(setTarget, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(loadGun, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(fire_, &QPushButton::clicked, this, &TForm1::Button1Click);

    // Tab order: the three fields, then Fire, Set target, Load gun.
    setTabOrder(fields_[0], fields_[1]);
    setTabOrder(fields_[1], fields_[2]);
    setTabOrder(fields_[2], fire_);
    setTabOrder(fire_, setTarget);
    setTabOrder(setTarget, loadGun);

    // The fields are labelled by the painted captions before them.
    labelField(fields_[0], range()->indexOf(QStringLiteral("Label1")));
    labelField(fields_[1], range()->indexOf(QStringLiteral("Label2")));
    labelField(fields_[2], range()->indexOf(QStringLiteral("Label3")));
}

void TForm1::readFields()
{
    constexpr ElementId ids[] = {ElementId::Edit1, ElementId::Edit2, ElementId::Edit3};
    for (std::size_t i = 0; i < 3; ++i) {
        scene_[ids[i]].text = fields_[i]->text().toStdString();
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
    // Where the target now stands, as the command read the distance.
    announce(range(), declaredAnnouncement("BitBtn1").arg(range::readIntegerField(scene_[ElementId::Edit1].text)));
}

void TForm1::Button2Click()
{
    run(range::loadGun);
    announce(range(), declaredAnnouncement("Button2"));
}

QString TForm1::declaredAnnouncement(std::string_view name)
{
    for (const forms::Element& e : forms::Form1.elements) {
        if (e.name == name) {
            return QString::fromUtf8(e.announcement);
        }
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
        // button on its way.
        range()->setFocus(Qt::OtherFocusReason);
    }
    run(range::fire);
    if (hadFocus && fire_->isEnabled()) {
        fire_->setFocus(Qt::OtherFocusReason);
    }
    announceResult();
}

void TForm1::showScene()
{
    applyScene(scene_, built_);
    if (resultText().isEmpty()) {
        announce(range(), {});  // nothing to say: the notification empties
    }
    range()->update();
}

QString TForm1::resultText() const
{
    QStringList shown;
    for (ElementId id : {ElementId::Label4, ElementId::Label5, ElementId::Label7}) {
        if (scene_[id].visible && !scene_[id].text.empty()) {
            shown << QString::fromStdString(scene_[id].text);
        }
    }
    return shown.join(QLatin1Char(' '));
}

void TForm1::announceResult()
{
    // The result is painted; screen readers hear it once per shot.
    announce(range(), resultText());
}

void TForm1::showModal(QDialog* dialog)
{
    if (dialog != nullptr) {
        dialog->exec();  // the result does not matter: every dialog only informs
        // Back to the field that had the focus, also where no window manager
        // hands the focus back when the dialog goes.
        if (QWidget* owner = dialog->parentWidget(); owner != nullptr) {
            owner->window()->activateWindow();
        }
    }
}

void TForm1::N3Click()
{
    showModal(dialogs_.about);
}

void TForm1::N4Click()
{
    showModal(dialogs_.instruction);
}

void TForm1::N5Click()
{
    showModal(dialogs_.history);
}

void TForm1::N6Click()
{
    showModal(dialogs_.theory);
}

void TForm1::N2Click()
{
    close();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        fields_[0]->setFocus(Qt::TabFocusReason);
        fields_[0]->selectAll();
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
        fields_[0]->setFocus(Qt::ActiveWindowFocusReason);
        fields_[0]->selectAll();
    }
}

}  // namespace ui
