#include "accessibility.h"

#include "look.h"

#include <initguid.h>
#include <oleacc.h>

namespace win {

namespace {

IAccPropServices* services()
{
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
    if (accProps == nullptr || *text == '\0') {
        return;
    }
    std::wstring value = wide(text);
    accProps->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, value.data());
}

// UI Automation's notification, looked up at run time: older Windows lack it.
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingMostRecent = 3;

}  // namespace

void nameControl(HWND control, const forms::Element& declaration)
{
    const char* name = *declaration.accessibleName != '\0' ? declaration.accessibleName : declaration.text;
    setProperty(control, PROPID_ACC_NAME, name);
    setProperty(control, PROPID_ACC_DESCRIPTION, declaration.description);
}

void announce(HWND window, std::wstring_view text)
{
    static HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (core == nullptr || text.empty()) {
        return;
    }
    static auto host = reinterpret_cast<HostProvider>(
        reinterpret_cast<void*>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
    static auto raise = reinterpret_cast<RaiseNotification>(
        reinterpret_cast<void*>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
    if (host == nullptr || raise == nullptr) {
        return;
    }
    IUnknown* provider = nullptr;
    if (SUCCEEDED(host(window, &provider)) && provider != nullptr) {
        BSTR said = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        BSTR activity = SysAllocString(L"zalpomer.result");
        raise(provider, NotificationKindActionCompleted, NotificationProcessingMostRecent, said, activity);
        SysFreeString(said);
        SysFreeString(activity);
        provider->Release();
    }
}

}  // namespace win
