/*
 * TForm1 builds the main window from the declaration forms::Form1 and routes what the pupil does
 * into the range scene. The constructor creates the menu, frame, controls, Tab order and MSAA
 * client object, then paints the first scene. Clicks and menu entries arrive in message, pass
 * through perform, and reach either a dialog, a close request or the declared handler. A range
 * command always runs through run: the fields' text is copied into scene_, the command changes
 * scene_, and applyScene shows the result. accessibleItems lists the controls in Tab order and
 * then the result labels, and the MSAA ids used in Button1Click follow that same order.
 */
#include "Unit1.h"

#include "accessibility.h"
#include "look.h"

#include "Form1.h"
#include "caption.h"
#include "drill.h"
#include "trajectory.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace win {

namespace {

using forms::Command;

// Menu command identifiers: the entry's place in the declaration plus this.
constexpr int FirstMenuId = 1000;

}  // namespace

// The menu is built before create so that it can be passed in with the window. Controls are built
// after create, so the window given to BuiltWindow already exists.
TForm1::TForm1() : Canvas(forms::Form1.background)
{
    const forms::Form& form = forms::Form1;
    const DWORD style = styleOf(form.border);
    const DWORD exStyle = exStyleOf(form.border);
    HMENU menu = buildMenu();
    const int dpi = dotsPerInch();
    RECT frame = frameFor(form, style, exStyle, true, dpi);
    // The frame's top left corner where declared.
    OffsetRect(&frame, scaled(form.left, dpi), scaled(form.top, dpi));
    create(exStyle, MainClass, wide(form.title), style, frame, nullptr, menu);
    placeFrame(handle(), form, frame, dpi);
    built_ = BuiltWindow(*this, form.elements);
    // fields_ keeps every Field in declaration order. If more than one element carries Fire, the
    // last one wins fire_.
    for (const forms::Element& e : form.elements) {
        if (e.kind == forms::Kind::Field) {
            fields_.push_back(built_.control(e.name));
        }
        if (e.command == Command::Fire) {
            fire_ = built_.control(e.name);
        }
    }
    // Tab goes through the controls in their window order: set it as declared.
    HWND previous = HWND_TOP;
    for (const char* name : form.tabOrder) {
        const HWND control = built_.control(name);
        // The first control goes to the top of the z-order and each later one goes right behind
        // the previous one. For tabOrder {a, b, c}, a goes to the top, b goes after a and c goes
        // after b, so the window order matches the declaration.
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }
    // The object holds a reference to this form as its AccessibleSource and asks it for items on
    // every question.
    accessible_ = makeClientAccessible(handle(), wide(form.clientName), *this);
    showScene();
}

// MSAA child ids are index plus one. With 5 Tab controls and 2 result labels, the controls get ids
// 1 to 5 and the labels get 6 and 7, which is the numbering Button1Click notifies.
std::vector<AccessibleItem> TForm1::accessibleItems() const
{
    std::vector<AccessibleItem> items;
    for (const char* name : forms::Form1.tabOrder) {
        const Built* b = built_.find(name);
        const forms::Element& e = *b->declaration;
        AccessibleItem item;
        item.control = b->control;
        // An empty accessibleName falls back to the element's visible text, the same choice
        // nameControl makes.
        item.name = wide(*e.accessibleName != '\0' ? e.accessibleName : e.text);
        if (e.kind == forms::Kind::Field) {
            item.role = ROLE_SYSTEM_TEXT;
            item.value = wide(controlText(b->control));
        } else {
            item.role = ROLE_SYSTEM_PUSHBUTTON;
        }
        items.push_back(std::move(item));
    }
    for (const char* name : forms::Form1.resultLabels) {
        const Built* b = built_.find(name);
        const PaintedElement& painted = b->canvas->element(b->index);
        AccessibleItem item;
        item.role = ROLE_SYSTEM_STATICTEXT;
        item.name = painted.text;
        item.canvas = b->canvas->handle();
        item.box = painted.box;
        // A label that is painted but has no text is reported as invisible.
        item.visible = painted.visible && !painted.text.empty();
        items.push_back(std::move(item));
    }
    return items;
}

