/*
 * Makes a window's client area readable by MSAA screen readers and lets the program speak through
 * UI Automation. ClientAccessible implements IAccessible over an AccessibleSource, rebuilding the
 * item list on every call so ids 1 to n always describe what is shown now. answerGetObject hands
 * that object out for WM_GETOBJECT. nameControl annotates real controls through IAccPropServices.
 * announce raises a UI Automation notification through functions looked up at run time, and does
 * nothing where they are missing.
 */
#include "accessibility.h"

#include "look.h"

#include <initguid.h>
#include <oleacc.h>

#include <optional>

namespace win {

namespace {

IAccPropServices* services()
{
    // The static local is created once, on the first call. COM is initialized apartment-threaded
    // on that thread. If creation fails the pointer stays null and every later setProperty does
    // nothing.
    static IAccPropServices* accProps = [] {
        IAccPropServices* made = nullptr;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                         reinterpret_cast<void**>(&made));
        return made;
    }();
    return accProps;
}

void setProperty(HWND control, const MSAAPROPID& property, const char* text)
{
    IAccPropServices* accProps = services();
    // An empty text sets nothing, so a control with an empty declaration keeps what Windows gives
    // it by default.
    if (accProps == nullptr || *text == '\0') {
        return;
    }
    std::wstring value = wide(text);
    // OBJID_CLIENT with CHILDID_SELF annotates the control's own client object.
    accProps->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, value.data());
}

// UI Automation's notification, looked up at run time: older Windows lack it.
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
// These are UI Automation's NotificationKind_ActionCompleted and
// NotificationProcessing_MostRecent, as plain ints for the function-pointer type.
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingMostRecent = 3;

