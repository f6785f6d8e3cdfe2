#pragma once
// What the benchmarks share: each run in a fresh data folder of its own, removed at exit, whose
// settings move every web address of the shipped settings to a closed port on loopback (no host
// name is looked up, nothing leaves the machine); and a count of heap allocations.
#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"

namespace bench_support {

namespace detail {
// The web addresses of `node`, moved to the closed loopback port (nothing else is copied: the
// data folder's settings are overrides).
inline nlohmann::ordered_json Rehosted(const nlohmann::ordered_json& node) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.value().is_object()) {
            nlohmann::ordered_json child = Rehosted(it.value());
            if (!child.empty()) out[it.key()] = std::move(child);
        } else if (it.value().is_string()) {
            const std::string url = it.value().get<std::string>();
            if (!url.starts_with("http://") && !url.starts_with("https://")) continue;
            const auto slash = url.find('/', url.find("://") + 3);
            out[it.key()] = "http://127.0.0.1:1" + (slash == std::string::npos ? "/" : url.substr(slash));
        }
    }
    return out;
}

struct Folders {
    std::vector<std::string> made;
    ~Folders() {
        std::error_code ec;
        for (const std::string& f : made) std::filesystem::remove_all(f, ec);
    }
};
inline Folders& AllFolders() {
    static Folders folders;
    return folders;
}
}  // namespace detail

/// A new data folder holding loopback settings; removed when the program ends.
inline std::string FreshDataDir(const std::string& name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("satchelier-bench-" + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("bench: cannot make a temp folder");
        std::exit(1);
    }
    detail::AllFolders().made.push_back(pattern);
    std::ifstream in(std::filesystem::path(engine::Application::DefaultContentPath()) / "settings.json");
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(in, nullptr, false);
    const nlohmann::ordered_json over =
        settings.is_object() ? detail::Rehosted(settings) : nlohmann::ordered_json::object();
    std::ofstream(std::filesystem::path(pattern) / "settings.json") << over.dump(1);
    return pattern;
}

inline std::atomic<std::uint64_t>& AllocationCounter() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}
/// Heap allocations made so far by this program.
inline std::uint64_t Allocations() {
    return AllocationCounter().load(std::memory_order_relaxed);
}

}  // namespace bench_support

// The counting allocator. Each benchmark program is one source file that includes this header,
// so these replacements are defined once a program. Kept out of line: inlined, the compiler
// would pair the malloc and free it sees against the new and delete it was asked for.
__attribute__((noinline)) void* operator new(std::size_t n) {
    bench_support::AllocationCounter().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t n) {
    bench_support::AllocationCounter().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
