// Stands in for NINA.exe in the Windows tests: writes each argument it received as UTF-8, ended
// by a zero byte, to "argumente" beside itself (whole, through a rename) and its working folder
// to "ordner".
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

bool write_file(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    return CloseHandle(file) && ok;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return 1;
    std::string received;
    for (int i = 1; i < count; ++i) received += utf8(arguments[i]) + '\0';

    wchar_t own[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
    std::wstring folder(own, length);
    folder.erase(folder.find_last_of(L'\\'));
    wchar_t current[MAX_PATH];
    DWORD current_length = GetCurrentDirectoryW(MAX_PATH, current);

    const std::wstring part = folder + L"\\argumente.teil";
    bool ok = write_file(folder + L"\\ordner", utf8(std::wstring(current, current_length).c_str())) &&
              write_file(part, received) &&
              MoveFileExW(part.c_str(), (folder + L"\\argumente").c_str(), MOVEFILE_REPLACE_EXISTING);
    LocalFree(arguments);
    return ok ? 0 : 1;
}
