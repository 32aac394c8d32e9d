#include "Unit1.h"

#include "accessibility.h"
#include "canvas.h"
#include "look.h"
#include "picture.h"

#include "range/drill.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

using range::ElementId;

// How each element of the range looks; where it stands and whether it is
// shown comes from the scene.
struct ElementLook {
    ElementId id;
    const char* picture = "";
    Face face = Face::SansSerif;
    int pixelHeight = 11;
    bool bold = false;
    QRgb colour = 0xFF000000;
    bool centred = false;
    const char* accessibleName = "";  // fields and buttons, for screen readers
    const char* description = "";
};

const ElementLook Looks[] = {
    {.id = ElementId::Image5, .picture = ":/assets/background.jpg"},
    {.id = ElementId::Label1, .pixelHeight = 16, .bold = true},
    {.id = ElementId::Label2, .pixelHeight = 16, .bold = true},
    {.id = ElementId::Label3, .pixelHeight = 16, .bold = true},
    {.id = ElementId::Label5, .face = Face::Impact, .pixelHeight = 27, .colour = 0xFFFF0000, .centred = true},
    {.id = ElementId::Label7, .face = Face::Impact, .pixelHeight = 27, .colour = 0xFFFF0000},
    {.id = ElementId::Label8, .pixelHeight = 16, .bold = true},
    {.id = ElementId::Label9, .pixelHeight = 16, .bold = true},
    {.id = ElementId::Label10},
    {.id = ElementId::Image4, .picture = ":/assets/burst.jpg"},
    {.id = ElementId::Image1, .picture = ":/assets/enemy_tank.jpg"},
    {.id = ElementId::Image2, .picture = ":/assets/medal.jpg"},
    {.id = ElementId::Label4, .face = Face::Impact, .pixelHeight = 27, .colour = 0xFFFF0000},
    {.id = ElementId::Label11, .face = Face::Impact, .pixelHeight = 19, .bold = true, .colour = 0xFFFF0000},
    {.id = ElementId::Image3, .picture = ":/assets/gun.jpg"},
    {.id = ElementId::Label6, .face = Face::Impact, .pixelHeight = 19, .colour = 0xFFFF0000},
    {.id = ElementId::Edit1, .pixelHeight = 13, .accessibleName = "Расстояние до цели, м",
     .description = "Расстояние до вражеского танка в метрах"},
    {.id = ElementId::Edit2, .pixelHeight = 13, .accessibleName = "Скорость вылета снаряда, м/с",
     .description = "Начальная скорость снаряда в метрах в секунду"},
    {.id = ElementId::Edit3, .pixelHeight = 13, .accessibleName = "Угол наклона ствола, градусы",
     .description = "Угол возвышения ствола над горизонтом в градусах"},
    {.id = ElementId::Button1, .accessibleName = "Огонь",
     .description = "Произвести выстрел; кнопка доступна после заряжания орудия"},
    {.id = ElementId::BitBtn1, .accessibleName = "Установить цель",
     .description = "Поставить танк на указанном расстоянии и убрать следы прошлого выстрела"},
    {.id = ElementId::Button2, .accessibleName = "Зарядить орудие",
     .description = "Зарядить орудие; после этого становится доступна кнопка «ОГОНЬ !!!!»"},
};

constexpr const char* RangeName = "Стрельбище";
constexpr const char* RangeDescription =
    "Поле с танком-целью; после выстрела на нём видны путь снаряда и место разрыва";
constexpr const char* ResultDescription = "Результат последнего выстрела";

// The main menu: captions exactly as shown, no shortcuts or accelerators.
constexpr const char* MenuCaption = "Меню";
constexpr const char* AboutCaption = "О программе";
constexpr const char* InstructionCaption = "Инструкция";
constexpr const char* TheoryCaption = "Немного теории";
constexpr const char* HistoryCaption = "Немного истории";
constexpr const char* ExitCaption = "Выход";
constexpr const char* Title = "Залпомер";

const ElementLook* lookOf(ElementId id)
{
    const auto* found = std::find_if(std::begin(Looks), std::end(Looks), [id](const ElementLook& l) { return l.id == id; });
    return found == std::end(Looks) ? nullptr : found;
}

// Scene positions may be anywhere in 32 bits; Qt's rectangles overflow near
// the ends of that range. Far outside the window is as good as the ends.
int drawable(std::int32_t coordinate)
{
    constexpr std::int32_t Far = 1 << 20;
    return std::clamp(coordinate, -Far, Far);
}

QPoint topLeftOf(const range::SceneElement& e)
{
    return {drawable(e.left), drawable(e.top)};
}