// Every entry takes the id FirstMenuId plus its index, and drop-down headers take one too, so
// message can map an id back by subtracting. A parent must be declared before its children, or
// dropDowns.at throws std::out_of_range.
HMENU TForm1::buildMenu()
{
    HMENU bar = CreateMenu();
    std::map<std::string_view, HMENU> dropDowns;
    int id = FirstMenuId;
    for (const forms::MenuItem& item : forms::Form1.menu) {
        const std::wstring caption = wide(forms::literalCaption(item.caption));
        // An entry with a parent goes into that drop-down. A top-level entry with no command
        // becomes a drop-down. Any other top-level entry is a command placed directly on the bar.
        if (*item.parent != '\0') {
            AppendMenuW(dropDowns.at(item.parent), MF_STRING, static_cast<UINT_PTR>(id), caption.c_str());
        } else if (item.command == Command::None) {
            HMENU dropDown = CreatePopupMenu();
            dropDowns[item.name] = dropDown;
            AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown), caption.c_str());
        } else {
            AppendMenuW(bar, MF_STRING, static_cast<UINT_PTR>(id), caption.c_str());
        }
        ++id;
    }
    return bar;
}

void TForm1::show(int how)
{
    ShowWindow(handle(), how);
    UpdateWindow(handle());
    // UpdateWindow paints before focus is set. The first field then gets the caret with its text
    // selected.
    focusFirstField();
}

void TForm1::focusFirstField()
{
    SetFocus(fields_.front());
    // fields_ must not be empty. EM_SETSEL with 0 and -1 selects all the text, so typing replaces
    // it.
    SendMessageW(fields_.front(), EM_SETSEL, 0, -1);
}

void TForm1::readFields()
{
    for (const HWND field : fields_) {
        // A field with no built entry or no scene element of the same name is skipped and keeps
        // the scene's old text.
        if (const Built* b = built_.byControlId(GetDlgCtrlID(field))) {
            if (range::SceneElement* e = scene_.find(b->declaration->name)) {
                e->text = controlText(field);
            }
        }
    }
}

void TForm1::run(void (*command)(range::RangeScene&))
{
    // The fields are read before the command so it sees what was typed, and the scene is shown
    // after it so the window reflects what the command changed.
    readFields();
    command(scene_);
    showScene();
}

void TForm1::showScene()
{
    applyScene(scene_, built_);  // marks what changed to be painted again
}

void TForm1::BitBtn1Click()
{
    run(range::setTarget);
    announceCommand(Command::SetTarget);
}

void TForm1::Button2Click()
{
    run(range::loadGun);
    announceCommand(Command::LoadGun);
}

void TForm1::announceCommand(const Command command)
{
    // Only the first element carrying the command is used. If none carries it, nothing is said.
    const auto button = std::find_if(forms::Form1.elements.begin(), forms::Form1.elements.end(),
                                     [command](const forms::Element& e) { return e.command == command; });
    if (button == forms::Form1.elements.end()) {
        return;
    }
    std::wstring said = wide(button->announcement);
    // The declared field's value as the command read it, not as typed.
    const range::SceneElement* from = scene_.find(button->announcementFrom);
    if (const std::size_t at = said.find(L"%1"); at != std::wstring::npos && from != nullptr) {
        // Only the first "%1" is replaced. If the declared field is not in the scene, the text is
        // said with "%1" left in it.
        said.replace(at, 2, std::to_wstring(range::readIntegerField(from->text)));
    }
    announce(handle(), said);
}

