// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A shared library opened while the program runs rather than by the loader at start-up: the sound
// and speech libraries, with the dozens of libraries they pull in, are loaded only once a feature
// needs them, and a missing one disables only that feature.
#pragma once

#include <memory>
#include <string>

namespace tenlio {

class SharedLibrary {
public:
    // Opens the library by its versioned soname (as "libfoo.so.1") from the system's library
    // folders. A name with a '/' is refused: never a path. Its functions are bound at their first
    // call, so the open holds the dynamic loader, which other threads' opens wait for, less long.
    explicit SharedLibrary(const std::string& soname);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;

    bool Loaded() const { return handle_ != nullptr; }

    // Points `function` at the library's function `name`; false, with `function` null, when the
    // library is not loaded or has no such function.
    template <typename Function>
    bool Bind(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(Address(name));
        return function != nullptr;
    }

private:
    void* Address(const char* name) const;

    void* handle_ = nullptr;
};

// The table of the library's functions that `bind` (bool(const SharedLibrary&, Table&)) fills in,
// with the library kept open for the rest of the run: the library's own threads and callbacks may
// still run while the process ends. Null when the library or one of the functions is missing.
template <typename Table, typename Binder>
const Table* LoadForTheRun(const std::string& soname, Binder bind) {
    struct Held {
        Table Calls{};  // first, so the pointer handed out is the allocation's own
        SharedLibrary Library;
    };
    auto held = std::make_unique<Held>(Held{{}, SharedLibrary(soname)});
    if (!held->Library.Loaded() || !bind(held->Library, held->Calls)) return nullptr;
    return &held.release()->Calls;
}

// A table of a library's functions with its list of names written once,
//   #define TENLIO_SNDFILE_FUNCTIONS(F) F(sf_open) F(sf_close)
//   struct SndfileCalls { TENLIO_SNDFILE_FUNCTIONS(TENLIO_CALL_MEMBER) };
// has a member of each function's own name and type, and
//   TENLIO_LOAD_FOR_THE_RUN(SndfileCalls, TENLIO_SNDFILE_FUNCTIONS, "libsndfile.so.1")
// binds them all, as LoadForTheRun does.
#define TENLIO_CALL_MEMBER(function) decltype(&::function) function = nullptr;
#define TENLIO_BIND_CALL(function) library.Bind(calls.function, #function)&&
#define TENLIO_LOAD_FOR_THE_RUN(Table, FUNCTIONS, soname) \
    ::tenlio::LoadForTheRun<Table>(                       \
        soname, [](const ::tenlio::SharedLibrary& library, Table& calls) { return FUNCTIONS(TENLIO_BIND_CALL) true; })

}  // namespace tenlio
