// A program the Win32 system tests start, with UTF-16 arguments:
//   system_probe append LOG LINE   appends LINE and CR LF to LOG once GO
//                                  (LOG with ".go") exists; status 1 and
//                                  the error on failure
//   system_probe folder OUT        writes ProgramFolder() to OUT as UTF-8
//   system_probe                   (as the backup program is started, with
//                                  no arguments) writes its command line,
//                                  UTF-8, to "started.txt" beside itself
//                                  once "go.txt" exists there
#include <windows.h>

#include <cstdio>
#include <string>

#include "dissolve/runtime_error.h"
#include "dissolve/system/append_file.h"
#include "dissolve/system/paths.h"
#include "dissolve/system/win32/win32_text.h"

namespace {

// Waits until `path` exists, for at most a minute.
void AwaitFile(const std::wstring& path) {
    for (int i = 0; i < 6000 && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
}

// Writes beside `path` and renames, so that a reader never sees half.
void WriteUtf8(const std::wstring& path, const std::string& text) {
    const std::wstring part = path + L".part";
    if (FILE* file = _wfopen(part.c_str(), L"wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void Append(const std::wstring& log, const std::wstring& line) {
    AwaitFile(log + L".go");
    AppendFile file(Utf8FromWide(log), "the log file");
    file.append_line(Utf8FromWide(line) + "\r\n");
    file.flush();
    file.close();
}

void AnswerAsTheBackupProgram() {
    const std::string folder = ProgramFolder();
    AwaitFile(WideFromUtf8(folder + "\\go.txt"));
    WriteUtf8(WideFromUtf8(folder + "\\started.txt"), Utf8FromWide(GetCommandLineW()));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        const std::wstring mode = argc > 1 ? argv[1] : L"";
        if (mode == L"append" && argc == 4) {
            Append(argv[2], argv[3]);
        } else if (mode == L"folder" && argc == 3) {
            WriteUtf8(argv[2], ProgramFolder());
        } else if (argc == 1) {
            AnswerAsTheBackupProgram();
        } else {
            std::fputs("system_probe: unknown arguments\n", stderr);
            return 2;
        }
        return 0;
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