BSTR bstr(const std::wstring& text)
{
    // The copy is counted by length, so the whole wstring is copied. The COM caller frees it.
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// COM objects end themselves in Release: nobody deletes one through its
// interface, so the interface needs no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The client area and its items. Children are simple elements (ids 1..n)
// read afresh on every question, so the answer is what the window shows now.
class ClientAccessible final : public IAccessible {
public:
    // source_ is held by reference, so the source must outlive this object. references_ starts at
    // 1 for the pointer returned by makeClientAccessible.
    ClientAccessible(HWND window, std::wstring name, const AccessibleSource& source)
        : window_(window), name_(std::move(name)), source_(source)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (out == nullptr) {
            return E_POINTER;
        }
        // All three interfaces are answered by the same pointer, because IAccessible derives from
        // IDispatch and IDispatch derives from IUnknown.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            // The last Release deletes the object. Its address must not be used after that.
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    // Late binding is refused, so clients must call the vtable.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        // The parent is the window object that the system builds for the same HWND.
        return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = static_cast<long>(source_.accessibleItems().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        *out = nullptr;
        // For a valid id, S_FALSE with a null object tells the client the child is a simple
        // element, reached through this object with its id. An unknown id is an error.
        return item(child).has_value() ? S_FALSE : E_INVALIDARG;  // simple elements: no objects of their own
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override
    {
        *out = nullptr;
        if (isSelf(child)) {
            *out = bstr(name_);
            return S_OK;
        }
        const auto found = item(child);
        if (!found) {
            return E_INVALIDARG;
        }
        *out = bstr(found->name);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override
    {
        *out = nullptr;
        const auto found = item(child);
        if (!found || found->role != ROLE_SYSTEM_TEXT) {
            // The object itself, or a valid item with nothing to give, returns S_FALSE and null.
            // An id out of range returns E_INVALIDARG.
            return isSelf(child) || found ? S_FALSE : E_INVALIDARG;
        }
        *out = bstr(found->value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override
    {
        *out = nullptr;
        const auto found = item(child);
        if (!found || found->description.empty()) {
            return isSelf(child) || found ? S_FALSE : E_INVALIDARG;
        }
        *out = bstr(found->description);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override
    {
        out->vt = VT_I4;
        if (isSelf(child)) {
            out->lVal = ROLE_SYSTEM_CLIENT;
            return S_OK;
        }
        const auto found = item(child);
        if (!found) {
            out->vt = VT_EMPTY;
            return E_INVALIDARG;
        }
        out->lVal = found->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override
    {
        out->vt = VT_I4;
        out->lVal = 0;
        if (isSelf(child)) {
            // The client area reports itself focusable only while its window is in the foreground.
            out->lVal = GetForegroundWindow() == window_ ? STATE_SYSTEM_FOCUSABLE : 0;
            return S_OK;
        }
        const auto found = item(child);
        if (!found) {
            out->vt = VT_EMPTY;
            return E_INVALIDARG;
        }
        long state = 0;
        // A control's state is read live from its window. A painted text is read-only, and
        // invisible whenever the source marks it so.
        if (found->control != nullptr) {
            state |= STATE_SYSTEM_FOCUSABLE;
            state |= IsWindowEnabled(found->control) == FALSE ? STATE_SYSTEM_UNAVAILABLE : 0;
            state |= IsWindowVisible(found->control) == FALSE ? STATE_SYSTEM_INVISIBLE : 0;
            state |= GetFocus() == found->control ? STATE_SYSTEM_FOCUSED : 0;
        } else {
            state |= STATE_SYSTEM_READONLY | (found->visible ? 0 : STATE_SYSTEM_INVISIBLE);
        }
        out->lVal = state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override
    {
        *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override
    {
        *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override
    {
        const std::vector<AccessibleItem> items = source_.accessibleItems();
        const HWND focus = GetFocus();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Painted texts have no control, so they never match. If the focus is outside every
            // item, the answer is VT_EMPTY with S_FALSE.
            if (items[i].control != nullptr && items[i].control == focus) {
                out->vt = VT_I4;
                out->lVal = static_cast<long>(i + 1);
                return S_OK;
            }
        }
        out->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override
    {
        out->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override
    {
        *out = nullptr;
        const auto found = item(child);
        // Only push buttons have a default action, named by forms::PressActionName.
        if (found && found->role == ROLE_SYSTEM_PUSHBUTTON) {
            *out = SysAllocString(wide(forms::PressActionName).c_str());
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        RECT r{};
        // Everything is given in screen coordinates. MapWindowPoints with 2 points converts both
        // corners of a client rectangle, while GetWindowRect is already in screen coordinates.
        if (isSelf(child)) {
            GetClientRect(window_, &r);
            MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        } else if (const auto found = item(child)) {
            if (found->control != nullptr) {
                GetWindowRect(found->control, &r);
            } else {
                r = found->box;
                MapWindowPoints(found->canvas, nullptr, reinterpret_cast<POINT*>(&r), 2);
            }
        } else {
            return E_INVALIDARG;
        }
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* out) override
    {
        out->vt = VT_EMPTY;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override
    {
        const std::vector<AccessibleItem> items = source_.accessibleItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            long left = 0;
            long top = 0;
            long width = 0;
            long height = 0;
            VARIANT id{};
            id.vt = VT_I4;
            id.lVal = static_cast<long>(i + 1);
            // Items are tested in order and the first visible one whose box holds the point wins.
            // For a box with left 100 and width 50, x from 100 to 149 hits and x 150 misses. A
            // miss on every item answers CHILDID_SELF.
            if (items[i].visible && SUCCEEDED(accLocation(&left, &top, &width, &height, id)) && x >= left &&
                x < left + width && y >= top && y < top + height) {
                *out = id;
                return S_OK;
            }
        }
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const auto found = item(child);
        // Painted texts, fields and disabled buttons return DISP_E_MEMBERNOTFOUND, and an unknown
        // id returns E_INVALIDARG.
        if (!found || found->role != ROLE_SYSTEM_PUSHBUTTON || IsWindowEnabled(found->control) == FALSE) {
            return found ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
        }
        // The click is posted rather than sent, so the button's handler runs later from the
        // message loop instead of inside this COM call.
        PostMessageW(found->control, BM_CLICK, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    static bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    [[nodiscard]] std::optional<AccessibleItem> item(const VARIANT& child) const
    {
        // Id 0 is the object itself, so it and negative or non-integer ids name no item. Id 3 maps
        // to items[2].
        if (child.vt != VT_I4 || child.lVal <= 0) {
            return std::nullopt;
        }
        std::vector<AccessibleItem> items = source_.accessibleItems();
        const auto index = static_cast<std::size_t>(child.lVal - 1);
        if (index >= items.size()) {
            return std::nullopt;
        }
        return std::move(items[index]);
    }

    HWND window_;
    std::wstring name_;
    const AccessibleSource& source_;
    LONG references_ = 1;
};
#pragma GCC diagnostic pop

}  // namespace

IAccessible* makeClientAccessible(HWND window, std::wstring name, const AccessibleSource& source)
{
    return new ClientAccessible(window, std::move(name), source);
}

LRESULT answerGetObject(IAccessible* client, WPARAM wParam, LPARAM lParam)
{
    // The low 32 bits of lParam are compared as a signed value because OBJID_CLIENT is negative.
    if (client == nullptr || static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) {
        return 0;
    }
    // LresultFromObject takes its own reference for the client. The count of 1 from construction
    // stays with the caller.
    return LresultFromObject(__uuidof(IAccessible), wParam, client);
}

void nameControl(HWND control, const forms::Element& declaration)
{
    // accessibleName wins over the visible text, the same choice TForm1::accessibleItems makes.
    const char* name = *declaration.accessibleName != '\0' ? declaration.accessibleName : declaration.text;
    setProperty(control, PROPID_ACC_NAME, name);
    setProperty(control, PROPID_ACC_DESCRIPTION, declaration.description);
}

void announce(HWND window, std::wstring_view text)
{
    // The library is loaded from the system directory only, once per process. If it is missing,
    // every call returns here.
    static HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (core == nullptr || text.empty()) {
        return;
    }
    static auto host = reinterpret_cast<HostProvider>(
        reinterpret_cast<void*>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
    static auto raise = reinterpret_cast<RaiseNotification>(
        reinterpret_cast<void*>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
    // The entry points are looked up once. Where either is missing, announce stays silent.
    if (host == nullptr || raise == nullptr) {
        return;
    }
    IUnknown* provider = nullptr;
    if (SUCCEEDED(host(window, &provider)) && provider != nullptr) {
        BSTR said = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        BSTR activity = SysAllocString(L"zalpomer.result");
        // The strings and the provider are released after the call returns.
        raise(provider, NotificationKindActionCompleted, NotificationProcessingMostRecent, said, activity);
        SysFreeString(said);
        SysFreeString(activity);
        provider->Release();
    }
}

}  // namespace win
