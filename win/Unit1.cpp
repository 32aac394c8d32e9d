#include "Unit1.h"

#include "accessibility.h"
#include "look.h"

#include "Form1.h"
#include "drill.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace win {

namespace {

using range::ElementId;

// Menu command identifiers: the entry's place in the declaration plus this.
constexpr int FirstMenuId = 1000;

using Handler = void (TForm1::*)();

// The handlers, by the name of what runs them.
struct Handled {
    const char* name;
    Handler handler;
};
constexpr Handled MenuHandlers[] = {
    {"N3", &TForm1::N3Click}, {"N4", &TForm1::N4Click}, {"N6", &TForm1::N6Click},
    {"N5", &TForm1::N5Click}, {"N2", &TForm1::N2Click},
};
constexpr Handled ButtonHandlers[] = {
    {"BitBtn1", &TForm1::BitBtn1Click}, {"Button2", &TForm1::Button2Click}, {"Button1", &TForm1::Button1Click},
};

Handler handlerOf(std::span<const Handled> handlers, std::string_view name)
{
    const auto found = std::find_if(handlers.begin(), handlers.end(),
                                    [name](const Handled& h) { return name == h.name; });
    return found != handlers.end() ? found->handler : nullptr;
}

}  // namespace

TForm1::TForm1() : Canvas(forms::Form1.background)
{
    const forms::Form& form = forms::Form1;
    const DWORD style = styleOf(form.border);
    const DWORD exStyle = exStyleOf(form.border);
    HMENU menu = buildMenu();
    RECT frame = frameFor(form, style, exStyle, true);
    // The frame's top left corner where declared.
    OffsetRect(&frame, scaled(form.left), scaled(form.top));
    create(exStyle, MainClass, wide(form.title), style, frame, nullptr, menu);
    // The menu bar may take more than one line; the client area stays as declared.
    RECT client{};
    GetClientRect(handle(), &client);
    if (client.bottom != scaled(form.clientHeight) || client.right != scaled(form.clientWidth)) {
        SetWindowPos(handle(), nullptr, 0, 0, frame.right - frame.left + scaled(form.clientWidth) - client.right,
                     frame.bottom - frame.top + scaled(form.clientHeight) - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    built_ = BuiltWindow(*this, form.elements);
    fields_ = {built_.control("Edit1"), built_.control("Edit2"), built_.control("Edit3")};
    fire_ = built_.control("Button1");
    showScene();
}

HMENU TForm1::buildMenu()
{
    HMENU bar = CreateMenu();
    std::map<std::string_view, HMENU> dropDowns;
    int id = FirstMenuId;
    for (const forms::MenuItem& item : forms::Form1.menu) {
        // "&" in a caption would become an accelerator; the entries have none.
        std::wstring caption;
        for (wchar_t c : wide(item.caption)) {
            caption += c;
            if (c == L'&') {
                caption += c;
            }
        }
        const bool handled = handlerOf(MenuHandlers, item.name) != nullptr;
        if (*item.parent != '\0') {
            AppendMenuW(dropDowns.at(item.parent), MF_STRING, static_cast<UINT_PTR>(id), caption.c_str());
        } else if (!handled) {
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
    focusFirstField();
}

void TForm1::focusFirstField()
{
    SetFocus(fields_[0]);
    SendMessageW(fields_[0], EM_SETSEL, 0, -1);
}

void TForm1::readFields()
{
    constexpr ElementId ids[] = {ElementId::Edit1, ElementId::Edit2, ElementId::Edit3};
    for (std::size_t i = 0; i < 3; ++i) {
        scene_[ids[i]].text = controlText(fields_[i]);
    }
}

void TForm1::run(void (*command)(range::RangeScene&))
{
    readFields();
    command(scene_);
    showScene();
}

void TForm1::showScene()
{
    applyScene(scene_, built_);
    InvalidateRect(handle(), nullptr, FALSE);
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
    if (IsWindowEnabled(fire_) == FALSE) {
        return;  // a disabled button delivers no clicks
    }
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
    // The result is painted; screen readers hear it once per shot.
    std::wstring said;
    for (ElementId id : {ElementId::Label4, ElementId::Label5, ElementId::Label7}) {
        if (scene_[id].visible && !scene_[id].text.empty()) {
            said += (said.empty() ? L"" : L" ") + wide(scene_[id].text);
        }
    }
    announce(handle(), said);
}

void TForm1::showModal(InfoDialog* dialog)
{
    if (dialog != nullptr) {
        dialog->showModal();  // every dialog only informs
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
    PostMessageW(handle(), WM_CLOSE, 0, 0);
}

LRESULT TForm1::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        Handler handler = nullptr;
        if (lParam == 0 && HIWORD(wParam) == 0 && id >= FirstMenuId &&
            static_cast<std::size_t>(id - FirstMenuId) < forms::Form1.menu.size()) {
            handler = handlerOf(MenuHandlers, forms::Form1.menu[static_cast<std::size_t>(id - FirstMenuId)].name);
        } else if (HIWORD(wParam) == BN_CLICKED) {
            const Built* b = built_.byControlId(id);
            handler = b != nullptr ? handlerOf(ButtonHandlers, b->declaration->name) : nullptr;
        }
        if (handler != nullptr) {
            (this->*handler)();
            return 0;
        }
        break;
    }
    case WM_ACTIVATE:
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
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return Canvas::message(msg, wParam, lParam);
}

}  // namespace win
