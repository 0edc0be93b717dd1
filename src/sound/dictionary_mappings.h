// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionary files a MeCab tagger maps into memory. Each page of a mapping that is touched
// brings its neighbours into the process's resident memory too (the kernel maps the page cache
// around a fault, some 64 KiB), so one reading of forty characters left 16 MiB of the two
// dictionaries resident, most of it never read. Two remedies: the words' features, read only by
// the reading and scattered over the largest part of each dictionary, are read from the file
// instead of through the mapping; and after each parse the mapped pages are let go, to be mapped
// again from the page cache at the next parse.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tenlio {

class DictionaryMappings {
public:
    DictionaryMappings() = default;
    ~DictionaryMappings();
    DictionaryMappings(DictionaryMappings&& other) noexcept;
    DictionaryMappings& operator=(DictionaryMappings&& other) noexcept;
    DictionaryMappings(const DictionaryMappings&) = delete;
    DictionaryMappings& operator=(const DictionaryMappings&) = delete;

    // Runs `open`, which makes a tagger over the given dictionary files, and records the shared
    // read-only mappings of those files that appeared meanwhile: the tagger's own. The tagger must
    // be destroyed through Close, so no other tagger maps or unmaps meanwhile.
    static DictionaryMappings Record(const std::vector<std::string>& files, const std::function<void()>& open);
    // Runs `close`, which destroys the tagger, and forgets its mappings.
    void Close(const std::function<void()>& close);

    // The NUL-terminated text at `at`: read from its file when it lies in one of the mappings,
    // without mapping its page; from memory otherwise.
    std::string Text(const char* at) const;
    // Lets go of the mapped pages. Their content is the file's, so nothing is lost: a later read
    // maps them again.
    void Release() const;

    // How many mappings were recorded, and how many of their pages are resident now.
    size_t Count() const { return mappings_.size(); }
    size_t ResidentPages() const;

private:
    struct Mapping {
        uintptr_t Begin = 0, End = 0;
        uint64_t Offset = 0;  // of Begin in the file
        int File = -1;        // a descriptor of our own, for the reads
    };
    void CloseFiles();

    std::vector<Mapping> mappings_;
};

}  // namespace tenlio
