// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/dictionary_mappings.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

namespace tenlio {
namespace {

// Taggers are made and destroyed one at a time in the process, so the mappings that appear while
// one is made are its own, and a recorded range stays that tagger's until it is destroyed.
std::mutex& TaggerMutex() {
    static std::mutex mutex;
    return mutex;
}

// Equality over all the fields is how Record tells a new mapping from one that was there before;
// Device and Inode tie it to a file.
struct MapsLine {
    uintptr_t Begin = 0, End = 0;
    uint64_t Offset = 0, Inode = 0;
    dev_t Device = 0;
    bool SharedReadOnly = false;
    bool operator==(const MapsLine&) const = default;
};

std::vector<MapsLine> FileMappings() {
    std::vector<MapsLine> lines;
    std::ifstream maps("/proc/self/maps");
    for (std::string text; std::getline(maps, text);) {
        unsigned long begin = 0, end = 0, offset = 0, inode = 0;
        unsigned major = 0, minor = 0;
        char perms[5] = {};
        // All seven fields must parse, and inode 0 marks memory with no file behind it. The width
        // in %4s leaves room in perms for the closing NUL.
        if (std::sscanf(text.c_str(), "%lx-%lx %4s %lx %x:%x %lu", &begin, &end, perms, &offset, &major, &minor,
                        &inode) != 7 ||
            inode == 0)
            continue;
        lines.push_back({begin, end, offset, inode, makedev(major, minor), std::strcmp(perms, "r--s") == 0});
    }
    return lines;
}

}  // namespace

DictionaryMappings::~DictionaryMappings() { CloseFiles(); }

// The source is left empty, so each descriptor keeps one owner and is closed once.
DictionaryMappings::DictionaryMappings(DictionaryMappings&& other) noexcept
    : mappings_(std::exchange(other.mappings_, {})) {}

DictionaryMappings& DictionaryMappings::operator=(DictionaryMappings&& other) noexcept {
    // Without this test a self-move would close and clear the very mappings it should keep.
    if (this != &other) {
        CloseFiles();
        mappings_ = std::exchange(other.mappings_, {});
    }
    return *this;
}

void DictionaryMappings::CloseFiles() {
    for (const Mapping& m : mappings_)
        ::close(m.File);
    mappings_.clear();
}

DictionaryMappings DictionaryMappings::Record(const std::vector<std::string>& files,
                                              const std::function<void()>& open) {
    // Held over both snapshots and `open`. The mutex is not recursive, so `open` must not itself
    // call Record or Close.
    std::lock_guard lock(TaggerMutex());
    const std::vector<MapsLine> before = FileMappings();
    open();
    DictionaryMappings recorded;
    for (const MapsLine& line : FileMappings()) {
        // Only shared read-only mappings: letting go of their pages can lose nothing.
        if (!line.SharedReadOnly || std::find(before.begin(), before.end(), line) != before.end()) continue;
        for (const std::string& file : files) {
            struct stat st {};
            // Matched by inode and device, not by name, so a path that goes through a symbolic
            // link still finds its mapping.
            if (::stat(file.c_str(), &st) != 0 || st.st_ino != line.Inode || st.st_dev != line.Device) continue;
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            // A mapping whose file cannot be opened again is left out: Text then reads it from
            // memory and Release leaves its pages alone.
            if (fd >= 0) recorded.mappings_.push_back({line.Begin, line.End, line.Offset, fd});
            break;
        }
    }
    return recorded;
}

void DictionaryMappings::Close(const std::function<void()>& close) {
    // Unmapping waits for any Record under way. Otherwise a range in its first snapshot could be
    // freed and mapped again for the same file at the same address, and would be taken for an old
    // one.
    std::lock_guard lock(TaggerMutex());
    close();
    CloseFiles();
}

std::string DictionaryMappings::Text(const char* at) const {
    const auto address = reinterpret_cast<uintptr_t>(at);
    const auto in = std::find_if(mappings_.begin(), mappings_.end(),
                                 [&](const Mapping& m) { return address >= m.Begin && address < m.End; });
    if (!at || in == mappings_.end()) return at ? std::string(at) : std::string();
    std::string text;
    char piece[256];
    // An address becomes a file position: with Begin 0x7000 and Offset 0x1000, address 0x7123 is
    // read from 0x1123.
    for (uint64_t offset = in->Offset + (address - in->Begin);;) {
        // pread leaves the descriptor's own position alone, so calls do not disturb one another. A
        // text of 300 bytes takes two reads: 256 bytes without a NUL, then 44 up to it.
        const ssize_t got = ::pread(in->File, piece, sizeof piece, static_cast<off_t>(offset));
        if (got <= 0) return std::string(at);  // the file cannot be read: the mapping has the same bytes
        const auto* end = static_cast<const char*>(std::memchr(piece, '\0', static_cast<size_t>(got)));
        text.append(piece, end ? static_cast<size_t>(end - piece) : static_cast<size_t>(got));
        if (end) return text;
        offset += static_cast<uint64_t>(got);
    }
}

// The ranges stay mapped, so pointers into them remain valid; only the resident pages go.
void DictionaryMappings::Release() const {
    for (const Mapping& m : mappings_)
        ::madvise(reinterpret_cast<void*>(m.Begin), m.End - m.Begin, MADV_DONTNEED);
}

size_t DictionaryMappings::ResidentPages() const {
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0) return 0;
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    size_t resident = 0;
    for (const Mapping& m : mappings_) {
        std::vector<uint64_t> entries((m.End - m.Begin) / page);
        const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(uint64_t));
        // pagemap holds one 8-byte entry per page, indexed by virtual page number: with 4096-byte
        // pages, Begin 0x7000 is page 7, at byte 56. A mapping whose entries cannot be read in
        // full is not counted.
        if (::pread(pagemap, entries.data(), static_cast<size_t>(bytes), static_cast<off_t>(m.Begin / page * 8)) !=
            bytes)
            continue;
        // Bit 63 of an entry is set when the page is present in memory.
        resident += static_cast<size_t>(
            std::count_if(entries.begin(), entries.end(), [](uint64_t e) { return (e >> 63) & 1; }));
    }
    ::close(pagemap);
    return resident;
}

}  // namespace tenlio
