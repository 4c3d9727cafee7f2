// Holds a file as a virus scanner or a backup client does for a moment: open, shared with
// nobody, so that no other program may open, rename or delete it meanwhile. Given the file and
// the milliseconds to hold it; says "retido" once it holds it, and lets it go when the time is
// over.

#include <cstdio>
#include <cwchar>

#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 3)
        return 2;
    const HANDLE arquivo = ::CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "CreateFileW: %lu\n", ::GetLastError());
        return 1;
    }
    std::puts("retido");
    std::fflush(stdout);
    ::Sleep(static_cast<DWORD>(::wcstoul(argv[2], nullptr, 10)));
    ::CloseHandle(arquivo);
    return 0;
}
