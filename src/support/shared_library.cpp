// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace tenlio {

// Owns one dlopen handle, where null means that nothing is loaded: a move takes the handle and
// leaves null behind, so each handle is closed by one owner.
SharedLibrary::SharedLibrary(const std::string& soname) {
    if (soname.find('/') == std::string::npos) handle_ = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

SharedLibrary::~SharedLibrary() {
    if (handle_) dlclose(handle_);
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        // Functions bound from the library held until now must not be called after this.
        if (handle_) dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void* SharedLibrary::Address(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace tenlio
