// uninstall.exe: refuses while the program runs (exit code 2 when silent,
// after asking to close it otherwise), then hands over to the setup's
// uninstall wizard. The wizard runs from a temporary copy, so the exit code
// of a silent uninstall can only be given here, before anything is removed.

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr int exitRunning = 2;

// Any copy of the program, whoever started it: the mutex exists, or exists
// and belongs to another user.
bool programRuns()
{
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, ZALPOMER_MUTEX);
    if (mutex) {
        CloseHandle(mutex);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

bool silent(const wchar_t* line)
{
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(line, &count);
    bool found = false;
    for (int i = 1; args && i < count; ++i)
        found = found || std::wstring(args[i]) == L"/S";
    LocalFree(args);
    return found;
}

// The wizard speaks Russian unless the system's language is English; so do we.
const wchar_t* closeRequest()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH
        ? L"Zalpomer is running. Close all its windows, then click Retry."
        : L"Залпомер сейчас открыт. Закройте все его окна и нажмите «Повтор».";
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int)
{
    const bool quiet = silent(GetCommandLineW());
    while (programRuns()) {
        if (quiet || MessageBoxW(nullptr, closeRequest(), L"Залпомер", MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return exitRunning;
    }

    std::wstring wizard(MAX_PATH, L'\0');
    wizard.resize(GetModuleFileNameW(nullptr, wizard.data(), MAX_PATH));
    wizard.resize(wizard.rfind(L'\\') + 1);
    const std::wstring folder = wizard;
    wizard += L"uninstall-wizard.exe";

    // ShellExecute, not CreateProcess: the wizard of a per-machine install asks for elevation.
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof run;
    run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    run.lpFile = wizard.c_str();
    run.lpParameters = arguments;
    run.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&run) || !run.hProcess)
        return 1;
    WaitForSingleObject(run.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(run.hProcess, &code);
    CloseHandle(run.hProcess);
    return static_cast<int>(code);
}
