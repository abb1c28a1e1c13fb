#!/usr/bin/env python3
"""The lint keeps every open for writing out of src but the platform's files code. It must find the ways that a new
writer would plausibly open a file, whatever the mode or the flags are held in, and say nothing of code that only
reads, nor of words in comments and strings."""

import importlib.machinery
import importlib.util
import unittest
from pathlib import Path

LINT = Path(__file__).resolve().parents[2] / "scripts" / "lint"
_loader = importlib.machinery.SourceFileLoader("lint", str(LINT))
lint = importlib.util.module_from_spec(importlib.util.spec_from_loader("lint", _loader))
_loader.exec_module(lint)

WRITES = {
    "fopen to write": 'std::FILE* file = std::fopen(path.c_str(), "wb");',
    "fopen to update": 'std::FILE* file = fopen(path, "r+b");',
    "a wide fopen to append": 'FILE* file = _wfopen(path.c_str(), L"ab");',
    "fopen_s to write": 'fopen_s(&file, path, "w");',
    "fopen with a mode in a variable": 'const char* mode = "wb";\nstd::FILE* file = std::fopen(path.c_str(), mode);',
    "fopen with a mode chosen": 'std::FILE* file = std::fopen(path.c_str(), writing ? "wb" : "rb");',
    "SDL_RWFromFile with a mode in a variable": "SDL_RWops* file = SDL_RWFromFile(path, mode);",
    "an output stream": "std::ofstream out(path);",
    "a stream both ways": "std::fstream out(path, std::ios::in | std::ios::out);",
    "a file buffer opened to write": "std::filebuf buffer;\nbuffer.open(path, std::ios::out);",
    "open to write": "const int file = open(path.c_str(), O_WRONLY | O_CREAT, 0644);",
    "open with its flags in a variable": "const int flags = O_WRONLY | O_CREAT;\nconst int file = open(path.c_str(), flags);",
    "openat to write": "const int file = openat(folder, name, O_RDWR);",
    "a Windows open to write": "_wsopen_s(&file, path.c_str(), _O_WRONLY | _O_CREAT, _SH_DENYNO, _S_IWRITE);",
    "creat": "const int file = creat(path, 0644);",
    "a made temporary file": "const int file = mkstemp(name.data());",
    "CreateFile to write": "HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);",
    "CreateFile that makes a file": "HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr);",
    "CreateFile with its access in a variable": "HANDLE file = CreateFileW(path, access, 0, nullptr, OPEN_EXISTING, 0, "
                                                "nullptr);",
    "a copy of a file": "std::filesystem::copy_file(from, to);",
    "a copy of files": "std::filesystem::copy(from, to, std::filesystem::copy_options::overwrite_existing);",
    "a copy through a short name": "fs::copy(from, to);",
    "a Windows copy": "CopyFileW(from, to, FALSE);",
    "a picture to a file": "stbi_write_png(path, width, height, 4, pixels, stride);",
    "a bitmap to a file": 'SDL_SaveBMP(surface, "shot.bmp");',
}

READS = {
    "fopen to read": 'std::FILE* file = std::fopen(path.c_str(), "rb");',
    "fopen to read, in a call with another string": 'Check(std::fopen(path.c_str(), "rb"), "cannot open a file");',
    "open to read": "const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);",
    "a folder opened to sync it": "const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);",
    "an input stream": "#include <fstream>\nstd::ifstream in(path);",
    "CreateFile to read": "HANDLE file = CreateFileW(path, GENERIC_READ, Sharing, nullptr, OPEN_EXISTING, "
                          "FILE_ATTRIBUTE_NORMAL, nullptr);",
    "CreateFile for attributes": "HANDLE file = CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr, "
                                 "OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);",
    "a picture to memory": "stbi_write_png_to_func(append, &bytes, width, height, 4, pixels, stride);",
    "a copy of bytes": "std::ranges::copy(from, to.begin());\nstd::copy(from.begin(), from.end(), out);",
    "a sealed copy in memory": 'const int file = memfd_create(name.c_str(), MFD_CLOEXEC);',
    "a comment": "// Unlike std::ofstream or fopen(path, \"wb\"), this follows no link.\n/* nor creat(path) */",
    "a string": 'Log::Info("an ofstream, fopen(path, \\"wb\\") and copy_file(a, b) are not used");',
    "a raw string": 'constexpr std::string_view Script = R"(Set-Content "$log"; open(x, O_WRONLY))";',
    "a menu that opens": "menu.Open(RecentFiles);",
}


def faults(code):
    return list(lint.write_opens_in(code))


class WriteOpens(unittest.TestCase):
    def test_every_plausible_write_is_found(self):
        for what, code in WRITES.items():
            with self.subTest(what):
                self.assertTrue(faults(code), code)

    def test_reads_comments_and_strings_are_not(self):
        for what, code in READS.items():
            with self.subTest(what):
                self.assertEqual(faults(code), [], code)

    def test_a_fault_names_its_line(self):
        self.assertEqual([line for line, _ in faults('int a;\n\nstd::ofstream out("x");')], [3])


if __name__ == "__main__":
    unittest.main()