// "&" in a caption would become an accelerator; the captions have none, but keep them literal.
QString literal(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(Title));
    setFont(defaultFont());
    installMenuAccessibility();
    painted_.fill(-1);
    widgets_.fill(nullptr);
    buildMenu();
    buildRange();
    setMinimumSize(sizeHint());
    move(StartPosition);
    showScene();
}

void TForm1::decodeFirstFrameAhead()
{
    // Before the application exists the screen is unknown: the sizes are for
    // a device pixel ratio of 1; elsewhere the first paint decodes for itself.
    const range::RangeScene scene;
    std::vector<PictureRequest> requests;
    for (const ElementLook& look : Looks) {
        const range::SceneElement& e = scene[look.id];
        if (*look.picture != '\0' && e.visible) {
            requests.push_back({QString::fromLatin1(look.picture), QSize(e.width, e.height)});
        }
    }
    decodeAhead(std::move(requests));
}

void TForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* menu = bar->addMenu(literal(MenuCaption));
    menu->menuAction()->setObjectName(QStringLiteral("N1"));
    describeMenuEntry(menu->menuAction(), QStringLiteral("Сведения о программе, инструкция, теория и история"));
    const struct {
        const char* name;
        const char* caption;
        const char* description;
        void (TForm1::*handler)();
    } entries[] = {
        {"N3", AboutCaption, "Название, версия и назначение программы", &TForm1::N3Click},
        {"N4", InstructionCaption, "Как установить цель, зарядить орудие и выстрелить", &TForm1::N4Click},
        {"N6", TheoryCaption, "Вывод формулы дальности полёта снаряда", &TForm1::N6Click},
        {"N5", HistoryCaption, "Рассказ о Курской битве с картой", &TForm1::N5Click},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(literal(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        describeMenuEntry(action, QString::fromUtf8(entry.description));
        connect(action, &QAction::triggered, this, entry.handler);
    }
    QAction* exit = bar->addAction(literal(ExitCaption));
    exit->setObjectName(QStringLiteral("N2"));
    describeMenuEntry(exit, QStringLiteral("Закрыть программу"));
    connect(exit, &QAction::triggered, this, &TForm1::N2Click);
}

void TForm1::buildRange()
{
    view_ = new Canvas(this);
    view_->setObjectName(QStringLiteral("RangeView"));
    view_->setMinimumSize(ClientSize);
    view_->setAutoFillBackground(true);
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Window, colours::GrayText);
    view_->setPalette(palette);
    view_->setBackground(colours::GrayText);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setAccessibleName(QString::fromUtf8(RangeName));
    view_->setAccessibleDescription(QString::fromUtf8(RangeDescription));
    setCentralWidget(view_);

    // The shot's result is painted, so screen readers hear it through this
    // label of no size, whose text follows the painted one.
    result_ = new QLabel(view_);
    result_->setObjectName(QStringLiteral("ResultText"));
    result_->setGeometry(0, 0, 0, 0);
    result_->setAccessibleDescription(QString::fromUtf8(ResultDescription));

    for (std::size_t index = 0; index < range::ElementCount; ++index) {
        const range::SceneElement& e = scene_.elements()[index];
        const auto id = static_cast<ElementId>(index);
        const ElementLook fallback{id};
        const ElementLook& look = lookOf(id) != nullptr ? *lookOf(id) : fallback;
        const QString name = QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size()));
        const QRect box(topLeftOf(e), QSize(e.width, e.height));

        switch (e.kind) {
        case range::ElementKind::Picture:
        case range::ElementKind::Marker:
        case range::ElementKind::Label: {
            PaintedElement p;
            p.name = name;
            p.box = box;
            p.visible = e.visible;
            if (e.kind == range::ElementKind::Picture) {
                p.kind = PaintedKind::Picture;
                p.picture = Picture(QString::fromLatin1(look.picture));
            } else if (e.kind == range::ElementKind::Marker) {
                p.kind = PaintedKind::Marker;
            } else {
                p.kind = PaintedKind::Label;
                p.text = QString::fromStdString(e.text);
                p.font = windowFont(look.face, look.pixelHeight, look.bold);
                p.textColour = QColor::fromRgb(look.colour);
                p.centred = look.centred;
            }
            painted_[index] = view_->add(std::move(p));
            break;
        }
        case range::ElementKind::Field: {
            auto* field = new QLineEdit(QString::fromStdString(e.text), view_);
            field->setFont(windowFont(look.face, look.pixelHeight, look.bold));
            widgets_[index] = field;
            break;
        }
        case range::ElementKind::Button: {
            auto* button = new QPushButton(QString::fromStdString(e.text), view_);
            button->setAutoDefault(false);
            button->setDefault(false);
            widgets_[index] = button;
            break;
        }
        case range::ElementKind::Panel: {
            auto* panel = new QWidget(view_);
            panel->setAutoFillBackground(true);
            QPalette shadow = panel->palette();
            shadow.setColor(QPalette::Window, colours::ButtonShadow);
            panel->setPalette(shadow);
            widgets_[index] = panel;
            break;
        }
        }
        if (widgets_[index] != nullptr) {
            widgets_[index]->setObjectName(name);
            widgets_[index]->setGeometry(box);
            widgets_[index]->setAccessibleName(QString::fromUtf8(look.accessibleName));
            widgets_[index]->setAccessibleDescription(QString::fromUtf8(look.description));
        }
    }

    fields_[0] = static_cast<QLineEdit*>(widgets_[static_cast<std::size_t>(ElementId::Edit1)]);
    fields_[1] = static_cast<QLineEdit*>(widgets_[static_cast<std::size_t>(ElementId::Edit2)]);
    fields_[2] = static_cast<QLineEdit*>(widgets_[static_cast<std::size_t>(ElementId::Edit3)]);
    fire_ = static_cast<QPushButton*>(widgets_[static_cast<std::size_t>(ElementId::Button1)]);
    auto* setTarget = static_cast<QPushButton*>(widgets_[static_cast<std::size_t>(ElementId::BitBtn1)]);
    auto* loadGun = static_cast<QPushButton*>(widgets_[static_cast<std::size_t>(ElementId::Button2)]);

    connect(setTarget, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(loadGun, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(fire_, &QPushButton::clicked, this, &TForm1::Button1Click);

    // Tab order: the three fields, then Fire, Set target, Load gun.
    setTabOrder(fields_[0], fields_[1]);
    setTabOrder(fields_[1], fields_[2]);
    setTabOrder(fields_[2], fire_);
    setTabOrder(fire_, setTarget);
    setTabOrder(setTarget, loadGun);
}

void TForm1::readFields()
{
    constexpr ElementId ids[] = {ElementId::Edit1, ElementId::Edit2, ElementId::Edit3};
    for (std::size_t i = 0; i < 3; ++i) {
        scene_[ids[i]].text = fields_[i]->text().toStdString();
        forgetEditHistory(fields_[i]);
    }
}

void TForm1::forgetEditHistory(QLineEdit* field)
{
    // A field keeps every keystroke for undo until its text is set; without
    // this a lesson's typing would grow the program's memory without bound.
    if (!field->isUndoAvailable() && !field->isRedoAvailable()) {
        return;
    }
    const int cursor = field->cursorPosition();
    const int selectionStart = field->selectionStart();
    const auto selectionLength = field->selectedText().size();
    field->setText(field->text());
    if (selectionStart >= 0) {
        field->setSelection(selectionStart, static_cast<int>(selectionLength));
    } else {
        field->setCursorPosition(cursor);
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
}

void TForm1::Button2Click()
{
    run(range::loadGun);
}

void TForm1::Button1Click()
{
    if (!fire_->isEnabled()) {
        return;  // a disabled button delivers no clicks
    }
    const bool hadFocus = fire_->hasFocus();
    run(range::fire);
    if (hadFocus && !fire_->isEnabled()) {
        // Nobody keeps the focus until the next Tab or activation.
        view_->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::showScene()
{
    for (std::size_t index = 0; index < range::ElementCount; ++index) {
        const range::SceneElement& e = scene_.elements()[index];
        if (painted_[index] >= 0) {
            const int i = painted_[index];
            view_->setVisible(i, e.visible);
            view_->moveTo(i, topLeftOf(e));
            if (e.kind == range::ElementKind::Label) {
                view_->setText(i, QString::fromStdString(e.text));
            }
        } else if (QWidget* w = widgets_[index]; w != nullptr) {
            w->move(topLeftOf(e));
            w->setVisible(e.visible);
            w->setEnabled(e.enabled);
        }
    }
    announceResult();
    view_->update();
}

void TForm1::announceResult()
{
    QStringList shown;
    for (ElementId id : {ElementId::Label4, ElementId::Label5, ElementId::Label7}) {
        if (scene_[id].visible && !scene_[id].text.empty()) {
            shown << QString::fromStdString(scene_[id].text);
        }
    }
    const QString text = shown.join(QLatin1Char(' '));
    if (result_->text() != text) {
        result_->setText(text);
        QAccessibleEvent changed(result_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TForm1::showModal(QDialog* dialog)
{
    if (dialog != nullptr) {
        dialog->exec();  // the result does not matter: every dialog only informs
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusWidget() == view_) {
        fields_[0]->setFocus(Qt::ActiveWindowFocusReason);
        fields_[0]->selectAll();
    }
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The border is fixed: only maximising changes the size.
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0 && event->size() != minimumSize()) {
        QTimer::singleShot(0, this, [this] {
            if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
                resize(minimumSize());
            }
        });
    }
}

}  // namespace ui