void TForm1::Button1Click()
{
    if (IsWindowEnabled(fire_) == FALSE) {
        return;  // a disabled button delivers no clicks
    }
    // Focus is moved to the main window before fire runs. It returns to Fire only if Fire is still
    // enabled after the shot.
    const bool hadFocus = GetFocus() == fire_;
    if (hadFocus) {
        // Nobody keeps the focus until the next Tab or activation; taken
        // before Fire disables itself, so it does not stay on a dead button.
        SetFocus(handle());
    }
    run(range::fire);
    if (hadFocus && IsWindowEnabled(fire_) != FALSE) {
        SetFocus(fire_);
    }
    // MSAA clients reading the result labels learn that they changed; their
    // ids follow the controls' (accessibleItems).
    for (std::size_t i = 0; i < forms::Form1.resultLabels.size(); ++i) {
        // The ids start after the Tab controls, matching the order of accessibleItems.
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, handle(), OBJID_CLIENT,
                       static_cast<LONG>(forms::Form1.tabOrder.size() + i + 1));
    }
    // The result is painted; screen readers hear it once per shot.
    announce(handle(), wide(scene_.shownText(forms::Form1.resultLabels)));
}

void TForm1::perform(Command command, std::string_view opens)
{
    switch (command) {
    // Open and Quit are handled here. Every other command goes to the declared handler with this
    // form.
    case Command::Open: showModal(opens); return;
    // Posting WM_CLOSE sends Quit through the normal close path, which ends in WM_DESTROY and
    // PostQuitMessage.
    case Command::Quit: PostMessageW(handle(), WM_CLOSE, 0, 0); return;
    default: break;
    }
    forms::unit1::runHandler(*this, command);
}

void TForm1::showModal(std::string_view name) const
{
    // Every dialog whose form has that name is shown. No match shows nothing.
    for (InfoDialog* dialog : windows_) {
        if (dialog->form().name == name) {
            dialog->showModal();  // every dialog only informs
        }
    }
}

LRESULT TForm1::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // BN_CLICKED is also 0, so a zero lParam is what tells a menu entry from a button. With 6
        // entries, ids 1000 to 1005 are accepted, and id 1003 selects menu[3].
        if (lParam == 0 && HIWORD(wParam) == 0 && id >= FirstMenuId &&
            static_cast<std::size_t>(id - FirstMenuId) < forms::Form1.menu.size()) {
            const forms::MenuItem& item = forms::Form1.menu[static_cast<std::size_t>(id - FirstMenuId)];
            perform(item.command, item.opens);
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED) {
            if (const Built* b = built_.byControlId(id); b != nullptr && b->declaration->command != Command::None) {
                perform(b->declaration->command, "");
                return 0;
            }
        }
        break;
    }
    case WM_ACTIVATE:
        // On deactivation the focused child is remembered. On activation the nonzero HIWORD case,
        // where the window is minimized, is skipped.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            lastFocus_ = focus != nullptr && IsChild(handle(), focus) ? focus : nullptr;
        } else if (HIWORD(wParam) == 0) {
            // Back to where the pupil was; the first field when nobody had the focus.
            if (lastFocus_ != nullptr && IsWindowEnabled(lastFocus_) != FALSE && IsWindowVisible(lastFocus_) != FALSE) {
                SetFocus(lastFocus_);
            } else {
                focusFirstField();
            }
        }
        // Returning 0 keeps the default handling from moving the focus itself.
        return 0;
    case WM_DPICHANGED:
        // Moved to a screen of another scale, or the scale changed: all of
        // it at the new one, the scene's moved elements where they were, in
        // the frame Windows suggests.
        built_.rescale(HIWORD(wParam));
        // HIWORD(wParam) is the new DPI and lParam points to the frame Windows suggests.
        placeFrame(handle(), forms::Form1, *reinterpret_cast<const RECT*>(lParam), HIWORD(wParam));
        showScene();
        InvalidateRect(handle(), nullptr, FALSE);
        return 0;
    case WM_GETOBJECT:
        // A zero answer falls through to Canvas::message.
        if (const LRESULT answer = answerGetObject(accessible_, wParam, lParam); answer != 0) {
            return answer;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return Canvas::message(msg, wParam, lParam);
}

}  // namespace win
